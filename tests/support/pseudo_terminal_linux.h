#pragma once
// A terminal of the test's own (a pseudo-terminal's master side, held open for
// the test's length), for checks of what a program does when it meets one.
#include <fcntl.h>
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

 private:
  int master_;
  std::string name_;
};

}  // namespace testsupport
