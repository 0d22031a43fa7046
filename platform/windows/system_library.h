#pragma once
// DLLs of the system folder that are no KnownDLLs. For an import, or a load by
// bare name, Windows looks for such a DLL beside the program (and, by default,
// in the current folder) before the system folder, so a file of that name
// placed there by someone else would run as the user. These are loaded at run
// time from the system folder alone; side-by-side redirection by the manifest
// (common controls 6) still applies, since it comes before the folder search.
#include <windows.h>

namespace win {

// Makes every later load by bare name, by the program or by a system DLL on its
// behalf, search the system folder alone (after KnownDLLs and side-by-side
// redirection). Called first thing at start-up.
void LimitDllSearchToSystemFolder();

class SystemLibrary {
 public:
  // FILE_NAME (e.g. L"uxtheme.dll") from the system folder; held until the end.
  explicit SystemLibrary(const wchar_t* fileName);
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // The exported function NAME, of type F; nullptr when the DLL or the function
  // is missing.
  template <class F>
  F* Function(const char* name) const {
    if (module_ == nullptr) return nullptr;
    return reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

}  // namespace win
