// The Win32 log box under a long report: 100,000 lines appended line by line
// through TMemo (as the report sections do, then written when the handler ends)
// against setting the same text with one WM_SETTEXT. Prints the times and ratios.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/gui/win32/win32_controls.h"
#include "platform/gui/win32/win32_widget_set.h"
#include "platform/windows/wide_text.h"

namespace {

constexpr int kLines = 100000;
constexpr int kRepeats = 3;
constexpr int kNaiveLines = 1000;

// A line like one of a process table.
std::string ReportLine(int i) {
  char line[128];
  std::snprintf(line, sizeof line, "process_%06d.exe            %6d Console                    1     %6d K", i,
                4 * i + 100, 1000 + i % 50000);
  return line;
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The median of a few runs, in milliseconds; `prepare` runs untimed before each.
double Measure(const std::function<void()>& prepare, const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRepeats; ++i) {
    prepare();
    Pump();
    const auto start = std::chrono::steady_clock::now();
    run();
    Pump();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  gui::win32::Win32WidgetSet widgets;
  std::unique_ptr<gui::TForm> form = widgets.CreateForm(Form1Layout());
  auto* memo = form->Find<gui::TMemo>("Memo1");
  HWND edit = dynamic_cast<gui::win32::Win32Control&>(memo->Widget()).Handle();
  HWND window = GetParent(edit);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);

  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) lines.push_back(ReportLine(i));
  std::string report = "Программа готова к работе.\r\n";
  for (const std::string& line : lines) report += line + "\r\n";
  const std::wstring wideReport = win::WideFromUtf8(report);
  const std::string ready = "Программа готова к работе.";

  auto empty = [&] {
    SetWindowTextW(edit, L"");
    memo->Clear();
    memo->Flush();
  };
  auto readyLine = [&] {
    empty();
    memo->Lines.Add(ready);
    memo->Flush();
  };
  auto addAll = [&] {
    for (const std::string& line : lines) memo->Lines.Add(line);
    memo->Flush();
    UpdateWindow(edit);
  };

  const double setText = Measure(empty, [&] {
    SetWindowTextW(edit, wideReport.c_str());
    UpdateWindow(edit);
  });
  // A fresh report: the log is cleared first, as "Получить информацию" does.
  const double afterClear = Measure(empty, [&] {
    memo->Clear();
    memo->Lines.Add(ready);
    addAll();
  });
  // Lines added to text already in the box: written as one append at the end.
  const double afterText = Measure(readyLine, addAll);
  const bool whole = memo->Text() == report && SendMessageW(edit, EM_GETLINECOUNT, 0, 0) == kLines + 2;

  // The slow path for comparison: one EM_REPLACESEL per line, redraw on.
  const double naive = Measure(empty, [&] {
    for (int i = 0; i < kNaiveLines; ++i) {
      const std::wstring line = win::WideFromUtf8(lines[static_cast<std::size_t>(i)] + "\r\n");
      const LRESULT length = GetWindowTextLengthW(edit);
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
      SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    }
    UpdateWindow(edit);
  });

  std::printf("Win32 log box, %d lines of %zu characters, median of %d runs\n", kLines, lines[0].size(), kRepeats);
  std::printf("  WM_SETTEXT of the whole text:            %9.1f ms\n", setText);
  std::printf("  TMemo line by line after Clear + flush:  %9.1f ms  ratio %.2f\n", afterClear, afterClear / setText);
  std::printf("  TMemo line by line after text + flush:   %9.1f ms  ratio %.2f\n", afterText, afterText / setText);
  std::printf("  EM_REPLACESEL per line, first %d only: %9.1f ms\n", kNaiveLines, naive);
  std::printf("  every line in the box: %s\n", whole ? "yes" : "NO");
  form.reset();
  return whole ? 0 : 1;
}
