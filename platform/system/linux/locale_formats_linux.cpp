#include <langinfo.h>
#include <locale.h>

#include "platform/system/linux/locale_text.h"
#include "platform/system/linux/posix_time_format.h"
#include "platform/system/locale_formats.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

// The user's LC_TIME from the environment, without touching the process's own
// locale; the C locale when the named one is not installed. Its words and the
// literal text of its formats ("%Y年%m月%d日") come in LC_TIME's own character set.
PosixTimeItems ReadItems() {
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  const char* timeCodeset = nl_langinfo_l(_NL_TIME_CODESET, locale);
  const std::string codeset = timeCodeset != nullptr ? timeCodeset : "";
  auto item = [locale, &codeset](nl_item which) {
    const char* text = nl_langinfo_l(which, locale);
    return LocaleTextToUtf8(text != nullptr ? text : "", codeset.c_str());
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

std::unique_ptr<LocaleFormats> MakePlatformLocaleFormats() { return std::make_unique<LinuxLocaleFormats>(); }

}  // namespace sys
