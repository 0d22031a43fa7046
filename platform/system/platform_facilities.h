#pragma once
// This build's implementation of each facility: each maker is defined in the
// linux/ or windows/ file CMake picks. PlatformFacilities owns one of each, as
// the entry point makes them.
#include <memory>

#include "platform/system/executable_path.h"
#include "platform/system/facilities.h"
#include "platform/system/file_process_table.h"

namespace sys {

std::unique_ptr<OsInfo> MakePlatformOsInfo();
std::unique_ptr<LocaleInfo> MakePlatformLocaleInfo();
// The file-based listing, whose steps tests and benchmarks also take one by one.
std::unique_ptr<FileProcessTable> MakePlatformProcessTable();
std::unique_ptr<Services> MakePlatformServices();
std::unique_ptr<ThemeStore> MakePlatformThemeStore();
std::unique_ptr<ExecutablePath> MakePlatformExecutablePath();
// The folder beside (or, for an installed Linux program, for) the executable EXECUTABLE names.
std::unique_ptr<SaveFolder> MakePlatformSaveFolder(ExecutablePath& executable);
std::unique_ptr<LogFiles> MakePlatformLogFiles();
std::unique_ptr<Clock> MakePlatformClock();
std::unique_ptr<LocaleFormats> MakePlatformLocaleFormats();
std::unique_ptr<Console> MakePlatformConsole();

class PlatformFacilities {
 public:
  // Here in the header, so that it is compiled into the program that links this
  // build's system library, which the makers are part of.
  PlatformFacilities()
      : os_(MakePlatformOsInfo()),
        locale_(MakePlatformLocaleInfo()),
        processes_(MakePlatformProcessTable()),
        services_(MakePlatformServices()),
        themeStore_(MakePlatformThemeStore()),
        executable_(MakePlatformExecutablePath()),
        saveFolder_(MakePlatformSaveFolder(*executable_)),
        logFiles_(MakePlatformLogFiles()),
        clock_(MakePlatformClock()),
        localeFormats_(MakePlatformLocaleFormats()),
        console_(MakePlatformConsole()) {}
  PlatformFacilities(const PlatformFacilities&) = delete;
  PlatformFacilities& operator=(const PlatformFacilities&) = delete;

  Facilities Get() const {
    return {*os_, *locale_, *processes_, *services_, *themeStore_, *saveFolder_,
            *logFiles_, *clock_, *localeFormats_, *console_};
  }
  ExecutablePath& Executable() const { return *executable_; }

 private:
  std::unique_ptr<OsInfo> os_;
  std::unique_ptr<LocaleInfo> locale_;
  std::unique_ptr<ProcessTable> processes_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<ThemeStore> themeStore_;
  std::unique_ptr<ExecutablePath> executable_;
  std::unique_ptr<SaveFolder> saveFolder_;
  std::unique_ptr<LogFiles> logFiles_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<LocaleFormats> localeFormats_;
  std::unique_ptr<Console> console_;
};

}  // namespace sys
