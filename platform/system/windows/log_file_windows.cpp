#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/system/log_file.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/windows/system_error_text.h"
#include "platform/windows/wide_text.h"

namespace sys {
namespace {

[[noreturn]] void RaiseError(DWORD code) { throw EInOutError(windows::InOutErrorText(code)); }

[[noreturn]] void RaiseLastError() { RaiseError(GetLastError()); }

// Others may read the file while it is open, none may write: a second save (a
// second copy of the program) finds it in use and waits, at most
// kBusyPatience, for the first to close it.
HANDLE OpenWith(const std::wstring& path, DWORD disposition) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(LogFiles::kBusyPatience.count());
  DWORD pause = 1;
  for (;;) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) return handle;
    if (GetTickCount64() >= deadline) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return handle;
    }
    Sleep(pause);
    pause = std::min<DWORD>(pause * 2, 50);
  }
}

class WindowsAppendFile final : public AppendFile {
 public:
  explicit WindowsAppendFile(HANDLE handle) : handle_(handle) {}
  ~WindowsAppendFile() override {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    CutBack();
    CloseHandle(handle_);
  }

  // Moves to the end of the file and keeps its length there, what a file given up
  // is cut back to.
  void MoveToEnd() {
    LARGE_INTEGER end;
    if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, &end, FILE_END)) RaiseLastError();
    openedLength_ = end.QuadPart;
  }

  void Write(std::string_view line) override {
    std::size_t done = 0;
    while (done < line.size()) {
      // WriteFile takes at most 4 GiB at a time.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(line.size() - done, 0x40000000));
      DWORD written = 0;
      const BOOL ok = WriteFile(handle_, line.data() + done, chunk, &written, nullptr);
      written_ += written;
      if (!ok) RaiseLastError();
      if (written == 0) RaiseError(ERROR_DISK_FULL);
      done += written;
    }
  }

  void Close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) RaiseLastError();
  }

 private:
  // Only the bytes this file wrote, and only when the file ends right after
  // them; nobody else could write meanwhile, but a file changed anyway stays.
  void CutBack() {
    if (written_ == 0 || !openedLength_) return;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size) || size.QuadPart != *openedLength_ + written_) return;
    LARGE_INTEGER length;
    length.QuadPart = *openedLength_;
    if (SetFilePointerEx(handle_, length, nullptr, FILE_BEGIN)) SetEndOfFile(handle_);
  }

  HANDLE handle_;
  std::optional<LONGLONG> openedLength_;
  LONGLONG written_ = 0;
};

class WindowsLogFiles final : public LogFiles {
 public:
  std::unique_ptr<AppendFile> OpenForAppend(const std::string& path) override {
    const std::wstring wide = win::WideFromUtf8(path);
    // An existing file is opened, a missing one created. The creation never
    // replaces a file: one that appears between the test and the creation (another
    // program, a second copy of this one) is opened and appended to instead of
    // being truncated.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    const bool isFile = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // Windows denies write access to a read-only file for every user. Said here
    // too, since a POSIX file system under a privileged user (Wine run as root)
    // would let the open through.
    if (isFile && (attributes & FILE_ATTRIBUTE_READONLY) != 0) RaiseError(ERROR_ACCESS_DENIED);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (isFile) {
      handle = OpenWith(wide, OPEN_EXISTING);
    } else {
      handle = OpenWith(wide, CREATE_NEW);
      if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) handle = OpenWith(wide, OPEN_EXISTING);
    }
    if (handle == INVALID_HANDLE_VALUE) RaiseLastError();
    auto file = std::make_unique<WindowsAppendFile>(handle);
    file->MoveToEnd();
    return file;
  }
};

}  // namespace

std::unique_ptr<LogFiles> MakePlatformLogFiles() { return std::make_unique<WindowsLogFiles>(); }

}  // namespace sys
