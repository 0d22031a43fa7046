// Quorvane.exe run from the command line, as a script or a command prompt runs it:
// the report it writes into a redirected standard output is the report its window
// shows for the same boxes, its exit code tells whether a section failed, and no
// window opens.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/windows/scoped_variable.h"
#include "tests/support/windows/window_driver.h"
#include "tests/support/windows/with_fake_tasklist.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using testsupport::CrLfLines;
using win::Utf8FromWide;
using windows_test::ScopedVariable;

namespace {

struct CommandRun {
  std::optional<DWORD> exitCode;  // none when it had not ended after the driver's patience
  std::string output;
  std::string error;
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

class CommandLine : public windows_test::WithFakeTasklist {
 protected:
  void SetUp() override {
    // The console a test started in this folder may still be closing, and holds
    // it as its current folder for a moment.
    std::error_code error;
    for (int tries = 0; tries < 100; ++tries) {
      fs::remove_all(root_, error);
      if (!error) break;
      Sleep(100);
    }
    ASSERT_FALSE(error) << error.message();
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Starts APPLICATION with COMMAND_LINE, its standard output and error handles
  // files of the test's, and waits for its end.
  CommandRun Run(const std::wstring& application, std::wstring commandLine) {
    const fs::path output = root_ / L"output.txt";
    const fs::path error = root_ / L"error.txt";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const auto create = [&](const fs::path& path) {
      return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                    OPEN_EXISTING, 0, nullptr);
    startup.hStdOutput = create(output);
    startup.hStdError = create(error);
    PROCESS_INFORMATION started{};
    CommandRun run;
    if (CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       root_.c_str(), &startup, &started) != 0) {
      CloseHandle(started.hThread);
      if (WaitForSingleObject(started.hProcess, static_cast<DWORD>(windows_test::kPatience.count())) ==
          WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(started.hProcess, &code);
        run.exitCode = code;
      } else {
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, INFINITE);
      }
      CloseHandle(started.hProcess);
    } else {
      ADD_FAILURE() << "cannot start " << Utf8FromWide(application) << " (error " << GetLastError() << ")";
    }
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(handle);
    run.output = FileText(output);
    run.error = FileText(error);
    return run;
  }

  // Quorvane.exe with these arguments, as `Quorvane.exe ARGUMENTS > file` runs it.
  CommandRun RunQuorvane(const std::wstring& arguments) {
    const std::wstring exe = windows_test::QuorvaneExePath();
    return Run(exe, Quoted(exe) + L" " + arguments);
  }

  // The same from a batch file through cmd.exe, which waits for a windowed program
  // there and hands its exit code on; the output goes where the batch file's
  // redirection says. cmd.exe reads a batch file in the console's code page, so
  // the paths, which may hold any letter (the tests bundle unpacks into a
  // Cyrillic folder), reach it through the environment.
  CommandRun RunQuorvaneFromBatchFile(const std::wstring& arguments) {
    const fs::path batch = root_ / L"report.cmd";
    const fs::path report = root_ / L"report.txt";
    {
      std::ofstream out(batch, std::ios::binary);
      out << "@\"%QUORVANE_UNDER_TEST%\" " << Utf8FromWide(arguments)
          << " > \"%QUORVANE_REPORT%\"\r\n@exit /b %ERRORLEVEL%\r\n";
    }
    const ScopedVariable program(L"QUORVANE_UNDER_TEST", windows_test::QuorvaneExePath());
    const ScopedVariable output(L"QUORVANE_REPORT", report.wstring());
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
    CommandRun run = Run(cmd, Quoted(cmd) + L" /c " + Quoted(batch.wstring()));
    run.output = FileText(report);
    return run;
  }

