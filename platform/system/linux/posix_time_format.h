#pragma once
// The date-time settings a POSIX locale's LC_TIME implies: its strftime date
// format rewritten as a short date pattern, its time format read for the hour
// style and the separator.
#include <array>
#include <string>

#include "platform/system/locale_formats.h"

namespace sys {

struct PosixTimeItems {
  std::string dateFormat;      // D_FMT, e.g. "%d.%m.%Y"
  std::string timeFormat;      // T_FMT, e.g. "%H:%M:%S" or "%r"
  std::string timeFormatAmPm;  // T_FMT_AMPM, what %r stands for
  std::string am;              // AM_STR
  std::string pm;              // PM_STR
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> monthAbbreviations;
  std::array<std::string, 7> dayNames;  // Sunday first
  std::array<std::string, 7> dayAbbreviations;
};

DateTimeSettings SettingsFromPosix(const PosixTimeItems& items);

}  // namespace sys
