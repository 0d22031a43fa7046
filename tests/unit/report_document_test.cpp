// The report read into data: the process tables' lines into rows, whatever the
// listing's language, widths and digit grouping; texts as JSON strings; the
// moment of the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/json_text.h"
#include "report/process_rows.h"
#include "report/report_document.h"
#include "tests/support/report_schema_linux.h"

namespace {

using Lines = std::vector<std::string>;

// Describe flattens rows into one line each, as name|pid|session name|session|memory in KiB ending
// in "\n", so a single string comparison shows every field of every row, and an empty vector gives
// "".
std::string Describe(const std::vector<ProcessRow>& rows) {
  std::string text;
  for (const ProcessRow& row : rows)
    text += row.name + "|" + std::to_string(row.pid) + "|" + row.sessionName + "|" + std::to_string(row.session) + "|" +
            std::to_string(row.memoryKib) + "\n";
  return text;
}

// Column bounds come from the "=" rule line, not from the header words, so any listing language
// and any widths work; the German rule's narrower first column still lets "Windows Explorer.exe"
// keep its blank. Memory loses its grouping (blank, U+00A0, U+202F, comma or dot) and its unit
// (КБ, K, KB).
TEST(TasklistRows, ColumnsComeFromTheRuleAndFiguresLoseTheirGroupingAndUnit) {
  struct Case {
    const char* what;
    Lines lines;
    std::string rows;
  };
  // The last case with a rule expects no row for the lines before the rule, a line cut short, a
  // PID with a letter, "N/A" memory, or a figure split by two blanks; the case with no rule at all
  // yields nothing from any line.
  const Case cases[] = {
      {"Russian, grouped by a blank and by a non-breaking space",
       {"", "Имя образа                     PID Имя сессии          № сеанса       Память",
        "========================= ======== ================ =========== ============",
        "System Idle Process              0 Services                   0         8 КБ",
        "Проводник.exe                 4321 Console                    1    95\u00A0320 КБ",
        "Блокнот.exe                   5120 Console                    1    12 004 КБ"},
       "System Idle Process|0|Services|0|8\nПроводник.exe|4321|Console|1|95320\nБлокнот.exe|5120|Console|1|12004\n"},
      {"English, grouped by a comma",
       {"Image Name                     PID Session Name        Session#    Mem Usage",
        "========================= ======== ================ =========== ============",
        "chrome.exe                    9876 Console                    1  1,234,567 K"},
       "chrome.exe|9876|Console|1|1234567\n"},
      {"German, grouped by a dot, with other widths and a name of blanks",
       {"Abbildname                 PID Sitzungsname  Sitz.-Nr. Speichernutzung",
        "===================== ====== ============ ========= ===============",
        "Windows Explorer.exe    1044 Console              1        98.304 K"},
       "Windows Explorer.exe|1044|Console|1|98304\n"},
      {"a name that fills its column, a narrow no-break space",
       {"========================= ======== ================ =========== ============",
        "abcdefghijklmnopqrstuvwxy       12 Services                   0     1\u202F024 KB"},
       "abcdefghijklmnopqrstuvwxy|12|Services|0|1024\n"},
      {"lines that are no process give no row",
       {"INFO: No tasks are running which match the specified criteria.",
        "========================= ======== ================ =========== ============", "",
        "Cut.exe                         40 Consol", "Bad.exe                        4x2 Console                    1          8 K",
        "Odd.exe                         41 Console                    1          N/A",
        "Sep.exe                         42 Console                    1       1  2 K"},
       ""},
      {"no rule, no rows", {"Image Name   PID", "notepad.exe  5120"}, ""},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE puts the case's description on any failure inside the loop.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Describe(TasklistRows(c.lines)), c.rows);
  }
}

// The four numeric fields at the end are PID, TT, SID and RSS, and the name is everything before
// them, so "Web Content" keeps its blank. The header has no figures and the kworker line has only
// three fields after the name, so neither gives a row, and neither does the empty line.
TEST(PsRows, TheLastFourFieldsAreFiguresAndTheNameIsWhatComesBefore) {
  const Lines lines{"COMMAND             PID TT          SID   RSS",
                    "systemd               1 ?             1 12040",
                    "Web Content        4321 pts/0      4300 95320",
                    "процесс-ёж           77 ?            70     0",
                    "kworker/0:1          12 ?             0",
                    ""};
  EXPECT_EQ(Describe(PsRows(lines)),
            "systemd|1|?|1|12040\nWeb Content|4321|pts/0|4300|95320\nпроцесс-ёж|77|?|70|0\n");
}

TEST(JsonText, EscapesWhatJsonAndATerminalNeedAndMendsBrokenUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"Проводник.exe", "\"Проводник.exe\""},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\t\r\n\x01\x1b[2J\x7f", R"("\t\r\n\u0001\u001b[2J\u007f")"},
      {"\xc2\x9b" "6n", R"("\u009b6n")"},
      {"\xcf\xf0\xee", R"("\ufffd\ufffd\ufffd")"},           // CP1251 bytes, no UTF-8
      {"\xe2\x82", R"("\ufffd\ufffd")"},                     // a cut sequence
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},           // a surrogate
      {"\xf0\x9f\x98\x80\xc0\xaf", "\"\xf0\x9f\x98\x80\\ufffd\\ufffd\""},  // an emoji, an overlong slash
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json) << text;
}

TEST(ReportDocument, MomentsCarryTheirOffsetAndAnUnaskedSystemIsNull) {
  // The last argument is the offset in minutes: 180 gives +03:00 and -570 gives -09:30.
  EXPECT_EQ(IsoMoment(2026, 1, 2, 3, 4, 5, 180), "2026-01-02T03:04:05+03:00");
  EXPECT_EQ(IsoMoment(2026, 12, 31, 23, 59, 59, -570), "2026-12-31T23:59:59-09:30");
  EXPECT_EQ(IsoMoment(2026, 6, 1, 0, 0, 0, 0), "2026-06-01T00:00:00+00:00");
  // A Windows table read into rows, and a system that could not be asked.
  ReportDocument document(sys::OsFamily::Windows);
  document.Begin(ReportSection::System);
  document.Bitness(64);
  document.Begin(ReportSection::Processes);
  for (const char* line : {"", "========================= ======== ================ =========== ============",
                           "Блокнот.exe                   5120 Console                    1    12\u00A0004 КБ"})
    document.ProcessLine(line);
  document.Begin(ReportSection::Services);
  document.ServiceCount(0);
  // Json takes the program version and the report moment, and an empty SchemaProblems result means
  // the output passed the schema check.
  const std::string json = document.Json({"2.0.0", "2026-01-02T03:04:05+03:00"});
  EXPECT_EQ(testsupport::SchemaProblems(json), "");
  // Name and build were never set, so both come out as null; the match is on the exact text, so
  // the ": " and ", " spacing matters.
  EXPECT_NE(json.find(R"("system": {"name": null, "build": null, "bitness": 64})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"name": "Блокнот.exe", "pid": 5120, "session_name": "Console", "session": 1, "memory_kib": 12004})"),
            std::string::npos)
      << json;
  // A service count of zero still gives an empty rows array.
  EXPECT_NE(json.find(R"("services": {"rows": []})"), std::string::npos) << json;
}

}  // namespace
