/*
 * Words each finding as Russian log lines and hands them to the LineSink at once, one or more
 * lines per call.
 */
#include "report/report_lines.h"

#include <string>

#include "report/sections.h"

void ReportLines::Begin(ReportSection section) {
  switch (section) {
    case ReportSection::System:
      lines_.Add("=== Информация об операционной системе ===");
      return;
    case ReportSection::Localization:
      // Each section after the system one is parted from the one before by an empty line.
      lines_.Add("");
      lines_.Add("=== Локализация ===");
      return;
    case ReportSection::Processes:
      lines_.Add("");
      lines_.Add("=== Активные процессы ===");
      return;
    case ReportSection::Services:
      lines_.Add("");
      // Only the services header depends on the OS family given at construction.
      lines_.Add(ServicesHeader(family_));
      return;
  }
}

void ReportLines::System(const std::string& name, const std::string& build) {
  lines_.Add("Система: " + name);
  lines_.Add("Build: " + build);
}

void ReportLines::Bitness(int bits) { lines_.Add("Архитектура приложения: " + std::to_string(bits) + "-бит"); }

void ReportLines::Locale(const sys::LocaleNames& names) {
  lines_.Add("Язык: " + names.language);
  lines_.Add("Страна: " + names.country);
}

void ReportLines::ProcessLine(std::string_view line) { lines_.Add(line); }

void ReportLines::ServiceCount(int count) {
  // A count of zero or below gives only the none line, with no empty line after it.
  if (count < 1) {
    lines_.Add("Активных служб не найдено.");
    return;
  }
  lines_.Add("Найдено активных служб: " + std::to_string(count));
  lines_.Add("");
}

void ReportLines::Service(const sys::ServiceEntry& service) {
  // A service without a display name shows its key alone, as "key - state".
  if (service.display.empty()) {
    lines_.Add(service.key + " - " + service.state);
  } else {
    lines_.Add(service.display + " (" + service.key + ") - " + service.state);
  }
}

void ReportLines::Failed(std::string_view errorLine) { lines_.Add(errorLine); }
