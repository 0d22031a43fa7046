#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv) {
  // Aware of the system density, as Quorvane.exe is: window sizes read from it are
  // then its real pixels, not ones the system scaled for an unaware reader.
  SetProcessDPIAware();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
