#pragma once
// What the Windows tests put in place around the program for a while: an
// environment variable of this process (and so of the programs it starts), an
// entry of Wine's load order, and the stand-in tasklist.exe in place of Wine's.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace windows_test {

inline std::filesystem::path OwnFolder() {
  wchar_t buffer[32768];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
  return std::filesystem::path(std::wstring(buffer, length)).parent_path();
}

inline std::filesystem::path SystemFolder() {
  wchar_t buffer[MAX_PATH];
  const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  return std::filesystem::path(std::wstring(buffer, length));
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

// One entry of Wine's load order (HKCU\Software\Wine\DllOverrides) for a scope.
class ScopedWineOverride {
 public:
  ScopedWineOverride(const wchar_t* module, const wchar_t* order) : module_(module) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\DllOverrides", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &key_, nullptr);
    wchar_t old[256];
    DWORD size = sizeof old;
    DWORD type = 0;
    if (RegQueryValueExW(key_, module, nullptr, &type, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS && type == REG_SZ)
      old_ = std::wstring(old, size / sizeof(wchar_t)).c_str();
    Set(order);
  }
  ~ScopedWineOverride() {
    if (old_) {
      Set(old_->c_str());
    } else {
      RegDeleteValueW(key_, module_.c_str());
    }
    RegCloseKey(key_);
  }
  ScopedWineOverride(const ScopedWineOverride&) = delete;
  ScopedWineOverride& operator=(const ScopedWineOverride&) = delete;

 private:
  void Set(const wchar_t* order) {
    RegSetValueExW(key_, module_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                   static_cast<DWORD>((wcslen(order) + 1) * sizeof(wchar_t)));
  }
  HKEY key_ = nullptr;
  std::wstring module_;
  std::optional<std::wstring> old_;
};

// The stand-in tasklist.exe (tests/windows/tools/fake_tasklist) in place of
// Wine's for a scope. Wine prefers its built-in programs to a file of the same
// name, unless its load order in the registry says otherwise.
class FakeTasklistInPlace {
 public:
  explicit FakeTasklistInPlace(const std::filesystem::path& standIn = OwnFolder() / L"fake_tasklist.exe") {
    const std::filesystem::path tasklist = SystemFolder() / L"tasklist.exe";
    placed_ = CopyFileW(tasklist.c_str(), Saved().c_str(), FALSE) && CopyFileW(standIn.c_str(), tasklist.c_str(), FALSE);
  }
  ~FakeTasklistInPlace() {
    CopyFileW(Saved().c_str(), (SystemFolder() / L"tasklist.exe").c_str(), FALSE);
    DeleteFileW(Saved().c_str());
  }
  FakeTasklistInPlace(const FakeTasklistInPlace&) = delete;
  FakeTasklistInPlace& operator=(const FakeTasklistInPlace&) = delete;
  bool Placed() const { return placed_; }

 private:
  static std::filesystem::path Saved() { return SystemFolder() / L"tasklist.exe.quorvane-saved"; }
  bool placed_ = false;
  ScopedWineOverride native_{L"tasklist.exe", L"native"};
};

}  // namespace windows_test
