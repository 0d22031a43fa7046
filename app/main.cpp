#include <exception>

#include "app/application.h"
#include "platform/gui/events.h"
#include "platform/gui/widget_set.h"

int main(int argc, char** argv) {
  std::unique_ptr<gui::WidgetSet> widgets = gui::CreatePlatformWidgets(argc, argv);
  gui::InstallWidgets(widgets.get());
  try {
    return RunApplication();
  } catch (const std::exception& error) {
    // The window could not be built: a broken build, told once.
    widgets->ShowMessage(gui::ErrorReportText(error.what()));
    return 1;
  }
}
