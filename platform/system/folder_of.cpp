/*
 * Cuts a path just after its last separator, whether it is a Windows or a POSIX path.
 */
#include "platform/system/folder_of.h"

namespace sys {

std::string FolderOf(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/:");
  // For example, "C:\a\b.txt" gives "C:\a\", "C:b" gives "C:", and "b" gives an empty string.
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

}  // namespace sys
