// Stands in for procps' ps when a test puts it first in PATH under the name ps:
// prints the long table of tests/support/large_tables.h on its standard output,
// whatever its arguments.
//
//   QUORVANE_FAKE_PS_LINES   the number of process lines below the header (default 200000)
//   QUORVANE_FAKE_PS_HALFWAY when set, only the first half of the table's bytes
//                            are written (cut inside a line), then ps kills itself
//   QUORVANE_FAKE_PS_SILENT  when set, nothing is written, not even the header
//   QUORVANE_FAKE_PS_MARK    text put before every line, so that two fakes' tables differ
//   QUORVANE_FAKE_PS_EXIT    the status it ends with once written (default 0), as
//                            ps ends with 1 on an option it does not know
//   QUORVANE_FAKE_PS_HOLD    a folder: ps makes the file "running" there first and
//                            waits until a file "go" is there, so a test can look
//                            at the program while its listing command runs
//
// A write that fails (a full disk) ends it with status 1, as ps ends then.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// Tells the test it runs, then waits for its word.
void Hold(const std::filesystem::path& folder) {
  std::ofstream(folder / "running").close();
  while (!std::filesystem::exists(folder / "go")) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

int main() {
  if (const char* hold = std::getenv("QUORVANE_FAKE_PS_HOLD")) Hold(hold);
  const char* status = std::getenv("QUORVANE_FAKE_PS_EXIT");
  const int exitCode = status != nullptr ? std::atoi(status) : 0;
  if (std::getenv("QUORVANE_FAKE_PS_SILENT") != nullptr) return exitCode;
  const char* count = std::getenv("QUORVANE_FAKE_PS_LINES");
  const std::size_t lines = count != nullptr ? std::strtoul(count, nullptr, 10) : 200000;
  const char* markText = std::getenv("QUORVANE_FAKE_PS_MARK");
  const std::string mark = markText != nullptr ? markText : "";
  const auto line = [&mark](std::size_t i) {
    return mark + (i == 0 ? testsupport::PsHeader() : testsupport::PsLine(i - 1)) + "\n";
  };
  std::size_t size = SIZE_MAX;
  if (std::getenv("QUORVANE_FAKE_PS_HALFWAY") != nullptr) {
    size = 0;
    for (std::size_t i = 0; i <= lines; ++i) size += line(i).size();
    size /= 2;
  }
  // Written in pieces as it is made, as ps writes through its buffer: the
  // fake never holds the whole table.
  std::string piece;
  std::size_t written = 0;
  for (std::size_t i = 0; i <= lines && written < size; ++i) {
    piece += line(i);
    if (piece.size() < 65536 && i < lines) continue;
    piece.resize(std::min(piece.size(), size - written));
    if (!WriteAll(piece.data(), piece.size())) {
      std::fprintf(stderr, "ps: write error: %s\n", std::strerror(errno));
      return 1;
    }
    written += piece.size();
    piece.clear();
  }
  if (size != SIZE_MAX) kill(getpid(), SIGKILL);
  return exitCode;
}
