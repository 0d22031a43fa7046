#pragma once
// The fake tasklist.exe (tests/windows/tools/fake_tasklist) put where the
// listing takes it from, for a scope, the short table it prints, and the events a test holds
// it with. No test framework here: the benchmarks use it too.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/windows/scoped_variable.h"
#include "tests/support/windows/under_wine.h"

namespace windows_test {

// The report's lines from the fake tasklist.exe's short table: in code page 1251
// a Cyrillic name and a figure grouped by a non-breaking space.
inline const std::vector<std::string> kFakeTasklistTable = {
    "",
    "Имя образа                     PID Имя сессии          № сеанса       Память",
    "========================= ======== ================ =========== ============",
    "System Idle Process              0 Services                   0         8 КБ",
    "System                           4 Services                   0       144 КБ",
    "Проводник.exe                 4321 Console                    1    95\u00A0320 КБ",
    "Блокнот.exe                   5120 Console                    1    12 004 КБ",
};

// A manual-reset event of this name, made by the test, closed with it: how a test
// and the fake tasklist.exe meet (QUORVANE_FAKE_TASKLIST_PAUSE).
class NamedEvent {
 public:
  explicit NamedEvent(const std::wstring& name) : handle_(CreateEventW(nullptr, TRUE, FALSE, name.c_str())) {}
  ~NamedEvent() { CloseHandle(handle_); }
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;
  bool Wait() const { return WaitForSingleObject(handle_, 60000) == WAIT_OBJECT_0; }
  void Set() const { SetEvent(handle_); }

