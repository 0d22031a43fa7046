// The process table's output file, any bytes: its mark, its decoding in both
// encodings the listing commands use, its line ends, and the lines kept when
// reading broke off.
#include <iconv.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/text_encoding.h"
#include "report/process_file_lines.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/process_file_lines.h"

namespace {

using fuzz::Shown;
using testsupport::CollectedLines;
using testsupport::LinesByContract;

// Valid UTF-8 as UTF-16 code units in the given byte order.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::string out;
  auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

// The system's converter, when it takes every byte of the input.
std::optional<std::string> ByIconv(iconv_t cd, std::string_view bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  const std::size_t result = iconv(cd, &in, &inLeft, &to, &toLeft);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - toLeft);
  return out;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::AsText(data, size);

  for (const TextEncoding unmarked : {TextEncoding::Utf8, TextEncoding::Cp1251}) {
    const std::string text = DecodeProcessFile(bytes, unmarked);
    FUZZ_CHECK(fuzz::IsValidUtf8(text), "the decoded text is valid UTF-8", Shown(text));

    const std::vector<std::string> lines = CollectedLines(bytes, unmarked);
    FUZZ_CHECK(lines == LinesByContract(text), "the lines are cut at CR LF, CR and LF", Shown(text));

    // Broken off: only lines whose end was read.
    std::vector<std::string> complete = lines;
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') complete.pop_back();
    FUZZ_CHECK(CollectedLines(bytes, unmarked, FileRead::BrokenOff) == complete, "a cut read keeps exactly the ended lines",
               Shown(text));
  }

  // Decoding ASCII in either encoding changes nothing.
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    for (const TextEncoding unmarked : {TextEncoding::Utf8, TextEncoding::Cp1251})
      FUZZ_CHECK(DecodeText(bytes, unmarked) == bytes, "decoding ASCII is the identity", Shown(bytes));
  }

  // Any text, written with each of the three marks, reads back as itself.
  const std::string text = ValidUtf8(bytes);
  if (fuzz::IsValidUtf8(bytes)) FUZZ_CHECK(text == bytes, "valid UTF-8 stays as it is", Shown(bytes));
  // The valid start is what decoding keeps as it is, up to the first repair.
  const std::size_t validStart = ValidUtf8Prefix(bytes);
  FUZZ_CHECK((validStart == bytes.size()) == fuzz::IsValidUtf8(bytes), "the valid start of valid UTF-8 is all of it",
             Shown(bytes));
  FUZZ_CHECK(text.compare(0, validStart, bytes.substr(0, validStart)) == 0 &&
                 (validStart == bytes.size() || text.compare(validStart, 3, "\xEF\xBF\xBD") == 0),
             "the valid start is kept and a repair follows it", Shown(bytes));
  const struct {
    const char* what;
    std::string file;
  } marked[] = {
      {"UTF-16 LE", "\xFF\xFE" + Utf16(text, false)},
      {"UTF-16 BE", "\xFE\xFF" + Utf16(text, true)},
      {"UTF-8", "\xEF\xBB\xBF" + text},
  };
  // The mark wins over what the listing command writes unmarked.
  for (const auto& m : marked)
    FUZZ_CHECK(DecodeProcessFile(m.file, TextEncoding::Cp1251) == text, m.what, "encoded then decoded: " + Shown(text));

  // Marked UTF-16 the system's converter takes whole: the same text.
  static const iconv_t fromLe = iconv_open("UTF-8", "UTF-16LE"), fromBe = iconv_open("UTF-8", "UTF-16BE");
  for (const auto& [mark, cd] : {std::pair{"\xFF\xFE", fromLe}, std::pair{"\xFE\xFF", fromBe}}) {
    if (!StartsWith(bytes, mark) || cd == reinterpret_cast<iconv_t>(-1)) continue;
    const std::optional<std::string> expected = ByIconv(cd, bytes.substr(2));
    if (expected)
      FUZZ_CHECK(DecodeProcessFile(bytes, TextEncoding::Utf8) == *expected, "UTF-16 agrees with iconv", Shown(bytes));
  }
  return 0;
}
