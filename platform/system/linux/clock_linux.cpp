/*
 * Reads the wall clock and splits it into local calendar fields with localtime_r, which is
 * reentrant.
 */
#include <time.h>

#include "platform/system/clock.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

class LinuxClock final : public Clock {
 public:
  LocalDateTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted. tv_nsec / 1000000 gives 0
    // to 999 milliseconds. tm_gmtoff is in seconds east of UTC, so 10800 becomes 180 minutes.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second reads as the last ordinary one.
            local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(now.tv_nsec / 1000000),
            static_cast<int>(local.tm_gmtoff / 60)};
  }
};

}  // namespace

std::unique_ptr<Clock> MakePlatformClock() { return std::make_unique<LinuxClock>(); }

}  // namespace sys
