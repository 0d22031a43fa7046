#pragma once
// How well one colour reads on another: the relative luminance and contrast
// ratio of WCAG 2.1 for 8-bit sRGB colours, the measure the themes are held to
// (4.5:1 for text, 3:1 for marks).
#include <algorithm>
#include <cmath>

struct Rgb {
  int red, green, blue;
};

inline double RelativeLuminance(Rgb color) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.red) + 0.7152 * channel(color.green) + 0.0722 * channel(color.blue);
}

inline double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
