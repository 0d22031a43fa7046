#pragma once
// Where a system program is started from when it is named without a folder.
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// The full path of NAME in the first absolute folder of PATH that holds it as a
// regular file this user may run. Empty and relative entries stand for the
// current folder or one below it, where anyone who may write there can put a
// program of that name: they are skipped, not searched. Without PATH, the
// system's default path (confstr's _CS_PATH). Empty when no folder holds it.
std::optional<std::string> FindProgram(std::string_view name);

}  // namespace sys
