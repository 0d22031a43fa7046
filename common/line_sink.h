#pragma once
// Where a feature writes its lines: the window's report log, or a report going
// to standard output. Each line is given without its line end.
#include <string_view>

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Add(std::string_view line) = 0;
};
