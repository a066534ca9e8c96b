#include "platform/os/file_rights.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::os {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr mode_t kReadWrite = 6;

RightsKept Refused(std::string what, int errnum) { return RightsKept{false, std::move(what), errnum, {}, {}}; }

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

// One entry of an access ACL (the system's form: a 4-byte version, then tag,
// rights and id, little-endian); a file without one has the three of its mode.
struct AclEntry {
  enum Tag : std::uint16_t {
    kOwner = 0x01,
    kUser = 0x02,
    kOwningGroup = 0x04,
    kGroup = 0x08,
    kMask = 0x10,
    kOthers = 0x20
  };
  std::uint16_t tag;
  mode_t rights;
  std::uint32_t id;
};

std::vector<AclEntry> EntriesOf(const std::vector<char>& acl, mode_t mode) {
  if (acl.empty())
    return {{AclEntry::kOwner, (mode >> 6) & 7, 0},
            {AclEntry::kOwningGroup, (mode >> 3) & 7, 0},
            {AclEntry::kOthers, mode & 7, 0}};
  const auto number = [&](std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
      value = (value << 8) | static_cast<unsigned char>(acl[at + static_cast<std::size_t>(i)]);
    return value;
  };
  std::vector<AclEntry> entries;
  for (std::size_t at = 4; at + 8 <= acl.size(); at += 8)
    entries.push_back(
        {static_cast<std::uint16_t>(number(at, 2)), static_cast<mode_t>(number(at + 2, 2) & 7), number(at + 4, 4)});
  return entries;
}

struct Account {
  std::string name;
  gid_t group;
};

