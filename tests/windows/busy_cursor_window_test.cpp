// The wait cursor over the real window while the report waits for its listing
// command, read as the system shows it (GetCursorInfo), and the arrow again after.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <thread>

#include "tests/windows/stand_ins.h"
#include "tests/windows/under_wine.h"
#include "tests/windows/window_driver.h"

namespace fs = std::filesystem;
using windows_test::ScopedVariable;
using windows_test::WaitUntil;

namespace {

// The cursor the system shows: under Wine, the one of the thread in front.
HCURSOR ShownCursor() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0 ? info.hCursor : nullptr;
}

class BusyCursorWindow : public windows_test::WithFakeTasklist {
 protected:
  void SetUp() override {
    fs::remove_all(hold_);
    fs::create_directories(hold_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(hold_, ignored);
  }

  const fs::path hold_ = fs::temp_directory_path() / L"quorvane-hold";
  ScopedVariable holdTasklist_{L"QUORVANE_FAKE_TASKLIST_HOLD", hold_.wstring()};
};

TEST_F(BusyCursorWindow, ShowsTheWaitCursorWhileTasklistRunsAndTheArrowAfter) {
  windows_test::QuorvaneProcess program;
  program.SetChecked("CheckBox2", true);
  program.BringToFront();
  RECT button{};
  ASSERT_TRUE(GetWindowRect(program.Control("Button1"), &button));
  ASSERT_TRUE(SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2));
  ASSERT_TRUE(WaitUntil([] { return ShownCursor() != nullptr; }));
  const HCURSOR before = ShownCursor();

  // While tasklist.exe is held the program waits inside the click's handler:
  // what shows then is what the handler set before starting it.
  HCURSOR during = before;
  std::thread watcher([&] {
    if (WaitUntil([&] { return fs::exists(hold_ / L"running"); }))
      WaitUntil([&] { return (during = ShownCursor()) != before; });
    CloseHandle(CreateFileW((hold_ / L"go").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  });
  const bool ended = program.GetReport();
  watcher.join();
  ASSERT_TRUE(ended);
  EXPECT_NE(during, before) << "the cursor did not change while the report was made";
  EXPECT_TRUE(WaitUntil([&] { return ShownCursor() == before; })) << "the cursor did not change back";
  // Windows shares its own cursors between processes, so they can be told apart
  // here; Wine gives each process cursors of its own, which another cannot read.
  if (!windows_test::UnderWine()) {
    EXPECT_EQ(before, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(during, LoadCursorW(nullptr, IDC_WAIT));
  }
  EXPECT_EQ(program.MemoLines().back(), "Блокнот.exe                   5120 Console                    1    12 004 КБ");
}

}  // namespace
