#include "platform/system/windows/ansi_text.h"

#include <windows.h>

#include <algorithm>

#include "common/text_encoding.h"
#include "platform/windows/wide_text.h"

namespace sys::windows {

using win::Utf8FromWide;

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
  // Plain ASCII is the same in every ANSI code page and in UTF-8: keep it byte for byte.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(bytes);
  // Bytes that claim to be UTF-8, or that a code page Windows lacks cannot read,
  // still must not put invalid UTF-8 into the log.
  if (codePage == CP_UTF8) return ValidUtf8(bytes);
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return ValidUtf8(bytes);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
  return Utf8FromWide(wide);
}

unsigned LocaleAnsiCodePage(unsigned long locale) {
  char digits[16] = {};
  if (GetLocaleInfoA(static_cast<LCID>(locale), LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits) <= 0) return GetACP();
  unsigned codePage = 0;
  for (const char* digit = digits; *digit >= '0' && *digit <= '9'; ++digit) codePage = codePage * 10 + (*digit - '0');
  // Locales with no ANSI code page of their own (0) give UTF-8 or plain ASCII.
  return codePage == 0 ? CP_UTF8 : codePage;
}

std::string LocaleAnsiToUtf8(std::string_view bytes, unsigned long locale) {
  return CodePageToUtf8(bytes, LocaleAnsiCodePage(locale));
}

}  // namespace sys::windows
