// The process list with the real Linux process table: procps' ps, the user's
// temporary folder, and the file of ours that comes and goes.
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/system/platform_facilities.h"
#include "platform/system/file_process_table.h"
#include "tests/support/fake_ps.h"
#include "tests/support/large_tables.h"
#include "tests/support/process_report.h"
#include "tests/support/scratch_linux.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProcessReport;
using testsupport::ScopedVariable;
using testsupport::ScratchFolder;
using Strings = std::vector<std::string>;

// The real table, with the folders the section asks for recorded.
class FakeRecordingTable final : public sys::FileProcessTable {
 public:
  const sys::ListingConventions& Conventions() override { return real.Conventions(); }
  std::string Environment(std::string_view name) override { return real.Environment(name); }
  std::optional<std::string> CreateOutputFile(const std::string& folder) override {
    folders.push_back(folder);
    auto path = real.CreateOutputFile(folder);
    if (path) paths.push_back(*path);
    return path;
  }
  std::optional<int> RunListing(const std::string& path) override { return real.RunListing(path); }
  bool IsFile(const std::string& path) override { return real.IsFile(path); }
  sys::FileBytes ReadFile(const std::string& path) override { return real.ReadFile(path); }
  void RemoveFile(const std::string& path) override { real.RemoveFile(path); }

  std::unique_ptr<sys::FileProcessTable> own_ = sys::MakePlatformProcessTable();
  sys::FileProcessTable& real = *own_;
  Strings folders;
  Strings paths;
};

std::string OwnName() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

TEST(LinuxProcessList, ShowsEveryProcessFromPsAndLeavesTheFolderAsItWas) {
  ScratchFolder temp;
  ScopedVariable useTemp("TEMP", temp.str());
  ProcessReport window;
  window.GetReport();
  const Strings lines = window.SectionLines();
  ASSERT_GE(lines.size(), 3u);
  std::istringstream header(lines[0]);
  Strings columns{std::istream_iterator<std::string>(header), std::istream_iterator<std::string>()};
  EXPECT_EQ(columns, (Strings{"COMMAND", "PID", "TT", "SID", "RSS"}));
  // This very process is in the table with its name and PID.
  bool found = false;
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string name, pid;
    fields >> name >> pid;
    if (name == OwnName() && pid == std::to_string(getpid())) found = true;
  }
  EXPECT_TRUE(found) << "no line for " << OwnName() << " " << getpid();
  EXPECT_EQ(temp.Names(), Strings{});
}

TEST(LinuxProcessList, AUsersOwnProcessesFileSurvivesByteForByte) {
  ScratchFolder temp;
  const std::string mine("my notes\r\n\0\xFF binary", 20);
  { std::ofstream(temp.path() / "processes.txt", std::ios::binary) << mine; }
  ScopedVariable useTemp("TEMP", temp.str() + "/");
  ProcessReport window;
  window.GetReport();
  window.GetReport();
  EXPECT_GT(window.SectionLines().size(), 2u);
  std::ifstream file(temp.path() / "processes.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), mine);
  EXPECT_EQ(temp.Names(), Strings{"processes.txt"});
}

TEST(LinuxProcessList, WorksWhenTheProgramIgnoresChildSignals) {
  ScratchFolder temp;
  ScopedVariable useTemp("TEMP", temp.str());
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignore, &previous);
  ProcessReport window;
  window.GetReport();
  sigaction(SIGCHLD, &previous, nullptr);
  const Strings lines = window.SectionLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("COMMAND", 0), 0u) << lines[0];
  EXPECT_EQ(temp.Names(), Strings{});
}

TEST(LinuxProcessList, WithoutPsOneStartFailureLine) {
  ScratchFolder temp;
  ScratchFolder emptyPath;
  ScopedVariable useTemp("TEMP", temp.str());
  ScopedVariable noPs("PATH", emptyPath.str());
  ProcessReport window;
  window.GetReport();
  EXPECT_EQ(window.SectionLines(), Strings{"Ошибка запуска ps"});
  EXPECT_EQ(temp.Names(), Strings{});
}

