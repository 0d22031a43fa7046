#pragma once
// The user-dirs.dirs file of xdg-user-dirs, read as xdg-user-dir reads it.
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// The folder the last line NAME="$HOME/…" or NAME="/…" of the file's content gives,
// with "$HOME" replaced by home and backslash escapes undone; nullopt when no such
// line is there. A value of "$HOME/" alone gives the home folder itself.
std::optional<std::string> UserDirsEntry(std::string_view content, std::string_view name, std::string_view home);

}  // namespace sys
