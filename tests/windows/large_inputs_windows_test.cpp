// Inputs far beyond the usual in the Windows build under Wine: a process table of
// 200,000 lines and a report of 1,000,000 (the fake tasklist.exe run by the
// real cmd.exe) and a TEMP of 32,000 characters in the real Quorvane.exe window;
// an oversized registry value at start-up; 10,000 running services through the
// automation seam in this process's own Win32 window (Wine lists only its own few
// services). Then faults on the way: tasklist.exe ending half-way through its
// table, and the registry key deleted while the program runs. Each arrives whole
// or ends in the program's own message or its silent fallback, nothing of the
// user's is lost, and the window answers the next click.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/gui/events.h"
#include "common/report_log_text.h"
#include "platform/gui/win32/win32_controls.h"
#include "platform/gui/win32/win32_widget_set.h"
#include "platform/system/windows/wmi_services.h"
#include "platform/windows/wide_text.h"
#include "tests/support/fake_platform.h"
#include "tests/support/large_tables.h"
#include "tests/support/windows/fake_wmi.h"
#include "tests/support/windows/fake_tasklist.h"
#include "tests/support/windows/stored_theme.h"
#include "tests/support/windows/with_fake_tasklist.h"
#include "tests/support/windows/window_driver.h"
#include "tests/support/windows/window_pixels.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;
using win::Utf8FromWide;
using windows_test::Answer;
using windows_test::LaunchOptions;
using windows_test::QuorvaneProcess;

const std::string kProcesses = "=== Активные процессы ===";

// The fake's long table with LINES process lines: an empty line, the
// header, its rule, the processes.
Strings TasklistTable(std::size_t lines) {
  Strings table;
  for (std::size_t i = 0; i < lines + 3; ++i) table.push_back(testsupport::TasklistLine(i));
  return table;
}

