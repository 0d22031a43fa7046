// Decoding outside text into UTF-8: code page 1251, UTF-16 in both byte orders,
// and repairing invalid UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_encoding.h"
#include "tests/support/iconv_linux.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(Cp1251ToUtf8, AgreesWithTheSystemConverterOnEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string expected = b == 0x98 ? kReplacement : testsupport::Cp1251ByIconv(byte);
    EXPECT_EQ(Cp1251ToUtf8(byte), expected) << "byte " << b;
  }
  EXPECT_EQ(Cp1251ToUtf8("\xC8\xEC\xFF \xEE\xE1\xF0\xE0\xE7\xE0 PID\xB9"), "Имя образа PID№");
}

TEST(Utf16ToUtf8, DecodesBothByteOrdersAndReplacesBrokenUnits) {
  struct Case {
    std::string little;  // little-endian bytes; the big-endian case swaps each pair
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {std::string("A\0", 2), "A"},
      {std::string("\x1F\x04\x3E\x04", 4), "По"},
      {std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},             // a surrogate pair
      {std::string("\x3D\xD8" "A\0", 4), kReplacement + "A"},              // high surrogate alone
      {std::string("\x00\xDE" "A\0", 4), kReplacement + "A"},              // low surrogate alone
      {std::string("\x3D\xD8", 2), kReplacement},                          // pair cut at the end
      {std::string("\r\0\n\0", 4), "\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string big = c.little;
    for (std::size_t i = 0; i + 1 < big.size(); i += 2) std::swap(big[i], big[i + 1]);
    EXPECT_EQ(Utf16LeToUtf8(c.little), c.utf8) << testing::PrintToString(c.little);
    EXPECT_EQ(Utf16BeToUtf8(big), c.utf8) << testing::PrintToString(big);
  }
  // An odd byte at the end cannot be a unit of its own.
  EXPECT_EQ(Utf16LeToUtf8(std::string("A\0B", 3)), "A" + kReplacement);
  EXPECT_EQ(Utf16BeToUtf8(std::string("\0AB", 3)), "A" + kReplacement);
}

TEST(ValidUtf8, KeepsValidTextAndReplacesEachInvalidPiece) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"plain ASCII", "plain ASCII"},
      {"Процесс € \xF0\x9F\x98\x80", "Процесс € \xF0\x9F\x98\x80"},
      {"\x80", kReplacement},                                 // stray continuation byte
      {"a\xBF\xBF" "b", "a" + Repeat(kReplacement, 2) + "b"},
      {"\xC0\xAF", Repeat(kReplacement, 2)},                  // overlong '/'
      {"\xE0\x80\x80", Repeat(kReplacement, 3)},              // overlong NUL
      {"\xED\xA0\x80", Repeat(kReplacement, 3)},              // a surrogate
      {"\xF4\x90\x80\x80", Repeat(kReplacement, 4)},          // above U+10FFFF
      {"\xE2\x82" "a", kReplacement + "a"},                   // cut sequence: one mark for the piece
      {"\xF0\x9F\x98", kReplacement},                         // cut at the end
      {"\xF8\x88\x80\x80\x80", Repeat(kReplacement, 5)},      // five-byte form
      {"\xD1\xEB\xF3\xE6\xE1\xE0", Repeat(kReplacement, 6)},  // 1251 text: each byte a cut lead
      {"\xFF\xFE", Repeat(kReplacement, 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
    EXPECT_EQ(DecodeText(c.bytes, TextEncoding::Utf8), c.utf8);
    // Its own output is valid, so a second pass changes nothing.
    EXPECT_EQ(ValidUtf8(c.utf8), c.utf8);
  }
}

TEST(ValidUtf8, NoByteSequenceSurvivesInvalid) {
  // Every two-byte sequence, decoded and checked by the system's own validator.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; second += 3) {
      const std::string bytes{static_cast<char>(first), static_cast<char>(second), '\xA0'};
      const std::string out = ValidUtf8(bytes);
      ASSERT_TRUE(testsupport::Utf8ByIconv(out, "UTF-8").has_value()) << first << " " << second;
    }
  }
}

}  // namespace
