#pragma once
// A fixture that builds the real Qt main window, as start-up does, and drives it
// the way a user does: clicks, keys, menu items, and answers to modal boxes.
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
#include <vector>

#include "app/application.h"
#include "platform/gui/qt/qt_widget_set.h"

namespace guitest {

// What a modal box showed before the test answered it.
struct SeenBox {
  std::string title;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<std::string> buttons;  // captions, in order
  std::string defaultButton;
};

enum class Answer { Ok, Yes, No, Enter, Escape, CloseBox };

class QtWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = CreateMainForm();
    window_ = qobject_cast<QMainWindow*>(gui::qt::QtWidgetSet::WindowOf(form_->Window()));
    ASSERT_NE(window_, nullptr);
    window_->show();
    QApplication::processEvents();
  }

  void TearDown() override {
    form_.reset();
    Form1 = nullptr;
    QApplication::processEvents();
  }

  // The program ends and starts again: a new window, built as start-up builds it.
  void Restart() {
    TearDown();
    SetUp();
  }

  QMainWindow& Window() { return *window_; }

  template <class W>
  W* Widget(const char* name) {
    W* widget = window_->findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QAction* Action(const char* name) {
    for (QAction* action : window_->findChildren<QAction*>())
      if (action->objectName() == QString::fromUtf8(name)) return action;
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
  }

  // A user's click on the named button (or check box).
  void Click(const char* name) {
    QTest::mouseClick(Widget<QAbstractButton>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  // Ticks or clears a check box by clicking it when it differs.
  void Tick(const char* name, bool checked) {
    if (Widget<QAbstractButton>(name)->isChecked() != checked) Click(name);
  }

  // Ticks exactly the sections asked for.
  void TickOnly(bool localization, bool processes, bool services) {
    Tick("CheckBox1", localization);
    Tick("CheckBox2", processes);
    Tick("CheckBox3", services);
  }

  // What a user does, by the window's own words.
  void GetReport() { Click("Button1"); }                       // "Получить информацию"
  void SaveLog() { Click("Button2"); }                         // "Сохранить лог в файл"
  void ClearLog() { Click("ButtonClear"); }                    // "Очистить"
  void Search() { Click("ButtonSearch"); }                     // "Найти"
  void ChooseDarkTheme() { Action("MenuItem5")->trigger(); }   // "Тёмная тема"
  void ChooseLightTheme() { Action("MenuItem4")->trigger(); }  // "Светлая тема"
  void Exit() { Action("MenuItem2")->trigger(); }              // "Выход"

  // The lines the memo shows, one per text block (the trailing empty block of a
  // text ending in a line break is not a line).
  std::vector<std::string> MemoLines() {
    std::vector<std::string> lines;
    const QTextDocument* document = Widget<QPlainTextEdit>("Memo1")->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
      lines.push_back(block.text().toStdString());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  // Puts TEXT into the search box, clicks "Найти" and answers the box with OK;
  // what the box said.
  std::string SearchFor(const std::string& text) {
    Widget<QLineEdit>("EditSearch")->setText(QString::fromStdString(text));
    const auto seen = AnswerNextBox(Answer::Ok);
    Search();
    return seen->text;
  }

  // The lines the memo shows below HEADER, up to the empty line before the next
  // header or the end; a failure when there is no such header.
  std::vector<std::string> SectionLines(const std::string& header) {
    const std::vector<std::string> lines = MemoLines();
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != header) ++at;
    EXPECT_LT(at, lines.size()) << "no section " << header << " in the report";
    std::vector<std::string> section;
    for (++at; at < lines.size(); ++at) {
      if (lines[at].empty() && at + 1 < lines.size() && lines[at + 1].starts_with("=== ")) break;
      section.push_back(lines[at]);
    }
    return section;
  }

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

}  // namespace guitest
