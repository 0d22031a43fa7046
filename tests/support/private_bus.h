#pragma once
// A D-Bus bus of the test's own (dbus-daemon on a fresh address) and, on it, the
// fake of systemd's manager (tests/tools/fake_systemd), both ended with the
// object.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testsupport {

class PrivateBus {
 public:
  PrivateBus() : daemon_({"dbus-daemon", "--session", "--nofork", "--print-address"}), address_(daemon_.ReadLine()) {}
  const std::string& Address() const { return address_; }

  // Serves the fake manager on this bus until the bus is destroyed.
  void ServeManager(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {QUORVANE_TOOL_fake_systemd, address_});
    manager_.emplace(arguments);
    ASSERT_EQ(manager_->ReadLine(), "ready");
  }
  // The manager's next line of output, after "ready".
  std::string ManagerSays() { return manager_ ? manager_->ReadLine() : std::string(); }

 private:
  ChildProcess daemon_;
  std::string address_;
  std::optional<ChildProcess> manager_;
};

}  // namespace testsupport
