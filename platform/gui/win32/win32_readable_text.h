#pragma once
// The colour a control's caption is drawn in, so that it stays readable on a
// face the user's system colours make dark (High Contrast black sets the button
// face to black, while the light theme's captions are black).
#include <windows.h>

namespace gui::win32 {

// WANTED when it reads on FACE at 4.5:1 or more; else the system's button text
// colour, which a colour scheme pairs with its face, when that reads; else black
// or white, whichever reads better.
COLORREF ReadableText(COLORREF wanted, COLORREF face);

}  // namespace gui::win32
