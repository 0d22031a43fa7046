// The log header's date-time text for any short-date pattern a user can type into
// the regional settings, any date and time the clock fields can hold, and any
// names and separators a locale can give. The text is bounded by the pattern:
// each pattern letter gives at most one field (a number or the longest name or
// separator), and the time adds a fixed number of fields.
//
// The input is text, one field a line:
//   short-date pattern
//   year month day hour minute second (decimal, any size)
//   date separator
//   time separator
//   hour style: "0" in it for a leading zero, "2" in it for the 12-hour clock
//   AM designator
//   PM designator
//   12 month names, 12 month abbreviations, 7 day names, 7 day abbreviations (Sunday first)
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tools/date_time_text.h"

namespace {

// The most characters one int takes as text, its sign included.
constexpr std::size_t kIntDigits = 11;

template <std::size_t N>
std::size_t Fill(std::array<std::string, N>& names, const fuzz::Fields& fields, std::size_t first) {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < N; ++i) {
    names[i] = std::string(fields[first + i]);
    longest = std::max(longest, names[i].size());
  }
  return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Fields fields(fuzz::AsText(data, size));
  sys::DateTimeSettings settings;
  settings.shortDatePattern = std::string(fields[0]);
  const std::vector<int> n = fuzz::Numbers(fields[1], 6);
  const sys::LocalDateTime at{n[0], n[1], n[2], n[3], n[4], n[5], 0};
  settings.dateSeparator = std::string(fields[2]);
  settings.timeSeparator = std::string(fields[3]);
  settings.hourLeadingZero = fields[4].find('0') != std::string_view::npos;
  settings.twelveHourClock = fields[4].find('2') != std::string_view::npos;
  settings.amDesignator = std::string(fields[5]);
  settings.pmDesignator = std::string(fields[6]);
  std::size_t longestName = 0;
  longestName = std::max(longestName, Fill(settings.monthNames, fields, 7));
  longestName = std::max(longestName, Fill(settings.monthAbbreviations, fields, 19));
  longestName = std::max(longestName, Fill(settings.dayNames, fields, 31));
  longestName = std::max(longestName, Fill(settings.dayAbbreviations, fields, 38));

  const std::string text = DateTimeText(at, settings);

  const std::size_t patternLength = settings.shortDatePattern.empty() ? 6 : settings.shortDatePattern.size();
  const std::size_t perLetter = std::max({kIntDigits, longestName, settings.dateSeparator.size()});
  const std::size_t time = 1 + 3 * kIntDigits + 2 * settings.timeSeparator.size() + 1 +
                           std::max(settings.amDesignator.size(), settings.pmDesignator.size());
  FUZZ_CHECK(text.size() <= patternLength * perLetter + time, "the text is bounded by the pattern",
             std::to_string(text.size()) + " bytes from the pattern " + fuzz::Shown(settings.shortDatePattern));
  return 0;
}
