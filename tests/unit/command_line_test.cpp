// The command line: what the arguments ask for, and the report, help and
// messages written through the console facility with the exit codes, against
// fakes of the system's answers. The report must be the window's own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/console_command.h"
#include "common/exception.h"
#include "platform/system/console.h"
#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/services.h"
#include "tests/support/fake_process_table.h"
#include "tests/support/fake_report_inputs.h"
#include "tests/support/headless_window_test.h"
#include "tests/support/report_schema_linux.h"

namespace {

using testsupport::FakeProcessTable;
using Strings = std::vector<std::string>;

// Standard error is always present and takes every write; standard output can be missing, refusing
// or a terminal according to the flags below. Arguments returns none because the tests pass their
// arguments to ParseCommandLine themselves.
struct FakeConsole final : sys::Console {
  std::vector<std::string> Arguments(int, char**) override { return {}; }
  // Error counts as present even when outputPresent is false, so the message about missing output
  // still has somewhere to go.
  bool Present(sys::Stream stream) override { return stream == sys::Stream::Error || outputPresent; }
  bool IsTerminal(sys::Stream stream) override { return stream == sys::Stream::Output && terminal; }
  bool Write(sys::Stream stream, std::string_view text) override {
    if (stream == sys::Stream::Error) {
      error += text;
      return true;
    }
    // A broken output returns false and stores nothing, which the program must turn into the
    // not-written exit code.
    if (outputBroken) return false;
    output += text;
    return true;
  }
  std::string output;
  std::string error;
  bool outputBroken = false;  // standard output refuses every write (a full disk, a closed pipe)
  bool outputPresent = true;  // false: the program was started with no standard output at all
  bool terminal = false;      // standard output is a terminal
};

// The text with each CR LF as LF: the window's log as the Linux command line ends its lines.
std::string WithLf(std::string text) {
  // Erases only the CR of each pair and searches again from the same index, which now holds the
  // LF: "a\r\nb\r\n" becomes "a\nb\n". A lone CR or LF is left as it is.
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Two running services, or the failure the test chooses while the second is read.
class FakeTwoServices final : public sys::Services {
 public:
  enum class Failure { None, Program, Unknown };
  Failure failure = Failure::None;
  std::string display = "Служба 0";  // the first one's name shown to users

  // Each query gets a new list carrying the current failure and name, so a test can change either
  // between two reports.
  std::unique_ptr<sys::ServiceList> Query() override { return std::make_unique<List>(failure, display); }

 private:
  class List final : public sys::ServiceList {
   public:
    List(Failure failure, std::string display) : failure_(failure), display_(std::move(display)) {}
    int Count() override { return 2; }
    // Item 0 never fails, so a failure on item 1 always comes after one service has been read; the
    // Unknown failure throws an int.
    sys::ServiceEntry Item(int index) override {
      if (index == 1 && failure_ == Failure::Program) throw Exception("шина недоступна");
      if (index == 1 && failure_ == Failure::Unknown) throw 42;
      // Gives key, display name and state: item 0 is svc0 with the chosen display name, item 1 is
      // svc1 named "Служба 1", both running.
      return {"svc" + std::to_string(index), index == 0 ? display_ : "Служба " + std::to_string(index), "running"};
    }

   private:
    Failure failure_;
    std::string display_;
  };
};

// Shorthand for checks that need only the parsed action.
CommandLine::Action ActionOf(const Strings& arguments) { return ParseCommandLine(arguments).action; }

TEST(CommandLineParsing, ReadsTheOptionsAndLeavesOtherArgumentsAlone) {
  using Action = CommandLine::Action;
  struct Case {
    Strings arguments;
    Action action;
    ReportChoice sections;
  };
  // Help outranks the report and the version, the version outranks the report, a repeated section
  // counts once, and non-options such as a backslash path are skipped without error.
  const Case cases[] = {
      {{}, Action::OpenWindow, {}},
      // A file dropped on the program opens the window as before, and so does
      // "-" (standard input by custom) and, on Linux, "/?" (a path).
      {{"/home/anna/Документы/отчёт.txt"}, Action::OpenWindow, {}},
      {{"-", "/?"}, Action::OpenWindow, {}},
      {{"-h"}, Action::Help, {}},
      {{"--report", "-h"}, Action::Help, {}},
      // "--" ends the options: whatever follows is left alone, as other non-options are.
      {{"--"}, Action::OpenWindow, {}},
      {{"--", "--report"}, Action::OpenWindow, {}},
      {{"--report", "--", "--bogus", "-x", "--services"}, Action::Report, {}},
      {{"--report"}, Action::Report, {}},
      {{"--report", "--processes"}, Action::Report, {.processes = true}},
      {{"--services", "--localization", "--report"}, Action::Report, {.localization = true, .services = true}},
      {{"--report", "C:\\Temp\\list.txt", "--processes", "--processes"}, Action::Report, {.processes = true}},
      {{"--report", "--help"}, Action::Help, {}},
      {{"--version", "--help"}, Action::Help, {}},
      {{"--report", "--version"}, Action::Version, {}},
  };
  // Compares the three section flags one at a time, so a failure names the flag that differs.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLine command = ParseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.sections.localization, c.sections.localization);
    EXPECT_EQ(command.sections.processes, c.sections.processes);
    EXPECT_EQ(command.sections.services, c.sections.services);
  }
}

TEST(CommandLineParsing, AnUnknownOptionOrASectionWithoutTheReportIsAMisuseThatSaysWhich) {
  // Options match exactly and case-sensitively, with no "=value" form and one dash only for -h; a
  // section option without --report is named in the problem, even when --report comes after "--"
  // and so does not count.
  const std::pair<Strings, std::string> cases[] = {
      {{"--bogus"}, "Неизвестный параметр: --bogus"},
      {{"--report", "--Processes"}, "Неизвестный параметр: --Processes"},
      {{"--report=1"}, "Неизвестный параметр: --report=1"},
      {{"--help", "--отчёт"}, "Неизвестный параметр: --отчёт"},
      {{"-x"}, "Неизвестный параметр: -x"},
      {{"-report"}, "Неизвестный параметр: -report"},
      {{"--report", "-json"}, "Неизвестный параметр: -json"},
      {{"--processes"}, "Параметр --processes действует только вместе с --report"},
      {{"--json", "--", "--report"}, "Параметр --json действует только вместе с --report"},
      {{"file.txt", "--services"}, "Параметр --services действует только вместе с --report"},
  };
  for (const auto& [arguments, problem] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CommandLine command = ParseCommandLine(arguments);
    EXPECT_EQ(command.action, CommandLine::Action::Misused);
    EXPECT_EQ(command.problem, problem);
  }
}

TEST(CommandLineParsing, TheHelpNamesEveryOptionTheProgramTakesAndEveryExitCode) {
  // Every option must appear in the help and be accepted after --report, so an option parsed but
  // undocumented, or documented but not parsed, fails here.
  const std::string help = HelpText();
  for (const char* option :
       {"--report", "--json", "--localization", "--processes", "--services", "--help", "-h", "--version", "--"}) {
    SCOPED_TRACE(option);
    EXPECT_NE(help.find(option), std::string::npos);
    EXPECT_NE(ActionOf({"--report", option}), CommandLine::Action::Misused);
  }
  for (const int code : {exit_code::kComplete, exit_code::kSectionFailed, exit_code::kMisused, exit_code::kNotWritten})
    EXPECT_NE(help.find("\n  " + std::to_string(code) + "  "), std::string::npos) << code;
  // The help opens with the usage text, the same text a misuse prints after its problem.
  EXPECT_TRUE(help.starts_with(UsageText()));
}

class ConsoleCommand : public ::testing::Test {
 protected:
  // Runs the program from the command line with these sections.
  int Report(const ReportChoice& sections) {
    CommandLine command;
    command.action = CommandLine::Action::Report;
    command.sections = sections;
    return RunConsoleCommand(command, platform_.Get());
  }

