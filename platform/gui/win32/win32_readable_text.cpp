#include "platform/gui/win32/win32_readable_text.h"

#include <algorithm>
#include <cmath>

namespace gui::win32 {
namespace {

// WCAG 2.1 relative luminance and contrast ratio.
double Luminance(COLORREF color) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) + 0.0722 * channel(GetBValue(color));
}

double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kReadable = 4.5;

}  // namespace

COLORREF ReadableText(COLORREF wanted, COLORREF face) {
  if (Contrast(wanted, face) >= kReadable) return wanted;
  const COLORREF system = GetSysColor(COLOR_BTNTEXT);
  if (Contrast(system, face) >= kReadable) return system;
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  return Contrast(black, face) >= Contrast(white, face) ? black : white;
}

}  // namespace gui::win32
