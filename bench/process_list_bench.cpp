// A report with only the process list ticked, from the click to the table in the
// Qt window, against running the listing command alone (ps into a fresh file,
// waited for). Runs the two in turns, so that the load of the machine falls on
// both alike, and prints both medians and their ratio, measured in this one run.
// The report's time is given up to the text in the widget and up to its painting.
#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/gui/events.h"
#include "platform/gui/qt/qt_widget_set.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/file_process_table.h"
#include "report/sections.h"
#include "bench/stopwatch.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gui::qt::QtWidgetSet widgets(argc, argv);
  const sys::PlatformFacilities platform;
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, platform.Get());
  gui::qt::QtWidgetSet::WindowOf(form->Window())->show();
  QApplication::processEvents();
  form->CheckBox1->SetChecked(false);
  form->CheckBox2->SetChecked(true);
  form->CheckBox3->SetChecked(false);

  // Its own copy of the listing, whose steps the command alone takes one by one.
  const std::unique_ptr<sys::FileProcessTable> ownTable = sys::MakePlatformProcessTable();
  sys::FileProcessTable& table = *ownTable;
  const std::string folder = "/tmp/";
  const auto commandAlone = [&] {
    const std::optional<std::string> path = table.CreateOutputFile(folder);
    if (!path || !table.RunListing(*path).has_value()) std::fprintf(stderr, "ps could not be run\n");
    if (path) table.RemoveFile(*path);
  };
  // The section's own work: the command, reading, decoding and appending, not
  // yet written into the widget.
  const auto section = [&] {
    form->Memo1->Clear();
    AddProcessList(table, form->Memo1->Lines);
  };
  const auto click = [&] { gui::Click(*form->Button1); };
  const auto paint = [] { QApplication::processEvents(); };

  // One of each first, so neither pays for a cold start.
  commandAlone();
  section();
  click();
  paint();
  constexpr int kRounds = 41;
  std::vector<double> alone, sectionOnly, inWidget, shown;
  for (int i = 0; i < kRounds; ++i) {
    alone.push_back(Seconds(commandAlone));
    sectionOnly.push_back(Seconds(section));
    // The handler ends with the report written into the widget; painting it
    // follows from the event loop.
    inWidget.push_back(Seconds(click));
    shown.push_back(inWidget.back() + Seconds(paint));
  }
  const auto fastest = [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); };
  // The fastest round of each shows the cost itself, least disturbed by other
  // work on a shared machine; the medians show what a user meets.
  std::printf("lines in the report: %zu, rounds: %d\n", form->Memo1->Lines.Count(), kRounds);
  std::printf("                                median      fastest   ratio to ps (median, fastest)\n");
  const auto row = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-26s %8.2f ms  %8.2f ms   %6.3f  %6.3f\n", name, Median(values) * 1e3, fastest(values) * 1e3,
                Median(values) / Median(alone), fastest(values) / fastest(alone));
  };
  row("ps alone", alone);
  row("section (no widget)", sectionOnly);
  row("click to report in widget", inWidget);
  row("click to report painted", shown);
  form.reset();
  return 0;
}
