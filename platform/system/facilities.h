#pragma once
// Every facility the program asks of the operating system, one of each. The entry
// point makes this build's own (platform_facilities.h) and hands them down; tests
// hand down their fakes the same way.
#include "platform/system/clock.h"
#include "platform/system/console.h"
#include "platform/system/locale_formats.h"
#include "platform/system/locale_names.h"
#include "platform/system/log_file.h"
#include "platform/system/os_info.h"
#include "platform/system/process_table.h"
#include "platform/system/save_folder.h"
#include "platform/system/services.h"
#include "platform/system/theme_store.h"

namespace sys {

struct Facilities {
  OsInfo& os;
  LocaleInfo& locale;
  ProcessTable& processes;
  Services& services;
  ThemeStore& themeStore;
  SaveFolder& saveFolder;
  LogFiles& logFiles;
  Clock& clock;
  LocaleFormats& localeFormats;
  Console& console;
};

}  // namespace sys
