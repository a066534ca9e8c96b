#pragma once
// One keyword of the keyword catalogue: its key string, description, value
// format (a private copy, never null), column header and units ("QZUNITS":
// the host gives them at run time).

#include <memory>
#include <string>

#include "libs/vessomir/format_type.h"

namespace vessomir {

class UDKeyData {
 public:
  UDKeyData();
  UDKeyData(const UDKeyData& other);
  // "KEY|TYPE|description|format,header,units" with TYPE "REAL", "NUM" or
  // "STRING"; a definition whose format text is refused gives an empty keyword.
  explicit UDKeyData(const std::string& definition);
  UDKeyData& operator=(const UDKeyData& other);
  ~UDKeyData();

  bool operator==(const UDKeyData& other) const;
  bool operator!=(const UDKeyData& other) const { return !(*this == other); }
  // Compares the key only.
  bool operator==(const std::string& key) const { return key_ == key; }

  std::string getKeyStr() const { return key_; }
  std::string getDescStr() const { return desc_; }
  std::string getHeaderStr() const { return header_; }
  std::string getUnitsStr() const { return units_; }
  void setKeyStr(const std::string& key) { key_ = key; }
  void setDescStr(const std::string& desc) { desc_ = desc; }
  void setHeaderStr(const std::string& header) { header_ = header; }
  void setUnitsStr(const std::string& units) { units_ = units; }

  // The owned format itself.
  FormatType* getFormat() const { return format_.get(); }
  void setFormat(const FormatType& format);

  // "|", the description right-aligned in 64 columns, "|", the format text,
  // then ",header,units" when there is a header.
  std::string saveStringData();
  // The description (stripped, at most 64 characters) and the format text;
  // 1 when the format accepted its text. Header and units stay.
  int restoreStringData(std::string text);

 protected:
  // A new format of `f`'s kind carrying its settings.
  static FormatType* createFormatTypeCopy(const FormatType& f);

 private:
  std::string key_;
  std::string desc_;
  std::unique_ptr<FormatType> format_;
  std::string header_;
  std::string units_;
};

}  // namespace vessomir
