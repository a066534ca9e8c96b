/*
 * Declares a byte record whose typed stream operators all go through write and read, so a value
 * takes a fixed number of bytes and must be read with the type it was written with. Writing
 * extends the length and reading moves the offset, so the two can be mixed; begin() starts reading
 * again from the first byte. The record owns its buffer and copies are deep.
 */
#pragma once
// A growable binary record: values appended back to back (little-endian, no
// tags) and read back in the same order, tagged with an id and a version.

#include <cstdint>
#include <memory>

namespace vessomir {

class VarRecord {
 public:
  class VarRecordException {};

  explicit VarRecord(std::uint32_t initialSize = 0);
  VarRecord(const VarRecord& other);
  VarRecord& operator=(const VarRecord& other);
  virtual ~VarRecord();

  int setData(std::uint32_t length, const void* source);
  void write(const void* source, std::uint32_t count);
  void writeString(const char* text, std::uint32_t count) { write(text, count); }
  void append(const VarRecord& other);
  // Throws VarRecordException, before copying anything, when fewer bytes remain.
  void read(void* destination, std::uint32_t count);
  // Reads exactly count bytes and adds no terminator; a count of zero or less reads nothing.
  void readString(char* destination, int count);
  void begin() { offset = 0; }
  // A new record with the unread bytes, the same id and the same version; this record's offset
  // does not move.
  VarRecord tail() const;

  std::uint32_t getLen() const { return length; }
  std::uint32_t getOffset() const { return offset; }
  std::uint32_t getID() const { return id; }
  std::uint32_t getVersion() const { return version; }
  // The pointer is into the owned buffer, so a setData, an assignment or a write that grows the
  // record makes it stale.
  const char* getPData() const { return data.get(); }
  std::uint32_t getCapacity() const { return capacity; }
  void setID(std::uint32_t value) { id = value; }
  void setVersion(std::uint32_t value) { version = value; }
  operator int() const { return length != 0 && data ? 1 : 0; }

  VarRecord& operator<<(char value) { return put(&value, 1); }
  VarRecord& operator<<(short value) { return put(&value, 2); }
  VarRecord& operator<<(int value) { return put(&value, 4); }
  VarRecord& operator<<(float value) { return put(&value, 4); }
  VarRecord& operator<<(double value) { return put(&value, 8); }
  // Stored as an 8-byte double, so any precision beyond double is lost.
  VarRecord& operator<<(long double value);
  VarRecord& operator>>(char& value) { return get(&value, 1); }
  VarRecord& operator>>(short& value) { return get(&value, 2); }
  VarRecord& operator>>(int& value) { return get(&value, 4); }
  VarRecord& operator>>(float& value) { return get(&value, 4); }
  VarRecord& operator>>(double& value) { return get(&value, 8); }
  VarRecord& operator>>(long double& value);

 private:
  VarRecord& put(const void* value, std::uint32_t count) {
    write(value, count);
    return *this;
  }
  VarRecord& get(void* value, std::uint32_t count) {
    read(value, count);
    return *this;
  }

  // Must stay declared before data: members are initialised in declaration order, and the
  // constructor sizes the buffer from capacity.
  std::uint32_t capacity = 0;
  std::uint32_t length = 0;
  std::uint32_t id = 0;
  std::unique_ptr<char[]> data;
  // Next byte to read; it stays between 0 and length.
  std::uint32_t offset = 0;
  std::uint32_t version = 200;
};

}  // namespace vessomir
