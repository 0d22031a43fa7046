#include "platform/system/linux/posix_time_format.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace sys {
namespace {

// One strftime conversion: "%-d" gives flag '-' and letter 'd'.
struct Conversion {
  char flag = 0;
  char letter = 0;
};

// Reads the conversion that starts at format[at] == '%'; at moves past it.
Conversion ReadConversion(std::string_view format, std::size_t& at) {
  Conversion c;
  ++at;
  while (at < format.size() && std::string_view("-_0^#").find(format[at]) != std::string_view::npos) c.flag = format[at++];
  while (at < format.size() && std::isdigit(static_cast<unsigned char>(format[at]))) ++at;
  if (at < format.size() && (format[at] == 'E' || format[at] == 'O')) ++at;
  if (at < format.size()) c.letter = format[at++];
  return c;
}

bool Unpadded(const Conversion& c) { return c.flag == '-' || c.flag == '_'; }

// Literal text in the pattern's quotes; a single quote goes in double quotes.
void AppendLiteral(std::string& pattern, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\'') {
      pattern += "\"'\"";
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find('\'', at), text.size());
    pattern += '\'';
    pattern.append(text.substr(at, end - at));
    pattern += '\'';
    at = end;
  }
}

// Punctuation between the hour and the minutes; words (the "時" of "%H時%M分")
// name the field before them and would not read as a separator between all three.
bool IsSeparator(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string ExpandTimeFormat(std::string_view format, std::string_view ampm) {
  std::string out;
  std::size_t at = 0;
  while (at < format.size()) {
    if (format[at] != '%') {
      out += format[at++];
      continue;
    }
    const std::size_t start = at;
    const Conversion c = ReadConversion(format, at);
    if (c.letter == 'r') out.append(ampm.empty() ? std::string_view("%I:%M:%S %p") : ampm);
    else if (c.letter == 'T') out += "%H:%M:%S";
    else if (c.letter == 'R') out += "%H:%M";
    else out.append(format.substr(start, at - start));
  }
  return out;
}

// Pattern letters are read without regard to case.
bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

struct DatePattern {
  std::string pattern;
  std::string separator;
};

// One-character texts are assigned as characters here and below: GCC 12 at -O3
// takes the copy of a one-letter string literal into a std::string for an
// overlapping memcpy and prints a page of -Wrestrict warnings (a known false
// positive of its inliner).
DatePattern TranslateDateFormat(std::string_view format) {
  DatePattern result;
  std::string literal;
  bool afterField = false;
  auto field = [&](std::string_view token) {
    if (!literal.empty()) {
      if (afterField && result.separator.empty()) result.separator = literal;
      AppendLiteral(result.pattern, literal);
      literal.clear();
    } else if (!result.pattern.empty() && SameLetter(result.pattern.back(), token.front())) {
      // Back to back, "dd" and "ddd" would read as one field "ddddd"; an empty
      // quoted piece between them keeps them two.
      result.pattern += "''";
    }
    result.pattern.append(token);
    afterField = true;
  };
  std::size_t at = 0;
  while (at < format.size()) {
    if (format[at] != '%') {
      literal += format[at++];
      continue;
    }
    const Conversion c = ReadConversion(format, at);
    switch (c.letter) {
      case 'd': field(Unpadded(c) ? "d" : "dd"); break;
      case 'e': field("d"); break;
      case 'm': field(Unpadded(c) ? "M" : "MM"); break;
      case 'Y': field("yyyy"); break;
      case 'y': field("yy"); break;
      case 'b':
      case 'h': field("MMM"); break;
      case 'B': field("MMMM"); break;
      case 'a': field("ddd"); break;
      case 'A': field("dddd"); break;
      case 'F':
        field("yyyy");
        literal = '-';
        field("MM");
        literal = '-';
        field("dd");
        break;
      case 'D':
        field("MM");
        literal = '/';
        field("dd");
        literal = '/';
        field("yy");
        break;
      case '%': literal += '%'; break;
      case 'n': literal += '\n'; break;
      case 't': literal += '\t'; break;
      default: break;  // nothing a short date pattern can say (week numbers, eras)
    }
  }
  if (!literal.empty()) AppendLiteral(result.pattern, literal);
  if (result.separator.empty()) result.separator = '/';
  return result;
}

}  // namespace

DateTimeSettings SettingsFromPosix(const PosixTimeItems& items) {
  DateTimeSettings s;
  DatePattern date = TranslateDateFormat(items.dateFormat);
  s.shortDatePattern = std::move(date.pattern);
  s.dateSeparator = std::move(date.separator);

  // The hour style comes from the first hour conversion, the separator from the
  // text right after it; a format without an hour means the 24-hour clock.
  s.hourLeadingZero = true;
  s.timeSeparator = ':';
  const std::string time = ExpandTimeFormat(items.timeFormat, items.timeFormatAmPm);
  std::size_t at = 0;
  bool hourSeen = false;
  while (at < time.size()) {
    if (time[at] != '%') {
      ++at;
      continue;
    }
    const Conversion c = ReadConversion(time, at);
    if (c.letter == 'p' || c.letter == 'P') s.twelveHourClock = true;
    if (hourSeen || std::string_view("HkIl").find(c.letter) == std::string_view::npos || c.letter == 0) continue;
    hourSeen = true;
    s.twelveHourClock = s.twelveHourClock || c.letter == 'I' || c.letter == 'l';
    s.hourLeadingZero = (c.letter == 'H' || c.letter == 'I') && !Unpadded(c);
    const std::size_t next = time.find('%', at);
    const std::string separator = time.substr(at, (next == std::string::npos ? time.size() : next) - at);
    if (IsSeparator(separator)) s.timeSeparator = separator;
  }

  s.amDesignator = items.am;
  s.pmDesignator = items.pm;
  s.monthNames = items.monthNames;
  s.monthAbbreviations = items.monthAbbreviations;
  s.dayNames = items.dayNames;
  s.dayAbbreviations = items.dayAbbreviations;
  return s;
}

}  // namespace sys
