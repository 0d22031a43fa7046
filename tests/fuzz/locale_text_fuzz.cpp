// Texts in a locale's character set, any bytes: the first byte picks the
// character set. The result is always valid UTF-8; ISO-8859-1, one character a
// byte, comes out as a plain model says; UTF-8 comes out as the program's own
// UTF-8 cleaning gives it.
#include <iterator>
#include <string>

#include "common/text_encoding.h"
#include "platform/system/linux/locale_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The character sets of glibc's locales, and one iconv does not know.
constexpr const char* kCodesets[] = {"ISO-8859-1", "UTF-8",  "EUC-JP", "KOI8-R",          "GB18030",
                                     "BIG5-HKSCS", "EUC-KR", "CP1251", "NO-SUCH-CHARSET", ""};

std::string Latin1Model(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* codeset = kCodesets[data[0] % std::size(kCodesets)];
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  const std::string text = sys::LocaleTextToUtf8(bytes, codeset);
  FUZZ_CHECK(fuzz::IsValidUtf8(text), "the text is valid UTF-8", std::string(codeset) + " " + fuzz::Shown(bytes));
  const std::string_view name(codeset);
  if (name == "ISO-8859-1")
    FUZZ_CHECK(text == Latin1Model(bytes), "ISO-8859-1 gives one character a byte", fuzz::Shown(bytes));
  if (name == "UTF-8") FUZZ_CHECK(text == ValidUtf8(bytes), "UTF-8 is cleaned as elsewhere", fuzz::Shown(bytes));
  return 0;
}
