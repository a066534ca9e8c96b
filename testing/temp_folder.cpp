/*
 * Makes a uniquely named folder that is removed with its object, and reads and writes whole files
 * as exact bytes, throwing std::runtime_error when a file cannot be opened.
 */
#include "testing/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace velcor::testing {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a null character.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder from " + pattern);
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  // Being set is enough; even an empty value keeps the folder.
  if (std::getenv("VELCOR_KEEP_TEST_FOLDERS")) {
    std::cerr << "kept test folder " << path_ << "\n";
    return;
  }
  // With an error code remove_all reports failure without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  WriteFileBytes(path_ / name, bytes);
}

std::string TempFolder::Read(const std::string& name) const { return ReadFileBytes(path_ / name); }

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  // A bare file name has no parent to create; "a/b.txt" creates "a" first.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velcor::testing
