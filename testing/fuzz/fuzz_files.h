#pragma once
// What the fuzz targets share: a private folder for the files an input becomes,
// and a check that ends the run on a fault the harness looks for.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace velcor::fuzz {

// A folder of its own for this fuzzing process, made once and removed at exit.
struct OwnFolder {
  std::string path;
  ~OwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

inline const std::string& WorkFolder() {
  static const OwnFolder folder{[] {
    // Memory-backed when there is one: every input is written and read back as files.
    const char* base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/velcor-fuzz.XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }()};
  return folder.path;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fault the layer must never show (an endless walk, a lost record): reported as a crash.
[[noreturn]] inline void Fault(const char* what) {
  std::fprintf(stderr, "fuzz fault: %s\n", what);
  std::abort();
}

}  // namespace velcor::fuzz
