#include <windows.h>

#include <cstring>

#include "platform/system/locale_names.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/windows/ansi_text.h"

namespace sys {
namespace {

// The text of a zero-filled buffer: its bytes before the first zero byte.
std::string BufferText(const char (&buffer)[256]) {
  const void* end = std::memchr(buffer, 0, sizeof buffer);
  const std::size_t length =
      end == nullptr ? sizeof buffer : static_cast<std::size_t>(static_cast<const char*>(end) - buffer);
  return std::string(buffer, length);
}

class WindowsLocaleInfo final : public LocaleInfo {
 public:
  LocaleNames Query() override {
    // A failed call leaves its buffer zeroed, which reads as an empty name.
    char language[256];
    char country[256];
    std::memset(language, 0, sizeof language);
    std::memset(country, 0, sizeof country);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, sizeof language);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, country, sizeof country);
    // The names arrive in the ANSI code page of the user's locale, which need not
    // be the system's; the log is UTF-8.
    return {windows::LocaleAnsiToUtf8(BufferText(language), LOCALE_USER_DEFAULT),
            windows::LocaleAnsiToUtf8(BufferText(country), LOCALE_USER_DEFAULT)};
  }
};

}  // namespace

std::unique_ptr<LocaleInfo> MakePlatformLocaleInfo() { return std::make_unique<WindowsLocaleInfo>(); }

}  // namespace sys
