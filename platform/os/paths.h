#pragma once
// Path texts with Windows semantics: "\" separates like "/", and an existing
// file or folder is found whatever the letter case of the name asked for.

#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// The path to open on this system for a path text: every "\" becomes "/", and each
// component that names an existing entry in a differently cased spelling takes the
// stored spelling. Components that do not exist keep the spelling given, so the
// result also serves to create a file. An exact match wins over other spellings;
// among several others the first in byte order is taken.
std::string NativePath(std::string_view path);

// The folder text with exactly one trailing "/" ("\" read as "/"); the empty text stays empty.
std::string AddTrailingSeparator(std::string_view folder);

// Full path of the running program's executable file; empty when it cannot be told.
std::string ExecutablePath();

// Name part of a path text (after the last "/" or "\").
std::string FileNamePart(std::string_view path);
// Folder part of a path text with its trailing separator; empty when there is none.
std::string FolderPart(std::string_view path);

// Windows wildcard match of a file name, letter case ignored: "*" any run, "?" one
// character; "*.*" matches every name, also one without a dot.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

struct FoundEntry {
  std::string name;  // as stored
  bool isFolder = false;
};

// Entries of a folder whose names match the pattern of the path's last component,
// e.g. "/data/*.USR"; "." and ".." are never listed. Sorted by name, letter case ignored.
// An empty list also for a missing folder (LastError then tells).
std::vector<FoundEntry> FindEntries(std::string_view pathPattern);
// Only the files (no folders) of FindEntries, by name.
std::vector<std::string> FindFiles(std::string_view pathPattern);

}  // namespace platform::os
