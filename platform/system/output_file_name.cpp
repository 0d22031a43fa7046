/*
 * Chooses the temporary folder and the file names for the process listing's output. TempFolder
 * picks the folder from the environment, FreshNonce gives one number per try, and ProcessFileName
 * turns that number into a name.
 */
#include "platform/system/output_file_name.h"

#include <atomic>
#include <chrono>
#include <random>
#include <utility>

namespace sys {
namespace {

std::string WithSeparator(std::string folder, std::string_view separators) {
  // An empty folder stays empty, which stands for the current folder.
  if (folder.empty() || separators.empty()) return folder;
  // "/tmp" with separators "/" gives "/tmp/", while "/tmp/" stays unchanged.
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

std::string ProcessFileName(std::uint64_t nonce) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = "processes-";
  // Takes sixteen 4-bit digits from the top down, zero-padded, so nonce 0x1f gives
  // "processes-000000000000001f.txt".
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(nonce >> shift) & 0xF];
  name += ".txt";
  return name;
}

std::uint64_t FreshNonce() {
  static std::atomic<std::uint64_t> counter{0};
  std::random_device device;
  // Two draws fill the high and low halves of the 64-bit value.
  const std::uint64_t random = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The counter keeps two calls in one process apart even if the random source
  // were weak; the clock keeps two processes apart.
  return random ^ (ticks * 0x9E3779B97F4A7C15ULL) ^ (++counter << 48);
}

}  // namespace sys
