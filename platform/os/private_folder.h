#pragma once
// A folder that only its user may enter: programs are copied into such
// folders and run from there, so nobody else may place a file in them.

#include <string>

namespace platform::os {

// Creates the folder with its missing parents (mode 0700), then makes sure that
// it is a real folder (not a link) owned by this user, mode 0700. False, with
// the last error set, when it is another user's or cannot be made.
bool MakePrivateFolder(const std::string& folder);

}  // namespace platform::os
