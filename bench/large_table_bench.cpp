// A process table of 200,000 lines (the tests' stand-in ps, first in PATH): from
// the click to the report in the Qt window, against running the command alone
// (ps into a fresh file, waited for), in time and in peak memory. Rounds of the
// two run in turns in this one run, so the load of the machine falls on both
// alike; it prints medians, fastest rounds and their ratios.
//
// Peak memory is the high-water mark of resident memory (VmHWM): of ps as it
// exits, and of the window, each round a fresh process of this program, as the
// whole process after the click (start-up included) and what the click added.
//
//   large_table_bench [LINES] [ROUNDS]
#include <fcntl.h>
#include <sys/ptrace.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "platform/gui/events.h"
#include "bench/stopwatch.h"
#include "platform/gui/headless/headless_controls.h"
#include "platform/gui/qt/qt_widget_set.h"
#include "platform/system/process_table.h"
#include "report/sections.h"

namespace {

// The peak resident memory of this process so far, in KiB.
long HighWaterKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// One window round, in this process: start, tick the process list, click.
int WindowRound(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  gui::qt::QtWidgetSet widgets(argc, argv);
  gui::InstallWidgets(&widgets);
  std::unique_ptr<TForm1> form = CreateMainForm();
  gui::qt::QtWidgetSet::WindowOf(form->Window())->show();
  QApplication::processEvents();
  form->CheckBox1->SetChecked(false);
  form->CheckBox2->SetChecked(true);
  form->CheckBox3->SetChecked(false);
  const long before = HighWaterKiB();
  // The handler ends with the report written into the widget; painting it
  // follows from the event loop.
  const double click = Seconds([&] { gui::Click(*form->Button1); });
  const double paint = Seconds([] { QApplication::processEvents(); });
  std::printf("%.6f %.6f %ld %ld %zu\n", click, click + paint, before, HighWaterKiB(), form->Memo1->Lines.Count());
  form.reset();
  Form1 = nullptr;
  return 0;
}

struct Child {
  double seconds = 0;
  long peakKiB = 0;  // VmHWM of the command, read as it exits
  std::string output;
};

long HighWaterOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Runs ARGUMENTS with its standard output into OUTPUT (a file) or a pipe read
// here, and reads its peak memory as it exits: stopped there by ptrace, it still
// has its memory. (getrusage cannot tell: a child started by fork or vfork takes
// the peak of the parent's memory along into its exec.)
Child Run(const std::vector<std::string>& arguments, const char* output) {
  int pipeFds[2] = {-1, -1};
  if (output == nullptr && pipe(pipeFds) != 0) std::exit(1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = output != nullptr ? open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600) : pipeFds[1];
    dup2(out, STDOUT_FILENO);
    if (pipeFds[0] >= 0) close(pipeFds[0]);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    std::vector<char*> argv;
    for (const std::string& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pipeFds[1] >= 0) close(pipeFds[1]);
  Child child;
  int status = 0;
  waitpid(pid, &status, 0);  // stopped at its exec
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t got; pipeFds[0] >= 0 && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      child.output.append(buffer, static_cast<std::size_t>(got));
  });
  for (;;) {
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    int signal = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
      child.peakKiB = HighWaterOf(pid);
    else if (WIFSTOPPED(status))
      signal = WSTOPSIG(status);
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  reader.join();
  if (pipeFds[0] >= 0) close(pipeFds[0]);
  return child;
}

// The process list section alone, in this process, without a window: the
// command, reading, decoding and the log's lines.
double SectionAlone() {
  gui::headless::HeadlessMemo memo("Memo1");
  return Seconds([&] { AddProcessList(sys::ProcessTable::Platform(), memo.Lines); });
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--window-round") return WindowRound(argc, argv);
  const std::string lines = argc > 1 ? argv[1] : "200000";
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;

  // The stand-in first in PATH for this process and the rounds it starts.
  char pattern[] = "/tmp/quorvane-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  std::filesystem::create_symlink(QUORVANE_TOOL_fake_ps, folder / "ps");
  setenv("PATH", (folder.string() + ":" + std::getenv("PATH")).c_str(), 1);
  setenv("QUORVANE_FAKE_PS_LINES", lines.c_str(), 1);
  setenv("TEMP", folder.c_str(), 1);
  const std::string table = (folder / "table.txt").string();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

  std::vector<double> alone, section, inWidget, painted, alonePeak, windowPeak, clickAdded;
  std::size_t reportLines = 0, wholeReport = 0;
  // One of each first, so neither pays for a cold start.
  for (int round = -1; round < rounds; ++round) {
    const Child ps = Run({"ps", "-e", "-o", "comm,pid,tty,sid,rss"}, table.c_str());
    const Child window = Run({self, "--window-round"}, nullptr);
    double click = 0, shown = 0;
    long before = 0, after = 0;
    if (std::sscanf(window.output.c_str(), "%lf %lf %ld %ld %zu", &click, &shown, &before, &after, &reportLines) != 5) {
      std::fprintf(stderr, "the window round said: %s\n", window.output.c_str());
      return 1;
    }
    if (round < 0) {
      wholeReport = reportLines;
      continue;
    }
    // Every round must show the whole report, or its time means nothing.
    if (reportLines != wholeReport) {
      std::fprintf(stderr, "round %d: the report holds %zu lines, not %zu; round left out\n", round, reportLines,
                   wholeReport);
      continue;
    }
    alone.push_back(ps.seconds);
    section.push_back(SectionAlone());
    alonePeak.push_back(static_cast<double>(ps.peakKiB));
    inWidget.push_back(click);
    painted.push_back(shown);
    windowPeak.push_back(static_cast<double>(after));
    clickAdded.push_back(static_cast<double>(after - before));
  }
  std::filesystem::remove_all(folder);
  if (alone.empty()) return 1;

  std::printf("process table of %s lines (stand-in ps), lines in the report: %zu, rounds: %d\n", lines.c_str(),
              reportLines, rounds);
  std::printf("time                          median      fastest   ratio to ps (median, fastest)\n");
  const auto timeRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-26s %8.1f ms  %8.1f ms   %7.2f  %7.2f\n", name, Median(values) * 1e3, Fastest(values) * 1e3,
                Median(values) / Median(alone), Fastest(values) / Fastest(alone));
  };
  timeRow("ps alone", alone);
  timeRow("section alone, no window", section);
  timeRow("click to report in widget", inWidget);
  timeRow("click to report painted", painted);
  std::printf("peak memory (median)                     ratio to ps\n");
  const auto memoryRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-30s %8.1f MiB   %7.2f\n", name, Median(values) / 1024, Median(values) / Median(alonePeak));
  };
  memoryRow("ps alone", alonePeak);
  memoryRow("window process, start + click", windowPeak);
  memoryRow("added by the click", clickAdded);
  return 0;
}
