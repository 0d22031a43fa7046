#pragma once
// Wall-clock timing for the benchmarks that compare two ways in one run.
#include <chrono>
#include <functional>

inline double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
