#pragma once
// The operating system's name and build, as the report's first section shows them.
#include <optional>
#include <string>

namespace sys {

struct OsIdentity {
  std::string name;   // "Windows 10/11", or the distribution's pretty name
  std::string build;  // the build number, or the kernel release
};

class OsInfo {
 public:
  virtual ~OsInfo() = default;
  // Empty when the system could not be asked.
  virtual std::optional<OsIdentity> Query() = 0;
  static OsInfo& Platform();
};

}  // namespace sys
