// The save command: the file beside the executable, the block bytes, the
// messages, and the failures, against a fixed clock, fixed locale settings and
// (on the real file system) temporary folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/fake_report_inputs.h"
#include "tests/support/fake_save_inputs.h"
#include "tests/support/headless_window_test.h"
#include "platform/system/clock.h"
#include "platform/system/executable_path.h"
#include "platform/system/folder_of.h"
#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"
#include "platform/system/os_info.h"
#include "tools/save_log.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FakeClock;
using testsupport::FakeExecutable;
using testsupport::FakeFormats;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// File access checks as an ordinary user for the length of a scope, so that
// permission failures are real also when the tests run as root.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : uid_(setfsuid(65534)), gid_(setfsgid(65534)) {}
  ~AsOrdinaryUser() {
    setfsgid(gid_);
    setfsuid(uid_);
  }

 private:
  int uid_;
  int gid_;
};

class SaveLogTest : public testsupport::HeadlessWindowTest {
 protected:
  SaveLogTest() { platform_.Put(exe_, clock_, formats_, os_); }
  void SetUp() override {
    char pattern[] = "/tmp/quorvane-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    fs::permissions(folder_, fs::perms(0755));  // others may look in, not write
    exe_.path = (folder_ / "quorvane").string();
    logPath_ = folder_ / "SystemInfoLog.txt";
    HeadlessWindowTest::SetUp();
  }
  void TearDown() override {
    HeadlessWindowTest::TearDown();
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  void Save() { SaveLog(); }
  std::string Saved() const { return "Лог сохранен: " + logPath_.string(); }

  fs::path folder_;
  fs::path logPath_;
  FakeExecutable exe_;
  FakeClock clock_;
  FakeFormats formats_;
  testsupport::FakeOs os_{sys::OsFacts{sys::OsFamily::Windows, 10, 0, "19045", ""}};
};

TEST_F(SaveLogTest, WorkedExampleTwoSavesMakeTwoBlocks) {
  clock_.times = {{2025, 12, 14, 9, 5, 7, 0}, {2025, 12, 14, 9, 10, 0, 0}};
  GetReport();  // the report with no box ticked: four lines
  Save();
  const std::string first = ReadFile(logPath_);
  Form().Memo1->Clear();
  Save();

  const std::string expectedFirst =
      "--- Отчет 14.12.2025 9:05:07 ---\r\n"
      "=== Информация об операционной системе ===\r\n"
      "Система: Windows 10/11\r\n"
      "Build: 19045\r\n"
      "Архитектура приложения: 64-бит\r\n"
      "\r\n";
  const std::string expectedSecond = "--- Отчет 14.12.2025 9:10:00 ---\r\n\r\n";
  EXPECT_EQ(first, expectedFirst);
  EXPECT_EQ(first.size(), 217u);
  const std::string whole = ReadFile(logPath_);
  EXPECT_EQ(whole, expectedFirst + expectedSecond);
  EXPECT_EQ(whole.size(), 258u);
  EXPECT_EQ(widgets_.messages, (std::vector<std::string>{Saved(), Saved()}));
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"SystemInfoLog.txt"}));
}

TEST_F(SaveLogTest, BlockBodyIsTheWholeLogAsItStands) {
  struct Case {
    const char* what;
    std::optional<std::string> before;  // file content before the save; none: no file
    std::string typed;                  // the log's whole text, as the user left it
    std::string expected;               // the file afterwards
  };
  const std::string header = "--- Отчет 14.12.2025 9:05:07 ---\r\n";
  const std::vector<Case> cases = {
      {"empty log", std::nullopt, "", header + "\r\n"},
      {"typed text without a final line end", std::nullopt, "abc\r\nde", header + "abc\r\nde\r\n"},
      {"typed lone LF and no-break space kept", std::nullopt, "a\nb\xC2\xA0" "c\r\n", header + "a\nb\xC2\xA0" "c\r\n\r\n"},
      {"appended to a file without a final line end", std::string("old"), "x\r\n", "old" + header + "x\r\n\r\n"},
      {"appended whatever the file holds", std::string("\xEF\xBB\xBF\xFF\x00z\r\n", 7), "", std::string("\xEF\xBB\xBF\xFF\x00z\r\n", 7) + header + "\r\n"},
      {"appended to an empty file", std::string(), "y", header + "y\r\n"},
  };
  for (const Case& c : cases) {
    fs::remove(logPath_);
    if (c.before) WriteFile(logPath_, *c.before);
    static_cast<gui::headless::HeadlessMemoWidget*>(&Form().Memo1->Widget())->UserTypes(c.typed);
    widgets_.messages.clear();
    Save();
    EXPECT_EQ(ReadFile(logPath_), c.expected) << c.what;
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{Saved()}) << c.what;
  }
}

