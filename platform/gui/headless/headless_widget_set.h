#pragma once
// The headless back end: the window and its controls without a screen, for tests.
//
// Implements: every component as plain data, built by the shared layout walk;
// the memo's widget as a string that counts its writes.
// Where it differs: nothing is drawn and no event loop runs (Run returns at
// once); every box is recorded, and the confirmation answered from a script the
// test sets up (not Yes when the script is empty); the error report is recorded
// and answered Continue; colours are kept but not shown; check boxes keep their
// stored width (no font to measure a caption in).
#include <deque>
#include <string>
#include <vector>

#include "platform/gui/widget_set.h"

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

  std::string text;  // what the widget shows
  int writes = 0;    // how often the program wrote into it
};

class HeadlessMemo final : public TMemo {
 public:
  explicit HeadlessMemo(std::string name);
  HeadlessMemoWidget& Widget() { return *widget_; }
  // The user replaces the text in the box (typing, pasting, deleting).
  void UserTypes(std::string text);

 private:
  HeadlessMemo(std::string name, HeadlessMemoWidget* widget);
  HeadlessMemoWidget* widget_;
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

class HeadlessForm final : public TForm {
 public:
  HeadlessForm(const FormLayout& layout, int ppi);
  const std::string& Caption() const { return caption_; }
  bool Closed() const { return closed_; }
  // Each control's bounds and each menu item's caption as built.
  Bounds BoundsOf(std::string_view name) const;
  std::string CaptionOf(std::string_view name) const;
  ScaledForm Size() const { return size_; }

 protected:
  void ApplyColor(TColor) override {}
  void ApplyFontColor(TColor) override {}
  void CloseWindow() override { closed_ = true; }

 private:
  class Controls;
  struct Built {
    std::string name;
    Bounds bounds;
    std::string caption;
  };
  std::vector<Built> built_;
  std::string caption_;
  ScaledForm size_{};
  bool closed_ = false;
};

class HeadlessWidgetSet final : public WidgetSet {
 public:
  int ScreenPPI() override { return ppi; }
  std::unique_ptr<TForm> CreateForm(const FormLayout& layout) override;
  void Run(TForm&) override {}
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  bool Confirm(std::string_view question) override;
  ErrorChoice ReportError(std::string_view message) override {
    errorReports.emplace_back(message);
    return ErrorChoice::Continue;
  }
  [[noreturn]] void EndProgram() override;

  int ppi = 120;
  std::vector<std::string> messages;      // simple message boxes, in order
  std::vector<std::string> questions;     // confirmation dialogs, in order
  std::deque<bool> answers;               // Yes (true) or not, one per dialog; empty: not Yes
  std::vector<std::string> errorReports;  // default error reports, in order
};

}  // namespace gui::headless
