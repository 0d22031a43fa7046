#pragma once
// What the fuzz targets share: the input as text cut into fields, a strict UTF-8
// check of their own, and the stop that makes libFuzzer keep the input.
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Bytes as a C string literal would show them, for the report of a broken property.
inline std::string Shown(std::string_view bytes, std::size_t limit = 400) {
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  out += bytes.size() > limit ? "\"..." : "\"";
  return out;
}

// A property does not hold: say which and stop; libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* property, const std::string& detail = {}) {
  std::fprintf(stderr, "\n==== property broken: %s\n", property);
  if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
  std::abort();
}

}  // namespace fuzz

// Stops on a property that does not hold. The detail, often a long text, is only
// built then.
#define FUZZ_CHECK(holds, property, ...)                             \
  do {                                                               \
    if (!(holds)) ::fuzz::Fail(property __VA_OPT__(, ) __VA_ARGS__); \
  } while (false)

namespace fuzz {

// The pieces of TEXT between LFs (the sample inputs are text files, one field a line);
// missing fields read as empty.
class Fields {
 public:
  explicit Fields(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) {
        fields_.push_back(text.substr(start));
        break;
      }
      fields_.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  std::string_view operator[](std::size_t i) const { return i < fields_.size() ? fields_[i] : std::string_view{}; }
  std::size_t size() const { return fields_.size(); }

 private:
  std::vector<std::string_view> fields_;
};

// Decimal numbers separated by blanks, each clamped into an int so that the
// extremes are one short edit away; missing numbers read as 0.
inline std::vector<int> Numbers(std::string_view text, std::size_t count) {
  std::vector<int> numbers(count, 0);
  std::size_t at = 0;
  for (std::size_t n = 0; n < count; ++n) {
    while (at < text.size() && text[at] == ' ') ++at;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) value = text[at] == '-' ? LLONG_MIN : LLONG_MAX;
    const std::size_t used = static_cast<std::size_t>(end - (text.data() + at));
    if (used == 0) {
      while (at < text.size() && text[at] != ' ') ++at;  // not a number: skip the word
      continue;
    }
    at += used;
    numbers[n] = value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
  }
  return numbers;
}

// True for well-formed UTF-8 (RFC 3629): shortest forms only, no surrogates,
// nothing above U+10FFFF. Written apart from the program's decoder, to check it.
inline bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace fuzz