  // The window's log for the same boxes, with the same fakes in place.
  std::string WindowLog(const ReportChoice& sections) {
    testsupport::HeadlessWindow window(console_, os_, locale_, table_, services_);
    window.OpenWindow();
    window.TickOnly(
        {.localization = sections.localization, .processes = sections.processes, .services = sections.services});
    window.GetReport();
    return window.Form().Memo1->Text();
  }

  FakeConsole console_;
  testsupport::FakeOs os_{sys::OsFacts{sys::OsFamily::Linux, 0, 0, "6.1.0", "Debian"}};
  testsupport::FakeLocale locale_{{"Russian", "Russia"}};
  FakeProcessTable table_;
  FakeTwoServices services_;
  // Declared after the fakes it refers to, so they are built before it and destroyed after it.
  testsupport::FakePlatform platform_{console_, os_, locale_, table_, services_};
};

TEST_F(ConsoleCommand, TheReportIsTheWindowsLogAndItsCodeSaysWhetherASectionFailed) {
  struct Case {
    const char* what;
    ReportChoice sections;
    FakeProcessTable::Run run;
    bool refuseFolder;
    FakeTwoServices::Failure services;
    int exitCode;
    const char* lastLine;
  };
  using Run = FakeProcessTable::Run;
  const ReportChoice all{.localization = true, .processes = true, .services = true};
  const ReportChoice processes{.processes = true};
  // The unasked failing section proves only chosen sections are built: a refused folder and
  // failing services leave a localization-only report complete. A failed processes section does
  // not stop the services section, so the last line there is still the second service.
  const Case cases[] = {
      {"every section built", all, Run::Writes, false, FakeTwoServices::Failure::None, exit_code::kComplete,
       "Служба 1 (svc1) - running"},
      {"the system section alone", {}, Run::Writes, false, FakeTwoServices::Failure::None, exit_code::kComplete,
       "Архитектура приложения: 64-бит"},
      {"no file from the command: an empty section, no error line", processes, Run::LeavesNoFile, false,
       FakeTwoServices::Failure::None, exit_code::kComplete, "=== Активные процессы ==="},
      {"a failing section that was not asked for", {.localization = true}, Run::NotStarted, true,
       FakeTwoServices::Failure::Program, exit_code::kComplete, "Страна: Russia"},
      {"the folder refused", processes, Run::Writes, true, FakeTwoServices::Failure::None, exit_code::kSectionFailed,
       "Ошибка запуска tasklist.exe"},
      {"the command not started", all, Run::NotStarted, false, FakeTwoServices::Failure::None,
       exit_code::kSectionFailed, "Служба 1 (svc1) - running"},
      {"an error while listing", processes, Run::ThrowsException, false, FakeTwoServices::Failure::None,
       exit_code::kSectionFailed, "Исключение: ожидание прервано"},
      {"the services failing", all, Run::Writes, false, FakeTwoServices::Failure::Program, exit_code::kSectionFailed,
       "Ошибка получения списка служб: шина недоступна"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table_.run = c.run;
    table_.refuseFolder = c.refuseFolder;
    table_.output = "\r\nImage Name   PID\r\nnotepad.exe  5120\r\n";
    // Files are cleared before the console run and again before the window's, so both start from
    // the same empty table.
    table_.files.clear();
    services_.failure = c.services;
    console_.output.clear();
    EXPECT_EQ(Report(c.sections), c.exitCode);
    EXPECT_EQ(console_.error, "");
    table_.files.clear();
    // The console report must equal the window's log once CR LF becomes LF, so any change in the
    // log's wording must show in both.
    EXPECT_EQ(console_.output, WithLf(WindowLog(c.sections)));
    EXPECT_TRUE(console_.output.ends_with(std::string(c.lastLine) + "\n")) << console_.output;
    // Not one CR may be left anywhere in the console output.
    EXPECT_EQ(console_.output.find('\r'), std::string::npos);
  }
}

TEST_F(ConsoleCommand, AnErrorThatEndsTheReportKeepsTheLinesBeforeItAndSaysWhatHappened) {
  // An int thrown on the second service ends the report: what was written stays, including the
  // first service, and the exit code is not-written rather than section-failed.
  services_.failure = FakeTwoServices::Failure::Unknown;
  table_.output = "\r\nnotepad.exe  5120\r\n";
  EXPECT_EQ(Report({.processes = true, .services = true}), exit_code::kNotWritten);
  EXPECT_TRUE(console_.output.ends_with("notepad.exe  5120\n\n=== Активные службы ===\n"
                                        "Найдено активных служб: 2\n\nСлужба 0 (svc0) - running\n"))
      << console_.output;
  EXPECT_EQ(console_.error, "quorvane: Отчёт прерван: Неизвестная ошибка\n");
}

TEST_F(ConsoleCommand, AReportThatCannotBeWrittenIsSaidOnStandardError) {
  // Output refuses every write, so the lost report can only be told on standard error.
  console_.outputBroken = true;
  EXPECT_EQ(Report({.localization = true}), exit_code::kNotWritten);
  EXPECT_EQ(console_.error, "quorvane: Отчёт не записан в стандартный вывод целиком.\n");
  // Help and version that cannot be written say so too, as the help promises.
  const std::pair<const char*, const char*> texts[] = {{"--help", "Справка"}, {"--version", "Версия"}};
  for (const auto& [option, what] : texts) {
    console_.error.clear();
    EXPECT_EQ(RunConsoleCommand(ParseCommandLine({option}), platform_.Get()), exit_code::kNotWritten) << option;
    EXPECT_EQ(console_.error, "quorvane: " + std::string(what) + " не записана в стандартный вывод целиком.\n");
  }
}

TEST_F(ConsoleCommand, WithNoStandardOutputAtAllNothingIsBuilt) {
  // With no standard output the report is refused before anything is built, in text and in JSON
  // alike; the empty journal below shows the process table was never read.
  console_.outputPresent = false;
  for (const bool json : {false, true}) {
    CommandLine command;
    command.action = CommandLine::Action::Report;
    command.sections.processes = true;
    command.json = json;
    console_.error.clear();
    EXPECT_EQ(RunConsoleCommand(command, platform_.Get()), exit_code::kNotWritten);
    EXPECT_TRUE(console_.error.starts_with("quorvane: Нет стандартного вывода")) << console_.error;
  }
  EXPECT_TRUE(table_.journal.empty()) << "the listing command ran for a report that could go nowhere";
}

TEST_F(ConsoleCommand, OnATerminalControlCharactersAreShownAndElsewhereKept) {
  // A service whose description would retitle a terminal and move its cursor,
  // and a process name with a C1 control (CSI) in it.
  services_.display = "Служба\x1b]0;взлом\x07\x1b[2J\tконец";
  table_.output = "ps\xc2\x9b" "6n  77\r\n";
  // Treats unmarked listing bytes as UTF-8, so the two bytes after "ps" decode to one C1
  // character, which the terminal output shows as \x9b.
  table_.listing.unmarked = TextEncoding::Utf8;
  const ReportChoice sections{.processes = true, .services = true};
  console_.terminal = true;
  EXPECT_EQ(Report(sections), exit_code::kComplete);
  EXPECT_NE(console_.output.find("\nps\\x9b6n  77\n"), std::string::npos) << console_.output;
  EXPECT_NE(console_.output.find("Служба\\x1b]0;взлом\\x07\\x1b[2J\tконец (svc0) - running\n"), std::string::npos)
      << console_.output;
  for (const char control : {'\x1b', '\x07'}) EXPECT_EQ(console_.output.find(control), std::string::npos);
  // Off a terminal the output is the window's log again, raw control bytes included.
  console_.terminal = false;
  console_.output.clear();
  table_.files.clear();
  EXPECT_EQ(Report(sections), exit_code::kComplete);
  EXPECT_EQ(console_.output, WithLf(WindowLog(sections)));
  EXPECT_NE(console_.output.find("Служба\x1b]0;взлом\x07\x1b[2J\tконец (svc0)"), std::string::npos);
}

// --report --json: one document, valid against the schema for every choice of
// sections, saying what the window's log says.
TEST_F(ConsoleCommand, TheJsonDocumentHoldsWhatTheWindowsLogHolds) {
  // As ps prints it, in code page 1251 here so that the name is decoded on the way.
  table_.output =
      "COMMAND             PID TT          SID   RSS\n"
      "systemd               1 ?             1 12040\n"
      "\xcf\xf0\xee\xe2\xee\xe4\xed\xe8\xea   4321 pts/0      4300 95320\n"
      "Web Content        777 ?           700   512\n";
  // Bits 0, 1 and 2 of mask pick localization, processes and services, so the eight values cover
  // every choice; mask 5 means localization and services.
  for (int mask = 0; mask < 8; ++mask) {
    const ReportChoice sections{.localization = (mask & 1) != 0, .processes = (mask & 2) != 0,
                                .services = (mask & 4) != 0};
    SCOPED_TRACE(mask);
    CommandLine command;
    command.action = CommandLine::Action::Report;
    command.sections = sections;
    command.json = true;
    console_.output.clear();
    table_.files.clear();
    EXPECT_EQ(RunConsoleCommand(command, platform_.Get()), exit_code::kComplete);
    EXPECT_EQ(console_.error, "");
    // SchemaProblems gives empty text when the document fits the schema.
    EXPECT_EQ(testsupport::SchemaProblems(console_.output), "");
    const std::string& json = console_.output;
    // The system section is expected in every document, whichever sections were chosen.
    EXPECT_NE(json.find("\"system\": {\"name\": \"Debian\", \"build\": \"6.1.0\", \"bitness\": 64}"), std::string::npos)
        << json;
    EXPECT_EQ(json.find("\"localization\": {\"language\": \"Russian\", \"country\": \"Russia\"}") != std::string::npos,
              sections.localization);
    EXPECT_EQ(json.find("\"processes\"") != std::string::npos, sections.processes);
    EXPECT_EQ(json.find("\"services\"") != std::string::npos, sections.services);
    if (sections.processes) {
      // Each row as the window's log line shows it; the lines raw, the header too.
      const std::string log = WindowLog(sections);
      // The second row's name arrives in code page 1251 and must come out decoded both in the log
      // and in the JSON.
      for (const char* line : {"systemd               1 ?             1 12040", "Проводник   4321 pts/0      4300 95320",
                               "Web Content        777 ?           700   512"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
      // Each ps row becomes name, pid, session name, session and memory; a name holding a space,
      // as in the last row, must still come out whole.
      EXPECT_NE(json.find(R"({"name": "systemd", "pid": 1, "session_name": "?", "session": 1, "memory_kib": 12040})"),
                std::string::npos);
      EXPECT_NE(json.find(R"({"name": "Проводник", "pid": 4321, "session_name": "pts/0", "session": 4300, "memory_kib": 95320})"),
                std::string::npos);
      EXPECT_NE(json.find(R"({"name": "Web Content", "pid": 777, "session_name": "?", "session": 700, "memory_kib": 512})"),
                std::string::npos);
      // The header line is kept raw among the lines, followed by a comma, so it is not the last
      // element.
      EXPECT_NE(json.find(R"("COMMAND             PID TT          SID   RSS",)"), std::string::npos);
    }
    if (sections.services) {
      EXPECT_NE(json.find(R"({"key": "svc0", "display": "Служба 0", "state": "running"})"), std::string::npos);
      EXPECT_NE(json.find(R"({"key": "svc1", "display": "Служба 1", "state": "running"})"), std::string::npos);
    }
  }
}

TEST_F(ConsoleCommand, AFailingSectionIsItsErrorInTheDocumentAndExitsOne) {
  // Both chosen sections fail with the program's errors: the document stays complete and valid,
  // each failure becomes that section's error field, and the exit code marks a failed section.
  table_.run = FakeProcessTable::Run::NotStarted;
  services_.failure = FakeTwoServices::Failure::Program;
  CommandLine command;
  command.action = CommandLine::Action::Report;
  command.sections = {.processes = true, .services = true};
  command.json = true;
  EXPECT_EQ(RunConsoleCommand(command, platform_.Get()), exit_code::kSectionFailed);
  EXPECT_EQ(testsupport::SchemaProblems(console_.output), "");
  EXPECT_NE(console_.output.find(R"("error": "Ошибка запуска tasklist.exe",)"), std::string::npos) << console_.output;
  EXPECT_NE(console_.output.find(R"("services": {"error": "Ошибка получения списка служб: шина недоступна"})"),
            std::string::npos)
      << console_.output;
  // A report that ends early leaves no half document.
  services_.failure = FakeTwoServices::Failure::Unknown;
  console_.output.clear();
  // In JSON an aborted report writes nothing at all, unlike the text report, which keeps the lines
  // written before the error.
  EXPECT_EQ(RunConsoleCommand(command, platform_.Get()), exit_code::kNotWritten);
  EXPECT_EQ(console_.output, "");
  EXPECT_EQ(console_.error, "quorvane: Отчёт прерван: Неизвестная ошибка\n");
}

TEST_F(ConsoleCommand, HelpAndVersionGoToStandardOutputAMisuseToStandardError) {
  struct Case {
    Strings arguments;
    int exitCode;
    std::string output;
    std::string error;
  };
  // A misuse writes its problem and then the usage text to standard error and nothing to output;
  // help and version write only to output.
  const Case cases[] = {
      {{"--help"}, exit_code::kComplete, HelpText(), ""},
      {{"--version"}, exit_code::kComplete, VersionText(), ""},
      {{"--report", "--bogus"}, exit_code::kMisused, "", "quorvane: Неизвестный параметр: --bogus\n" + UsageText()},
      {{"-x"}, exit_code::kMisused, "", "quorvane: Неизвестный параметр: -x\n" + UsageText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    console_.output.clear();
    console_.error.clear();
    EXPECT_EQ(RunConsoleCommand(ParseCommandLine(c.arguments), platform_.Get()), c.exitCode);
    EXPECT_EQ(console_.output, c.output);
    EXPECT_EQ(console_.error, c.error);
  }
  // Nothing is built for a misuse: the system is not even asked.
  EXPECT_TRUE(table_.journal.empty());
}

}  // namespace
