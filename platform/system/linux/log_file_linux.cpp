#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system/log_file.h"

namespace sys {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(std::strerror(errno)); }

class LinuxAppendFile final : public AppendFile {
 public:
  explicit LinuxAppendFile(int fd) : fd_(fd) {}
  ~LinuxAppendFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view line) override {
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t written = ::write(fd_, line.data() + done, line.size() - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        RaiseLastError();
      }
      done += static_cast<std::size_t>(written);
    }
  }

  void Close() override {
    const int fd = fd_;
    fd_ = -1;
    // The descriptor is gone after close() whatever it answers; only report.
    if (::close(fd) != 0 && errno != EINTR) RaiseLastError();
  }

 private:
  int fd_;
};

class LinuxLogFiles final : public LogFiles {
 public:
  std::unique_ptr<AppendFile> OpenForAppend(const std::string& path) override {
    // O_APPEND without O_TRUNC: an existing file keeps every byte, also one that
    // appears between a check and the creation (there is no separate check).
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) RaiseLastError();
    return std::make_unique<LinuxAppendFile>(fd);
  }
};

}  // namespace

LogFiles& LogFiles::Platform() {
  static LinuxLogFiles instance;
  return instance;
}

}  // namespace sys
