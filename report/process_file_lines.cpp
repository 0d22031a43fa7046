#include "report/process_file_lines.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

std::string DecodeProcessFile(std::string_view bytes, TextEncoding unmarked) {
  if (StartsWith(bytes, "\xFF\xFE")) return Utf16LeToUtf8(bytes.substr(2));
  if (StartsWith(bytes, "\xFE\xFF")) return Utf16BeToUtf8(bytes.substr(2));
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return ValidUtf8(bytes.substr(3));
  return DecodeText(bytes, unmarked);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

std::vector<std::string> ProcessFileLines(std::string_view bytes, TextEncoding unmarked) {
  return SplitLines(DecodeProcessFile(bytes, unmarked));
}

std::vector<std::string> CompleteProcessFileLines(std::string_view bytes, TextEncoding unmarked) {
  const std::string text = DecodeProcessFile(bytes, unmarked);
  const std::size_t lastEnd = text.find_last_of("\r\n");
  if (lastEnd == std::string::npos) return {};
  return SplitLines(std::string_view(text).substr(0, lastEnd + 1));
}
