#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "platform/windows/wide_text.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

int main(int argc, char** argv) {
  // Aware of the system density, as Quorvane.exe is: window sizes read from it are
  // then its real pixels, not ones the system scaled for an unaware reader.
  SetProcessDPIAware();
  testing::InitGoogleTest(&argc, argv);
  // The tests' texts are UTF-8, Russian ones among them: a Windows console shows
  // them as such, and gets its own code page back at the end.
  const UINT consoleCodePage = GetConsoleOutputCP();
  if (consoleCodePage != 0) SetConsoleOutputCP(CP_UTF8);
  const RTL_OSVERSIONINFOW os = windows_test::TrueVersion();
  const std::string wine = windows_test::WineVersion();
  if (wine.empty())
    std::printf("Windows tests on Windows %lu.%lu build %lu\n", os.dwMajorVersion, os.dwMinorVersion,
                os.dwBuildNumber);
  else
    std::printf("Windows tests under Wine %s (Windows %lu.%lu build %lu)\n", wine.c_str(), os.dwMajorVersion,
                os.dwMinorVersion, os.dwBuildNumber);
  std::printf("Quorvane.exe under test: %s\n", win::Utf8FromWide(windows_test::QuorvaneExePath()).c_str());
  std::fflush(stdout);
  const int result = RUN_ALL_TESTS();
  // The closing line run-tests.cmd and scripts/test.sh read. A failure outside
  // every test (a suite's set-up, say) counts as one failed.
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  int failed = run.failed_test_count();
  if (result != 0 && failed == 0) failed = 1;
  std::printf("%d passed, %d failed\n", run.successful_test_count(), failed);
  std::fflush(stdout);
  if (consoleCodePage != 0) SetConsoleOutputCP(consoleCodePage);
  return result;
}
