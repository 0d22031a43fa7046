#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "report/sections.h"

namespace {

std::string ServiceLine(const sys::ServiceEntry& service) {
  if (service.display.empty()) return service.key + " - " + service.state;
  return service.display + " (" + service.key + ") - " + service.state;
}

}  // namespace

std::string_view ServicesCheckBoxCaption(sys::OsFamily family) {
  return family == sys::OsFamily::Windows ? "Список активных служб Windows" : "Список активных служб";
}

std::string_view ServicesHeader(sys::OsFamily family) {
  return family == sys::OsFamily::Windows ? "=== Активные службы Windows ===" : "=== Активные службы ===";
}

SectionOutcome AddServiceList(sys::Services& source, LineSink& lines) {
  std::optional<std::string> failure;
  try {
    // The list holds the system's resources; it is gone before the error line
    // is written, so a failure is reported only after everything is given back.
    const std::unique_ptr<sys::ServiceList> services = source.Query();
    const int count = services->Count();
    if (count < 1) {
      lines.Add("Активных служб не найдено.");
    } else {
      lines.Add("Найдено активных служб: " + std::to_string(count));
      lines.Add("");
      for (int i = 0; i < count; ++i) lines.Add(ServiceLine(services->Item(i)));
    }
  } catch (const std::exception& error) {
    // Every runtime error is the program's error here: out of memory, a bad
    // conversion, a system error.
    failure = error.what();
  }
  if (!failure) return SectionOutcome::Built;
  lines.Add("Ошибка получения списка служб: " + *failure);
  return SectionOutcome::Failed;
}
