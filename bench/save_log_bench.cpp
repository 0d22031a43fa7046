// The save command: the date-time text of its header and appending one block
// (header line, the whole log, the line end) to the log file for logs of 1,000
// to 1,000,000 lines, then the whole save of a 1,000,000-line log (about 80 MB)
// from the click, against `cat LOG >> FILE` (a user's way to append the same text
// on the same disk), in rounds taken in turns in this one run: medians, fastest
// rounds, their ratio, and the peak memory the save adds beside the log's size.
//
//   save_log_bench [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "bench/stopwatch.h"
#include "platform/gui/events.h"
#include "platform/gui/headless/headless_widget_set.h"
#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"
#include "platform/system/platform_facilities.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fake_save_inputs.h"
#include "tools/date_time_text.h"
#include "tools/save_log.h"

extern char** environ;

namespace {

void BM_DateTimeText(benchmark::State& state) {
  sys::DateTimeSettings settings;
  settings.shortDatePattern = state.range(0) == 0 ? "dd.MM.yyyy" : "dddd, d MMMM yyyy 'г.'";
  settings.dateSeparator = ".";
  settings.timeSeparator = ":";
  settings.dayNames = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};
  settings.monthNames[11] = "декабря";
  const sys::LocalDateTime at{2025, 12, 14, 9, 5, 7, 0};
  for (auto _ : state) benchmark::DoNotOptimize(DateTimeText(at, settings));
}
BENCHMARK(BM_DateTimeText)->Arg(0)->Arg(1);

std::string Log(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "svchost.exe                   " + std::to_string(1000 + i) + " Services                   0    12 345 КБ\r\n";
  return text;
}

// Each iteration appends one block to a fresh file on the temporary folder's disk.
void BM_AppendBlock(benchmark::State& state) {
  const std::string body = Log(static_cast<int>(state.range(0)));
  const std::string path = "/tmp/quorvane-save-bench-" + std::to_string(getpid()) + ".txt";
  const std::string header = LogHeaderLine("14.12.2025 9:05:07");
  const std::unique_ptr<sys::LogFiles> files = sys::MakePlatformLogFiles();
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(path.c_str());
    state.ResumeTiming();
    auto file = files->OpenForAppend(path);
    file->WriteLine(header);
    file->WriteLine(body);
    file->Close();
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_AppendBlock)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A figure of this process's memory from /proc/self/status, in KiB.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::char_traits<char>::length(field)));
  return 0;
}

// Starts the peak of resident memory afresh at what is resident now.
void ResetHighWater() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// `cat LOG >> FILE`, as a shell runs it.
void CatAppend(const std::string& log, const std::string& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  char cat[] = "/bin/cat";
  std::string logWord = log;
  char* argv[] = {cat, logWord.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, cat, &actions, nullptr, argv, environ) != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
}


// The whole save from the click, in the program's window on the headless back
// end, against cat, in turns.
void SaveAgainstCat(int lines, int rounds) {
  char pattern[] = "/tmp/quorvane-save-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::exit(1);
  const std::filesystem::path folder = pattern;
  const std::string logPath = (folder / "log.txt").string();
  const std::string saved = (folder / "SystemInfoLog.txt").string();
  const std::string catTarget = (folder / "cat.txt").string();

  gui::headless::HeadlessWidgetSet widgets;
  testsupport::FakeExecutable exe;
  exe.path = (folder / "quorvane").string();
  const testsupport::FakePlatform platform(exe);
  std::unique_ptr<TForm1> form = CreateMainForm(widgets, platform.Get());
  {
    std::string text = Log(lines);
    std::ofstream(logPath, std::ios::binary) << text;
    form->Memo1->SetText(std::move(text));
  }
  form->Window().FlushMemos();
  const double textMiB = static_cast<double>(form->Memo1->Log().Text().size()) / (1 << 20);

  std::vector<double> save, cat, added;
  for (int round = -1; round < rounds; ++round) {
    std::filesystem::remove(catTarget);
    const double catSeconds = Seconds([&] { CatAppend(logPath, catTarget); });
    std::filesystem::remove(saved);
    widgets.messages.clear();
    ResetHighWater();
    const long resident = StatusKiB("VmRSS:");
    const double saveSeconds = Seconds([&] { gui::Click(*form->Button2); });
    const long peak = StatusKiB("VmHWM:");
    if (widgets.messages != std::vector<std::string>{"Лог сохранен: " + saved}) {
      std::fprintf(stderr, "the save said: %s\n", widgets.messages.empty() ? "nothing" : widgets.messages[0].c_str());
      std::exit(1);
    }
    if (round < 0) continue;  // none pays for a cold start
    cat.push_back(catSeconds);
    save.push_back(saveSeconds);
    added.push_back(static_cast<double>(peak - resident) / 1024);
  }
  std::printf("\nsave of a log of %d lines (%.1f MiB), rounds: %d\n", lines, textMiB, rounds);
  std::printf("                          median      fastest   ratio to cat (median, fastest)\n");
  const auto row = [&](const char* name, const std::vector<double>& values) {
    std::printf("%-22s %8.1f ms  %8.1f ms   %7.2f  %7.2f\n", name, Median(values) * 1e3, Fastest(values) * 1e3,
                Median(values) / Median(cat), Fastest(values) / Fastest(cat));
  };
  row("cat LOG >> FILE", cat);
  row("the save, click", save);
  std::printf("peak memory added by the save: %.1f MiB (median), %.1f %% of the log's text\n", Median(added),
              100 * Median(added) / textMiB);

  form.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SaveAgainstCat(1000000, 7);
  return 0;
}