std::string Count(const Strings& lines, std::string_view needle) {
  return std::to_string(std::count_if(lines.begin(), lines.end(),
                                      [&](const std::string& line) { return line.find(needle) != std::string::npos; }));
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Clicks a button that shows a box, answers it, and gives what the box said.
std::string AnswerTheBoxOf(QuorvaneProcess& app, void (QuorvaneProcess::*click)(), Answer answer = Answer::Ok) {
  const auto box = app.AnswerNextBox(answer);
  (app.*click)();
  EXPECT_TRUE(box->shown) << "no box was shown";
  return box->text;
}

// The window with the fake tasklist.exe in place, and a TEMP of the test's own.
class LargeInputsWindow : public windows_test::WithFakeTasklist {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / L"quorvane-large";
    fs::remove_all(root_);
    temp_ = root_ / L"temp";
    fs::create_directories(temp_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The program, started with TEMP at the test's folder and the fake
  // printing LINES process lines (or its short table when none).
  LaunchOptions Options(std::optional<std::size_t> lines = std::nullopt) const {
    LaunchOptions options;
    options.environment = {{L"TEMP", temp_.wstring()}, {L"TMP", std::nullopt}};
    options.patience = std::chrono::minutes(10);
    if (lines) options.environment.push_back({L"QUORVANE_FAKE_TASKLIST_LINES", std::to_wstring(*lines)});
    return options;
  }

  fs::path root_;
  fs::path temp_;
};

TEST_F(LargeInputsWindow, AProcessTableOf200000LinesArrivesWholeAndTheWindowAnswersAfterwards) {
  QuorvaneProcess app(Options(200000));
  app.TickOnly({.processes = true});
  app.GetReport();
  ASSERT_TRUE(app.HandlerEnded());
  const Strings expected = TasklistTable(200000);
  EXPECT_EQ(app.SectionLines(kProcesses), expected);
  EXPECT_TRUE(fs::is_empty(temp_)) << "the output file was left behind";
  EXPECT_EQ(app.SearchFor("Блокнот"), "Найдено совпадений: " + Count(expected, "Блокнот"));
  app.TickOnly({});
  app.GetReport();
  ASSERT_TRUE(app.HandlerEnded());
  EXPECT_EQ(app.LogLines().size(), 4u);
}

TEST_F(LargeInputsWindow, AMillionLineReportIsSavedSearchedAndClearedWhole) {
  const fs::path programFolder = root_ / L"программа";
  fs::create_directories(programFolder);
  LaunchOptions options = Options(1000000 - 3);
  options.exe = (programFolder / L"Quorvane.exe").wstring();
  fs::copy_file(fs::path(windows_test::QuorvaneExePath()), options.exe);
  QuorvaneProcess app(options);
  app.TickOnly({.processes = true});
  app.GetReport();
  ASSERT_TRUE(app.HandlerEnded());
  const std::string text = app.LogText();
  ReportLogText log;
  log.Assign(text);
  ASSERT_EQ(log.Count(), 6u + 1000000u);
  const Strings table = TasklistTable(1000000 - 3);
  for (std::size_t i = 0; i < table.size(); ++i)
    ASSERT_EQ(log.Line(6 + i), table[i]) << "line " << i << " of the table";

  const fs::path logFile = programFolder / L"SystemInfoLog.txt";
  EXPECT_EQ(AnswerTheBoxOf(app, &QuorvaneProcess::SaveLog), "Лог сохранен: " + Utf8FromWide(logFile.wstring()));
  const std::string saved = FileBytes(logFile);
  const std::size_t header = saved.find("\r\n");
  ASSERT_NE(header, std::string::npos);
  EXPECT_TRUE(saved.starts_with("--- Отчет ")) << saved.substr(0, header);
  EXPECT_TRUE(saved.compare(header + 2, std::string::npos, text + "\r\n") == 0) << "the saved block differs";

  EXPECT_EQ(app.SearchFor("Блокнот"), "Найдено совпадений: " + Count(table, "Блокнот"));
  EXPECT_EQ(app.SearchFor("CHROME.EXE"), "Найдено совпадений: " + Count(table, "chrome.exe"));

  const std::string confirmation = AnswerTheBoxOf(app, &QuorvaneProcess::ClearLog, Answer::Yes);
  EXPECT_NE(confirmation.find("Очистить содержимое Memo?"), std::string::npos) << confirmation;
  EXPECT_EQ(app.LogText(), "");
  EXPECT_EQ(app.SearchFor("Блокнот"), "Совпадений не найдено");
  EXPECT_TRUE(FileBytes(logFile) == saved) << "clearing the window touched the saved log";
  app.TickOnly({});
  app.GetReport();
  ASSERT_TRUE(app.HandlerEnded());
  EXPECT_EQ(app.LogLines().size(), 4u);
}

// A TEMP is taken as long as the command line for it fits into what cmd.exe
// takes (8,191 characters); a longer one, up to 32,000 characters, whether it
// names a real folder the long way or a name longer than any, gives the start
// failure, and nothing is made anywhere.
TEST_F(LargeInputsWindow, ATempOf32000CharactersGivesTheStartFailureAndLeavesNothing) {
  // The command line holds the folder, a backslash, the file's name of 30
  // characters and 48 characters of its own.
  const auto longWay = [this](std::size_t length) {
    std::wstring value = temp_.wstring();
    while (value.size() + 2 <= length) value += L"\\.";
    return value;
  };
  const Strings& knownTable = windows_test::kFakeTasklistTable;
  struct Case {
    const char* what;
    std::wstring value;
    Strings section;
  };
  const std::vector<Case> cases = {
      {"the temporary folder the long way, as long as the command line allows", longWay(8191 - 48 - 30 - 1),
       knownTable},
      {"the temporary folder the long way, 32,000 characters", longWay(32000), {"Ошибка запуска tasklist.exe"}},
      {"one name of 32,000 characters", L"C:\\" + std::wstring(31997, L'x'), {"Ошибка запуска tasklist.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LaunchOptions options = Options();
    options.environment[0].second = c.value;
    QuorvaneProcess app(options);
    app.TickOnly({.processes = true});
    app.GetReport();
    ASSERT_TRUE(app.HandlerEnded());
    EXPECT_EQ(app.SectionLines(kProcesses), c.section);
    EXPECT_TRUE(fs::is_empty(temp_));
    app.TickOnly({});
    app.GetReport();
    ASSERT_TRUE(app.HandlerEnded());
    EXPECT_EQ(app.LogLines().size(), 4u);
  }
}

// tasklist.exe ends half-way, killed, and cmd.exe with its code: the whole lines
// it wrote stay, its cut last line goes, and the section ends with the failure.
TEST_F(LargeInputsWindow, TasklistEndingHalfWayLeavesWhatItWroteAndNoFileOfOurs) {
  const std::string mine = "мои заметки\r\n";
  std::ofstream(temp_ / L"processes.txt", std::ios::binary) << mine;
  LaunchOptions options = Options(200000);
  options.environment.push_back({L"QUORVANE_FAKE_TASKLIST_HALFWAY", L"1"});
  QuorvaneProcess app(options);
  app.TickOnly({.processes = true});
  app.GetReport();
  ASSERT_TRUE(app.HandlerEnded());
  // Half of the table's characters, each one byte in code page 1251, CR LF after each line.
  const Strings table = TasklistTable(200000);
  std::size_t characters = 0;
  for (const std::string& line : table) characters += win::WideFromUtf8(line).size() + 2;
  // The lines whose text was written whole; the failure unless the cut falls
  // right after a line's CR LF.
  Strings section;
  bool cutAfterLineEnd = false;
  for (std::size_t i = 0, left = characters / 2; left > 0; ++i) {
    const std::size_t size = win::WideFromUtf8(table[i]).size();
    if (left > size) section.push_back(table[i]);
    cutAfterLineEnd = left == size + 2;
    left -= std::min(left, size + 2);
  }
  if (!cutAfterLineEnd) section.push_back("Ошибка запуска tasklist.exe");
  EXPECT_EQ(app.SectionLines(kProcesses), section);
  Strings names;
  for (const auto& entry : fs::directory_iterator(temp_)) names.push_back(Utf8FromWide(entry.path().filename().wstring()));
  EXPECT_EQ(names, Strings{"processes.txt"});
  EXPECT_EQ(FileBytes(temp_ / L"processes.txt"), mine);
}

// ---- The stored theme --------------------------------------------------------

using windows_test::kThemeKey;
using windows_test::kThemeParentKey;
using windows_test::ReadThemeValue;
using windows_test::RegistryValue;
using windows_test::WriteThemeValue;

const RegistryValue kDark{REG_DWORD, {1, 0, 0, 0}};
const RegistryValue kLight{REG_DWORD, {0, 0, 0, 0}};

// The log box's colour, as drawn below its text.
COLORREF MemoBackground(QuorvaneProcess& app) {
  const windows_test::WindowPixels shot(app.MainWindow());
  const RECT memo = windows_test::ScreenRect(app.Control("Memo1"));
  return shot.At({memo.left + 20, memo.bottom - 20});
}

class StoredThemeWindow : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey); }
};

// Data longer than the number's four bytes cannot be read into it: the start is
// light and the value stays as it was until the user chooses a theme.
TEST_F(StoredThemeWindow, AnOversizedValueStartsLightAndIsKeptUntilAChoice) {
  RegistryValue binary{REG_BINARY, std::vector<BYTE>(1 << 20)};
  binary.data[0] = 1;
  for (std::size_t i = 4; i < binary.data.size(); ++i) binary.data[i] = static_cast<BYTE>(i * 7);
  RegistryValue text{REG_SZ, std::vector<BYTE>(1 << 20, '1')};
  text.data.back() = 0;
  const std::pair<const char*, RegistryValue> cases[] = {
      {"a mebibyte of binary data starting with the number one", binary},
      {"a text of a million ones", text},
  };
  for (const auto& [what, value] : cases) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(WriteThemeValue(value));
    ASSERT_EQ(ReadThemeValue(), value) << "the registry did not keep the value";
    QuorvaneProcess app;
    EXPECT_EQ(MemoBackground(app), RGB(255, 255, 255));
    EXPECT_TRUE(ReadThemeValue() == value) << "start-up changed the value";
    app.ChooseDarkTheme();
    ASSERT_TRUE(app.HandlerEnded());
    EXPECT_EQ(MemoBackground(app), RGB(30, 30, 30));
    EXPECT_EQ(ReadThemeValue(), kDark);
  }
}

