#include <windows.h>

#include <optional>

#include "platform/system/platform_facilities.h"
#include "platform/system/windows/locale_formats_windows.h"
#include "platform/windows/wide_text.h"

namespace sys {
namespace {

// The clock setting: "0" for the 12-hour clock with designators, "1" for 24 hours.
constexpr LCTYPE kLocaleClock = 0x23;  // LOCALE_ITIME

// The items of one locale, as the user has set them.
class LocaleItems {
 public:
  explicit LocaleItems(LCID locale) : locale_(locale) {}

  std::optional<std::string> Item(LCTYPE item) const {
    const int length = GetLocaleInfoW(locale_, item, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring value(static_cast<std::size_t>(length), L'\0');
    if (GetLocaleInfoW(locale_, item, value.data(), length) <= 0) return std::nullopt;
    value.resize(value.find(L'\0') == std::wstring::npos ? value.size() : value.find(L'\0'));
    return win::Utf8FromWide(value);
  }

  // The item, or the fallback when it is unreadable or empty.
  std::string Text(LCTYPE item, const char* fallback) const {
    std::optional<std::string> value = Item(item);
    return value && !value->empty() ? *value : std::string(fallback);
  }

 private:
  LCID locale_;
};

DateTimeSettings ReadSettings(const LocaleItems& items) {
  DateTimeSettings s;
  s.shortDatePattern = items.Item(LOCALE_SSHORTDATE).value_or("");
  s.dateSeparator = items.Text(LOCALE_SDATE, "/");
  s.timeSeparator = items.Text(LOCALE_STIME, ":");
  s.hourLeadingZero = items.Item(LOCALE_ITLZERO).value_or("1") != "0";
  // An unreadable clock setting means the 24-hour clock.
  s.twelveHourClock = items.Item(kLocaleClock).value_or("1") == "0";
  s.amDesignator = items.Item(LOCALE_S1159).value_or("");
  s.pmDesignator = items.Item(LOCALE_S2359).value_or("");
  for (int i = 0; i < 12; ++i) {
    s.monthNames[i] = items.Item(LOCALE_SMONTHNAME1 + i).value_or("");
    s.monthAbbreviations[i] = items.Item(LOCALE_SABBREVMONTHNAME1 + i).value_or("");
  }
  // The locale numbers its days from Monday; the settings hold them from Sunday.
  for (int i = 0; i < 7; ++i) {
    const int fromMonday = (i + 6) % 7;
    s.dayNames[i] = items.Item(LOCALE_SDAYNAME1 + fromMonday).value_or("");
    s.dayAbbreviations[i] = items.Item(LOCALE_SABBREVDAYNAME1 + fromMonday).value_or("");
  }
  return s;
}

class WindowsLocaleFormats final : public LocaleFormatsReader {
 protected:
  DateTimeSettings Read() override {
    // The user-interface thread's locale as it was at the first read (start-up):
    // a change of its formats is seen on the next read, a switch to another
    // locale is not.
    if (locale_ == 0) locale_ = GetThreadLocale();
    return ReadSettings(LocaleItems(locale_));
  }

 private:
  LCID locale_ = 0;
};

}  // namespace

std::unique_ptr<LocaleFormats> windows::NewThreadLocaleFormats() { return std::make_unique<WindowsLocaleFormats>(); }

std::unique_ptr<LocaleFormats> MakePlatformLocaleFormats() { return windows::NewThreadLocaleFormats(); }

}  // namespace sys
