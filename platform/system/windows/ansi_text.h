#pragma once
// Texts that ANSI ("A") system calls give back, turned into the program's UTF-8.
#include <string>
#include <string_view>

namespace sys::windows {

// Decodes bytes in the given Windows code page. ASCII bytes come out unchanged;
// a byte the code page does not define becomes U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage);

// Decodes bytes in the process's ANSI code page (the one "A" calls write in).
std::string AnsiToUtf8(std::string_view bytes);

}  // namespace sys::windows
