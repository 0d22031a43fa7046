#pragma once
// The command line's report read back as the log's lines: CR LF on Windows, LF
// on Linux.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The lines of a text whose every line is ended by END; a failure for an
// unfinished last line.
inline std::vector<std::string> LinesEndedBy(const std::string& text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t found = text.find(end, at);
    if (found == std::string::npos) {
      ADD_FAILURE() << "an unfinished last line: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, found - at));
    at = found + end.size();
  }
  return lines;
}

// The lines of a text whose every line ends with CR LF; a failure for a line end
// of any other kind.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines = LinesEndedBy(text, "\r\n");
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  return lines;
}

// The lines of a text whose every line ends with LF alone; a failure for a CR
// anywhere or an unfinished last line.
inline std::vector<std::string> LfLines(const std::string& text) {
  EXPECT_EQ(text.find('\r'), std::string::npos) << "a CR in the output";
  return LinesEndedBy(text, "\n");
}

}  // namespace testsupport
