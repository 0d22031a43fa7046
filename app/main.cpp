#include <cstdlib>
#include <exception>

#include "app/application.h"
#include "app/command_line.h"
#include "app/console_command.h"
#include "platform/gui/events.h"
#include "platform/gui/widget_set.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/process_start.h"

namespace {

// No display to open the window on (an ssh session, a cron job, a DISPLAY that
// does not answer): one line that says so and what works without one. The
// arguments were right, so the code is that of a run the surroundings stopped.
[[noreturn]] void ReportNoDisplay(sys::Console& console) {
  console.Write(sys::Stream::Error,
                "quorvane: нет дисплея, окно не открыть (DISPLAY или WAYLAND_DISPLAY не задан или "
                "недоступен); отчёт без окна: quorvane --report\n");
  std::_Exit(exit_code::kNoDisplay);
}

}  // namespace

// The one place the program is put together: this build's facilities, then
// either the command line or the widget set and the window, each handed them.
int main(int argc, char** argv) {
  sys::PrepareProcess();
  const sys::PlatformFacilities platform;
  const sys::Facilities facilities = platform.Get();
  // Read before any window exists: a command needs no display.
  const CommandLine command = ParseCommandLine(facilities.console.Arguments(argc, argv));
  if (command.action != CommandLine::Action::OpenWindow) return RunConsoleCommand(command, facilities);

  std::unique_ptr<gui::WidgetSet> widgets =
      gui::CreatePlatformWidgets(argc, argv, [&facilities] { ReportNoDisplay(facilities.console); });
  try {
    return RunApplication(*widgets, facilities);
  } catch (const std::exception& error) {
    // The window could not be built: a broken build, told once.
    widgets->ShowMessage(nullptr, gui::ErrorReportText(error.what()));
    return 1;
  }
}
