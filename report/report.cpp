#include "report/report.h"

#include <string>

#include "platform/system/facility.h"
#include "report/sections.h"

ReportSources ReportSources::InUse() {
  return {sys::Use<sys::OsInfo>(), sys::Use<sys::LocaleInfo>(), sys::Use<sys::ProcessTable>(),
          sys::Use<sys::Services>(), sys::PlatformOsFamily()};
}

void BuildReport(const ReportChoice& choice, const ReportSources& sources, LineSink& lines) {
  lines.Add("=== Информация об операционной системе ===");
  AddOSInfo(sources.os, lines);
  lines.Add("Архитектура приложения: " + std::to_string(sizeof(void*) * 8) + "-бит");
  if (choice.localization) {
    lines.Add("");
    lines.Add("=== Локализация ===");
    AddLocalizationInfo(sources.locale, lines);
  }
  if (choice.processes) {
    lines.Add("");
    lines.Add("=== Активные процессы ===");
    AddProcessList(sources.processes, lines);
  }
  if (choice.services) {
    lines.Add("");
    lines.Add(std::string(ServicesHeader(sources.family)));
    AddServiceList(sources.services, lines);
  }
}
