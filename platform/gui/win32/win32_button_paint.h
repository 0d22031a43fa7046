#pragma once
// Drawing of the owner-drawn push buttons: themed buttons ignore WM_CTLCOLORBTN,
// so a coloured button is drawn by the program.
#include <windows.h>

#include "platform/gui/win32/win32_colors.h"

namespace gui::win32 {

void PaintPushButton(const DRAWITEMSTRUCT& item, const ControlColors& colors);

}  // namespace gui::win32
