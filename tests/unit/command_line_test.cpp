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
#include "platform/system/facility.h"
#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/services.h"
#include "tests/support/fake_process_table.h"
#include "tests/support/fake_report_inputs.h"
#include "tests/support/headless_window_test.h"

namespace {

using testsupport::FakeProcessTable;
using Strings = std::vector<std::string>;

struct FakeConsole final : sys::Console {
  std::vector<std::string> Arguments(int, char**) override { return {}; }
  bool Write(sys::Stream stream, std::string_view text) override {
    if (stream == sys::Stream::Error) {
      error += text;
      return true;
    }
    if (outputBroken) return false;
    output += text;
    return true;
  }
  std::string output;
  std::string error;
  bool outputBroken = false;  // standard output refuses every write (a full disk, a closed pipe)
};

// Two running services, or the failure the test chooses while the second is read.
class FakeTwoServices final : public sys::Services {
 public:
  enum class Failure { None, Program, Unknown };
  Failure failure = Failure::None;

  std::unique_ptr<sys::ServiceList> Query() override { return std::make_unique<List>(failure); }

 private:
  class List final : public sys::ServiceList {
   public:
    explicit List(Failure failure) : failure_(failure) {}
    int Count() override { return 2; }
    sys::ServiceEntry Item(int index) override {
      if (index == 1 && failure_ == Failure::Program) throw Exception("шина недоступна");
      if (index == 1 && failure_ == Failure::Unknown) throw 42;
      return {"svc" + std::to_string(index), "Служба " + std::to_string(index), "running"};
    }

   private:
    Failure failure_;
  };
};

CommandLine::Action ActionOf(const Strings& arguments) { return ParseCommandLine(arguments).action; }

TEST(CommandLineParsing, ReadsTheOptionsAndLeavesOtherArgumentsAlone) {
  using Action = CommandLine::Action;
  struct Case {
    Strings arguments;
    Action action;
    ReportChoice sections;
  };
  const Case cases[] = {
      {{}, Action::OpenWindow, {}},
      // A file dropped on the program, and arguments with one dash, open the window as before.
      {{"/home/anna/Документы/отчёт.txt"}, Action::OpenWindow, {}},
      {{"-h", "-report", "/?"}, Action::OpenWindow, {}},
      {{"--report"}, Action::Report, {}},
      {{"--report", "--processes"}, Action::Report, {.processes = true}},
      {{"--services", "--localization", "--report"}, Action::Report, {.localization = true, .services = true}},
      {{"--report", "C:\\Temp\\list.txt", "--processes", "--processes"}, Action::Report, {.processes = true}},
      {{"--report", "--help"}, Action::Help, {}},
      {{"--version", "--help"}, Action::Help, {}},
      {{"--report", "--version"}, Action::Version, {}},
  };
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
  const std::pair<Strings, std::string> cases[] = {
      {{"--bogus"}, "Неизвестный параметр: --bogus"},
      {{"--report", "--Processes"}, "Неизвестный параметр: --Processes"},
      {{"--report=1"}, "Неизвестный параметр: --report=1"},
      {{"--help", "--отчёт"}, "Неизвестный параметр: --отчёт"},
      {{"--"}, "Неизвестный параметр: --"},
      {{"--processes"}, "Параметр --processes действует только вместе с --report"},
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
  const std::string help = HelpText();
  for (const char* option : {"--report", "--localization", "--processes", "--services", "--help", "--version"}) {
    SCOPED_TRACE(option);
    EXPECT_NE(help.find(option), std::string::npos);
    EXPECT_NE(ActionOf({"--report", option}), CommandLine::Action::Misused);
  }
  for (const int code : {exit_code::kComplete, exit_code::kSectionFailed, exit_code::kMisused, exit_code::kNotWritten})
    EXPECT_NE(help.find("\n  " + std::to_string(code) + "  "), std::string::npos) << code;
  EXPECT_TRUE(help.starts_with(UsageText()));
}

class ConsoleCommand : public ::testing::Test {
 protected:
  // Runs the program from the command line with these sections.
  int Report(const ReportChoice& sections) {
    CommandLine command;
    command.action = CommandLine::Action::Report;
    command.sections = sections;
    return RunConsoleCommand(command);
  }

  // The window's log for the same boxes, with the same fakes in place.
  std::string WindowLog(const ReportChoice& sections) {
    testsupport::HeadlessWindow window;
    window.OpenWindow();
    window.TickOnly(
        {.localization = sections.localization, .processes = sections.processes, .services = sections.services});
    window.GetReport();
    return Form1->Memo1->Text();
  }

  FakeConsole console_;
  testsupport::FakeOs os_{sys::OsFacts{sys::OsFamily::Linux, 0, 0, "6.1.0", "Debian"}};
  testsupport::FakeLocale locale_{{"Russian", "Russia"}};
  FakeProcessTable table_;
  FakeTwoServices services_;
  sys::ScopedOverride<sys::Console> useConsole_{console_};
  sys::ScopedOverride<sys::OsInfo> useOs_{os_};
  sys::ScopedOverride<sys::LocaleInfo> useLocale_{locale_};
  sys::ScopedOverride<sys::ProcessTable> useTable_{table_};
  sys::ScopedOverride<sys::Services> useServices_{services_};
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
    table_.files.clear();
    services_.failure = c.services;
    console_.output.clear();
    EXPECT_EQ(Report(c.sections), c.exitCode);
    EXPECT_EQ(console_.error, "");
    table_.files.clear();
    EXPECT_EQ(console_.output, WindowLog(c.sections));
    EXPECT_TRUE(console_.output.ends_with(std::string(c.lastLine) + "\r\n")) << console_.output;
  }
}

TEST_F(ConsoleCommand, AnErrorThatEndsTheReportKeepsTheLinesBeforeItAndSaysWhatHappened) {
  services_.failure = FakeTwoServices::Failure::Unknown;
  table_.output = "\r\nnotepad.exe  5120\r\n";
  EXPECT_EQ(Report({.processes = true, .services = true}), exit_code::kNotWritten);
  EXPECT_TRUE(console_.output.ends_with("notepad.exe  5120\r\n\r\n=== Активные службы ===\r\n"
                                        "Найдено активных служб: 2\r\n\r\nСлужба 0 (svc0) - running\r\n"))
      << console_.output;
  EXPECT_EQ(console_.error, "Отчёт прерван: Неизвестная ошибка\n");
}

TEST_F(ConsoleCommand, AReportThatCannotBeWrittenIsSaidOnStandardError) {
  console_.outputBroken = true;
  EXPECT_EQ(Report({.localization = true}), exit_code::kNotWritten);
  EXPECT_EQ(console_.error, "Отчёт не записан в стандартный вывод целиком.\n");
}

TEST_F(ConsoleCommand, HelpAndVersionGoToStandardOutputAMisuseToStandardError) {
  struct Case {
    Strings arguments;
    int exitCode;
    std::string output;
    std::string error;
  };
  const Case cases[] = {
      {{"--help"}, exit_code::kComplete, HelpText(), ""},
      {{"--version"}, exit_code::kComplete, VersionText(), ""},
      {{"--report", "--bogus"}, exit_code::kMisused, "", "Неизвестный параметр: --bogus\n" + UsageText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    console_.output.clear();
    console_.error.clear();
    EXPECT_EQ(RunConsoleCommand(ParseCommandLine(c.arguments)), c.exitCode);
    EXPECT_EQ(console_.output, c.output);
    EXPECT_EQ(console_.error, c.error);
  }
  // Nothing is built for a misuse: the system is not even asked.
  EXPECT_TRUE(table_.journal.empty());
}

}  // namespace
