/*
 * Reads a whole regular file up to a byte limit, and gives up on anything else, on a read error or
 * on too much data.
 */
#include "platform/system/linux/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

std::optional<std::string> RegularFileContent(const std::string& path, std::size_t limit) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info{};
  std::optional<std::string> content;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    content.emplace();
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // A read error discards whatever was read so far; interrupted reads are retried.
      if (got < 0) content.reset();
      if (got <= 0) break;
      content->append(buffer, static_cast<std::size_t>(got));
      // With limit 10, an 11-byte file comes in one chunk and is then refused, since 11 > 10.
      if (content->size() > limit) {
        content.reset();
        break;
      }
    }
  }
  close(fd);
  return content;
}

}  // namespace sys