 private:
  HANDLE handle_;
};

// For a scope, the listing's "tasklist.exe" is PROGRAM (the built fake), put where
// the listing, whose cmd.exe runs in the system folder, finds it:
// - under Wine, in the prefix's system32 in place of Wine's own, which is put
//   back after. Wine runs that file, not its built-in tasklist.exe, when started
//   with WINEDLLOVERRIDES=tasklist.exe=n (scripts/lib/wine.sh sets it) or, for
//   the scope, told so in its per-user settings, which each new process reads
//   (a value set in a Windows environment is not heeded);
// - on Windows, whose system32 the tests may not (and should not) write to, in a
//   folder put first in PATH: Windows' cmd.exe, told
//   NoDefaultCurrentDirectoryInExePath as the listing tells it, looks in PATH
//   alone.
// Either way, before it is trusted the fake must be what cmd.exe runs in the
// system folder, told as the listing tells it; Problem() says why not.
class FakeTasklist {
 public:
  explicit FakeTasklist(const std::filesystem::path& program) {
    std::error_code ignored;
    underWine_ = windows_test::UnderWine();
    const std::filesystem::path system = SystemFolder();
    if (underWine_) {
      placedAt_ = system / L"tasklist.exe";
      saved_ = system / L"tasklist.exe.quorvane-saved";
      // A copy saved by a run that never ended is Wine's own: it stays saved.
      if (!std::filesystem::exists(saved_, ignored) && !MoveFileW(placedAt_.c_str(), saved_.c_str()) &&
          GetLastError() != ERROR_FILE_NOT_FOUND) {
        problem_ = "Wine's own tasklist.exe could not be moved aside in " + Narrow(system.wstring());
        return;
      }
    } else {
      std::filesystem::remove_all(Folder(), ignored);
      std::filesystem::create_directories(Folder(), ignored);
      placedAt_ = Folder() / L"tasklist.exe";
      std::wstring path(32768, L'\0');
      const DWORD length = GetEnvironmentVariableW(L"PATH", path.data(), 32768);
      path.resize(length < 32768 ? length : 0);
      path_.emplace(L"PATH", Folder().wstring() + L";" + path);
    }
    placed_ = CopyFileW(program.c_str(), placedAt_.c_str(), FALSE) != 0;
    if (placed_ && underWine_) PreferTheFileInSystem32();
    if (!placed_) {
      problem_ = "the fake tasklist.exe could not be copied to " + Narrow(placedAt_.wstring());
      return;
    }
    if (!CmdRunsIt(system))
      problem_ = underWine_ ? "Wine runs its own tasklist.exe, not the fake in " + Narrow(system.wstring()) +
                                  ": start Wine with WINEDLLOVERRIDES=tasklist.exe=n"
                            : "cmd.exe started in " + Narrow(system.wstring()) +
                                  " with NoDefaultCurrentDirectoryInExePath does not take tasklist.exe from the "
                                  "first folder of PATH, so the tests cannot put a fake one where the listing "
                                  "finds it";
  }
  ~FakeTasklist() {
    path_.reset();
    std::error_code ignored;
    if (underWine_) {
      if (overrideSet_) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kWineOverrides, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
          RegDeleteValueW(key, L"tasklist.exe");
          RegCloseKey(key);
        }
      }
      if (placed_) DeleteFileW(placedAt_.c_str());
      if (std::filesystem::exists(saved_, ignored)) MoveFileW(saved_.c_str(), placedAt_.c_str());
    } else {
      std::filesystem::remove_all(Folder(), ignored);
    }
  }
  FakeTasklist(const FakeTasklist&) = delete;
  FakeTasklist& operator=(const FakeTasklist&) = delete;
  bool Placed() const { return problem_.empty(); }
  // Why the listing would not run the fake; empty when it would.
  const std::string& Problem() const { return problem_; }

 private:
  static constexpr const wchar_t* kWineOverrides = L"Software\\Wine\\DllOverrides";

  // Wine's setting that a tasklist.exe file goes before its built-in one, unless
  // the user has one of their own for it, which is left as it is.
  void PreferTheFileInSystem32() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kWineOverrides, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
      return;
    if (RegQueryValueExW(key, L"tasklist.exe", nullptr, nullptr, nullptr, nullptr) == ERROR_FILE_NOT_FOUND) {
      const wchar_t native[] = L"native";
      overrideSet_ = RegSetValueExW(key, L"tasklist.exe", 0, REG_SZ, reinterpret_cast<const BYTE*>(native),
                                    sizeof native) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
  }

  static std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / L"quorvane-fake-tasklist"; }

  static std::filesystem::path SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
  }

  static std::string Narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
  }

  // Whether cmd.exe, started in SYSTEM with NoDefaultCurrentDirectoryInExePath as
  // the listing starts it, runs the fake for "tasklist.exe" (it notes each run).
  static bool CmdRunsIt(const std::filesystem::path& system) {
    const std::filesystem::path log = std::filesystem::temp_directory_path() / L"quorvane-fake-tasklist-probe.log";
    std::error_code ignored;
    std::filesystem::remove(log, ignored);
    bool ran = false;
    {
      const ScopedVariable note(L"QUORVANE_FAKE_TASKLIST_LOG", log.wstring());
      const ScopedVariable pathAlone(L"NoDefaultCurrentDirectoryInExePath", std::wstring(L"1"));
      const std::wstring cmd = (system / L"cmd.exe").wstring();
      std::wstring line = L"cmd.exe /c tasklist.exe > nul";
      STARTUPINFOW startup{};
      startup.cb = sizeof startup;
      PROCESS_INFORMATION started{};
      if (CreateProcessW(cmd.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                         system.c_str(), &startup, &started)) {
        ran = WaitForSingleObject(started.hProcess, 60000) == WAIT_OBJECT_0;
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
      }
    }
    ran = ran && std::filesystem::exists(log, ignored);
    std::filesystem::remove(log, ignored);
    return ran;
  }

  bool underWine_ = false;
  bool placed_ = false;
  bool overrideSet_ = false;
  std::filesystem::path placedAt_, saved_;
  std::string problem_;
  std::optional<ScopedVariable> path_;
};

}  // namespace windows_test
