/*
 * Manages the record's single heap buffer: writes go to the end and grow it when needed, while
 * reads advance a separate offset that is checked against the length. Replacing the contents
 * rewinds that offset, and copies and tails are built on the same replacement step.
 */
#include "libs/vessomir/var_record.h"

#include <cstring>

namespace vessomir {

namespace {
constexpr std::uint32_t kDefaultCapacity = 1024;
}

VarRecord::VarRecord(std::uint32_t initialSize)
    : capacity(initialSize == 0 ? kDefaultCapacity : initialSize),
      data(new char[capacity]) {}

// Delegates first so that the members are set up before the assignment runs. The copy starts with
// its read offset at 0, wherever other's stood.
VarRecord::VarRecord(const VarRecord& other) : VarRecord() { *this = other; }

VarRecord& VarRecord::operator=(const VarRecord& other) {
  if (this != &other) {
    setData(other.length, other.data.get());
    id = other.id;
    version = other.version;
  }
  return *this;
}

VarRecord::~VarRecord() = default;

int VarRecord::setData(std::uint32_t newLength, const void* source) {
  capacity = newLength > kDefaultCapacity ? newLength : kDefaultCapacity;
  auto fresh = std::make_unique<char[]>(capacity);
  // Copied before the old buffer is released, so source may point into this record's own data.
  // With a null source the new bytes stay zero, as make_unique clears them.
  if (newLength != 0 && source != nullptr) std::memcpy(fresh.get(), source, newLength);
  data = std::move(fresh);
  length = newLength;
  offset = 0;
  return 1;
}

void VarRecord::write(const void* source, std::uint32_t count) {
  if (count == 0) return;
  if (!data || length + count > capacity) {
    // Half the old capacity is added as slack so that small writes do not reallocate each time:
    // capacity 1024, length 1000 and count 100 give 1100 + 512 = 1612.
    std::uint32_t grown = length + count + capacity / 2;
    auto fresh = std::make_unique<char[]>(grown);
    if (length != 0) std::memcpy(fresh.get(), data.get(), length);
    data = std::move(fresh);
    capacity = grown;
  }
  std::memcpy(data.get() + length, source, count);
  length += count;
}

void VarRecord::append(const VarRecord& other) {
  if (other.data) write(other.data.get(), other.length);
}

void VarRecord::read(void* destination, std::uint32_t count) {
  // Testing offset first keeps the subtraction from wrapping below zero. With length 10 and offset
  // 8, a count of 4 exceeds the 2 bytes left and throws.
  if (!data || offset > length || count > length - offset) throw VarRecordException();
  if (count != 0) std::memcpy(destination, data.get() + offset, count);
  offset += count;
}

void VarRecord::readString(char* destination, int count) {
  if (count > 0) read(destination, static_cast<std::uint32_t>(count));
}

VarRecord VarRecord::tail() const {
  VarRecord rest;
  if (data && offset < length) rest.setData(length - offset, data.get() + offset);
  rest.id = id;
  rest.version = version;
  return rest;
}

VarRecord& VarRecord::operator<<(long double value) {
  auto wide = static_cast<double>(value);
  return put(&wide, 8);
}

VarRecord& VarRecord::operator>>(long double& value) {
  double wide = 0;
  get(&wide, 8);
  value = wide;
  return *this;
}

}  // namespace vessomir
