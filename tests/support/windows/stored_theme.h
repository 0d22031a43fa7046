#pragma once
// The theme setting where the program keeps it, read and written as another
// program would: the tests plant values of any type and size and check what a
// theme choice leaves behind.
#include <windows.h>

#include <optional>
#include <vector>

namespace windows_test {

inline constexpr const char* kThemeParentKey = "Software\\Tamsquill";
inline constexpr const char* kThemeKey = "Software\\Tamsquill\\Theme";
inline constexpr const char* kThemeValueName = "DarkTheme";

struct RegistryValue {
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const RegistryValue&) const = default;
};

// The stored value whole, whatever its size; nothing when the key or value is missing.
inline std::optional<RegistryValue> ReadThemeValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kThemeKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  RegistryValue value;
  DWORD size = 0;
  LONG result = RegQueryValueExA(key, kThemeValueName, nullptr, &value.type, nullptr, &size);
  value.data.resize(size);
  if (result == ERROR_SUCCESS)
    result = RegQueryValueExA(key, kThemeValueName, nullptr, &value.type, value.data.data(), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  value.data.resize(size);
  return value;
}

// Creates the key when missing.
inline bool WriteThemeValue(const RegistryValue& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG result =
      RegSetValueExA(key, kThemeValueName, 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

}  // namespace windows_test
