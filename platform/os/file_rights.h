#pragma once
// The owner, group, mode and access control list that a file rewritten whole
// (a new file renamed over it) must keep, so that the users who shared it
// still can. Internal to the platform layers.

#include <sys/types.h>

#include <string>

namespace platform::os {

// What KeepRights could not give the new file.
struct RightsKept {
  bool kept = true;
  std::string what;  // "the group 2000", "the owner 1001", "the access control list"
  int errnum = 0;
  // Set where the new file would be the caller's and the owner would lose
  // rights it has: "the new file would belong to bin, and the owner sys (user
  // 3) could then no longer write it (sys is not in its group daemon (1))".
  std::string ownerLoses;
  // Who may then rewrite the file keeping its owner: "sys or an administrator",
  // or "an administrator" and what else would do.
  std::string whoMay;
};

// Gives the new file `to` the owner, group, mode and ACL of the file `from` it
// replaces. A login that may not set the owner (only root may give a file away)
// keeps the new file as its own only where the owner keeps reading and writing
// it as before through the group, the ACL or the others' rights (its groups as
// the user database gives them); elsewhere, and where the group or ACL cannot be
// set, nothing is kept and the answer says what.
RightsKept KeepRights(int from, int to);

// A user's name in the user database, or "user 1001" for one it lacks.
std::string UserName(uid_t user);

}  // namespace platform::os
