// The date-time settings of a POSIX locale: glibc's LC_TIME formats rewritten as a
// short date pattern and an hour style, judged by the date-time text they give.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/system/linux/posix_time_format.h"
#include "platform/system/locale_formats.h"
#include "platform/system/platform_facilities.h"
#include "tools/date_time_text.h"

namespace {

const sys::LocalDateTime kMorning{2025, 12, 14, 9, 5, 7, 0};
const sys::LocalDateTime kEvening{2025, 12, 14, 21, 5, 7, 0};
const sys::LocalDateTime kMarchFifth{2025, 3, 5, 9, 5, 7, 0};

sys::PosixTimeItems Items(std::string date, std::string time, std::string ampm = "%I:%M:%S %p",
                          std::string am = "AM", std::string pm = "PM") {
  sys::PosixTimeItems items;
  items.dateFormat = std::move(date);
  items.timeFormat = std::move(time);
  items.timeFormatAmPm = std::move(ampm);
  items.am = std::move(am);
  items.pm = std::move(pm);
  items.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  items.monthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  items.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  items.dayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return items;
}

TEST(PosixTimeFormat, LocaleFormatsGiveTheDateTimeText) {
  struct Case {
    const char* what;
    sys::PosixTimeItems items;
    sys::LocalDateTime at;
    std::string expected;
  };
  // The formats as glibc's locales define them.
  const std::vector<Case> cases = {
      {"C", Items("%m/%d/%y", "%H:%M:%S"), kMorning, "12/14/25 09:05:07"},
      {"ru_RU", Items("%d.%m.%Y", "%T", "", "", ""), kMorning, "14.12.2025 09:05:07"},
      {"en_US morning", Items("%m/%d/%Y", "%r"), kMorning, "12/14/2025 09:05:07 AM"},
      {"en_US evening", Items("%m/%d/%Y", "%r"), kEvening, "12/14/2025 09:05:07 PM"},
      {"en_US at midnight", Items("%m/%d/%Y", "%r"), {2025, 12, 14, 0, 0, 0, 0}, "12/14/2025"},
      {"fi_FI", Items("%d.%m.%Y", "%H.%M.%S"), kMorning, "14.12.2025 09.05.07"},
      {"sv_SE", Items("%Y-%m-%d", "%H:%M:%S"), kMarchFifth, "2025-03-05 09:05:07"},
      {"ja_JP", Items("%Y年%m月%d日", "%H時%M分%S秒"), kMorning, "2025年12月14日 09:05:07"},
      {"ko_KR", Items("%Y년 %m월 %d일", "%H시 %M분 %S초", "%p %I시 %M분 %S초", "오전", "오후"), kEvening,
       "2025년 12월 14일 21:05:07"},
      {"bg_BG, space-padded day", Items("%e.%m.%Y", "%k,%M,%S"), kMarchFifth, "5.03.2025 9,05,07"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTimeText(c.at, sys::SettingsFromPosix(c.items)), c.expected) << c.what;
}

TEST(PosixTimeFormat, ConversionsAndLiteralText) {
  struct Case {
    const char* date;
    const char* time;
    std::string expected;  // at 5 March 2025, 9:05:07 in the morning
  };
  const std::vector<Case> cases = {
      {"%-d/%-m/%Y", "%-H:%M:%S", "5/3/2025 9:05:07"},
      {"%d %b %Y", "%l:%M:%S %p", "05 Mar 2025 9:05:07 AM"},
      {"%A, %B %d, %Y", "%I:%M:%S %p", "Wednesday, March 05, 2025 09:05:07 AM"},
      {"%a %d", "%R", "Wed 05 09:05:00"},  // no seconds in the format: the shape still has them
      {"%F", "%T", "2025-03-05 09:05:07"},
      {"%D", "%T", "03/05/25 09:05:07"},
      {"%Y-%m-%d d M y", "%T", "2025-03-05 d M y 09:05:07"},  // letters are text, not fields
      {"%d'%m \"%Y\"", "%T", "05'03 \"2025\" 09:05:07"},
      {"%d%%%m", "%T", "05%03 09:05:07"},
      {"%Ey/%Od/%U", "%OH:%M", "25/05/ 09:05:07"},  // modifiers read; week numbers dropped
      {"%d.%m.%Y", "", "05.03.2025 09:05:07"},  // no hour at all: 24 hours with a zero
  };
  for (const Case& c : cases) {
    sys::LocalDateTime at = kMarchFifth;
    if (std::string(c.time) == "%R") at.second = 0;
    EXPECT_EQ(DateTimeText(at, sys::SettingsFromPosix(Items(c.date, c.time))), c.expected) << c.date << " " << c.time;
  }
}

// Two fields of the same letter side by side ("%d%a") each read as themselves, as
// strftime writes them; the C locale's names are the ones Items() gives.
TEST(PosixTimeFormat, AdjacentFieldsOfOneLetterMatchStrftime) {
  locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  ASSERT_NE(c, static_cast<locale_t>(nullptr));
  const char* formats[] = {
      "%d%a", "%a%d", "%d%A", "%A%a", "%d%d",  "%-d%d", "%e%d", "%Y%y", "%y%Y",  "%D%y", "%y%F",
      "%F%d", "%m%b", "%b%m", "%m%B", "%B%b",  "%-m%m", "%h%B", "%m%D", "%d%m", "%d.%a", "%b%Y",
  };
  // Days from 10 on, where %e has no leading blank; a Friday in January and a Sunday in December.
  const sys::LocalDateTime dates[] = {{2024, 1, 12, 0, 0, 0, 0}, {2025, 12, 14, 0, 0, 0, 0}};
  for (const sys::LocalDateTime& at : dates) {
    struct tm tm{};
    tm.tm_year = at.year - 1900;
    tm.tm_mon = at.month - 1;
    tm.tm_mday = at.day;
    tm.tm_isdst = -1;
    ASSERT_NE(mktime(&tm), -1);  // fills in the day of the week
    for (const char* format : formats) {
      char expected[128];
      ASSERT_GT(strftime_l(expected, sizeof expected, format, &tm, c), 0u) << format;
      EXPECT_EQ(DateTimeText(at, sys::SettingsFromPosix(Items(format, "%T"))), expected) << format;
    }
  }
  freelocale(c);
}

// The environment's locale variables for the length of a scope.
class ScopedLocaleEnvironment {
 public:
  ScopedLocaleEnvironment() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
      const char* value = getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  ~ScopedLocaleEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  static void UseTime(const char* locale) {
    unsetenv("LC_ALL");
    setenv("LC_TIME", locale, 1);
    setenv("LANG", "C", 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

bool Installed(const char* name) {
  locale_t locale = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  freelocale(locale);
  return true;
}

TEST(LocaleFormatsLinux, ReadsTheUsersTimeLocaleAgainOnReload) {
  ScopedLocaleEnvironment environment;
  const std::unique_ptr<sys::LocaleFormats> made = sys::MakePlatformLocaleFormats();
  sys::LocaleFormats& formats = *made;

  ScopedLocaleEnvironment::UseTime("C");
  formats.Reload();
  EXPECT_EQ(DateTimeText(kEvening, formats.Current()), "12/14/25 21:05:07");

  // A locale that is not installed reads as the C locale.
  ScopedLocaleEnvironment::UseTime("xx_NOWHERE.UTF-8");
  formats.Reload();
  EXPECT_EQ(DateTimeText(kEvening, formats.Current()), "12/14/25 21:05:07");

  if (!Installed("ru_RU.UTF-8") || !Installed("en_US.UTF-8")) GTEST_SKIP() << "ru_RU.UTF-8 or en_US.UTF-8 not installed";
  ScopedLocaleEnvironment::UseTime("ru_RU.UTF-8");
  EXPECT_EQ(DateTimeText(kEvening, formats.Current()), "12/14/25 21:05:07") << "read again only on Reload()";
  formats.Reload();
  EXPECT_EQ(DateTimeText(kEvening, formats.Current()), "14.12.2025 21:05:07");
  EXPECT_EQ(formats.Current().dayNames[1], "Понедельник");
  EXPECT_EQ(formats.Current().monthAbbreviations[11], "дек");

  ScopedLocaleEnvironment::UseTime("en_US.UTF-8");
  formats.Reload();
  EXPECT_EQ(DateTimeText(kEvening, formats.Current()), "12/14/2025 09:05:07 PM");
}

}  // namespace
