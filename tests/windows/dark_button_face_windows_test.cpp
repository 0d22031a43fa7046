// The light theme on a system whose button face is dark (a High Contrast scheme
// sets it to black): the window keeps the system's face, and the captions of its
// buttons and check boxes stay readable on it, in the scheme's own button text
// colour when that reads there. Under Wine the colours are set in this prefix's
// registry, which each program reads as it starts; on Windows they come from the
// user's scheme and are checked only when it is dark.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "common/contrast.h"
#include "tests/support/windows/stored_theme.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"
#include "tests/support/windows/window_pixels.h"

namespace {

using windows_test::QuorvaneProcess;
using windows_test::ScreenRect;
using windows_test::WindowPixels;

Rgb ToRgb(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }

double Contrast(COLORREF a, COLORREF b) { return ContrastRatio(ToRgb(a), ToRgb(b)); }

std::string Hex(COLORREF color) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}

constexpr wchar_t kColorsKey[] = L"Control Panel\\Colors";
// Where Wine keeps what SetSysColors set for the session (another test does):
// it is read before the user's own colours.
constexpr wchar_t kWineSessionColorsKey[] = L"Software\\Wine\\Temporary System Parameters\\Control Panel\\Colors";

// One value of the system colours under KEY, put back as it was at the end of the scope.
class ScopedSystemColor {
 public:
  ScopedSystemColor(const wchar_t* key, const wchar_t* name, const wchar_t* rgb) : key_(key), name_(name) {
    wchar_t old[64];
    DWORD size = sizeof old;
    if (RegGetValueW(HKEY_CURRENT_USER, key_, name, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS)
      old_ = old;
    Set(rgb);
  }
  ~ScopedSystemColor() {
    if (old_)
      Set(old_->c_str());
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, key_, name_);
  }
  ScopedSystemColor(const ScopedSystemColor&) = delete;
  ScopedSystemColor& operator=(const ScopedSystemColor&) = delete;

 private:
  void Set(const wchar_t* rgb) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key_, name_, REG_SZ, rgb,
                    static_cast<DWORD>((wcslen(rgb) + 1) * sizeof(wchar_t)));
  }
  const wchar_t* key_;
  const wchar_t* name_;
  std::optional<std::wstring> old_;
};

bool KeyExists(const wchar_t* key) {
  HKEY opened;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// The most frequent colour in AREA: the face a control is filled with.
COLORREF FaceIn(const WindowPixels& shot, const RECT& area) {
  std::vector<COLORREF> seen;
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x) seen.push_back(shot.At({x, y}));
  std::sort(seen.begin(), seen.end());
  COLORREF best = 0;
  std::size_t bestCount = 0;
  for (std::size_t i = 0; i < seen.size();) {
    std::size_t j = i;
    while (j < seen.size() && seen[j] == seen[i]) ++j;
    if (j - i > bestCount) best = seen[i], bestCount = j - i;
    i = j;
  }
  return best;
}

// The caption's colour: of the pixels in AREA, the one that stands out most
// from the face.
COLORREF CaptionIn(const WindowPixels& shot, const RECT& area, COLORREF face) {
  COLORREF best = face;
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x)
      if (Contrast(shot.At({x, y}), face) > Contrast(best, face)) best = shot.At({x, y});
  return best;
}

struct Scheme {
  const char* what;
  const wchar_t* buttonFace;
  const wchar_t* buttonText;
  COLORREF caption;  // what the captions are to be drawn in
};

TEST(DarkButtonFace, TheLightThemesCaptionsStayReadable) {
  const std::vector<Scheme> schemes = {
      // The system's button text reads on its face: the scheme's own pairing.
      {"High Contrast: black face, yellow text", L"0 0 0", L"255 255 0", RGB(255, 255, 0)},
      // Nothing of the system's reads there: the text that reads best.
      {"black face, black text", L"0 0 0", L"0 0 0", RGB(255, 255, 255)},
  };
  if (!windows_test::UnderWine() && RelativeLuminance(ToRgb(GetSysColor(COLOR_BTNFACE))) > 0.18)
    GTEST_SKIP() << "Windows takes the button face from the user's colour scheme, and this one's is light";
  RegDeleteTreeA(HKEY_CURRENT_USER, windows_test::kThemeParentKey);  // the light theme
  for (const Scheme& scheme : schemes) {
    SCOPED_TRACE(scheme.what);
    std::list<ScopedSystemColor> colors;
    if (windows_test::UnderWine()) {
      for (const wchar_t* key : {kColorsKey, kWineSessionColorsKey}) {
        if (key == kWineSessionColorsKey && !KeyExists(key)) continue;
        colors.emplace_back(key, L"ButtonFace", scheme.buttonFace);
        colors.emplace_back(key, L"ButtonText", scheme.buttonText);
      }
    }
    QuorvaneProcess app;
    app.BringToFront();
    // A focus frame would stand out of the face by itself.
    GUITHREADINFO focus{};
    focus.cbSize = sizeof focus;
    GetGUIThreadInfo(app.ThreadId(), &focus);
    for (const char* name : {"Button2", "CheckBox2"})
      ASSERT_NE(focus.hwndFocus, app.Control(name)) << name << " has the focus";
    const WindowPixels shot(app.MainWindow());
    RECT button = ScreenRect(app.Control("Button2"));
    InflateRect(&button, -2, -2);  // inside its border
    RECT box = ScreenRect(app.Control("CheckBox2"));
    box.left += 18;  // the caption, right of the square
    const COLORREF buttonFace = FaceIn(shot, button), boxFace = FaceIn(shot, box);
    if (windows_test::UnderWine()) {
      ASSERT_EQ(buttonFace, RGB(0, 0, 0)) << "the system's face did not reach the button: " << Hex(buttonFace);
      ASSERT_EQ(boxFace, RGB(0, 0, 0)) << "the system's face did not reach the check box: " << Hex(boxFace);
    }
    const COLORREF buttonCaption = CaptionIn(shot, button, buttonFace);
    const COLORREF boxCaption = CaptionIn(shot, box, boxFace);
    EXPECT_GE(Contrast(buttonCaption, buttonFace), 4.5) << Hex(buttonCaption) << " on " << Hex(buttonFace);
    EXPECT_GE(Contrast(boxCaption, boxFace), 4.5) << Hex(boxCaption) << " on " << Hex(boxFace);
    if (windows_test::UnderWine()) {
      EXPECT_EQ(buttonCaption, scheme.caption) << Hex(buttonCaption);
      EXPECT_EQ(boxCaption, scheme.caption) << Hex(boxCaption);
    }
  }
}

}  // namespace
