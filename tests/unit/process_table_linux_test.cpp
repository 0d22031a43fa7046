// The process list with the real Linux process table: procps' ps, the user's
// temporary folder, and the file of ours that comes and goes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/unit/process_test_support.h"

namespace {

namespace fs = std::filesystem;
using processtest::ProcessReport;
using Strings = std::vector<std::string>;

// Sets or removes one environment variable for a scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvane-ps-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  Strings Names() const {
    Strings names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

// The real table, with the folders the section asks for recorded.
class RecordingTable final : public sys::ProcessTable {
 public:
  const sys::ProcessListing& Conventions() override { return real.Conventions(); }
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

  sys::ProcessTable& real = sys::ProcessTable::Platform();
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
  ScopedVariable useTemp("TEMP", temp.str().c_str());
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
  ScopedVariable useTemp("TEMP", (temp.str() + "/").c_str());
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
  ScopedVariable useTemp("TEMP", temp.str().c_str());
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
  ScopedVariable useTemp("TEMP", temp.str().c_str());
  ScopedVariable noPs("PATH", emptyPath.str().c_str());
  ProcessReport window;
  window.GetReport();
  EXPECT_EQ(window.SectionLines(), Strings{"Ошибка запуска ps"});
  EXPECT_EQ(temp.Names(), Strings{});
}

TEST(LinuxProcessList, AFolderThatCannotTakeTheFileGivesTheStartFailure) {
  ScratchFolder temp;
  ScopedVariable useTemp("TEMP", (temp.str() + "/missing").c_str());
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
    ScopedVariable temp("TEMP", k.temp ? k.temp->c_str() : nullptr);
    ScopedVariable tmp("TMP", k.tmp ? k.tmp->c_str() : nullptr);
    ScopedVariable tmpdir("TMPDIR", k.tmpdir ? k.tmpdir->c_str() : nullptr);
    RecordingTable table;
    sys::ScopedOverride<sys::ProcessTable> use(table);
    ProcessReport window;
    window.GetReport();
    EXPECT_EQ(table.folders, Strings{k.folder});
    ASSERT_EQ(table.paths.size(), 1u);
    EXPECT_FALSE(fs::exists(table.paths[0]));
  }
}

TEST(LinuxProcessTable, EnvironmentNamesMatchWithoutRegardToCase) {
  ScopedVariable upper("TEMP", nullptr);
  ScopedVariable lower("temp", "/lower");
  EXPECT_EQ(sys::ProcessTable::Platform().Environment("TEMP"), "/lower");
  EXPECT_EQ(sys::ProcessTable::Platform().Environment("Temp"), "/lower");
  ScopedVariable exact("TEMP", "/exact");
  EXPECT_EQ(sys::ProcessTable::Platform().Environment("TEMP"), "/exact");
  EXPECT_EQ(sys::ProcessTable::Platform().Environment("TEM"), "");
}

TEST(LinuxProcessTable, OutputFileIsNewOwnerOnlyAndNeverALink) {
  ScratchFolder temp;
  sys::ProcessTable& table = sys::ProcessTable::Platform();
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
}

TEST(LinuxProcessTable, ReadingAFolderFails) {
  ScratchFolder temp;
  const sys::FileBytes result = sys::ProcessTable::Platform().ReadFile(temp.str());
  EXPECT_TRUE(result.failed);
  EXPECT_FALSE(sys::ProcessTable::Platform().IsFile(temp.str()));
}

}  // namespace
