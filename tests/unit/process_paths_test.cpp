// Where the process table's file goes, what it is called, and the command line
// that names it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/system/windows/cmd_command_line.h"
#include "platform/system/output_file_name.h"

namespace {

// FolderCase pairs a fake environment with the folder that sys::TempFolder should pick from it.
struct FolderCase {
  std::map<std::string, std::string> environment;
  std::string folder;
};

std::string FolderFor(const FolderCase& c, const std::vector<std::string>& variables, const char* lastResort,
                      const char* separators) {
  // A variable missing from the case's map comes back as an empty string, so to TempFolder a
  // missing variable and an empty one look the same.
  return sys::TempFolder(
      [&c](std::string_view name) {
        const auto found = c.environment.find(std::string(name));
        return found == c.environment.end() ? std::string() : found->second;
      },
      variables, lastResort, separators);
}

TEST(TempFolder, WindowsTakesTempThenTmpThenTheCurrentFolder) {
  // The first non-empty variable wins, and a separator is added only when the value does not
  // already end in one of the given separators: "C:\\Temp" gives "C:\\Temp\\", while "C:/Temp/"
  // stays as it is. Characters such as &, parentheses and spaces pass through unchanged, and an
  // empty last resort gives "", the current folder.
  const std::vector<FolderCase> cases = {
      {{{"TEMP", "C:\\Temp"}, {"TMP", "D:\\Tmp"}}, "C:\\Temp\\"},
      {{{"TEMP", "C:\\Temp\\"}}, "C:\\Temp\\"},
      {{{"TEMP", "C:/Temp/"}}, "C:/Temp/"},
      {{{"TEMP", "C:\\Temp dir & (x)"}}, "C:\\Temp dir & (x)\\"},
      {{{"TEMP", ""}, {"TMP", "D:\\Tmp"}}, "D:\\Tmp\\"},
      {{{"TMP", "D:\\Tmp/"}}, "D:\\Tmp/"},
      {{{"TEMP", ""}, {"TMP", ""}}, ""},
      {{}, ""},
  };
  for (const FolderCase& c : cases) EXPECT_EQ(FolderFor(c, {"TEMP", "TMP"}, "", "\\/"), c.folder);
}

TEST(TempFolder, LinuxFallsBackToTmpdirThenSlashTmp) {
  const std::vector<FolderCase> cases = {
      {{{"TEMP", "/home/u/tmp"}, {"TMPDIR", "/run/t"}}, "/home/u/tmp/"},
      {{{"TMP", "/var/tmp/"}}, "/var/tmp/"},
      {{{"TMPDIR", "/run/user/1000"}}, "/run/user/1000/"},
      // A backslash is an ordinary character of a Linux name.
      {{{"TMPDIR", "/odd\\"}}, "/odd\\/"},
      {{}, "/tmp/"},
  };
  // Here only '/' counts as a separator, so "/odd\\" gains a '/' and the last resort "/tmp"
  // becomes "/tmp/".
  for (const FolderCase& c : cases) EXPECT_EQ(FolderFor(c, {"TEMP", "TMP", "TMPDIR"}, "/tmp", "/"), c.folder);
}

TEST(ProcessFileName, IsFreshEachTimeAndStartsWithProcesses) {
  // The nonce is written as exactly 16 lowercase hex digits, padded with zeros, so 0 gives sixteen
  // zeros.
  EXPECT_EQ(sys::ProcessFileName(0x0123456789abcdefULL), "processes-0123456789abcdef.txt");
  EXPECT_EQ(sys::ProcessFileName(0), "processes-0000000000000000.txt");
  std::set<std::string> names;
  // A thousand nonces from FreshNonce give a thousand different names within this run.
  for (int i = 0; i < 1000; ++i) names.insert(sys::ProcessFileName(sys::FreshNonce()));
  EXPECT_EQ(names.size(), 1000u);
}

TEST(CmdCommandLine, QuotesThePathAfterTheCodePageSwitch) {
  EXPECT_EQ(sys::TasklistCommandLine("C:\\Users\\Ann Lee\\AppData\\Local\\Temp\\processes-1.txt"),
            "cmd.exe /c chcp 1251 > nul && tasklist.exe > \"C:\\Users\\Ann Lee\\AppData\\Local\\Temp\\processes-1.txt\"");
  EXPECT_EQ(sys::TasklistCommandLine("processes-1.txt"), "cmd.exe /c chcp 1251 > nul && tasklist.exe > \"processes-1.txt\"");
}

TEST(CmdCommandLine, RefusesWhatCmdWouldExpandOrEndTheQuotesWith) {
  struct Case {
    std::string path;
    bool safe;
  };
  // Per these cases, %, !, a quote, a tab, a newline and DEL make a path refused, while &, ^,
  // parentheses, Cyrillic letters and the empty path are accepted.
  const std::vector<Case> cases = {
      {"C:\\Temp\\", true},
      {"C:\\A & B (x) ^y\\", true},
      {"C:\\Пользователи\\Временные\\", true},
      {"", true},
      {"C:\\%USERNAME%\\", false},
      {"C:\\50%\\", false},
      {"C:\\!x!\\", false},
      {"C:\\a\"&calc&\"\\", false},
      {"C:\\a\tb\\", false},
      {"C:\\a\nb\\", false},
      {std::string("C:\\a\x7F\\"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::SafeInCmdQuotes(c.path), c.safe) << c.path;
}

TEST(CmdCommandLine, RefusesAPathThatMakesTheLineLongerThanCmdTakes) {
  // The room left for the path is the limit minus the command line built for an empty path, quotes
  // included, so a path of exactly that length fits and one character more does not.
  const std::size_t room = sys::kCmdLineLimit - sys::TasklistCommandLine("").size();
  struct Case {
    std::size_t length;
    bool fits;
  };
  const std::vector<Case> cases = {{0, true}, {260, true}, {room, true}, {room + 1, false}, {32000, false}};
  for (const Case& c : cases) EXPECT_EQ(sys::FitsCmdLine(std::string(c.length, 'x')), c.fits) << c.length;
}

}  // namespace
