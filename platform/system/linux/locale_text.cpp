#include "platform/system/linux/locale_text.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>

#include "common/text_encoding.h"

namespace sys {
namespace {

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool NamesUtf8(const char* codeset) { return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0; }

// Only ASCII can be read without knowing the character set.
std::string AsciiOnly(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) text += c;
    else AppendUtf8(text, U'\uFFFD');
  }
  return text;
}

class Converter {
 public:
  explicit Converter(const char* codeset) : cd_(iconv_open("UTF-8", codeset)) {}
  ~Converter() {
    if (Opened()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::string Convert(std::string_view bytes) {
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
      char* to = buffer;
      std::size_t toLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &in, &inLeft, &to, &toLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
      // A sequence the character set does not define (EILSEQ), or one cut off at
      // the end (EINVAL): one replacement for its first byte, then go on after it.
      AppendUtf8(out, U'\uFFFD');
      ++in;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    // Stateful character sets may owe a closing sequence.
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &to, &toLeft);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string LocaleTextToUtf8(std::string_view bytes, const char* codeset) {
  if (IsAscii(bytes)) return std::string(bytes);
  if (codeset == nullptr || *codeset == '\0') return AsciiOnly(bytes);
  if (NamesUtf8(codeset)) return ValidUtf8(bytes);
  Converter converter(codeset);
  if (!converter.Opened()) return AsciiOnly(bytes);
  // What iconv writes as UTF-8 is taken as it comes only once checked.
  return ValidUtf8(converter.Convert(bytes));
}

}  // namespace sys
