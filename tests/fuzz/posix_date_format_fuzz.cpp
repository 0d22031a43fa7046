// A POSIX locale's date and time formats (D_FMT, T_FMT, T_FMT_AMPM), any bytes,
// turned into the short date pattern and hour style the log header uses. Where
// the date format holds only conversions a short date pattern can say, the
// header's date must be what strftime writes for the same format and date (in
// the C locale, whose names the settings are given).
//
// The input is text, one field a line:
//   D_FMT
//   T_FMT
//   T_FMT_AMPM
//   year month day (decimal; taken into a real date from 1000 to 9999 for strftime)
#include <time.h>

#include <string>
#include <vector>

#include "platform/system/linux/posix_time_format.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/date_time_text.h"

namespace {

sys::PosixTimeItems CLocaleItems() {
  sys::PosixTimeItems items;
  items.am = "AM";
  items.pm = "PM";
  items.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  items.monthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  items.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  items.dayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return items;
}

// True when FORMAT holds only literal text and conversions whose strftime output
// a short date pattern can give exactly: %d %m (unpadded with '-', or '0'), %Y,
// %y, %b %h %B %a %A, %F, %D, %%, %n, %t. Space padding (%e, '_'), widths, case
// flags and the E and O forms have no pattern letter.
bool SayableInAPattern(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\0') return false;
    if (format[i] != '%') continue;
    if (++i == format.size()) return false;
    char flag = 0;
    if (format[i] == '-' || format[i] == '0') {
      flag = format[i];
      if (++i == format.size()) return false;
    }
    const char letter = format[i];
    const bool takesFlag = letter == 'd' || letter == 'm' || letter == 'Y';
    if (flag != 0 && !takesFlag) return false;
    if (std::string_view("dmYybhBaAFD%nt").find(letter) == std::string_view::npos) return false;
  }
  return true;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int Wrapped(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Fields fields(fuzz::AsText(data, size));
  sys::PosixTimeItems items = CLocaleItems();
  items.dateFormat = std::string(fields[0]);
  items.timeFormat = std::string(fields[1]);
  items.timeFormatAmPm = std::string(fields[2]);
  const sys::DateTimeSettings settings = sys::SettingsFromPosix(items);
  FUZZ_CHECK(!settings.timeSeparator.empty(), "the hours and minutes are kept apart");

  const std::vector<int> n = fuzz::Numbers(fields[3], 3);
  const int year = 1000 + Wrapped(n[0], 9000);
  const int month = 1 + Wrapped(n[1], 12);
  const int day = 1 + Wrapped(n[2], DaysIn(year, month));
  // Midnight: the header then holds the date alone.
  const std::string header = DateTimeText({year, month, day, 0, 0, 0, 0}, settings);
  // And with a time, for the hour style's code.
  DateTimeText({year, month, day, 13, 5, 9, 0}, settings);

  if (settings.shortDatePattern.empty() || !SayableInAPattern(items.dateFormat)) return 0;
  tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  timegm(&date);  // fills in the weekday
  std::string expected(items.dateFormat.size() * 16 + 64, '\0');
  expected.resize(strftime(expected.data(), expected.size(), items.dateFormat.c_str(), &date));
  FUZZ_CHECK(header == expected, "the short date reads as strftime writes it",
              "D_FMT " + fuzz::Shown(items.dateFormat) + "\npattern " + fuzz::Shown(settings.shortDatePattern) +
                  "\ngives " + fuzz::Shown(header) + "\nstrftime " + fuzz::Shown(expected));
  return 0;
}
