#pragma once
// The Linux theme file's text read as the stored number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sys {

// Decimal digits, at most ten of them, with any blanks, tabs and line ends around
// them, as an editor on any system may leave them ("1\r\n", " 1"); nullopt for
// anything else and for a number above 32 bits.
std::optional<std::uint32_t> ParseStoredNumber(std::string_view text);

}  // namespace sys
