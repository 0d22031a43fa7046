#pragma once
// The save command: one block (a dated header line, the whole log, a line end)
// appended to the log file in the save folder the system names (beside the
// executable; the user's documents for an installed Linux program).
#include <string>
#include <string_view>

#include "platform/system/clock.h"
#include "platform/system/facilities.h"
#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"
#include "platform/system/save_folder.h"

// The facilities the save asks.
struct SaveSources {
  sys::SaveFolder& folder;
  sys::LogFiles& files;
  sys::Clock& clock;
  sys::LocaleFormats& formats;

  static SaveSources Of(const sys::Facilities& facilities);
};

// Appends the block for LOG_TEXT and gives what the user is told: the file's path,
// or why the save failed. Only a failure to name the save folder is thrown, since
// then no file can be named.
std::string SaveLog(std::string_view logText, const SaveSources& sources);

// The log file in a folder given with its trailing separator (empty: the current folder).
std::string LogFilePathIn(std::string_view folder);

// "--- Отчет <date-time> ---", the line that starts each saved block, without its line end.
std::string LogHeaderLine(std::string_view dateTimeText);
