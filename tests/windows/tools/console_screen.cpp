// Runs a program in this console the way Windows runs a windowed program typed at
// a command prompt, with no standard handles of its own, then writes the text the
// console's screen shows into a file (UTF-8, one line a row, blanks at the ends of
// rows dropped). Its exit code is the program's. Started in a console of its own
// by the tests:
//   console_screen.exe SCREEN_FILE PROGRAM [ARGUMENTS...]
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/windows/wide_text.h"

namespace {

// The rest of the command line after the first two arguments, as it was typed.
std::wstring ProgramCommandLine(const std::wstring& line) {
  std::size_t at = 0;
  for (int skipped = 0; skipped < 2; ++skipped) {
    while (at < line.size() && line[at] == L' ') ++at;
    const bool quoted = at < line.size() && line[at] == L'"';
    if (quoted) at = line.find(L'"', at + 1);
    at = line.find(L' ', at == std::wstring::npos ? line.size() : at);
    if (at == std::wstring::npos) return {};
  }
  return line.substr(at + 1);
}

std::wstring ScreenText() {
  HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  std::wstring text;
  if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) return text;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
    line.resize(read);
    while (!line.empty() && line.back() == L' ') line.pop_back();
    text += line + L"\n";
  }
  CloseHandle(screen);
  return text;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count < 3) return 100;
  std::wstring commandLine = ProgramCommandLine(GetCommandLineW());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // No handles at all: what a windowed program started from a console gets.
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(arguments[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started))
    return 101;
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(started.hProcess, &exitCode);
  const std::string text = win::Utf8FromWide(ScreenText());
  HANDLE file = CreateFileW(arguments[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return static_cast<int>(exitCode);
}
