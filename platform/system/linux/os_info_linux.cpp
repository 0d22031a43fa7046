/*
 * Gathers the kernel release from uname and the distribution's display name from an os-release
 * file, and reports both as Linux facts.
 */
#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "platform/system/os_info.h"
#include "platform/system/linux/os_release.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

class LinuxOsInfo final : public OsInfo {
 public:
  std::optional<OsFacts> Query() override {
    utsname names{};
    // If uname fails, no facts are returned at all, not even the family.
    if (uname(&names) != 0) return std::nullopt;
    std::string prettyName;
    // /etc/os-release is tried before /usr/lib/os-release. The first file that opens is used even
    // if it has no PRETTY_NAME, which leaves the distribution empty.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
      std::ifstream file(path, std::ios::binary);
      if (!file) continue;
      std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      prettyName = OsReleaseValue(content, "PRETTY_NAME");
      break;
    }
    OsFacts facts;
    facts.family = OsFamily::Linux;
    facts.build = names.release;
    facts.distribution = prettyName;
    return facts;
  }
};

}  // namespace

// The family is fixed at build time and needs no query, so it is known even when Query returns
// nothing.
OsFamily PlatformOsFamily() { return OsFamily::Linux; }

std::unique_ptr<OsInfo> MakePlatformOsInfo() { return std::make_unique<LinuxOsInfo>(); }

}  // namespace sys
