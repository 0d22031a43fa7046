#pragma once
// glibc's own converter, the reference the program's decoders are checked
// against.
#include <iconv.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

// TEXT from ENCODING to UTF-8; nothing when iconv finds a byte sequence it has no
// character for.
inline std::optional<std::string> Utf8ByIconv(std::string_view text, const char* encoding) {
  iconv_t converter = iconv_open("UTF-8", encoding);
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no converter from ") + encoding);
  std::string in(text);
  std::string out(text.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// BYTES from code page 1251; "?" for a byte it has no character for.
inline std::string Cp1251ByIconv(std::string_view bytes) { return Utf8ByIconv(bytes, "CP1251").value_or("?"); }

}  // namespace testsupport
