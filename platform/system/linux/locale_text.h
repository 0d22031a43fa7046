#pragma once
// Texts the C library gives in a locale's character set (names from the locale
// data, month and day words, error messages), turned into the program's UTF-8.
#include <string>
#include <string_view>

namespace sys {

// BYTES read in CODESET (as nl_langinfo names it: "ISO-8859-1", "EUC-JP",
// "UTF-8"). Always valid UTF-8: each byte sequence the character set does not
// define becomes U+FFFD, and so does everything but ASCII when the character
// set is unknown.
std::string LocaleTextToUtf8(std::string_view bytes, const char* codeset);

}  // namespace sys
