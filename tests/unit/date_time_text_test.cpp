/*
 * Tests DateTimeText, which turns a local date and time into text from locale settings: the short
 * date pattern with its fields, quotes and separator, then the time in 12- or 24-hour form, which
 * is left out when the time is exactly midnight to the second. Settings come from small helpers
 * that start from a Russian or an American set and change one thing, and Check runs each table of
 * cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tools/date_time_text.h"

namespace {

// Fills English month and day names, full and abbreviated, indexed from January and from Sunday;
// the named pattern fields read from these lists.
sys::DateTimeSettings WithNames(sys::DateTimeSettings s) {
  s.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                  "July",    "August",   "September", "October", "November", "December"};
  s.monthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  s.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  s.dayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return s;
}

// The three locale settings of the documented examples.
sys::DateTimeSettings Russian() {
  sys::DateTimeSettings s;
  s.shortDatePattern = "dd.MM.yyyy";
  s.dateSeparator = ".";
  s.timeSeparator = ":";
  return WithNames(s);
}

sys::DateTimeSettings American() {
  sys::DateTimeSettings s;
  s.shortDatePattern = "M/d/yyyy";
  s.dateSeparator = "/";
  s.timeSeparator = ":";
  s.twelveHourClock = true;
  s.amDesignator = "AM";
  s.pmDesignator = "PM";
  return WithNames(s);
}

// Same as Russian, but the hour gets a leading zero, so 9 becomes 09.
sys::DateTimeSettings RussianLeadingZero() {
  sys::DateTimeSettings s = Russian();
  s.hourLeadingZero = true;
  return s;
}

// Replaces the pattern and the date separator, the text each "/" in the pattern turns into; the
// default "." suits the dotted patterns.
sys::DateTimeSettings Pattern(sys::DateTimeSettings s, std::string pattern, std::string separator = ".") {
  s.shortDatePattern = std::move(pattern);
  s.dateSeparator = std::move(separator);
  return s;
}

// ms defaults to zero because it never changes the text, only whether a time counts as midnight is
// checked against it.
sys::LocalDateTime At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  return {year, month, day, hour, minute, second, ms};
}

struct Case {
  const char* what;
  sys::DateTimeSettings settings;
  sys::LocalDateTime at;
  std::string expected;
};

void Check(const std::vector<Case>& cases) {
  // Each failure is labelled with its case's what text.
  for (const Case& c : cases) EXPECT_EQ(DateTimeText(c.at, c.settings), c.expected) << c.what;
}

// Hour 9, minute 5 and second 7 show the unpadded hour beside padded minutes and seconds.
const sys::LocalDateTime kMorning = At(2025, 12, 14, 9, 5, 7);

TEST(DateTimeText, DocumentedExamples) {
  Check({
      {"24-hour, no leading zero", Russian(), kMorning, "14.12.2025 9:05:07"},
      {"12-hour with designator", American(), kMorning, "12/14/2025 9:05:07 AM"},
      {"leading zero", RussianLeadingZero(), kMorning, "14.12.2025 09:05:07"},
      {"exactly midnight", Russian(), At(2025, 12, 14, 0, 0, 0), "14.12.2025"},
  });
}

// Only hour, minute and second decide midnight: 999 milliseconds still drop the time, while one
// second past shows it.
TEST(DateTimeText, MidnightIsDecidedBySecondsNotMilliseconds) {
  Check({
      {"milliseconds ignored", Russian(), At(2025, 12, 14, 0, 0, 0, 999), "14.12.2025"},
      {"one second past", Russian(), At(2025, 12, 14, 0, 0, 1), "14.12.2025 0:00:01"},
      {"one minute past", RussianLeadingZero(), At(2025, 12, 14, 0, 1, 0), "14.12.2025 00:01:00"},
      {"12-hour, one second past", American(), At(2025, 12, 14, 0, 0, 1), "12/14/2025 12:00:01 AM"},
      {"12-hour midnight", American(), At(2025, 12, 14, 0, 0, 0), "12/14/2025"},
  });
}

// In 12-hour form hour 0 shows as 12 AM, 12 as 12 PM, and 13 as 13 minus 12, that is 1 PM; the
// designator follows after a space.
TEST(DateTimeText, TwelveHourClockRunsFromOneToTwelve) {
  sys::DateTimeSettings zero = American();
  zero.hourLeadingZero = true;
  Check({
      {"just before noon", American(), At(2025, 12, 14, 11, 59, 59), "12/14/2025 11:59:59 AM"},
      {"noon", American(), At(2025, 12, 14, 12, 0, 0), "12/14/2025 12:00:00 PM"},
      {"afternoon", American(), At(2025, 12, 14, 13, 30, 5), "12/14/2025 1:30:05 PM"},
      {"afternoon, leading zero", zero, At(2025, 12, 14, 13, 30, 5), "12/14/2025 01:30:05 PM"},
      {"last second", zero, At(2025, 12, 14, 23, 59, 59), "12/14/2025 11:59:59 PM"},
      {"24-hour afternoon", Russian(), At(2025, 12, 14, 23, 59, 59), "14.12.2025 23:59:59"},
  });
}

// Designators are copied as given, multibyte UTF-8 included, and the time separator may be any
// text.
TEST(DateTimeText, TimeSeparatorAndDesignatorsComeFromTheLocale) {
  sys::DateTimeSettings dots = Russian();
  dots.timeSeparator = ".";
  sys::DateTimeSettings korean = Pattern(American(), "yyyy-MM-dd", "-");
  korean.amDesignator = "오전";
  korean.pmDesignator = "오후";
  Check({
      {"dot separator", dots, kMorning, "14.12.2025 9.05.07"},
      {"own designators, morning", korean, kMorning, "2025-12-14 9:05:07 오전"},
      {"own designators, evening", korean, At(2025, 12, 14, 21, 5, 7), "2025-12-14 9:05:07 오후"},
  });
}

// d and dd give the day, ddd and dddd its names, M to MMMM the month likewise, and yy or yyyy the
// year; "/" becomes the date separator, quoted text is copied without its quotes, and other text
// is copied unchanged. Letters match in either case, so "m" is a month, and an empty pattern acts
// as m/d/yy. Year 5 gives "0005" for yyyy and "05" for yy.
TEST(DateTimeText, ShortDatePatternFields) {
  const sys::LocalDateTime march = At(2025, 3, 5, 0, 0, 0);
  sys::DateTimeSettings russianNames = Russian();
  russianNames.monthNames[11] = "декабря";
  russianNames.dayAbbreviations[0] = "Вс";
  Check({
      {"d and M without zero", Pattern(Russian(), "d.M.yyyy"), march, "5.3.2025"},
      {"dd and MM with zero", Pattern(Russian(), "dd.MM.yy"), march, "05.03.25"},
      {"names", Pattern(Russian(), "dddd, MMMM d, yyyy"), At(2025, 12, 14, 0, 0, 0), "Sunday, December 14, 2025"},
      {"abbreviations", Pattern(Russian(), "ddd dd MMM yy"), At(2025, 12, 14, 0, 0, 0), "Sun 14 Dec 25"},
      {"UTF-8 names", Pattern(russianNames, "ddd, d MMMM yyyy"), At(2025, 12, 14, 0, 0, 0), "Вс, 14 декабря 2025"},
      {"slash is the date separator", Pattern(Russian(), "dd/MM/yyyy", "-"), march, "05-03-2025"},
      {"long date separator", Pattern(Russian(), "d/M/yyyy", " / "), march, "5 / 3 / 2025"},
      {"single quotes", Pattern(Russian(), "yyyy'年'M'月'd'日'"), march, "2025年3月5日"},
      {"double quotes", Pattern(Russian(), "d \"de\" MMMM \"de\" yyyy"), march, "5 de March de 2025"},
      {"quoted letters and slash stay", Pattern(Russian(), "'dd/MM' dd/MM", "."), march, "dd/MM 05.03"},
      {"unclosed quote runs to the end", Pattern(Russian(), "dd 'at yyyy"), march, "05 at yyyy"},
      {"unquoted other text is copied", Pattern(Russian(), "yyyy年M月d日 г."), march, "2025年3月5日 г."},
      {"letters in any case", Pattern(Russian(), "m/d/yy", "/"), march, "3/5/25"},
      {"no pattern: m/d/yy", Pattern(Russian(), "", "/"), march, "3/5/25"},
      {"four-digit year is padded", Pattern(Russian(), "yyyy|yy"), At(5, 1, 2, 0, 0, 0), "0005|05"},
  });
}

// Day names follow the calendar across a leap day, the day after it, a century year and a turn of
// the year.
TEST(DateTimeText, DayNamesFollowTheCalendar) {
  const sys::DateTimeSettings names = Pattern(Russian(), "dddd");
  Check({
      {"2000-01-01", names, At(2000, 1, 1, 0, 0, 0), "Saturday"},
      {"2024-02-29", names, At(2024, 2, 29, 0, 0, 0), "Thursday"},
      {"2024-03-01", names, At(2024, 3, 1, 0, 0, 0), "Friday"},
      {"1900-03-01", names, At(1900, 3, 1, 0, 0, 0), "Thursday"},
      {"2025-12-31", names, At(2025, 12, 31, 0, 0, 0), "Wednesday"},
      {"2026-01-05", names, At(2026, 1, 5, 0, 0, 0), "Monday"},
      {"2026-02-03", names, At(2026, 2, 3, 0, 0, 0), "Tuesday"},
  });
}

// The clock's fields are plain ints: a broken or far date still gives text, its
// numbers as they are, and names only where the calendar has them.
TEST(DateTimeText, AnyDateTheFieldsCanHold) {
  // A month outside 1 to 12 leaves the month name and the day name empty while the numbers print
  // as stored, as the empty fields before the date show.
  const sys::DateTimeSettings names = Pattern(Russian(), "dddd|MMMM|d.M.yyyy");
  Check({
      // The calendar repeats every 400 years: 2147483647 is 1647 modulo 400, and
      // -2147483648 is 1952.
      {"the last year", names, At(INT_MAX, 12, 31, 0, 0, 0), "Tuesday|December|31.12.2147483647"},
      {"the first year", names, At(INT_MIN, 1, 1, 0, 0, 0), "Tuesday|January|1.1.-2147483648"},
      // Days count on from the 1st (Wednesday, 1 January 2025): INT_MAX is 1 and
      // INT_MIN is 5 modulo 7.
      {"the last day", names, At(2025, 1, INT_MAX, 0, 0, 0), "Wednesday|January|2147483647.1.2025"},
      {"the first day", names, At(2025, 1, INT_MIN, 0, 0, 0), "Sunday|January|-2147483648.1.2025"},
      {"month 0", names, At(2025, 0, 1, 0, 0, 0), "||1.0.2025"},
      {"month 13", names, At(2025, 13, 1, 0, 0, 0), "||1.13.2025"},
      {"a negative month", names, At(2025, -20, 1, 0, 0, 0), "||1.-20.2025"},
      {"the first month", Pattern(Russian(), "ddd|MMM|M"), At(2025, INT_MIN, 1, 0, 0, 0), "||-2147483648"},
      {"the last month", Pattern(Russian(), "ddd|MMM|M"), At(2025, INT_MAX, 1, 0, 0, 0), "||2147483647"},
  });
}

}  // namespace
