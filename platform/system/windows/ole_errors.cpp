#include "platform/system/windows/ole_errors.h"

#include <cstdio>

#include "platform/system/windows/wide_text.h"

namespace sys::windows {

std::string SystemErrorText(HRESULT code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer != nullptr ? buffer : L"", length);
  LocalFree(buffer);
  // A report line holds no line break; the system's texts end with one.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  if (!text.empty()) return Utf8FromWide(text);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  return std::string("Ошибка COM ") + hex;
}

EOleSysError::EOleSysError(HRESULT code) : EOleSysError(SystemErrorText(code), code) {}

}  // namespace sys::windows
