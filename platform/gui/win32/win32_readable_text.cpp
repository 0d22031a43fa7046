/*
 * Splits each COLORREF into red, green and blue for ContrastRatio and takes the first candidate
 * that reaches 4.5:1 against the face.
 */
#include "platform/gui/win32/win32_readable_text.h"

#include "common/contrast.h"

namespace gui::win32 {
namespace {

double Contrast(COLORREF a, COLORREF b) {
  return ContrastRatio({GetRValue(a), GetGValue(a), GetBValue(a)}, {GetRValue(b), GetGValue(b), GetBValue(b)});
}

constexpr double kReadable = 4.5;

}  // namespace

COLORREF ReadableText(COLORREF wanted, COLORREF face) {
  if (Contrast(wanted, face) >= kReadable) return wanted;
  const COLORREF system = GetSysColor(COLOR_BTNTEXT);
  if (Contrast(system, face) >= kReadable) return system;
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  // When black and white tie, black wins.
  return Contrast(black, face) >= Contrast(white, face) ? black : white;
}

}  // namespace gui::win32
