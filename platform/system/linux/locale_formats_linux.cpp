#include <langinfo.h>
#include <locale.h>

#include "platform/system/linux/posix_time_format.h"
#include "platform/system/locale_formats.h"

namespace sys {
namespace {

// The user's LC_TIME from the environment, without touching the process's own
// locale; the C locale when the named one is not installed.
PosixTimeItems ReadItems() {
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  auto item = [locale](nl_item which) {
    const char* text = nl_langinfo_l(which, locale);
    return std::string(text != nullptr ? text : "");
  };
  PosixTimeItems items;
  items.dateFormat = item(D_FMT);
  items.timeFormat = item(T_FMT);
  items.timeFormatAmPm = item(T_FMT_AMPM);
  items.am = item(AM_STR);
  items.pm = item(PM_STR);
  for (int i = 0; i < 12; ++i) {
    items.monthNames[i] = item(MON_1 + i);
    items.monthAbbreviations[i] = item(ABMON_1 + i);
  }
  for (int i = 0; i < 7; ++i) {
    items.dayNames[i] = item(DAY_1 + i);
    items.dayAbbreviations[i] = item(ABDAY_1 + i);
  }
  freelocale(locale);
  return items;
}

class LinuxLocaleFormats final : public LocaleFormatsReader {
 protected:
  DateTimeSettings Read() override { return SettingsFromPosix(ReadItems()); }
};

}  // namespace

LocaleFormats& LocaleFormats::Platform() {
  static LinuxLocaleFormats instance;
  return instance;
}

}  // namespace sys
