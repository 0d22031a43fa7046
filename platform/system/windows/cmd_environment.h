#pragma once
// The environment cmd.exe is started with: the program's own, and
// NoDefaultCurrentDirectoryInExePath, so that a cmd.exe that honours it looks for
// chcp and tasklist.exe in PATH alone. cmd.exe runs in the system folder, whose
// programs are the system's own; the variable still keeps it from its current
// folder should that ever be another one.
#include <string>

namespace sys::windows {

// An environment block for CreateProcess with CREATE_UNICODE_ENVIRONMENT: the
// program's variables, the one above added in its sorted place unless present.
std::wstring CmdEnvironment();

}  // namespace sys::windows
