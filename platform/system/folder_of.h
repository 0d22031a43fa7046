#pragma once
// The folder part of a file's path, for both kinds of path the program meets.
#include <string>
#include <string_view>

namespace sys {

// Up to and including the path's last backslash, slash or drive colon; empty when
// it has none (a bare file name lies in the current folder).
std::string FolderOf(std::string_view path);

}  // namespace sys
