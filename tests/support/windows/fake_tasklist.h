#pragma once
// The fake tasklist.exe (tests/windows/tools/fake_tasklist) put in place of the
// system's for a scope, the short table it prints, and the events a test holds
// it with. No test framework here: the benchmarks use it too.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/windows/scoped_variable.h"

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

// For a scope, cmd.exe's "tasklist.exe" is PROGRAM (the built fake): cmd.exe finds
// the command through PATH, where a folder holding it comes first, before Wine's
// own and before Windows' alike.
class FakeTasklist {
 public:
  explicit FakeTasklist(const std::filesystem::path& program) {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    std::filesystem::create_directories(Folder(), ignored);
    placed_ = CopyFileW(program.c_str(), (Folder() / L"tasklist.exe").c_str(), FALSE) != 0;
    std::wstring path(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"PATH", path.data(), 32768);
    path.resize(length < 32768 ? length : 0);
    path_.emplace(L"PATH", Folder().wstring() + L";" + path);
  }
  ~FakeTasklist() {
    path_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }
  FakeTasklist(const FakeTasklist&) = delete;
  FakeTasklist& operator=(const FakeTasklist&) = delete;
  bool Placed() const { return placed_; }

 private:
  static std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / L"quorvane-fake-tasklist"; }
  bool placed_ = false;
  std::optional<ScopedVariable> path_;
};

}  // namespace windows_test
