#pragma once
// The GoogleTest fixture of the suites that need the fake tasklist.exe.
#include <gtest/gtest.h>

#include "tests/support/windows/fake_tasklist.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

namespace windows_test {

// A test suite whose tests see the fake tasklist.exe (the one beside this test
// program), placed for the suite. Where it cannot be put where the listing finds
// it, the suite fails under Wine (the test scripts set Wine up for it) and is
// skipped on Windows, whose system folder the tests leave alone.
class WithFakeTasklist : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tasklist_ = new FakeTasklist(ToolPath(L"fake_tasklist.exe"));
    if (tasklist_->Placed()) return;
    if (UnderWine()) FAIL() << tasklist_->Problem();
    GTEST_SKIP() << tasklist_->Problem();
  }
  static void TearDownTestSuite() {
    delete tasklist_;
    tasklist_ = nullptr;
  }

 private:
  static inline FakeTasklist* tasklist_ = nullptr;
};

}  // namespace windows_test
