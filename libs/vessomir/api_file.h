#pragma once
// A binary file opened with the Win32 access, share and disposition numbers,
// over POSIX files. A write open that shares no writing holds the file as
// platform/os holds files, so no other program replaces or deletes it meanwhile.
// Failures record the Win32 code (2 missing, 5 denied, 32 held, 38 end of file).

#include <cstdint>
#include <string>

#include "libs/vessomir/qz_file.h"

namespace vessomir {

inline constexpr std::uint32_t GENERIC_READ = 0x80000000u;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;
inline constexpr std::uint32_t FILE_SHARE_READ = 1;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 2;
inline constexpr std::uint32_t CREATE_NEW = 1;
inline constexpr std::uint32_t CREATE_ALWAYS = 2;
inline constexpr std::uint32_t OPEN_EXISTING = 3;
inline constexpr std::uint32_t OPEN_ALWAYS = 4;
inline constexpr std::uint32_t TRUNCATE_EXISTING = 5;
inline constexpr std::uint32_t ERROR_HANDLE_EOF = 38;

class APIFile : public QZFile {
 public:
  APIFile(const std::string& path, std::uint32_t desiredAccess, std::uint32_t shareMode,
          std::uint32_t creationDisposition);
  ~APIFile() override;
  APIFile(APIFile&& other) noexcept = default;
  APIFile& operator=(APIFile&& other) noexcept;

  std::uint32_t CurOffset() override;
  int Eof() override;
  int IsEmpty() override;
  int SeekTo(std::int32_t position) override;
  int SeekToEnd() override;

  // 1 when a search for the path (wildcards allowed, letter case ignored) finds an entry.
  static int Exists(const std::string& path);
  // Copies the file to its backup name (".bak" in place of an extension of at most
  // three characters, else added); 0 on success, else the error code.
  static int createBak(const std::string& path);
  static std::string backupName(const std::string& path);
  // 1 when the file or its folder cannot be written; a bare name is in the current folder.
  static int isReadOnly(const std::string& path);

 private:
  int read(void* buffer, std::uint32_t count) override;
  int write(const void* buffer, std::uint32_t count) override;
  void closeHandle() override;
  int fail(int code);
  void reportFailure();
};

}  // namespace vessomir
