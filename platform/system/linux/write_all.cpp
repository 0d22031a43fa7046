/*
 * Writes a whole text to a descriptor, looping over partial writes and retrying after EINTR.
 */
#include "platform/system/linux/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace sys {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes would repeat forever, so it counts as failure.
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace sys
