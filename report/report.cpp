#include "report/report.h"

#include <string>

#include "platform/system/facility.h"
#include "report/sections.h"

ReportSources ReportSources::InUse() {
  return {sys::Use<sys::OsInfo>(), sys::Use<sys::LocaleInfo>(), sys::Use<sys::ProcessTable>(),
          sys::Use<sys::Services>(), sys::PlatformOsFamily()};
}

ReportOutcome BuildReport(const ReportChoice& choice, const ReportSources& sources, LineSink& lines) {
  bool failed = false;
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
    if (AddProcessList(sources.processes, lines) == SectionOutcome::Failed) failed = true;
  }
  if (choice.services) {
    lines.Add("");
    lines.Add(std::string(ServicesHeader(sources.family)));
    if (AddServiceList(sources.services, lines) == SectionOutcome::Failed) failed = true;
  }
  return failed ? ReportOutcome::SectionFailed : ReportOutcome::Complete;
}
