// What the real window costs while it waits, with one long line in the log and the
// keyboard focus on it (the caret blinking at the line's end, as after a paste):
// processor time over wall time of the idle event loop, for lines of 300 KB, 1 MB and
// 3.2 MB and a report-sized log. For comparison, the same in a stock QPlainTextEdit
// set up as the log is, measured in this same run.
//   tests/real_input/run-on-xvfb.sh build/linux/bench/memo_idle_bench   (X11, as a user runs it)
//   build/linux/bench/memo_idle_bench                                   (offscreen)
#include <sys/resource.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <string>

#include "app/application.h"
#include "bench/stopwatch.h"
#include "platform/gui/qt/qt_memo_edit.h"
#include "platform/gui/qt/qt_widgets.h"

namespace {

constexpr int kIdleMs = 4000;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Puts the text into the box, the caret at its end and the focus on it, lets the
// layout settle, then returns the share of one core the idle loop used.
double IdleShare(QPlainTextEdit* edit, const QString& text) {
  edit->setPlainText(text);
  edit->moveCursor(QTextCursor::End);
  QWidget* window = edit->window();
  window->activateWindow();
  if (!QTest::qWaitForWindowExposed(window, 5000) || !QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000))
    std::printf("(the window did not become active)\n");
  edit->setFocus();
  // Laying out and drawing the new text first takes a while; the log box is idle
  // once it draws no more and copies from what it kept.
  QTest::qWait(2000);
  if (auto* memo = dynamic_cast<gui::qt::QtMemoEdit*>(edit)) {
    for (int i = 0, drawn = -1; i < 20 && drawn != memo->TextDrawings(); ++i) {
      drawn = memo->TextDrawings();
      QTest::qWait(1000);
    }
  }
  const double start = ProcessorSeconds();
  const double wall = Seconds([] { QTest::qWait(kIdleMs); });
  const double share = (ProcessorSeconds() - start) / wall;
  if (!edit->hasFocus()) std::printf("(the box lost the focus: the figure is not an idle one)\n");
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
  gui::InstallWidgets(&widgets);
  std::unique_ptr<TForm1> form = CreateMainForm();
  QWidget* window = gui::qt::QtWidgetSet::WindowOf(form->Window());
  auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
  window->show();

  // A stock box with the log's settings, size and font, in a window of its own.
  QPlainTextEdit stock;
  stock.setLineWrapMode(QPlainTextEdit::NoWrap);
  stock.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  stock.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stock.setFont(memo->font());
  stock.resize(memo->size());

  std::printf("platform: %s; idle for %.1f s each, share of one core\n",
              QGuiApplication::platformName().toUtf8().constData(), kIdleMs / 1000.0);
  std::printf("%-28s %10s %10s %8s\n", "log text", "window", "stock", "ratio");
  struct Row {
    const char* what;
    QString text;
  };
  QString report;
  for (int i = 0; i < 40; ++i) report += QStringLiteral("svchost.exe   %1 Services   0   12 345 КБ\n").arg(1000 + i);
  const Row rows[] = {
      {"report of 40 lines", report},
      {"one line of 300 KB", LongLine(300 * 1000)},
      {"one line of 1 MB", LongLine(1000 * 1000)},
      {"one line of 3.2 MB", LongLine(3200 * 1000)},
  };
  for (const Row& row : rows) {
    window->show();
    const double ours = IdleShare(memo, row.text);
    memo->clear();
    window->hide();
    stock.show();
    const double theirs = IdleShare(&stock, row.text);
    stock.clear();
    stock.hide();
    std::printf("%-28s %9.1f%% %9.1f%% %8.2f\n", row.what, 100 * ours, 100 * theirs, ours > 0 ? theirs / ours : 0.0);
  }
  std::printf("(acceptance: the window under 5%% with the 3.2 MB line)\n");
  form.reset();
  Form1 = nullptr;
  return 0;
}
