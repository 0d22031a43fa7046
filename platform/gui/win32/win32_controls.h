#pragma once
// The Win32 controls behind each component of the window.
//
// Implements: the memo's widget on a multi-line EDIT control (the log box), the
// edit on an EDIT control, push buttons, check boxes and menu items; the window
// routes each control's notifications, colour requests and owner-draw requests to
// it, and clicks go through gui::Click.
// Where it differs: push buttons are drawn by the program (win32_button_paint), so
// a colour shows on a themed button too; a coloured check box is drawn unthemed,
// since a themed one ignores its text colour; system colours are taken when drawing.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/gui/controls.h"
#include "platform/gui/memo.h"
#include "platform/gui/win32/win32_colors.h"

namespace gui::win32 {

class Win32Control {
 public:
  explicit Win32Control(HWND handle) : handle_(handle) {}
  virtual ~Win32Control() = default;
  HWND Handle() const { return handle_; }

  // WM_CTLCOLOR*: sets the DC's colours and returns the background brush; nullptr
  // leaves the control to the system. `form` holds the window's own colours.
  virtual HBRUSH PaintColors(HDC /*dc*/, const ControlColors& /*form*/) { return nullptr; }
  // A WM_COMMAND notification the control sent.
  virtual void Notify(WORD /*code*/) {}
  // WM_DRAWITEM for an owner-drawn control.
  virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) {}
  // A push button: Enter on it presses it, as in a dialog.
  virtual TClickable* PushButton() { return nullptr; }

 protected:
  HWND handle_;
};

// The control of CONTROLS whose window is WINDOW; nullptr when none is.
Win32Control* ControlOf(const std::vector<Win32Control*>& controls, HWND window);

class Win32MemoWidget final : public MemoWidget, public Win32Control {
 public:
  explicit Win32MemoWidget(HWND edit) : Win32Control(edit) {}
  std::string ReadText() override;
  void ReplaceText(std::string_view text) override;
  void AppendText(std::string_view text) override;
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;
  HBRUSH PaintColors(HDC dc, const ControlColors& form) override;
  void Notify(WORD code) override;

 private:
  ControlColors colors_;
};

class Win32Edit final : public TEdit, public Win32Control {
 public:
  Win32Edit(std::string name, HWND edit) : TEdit(std::move(name)), Win32Control(edit) {}
  std::string Text() const override;
  void SetText(std::string_view text) override;
  HBRUSH PaintColors(HDC dc, const ControlColors& form) override;

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
  ControlColors colors_;
};

class Win32Button final : public TButton, public Win32Control {
 public:
  Win32Button(std::string name, HWND button) : TButton(std::move(name)), Win32Control(button) {}
  void Notify(WORD code) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  TClickable* PushButton() override { return this; }

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
  ControlColors colors_;
};

class Win32CheckBox final : public TCheckBox, public Win32Control {
 public:
  Win32CheckBox(std::string name, HWND box) : TCheckBox(std::move(name)), Win32Control(box) {}
  bool Checked() const override;
  void SetChecked(bool checked) override;
  HBRUSH PaintColors(HDC dc, const ControlColors& form) override;

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
  void UpdateTheme();
  ControlColors colors_;
};

class Win32MenuItem final : public TMenuItem {
 public:
  // A menu of the bar has the popup its items go into; an item has none.
  Win32MenuItem(std::string name, int id, HMENU popup) : TMenuItem(std::move(name)), id_(id), popup_(popup) {}
  int Id() const { return id_; }
  HMENU Popup() const { return popup_; }

 private:
  int id_;
  HMENU popup_;
};

}  // namespace gui::win32
