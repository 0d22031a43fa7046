// Process tables of 2,000, 10,000 and 200,000 lines (the tests' fake ps,
// first in PATH): from the click to the report painted in the Qt window, against
// what a user's own way to the same sight costs: ps into a file, and its text put
// into the same log box with one setPlainText, painted. ps alone is timed too, as
// a user runs it. Rounds of the three run in turns in this one run, so the load of
// the machine falls on all alike; it prints medians, fastest rounds and ratios.
//
// Memory is the high-water mark of resident memory (VmHWM): of ps as it exits
// (read in a round of its own, under ptrace, which is not timed), and of each
// window round, a fresh process of this program, as what the click (or the
// setPlainText way) added to the window's own.
//
//   large_table_bench [LINES,LINES,...] [ROUNDS]   (default 2000,10000,200000 15)
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "bench/stopwatch.h"
#include "platform/gui/events.h"
#include "platform/gui/qt/qt_widget_set.h"
#include "platform/system/platform_facilities.h"

extern char** environ;

namespace {

const std::vector<std::string> kPsWords = {"ps", "-e", "-o", "comm,pid,tty,sid,rss"};

// The peak resident memory of this process so far, in KiB.
long HighWaterKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Runs ps with its standard output into OUTPUT, as a shell runs it, and waits.
void RunPs(const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& word : kPsWords) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
}

// One window round, in this process: start, then either the program's click
// with only the process list ticked, or the user's own way (ps, one
// setPlainText of its output into the same log box); then painting.
int WindowRound(int argc, char** argv, bool plainWay, const std::string& table) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  gui::qt::QtWidgetSet widgets(argc, argv);
  const sys::PlatformFacilities platform;
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, platform.Get());
  QWidget* window = gui::qt::QtWidgetSet::WindowOf(form->Window());
  window->show();
  QApplication::processEvents();
  form->CheckBox1->SetChecked(false);
  form->CheckBox2->SetChecked(true);
  form->CheckBox3->SetChecked(false);
  auto* box = window->findChild<QPlainTextEdit*>("Memo1");
  const long before = HighWaterKiB();
  double shown = 0;
  if (plainWay) {
    shown = Seconds([&] {
      RunPs(table);
      QFile file(QString::fromStdString(table));
      file.open(QIODevice::ReadOnly);
      box->setPlainText(QString::fromUtf8(file.readAll()));
      QApplication::processEvents();
    });
  } else {
    // The handler ends with the report written into the widget; painting it
    // follows from the event loop.
    shown = Seconds([&] {
      gui::Click(*form->Button1);
      QApplication::processEvents();
    });
  }
  std::printf("%.6f %ld %ld %d\n", shown, before, HighWaterKiB(), box->document()->blockCount());
  form.reset();
  return 0;
}

struct Child {
  std::string output;
  long peakKiB = 0;
};

long HighWaterOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Runs ARGUMENTS with its standard output into OUTPUT (a file) or a pipe read
// here; with PEAK, reads its peak memory as it exits: stopped there by ptrace, it
// still has its memory. (getrusage cannot tell: a child started by fork or vfork
// takes the peak of the parent's memory along into its exec.) ptrace slows the
// child, so a traced run is never timed.
Child Run(const std::vector<std::string>& arguments, const char* output, bool peak) {
  int pipeFds[2] = {-1, -1};
  if (output == nullptr && pipe(pipeFds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = output != nullptr ? open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600) : pipeFds[1];
    dup2(out, STDOUT_FILENO);
    if (pipeFds[0] >= 0) close(pipeFds[0]);
    if (peak) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    std::vector<char*> argv;
    for (const std::string& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pipeFds[1] >= 0) close(pipeFds[1]);
  Child child;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t got; pipeFds[0] >= 0 && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      child.output.append(buffer, static_cast<std::size_t>(got));
  });
  int status = 0;
  if (peak) {
    waitpid(pid, &status, 0);  // stopped at its exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  }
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
  reader.join();
  if (pipeFds[0] >= 0) close(pipeFds[0]);
  return child;
}

