// The save command under Wine: the real file beside the real executable, the
// Win32 file operations and their messages, the user's locale settings.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/platform_facilities.h"
#include "tests/support/fake_save_inputs.h"
#include "platform/gui/events.h"
#include "tests/support/headless_window_test.h"
#include "platform/gui/win32/win32_form.h"
#include "platform/gui/win32/win32_widget_set.h"
#include "platform/system/clock.h"
#include "platform/system/executable_path.h"
#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"
#include "platform/system/windows/locale_formats_windows.h"
#include "platform/system/windows/system_error_text.h"
#include "platform/windows/wide_text.h"
#include "tests/support/windows/window_driver.h"
#include "tests/support/windows/with_fake_tasklist.h"
#include "tools/date_time_text.h"

namespace fs = std::filesystem;
using win::Utf8FromWide;

namespace {

using testsupport::FakeClock;
using testsupport::FakeExecutable;
using testsupport::FakeFormats;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

fs::path OwnExecutable() {
  wchar_t buffer[32768];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
  return fs::path(std::wstring(buffer, length));
}

fs::path NewTempFolder(const wchar_t* name) {
  const fs::path folder = fs::temp_directory_path() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

class SaveLogWindowsTest : public testsupport::HeadlessWindowTest {
 protected:
  SaveLogWindowsTest() { platform_.Put(clock_, formats_); }
  void Save() { gui::Click(*Form().Button2); }

  FakeClock clock_;
  FakeFormats formats_;
};

const std::string kReadyBlock = "--- Отчет 14.12.2025 9:05:07 ---\r\nПрограмма готова к работе.\r\n\r\n";

// Started from another current folder, the save still lands beside the program.
TEST_F(SaveLogWindowsTest, RealSaveLandsBesideTheExecutable) {
  const fs::path logPath = OwnExecutable().parent_path() / L"SystemInfoLog.txt";
  fs::remove(logPath);
  const fs::path elsewhere = NewTempFolder(L"quorvane-save-cwd");
  const fs::path previousCurrent = fs::current_path();
  fs::current_path(elsewhere);

  clock_.times = {{2025, 12, 14, 9, 5, 7, 0}, {2025, 12, 14, 9, 10, 0, 0}};
  Save();
  const std::string first = FileBytes(logPath);
  static_cast<gui::headless::HeadlessMemoWidget*>(&Form().Memo1->Widget())->UserTypes("Строка один\r\nстрока два");
  Save();
  fs::current_path(previousCurrent);

  const std::string message = "Лог сохранен: " + Utf8FromWide(logPath.wstring());
  EXPECT_EQ(widgets_.messages, (std::vector<std::string>{message, message}));
  EXPECT_EQ(first, kReadyBlock);
  EXPECT_EQ(FileBytes(logPath), kReadyBlock + "--- Отчет 14.12.2025 9:10:00 ---\r\nСтрока один\r\nстрока два\r\n");
  EXPECT_TRUE(fs::is_empty(elsewhere));
  fs::remove(logPath);
  fs::remove_all(elsewhere);
}

// Another program holding a file open for writing (hold_file_open.exe, a
// separate process) until it is told to let go.
class FileHolder {
 public:
  explicit FileHolder(const fs::path& file) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE inRead, outWrite;
    if (!CreatePipe(&inRead, &inWrite_, &inherit, 0) || !CreatePipe(&outRead_, &outWrite, &inherit, 0)) return;
    SetHandleInformation(inWrite_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(outRead_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead;
    startup.hStdOutput = outWrite;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + windows_test::ToolPath(L"hold_file_open.exe") + L"\" \"" + file.wstring() + L"\"";
    // Its standard input keeps it waiting.
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process_);
    CloseHandle(inRead);
    CloseHandle(outWrite);
    if (!started) return;
    char ready[6] = {};
    DWORD got = 0;
    holding_ = ReadFile(outRead_, ready, 5, &got, nullptr) && std::string(ready, got) == "ready";
  }
  ~FileHolder() {
    LetGo();
    CloseHandle(outRead_);
  }
  bool Holding() const { return holding_; }
  // Closes its standard input and waits until it has closed the file and ended.
  void LetGo() {
    if (inWrite_ == nullptr) return;
    CloseHandle(inWrite_);
    inWrite_ = nullptr;
    if (process_.hProcess == nullptr) return;
    WaitForSingleObject(process_.hProcess, INFINITE);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }

 private:
  HANDLE inWrite_ = nullptr;
  HANDLE outRead_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool holding_ = false;
};

// A save finds the file held by another program (another copy saving, an
// editor): it waits for the file, a bounded time, and then says so.
TEST_F(SaveLogWindowsTest, FileHeldOpenForWritingByAnotherProgramIsWaitedForThenAccessDenied) {
  const fs::path folder = NewTempFolder(L"quorvane-save-held");
  const fs::path logPath = folder / L"SystemInfoLog.txt";
  PutFile(logPath, "earlier\r\n");
  FakeExecutable exe;
  exe.path = Utf8FromWide((folder / L"Quorvane.exe").wstring());
  platform_.Put(exe);
  OpenWindow();
  const std::string saved = "Лог сохранен: " + Utf8FromWide(logPath.wstring());
  {
    FileHolder holder(logPath);
    ASSERT_TRUE(holder.Holding());
    const auto start = std::chrono::steady_clock::now();
    Save();
    EXPECT_GE(std::chrono::steady_clock::now() - start, sys::LogFiles::kBusyPatience);
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{"Ошибка сохранения: Access denied"});
  }
  EXPECT_EQ(FileBytes(logPath), "earlier\r\n");

  // Let go while the save waits: the save goes on and appends its block.
  widgets_.messages.clear();
  {
    FileHolder holder(logPath);
    ASSERT_TRUE(holder.Holding());
    std::thread later([&holder] {
      Sleep(1000);
      holder.LetGo();
    });
    Save();
    later.join();
  }
  EXPECT_EQ(widgets_.messages, std::vector<std::string>{saved});
  EXPECT_EQ(FileBytes(logPath), "earlier\r\n" + kReadyBlock);
  fs::remove_all(folder);
}

TEST_F(SaveLogWindowsTest, ObstaclesAreReportedAndLeaveThePlaceAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder, const fs::path& log)> arrange;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"read-only file",
       [](const fs::path&, const fs::path& log) {
         PutFile(log, "kept\r\n");
         SetFileAttributesW(log.c_str(), FILE_ATTRIBUTE_READONLY);
       },
       "Access denied"},
      {"folder of the log's name", [](const fs::path&, const fs::path& log) { fs::create_directory(log); },
       "Access denied"},
      {"missing folder", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); },
       sys::windows::SystemErrorText(ERROR_PATH_NOT_FOUND)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = NewTempFolder(L"quorvane-save-obstacle");
    const fs::path logPath = folder / L"SystemInfoLog.txt";
    c.arrange(folder, logPath);
    FakeExecutable exe;
    exe.path = Utf8FromWide((folder / L"Quorvane.exe").wstring());
    platform_.Put(exe);
    OpenWindow();
    widgets_.messages.clear();
    Save();
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{"Ошибка сохранения: " + c.message});
    if (fs::exists(folder)) {
      if (fs::is_regular_file(logPath)) {
        EXPECT_EQ(FileBytes(logPath), "kept\r\n");
      }
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
      SetFileAttributesW(logPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder);
  }
}