TEST(LinuxProcessList, AFolderThatCannotTakeTheFileGivesTheStartFailure) {
  ScratchFolder temp;
  ScopedVariable useTemp("TEMP", temp.str() + "/missing");
  ProcessReport window;
  window.GetReport();
  EXPECT_EQ(window.SectionLines(), Strings{"Ошибка запуска ps"});
  EXPECT_EQ(temp.Names(), Strings{});
}

TEST(LinuxProcessList, FolderComesFromTempTmpTmpdirOrSlashTmp) {
  ScratchFolder a, b, c;
  struct Case {
    std::optional<std::string> temp, tmp, tmpdir;
    std::string folder;
  };
  const std::vector<Case> cases = {
      {a.str(), b.str(), c.str(), a.str() + "/"},
      {"", b.str() + "/", c.str(), b.str() + "/"},
      {std::nullopt, std::nullopt, c.str(), c.str() + "/"},
      {std::nullopt, std::nullopt, std::nullopt, "/tmp/"},
  };
  for (const Case& k : cases) {
    ScopedVariable temp("TEMP", k.temp);
    ScopedVariable tmp("TMP", k.tmp);
    ScopedVariable tmpdir("TMPDIR", k.tmpdir);
    FakeRecordingTable table;
    ProcessReport window(table);
    window.GetReport();
    EXPECT_EQ(table.folders, Strings{k.folder});
    ASSERT_EQ(table.paths.size(), 1u);
    EXPECT_FALSE(fs::exists(table.paths[0]));
  }
}

// The current folder changed for a scope.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

void WriteProgram(const fs::path& path, const std::string& text, fs::perms permissions) {
  { std::ofstream(path) << text; }
  fs::permissions(path, permissions);
}

