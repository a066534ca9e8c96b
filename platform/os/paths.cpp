/*
 * Turns path texts with either slash and any letter case into paths that exist here, and lists
 * folders by wildcard. NativePath first tries QuickNativePath, which settles the common cases with
 * few file system calls, and falls back to a walk over the components. Both look for a differing
 * spelling with FindSpelling only after the exact name was not found. FindEntries builds on
 * NativePath for its folder, and FindFiles filters its result. Letter case is compared for ASCII
 * letters only.
 */
#include "platform/os/paths.h"

#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <memory>

#include "platform/os/error.h"

namespace platform::os {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EntryExists(const std::string& path) {
  struct stat info;
  // lstat looks at the entry itself, so a link whose target is missing still exists here.
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsFolderPath(const std::string& path) {
  struct stat info;
  // stat follows links, so a link to a folder counts as a folder.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Names in a folder (without "." and ".."); false when the folder cannot be read.
bool ReadFolderNames(const std::string& folder, std::vector<std::string>& names) {
  // An empty folder text stands for the working folder.
  DirHandle dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return FailWithErrno(errno);
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  return true;
}

// Stored spelling of a name in a folder when it differs only in letter case.
bool FindSpelling(const std::string& folder, const std::string& name, std::string& stored) {
  std::vector<std::string> names;
  if (!ReadFolderNames(folder, names)) return false;
  // readdir gives names in no set order; sorting makes the choice between "README" and "Readme"
  // the same each time.
  std::sort(names.begin(), names.end());
  for (const auto& candidate : names) {
    if (EqualsIgnoringCase(candidate, name)) {
      stored = candidate;
      return true;
    }
  }
  return false;
}

std::string WithForwardSlashes(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// Plain characters and "?" move both positions on. A "*" first stands for nothing, and after each
// mismatch it takes in one more character. For "aab" and "*ab", the first "a" fits, then "b" fails
// against "a"; the match restarts with starN 1 and finds "ab". Just the last "*" needs
// remembering, since giving an earlier one more characters cannot help.
bool MatchFrom(std::string_view name, std::string_view pattern) {
  // Iterative match with one backtrack point for the last "*".
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up; after any closing "*" are skipped, pattern left over means that it asked
  // for more.
  return p == pattern.size();
}

}  // namespace

// Bytes outside A to Z must be equal as they are, so accented letters in UTF-8 differ by case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

namespace {

// The native path of a path that names what exists, or a new entry of a
// folder that exists, as the walk below would give it: one look at the
// whole, or at its folder and one read of the folder, instead of a look at
// each part from the root (paths to a run's files are made by the hundred).
// Nothing for any other path, or one with "." or ".." parts or a closing "/".
std::optional<std::string> QuickNativePath(const std::string& text) {
  if (text.empty() || text.back() == '/') return std::nullopt;
  std::string plain = text[0] == '/' ? "/" : "";
  // Where the last component starts in plain: "/data//Run/a.txt" becomes "/data/Run/a.txt" with
  // lastPart 10, so the folder is "/data/Run/" with its slash.
  size_t lastPart = 0;
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = text.find('/', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view part(text.data() + pos, end - pos);
    if (part == "." || part == "..") return std::nullopt;
    if (!part.empty()) {
      if (!plain.empty() && plain.back() != '/') plain += '/';
      lastPart = plain.size();
      plain += part;
    }
    pos = end + 1;
  }
  if (EntryExists(plain)) return plain;
  const std::string folder = plain.substr(0, lastPart);
  // The folder itself may be spelled differently; that needs the walk in NativePath.
  if (!IsFolderPath(folder.empty() ? "." : folder)) return std::nullopt;
  std::string stored;
  if (FindSpelling(folder, plain.substr(lastPart), stored)) return folder + stored;
  return plain;
}

}  // namespace

// Walks from the left and keeps in result the part resolved so far, so each component is looked up
// in a folder that already has its stored spelling. "." and ".." are copied without a lookup.
std::string NativePath(std::string_view path) {
  const std::string text = WithForwardSlashes(path);
  if (std::optional<std::string> quick = QuickNativePath(text)) return *std::move(quick);
  std::string result;
  size_t pos = 0;
  if (!text.empty() && text[0] == '/') {
    result = "/";
    pos = 1;
  }
  bool resolving = true;
  while (pos <= text.size()) {
    size_t end = text.find('/', pos);
    if (end == std::string::npos) end = text.size();
    std::string component = text.substr(pos, end - pos);
    if (!component.empty()) {
      std::string candidate = result + component;
      if (resolving && component != "." && component != ".." && !EntryExists(candidate)) {
        std::string stored;
        if (IsFolderPath(result.empty() ? "." : result) && FindSpelling(result, component, stored)) {
          candidate = result + stored;
        } else {
          // From here on the remaining components are appended as given, without asking the file
          // system.
          resolving = false;  // nothing below a missing entry can exist
        }
      }
      result = candidate;
    }
    // Runs of slashes become one, and a closing slash is kept; FindEntries counts on that when it
    // joins folder and name.
    if (end < text.size() && (result.empty() || result.back() != '/')) result += '/';
    pos = end + 1;
  }
  return result;
}

std::string AddTrailingSeparator(std::string_view folder) {
  if (folder.empty()) return {};
  std::string text = WithForwardSlashes(folder);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text != "/") text += '/';
  return text;
}

std::string FileNamePart(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderPart(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : WithForwardSlashes(path.substr(0, slash + 1));
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // As an ordinary pattern this would ask for a dot in the name.
  if (pattern == "*.*") return true;
  return MatchFrom(name, pattern);
}

std::vector<FoundEntry> FindEntries(std::string_view pathPattern) {
  const std::string folder = NativePath(FolderPart(pathPattern));
  const std::string pattern = FileNamePart(pathPattern);
  std::vector<std::string> names;
  std::vector<FoundEntry> found;
  if (!ReadFolderNames(folder, names)) return found;
  for (auto& name : names) {
    if (MatchesWildcard(name, pattern)) found.push_back({name, IsFolderPath(folder + name)});
  }
  // Names that differ only in letter case compare as equal here, so their order among each other
  // is not fixed.
  std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
  });
  return found;
}

std::vector<std::string> FindFiles(std::string_view pathPattern) {
  std::vector<std::string> files;
  for (auto& entry : FindEntries(pathPattern)) {
    if (!entry.isFolder) files.push_back(std::move(entry.name));
  }
  return files;
}

std::string ExecutablePath() {
  std::error_code error;
  // /proc/self/exe is a link to the running program's file; the error_code form reports a failure
  // without throwing.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : executable.string();
}

}  // namespace platform::os
