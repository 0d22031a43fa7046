// Inputs far beyond the usual, through the real Qt window: a process table of
// 200,000 lines and a report of 1,000,000 (a fake ps first in PATH), 10,000
// running services (the fake systemd on a bus of the test's own), a theme
// file of a mebibyte and a TEMP of 32,000 characters. Each arrives whole or ends
// in the program's own message, nothing of the user's is lost, and the window
// answers the next click.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/qt_window_test.h"
#include "tests/support/fake_ps.h"
#include "platform/system/clock.h"
#include "platform/system/executable_path.h"
#include "platform/system/locale_formats.h"
#include "tests/support/fake_save_inputs.h"
#include "tests/support/large_tables.h"
#include "tests/support/private_bus.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Answer;
using testsupport::FakePs;
using testsupport::PsTable;
using testsupport::QtWindowTest;
using testsupport::ScopedVariable;
using testsupport::ScratchFolder;
using Strings = std::vector<std::string>;

const std::string kProcesses = "=== Активные процессы ===";
const std::string kServices = "=== Активные службы ===";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Count(const Strings& lines, std::string_view needle) {
  return std::to_string(std::count_if(lines.begin(), lines.end(),
                                      [&](const std::string& line) { return line.find(needle) != std::string::npos; }));
}

class LargeInputWindow : public QtWindowTest {
 protected:
  ScratchFolder temp_{"quorvane-temp"};
  ScopedVariable useTemp_{"TEMP", temp_.str()};
};

TEST_F(LargeInputWindow, AProcessTableOf200000LinesArrivesWholeAndTheWindowAnswersAfterwards) {
  FakePs ps(200000);
  TickOnly({.processes = true});
  GetReport();
  const Strings expected = PsTable(200000);
  EXPECT_EQ(SectionLines(kProcesses), expected);
  EXPECT_EQ(temp_.Names(), Strings{}) << "the output file was left behind";
  // The next clicks are answered: a search over the whole table, a short report.
  EXPECT_EQ(SearchFor("служба"), "Найдено совпадений: " + Count(expected, "служба"));
  TickOnly({});
  GetReport();
  EXPECT_EQ(LogLines().size(), 4u);
}

TEST_F(LargeInputWindow, ThousandsOfRunningServicesArriveWholeAndSorted) {
  testsupport::PrivateBus bus;
  bus.ServeManager({"--generate", "10000"});
  ScopedVariable systemBus("DBUS_SYSTEM_BUS_ADDRESS", bus.Address());
  TickOnly({.services = true});
  GetReport();
  Strings expected{"Найдено активных служб: 10000", ""};
  for (std::size_t i = 1; i <= 10000; ++i)
    expected.push_back(testsupport::GeneratedServiceDescription(i) + " (" + testsupport::GeneratedServiceName(i) +
                       ") - running");
  EXPECT_EQ(SectionLines(kServices), expected);
  EXPECT_EQ(SearchFor("SVC-0999"), "Найдено совпадений: " + Count(expected, "svc-0999"));
}

// The stored choice is a number among a few blanks; a file of a mebibyte is
// something else and reads as light, and it stays as it was until the user
// chooses a theme.
TEST_F(LargeInputWindow, AThemeFileOfAMebibyteStartsLightAndIsKeptUntilAChoice) {
  ScratchFolder config("quorvane-config");
  ScopedVariable xdg("XDG_CONFIG_HOME", config.str());
  const fs::path file = config.path() / "Tamsquill" / "Theme";
  fs::create_directories(file.parent_path());
  const std::pair<const char*, std::string> cases[] = {
      {"the number one, then a mebibyte of blanks", "1" + std::string(1 << 20, ' ') + "\n"},
      {"a mebibyte of ones", std::string(1 << 20, '1')},
      {"a mebibyte of every byte", [] {
         std::string bytes(1 << 20, '\0');
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         return bytes;
       }()},
  };
  const auto memoBase = [this] { return Widget<QPlainTextEdit>("Memo1")->palette().color(QPalette::Base); };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    PutFile(file, bytes);
    Restart();
    EXPECT_EQ(memoBase(), QColor(255, 255, 255));
    EXPECT_TRUE(FileBytes(file) == bytes) << "start-up changed the file";
    ChooseDarkTheme();
    EXPECT_EQ(memoBase(), QColor(30, 30, 30));
    EXPECT_EQ(FileBytes(file), "1\n");
    Restart();
    EXPECT_EQ(memoBase(), QColor(30, 30, 30));
  }
}

