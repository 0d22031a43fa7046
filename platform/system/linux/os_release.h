#pragma once
#include <string>
#include <string_view>

namespace sys {
// The value of KEY in os-release text, its shell-style quotes and escapes removed;
// empty when the key is missing.
std::string OsReleaseValue(std::string_view content, std::string_view key);
}  // namespace sys
