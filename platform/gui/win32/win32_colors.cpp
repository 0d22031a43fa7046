#include "platform/gui/win32/win32_colors.h"

namespace gui::win32 {

COLORREF ResolveColor(TColor color, int defaultSysColor) {
  if (color == clDefault) return GetSysColor(defaultSysColor);
  if ((color & 0x80000000u) != 0) return GetSysColor(static_cast<int>(color & 0xFFu));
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
  if (color != clDefault) brush_ = CreateSolidBrush(ResolveColor(color, COLOR_BTNFACE));
}

HBRUSH ControlColors::BackBrush(int defaultSysColor) const {
  return brush_ != nullptr ? brush_ : GetSysColorBrush(defaultSysColor);
}

}  // namespace gui::win32
