// The report log's line rules against a plain model: the text kept as one string,
// lines found by cutting it at every CR LF on each question. Any sequence of
// appends, whole replacements (what the user typed), clears and questions, in
// any order, so that the log's lazily built index meets each of them.
//
// The input is text, one operation a line, its argument after the first byte
// with \r, \n and \\ standing for CR, LF and a backslash:
//   A<text>   Append(text)       S<text>   Assign(text)       X   Clear()
//   C         Count()            L<i>      Line(i)            *   every line
#include <charconv>
#include <string>
#include <vector>

#include "common/report_log_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzz::Shown;

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

class Model {
 public:
  std::string Append(std::string_view line) {
    const std::size_t end = text_.size();
    if (!text_.empty() && !text_.ends_with("\r\n")) text_ += "\r\n";
    text_ += line;
    text_ += "\r\n";
    return text_.substr(end);
  }
  void Assign(std::string text) { text_ = std::move(text); }
  void Clear() { text_.clear(); }

  // The pieces between CR LFs; an empty piece at the end is no line.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text_.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text_.substr(start, end - start));
    if (start < text_.size()) lines.push_back(text_.substr(start));
    return lines;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Fields operations(fuzz::AsText(data, size));
  ReportLogText log;
  Model model;
  for (std::size_t k = 0; k < operations.size(); ++k) {
    const std::string_view operation = operations[k];
    if (operation.empty()) continue;
    const std::string argument = Unescaped(operation.substr(1));
    switch (operation[0]) {
      case 'A': {
        const std::string added(log.Append(argument));
        FUZZ_CHECK(added == model.Append(argument), "Append returns what it added", Shown(added));
        break;
      }
      case 'S':
        log.Assign(argument);
        model.Assign(argument);
        break;
      case 'X':
        log.Clear();
        model.Clear();
        break;
      case 'C':
        FUZZ_CHECK(log.Count() == model.Lines().size(), "Count", Shown(model.Text()));
        break;
      case 'L': {
        std::size_t index = 0;
        std::from_chars(argument.data(), argument.data() + argument.size(), index);
        const std::vector<std::string> lines = model.Lines();
        const std::string expected = index < lines.size() ? lines[index] : std::string();
        FUZZ_CHECK(log.Line(index) == expected, "Line(i)",
                   "line " + std::to_string(index) + " of " + Shown(model.Text()));
        break;
      }
      case '*': {
        const std::vector<std::string> lines = model.Lines();
        FUZZ_CHECK(log.Count() == lines.size(), "Count", Shown(model.Text()));
        for (std::size_t i = 0; i < lines.size(); ++i)
          FUZZ_CHECK(log.Line(i) == lines[i], "Line(i)", "line " + std::to_string(i) + " of " + Shown(model.Text()));
        FUZZ_CHECK(log.Line(lines.size()).empty(), "no line past the last");
        break;
      }
      default:
        break;
    }
    FUZZ_CHECK(log.Text() == model.Text(), "the whole text", Shown(log.Text()) + "\nexpected " + Shown(model.Text()));
    FUZZ_CHECK(CountLogLines(log.Text()) == model.Lines().size(), "CountLogLines", Shown(model.Text()));
  }
  return 0;
}