TEST_F(SaveLogTest, DateTimeTextFollowsTheLocaleAndTheClock) {
  clock_.times = {{2025, 12, 14, 0, 0, 0, 250}};
  Save();
  formats_.settings.shortDatePattern = "M/d/yyyy";
  formats_.settings.dateSeparator = "/";
  formats_.settings.twelveHourClock = true;
  formats_.settings.pmDesignator = "PM";
  clock_.times = {{2025, 12, 14, 21, 5, 7, 0}};
  Save();
  EXPECT_EQ(ReadFile(logPath_),
            "--- Отчет 14.12.2025 ---\r\n"
            "Программа готова к работе.\r\n\r\n"
            "--- Отчет 12/14/2025 9:05:07 PM ---\r\n"
            "Программа готова к работе.\r\n\r\n");
  EXPECT_EQ(clock_.reads, 2);
}

TEST_F(SaveLogTest, TheWindowStaysAsItWas) {
  Form().EditSearch->SetText("поиск");
  Form().CheckBox2->SetChecked(true);
  GetReport();
  auto* memo = static_cast<gui::headless::HeadlessMemoWidget*>(&Form().Memo1->Widget());
  const std::string text = memo->text;
  const int writes = memo->writes;
  Save();
  EXPECT_EQ(memo->text, text);
  EXPECT_EQ(memo->writes, writes);
  EXPECT_EQ(Form().Memo1->Text(), text);
  EXPECT_EQ(Form().EditSearch->Text(), "поиск");
  EXPECT_FALSE(Form().CheckBox1->Checked());
  EXPECT_TRUE(Form().CheckBox2->Checked());
  EXPECT_FALSE(Form().CheckBox3->Checked());
}

