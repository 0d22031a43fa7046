#include <string>

#include "platform/system/executable_path.h"
#include "platform/system/facility.h"
#include "platform/system/folder_of.h"
#include "platform/system/save_folder.h"

namespace sys {
namespace {

// A portable program: the log lives beside Quorvane.exe.
class WindowsSaveFolder final : public SaveFolder {
 public:
  std::string Path() override { return FolderOf(Use<ExecutablePath>().Path()); }
};

}  // namespace

SaveFolder& SaveFolder::Platform() {
  static WindowsSaveFolder instance;
  return instance;
}

}  // namespace sys
