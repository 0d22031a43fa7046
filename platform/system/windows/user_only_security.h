#pragma once
// Rights for a new file that let the current user alone at it: one entry that
// grants the user full access, and none inherited from the folder. A file in a
// shared TEMP (C:\Temp, say) would otherwise take the folder's rights, under
// which other users may read it or write into it.
#include <windows.h>

#include <vector>

namespace sys::windows {

class UserOnlySecurity {
 public:
  UserOnlySecurity();
  UserOnlySecurity(const UserOnlySecurity&) = delete;
  UserOnlySecurity& operator=(const UserOnlySecurity&) = delete;

  // For CreateFileW; nullptr when the user or the rights could not be had.
  SECURITY_ATTRIBUTES* Attributes() { return valid_ ? &attributes_ : nullptr; }

 private:
  std::vector<DWORD> user_;  // TOKEN_USER and the SID it points into
  std::vector<DWORD> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  bool valid_ = false;
};

}  // namespace sys::windows
