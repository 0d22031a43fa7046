#include "platform/system/linux/file_lock.h"

#include <fcntl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

namespace sys {

bool LockWholeFile(int fd, std::chrono::milliseconds patience) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, l_len 0: to any end
  // F_OFD_SETLKW cannot be given a time limit; asked again and again instead,
  // briefly at first, as a save of a short log ends within a few milliseconds.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::chrono::milliseconds pause(1);
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return false;
    const int busy = errno;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = busy;
      return false;
    }
    const timespec wait{0, static_cast<long>(std::chrono::nanoseconds(pause).count())};
    ::nanosleep(&wait, nullptr);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace sys
