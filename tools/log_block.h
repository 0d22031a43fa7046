#pragma once
// The log file's place and the header line that starts each saved block.
#include <string>
#include <string_view>

inline constexpr std::string_view kLogFileName = "SystemInfoLog.txt";

// The log file in a folder given with its trailing separator (empty: the current folder).
std::string LogFilePathIn(std::string_view folder);

// "--- Отчет <date-time> ---", without its line end.
std::string LogHeaderLine(std::string_view dateTimeText);
