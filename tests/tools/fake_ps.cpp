// Stands in for procps' ps when a test puts it first in PATH under the name ps:
// prints the long table of tests/support/large_tables.h on its standard output,
// whatever its arguments.
//
//   QUORVANE_FAKE_PS_LINES   the number of process lines below the header (default 200000)
//   QUORVANE_FAKE_PS_HALFWAY when set, only the first half of the table's bytes
//                            are written (cut inside a line), then ps kills itself
//
// A write that fails (a full disk) ends it with status 1, as ps ends then.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/large_tables.h"

namespace {

bool WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main() {
  const char* count = std::getenv("QUORVANE_FAKE_PS_LINES");
  const std::size_t lines = count != nullptr ? std::strtoul(count, nullptr, 10) : 200000;
  std::string table = testsupport::PsHeader() + "\n";
  for (std::size_t i = 0; i < lines; ++i) table += testsupport::PsLine(i) + "\n";
  const bool halfway = std::getenv("QUORVANE_FAKE_PS_HALFWAY") != nullptr;
  const std::size_t size = halfway ? table.size() / 2 : table.size();
  // In pieces, as ps writes through its buffer.
  for (std::size_t at = 0; at < size; at += 65536) {
    if (!WriteAll(table.data() + at, std::min<std::size_t>(65536, size - at))) {
      std::fprintf(stderr, "ps: write error: %s\n", std::strerror(errno));
      return 1;
    }
  }
  if (halfway) kill(getpid(), SIGKILL);
  return 0;
}
