// Process tables of 10,000 and 200,000 lines in the Windows build under Wine (the
// tests' fake tasklist.exe in place of Wine's, run by the real cmd.exe): from
// the click to the report painted in the real Quorvane.exe window, against a
// user's own way to the same sight: the program's own cmd.exe command line into a
// fresh file, its text put into a log box of the same layout with one
// SetWindowTextW, painted. The command alone is timed too. Rounds run in turns
// in this one run; it prints medians, fastest rounds and their ratios.
//
// Peak memory is the peak working set. Wine forgets it once a process has
// ended, so the command's is read while cmd.exe and tasklist.exe run, this
// program being their debugger to know them (a run of its own, not timed); the
// window's is read from the running program before and after the click.
//
//   large_table_bench.exe [LINES,LINES,...] [ROUNDS]   (default 10000,200000 5)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench/stopwatch.h"
#include "platform/gui/headless/headless_controls.h"
#include "platform/gui/win32/win32_controls.h"
#include "platform/gui/win32/win32_widget_set.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/process_table.h"
#include "platform/system/windows/cmd_command_line.h"
#include "report/sections.h"
#include "platform/windows/wide_text.h"
#include "tests/support/windows/fake_tasklist.h"
#include "tests/support/windows/window_driver.h"

namespace fs = std::filesystem;

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t PeakKiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.PeakWorkingSetSize / 1024 : 0;
}

// The program's command, as it starts it (standard handles left null, no window).
PROCESS_INFORMATION StartCommand(const std::string& file, DWORD flags) {
  std::string commandLine = sys::TasklistCommandLine(file);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | flags, nullptr, nullptr,
                      &startup, &started)) {
    std::fprintf(stderr, "cmd.exe could not be started (error %lu)\n", GetLastError());
    std::exit(1);
  }
  return started;
}

double CommandAlone(const std::string& file) {
  const auto start = std::chrono::steady_clock::now();
  const PROCESS_INFORMATION started = StartCommand(file, 0);
  WaitForSingleObject(started.hProcess, INFINITE);
  const double seconds = Since(start);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
  DeleteFileA(file.c_str());
  return seconds;
}

// A user's own way to the same sight: the command into the file, its text (code
// page 1251, as the command writes it) put into the log box EDIT with one
// SetWindowTextW, painted.
double PlainWay(const std::string& file, HWND edit) {
  const auto start = std::chrono::steady_clock::now();
  const PROCESS_INFORMATION started = StartCommand(file, 0);
  WaitForSingleObject(started.hProcess, INFINITE);
  std::ifstream in(fs::path(win::WideFromUtf8(file)), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::wstring text(bytes.size(), L'\0');
  text.resize(static_cast<std::size_t>(MultiByteToWideChar(1251, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                           text.data(), static_cast<int>(text.size()))));
  SetWindowTextW(edit, text.c_str());
  UpdateWindow(edit);
  const double seconds = Since(start);
  SetWindowTextW(edit, L"");
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
  in.close();
  DeleteFileA(file.c_str());
  return seconds;
}

// The largest peak working set among cmd.exe and what it starts. Wine answers
// nothing once a process has ended, not even at its exit event, so each is read
// every few milliseconds while it runs (a peak only grows) and at its last event.
std::size_t CommandPeakKiB(const std::string& file) {
  const PROCESS_INFORMATION started = StartCommand(file, DEBUG_PROCESS);
  std::map<DWORD, HANDLE> processes;
  std::size_t peak = 0;
  const auto sample = [&] {
    for (const auto& [id, process] : processes) peak = std::max(peak, PeakKiB(process));
  };
  for (bool running = true; running;) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, 5)) {
      sample();
      continue;
    }
    sample();
    DWORD answer = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        processes[event.dwProcessId] = event.u.CreateProcessInfo.hProcess;
        if (event.u.CreateProcessInfo.hFile != nullptr) CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile != nullptr) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT:
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) answer = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        processes.erase(event.dwProcessId);
        running = event.dwProcessId != started.dwProcessId;
        break;
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
  }
  WaitForSingleObject(started.hProcess, INFINITE);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
  DeleteFileA(file.c_str());
  return peak;
}

// The process list section alone, in this process, without a window: the
// command, reading, decoding and the log's lines.
double SectionAlone() {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  const std::unique_ptr<sys::FileProcessTable> table = sys::MakePlatformProcessTable();
  const auto start = std::chrono::steady_clock::now();
  AddProcessList(*table, memo.Lines);
  return Since(start);
}

struct WindowRound {
  double click = 0;
  std::size_t before = 0, after = 0, lines = 0;
  LRESULT length = 0;  // of the log box's text, in UTF-16 units
};

