#include <windows.h>

#include "platform/system/os_info.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

class WindowsOsInfo final : public OsInfo {
 public:
  std::optional<OsFacts> Query() override {
    // The manifest declares Windows 10, so the call reports the true version
    // instead of the 6.2 an undeclared program is told.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = 148;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    if (GetVersionExA(&version) == 0) return std::nullopt;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    OsFacts facts;
    facts.family = OsFamily::Windows;
    facts.major = version.dwMajorVersion;
    facts.minor = version.dwMinorVersion;
    facts.build = std::to_string(static_cast<unsigned long>(version.dwBuildNumber));
    return facts;
  }
};

}  // namespace

OsFamily PlatformOsFamily() { return OsFamily::Windows; }

std::unique_ptr<OsInfo> MakePlatformOsInfo() { return std::make_unique<WindowsOsInfo>(); }

}  // namespace sys