// PATH as users and scripts leave it: the current folder in it by an empty or a
// relative entry, or "ps" in a folder that is not a program. Only an absolute
// folder holding a program named ps is ever used.
TEST(LinuxProcessList, PsIsStartedOnlyFromAnAbsoluteFolderOfPath) {
  ScratchFolder temp, current, trusted, decoys;
  ScopedVariable useTemp("TEMP", temp.str());
  ScopedVariable lines("QUORVANE_FAKE_PS_LINES", "2");
  // A ps another user could plant in the current folder and in a folder below it.
  const std::string planted = "#!/bin/sh\necho planted\n";
  WriteProgram(current.path() / "ps", planted, fs::perms::all);
  fs::create_directory(current.path() / "bin");
  WriteProgram(current.path() / "bin" / "ps", planted, fs::perms::all);
  fs::create_symlink(QUORVANE_TOOL_fake_ps, trusted.path() / "ps");
  fs::create_directories(decoys.path() / "unrunnable");
  WriteProgram(decoys.path() / "unrunnable" / "ps", planted, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directories(decoys.path() / "folder" / "ps");
  InFolder inCurrent(current.path());

  const Strings fakePs{testsupport::PsHeader(), testsupport::PsLine(0), testsupport::PsLine(1)};
  const Strings startFailure{"Ошибка запуска ps"};
  const std::string t = trusted.str();
  struct Case {
    std::optional<std::string> path;
    Strings expected;  // {"COMMAND"}: the system's own ps, known by its header
  };
  const std::vector<Case> cases = {
      {".:" + t, fakePs},
      {":" + t, fakePs},
      {t + ":", fakePs},
      {decoys.str() + ":", startFailure},
      {"bin:" + t, fakePs},
      {"./:" + t + "/", fakePs},
      {decoys.str() + "/unrunnable:" + decoys.str() + "/folder:" + t, fakePs},
      {".", startFailure},
      {"", startFailure},
      {"bin:" + decoys.str() + "/unrunnable", startFailure},
      // No PATH at all: the system's default path, which names no relative folder.
      {std::nullopt, {"COMMAND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? "PATH=" + *c.path : "no PATH");
    ScopedVariable path("PATH", c.path);
    ProcessReport window;
    window.GetReport();
    const Strings section = window.SectionLines();
    if (c.expected == Strings{"COMMAND"}) {
      ASSERT_FALSE(section.empty());
      EXPECT_EQ(section[0].rfind("COMMAND", 0), 0u) << section[0];
    } else {
      EXPECT_EQ(section, c.expected);
    }
    EXPECT_EQ(temp.Names(), Strings{});
  }
}

// The real table, with something else put at the file's name by another user
// of the temporary folder: after the command ran, or between the check that a
// file is there and its reading.
class FakeSwappingTable final : public sys::FileProcessTable {
 public:
  enum class When { AfterTheRun, AfterTheCheck };
  FakeSwappingTable(When when, std::function<void(const fs::path&)> swap) : when_(when), swap_(std::move(swap)) {}

  const sys::ListingConventions& Conventions() override { return real_.Conventions(); }
  std::string Environment(std::string_view name) override { return real_.Environment(name); }
  std::optional<std::string> CreateOutputFile(const std::string& folder) override {
    return real_.CreateOutputFile(folder);
  }
  std::optional<int> RunListing(const std::string& path) override {
    const std::optional<int> code = real_.RunListing(path);
    if (when_ == When::AfterTheRun) Swap(path);
    return code;
  }
  bool IsFile(const std::string& path) override {
    const bool there = real_.IsFile(path);
    if (when_ == When::AfterTheCheck) Swap(path);
    return there;
  }
  sys::FileBytes ReadFile(const std::string& path) override { return real_.ReadFile(path); }
  void RemoveFile(const std::string& path) override { real_.RemoveFile(path); }

 private:
  void Swap(const std::string& path) {
    fs::remove(path);
    swap_(path);
  }
  std::unique_ptr<sys::FileProcessTable> own_ = sys::MakePlatformProcessTable();
  sys::FileProcessTable& real_ = *own_;
  When when_;
  std::function<void(const fs::path&)> swap_;
};

TEST(LinuxProcessList, WhateverTookThePlaceOfTheFileIsAReadErrorAtOnce) {
  ScratchFolder temp;
  ScopedVariable useTemp("TEMP", temp.str());
  const fs::path secret = temp.path() / "secret.txt";
  { std::ofstream(secret) << "private words\n"; }
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  const Strings readError{"Ошибка чтения файла процессов."};
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> put;
    Strings expected;
  };
  const std::vector<Case> cases = {
      {"a link to a private file", [&](const fs::path& at) { fs::create_symlink(secret, at); }, readError},
      {"a second name of a private file", [&](const fs::path& at) { fs::create_hard_link(secret, at); }, readError},
      {"a named pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); }, readError},
      {"a link to a named pipe",
       [&](const fs::path& at) {
         ASSERT_EQ(mkfifo((temp.path() / "pipe").c_str(), 0666), 0);
         fs::create_symlink(temp.path() / "pipe", at);
       },
       readError},
      {"another file", [](const fs::path& at) { std::ofstream(at) << "COMMAND PID\nfake 1\n"; }, readError},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, readError},
  };
  for (const auto when : {FakeSwappingTable::When::AfterTheRun, FakeSwappingTable::When::AfterTheCheck}) {
    for (const Case& c : cases) {
      const bool afterRun = when == FakeSwappingTable::When::AfterTheRun;
      SCOPED_TRACE(std::string(c.what) + (afterRun ? ", after the run" : ", after the check"));
      FakeSwappingTable table(when, c.put);
      ProcessReport window(table);
      window.GetReport();
      EXPECT_EQ(window.SectionLines(), c.expected);
      std::ifstream kept(secret);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "private words\n");
      for (const auto& entry : fs::directory_iterator(temp.path()))
        if (entry.path() != secret) fs::remove_all(entry.path());
    }
  }
  // Nothing at the name after the run is a command that made no file: nothing to show.
  FakeSwappingTable table(FakeSwappingTable::When::AfterTheRun, [](const fs::path&) {});
  ProcessReport window(table);
  window.GetReport();
  EXPECT_EQ(window.SectionLines(), Strings{});
}

TEST(LinuxProcessTable, EnvironmentNamesMatchWithoutRegardToCase) {
  ScopedVariable upper("TEMP", std::nullopt);
  ScopedVariable lower("temp", "/lower");
  EXPECT_EQ(sys::MakePlatformProcessTable()->Environment("TEMP"), "/lower");
  EXPECT_EQ(sys::MakePlatformProcessTable()->Environment("Temp"), "/lower");
  ScopedVariable exact("TEMP", "/exact");
  EXPECT_EQ(sys::MakePlatformProcessTable()->Environment("TEMP"), "/exact");
  EXPECT_EQ(sys::MakePlatformProcessTable()->Environment("TEM"), "");
}

TEST(LinuxProcessTable, OutputFileIsNewOwnerOnlyAndNeverALink) {
  ScratchFolder temp;
  const std::unique_ptr<sys::FileProcessTable> made = sys::MakePlatformProcessTable();
  sys::FileProcessTable& table = *made;
  const std::optional<std::string> first = table.CreateOutputFile(temp.str() + "/");
  const std::optional<std::string> second = table.CreateOutputFile(temp.str() + "/");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  for (const std::string& path : {*first, *second}) {
    EXPECT_EQ(fs::path(path).filename().string().rfind("processes", 0), 0u) << path;
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    EXPECT_EQ(info.st_size, 0);
  }
  // A link put in place of the file between its creation and the run is not
  // followed: the command is not started and the link's target is untouched.
  const fs::path victim = temp.path() / "victim.txt";
  { std::ofstream(victim) << "keep"; }
  fs::remove(*first);
  fs::create_symlink(victim, *first);
  EXPECT_FALSE(table.RunListing(*first).has_value());
  std::ifstream check(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(check), std::istreambuf_iterator<char>()), "keep");
  // Nor a second name of another file, which would be emptied, nor a named
  // pipe, which would keep the run waiting for a reader.
  fs::remove(*second);
  fs::create_hard_link(victim, *second);
  EXPECT_FALSE(table.RunListing(*second).has_value());
  std::ifstream again(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()), "keep");
  fs::remove(*second);
  ASSERT_EQ(mkfifo(second->c_str(), 0600), 0);
  EXPECT_FALSE(table.RunListing(*second).has_value());
  table.RemoveFile(*first);
  table.RemoveFile(*second);
}

