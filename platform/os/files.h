#pragma once
// Files and folders with Windows semantics. Every path text goes through
// NativePath (paths.h): "\" separates, and existing names are found whatever
// their letter case. Operations answer false on failure with the Win32 code in
// LastError (error.h); none answers true after a failure.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::os {

using FileTime = std::chrono::system_clock::time_point;

bool FileExists(std::string_view path);    // an existing file, not a folder
bool FolderExists(std::string_view path);  // an existing folder
bool PathExists(std::string_view path);    // either

// Copies a file with its last-write time and read-only attribute, as Windows does.
// An existing target is replaced unless failIfExists (then error 80); a read-only
// target is refused (5), and so is a target that a program holds (32). The target
// appears complete or not at all.
bool CopyFile(std::string_view source, std::string_view target, bool failIfExists);

// Renames or moves a file or folder. An existing target is refused (183) unless it is
// the same entry spelled in another letter case; a held file is refused (32).
bool RenameFile(std::string_view from, std::string_view to);

// Renames a file over another in one step (the target is never missing on the
// way): an existing target is replaced unless it is a folder or read-only (5) or
// a program holds it (32); a held source is refused (32).
bool MoveFileReplacing(std::string_view from, std::string_view to);

// Deletes a file unless a program (this one included) holds it (32), it is read-only (5),
// it is missing (2) or it is a folder (5).
bool DeleteFile(std::string_view path);

bool CreateFolder(std::string_view path);   // one level; an existing entry is 183, a missing parent 3
bool CreateFolders(std::string_view path);  // with every missing parent; true when it exists afterwards
bool RemoveFolder(std::string_view path);   // an empty folder only

std::optional<FileTime> GetFileWriteTime(std::string_view path);
bool SetFileWriteTime(std::string_view path, FileTime time);

std::optional<std::uint64_t> FileSize(std::string_view path);

// The room left on the folder's disk for a writer that is not the administrator
// (GetDiskFreeSpaceEx's bytes available to the caller).
std::optional<std::uint64_t> FreeDiskBytes(std::string_view folder);

// The read-only attribute is the owner's write permission: without it the file is read-only.
bool IsReadOnly(std::string_view path);
bool SetReadOnly(std::string_view path, bool readOnly);

}  // namespace platform::os
