/*
 * Keeps a tree of keys as a flat list in a text file and turns each public call into one pass over
 * that file; a Registry object holds nothing but the file's path. Reads go through Load, which
 * decodes the file into StoredKeys, and then search that list. Writes and deletions hand a change
 * function to Update, which parses the bytes, applies the change and formats the whole list again.
 * Parent and child are told only from the path text, so key arguments pass through NormalKeyPath
 * before they are compared. Failures set by Fail reach the caller as false, an empty optional or
 * an empty list.
 */
#include "platform/os/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/os/atomic_file.h"
#include "platform/os/error.h"
#include "platform/os/paths.h"
#include "platform/os/user_folders.h"

namespace platform::os {

namespace {

// Parse compares the whole first line with this text, so changing it makes existing files fail to
// load.
constexpr std::string_view kHeader = "VELCOR REGISTRY 1";

struct StoredValue {
  std::string name;
  RegistryType type = RegistryType::String;
  std::string data;  // bytes; a string without its closing NUL
};

struct StoredKey {
  std::string path;  // components joined by "\"
  std::vector<StoredValue> values;
};

// The file: a header line, then per key "K <path>" followed by its "V <type> <name> <data>"
// lines. Texts are written with a leading "'" and every byte below "!", "%", "'" and DEL
// as "%XX", so that empty texts and any byte survive.
using StoredKeys = std::vector<StoredKey>;

// A space is escaped too, which lets SplitFields cut a line at spaces: "a b%" becomes "'a%20b%25".
// The loop variable is unsigned so that bytes from 0x80 up are copied through and do not compare
// as below a space.
std::string EncodeField(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "'";
  for (unsigned char c : text) {
    if (c <= ' ' || c == '%' || c == '\'' || c == 0x7f) {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Undoes EncodeField and accepts only upper-case hex digits. On failure text may hold the part
// decoded so far, and no error is set here; Parse does that.
bool DecodeField(std::string_view field, std::string& text) {
  if (field.empty() || field[0] != '\'') return false;
  text.clear();
  for (size_t i = 1; i < field.size(); ++i) {
    if (field[i] != '%') {
      text += field[i];
      continue;
    }
    // Both digits must lie inside the field: "'%41" has size 4 and passes at i = 1, while "'%4"
    // has size 3 and is refused.
    if (i + 2 >= field.size()) return false;
    unsigned value = 0;
    for (size_t j = i + 1; j <= i + 2; ++j) {
      char c = field[j];
      value <<= 4;
      if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
      else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
      else return false;
    }
    text += static_cast<char>(value);
    i += 2;
  }
  return true;
}

// Two spaces in a row, or one at the end, give an empty field, so the exact field counts in Parse
// reject such a line. The result has at least one field even for an empty line, and the views
// point into the caller's line.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos <= line.size()) {
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(pos, end - pos));
    pos = end + 1;
  }
  return fields;
}

// Empty input means no keys yet and succeeds. Anything else must match the format exactly, since
// one bad line fails the whole file; keys may then be partly filled and must not be used.
bool Parse(const std::string& bytes, StoredKeys& keys) {
  keys.clear();
  if (bytes.empty()) return true;
  std::istringstream lines(bytes);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return Fail(kGeneralFailure);
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    auto fields = SplitFields(line);
    if (fields[0] == "K" && fields.size() == 2) {
      keys.emplace_back();
      if (!DecodeField(fields[1], keys.back().path)) return Fail(kGeneralFailure);
    } else if (fields[0] == "V" && fields.size() == 4 && !keys.empty()) {
      StoredValue value;
      // Text that is not a number gives 0 here, which the next check refuses along with unknown
      // types.
      const int type = std::atoi(std::string(fields[1]).c_str());
      if (type != 1 && type != 3 && type != 4) return Fail(kGeneralFailure);
      value.type = static_cast<RegistryType>(type);
      if (!DecodeField(fields[2], value.name) || !DecodeField(fields[3], value.data)) return Fail(kGeneralFailure);
      keys.back().values.push_back(std::move(value));
    } else {
      return Fail(kGeneralFailure);
    }
  }
  return true;
}

std::string Format(const StoredKeys& keys) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& key : keys) {
    out += "K " + EncodeField(key.path) + '\n';
    for (const auto& value : key.values) {
      // The numeric value of RegistryType goes into the file, so renumbering the enum would change
      // the meaning of stored values.
      out += "V " + std::to_string(static_cast<int>(value.type)) + ' ' + EncodeField(value.name) + ' ' +
             EncodeField(value.data) + '\n';
    }
  }
  return out;
}

