/*
 * Scales a layout's lengths from its design density to the screen's by exact 64-bit rational
 * rounding, with halves going to even, and applies this to control bounds and to a form's client
 * size and font height.
 */
#include "platform/gui/layout.h"

#include <cstdint>

namespace gui {

int ScaleLength(int length, int ppi, int designPPI) {
  // A density of zero or below leaves the length as stored.
  if (ppi <= 0 || ppi == designPPI) return length;
  // Exact rational rounding: length*ppi/designPPI, ties to even.
  const std::int64_t numerator = static_cast<std::int64_t>(length) * ppi;
  std::int64_t quotient = numerator / designPPI;
  std::int64_t remainder = numerator % designPPI;
  // Division truncates toward zero, so a negative product (a negative font height) is moved to the
  // floor to keep the remainder in [0, designPPI): length -3, ppi 144, designPPI 96 gives -432,
  // then quotient -5 and remainder 48.
  if (remainder < 0) {
    remainder += designPPI;
    --quotient;
  }
  const std::int64_t twice = 2 * remainder;
  // Halves go to even: 720/96 is 7 rest 48, a tie with 7 odd, so 8; the -4.5 above stays -4.
  if (twice > designPPI || (twice == designPPI && (quotient % 2 != 0))) ++quotient;
  return static_cast<int>(quotient);
}

Bounds ScaleBounds(const Bounds& b, int ppi, int designPPI) {
  return {ScaleLength(b.left, ppi, designPPI), ScaleLength(b.top, ppi, designPPI),
          ScaleLength(b.width, ppi, designPPI), ScaleLength(b.height, ppi, designPPI)};
}

ScaledForm ScaleForm(const FormLayout& layout, int ppi) {
  return {ScaleLength(layout.clientWidth, ppi, layout.designPPI),
          ScaleLength(layout.clientHeight, ppi, layout.designPPI),
          ScaleLength(layout.fontHeight, ppi, layout.designPPI)};
}

}  // namespace gui
