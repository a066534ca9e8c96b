// Profile values of the message service, in the registry or an INI file.
#include "libs/vessomir/profile_values.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "libs/vessomir/classic_numbers.h"
#include "libs/vessomir/gmsg.h"
#include "platform/os/ini_file.h"
#include "platform/os/registry.h"

namespace vessomir {
namespace {

using platform::os::Registry;
using platform::os::RegistryType;
using Bytes = std::vector<std::uint8_t>;

// ReadIniText cuts to this many bytes whatever the INI read hands back.
constexpr std::size_t kIniTextRoom = 1023;

// Where one value lives, filled in by Begin. With dest "Software\Host" and section "Setup",
// keyPath gives "Software\Host\Setup"; the INI calls take the three parts separately.
struct ProfilePlace {
  std::string section;
  std::string key;
  std::string dest;
  std::string keyPath() const { return dest + "\\" + section; }
};

// Go means the place is complete, DeliverDefault that a name id did not load, LeaveOutput that the
// destination or the key is empty. Writers treat both of the last two as failure; readers must
// keep them apart, because only DeliverDefault touches the output.
enum class Start { Go, DeliverDefault, LeaveOutput };

// Loads the names (key first), then finds the destination.
Start Begin(const ProfileName& section, const ProfileName& key, const char* dest, ProfilePlace& place) {
  // This test comes before the one for the destination, so an id that does not load delivers the
  // default even when the destination is empty. A name given as text passes here even when empty:
  // an empty key is caught below, an empty section goes through.
  if (!key.resolve(place.key) || !section.resolve(place.section)) return Start::DeliverDefault;
  // Only null selects the default destination. An empty string is kept as given and ends in
  // LeaveOutput.
  place.dest = dest ? std::string(dest) : GMSG::getDestName();
  return place.dest.empty() || place.key.empty() ? Start::LeaveOutput : Start::Go;
}

bool InRegistry() { return GMSG::useRegistry() == 1; }

std::string PrintClassic(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string PrintClassic(const char* format, ...) {
  ClassicNumbers classic;
  // Longer output is cut by vsnprintf. The largest negative double has a sign, 309 digits and a
  // point, so 200 decimals still fit: 1 + 309 + 1 + 200 = 511 characters and the NUL.
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

// The bytes keep the machine's own order, and their number acts as the type check on reading: a
// float's 4 bytes are refused by a read that expects a double's 8. T has to be trivially copyable.
template <class T>
Bytes BytesOf(const T& value) {
  Bytes bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// 0x12345678 becomes 78 56 34 12. ReadFixedSize copies such bytes straight into a 32-bit number,
// which gives the value back on a little-endian machine.
Bytes LittleEndian(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

int SaveInRegistry(const ProfilePlace& place, RegistryType type, const Bytes& bytes) {
  Registry registry;
  switch (type) {
    case RegistryType::String:
      // The registry call takes the text without the closing NUL that TextBytes added, so the last
      // byte is dropped; the test for empty keeps the end from moving before the beginning.
      return registry.WriteString(place.keyPath(), place.key,
                                  std::string(bytes.begin(), bytes.end() - (bytes.empty() ? 0 : 1)))
                 ? 1
                 : 0;
    case RegistryType::DWord: {
      std::uint32_t value = 0;
      // Undoes LittleEndian by shifts, so 78 56 34 12 is 0x12345678 again. Missing bytes count as
      // zero and those after the fourth are ignored.
      for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
      return registry.WriteDWord(place.keyPath(), place.key, value) ? 1 : 0;
    }
    case RegistryType::Binary:
      return registry.WriteBinary(place.keyPath(), place.key, bytes) ? 1 : 0;
  }
  return 0;
}

struct RegistryValue {
  RegistryType type;
  Bytes bytes;  // a string with its closing NUL, a 32-bit value little-endian
};

// Asks for the type first, then uses the read call that fits it. No value comes back when the
// entry is missing, when the typed read fails or when the type has no case here, and callers treat
// these alike.
std::optional<RegistryValue> ReadRegistryValue(const ProfilePlace& place) {
  const Registry registry;
  const auto info = registry.QueryValue(place.keyPath(), place.key);
  if (!info) return std::nullopt;
  switch (info->type) {
    case RegistryType::String:
      if (const auto text = registry.ReadString(place.keyPath(), place.key)) {
        Bytes bytes(text->begin(), text->end());
        // The NUL counts in the size: "abc" gives 4 bytes.
        bytes.push_back(0);
        return RegistryValue{info->type, bytes};
      }
      break;
    case RegistryType::DWord:
      if (const auto value = registry.ReadDWord(place.keyPath(), place.key)) {
        return RegistryValue{info->type, LittleEndian(*value)};
      }
      break;
    case RegistryType::Binary:
      if (const auto bytes = registry.ReadBinary(place.keyPath(), place.key)) return RegistryValue{info->type, *bytes};
      break;
  }
  return std::nullopt;
}

// Copies a stored value of exactly sizeof(T) bytes into `out`.
template <class T>
int ReadFixedSize(const ProfilePlace& place, T& out) {
  const auto value = ReadRegistryValue(place);
  // On failure `out` is left alone, and ReadValue then puts the default in.
  if (!value || value->bytes.size() != sizeof(T)) return 0;
  std::memcpy(&out, value->bytes.data(), sizeof(T));
  return 1;
}

std::string ReadIniText(const ProfilePlace& place, const std::string& def) {
  std::string text = platform::os::ReadIniString(place.dest, place.section, place.key, def);
  if (text.size() > kIniTextRoom) text.resize(kIniTextRoom);
  return text;
}

// Registry mode, or byte values: the registry; otherwise the INI text.
int Write(const ProfileName& section, const ProfileName& key, const char* dest, RegistryType type,
          const Bytes& bytes, const std::optional<std::string>& iniText) {
  ProfilePlace place;
  // Nothing is written unless both names loaded and the destination and key are not empty.
  if (Begin(section, key, dest, place) != Start::Go) return 0;
  // Byte values come without an INI text, so they go to the registry in INI mode too, and `dest`
  // is then used as a registry path.
  if (InRegistry() || !iniText) return SaveInRegistry(place, type, bytes);
  return platform::os::WriteIniString(place.dest, place.section, place.key, *iniText) ? 1 : 0;
}

Bytes TextBytes(const std::string& text) {
  Bytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// Both forms are prepared before Write picks one: 2.5 as a double with 3 decimals is "2.500" for
// the INI file and 8 bytes for the registry. A negative `decimals` counts as not given, which
// printf turns into 6.
template <class Real>
int WriteReal(const ProfileName& section, const ProfileName& key, Real value, int decimals, const char* dest) {
  return Write(section, key, dest, RegistryType::Binary, BytesOf(value),
               PrintClassic("%.*f", decimals, static_cast<double>(value)));
}

// Reads at the found place with `read` (which gives the result); a failed
// read, or a name id that does not load, delivers the default.
template <class T, class Read>
int ReadValue(const ProfileName& section, const ProfileName& key, const char* dest, const T& def, T& out,
              Read read) {
  ProfilePlace place;
  const Start start = Begin(section, key, dest, place);
  if (start == Start::LeaveOutput) return 0;
  // `read` may write to `out` itself before giving 0, since the next line then overwrites it with
  // the default.
  const int result = start == Start::Go ? read(place) : 0;
  if (result == 0) out = def;
  return result;
}

template <class Real>
int GetReal(const ProfileName& section, const ProfileName& key, Real def, Real& out, const char* dest) {
  return ReadValue(section, key, dest, def, out, [&](const ProfilePlace& place) {
    if (InRegistry()) return ReadFixedSize(place, out);
    // In INI mode the default travels as text and is parsed back, so it keeps ten decimals: 0.1
    // goes in as "0.1000000000".
    const std::string text = ReadIniText(place, PrintClassic("%.10f", static_cast<double>(def)));
    if (!text.empty()) out = static_cast<Real>(ReadDouble(text.c_str()));
    // Success is the length of the text, not 1: "12.5" gives 4, so test for non-zero. An empty
    // text gives 0, and ReadValue delivers the unrounded default.
    return static_cast<int>(text.size());
  });
}

// Whole numbers live in 32 bits in the registry.
template <class Whole>
int GetWholeFromRegistry(const ProfilePlace& place, Whole& out) {
  // Reading through a 32-bit variable keeps the size test at 4 bytes even where `Whole` is a wider
  // unsigned long. The cast restores the sign for int: stored 0xFFFFFFFF gives -1 there and
  // 4294967295 as unsigned long.
  std::uint32_t stored = 0;
  if (!ReadFixedSize(place, stored)) return 0;
  out = static_cast<Whole>(stored);
  return 1;
}

}  // namespace

// A text name always succeeds, even when empty; only an id can fail.
bool ProfileName::resolve(std::string& out) const {
  if (!byId_) {
    out = text_;
    return true;
  }
  GMSG::getString(id_, out);
  return !out.empty();
}

int ProfileValueFamily::writeProfile(ProfileName section, ProfileName key, const std::string& value,
                                     const char* dest) {
  return Write(section, key, dest, RegistryType::String, TextBytes(value), value);
}

int ProfileValueFamily::writeProfile(ProfileName section, ProfileName key, const char* value, const char* dest) {
  // The explicit std::string selects the overload above; a plain const char* would make this
  // function call itself without end. Null is written as an empty text.
  return writeProfile(section, key, std::string(value ? value : ""), dest);
}

int ProfileValueFamily::writeProfile(ProfileName section, ProfileName key, double value, int decimals,
                                     const char* dest) {
  return WriteReal(section, key, value, decimals, dest);
}

int ProfileValueFamily::writeProfile(ProfileName section, ProfileName key, float value, int decimals,
                                     const char* dest) {
  return WriteReal(section, key, value, decimals, dest);
}

int ProfileValueFamily::writeProfile(ProfileName section, ProfileName key, int value, const char* dest) {
  // The cast to unsigned keeps the bit pattern, so -2 is stored as FE FF FF FF and read back as
  // -2; the INI text is "-2".
  return Write(section, key, dest, RegistryType::DWord, LittleEndian(static_cast<std::uint32_t>(value)),
               PrintClassic("%d", value));
}

int ProfileValueFamily::writeProfile(ProfileName section, ProfileName key, unsigned long value, const char* dest) {
  // Kept as a 32-bit value, printed as the signed number it is read back from.
  const auto stored = static_cast<std::uint32_t>(value);
  // 4294967295 is written to an INI file as "-1", and the matching getProfile turns it back into
  // 4294967295. Bits above the 32nd are dropped.
  return Write(section, key, dest, RegistryType::DWord, LittleEndian(stored),
               PrintClassic("%ld", static_cast<long>(static_cast<std::int32_t>(stored))));
}

int ProfileValueFamily::writeProfile(ProfileName section, ProfileName key, unsigned char* data, unsigned long size,
                                     const char* dest) {
  // Null data is stored as an empty value, whatever `size` says.
  const Bytes bytes = data ? Bytes(data, data + size) : Bytes();
  return Write(section, key, dest, RegistryType::Binary, bytes, std::nullopt);
}

int ProfileValueFamily::getProfile(ProfileName section, ProfileName key, const std::string& def, std::string& out,
                                   const char* dest) {
  return ReadValue(section, key, dest, def, out, [&](const ProfilePlace& place) {
    if (!InRegistry()) {
      out = ReadIniText(place, def);
      // An empty text counts as a failed read, so ReadValue delivers the default.
      return out.empty() ? 0 : 1;
    }
    const auto value = ReadRegistryValue(place);
    if (!value) return 0;
    // Stops at the first zero byte, which for a plain stored text is the closing NUL that
    // ReadRegistryValue added; without any zero byte all of them are taken.
    out.assign(value->bytes.begin(), std::find(value->bytes.begin(), value->bytes.end(), std::uint8_t{0}));
    return 1;
  });
}

int ProfileValueFamily::getProfile(ProfileName section, ProfileName key, const char* def, char* out,
                                   unsigned long size, const char* dest) {
  const std::string fallback = def ? def : "";
  std::string read;
  const int result = getProfile(section, key, fallback, read, dest);
  // The result does not depend on the buffer, so a call with a null `out` or a size of 0 still
  // tells whether a value could be read.
  if (out && size > 0) {
    // Any failure delivers the default here, also with an empty destination or key, where the
    // std::string overload leaves its own output alone.
    const std::string& delivered = result == 1 ? read : fallback;
    std::strncpy(out, delivered.c_str(), size);
    // strncpy writes no NUL when the text fills the buffer. With size 4, "abcdef" arrives as "abc"
    // and the result is still 1.
    out[size - 1] = '\0';
  }
  return result;
}

int ProfileValueFamily::getProfile(ProfileName section, ProfileName key, double def, double& out,
                                   const char* dest) {
  return GetReal(section, key, def, out, dest);
}

int ProfileValueFamily::getProfile(ProfileName section, ProfileName key, float def, float& out, const char* dest) {
  return GetReal(section, key, def, out, dest);
}

int ProfileValueFamily::getProfile(ProfileName section, ProfileName key, int def, int& out, const char* dest) {
  return ReadValue(section, key, dest, def, out, [&](const ProfilePlace& place) {
    if (InRegistry()) return GetWholeFromRegistry(place, out);
    // The INI call gets the default itself, so the result is 1 whether or not the entry exists.
    out = platform::os::ReadIniInteger(place.dest, place.section, place.key, def);
    return 1;
  });
}

int ProfileValueFamily::getProfile(ProfileName section, ProfileName key, unsigned long def, unsigned long& out,
                                   const char* dest) {
  return ReadValue(section, key, dest, def, out, [&](const ProfilePlace& place) {
    if (InRegistry()) return GetWholeFromRegistry(place, out);
    // The default is printed as a signed number, just as writeProfile prints values, so that the
    // same parsing fits both: 4294967295 goes in as "-1" and comes out unchanged.
    const std::string text =
        ReadIniText(place, PrintClassic("%ld", static_cast<long>(static_cast<std::int32_t>(def))));
    // An empty entry leaves the output as it was.
    if (!text.empty()) out = static_cast<std::uint32_t>(ReadLong(text.c_str()));
    return 1;
  });
}

int ProfileValueFamily::getProfile(ProfileName section, ProfileName key, unsigned char* def, unsigned char* out,
                                   unsigned long size, const char* dest) {
  // Does its own version of ReadValue, because the default is a buffer of `size` bytes and not a
  // single object. The storage mode is not asked: the value is looked up in the registry in either
  // mode.
  ProfilePlace place;
  const Start start = Begin(section, key, dest, place);
  if (start == Start::LeaveOutput) return 0;
  int result = 0;
  if (start == Start::Go) {
    const auto value = ReadRegistryValue(place);
    if (value && value->type == RegistryType::Binary && value->bytes.size() == size) {
      // With a null `out` the result still tells that a value of this size exists.
      if (out && size > 0) std::memcpy(out, value->bytes.data(), size);
      result = 1;
    }
  }
  // `def` must hold at least `size` bytes.
  if (result == 0 && def && out && size > 0) std::memcpy(out, def, size);
  return result;
}

}  // namespace vessomir