// "\Software\\Quom\" -> "Software\Quom".
std::string NormalKeyPath(std::string_view key) {
  std::string path;
  size_t pos = 0;
  while (pos <= key.size()) {
    size_t end = key.find('\\', pos);
    if (end == std::string_view::npos) end = key.size();
    if (end > pos) {
      if (!path.empty()) path += '\\';
      path += key.substr(pos, end - pos);
    }
    pos = end + 1;
  }
  return path;
}

// The pointer leads into the vector and is good only until keys are added or removed.
StoredKey* FindKey(StoredKeys& keys, std::string_view path) {
  for (auto& key : keys) {
    if (EqualsIgnoringCase(key.path, path)) return &key;
  }
  return nullptr;
}

StoredValue* FindValue(StoredKey& key, std::string_view name) {
  for (auto& value : key.values) {
    if (EqualsIgnoringCase(value.name, name)) return &value;
  }
  return nullptr;
}

// The key, created with its missing parents (which keep the spelling of existing ones).
StoredKey& EnsureKey(StoredKeys& keys, const std::string& path) {
  // Each pass handles one longer prefix: "Software\Quom" ensures "Software", then "Software\Quom".
  // The key is looked up afresh each time because push_back may move the earlier ones. The path
  // must not be empty, or a key without a name would be added; callers check this first.
  size_t pos = 0;
  StoredKey* key = nullptr;
  while (pos <= path.size()) {
    size_t end = path.find('\\', pos);
    if (end == std::string::npos) end = path.size();
    const std::string prefix = path.substr(0, end);
    key = FindKey(keys, prefix);
    if (!key) {
      keys.push_back({prefix, {}});
      key = &keys.back();
    }
    pos = end + 1;
  }
  return *key;
}

// The separator test keeps siblings apart: "Software\Quom" is below "Software", "Software2\Quom"
// is not. The size test comes first, as it guards the index and demands at least one character
// after the separator.
bool IsBelow(std::string_view path, std::string_view parent) {
  return path.size() > parent.size() + 1 && path[parent.size()] == '\\' &&
         EqualsIgnoringCase(path.substr(0, parent.size()), parent);
}

std::string DefaultRegistryFile() {
  // A variable that is set but empty counts as unset.
  if (const char* chosen = std::getenv("VELCOR_REGISTRY_FILE"); chosen && *chosen) return chosen;
  const std::string config = UserConfigFolder();
  // The config folder must end with its separator, as the rest is simply appended. An empty result
  // is kept as the path, and Load and Update then fail with kPathNotFound.
  return config.empty() ? std::string() : config + "velcor/registry";
}

bool Load(const std::string& file, StoredKeys& keys) {
  if (file.empty()) return Fail(kPathNotFound);
  std::string bytes;
  return ReadWholeFile(NativePath(file), bytes) && Parse(bytes, keys);
}

