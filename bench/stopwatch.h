#pragma once
// Wall-clock timing for the benchmarks that compare two ways in one run, and the
// figures they report of the rounds.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
