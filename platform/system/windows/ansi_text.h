#pragma once
// Texts that ANSI ("A") system calls give back, turned into the program's UTF-8.
#include <string>
#include <string_view>

namespace sys::windows {

// Decodes bytes in the given Windows code page. ASCII bytes come out unchanged;
// a byte the code page does not define, or invalid UTF-8 under CP_UTF8, becomes
// U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage);

// The ANSI code page of a locale (an LCID): the one GetLocaleInfoA writes that
// locale's texts in, which need not be the process's. CP_UTF8 for a locale that
// has none of its own.
unsigned LocaleAnsiCodePage(unsigned long locale);
// Decodes a text GetLocaleInfoA gave for that locale.
std::string LocaleAnsiToUtf8(std::string_view bytes, unsigned long locale);

}  // namespace sys::windows
