#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/system/linux/system_error_text.h"
#include "platform/system/log_file.h"

namespace sys {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(SystemErrorText(errno)); }

class LinuxAppendFile final : public AppendFile {
 public:
  // OPENED_LENGTH: the length of a regular file at opening, what a file given up
  // is cut back to; none for anything else (a device, a pipe), which cannot be cut.
  LinuxAppendFile(int fd, std::optional<off_t> openedLength) : fd_(fd), openedLength_(openedLength) {}
  ~LinuxAppendFile() override {
    if (fd_ < 0) return;
    // The save has failed already and says so; a file that cannot be cut back
    // stays as it is.
    if (wrote_ && openedLength_ && ::ftruncate(fd_, *openedLength_) != 0) {
    }
    ::close(fd_);
  }

  // Its own loop, not WriteAll: the file is cut back only once a byte of the
  // block went in, never over what another program appended meanwhile.
  void Write(std::string_view line) override {
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t written = ::write(fd_, line.data() + done, line.size() - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        RaiseLastError();
      }
      wrote_ = wrote_ || written > 0;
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
  std::optional<off_t> openedLength_;
  bool wrote_ = false;
};

class LinuxLogFiles final : public LogFiles {
 public:
  std::unique_ptr<AppendFile> OpenForAppend(const std::string& path) override {
    // O_APPEND without O_TRUNC: an existing file keeps every byte, also one that
    // appears between a check and the creation (there is no separate check).
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) RaiseLastError();
    struct stat facts {};
    std::optional<off_t> openedLength;
    if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode)) openedLength = facts.st_size;
    return std::make_unique<LinuxAppendFile>(fd, openedLength);
  }
};

}  // namespace

LogFiles& LogFiles::Platform() {
  static LinuxLogFiles instance;
  return instance;
}

}  // namespace sys
