#include <windows.h>

#include "platform/system/clock.h"

namespace sys {
namespace {

class WindowsClock final : public Clock {
 public:
  LocalDateTime Now() override {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
  }
};

}  // namespace

Clock& Clock::Platform() {
  static WindowsClock instance;
  return instance;
}

}  // namespace sys
