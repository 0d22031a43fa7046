// The process list section on the in-memory window with a fake process table:
// what reaches the report, in which cases the failure lines appear, and what
// happens to the output file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/file_process_table.h"
#include "tests/support/fake_process_table.h"
#include "tests/support/iconv_linux.h"
#include "tests/support/process_report.h"

namespace {

using testsupport::Cp1251ByIconv;
using testsupport::FakeProcessTable;
using testsupport::ProcessReport;
using Strings = std::vector<std::string>;

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(QUORVANE_FIXTURES) + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + name);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The lines of a UTF-8 text cut at LF, as the expected-lines fixtures hold them.
Strings LfLines(const std::string& text) {
  Strings lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ProcessListSection : public ::testing::Test {
 protected:
  FakeProcessTable table;
  ProcessReport window{table};
};

TEST_F(ProcessListSection, ShowsTheCommandsTableDecodedAndDeletesTheFile) {
  const Strings expected = LfLines(ReadFixture("process_list_expected.txt"));
  for (const char* fixture : {"process_list_cp1251.txt", "process_list_utf16le_bom.txt"}) {
    table.output = ReadFixture(fixture);
    table.journal.clear();
    window.GetReport();
    // The empty first line of the command's output shows right below the header.
    EXPECT_EQ(window.SectionLines(), expected) << fixture;
    EXPECT_TRUE(table.files.empty()) << fixture;
    EXPECT_EQ(table.journal, (Strings{"create C:\\Temp\\", "run C:\\Temp\\processes-1.txt",
                                      "read C:\\Temp\\processes-1.txt", "remove C:\\Temp\\processes-1.txt"}))
        << fixture;
  }
}

TEST_F(ProcessListSection, AppendsEveryLineAsTheLineRulesCutThem) {
  struct Case {
    std::string output;
    Strings lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\r\na\nb", {"", "a", "b"}},
      {"a\n\rb\r\r\n", {"a", "", "b", ""}},
      {"\xEF\xBB\xBFПуск\r\n", {"Пуск"}},
      // After a UTF-8 mark the bytes are UTF-8, not 1251; what is not becomes U+FFFD.
      {"\xEF\xBB\xBF\xCF\xD0\xCE\r\n", {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},
      {"\xD1\xEB\xF3\xE6\xE1\xE0", {"Служба"}},
  };
  for (const Case& c : cases) {
    table.output = c.output;
    window.GetReport();
    EXPECT_EQ(window.SectionLines(), c.lines) << testing::PrintToString(c.output);
    EXPECT_TRUE(table.files.empty());
  }
}

TEST_F(ProcessListSection, TwoReportsInARowShowOnlyTheLatestTable) {
  table.output = "first\r\n";
  window.GetReport();
  table.output = "second\r\n";
  window.GetReport();
  EXPECT_EQ(window.SectionLines(), Strings{"second"});
}

TEST_F(ProcessListSection, TakesTheFolderFromTempThenTmp) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* created;
  };
  const std::vector<Case> cases = {
      {{{"TEMP", "C:\\Temp"}}, "create C:\\Temp\\"},
      {{{"TEMP", ""}, {"TMP", "D:\\Tmp\\"}}, "create D:\\Tmp\\"},
      {{}, "create "},  // the current folder
  };
  for (const Case& c : cases) {
    table.environment = c.environment;
    table.journal.clear();
    window.GetReport();
    ASSERT_FALSE(table.journal.empty());
    EXPECT_EQ(table.journal.front(), c.created);
  }
}