// Each obstacle makes the save fail with the system's text, leaves the place as
// it was, and once removed lets the next save work normally.
TEST_F(SaveLogTest, FailuresAreReportedAndLoseNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool ordinaryUser;
    std::string message;
    std::function<void()> check;  // after the failed save
  };
  const std::string existing = "first block\r\nкириллица\r\n";
  int reader = -1;
  // The reader's end of a pipe got nothing, then is closed and the pipe removed.
  const auto ExpectNothingReadFrom = [&](int& fd, const char* pipe) {
    ASSERT_GE(fd, 0);
    char byte = 0;
    EXPECT_LE(read(fd, &byte, 1), 0);
    close(fd);
    fd = -1;
    fs::remove(folder_ / pipe);
  };
  const std::vector<Case> cases = {
      {"read-only file",
       [&] {
         WriteFile(logPath_, existing);
         fs::permissions(logPath_, fs::perms(0444));
       },
       true, "Permission denied",
       [&] {
         EXPECT_EQ(ReadFile(logPath_), existing);
         EXPECT_EQ(fs::status(logPath_).permissions(), fs::perms(0444));
       }},
      {"folder that may not be written",
       [&] { fs::permissions(folder_, fs::perms(0555)); }, true, "Permission denied",
       [&] { EXPECT_TRUE(Listing(folder_).empty()); }},
      {"folder of the log's name",
       [&] { fs::create_directory(logPath_); }, false, "Is a directory",
       [&] {
         EXPECT_TRUE(fs::is_directory(logPath_));
         EXPECT_TRUE(fs::is_empty(logPath_));
         EXPECT_EQ(Listing(folder_), std::vector<std::string>{"SystemInfoLog.txt"});
       }},
      // A link of the log's name, which another user may have put in a shared
      // folder, is never followed: nothing reaches its target, nothing is made.
      {"link to a file",
       [&] {
         WriteFile(folder_ / "theirs.txt", existing);
         fs::create_symlink("theirs.txt", logPath_);
       },
       false, "Too many levels of symbolic links",
       [&] {
         EXPECT_EQ(ReadFile(folder_ / "theirs.txt"), existing);
         fs::remove(folder_ / "theirs.txt");
       }},
      {"link to a missing file", [&] { fs::create_symlink(folder_ / "made.txt", logPath_); }, false,
       "Too many levels of symbolic links",
       [&] { EXPECT_EQ(Listing(folder_), std::vector<std::string>{"SystemInfoLog.txt"}); }},
      {"link to a named pipe, a reader waiting",
       [&] {
         ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
         reader = open((folder_ / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
         fs::create_symlink("pipe", logPath_);
       },
       false, "Too many levels of symbolic links", [&] { ExpectNothingReadFrom(reader, "pipe"); }},
      {"link to a device", [&] { fs::create_symlink("/dev/full", logPath_); }, false,
       "Too many levels of symbolic links", [&] { EXPECT_TRUE(fs::is_symlink(logPath_)); }},
      // Only a regular file takes a block: a pipe in its place, with or without a
      // reader, is refused without waiting.
      {"named pipe, a reader waiting",
       [&] {
         ASSERT_EQ(mkfifo(logPath_.c_str(), 0600), 0);
         reader = open(logPath_.c_str(), O_RDONLY | O_NONBLOCK);
       },
       false, "Operation not permitted", [&] { ExpectNothingReadFrom(reader, "SystemInfoLog.txt"); }},
      {"named pipe, no reader", [&] { ASSERT_EQ(mkfifo(logPath_.c_str(), 0600), 0); }, false,
       "No such device or address", [&] { EXPECT_EQ(fs::status(logPath_).type(), fs::file_type::fifo); }},
      {"missing folder", [&] { exe_.path = (folder_ / "gone" / "quorvane").string(); }, false,
       "No such file or directory", [&] { EXPECT_TRUE(Listing(folder_).empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Listing(folder_).empty());
    c.arrange();
    widgets_.messages.clear();
    {
      std::optional<AsOrdinaryUser> user;
      if (c.ordinaryUser) user.emplace();
      Save();
    }
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{"Ошибка сохранения: " + c.message});
    EXPECT_TRUE(widgets_.errorReports.empty());
    c.check();

    // Obstacle gone: the next save writes one whole block.
    fs::permissions(folder_, fs::perms(0755));
    if (fs::is_symlink(logPath_) || fs::is_directory(logPath_) || fs::is_fifo(logPath_)) fs::remove(logPath_);
    if (fs::exists(logPath_)) fs::permissions(logPath_, fs::perms(0644));
    exe_.path = (folder_ / "quorvane").string();
    const std::string before = fs::exists(logPath_) ? ReadFile(logPath_) : std::string();
    widgets_.messages.clear();
    Save();
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{Saved()});
    EXPECT_EQ(ReadFile(logPath_),
              before + "--- Отчет 14.12.2025 9:05:07 ---\r\nПрограмма готова к работе.\r\n\r\n");
    fs::remove(logPath_);
  }
}

// A disk that fills up during the block: a tmpfs of the test's own holds the
// program and its log. Mounting needs root (as CI runs); otherwise skipped.
TEST_F(SaveLogTest, AFullDiskIsReportedAndTheFileKeepsWhatItHeld) {
  const fs::path disk = folder_ / "disk";
  fs::create_directory(disk);
  if (mount("quorvane-test", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0)
    GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno) << "); run as root";
  const std::string existing = "first block\r\nкириллица\r\n";
  WriteFile(disk / "SystemInfoLog.txt", existing);
  exe_.path = (disk / "quorvane").string();
  Form().Memo1->SetText(std::string(100 * 1024, 'x'));
  Save();
  EXPECT_EQ(widgets_.messages, std::vector<std::string>{"Ошибка сохранения: No space left on device"});
  EXPECT_TRUE(ReadFile(disk / "SystemInfoLog.txt") == existing);
  umount2(disk.c_str(), MNT_DETACH);
}

// A log of about a mebibyte, many pieces long, with Cyrillic lines.
std::string LongLog() {
  std::string text;
  for (int i = 0; text.size() < 1024 * 1024; ++i)
    text += "svchost.exe  " + std::to_string(i) + "  Службы  12 345 КБ\r\n";
  return text;
}

// The largest file this process may write, for a scope; a write past it fails
// with EFBIG instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit old_{};
  void (*signal_)(int) = nullptr;
};

