#include "report/sections.h"
#include "report/windows_name.h"

namespace {

std::string SystemName(const sys::OsFacts& os) {
  if (os.family == sys::OsFamily::Windows) return WindowsName(os.major, os.minor);
  return os.distribution.empty() ? "Linux" : os.distribution;
}

}  // namespace

void AddOSInfo(sys::OsInfo& source, LineSink& lines) {
  const std::optional<sys::OsFacts> os = source.Query();
  if (!os) return;
  lines.Add("Система: " + SystemName(*os));
  lines.Add("Build: " + os->build);
}
