#pragma once
// One environment variable of this process (and so of the programs it starts,
// cmd.exe and Quorvane.exe among them) set or removed for a scope. No test
// framework here: the benchmarks use it too.
#include <windows.h>

#include <optional>
#include <string>

namespace windows_test {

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

}  // namespace windows_test
