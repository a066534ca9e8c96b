#pragma once
// Files and folders by path text ("\" separates like "/"; patterns take
// Windows wildcards). Drives stand for the one file system of this system.

namespace vessomir {

// Free bytes on the file system that holds the drive's folder (any drive
// letter stands for the root folder); 0 when it cannot be asked. Above the
// largest 32-bit value the result stays at that value.
long GetDiskFree(unsigned char drive);
// The product of the three counts, held at the largest 32-bit value.
long DiskFreeBytes(unsigned long long freeClusters, unsigned long long bytesPerSector,
                   unsigned long long sectorsPerCluster);

// The current folder into a buffer of 260 bytes.
void GetCurDir(char* buffer);
// Makes `folder` the current folder; 1 on success. The second argument is unused.
int SelectDir(char* folder, void* unused);
// Splits `path` at its last separator: what stands before it, what follows it.
void SepDirFile(char* path, char* folder, char* file);

int ExistsFile(char* pattern);
// The sum of the sizes of the matching files in 32-bit arithmetic; 0 when none match.
long GetFileSize(char* pattern);
// 0 when `target` exists; else the bytes written (an "SZDD" source expanded)
// or a negative error code. The target is read-only when the source is.
long FileCopy(char* source, char* target);
// Deletes the files that match, skipping any that cannot be deleted.
void KillFile(char* pattern);

}  // namespace vessomir
