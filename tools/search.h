#pragma once
// The search command: what the user is told of the log's lines holding a text.
#include <string>
#include <string_view>

// The answer for SEARCH_TEXT as typed (blanks around it and the case of Latin
// letters do not count) in the log's text: a request for a text when it is
// blank, else whether and in how many lines it was found.
std::string SearchAnswer(std::string_view logText, std::string_view searchText);
