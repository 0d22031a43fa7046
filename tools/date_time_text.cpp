#include "tools/date_time_text.h"

#include <cctype>
#include <cstddef>
#include <string_view>

namespace {

std::string Padded(int value, std::size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// 0 for Sunday, for any date of the Gregorian calendar; -1 (no name) when the
// month is out of range. The calendar repeats every 400 years, a whole number of
// weeks, so the year is taken modulo 400 first and no year or day overflows.
int DayOfWeek(int year, int month, int day) {
  static constexpr int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 1 || month > 12) return -1;
  int cycleYear = year % 400;
  if (month < 3) --cycleYear;
  if (cycleYear < 0) cycleYear += 400;
  return (cycleYear + cycleYear / 4 - cycleYear / 100 + kMonthOffset[month - 1] + day % 7 + 7) % 7;
}

// A name from a locale table whose first entry is number FIRST; a number out of
// range (a broken date) gives nothing.
template <std::size_t N>
const std::string& Name(const std::array<std::string, N>& names, int number, int first) {
  static const std::string none;
  return number >= first && static_cast<std::size_t>(number - first) < N ? names[number - first] : none;
}

std::size_t RunLength(std::string_view pattern, std::size_t at) {
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at])));
  std::size_t end = at;
  while (end < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[end])) == letter) ++end;
  return end - at;
}

// The pattern letters are read without regard to case (d, m, y), as the locale
// patterns of older systems write them ("m/d/yy").
std::string FormatShortDate(const sys::LocalDateTime& at, std::string_view pattern,
                            const sys::DateTimeSettings& settings) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    switch (std::tolower(static_cast<unsigned char>(c))) {
      case 'd': {
        const std::size_t n = RunLength(pattern, i);
        const int dow = DayOfWeek(at.year, at.month, at.day);
        if (n == 1) out += std::to_string(at.day);
        else if (n == 2) out += Padded(at.day, 2);
        else if (n == 3) out += Name(settings.dayAbbreviations, dow, 0);
        else out += Name(settings.dayNames, dow, 0);
        i += n;
        break;
      }
      case 'm': {
        const std::size_t n = RunLength(pattern, i);
        if (n == 1) out += std::to_string(at.month);
        else if (n == 2) out += Padded(at.month, 2);
        else if (n == 3) out += Name(settings.monthAbbreviations, at.month, 1);
        else out += Name(settings.monthNames, at.month, 1);
        i += n;
        break;
      }
      case 'y': {
        const std::size_t n = RunLength(pattern, i);
        out += n <= 2 ? Padded(at.year % 100, 2) : Padded(at.year, 4);
        i += n;
        break;
      }
      case '/':
        out += settings.dateSeparator;
        ++i;
        break;
      case '\'':
      case '"': {
        // Quoted text is copied without its quotes; an unclosed quote runs to the end.
        const std::size_t close = pattern.find(c, i + 1);
        const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
        out.append(pattern.substr(i + 1, end - i - 1));
        i = close == std::string_view::npos ? end : end + 1;
        break;
      }
      default:
        out += c;
        ++i;
    }
  }
  return out;
}

}  // namespace

std::string DateTimeText(const sys::LocalDateTime& at, const sys::DateTimeSettings& settings) {
  const std::string_view pattern =
      settings.shortDatePattern.empty() ? std::string_view("m/d/yy") : std::string_view(settings.shortDatePattern);
  std::string text = FormatShortDate(at, pattern, settings);
  if (at.hour == 0 && at.minute == 0 && at.second == 0) return text;

  int hour = at.hour;
  if (settings.twelveHourClock) hour = hour % 12 == 0 ? 12 : hour % 12;
  text += ' ';
  text += settings.hourLeadingZero ? Padded(hour, 2) : std::to_string(hour);
  text += settings.timeSeparator;
  text += Padded(at.minute, 2);
  text += settings.timeSeparator;
  text += Padded(at.second, 2);
  if (settings.twelveHourClock) {
    text += ' ';
    text += at.hour < 12 ? settings.amDesignator : settings.pmDesignator;
  }
  return text;
}
