#pragma once
// Fakes of what the save asks of the system: the executable's path, the clock and
// the locale's date-time settings, fixed so that a block comes out the same on
// every machine.
#include <deque>
#include <optional>
#include <string>

#include "common/exception.h"
#include "platform/system/clock.h"
#include "platform/system/executable_path.h"
#include "platform/system/locale_formats.h"

namespace testsupport {

struct FakeExecutable final : sys::ExecutablePath {
  std::string path;
  std::optional<std::string> failure;  // the error the query raises instead
  std::string Path() override {
    if (failure) throw Exception(*failure);
    return path;
  }
};

// Answers the given times in turn, the last one for ever after.
struct FakeClock final : sys::Clock {
  std::deque<sys::LocalDateTime> times{{2025, 12, 14, 9, 5, 7, 0}};
  int reads = 0;
  sys::LocalDateTime Now() override {
    ++reads;
    const sys::LocalDateTime now = times.front();
    if (times.size() > 1) times.pop_front();
    return now;
  }
};

// dd.MM.yyyy, hour without a leading zero, 24-hour clock.
struct FakeFormats final : sys::LocaleFormats {
  sys::DateTimeSettings settings;
  FakeFormats() {
    settings.shortDatePattern = "dd.MM.yyyy";
    settings.dateSeparator = ".";
    settings.timeSeparator = ":";
  }
  const sys::DateTimeSettings& Current() override { return settings; }
  void Reload() override {}
};

}  // namespace testsupport
