/*
 * Builds the log file's path inside a folder and each saved block's header line.
 */
#include "tools/log_block.h"

std::string LogFilePathIn(std::string_view folder) {
  return std::string(folder) + std::string(kLogFileName);
}

std::string LogHeaderLine(std::string_view dateTimeText) {
  return "--- Отчет " + std::string(dateTimeText) + " ---";
}
