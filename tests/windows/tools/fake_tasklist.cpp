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
//   QUORVANE_FAKE_TASKLIST_SILENT    when set, nothing is written
//   QUORVANE_FAKE_TASKLIST_EXIT      the exit code (default 0)
//   QUORVANE_FAKE_TASKLIST_EXTRA     a line added to the short table as it is
//                                    (a process name with control characters, say)
//   QUORVANE_FAKE_TASKLIST_ENVIRONMENT  a file that gets the environment the
//                                    fake was started with, one variable a
//                                    line in UTF-8
//   QUORVANE_FAKE_TASKLIST_PAUSE     NAME: once the table is written, the event
//                                    NAME-paused is set and the fake waits
//                                    for the event NAME-resume (both made by the
//                                    test) before it ends, so that the test can
//                                    look at the output file meanwhile
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "tests/support/large_tables.h"

namespace {

const wchar_t kTable[] =
    L"\r\n"
    L"Имя образа                     PID Имя сессии          № сеанса       Память\r\n"
    L"========================= ======== ================ =========== ============\r\n"
    L"System Idle Process              0 Services                   0         8 КБ\r\n"
    L"System                           4 Services                   0       144 КБ\r\n"
    // Grouped by a non-breaking space, as tasklist.exe groups digits under some settings.
    L"Проводник.exe                 4321 Console                    1    95\u00A0320 КБ\r\n"
    L"Блокнот.exe                   5120 Console                    1    12 004 КБ\r\n";

std::wstring Variable(const wchar_t* name) {
  std::wstring value(32768, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  value.resize(length < value.size() ? length : 0);
  return value;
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

void WriteTheEnvironment() {
  const std::wstring path = Variable(L"QUORVANE_FAKE_TASKLIST_ENVIRONMENT");
  if (path.empty()) return;
  std::wstring lines;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) lines += std::wstring(entry) + L"\r\n";
  FreeEnvironmentStringsW(block);
  const int size = WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), bytes.data(), size, nullptr, nullptr);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Lets the test look at the output file while the command still runs. The wait
// has a bound only so that a test that died never leaves the fake behind.
void PauseWhenAsked() {
  const std::wstring name = Variable(L"QUORVANE_FAKE_TASKLIST_PAUSE");
  if (name.empty()) return;
  HANDLE paused = OpenEventW(EVENT_MODIFY_STATE, FALSE, (name + L"-paused").c_str());
  HANDLE resume = OpenEventW(SYNCHRONIZE, FALSE, (name + L"-resume").c_str());
  if (paused != nullptr) SetEvent(paused);
  if (resume != nullptr) WaitForSingleObject(resume, 10 * 60 * 1000);
  if (paused != nullptr) CloseHandle(paused);
  if (resume != nullptr) CloseHandle(resume);
}

}  // namespace

int main() {
  NoteTheRun();
  WriteTheEnvironment();
  const std::wstring exitCode = Variable(L"QUORVANE_FAKE_TASKLIST_EXIT");
  const int code = exitCode.empty() ? 0 : static_cast<int>(std::wcstol(exitCode.c_str(), nullptr, 10));
  if (!Variable(L"QUORVANE_FAKE_TASKLIST_SILENT").empty()) {
    PauseWhenAsked();
    return code;
  }
  const std::wstring count = Variable(L"QUORVANE_FAKE_TASKLIST_LINES");
  // The short table whole, or the long one in pieces of a thousand lines, each
  // written as it is made: the fake never holds the whole long table.
  const std::size_t lines = count.empty() ? 0 : std::wcstoul(count.c_str(), nullptr, 10) + 3;
  constexpr std::size_t kPiece = 1000;
  const std::wstring extra = Variable(L"QUORVANE_FAKE_TASKLIST_EXTRA");
  const std::wstring shortTable = std::wstring(kTable) + (extra.empty() ? L"" : extra + L"\r\n");
  const auto piece = [&](std::size_t at) {
    return count.empty() ? InConsoleCodePage(shortTable) : LongTablePiece(at, std::min(at + kPiece, lines));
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
  PauseWhenAsked();
  return code;
}
