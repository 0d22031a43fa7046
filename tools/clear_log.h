#pragma once
// The clear command asks before it empties the log.
#include <string_view>

inline constexpr std::string_view kClearQuestion = "Очистить содержимое Memo?";
