// The output file as lines: byte-order marks, decoding and the line-end rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/process_file_lines.h"
#include "tests/support/process_file_lines.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::CollectedLines;
using testsupport::LinesByContract;

TEST(ProcessFileLines, EndLinesAtCrLfAndCountLfCrAsTwo) {
  struct Case {
    std::string text;
    Strings lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {"\r\na", {"", "a"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CollectedLines(c.text, TextEncoding::Utf8), c.lines) << testing::PrintToString(c.text);
}

TEST(DecodeProcessFile, FollowsTheByteOrderMarkOrElseTheUnmarkedEncoding) {
  struct Case {
    std::string bytes;
    TextEncoding unmarked;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"\xCF\xF0\xEE\xF6\xE5\xF1\xF1", TextEncoding::Cp1251, "Процесс"},
      {"plain", TextEncoding::Cp1251, "plain"},
      {"Процесс", TextEncoding::Utf8, "Процесс"},
      {"\xCF\xF0", TextEncoding::Utf8, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("\xFF\xFE\x1F\x04\r\0\n\0", 8), TextEncoding::Cp1251, "П\r\n"},
      {std::string("\xFE\xFF\x04\x1F\0\r\0\n", 8), TextEncoding::Cp1251, "П\r\n"},
      {"\xEF\xBB\xBFП\r\n", TextEncoding::Cp1251, "П\r\n"},
      // FF FE is tested before anything else, so a UTF-16 text may start with FE FF.
      {std::string("\xFF\xFE\xFF\xFE", 4), TextEncoding::Utf8, "\xEF\xBB\xBF"},
      // A mark alone is an empty file.
      {"\xEF\xBB\xBF", TextEncoding::Cp1251, ""},
      {"\xFF\xFE", TextEncoding::Cp1251, ""},
      // Not quite a mark: the bytes are text of the unmarked encoding.
      {"\xEF\xBB", TextEncoding::Cp1251, "п»"},
      {"", TextEncoding::Cp1251, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeProcessFile(c.bytes, c.unmarked), c.text) << testing::PrintToString(c.bytes);
}

TEST(ProcessFileLines, ABrokenOffFileGivesOnlyItsFinishedLines) {
  struct Case {
    std::string bytes;
    Strings lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"cut", {}},
      {"\r\n", {""}},
      {"one\r\ntwo\r\nthr", {"one", "two"}},
      {std::string("\xFF\xFEo\0\n\0t", 7), {"o"}},  // UTF-16 cut inside a unit
  };
  for (const Case& c : cases)
    EXPECT_EQ(CollectedLines(c.bytes, TextEncoding::Cp1251, FileRead::BrokenOff), c.lines)
        << testing::PrintToString(c.bytes);
  EXPECT_EQ(CollectedLines("one\r\ntwo\r\nthr", TextEncoding::Cp1251), (Strings{"one", "two", "thr"}));
}

}  // namespace

// Cutting the bytes first and decoding each line alone gives what decoding the
// whole file and cutting it gives, whatever broken bytes stand beside a line end;
// a line that is already valid comes straight from the file's bytes.
TEST(ForEachProcessFileLine, GivesTheLinesOfTheDecodedFileAndValidLinesUncopied) {
  struct Case {
    std::string bytes;
    TextEncoding unmarked;
  };
  const std::vector<Case> cases = {
      {"ps  1\r\nbash  2\r\n", TextEncoding::Utf8},
      {"cut \xD0\r\n\x9F next\r\n", TextEncoding::Utf8},
      {"\xE2\x82\n\xAC\r\xF0\x9F\x98", TextEncoding::Utf8},
      {"\x80\r\n\x80\n\r\xC0\xAF", TextEncoding::Utf8},
      {"\xEF\xBB\xBF" "Служба\r\n\xFF\r\n", TextEncoding::Cp1251},
      {"\xCF\xF0\xEE\xF6\xE5\xF1\xF1\r\nplain\r\n\x98", TextEncoding::Cp1251},
      {std::string("\xFF\xFE\x1F\x04\r\0\n\0a\0", 10), TextEncoding::Utf8},
      {std::string("\xFE\xFF\x04\x1F\0\n\0\r", 8), TextEncoding::Cp1251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const std::string text = DecodeProcessFile(c.bytes, c.unmarked);
    EXPECT_EQ(CollectedLines(c.bytes, c.unmarked), LinesByContract(text));
    const std::size_t lastEnd = text.find_last_of("\r\n");
    EXPECT_EQ(CollectedLines(c.bytes, c.unmarked, FileRead::BrokenOff),
              lastEnd == std::string::npos ? Strings{} : LinesByContract(text.substr(0, lastEnd + 1)));
  }

  const std::string file = "ps  1\r\nСлужба  2\r\nbad \xD0\r\n";
  std::vector<bool> fromFile;
  ForEachProcessFileLine(file, TextEncoding::Utf8, FileRead::Whole, [&](std::string_view line) {
    fromFile.push_back(line.data() >= file.data() && line.data() + line.size() <= file.data() + file.size());
  });
  EXPECT_EQ(fromFile, (std::vector<bool>{true, true, false}));
}
