#pragma once
// The folder the process table is written into, from the environment.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Gives the value of an environment variable, empty when it is missing.
using EnvironmentLookup = std::function<std::string(std::string_view name)>;

// The first non-empty value of VARIABLES, else LAST_RESORT, with a separator
// added unless it already ends with one of SEPARATORS (the first is the one
// added). Empty when the file goes into the current folder.
std::string TempFolder(const EnvironmentLookup& environment, const std::vector<std::string>& variables,
                       std::string_view lastResort, std::string_view separators);
