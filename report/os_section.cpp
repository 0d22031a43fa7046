/*
 * Adds the OS section to the report findings, directly or through report lines: the system's name,
 * from its version numbers on Windows or from the distribution elsewhere, plus its build.
 */
#include "report/report_lines.h"
#include "report/sections.h"
#include "report/windows_name.h"

namespace {

std::string SystemName(const sys::OsFacts& os) {
  if (os.family == sys::OsFamily::Windows) return WindowsName(os.major, os.minor);
  // With no distribution named, plain Linux is shown.
  return os.distribution.empty() ? "Linux" : os.distribution;
}

}  // namespace

void AddOSInfo(sys::OsInfo& source, ReportFindings& findings) {
  const std::optional<sys::OsFacts> os = source.Query();
  if (!os) return;
  findings.System(SystemName(*os), os->build);
}

void AddOSInfo(sys::OsInfo& source, LineSink& lines) {
  ReportLines words(lines, sys::PlatformOsFamily());
  AddOSInfo(source, words);
}
