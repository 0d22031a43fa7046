#pragma once
// Where the user's theme choice is kept between runs: one 32-bit number per user.
// Windows: HKEY_CURRENT_USER "Software\Tamsquill\Theme", value "DarkTheme".
// Linux: the file "Tamsquill/Theme" under $XDG_CONFIG_HOME (default ~/.config),
// holding the number as text; Load() gives it back as the registry's 4
// little-endian bytes, so both builds decide alike.
#include <cstdint>
#include <optional>
#include <vector>

namespace sys {

class ThemeStore {
 public:
  virtual ~ThemeStore() = default;
  // The stored bytes, or nullopt when they cannot be read. Never creates the store.
  virtual std::optional<std::vector<std::uint8_t>> Load() = 0;
  // Stores the number; every failure is silent and nothing is thrown.
  virtual void Save(std::uint32_t number) = 0;
  static ThemeStore& Platform();
};

}  // namespace sys
