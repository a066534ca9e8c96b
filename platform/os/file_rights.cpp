#include "platform/os/file_rights.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform::os {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

RightsKept Refused(std::string what, int errnum) { return RightsKept{false, std::move(what), errnum}; }

// The access ACL of a file as the system stores it; empty when it has none.
bool ReadAcl(int fd, std::vector<char>& acl) {
  acl.clear();
  const ssize_t size = ::fgetxattr(fd, kAccessAcl, nullptr, 0);
  if (size < 0) return errno == ENODATA || errno == ENOTSUP;
  acl.resize(static_cast<std::size_t>(size));
  const ssize_t got = ::fgetxattr(fd, kAccessAcl, acl.data(), acl.size());
  if (got < 0) return false;
  acl.resize(static_cast<std::size_t>(got));
  return true;
}

}  // namespace

RightsKept KeepRights(int from, int to) {
  struct stat old;
  if (::fstat(from, &old) != 0) return Refused("the owner and rights", errno);
  if (::fchown(to, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) return Refused("the owner " + std::to_string(old.st_uid), errno);
    if (::fchown(to, static_cast<uid_t>(-1), old.st_gid) != 0)
      return Refused("the group " + std::to_string(old.st_gid), errno);
    const mode_t ownerRights = (old.st_mode >> 6) & 7, groupRights = (old.st_mode >> 3) & 7;
    if ((ownerRights & ~groupRights) != 0) return Refused("the owner " + std::to_string(old.st_uid), EPERM);
  }
  std::vector<char> acl;
  if (!ReadAcl(from, acl)) return Refused("the access control list", errno);
  // None on the old file: none from the folder's default ACL either.
  const bool aclKept = acl.empty() ? ::fremovexattr(to, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP
                                   : ::fsetxattr(to, kAccessAcl, acl.data(), acl.size(), 0) == 0;
  if (!aclKept) return Refused("the access control list", errno);
  // The mode last: a change of owner clears the set-group-ID bit.
  if (::fchmod(to, old.st_mode & 07777) != 0) return Refused("the mode", errno);
  return {};
}

}  // namespace platform::os
