#pragma once
// A terminal of the test's own (a pseudo-terminal's master side, held open for
// the test's length), for checks of what a program does when it meets one.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class PseudoTerminal {
 public:
  PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
      if (const char* name = ptsname(master_)) name_ = name;
    }
  }
  ~PseudoTerminal() {
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The terminal's device path; empty when none could be made.
  const std::string& Name() const { return name_; }

  // What has been written to the terminal so far and not yet read, as the
  // terminal hands it on (its line discipline turns LF into CR LF).
  std::string Pending() {
    std::string text;
    char buffer[4096];
    for (;;) {
      pollfd readable{master_, POLLIN, 0};
      if (poll(&readable, 1, 0) <= 0 || (readable.revents & POLLIN) == 0) break;
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  int master_;
  std::string name_;
};

}  // namespace testsupport
