#include "tools/save_log.h"

#include <exception>
#include <memory>

#include "tools/date_time_text.h"

SaveSources SaveSources::Of(const sys::Facilities& facilities) {
  return {facilities.saveFolder, facilities.logFiles, facilities.clock, facilities.localeFormats};
}

std::string LogFilePathIn(std::string_view folder) {
  return std::string(folder) + "SystemInfoLog.txt";
}

std::string LogHeaderLine(std::string_view dateTimeText) {
  return "--- Отчет " + std::string(dateTimeText) + " ---";
}

std::string SaveLog(std::string_view logText, const SaveSources& sources) {
  const std::string path = LogFilePathIn(sources.folder.Path());
  try {
    std::unique_ptr<sys::AppendFile> file = sources.files.OpenForAppend(path);
    file->WriteLine(LogHeaderLine(DateTimeText(sources.clock.Now(), sources.formats.Current())));
    file->WriteLine(logText);
    file->Close();
    return "Лог сохранен: " + path;
  } catch (const std::exception& error) {
    // Any runtime error (a system error, out of memory) is reported like the
    // file's own. The file, if still open, is closed quietly as it goes out of
    // scope above, before the answer is given.
    return std::string("Ошибка сохранения: ") + error.what();
  }
}
