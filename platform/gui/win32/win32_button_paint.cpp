/*
 * Draws an owner-drawn push button in one of three ways. A button with its own colours gets a flat
 * face in those colours; any other button gets the visual-style theme, or the classic frame when
 * no theme opens. PaintPushButton reads the caption and selects the button's font into the DC
 * before drawing, then restores the previous font. All three ways end with the same focus
 * rectangle.
 */
#include "platform/gui/win32/win32_button_paint.h"

#include <vssym32.h>

#include <string>

#include "platform/gui/win32/win32_readable_text.h"
#include "platform/gui/win32/win32_system_dlls.h"

namespace gui::win32 {
namespace {

constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Linear mix per channel with integer division: from 200, to 0, percent 40 gives 200 + (0 - 200) *
// 40 / 100 = 120. Percent 0 keeps FROM and 100 gives TO.
COLORREF Blend(COLORREF from, COLORREF to, int percent) {
  auto mix = [percent](int a, int b) { return a + (b - a) * percent / 100; };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to)));
}

std::wstring Caption(HWND button) {
  // The buffer has room for the terminating null, and the resize keeps only the characters copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(button, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Draws WIDTH nested one-pixel frames, each one pixel inside the last, so the border grows inward.
// The brush is made and freed per call.
void FrameRect(HDC dc, RECT rect, COLORREF color, int width) {
  HBRUSH brush = CreateSolidBrush(color);
  for (int i = 0; i < width; ++i) {
    ::FrameRect(dc, &rect, brush);
    InflateRect(&rect, -1, -1);
  }
  DeleteObject(brush);
}

void DrawFocus(HDC dc, const DRAWITEMSTRUCT& item, RECT rect) {
  // The dotted rectangle is drawn only when the button has focus and focus cues are not hidden,
  // three pixels inside the edge.
  if ((item.itemState & ODS_FOCUS) == 0 || (item.itemState & ODS_NOFOCUSRECT) != 0) return;
  InflateRect(&rect, -3, -3);
  DrawFocusRect(dc, &rect);
}

// The system's own look, for a button without colours.
bool PaintThemed(const DRAWITEMSTRUCT& item, const std::wstring& caption) {
  HTHEME theme = system_dll::OpenThemeData(item.hwndItem, L"BUTTON");
  // False lets PaintPushButton fall back to PaintClassic.
  if (theme == nullptr) return false;
  const UINT state = item.itemState;
  const int part = BP_PUSHBUTTON;
  // Disabled wins over pressed, which wins over focused; a focused button shows as the defaulted
  // one.
  const int look = (state & ODS_DISABLED) != 0 ? PBS_DISABLED
                   : (state & ODS_SELECTED) != 0 ? PBS_PRESSED
                   : (state & ODS_FOCUS) != 0 ? PBS_DEFAULTED
                                              : PBS_NORMAL;
  RECT rect = item.rcItem;
  // A part with transparent edges needs the parent's background painted under it first, so its
  // corners match the window.
  if (system_dll::IsThemeBackgroundPartiallyTransparent(theme, part, look))
    system_dll::DrawThemeParentBackground(item.hwndItem, item.hDC, &rect);
  system_dll::DrawThemeBackground(theme, item.hDC, part, look, &rect, nullptr);
  RECT content = rect;
  // The caption area inside the border; CONTENT starts as the whole rectangle and stays so if the
  // call fails.
  system_dll::GetThemeBackgroundContentRect(theme, item.hDC, part, look, &rect, &content);
  system_dll::DrawThemeText(theme, item.hDC, part, look, caption.c_str(), -1, kCaptionFormat, 0, &content);
  system_dll::CloseThemeData(theme);
  DrawFocus(item.hDC, item, rect);
  return true;
}

void PaintClassic(const DRAWITEMSTRUCT& item, const std::wstring& caption) {
  RECT rect = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  RECT text = rect;
  // A pressed button shifts its caption one pixel right and down.
  if (pressed) OffsetRect(&text, 1, 1);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor((item.itemState & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(item.hDC, caption.c_str(), -1, &text, kCaptionFormat);
  DrawFocus(item.hDC, item, rect);
}

// A flat button in the given colours: face, a border mixed from face and text,
// a darker face while pressed, the focus frame as everywhere. The caption stays
// readable on a face the system's colours make dark.
void PaintColoured(const DRAWITEMSTRUCT& item, const std::wstring& caption, const ControlColors& colors) {
  RECT rect = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const COLORREF face = colors.BackRgb(COLOR_BTNFACE);
  // The caption colour is the font colour, or the button-text colour, after ReadableText has
  // weighed it against FACE.
  const COLORREF readable = ReadableText(colors.FontRgb(COLOR_BTNTEXT), face);
  // Disabled: halfway between face and caption colour.
  const COLORREF text = (item.itemState & ODS_DISABLED) != 0 ? Blend(face, readable, 50) : readable;
  if (pressed) {
    // The pressed face moves 15% toward the caption colour.
    HBRUSH brush = CreateSolidBrush(Blend(face, text, 15));
    FillRect(item.hDC, &rect, brush);
    DeleteObject(brush);
  } else {
    FillRect(item.hDC, &rect, colors.BackBrush(COLOR_BTNFACE));
  }
  // Border mix: 40% toward the caption colour, or 70% and two pixels wide while focused.
  FrameRect(item.hDC, rect, Blend(face, text, focused ? 70 : 40), focused ? 2 : 1);
  RECT textRect = rect;
  if (pressed) OffsetRect(&textRect, 1, 1);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, text);
  DrawTextW(item.hDC, caption.c_str(), -1, &textRect, kCaptionFormat);
  DrawFocus(item.hDC, item, rect);
}

}  // namespace

void PaintPushButton(const DRAWITEMSTRUCT& item, const ControlColors& colors) {
  const std::wstring caption = Caption(item.hwndItem);
  // A null font means the default; then nothing is selected and nothing restored.
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font != nullptr ? SelectObject(item.hDC, font) : nullptr;
  if (colors.Custom())
    PaintColoured(item, caption, colors);
  else if (!PaintThemed(item, caption))
    PaintClassic(item, caption);
  if (previous != nullptr) SelectObject(item.hDC, previous);
}

}  // namespace gui::win32
