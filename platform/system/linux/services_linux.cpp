#include "platform/system/linux/services_linux.h"

#include <langinfo.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exception.h"
#include "common/text_encoding.h"
#include "platform/system/linux/locale_text.h"
#include "platform/system/linux/system_error_text.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

constexpr const char* kDestination = "org.freedesktop.systemd1";
constexpr const char* kPath = "/org/freedesktop/systemd1";
constexpr const char* kManager = "org.freedesktop.systemd1.Manager";
constexpr std::string_view kSuffix = ".service";

// A message from the other end of the bus is UTF-8, as D-Bus requires; one sd-bus
// made here from an errno is the C library's, in the locale's character set.
std::string BusErrorText(const char* message) {
  const std::string_view text(message);
  if (ValidUtf8Prefix(text) == text.size()) return std::string(text);
  return LocaleTextToUtf8(text, nl_langinfo(CODESET));
}

[[noreturn]] void Fail(int result) { throw Exception(SystemErrorText(-result)); }

// A user on a machine without systemd, or in a container without the system
// bus, learns which of the two is missing; the system's reason follows.
[[noreturn]] void FailToConnect(int result) {
  throw Exception("нет связи с системной шиной D-Bus, через которую systemd сообщает о службах (" +
                  SystemErrorText(-result) + ")");
}

// The bus answers for a manager that is not there: nobody owns its name, or the
// bus could not start it (where systemd is not the init system, its activation
// file on the system bus runs /bin/false).
bool NoManager(const sd_bus_error& error) {
  return sd_bus_error_has_names(&error, SD_BUS_ERROR_SERVICE_UNKNOWN, SD_BUS_ERROR_NAME_HAS_NO_OWNER) ||
         std::string_view(error.name).starts_with("org.freedesktop.DBus.Error.Spawn.");
}

// sd-bus's own description when it has one, otherwise the text of the errno.
[[noreturn]] void Fail(const sd_bus_error& error, int result) {
  if (!sd_bus_error_is_set(&error) || error.message == nullptr || *error.message == '\0') Fail(result);
  if (NoManager(error))
    throw Exception("на системной шине D-Bus нет systemd, который сообщает о службах (" +
                    BusErrorText(error.message) + ")");
  throw Exception(BusErrorText(error.message));
}

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;

struct MessageReleaser {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageReleaser>;

class BusError {
 public:
  BusError() = default;
  ~BusError() { sd_bus_error_free(&error_); }
  BusError(const BusError&) = delete;
  BusError& operator=(const BusError&) = delete;
  sd_bus_error* get() { return &error_; }
  const sd_bus_error& operator*() const { return error_; }

 private:
  sd_bus_error error_ = SD_BUS_ERROR_NULL;
};

Bus Connect(const std::string& address) {
  sd_bus* bus = nullptr;
  if (address.empty()) {
    const int result = sd_bus_open_system(&bus);
    if (result < 0) FailToConnect(result);
    return Bus(bus);
  }
  int result = sd_bus_new(&bus);
  if (result < 0) Fail(result);
  Bus owned(bus);
  if ((result = sd_bus_set_address(bus, address.c_str())) < 0) Fail(result);
  if ((result = sd_bus_set_bus_client(bus, 1)) < 0) Fail(result);
  if ((result = sd_bus_start(bus)) < 0) FailToConnect(result);
  return owned;
}

// ListUnitsByPatterns came with systemd 230; before it only the state filter exists,
// and the unit type is filtered here.
Message ListRunningServiceUnits(sd_bus* bus) {
  sd_bus_message* reply = nullptr;
  BusError error;
  int result = sd_bus_call_method(bus, kDestination, kPath, kManager, "ListUnitsByPatterns", error.get(), &reply,
                                  "asas", 1, "running", 1, "*.service");
  if (result < 0 && sd_bus_error_has_name(error.get(), SD_BUS_ERROR_UNKNOWN_METHOD)) {
    BusError older;
    result = sd_bus_call_method(bus, kDestination, kPath, kManager, "ListUnitsFiltered", older.get(), &reply, "as", 1,
                                "running");
    if (result < 0) Fail(*older, result);
    return Message(reply);
  }
  if (result < 0) Fail(*error, result);
  return Message(reply);
}

std::vector<ServiceEntry> ReadServices(sd_bus_message* reply) {
  std::vector<std::pair<std::string, ServiceEntry>> units;
  int result = sd_bus_message_enter_container(reply, SD_BUS_TYPE_ARRAY, "(ssssssouso)");
  if (result < 0) Fail(result);
  for (;;) {
    const char *id, *description, *load, *active, *sub, *following, *unitPath, *jobType, *jobPath;
    uint32_t jobId;
    result = sd_bus_message_read(reply, "(ssssssouso)", &id, &description, &load, &active, &sub, &following,
                                 &unitPath, &jobId, &jobType, &jobPath);
    if (result < 0) Fail(result);
    if (result == 0) break;
    const std::string_view name(id);
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) continue;
    units.emplace_back(std::string(name), ServiceEntry{std::string(name.substr(0, name.size() - kSuffix.size())),
                                                       description, sub});
  }
  if ((result = sd_bus_message_exit_container(reply)) < 0) Fail(result);
  std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ServiceEntry> services;
  services.reserve(units.size());
  for (auto& unit : units) services.push_back(std::move(unit.second));
  return services;
}

class SystemdServiceList final : public ServiceList {
 public:
  explicit SystemdServiceList(std::vector<ServiceEntry> services) : services_(std::move(services)) {}
  int Count() override { return static_cast<int>(services_.size()); }
  ServiceEntry Item(int index) override { return services_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<ServiceEntry> services_;
};

class SystemdServices final : public Services {
 public:
  explicit SystemdServices(std::string address) : address_(std::move(address)) {}

  // The whole answer is read in one call; the bus is closed before the list is used.
  std::unique_ptr<ServiceList> Query() override {
    const Bus bus = Connect(address_);
    const Message reply = ListRunningServiceUnits(bus.get());
    return std::make_unique<SystemdServiceList>(ReadServices(reply.get()));
  }

 private:
  std::string address_;  // empty: the system bus
};

}  // namespace

std::unique_ptr<Services> SystemdServicesAt(std::string busAddress) {
  if (busAddress.empty()) throw Exception("no bus address given");
  return std::make_unique<SystemdServices>(std::move(busAddress));
}

std::unique_ptr<Services> MakePlatformServices() { return std::make_unique<SystemdServices>(std::string()); }

}  // namespace sys