TEST_F(ProcessListSection, FailuresGiveTheirOneLineAndLeaveNoFileOfOurs) {
  struct Case {
    const char* name;
    bool refuseFolder;
    FakeProcessTable::Run run;
    Strings lines;
    Strings journal;
  };
  const std::string path = "C:\\Temp\\processes-1.txt";
  const std::vector<Case> cases = {
      {"folder refused", true, FakeProcessTable::Run::Writes, {"Ошибка запуска tasklist.exe"}, {"create C:\\Temp\\"}},
      {"command not started",
       false,
       FakeProcessTable::Run::NotStarted,
       {"Ошибка запуска tasklist.exe"},
       {"create C:\\Temp\\", "run " + path, "remove " + path}},
      // The command ran but made no file: nothing to read, nothing to delete, no message.
      {"no file", false, FakeProcessTable::Run::LeavesNoFile, {}, {"create C:\\Temp\\", "run " + path}},
  };
  for (const Case& c : cases) {
    table.refuseFolder = c.refuseFolder;
    table.run = c.run;
    table.output = "never shown\r\n";
    table.journal.clear();
    window.GetReport();
    EXPECT_EQ(window.SectionLines(), c.lines) << c.name;
    EXPECT_EQ(table.journal, c.journal) << c.name;
    EXPECT_TRUE(table.files.empty()) << c.name;
  }
}

// A command that ends with an error having written nothing (cmd.exe whose chcp
// failed, so tasklist.exe never ran) listed nothing; lines it wrote stay whatever
// its code.
TEST_F(ProcessListSection, ACommandThatFailedWithoutOutputIsAStartFailure) {
  struct Case {
    int exitCode;
    FakeProcessTable::Run run;
    std::string output;
    Strings lines;
  };
  const std::vector<Case> cases = {
      {1, FakeProcessTable::Run::Writes, "", {"Ошибка запуска tasklist.exe"}},
      {1, FakeProcessTable::Run::LeavesNoFile, "", {"Ошибка запуска tasklist.exe"}},
      {255, FakeProcessTable::Run::Writes, "a\r\nb\r\n", {"a", "b"}},
      {0, FakeProcessTable::Run::Writes, "", {}},
  };
  for (const Case& c : cases) {
    table.exitCode = c.exitCode;
    table.run = c.run;
    table.output = c.output;
    window.GetReport();
    EXPECT_EQ(window.SectionLines(), c.lines) << c.exitCode << " " << testing::PrintToString(c.output);
    EXPECT_TRUE(table.files.empty());
  }
}

// A command killed part-way (a negative code: the signal, or an exception status
// of Windows), or one that failed with its last line cut short, did not list the
// whole table: its whole lines stay, the cut one goes (its numbers may be cut),
// and the section ends with the failure. A failed command's whole lines are its
// table, as above.
TEST_F(ProcessListSection, ACommandThatDiedPartWayEndsWithTheFailure) {
  struct Case {
    int exitCode;
    std::string output;
    Strings lines;
  };
  using namespace std::string_literals;
  const std::string failure = "Ошибка запуска tasklist.exe";
  const std::vector<Case> cases = {
      {-9, "a\r\nbb\r\nc", {"a", "bb", failure}},
      {-9, "a\r\nbb\r\n", {"a", "bb", failure}},
      {-9, "cut", {failure}},
      {static_cast<int>(0xC0000005u), "a\r\n", {"a", failure}},
      {1, "a\r\nbb\r\nc", {"a", "bb", failure}},
      // Cut between the CR and the LF of the last line: its text is whole.
      {1, "a\r\nbb\r", {"a", "bb", failure}},
      {1, "\xFF\xFE" "a\0\r\0"s, {"a", failure}},
      {1, "\xFF\xFE" "a\0\r\0\n\0b\0"s, {"a", failure}},
      {1, "\xFF\xFE" "a\0\r\0\n\0b"s, {"a", failure}},
      {1, "\xFE\xFF" "\0a\0\n\0b"s, {"a", failure}},
      {1, "\xFE\xFF" "\0a\0\n"s, {"a"}},
      {1, "\xFF\xFE" "a\0\n\0"s, {"a"}},
      // U+0D0A, no line end.
      {1, "\xFF\xFE" "a\0\n\0\x0A\x0D"s, {"a", failure}},
      {1, "\xEF\xBB\xBF" "a\n", {"a"}},
      {0, "a\r\nb", {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.output) + " ended " + std::to_string(c.exitCode));
    table.exitCode = c.exitCode;
    table.output = c.output;
    window.GetReport();
    EXPECT_EQ(window.SectionLines(), c.lines);
    EXPECT_TRUE(table.files.empty());
  }
}

