#pragma once
// Which system the Windows tests run on, asked of the system: the version it
// really is, and whether it is Wine or Windows itself: Wine's ntdll exports wine_get_version, Windows' has no such function.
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

// The version the system really is, which no manifest changes.
inline RTL_OSVERSIONINFOW TrueVersion() {
  RTL_OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  using RtlGetVersion = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
  auto query = reinterpret_cast<RtlGetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  if (query != nullptr) query(&version);
  return version;
}

}  // namespace windows_test
