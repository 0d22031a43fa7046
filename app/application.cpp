#include "app/application.h"

#include "platform/gui/widget_set.h"

std::unique_ptr<TForm1> CreateMainForm() {
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  form->DoCreate();
  form->Window().FlushMemos();
  return form;
}

int RunApplication() {
  std::unique_ptr<TForm1> form = CreateMainForm();
  gui::Widgets().Run(form->Window());
  form.reset();
  Form1 = nullptr;
  return 0;
}
