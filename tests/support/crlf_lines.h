#pragma once
// The command line's report read back as the log's lines: CR LF on Windows, LF
// on Linux.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The lines of a text whose every line ends with CR LF; a failure for a line end
// of any other kind.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "an unfinished last line: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << lines.back();
    at = end + 2;
  }
  return lines;
}

// The lines of a text whose every line ends with LF alone; a failure for a CR
// anywhere or an unfinished last line.
inline std::vector<std::string> LfLines(const std::string& text) {
  EXPECT_EQ(text.find('\r'), std::string::npos) << "a CR in the output";
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "an unfinished last line: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace testsupport
