/*
 * Builds the report by calling each section in a fixed order against one ReportFindings, which
 * either keeps the findings or words them as log lines at once.
 */
#include "report/report.h"

#include "report/report_lines.h"
#include "report/sections.h"

ReportSources ReportSources::Of(const sys::Facilities& facilities) {
  // The family comes from the platform, not from the facilities.
  return {facilities.os, facilities.locale, facilities.processes, facilities.services, sys::PlatformOsFamily()};
}

ReportOutcome BuildReport(const ReportChoice& choice, const ReportSources& sources, ReportFindings& findings) {
  bool failed = false;
  findings.Begin(ReportSection::System);
  AddOSInfo(sources.os, findings);
  // Pointer size gives the program's own bitness: 8-byte pointers report 64.
  findings.Bitness(static_cast<int>(sizeof(void*) * 8));
  if (choice.localization) {
    findings.Begin(ReportSection::Localization);
    AddLocalizationInfo(sources.locale, findings);
  }
  if (choice.processes) {
    findings.Begin(ReportSection::Processes);
    // A failed section is remembered, but the sections after it are still built.
    if (AddProcessList(sources.processes, findings) == SectionOutcome::Failed) failed = true;
  }
  if (choice.services) {
    findings.Begin(ReportSection::Services);
    if (AddServiceList(sources.services, findings) == SectionOutcome::Failed) failed = true;
  }
  return failed ? ReportOutcome::SectionFailed : ReportOutcome::Complete;
}

ReportOutcome BuildReport(const ReportChoice& choice, const ReportSources& sources, LineSink& lines) {
  ReportLines words(lines, sources.family);
  return BuildReport(choice, sources, words);
}
