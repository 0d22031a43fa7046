/*
 * Trims and folds the query, then words the count of log lines holding it.
 */
#include "tools/search.h"

#include "tools/line_search.h"

std::string SearchAnswer(std::string_view logText, std::string_view searchText) {
  const std::string needle = FoldLatin(TrimBlanks(searchText));
  // All-blank input asks for text, since an empty needle would match every line.
  if (needle.empty()) return "Введите текст для поиска";
  const std::size_t matches = CountLinesContaining(logText, needle);
  if (matches < 1) return "Совпадений не найдено";
  return "Найдено совпадений: " + std::to_string(matches);
}
