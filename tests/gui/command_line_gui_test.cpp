// The program run from the command line against the real Qt window: the report
// on standard output is the window's log for the same boxes, line for line,
// each ended by LF, and its JSON document says the same; no window opens and no
// display is needed.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/command_run_linux.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/fake_ps.h"
#include "tests/support/private_bus.h"
#include "tests/support/pseudo_terminal_linux.h"
#include "tests/support/qt_window_test.h"
#include "tests/support/report_schema_linux.h"

namespace {

using testsupport::CommandResult;
using testsupport::LfLines;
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

// What the JSON document must hold for the window's process section: each line
// raw, and for each process line a row of its blank-parted fields (the stand-in
// ps prints no name with a blank in it).
void ExpectProcessesAgree(const std::string& json, const Strings& sectionLines) {
  for (std::size_t i = 0; i < sectionLines.size(); ++i) {
    EXPECT_NE(json.find("\"" + sectionLines[i] + "\""), std::string::npos) << sectionLines[i];
    if (i == 0) continue;  // the header
    std::istringstream fields(sectionLines[i]);
    std::string name, pid, tty, sid, rss;
    fields >> name >> pid >> tty >> sid >> rss;
    const std::string row = "{\"name\": \"" + name + "\", \"pid\": " + pid + ", \"session_name\": \"" + tty +
                            "\", \"session\": " + sid + ", \"memory_kib\": " + rss + "}";
    EXPECT_NE(json.find(row), std::string::npos) << row;
  }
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
    EXPECT_EQ(LfLines(run.output), LogLines());
    // The same report as one document.
    arguments.push_back("--json");
    const CommandResult json = RunQuorvane(arguments);
    EXPECT_EQ(json.exitCode, c.exitCode);
    EXPECT_EQ(json.error, "");
    EXPECT_EQ(testsupport::SchemaProblems(json.output), "");
    EXPECT_EQ(json.output.find('\r'), std::string::npos);
    // A listing cut short is the section's error, not rows of a table that may lack lines.
    const bool processesFail = c.psFails || c.psKilledHalfWay;
    if (c.sections.processes && !processesFail) {
      ExpectProcessesAgree(json.output, SectionLines("=== Активные процессы ==="));
    }
    if (processesFail) {
      EXPECT_NE(json.output.find("\"error\": \"Ошибка запуска ps\""), std::string::npos) << json.output;
    }
    if (c.busGone) {
      EXPECT_NE(json.output.find("\"services\": {\"error\": \"Ошибка получения списка служб: "), std::string::npos);
    }
    if (c.sections.services && !c.busGone) {
      EXPECT_NE(json.output.find(R"({"key": "svc-00001", "display": "Служба номер 1", "state": "running"})"),
                std::string::npos)
          << json.output;
    }
    if (c.psFails) ps_.EndWith(0, false);
  }
  EXPECT_EQ(temp_.Names(), Strings{}) << "an output file was left behind";
}

TEST_F(CommandLineReport, AReportThatCannotBeWrittenEndsWithItsOwnCodeAndMessage) {
  const CommandResult full = RunQuorvane({"--report", "--processes"}, "/dev/full");
  EXPECT_EQ(full.exitCode, 3);
  EXPECT_EQ(full.error, "quorvane: Отчёт не записан в стандартный вывод целиком.\n");
  const std::pair<const char*, const char*> texts[] = {{"--help", "Справка"}, {"--version", "Версия"}};
  for (const auto& [option, what] : texts) {
    const CommandResult text = RunQuorvane({option}, "/dev/full");
    EXPECT_EQ(text.exitCode, 3) << option;
    EXPECT_EQ(text.error, "quorvane: " + std::string(what) + " не записана в стандартный вывод целиком.\n");
  }
  // A reader that has gone (`| head -1` after its line) is the same failure, told
  // the same way, not an end by SIGPIPE without a word.
  const CommandResult closed = testsupport::RunCommandIntoClosedPipe({QUORVANE_EXE, "--report", "--processes"},
                                                                    kNoDisplay);
  EXPECT_EQ(closed.exitCode, 3);
  EXPECT_EQ(closed.error, "quorvane: Отчёт не записан в стандартный вывод целиком.\n");
}

// A standard output another program made non-blocking (a pipe of one page here,
// read slowly) is waited on while full: the whole report arrives.
TEST_F(CommandLineReport, ANonBlockingOutputIsWaitedOnUntilItTakesMore) {
  // A report of about 90 KB: many times what the pipe holds.
  const ScopedVariable lines("QUORVANE_FAKE_PS_LINES", "2000");
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  fcntl(ends[1], F_SETPIPE_SZ, 4096);
  fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  std::string received;
  std::thread reader([&] {
    char buffer[1024];
    ssize_t got = 0;
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(got));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  const CommandResult run = testsupport::RunCommand({QUORVANE_EXE, "--report", "--processes"}, kNoDisplay, {}, ends[1]);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.error, "");
  TickOnly({.processes = true});
  GetReport();
  EXPECT_EQ(LfLines(received), LogLines());
}

// On a terminal a service's description cannot steer it: its controls show as
// \xNN. Into a file the bytes stay as the system gave them.
TEST_F(CommandLineReport, ControlCharactersShowOnATerminalAndStayInAFile) {
  bus_.ServeManager({"evil.service|Имя\x1b]0;взлом\x07\x1b[31mкрасный\tконец|loaded|active|running"});
  testsupport::PseudoTerminal terminal;
  ASSERT_FALSE(terminal.Name().empty());
  const int slave = open(terminal.Name().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(slave, 0);
  const CommandResult shown = testsupport::RunCommand({QUORVANE_EXE, "--report", "--services"}, kNoDisplay, {}, slave);
  close(slave);
  EXPECT_EQ(shown.exitCode, 0) << shown.error;
  const std::string screen = terminal.Pending();
  EXPECT_NE(screen.find("Имя\\x1b]0;взлом\\x07\\x1b[31mкрасный\tконец (evil) - running"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find('\x1b'), std::string::npos);
  EXPECT_EQ(screen.find('\x07'), std::string::npos);
  const CommandResult kept = RunQuorvane({"--report", "--services"});
  EXPECT_NE(kept.output.find("Имя\x1b]0;взлом\x07\x1b[31mкрасный\tконец (evil) - running\n"), std::string::npos)
      << kept.output;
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
      {{"--help"}, 0, "Использование: quorvane --report [--json] [--localization] [--processes] [--services]\n", ""},
      {{"-h"}, 0, "Использование: quorvane --report [--json] [--localization] [--processes] [--services]\n", ""},
      {{"--report", "--bogus"}, 2, "", "quorvane: Неизвестный параметр: --bogus\nИспользование: quorvane "},
      // An unknown single-dash option is a misuse too, not a window opened without a word.
      {{"-x"}, 2, "", "quorvane: Неизвестный параметр: -x\nИспользование: quorvane "},
      {{"--services"}, 2, "", "quorvane: Параметр --services действует только вместе с --report\nИспользование: "},
      {{"--json"}, 2, "", "quorvane: Параметр --json действует только вместе с --report\nИспользование: "},
      // "--" ends the options: what follows is no option.
      {{"--version", "--", "--bogus", "-x"}, 0, "Quorvane " QUORVANE_PROJECT_VERSION "\n", ""},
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
