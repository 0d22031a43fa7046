#pragma once
// Turning the bytes of outside text into valid UTF-8, the one encoding the program
// keeps inside. Nothing here fails: what cannot be decoded becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

// How bytes are to be read when nothing in them says.
enum class TextEncoding { Utf8, Cp1251 };

// Windows code page 1251 (Cyrillic). ASCII stays as it is; the one unassigned
// byte, 0x98, becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);

// UTF-16 in either byte order. An unpaired surrogate, or an odd byte at the end,
// becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);
std::string Utf16BeToUtf8(std::string_view bytes);

// Keeps valid UTF-8 as it is and puts one U+FFFD in place of each maximal
// invalid piece (stray continuation bytes, cut sequences, overlong forms,
// surrogates, values above U+10FFFF).
std::string ValidUtf8(std::string_view bytes);

// The length of the longest start of BYTES that is valid UTF-8: all of it when
// ValidUtf8 would keep BYTES as it is.
std::size_t ValidUtf8Prefix(std::string_view bytes);

// Decodes BYTES from ENCODING into valid UTF-8.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

// Appends code point CP as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
