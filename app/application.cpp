#include "app/application.h"

#include "platform/gui/widget_set.h"
#include "platform/system/facility.h"
#include "platform/system/locale_formats.h"

std::unique_ptr<TForm1> CreateMainForm() {
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  // The user may have changed the regional formats the log's date header uses.
  form->Window().OnSettingsChange = [] { sys::Use<sys::LocaleFormats>().Reload(); };
  form->DoCreate();
  return form;
}

int RunApplication() {
  // The date-time formats of the log's header are those of the locale the
  // program started in; the window reads them again when the system's settings change.
  sys::Use<sys::LocaleFormats>().Current();
  std::unique_ptr<TForm1> form = CreateMainForm();
  gui::Widgets().Run(form->Window());
  form.reset();
  Form1 = nullptr;
  return 0;
}
