#pragma once
// Names for the process table's output file: one fresh, hard-to-guess name per
// try, so that a file already in the folder is never taken for ours.
#include <cstdint>
#include <string>

namespace sys {

// "processes-" followed by NONCE as 16 hexadecimal digits, and ".txt".
std::string ProcessFileName(std::uint64_t nonce);

// A new random number for each call.
std::uint64_t FreshNonce();

// How often creating the file is tried with a new name before giving up.
inline constexpr int kOutputFileTries = 16;

}  // namespace sys
