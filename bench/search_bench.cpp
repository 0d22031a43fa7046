// Counting the log's matching lines on a generated report of 1,000,000 lines
// (about 80 MB), the size the search must handle at memory speed.
//
//   search_bench                          counts in the generated text, several needles
//   search_bench --write=FILE             writes the generated text to FILE (CR LF lines)
//   search_bench --text=FILE --needle=W   counts W in FILE; prints the count first
//
// bench/search_vs_grep.sh runs the last form against grep on the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tools/line_search.h"

namespace {

constexpr int kLines = 1000000;

// A report of the shapes the program writes: process table rows, service lines,
// localization and headers, with "Windows" in several cases in about one line
// in eight, lines of 40 to 120 bytes.
std::string GenerateLog(int lines) {
  std::mt19937 random(42);
  const char* processes[] = {"svchost.exe", "explorer.exe", "RuntimeBroker.exe", "SearchHost.exe", "dwm.exe",
                             "msedge.exe", "conhost.exe", "WmiPrvSE.exe", "spoolsv.exe", "lsass.exe"};
  const char* windows[] = {"Windows", "WINDOWS", "windows", "WinDows"};
  const char* services[] = {"Служба обновления", "Диспетчер печати", "Журнал событий", "Брандмауэр",
                            "Темы", "Plug and Play", "Power", "Audio Endpoint Builder"};
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 84);
  char row[256];
  for (int i = 0; i < lines; ++i) {
    const unsigned pick = random() % 16;
    if (pick < 2) {
      std::snprintf(row, sizeof row, "%s Update Medic Service (%s) - %s Modules Installer %u", windows[random() % 4],
                    services[random() % 8], windows[random() % 4], static_cast<unsigned>(random() % 100000));
    } else if (pick < 6) {
      std::snprintf(row, sizeof row, "Служба: %s, состояние: Running, запуск: Auto, PID %u",
                    services[random() % 8], static_cast<unsigned>(random() % 65536));
    } else if (pick == 6) {
      std::snprintf(row, sizeof row, "=== Активные процессы === %u", static_cast<unsigned>(random() % 1000));
    } else {
      std::snprintf(row, sizeof row, "%-25s %8u Services                   0    %6u K   %-12s",
                    processes[random() % 10], static_cast<unsigned>(random() % 65536),
                    static_cast<unsigned>(random() % 500000), pick % 3 == 0 ? "Console" : "");
    }
    text += row;
    text += "\r\n";
  }
  return text;
}

void CountIn(benchmark::State& state, const std::string& text, const std::string& needle) {
  const std::string folded = FoldLatin(TrimBlanks(needle));
  std::size_t count = 0;
  for (auto _ : state) {
    count = CountLinesContaining(text, folded);
    benchmark::DoNotOptimize(count);
  }
  state.counters["lines"] = static_cast<double>(count);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

std::string Flag(int argc, char** argv, const char* name) {
  const std::size_t length = std::strlen(name);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return argv[i] + length + 1;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string write = Flag(argc, argv, "--write");
  if (!write.empty()) {
    const std::string text = GenerateLog(kLines);
    std::ofstream file(write, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file ? 0 : 1;
  }

  static std::string text;
  const std::string textFile = Flag(argc, argv, "--text");
  std::vector<std::string> needles = {"windows", "Служба", "explorer.exe", "zzz-not-there", "W"};
  if (!textFile.empty()) {
    std::ifstream file(textFile, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", textFile.c_str());
      return 1;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    needles = {Flag(argc, argv, "--needle")};
    std::printf("count %zu\n", CountLinesContaining(text, FoldLatin(TrimBlanks(needles.front()))));
    std::fflush(stdout);
  } else {
    text = GenerateLog(kLines);
  }
  for (const std::string& needle : needles)
    benchmark::RegisterBenchmark(("CountLinesContaining/" + needle).c_str(),
                                 [needle](benchmark::State& state) { CountIn(state, text, needle); })
        ->Unit(benchmark::kMillisecond);

  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (std::strncmp(argv[i], "--text=", 7) != 0 && std::strncmp(argv[i], "--needle=", 9) != 0) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