TEST_F(ProcessListSection, ReadFailureKeepsTheLinesReadAndStillDeletes) {
  const std::string whole = ReadFixture("process_list_cp1251.txt");
  const std::string path = "C:\\Temp\\processes-1.txt";
  struct Case {
    const char* name;
    sys::FileBytes read;
    Strings lines;
  };
  const std::vector<Case> cases = {
      {"cannot open", {"", true}, {"Ошибка чтения файла процессов."}},
      // Broken off inside the sixth line: the five whole lines stay, the cut one is dropped.
      {"broken off",
       {whole.substr(0, whole.find("4321")), true},
       {"", "Имя образа                     PID Имя сессии          № сеанса       Память",
        "========================= ======== ================ =========== ============",
        "System Idle Process              0 Services                   0         8 КБ",
        "System                           4 Services                   0       144 КБ",
        "Ошибка чтения файла процессов."}},
  };
  for (const Case& c : cases) {
    table.output = whole;
    table.readFailure = c.read;
    table.readThrows = false;
    table.journal.clear();
    window.GetReport();
    EXPECT_EQ(window.SectionLines(), c.lines) << c.name;
    EXPECT_EQ(table.journal.back(), "remove " + path) << c.name;
    EXPECT_TRUE(table.files.empty()) << c.name;
  }
  // Any error while reading counts, not only the program's own.
  table.readFailure.reset();
  table.readThrows = true;
  table.journal.clear();
  window.GetReport();
  EXPECT_EQ(window.SectionLines(), Strings{"Ошибка чтения файла процессов."});
  EXPECT_EQ(table.journal.back(), "remove " + path);
  EXPECT_TRUE(window.Backend().errorReports.empty());
}

// The program's own errors and the runtime's alike (out of memory, system errors).
TEST_F(ProcessListSection, AnErrorEndsTheSectionWithItsMessage) {
  const std::pair<FakeProcessTable::Run, std::string> cases[] = {
      {FakeProcessTable::Run::ThrowsException, "Исключение: ожидание прервано"},
      {FakeProcessTable::Run::ThrowsRuntimeError, std::string("Исключение: ") + table.runtimeError.what()},
  };
  for (const auto& [run, line] : cases) {
    SCOPED_TRACE(line);
    table.files.clear();
    table.journal.clear();
    table.run = run;
    window.GetReport();
    EXPECT_EQ(window.SectionLines(), Strings{line});
    // The file made for the command goes on this way out too.
    EXPECT_EQ(table.journal.back(), "remove C:\\Temp\\processes-1.txt");
    EXPECT_TRUE(table.files.empty());
    EXPECT_TRUE(window.Backend().errorReports.empty());
  }
}

TEST_F(ProcessListSection, AnErrorThatIsNoStdExceptionGoesOnToTheDefaultReport) {
  table.run = FakeProcessTable::Run::ThrowsNoStdException;
  window.GetReport();
  EXPECT_EQ(window.SectionLines(), Strings{});
  EXPECT_EQ(window.Backend().errorReports, Strings{"Неизвестная ошибка."});
  EXPECT_TRUE(table.files.empty());
}

TEST_F(ProcessListSection, ALongListArrivesWhole) {
  // 20,000 lines as the Russian tasklist.exe writes them, in code page 1251.
  const std::string raw = ReadFixture("process_list_20000.txt");
  table.output = raw;
  window.GetReport();
  const Strings lines = window.SectionLines();
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Имя образа                     PID Имя сессии          № сеанса       Память");
  EXPECT_EQ(lines[19999], "chrome.exe                   79992 Services                   0    259704 КБ");
  // Every line against the system's own converter.
  Strings expected;
  for (std::size_t start = 0; start < raw.size();) {
    const std::size_t end = raw.find("\r\n", start);
    expected.push_back(Cp1251ByIconv(raw.substr(start, end - start)));
    start = end + 2;
  }
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(table.files.empty());
}

}  // namespace
