#pragma once
// The headless controls: every component as plain data, for tests.
//
// Implements: the memo's widget as a string that counts its writes, the edit's
// text, the check box's state, push buttons and menu items.
// Where it differs: nothing is drawn; colours are kept by the components but
// shown nowhere; a test plays the user's typing into the log box (UserTypes).
#include <string>

#include "platform/gui/controls.h"
#include "platform/gui/memo.h"

namespace gui::headless {

class HeadlessMemoWidget final : public MemoWidget {
 public:
  std::string ReadText() override { return text; }
  void ReplaceText(std::string_view value) override {
    text.assign(value);
    ++writes;
  }
  void AppendText(std::string_view value) override {
    text.append(value);
    ++writes;
  }
  void ApplyColor(TColor) override {}
  void ApplyFontColor(TColor) override {}
  // The user replaces the text in the box (typing, pasting, deleting).
  void UserTypes(std::string value) {
    text = std::move(value);
    TextChanged();
  }

  std::string text;  // what the widget shows
  int writes = 0;    // how often the program wrote into it
};

class HeadlessEdit final : public TEdit {
 public:
  using TEdit::TEdit;
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_.assign(text); }

 protected:
  void ApplyColor(TColor) override {}
  void ApplyFontColor(TColor) override {}

 private:
  std::string text_;
};

class HeadlessButton final : public TButton {
 public:
  using TButton::TButton;

 protected:
  void ApplyColor(TColor) override {}
  void ApplyFontColor(TColor) override {}
};

class HeadlessCheckBox final : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }

 protected:
  void ApplyColor(TColor) override {}
  void ApplyFontColor(TColor) override {}

 private:
  bool checked_ = false;
};

class HeadlessMenuItem final : public TMenuItem {
 public:
  using TMenuItem::TMenuItem;
};

}  // namespace gui::headless
