#pragma once
// The registry of the current user: keys as paths ("Software\Quom\Velcor"), each
// with its default (unnamed) value and named values of string, 32-bit and binary
// type, listed in the order they were first written. Key and value names are
// matched without regard to letter case and keep the spelling of their first
// writer; only "\" separates keys, so a value name may hold "/".
//
// Everything lives in one file, by default $XDG_CONFIG_HOME/velcor/registry
// (~/.config/velcor/registry, mode 0600), elsewhere through VELCOR_REGISTRY_FILE.
// Every change rereads the file under a lock and replaces it whole, so programs
// writing at once lose nothing; readers always see a complete file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

enum class RegistryType : std::uint32_t { String = 1, Binary = 3, DWord = 4 };

struct RegistryValueInfo {
  RegistryType type = RegistryType::String;
  std::uint32_t size = 0;  // bytes: a string counts its closing NUL
};

class Registry {
 public:
  Registry();  // the current user's
  explicit Registry(std::string file);

  const std::string& FilePath() const { return file_; }

  bool CreateKey(std::string_view key);  // with its missing parents
  bool KeyExists(std::string_view key) const;
  bool DeleteKey(std::string_view key);  // with its subkeys; a missing key is error 2

  // A value name "" is the key's default value. Writing creates the key.
  bool WriteString(std::string_view key, std::string_view name, std::string_view value);
  bool WriteDWord(std::string_view key, std::string_view name, std::uint32_t value);
  bool WriteBinary(std::string_view key, std::string_view name, const std::vector<std::uint8_t>& value);

  // Nothing when the value is missing or of another type.
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
  std::optional<std::uint32_t> ReadDWord(std::string_view key, std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view key, std::string_view name) const;
  std::optional<RegistryValueInfo> QueryValue(std::string_view key, std::string_view name) const;

  bool DeleteValue(std::string_view key, std::string_view name);  // a missing value is error 2

  std::vector<std::string> ValueNames(std::string_view key) const;   // "" for a set default value
  std::vector<std::string> SubkeyNames(std::string_view key) const;  // names, not paths

 private:
  std::string file_;
};

}  // namespace platform::os
