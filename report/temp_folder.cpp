/*
 * Takes the folder from the first non-empty environment variable, or else from the last resort,
 * then ends it with a separator.
 */
#include "report/temp_folder.h"

namespace {

std::string WithSeparator(std::string folder, std::string_view separators) {
  // An empty folder stays empty, so the file goes into the current folder.
  if (folder.empty() || separators.empty()) return folder;
  // With separators "\\/", "C:\Temp" becomes "C:\Temp\", while "C:\Temp/" stays as it is.
  if (separators.find(folder.back()) == std::string_view::npos) folder += separators.front();
  return folder;
}

}  // namespace

std::string TempFolder(const EnvironmentLookup& environment, const std::vector<std::string>& variables,
                       std::string_view lastResort, std::string_view separators) {
  for (const std::string& name : variables) {
    std::string value = environment(name);
    if (!value.empty()) return WithSeparator(std::move(value), separators);
  }
  return WithSeparator(std::string(lastResort), separators);
}
