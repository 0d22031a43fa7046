/*
 * Asks Windows for the system folder, growing the buffer until the whole path fits, and builds
 * full paths of files in it.
 */
#include "platform/system/windows/system_folder.h"

#include <windows.h>

namespace sys::windows {

std::optional<std::wstring> SystemFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  for (;;) {
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0) return std::nullopt;
    // A length below the buffer size is a whole path without its terminator. Any larger value is
    // the size needed, so the loop calls again.
    if (length < folder.size()) {
      folder.resize(length);
      break;
    }
    folder.resize(length);  // the size it needs, its terminator included
  }
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::optional<std::wstring> SystemFolderFile(std::wstring_view name) {
  std::optional<std::wstring> folder = SystemFolder();
  if (!folder) return std::nullopt;
  if (folder->back() != L'\\') *folder += L'\\';
  return *folder + std::wstring(name);
}

}  // namespace sys::windows
