#include "platform/gui/win32/win32_colors.h"

namespace gui::win32 {

namespace {
bool IsSystemColor(TColor color) { return color != clDefault && (color & 0x80000000u) != 0; }
}  // namespace

COLORREF ResolveColor(TColor color, int defaultSysColor) {
  if (color == clDefault) return GetSysColor(defaultSysColor);
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFFu));
  return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

ControlColors::~ControlColors() {
  if (brush_ != nullptr) DeleteObject(brush_);
}

void ControlColors::SetBack(TColor color) {
  back_ = color;
  if (brush_ != nullptr) {
    DeleteObject(brush_);
    brush_ = nullptr;
  }
  // A system colour (clBtnFace) is not fixed here: the user may change it while
  // the program runs, so its brush is the system's own, taken when drawing.
  if (color != clDefault && !IsSystemColor(color)) brush_ = CreateSolidBrush(ResolveColor(color, COLOR_BTNFACE));
}

HBRUSH ControlColors::BackBrush(int defaultSysColor) const {
  if (brush_ != nullptr) return brush_;
  return GetSysColorBrush(IsSystemColor(back_) ? static_cast<int>(back_ & 0xFFu) : defaultSysColor);
}

}  // namespace gui::win32
