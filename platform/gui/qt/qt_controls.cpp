#include "platform/gui/qt/qt_controls.h"

#include <QApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/gui/qt/qt_colors.h"
#include "platform/gui/qt/qt_text.h"

namespace gui::qt {
namespace {

// The widget keeps lines as blocks; CR LF is the log's line break.
QString ToBlocks(std::string_view text) {
  QString value = FromUtf8(text);
  value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return value;
}

class WriteGuard {
 public:
  explicit WriteGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~WriteGuard() { flag_ = false; }

 private:
  bool& flag_;
};

// The log box. Qt 6.4 reads the first format of pasted data without asking
// whether it has one, and crashes on data of none: what a middle click offers
// when nothing is selected anywhere on the display, and Ctrl+V when the program
// that copied has ended. Such a paste has nothing to insert, so it inserts nothing.
class LogEdit final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (source != nullptr && !source->formats().isEmpty()) QPlainTextEdit::insertFromMimeData(source);
  }
};

void PlaceWidget(QWidget& widget, const Bounds& bounds) {
  widget.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

}  // namespace

std::string QtMemoWidget::ReadText() {
  std::string text;
  const QTextDocument* document = edit_->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block != document->begin()) text += "\r\n";
    text += block.text().toStdString();
  }
  return text;
}

void QtMemoWidget::ReplaceText(std::string_view text) {
  WriteGuard guard(writing_);
  edit_->setPlainText(ToBlocks(text));
}

void QtMemoWidget::AppendText(std::string_view text) {
  WriteGuard guard(writing_);
  QTextCursor cursor(edit_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ToBlocks(text));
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
  QObject::connect(button_, &QPushButton::clicked, [this] { Click(); });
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

QtMenuItem::QtMenuItem(std::string name, QAction* action) : TMenuItem(std::move(name)) {
  QObject::connect(action, &QAction::triggered, [this] { Click(); });
}

QtForm::QtForm(const FormLayout& layout, int ppi)
    : TForm(std::string(layout.name)), window_(std::make_unique<QMainWindow>()), client_(new QWidget) {
  window_->setObjectName(FromUtf8(layout.name));
  window_->setWindowTitle(FromUtf8(layout.caption));
  window_->setCentralWidget(client_);
  client_->setObjectName(QStringLiteral("client"));

  // Nine points at every density: the design's character height at its density.
  QFont font = QApplication::font();
  font.setPointSizeF(-layout.fontHeight * 72.0 / layout.designPPI);
  window_->setFont(font);

  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const ControlLayout& control : layout.controls) {
    const std::string name(control.name);
    const Bounds bounds = ScaleBounds(control.bounds, ppi, layout.designPPI);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Memo: {
        auto* edit = new LogEdit(client_);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setTabChangesFocus(true);
        auto memoWidget = std::make_unique<QtMemoWidget>(edit);
        QtMemoWidget* memoWidgetView = memoWidget.get();
        auto memo = std::make_unique<TMemo>(name, std::move(memoWidget));
        TMemo* memoView = memo.get();
        QObject::connect(edit, &QPlainTextEdit::textChanged, [memoView, memoWidgetView] {
          if (!memoWidgetView->Writing()) memoView->WidgetEdited();
        });
        memo->SetText(std::string(control.text));
        memo->Flush();
        Adopt(std::move(memo));
        widget = edit;
        break;
      }
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(client_);
        edit->setText(FromUtf8(control.text));
        Adopt(std::make_unique<QtEdit>(name, edit));
        widget = edit;
        break;
      }
      case ControlKind::Button: {
        auto* button = new QPushButton(FromUtf8(control.text), client_);
        button->setAutoDefault(true);  // Enter presses the focused button, as in a dialog
        Adopt(std::make_unique<QtButton>(name, button));
        widget = button;
        break;
      }
      case ControlKind::CheckBox: {
        auto* box = new QCheckBox(FromUtf8(control.text), client_);
        Adopt(std::make_unique<QtCheckBox>(name, box));
        widget = box;
        break;
      }
    }
    widget->setObjectName(FromUtf8(control.name));
    PlaceWidget(*widget, bounds);
    // Check boxes size themselves to their caption in this font, as they did at design.
    if (control.kind == ControlKind::CheckBox) {
      widget->setFont(font);
      widget->resize(std::max(bounds.width, widget->sizeHint().width()), bounds.height);
    }
    tabOrder.emplace_back(control.tabOrder, widget);
  }
  std::stable_sort(tabOrder.begin(), tabOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

  QMenuBar* bar = window_->menuBar();
  bar->setObjectName(FromUtf8(layout.menuName));
  Adopt(std::make_unique<TMainMenu>(std::string(layout.menuName)));
  std::map<std::string_view, QMenu*> menus;
  for (const MenuItemLayout& item : layout.menu) {
    QAction* action = nullptr;
    if (item.parent.empty()) {
      QMenu* menu = bar->addMenu(FromUtf8(item.caption));
      menu->setObjectName(FromUtf8(item.name));
      menus[item.name] = menu;
      action = menu->menuAction();
    } else {
      action = menus.at(item.parent)->addAction(FromUtf8(item.caption));
    }
    action->setObjectName(FromUtf8(item.name));
    Adopt(std::make_unique<QtMenuItem>(std::string(item.name), action));
  }

  // Fixed size: the inner area below the menu bar is the layout's client area.
  const ScaledForm size = ScaleForm(layout, ppi);
  client_->setFixedSize(size.clientWidth, size.clientHeight);
  window_->setFixedSize(size.clientWidth, size.clientHeight + bar->sizeHint().height());
  window_->move(layout.left, layout.top);
}

QtForm::~QtForm() = default;

void QtForm::SetCaption(std::string_view caption) { window_->setWindowTitle(FromUtf8(caption)); }

void QtForm::ApplyColor(TColor color) {
  // The client area only: the menu bar keeps its own colours.
  client_->setAutoFillBackground(true);
  SetRole(*client_, QPalette::Window, color);
}

}  // namespace gui::qt
