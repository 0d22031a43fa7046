/*
 * Parses blank-trimmed decimal text as an unsigned 32-bit number.
 */
#include "platform/system/linux/stored_number.h"

namespace sys {

std::optional<std::uint32_t> ParseStoredNumber(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // Ten digits always fit in 64 bits, so the sum cannot overflow before the range check, where
  // "4294967296" is refused.
  if (text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace sys
