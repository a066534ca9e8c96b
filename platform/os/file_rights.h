#pragma once
// The owner, group, mode and access control list that a file rewritten whole
// (a new file renamed over it) must keep, so that the users who shared it
// still can. Internal to the platform layers.

#include <string>

namespace platform::os {

// What KeepRights could not give the new file.
struct RightsKept {
  bool kept = true;
  std::string what;  // "the group 2000", "the owner 1001", "the access control list"
  int errnum = 0;
};

// Gives the new file `to` the owner, group, mode and ACL of the file `from` it
// replaces. A login that may not set the owner (only root may give a file away)
// keeps the new file as its own where the owner's rights are also the group's,
// so the owner reaches it as before through the group; elsewhere, and where the
// group or ACL cannot be set, nothing is kept and the answer says what.
RightsKept KeepRights(int from, int to);

}  // namespace platform::os
