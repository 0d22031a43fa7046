/*
 * Looks for a program in PATH's absolute folders in order, or in the system default path when PATH
 * is unset.
 */
#include "platform/system/linux/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace sys {
namespace {

std::string SearchPath() {
  if (const char* path = std::getenv("PATH")) return path;
  // confstr's size counts the closing null, which the resize drops; a size of 0 means there is no
  // default path.
  const std::size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return {};
  std::string fallback(size, '\0');
  confstr(_CS_PATH, fallback.data(), size);
  fallback.resize(size - 1);
  return fallback;
}

bool IsRunnableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> FindProgram(std::string_view name) {
  const std::string path = SearchPath();
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(':', start);
    // An empty piece, as between "::" or after a trailing ':', is skipped like a relative folder.
    const std::string_view folder = std::string_view(path).substr(start, end == std::string::npos ? end : end - start);
    if (!folder.empty() && folder.front() == '/') {
      std::string candidate(folder);
      // A folder given with its own trailing slash gets no second one.
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      if (IsRunnableFile(candidate)) return candidate;
    }
    if (end == std::string::npos) return std::nullopt;
    start = end + 1;
  }
}

}  // namespace sys