  // PROGRAM_ARGUMENTS run as a command prompt of its own runs them without
  // redirection (tools/console_screen); what the console then shows, row by row,
  // and the exit code.
  std::pair<std::optional<DWORD>, Strings> RunInConsole(const std::wstring& arguments) {
    const std::wstring tool = windows_test::ToolPath(L"console_screen.exe");
    const fs::path screen = root_ / L"screen.txt";
    std::wstring commandLine = Quoted(tool) + L" " + Quoted(screen.wstring()) + L" " +
                               Quoted(windows_test::QuorvaneExePath()) + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                       root_.c_str(), &startup, &started) == 0) {
      ADD_FAILURE() << "cannot start " << Utf8FromWide(tool) << " (error " << GetLastError() << ")";
      return {};
    }
    CloseHandle(started.hThread);
    std::optional<DWORD> exitCode;
    if (WaitForSingleObject(started.hProcess, static_cast<DWORD>(windows_test::kPatience.count())) ==
        WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(started.hProcess, &code);
      exitCode = code;
    } else {
      TerminateProcess(started.hProcess, 1);
    }
    CloseHandle(started.hProcess);
    Strings rows;
    const std::string text = FileText(screen);
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      rows.push_back(text.substr(at, end - at));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return {exitCode, rows};
  }

  // The report's lines in the real window for the same boxes.
  Strings WindowReport(windows_test::Sections sections) {
    windows_test::QuorvaneProcess program;
    program.TickOnly(sections);
    program.GetReport();
    EXPECT_TRUE(program.HandlerEnded());
    return program.LogLines();
  }

  const fs::path root_ = fs::temp_directory_path() / L"quorvane-command-line";
};

TEST_F(CommandLine, TheReportIsTheWindowsForTheSameBoxesWithTheLogsLineEnds) {
  const Strings window = WindowReport({.localization = true, .processes = true});
  ASSERT_GT(window.size(), 10u);
  const CommandRun direct = RunQuorvane(L"--report --processes --localization");
  EXPECT_EQ(direct.exitCode, 0u);
  EXPECT_EQ(direct.error, "");
  EXPECT_EQ(CrLfLines(direct.output), window);
  const CommandRun batch = RunQuorvaneFromBatchFile(L"--localization --report --processes");
  EXPECT_EQ(batch.exitCode, 0u);
  EXPECT_EQ(CrLfLines(batch.output), window);
}

// The services a system runs may change between two queries: the sections and
// their sizes are compared.
TEST_F(CommandLine, TheServicesSectionHasTheWindowsHeaderAndSize) {
  const Strings window = WindowReport({.services = true});
  const CommandRun run = RunQuorvane(L"--report --services");
  ASSERT_EQ(run.exitCode, 0u) << run.output;
  const Strings lines = CrLfLines(run.output);
  ASSERT_EQ(lines.size(), window.size());
  for (std::size_t i = 0; i < 7 && i < lines.size(); ++i) EXPECT_EQ(lines[i], window[i]) << i;
}

TEST_F(CommandLine, ASectionThatEndsWithItsErrorLineGivesExitCodeOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<const wchar_t*, std::optional<std::wstring>>> variables;
  };
  const Case cases[] = {
      {"no temporary folder", {{L"TEMP", (root_ / L"not there").wstring()}, {L"TMP", std::nullopt}}},
      // Killed part-way through its table: cmd.exe ends with its code.
      {"tasklist.exe killed half-way",
       {{L"QUORVANE_FAKE_TASKLIST_LINES", L"2000"}, {L"QUORVANE_FAKE_TASKLIST_HALFWAY", L"1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<ScopedVariable>> variables;
    for (const auto& [name, value] : c.variables) variables.push_back(std::make_unique<ScopedVariable>(name, value));
    const Strings window = WindowReport({.processes = true});
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window.back(), "Ошибка запуска tasklist.exe");
    const CommandRun run = RunQuorvaneFromBatchFile(L"--report --processes");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(CrLfLines(run.output), window);
  }
}

// A file dropped on the program, and whatever follows "--", are no option of its
// own: the window opens, as it always has.
TEST_F(CommandLine, ArgumentsThatAreNoOptionOpenTheWindow) {
  for (const wchar_t* arguments : {L"\"C:\\Users\\Анна\\Documents\\отчёт за май.txt\"", L"-- --report -x /?"}) {
    SCOPED_TRACE(Utf8FromWide(arguments));
    windows_test::LaunchOptions options;
    options.arguments = arguments;
    std::optional<windows_test::QuorvaneProcess> program;
    EXPECT_NO_THROW(program.emplace(options)) << "no window";
  }
}

// Windows gives a windowed program started at a command prompt no standard
// handles: it writes into the console it was started from, as characters.
TEST_F(CommandLine, WithoutRedirectionTheTextShowsInTheConsoleItWasStartedFrom) {
  const auto [reportCode, report] = RunInConsole(L"--report --localization");
  EXPECT_EQ(reportCode, 0u);
  EXPECT_EQ(report, WindowReport({.localization = true}));
  const auto [wrongCode, wrong] = RunInConsole(L"--bogus");
  EXPECT_EQ(wrongCode, 2u);
  ASSERT_FALSE(wrong.empty());
  EXPECT_EQ(wrong.front(), "Quorvane.exe: Неизвестный параметр: --bogus");
}

// The console is a terminal: a process name's control characters show as \xNN
// there instead of steering it; into a file the bytes stay.
TEST_F(CommandLine, ControlCharactersShowInTheConsoleAndStayInAFile) {
  const ScopedVariable extra(L"QUORVANE_FAKE_TASKLIST_EXTRA",
                             L"Злой\x1b[2J\x07.exe 77");
  const auto [code, screen] = RunInConsole(L"--report --processes");
  EXPECT_EQ(code, 0u);
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen.back(), "Злой\\x1b[2J\\x07.exe 77");
  const CommandRun file = RunQuorvane(L"--report --processes");
  EXPECT_TRUE(file.output.ends_with("Злой\x1b[2J\x07.exe 77\r\n"))
      << file.output;
}