// The choice made after the key went is stored again, silently, in a new key.
TEST_F(StoredThemeWindow, TheKeyDeletedWhileTheProgramRunsIsMadeAgainByTheNextChoice) {
  ASSERT_TRUE(WriteThemeValue(kDark));
  QuorvaneProcess app;
  EXPECT_EQ(MemoBackground(app), RGB(30, 30, 30));
  ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey), ERROR_SUCCESS);
  app.ChooseLightTheme();
  ASSERT_TRUE(app.HandlerEnded()) << "a box was shown";
  EXPECT_EQ(MemoBackground(app), RGB(255, 255, 255));
  EXPECT_EQ(ReadThemeValue(), kLight);
  // Only the theme's own key goes this time, its parent stays.
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, kThemeKey), ERROR_SUCCESS);
  app.ChooseDarkTheme();
  ASSERT_TRUE(app.HandlerEnded()) << "a box was shown";
  EXPECT_EQ(MemoBackground(app), RGB(30, 30, 30));
  EXPECT_EQ(ReadThemeValue(), kDark);
  app.GetReport();
  ASSERT_TRUE(app.HandlerEnded());
  EXPECT_EQ(app.LogLines().size(), 4u);
  app.Exit();
  ASSERT_TRUE(app.HandlerEnded());
  EXPECT_EQ(app.WaitForExit(), 0u);
  QuorvaneProcess next;
  EXPECT_EQ(MemoBackground(next), RGB(30, 30, 30));
}

