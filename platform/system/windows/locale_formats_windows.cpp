#include <windows.h>

#include <optional>

#include "platform/system/locale_formats.h"
#include "platform/system/windows/wide_text.h"

namespace sys {
namespace {

// The clock setting: "0" for the 12-hour clock with designators, "1" for 24 hours.
constexpr LCTYPE kLocaleClock = 0x23;  // LOCALE_ITIME

std::optional<std::string> LocaleItem(LCTYPE item) {
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring value(static_cast<std::size_t>(length), L'\0');
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, item, value.data(), length) <= 0) return std::nullopt;
  value.resize(value.find(L'\0') == std::wstring::npos ? value.size() : value.find(L'\0'));
  return windows::Utf8FromWide(value);
}

std::string LocaleText(LCTYPE item, const char* fallback) {
  std::optional<std::string> value = LocaleItem(item);
  return value && !value->empty() ? *value : std::string(fallback);
}

DateTimeSettings ReadSettings() {
  DateTimeSettings s;
  s.shortDatePattern = LocaleItem(LOCALE_SSHORTDATE).value_or("");
  s.dateSeparator = LocaleText(LOCALE_SDATE, "/");
  s.timeSeparator = LocaleText(LOCALE_STIME, ":");
  s.hourLeadingZero = LocaleItem(LOCALE_ITLZERO).value_or("1") != "0";
  // An unreadable clock setting means the 24-hour clock.
  s.twelveHourClock = LocaleItem(kLocaleClock).value_or("1") == "0";
  s.amDesignator = LocaleItem(LOCALE_S1159).value_or("");
  s.pmDesignator = LocaleItem(LOCALE_S2359).value_or("");
  for (int i = 0; i < 12; ++i) {
    s.monthNames[i] = LocaleItem(LOCALE_SMONTHNAME1 + i).value_or("");
    s.monthAbbreviations[i] = LocaleItem(LOCALE_SABBREVMONTHNAME1 + i).value_or("");
  }
  // The locale numbers its days from Monday; the settings hold them from Sunday.
  for (int i = 0; i < 7; ++i) {
    const int fromMonday = (i + 6) % 7;
    s.dayNames[i] = LocaleItem(LOCALE_SDAYNAME1 + fromMonday).value_or("");
    s.dayAbbreviations[i] = LocaleItem(LOCALE_SABBREVDAYNAME1 + fromMonday).value_or("");
  }
  return s;
}

class WindowsLocaleFormats final : public LocaleFormatsReader {
 protected:
  DateTimeSettings Read() override { return ReadSettings(); }
};

}  // namespace

LocaleFormats& LocaleFormats::Platform() {
  static WindowsLocaleFormats instance;
  return instance;
}

}  // namespace sys
