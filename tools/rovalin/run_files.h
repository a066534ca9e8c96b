#pragma once
// The files a run writes, measured while it runs: how many bytes the files
// written since a moment hold, and why a file could not be written.

#include <filesystem>
#include <string>

namespace rovalin {

// The bytes of the current folder's files written since `since`.
long long BytesWrittenSince(std::filesystem::file_time_type since);

// Why a write failed, from its errno: the file-size limit or a full disk;
// empty for any other error.
std::string WriteStopReason(int error);

// "the disk is full" when the current folder's disk has (nearly) no room
// left for a writer that is not the administrator; empty otherwise.
std::string FullDiskReason();

}  // namespace rovalin
