// A DLL someone else placed beside Quorvane.exe: the tests copy it under the
// names of system DLLs that are no KnownDLLs (uxtheme.dll, comctl32.dll). Loaded,
// it leaves a marker beside itself, named after itself with ".loaded" added. It
// exports nothing, so on Windows a program importing from it does not start.
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size())));
  HANDLE marker = CreateFileW((path + L".loaded").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  return TRUE;
}
