#pragma once
// The Qt controls behind each component of the window.
//
// Implements: the memo's widget on a QPlainTextEdit (the log box), the edit on a
// QLineEdit, push buttons, check boxes, and menus and their items as QActions,
// each click dispatched through gui::Click.
// Where it differs: the memo's text is read from its blocks, which keep no-break
// spaces; dark check boxes and the log box's scroll bar are shaded from their own
// colour; the check box's face is its Window colour, filled only once set.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/gui/controls.h"
#include "platform/gui/memo.h"

namespace gui::qt {

class QtMemoWidget final : public MemoWidget {
 public:
  explicit QtMemoWidget(QPlainTextEdit* edit);
  std::string ReadText() override;
  void ReplaceText(std::string_view text) override;
  void AppendText(std::string_view text) override;
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
  void ShowEnd();

  QPlainTextEdit* edit_;
};

class QtEdit final : public TEdit {
 public:
  QtEdit(std::string name, QLineEdit* edit) : TEdit(std::move(name)), edit_(edit) {}
  std::string Text() const override { return edit_->text().toStdString(); }
  void SetText(std::string_view text) override;

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
  QLineEdit* edit_;
};

class QtButton final : public TButton {
 public:
  QtButton(std::string name, QPushButton* button);

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
  QPushButton* button_;
};

class QtCheckBox final : public TCheckBox {
 public:
  QtCheckBox(std::string name, QCheckBox* box) : TCheckBox(std::move(name)), box_(box) {}
  bool Checked() const override { return box_->isChecked(); }
  void SetChecked(bool checked) override { box_->setChecked(checked); }

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
  QCheckBox* box_;
};

class QtMenuItem final : public TMenuItem {
 public:
  // A menu of the bar has the popup its items go into; an item has none.
  QtMenuItem(std::string name, QAction* action, QMenu* popup);
  QMenu* Popup() const { return popup_; }

 private:
  QMenu* popup_;
};

}  // namespace gui::qt
