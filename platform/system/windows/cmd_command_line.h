#pragma once
// The command line that has cmd.exe run tasklist.exe into a file, and which
// paths may be put into it.
#include <cstddef>
#include <string>
#include <string_view>

namespace sys {

// False when PATH holds a double quote (it would end the quoting), % or ! (cmd
// expands variables inside quotes) or a control character. Blanks, &, (, ),
// ^ and letters of any script are safe inside the quotes.
bool SafeInCmdQuotes(std::string_view path);

// cmd.exe /c chcp 1251 > nul && tasklist.exe > "PATH"
std::string TasklistCommandLine(std::string_view path);

// The longest command line cmd.exe runs, in characters. Windows' cmd.exe refuses
// a longer one; Wine's crashes and never ends, and the program would wait for it
// for ever.
inline constexpr std::size_t kCmdLineLimit = 8191;

// False when the command line for PATH (its bytes counted, never fewer than its
// characters) is longer than cmd.exe takes.
bool FitsCmdLine(std::string_view path);

}  // namespace sys
