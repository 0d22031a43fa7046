/*
 * Carries out the component operations of the Win32 controls by sending messages to their window
 * handles, converting text between UTF-8 and the wide strings Win32 takes. A colour change is
 * stored in the control's ControlColors and followed by a repaint. The window then asks the
 * control through PaintColors, Notify and DrawItem, and those answers read the stored colours.
 */
#include "platform/gui/win32/win32_controls.h"

#include "platform/gui/events.h"
#include "platform/gui/win32/win32_button_paint.h"
#include "platform/gui/win32/win32_readable_text.h"
#include "platform/gui/win32/win32_system_dlls.h"
#include "platform/windows/wide_text.h"

namespace gui::win32 {
namespace {

using win::WideFromUtf8;
using win::Utf8FromWide;

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // No text, or a failed length, gives an empty string; a failed copy likewise ends empty.
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return Utf8FromWide(text);
}

// Edit controls honour WM_CTLCOLOREDIT even when themed.
HBRUSH EditColors(HDC dc, const ControlColors& colors) {
  // nullptr leaves an uncoloured edit to the system's colours.
  if (!colors.Custom()) return nullptr;
  SetTextColor(dc, colors.FontRgb(COLOR_WINDOWTEXT));
  SetBkColor(dc, colors.BackRgb(COLOR_WINDOW));
  return colors.BackBrush(COLOR_WINDOW);
}

// RDW_FRAME also repaints the border, and RDW_ERASE the background in the new brush.
void Repaint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME); }

void PutCaretAtEnd(HWND edit) {
  const LRESULT length = GetWindowTextLengthW(edit);
  // Start and end both at the length: an empty selection, the caret after the last character.
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
}

}  // namespace

std::string Win32MemoWidget::ReadText() { return WindowText(handle_); }

void Win32MemoWidget::ReplaceText(std::string_view text) {
  SetWindowTextW(handle_, WideFromUtf8(text).c_str());
  // The caret ends where line-by-line appends would have left it: after the last line.
  PutCaretAtEnd(handle_);
  // Scrolls so the caret, and with it the last line, is in view.
  SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
}

void Win32MemoWidget::AppendText(std::string_view text) {
  const std::wstring wide = WideFromUtf8(text);
  // One replacement at the end, with drawing held off until it is in.
  SendMessageW(handle_, WM_SETREDRAW, FALSE, 0);
  PutCaretAtEnd(handle_);
  // FALSE: the insertion is not added to the control's undo.
  SendMessageW(handle_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
  SendMessageW(handle_, WM_SETREDRAW, TRUE, 0);
  SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
  Repaint(handle_);
}

void Win32MemoWidget::ApplyColor(TColor color) {
  colors_.SetBack(color);
  Repaint(handle_);
}

void Win32MemoWidget::ApplyFontColor(TColor color) {
  colors_.SetFont(color);
  Repaint(handle_);
}

HBRUSH Win32MemoWidget::PaintColors(HDC dc, const ControlColors& /*form*/) { return EditColors(dc, colors_); }

void Win32MemoWidget::Notify(WORD code) {
  if (code == EN_CHANGE) TextChanged();
}

// Linear search; the first control with that handle wins.
Win32Control* ControlOf(const std::vector<Win32Control*>& controls, HWND window) {
  for (Win32Control* control : controls)
    if (control->Handle() == window) return control;
  return nullptr;
}

std::string Win32Edit::Text() const { return WindowText(handle_); }
void Win32Edit::SetText(std::string_view text) { SetWindowTextW(handle_, WideFromUtf8(text).c_str()); }
HBRUSH Win32Edit::PaintColors(HDC dc, const ControlColors& /*form*/) { return EditColors(dc, colors_); }

void Win32Edit::ApplyColor(TColor color) {
  colors_.SetBack(color);
  Repaint(handle_);
}

void Win32Edit::ApplyFontColor(TColor color) {
  colors_.SetFont(color);
  Repaint(handle_);
}

void Win32Button::Notify(WORD code) {
  if (code == BN_CLICKED) gui::Click(*this);
}

void Win32Button::DrawItem(const DRAWITEMSTRUCT& item) { PaintPushButton(item, colors_); }

void Win32Button::ApplyColor(TColor color) {
  colors_.SetBack(color);
  Repaint(handle_);
}

void Win32Button::ApplyFontColor(TColor color) {
  colors_.SetFont(color);
  Repaint(handle_);
}

bool Win32CheckBox::Checked() const { return SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Win32CheckBox::SetChecked(bool checked) {
  SendMessageW(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

HBRUSH Win32CheckBox::PaintColors(HDC dc, const ControlColors& form) {
  // Without a colour of its own the box shows the window's background.
  const ControlColors& back = colors_.Back() != clDefault ? colors_ : form;
  const COLORREF face = back.BackRgb(COLOR_BTNFACE);
  SetTextColor(dc, ReadableText(colors_.FontRgb(COLOR_BTNTEXT), face));
  SetBkColor(dc, face);
  return back.BackBrush(COLOR_BTNFACE);
}

void Win32CheckBox::ApplyColor(TColor color) {
  colors_.SetBack(color);
  UpdateTheme();
}

void Win32CheckBox::ApplyFontColor(TColor color) {
  colors_.SetFont(color);
  UpdateTheme();
}

void Win32CheckBox::UpdateTheme() {
  // A themed check box draws its caption in the theme's colour whatever
  // WM_CTLCOLORSTATIC says; a coloured one is drawn the classic way, which does.
  if (colors_.Custom())
    system_dll::SetWindowTheme(handle_, L"", L"");
  else
    system_dll::SetWindowTheme(handle_, nullptr, nullptr);
  Repaint(handle_);
}

}  // namespace gui::win32
