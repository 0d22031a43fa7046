#pragma once
// The Qt widgets behind each component.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/gui/components.h"
#include "platform/gui/layout.h"

namespace gui::qt {

class QtMemoWidget final : public MemoWidget {
 public:
  explicit QtMemoWidget(QPlainTextEdit* edit) : edit_(edit) {}
  std::string ReadText() override;
  void ReplaceText(std::string_view text) override;
  void AppendText(std::string_view text) override;
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor color) override;

 private:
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

class QtForm final : public TForm {
 public:
  QtForm(const FormLayout& layout, int ppi);
  ~QtForm() override;
  QMainWindow* Window() { return window_.get(); }

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor) override {}
  void CloseWindow() override { window_->close(); }

 private:
  std::unique_ptr<QMainWindow> window_;
  QWidget* client_;
};

}  // namespace gui::qt
