#include "platform/gui/qt/qt_controls.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/gui/events.h"
#include "platform/gui/qt/qt_colors.h"
#include "platform/gui/qt/qt_text.h"

namespace gui::qt {
namespace {

// The widget keeps lines as blocks; CR LF is the log's line break. The CR of
// each CR LF is dropped in place, in one pass over the converted text: a search
// and replace would move the rest of the text once per line.
QString ToBlocks(std::string_view text) {
  QString value = FromUtf8(text);
  QChar* const begin = value.data();
  const QChar* const end = begin + value.size();
  QChar* to = begin;
  for (const QChar* from = begin; from != end; ++from) {
    if (*from == u'\r' && from + 1 != end && from[1] == u'\n') continue;
    *to++ = *from;
  }
  value.truncate(to - begin);
  return value;
}

}  // namespace

QtMemoWidget::QtMemoWidget(QPlainTextEdit* edit) : edit_(edit) {
  QObject::connect(edit_, &QPlainTextEdit::textChanged, [this] { TextChanged(); });
}

std::string QtMemoWidget::ReadText() {
  std::string text;
  const QTextDocument* document = edit_->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block != document->begin()) text += "\r\n";
    text += block.text().toStdString();
  }
  return text;
}

// As the Windows memo does after every change of its text: the caret after the
// last line, nothing selected, and the box scrolled to show it.
void QtMemoWidget::ShowEnd() {
  edit_->moveCursor(QTextCursor::End);
  edit_->ensureCursorVisible();
}

void QtMemoWidget::ReplaceText(std::string_view text) {
  edit_->setPlainText(ToBlocks(text));
  ShowEnd();
}

void QtMemoWidget::AppendText(std::string_view text) {
  QTextCursor cursor(edit_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ToBlocks(text));
  ShowEnd();
}

void QtMemoWidget::ApplyColor(TColor color) {
  SetRole(*edit_, QPalette::Base, color);
  // On a dark memo the scroll bar is shaded from the memo's own colour, so no
  // light bar stands beside dark text; on light colours the style's bar stays.
  QScrollBar* bar = edit_->verticalScrollBar();
  const QColor face = ToQColor(color);
  if (IsPlainColor(color) && face.lightness() < 128) {
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, face.lighter(130));
    palette.setColor(QPalette::Button, face.lighter(220));
    palette.setColor(QPalette::ButtonText, face.lighter(500));
    palette.setColor(QPalette::WindowText, face.lighter(500));
    bar->setPalette(palette);
  } else {
    bar->setPalette(QApplication::style()->standardPalette());
  }
}
void QtMemoWidget::ApplyFontColor(TColor color) { SetRole(*edit_, QPalette::Text, color); }

void QtEdit::SetText(std::string_view text) { edit_->setText(FromUtf8(text)); }
void QtEdit::ApplyColor(TColor color) { SetRole(*edit_, QPalette::Base, color); }
void QtEdit::ApplyFontColor(TColor color) { SetRole(*edit_, QPalette::Text, color); }

QtButton::QtButton(std::string name, QPushButton* button) : TButton(std::move(name)), button_(button) {
  QObject::connect(button_, &QPushButton::clicked, [this] { gui::Click(*this); });
}
void QtButton::ApplyColor(TColor color) { SetRole(*button_, QPalette::Button, color); }
void QtButton::ApplyFontColor(TColor color) { SetRole(*button_, QPalette::ButtonText, color); }

void QtCheckBox::ApplyColor(TColor color) {
  // A button's background role is Button; the check box's face is its Window colour.
  box_->setBackgroundRole(QPalette::Window);
  box_->setAutoFillBackground(color != clDefault);
  SetRole(*box_, QPalette::Window, color);
  // A dark box gets a square one step lighter than itself instead of a white one;
  // on light colours the style's own square stays.
  QPalette palette = box_->palette();
  const QColor face = ToQColor(color);
  const bool dark = IsPlainColor(color) && face.lightness() < 128;
  palette.setColor(QPalette::Base, dark ? face.lighter(160) : QApplication::style()->standardPalette().color(QPalette::Base));
  box_->setPalette(palette);
}
void QtCheckBox::ApplyFontColor(TColor color) {
  SetRole(*box_, QPalette::WindowText, color);
  SetRole(*box_, QPalette::Text, color);  // the tick
}

QtMenuItem::QtMenuItem(std::string name, QAction* action, QMenu* popup) : TMenuItem(std::move(name)), popup_(popup) {
  QObject::connect(action, &QAction::triggered, [this] { gui::Click(*this); });
}

}  // namespace gui::qt
