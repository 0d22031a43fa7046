#pragma once
// A fixture that builds the real Qt main window, as start-up does, and drives it
// the way a user does: clicks, keys, menu items, and answers to modal boxes. Its
// verbs are the headless window's and the Windows driver's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "platform/gui/qt/qt_widget_set.h"
#include "tests/support/box_answer.h"
#include "tests/support/fake_platform.h"
#include "tests/support/report_sections.h"

namespace testsupport {

// Qt allows one application object in a process, so a Qt test program's main
// makes the one back end and lends it to the fixtures for the length of the run.
class LentQtBackend {
 public:
  explicit LentQtBackend(gui::qt::QtWidgetSet& widgets) { Lent() = &widgets; }
  ~LentQtBackend() { Lent() = nullptr; }
  LentQtBackend(const LentQtBackend&) = delete;
  LentQtBackend& operator=(const LentQtBackend&) = delete;

  static gui::qt::QtWidgetSet& Backend() { return *Lent(); }

 private:
  static gui::qt::QtWidgetSet*& Lent() {
    static gui::qt::QtWidgetSet* lent = nullptr;
    return lent;
  }
};

// What a modal box showed before the test answered it.
struct SeenBox {
  std::string title;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<std::string> buttons;  // captions, in order
  std::string defaultButton;
};

class QtWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = CreateMainForm(Backend(), platform_.Get());
    window_ = qobject_cast<QMainWindow*>(gui::qt::QtWidgetSet::WindowOf(form_->Window()));
    ASSERT_NE(window_, nullptr);
    window_->show();
    QApplication::processEvents();
  }

  void TearDown() override {
    form_.reset();
    QApplication::processEvents();
  }

  // The program ends and starts again: a new window, built as start-up builds it.
  void Restart() {
    TearDown();
    SetUp();
  }

  QMainWindow& Window() { return *window_; }
  TForm1& Form() { return *form_; }
  static gui::qt::QtWidgetSet& Backend() { return LentQtBackend::Backend(); }

  template <class W>
  W* Widget(std::string_view name) const {
    W* widget = window_->findChild<W*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QAction* Action(std::string_view name) const {
    for (QAction* action : window_->findChildren<QAction*>())
      if (action->objectName().toStdString() == name) return action;
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
  }

  // A user's click on the named button (or check box).
  void Click(std::string_view name) {
    QTest::mouseClick(Widget<QAbstractButton>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  // Ticks or clears a check box by clicking it when it differs.
  void SetChecked(std::string_view box, bool checked) {
    if (Widget<QAbstractButton>(box)->isChecked() != checked) Click(box);
  }

  // What a user does, by the window's own words.
  void TickOnly(Sections sections) {
    SetChecked("CheckBox1", sections.localization);
    SetChecked("CheckBox2", sections.processes);
    SetChecked("CheckBox3", sections.services);
  }
  void GetReport() { Click("Button1"); }                       // "Получить информацию"
  void SaveLog() { Click("Button2"); }                         // "Сохранить лог в файл"
  void ClearLog() { Click("ButtonClear"); }                    // "Очистить"
  void Search() { Click("ButtonSearch"); }                     // "Найти"
  void ChooseDarkTheme() { Action("MenuItem5")->trigger(); }   // "Тёмная тема"
  void ChooseLightTheme() { Action("MenuItem4")->trigger(); }  // "Светлая тема"
  void Exit() { Action("MenuItem2")->trigger(); }              // "Выход"

  // Puts TEXT into the search box, clicks "Найти" and answers the box with OK;
  // what the box said.
  std::string SearchFor(std::string_view text) {
    Widget<QLineEdit>("EditSearch")->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    const auto seen = AnswerNextBox(Answer::Ok);
    Search();
    return seen->text;
  }

  // The lines the log box shows, one per text block (the trailing empty block of
  // a text ending in a line break is not a line).
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const QTextDocument* document = Widget<QPlainTextEdit>("Memo1")->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
      lines.push_back(block.text().toStdString());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  std::vector<std::string> SectionLines(std::string_view header) const { return SectionOf(LogLines(), header); }

  // What the window is handed: this build's facilities, but the fakes a fixture
  // puts in (before SetUp).
  FakePlatform platform_;

  // Arms an answer for the next modal box; call before the action that shows it.
  // Returns what the box showed, filled once it has been answered.
  std::shared_ptr<SeenBox> AnswerNextBox(Answer answer) {
    auto seen = std::make_shared<SeenBox>();
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      seen->title = box->windowTitle().toStdString();
      seen->text = box->text().toStdString();
      seen->icon = box->icon();
      for (QAbstractButton* button : box->buttons()) seen->buttons.push_back(button->text().toStdString());
      if (box->defaultButton() != nullptr) seen->defaultButton = box->defaultButton()->text().toStdString();
      Respond(*box, answer);
    });
    timer->start();
    return seen;
  }

 private:
  static void ClickButton(QMessageBox& box, const char* caption) {
    for (QAbstractButton* button : box.buttons())
      if (button->text() == QString::fromUtf8(caption)) return button->click();
    ADD_FAILURE() << "no button " << caption;
    box.done(0);
  }

  static void Respond(QMessageBox& box, Answer answer) {
    switch (answer) {
      case Answer::Ok: return ClickButton(box, "OK");
      case Answer::Yes: return ClickButton(box, "&Yes");
      case Answer::No: return ClickButton(box, "&No");
      case Answer::Enter: return QTest::keyClick(&box, Qt::Key_Return);
      case Answer::Escape: return QTest::keyClick(&box, Qt::Key_Escape);
      case Answer::CloseBox: box.close(); return;
    }
  }

  std::unique_ptr<TForm1> form_;
  QMainWindow* window_ = nullptr;
};

}  // namespace testsupport
