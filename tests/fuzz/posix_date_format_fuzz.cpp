// A POSIX locale's date and time formats (D_FMT, T_FMT, T_FMT_AMPM), any bytes,
// turned into the short date pattern and hour style the log header uses. Where
// the date format holds only conversions a short date pattern can say, the
// header's date must be what strftime writes for the same format and date (in
// the C locale, whose names the settings are given); where the time format has
// the header's own shape, the same for the time.
//
// The input is text, one field a line:
//   D_FMT
//   T_FMT
//   T_FMT_AMPM
//   year month day hour minute second (decimal; taken into a real date from 1000
//   to 9999 and a time of day other than midnight, for strftime)
#include <time.h>

#include <cctype>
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

// True when FORMAT is a time the header's fixed shape (hour, minutes, seconds, one
// separator, the designator last on a 12-hour clock) writes as strftime does:
// %H or %I, each optionally unpadded with '-', then S%MS%S with one separator S of
// punctuation or blanks, and " %p" after %I only; or %T; or %r where it stands for
// the C locale's "%I:%M:%S %p", as it does for strftime here.
bool SayableAsHeaderTime(std::string_view format, std::string_view ampm) {
  if (format == "%T") return true;
  if (format == "%r") return ampm.empty() || ampm == "%I:%M:%S %p";
  if (format.size() < 2 || format[0] != '%') return false;
  std::size_t at = format[1] == '-' ? 2 : 1;
  if (at >= format.size() || (format[at] != 'H' && format[at] != 'I')) return false;
  const bool twelveHour = format[at++] == 'I';
  const std::size_t minutes = format.find("%M", at);
  if (minutes == std::string_view::npos || minutes == at) return false;
  const std::string_view separator = format.substr(at, minutes - at);
  for (const char c : separator)
    if (c == '%' || static_cast<unsigned char>(c) >= 0x80 || !(std::ispunct(static_cast<unsigned char>(c)) || c == ' '))
      return false;
  const std::string rest = std::string(separator) + "%S" + (twelveHour ? " %p" : "");
  return format.substr(minutes + 2) == rest;
}

std::string Strftime(const std::string& format, const tm& at) {
  std::string out(format.size() * 16 + 64, '\0');
  out.resize(strftime(out.data(), out.size(), format.c_str(), &at));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Fields fields(fuzz::AsText(data, size));
  sys::PosixTimeItems items = CLocaleItems();
  items.dateFormat = std::string(fields[0]);
  items.timeFormat = std::string(fields[1]);
  items.timeFormatAmPm = std::string(fields[2]);
  const sys::DateTimeSettings settings = sys::SettingsFromPosix(items);
  FUZZ_CHECK(!settings.timeSeparator.empty(), "the hours and minutes are kept apart");

  const std::vector<int> n = fuzz::Numbers(fields[3], 6);
  tm at{};
  at.tm_year = 1000 + Wrapped(n[0], 9000) - 1900;
  at.tm_mon = Wrapped(n[1], 12);
  at.tm_mday = 1 + Wrapped(n[2], DaysIn(at.tm_year + 1900, at.tm_mon + 1));
  at.tm_hour = Wrapped(n[3], 24);
  at.tm_min = Wrapped(n[4], 60);
  at.tm_sec = Wrapped(n[5], 60);
  if (at.tm_hour == 0 && at.tm_min == 0 && at.tm_sec == 0) at.tm_sec = 1;  // midnight shows no time
  timegm(&at);                                                             // fills in the weekday
  const int year = at.tm_year + 1900, month = at.tm_mon + 1, day = at.tm_mday;
  // At midnight the header holds the date alone; at another time, a blank and the time after it.
  const std::string date = DateTimeText({year, month, day, 0, 0, 0, 0}, settings);
  const std::string header = DateTimeText({year, month, day, at.tm_hour, at.tm_min, at.tm_sec, 0}, settings);
  FUZZ_CHECK(header.starts_with(date + " "), "the time follows the date", fuzz::Shown(header));

  if (!settings.shortDatePattern.empty() && SayableInAPattern(items.dateFormat)) {
    const std::string expected = Strftime(items.dateFormat, at);
    FUZZ_CHECK(date == expected, "the short date reads as strftime writes it",
               "D_FMT " + fuzz::Shown(items.dateFormat) + "\npattern " + fuzz::Shown(settings.shortDatePattern) +
                   "\ngives " + fuzz::Shown(date) + "\nstrftime " + fuzz::Shown(expected));
  }
  if (SayableAsHeaderTime(items.timeFormat, items.timeFormatAmPm)) {
    const std::string time = header.substr(date.size() + 1);
    const std::string expected = Strftime(items.timeFormat, at);
    FUZZ_CHECK(time == expected, "the time reads as strftime writes it",
               "T_FMT " + fuzz::Shown(items.timeFormat) + "\ngives " + fuzz::Shown(time) + "\nstrftime " +
                   fuzz::Shown(expected));
  }
  return 0;
}
