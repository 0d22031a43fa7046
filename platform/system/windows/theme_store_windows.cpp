#include <windows.h>

#include "platform/system/platform_facilities.h"
#include "platform/system/theme_store.h"

namespace sys {
namespace {

constexpr const char* kKey = "Software\\Tamsquill\\Theme";
constexpr const char* kValue = "DarkTheme";

class RegistryThemeStore final : public ThemeStore {
 public:
  std::optional<std::uint32_t> Load() override {
    DWORD buffer = 0;
    DWORD size = sizeof buffer;
    HKEY key = nullptr;
    // Reading only: a missing key stays missing.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    // The type is not asked for: whatever it is, up to 4 bytes of data land in
    // the zeroed number (little-endian); longer data do not fit and fail.
    const LONG result = RegQueryValueExA(key, kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return std::nullopt;
    return static_cast<std::uint32_t>(buffer);
  }

  void Save(std::uint32_t number) override {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS &&
        RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return;
    const DWORD data = number;
    RegSetValueExA(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    RegCloseKey(key);
  }
};

}  // namespace

std::unique_ptr<ThemeStore> MakePlatformThemeStore() { return std::make_unique<RegistryThemeStore>(); }

}  // namespace sys
