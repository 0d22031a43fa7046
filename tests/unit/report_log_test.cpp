/*
 * ReportLogText holds the log's text together with an index of its lines, and only CRLF ends a
 * line. Assign replaces the whole text, Append closes an unfinished last line and then adds one
 * that ends in CRLF, and Clear empties both. Count and Line read through the index, and the tests
 * check that CountLogLines agrees with Count for the same text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/report_log_text.h"

namespace {

std::vector<std::string> Lines(const ReportLogText& log) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < log.Count(); ++i) lines.emplace_back(log.Line(i));
  return lines;
}

struct CountCase {
  const char* text;
  std::vector<std::string> lines;
};

// A final CRLF opens no empty last line, but "\r\n" alone is one empty line; in "a\r\r\n" the
// first CR stays part of the line.
TEST(ReportLogText, CutsAtCrLfAndDropsTheEmptyTail) {
  const std::vector<CountCase> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"\r\n", {""}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\nb\rc", {"a\nb\rc"}},  // a lone CR or LF is text, not a line break
      {"a\r\r\n", {"a\r"}},
  };
  for (const CountCase& c : cases) {
    ReportLogText log;
    log.Assign(c.text);
    EXPECT_EQ(Lines(log), c.lines) << '"' << c.text << '"';
    EXPECT_EQ(CountLogLines(c.text), c.lines.size()) << '"' << c.text << '"';
  }
}

// Append returns the bytes it added: "abc" plus "x" adds "\r\nx\r\n". After "abc\r", only "\r\n"
// closes the line, so that CR remains text.
TEST(ReportLogText, AppendClosesAnUnfinishedLineAndEndsWithCrLf) {
  struct AppendCase {
    const char* before;
    const char* line;
    const char* after;
  };
  const std::vector<AppendCase> cases = {
      {"", "x", "x\r\n"},
      {"", "", "\r\n"},
      {"a\r\n", "", "a\r\n\r\n"},
      {"abc", "x", "abc\r\nx\r\n"},
      {"abc\r", "x", "abc\r\r\nx\r\n"},
  };
  for (const AppendCase& c : cases) {
    ReportLogText log;
    log.Assign(c.before);
    const std::string added(log.Append(c.line));
    EXPECT_EQ(log.Text(), c.after);
    EXPECT_EQ(added, std::string(c.after).substr(std::string(c.before).size()));
    EXPECT_EQ(log.Line(log.Count() - 1), c.line);
  }
}

// The index must stay current whether the text came from Assign or Append, and Clear must reset it
// so that the next Append starts at line zero.
TEST(ReportLogText, IndexFollowsAppendsAfterReadsAndClear) {
  ReportLogText log;
  log.Assign("typed");
  EXPECT_EQ(log.Count(), 1u);
  log.Append("");
  log.Append("second\r\nthird");  // a line holding a break becomes two lines
  log.Append("last");
  EXPECT_EQ(Lines(log), (std::vector<std::string>{"typed", "", "second", "third", "last"}));
  log.Clear();
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(log.Text(), "");
  log.Append("x");
  EXPECT_EQ(Lines(log), std::vector<std::string>{"x"});
}

// A hundred thousand appends must keep every line in order, with the text matching byte for byte.
TEST(ReportLogText, KeepsEveryLineOfALongReport) {
  ReportLogText log;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    const std::string line = "line " + std::to_string(i);
    log.Append(line);
    expected += line + "\r\n";
  }
  EXPECT_EQ(log.Count(), 100000u);
  EXPECT_EQ(log.Line(99999), "line 99999");
  EXPECT_EQ(log.Text(), expected);
}

}  // namespace
