#pragma once
// Texts for Win32 error codes.
#include <string>

#include <windows.h>

namespace sys::windows {

std::string SystemErrorText(DWORD code);

// The system's own text for a code, without the trailing line break; empty when
// the system has none.
std::string SystemMessageText(DWORD code);

// The message of a failed file operation: the runtime's texts for the failures a
// user meets most ("Access denied" for a denied, shared-out or locked file,
// "Disk Full"), the system's own text for the rest.
std::string InOutErrorText(DWORD code);

}  // namespace sys::windows
