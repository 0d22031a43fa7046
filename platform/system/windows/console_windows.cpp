#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/system/console.h"
#include "platform/system/platform_facilities.h"
#include "platform/windows/wide_text.h"

namespace sys {
namespace {

bool Usable(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  // A handle left over from a console the process does not have is of no type.
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

bool WriteBytes(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
    DWORD written = 0;
    if (WriteFile(handle, text.data(), piece, &written, nullptr) == 0 || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

// A console shows characters, whatever its code page: the text goes as UTF-16,
// in pieces the console takes, never parting a surrogate pair.
bool WriteCharacters(HANDLE handle, std::string_view text) {
  const std::wstring wide = win::WideFromUtf8(text);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    std::size_t piece = std::min<std::size_t>(rest.size(), 8192);
    if (piece < rest.size() && IS_HIGH_SURROGATE(rest[piece - 1])) --piece;
    DWORD written = 0;
    if (WriteConsoleW(handle, rest.data(), static_cast<DWORD>(piece), &written, nullptr) == 0 || written == 0)
      return false;
    rest.remove_prefix(written);
  }
  return true;
}

class WindowsConsole final : public Console {
 public:
  std::vector<std::string> Arguments(int /*argc*/, char** /*argv*/) override {
    // main's arguments are in the ANSI code page; the system keeps them whole in UTF-16.
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(win::Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
  }

  bool Present(Stream stream) override { return HandleOf(stream) != nullptr; }

  bool IsTerminal(Stream stream) override {
    const HANDLE handle = HandleOf(stream);
    return handle != nullptr && IsConsole(handle);
  }

  bool Write(Stream stream, std::string_view text) override {
    const HANDLE handle = HandleOf(stream);
    if (handle == nullptr) return false;
    return IsConsole(handle) ? WriteCharacters(handle, text) : WriteBytes(handle, text);
  }

 private:
  // Both handles are taken once, when the command first asks for a stream (it
  // asks before it builds anything), never while the window runs: attaching a
  // window to the console it was started from would tie its life to that console.
  HANDLE HandleOf(Stream stream) {
    if (!taken_) {
      taken_ = true;
      output_ = Handle(STD_OUTPUT_HANDLE);
      error_ = Handle(STD_ERROR_HANDLE);
    }
    return stream == Stream::Output ? output_ : error_;
  }

  // The stream's handle as the program was given it (a file or a pipe the output
  // is redirected to). A windowed program started from a console gets none: it
  // then writes to the console it was started from. Null when there is neither.
  HANDLE Handle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    if (Usable(handle)) return handle;
    if (!attached_) {
      attached_ = true;
      AttachConsole(ATTACH_PARENT_PROCESS);
    }
    handle = GetStdHandle(which);
    if (Usable(handle)) return handle;
    if (consoleOutput_ == nullptr) {
      consoleOutput_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    }
    return consoleOutput_ != INVALID_HANDLE_VALUE ? consoleOutput_ : nullptr;
  }

  bool attached_ = false;
  HANDLE consoleOutput_ = nullptr;
  bool taken_ = false;
  HANDLE output_ = nullptr;
  HANDLE error_ = nullptr;
};

}  // namespace

std::unique_ptr<Console> MakePlatformConsole() { return std::make_unique<WindowsConsole>(); }

}  // namespace sys
