#include "platform/gui/qt/qt_controls.h"

#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "platform/gui/form_builder.h"
#include "platform/gui/qt/qt_colors.h"
#include "platform/gui/qt/qt_text_edits.h"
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
  edit_->setPlainText(ToBlocks(text));
}

void QtMemoWidget::AppendText(std::string_view text) {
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

QtMenuItem::QtMenuItem(std::string name, QAction* action, QMenu* popup) : TMenuItem(std::move(name)), popup_(popup) {
  QObject::connect(action, &QAction::triggered, [this] { Click(); });
}

namespace {

// Creates the Qt widget of each component on the window's client area.
class QtNativeControls final : public NativeControls {
 public:
  QtNativeControls(QWidget& client, QMenuBar& bar, const QFont& font) : client_(client), bar_(bar), font_(font) {}

  int CheckBoxWidth(std::string_view caption) override {
    QCheckBox probe(FromUtf8(caption));
    probe.setFont(font_);
    return probe.sizeHint().width();
  }

  std::unique_ptr<TMemo> CreateMemo(const PlacedControl& control) override {
    auto* edit = Place(new QtMemoEdit(&client_), control);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setTabChangesFocus(true);
    auto memo = std::make_unique<TMemo>(std::string(control.layout.name), std::make_unique<QtMemoWidget>(edit));
    QObject::connect(edit, &QPlainTextEdit::textChanged, [view = memo.get()] { view->WidgetEdited(); });
    return memo;
  }

  std::unique_ptr<TEdit> CreateEdit(const PlacedControl& control) override {
    auto* edit = Place(new QtLineEdit(&client_), control);
    // Qt's default limit of 32767 would cut a long paste without a word.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return std::make_unique<QtEdit>(std::string(control.layout.name), edit);
  }

  std::unique_ptr<TButton> CreateButton(const PlacedControl& control) override {
    auto* button = Place(new QPushButton(FromUtf8(control.layout.text), &client_), control);
    button->setAutoDefault(true);  // Enter presses the focused button, as in a dialog
    return std::make_unique<QtButton>(std::string(control.layout.name), button);
  }

  std::unique_ptr<TCheckBox> CreateCheckBox(const PlacedControl& control) override {
    auto* box = Place(new QCheckBox(FromUtf8(control.layout.text), &client_), control);
    box->setFont(font_);
    return std::make_unique<QtCheckBox>(std::string(control.layout.name), box);
  }

  std::unique_ptr<TMenuItem> CreateMenu(const PlacedMenuItem& menu) override {
    QMenu* popup = bar_.addMenu(FromUtf8(menu.layout.caption));
    popup->setObjectName(FromUtf8(menu.layout.name));
    return Item(menu, popup->menuAction(), popup);
  }

  std::unique_ptr<TMenuItem> CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) override {
    QMenu* popup = dynamic_cast<QtMenuItem&>(menu).Popup();
    return Item(item, popup->addAction(FromUtf8(item.layout.caption)), nullptr);
  }

 private:
  template <class W>
  W* Place(W* widget, const PlacedControl& control) {
    widget->setObjectName(FromUtf8(control.layout.name));
    PlaceWidget(*widget, control.bounds);
    return widget;
  }

  static std::unique_ptr<TMenuItem> Item(const PlacedMenuItem& item, QAction* action, QMenu* popup) {
    action->setObjectName(FromUtf8(item.layout.name));
    return std::make_unique<QtMenuItem>(std::string(item.layout.name), action, popup);
  }

  QWidget& client_;
  QMenuBar& bar_;
  QFont font_;
};

}  // namespace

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

  QMenuBar* bar = window_->menuBar();
  bar->setObjectName(FromUtf8(layout.menuName));
  QtNativeControls natives(*client_, *bar, font);
  Build(layout, ppi, natives);

  // F10 opens the first menu, as on the usual Linux desktops and in Windows.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window_.get());
  QObject::connect(menuKey, &QShortcut::activated, bar, [bar] {
    if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
  });

  // Fixed size: the inner area below the menu bar is the layout's client area.
  const ScaledForm size = ScaleForm(layout, ppi);
  client_->setFixedSize(size.clientWidth, size.clientHeight);
  window_->setFixedSize(size.clientWidth, size.clientHeight + bar->sizeHint().height());
  window_->move(layout.left, layout.top);
}

QtForm::~QtForm() = default;

void QtForm::ApplyColor(TColor color) {
  // The client area only: the menu bar keeps its own colours.
  client_->setAutoFillBackground(true);
  SetRole(*client_, QPalette::Window, color);
}

}  // namespace gui::qt
