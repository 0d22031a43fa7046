#pragma once
// The running program's own file, as the system names it.
#include <optional>
#include <string>

namespace win {

// The full path of the executable, longer than MAX_PATH too (the program is
// long-path aware). Empty when the system cannot tell it; GetLastError() then
// says why.
std::optional<std::wstring> ModulePath();

}  // namespace win
