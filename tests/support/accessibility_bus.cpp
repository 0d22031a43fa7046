/*
 * Starts a private accessibility bus for one test and reads the elements a given program publishes
 * on it. The constructor spawns the at-spi bus launcher against the session bus behind session_
 * and waits until the launcher owns its name. It then switches accessibility on, asks for the
 * accessibility bus's address and connects bus_ to it. ElementsOf walks the registry's children,
 * keeps those whose connection belongs to the given process, and Collect flattens each one's tree
 * depth-first. ForProgram gives a started program the same session bus and runtime folder, so it
 * registers on this bus.
 */
#include "tests/support/accessibility_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <QTest>
#include <memory>

#include "tests/support/x_user.h"

namespace testsupport {
namespace {

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRoot = "/org/a11y/atspi/accessible/root";

// Lets a Message drop its reference to the sd-bus message when it goes out of scope, so no caller
// has to unref replies itself.
struct MessageFree {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageFree>;

// A method's answer, or null when the call failed.
template <class... Arguments>
Message Call(sd_bus* bus, const std::string& owner, const std::string& path, const char* interface,
             const char* method, const char* types, Arguments... arguments) {
  // The error is freed on both success and failure; only a call that returned a non-negative
  // result hands its reply on.
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const int result =
      sd_bus_call_method(bus, owner.c_str(), path.c_str(), interface, method, &error, &reply, types, arguments...);
  sd_bus_error_free(&error);
  return Message(result >= 0 ? reply : nullptr);
}

sd_bus* Connect(const std::string& address) {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return nullptr;
  // sd_bus_set_bus_client(1) makes this a client of the existing bus at the address. Any failing
  // step unrefs the half-made connection, so callers only have to test for null.
  if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
    sd_bus_unref(bus);
    return nullptr;
  }
  return bus;
}

// The (owner, path) pairs of an element's children.
std::vector<std::pair<std::string, std::string>> Children(sd_bus* bus, const std::string& owner,
                                                          const std::string& path) {
  std::vector<std::pair<std::string, std::string>> children;
  const Message reply = Call(bus, owner, path, kAccessible, "GetChildren", "");
  // GetChildren answers an array of (owner, path) structs. A failed call or a reply of another
  // shape gives an empty list, which ends the walk below that element.
  if (!reply || sd_bus_message_enter_container(reply.get(), 'a', "(so)") < 0) return children;
  const char* childOwner = nullptr;
  const char* childPath = nullptr;
  // sd_bus_message_read returns 0 at the array's end and a negative value on error; either stops
  // the loop.
  while (sd_bus_message_read(reply.get(), "(so)", &childOwner, &childPath) > 0)
    children.emplace_back(childOwner, childPath);
  return children;
}

}  // namespace

AccessibilityBus::AccessibilityBus() {
  // The launcher keeps its bus's socket in the runtime folder, which must be the user's alone.
  chmod(runtime_.str().c_str(), 0700);
  // As a desktop session starts it, in a process group of its own so that its
  // bus and registry end with it; its settings kept in memory, away from the user's.
  Environment added = ForProgram();
  added.emplace_back("GSETTINGS_BACKEND", "memory");
  CStringArray environment = ProgramEnvironment(added);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of 0 puts the launcher in a new group whose id is its own pid; the
  // destructor's kill(-launcher_) relies on this to reach the bus and registry it starts.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  char program[] = "/usr/libexec/at-spi-bus-launcher";
  char immediately[] = "--launch-immediately";
  char* argv[] = {program, immediately, nullptr};
  // posix_spawn reports failure through its return value, so launcher_ is set to -1 here to mark
  // that nothing was started.
  if (posix_spawn(&launcher_, program, &actions, &attributes, argv, environment.get()) != 0) launcher_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (launcher_ < 0) return;

  sd_bus* session = Connect(session_.Address());
  if (session == nullptr) return;
  // Asked only once the launcher holds its name: a call before would have the
  // session bus start another launcher of its own.
  const auto launched = [session] {
    const Message reply = Call(session, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", "s", "org.a11y.Bus");
    int has = 0;
    return reply && sd_bus_message_read(reply.get(), "b", &has) > 0 && has != 0;
  };
  std::string address;
  // If the name has no owner within kPatienceMs, address stays empty, bus_ stays null and
  // ElementsOf returns nothing.
  if (QTest::qWaitFor(launched, kPatienceMs)) {
    // Accessibility on, as a screen reader turns it on.
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_set_property(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status", "IsEnabled", &error, "b", 1);
    sd_bus_error_free(&error);
    const Message reply = Call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", "");
    const char* text = nullptr;
    if (reply && sd_bus_message_read(reply.get(), "s", &text) > 0) address = text;
  }
  // The session connection is only needed for this setup; later queries all go through bus_.
  sd_bus_flush_close_unref(session);
  if (!address.empty()) bus_ = Connect(address);
}

AccessibilityBus::~AccessibilityBus() {
  if (bus_ != nullptr) sd_bus_flush_close_unref(bus_);
  // Skipped when the launcher could not be spawned, since launcher_ is -1 then.
  if (launcher_ > 0) {
    kill(-launcher_, SIGTERM);
    waitpid(launcher_, nullptr, 0);
  }
}

Environment AccessibilityBus::ForProgram() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", session_.Address()}, {"XDG_RUNTIME_DIR", runtime_.str()}};
}

std::vector<AccessibleElement> AccessibilityBus::ElementsOf(pid_t pid) {
  std::vector<AccessibleElement> elements;
  if (bus_ == nullptr) return elements;
  // The registry knows every program that serves a tree; the bus knows whose it is.
  for (const auto& [owner, path] : Children(bus_, kRegistry, kRoot)) {
    const Message reply = Call(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "GetConnectionUnixProcessID", "s", owner.c_str());
    std::uint32_t owners = 0;
    // A registry child whose owner's pid cannot be read is skipped, like one from another process.
    if (reply && sd_bus_message_read(reply.get(), "u", &owners) > 0 && static_cast<pid_t>(owners) == pid)
      Collect(owner, path, elements, 0);
  }
  return elements;
}

void AccessibilityBus::Collect(const std::string& owner, const std::string& path,
                               std::vector<AccessibleElement>& elements, int depth) {
  AccessibleElement element;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  char* name = nullptr;
  // If Name cannot be read, the element keeps an empty name but is still recorded.
  if (sd_bus_get_property_string(bus_, owner.c_str(), path.c_str(), kAccessible, "Name", &error, &name) >= 0) {
    element.name = name;
    free(name);
  }
  sd_bus_error_free(&error);
  // ATSPI_COORD_TYPE_SCREEN
  const Message extents = Call(bus_, owner, path, "org.a11y.atspi.Component", "GetExtents", "u", 0u);
  if (extents)
    sd_bus_message_read(extents.get(), "(iiii)", &element.left, &element.top, &element.width, &element.height);
  elements.push_back(element);
  // Elements deeper than 30 levels are recorded, but their children are not visited, which bounds
  // the recursion on very deep or looping trees: an element at depth 31 ends its branch.
  if (depth > 30) return;
  for (const auto& [childOwner, childPath] : Children(bus_, owner, path))
    Collect(childOwner, childPath, elements, depth + 1);
}

}  // namespace testsupport
