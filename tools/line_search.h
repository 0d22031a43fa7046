#pragma once
// The search command: the report log's lines that hold a text counted, Latin
// letters without regard to case, and what the user is told. Pure functions: the
// window and the benchmark share them.
#include <cstddef>
#include <string>
#include <string_view>

// Removes every character at or below 0x20 (blank and C0 controls) from both
// ends. Works on bytes: UTF-8 sequences are all above 0x20, so the no-break
// space stays.
std::string_view TrimBlanks(std::string_view text);

// A copy in which only A-Z become a-z; every other byte, Cyrillic and accented
// letters included, stays as it is.
std::string FoldLatin(std::string_view text);

// The number of lines of text (cut at CR LF, as the report log cuts them) that
// contain needle after both are folded. The needle must be folded already; the
// lines are folded as they are compared, never copied. An empty needle is in
// every line.
std::size_t CountLinesContaining(std::string_view text, std::string_view foldedNeedle);

// The answer for SEARCH_TEXT as typed (blanks around it and the case of Latin
// letters do not count) in the log's text: a request for a text when it is
// blank, else whether and in how many lines it was found.
std::string SearchAnswer(std::string_view logText, std::string_view searchText);