// A folder at the name is there, so that the section says it cannot read it
// instead of passing it off as no output.
// How ps ended, as the section judges it: its own code, or a signal's end
// told apart from any code ps could choose.
TEST(LinuxProcessTable, TheListingsEndIsItsCodeOrMinusTheSignal) {
  struct Case {
    bool halfway;
    std::optional<int> exit;
    int expected;
  };
  const Case cases[] = {{false, std::nullopt, 0}, {false, 137, 137}, {true, std::nullopt, -SIGKILL}};
  ScratchFolder temp;
  const std::unique_ptr<sys::FileProcessTable> made = sys::MakePlatformProcessTable();
  sys::FileProcessTable& table = *made;
  for (const Case& c : cases) {
    testsupport::FakePs ps(10, c.halfway);
    if (c.exit) ps.EndWith(*c.exit, false);
    const std::optional<std::string> path = table.CreateOutputFile(temp.str() + "/");
    ASSERT_TRUE(path);
    EXPECT_EQ(table.RunListing(*path), c.expected) << c.halfway << " " << c.exit.value_or(0);
    table.RemoveFile(*path);
  }
}

TEST(LinuxProcessTable, ReadingAFolderFails) {
  ScratchFolder temp;
  const sys::FileBytes result = sys::MakePlatformProcessTable()->ReadFile(temp.str());
  EXPECT_TRUE(result.failed);
  EXPECT_TRUE(sys::MakePlatformProcessTable()->IsFile(temp.str()));
}

}  // namespace
