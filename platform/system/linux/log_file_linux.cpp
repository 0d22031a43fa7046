#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/system/linux/file_lock.h"
#include "platform/system/linux/system_error_text.h"
#include "platform/system/log_file.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

[[noreturn]] void RaiseError(int code) { throw EInOutError(SystemErrorText(code)); }

[[noreturn]] void RaiseLastError() { RaiseError(errno); }

class LinuxAppendFile final : public AppendFile {
 public:
  // START: the file's length once it was ours, where this file's bytes begin.
  LinuxAppendFile(int fd, off_t start) : fd_(fd), start_(start) {}
  ~LinuxAppendFile() override {
    if (fd_ < 0) return;
    // The save has failed already and says so; a file that cannot be cut back
    // stays as it is.
    CutBack();
    ::close(fd_);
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
      written_ += written;
    }
  }

  void Close() override {
    const int fd = fd_;
    fd_ = -1;
    // The descriptor is gone after close() whatever it answers; only report.
    if (::close(fd) != 0 && errno != EINTR) RaiseLastError();
  }

 private:
  // Still under the lock, so no other copy of the program wrote meanwhile; a
  // program that takes no lock may have, and then nothing is cut. True when the
  // file is as it was before this save.
  bool CutBack() {
    if (written_ == 0) return true;
    struct stat facts {};
    if (::fstat(fd_, &facts) != 0 || facts.st_size != start_ + written_) return false;
    return ::ftruncate(fd_, start_) == 0;
  }

  int fd_;
  off_t start_;
  off_t written_ = 0;
};

// Closes the descriptor and raises CODE's text.
[[noreturn]] void GiveUp(int fd, int code) {
  ::close(fd);
  RaiseError(code);
}

class LinuxLogFiles final : public LogFiles {
 public:
  std::unique_ptr<AppendFile> OpenForAppend(const std::string& path) override {
    // O_APPEND without O_TRUNC: an existing file keeps every byte, also one that
    // appears between a check and the creation (there is no separate check).
    // A link is not followed: in a folder others may write to, it could point
    // this user's save at any file of theirs. A named pipe is opened without
    // waiting for a reader, a terminal without becoming ours.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) RaiseLastError();
    struct stat facts {};
    if (::fstat(fd, &facts) != 0) GiveUp(fd, errno);
    // Only a regular file holds blocks; nothing goes to a pipe or a device.
    if (!S_ISREG(facts.st_mode)) GiveUp(fd, EPERM);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) GiveUp(fd, errno);
    if (!LockWholeFile(fd, kBusyPatience)) GiveUp(fd, errno);
    // The length once no other save writes, where this block will begin.
    if (::fstat(fd, &facts) != 0) GiveUp(fd, errno);
    try {
      return std::make_unique<LinuxAppendFile>(fd, facts.st_size);
    } catch (...) {
      ::close(fd);
      throw;
    }
  }
};

}  // namespace

std::unique_ptr<LogFiles> MakePlatformLogFiles() { return std::make_unique<LinuxLogFiles>(); }

}  // namespace sys
