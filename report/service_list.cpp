#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "report/report_lines.h"
#include "report/sections.h"

std::string_view ServicesCheckBoxCaption(sys::OsFamily family) {
  return family == sys::OsFamily::Windows ? "Список активных служб Windows" : "Список активных служб";
}

std::string_view ServicesHeader(sys::OsFamily family) {
  return family == sys::OsFamily::Windows ? "=== Активные службы Windows ===" : "=== Активные службы ===";
}

SectionOutcome AddServiceList(sys::Services& source, ReportFindings& findings) {
  std::optional<std::string> failure;
  try {
    // The list holds the system's resources; it is gone before the error line
    // is written, so a failure is reported only after everything is given back.
    const std::unique_ptr<sys::ServiceList> services = source.Query();
    const int count = services->Count();
    findings.ServiceCount(count);
    for (int i = 0; i < count; ++i) findings.Service(services->Item(i));
  } catch (const std::exception& error) {
    // Every runtime error is the program's error here: out of memory, a bad
    // conversion, a system error.
    failure = error.what();
  }
  if (!failure) return SectionOutcome::Built;
  findings.Failed("Ошибка получения списка служб: " + *failure);
  return SectionOutcome::Failed;
}

SectionOutcome AddServiceList(sys::Services& source, LineSink& lines) {
  ReportLines words(lines, sys::PlatformOsFamily());
  return AddServiceList(source, words);
}