// ---- 10,000 services through the automation seam, in this process's window --

TEST(LargeServiceList, TenThousandRunningServicesArriveWholeInTheWin32Window) {
  windows_test::FakeWmi wmi;
  Strings expected{"Найдено активных служб: 10000", ""};
  for (std::size_t i = 1; i <= 10000; ++i) {
    // In the result set's own order, which the program keeps.
    const std::size_t n = (i * 7919) % 10000 + 1;
    const std::string name = testsupport::GeneratedServiceName(n);
    const std::string display = testsupport::GeneratedServiceDescription(n);
    wmi.services.push_back({win::WideFromUtf8(name), win::WideFromUtf8(display), L"Running"});
    expected.push_back(display + " (" + name + ") - Running");
  }
  sys::windows::WmiServices services(wmi);
  const testsupport::FakePlatform platform(services);

  gui::win32::Win32WidgetSet widgets;
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, platform.Get());
  const HWND memo = dynamic_cast<gui::win32::Win32Control&>(form->Memo1->Widget()).Handle();
  const auto shown = [memo] {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(memo)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(memo, text.data(), static_cast<int>(text.size()))));
    ReportLogText log;
    log.Assign(Utf8FromWide(text));
    Strings lines;
    for (std::size_t i = 0; i < log.Count(); ++i) lines.emplace_back(log.Line(i));
    return lines;
  };
  form->CheckBox1->SetChecked(false);
  form->CheckBox2->SetChecked(false);
  form->CheckBox3->SetChecked(true);
  gui::Click(*form->Button1);
  EXPECT_EQ(testsupport::SectionOf(shown(), "=== Активные службы Windows ==="), expected);
  form->CheckBox3->SetChecked(false);
  gui::Click(*form->Button1);
  EXPECT_EQ(shown().size(), 4u);
  form.reset();
}

}  // namespace
