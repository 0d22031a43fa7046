/*
 * Gives Windows its save folder, the folder that holds the running executable; it is found again
 * on each Path() call through the borrowed ExecutablePath, which must outlive the returned object.
 */
#include <string>

#include "platform/system/executable_path.h"
#include "platform/system/folder_of.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/save_folder.h"

namespace sys {
namespace {

// A portable program: the log lives beside Quorvane.exe.
class WindowsSaveFolder final : public SaveFolder {
 public:
  explicit WindowsSaveFolder(ExecutablePath& executable) : executable_(executable) {}
  // Nothing is cached, so each call reads the executable's path anew.
  std::string Path() override { return FolderOf(executable_.Path()); }

 private:
  ExecutablePath& executable_;
};

}  // namespace

std::unique_ptr<SaveFolder> MakePlatformSaveFolder(ExecutablePath& executable) {
  return std::make_unique<WindowsSaveFolder>(executable);
}

}  // namespace sys
