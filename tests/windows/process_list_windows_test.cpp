// The process list section: the real cmd.exe runs a known tasklist.exe into the
// program's file, and the report shows its table as readable text.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "platform/gui/events.h"
#include "platform/gui/headless/headless_widget_set.h"
#include "platform/system/file_process_table.h"
#include "platform/windows/wide_text.h"
#include "tests/support/fake_platform.h"
#include "tests/support/windows/fake_tasklist.h"
#include "tests/support/windows/scoped_variable.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"
#include "tests/support/windows/with_fake_tasklist.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using win::Utf8FromWide;
using windows_test::ScopedVariable;

namespace {

const Strings& kKnownTable = windows_test::kFakeTasklistTable;

// The text form of SID ("S-1-5-21-...").
std::string SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return "?";
  const std::string result = Utf8FromWide(text);
  LocalFree(text);
  return result;
}

// The user this test runs as, who also runs the program it starts.
std::string CurrentUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "?";
  std::vector<DWORD> user(256);
  DWORD size = 0;
  const bool known = GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size() * sizeof(DWORD)), &size);
  CloseHandle(token);
  return known ? SidText(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid) : "?";
}

// Who the file's rights let at it: "protected" when nothing is inherited from
// the folder, then one line an entry ("allow SID" with whether it lets read and
// write, "deny SID", "other entry"); "no list" for a missing one (anyone may).
Strings WhoMayUse(const fs::path& file) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                            &descriptor) != ERROR_SUCCESS)
    return {"unreadable"};
  Strings who;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED) != 0)
    who.push_back("protected");
  if (dacl == nullptr) who.push_back("no list");
  for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) continue;
    const auto* header = static_cast<ACE_HEADER*>(ace);
    if (header->AceType == ACCESS_ALLOWED_ACE_TYPE) {
      const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
      const DWORD readWrite = FILE_GENERIC_READ | FILE_GENERIC_WRITE;
      who.push_back("allow " + SidText(const_cast<DWORD*>(&allowed->SidStart)) +
                    ((allowed->Mask & readWrite) == readWrite ? " read and write" : " in part"));
    } else if (header->AceType == ACCESS_DENIED_ACE_TYPE) {
      who.push_back("deny " + SidText(const_cast<DWORD*>(&static_cast<ACCESS_DENIED_ACE*>(ace)->SidStart)));
    } else {
      who.push_back("other entry");
    }
  }
  LocalFree(descriptor);
  return who;
}

Strings Names(const fs::path& folder) {
  Strings names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(Utf8FromWide(entry.path().filename().wstring()));
  return names;
}

// What the real window showed for a report whose stand-in tasklist.exe was held
// halfway through writing.
struct HeldReport {
  bool writing = false;  // the stand-in got to its table
  bool ended = false;    // the click's handler ended
  Strings lines;         // the log box's lines, when it ended
};

// Starts the real program with OPTIONS, the processes box alone ticked, and
// clicks for a report; while the stand-in tasklist.exe waits in the middle of its
// table (held by events named after PAUSE and this process), calls WHILE_WRITING,
// then lets it finish.
HeldReport ReportHeldWhileWriting(windows_test::LaunchOptions options, const std::wstring& pause,
                                  const std::function<void()>& whileWriting) {
  const std::wstring name = pause + std::to_wstring(GetCurrentProcessId());
  const windows_test::NamedEvent paused(name + L"-paused");
  const windows_test::NamedEvent resume(name + L"-resume");
  options.environment.push_back({L"QUORVANE_FAKE_TASKLIST_PAUSE", name});
  windows_test::QuorvaneProcess program(options);
  program.TickOnly({.processes = true});
  HeldReport held;
  std::thread report([&program, &held] {
    program.GetReport();
    held.ended = program.HandlerEnded();
  });
  held.writing = paused.Wait();
  whileWriting();
  resume.Set();
  report.join();
  if (held.ended) held.lines = program.LogLines();
  return held;
}

