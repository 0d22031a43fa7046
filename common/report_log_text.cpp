#include "common/report_log_text.h"

#include <cstring>

namespace {
constexpr std::string_view kLineBreak = "\r\n";

bool EndsWithLineBreak(std::string_view text) {
  return text.size() >= 2 && text.substr(text.size() - 2) == kLineBreak;
}

// Calls visit(start) for the start of every CR LF-cut piece, the first included.
template <class Visit>
void ForEachPieceStart(std::string_view text, Visit visit) {
  visit(std::size_t{0});
  const char* data = text.data();
  std::size_t pos = 0;
  while (pos + 1 < text.size()) {
    const void* cr = std::memchr(data + pos, '\r', text.size() - pos - 1);
    if (cr == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    if (data[pos + 1] == '\n') {
      visit(pos + 2);
      pos += 2;
    } else {
      ++pos;
    }
  }
}
}  // namespace

std::string_view ReportLogText::Append(std::string_view line) {
  if (indexed_ && starts_.empty()) starts_.push_back(0);
  const std::size_t end = text_.size();
  const bool closeLastLine = !text_.empty() && !EndsWithLineBreak(text_);
  if (closeLastLine) {
    text_ += kLineBreak;
    if (indexed_) starts_.push_back(text_.size());
  }
  text_ += line;
  text_ += kLineBreak;
  if (indexed_) {
    // A line holding CR LF itself (never written by the program, but possible)
    // cuts into more pieces: index it the slow way.
    if (line.find(kLineBreak) != std::string_view::npos) {
      indexed_ = false;
      starts_.clear();
    } else {
      starts_.push_back(text_.size());
    }
  }
  return std::string_view(text_).substr(end);
}

void ReportLogText::Clear() {
  text_.clear();
  starts_.assign(1, 0);
  indexed_ = true;
}

void ReportLogText::Assign(std::string text) {
  text_ = std::move(text);
  starts_.clear();
  indexed_ = false;
}

void ReportLogText::EnsureIndex() const {
  if (indexed_) {
    if (starts_.empty()) starts_.push_back(0);
    return;
  }
  starts_.clear();
  ForEachPieceStart(text_, [this](std::size_t start) { starts_.push_back(start); });
  indexed_ = true;
}

std::size_t ReportLogText::Count() const {
  EnsureIndex();
  // starts_ holds one entry per piece; the piece after the last CR LF counts only
  // when it is not empty.
  const std::size_t pieces = starts_.size();
  return starts_.back() == text_.size() ? pieces - 1 : pieces;
}

std::string_view ReportLogText::Line(std::size_t index) const {
  EnsureIndex();
  if (index >= Count()) return {};
  const std::size_t begin = starts_[index];
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] - 2 : text_.size();
  return std::string_view(text_).substr(begin, end - begin);
}

std::size_t CountLogLines(std::string_view text) {
  std::size_t pieces = 0;
  std::size_t last = 0;
  ForEachPieceStart(text, [&](std::size_t start) {
    ++pieces;
    last = start;
  });
  return last == text.size() ? pieces - 1 : pieces;
}