// No path of 32,000 characters can be opened on Linux (PATH_MAX is 4,096),
// not even one naming a real folder the long way.
TEST_F(LargeInputWindow, ATempOf32000CharactersGivesTheStartFailureAndLeavesNothing) {
  std::string longWay = temp_.str();
  while (longWay.size() < 32000) longWay += "/.";
  const std::pair<const char*, std::string> cases[] = {
      {"the temporary folder the long way", longWay},
      {"one name of 32,000 characters", "/" + std::string(31999, 'x')},
  };
  TickOnly({.processes = true});
  for (const auto& [what, value] : cases) {
    SCOPED_TRACE(what);
    ScopedVariable temp("TEMP", value);
    GetReport();
    EXPECT_EQ(SectionLines(kProcesses), Strings{"Ошибка запуска ps"});
    EXPECT_EQ(temp_.Names(), Strings{});
  }
  // With an ordinary TEMP again, the next report has ps's table.
  GetReport();
  const Strings table = SectionLines(kProcesses);
  ASSERT_FALSE(table.empty());
  EXPECT_TRUE(table[0].starts_with("COMMAND")) << table[0];
  EXPECT_EQ(temp_.Names(), Strings{});
}

// A million lines go into the window, out to the log file whole, through the
// search and out of the window again.
class MillionLineReport : public LargeInputWindow {
 protected:
  MillionLineReport() { platform_.Put(exe_, clock_, formats_); }
  void SetUp() override {
    char pattern[] = "/tmp/quorvane-million-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    exe_.path = (folder_ / "quorvane").string();
    LargeInputWindow::SetUp();
  }
  void TearDown() override {
    LargeInputWindow::TearDown();
    fs::remove_all(folder_);
  }

  fs::path folder_;
  testsupport::FakeExecutable exe_;
  testsupport::FakeClock clock_;
  testsupport::FakeFormats formats_;
};

TEST_F(MillionLineReport, IsSavedSearchedAndClearedWhole) {
  FakePs ps(1000000);
  TickOnly({.processes = true});
  GetReport();
  const Strings report = LogLines();
  const Strings expected = PsTable(1000000);
  ASSERT_EQ(report.size(), 6 + expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), report.end() - expected.size()))
      << "the table in the window differs from the one ps printed";

  const auto saved = AnswerNextBox(Answer::Ok);
  SaveLog();
  const fs::path log = folder_ / "SystemInfoLog.txt";
  EXPECT_EQ(saved->text, "Лог сохранен: " + log.string());
  std::string block = "--- Отчет 14.12.2025 9:05:07 ---\r\n";
  for (const std::string& line : report) block += line + "\r\n";
  block += "\r\n";
  EXPECT_TRUE(FileBytes(log) == block) << "the saved block differs from the report";

  EXPECT_EQ(SearchFor("процесс-ёж"), "Найдено совпадений: " + Count(report, "процесс-ёж"));
  EXPECT_EQ(SearchFor("PTS/0"), "Найдено совпадений: " + Count(report, "pts/0"));

  const auto confirmation = AnswerNextBox(Answer::Yes);
  ClearLog();
  EXPECT_EQ(confirmation->text, "Очистить содержимое Memo?");
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(SearchFor("процесс"), "Совпадений не найдено");
  EXPECT_TRUE(FileBytes(log) == block) << "clearing the window touched the saved log";

  TickOnly({});
  GetReport();
  EXPECT_EQ(LogLines().size(), 4u);
}

}  // namespace
