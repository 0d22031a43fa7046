/*
 * Builds, on construction, a security descriptor whose single entry gives the process's user full
 * file access and which inherits nothing. The descriptor points into the object's own ACL buffer,
 * so the attributes may be used only while the object lives.
 */
#include "platform/system/windows/user_only_security.h"

namespace sys::windows {
namespace {

// Words enough for BYTES (DWORD alignment, as TOKEN_USER and ACL want).
std::size_t Words(DWORD bytes) { return (bytes + sizeof(DWORD) - 1) / sizeof(DWORD); }

}  // namespace

UserOnlySecurity::UserOnlySecurity() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
  DWORD size = 0;
  // This call only reports the size needed; its expected failure is ignored.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  user_.resize(Words(size));
  const bool known = size > 0 && GetTokenInformation(token, TokenUser, user_.data(), size, &size);
  CloseHandle(token);
  if (!known) return;
  PSID user = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
  // The ACL header, plus one allow entry whose last DWORD is where the SID starts (hence the
  // subtraction), plus the SID itself.
  const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(user);
  acl_.resize(Words(aclSize));
  auto* acl = reinterpret_cast<ACL*>(acl_.data());
  // Each step runs only if the one before succeeded; a failure leaves valid_ false, so
  // Attributes() gives nullptr.
  valid_ = InitializeAcl(acl, aclSize, ACL_REVISION) && AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, user) &&
           InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
           SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  attributes_.nLength = sizeof attributes_;
  attributes_.lpSecurityDescriptor = &descriptor_;
  attributes_.bInheritHandle = FALSE;
}

}  // namespace sys::windows
