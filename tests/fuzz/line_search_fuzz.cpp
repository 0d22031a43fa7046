// The search command's count against a plain one: the log cut at CR LF into lines,
// each line folded and searched with std::string::find. Any difference is a fault
// of the fast search.
//
// The input is the text typed into the search box, a NUL byte, then the log's
// text (any bytes). Without a NUL the whole input is the log and its first line
// is searched for.
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tools/line_search.h"

namespace {

std::size_t PlainCount(std::string_view text, const std::string& needle) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  std::size_t count = 0;
  for (const std::string_view line : lines) {
    std::string folded(line);
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (folded.find(needle) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const std::size_t nul = input.find('\0');
  const std::string_view typed =
      nul == std::string_view::npos ? input.substr(0, input.find_first_of("\r\n")) : input.substr(0, nul);
  // The log is searched where libFuzzer put it, so a read past its end meets ASan.
  const std::string_view log = nul == std::string_view::npos ? input : input.substr(nul + 1);

  // As the search command takes the box's text, and, since the count's rules
  // speak of any folded needle, the untrimmed text too (CR and LF at its ends).
  for (const std::string& needle : {FoldLatin(TrimBlanks(typed)), FoldLatin(typed)}) {
    const std::size_t count = CountLinesContaining(log, needle);
    const std::size_t expected = PlainCount(log, needle);
    FUZZ_CHECK(count == expected, "the search counts the lines holding the text",
               "needle " + fuzz::Shown(needle) + "\nlog " + fuzz::Shown(log) + "\ncounted " + std::to_string(count) +
                   ", lines holding it " + std::to_string(expected));
  }
  return 0;
}
