// Prints the path the program finds for its own executable file.
#include <cstdio>

#include "platform/system/executable_path.h"
#include "platform/system/platform_facilities.h"

int main() {
  std::fputs(sys::MakePlatformExecutablePath()->Path().c_str(), stdout);
  return 0;
}