// A block counts once the file is closed: a file given up before (as the save
// gives it up when a write fails part-way) gets back the length it had, so it
// never keeps a part of a block; one that did not exist stays empty.
TEST(SaveLogWindowsFile, AFileGivenUpBeforeItsCloseKeepsOnlyWhatItHeld) {
  const fs::path folder = NewTempFolder(L"quorvane-save-cut");
  const fs::path path = folder / L"SystemInfoLog.txt";
  std::string log;
  while (log.size() < 1024 * 1024) log += "svchost.exe  1234  Службы  12 345 КБ\r\n";
  struct Case {
    const char* what;
    std::optional<std::string> before;  // none: no file yet
    bool closed;
  };
  const Case cases[] = {
      {"existing file, given up", std::string("first block\r\nкириллица\r\n"), false},
      {"new file, given up", std::nullopt, false},
      {"existing file, closed", std::string("first block\r\n"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    if (c.before) PutFile(path, *c.before);
    {
      std::unique_ptr<sys::AppendFile> file = sys::MakePlatformLogFiles()->OpenForAppend(Utf8FromWide(path.wstring()));
      file->WriteLine("--- header ---");
      file->WriteLine(log);
      if (c.closed) file->Close();
    }
    const std::string expected = c.before.value_or("") + (c.closed ? "--- header ---\r\n" + log + "\r\n" : "");
    const std::string after = FileBytes(path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected);
  }
  fs::remove_all(folder);
}

TEST(InOutErrorText, RuntimeTextsForDeniedAndFull) {
  struct Case {
    DWORD code;
    const char* text;
  };
  const Case cases[] = {
      {ERROR_ACCESS_DENIED, "Access denied"}, {ERROR_SHARING_VIOLATION, "Access denied"},
      {ERROR_LOCK_VIOLATION, "Access denied"}, {ERROR_DISK_FULL, "Disk Full"},
      {ERROR_HANDLE_DISK_FULL, "Disk Full"},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::windows::InOutErrorText(c.code), c.text) << c.code;
  // Anything else: the system's own text, without its line end.
  const std::string other = sys::windows::InOutErrorText(ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(other, sys::windows::SystemErrorText(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(other.empty());
  EXPECT_NE(other.back(), '\n');
}

// The user's own locale items for the length of a scope; the old values come back.
class ScopedLocaleItems {
 public:
  explicit ScopedLocaleItems(std::vector<std::pair<LCTYPE, std::wstring>> items) {
    for (const auto& [type, value] : items) {
      wchar_t old[128] = {};
      GetLocaleInfoW(LOCALE_USER_DEFAULT, type, old, 128);
      saved_.emplace_back(type, old);
      ok_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value.c_str()) && ok_;
    }
  }
  ~ScopedLocaleItems() {
    for (const auto& [type, value] : saved_) SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value.c_str());
  }
  bool Ok() const { return ok_; }

 private:
  std::vector<std::pair<LCTYPE, std::wstring>> saved_;
  bool ok_ = true;
};

// A change of the regional formats is seen after Reload(), not before. The time
// format sets the derived items the program reads: separator, leading zero, clock.
TEST(LocaleFormatsWindows, UserSettingsAreReadAgainOnReload) {
  const sys::LocalDateTime evening{2025, 12, 14, 21, 5, 7, 0};
  const std::unique_ptr<sys::LocaleFormats> made = sys::MakePlatformLocaleFormats();
  sys::LocaleFormats& formats = *made;
  formats.Reload();
  const std::string before = DateTimeText(evening, formats.Current());
  std::string unchanged, changed, twentyFour;
  {
    ScopedLocaleItems items({{LOCALE_SSHORTDATE, L"dd-MM-yyyy"},
                             {LOCALE_STIMEFORMAT, L"hh.mm.ss tt"},
                             {LOCALE_S1159, L"дп"},
                             {LOCALE_S2359, L"пп"}});
    ASSERT_TRUE(items.Ok());
    unchanged = DateTimeText(evening, formats.Current());
    formats.Reload();
    changed = DateTimeText(evening, formats.Current());
    ScopedLocaleItems clock({{LOCALE_STIMEFORMAT, L"H:mm:ss"}});
    formats.Reload();
    twentyFour = DateTimeText(evening, formats.Current());
  }
  formats.Reload();
  EXPECT_EQ(unchanged, before);
  EXPECT_EQ(changed, "14-12-2025 09.05.07 пп");
  EXPECT_EQ(twentyFour, "14-12-2025 21:05:07");
  EXPECT_EQ(DateTimeText(evening, formats.Current()), before);
}

// The date-time texts of every second from one moment to another.
std::vector<std::string> TextsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to,
                                      const sys::DateTimeSettings& settings) {
  auto ticks = [](const SYSTEMTIME& t) {
    SYSTEMTIME whole = t;
    whole.wMilliseconds = 0;
    FILETIME f;
    SystemTimeToFileTime(&whole, &f);
    return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
  };
  std::vector<std::string> texts;
  for (ULONGLONG at = ticks(from); at <= ticks(to); at += 10000000) {
    const FILETIME f{static_cast<DWORD>(at), static_cast<DWORD>(at >> 32)};
    SYSTEMTIME t;
    FileTimeToSystemTime(&f, &t);
    texts.push_back(DateTimeText({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, 0}, settings));
  }
  return texts;
}

// Clicks "Сохранить лог в файл" in the real window and answers its box; returns
// the box's text and the header lines the clock allows.
std::string SaveInWindow(windows_test::QuorvaneProcess& app, std::vector<std::string>& headers) {
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  const auto box = app.AnswerNextBox(windows_test::Answer::Ok);
  app.SaveLog();
  GetLocalTime(&after);
  EXPECT_TRUE(box->shown);
  if (!box->shown) return {};
  const std::string text = box->text;
  EXPECT_EQ(box->title, "Quorvane");
  headers.clear();
  for (const std::string& dateTime : TextsBetween(before, after, sys::MakePlatformLocaleFormats()->Current()))
    headers.push_back("--- Отчет " + dateTime + " ---\r\n");
  return text;
}

// Starts with `head` followed by one of the headers; returns what follows it.
std::optional<std::string> AfterHeader(const std::string& bytes, const std::string& head,
                                       const std::vector<std::string>& headers) {
  if (bytes.compare(0, head.size(), head) != 0) return std::nullopt;
  for (const std::string& header : headers)
    if (bytes.compare(head.size(), header.size(), header) == 0) return bytes.substr(head.size() + header.size());
  return std::nullopt;
}

// Two saves of real reports from the real window, started from another current
// folder, give exactly two blocks beside the executable, the first unchanged.
TEST(SaveLogWindow, TwoSavesOfRealReportsBesideTheProgram) {
  const fs::path programFolder = NewTempFolder(L"quorvane-save-программа");
  const fs::path elsewhere = NewTempFolder(L"quorvane-save-elsewhere");
  const fs::path exe = programFolder / L"Quorvane.exe";
  fs::copy_file(fs::path(windows_test::QuorvaneExePath()), exe);
  const fs::path logPath = programFolder / L"SystemInfoLog.txt";
  const std::string saved = "Лог сохранен: " + Utf8FromWide(logPath.wstring());

  std::string first, both;
  {
    windows_test::LaunchOptions options;
    options.exe = exe.wstring();
    options.folder = elsewhere.wstring();
    windows_test::QuorvaneProcess app(options);
    std::vector<std::string> headers;

    app.GetReport();
    EXPECT_TRUE(app.HandlerEnded());
    const std::string report = app.LogText();
    EXPECT_EQ(SaveInWindow(app, headers), saved);
    first = FileBytes(logPath);
    EXPECT_EQ(AfterHeader(first, "", headers), report + "\r\n");
    EXPECT_EQ(app.LogText(), report) << "the save leaves the log as it was";

    app.SetChecked("CheckBox1", true);
    app.GetReport();
    EXPECT_TRUE(app.HandlerEnded());
    const std::string second = app.LogText();
    EXPECT_EQ(SaveInWindow(app, headers), saved);
    both = FileBytes(logPath);
    EXPECT_EQ(AfterHeader(both, first, headers), second + "\r\n");
    app.Exit();
    EXPECT_TRUE(app.HandlerEnded());
    EXPECT_EQ(app.WaitForExit(), 0u);
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
  fs::remove_all(programFolder);
  fs::remove_all(elsewhere);
}

// Two copies of the program in one folder save into the one file beside them at
// the same moment, again and again, each a long report (the fake tasklist.exe's
// 200,000 lines): each save waits for the other, and the file holds whole blocks
// only, as many as the boxes that said "Лог сохранен".
class SaveLogCopies : public windows_test::WithFakeTasklist {};

TEST_F(SaveLogCopies, TwoCopiesSavingAtOnceKeepEveryBlockWhole) {
  const fs::path programFolder = NewTempFolder(L"quorvane-save-copies");
  const fs::path exe = programFolder / L"Quorvane.exe";
  fs::copy_file(fs::path(windows_test::QuorvaneExePath()), exe);
  const fs::path logPath = programFolder / L"SystemInfoLog.txt";
  const std::string saved = "Лог сохранен: " + Utf8FromWide(logPath.wstring());
  {
    windows_test::LaunchOptions options;
    options.exe = exe.wstring();
    options.environment.push_back({L"QUORVANE_FAKE_TASKLIST_LINES", L"200000"});
    options.patience = std::chrono::minutes(5);
    windows_test::QuorvaneProcess first(options);
    windows_test::QuorvaneProcess second(options);
    windows_test::QuorvaneProcess* const copies[] = {&first, &second};
    std::string logs[2];
    for (int copy = 0; copy < 2; ++copy) {
      copies[copy]->TickOnly({.processes = true});
      copies[copy]->GetReport();
      ASSERT_TRUE(copies[copy]->HandlerEnded());
      logs[copy] = copies[copy]->LogText();
      ASSERT_GT(logs[copy].size(), 1000000u);
    }
    int boxesSaved = 0;
    for (int round = 0; round < 4; ++round) {
      std::shared_ptr<windows_test::SeenBox> boxes[2];
      for (int copy = 0; copy < 2; ++copy) boxes[copy] = copies[copy]->AnswerNextBox(windows_test::Answer::Ok);
      std::thread other([&second] { second.SaveLog(); });
      first.SaveLog();
      other.join();
      for (int copy = 0; copy < 2; ++copy) {
        const windows_test::SeenBox& box = *boxes[copy];
        ASSERT_TRUE(box.shown) << "copy " << copy << " showed no box";
        if (box.text == saved)
          ++boxesSaved;
        else
          EXPECT_EQ(box.text, "Ошибка сохранения: Access denied");
      }
    }
    // A save takes far less than the wait: every one of them must have gone through,
    // none refused because the other copy had the file open.
    EXPECT_EQ(boxesSaved, 8);

    const std::string bytes = FileBytes(logPath);
    const std::string head = "--- Отчет ";
    // The two reports are alike: a block must be one of them whole.
    int blocks = 0;
    for (std::size_t at = 0; at < bytes.size();) {
      ASSERT_EQ(bytes.compare(at, head.size(), head), 0) << "no block starts at byte " << at;
      const std::size_t headerEnd = bytes.find(" ---\r\n", at);
      ASSERT_NE(headerEnd, std::string::npos);
      at = headerEnd + 6;
      int copy = 0;
      while (copy < 2 && bytes.compare(at, logs[copy].size() + 2, logs[copy] + "\r\n") != 0) ++copy;
      ASSERT_LT(copy, 2) << "the block at byte " << at << " is neither copy's whole log";
      ++blocks;
      at += logs[copy].size() + 2;
    }
    EXPECT_EQ(blocks, boxesSaved);
  }
  fs::remove_all(programFolder);
}

// The formats are those of the thread's locale as it was at the first read: a
// switch of the thread to another locale later changes nothing, not even on a
// read again.
TEST(LocaleFormatsWindows, FollowTheThreadsLocaleAsItWasAtTheFirstRead) {
  const LCID original = GetThreadLocale();
  const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
  ASSERT_NE(original, german) << "the tests run under another locale than German";
  ASSERT_TRUE(SetThreadLocale(german));
  std::unique_ptr<sys::LocaleFormats> formats = sys::windows::NewThreadLocaleFormats();
  const std::string first = formats->Current().monthNames[2];
  SetThreadLocale(original);
  formats->Reload();
  EXPECT_EQ(first, "März");
  EXPECT_EQ(formats->Current().monthNames[2], "März");
  wchar_t own[64] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME3, own, 64);
  EXPECT_EQ(sys::windows::NewThreadLocaleFormats()->Current().monthNames[2], Utf8FromWide(own));
}

// The program reads the formats when it starts, not at its first save: a change
// that another program makes afterwards, with no settings-change message, does
// not reach the header.
TEST(SaveLogWindow, TheHeaderUsesTheFormatsReadAtStartUp) {
  const std::unique_ptr<sys::LocaleFormats> made = sys::MakePlatformLocaleFormats();
  sys::LocaleFormats& formats = *made;
  formats.Reload();
  const sys::DateTimeSettings atStart = formats.Current();
  const fs::path programFolder = NewTempFolder(L"quorvane-save-formats");
  const fs::path exe = programFolder / L"Quorvane.exe";
  fs::copy_file(fs::path(windows_test::QuorvaneExePath()), exe);
  windows_test::LaunchOptions options;
  options.exe = exe.wstring();
  {
    windows_test::QuorvaneProcess app(options);
    ScopedLocaleItems items({{LOCALE_SSHORTDATE, L"yyyy'~'MM'~'dd"}});
    ASSERT_TRUE(items.Ok());
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    const auto box = app.AnswerNextBox(windows_test::Answer::Ok);
    app.SaveLog();
    GetLocalTime(&after);
    ASSERT_TRUE(box->shown);
    const std::string bytes = FileBytes(programFolder / L"SystemInfoLog.txt");
    bool found = false;
    for (const std::string& dateTime : TextsBetween(before, after, atStart))
      found = found || bytes.starts_with("--- Отчет " + dateTime + " ---\r\n");
    EXPECT_TRUE(found) << bytes.substr(0, bytes.find('\n'));
  }
  fs::remove_all(programFolder);
}

// The window reads the regional formats again when the system says they changed,
// and only then. In this process, since Wine keeps each process's own copy of the
// user's locale items once read: a change made by another process stays unseen.
TEST(LocaleFormatsWindows, TheWindowReadsThemAgainOnTheSettingsChangeMessage) {
  gui::win32::Win32WidgetSet widgets;
  const testsupport::FakePlatform platform;
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, platform.Get());
  const HWND window = dynamic_cast<gui::win32::Win32Form&>(form->Window()).Handle();
  const sys::LocalDateTime evening{2025, 12, 14, 21, 5, 7, 0};
  // The window's own formats, which its settings-change announcement reloads.
  sys::LocaleFormats& formats = platform.Get().localeFormats;
  formats.Reload();
  const std::string before = DateTimeText(evening, formats.Current());
  std::string unchanged, changed;
  {
    ScopedLocaleItems items({{LOCALE_SSHORTDATE, L"yyyy-MM-dd"}, {LOCALE_STIMEFORMAT, L"HH.mm.ss"}});
    ASSERT_TRUE(items.Ok());
    unchanged = DateTimeText(evening, formats.Current());
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    changed = DateTimeText(evening, formats.Current());
  }
  SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(unchanged, before);
  EXPECT_EQ(changed, "2025-12-14 21.05.07");
  EXPECT_EQ(DateTimeText(evening, formats.Current()), before);
  form.reset();
}

}  // namespace
