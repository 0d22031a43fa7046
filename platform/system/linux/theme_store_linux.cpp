#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/system/linux/regular_file.h"
#include "platform/system/linux/stored_number.h"
#include "platform/system/linux/user_folders.h"
#include "platform/system/linux/write_all.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/theme_store.h"

namespace sys {
namespace {

constexpr const char* kFolder = "Tamsquill";
constexpr const char* kFile = "Theme";

// Creates the folder and its missing parents, private to the user as config
// folders should be; true when it is there afterwards.
bool MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class LinuxThemeStore final : public ThemeStore {
 public:
  std::optional<std::uint32_t> Load() override {
    const std::string home = ConfigHome();
    if (home.empty()) return std::nullopt;
    const std::string path = home + "/" + kFolder + "/" + kFile;
    // A number of at most ten digits among some blanks: a file of 4 KiB or more
    // is something else.
    const std::optional<std::string> text = RegularFileContent(path, 4095);
    if (!text) return std::nullopt;
    return ParseStoredNumber(*text);
  }

  void Save(std::uint32_t number) override {
    const std::string home = ConfigHome();
    if (home.empty()) return;
    const std::string folder = home + "/" + kFolder;
    if (!MakeFolders(folder)) return;
    // A new file beside the old one, renamed over it: a crash leaves either the
    // old setting or the new one, never half of one.
    std::string temporary = folder + "/." + kFile + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return;
    const std::string text = std::to_string(number) + "\n";
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temporary.c_str(), (folder + "/" + kFile).c_str()) != 0) unlink(temporary.c_str());
  }
};

}  // namespace

std::unique_ptr<ThemeStore> MakePlatformThemeStore() { return std::make_unique<LinuxThemeStore>(); }

}  // namespace sys