WindowRound Window(const fs::path& temp, bool countLines) {
  windows_test::LaunchOptions options;
  options.environment = {{L"TEMP", temp.wstring()}, {L"TMP", std::nullopt}};
  options.patience = std::chrono::minutes(10);
  windows_test::QuorvaneProcess app(options);
  app.TickOnly({.processes = true});
  WindowRound round;
  round.before = PeakKiB(app.Process());
  const auto start = std::chrono::steady_clock::now();
  // Returns once the handler has ended: the report is in the log box; then
  // painted (UpdateWindow waits for the program's thread to paint it).
  app.GetReport();
  if (!app.HandlerEnded()) std::fprintf(stderr, "the report showed a box\n");
  UpdateWindow(app.Control("Memo1"));
  round.click = Since(start);
  round.after = PeakKiB(app.Process());
  round.length = SendMessageW(app.Control("Memo1"), WM_GETTEXTLENGTH, 0, 0);
  if (countLines) round.lines = app.LogLines().size();
  app.Exit();
  app.WaitForExit();
  return round;
}


void Measure(const std::string& lines, int rounds, const fs::path& temp, HWND plainBox) {
  SetEnvironmentVariableW(L"QUORVANE_FAKE_TASKLIST_LINES", win::WideFromUtf8(lines).c_str());
  const std::string file = win::Utf8FromWide((temp / L"processes-bench.txt").wstring());
  std::vector<double> alone, plain, section, click, alonePeak, windowPeak, clickAdded;
  std::size_t reportLines = 0;
  LRESULT reportLength = 0;
  // One of each first, so none pays for a cold start.
  for (int round = -1; round < rounds; ++round) {
    const double command = CommandAlone(file);
    const double plainWay = PlainWay(file, plainBox);
    const WindowRound window = Window(temp, round < 0);
    if (round < 0) {
      reportLines = window.lines;
      reportLength = window.length;
      continue;
    }
    // Every round must show the whole report, or its time means nothing.
    if (window.length != reportLength) {
      std::fprintf(stderr, "round %d: the report holds %ld characters, not %ld; round left out\n", round,
                   static_cast<long>(window.length), static_cast<long>(reportLength));
      continue;
    }
    alone.push_back(command);
    plain.push_back(plainWay);
    section.push_back(SectionAlone());
    click.push_back(window.click);
    alonePeak.push_back(static_cast<double>(CommandPeakKiB(file)));
    windowPeak.push_back(static_cast<double>(window.after));
    clickAdded.push_back(static_cast<double>(window.after - window.before));
  }
  if (alone.empty()) std::exit(1);

  std::printf("\nprocess table of %s lines (fake tasklist.exe), lines in the report: %zu, rounds: %d\n",
              lines.c_str(), reportLines, rounds);
  std::printf("time                            median      fastest   ratio to command + SetWindowTextW (median, fastest)\n");
  const auto timeRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-28s %8.1f ms  %8.1f ms   %7.2f  %7.2f\n", name, Median(values) * 1e3, Fastest(values) * 1e3,
                Median(values) / Median(plain), Fastest(values) / Fastest(plain));
  };
  timeRow("cmd.exe + tasklist.exe alone", alone);
  timeRow("command + SetWindowTextW", plain);
  timeRow("section alone, no window", section);
  timeRow("click to report painted", click);
  std::printf("peak memory (median)                    ratio to the command\n");
  const auto memoryRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-30s %8.1f MiB   %7.2f\n", name, Median(values) / 1024, Median(values) / Median(alonePeak));
  };
  memoryRow("cmd.exe + tasklist.exe alone", alonePeak);
  memoryRow("Quorvane.exe, start + click", windowPeak);
  memoryRow("added by the click", clickAdded);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sizes;
  std::stringstream list(argc > 1 ? argv[1] : "10000,200000");
  for (std::string size; std::getline(list, size, ',');) sizes.push_back(size);
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  windows_test::FakeTasklist tasklist(fs::path(windows_test::WindowsPath(QUORVANE_TOOL_fake_tasklist)));
  if (!tasklist.Placed()) {
    std::fprintf(stderr, "the fake tasklist.exe could not be put in place: %s\n", tasklist.Problem().c_str());
    return 1;
  }
  const fs::path temp = fs::temp_directory_path() / L"quorvane-bench";
  fs::create_directories(temp);
  SetEnvironmentVariableW(L"TEMP", temp.wstring().c_str());

  // The log box of the user's own way: the program's layout, in this process.
  gui::win32::Win32WidgetSet widgets;
  std::unique_ptr<gui::TForm> form = widgets.CreateForm(Form1Layout());
  HWND plainBox = dynamic_cast<gui::win32::Win32Control&>(form->Find<gui::TMemo>("Memo1")->Widget()).Handle();
  ShowWindow(GetParent(plainBox), SW_SHOWNORMAL);
  UpdateWindow(GetParent(plainBox));

  for (const std::string& lines : sizes) Measure(lines, rounds, temp, plainBox);
  form.reset();
  fs::remove_all(temp);
  return 0;
}
