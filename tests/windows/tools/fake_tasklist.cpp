// Stands in for tasklist.exe under Wine, whose own prints nothing: writes a
// known process table the way the Russian tasklist.exe does (an empty first
// line, then the table in the console's output code page). When
// QUORVANE_FAKE_TASKLIST_LOG names a file, a line is added to it, so a test can
// tell whether the command ran at all.
#include <windows.h>

#include <string>

namespace {

const wchar_t kTable[] =
    L"\r\n"
    L"Имя образа                     PID Имя сессии          № сеанса       Память\r\n"
    L"========================= ======== ================ =========== ============\r\n"
    L"System Idle Process              0 Services                   0         8 КБ\r\n"
    L"System                           4 Services                   0       144 КБ\r\n"
    L"Проводник.exe                 4321 Console                    1    95 320 КБ\r\n"
    L"Блокнот.exe                   5120 Console                    1    12 004 КБ\r\n";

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
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetOEMCP();
  const int size = WideCharToMultiByte(codePage, 0, kTable, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, kTable, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();  // the terminating zero
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  return 0;
}
