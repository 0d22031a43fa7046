#pragma once
// The main window's Win32 class and font.
#include <windows.h>

namespace gui::win32 {

// Single border, caption, system menu, minimise and maximise: no sizing frame.
inline constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
// Its own task-bar button; Tab runs through the controls as in a dialog.
inline constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

HINSTANCE Instance();

// Registers the main window's class with the program's icon, once.
void RegisterFormClass(WNDPROC procedure);

// The platform's user-interface font at the layout's character height.
HFONT CreateFormFont(int height);

}  // namespace gui::win32
