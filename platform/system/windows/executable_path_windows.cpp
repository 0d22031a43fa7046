/*
 * Gives the running program's own path as UTF-8, and throws an Exception with the system's error
 * text when the module path cannot be read.
 */
#include <windows.h>

#include <string>

#include "common/exception.h"
#include "platform/system/executable_path.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/windows/system_error_text.h"
#include "platform/windows/module_path.h"
#include "platform/windows/wide_text.h"

namespace sys {
namespace {

class WindowsExecutablePath final : public ExecutablePath {
 public:
  std::string Path() override {
    const std::optional<std::wstring> path = win::ModulePath();
    // The error text comes from the thread's last error code, read before any other call is made.
    if (!path) throw Exception(windows::SystemErrorText(GetLastError()));
    // The UTF-16 path is returned converted to UTF-8.
    return win::Utf8FromWide(*path);
  }
};

}  // namespace

std::unique_ptr<ExecutablePath> MakePlatformExecutablePath() { return std::make_unique<WindowsExecutablePath>(); }

}  // namespace sys
