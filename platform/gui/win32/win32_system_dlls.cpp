/*
 * Wraps comctl32 and uxtheme calls behind functions with the system's own signatures. Each wrapper
 * looks up its export once, on its first call, from a library object that is itself loaded once
 * and shared by every wrapper of that DLL. CallOr then either forwards the arguments unchanged or
 * returns the failure value when the export was not found.
 */
#include "platform/gui/win32/win32_system_dlls.h"

#include "platform/windows/system_library.h"

namespace gui::win32::system_dll {
namespace {

// The library is loaded on the first call and kept until the process exits; a local static is
// initialised only once, even when first calls run at the same time.
const win::SystemLibrary& CommonControls() {
  static const win::SystemLibrary library(L"comctl32.dll");
  return library;
}

const win::SystemLibrary& VisualStyles() {
  static const win::SystemLibrary library(L"uxtheme.dll");
  return library;
}

// FUNCTION called with ARGUMENTS, or FAILURE when the system lacks it.
template <class Function, class Result, class... Arguments>
Result CallOr(Function* function, Result failure, Arguments... arguments) {
  // Result is deduced from FAILURE, so callers spell its type out, as in HRESULT{E_NOTIMPL} or
  // HTHEME{nullptr}; a bare nullptr would make Result std::nullptr_t and the HTHEME result would
  // fail to compile.
  return function != nullptr ? function(arguments...) : failure;
}

}  // namespace

// Each function is looked up once; decltype names the system's own declaration,
// which is never called directly.

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  // Only the first call looks the function up. A missing export stays null for the life of the
  // process, so every later call returns FALSE without searching again.
  static auto* const function = CommonControls().Function<decltype(::InitCommonControlsEx)>("InitCommonControlsEx");
  return CallOr(function, FALSE, controls);
}

HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton, BOOL* verificationChecked) {
  static auto* const function = CommonControls().Function<decltype(::TaskDialogIndirect)>("TaskDialogIndirect");
  // FAILED(E_NOTIMPL) is true, so a caller that checks the result treats a missing export as a
  // dialog that could not be shown.
  return CallOr(function, HRESULT{E_NOTIMPL}, config, button, radioButton, verificationChecked);
}

BOOL SetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  static auto* const function = CommonControls().Function<decltype(::SetWindowSubclass)>("SetWindowSubclass");
  return CallOr(function, FALSE, window, procedure, id, data);
}

BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  static auto* const function = CommonControls().Function<decltype(::RemoveWindowSubclass)>("RemoveWindowSubclass");
  return CallOr(function, FALSE, window, procedure, id);
}

LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Found whenever SetWindowSubclass was, the only way to get here.
  static auto* const function = CommonControls().Function<decltype(::DefSubclassProc)>("DefSubclassProc");
  return function(window, message, wParam, lParam);
}

HRESULT SetWindowTheme(HWND window, LPCWSTR application, LPCWSTR classes) {
  static auto* const function = VisualStyles().Function<decltype(::SetWindowTheme)>("SetWindowTheme");
  return CallOr(function, HRESULT{E_NOTIMPL}, window, application, classes);
}

HTHEME OpenThemeData(HWND window, LPCWSTR classes) {
  static auto* const function = VisualStyles().Function<decltype(::OpenThemeData)>("OpenThemeData");
  // A missing export gives the same null handle the system returns when the window has no theme.
  return CallOr(function, HTHEME{nullptr}, window, classes);
}

HRESULT CloseThemeData(HTHEME theme) {
  static auto* const function = VisualStyles().Function<decltype(::CloseThemeData)>("CloseThemeData");
  return CallOr(function, HRESULT{E_NOTIMPL}, theme);
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) {
  static auto* const function =
      VisualStyles().Function<decltype(::IsThemeBackgroundPartiallyTransparent)>("IsThemeBackgroundPartiallyTransparent");
  return CallOr(function, FALSE, theme, part, state);
}

HRESULT DrawThemeParentBackground(HWND window, HDC dc, RECT* rect) {
  static auto* const function = VisualStyles().Function<decltype(::DrawThemeParentBackground)>("DrawThemeParentBackground");
  return CallOr(function, HRESULT{E_NOTIMPL}, window, dc, rect);
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
  static auto* const function = VisualStyles().Function<decltype(::DrawThemeBackground)>("DrawThemeBackground");
  return CallOr(function, HRESULT{E_NOTIMPL}, theme, dc, part, state, rect, clip);
}

HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds, RECT* content) {
  static auto* const function =
      VisualStyles().Function<decltype(::GetThemeBackgroundContentRect)>("GetThemeBackgroundContentRect");
  return CallOr(function, HRESULT{E_NOTIMPL}, theme, dc, part, state, bounds, content);
}

HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length, DWORD flags, DWORD flags2,
                      const RECT* rect) {
  static auto* const function = VisualStyles().Function<decltype(::DrawThemeText)>("DrawThemeText");
  return CallOr(function, HRESULT{E_NOTIMPL}, theme, dc, part, state, text, length, flags, flags2, rect);
}

}  // namespace gui::win32::system_dll
