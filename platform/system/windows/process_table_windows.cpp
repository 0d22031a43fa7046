// The process table on Windows: the system's cmd.exe, started in the system
// folder, switches its code page to 1251 and has tasklist.exe write into a file
// the program has just made for it, for the user alone.
#include <windows.h>

#include "platform/system/platform_facilities.h"
#include "platform/system/windows/cmd_command_line.h"
#include "platform/system/windows/cmd_environment.h"
#include "platform/system/windows/system_folder.h"
#include "platform/system/windows/user_only_security.h"
#include "platform/system/file_process_table.h"
#include "platform/system/output_file_name.h"
#include "platform/windows/wide_text.h"

namespace sys {
namespace {

using win::Utf8FromWide;
using win::WideFromUtf8;

static_assert(sizeof(STARTUPINFOA) == 104, "the start record cmd.exe is given");

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// TEXT in the ANSI code page, which is how CreateProcessA reads its command
// line; empty when some character has no form there.
std::optional<std::string> InAnsiCodePage(const std::wstring& text) {
  if (text.empty()) return std::string();
  const UINT codePage = GetACP();
  // UTF-8 as the ANSI code page takes every character and allows no flags.
  const bool utf8 = codePage == CP_UTF8;
  BOOL lossy = FALSE;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* lossyOut = utf8 ? nullptr : &lossy;
  const int size = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, lossyOut);
  if (needed <= 0 || lossy) return std::nullopt;
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(codePage, flags, text.data(), size, out.data(), needed, nullptr, lossyOut);
  if (lossy) return std::nullopt;
  return out;
}

// PATH as cmd.exe is to be given it: in the ANSI code page, or, when a
// character of the folder has no form there, through the folder's short name.
// Empty when neither works or cmd.exe could not take the path safely, or so long.
std::optional<std::string> CommandPath(const std::string& path) {
  std::optional<std::string> ansi = InAnsiCodePage(WideFromUtf8(path));
  if (!ansi) {
    const std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return std::nullopt;
    const std::wstring folder = WideFromUtf8(path.substr(0, cut + 1));
    const DWORD needed = GetShortPathNameW(folder.c_str(), nullptr, 0);
    if (needed == 0) return std::nullopt;
    std::wstring shortFolder(needed, L'\0');
    const DWORD got = GetShortPathNameW(folder.c_str(), shortFolder.data(), needed);
    if (got == 0 || got >= needed) return std::nullopt;
    shortFolder.resize(got);
    ansi = InAnsiCodePage(shortFolder + WideFromUtf8(path.substr(cut + 1)));
    if (!ansi) return std::nullopt;
  }
  if (!SafeInCmdQuotes(path) || !SafeInCmdQuotes(*ansi) || !FitsCmdLine(*ansi)) return std::nullopt;
  return ansi;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A drive's path from its root (C:\...) or a network path (\\server\...): one
// that names the same file from any current folder.
bool FullyQualified(const std::string& path) {
  const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                     path[1] == ':' && IsSeparator(path[2]);
  return drive || (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

// PATH as a full path: a relative one (or one relative to the current drive)
// taken against the current folder, a full one as it is; empty when the system
// cannot make one.
std::optional<std::string> AbsolutePath(const std::string& path) {
  if (FullyQualified(path)) return path;
  const std::wstring wide = WideFromUtf8(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < full.size()) {
      full.resize(length);
      return Utf8FromWide(full);
    }
    full.resize(length);  // the size it needs, its terminator included
  }
}

class WindowsProcessTable final : public FileProcessTable {
 public:
  const ListingConventions& Conventions() override {
    static const ListingConventions listing{{"TEMP", "TMP"}, "", "\\/", TextEncoding::Cp1251, "tasklist.exe"};
    return listing;
  }

  std::string Environment(std::string_view name) override {
    const std::wstring wide = WideFromUtf8(name);
    std::wstring value(256, L'\0');
    for (;;) {
      const DWORD got = GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
      if (got == 0) return {};
      if (got < value.size()) {
        value.resize(got);
        return Utf8FromWide(value);
      }
      value.resize(got);
    }
  }

  std::optional<std::string> CreateOutputFile(const std::string& folder) override {
    // The name is made full here: cmd.exe runs in another folder than ours, and
    // a bare name (neither TEMP nor TMP set) still means our current folder.
    const std::optional<std::string> probe = AbsolutePath(folder + ProcessFileName(0));
    // Checked before anything is made, so a refused folder is left untouched.
    if (!probe || !CommandPath(*probe)) return std::nullopt;
    // cmd.exe's ">" keeps the rights of the file it writes into.
    windows::UserOnlySecurity security;
    if (security.Attributes() == nullptr) return std::nullopt;
    for (int attempt = 0; attempt < kOutputFileTries; ++attempt) {
      const std::optional<std::string> path = AbsolutePath(folder + ProcessFileName(FreshNonce()));
      if (!path) return std::nullopt;
      // CREATE_NEW fails on anything already at the name, a planted link included.
      const Handle file(CreateFileW(WideFromUtf8(*path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, security.Attributes(),
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file.valid()) return path;
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<int> RunListing(const std::string& path) override {
    const std::optional<std::string> commandPath = CommandPath(path);
    if (!commandPath) return std::nullopt;
    // The system's own cmd.exe by its full path: given only a command line,
    // Windows would look for it beside the program and in the current folder
    // first. It runs in the system folder, not in ours: a cmd.exe that looks in
    // its current folder before PATH whatever it is told (Wine's does) then finds
    // only the system's own chcp and tasklist.exe, in a folder only an
    // administrator can write to. The output file's name is already full.
    const std::optional<std::wstring> systemFolder = windows::SystemFolder();
    const std::optional<std::wstring> cmd = windows::SystemFolderFile(L"cmd.exe");
    const std::optional<std::string> application = cmd ? InAnsiCodePage(*cmd) : std::nullopt;
    const std::optional<std::string> currentFolder = systemFolder ? InAnsiCodePage(*systemFolder) : std::nullopt;
    if (!application || !currentFolder) return std::nullopt;
    std::wstring environment = windows::CmdEnvironment();
    std::string commandLine = TasklistCommandLine(*commandPath);
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    // Standard handles left null: cmd.exe gets none of the program's.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION started;
    ZeroMemory(&started, sizeof started);
    if (!CreateProcessA(application->c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, environment.data(), currentFolder->c_str(), &startup, &started))
      return std::nullopt;
    // Nothing between the start and the two closes can fail or throw.
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(started.hProcess, &exitCode)) exitCode = 0;
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return static_cast<int>(exitCode);
  }

  bool IsFile(const std::string& path) override {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }

  FileBytes ReadFile(const std::string& path) override {
    FileBytes result;
    // Others may read it meanwhile, but not write.
    const Handle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      result.failed = true;
      return result;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) result.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
        result.failed = true;
        break;
      }
      if (got == 0) break;
      result.bytes.append(buffer, got);
    }
    return result;
  }

  // The wide call: DeleteFileA would read the UTF-8 bytes in the ANSI code page
  // and miss a path with letters outside ASCII.
  void RemoveFile(const std::string& path) override { DeleteFileW(WideFromUtf8(path).c_str()); }
};

}  // namespace

std::unique_ptr<FileProcessTable> MakePlatformProcessTable() { return std::make_unique<WindowsProcessTable>(); }

}  // namespace sys
