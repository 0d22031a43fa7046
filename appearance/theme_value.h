#pragma once
// What the stored theme choice means, decided on the bytes the store gave back.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The stored data as read; empty (nullopt) when nothing could be read.
using StoredThemeBytes = std::optional<std::vector<std::uint8_t>>;

// True only for data of at most 4 bytes that, zero-filled to 4 and read as a
// little-endian number, give 1. Any failure, longer data or other number: light.
bool IsDarkTheme(const StoredThemeBytes& stored);

// The number stored for a choice: 1 for dark, 0 for light.
std::uint32_t ThemeNumber(bool dark);
