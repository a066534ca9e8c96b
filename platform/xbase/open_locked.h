#pragma once
// Opening a table or index file with the lock of its open mode. The locks are
// those of the held files of platform/os (flock): an exclusive open holds the
// file as a held file does, a shared open keeps a shared lock, so a shared or
// exclusive open, a delete or a replace by another program is refused as on Windows.

#include <string>

namespace platform::xbase {

enum class OpenMode;

// Returns the descriptor; throws TableInUseError when the mode is refused,
// XBaseError when the file cannot be opened.
int OpenLocked(const std::string& nativePath, int flags, OpenMode mode);

// What a user is told when the file could not be opened for the errno: a file
// that could not be created in a folder that refuses writing names the file and
// says the folder is read-only (EROFS, or EACCES for a file not yet there).
std::string OpenFailureText(const std::string& nativePath, int errnum);
// "Cannot <action> <file>: the folder <folder> is read-only".
std::string ReadOnlyFolderText(const std::string& action, const std::string& nativePath);

}  // namespace platform::xbase
