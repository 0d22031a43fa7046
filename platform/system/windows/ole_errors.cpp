/*
 * Turns a COM result code into a message: the system's text, or a hexadecimal fallback;
 * EOleSysError's code-only constructor builds its message this way.
 */
#include "platform/system/windows/ole_errors.h"

#include <cstdio>

#include "platform/system/windows/system_error_text.h"

namespace sys::windows {

std::string OleErrorText(HRESULT code) {
  std::string text = SystemMessageText(static_cast<DWORD>(code));
  if (!text.empty()) return text;
  char hex[16];
  // Eight uppercase hex digits, so code 0x1F prints as 0x0000001F.
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  return std::string("Ошибка COM ") + hex;
}

EOleSysError::EOleSysError(HRESULT code) : EOleSysError(OleErrorText(code), code) {}

}  // namespace sys::windows
