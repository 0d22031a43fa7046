#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/report_log_text.h"
#include "tests/support/headless_window_test.h"
#include "tools/line_search.h"

namespace {

const std::string kEnterText = "Введите текст для поиска";
const std::string kNoMatch = "Совпадений не найдено";
std::string Found(int count) { return "Найдено совпадений: " + std::to_string(count); }

// The main window on the in-memory back end, searched the way a user does it:
// type into the box, click "Найти", read the message box.
class SearchCommand : public testsupport::HeadlessWindowTest {
 protected:
  void SetLog(const std::vector<std::string>& lines) {
    Form().Memo1->Clear();
    for (const std::string& line : lines) Form().Memo1->Lines.Add(line);
  }

  // The one message the search showed.
  std::string Search(const std::string& text) {
    widgets_.messages.clear();
    SearchFor(text);
    EXPECT_TRUE(widgets_.errorReports.empty());
    EXPECT_EQ(widgets_.messages.size(), 1u) << text;
    return widgets_.messages.empty() ? std::string() : widgets_.messages.back();
  }

};

struct SearchCase {
  const char* what;
  std::vector<std::string> log;
  std::string text;
  std::string answer;
};

TEST_F(SearchCommand, AnswersEachCaseInTheMessageBox) {
  const std::vector<std::string> windowsLog = {"Система: Windows 10/11", "WINDOWS", "windows", "Build: 19045",
                                               "нет"};
  const std::string nbsp = "\xC2\xA0";
  const std::vector<SearchCase> cases = {
      {"empty box", windowsLog, "", kEnterText},
      {"blanks and tabs only", windowsLog, "  \t \t ", kEnterText},
      {"blanks only, empty log", {}, "   ", kEnterText},
      {"control characters only", windowsLog, "\r\n\x01\x1F ", kEnterText},
      {"blanks around the word are trimmed", windowsLog, " windows ", Found(3)},
      {"tab and line break around the word", windowsLog, "\twindows\r\n", Found(3)},
      {"all capitals", windowsLog, "WINDOWS", Found(3)},
      {"small letters", windowsLog, "windows", Found(3)},
      {"first capital", windowsLog, "Windows", Found(3)},
      {"Cyrillic keeps its case", {"Процесс запущен", "Build"}, "процесс", kNoMatch},
      {"Cyrillic in the same case", {"Процесс запущен", "Build"}, "Процесс", Found(1)},
      {"Cyrillic capitals are not folded", {"ПРОЦЕСС"}, "Процесс", kNoMatch},
      {"accented Latin keeps its case", {"CAFÉ"}, "café", kNoMatch},
      {"a line holding the text three times counts once", {"ab ab ab", "x", "AB-ab-Ab"}, "ab", Found(2)},
      {"empty log", {}, "windows", kNoMatch},
      {"one inner blank against two", {"Build  19045", "Build 19045"}, "build 19045", Found(1)},
      {"two inner blanks against one", {"Build 19045"}, "build  19045", kNoMatch},
      {"text longer than every line", {"abc", "abcd"}, "abcde", kNoMatch},
      {"blanks at the ends of a line", {"   Windows   "}, "windows", Found(1)},
      {"a single no-break space is looked for", {"a" + nbsp + "b", "a b", "c"}, nbsp, Found(1)},
      {"a no-break space is not trimmed", {"a" + nbsp, "a"}, "a" + nbsp, Found(1)},
      {"empty lines", {"", "", "x"}, "x", Found(1)},
      {"more than nine matches", std::vector<std::string>(12, "Служба: Windows Update"), "windows update",
       Found(12)},
      {"text that spans two lines", {"Win", "dows"}, "windows", kNoMatch},
  };
  for (const SearchCase& c : cases) {
    SetLog(c.log);
    const std::string before = Form().Memo1->Text();
    EXPECT_EQ(Search(c.text), c.answer) << c.what;
    // The command only counts: the box and the log stay as they were.
    EXPECT_EQ(Form().EditSearch->Text(), c.text) << c.what;
    EXPECT_EQ(Form().Memo1->Text(), before) << c.what;
  }
}

TEST_F(SearchCommand, SearchesWhatTheUserTyped) {
  auto* memo = dynamic_cast<gui::headless::HeadlessMemoWidget*>(&Form().Memo1->Widget());
  ASSERT_NE(memo, nullptr);
  const std::vector<SearchCase> cases = {
      // A last line without its line break is still a line.
      {"unfinished last line", {"Windows\r\nxyz"}, "xyz", Found(1)},
      // Only CR LF ends a line: a lone LF or CR is part of the line's text.
      {"lone LF inside a line", {"Windows\nWindows\r\nabc"}, "windows", Found(1)},
      {"lone CR inside a line", {"a\rb\r\nab"}, "a\rb", Found(1)},
      {"text across a CR LF", {"ab\r\ncd"}, "b\r\nc", kNoMatch},
      {"a line of CR before the break", {"x\r\r\nx"}, "x", Found(2)},
  };
  for (const SearchCase& c : cases) {
    memo->UserTypes(c.log.front());
    EXPECT_EQ(Search(c.text), c.answer) << c.what;
    EXPECT_EQ(Form().Memo1->Text(), c.log.front()) << c.what;
  }
}

TEST_F(SearchCommand, AfterClearNothingIsFound) {
  AnswerNextBox(testsupport::Answer::Yes);
  ClearLog();
  EXPECT_EQ(Search("Программа"), kNoMatch);
}

TEST(LineSearch, TrimsOnlyBytesAtOrBelowBlank) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {" \t\r\n\v\f\x01\x1F", ""},
      {"  a b  ", "a b"},
      {"\x7F" "a\x7F", "\x7F" "a\x7F"},            // DEL is above 0x20
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break space
      {"\x20\xE2\x80\x83y", "\xE2\x80\x83y"},      // em space, like every non-ASCII character
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimBlanks(text), trimmed) << text;
}

