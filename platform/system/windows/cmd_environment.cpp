#include "platform/system/windows/cmd_environment.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace sys::windows {
namespace {

// Windows asks only whether the variable is there; its value does not matter.
constexpr std::wstring_view kSearchPathAlone = L"NoDefaultCurrentDirectoryInExePath";

// Compared as Windows sorts an environment: by name, ordinally, without case.
int CompareNames(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE);
}

}  // namespace

std::wstring CmdEnvironment() {
  std::vector<std::wstring_view> entries;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* entry = block; entry != nullptr && *entry != L'\0'; entry += entries.back().size() + 1)
    entries.emplace_back(entry);  // up to its terminator
  // Entries starting with '=' (the current folder of each drive) stay first.
  std::size_t insertAt = entries.size();
  bool present = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::wstring_view name = entries[i].substr(0, entries[i].find(L'=', 1));
    if (name.starts_with(L'=')) continue;
    const int order = CompareNames(name, kSearchPathAlone);
    if (order == CSTR_EQUAL) present = true;
    if (order == CSTR_GREATER_THAN && insertAt == entries.size()) insertAt = i;
  }
  std::wstring result;
  const std::wstring added = std::wstring(kSearchPathAlone) + L"=1";
  for (std::size_t i = 0; i <= entries.size(); ++i) {
    if (i == insertAt && !present) result.append(added).push_back(L'\0');
    if (i < entries.size()) result.append(entries[i]).push_back(L'\0');
  }
  result.push_back(L'\0');
  if (block != nullptr) FreeEnvironmentStringsW(block);
  return result;
}

}  // namespace sys::windows
