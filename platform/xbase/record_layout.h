#pragma once
// Where each field sits in a record: byte 0 is the deleted mark, the fields
// follow in header order.

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/field.h"

namespace platform::xbase {

class RecordLayout {
 public:
  RecordLayout() = default;
  explicit RecordLayout(std::vector<FieldDef> fields);

  const std::vector<FieldDef>& Fields() const { return fields_; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  const FieldDef& Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
  // Index of a field by name, ignoring letter case; -1 when missing.
  int Find(std::string_view name) const;
  int RecordLength() const { return recordLength_; }
  int Offset(int index) const { return offsets_[static_cast<std::size_t>(index)]; }

  std::string_view Raw(std::string_view record, int index) const {
    return record.substr(static_cast<std::size_t>(Offset(index)),
                         static_cast<std::size_t>(Field(index).length));
  }
  // A record with every field blank and no deleted mark.
  std::string BlankRecord() const;

 private:
  std::vector<FieldDef> fields_;
  std::vector<int> offsets_;
  int recordLength_ = 1;
};

}  // namespace platform::xbase
