// What the real window costs while it waits, with one long line in the log (or in
// the search box) and the keyboard focus on it, the caret blinking at the line's end
// as after a paste: processor time over wall time of the idle event loop. For
// comparison, the same in a stock QPlainTextEdit (QLineEdit) set up as the box is,
// measured in this same run.
//   tests/real_input/run-on-xvfb.sh build/linux/bench/memo_idle_bench   (X11, as a user runs it)
//   build/linux/bench/memo_idle_bench                                   (offscreen)
#include <sys/resource.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include "app/application.h"
#include "bench/stopwatch.h"
#include "platform/gui/qt/qt_text_edits.h"
#include "platform/gui/qt/qt_widget_set.h"
#include "platform/system/platform_facilities.h"

namespace {

constexpr int kIdleMs = 4000;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// How often a box of the window drew its text; nothing for a stock box.
std::function<int()> Drawings(QWidget* box) {
  if (auto* memo = dynamic_cast<gui::qt::QtMemoEdit*>(box)) return [memo] { return memo->TextDrawings(); };
  if (auto* edit = dynamic_cast<gui::qt::QtLineEdit*>(box)) return [edit] { return edit->TextDrawings(); };
  return {};
}

// Puts the text into the box, the caret at its end and the focus on it, lets it
// settle, then returns the share of one core the idle loop used.
double IdleShare(QWidget* box, const QString& text) {
  if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
    edit->setPlainText(text);
    edit->moveCursor(QTextCursor::End);
  } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(text);
    line->end(false);
  }
  QWidget* window = box->window();
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowExposed(window, 5000) || !QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000))
    std::printf("(the window did not become active)\n");
  box->setFocus();
  // Laying out and drawing the new text first takes a while; the window's boxes are
  // idle once they draw no more and copy from what they kept.
  QTest::qWait(2000);
  if (const auto drawings = Drawings(box)) {
    for (int i = 0, drawn = -1; i < 20 && drawn != drawings(); ++i) {
      drawn = drawings();
      QTest::qWait(1000);
    }
  }
  const double start = ProcessorSeconds();
  const double wall = Seconds([] { QTest::qWait(kIdleMs); });
  const double share = (ProcessorSeconds() - start) / wall;
  if (!box->hasFocus()) std::printf("(the box lost the focus: the figure is not an idle one)\n");
  if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) edit->clear();
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->clear();
  window->hide();
  return share;
}

QString LongLine(int bytes) {
  QString line;
  while (line.size() < bytes) line += QStringLiteral("Windows ");
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  gui::qt::QtWidgetSet widgets(argc, argv);
  const sys::PlatformFacilities platform;
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, platform.Get());
  QWidget* window = gui::qt::QtWidgetSet::WindowOf(form->Window());
  auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
  auto* search = window->findChild<QLineEdit*>("EditSearch");

  // Stock boxes with the window's settings, sizes and font, each in a window of its own.
  QPlainTextEdit stockMemo;
  stockMemo.setLineWrapMode(QPlainTextEdit::NoWrap);
  stockMemo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  stockMemo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stockMemo.setFont(memo->font());
  stockMemo.resize(memo->size());
  QLineEdit stockSearch;
  stockSearch.setMaxLength(INT_MAX);
  stockSearch.setFont(search->font());
  stockSearch.resize(search->size());

  std::printf("platform: %s; idle for %.1f s each, share of one core\n",
              QGuiApplication::platformName().toUtf8().constData(), kIdleMs / 1000.0);
  std::printf("%-34s %10s %10s %8s\n", "text", "window", "stock", "ratio");
  struct Row {
    const char* what;
    QWidget* ours;
    QWidget* stock;
    QString text;
  };
  QString report;
  for (int i = 0; i < 40; ++i) report += QStringLiteral("svchost.exe   %1 Services   0   12 345 КБ\n").arg(1000 + i);
  const Row rows[] = {
      {"log: report of 40 lines", memo, &stockMemo, report},
      {"log: one line of 300 KB", memo, &stockMemo, LongLine(300 * 1000)},
      {"log: one line of 1 MB", memo, &stockMemo, LongLine(1000 * 1000)},
      {"log: one line of 3.2 MB", memo, &stockMemo, LongLine(3200 * 1000)},
      {"search box: 100,000 characters", search, &stockSearch, LongLine(100 * 1000)},
      {"search box: 3.2 MB", search, &stockSearch, LongLine(3200 * 1000)},
  };
  for (const Row& row : rows) {
    const double ours = IdleShare(row.ours, row.text);
    const double theirs = IdleShare(row.stock, row.text);
    std::printf("%-34s %9.1f%% %9.1f%% %8.2f\n", row.what, 100 * ours, 100 * theirs, ours > 0 ? theirs / ours : 0.0);
  }
  std::printf("(acceptance: the window under 5%% with the 3.2 MB line in the log)\n");
  form.reset();
  return 0;
}
