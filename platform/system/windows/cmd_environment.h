#pragma once
// The environment cmd.exe is started with: the program's own, and
// NoDefaultCurrentDirectoryInExePath, so that cmd.exe looks for chcp and
// tasklist.exe in PATH alone. Without it cmd.exe looks in its current folder
// first, which is the folder the program was started from (by Explorer, the one
// it was unpacked into), where anyone who could write there may have put a
// program of either name.
#include <string>

namespace sys::windows {

// An environment block for CreateProcess with CREATE_UNICODE_ENVIRONMENT: the
// program's variables, the one above added in its sorted place unless present.
std::wstring CmdEnvironment();

}  // namespace sys::windows
