#include <exception>

#include "app/application.h"
#include "app/command_line.h"
#include "app/console_command.h"
#include "platform/gui/events.h"
#include "platform/gui/widget_set.h"
#include "platform/system/console.h"
#include "platform/system/facility.h"
#include "platform/system/process_start.h"

int main(int argc, char** argv) {
  sys::PrepareProcess();
  // Read before any window exists: a command needs no display.
  const CommandLine command = ParseCommandLine(sys::Use<sys::Console>().Arguments(argc, argv));
  if (command.action != CommandLine::Action::OpenWindow) return RunConsoleCommand(command);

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
