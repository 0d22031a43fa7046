// Faults on the way, through the real Qt window: ps killed half-way through its
// table, a temporary folder that fills up (a small tmpfs of the test's own), and
// the D-Bus connection dropped in the middle of the services' answer, on the
// manager's side and on the program's. Each ends in the program's own message or
// its silent fallback, no file of the user's is touched, and the next click
// works. (The log file's disk full is tested in the unit tests, on /dev/full.)
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tests/support/qt_window_test.h"
#include "tests/support/fake_ps.h"
#include "tests/support/child_process.h"
#include "tests/support/private_bus.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FakePs;
using testsupport::PsTable;
using testsupport::QtWindowTest;
using testsupport::ScopedVariable;
using testsupport::ScratchFolder;
using Strings = std::vector<std::string>;

const std::string kProcesses = "=== Активные процессы ===";
const std::string kServices = "=== Активные службы ===";
const std::string kUsersName = "processes.txt";
const std::string kUsersBytes("мои заметки\r\n\0\xFF", 25);

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The table's text, LF after each line, cut after SIZE bytes, in lines: the
// whole lines and what there is of the cut one.
Strings FirstBytesOf(const Strings& table, std::size_t size) {
  Strings lines;
  std::size_t at = 0;
  for (const std::string& line : table) {
    if (at >= size) break;
    lines.push_back(line.substr(0, size - at));
    at += line.size() + 1;
  }
  return lines;
}

std::size_t TextSize(const Strings& table) {
  std::size_t size = 0;
  for (const std::string& line : table) size += line.size() + 1;
  return size;
}

class FaultWindow : public QtWindowTest {
 protected:
  // The temporary folder holds a file of the user's named like the program's.
  void SetUp() override {
    std::ofstream(temp_.path() / kUsersName, std::ios::binary) << kUsersBytes;
    QtWindowTest::SetUp();
  }
  void ExpectOnlyTheUsersFileIn(const ScratchFolder& folder) {
    EXPECT_EQ(folder.Names(), Strings{kUsersName});
    EXPECT_EQ(FileBytes(folder.path() / kUsersName), kUsersBytes);
  }

  ScratchFolder temp_{"quorvane-temp"};
  ScopedVariable useTemp_{"TEMP", temp_.str()};
};

// A ps killed half-way did not list every process: the whole lines it wrote
// stay, its cut last line goes, and the section ends with the failure.
TEST_F(FaultWindow, PsKilledHalfWayLeavesWhatItWroteAndNoFileOfOurs) {
  TickOnly({.processes = true});
  const Strings table = PsTable(200000);
  {
    FakePs ps(200000, /*halfway=*/true);
    GetReport();
    Strings half = FirstBytesOf(table, TextSize(table) / 2);
    ASSERT_GT(half.size(), 90000u);
    ASSERT_NE(half.back(), table[half.size() - 1]) << "the cut falls between two lines";
    half.back() = "Ошибка запуска ps";
    EXPECT_EQ(SectionLines(kProcesses), half);
    ExpectOnlyTheUsersFileIn(temp_);
  }
  // The next report, with ps whole again.
  FakePs ps(200000);
  GetReport();
  EXPECT_EQ(SectionLines(kProcesses), table);
  ExpectOnlyTheUsersFileIn(temp_);
}

