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
#include <windows.h>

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

std::wstring LongTable(std::size_t lines) {
  std::string utf8;
  for (std::size_t i = 0; i < lines + 3; ++i) utf8 += testsupport::TasklistLine(i) + "\r\n";
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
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

}  // namespace

int main() {
  NoteTheRun();
  const std::wstring lines = Variable(L"QUORVANE_FAKE_TASKLIST_LINES");
  const std::wstring table = lines.empty() ? std::wstring(kTable) : LongTable(std::wcstoul(lines.c_str(), nullptr, 10));
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetOEMCP();
  const int size =
      WideCharToMultiByte(codePage, 0, table.data(), static_cast<int>(table.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, table.data(), static_cast<int>(table.size()), bytes.data(), size, nullptr, nullptr);
  const bool halfway = !Variable(L"QUORVANE_FAKE_TASKLIST_HALFWAY").empty();
  if (halfway) bytes.resize(bytes.size() / 2);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  if (halfway) TerminateProcess(GetCurrentProcess(), 1);
  return 0;
}