class ProcessListWindowsTest : public windows_test::WithFakeTasklist {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / L"quorvane-process-list";
    fs::remove_all(root_);
    fs::create_directories(root_);
    runLog_ = root_ / L"tasklist-runs.txt";
    logVariable_.emplace(L"QUORVANE_FAKE_TASKLIST_LOG", runLog_.wstring());
    form_ = CreateMainForm(widgets_, platform_.Get());
    form_->CheckBox1->SetChecked(false);
    form_->CheckBox2->SetChecked(true);
    form_->CheckBox3->SetChecked(false);
  }
  void TearDown() override {
    form_.reset();
    logVariable_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Makes a folder under the test's root and reports with TEMP set to it (plus TAIL).
  Strings ReportWithTemp(const fs::path& folder, const std::wstring& tail = L"") {
    ScopedVariable temp(L"TEMP", folder.wstring() + tail);
    ScopedVariable tmp(L"TMP", std::nullopt);
    gui::Click(*form_->Button1);
    Strings lines;
    bool inside = false;
    for (std::size_t i = 0; i < form_->Memo1->Lines.Count(); ++i) {
      if (inside) lines.push_back(form_->Memo1->Lines[i]);
      if (form_->Memo1->Lines[i] == "=== Активные процессы ===") inside = true;
    }
    EXPECT_TRUE(inside);
    return lines;
  }

  bool TasklistRan() const { return fs::exists(runLog_); }

  fs::path root_;
  fs::path runLog_;
  std::optional<ScopedVariable> logVariable_;
  gui::headless::HeadlessWidgetSet widgets_;
  testsupport::FakePlatform platform_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(ProcessListWindowsTest, ShowsTheTableReadablyFromFoldersWithBlanksAmpersandsAndLetters) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* tail;  // how TEMP ends: with or without its backslash
  };
  const std::vector<Case> cases = {
      {L"plain", L""},
      {L"with blanks & (brackets) ^caret", L"\\"},
      {L"Временные файлы", L""},
      {L"Fichiers temporaires é", L""},
  };
  for (const Case& c : cases) {
    const fs::path folder = root_ / c.folder;
    fs::create_directories(folder);
    fs::remove(runLog_);
    EXPECT_EQ(ReportWithTemp(folder, c.tail), kKnownTable) << Utf8FromWide(c.folder);
    EXPECT_TRUE(TasklistRan()) << Utf8FromWide(c.folder);
    // The file of ours is gone again.
    EXPECT_EQ(Names(folder), Strings{}) << Utf8FromWide(c.folder);
  }
}

TEST_F(ProcessListWindowsTest, AUsersOwnProcessesFileSurvivesTwoReports) {
  const fs::path folder = root_ / L"own file";
  fs::create_directories(folder);
  { std::FILE* mine = _wfopen((folder / L"processes.txt").c_str(), L"wb"); std::fputs("mine\r\n", mine); std::fclose(mine); }
  EXPECT_EQ(ReportWithTemp(folder), kKnownTable);
  EXPECT_EQ(ReportWithTemp(folder), kKnownTable);
  EXPECT_EQ(Names(folder), Strings{"processes.txt"});
  EXPECT_EQ(fs::file_size(folder / L"processes.txt"), 6u);
}

TEST_F(ProcessListWindowsTest, APathCmdWouldExpandStartsNothingAndTouchesNothing) {
  struct Case {
    const wchar_t* folder;  // made when it is a valid name
    const wchar_t* tail;
  };
  const std::vector<Case> cases = {
      {L"fifty%", L""},
      {L"%PATH%", L""},
      {L"bang!x!", L""},
      {L"quote", L"\"&echo"},
  };
  for (const Case& c : cases) {
    const fs::path folder = root_ / c.folder;
    fs::create_directories(folder);
    fs::remove(runLog_);
    EXPECT_EQ(ReportWithTemp(folder, c.tail), Strings{"Ошибка запуска tasklist.exe"}) << Utf8FromWide(c.folder);
    EXPECT_FALSE(TasklistRan()) << Utf8FromWide(c.folder);
    EXPECT_EQ(Names(folder), Strings{}) << Utf8FromWide(c.folder);
  }
}

TEST_F(ProcessListWindowsTest, AMissingFolderGivesTheStartFailure) {
  fs::remove(runLog_);
  EXPECT_EQ(ReportWithTemp(root_ / L"not there"), Strings{"Ошибка запуска tasklist.exe"});
  EXPECT_FALSE(TasklistRan());
}

TEST_F(ProcessListWindowsTest, OutputFileIsNewEachTimeAndStartsWithProcesses) {
  const std::string folder = Utf8FromWide(root_.wstring()) + "\\";
  const std::unique_ptr<sys::FileProcessTable> made = sys::MakePlatformProcessTable();
  sys::FileProcessTable& table = *made;
  const std::optional<std::string> first = table.CreateOutputFile(folder);
  const std::optional<std::string> second = table.CreateOutputFile(folder);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  for (const std::string& path : {*first, *second}) {
    EXPECT_EQ(path.rfind(folder + "processes", 0), 0u) << path;
    EXPECT_TRUE(table.IsFile(path));
    table.RemoveFile(path);
    EXPECT_FALSE(table.IsFile(path));
  }
  // Names are compared without regard to case, as Windows does.
  ScopedVariable temp(L"TEMP", std::wstring(L"C:\\Somewhere"));
  EXPECT_EQ(table.Environment("temp"), "C:\\Somewhere");
}

TEST_F(ProcessListWindowsTest, TheRealWindowShowsTheTableBelowItsHeader) {
  const fs::path folder = root_ / L"window & temp";
  fs::create_directories(folder);
  windows_test::LaunchOptions options;
  options.environment = {{L"TEMP", folder.wstring()}, {L"TMP", std::nullopt}};
  windows_test::QuorvaneProcess program(options);
  program.TickOnly({.processes = true});
  program.GetReport();
  ASSERT_TRUE(program.HandlerEnded());
  const Strings lines = program.LogLines();
  // The operating-system section, then an empty line, the header and the table.
  ASSERT_EQ(lines.size(), 4 + 2 + kKnownTable.size());
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "=== Активные процессы ===");
  EXPECT_EQ(Strings(lines.begin() + 6, lines.end()), kKnownTable);
  EXPECT_TRUE(TasklistRan());
  EXPECT_EQ(Names(folder), Strings{});
}