TEST_F(CommandLine, VersionIsTheVersionResourcesAndAnUnknownOptionExitsTwoWithoutAWindow) {
  DWORD ignored = 0;
  const std::wstring exe = windows_test::QuorvaneExePath();
  std::vector<BYTE> data(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  ASSERT_FALSE(data.empty());
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(data.size()), data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const std::string version = std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwProductVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwProductVersionLS));
  const CommandRun shown = RunQuorvane(L"--version");
  EXPECT_EQ(shown.exitCode, 0u);
  EXPECT_EQ(shown.output, "Quorvane " + version + "\r\n");

  const CommandRun help = RunQuorvane(L"--help");
  EXPECT_EQ(help.exitCode, 0u);
  EXPECT_TRUE(help.output.starts_with("Использование: Quorvane.exe --report [--json] [--localization] [--processes] "
                                      "[--services]\r\n"))
      << help.output;
  // The platform's own ways of asking for help.
  for (const wchar_t* other : {L"/?", L"-h"}) EXPECT_EQ(RunQuorvane(other).output, help.output) << Utf8FromWide(other);

  // A window would keep the program running past the driver's patience.
  struct Misuse {
    const wchar_t* arguments;
    const char* error;
  };
  const Misuse misuses[] = {
      {L"--report --отчёт", "Quorvane.exe: Неизвестный параметр: --отчёт\r\nИспользование: Quorvane.exe "},
      {L"-x", "Quorvane.exe: Неизвестный параметр: -x\r\nИспользование: Quorvane.exe "},
      {L"--json", "Quorvane.exe: Параметр --json действует только вместе с --report\r\n"},
  };
  for (const Misuse& misuse : misuses) {
    const CommandRun wrong = RunQuorvane(misuse.arguments);
    EXPECT_EQ(wrong.exitCode, 2u) << Utf8FromWide(misuse.arguments);
    EXPECT_EQ(wrong.output, "");
    EXPECT_TRUE(wrong.error.starts_with(misuse.error)) << wrong.error;
  }
}

