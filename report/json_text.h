#pragma once
// Text as a JSON string literal, quotes included. Control characters, DEL and
// the C1 range are escaped, so a document shown on a terminal cannot steer it;
// bytes that are no UTF-8 become U+FFFD, so the document is always valid.
#include <string>
#include <string_view>

std::string JsonString(std::string_view text);