// Applies a change to the stored keys under the file's lock.
template <typename Change>
bool Update(const std::string& file, Change change) {
  if (file.empty()) return Fail(kPathNotFound);
  const std::string nativePath = NativePath(file);
  const std::string folder = FolderPart(nativePath);
  if (!folder.empty()) {
    // Makes the parents from the top down, one for each slash after the first character, so the
    // last folder is made only when the text ends in a slash. The mkdir results are ignored
    // because folders usually exist already.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
      ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
  }
  // The bytes are replaced only after both the parse and the change succeed. A file that cannot be
  // parsed therefore makes the update fail and is not taken for an empty one.
  return UpdateFileLocked(nativePath, 0600, [&](std::string& bytes) {
    StoredKeys keys;
    if (!Parse(bytes, keys) || !change(keys)) return false;
    bytes = Format(keys);
    return true;
  });
}

// Overwriting keeps the value's place in the list and the spelling of its name, but may change its
// type.
bool WriteValue(const std::string& file, std::string_view key, std::string_view name, RegistryType type,
                std::string data) {
  const std::string path = NormalKeyPath(key);
  if (path.empty()) return Fail(kInvalidName);
  return Update(file, [&](StoredKeys& keys) {
    StoredKey& stored = EnsureKey(keys, path);
    if (StoredValue* value = FindValue(stored, name)) {
      value->type = type;
      // The data is moved out of the captured variable, so this change may run only once per call.
      value->data = std::move(data);
    } else {
      stored.values.push_back({std::string(name), type, std::move(data)});
    }
    return true;
  });
}

// Returns a copy, since the loaded keys go away with this call. A missing key and a missing value
// give the same error.
std::optional<StoredValue> ReadValue(const std::string& file, std::string_view key, std::string_view name) {
  StoredKeys keys;
  if (!Load(file, keys)) return std::nullopt;
  const StoredKey* stored = FindKey(keys, NormalKeyPath(key));
  if (!stored) {
    Fail(kFileNotFound);
    return std::nullopt;
  }
  for (const auto& value : stored->values) {
    if (EqualsIgnoringCase(value.name, name)) return value;
  }
  Fail(kFileNotFound);
  return std::nullopt;
}

}  // namespace

// The environment is consulted once, here; a later change of the variable does not affect an
// existing object.
Registry::Registry() : file_(DefaultRegistryFile()) {}

Registry::Registry(std::string file) : file_(std::move(file)) {}

// Succeeds for a key that is already there, leaving its values as they are.
bool Registry::CreateKey(std::string_view key) {
  const std::string path = NormalKeyPath(key);
  if (path.empty()) return Fail(kInvalidName);
  return Update(file_, [&](StoredKeys& keys) {
    EnsureKey(keys, path);
    return true;
  });
}

// False also covers a file that could not be loaded.
bool Registry::KeyExists(std::string_view key) const {
  StoredKeys keys;
  return Load(file_, keys) && FindKey(keys, NormalKeyPath(key)) != nullptr;
}

bool Registry::DeleteKey(std::string_view key) {
  const std::string path = NormalKeyPath(key);
  return Update(file_, [&](StoredKeys& keys) {
    // An empty path is refused here, so the whole tree cannot be deleted through its root.
    if (path.empty() || !FindKey(keys, path)) return Fail(kFileNotFound);
    // Subkeys must go with their parent, because EnsureKey keeps the rule that a stored key has
    // its parents stored as well.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](const StoredKey& stored) {
                                return EqualsIgnoringCase(stored.path, path) || IsBelow(stored.path, path);
                              }),
               keys.end());
    return true;
  });
}

bool Registry::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  return WriteValue(file_, key, name, RegistryType::String, std::string(value));
}

