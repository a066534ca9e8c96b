#pragma once
// The host's settings kept by the message service: named values of seven
// types in sections, in the current user's registry (the default) or in an
// INI file, chosen once for the process (GMSG::setUseRegistry). A value is
// named by a destination (a registry path, or an INI file name; null: the
// default destination GMSG::setDestName), a section and a key; in the
// registry it is the value `key` of the key `dest` + "\" + `section`.
// Byte values always live in the registry.
//
// Every operation gives 1 on success and 0 on failure; a read that fails
// delivers the default, except when the destination or the key is empty
// (then the output stays as it was). Whole numbers are kept in 4 bytes.

#include <string>

namespace vessomir {

// A section or key name: a text, or the id of a text of the host's string
// table (loaded as GMSG::getString does).
class ProfileName {
 public:
  ProfileName(const std::string& text) : text_(text) {}
  ProfileName(const char* text) : text_(text ? text : "") {}
  ProfileName(unsigned short id) : id_(id), byId_(true) {}

  // False when an id's text is empty or missing.
  bool resolve(std::string& out) const;

 private:
  std::string text_;
  unsigned short id_ = 0;
  bool byId_ = false;
};

class ProfileValueFamily {
 public:
  static int writeProfile(ProfileName section, ProfileName key, const std::string& value, const char* dest);
  static int writeProfile(ProfileName section, ProfileName key, const char* value, const char* dest);
  // `decimals` only shape the INI text; the registry keeps the binary value.
  static int writeProfile(ProfileName section, ProfileName key, double value, int decimals, const char* dest);
  static int writeProfile(ProfileName section, ProfileName key, float value, int decimals, const char* dest);
  static int writeProfile(ProfileName section, ProfileName key, int value, const char* dest);
  static int writeProfile(ProfileName section, ProfileName key, unsigned long value, const char* dest);
  static int writeProfile(ProfileName section, ProfileName key, unsigned char* data, unsigned long size,
                          const char* dest);

  static int getProfile(ProfileName section, ProfileName key, const std::string& def, std::string& out,
                        const char* dest);
  // At most `size` - 1 characters and a NUL into `out`; nothing with a size of 0.
  static int getProfile(ProfileName section, ProfileName key, const char* def, char* out, unsigned long size,
                        const char* dest);
  static int getProfile(ProfileName section, ProfileName key, double def, double& out, const char* dest);
  static int getProfile(ProfileName section, ProfileName key, float def, float& out, const char* dest);
  static int getProfile(ProfileName section, ProfileName key, int def, int& out, const char* dest);
  static int getProfile(ProfileName section, ProfileName key, unsigned long def, unsigned long& out,
                        const char* dest);
  // Only a binary value of exactly `size` bytes is read.
  static int getProfile(ProfileName section, ProfileName key, unsigned char* def, unsigned char* out,
                        unsigned long size, const char* dest);
};

}  // namespace vessomir
