#pragma once
// What a screen reader reads of a program: a desktop session's buses of the
// test's own (a private session bus and, on it, at-spi2-core's accessibility bus
// launcher, as a desktop session starts it), and the accessibility tree a
// program serves there.
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/started_program.h"
#include "tests/support/private_bus.h"
#include "tests/support/scratch_linux.h"

struct sd_bus;

namespace testsupport {

// One element of a program's window as the accessibility tree gives it.
struct AccessibleElement {
  std::string name;  // what a screen reader says: a label's text as shown
  int left = 0, top = 0, width = 0, height = 0;  // on the screen
};

class AccessibilityBus {
 public:
  AccessibilityBus();
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // True when the accessibility bus is up and the test is connected to it.
  bool Ready() const { return bus_ != nullptr; }

  // What a program started with it needs to serve its tree here: the session
  // bus, and accessibility on as a screen reader turns it on.
  Environment ForProgram() const;

  // Every element the program with process PID serves, windows and all they
  // hold, depth first; empty while it serves none.
  std::vector<AccessibleElement> ElementsOf(pid_t pid);

 private:
  void Collect(const std::string& owner, const std::string& path, std::vector<AccessibleElement>& elements, int depth);

  ScratchFolder runtime_{"quorvane-runtime"};
  PrivateBus session_;
  pid_t launcher_ = -1;
  sd_bus* bus_ = nullptr;
};

}  // namespace testsupport