bool Registry::WriteDWord(std::string_view key, std::string_view name, std::uint32_t value) {
  std::string data(4, '\0');
  // The lowest byte goes first whatever the machine's byte order: 258 is stored as 02 01 00 00.
  // ReadDWord relies on this order.
  for (int i = 0; i < 4; ++i) data[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
  return WriteValue(file_, key, name, RegistryType::DWord, std::move(data));
}

bool Registry::WriteBinary(std::string_view key, std::string_view name, const std::vector<std::uint8_t>& value) {
  return WriteValue(file_, key, name, RegistryType::Binary, std::string(value.begin(), value.end()));
}

std::optional<std::string> Registry::ReadString(std::string_view key, std::string_view name) const {
  auto value = ReadValue(file_, key, name);
  if (!value) return std::nullopt;
  if (value->type != RegistryType::String) {
    Fail(kDatatypeMismatch);
    return std::nullopt;
  }
  // Cuts at the first NUL, if there is one; without it find gives npos and the whole text is
  // returned.
  return value->data.substr(0, value->data.find('\0'));
}

std::optional<std::uint32_t> Registry::ReadDWord(std::string_view key, std::string_view name) const {
  auto value = ReadValue(file_, key, name);
  if (!value) return std::nullopt;
  if (value->type != RegistryType::DWord || value->data.size() != 4) {
    Fail(kDatatypeMismatch);
    return std::nullopt;
  }
  std::uint32_t result = 0;
  // Starts from the highest byte. The cast to unsigned char matters: a negative char would be
  // sign-extended and overwrite the upper bits.
  for (int i = 3; i >= 0; --i) result = (result << 8) | static_cast<unsigned char>(value->data[static_cast<size_t>(i)]);
  return result;
}

std::optional<std::vector<std::uint8_t>> Registry::ReadBinary(std::string_view key, std::string_view name) const {
  auto value = ReadValue(file_, key, name);
  if (!value) return std::nullopt;
  if (value->type != RegistryType::Binary) {
    Fail(kDatatypeMismatch);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(value->data.begin(), value->data.end());
}

std::optional<RegistryValueInfo> Registry::QueryValue(std::string_view key, std::string_view name) const {
  auto value = ReadValue(file_, key, name);
  if (!value) return std::nullopt;
  // "abc" counts 4 and an empty string 1. Bytes after an embedded NUL are counted too, although
  // ReadString does not return them.
  const size_t size = value->data.size() + (value->type == RegistryType::String ? 1 : 0);
  return RegistryValueInfo{value->type, static_cast<std::uint32_t>(size)};
}

// The key stays, even when its last value is removed.
bool Registry::DeleteValue(std::string_view key, std::string_view name) {
  const std::string path = NormalKeyPath(key);
  return Update(file_, [&](StoredKeys& keys) {
    StoredKey* stored = FindKey(keys, path);
    if (!stored || !FindValue(*stored, name)) return Fail(kFileNotFound);
    auto& values = stored->values;
    values.erase(std::remove_if(values.begin(), values.end(),
                                [&](const StoredValue& value) { return EqualsIgnoringCase(value.name, name); }),
                 values.end());
    return true;
  });
}

std::vector<std::string> Registry::ValueNames(std::string_view key) const {
  std::vector<std::string> names;
  StoredKeys keys;
  // A load failure gives the same empty list as a key without values.
  if (!Load(file_, keys)) return names;
  if (const StoredKey* stored = FindKey(keys, NormalKeyPath(key))) {
    for (const auto& value : stored->values) names.push_back(value.name);
  }
  return names;
}

std::vector<std::string> Registry::SubkeyNames(std::string_view key) const {
  std::vector<std::string> names;
  StoredKeys keys;
  if (!Load(file_, keys)) return names;
  const std::string parent = NormalKeyPath(key);
  for (const auto& stored : keys) {
    // A direct child has no further separator after the parent's. For "Software" the search starts
    // at index 9, so "Software\Quom" counts and "Software\Quom\Velcor" does not. With an empty
    // parent, the top-level keys are listed.
    const bool child = parent.empty() ? stored.path.find('\\') == std::string::npos
                                      : IsBelow(stored.path, parent) &&
                                            stored.path.find('\\', parent.size() + 1) == std::string::npos;
    if (child) names.push_back(parent.empty() ? stored.path : stored.path.substr(parent.size() + 1));
  }
  return names;
}

}  // namespace platform::os
