/*
 * Reports the local date and time together with the local offset from UTC in minutes, derived from
 * one UTC reading and one local reading of the system clock.
 */
#include <windows.h>

#include "platform/system/clock.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

class WindowsClock final : public Clock {
 public:
  LocalDateTime Now() override {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The two readings lie milliseconds apart: the offset is their difference
    // rounded to the minute.
    FILETIME utcTime{}, localTime{};
    SystemTimeToFileTime(&utc, &utcTime);
    SystemTimeToFileTime(&now, &localTime);
    const auto ticks = [](const FILETIME& time) {
      // Joins the two 32-bit halves into one count of 100-nanosecond ticks, so the two readings
      // can be subtracted.
      return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    // One minute is 600,000,000 ticks.
    const long long minute = 10000000LL * 60;
    const long long difference = ticks(localTime) - ticks(utcTime);
    // Rounds half away from zero: a difference of 180 minutes less 2 ms gives 180, and minus 180
    // minutes plus 2 ms gives -180.
    const int offset = static_cast<int>((difference + (difference < 0 ? -minute : minute) / 2) / minute);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, offset};
  }
};

}  // namespace

std::unique_ptr<Clock> MakePlatformClock() { return std::make_unique<WindowsClock>(); }

}  // namespace sys
