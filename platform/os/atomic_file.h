#pragma once
// Small files rewritten whole, for the registry and INI files: a change is made
// under an exclusive lock of the file's folder, on a fresh read of the file, and
// lands through a temporary file renamed over it, so that readers never see half a
// file and two programs writing at once lose nothing. Internal to the platform
// layers.

#include <functional>
#include <string>
#include <vector>

namespace platform::os {

// Writes a new file beside the target through fill (false, with errno set, on failure)
// and renames it over the target; nothing of it is left behind after a failure.
// Where the file system allows it the file has no name while fill writes it
// (O_TMPFILE) and gets its temporary name once filled, so a run killed while
// filling leaves nothing; elsewhere it is named from the start.
bool ReplaceThroughTemp(const std::string& nativeTarget, const std::function<bool(int fd)>& fill);
// The same, keeping the new file open: returns its descriptor, or -1 with errno
// set. fill takes the locks the file needs, so that no program opens it under
// the target's name before its writer lets go (the tables' Pack and Zap).
int ReplaceThroughTempKeptOpen(const std::string& nativeTarget, const std::function<bool(int fd)>& fill);

// The mode of a temporary file made with its name (no unnamed files there)
// until its filler gives it its own: read for its owner alone.
inline constexpr int kUnfilledTempMode = 0400;

// Removes what a replace killed on the way left beside the target: its
// temporary files (".name.XXXXXX") that no writer holds locked and that bear
// the mark their writer leaves (leftByAReplace, given the file open for
// reading). The name alone is no proof: a user's ".T.DBF.backup" stays. Only
// for targets whose writers lock and mark their temporary file (the tables'
// Pack and Zap), called while the target is held exclusively.
void RemoveLeftoverTemps(const std::string& nativeTarget, const std::function<bool(int fd)>& leftByAReplace);

// Other names (hard links) of the file a path names, found in its folder or
// the folders beside it, up to wanted of them; it may have more elsewhere.
std::vector<std::string> OtherNamesNearby(const std::string& nativePath, std::size_t wanted);

// The file a path names in the end, through symbolic links; empty (errno set)
// when it cannot be found.
std::string ResolvedPath(const std::string& nativePath);

// Whole content of a file; a missing file reads as empty.
bool ReadWholeFile(const std::string& nativePath, std::string& bytes);

// Reads the file, lets change edit its content and writes the result back. change
// answers false to leave the file alone (its failure code set). A new file gets
// newFileMode; an existing one keeps its mode.
bool UpdateFileLocked(const std::string& nativePath, int newFileMode,
                      const std::function<bool(std::string&)>& change);

}  // namespace platform::os
