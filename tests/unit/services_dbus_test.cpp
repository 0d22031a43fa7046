// The systemd source through the real D-Bus path: a private bus daemon and a
// fake of systemd's manager, both started here.
#include <gtest/gtest.h>


#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/platform_facilities.h"
#include "tests/support/headless_window_test.h"
#include "platform/system/linux/services_linux.h"
#include "report/sections.h"
#include "tests/support/private_bus.h"


namespace {

using testsupport::PrivateBus;

class SystemdServices : public testsupport::HeadlessWindowTest {
 protected:
  // Clears Memo1, runs AddServiceList on the given source and returns the memo's lines, so each
  // call sees only that one section.
  std::vector<std::string> SectionFrom(sys::Services& source) {
    Form().Memo1->Clear();
    AddServiceList(source, Form().Memo1->Lines);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < Form().Memo1->Lines.Count(); ++i) lines.push_back(Form().Memo1->Lines[i]);
    return lines;
  }

};

// Units of every kind a real manager holds; only the running services count.
const std::vector<std::string> kUnits = {
    "sshd.service|OpenBSD Secure Shell server|loaded|active|running",
    "apt-daily.service|Daily apt download activities|loaded|inactive|dead",
    "cron.service|Regular background program processing daemon|loaded|active|running",
    "session-1.scope|Session 1 of User root|loaded|active|running",
    "getty@tty1.service|Getty on tty1|loaded|active|running",
    "dbus.socket|D-Bus System Message Bus Socket|loaded|active|running",
    "blank.service||loaded|active|running",
    "networking.service|Настройка сети|loaded|active|exited",
    "колесо.service|Служба с русским именем|loaded|active|running",
    "service.target|A target named like a service|loaded|active|active",
};

// Expected section for kUnits: only ".service" units that are active and running count, 5 of the
// 10, shown without the ".service" suffix and sorted by name, with the Cyrillic name after the
// Latin ones; blank.service has an empty description, so it shows as "blank - running".
const std::vector<std::string> kRunningServices = {
    "Найдено активных служб: 5",
    "",
    "blank - running",
    "Regular background program processing daemon (cron) - running",
    "Getty on tty1 (getty@tty1) - running",
    "OpenBSD Secure Shell server (sshd) - running",
    "Служба с русским именем (колесо) - running",
};

TEST_F(SystemdServices, ListsTheRunningServiceUnitsSortedByName) {
  struct Case {
    const char* what;
    std::vector<std::string> manager;
    std::vector<std::string> lines;
  };
  // The same units with "--without-patterns" first stand for a manager before pattern filtering;
  // both cases must give kRunningServices.
  std::vector<std::string> older = kUnits;
  older.insert(older.begin(), "--without-patterns");
  // In the refusing case the fake answers with the given D-Bus error name and message; the section
  // shows only the message after the prefix, and the sshd unit in that list never appears.
  const std::vector<Case> cases = {
      {"a manager with pattern filtering", kUnits, kRunningServices},
      {"a manager before pattern filtering", older, kRunningServices},
      {"nothing running",
       {"apt-daily.service|Daily apt download activities|loaded|inactive|dead", "x.scope|X|loaded|active|running"},
       {"Активных служб не найдено."}},
      {"a manager that refuses",
       {"--fail", "org.freedesktop.DBus.Error.AccessDenied", "Access denied to the unit list", "sshd.service|S|loaded|active|running"},
       {"Ошибка получения списка служб: Access denied to the unit list"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh private bus per case, so no manager state carries over; the source is bound to that
    // bus's address.
    PrivateBus bus;
    bus.ServeManager(c.manager);
    const std::unique_ptr<sys::Services> source = sys::SystemdServicesAt(bus.Address());
    EXPECT_EQ(SectionFrom(*source), c.lines);
  }
}

TEST_F(SystemdServices, TheProgramAsksOnTheSystemBus) {
  PrivateBus bus;
  bus.ServeManager(kUnits);
  // The previous DBUS_SYSTEM_BUS_ADDRESS is saved, and then either put back or removed before the
  // check. Pointing it at the private bus lets MakePlatformServices, which asks on the system bus,
  // reach the fake manager.
  const char* before = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().c_str(), 1);
  const std::vector<std::string> lines = SectionFrom(*sys::MakePlatformServices());
  if (saved) setenv("DBUS_SYSTEM_BUS_ADDRESS", saved->c_str(), 1);
  else unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  EXPECT_EQ(lines, kRunningServices);
}

TEST_F(SystemdServices, ABusWithoutSystemdGivesTheErrorLineThatSaysSoWithTheBusMessage) {
  // No manager is served on this bus.
  PrivateBus bus;
  const std::unique_ptr<sys::Services> source = sys::SystemdServicesAt(bus.Address());
  const std::vector<std::string> lines = SectionFrom(*source);
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 tests for a prefix: the line must start with the prefix and the "no
  // systemd on the system bus" text, and also name org.freedesktop.systemd1.
  EXPECT_EQ(lines[0].rfind("Ошибка получения списка служб: на системной шине D-Bus нет systemd", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("org.freedesktop.systemd1"), std::string::npos) << lines[0];
}

TEST_F(SystemdServices, NoBusAtAllGivesTheErrorLineThatNamesTheBusWithTheSystemText) {
  // A socket path that does not exist, so the connection fails with ENOENT and the line ends with
  // the system's text for that error in parentheses.
  const std::unique_ptr<sys::Services> source = sys::SystemdServicesAt("unix:path=/nonexistent/quorvane/bus_socket");
  EXPECT_EQ(SectionFrom(*source),
            std::vector<std::string>{"Ошибка получения списка служб: нет связи с системной шиной D-Bus, через которую "
                                     "systemd сообщает о службах (" +
                                     std::generic_category().message(ENOENT) + ")"});
}

}  // namespace
