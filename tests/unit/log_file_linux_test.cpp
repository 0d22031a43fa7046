// The Linux log file as two saves and other programs meet it: a second save
// waits for the first, a bounded time, and a save given up takes back its own
// bytes and nothing else.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/log_file.h"
#include "platform/system/platform_facilities.h"
#include "tests/support/scratch_linux.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ScratchFolder;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
  std::ofstream(path, std::ios::binary | std::ios::out | mode) << bytes;
}

std::unique_ptr<sys::AppendFile> Open(const fs::path& path) { return sys::MakePlatformLogFiles()->OpenForAppend(path); }

TEST(LinuxLogFile, AFileGivenUpLosesItsOwnBytesAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> meanwhile;  // another program, while the block is written
    std::string expected;
  };
  const std::string earlier = "EARLIER BLOCK\r\n";
  const std::vector<Case> cases = {
      {"nobody else", [](const fs::path&) {}, earlier},
      {"another program appends",
       [](const fs::path& path) { WriteFile(path, "OTHER PROGRAM'S BLOCK\r\n", std::ios::app); },
       earlier + "OUR PART" + "OTHER PROGRAM'S BLOCK\r\n"},
      // Rotated away: never lengthened again with zero bytes.
      {"the file is emptied", [](const fs::path& path) { WriteFile(path, ""); }, ""},
      {"the file is shortened", [](const fs::path& path) { fs::resize_file(path, 5); }, "EARLI"},
  };
  ScratchFolder folder("quorvane-log-file");
  const fs::path path = folder.path() / "SystemInfoLog.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(path, earlier);
    std::unique_ptr<sys::AppendFile> file = Open(path);
    file->Write("OUR PART");
    c.meanwhile(path);
    file.reset();  // given up, as a failed write gives it up
    EXPECT_EQ(ReadFile(path), c.expected);
  }
}

TEST(LinuxLogFile, ASecondSaveWaitsForTheFirstAndWritesAfterIt) {
  ScratchFolder folder("quorvane-log-file");
  const fs::path path = folder.path() / "SystemInfoLog.txt";
  std::unique_ptr<sys::AppendFile> first = Open(path);
  first->Write("first, ");
  std::thread second([&path] {
    std::unique_ptr<sys::AppendFile> file = Open(path);
    file->Write("second\r\n");
    file->Close();
  });
  // Long enough for a second save that did not wait to have written.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadFile(path), "first, ");
  first->Write("whole\r\n");
  first->Close();
  second.join();
  EXPECT_EQ(ReadFile(path), "first, whole\r\nsecond\r\n");
}

TEST(LinuxLogFile, ASaveHeldUpBeyondItsPatienceFailsHavingWrittenNothing) {
  ScratchFolder folder("quorvane-log-file");
  const fs::path path = folder.path() / "SystemInfoLog.txt";
  std::unique_ptr<sys::AppendFile> first = Open(path);
  first->Write("first");
  const auto start = std::chrono::steady_clock::now();
  try {
    Open(path);
    ADD_FAILURE() << "the second open did not fail";
  } catch (const sys::EInOutError& error) {
    EXPECT_STREQ(error.what(), "Resource temporarily unavailable");
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, sys::LogFiles::kBusyPatience);
  first->Close();
  EXPECT_EQ(ReadFile(path), "first");
}

}  // namespace
