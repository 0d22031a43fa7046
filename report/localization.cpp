#include "report/report_lines.h"
#include "report/sections.h"

void AddLocalizationInfo(sys::LocaleInfo& source, ReportFindings& findings) {
  // Both names are asked for before either line is written.
  findings.Locale(source.Query());
}

void AddLocalizationInfo(sys::LocaleInfo& source, LineSink& lines) {
  ReportLines words(lines, sys::PlatformOsFamily());
  AddLocalizationInfo(source, words);
}