TEST(LineSearch, FoldsTheLatinCapitalsOnly) {
  EXPECT_EQ(FoldLatin("AZaz@[`{ 09"), "azaz@[`{ 09");
  EXPECT_EQ(FoldLatin("ÀÉ ПРОЦЕСС Windows"), "ÀÉ ПРОЦЕСС windows");
}

// The straightforward reading of the rule: cut into lines, fold each, look.
std::size_t ReferenceCount(const std::string& text, const std::string& foldedNeedle) {
  ReportLogText log;
  log.Assign(text);
  std::size_t count = 0;
  for (std::size_t i = 0; i < log.Count(); ++i)
    if (FoldLatin(log.Line(i)).find(foldedNeedle) != std::string::npos) ++count;
  return count;
}

TEST(LineSearch, EdgesOfLinesAndNeedles) {
  struct Case {
    std::string text;
    std::string needle;
    std::size_t count;
  };
  const std::vector<Case> cases = {
      {"", "a", 0},
      {"", "", 0},
      {"a\r\n\r\nb", "", 3},
      {"a\r\n", "a\r", 0},   // the CR belongs to the line break
      {"a\r\r\n", "a\r", 1}, // this CR belongs to the line
      {"a\r\nb", "\nb", 0},  // and so does the LF
      {"a\n\r\nb", "a\n", 1},
      {"x\r\n\nb", "\nb", 1},
      {"ab\r\ncd", "b\r\nc", 0},
      {"aAaA", "aa", 1},
      {std::string(100, 'a') + "b", "ab", 1},
      {std::string(31, 'x') + "NEEDLE" + std::string(40, 'x'), "needle", 1},
      {std::string(1, '\0') + "a\0b" + std::string("\r\n\0", 3), std::string("\0", 1), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountLinesContaining(c.text, c.needle), c.count) << testing::PrintToString(c.text);
    EXPECT_EQ(ReferenceCount(c.text, c.needle), c.count) << testing::PrintToString(c.text);
  }
}

// Random texts over a small alphabet that is rich in line breaks, case pairs and
// UTF-8 bytes, so that matches fall on every offset of the vector blocks, next
// to line breaks and at the end of the text.
TEST(LineSearch, AgreesWithLineByLineFoldingOnRandomTexts) {
  std::mt19937 random(20251214);
  const std::string alphabet = "aAbB\r\n \xD0\x9F\xD0\xBF@`[{";
  auto pick = [&](std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string text = pick(random() % 200);
    std::string needle = FoldLatin(pick(1 + random() % 4));
    if (round % 3 == 0 && text.size() > 4) {  // a needle that certainly occurs
      const std::size_t at = random() % (text.size() - 3);
      needle = FoldLatin(text.substr(at, 1 + random() % 3));
    }
    ASSERT_EQ(CountLinesContaining(text, needle), ReferenceCount(text, needle))
        << testing::PrintToString(text) << " / " << testing::PrintToString(needle);
  }
}

}  // namespace
