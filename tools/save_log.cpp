#include <memory>

#include "app/main_window.h"
#include <exception>
#include "platform/gui/widget_set.h"
#include "platform/system/clock.h"
#include "platform/system/facility.h"
#include "platform/system/locale_formats.h"
#include "platform/system/log_file.h"
#include "platform/system/save_folder.h"
#include "tools/date_time_text.h"
#include "tools/log_block.h"

// Appends one block (header line, the whole log, a line end) to the log file in
// the save folder the system names (beside the executable; the user's documents
// for an installed Linux program). The window is left as it is.
void TForm1::Button2Click(TObject* /*Sender*/) {
  // Outside the handler below: a failure here goes to the default error report.
  const std::string path = LogFilePathIn(sys::Use<sys::SaveFolder>().Path());
  try {
    std::unique_ptr<sys::AppendFile> file = sys::Use<sys::LogFiles>().OpenForAppend(path);
    const sys::LocalDateTime now = sys::Use<sys::Clock>().Now();
    file->WriteLine(LogHeaderLine(DateTimeText(now, sys::Use<sys::LocaleFormats>().Current())));
    file->WriteLine(Memo1->Log().Text());
    file->Close();
    gui::ShowMessage("Лог сохранен: " + path);
  } catch (const std::exception& error) {
    // Any runtime error (a system error, out of memory) is reported like the
    // file's own. The file, if still open, is closed quietly as it goes out of
    // scope above, before the box is shown.
    gui::ShowMessage(std::string("Ошибка сохранения: ") + error.what());
  }
}
