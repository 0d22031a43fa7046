#pragma once
// The system folder (C:\Windows\System32) and its files, named by full path so
// that no search finds another file of that name first.
#include <optional>
#include <string>
#include <string_view>

namespace sys::windows {

// The system folder's full path, without a closing backslash (unless it is a
// drive's root); empty when the system does not tell it.
std::optional<std::wstring> SystemFolder();

// The full path of NAME in the system folder; empty when the system does not
// tell its folder.
std::optional<std::wstring> SystemFolderFile(std::wstring_view name);

}  // namespace sys::windows
