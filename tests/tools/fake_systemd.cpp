// A fake of systemd's manager object on a bus the tests start: it owns the
// name org.freedesktop.systemd1 and answers the unit listing calls from units
// given on its command line, filtering them the way systemd does.
//
//   fake_systemd ADDRESS [--without-patterns] [--fail NAME MESSAGE] [--generate N]
//                [--die-mid-reply] UNIT...
//   UNIT: id|description|load state|active state|sub state
//   --generate N: N running services more, svc-00001 ... (as GeneratedServiceLine
//     words them), listed out of order, each with a stopped unit beside it
//   --die-mid-reply: the first listing's answer is cut off: the part that fits
//     into the connection goes out, then the process ends without the rest. It
//     prints "cut" when the answer was cut, "whole" when it all went out.
//
// It prints "ready" once the name is owned and serves until the bus goes away.
#include <fnmatch.h>
#include <poll.h>
#include <sys/socket.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/large_tables.h"

namespace {

struct Unit {
  std::string id, description, load, active, sub;
};

struct Setup {
  std::vector<Unit> units;
  std::string failName, failMessage;  // when set, every listing fails with this error
  bool dieMidReply = false;
};

Setup setup;

Unit ParseUnit(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    fields.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  fields.resize(5);
  return Unit{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

int ReadStrings(sd_bus_message* message, std::vector<std::string>& out) {
  char** values = nullptr;
  const int result = sd_bus_message_read_strv(message, &values);
  if (result < 0) return result;
  for (char** value = values; value != nullptr && *value != nullptr; ++value) {
    out.emplace_back(*value);
    std::free(*value);
  }
  std::free(values);
  return 0;
}

bool Selected(const Unit& unit, const std::vector<std::string>& states, const std::vector<std::string>& patterns) {
  bool stateMatches = states.empty();
  for (const std::string& state : states)
    if (state == unit.load || state == unit.active || state == unit.sub) stateMatches = true;
  bool patternMatches = patterns.empty();
  for (const std::string& pattern : patterns)
    if (fnmatch(pattern.c_str(), unit.id.c_str(), FNM_NOESCAPE) == 0) patternMatches = true;
  return stateMatches && patternMatches;
}

// Sends what fits of REPLY into a small send buffer without waiting, and ends
// the process with the rest unsent: the bus sees the connection close in the
// middle of the message.
[[noreturn]] void DieMidReply(sd_bus_message* reply) {
  sd_bus* bus = sd_bus_message_get_bus(reply);
  const int fd = sd_bus_get_fd(bus);
  const int small = 4096;
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  sd_bus_send(nullptr, reply, nullptr);
  // Whatever did not fit waits in sd-bus's queue, which asks to write then.
  const bool cut = (sd_bus_get_events(bus) & POLLOUT) != 0;
  std::printf("%s\n", cut ? "cut" : "whole");
  std::fflush(stdout);
  _exit(cut ? 0 : 1);
}

int Reply(sd_bus_message* call, const std::vector<std::string>& states, const std::vector<std::string>& patterns,
          sd_bus_error* error) {
  if (!setup.failName.empty()) return sd_bus_error_set(error, setup.failName.c_str(), setup.failMessage.c_str());
  sd_bus_message* reply = nullptr;
  int result = sd_bus_message_new_method_return(call, &reply);
  if (result < 0) return result;
  result = sd_bus_message_open_container(reply, SD_BUS_TYPE_ARRAY, "(ssssssouso)");
  for (const Unit& unit : setup.units) {
    if (result < 0) break;
    if (!Selected(unit, states, patterns)) continue;
    result = sd_bus_message_append(reply, "(ssssssouso)", unit.id.c_str(), unit.description.c_str(),
                                   unit.load.c_str(), unit.active.c_str(), unit.sub.c_str(), "",
                                   "/org/freedesktop/systemd1/unit/fake", 0u, "", "/");
  }
  if (result >= 0) result = sd_bus_message_close_container(reply);
  if (result >= 0 && setup.dieMidReply) DieMidReply(reply);
  if (result >= 0) result = sd_bus_send(nullptr, reply, nullptr);
  sd_bus_message_unref(reply);
  return result;
}

int ListUnitsByPatterns(sd_bus_message* call, void*, sd_bus_error* error) {
  std::vector<std::string> states, patterns;
  int result = ReadStrings(call, states);
  if (result >= 0) result = ReadStrings(call, patterns);
  if (result < 0) return result;
  return Reply(call, states, patterns, error);
}

int ListUnitsFiltered(sd_bus_message* call, void*, sd_bus_error* error) {
  std::vector<std::string> states;
  const int result = ReadStrings(call, states);
  if (result < 0) return result;
  return Reply(call, states, {}, error);
}

const sd_bus_vtable kFullManager[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("ListUnitsFiltered", "as", "a(ssssssouso)", ListUnitsFiltered, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("ListUnitsByPatterns", "asas", "a(ssssssouso)", ListUnitsByPatterns, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

// The manager of systemd before version 230.
const sd_bus_vtable kOlderManager[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("ListUnitsFiltered", "as", "a(ssssssouso)", ListUnitsFiltered, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

void AddGenerated(std::size_t count) {
  // A stride prime to the count walks every number once, out of order.
  std::size_t stride = 7919;
  while (count % stride == 0 && count > 1) stride += 2;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = (k * stride) % count + 1;
    const std::string name = testsupport::GeneratedServiceName(i);
    setup.units.push_back({name + ".service", testsupport::GeneratedServiceDescription(i), "loaded", "active", "running"});
    setup.units.push_back({name + "-stopped.service", "stopped", "loaded", "inactive", "dead"});
  }
}

int Die(const char* what, int result) {
  std::fprintf(stderr, "fake_systemd: %s: %s\n", what, std::strerror(-result));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fake_systemd ADDRESS [--without-patterns] [--fail NAME MESSAGE] UNIT...\n");
    return 2;
  }
  const sd_bus_vtable* manager = kFullManager;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--without-patterns") {
      manager = kOlderManager;
    } else if (argument == "--generate" && i + 1 < argc) {
      AddGenerated(std::strtoul(argv[++i], nullptr, 10));
    } else if (argument == "--die-mid-reply") {
      setup.dieMidReply = true;
    } else if (argument == "--fail" && i + 2 < argc) {
      setup.failName = argv[++i];
      setup.failMessage = argv[++i];
    } else {
      setup.units.push_back(ParseUnit(argument));
    }
  }

  sd_bus* bus = nullptr;
  int result = sd_bus_new(&bus);
  if (result < 0) return Die("sd_bus_new", result);
  if ((result = sd_bus_set_address(bus, argv[1])) < 0) return Die("address", result);
  if ((result = sd_bus_set_bus_client(bus, 1)) < 0) return Die("client", result);
  if ((result = sd_bus_start(bus)) < 0) return Die("connect", result);
  result = sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/systemd1", "org.freedesktop.systemd1.Manager",
                                    manager, nullptr);
  if (result < 0) return Die("object", result);
  if ((result = sd_bus_request_name(bus, "org.freedesktop.systemd1", 0)) < 0) return Die("name", result);

  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    result = sd_bus_process(bus, nullptr);
    if (result < 0) break;  // the bus has gone
    if (result > 0) continue;
    if (sd_bus_wait(bus, UINT64_MAX) < 0) break;
  }
  sd_bus_flush_close_unref(bus);
  return 0;
}
