#include <unistd.h>

#include <cerrno>

#include "platform/system/console.h"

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
    const int descriptor = stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!text.empty()) {
      const ssize_t written = write(descriptor, text.data(), text.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }
};

}  // namespace

Console& Console::Platform() {
  static LinuxConsole instance;
  return instance;
}

}  // namespace sys
