#pragma once
// The log file's place and the header line that starts each saved block.
#include <string>
#include <string_view>

inline constexpr std::string_view kLogFileName = "SystemInfoLog.txt";

// The directory part of a path: up to and including its last backslash, slash or
// drive colon; empty when it has none.
std::string LogFolderOf(std::string_view path);

// The log file beside the given executable.
std::string LogFilePathFor(std::string_view executablePath);

// "--- Отчет <date-time> ---", without its line end.
std::string LogHeaderLine(std::string_view dateTimeText);
