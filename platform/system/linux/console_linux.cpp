#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/console.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

int Descriptor(Stream stream) { return stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO; }

// Every byte, also into a descriptor another program made non-blocking (a
// shared terminal, a pipe set so by the reader): a full one is waited on until
// it takes more, not given up.
bool WriteWaiting(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable{fd, POLLOUT, 0};
      if (poll(&writable, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

class LinuxConsole final : public Console {
 public:
  std::vector<std::string> Arguments(int argc, char** argv) override {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
  }

  bool Present(Stream stream) override { return fcntl(Descriptor(stream), F_GETFD) != -1; }

  bool IsTerminal(Stream stream) override { return isatty(Descriptor(stream)) == 1; }

  bool Write(Stream stream, std::string_view text) override { return WriteWaiting(Descriptor(stream), text); }
};

}  // namespace

std::unique_ptr<Console> MakePlatformConsole() { return std::make_unique<LinuxConsole>(); }

}  // namespace sys
