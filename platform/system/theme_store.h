#pragma once
// Where the user's theme choice is kept between runs: one 32-bit number per user.
// Windows: HKEY_CURRENT_USER "Software\Tamsquill\Theme", value "DarkTheme", read
// into a 4-byte number whatever its type (shorter data zero-filled, longer data
// unreadable). Linux: the file "Tamsquill/Theme" under $XDG_CONFIG_HOME (default
// ~/.config), holding the number as text.
#include <cstdint>
#include <optional>

namespace sys {

class ThemeStore {
 public:
  virtual ~ThemeStore() = default;
  // The stored number, or nullopt when none can be read. Never creates the store.
  virtual std::optional<std::uint32_t> Load() = 0;
  // Stores the number; every failure is silent and nothing is thrown.
  virtual void Save(std::uint32_t number) = 0;
};

}  // namespace sys
