#pragma once
// Fakes of what the save asks of the system: the executable's path, the clock and
// the locale's date-time settings, fixed so that a block comes out the same on
// every machine; a log file kept in memory.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/exception.h"
#include "platform/system/clock.h"
#include "platform/system/executable_path.h"
#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"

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

// Keeps what the save writes in memory: the paths it opens, each piece as it
// was handed over (a view, to show where it points: valid as long as what it
// points into) and all of it joined. Every save succeeds.
struct FakeRecordingLogFiles final : sys::LogFiles {
  struct File final : sys::AppendFile {
    explicit File(FakeRecordingLogFiles& owner) : owner_(owner) {}
    void Write(std::string_view piece) override {
      owner_.pieces.push_back(piece);
      owner_.bytes.append(piece);
    }
    void Close() override {}
    FakeRecordingLogFiles& owner_;
  };
  std::unique_ptr<sys::AppendFile> OpenForAppend(const std::string& path) override {
    opened.push_back(path);
    return std::make_unique<File>(*this);
  }
  std::vector<std::string> opened;
  std::vector<std::string_view> pieces;
  std::string bytes;
};

}  // namespace testsupport
