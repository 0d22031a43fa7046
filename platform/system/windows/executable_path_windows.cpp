#include <windows.h>

#include <string>

#include "common/exception.h"
#include "platform/system/executable_path.h"
#include "platform/system/windows/system_error_text.h"
#include "platform/system/windows/wide_text.h"

namespace sys {
namespace {

class WindowsExecutablePath final : public ExecutablePath {
 public:
  std::string Path() override {
    // A path longer than MAX_PATH is possible (the program is long-path aware):
    // grow the buffer until the whole path fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
      SetLastError(ERROR_SUCCESS);
      const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
      if (length == 0) throw Exception(windows::SystemErrorText(GetLastError()));
      if (length < buffer.size() && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        buffer.resize(length);
        return windows::Utf8FromWide(buffer);
      }
      if (buffer.size() >= 32768) throw Exception(windows::SystemErrorText(ERROR_INSUFFICIENT_BUFFER));
      buffer.resize(buffer.size() * 2);
    }
  }
};

}  // namespace

ExecutablePath& ExecutablePath::Platform() {
  static WindowsExecutablePath instance;
  return instance;
}

}  // namespace sys
