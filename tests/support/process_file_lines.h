#pragma once
// The lines the process file's reader hands on, collected, and its line-end rules
// written out plainly, as a model to check the reader against.
#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"
#include "report/process_file_lines.h"

namespace testsupport {

inline std::vector<std::string> CollectedLines(std::string_view bytes, TextEncoding unmarked,
                                               FileRead read = FileRead::Whole) {
  std::vector<std::string> lines;
  ForEachProcessFileLine(bytes, unmarked, read, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The lines as the reader's contract words them: a line end is CR LF, a lone CR
// or a lone LF; an empty piece after the last end is no line.
inline std::vector<std::string> LinesByContract(std::string_view text) {
  std::vector<std::string> lines;
  std::string piece;
  bool pieceOpen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(piece);
      piece.clear();
      pieceOpen = false;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      piece += text[i];
      pieceOpen = true;
    }
  }
  if (pieceOpen) lines.push_back(piece);
  return lines;
}

}  // namespace testsupport
