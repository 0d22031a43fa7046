#pragma once
// Windows in the order the system lists them: those below a window, at every
// depth; the top-level ones; and the top-level ones of one thread.
#include <windows.h>

#include <vector>

namespace windows_test {

namespace detail {
inline BOOL CALLBACK AppendWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}
}  // namespace detail

inline std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, detail::AppendWindow, reinterpret_cast<LPARAM>(&children));
  return children;
}

inline std::vector<HWND> TopWindows() {
  std::vector<HWND> windows;
  EnumWindows(detail::AppendWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

inline std::vector<HWND> ThreadWindows(DWORD thread) {
  std::vector<HWND> windows;
  EnumThreadWindows(thread, detail::AppendWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace windows_test
