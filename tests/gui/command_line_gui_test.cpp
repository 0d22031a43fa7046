// The program run from the command line against the real Qt window: the report
// on standard output is the window's log for the same boxes, line for line, with
// the log's line ends; no window opens and no display is needed.
#include <string>
#include <vector>

#include "gui_support.h"
#include "stand_in_ps.h"
#include "tests/support/command_run_linux.h"
#include "tests/support/private_bus.h"

namespace {

using guitest::QtWindowTest;
using testsupport::CommandResult;
using testsupport::RunCommand;
using testsupport::ScopedVariable;
using Strings = std::vector<std::string>;

// Whatever could give the program a screen is taken away: a window it tried to
// open would end it with an error instead of a report.
const Strings kNoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

CommandResult RunQuorvane(Strings arguments, const std::string& outputPath = {}) {
  arguments.insert(arguments.begin(), QUORVANE_EXE);
  return RunCommand(arguments, kNoDisplay, outputPath);
}

// The lines of a text whose every line ends with CR LF; a failure for a line end
// of any other kind.
Strings CrLfLines(const std::string& text) {
  Strings lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "an unfinished last line: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << lines.back();
    at = end + 2;
  }
  return lines;
}

class CommandLineReport : public QtWindowTest {
 protected:
  testsupport::ScratchFolder temp_{"quorvane-temp"};
  ScopedVariable useTemp_{"TEMP", temp_.str()};
  guitest::StandInPs ps_{40};
  testsupport::PrivateBus bus_;
  ScopedVariable systemBus_{"DBUS_SYSTEM_BUS_ADDRESS", bus_.Address()};
};

TEST_F(CommandLineReport, IsTheWindowsLogForTheSameBoxesAndItsCodeTellsASectionsFailure) {
  bus_.ServeManager({"--generate", "12"});
  struct Case {
    const char* what;
    Strings options;
    bool localization, processes, services;
    bool psFails;
    bool busGone;
    int exitCode;
  };
  const Case cases[] = {
      {"no section ticked", {}, false, false, false, false, false, 0},
      {"the processes", {"--processes"}, false, true, false, false, false, 0},
      {"every section, in another order", {"--services", "--localization", "--processes"}, true, true, true, false,
       false, 0},
      {"ps failing", {"--processes", "--services"}, false, true, true, true, false, 1},
      {"no bus", {"--localization", "--services"}, true, false, true, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.psFails) ps_.EndWith(1, true);
    std::optional<ScopedVariable> noBus;
    if (c.busGone) noBus.emplace("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (temp_.path() / "no-bus").string());
    TickOnly(c.localization, c.processes, c.services);
    GetReport();
    Strings arguments{"--report"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandResult run = RunQuorvane(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(CrLfLines(run.output), MemoLines());
    if (c.psFails) ps_.EndWith(0, false);
  }
  EXPECT_EQ(temp_.Names(), Strings{}) << "an output file was left behind";
}

TEST_F(CommandLineReport, AReportThatCannotBeWrittenEndsWithItsOwnCodeAndMessage) {
  const CommandResult run = RunQuorvane({"--report", "--processes"}, "/dev/full");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.error, "Отчёт не записан в стандартный вывод целиком.\n");
}

TEST(CommandLine, HelpVersionAndMisuseNeedNoDisplay) {
  struct Case {
    Strings arguments;
    int exitCode;
    std::string outputStart;
    std::string errorStart;
  };
  const Case cases[] = {
      {{"--version"}, 0, "Quorvane " QUORVANE_PROJECT_VERSION "\n", ""},
      {{"--help"}, 0, "Использование: quorvane --report [--localization] [--processes] [--services]\n", ""},
      {{"--report", "--bogus"}, 2, "", "Неизвестный параметр: --bogus\nИспользование: quorvane "},
      {{"--services"}, 2, "", "Параметр --services действует только вместе с --report\nИспользование: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandResult run = RunQuorvane(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.output.starts_with(c.outputStart)) << run.output;
    EXPECT_EQ(run.output.empty(), c.outputStart.empty()) << run.output;
    EXPECT_TRUE(run.error.starts_with(c.errorStart)) << run.error;
    EXPECT_EQ(run.error.empty(), c.errorStart.empty()) << run.error;
  }
  EXPECT_EQ(RunQuorvane({"--version"}).output, "Quorvane " QUORVANE_PROJECT_VERSION "\n");
}

}  // namespace
