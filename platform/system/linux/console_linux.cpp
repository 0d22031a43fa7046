#include <unistd.h>

#include "platform/system/console.h"
#include "platform/system/linux/write_all.h"

namespace sys {
namespace {

class LinuxConsole final : public Console {
 public:
  std::vector<std::string> Arguments(int argc, char** argv) override {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
  }

  bool Write(Stream stream, std::string_view text) override {
    return WriteAll(stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO, text);
  }
};

}  // namespace

Console& Console::Platform() {
  static LinuxConsole instance;
  return instance;
}

}  // namespace sys
