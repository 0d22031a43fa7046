// A program someone else placed where Quorvane.exe looks for programs: the tests
// copy it under the names of the programs the process list runs (cmd.exe,
// tasklist.exe, chcp.exe). Run, it leaves a marker beside itself, named after
// itself with ".ran" added, and ends with a failure code.
#include <windows.h>

#include <string>

int main() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  HANDLE marker = CreateFileW((path + L".ran").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  return 1;
}
