#include "app/application.h"

std::unique_ptr<TForm1> CreateMainForm(gui::WidgetSet& widgets, const sys::Facilities& facilities) {
  auto form = std::make_unique<TForm1>(widgets, facilities);
  Form1 = form.get();
  // The user may have changed the regional formats the log's date header uses.
  sys::LocaleFormats& formats = facilities.localeFormats;
  form->Window().OnSettingsChange = [&formats] { formats.Reload(); };
  form->DoCreate();
  return form;
}

int RunApplication(gui::WidgetSet& widgets, const sys::Facilities& facilities) {
  // The date-time formats of the log's header are those of the locale the
  // program started in; the window reads them again when the system's settings change.
  facilities.localeFormats.Current();
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, facilities);
  widgets.Run(form->Window());
  form.reset();
  return 0;
}
