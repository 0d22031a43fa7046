/*
 * Converts text bytes in code page 1251, UTF-16 of either byte order, or UTF-8 into UTF-8 strings,
 * putting U+FFFD in place of anything undecodable instead of failing. Every decoder turns input
 * into code points and hands each to AppendUtf8. ValidUtf8 alternates between copying the longest
 * well-formed prefix, found by ValidUtf8Prefix, and replacing one bad piece, whose size
 * CheckSequence and RuleFor give. DecodeText picks the decoder from the encoding.
 */
#include "common/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Written once for each lone surrogate, trailing odd byte or invalid UTF-8 piece.
constexpr char32_t kReplacement = 0xFFFD;

// Code page 1251, bytes 0x80 to 0xBF; 0xC0 to 0xFF are А..я in order.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  const std::size_t units = bytes.size() / 2;
  auto unitAt = [&](std::size_t i) -> char16_t {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // Builds one 16-bit unit from bytes 2i and 2i+1, high byte first only when bigEndian.
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char16_t next = unitAt(i + 1);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // A high surrogate followed by a low one joins into one code point, e.g. D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the low unit is then skipped.
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    // Any surrogate left unpaired here, high or low, becomes U+FFFD.
    AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  // A last single byte cannot form a unit and is reported as one more U+FFFD.
  if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
  return out;
}

}  // namespace

// Picks the 1 to 4 byte form by the code point's size, e.g. 0x0415 gives 0xD0 0x95 (0xC0 | 0x10,
// then 0x80 | 0x15).
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a size hint: table entries from 0x0800 up take three bytes each.
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b >= 0xC0) {
      // Example: byte 0xC5 gives 0x0410 + 5 = 0x0415.
      AppendUtf8(out, 0x0410 + (b - 0xC0));
    } else {
      AppendUtf8(out, kCp1251High[b - 0x80]);
    }
  }
  return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) { return Utf16ToUtf8(bytes, false); }
std::string Utf16BeToUtf8(std::string_view bytes) { return Utf16ToUtf8(bytes, true); }

namespace {

// The length and allowed second-byte range of the sequence LEAD starts; the
// range is what rules out overlong forms, surrogates and values above U+10FFFF.
// Length 0: LEAD starts no sequence.
struct SequenceRule {
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
};

// Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF get length 0. E0 and F0 raise the low bound to reject
// overlong forms; ED and F4 lower the high bound to reject surrogates and values past U+10FFFF.
SequenceRule RuleFor(unsigned char lead) {
  SequenceRule rule;
  if (lead >= 0xC2 && lead <= 0xDF) {
    rule.length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    rule.length = 3;
    if (lead == 0xE0) rule.low = 0xA0;
    if (lead == 0xED) rule.high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    rule.length = 4;
    if (lead == 0xF0) rule.low = 0x90;
    if (lead == 0xF4) rule.high = 0x8F;
  }
  return rule;
}

// The sequence starting at BYTES[0]: how many of its bytes are right, and
// whether that is all of it.
struct SequenceCheck {
  std::size_t good = 0;
  bool complete = false;
};

SequenceCheck CheckSequence(std::string_view bytes) {
  const SequenceRule rule = RuleFor(static_cast<unsigned char>(bytes[0]));
  if (rule.length == 0) return {};
  std::size_t good = 1;
  // Stops at the end of BYTES too, so a sequence cut short reports the bytes present with complete
  // false. BYTES must not be empty.
  while (good < rule.length && good < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[good]);
    const bool inRange = good == 1 ? (b >= rule.low && b <= rule.high) : (b >= 0x80 && b <= 0xBF);
    if (!inRange) break;
    ++good;
  }
  return {good, good == rule.length};
}

}  // namespace

std::size_t ValidUtf8Prefix(std::string_view bytes) {
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // ASCII eight bytes at a time: most of any text the program reads.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      // A set top bit in any of the eight bytes ends the fast path; the byte-by-byte checks below
      // take over.
      if ((word & 0x8080808080808080u) != 0) break;
      i += 8;
    }
    if (i == n) break;
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const SequenceCheck sequence = CheckSequence(bytes.substr(i));
    // The returned length is where the first bad or cut sequence begins.
    if (!sequence.complete) break;
    i += sequence.good;
  }
  return i;
}

std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t valid = ValidUtf8Prefix(bytes);
    out.append(bytes.substr(0, valid));
    bytes.remove_prefix(valid);
    if (bytes.empty()) break;
    // One U+FFFD for the maximal invalid piece here: a byte that starts nothing,
    // or the right start of a cut or broken sequence.
    AppendUtf8(out, kReplacement);
    // Skips the good start of a broken sequence, or at least one byte. Example: E2 82 41 gives one
    // U+FFFD for E2 82, then 41 is copied.
    bytes.remove_prefix(std::max<std::size_t>(CheckSequence(bytes).good, 1));
  }
  return out;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Cp1251:
      return Cp1251ToUtf8(bytes);
    case TextEncoding::Utf8:
      break;
  }
  // Utf8, and any value outside the two cases, reach the UTF-8 cleaner.
  return ValidUtf8(bytes);
}
