#pragma once
// The GoogleTest fixture of the suites that need the stand-in tasklist.exe.
#include <gtest/gtest.h>

#include "tests/windows/stand_ins.h"

namespace windows_test {

// A test suite whose tests see the stand-in tasklist.exe, placed for the suite.
class WithFakeTasklist : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tasklist_ = new FakeTasklistInPlace;
    ASSERT_TRUE(tasklist_->Placed());
  }
  static void TearDownTestSuite() {
    delete tasklist_;
    tasklist_ = nullptr;
  }

 private:
  static inline FakeTasklistInPlace* tasklist_ = nullptr;
};

}  // namespace windows_test
