#pragma once
// The report log as text: lines separated by CR LF, with the append, count and
// line rules every part of the program relies on. Kept platform-free so that the
// widgets of both builds, the tests and the search share one definition.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ReportLogText {
 public:
  // Adds S as the new last line. An unfinished last line (typed by the user) is
  // closed first, so S never joins it. Returns what was added to the end of the
  // text, valid until the text changes again.
  std::string_view Append(std::string_view line);
  void Clear();
  void Assign(std::string text);

  std::size_t Count() const;
  std::string_view Line(std::size_t index) const;  // without its CR LF
  const std::string& Text() const { return text_; }

 private:
  void EnsureIndex() const;

  std::string text_;
  // Offsets where each CR LF-cut piece starts; built lazily, extended by Append.
  mutable std::vector<std::size_t> starts_;
  mutable bool indexed_ = true;
};

// Counts the lines of text, cut at CR LF, the trailing empty piece not counted.
std::size_t CountLogLines(std::string_view text);
