#pragma once
// UTF-8 (the program's texts) to and from UTF-16 (the W functions of Win32).
#include <string>
#include <string_view>

namespace win {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace win
