#pragma once
// What the operating system says of itself: the facts the report's first section
// is worded from.
#include <cstdint>
#include <optional>
#include <string>

namespace sys {

enum class OsFamily { Windows, Linux };

struct OsFacts {
  OsFamily family = OsFamily::Windows;
  std::uint32_t major = 0;   // Windows: the version numbers the system reports
  std::uint32_t minor = 0;
  std::string build;         // Windows: the build number; Linux: the kernel release
  std::string distribution;  // Linux: the os-release PRETTY_NAME; empty when none
};

// The family this build runs on.
OsFamily PlatformOsFamily();

class OsInfo {
 public:
  virtual ~OsInfo() = default;
  // Empty when the system could not be asked.
  virtual std::optional<OsFacts> Query() = 0;
};

}  // namespace sys
