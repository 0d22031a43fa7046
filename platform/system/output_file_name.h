#pragma once
// Where the process table's output file goes, from the environment, and its
// names: one fresh, hard-to-guess name per try, so that a file already in the
// folder is never taken for ours.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// Gives the value of an environment variable, empty when it is missing.
using EnvironmentLookup = std::function<std::string(std::string_view name)>;

// The first non-empty value of VARIABLES, else LAST_RESORT, with a separator
// added unless it already ends with one of SEPARATORS (the first is the one
// added). Empty when the file goes into the current folder.
std::string TempFolder(const EnvironmentLookup& environment, const std::vector<std::string>& variables,
                       std::string_view lastResort, std::string_view separators);

// "processes-" followed by NONCE as 16 hexadecimal digits, and ".txt".
std::string ProcessFileName(std::uint64_t nonce);

// A new random number for each call.
std::uint64_t FreshNonce();

// How often creating the file is tried with a new name before giving up.
inline constexpr int kOutputFileTries = 16;

}  // namespace sys