// A write that fails part-way through the block (here at a file size limit) is
// reported, and the file keeps exactly what it held before the block; a new
// file stays empty.
TEST_F(SaveLogTest, ABlockCutShortLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::optional<std::string> before;  // none: no file yet
    std::size_t room;                   // bytes the block may take before the failure
  };
  const std::string existing = "first block\r\nкириллица\r\n";
  const std::vector<Case> cases = {
      {"new file, cut in the log's first piece", std::nullopt, 1000},
      {"existing file, cut in the header", existing, 10},
      {"existing file, cut after several pieces", existing, 600 * 1024},
  };
  const std::string log = LongLog();
  Form().Memo1->SetText(log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(logPath_);
    if (c.before) WriteFile(logPath_, *c.before);
    const std::string before = c.before.value_or("");
    widgets_.messages.clear();
    {
      FileSizeLimit limit(before.size() + c.room);
      Save();
    }
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{"Ошибка сохранения: File too large"});
    // Compared whole but not printed: a mebibyte would bury the report.
    const std::string after = ReadFile(logPath_);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before);

    widgets_.messages.clear();
    Save();
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{Saved()});
    EXPECT_TRUE(ReadFile(logPath_) == before + "--- Отчет 14.12.2025 9:05:07 ---\r\n" + log + "\r\n");
  }
}

// A long log goes to the file straight from where the memo keeps it, in pieces:
// the save makes no copy of it.
TEST_F(SaveLogTest, ALongLogIsWrittenInPiecesFromTheMemosOwnText) {
  testsupport::FakeRecordingLogFiles files;
  platform_.Put(files);
  OpenWindow();
  const std::string log = LongLog();
  Form().Memo1->SetText(log);
  Save();

  EXPECT_TRUE(files.bytes == "--- Отчет 14.12.2025 9:05:07 ---\r\n" + log + "\r\n");
  const std::string& kept = Form().Memo1->Log().Text();
  ASSERT_GT(files.pieces.size(), 3u);
  // Every piece but the header and the last (the log's end with the line end)
  // points into the memo's own text.
  for (std::size_t i = 1; i + 1 < files.pieces.size(); ++i) {
    EXPECT_LE(files.pieces[i].size(), sys::AppendFile::kPieceBytes) << i;
    EXPECT_GE(files.pieces[i].data(), kept.data()) << i;
    EXPECT_LE(files.pieces[i].data() + files.pieces[i].size(), kept.data() + kept.size()) << i;
  }
  EXPECT_LE(files.pieces.back().size(), sys::AppendFile::kPieceBytes + 2);
}

// Records what the command does with the file, and fails where told.
struct FakeLogFiles final : sys::LogFiles {
  struct Log {
    std::vector<std::string> steps;
    const std::vector<std::string>* messages = nullptr;
    std::size_t messagesAtClose = 0;
  };
  struct File final : sys::AppendFile {
    File(Log& log, std::optional<std::size_t> failingWrite, bool failClose, bool runtimeErrors)
        : log_(log), failingWrite_(failingWrite), failClose_(failClose), runtimeErrors_(runtimeErrors) {}
    ~File() override {
      if (open_) Closed("closed quietly");
    }
    void Write(std::string_view bytes) override {
      log_.steps.push_back("write " + std::string(bytes));
      if (failingWrite_ && *failingWrite_ == writes_++) {
        if (runtimeErrors_) throw std::bad_alloc();
        throw sys::EInOutError("Disk Full");
      }
    }
    void Close() override {
      Closed("close");
      if (failClose_) throw sys::EInOutError("I/O error 5");
    }
    void Closed(const char* how) {
      open_ = false;
      log_.steps.push_back(how);
      log_.messagesAtClose = log_.messages->size();
    }
    Log& log_;
    std::optional<std::size_t> failingWrite_;
    bool failClose_;
    bool runtimeErrors_;
    std::size_t writes_ = 0;
    bool open_ = true;
  };

  std::unique_ptr<sys::AppendFile> OpenForAppend(const std::string& path) override {
    log.steps.push_back("open " + path);
    if (failOpen && runtimeErrors) throw OpenError();
    if (failOpen) throw sys::EInOutError("Access denied");
    return std::make_unique<File>(log, failingWrite, failClose, runtimeErrors);
  }

  Log log;
  bool failOpen = false;
  std::optional<std::size_t> failingWrite;
  bool failClose = false;
  bool runtimeErrors = false;  // fail with the runtime's errors instead of the file's own
  static std::system_error OpenError() { return std::system_error(EACCES, std::system_category(), "open"); }
};

