#include "report/process_file_lines.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// Calls visit(line) for each line of TEXT, cut as ForEachProcessFileLine says.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t start = i;
    // Both line-end characters are below 0x0E: one comparison passes the rest.
    while (i < n && (static_cast<unsigned char>(text[i]) > '\r' || (text[i] != '\r' && text[i] != '\n'))) ++i;
    visit(text.substr(start, i - start));
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
  }
}

// What a broken-off read keeps: up to and with the last line end.
std::string_view EndedPart(std::string_view text) {
  const std::size_t lastEnd = text.find_last_of("\r\n");
  return lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd + 1);
}

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string DecodeProcessFile(std::string_view bytes, TextEncoding unmarked) {
  if (StartsWith(bytes, "\xFF\xFE")) return Utf16LeToUtf8(bytes.substr(2));
  if (StartsWith(bytes, "\xFE\xFF")) return Utf16BeToUtf8(bytes.substr(2));
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return ValidUtf8(bytes.substr(3));
  return DecodeText(bytes, unmarked);
}

void ForEachProcessFileLine(std::string_view bytes, TextEncoding unmarked, FileRead read,
                            const std::function<void(std::string_view line)>& visit) {
  const auto ended = [read](std::string_view text) { return read == FileRead::Whole ? text : EndedPart(text); };
  // UTF-16: CR and LF are two bytes each, so the text is decoded first.
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
    const std::string text = DecodeProcessFile(bytes, unmarked);
    ForEachLine(ended(text), visit);
    return;
  }
  // UTF-8 and code page 1251 keep CR and LF as they are and make them from
  // nothing else, so the bytes are cut first and each line decoded alone; a
  // line that needs no decoding is no copy.
  TextEncoding encoding = unmarked;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    encoding = TextEncoding::Utf8;
  }
  ForEachLine(ended(bytes), [&](std::string_view line) {
    const bool asItIs =
        encoding == TextEncoding::Utf8 ? ValidUtf8Prefix(line) == line.size() : IsAscii(line);
    if (asItIs)
      visit(line);
    else
      visit(DecodeText(line, encoding));
  });
}

bool EndsInsideALine(std::string_view bytes) {
  // Both listing commands end every line with LF (ps) or CR LF (tasklist.exe):
  // a CR at the very end may be the first half of the pair.
  // UTF-16: the LF is a whole last code unit; an odd byte count cut one.
  const bool littleEndian = StartsWith(bytes, "\xFF\xFE");
  if (littleEndian || StartsWith(bytes, "\xFE\xFF")) {
    bytes.remove_prefix(2);
    if (bytes.empty()) return false;
    if (bytes.size() % 2 != 0) return true;
    const char high = littleEndian ? bytes[bytes.size() - 1] : bytes[bytes.size() - 2];
    const char low = littleEndian ? bytes[bytes.size() - 2] : bytes[bytes.size() - 1];
    return high != 0 || low != '\n';
  }
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return !bytes.empty() && bytes.back() != '\n';
}
