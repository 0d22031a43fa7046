#include "appearance/theme_value.h"

bool IsDarkTheme(const StoredThemeBytes& stored) {
  // The reader's buffer holds 4 bytes: longer data do not fit, so the read fails.
  if (!stored || stored->size() > 4) return false;
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < stored->size(); ++i) number |= static_cast<std::uint32_t>((*stored)[i]) << (8 * i);
  return number == 1;
}

std::uint32_t ThemeNumber(bool dark) { return dark ? 1 : 0; }