TEST_F(SaveLogTest, FileIsClosedBeforeAnyMessageAndFailuresStopTheSteps) {
  struct Case {
    const char* what;
    bool failOpen;
    std::optional<std::size_t> failingWrite;
    bool failClose;
    std::vector<std::string> steps;
    std::string message;
    bool runtimeErrors = false;
  };
  const std::string open = "open C:\\Tools\\SystemInfoLog.txt";
  const std::string header = "write --- Отчет 14.12.2025 9:05:07 ---\r\n";
  const std::string body = "write Программа готова к работе.\r\n\r\n";
  const std::vector<Case> cases = {
      {"success", false, std::nullopt, false, {open, header, body, "close"}, "Лог сохранен: C:\\Tools\\SystemInfoLog.txt"},
      {"open fails", true, std::nullopt, false, {open}, "Ошибка сохранения: Access denied"},
      {"header fails", false, 0, false, {open, header, "closed quietly"}, "Ошибка сохранения: Disk Full"},
      {"body fails", false, 1, false, {open, header, body, "closed quietly"}, "Ошибка сохранения: Disk Full"},
      {"close fails", false, std::nullopt, true, {open, header, body, "close"}, "Ошибка сохранения: I/O error 5"},
      {"open fails with a system error", true, std::nullopt, false, {open},
       std::string("Ошибка сохранения: ") + FakeLogFiles::OpenError().what(), true},
      {"body fails out of memory", false, 1, false, {open, header, body, "closed quietly"},
       std::string("Ошибка сохранения: ") + std::bad_alloc().what(), true},
  };
  exe_.path = "C:\\Tools\\Quorvane.exe";
  for (const Case& c : cases) {
    FakeLogFiles files;
    files.log.messages = &widgets_.messages;
    files.failOpen = c.failOpen;
    files.failingWrite = c.failingWrite;
    files.failClose = c.failClose;
    files.runtimeErrors = c.runtimeErrors;
    platform_.Put(files);
    OpenWindow();
    widgets_.messages.clear();
    Save();
    EXPECT_EQ(files.log.steps, c.steps) << c.what;
    EXPECT_EQ(widgets_.messages, std::vector<std::string>{c.message}) << c.what;
    if (!c.failOpen) {
      EXPECT_EQ(files.log.messagesAtClose, 0u) << c.what << ": closed after the box";
    }
  }
  EXPECT_TRUE(widgets_.errorReports.empty());
}

TEST_F(SaveLogTest, UnknownExecutablePathGoesToTheDefaultErrorReport) {
  FakeLogFiles files;
  files.log.messages = &widgets_.messages;
  platform_.Put(files);
  OpenWindow();
  exe_.failure = "/proc/self/exe: No such file or directory";
  Save();
  EXPECT_TRUE(files.log.steps.empty());
  EXPECT_TRUE(widgets_.messages.empty());
  EXPECT_EQ(widgets_.errorReports, std::vector<std::string>{"/proc/self/exe: No such file or directory."});
}

TEST(FolderOf, CutsAfterTheLastBackslashSlashOrDriveColon) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\Tools\\Quorvane.exe", "C:\\Tools\\"},
      {"C:\\Quorvane.exe", "C:\\"},
      {"C:Quorvane.exe", "C:"},
      {"\\\\server\\share\\bin\\Quorvane.exe", "\\\\server\\share\\bin\\"},
      {"C:\\a/b\\c/Quorvane.exe", "C:\\a/b\\c/"},
      {"C:\\a\\b/Quorvane.exe", "C:\\a\\b/"},
      {"/usr/local/bin/quorvane", "/usr/local/bin/"},
      {"/quorvane", "/"},
      {"Папка\\Программа.exe", "Папка\\"},
      {"quorvane", ""},
      {"", ""},
      {"dir\\", "dir\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::FolderOf(c.path), c.folder) << c.path;
  EXPECT_EQ(LogFilePathIn("C:\\Tools\\"), "C:\\Tools\\SystemInfoLog.txt");
  EXPECT_EQ(LogFilePathIn(""), "SystemInfoLog.txt");
}

}  // namespace

namespace {

// The executable's own path, asked by a copy of a small program in a folder with
// blanks and Cyrillic in its name and started from another current folder.
TEST(ExecutablePathLinux, IsTheRunningFileWhateverTheCurrentFolder) {
  char pattern[] = "/tmp/quorvane-exe-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  const fs::path folder = root / "папка с программой";
  fs::create_directories(folder);
  fs::create_directories(root / "elsewhere");
  const fs::path copy = folder / "quorvane";
  fs::copy_file(QUORVANE_TOOL_print_executable_path, copy);

  const std::string command = "cd '" + (root / "elsewhere").string() + "' && '" + copy.string() + "'";
  FILE* output = popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string printed;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, output) != nullptr) printed += buffer;
  EXPECT_EQ(pclose(output), 0);
  EXPECT_EQ(printed, copy.string());
  EXPECT_EQ(LogFilePathIn(sys::FolderOf(printed)), (folder / "SystemInfoLog.txt").string());
  fs::remove_all(root);
}

}  // namespace