// A listing command that ended with an error: with nothing written, the section
// says the command failed; its lines, when it wrote some, stand.
TEST_F(ProcessListWindowsTest, TheRealWindowTellsAFailedCommandFromOneThatListed) {
  struct Case {
    const char* what;
    bool silent;
    int exitCode;
    Strings section;
  };
  const std::vector<Case> cases = {
      {"failed, wrote nothing", true, 3, {"Ошибка запуска tasklist.exe"}},
      {"failed after its table", false, 3, kKnownTable},
      {"succeeded, wrote nothing", true, 0, {}},
  };
  const fs::path folder = root_ / L"temp";
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows_test::LaunchOptions options;
    options.environment = {{L"TEMP", folder.wstring()},
                           {L"TMP", std::nullopt},
                           {L"QUORVANE_FAKE_TASKLIST_EXIT", std::to_wstring(c.exitCode)}};
    if (c.silent) options.environment.push_back({L"QUORVANE_FAKE_TASKLIST_SILENT", L"1"});
    windows_test::QuorvaneProcess program(options);
    program.TickOnly({.processes = true});
    fs::remove(runLog_);
    program.GetReport();
    ASSERT_TRUE(program.HandlerEnded());
    const Strings lines = program.LogLines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[5], "=== Активные процессы ===");
    EXPECT_EQ(Strings(lines.begin() + 6, lines.end()), c.section);
    EXPECT_TRUE(TasklistRan());
    EXPECT_EQ(Names(folder), Strings{});
  }
}

// Another user of a shared TEMP meets the file while tasklist.exe writes into it:
// its rights let the current user alone at it, and none come from the folder.
TEST_F(ProcessListWindowsTest, TheFileLetsTheUserAloneAtItWhileTheCommandWrites) {
  const fs::path folder = root_ / L"shared temp";
  fs::create_directories(folder);
  windows_test::LaunchOptions options;
  options.environment = {{L"TEMP", folder.wstring()}, {L"TMP", std::nullopt}};
  Strings files, who;
  const HeldReport held = ReportHeldWhileWriting(options, L"quorvane-tasklist-", [&] {
    files = Names(folder);
    who = files.size() == 1 ? WhoMayUse(folder / win::WideFromUtf8(files[0])) : Strings{};
  });
  ASSERT_TRUE(held.writing) << "tasklist.exe never ran";
  ASSERT_EQ(files.size(), 1u);
  const std::string user = "allow " + CurrentUser() + " read and write";
  if (windows_test::UnderWine()) {
    // Wine keeps no rights given to a new file: it sets the file's Unix mode from
    // them and shows rights made from that mode, never protected and always with
    // an entry for the local system (S-1-5-18). What it can show is that nobody
    // else, Everyone (S-1-1-0) included, may read the file.
    Strings others = who;
    std::erase(others, user);
    std::erase(others, std::string("allow S-1-5-18 read and write"));
    EXPECT_NE(std::find(who.begin(), who.end(), user), who.end());
    EXPECT_EQ(others, Strings{});
  } else {
    EXPECT_EQ(who, (Strings{"protected", user}));
  }
  ASSERT_TRUE(held.ended);
  const Strings& lines = held.lines;
  EXPECT_EQ(Strings(lines.begin() + std::min<std::size_t>(6, lines.size()), lines.end()), kKnownTable);
  EXPECT_EQ(Names(folder), Strings{});
}

// cmd.exe runs in the system folder, yet the file goes where it always went: with
// neither TEMP nor TMP set into the folder the program was started from, with a
// relative TEMP below it; and it is gone after the report.
TEST_F(ProcessListWindowsTest, WithoutAFullTempTheFileIsMadeInTheProgramsCurrentFolder) {
  struct Case {
    const char* what;
    const wchar_t* startedFrom;  // below the test's root
    std::optional<std::wstring> temp;
    const wchar_t* expectedBelow;  // where the file is made, below the folder started from
  };
  const std::vector<Case> cases = {
      {"neither TEMP nor TMP", L"started from", std::nullopt, L""},
      {"a relative TEMP", L"started here", L"relative temp", L"relative temp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path started = root_ / c.startedFrom;
    const fs::path expected = started / c.expectedBelow;
    fs::create_directories(expected);
    windows_test::LaunchOptions options;
    options.folder = started.wstring();
    options.environment = {{L"TEMP", c.temp}, {L"TMP", std::nullopt}};
    Strings during;
    const HeldReport held = ReportHeldWhileWriting(options, L"quorvane-tasklist-cwd-", [&] { during = Names(expected); });
    ASSERT_TRUE(held.writing) << "tasklist.exe never ran";
    ASSERT_TRUE(held.ended);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].rfind("processes", 0), 0u) << during[0];
    const Strings& lines = held.lines;
    EXPECT_EQ(Strings(lines.begin() + std::min<std::size_t>(6, lines.size()), lines.end()), kKnownTable);
    EXPECT_EQ(Names(expected), Strings{});
  }
}

}  // namespace
