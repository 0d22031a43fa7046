// The process list section: the real cmd.exe runs a known tasklist.exe into the
// program's file, and the report shows its table as readable text.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/gui/headless/headless_widget_set.h"
#include "platform/system/process_table.h"
#include "platform/windows/wide_text.h"
#include "tests/windows/stand_ins.h"
#include "tests/windows/with_fake_tasklist.h"
#include "tests/windows/window_driver.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using win::Utf8FromWide;
using windows_test::ScopedVariable;

namespace {

const Strings kKnownTable = {
    "",
    "Имя образа                     PID Имя сессии          № сеанса       Память",
    "========================= ======== ================ =========== ============",
    "System Idle Process              0 Services                   0         8 КБ",
    "System                           4 Services                   0       144 КБ",
    "Проводник.exe                 4321 Console                    1    95 320 КБ",
    "Блокнот.exe                   5120 Console                    1    12 004 КБ",
};

Strings Names(const fs::path& folder) {
  Strings names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(Utf8FromWide(entry.path().filename().wstring()));
  return names;
}

class ProcessListWindowsTest : public windows_test::WithFakeTasklist {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / L"quorvane-process-list";
    fs::remove_all(root_);
    fs::create_directories(root_);
    runLog_ = root_ / L"tasklist-runs.txt";
    logVariable_.emplace(L"QUORVANE_FAKE_TASKLIST_LOG", runLog_.wstring());
    previous_ = gui::InstallWidgets(&widgets_);
    form_ = CreateMainForm();
    form_->CheckBox1->SetChecked(false);
    form_->CheckBox2->SetChecked(true);
    form_->CheckBox3->SetChecked(false);
  }
  void TearDown() override {
    form_.reset();
    Form1 = nullptr;
    gui::InstallWidgets(previous_);
    logVariable_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Makes a folder under the test's root and reports with TEMP set to it (plus TAIL).
  Strings ReportWithTemp(const fs::path& folder, const std::wstring& tail = L"") {
    ScopedVariable temp(L"TEMP", folder.wstring() + tail);
    ScopedVariable tmp(L"TMP", std::nullopt);
    form_->Button1->Click();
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
  gui::WidgetSet* previous_ = nullptr;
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
  sys::ProcessTable& table = sys::ProcessTable::Platform();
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
  program.SetChecked("CheckBox1", false);
  program.SetChecked("CheckBox2", true);
  program.SetChecked("CheckBox3", false);
  ASSERT_TRUE(program.GetReport());
  const Strings lines = program.MemoLines();
  // The operating-system section, then an empty line, the header and the table.
  ASSERT_EQ(lines.size(), 4 + 2 + kKnownTable.size());
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "=== Активные процессы ===");
  EXPECT_EQ(Strings(lines.begin() + 6, lines.end()), kKnownTable);
  EXPECT_TRUE(TasklistRan());
  EXPECT_EQ(Names(folder), Strings{});
}

}  // namespace
