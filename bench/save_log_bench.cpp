// The save command's own work: the date-time text of the header, and appending
// one block (header line, the whole log, the line end) to the log file, for logs
// of 1,000 to 1,000,000 lines (up to about 80 MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"
#include "tools/date_time_text.h"
#include "tools/log_block.h"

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
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(path.c_str());
    state.ResumeTiming();
    auto file = sys::LogFiles::Platform().OpenForAppend(path);
    file->WriteLine(header);
    file->WriteLine(body);
    file->Close();
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_AppendBlock)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
