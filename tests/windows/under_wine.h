#pragma once
// Whether the Windows tests run under Wine or on Windows itself, asked of the
// system: Wine's ntdll exports wine_get_version, Windows' has no such function.
// A few checks hold only under Wine (Wine's own names for its services, the
// density it reads from the registry at each start) and are skipped on Windows.
#include <gtest/gtest.h>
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

// Ends a test that checks what only Wine does, as skipped, on Windows.
#define SKIP_UNLESS_UNDER_WINE(what) \
  if (!::windows_test::UnderWine()) GTEST_SKIP() << "holds under Wine only: " << (what)
