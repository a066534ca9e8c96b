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

// Why files of the run may have been cut short: a full disk, or a file of the
// current folder written since `since` that has reached the file-size limit
// of the system (a write that only partly fits is cut without a signal);
// empty when neither.
std::string RunFilesReason(std::filesystem::file_time_type since);

}  // namespace rovalin
