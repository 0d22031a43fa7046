#pragma once
// What the Windows tests and benchmarks put in place around the program for a
// while: an environment variable of this process (and so of the programs it
// starts), and the stand-in tasklist.exe found first. No test framework here:
// the benchmarks use it too.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace windows_test {

// The report's lines from the stand-in tasklist.exe's short table.
inline const std::vector<std::string> kStandInTable = {
    "",
    "Имя образа                     PID Имя сессии          № сеанса       Память",
    "========================= ======== ================ =========== ============",
    "System Idle Process              0 Services                   0         8 КБ",
    "System                           4 Services                   0       144 КБ",
    "Проводник.exe                 4321 Console                    1    95 320 КБ",
    "Блокнот.exe                   5120 Console                    1    12 004 КБ",
};

inline std::filesystem::path OwnFolder() {
  wchar_t buffer[32768];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
  return std::filesystem::path(std::wstring(buffer, length)).parent_path();
}

// Sets one environment variable of this process (and so of cmd.exe) for a scope.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const std::optional<std::wstring>& value) : name_(name) {
    std::wstring old(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, old.data(), 32768);
    if (length > 0) old_ = old.substr(0, length);
    SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
  }
  ~ScopedVariable() { SetEnvironmentVariableW(name_.c_str(), old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::wstring name_;
  std::optional<std::wstring> old_;
};

// A manual-reset event of this name, made by the test, closed with it: how a test
// and the stand-in tasklist.exe meet (QUORVANE_FAKE_TASKLIST_PAUSE).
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

// The stand-in tasklist.exe (tests/windows/tools/fake_tasklist) found first for a
// scope: cmd.exe finds the command through PATH, where a folder holding ours comes
// first, before Wine's own and before Windows' alike.
class FakeTasklistInPlace {
 public:
  explicit FakeTasklistInPlace(const std::filesystem::path& standIn = OwnFolder() / L"fake_tasklist.exe") {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    std::filesystem::create_directories(Folder(), ignored);
    placed_ = CopyFileW(standIn.c_str(), (Folder() / L"tasklist.exe").c_str(), FALSE) != 0;
    std::wstring path(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"PATH", path.data(), 32768);
    path.resize(length < 32768 ? length : 0);
    path_.emplace(L"PATH", Folder().wstring() + L";" + path);
  }
  ~FakeTasklistInPlace() {
    path_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }
  FakeTasklistInPlace(const FakeTasklistInPlace&) = delete;
  FakeTasklistInPlace& operator=(const FakeTasklistInPlace&) = delete;
  bool Placed() const { return placed_; }

 private:
  static std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / L"quorvane-fake-tasklist"; }
  bool placed_ = false;
  std::optional<ScopedVariable> path_;
};

}  // namespace windows_test
