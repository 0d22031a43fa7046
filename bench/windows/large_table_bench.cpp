// A process table of 200,000 lines in the Windows build under Wine (the tests'
// stand-in tasklist.exe in place of Wine's, run by the real cmd.exe): from the
// click to the report in the real Quorvane.exe window, against running the
// command alone (the program's own cmd.exe command line into a fresh file,
// waited for), in time and in peak memory. Rounds of the two run in turns in
// this one run; it prints medians, fastest rounds and their ratios.
//
// Peak memory is the peak working set. Wine forgets it once a process has
// ended, so the command's is read while cmd.exe and tasklist.exe run, this
// program being their debugger to know them (a run of its own, not timed); the
// window's is read from the running program before and after the click.
//
//   large_table_bench.exe [LINES] [ROUNDS]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/headless/headless_controls.h"
#include "platform/system/process_table.h"
#include "platform/system/windows/cmd_command_line.h"
#include "report/sections.h"
#include "platform/windows/wide_text.h"
#include "tests/windows/stand_ins.h"
#include "tests/windows/window_driver.h"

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
  gui::headless::HeadlessMemo memo("Memo1");
  const auto start = std::chrono::steady_clock::now();
  AddProcessList(sys::ProcessTable::Platform(), memo.Lines);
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
  app.SetChecked("CheckBox1", false);
  app.SetChecked("CheckBox2", true);
  app.SetChecked("CheckBox3", false);
  WindowRound round;
  round.before = PeakKiB(app.Process());
  const auto start = std::chrono::steady_clock::now();
  // Returns once the handler has ended: the report is in the log box.
  if (!app.GetReport()) std::fprintf(stderr, "the report showed a box\n");
  round.click = Since(start);
  round.after = PeakKiB(app.Process());
  round.length = SendMessageW(app.Control("Memo1"), WM_GETTEXTLENGTH, 0, 0);
  if (countLines) round.lines = app.MemoLines().size();
  app.Exit();
  app.WaitForExit();
  return round;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
  const std::string lines = argc > 1 ? argv[1] : "200000";
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  windows_test::FakeTasklistInPlace tasklist(fs::path(windows_test::WindowsPath(QUORVANE_TOOL_fake_tasklist)));
  if (!tasklist.Placed()) {
    std::fprintf(stderr, "the stand-in tasklist.exe could not be put in place\n");
    return 1;
  }
  SetEnvironmentVariableW(L"QUORVANE_FAKE_TASKLIST_LINES", win::WideFromUtf8(lines).c_str());
  const fs::path temp = fs::temp_directory_path() / L"quorvane-bench";
  fs::create_directories(temp);
  const std::string file = win::Utf8FromWide((temp / L"processes-bench.txt").wstring());

  SetEnvironmentVariableW(L"TEMP", temp.wstring().c_str());
  std::vector<double> alone, section, click, alonePeak, windowPeak, clickAdded;
  std::size_t reportLines = 0;
  LRESULT reportLength = 0;
  // One of each first, so neither pays for a cold start.
  for (int round = -1; round < rounds; ++round) {
    const double command = CommandAlone(file);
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
    section.push_back(SectionAlone());
    click.push_back(window.click);
    alonePeak.push_back(static_cast<double>(CommandPeakKiB(file)));
    windowPeak.push_back(static_cast<double>(window.after));
    clickAdded.push_back(static_cast<double>(window.after - window.before));
  }
  fs::remove_all(temp);
  if (alone.empty()) return 1;

  std::printf("process table of %s lines (stand-in tasklist.exe), lines in the report: %zu, rounds: %d\n",
              lines.c_str(), reportLines, rounds);
  std::printf("time                            median      fastest   ratio to the command (median, fastest)\n");
  const auto timeRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-28s %8.1f ms  %8.1f ms   %7.2f  %7.2f\n", name, Median(values) * 1e3, Fastest(values) * 1e3,
                Median(values) / Median(alone), Fastest(values) / Fastest(alone));
  };
  timeRow("cmd.exe + tasklist.exe alone", alone);
  timeRow("section alone, no window", section);
  timeRow("click to report in log box", click);
  std::printf("peak memory (median)                    ratio to the command\n");
  const auto memoryRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-30s %8.1f MiB   %7.2f\n", name, Median(values) / 1024, Median(values) / Median(alonePeak));
  };
  memoryRow("cmd.exe + tasklist.exe alone", alonePeak);
  memoryRow("Quorvane.exe, start + click", windowPeak);
  memoryRow("added by the click", clickAdded);
  return 0;
}