struct Round {
  double seconds = 0;
  long before = 0, after = 0;
  int blocks = 0;
};

Round WindowRoundIn(const std::string& self, const char* way, const std::string& table) {
  const Child child = Run({self, way, table}, nullptr, false);
  Round round;
  if (std::sscanf(child.output.c_str(), "%lf %ld %ld %d", &round.seconds, &round.before, &round.after,
                  &round.blocks) != 4) {
    std::fprintf(stderr, "the window round said: %s\n", child.output.c_str());
    std::exit(1);
  }
  return round;
}


void Measure(const std::string& lines, int rounds, const std::string& self, const std::filesystem::path& folder) {
  setenv("QUORVANE_FAKE_PS_LINES", lines.c_str(), 1);
  const std::string table = (folder / "table.txt").string();
  std::vector<double> alone, plainWay, program, alonePeak, plainAdded, programAdded;
  int programBlocks = 0, plainBlocks = 0;
  // One of each first, so none pays for a cold start.
  for (int round = -1; round < rounds; ++round) {
    const double psAlone = Seconds([&] { RunPs(table); });
    const Round plain = WindowRoundIn(self, "--plain-round", table);
    const Round click = WindowRoundIn(self, "--window-round", table);
    if (round < 0) {
      programBlocks = click.blocks;
      plainBlocks = plain.blocks;
      continue;
    }
    // Every round must show the whole report, or its time means nothing.
    if (click.blocks != programBlocks || plain.blocks != plainBlocks) {
      std::fprintf(stderr, "round %d: the log box holds %d lines, not %d; round left out\n", round, click.blocks,
                   programBlocks);
      continue;
    }
    alone.push_back(psAlone);
    alonePeak.push_back(static_cast<double>(Run(kPsWords, table.c_str(), true).peakKiB));
    plainWay.push_back(plain.seconds);
    plainAdded.push_back(static_cast<double>(plain.after - plain.before));
    program.push_back(click.seconds);
    programAdded.push_back(static_cast<double>(click.after - click.before));
  }
  if (alone.empty()) std::exit(1);

  std::printf("\nprocess table of %s lines (fake ps); lines in the log box: %d (setPlainText way: %d); rounds: %d\n",
              lines.c_str(), programBlocks, plainBlocks, rounds);
  std::printf("time, to painted                       median      fastest   ratio to ps + setPlainText (median, fastest)\n");
  const auto timeRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-36s %8.1f ms  %8.1f ms   %7.2f  %7.2f\n", name, Median(values) * 1e3, Fastest(values) * 1e3,
                Median(values) / Median(plainWay), Fastest(values) / Fastest(plainWay));
  };
  timeRow("ps alone", alone);
  timeRow("ps + one setPlainText", plainWay);
  timeRow("click to report", program);
  std::printf("memory (median)                                      ratio to setPlainText's\n");
  const auto memoryRow = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-36s %8.1f MiB   %7.2f\n", name, Median(values) / 1024, Median(values) / Median(plainAdded));
  };
  memoryRow("peak of ps alone", alonePeak);
  memoryRow("added by ps + one setPlainText", plainAdded);
  memoryRow("added by the click", programAdded);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--window-round") return WindowRound(argc, argv, false, argv[2]);
  if (argc > 2 && std::string(argv[1]) == "--plain-round") return WindowRound(argc, argv, true, argv[2]);
  std::vector<std::string> sizes;
  std::stringstream list(argc > 1 ? argv[1] : "2000,10000,200000");
  for (std::string size; std::getline(list, size, ',');) sizes.push_back(size);
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;

  // The fake first in PATH for this process and the rounds it starts.
  char pattern[] = "/tmp/quorvane-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  std::filesystem::create_symlink(QUORVANE_TOOL_fake_ps, folder / "ps");
  setenv("PATH", (folder.string() + ":" + std::getenv("PATH")).c_str(), 1);
  setenv("TEMP", folder.c_str(), 1);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const std::string& lines : sizes) Measure(lines, rounds, self, folder);
  std::filesystem::remove_all(folder);
  return 0;
}