// A tmpfs of the test's own as TEMP, mounted for one case. CI runs as root; an
// ordinary user cannot mount, and the test says so and is skipped.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const std::string& options) {
    if (mount("quorvane-test", folder_.str().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
      mounted_ = true;
    else
      error_ = errno;
  }
  ~SmallTmpfs() {
    if (mounted_) umount2(folder_.str().c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  std::string Why() const { return std::generic_category().message(error_); }
  const ScratchFolder& Folder() const { return folder_; }

 private:
  ScratchFolder folder_{"quorvane-tmpfs"};
  bool mounted_ = false;
  int error_ = 0;
};

TEST_F(FaultWindow, ATemporaryFolderThatFillsUpGivesWhatFitOrTheStartFailure) {
  struct Case {
    const char* what;
    std::string options;
    std::size_t usersSize;  // the user's file, sized to fill what the case leaves
    Strings expected;       // the section; {"?"}: the table's first lines, then the failure
  };
  const std::vector<Case> cases = {
      {"fills up while ps writes", "size=256k", 0, {"?"}},
      // ps fails on its first write and ends with an error having written nothing.
      {"full before ps writes", "size=256k", 256 * 1024, {"Ошибка запуска ps"}},
      {"no room for one more file", "size=1m,nr_inodes=2", 0, {"Ошибка запуска ps"}},
  };
  const Strings table = PsTable(200000);
  FakePs ps(200000);
  TickOnly({.processes = true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallTmpfs tmpfs(c.options + ",mode=0700");
    if (!tmpfs.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (" << tmpfs.Why() << "); run as root";
    const fs::path users = tmpfs.Folder().path() / kUsersName;
    std::string usersBytes = kUsersBytes;
    usersBytes.resize(std::max(c.usersSize, kUsersBytes.size()), 'x');
    std::ofstream(users, std::ios::binary) << usersBytes;
    ASSERT_EQ(FileBytes(users), usersBytes) << "the user's file did not fit";

    ScopedVariable temp("TEMP", tmpfs.Folder().str());
    GetReport();
    const Strings section = SectionLines(kProcesses);
    if (c.expected == Strings{"?"}) {
      // What fit of the table, whole lines from its start, then the failure: ps
      // could not write the rest, and a cut last line is not shown as a process.
      ASSERT_GT(section.size(), 1000u);
      ASSERT_LT(section.size(), table.size());
      EXPECT_TRUE(std::equal(section.begin(), section.end() - 1, table.begin()));
      EXPECT_EQ(section.back(), "Ошибка запуска ps");
    } else {
      EXPECT_EQ(section, c.expected);
    }
    EXPECT_EQ(tmpfs.Folder().Names(), Strings{kUsersName});
    EXPECT_TRUE(FileBytes(users) == usersBytes) << "the user's file changed";
  }
  // And with room again, the whole table.
  GetReport();
  EXPECT_EQ(SectionLines(kProcesses), table);
  ExpectOnlyTheUsersFileIn(temp_);
}

// Two places the connection can break in the middle of the services' answer:
// the manager's end (the bus then tells the program no answer will come) and the
// program's own (the system's text for a connection reset).
TEST_F(FaultWindow, TheBusConnectionDroppedMidReplyGivesTheErrorLineAndTheNextReportWorks) {
  TickOnly({.services = true});
  const std::string prefix = "Ошибка получения списка служб: ";
  {
    testsupport::PrivateBus bus;
    bus.ServeManager({"--generate", "10000", "--die-mid-reply"});
    ScopedVariable systemBus("DBUS_SYSTEM_BUS_ADDRESS", bus.Address());
    GetReport();
    EXPECT_EQ(bus.ManagerSays(), "cut") << "the answer went out whole";
    const Strings section = SectionLines(kServices);
    ASSERT_EQ(section.size(), 1u);
    EXPECT_TRUE(section[0].starts_with(prefix)) << section[0];
    EXPECT_GT(section[0].size(), prefix.size() + 10) << section[0];
  }
  {
    testsupport::PrivateBus bus;
    bus.ServeManager({"--generate", "10000"});
    ScratchFolder sockets("quorvane-relay");
    const std::string relayPath = sockets.str() + "/bus";
    // Well past the greeting and the name's announcement, well before the end
    // of an answer of 10,000 services (over a mebibyte).
    testsupport::ChildProcess relay({QUORVANE_TOOL_cutting_relay, relayPath, bus.Address(), "65536"});
    ASSERT_EQ(relay.ReadLine(), "ready");
    ScopedVariable systemBus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + relayPath);
    GetReport();
    EXPECT_EQ(relay.ReadLine(), "cut");
    EXPECT_EQ(SectionLines(kServices), Strings{prefix + std::generic_category().message(ECONNRESET)});

    // The next report, straight to the bus.
    ScopedVariable straight("DBUS_SYSTEM_BUS_ADDRESS", bus.Address());
    GetReport();
    const Strings section = SectionLines(kServices);
    ASSERT_EQ(section.size(), 10002u);
    EXPECT_EQ(section[0], "Найдено активных служб: 10000");
  }
  ExpectOnlyTheUsersFileIn(temp_);
}

}  // namespace
