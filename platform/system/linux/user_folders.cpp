/*
 * Works out the user's home, config and documents folders from the environment, the user database
 * and the xdg-user-dirs file. HomeFolder feeds ConfigHome, and both feed DocumentsFolder.
 * DocumentsFolder reads user-dirs.dirs from the config folder and falls back to the home folder
 * whenever a step fails.
 */
#include "platform/system/linux/user_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/system/linux/regular_file.h"
#include "platform/system/linux/user_dirs.h"

namespace sys {
namespace {

bool IsFolder(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A lone "/" is kept as it is, while "/data//" becomes "/data".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // A relative $HOME such as "home" is skipped rather than read against the current folder.
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') return entry->pw_dir;
  return {};
}

std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config";
}

std::string DocumentsFolder() {
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  // xdg-user-dirs writes a few hundred bytes; anything far larger is no file of
  // settings, and is not read into memory.
  constexpr std::size_t kUserDirsLimit = 64 * 1024;
  // A missing, oversized or non-regular user-dirs.dirs gives nullopt here, which means the home
  // folder.
  const std::optional<std::string> userDirs = RegularFileContent(ConfigHome() + "/user-dirs.dirs", kUserDirsLimit);
  if (!userDirs) return WithoutTrailingSlashes(home);
  const std::optional<std::string> documents = UserDirsEntry(*userDirs, "XDG_DOCUMENTS_DIR", home);
  // An entry that names a file, or a folder that does not exist, falls back to home; nothing is
  // created.
  if (!documents || !IsFolder(*documents)) return WithoutTrailingSlashes(home);
  return WithoutTrailingSlashes(*documents);
}

}  // namespace sys
