#pragma once
// The save command: one block (a dated header line, the whole log, a line end)
// appended to the log file beside the executable.
#include <string>
#include <string_view>

#include "platform/system/clock.h"
#include "platform/system/executable_path.h"
#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"

// The facilities the save asks.
struct SaveSources {
  sys::ExecutablePath& executable;
  sys::LogFiles& files;
  sys::Clock& clock;
  sys::LocaleFormats& formats;

  // The platform's own, or the substitutes tests put in their place.
  static SaveSources InUse();
};

// Appends the block for LOG_TEXT and gives what the user is told: the file's path,
// or why the save failed. Only a failure to find the executable's own path is
// thrown, since then no file can be named.
std::string SaveLog(std::string_view logText, const SaveSources& sources);
