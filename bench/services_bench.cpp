// The running services section: writing N service lines from a source held in
// memory, and the whole Linux query over D-Bus (a private bus daemon and the
// fake manager of the tests serving N running units, of which half are
// services), read, sorted and written as lines.
//
// The fake manager is tests/fake_systemd of the same build folder; set
// QUORVANE_FAKE_SYSTEMD to use another.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/linux/services_linux.h"
#include "platform/gui/memo.h"
#include "report/sections.h"
#include "tests/support/child_process.h"


namespace {

class FakeMemoWidget final : public gui::MemoWidget {
 public:
  std::string ReadText() override { return text; }
  void ReplaceText(std::string_view value) override { text.assign(value); }
  void AppendText(std::string_view value) override { text.append(value); }
  void ApplyColor(gui::TColor) override {}
  void ApplyFontColor(gui::TColor) override {}
  std::string text;
};

class FakeNumberedServices final : public sys::Services {
 public:
  explicit FakeNumberedServices(int count) {
    for (int i = 0; i < count; ++i)
      services_.push_back({"svc" + std::to_string(i), i % 5 == 0 ? "" : "Служба номер " + std::to_string(i), "Running"});
  }
  std::unique_ptr<sys::ServiceList> Query() override {
    class List final : public sys::ServiceList {
     public:
      explicit List(const std::vector<sys::ServiceEntry>& services) : services_(services) {}
      int Count() override { return static_cast<int>(services_.size()); }
      sys::ServiceEntry Item(int index) override { return services_[static_cast<std::size_t>(index)]; }

     private:
      const std::vector<sys::ServiceEntry>& services_;
    };
    return std::make_unique<List>(services_);
  }

 private:
  std::vector<sys::ServiceEntry> services_;
};

void ServiceSection(benchmark::State& state) {
  FakeNumberedServices source(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    gui::TMemo memo("Memo1", std::make_unique<FakeMemoWidget>());
    AddServiceList(source, memo.Lines);
    memo.Flush();
    benchmark::DoNotOptimize(memo.Lines.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ServiceSection)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A started program with its standard output on a pipe; ended with the benchmark.
using Child = testsupport::ChildProcess;

std::string FakeSystemdPath() {
  if (const char* path = std::getenv("QUORVANE_FAKE_SYSTEMD")) return path;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "tests" / "fake_systemd").string();
}

void SystemdQuery(benchmark::State& state) {
  const std::string fake = FakeSystemdPath();
  if (access(fake.c_str(), X_OK) != 0) {
    state.SkipWithError(("no fake manager at " + fake).c_str());
    return;
  }
  Child daemon({"dbus-daemon", "--session", "--nofork", "--print-address"});
  const std::string address = daemon.ReadLine();
  std::vector<std::string> command = {fake, address};
  for (int i = 0; i < state.range(0); ++i) {
    const std::string kind = i % 2 == 0 ? ".service" : ".scope";
    command.push_back("unit" + std::to_string(i) + kind + "|Unit number " + std::to_string(i) + "|loaded|active|running");
  }
  Child manager(command);
  if (manager.ReadLine() != "ready") {
    state.SkipWithError("the fake manager did not start");
    return;
  }
  const std::unique_ptr<sys::Services> source = sys::SystemdServicesAt(address);
  for (auto _ : state) {
    gui::TMemo memo("Memo1", std::make_unique<FakeMemoWidget>());
    AddServiceList(*source, memo.Lines);
    benchmark::DoNotOptimize(memo.Lines.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SystemdQuery)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
