#pragma once
// A report document checked against the repository's JSON Schema, by the same
// checker the fleet test and the Windows run use (validate_report.py).
#include <fstream>
#include <string>

#include "tests/support/command_run_linux.h"
#include "tests/support/scratch_linux.h"

namespace testsupport {

// What the checker finds wrong with DOCUMENT; empty when it conforms.
inline std::string SchemaProblems(const std::string& document) {
  ScratchFolder folder("quorvane-document");
  const std::string path = (folder.path() / "report.json").string();
  std::ofstream(path, std::ios::binary) << document;
  const CommandResult check = RunCommand({"/usr/bin/python3", QUORVANE_REPORT_CHECK, path}, {});
  if (check.exitCode == 0) return "";
  return "exit " + std::to_string(check.exitCode) + ": " + check.output + check.error;
}

}  // namespace testsupport
