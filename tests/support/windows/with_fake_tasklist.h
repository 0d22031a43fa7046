#pragma once
// The GoogleTest fixture of the suites that need the fake tasklist.exe.
#include <gtest/gtest.h>

#include "tests/support/windows/fake_tasklist.h"
#include "tests/support/windows/window_driver.h"

namespace windows_test {

// A test suite whose tests see the fake tasklist.exe (the one beside this test
// program), placed for the suite.
class WithFakeTasklist : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tasklist_ = new FakeTasklist(ToolPath(L"fake_tasklist.exe"));
    ASSERT_TRUE(tasklist_->Placed());
  }
  static void TearDownTestSuite() {
    delete tasklist_;
    tasklist_ = nullptr;
  }

 private:
  static inline FakeTasklist* tasklist_ = nullptr;
};

}  // namespace windows_test
