// The wait cursor over the real window while the report waits for its listing
// command, read as the system shows it (GetCursorInfo), and the arrow again after.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "tests/support/windows/fake_tasklist.h"
#include "tests/support/windows/scoped_variable.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"
#include "tests/support/windows/with_fake_tasklist.h"

using windows_test::ScopedVariable;
using windows_test::WaitUntil;

namespace {

// The cursor the system shows: under Wine, the one of the thread in front.
HCURSOR ShownCursor() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0 ? info.hCursor : nullptr;
}

// The fake tasklist.exe waits once it has written its table, until the test
// lets it end.
class BusyCursorWindow : public windows_test::WithFakeTasklist {
 protected:
  const std::wstring pause_ = L"quorvane-busy-" + std::to_wstring(GetCurrentProcessId());
  const windows_test::NamedEvent paused_{pause_ + L"-paused"};
  const windows_test::NamedEvent resume_{pause_ + L"-resume"};
  ScopedVariable pauseTasklist_{L"QUORVANE_FAKE_TASKLIST_PAUSE", pause_};
};

TEST_F(BusyCursorWindow, ShowsTheWaitCursorWhileTasklistRunsAndTheArrowAfter) {
  windows_test::QuorvaneProcess program;
  program.TickOnly({.processes = true});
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
    if (paused_.Wait()) WaitUntil([&] { return (during = ShownCursor()) != before; });
    resume_.Set();
  });
  program.GetReport();
  const bool ended = program.HandlerEnded();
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
  EXPECT_EQ(program.LogLines().back(), "Блокнот.exe                   5120 Console                    1    12 004 КБ");
}

}  // namespace
