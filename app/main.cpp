#include <cstdlib>
#include <exception>

#include "app/application.h"
#include "app/command_line.h"
#include "app/console_command.h"
#include "platform/gui/events.h"
#include "platform/gui/widget_set.h"
#include "platform/system/console.h"
#include "platform/system/facility.h"
#include "platform/system/process_start.h"

namespace {

// No display to open the window on (an ssh session, a cron job, a DISPLAY that
// does not answer): one line that says so and what works without one. The
// arguments were right, so the code is that of a run the surroundings stopped.
[[noreturn]] void ReportNoDisplay() {
  sys::Use<sys::Console>().Write(sys::Stream::Error,
                                 "quorvane: нет дисплея, окно не открыть (DISPLAY или WAYLAND_DISPLAY не задан или "
                                 "недоступен); отчёт без окна: quorvane --report\n");
  std::_Exit(exit_code::kNoDisplay);
}

}  // namespace

int main(int argc, char** argv) {
  sys::PrepareProcess();
  // Read before any window exists: a command needs no display.
  const CommandLine command = ParseCommandLine(sys::Use<sys::Console>().Arguments(argc, argv));
  if (command.action != CommandLine::Action::OpenWindow) return RunConsoleCommand(command);

  std::unique_ptr<gui::WidgetSet> widgets = gui::CreatePlatformWidgets(argc, argv, ReportNoDisplay);
  gui::InstallWidgets(widgets.get());
  try {
    return RunApplication();
  } catch (const std::exception& error) {
    // The window could not be built: a broken build, told once.
    widgets->ShowMessage(gui::ErrorReportText(error.what()));
    return 1;
  }
}
