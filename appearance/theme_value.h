#pragma once
// What the stored theme choice means.
#include <cstdint>
#include <optional>

// The stored number; empty (nullopt) when nothing could be read.
using StoredTheme = std::optional<std::uint32_t>;

// True only for a stored 1. Any failure or other number: light.
bool IsDarkTheme(const StoredTheme& stored);

// The number stored for a choice: 1 for dark, 0 for light.
std::uint32_t ThemeNumber(bool dark);
