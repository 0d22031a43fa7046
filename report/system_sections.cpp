// The two sections one query of a facility answers: the system's name and build,
// and the user's language and country.
#include "report/report_lines.h"
#include "report/sections.h"

std::string WindowsName(std::uint32_t major, std::uint32_t minor) {
  if (major >= 10) return "Windows 10/11";
  if (major == 6 && minor == 3) return "Windows 8.1";
  if (major == 6 && minor == 2) return "Windows 8";
  if (major == 6 && minor == 1) return "Windows 7";
  return "Windows (версия " + std::to_string(major) + "." + std::to_string(minor) + ")";
}

namespace {

std::string SystemName(const sys::OsFacts& os) {
  if (os.family == sys::OsFamily::Windows) return WindowsName(os.major, os.minor);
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

void AddLocalizationInfo(sys::LocaleInfo& source, ReportFindings& findings) {
  // Both names are asked for before either line is written.
  findings.Locale(source.Query());
}

void AddLocalizationInfo(sys::LocaleInfo& source, LineSink& lines) {
  ReportLines words(lines, sys::PlatformOsFamily());
  AddLocalizationInfo(source, words);
}
