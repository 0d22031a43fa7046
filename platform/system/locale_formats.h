#pragma once
// The user's locale settings for writing a date and time.
#include <array>
#include <string>

namespace sys {

struct DateTimeSettings {
  std::string shortDatePattern;  // with d, dd, M, MM, MMM, MMMM, ddd, dddd, yy, yyyy, '/', quotes
  std::string dateSeparator;
  std::string timeSeparator;
  bool hourLeadingZero = false;
  bool twelveHourClock = false;
  std::string amDesignator;
  std::string pmDesignator;
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> monthAbbreviations;
  std::array<std::string, 7> dayNames;  // Sunday first
  std::array<std::string, 7> dayAbbreviations;
};

class LocaleFormats {
 public:
  virtual ~LocaleFormats() = default;
  // The settings as last read: at first use, and again after Reload().
  virtual const DateTimeSettings& Current() = 0;
  // Reads the settings again; the window calls it when the system says they changed.
  virtual void Reload() = 0;
};

// The reading rule both platforms share: read once when first needed, again on Reload().
class LocaleFormatsReader : public LocaleFormats {
 public:
  const DateTimeSettings& Current() final {
    if (!read_) Reload();
    return settings_;
  }
  void Reload() final {
    settings_ = Read();
    read_ = true;
  }

 protected:
  virtual DateTimeSettings Read() = 0;

 private:
  DateTimeSettings settings_;
  bool read_ = false;
};

}  // namespace sys
