// Prints the path the program finds for its own executable file.
#include <cstdio>

#include "platform/system/executable_path.h"

int main() {
  std::fputs(sys::ExecutablePath::Platform().Path().c_str(), stdout);
  return 0;
}
