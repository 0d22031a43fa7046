#include "tools/log_block.h"

std::string LogFolderOf(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/:");
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string LogFilePathFor(std::string_view executablePath) {
  return LogFolderOf(executablePath) + std::string(kLogFileName);
}

std::string LogHeaderLine(std::string_view dateTimeText) {
  return "--- Отчет " + std::string(dateTimeText) + " ---";
}
