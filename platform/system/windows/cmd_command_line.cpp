/*
 * Builds the cmd.exe command line that has tasklist.exe write into a quoted path, and checks
 * whether a path may be put there.
 */
#include "platform/system/windows/cmd_command_line.h"

namespace sys {

bool SafeInCmdQuotes(std::string_view path) {
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above pass, so multibyte letters stay allowed.
    if (c == '"' || c == '%' || c == '!' || b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

std::string TasklistCommandLine(std::string_view path) {
  std::string line = "cmd.exe /c chcp 1251 > nul && tasklist.exe > \"";
  line += path;
  line += '"';
  return line;
}

// The length is counted in bytes of the built line.
bool FitsCmdLine(std::string_view path) { return TasklistCommandLine(path).size() <= kCmdLineLimit; }

}  // namespace sys
