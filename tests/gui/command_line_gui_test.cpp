// The program run from the command line against the real Qt window: the report
// on standard output is the window's log for the same boxes, line for line, with
// the log's line ends; no window opens and no display is needed.
#include <string>
#include <vector>

#include "tests/support/command_run_linux.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/fake_ps.h"
#include "tests/support/private_bus.h"
#include "tests/support/qt_window_test.h"

namespace {

using testsupport::CommandResult;
using testsupport::CrLfLines;
using testsupport::QtWindowTest;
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

class CommandLineReport : public QtWindowTest {
 protected:
  testsupport::ScratchFolder temp_{"quorvane-temp"};
  ScopedVariable useTemp_{"TEMP", temp_.str()};
  testsupport::FakePs ps_{40};
  testsupport::PrivateBus bus_;
  ScopedVariable systemBus_{"DBUS_SYSTEM_BUS_ADDRESS", bus_.Address()};
};

TEST_F(CommandLineReport, IsTheWindowsLogForTheSameBoxesAndItsCodeTellsASectionsFailure) {
  bus_.ServeManager({"--generate", "12"});
  struct Case {
    const char* what;
    Strings options;
    testsupport::Sections sections;
    bool psFails;
    bool busGone;
    int exitCode;
    bool psKilledHalfWay = false;
  };
  const Case cases[] = {
      {"no section ticked", {}, {}, false, false, 0},
      {"the processes", {"--processes"}, {.processes = true}, false, false, 0},
      {"every section, in another order",
       {"--services", "--localization", "--processes"},
       {.localization = true, .processes = true, .services = true},
       false,
       false,
       0},
      {"ps failing", {"--processes", "--services"}, {.processes = true, .services = true}, true, false, 1},
      {"no bus", {"--localization", "--services"}, {.localization = true, .services = true}, false, true, 1},
      {"ps killed half-way", {"--processes"}, {.processes = true}, false, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.psFails) ps_.EndWith(1, true);
    ps_.KillItselfHalfWay(c.psKilledHalfWay);
    std::optional<ScopedVariable> noBus;
    if (c.busGone) noBus.emplace("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (temp_.path() / "no-bus").string());
    TickOnly(c.sections);
    GetReport();
    Strings arguments{"--report"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandResult run = RunQuorvane(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(CrLfLines(run.output), LogLines());
    if (c.psFails) ps_.EndWith(0, false);
  }
  EXPECT_EQ(temp_.Names(), Strings{}) << "an output file was left behind";
}

TEST_F(CommandLineReport, AReportThatCannotBeWrittenEndsWithItsOwnCodeAndMessage) {
  const CommandResult full = RunQuorvane({"--report", "--processes"}, "/dev/full");
  EXPECT_EQ(full.exitCode, 3);
  EXPECT_EQ(full.error, "Отчёт не записан в стандартный вывод целиком.\n");
  // A reader that has gone (`| head -1` after its line) is the same failure, told
  // the same way, not an end by SIGPIPE without a word.
  const CommandResult closed = testsupport::RunCommandIntoClosedPipe({QUORVANE_EXE, "--report", "--processes"},
                                                                    kNoDisplay);
  EXPECT_EQ(closed.exitCode, 3);
  EXPECT_EQ(closed.error, "Отчёт не записан в стандартный вывод целиком.\n");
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
