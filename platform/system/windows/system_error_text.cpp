/*
 * Turns Win32 error codes into UTF-8 text. FormatMessageW gives the system's message,
 * SystemErrorText falls back to a numbered text when there is none, and InOutErrorText checks the
 * common file failures first.
 */
#include "platform/system/windows/system_error_text.h"

#include "platform/windows/wide_text.h"

namespace sys::windows {

using win::Utf8FromWide;

std::string SystemErrorText(DWORD code) {
  std::string text = SystemMessageText(code);
  // A code the system has no message for still gives a readable line with its number.
  if (text.empty()) return "System error " + std::to_string(code);
  return text;
}

std::string SystemMessageText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When FormatMessageW fails it returns 0 and may leave buffer null, so the text stays empty and
  // the caller falls back.
  std::wstring text(buffer != nullptr ? buffer : L"", length);
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return Utf8FromWide(text);
}

std::string InOutErrorText(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "Access denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "Disk Full";
    default:
      return SystemErrorText(code);
  }
}

}  // namespace sys::windows
