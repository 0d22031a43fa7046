/*
 * Turns each placed component from the shared layout walk into a Win32 child window or menu entry,
 * wrapped in a component object. Each control goes through Create, which picks its class and
 * styles from its kind, names it for screen readers, creates it with a child ID made from its
 * layout index, and sets the window's font. Keep, or the memo's own path, then adds it to the
 * window's control list, and Item adds each menu entry, so the window can route messages back to
 * them.
 */
#include "platform/gui/win32/win32_native_controls.h"

#include <string>

#include "common/exception.h"
#include "platform/gui/win32/control_ids.h"
#include "platform/gui/win32/win32_window_class.h"
#include "platform/windows/wide_text.h"

namespace gui::win32 {
namespace {

using win::WideFromUtf8;

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassOf(ControlKind kind) {
  // WS_TABSTOP on every kind lets Tab and the dialog manager stop on each control.
  constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  switch (kind) {
    case ControlKind::Memo:
      // No ES_AUTOHSCROLL would wrap long lines; no WS_HSCROLL keeps the bar vertical only.
      return {L"EDIT", child | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
              WS_EX_CLIENTEDGE};
    case ControlKind::Edit:
      return {L"EDIT", child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
      // Drawn by the program so that a colour shows on a themed button too.
      return {L"BUTTON", child | BS_OWNERDRAW, 0};
    case ControlKind::CheckBox:
      return {L"BUTTON", child | BS_AUTOCHECKBOX, 0};
  }
  // A kind the switch does not list becomes a plain static control with the same child styles.
  return {L"STATIC", child, 0};
}

}  // namespace

int Win32NativeControls::CheckBoxWidth(std::string_view caption) {
  const std::wstring text = WideFromUtf8(caption);
  // The screen DC is shared, so the previous font is put back before the DC is released.
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font_);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  // The width adds the check box, its two edges, the text and a 2-pixel gap: with a 13-pixel
  // check, 2-pixel edges and 60 pixels of text, 13 + 4 + 60 + 2 = 79.
  return GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE) + extent.cx + 2;
}

std::unique_ptr<TMemo> Win32NativeControls::CreateMemo(const PlacedControl& control) {
  // The memo's widget, not the TMemo, is what goes into the routing list; the TMemo takes
  // ownership of it.
  auto widget = std::make_unique<Win32MemoWidget>(Create(control));
  controls_.push_back(widget.get());
  return std::make_unique<TMemo>(std::string(control.layout.name), std::move(widget));
}

std::unique_ptr<TEdit> Win32NativeControls::CreateEdit(const PlacedControl& control) {
  return Keep(std::make_unique<Win32Edit>(std::string(control.layout.name), Create(control)));
}

std::unique_ptr<TButton> Win32NativeControls::CreateButton(const PlacedControl& control) {
  return Keep(std::make_unique<Win32Button>(std::string(control.layout.name), Create(control)));
}

std::unique_ptr<TCheckBox> Win32NativeControls::CreateCheckBox(const PlacedControl& control) {
  return Keep(std::make_unique<Win32CheckBox>(std::string(control.layout.name), Create(control)));
}

std::unique_ptr<TMenuItem> Win32NativeControls::CreateMenu(const PlacedMenuItem& menu) {
  HMENU popup = CreatePopupMenu();
  // MF_POPUP puts the popup's handle in the ID slot, and the bar holds the popup from here on.
  AppendMenuW(menuBar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
              WideFromUtf8(menu.layout.caption).c_str());
  return Item(menu, popup);
}

std::unique_ptr<TMenuItem> Win32NativeControls::CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) {
  // The parent must be a Win32MenuItem made by CreateMenu, because a dynamic_cast to a reference
  // throws std::bad_cast otherwise. WM_COMMAND carries the item's ID back so the window can match
  // it.
  AppendMenuW(dynamic_cast<Win32MenuItem&>(menu).Popup(), MF_STRING, static_cast<UINT_PTR>(MenuItemId(item.index)),
              WideFromUtf8(item.layout.caption).c_str());
  return Item(item, nullptr);
}

HWND Win32NativeControls::Create(const PlacedControl& control) {
  const ControlClass kind = ClassOf(control.layout.kind);
  // The memo's text is the program's to write (Flush); the others' is their caption.
  const std::wstring text = control.layout.kind == ControlKind::Memo ? std::wstring() : WideFromUtf8(control.layout.text);
  const Bounds& bounds = control.bounds;
  const std::string_view accessibleName = control.layout.accessibleName;
  if (!accessibleName.empty()) names_.CreateLabel(window_, accessibleName);
  // For a child window, the HMENU argument carries its control ID.
  HWND handle = CreateWindowExW(kind.exStyle, kind.className, text.c_str(), kind.style, bounds.left, bounds.top,
                                bounds.width, bounds.height, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control.index))), Instance(),
                                nullptr);
  if (handle == nullptr) throw Exception("Компонент " + std::string(control.layout.name) + " не создан");
  if (!accessibleName.empty()) names_.Annotate(handle, accessibleName);
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  if (control.layout.kind == ControlKind::Memo || control.layout.kind == ControlKind::Edit)
    SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
  return handle;
}

std::unique_ptr<TMenuItem> Win32NativeControls::Item(const PlacedMenuItem& item, HMENU popup) {
  // Menus and items share this path: a menu keeps its popup, while an item gets nullptr.
  auto menuItem = std::make_unique<Win32MenuItem>(std::string(item.layout.name), MenuItemId(item.index), popup);
  menuItems_.push_back(menuItem.get());
  return menuItem;
}

}  // namespace gui::win32
