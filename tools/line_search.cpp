#include "tools/line_search.h"

// SSE2 is part of every x86-64 processor, the only target of both builds.
#include <emmintrin.h>

#include <cstring>

#include "common/report_log_text.h"

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
constexpr std::size_t kBlock = 16;

inline unsigned char FoldByte(unsigned char c) {
  return static_cast<unsigned char>(c - 'A') < 26 ? static_cast<unsigned char>(c | 0x20) : c;
}

// OR-ing a byte with this and comparing it to the folded needle byte c matches
// both cases of a Latin letter and only c itself for any other byte.
inline unsigned char CaseBit(unsigned char c) { return (c >= 'a' && c <= 'z') ? 0x20 : 0; }

inline bool EqualFolded(const unsigned char* text, const unsigned char* needle, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (FoldByte(text[i]) != needle[i]) return false;
  return true;
}

// Finds the needle, folded, at or after from. The scan tests the needle's first
// and last bytes sixteen positions at a time and compares the rest only where
// both fit, so most of the text is touched once, by two vector loads.
class FoldedFinder {
 public:
  explicit FoldedFinder(std::string_view needle)
      : needle_(reinterpret_cast<const unsigned char*>(needle.data())),
        length_(needle.size()),
        first_(_mm_set1_epi8(static_cast<char>(needle_[0]))),
        last_(_mm_set1_epi8(static_cast<char>(needle_[length_ - 1]))),
        firstCase_(_mm_set1_epi8(static_cast<char>(CaseBit(needle_[0])))),
        lastCase_(_mm_set1_epi8(static_cast<char>(CaseBit(needle_[length_ - 1])))) {}

  std::size_t Find(const unsigned char* text, std::size_t size, std::size_t from) const {
    if (size < length_) return kNotFound;
    const std::size_t lastOffset = length_ - 1;
    std::size_t i = from;
    // Two blocks per round: one test of the combined mask skips 32 positions.
    while (i + lastOffset + 2 * kBlock <= size) {
      const unsigned bits = Candidates(text + i) | (Candidates(text + i + kBlock) << kBlock);
      if (bits != 0) {
        const std::size_t hit = Verify(text, i, bits);
        if (hit != kNotFound) return hit;
      }
      i += 2 * kBlock;
    }
    while (i + lastOffset + kBlock <= size) {
      const unsigned bits = Candidates(text + i);
      if (bits != 0) {
        const std::size_t hit = Verify(text, i, bits);
        if (hit != kNotFound) return hit;
      }
      i += kBlock;
    }
    for (; i + length_ <= size; ++i)
      if (EqualFolded(text + i, needle_, length_)) return i;
    return kNotFound;
  }

 private:
  // Bit k set: position at+k starts with the needle's first byte and has its last
  // byte at the right distance.
  unsigned Candidates(const unsigned char* at) const {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length_ - 1));
    const __m128i headHit = _mm_cmpeq_epi8(_mm_or_si128(head, firstCase_), first_);
    const __m128i tailHit = _mm_cmpeq_epi8(_mm_or_si128(tail, lastCase_), last_);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(headHit, tailHit)));
  }

  std::size_t Verify(const unsigned char* text, std::size_t at, unsigned bits) const {
    while (bits != 0) {
      const std::size_t pos = at + static_cast<std::size_t>(__builtin_ctz(bits));
      if (length_ <= 2 || EqualFolded(text + pos + 1, needle_ + 1, length_ - 2)) return pos;
      bits &= bits - 1;
    }
    return kNotFound;
  }

  const unsigned char* needle_;
  std::size_t length_;
  __m128i first_;
  __m128i last_;
  __m128i firstCase_;
  __m128i lastCase_;
};

// A line never holds a part of a CR LF. The needle holds no CR LF inside, so a
// match can only touch one at its ends: starting on the LF or ending on the CR.
bool WithinOneLine(const unsigned char* text, std::size_t size, std::size_t pos, std::size_t length) {
  if (text[pos] == '\n' && pos > 0 && text[pos - 1] == '\r') return false;
  const std::size_t last = pos + length - 1;
  return !(text[last] == '\r' && last + 1 < size && text[last + 1] == '\n');
}

// Where the line after the one holding pos starts: past the next CR LF, or the end.
std::size_t NextLineStart(const unsigned char* text, std::size_t size, std::size_t pos) {
  while (pos + 1 < size) {
    const void* cr = std::memchr(text + pos, '\r', size - pos - 1);
    if (cr == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - text);
    if (text[pos + 1] == '\n') return pos + 2;
    ++pos;
  }
  return size;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
  return text.substr(begin, end - begin);
}

std::string FoldLatin(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
  return folded;
}

std::size_t CountLinesContaining(std::string_view text, std::string_view foldedNeedle) {
  if (foldedNeedle.empty()) return CountLogLines(text);
  // Lines are cut at CR LF, so no line can hold one.
  if (foldedNeedle.find("\r\n") != std::string_view::npos) return 0;

  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const std::size_t length = foldedNeedle.size();
  const FoldedFinder finder(foldedNeedle);
  std::size_t count = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = finder.Find(data, size, pos);
    if (hit == kNotFound) break;
    if (!WithinOneLine(data, size, hit, length)) {
      pos = hit + 1;
      continue;
    }
    // A line counts once: go on from the next line.
    ++count;
    pos = NextLineStart(data, size, hit);
  }
  return count;
}

std::string SearchAnswer(std::string_view logText, std::string_view searchText) {
  const std::string needle = FoldLatin(TrimBlanks(searchText));
  if (needle.empty()) return "Введите текст для поиска";
  const std::size_t matches = CountLinesContaining(logText, needle);
  if (matches < 1) return "Совпадений не найдено";
  return "Найдено совпадений: " + std::to_string(matches);
}
