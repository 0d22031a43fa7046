// Appending a long report to the Qt log line by line, as the report sections do,
// against setting the same text into the widget in one call. Prints the ratio of
// the two, measured in this one run, and the cost of reading the log back.
#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/application.h"
#include "platform/gui/qt/qt_widget_set.h"
#include "bench/stopwatch.h"
#include "platform/system/platform_facilities.h"

namespace {

// Best of three, so a stray pause of the machine does not decide the figure.
double BestOf3(const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    prepare();
    best = std::min(best, Seconds(work));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gui::qt::QtWidgetSet widgets(argc, argv);
  const sys::PlatformFacilities platform;
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, platform.Get());
  auto* edit = gui::qt::QtWidgetSet::WindowOf(form->Window())->findChild<QPlainTextEdit*>("Memo1");
  edit->window()->show();

  constexpr int kLines = 100000;
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    lines.push_back("svchost.exe                   " + std::to_string(1000 + i) + " Services                   0    12 345 КБ");
    text += lines.back() + "\n";
  }
  const QString qtext = QString::fromStdString(text);

  const auto clearWidget = [&] {
    edit->clear();
    QApplication::processEvents();
  };
  const double oneCall = BestOf3(clearWidget, [&] {
    edit->setPlainText(qtext);
    QApplication::processEvents();
  });
  const double lineByLine = BestOf3(clearWidget, [&] {
    form->Memo1->Clear();
    for (const std::string& line : lines) form->Memo1->Lines.Add(line);
    form->Window().FlushMemos();
    QApplication::processEvents();
  });
  const double appendAfterText = BestOf3(
      [&] {
        form->Memo1->Clear();
        form->Memo1->Lines.Add("Программа готова к работе.");
        form->Window().FlushMemos();
        QApplication::processEvents();
      },
      [&] {
        for (const std::string& line : lines) form->Memo1->Lines.Add(line);
        form->Window().FlushMemos();
        QApplication::processEvents();
      });

  std::size_t sink = 0;
  const double reads = Seconds([&] {
    sink += form->Memo1->Lines.Count();
    for (int i = 0; i < 1000; ++i) sink += form->Memo1->Lines[static_cast<std::size_t>(i * 97)].size();
    sink += form->Memo1->Text().size();
  });

  std::printf("lines: %d\n", kLines);
  std::printf("setPlainText in one call:          %8.3f s\n", oneCall);
  std::printf("line by line into a cleared log:   %8.3f s\n", lineByLine);
  std::printf("line by line after existing text:  %8.3f s\n", appendAfterText);
  std::printf("count + 1000 lines + whole text:   %8.6f s (%zu)\n", reads, sink);
  std::printf("ratio line-by-line / one call:     %8.2f (target <= 1.5)\n", lineByLine / oneCall);
  std::printf("ratio after-text / one call:       %8.2f\n", appendAfterText / oneCall);
  form.reset();
  return 0;
}