// A user's name and primary group in the user database; none for a user it lacks.
std::optional<Account> AccountOf(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(4096);
  while (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (!found) return std::nullopt;
  return Account{entry.pw_name, entry.pw_gid};
}

std::string GroupText(gid_t group) {
  ::group entry{};
  ::group* found = nullptr;
  std::vector<char> buffer(4096);
  while (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  return found ? std::string(entry.gr_name) + " (" + std::to_string(group) + ")" : std::to_string(group);
}

// The groups of a user as the user database gives them; none for a user it lacks.
std::optional<std::vector<gid_t>> GroupsOf(uid_t user) {
  const std::optional<Account> account = AccountOf(user);
  if (!account) return std::nullopt;
  std::vector<gid_t> groups(32);
  for (int tries = 0; tries < 4; ++tries) {
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(account->name.c_str(), account->group, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    groups.resize(static_cast<std::size_t>(count) + 32);
  }
  return std::vector<gid_t>{account->group};
}

std::string RightsText(mode_t rights) {
  rights &= kReadWrite;
  return rights == kReadWrite ? "read and write" : rights == 4 ? "read" : rights == 2 ? "write" : "no rights";
}

bool IsGroupEntry(const AclEntry& entry) {
  return entry.tag == AclEntry::kOwningGroup || entry.tag == AclEntry::kGroup;
}

// Why the owner of a file, were it no longer the owner, would lose rights it
// has; nothing where it keeps them. Read as the system reads an access ACL:
// its own entry; else the best of the group entries it is a member of; else
// the others' rights.
std::string OwnerLoses(const struct stat& file, const std::vector<AclEntry>& entries) {
  mode_t need = 0, mask = 7, others = 0;
  const AclEntry* named = nullptr;
  for (const AclEntry& entry : entries) {
    if (entry.tag == AclEntry::kOwner) need = entry.rights & kReadWrite;
    if (entry.tag == AclEntry::kMask) mask = entry.rights;
    if (entry.tag == AclEntry::kOthers) others = entry.rights;
    if (entry.tag == AclEntry::kUser && entry.id == file.st_uid) named = &entry;
  }
  if (need == 0 || file.st_uid == 0) return {};  // root reads and writes whatever its rights
  const std::string owner = UserName(file.st_uid);
  const auto groupOf = [&](const AclEntry& entry) {
    return entry.tag == AclEntry::kOwningGroup ? file.st_gid : entry.id;
  };
  mode_t after = others;
  std::string because;
  const std::optional<std::vector<gid_t>> groups = GroupsOf(file.st_uid);
  if (named) {
    after = named->rights & mask;
    because = "its access control list gives " + owner + (after & kReadWrite ? " only " : " ") + RightsText(after);
  } else if (!groups) {
    // Any of its group entries may be the one the owner reaches it through.
    for (const AclEntry& entry : entries)
      if (IsGroupEntry(entry)) after &= entry.rights & mask;
    because = owner + " has no account here, so its groups are unknown";
  } else {
    const AclEntry* best = nullptr;
    for (const AclEntry& entry : entries) {
      if (!IsGroupEntry(entry) || std::find(groups->begin(), groups->end(), groupOf(entry)) == groups->end()) continue;
      if (!best || ((entry.rights & mask & need) == need && (best->rights & mask & need) != need)) best = &entry;
    }
    if (best) {
      after = best->rights & mask;
      because = std::string("as a member of ") + (best->tag == AclEntry::kOwningGroup ? "its group " : "the group ") +
                GroupText(groupOf(*best)) + ", which may " +
                (after & kReadWrite ? "only " + RightsText(after) : std::string("not read or write")) + " it";
    } else {
      because = owner + " is not in its group " + GroupText(file.st_gid);
    }
  }
  if ((after & need) == need) return {};
  const mode_t lost = need & ~after;
  const std::string who = owner.rfind("user ", 0) == 0 ? owner : owner + " (user " + std::to_string(file.st_uid) + ")";
  return "the owner " + who + " could then no longer " + (lost == kReadWrite ? "read or write" : RightsText(lost)) +
         " it (" + because + ")";
}

}  // namespace

std::string UserName(uid_t user) {
  const std::optional<Account> account = AccountOf(user);
  return account ? account->name : "user " + std::to_string(user);
}

RightsKept KeepRights(int from, int to) {
  struct stat old;
  if (::fstat(from, &old) != 0) return Refused("the owner and rights", errno);
  std::vector<char> acl;
  if (!ReadAcl(from, acl)) return Refused("the access control list", errno);
  if (::fchown(to, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) return Refused("the owner " + std::to_string(old.st_uid), errno);
    // Only root may give the new file to the owner: it stays the caller's, and
    // the owner must keep what it had as one of the others. (The caller's own
    // file: its group is what may not be set.)
    const std::vector<AclEntry> entries = EntriesOf(acl, old.st_mode);
    const std::string loses = old.st_uid == ::geteuid() ? std::string() : OwnerLoses(old, entries);
    if (!loses.empty()) {
      RightsKept refused = Refused("the owner " + std::to_string(old.st_uid), EPERM);
      refused.ownerLoses = "the new file would belong to " + UserName(::geteuid()) + ", and " + loses;
      const std::optional<std::vector<gid_t>> groups = GroupsOf(old.st_uid);
      const bool ownerInGroup = groups && std::find(groups->begin(), groups->end(), old.st_gid) != groups->end();
      refused.whoMay = ownerInGroup ? UserName(old.st_uid) + " or an administrator" : "an administrator";
      return refused;
    }
    if (::fchown(to, static_cast<uid_t>(-1), old.st_gid) != 0)
      return Refused("the group " + std::to_string(old.st_gid), errno);
  }
  // None on the old file: none from the folder's default ACL either.
  const bool aclKept = acl.empty() ? ::fremovexattr(to, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP
                                   : ::fsetxattr(to, kAccessAcl, acl.data(), acl.size(), 0) == 0;
  if (!aclKept) return Refused("the access control list", errno);
  // The mode last: a change of owner clears the set-group-ID bit.
  if (::fchmod(to, old.st_mode & 07777) != 0) return Refused("the mode", errno);
  return {};
}

}  // namespace platform::os