// --report --json: one document with CR LF line ends, for every choice of
// sections; its process rows are the fake tasklist.exe's table (code page 1251,
// a figure grouped by a non-breaking space), its lines the window's. The
// documents go where QUORVANE_REPORT_DOCUMENTS says, when it is set, for the
// schema check of the run (scripts/windows-tests.sh).
TEST_F(CommandLine, TheJsonDocumentSaysWhatTheWindowShows) {
  const Strings window = WindowReport({.processes = true});
  const Strings processes(window.end() - static_cast<std::ptrdiff_t>(windows_test::kFakeTasklistTable.size()),
                          window.end());
  ASSERT_EQ(processes, windows_test::kFakeTasklistTable);
  wchar_t folder[MAX_PATH];
  const DWORD kept = GetEnvironmentVariableW(L"QUORVANE_REPORT_DOCUMENTS", folder, MAX_PATH);
  const wchar_t* options[] = {L"--localization", L"--processes", L"--services"};
  for (int mask = 0; mask < 8; ++mask) {
    std::wstring arguments = L"--report --json";
    for (int i = 0; i < 3; ++i)
      if (mask & (1 << i)) arguments += std::wstring(L" ") + options[i];
    SCOPED_TRACE(Utf8FromWide(arguments));
    const CommandRun run = RunQuorvane(arguments);
    EXPECT_EQ(run.exitCode, 0u) << run.error;
    EXPECT_EQ(run.error, "");
    const Strings lines = CrLfLines(run.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "{");
    EXPECT_EQ(lines.back(), "}");
    EXPECT_NE(run.output.find("\"bitness\": 64}"), std::string::npos);
    EXPECT_EQ(run.output.find("\"localization\"") != std::string::npos, (mask & 1) != 0);
    EXPECT_EQ(run.output.find("\"services\": {\"rows\": [") != std::string::npos, (mask & 4) != 0);
    if (mask & 2) {
      for (const char* row :
           {R"({"name": "System Idle Process", "pid": 0, "session_name": "Services", "session": 0, "memory_kib": 8})",
            R"({"name": "System", "pid": 4, "session_name": "Services", "session": 0, "memory_kib": 144})",
            R"({"name": "Проводник.exe", "pid": 4321, "session_name": "Console", "session": 1, "memory_kib": 95320})",
            R"({"name": "Блокнот.exe", "pid": 5120, "session_name": "Console", "session": 1, "memory_kib": 12004})"})
        EXPECT_NE(run.output.find(row), std::string::npos) << row;
      for (const std::string& line : processes) EXPECT_NE(run.output.find("\"" + line + "\""), std::string::npos) << line;
    } else {
      EXPECT_EQ(run.output.find("\"processes\""), std::string::npos);
    }
    if (kept > 0 && kept < MAX_PATH) {
      std::ofstream(fs::path(folder) / ("report-" + std::to_string(mask) + ".json"), std::ios::binary) << run.output;
    }
  }
}

TEST_F(CommandLine, AFailingSectionIsItsErrorInTheDocument) {
  ScopedVariable temp(L"TEMP", (root_ / L"not there").wstring());
  ScopedVariable tmp(L"TMP", std::nullopt);
  const CommandRun run = RunQuorvane(L"--report --json --processes");
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_NE(run.output.find("\"error\": \"Ошибка запуска tasklist.exe\""), std::string::npos) << run.output;
  wchar_t folder[MAX_PATH];
  const DWORD kept = GetEnvironmentVariableW(L"QUORVANE_REPORT_DOCUMENTS", folder, MAX_PATH);
  if (kept > 0 && kept < MAX_PATH) std::ofstream(fs::path(folder) / "report-failed.json", std::ios::binary) << run.output;
}

// A program started with no standard output and no console to write into (as a
// scheduled task may start it) says so at once: the listing command never runs
// for a report that could go nowhere.
TEST_F(CommandLine, WithNowhereToWriteNothingIsBuilt) {
  // A test program with a console of its own would lend it to the program.
  if (GetConsoleWindow() != nullptr) GTEST_SKIP() << "the test program has a console, which Quorvane.exe would write into";
  const fs::path ran = root_ / L"tasklist-ran.txt";
  const ScopedVariable log(L"QUORVANE_FAKE_TASKLIST_LOG", ran.wstring());
  const fs::path error = root_ / L"error.txt";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = INVALID_HANDLE_VALUE;
  startup.hStdError = CreateFileW(error.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  const std::wstring exe = windows_test::QuorvaneExePath();
  std::wstring commandLine = Quoted(exe) + L" --report --processes";
  PROCESS_INFORMATION started{};
  const BOOL created = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                                      nullptr, root_.c_str(), &startup, &started);
  CloseHandle(startup.hStdError);
  ASSERT_NE(created, 0);
  CloseHandle(started.hThread);
  ASSERT_EQ(WaitForSingleObject(started.hProcess, static_cast<DWORD>(windows_test::kPatience.count())), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(started.hProcess, &code);
  CloseHandle(started.hProcess);
  EXPECT_EQ(code, 3u);
  EXPECT_TRUE(FileText(error).starts_with("Quorvane.exe: Нет стандартного вывода")) << FileText(error);
  EXPECT_FALSE(fs::exists(ran)) << "the listing command ran";
}

}  // namespace
