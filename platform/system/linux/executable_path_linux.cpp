/*
 * Finds the running executable's path by reading the /proc/self/exe link, enlarging the buffer
 * until the whole target fits.
 */
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/exception.h"
#include "platform/system/executable_path.h"
#include "platform/system/linux/system_error_text.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

class LinuxExecutablePath final : public ExecutablePath {
 public:
  std::string Path() override {
    std::string buffer(256, '\0');
    for (;;) {
      // readlink writes no terminating null and returns the number of bytes it stored. It cuts a
      // longer target without reporting an error.
      const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
      // Fails, for example, when /proc is not mounted; the errno text goes into the Exception.
      if (length < 0) throw Exception(std::string("/proc/self/exe: ") + SystemErrorText(errno));
      // A result that fills the buffer may have been cut: try again with more room.
      if (static_cast<std::size_t>(length) < buffer.size()) {
        buffer.resize(static_cast<std::size_t>(length));
        return buffer;
      }
      // The size doubles, 256 then 512 then 1024, until a read comes back shorter than the buffer.
      buffer.resize(buffer.size() * 2);
    }
  }
};

}  // namespace

std::unique_ptr<ExecutablePath> MakePlatformExecutablePath() { return std::make_unique<LinuxExecutablePath>(); }

}  // namespace sys
