#pragma once
// The fake ps (tests/tools/fake_ps) put first in PATH for a while, and the
// table it prints.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/large_tables.h"
#include "tests/support/scratch_linux.h"

namespace testsupport {

// The fake's table of LINES process lines, header first.
inline std::vector<std::string> PsTable(std::size_t lines) {
  std::vector<std::string> table{PsHeader()};
  for (std::size_t i = 0; i < lines; ++i) table.push_back(PsLine(i));
  return table;
}

// For the scope, a program that starts "ps" starts the fake, which prints
// LINES process lines; when HALFWAY, it prints half of that and kills itself.
class FakePs {
 public:
  explicit FakePs(std::size_t lines, bool halfway = false)
      : lines_("QUORVANE_FAKE_PS_LINES", std::to_string(lines)),
        halfway_("QUORVANE_FAKE_PS_HALFWAY", halfway ? std::optional<std::string>("1") : std::nullopt) {
    std::filesystem::create_symlink(QUORVANE_TOOL_fake_ps, folder_.path() / "ps");
  }

  // From now on the fake ends with STATUS; when SILENT, having written nothing.
  void EndWith(int status, bool silent) {
    status_.emplace("QUORVANE_FAKE_PS_EXIT", std::to_string(status));
    silent_.emplace("QUORVANE_FAKE_PS_SILENT", silent ? std::optional<std::string>("1") : std::nullopt);
  }

  // From now on the fake prints half of its table and kills itself, or prints it whole.
  void KillItselfHalfWay(bool halfway) {
    halfwayLater_.emplace("QUORVANE_FAKE_PS_HALFWAY", halfway ? std::optional<std::string>("1") : std::nullopt);
  }

 private:
  ScratchFolder folder_{"quorvane-fake-ps"};
  ScopedVariable path_{"PATH", folder_.str() + ":" + std::getenv("PATH")};
  ScopedVariable lines_;
  ScopedVariable halfway_;
  std::optional<ScopedVariable> status_;
  std::optional<ScopedVariable> silent_;
  std::optional<ScopedVariable> halfwayLater_;
};

}  // namespace testsupport
