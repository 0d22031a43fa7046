#pragma once
// Whether the Windows tests run under Wine or on Windows itself, asked of the
// system: Wine's ntdll exports wine_get_version, Windows' has no such function.
// The few checks that hold only under Wine (Wine's own name of a service, the
// density it reads from the registry at each start) ask it and are left out, or
// the test skipped, on Windows.
#include <windows.h>

#include <string>

namespace windows_test {

// Wine's version ("8.0") under Wine; empty on Windows.
inline std::string WineVersion() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return {};
  using Query = const char*(__cdecl*)();
  auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
  if (query == nullptr) return {};
  const char* version = query();
  return version != nullptr && *version != '\0' ? version : "unknown";
}

inline bool UnderWine() { return !WineVersion().empty(); }

}  // namespace windows_test
