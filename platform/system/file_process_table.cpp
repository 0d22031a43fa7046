#include "platform/system/file_process_table.h"

#include <exception>
#include <utility>

#include "platform/system/output_file_name.h"

namespace sys {
namespace {

// The file made for the command, deleted on every way out of the listing, an
// error's included: it is ours, and nobody else would ever remove it.
class MadeFile {
 public:
  explicit MadeFile(FileProcessTable& table) : table_(table) {}
  ~MadeFile() {
    try {
      if (path_) table_.RemoveFile(*path_);
    } catch (...) {
      // The listing has its result already; a file that cannot go stays.
    }
  }
  MadeFile(const MadeFile&) = delete;
  MadeFile& operator=(const MadeFile&) = delete;

  std::optional<std::string>& path() { return path_; }

 private:
  FileProcessTable& table_;
  std::optional<std::string> path_;
};

}  // namespace

ListingResult FileProcessTable::List() {
  const ListingConventions& conventions = Conventions();
  const std::string folder = TempFolder([this](std::string_view name) { return Environment(name); },
                                        conventions.tempVariables, conventions.tempLastResort, conventions.separators);
  ListingResult result;
  result.command = conventions.command;
  result.unmarked = conventions.unmarked;
  MadeFile made(*this);
  try {
    // The file is ours before the command runs: a file already at some name is
    // never written into or deleted, and two copies of the program never meet.
    made.path() = CreateOutputFile(folder);
    if (!made.path()) return result;
    const std::string path = *made.path();
    const std::optional<int> exitCode = RunListing(path);
    if (!exitCode) return result;
    result.exitCode = *exitCode;
    result.end = ListingResult::End::Ran;
    if (!IsFile(path)) {
      // The command made no file: nothing of ours is there to delete.
      made.path().reset();
      return result;
    }
    // Any error while reading counts, not only the program's own.
    try {
      FileBytes file = ReadFile(path);
      result.bytes = std::move(file.bytes);
      if (file.failed) result.end = ListingResult::End::ReadFailed;
    } catch (...) {
      result.bytes.clear();
      result.end = ListingResult::End::ReadFailed;
    }
    return result;
  } catch (const std::exception& error) {
    // Any runtime error, not only the program's own class, ends the listing here.
    result.end = ListingResult::End::Error;
    result.failure = error.what();
    return result;
  }
}

}  // namespace sys
