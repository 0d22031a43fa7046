/*
 * Converts between the stored theme number and the dark-or-light choice.
 */
#include "appearance/theme_value.h"

// Comparing an empty optional with a value yields false, so nothing read means light.
bool IsDarkTheme(const StoredTheme& stored) { return stored == 1u; }

std::uint32_t ThemeNumber(bool dark) { return dark ? 1 : 0; }
