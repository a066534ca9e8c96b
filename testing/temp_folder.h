#pragma once
#include <filesystem>
#include <string>

namespace velcor::testing {

// A fresh folder under the system temporary folder, removed on destruction
// unless VELCOR_KEEP_TEST_FOLDERS is set (then its path is printed).
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "velcor-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Writes exact bytes into a file of the folder (sub-folders are created).
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace velcor::testing
