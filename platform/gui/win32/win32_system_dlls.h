#pragma once
// The functions of common controls (comctl32.dll) and of the visual styles
// (uxtheme.dll) the back end calls. Neither DLL is a KnownDLL, so neither is
// imported: an import would be looked for beside Quorvane.exe first, where the
// folder the program was unpacked into may hold a planted copy. Both are loaded
// at run time from the system folder alone (platform/windows/system_library.h);
// the manifest still gives common controls 6. The program links no import
// library of either, so calling one of these functions directly does not link.
//
// Each function does what the system's function of the same name does; should
// the DLL or the function be missing, it fails the way the system's reports a
// failure (FALSE, nullptr, E_NOTIMPL).
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

namespace gui::win32::system_dll {

// comctl32.dll
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton, BOOL* verificationChecked);
BOOL SetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
// Only ever called from a procedure SetWindowSubclass installed.
LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// uxtheme.dll
HRESULT SetWindowTheme(HWND window, LPCWSTR application, LPCWSTR classes);
HTHEME OpenThemeData(HWND window, LPCWSTR classes);
HRESULT CloseThemeData(HTHEME theme);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
HRESULT DrawThemeParentBackground(HWND window, HDC dc, RECT* rect);
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds, RECT* content);
HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length, DWORD flags, DWORD flags2,
                      const RECT* rect);

}  // namespace gui::win32::system_dll
