// Stands in for tasklist.exe under Wine, whose own prints nothing: writes a
// process table the way the Russian tasklist.exe does (an empty first line, then
// the table in the console's output code page). When QUORVANE_FAKE_TASKLIST_LOG
// names a file, a line is added to it, so a test can tell whether the command
// ran at all.
//
//   QUORVANE_FAKE_TASKLIST_LINES     when set, the long table of
//                                    tests/support/large_tables.h with this many
//                                    process lines instead of the short known one
//   QUORVANE_FAKE_TASKLIST_HALFWAY   when set, only the first half of the table's
//                                    bytes are written (cut inside a line), then
//                                    the process ends itself as if killed
//   QUORVANE_FAKE_TASKLIST_HOLD      a folder: the file "running" is made there
//                                    first, then the stand-in waits until a file
//                                    "go" is there, so a test can look at the
//                                    program while its listing command runs
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/large_tables.h"

namespace {

const wchar_t kTable[] =
    L"\r\n"
    L"Имя образа                     PID Имя сессии          № сеанса       Память\r\n"
    L"========================= ======== ================ =========== ============\r\n"
    L"System Idle Process              0 Services                   0         8 КБ\r\n"
    L"System                           4 Services                   0       144 КБ\r\n"
    L"Проводник.exe                 4321 Console                    1    95 320 КБ\r\n"
    L"Блокнот.exe                   5120 Console                    1    12 004 КБ\r\n";

std::wstring Variable(const wchar_t* name) {
  wchar_t value[64];
  const DWORD length = GetEnvironmentVariableW(name, value, 64);
  return length > 0 && length < 64 ? std::wstring(value, length) : std::wstring();
}

// TEXT (UTF-16) in the console's output code page, as tasklist.exe writes.
std::string InConsoleCodePage(const std::wstring& text) {
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetOEMCP();
  const int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Lines FROM up to TO of the long table, each ended by CR LF, in the console's code page.
std::string LongTablePiece(std::size_t from, std::size_t to) {
  std::string utf8;
  for (std::size_t i = from; i < to; ++i) utf8 += testsupport::TasklistLine(i) + "\r\n";
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return InConsoleCodePage(wide);
}

void NoteTheRun() {
  wchar_t logPath[MAX_PATH];
  if (GetEnvironmentVariableW(L"QUORVANE_FAKE_TASKLIST_LOG", logPath, MAX_PATH) == 0) return;
  HANDLE log = CreateFileW(logPath, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return;
  const char line[] = "ran\r\n";
  DWORD written = 0;
  WriteFile(log, line, sizeof line - 1, &written, nullptr);
  CloseHandle(log);
}

// Tells the test it runs, then waits for its word.
void Hold() {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"QUORVANE_FAKE_TASKLIST_HOLD", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const std::wstring running = std::wstring(folder) + L"\\running";
  const std::wstring go = std::wstring(folder) + L"\\go";
  CloseHandle(CreateFileW(running.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  while (GetFileAttributesW(go.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(10);
}

}  // namespace

int main() {
  NoteTheRun();
  Hold();
  const std::wstring count = Variable(L"QUORVANE_FAKE_TASKLIST_LINES");
  // The short table whole, or the long one in pieces of a thousand lines, each
  // written as it is made: the stand-in never holds the whole long table.
  const std::size_t lines = count.empty() ? 0 : std::wcstoul(count.c_str(), nullptr, 10) + 3;
  constexpr std::size_t kPiece = 1000;
  const auto piece = [&](std::size_t at) {
    return count.empty() ? InConsoleCodePage(kTable) : LongTablePiece(at, std::min(at + kPiece, lines));
  };
  const std::size_t end = count.empty() ? 1 : lines;
  const std::size_t step = count.empty() ? 1 : kPiece;
  std::size_t limit = SIZE_MAX;
  if (!Variable(L"QUORVANE_FAKE_TASKLIST_HALFWAY").empty()) {
    limit = 0;
    for (std::size_t at = 0; at < end; at += step) limit += piece(at).size();
    limit /= 2;
  }
  std::size_t written = 0;
  for (std::size_t at = 0; at < end && written < limit; at += step) {
    std::string bytes = piece(at);
    bytes.resize(std::min(bytes.size(), limit - written));
    DWORD done = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    written += bytes.size();
  }
  // Ended from outside, as a killed process ends.
  if (limit != SIZE_MAX) TerminateProcess(GetCurrentProcess(), 1);
  return 0;
}
