/*
 * Places fields one after another behind the mark byte and looks them up by name.
 */
#include "platform/xbase/record_layout.h"

#include "platform/os/windows1252.h"

namespace platform::xbase {

using platform::os::FromWindows1252;
using platform::os::ToWindows1252;
using platform::os::UpperWindows1252;

RecordLayout::RecordLayout(std::vector<FieldDef> fields) : fields_(std::move(fields)) {
  offsets_.reserve(fields_.size());
  for (const auto& field : fields_) {
    // Lengths 10 and 5 give offsets 1 and 11 and a record length of 16.
    offsets_.push_back(recordLength_);
    recordLength_ += field.length;
  }
}

int RecordLayout::Find(std::string_view name) const {
  std::string wanted = UpperWindows1252(name);
  // Only the wanted name is uppercased, so stored names must already be.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == wanted) return static_cast<int>(i);
  return -1;
}

std::string RecordLayout::BlankRecord() const {
  return std::string(static_cast<std::size_t>(recordLength_), ' ');
}

}  // namespace platform::xbase
