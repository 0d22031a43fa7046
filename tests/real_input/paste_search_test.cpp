// A long text pasted into the search box from another program, with Ctrl+V through
// the X server, is kept whole and "Найти" finds it in the log.
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include "tests/support/qt_window_test.h"
#include "tests/support/x_user.h"

namespace {

using testsupport::XUser;

// Another program that owns the clipboard and hands out the text, as an editor the
// user copied from does.
class ClipboardOwner {
 public:
  explicit ClipboardOwner(const QString& text) {
    xclip_.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                           QStringLiteral("-quiet"), QStringLiteral("-i")});
    if (!xclip_.waitForStarted(testsupport::kPatienceMs)) return;
    xclip_.write(text.toUtf8());
    xclip_.closeWriteChannel();
    // xclip says so once it has taken the clipboard.
    QByteArray said;
    started_ = QTest::qWaitFor(
        [this, &said] {
          said += xclip_.readAllStandardError();
          return said.contains("Waiting for selection");
        },
        testsupport::kPatienceMs);
  }
  ~ClipboardOwner() {
    xclip_.kill();
    xclip_.waitForFinished();
  }
  bool Started() const { return started_; }

 private:
  QProcess xclip_;
  bool started_ = false;
};

class RealInputSearch : public testsupport::QtWindowTest {
 protected:
  void SetUp() override {
    QtWindowTest::SetUp();
    ASSERT_TRUE(user_.Ready()) << "no X display with the XTest extension";
    ASSERT_TRUE(user_.Focus(&Window())) << "the window did not get the keyboard focus";
  }

  // Clicks "Найти" and answers its message box with Enter, pressed on the box once it
  // has the keyboard; the box's text.
  std::string SearchWithTheButton() {
    auto seen = std::make_shared<std::string>();
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [this, timer, seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || !box->isActiveWindow()) return;
      timer->stop();
      timer->deleteLater();
      *seen = box->text().toStdString();
      user_.Send(XK_Return);
    });
    timer->start();
    EXPECT_TRUE(user_.Click(Widget<QWidget>("ButtonSearch")));
    return *seen;
  }

  XUser user_;
};

TEST_F(RealInputSearch, APastedTextOf100000CharactersIsKeptWholeAndFound) {
  // Cyrillic and Latin words with numbers, so any cut or any character lost shows.
  QString text;
  for (int i = 0; text.size() < 100000; ++i) text += QStringLiteral("Служба%1 svc-%1; ").arg(i);
  text.truncate(100000);
  text.back() = QLatin1Char('!');  // no blank at the end, which the search would trim
  Form().Memo1->Lines.Add("до");
  Form().Memo1->Lines.Add("в строке: " + text.toStdString() + " и дальше");
  Form().Memo1->Lines.Add(text.left(50000).toStdString());  // only a part: not a match
  Form().Window().FlushMemos();

  ClipboardOwner clipboard(text);
  ASSERT_TRUE(clipboard.Started()) << "xclip could not take the clipboard";
  auto* edit = Widget<QLineEdit>("EditSearch");
  ASSERT_TRUE(user_.Click(edit));
  ASSERT_TRUE(user_.Press(XK_v, {XK_Control_L}));
  ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->text().isEmpty(); }, testsupport::kPatienceMs));
  EXPECT_EQ(edit->text().size(), text.size());
  EXPECT_TRUE(edit->text() == text) << "the pasted text differs from the copied one";

  EXPECT_EQ(SearchWithTheButton(), "Найдено совпадений: 1");
  EXPECT_TRUE(edit->text() == text);
}

}  // namespace
