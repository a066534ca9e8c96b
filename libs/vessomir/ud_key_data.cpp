#include "libs/vessomir/ud_key_data.h"

#include <cstdio>

#include "libs/vessomir/no_format_type.h"
#include "libs/vessomir/number_format.h"
#include "libs/vessomir/real_format.h"
#include "libs/vessomir/string_format.h"
#include "libs/vessomir/string_tokenizer.h"

namespace vessomir {
namespace {

constexpr std::size_t kDescriptionWidth = 64;

FormatType* NewFormatOfType(const std::string& typeName) {
  if (typeName == "REAL") return new RealFormat;
  if (typeName == "NUM") return new NumberFormat;
  if (typeName == "STRING") return new StringFormat;
  return new NoFormatType;
}

}  // namespace

UDKeyData::UDKeyData() : format_(new NoFormatType) {}

UDKeyData::UDKeyData(const UDKeyData& other)
    : key_(other.key_),
      desc_(other.desc_),
      format_(createFormatTypeCopy(*other.format_)),
      header_(other.header_),
      units_(other.units_) {}

UDKeyData::UDKeyData(const std::string& definition) : UDKeyData() {
  StringTokenizer pieces(definition);
  const std::string key = StripBlanks(pieces.next("|"));
  std::string typeName = StripBlanks(pieces.next("|"));
  pieces.next("|");  // the description, read by restoreStringData
  pieces.next(",");  // the format text, likewise
  header_ = StripBlanks(pieces.next(","));
  units_ = StripBlanks(pieces.next(","));

  std::string remainder = definition;
  const std::size_t typeAt = definition.find(typeName + "|");
  if (typeAt != std::string::npos) {
    remainder = definition.substr(typeAt + typeName.size());
  } else {
    typeName.clear();
  }
  format_.reset(NewFormatOfType(typeName));
  if (restoreStringData(remainder)) {
    key_ = key;
  } else {
    key_.clear();
    desc_.clear();
    if (format_->getFormatName() != "NONE") format_.reset(new NoFormatType);
  }
}

UDKeyData& UDKeyData::operator=(const UDKeyData& other) {
  if (this == &other) return *this;
  key_ = other.key_;
  desc_ = other.desc_;
  format_.reset(createFormatTypeCopy(*other.format_));
  header_ = other.header_;
  units_ = other.units_;
  return *this;
}

UDKeyData::~UDKeyData() = default;

bool UDKeyData::operator==(const UDKeyData& other) const {
  return key_ == other.key_ && desc_ == other.desc_ && header_ == other.header_ && units_ == other.units_ &&
         (*format_ == *other.format_);
}

void UDKeyData::setFormat(const FormatType& format) { format_.reset(createFormatTypeCopy(format)); }

std::string UDKeyData::saveStringData() {
  char description[kDescriptionWidth + 1];
  std::snprintf(description, sizeof description, "%*s", static_cast<int>(kDescriptionWidth), desc_.c_str());
  std::string text = "|";
  text.append(description).append("|").append(format_->saveStringFormat());
  if (!header_.empty()) text.append(",").append(header_).append(",").append(units_);
  return text;
}

int UDKeyData::restoreStringData(std::string text) {
  StringTokenizer pieces(text);
  desc_ = StripBlanks(pieces.next("|")).substr(0, kDescriptionWidth);
  std::string formatText = StripBlanks(pieces.next("|"));
  if (const std::size_t comma = formatText.find(','); comma != std::string::npos) formatText.resize(comma);
  return format_->restoreStringFormat(formatText);
}

FormatType* UDKeyData::createFormatTypeCopy(const FormatType& f) {
  if (f.isReal()) return new RealFormat(f);
  if (f.isNumber()) return new NumberFormat(f);
  if (f.isString()) return new StringFormat(f);
  return new NoFormatType;
}

}  // namespace vessomir
