#pragma once
// The facilities a test hands the program, the way the entry point hands this
// build's own: through the window's and the command line's parameters. Each is
// this build's own until the test puts a fake of its own in its place.
#include <memory>
#include <string>

#include "platform/system/executable_path.h"
#include "platform/system/facilities.h"
#include "platform/system/platform_facilities.h"

namespace testsupport {

class FakePlatform {
 public:
  FakePlatform() = default;
  // This build's own facilities but FAKES, each in the place of the facility it implements.
  template <class... Fakes>
  explicit FakePlatform(Fakes&... fakes) : FakePlatform() {
    Put(fakes...);
  }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  template <class... Fakes>
  void Put(Fakes&... fakes) {
    (PutOne(fakes), ...);
  }

  // What the program is handed. The save folder is this build's own, beside the
  // executable path in use (a fake one, when the test put one in).
  sys::Facilities Get() const {
    return {*os_, *locale_, *processes_, *services_, *themeStore_, *saveFolder_,
            *logFiles_, *clock_, *localeFormats_, *console_};
  }

 private:
  // The executable path the platform's save folder asks, whichever is in use.
  class ChosenExecutable final : public sys::ExecutablePath {
   public:
    explicit ChosenExecutable(FakePlatform& platform) : platform_(platform) {}
    std::string Path() override { return platform_.executable_->Path(); }

   private:
    FakePlatform& platform_;
  };

  void PutOne(sys::OsInfo& fake) { os_ = &fake; }
  void PutOne(sys::LocaleInfo& fake) { locale_ = &fake; }
  void PutOne(sys::ProcessTable& fake) { processes_ = &fake; }
  void PutOne(sys::Services& fake) { services_ = &fake; }
  void PutOne(sys::ThemeStore& fake) { themeStore_ = &fake; }
  void PutOne(sys::ExecutablePath& fake) { executable_ = &fake; }
  void PutOne(sys::SaveFolder& fake) { saveFolder_ = &fake; }
  void PutOne(sys::LogFiles& fake) { logFiles_ = &fake; }
  void PutOne(sys::Clock& fake) { clock_ = &fake; }
  void PutOne(sys::LocaleFormats& fake) { localeFormats_ = &fake; }
  void PutOne(sys::Console& fake) { console_ = &fake; }

  // This build's own, each made once per platform object as the entry point makes them.
  std::unique_ptr<sys::OsInfo> realOs_ = sys::MakePlatformOsInfo();
  std::unique_ptr<sys::LocaleInfo> realLocale_ = sys::MakePlatformLocaleInfo();
  std::unique_ptr<sys::ProcessTable> realProcesses_ = sys::MakePlatformProcessTable();
  std::unique_ptr<sys::Services> realServices_ = sys::MakePlatformServices();
  std::unique_ptr<sys::ThemeStore> realThemeStore_ = sys::MakePlatformThemeStore();
  std::unique_ptr<sys::ExecutablePath> realExecutable_ = sys::MakePlatformExecutablePath();
  std::unique_ptr<sys::LogFiles> realLogFiles_ = sys::MakePlatformLogFiles();
  std::unique_ptr<sys::Clock> realClock_ = sys::MakePlatformClock();
  std::unique_ptr<sys::LocaleFormats> realLocaleFormats_ = sys::MakePlatformLocaleFormats();
  std::unique_ptr<sys::Console> realConsole_ = sys::MakePlatformConsole();

  sys::OsInfo* os_ = realOs_.get();
  sys::LocaleInfo* locale_ = realLocale_.get();
  sys::ProcessTable* processes_ = realProcesses_.get();
  sys::Services* services_ = realServices_.get();
  sys::ThemeStore* themeStore_ = realThemeStore_.get();
  sys::ExecutablePath* executable_ = realExecutable_.get();
  sys::LogFiles* logFiles_ = realLogFiles_.get();
  sys::Clock* clock_ = realClock_.get();
  sys::LocaleFormats* localeFormats_ = realLocaleFormats_.get();
  sys::Console* console_ = realConsole_.get();

  ChosenExecutable chosenExecutable_{*this};
  std::unique_ptr<sys::SaveFolder> realSaveFolder_ = sys::MakePlatformSaveFolder(chosenExecutable_);
  sys::SaveFolder* saveFolder_ = realSaveFolder_.get();
};

}  // namespace testsupport
