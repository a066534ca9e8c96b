/*
 * Gives a file typed reads and writes on top of the byte-level read and write, with fixed widths
 * in the file whatever the platform's long or long double is. Types whose memory form already
 * matches go through as raw bytes; the others are converted through a type of the file's width,
 * singly or through a temporary array. The overloads hand back the result of the byte-level call,
 * where nonzero means success. Moving a file object passes its handle on and leaves the source
 * with the invalid one.
 */
#include "libs/vessomir/qz_file.h"

#include <bit>
#include <cstring>
#include <vector>

// Values go out as they lie in memory, with no byte swapping: the int 1 becomes the bytes 1, 0, 0,
// 0. A big-endian build would reverse them, so it is stopped here.
static_assert(std::endian::native == std::endian::little, "files are written little-endian");

namespace vessomir {

QZFile::~QZFile() = default;

QZFile::QZFile(QZFile&& other) noexcept
    : handle(other.handle),
      name(std::move(other.name)),
      error(other.error),
      access(other.access),
      share(other.share) {
  // Only one object may refer to the handle after the move. The source keeps its error, access and
  // share values.
  other.handle = kInvalidHandle;
}

QZFile& QZFile::operator=(QZFile&& other) noexcept {
  // Without this test, moving an object onto itself would end by invalidating its own handle.
  if (this != &other) {
    handle = other.handle;
    name = std::move(other.name);
    error = other.error;
    access = other.access;
    share = other.share;
    other.handle = kInvalidHandle;
  }
  return *this;
}

// A file at its end is not good, even without an error. The order matters: Eof is asked only when
// the handle is valid and no error is recorded.
int QZFile::good() { return isValid() && error == 0 && !Eof() ? 1 : 0; }

// A value read or written through a type of the file's width, so that long
// stays 4 bytes and long double 8.
template <class Wide, class Value>
int QZFile::readAs(Value& value) {
  // The variable is assigned only after a successful read, so a failed one leaves the old value in
  // place.
  Wide wide{};
  int result = read(&wide, sizeof(Wide));
  if (result) value = static_cast<Value>(wide);
  return result;
}

// Reads straight into the caller's array when the widths agree, as for a 4-byte long. Otherwise
// the elements pass through a temporary array and are widened one by one; if that read fails, the
// caller's array stays unchanged.
template <class Wide, class Value>
int QZFile::readArrayAs(Value* values, std::uint32_t count) {
  if constexpr (sizeof(Wide) == sizeof(Value)) {
    return read(values, count * std::uint32_t{sizeof(Wide)});
  } else {
    std::vector<Wide> wide(count);
    int result = read(wide.data(), count * std::uint32_t{sizeof(Wide)});
    if (result)
      for (std::uint32_t i = 0; i < count; ++i) values[i] = static_cast<Value>(wide[i]);
    return result;
  }
}

template <class Wide, class Value>
int QZFile::writeArrayAs(const Value* values, std::uint32_t count) {
  if constexpr (sizeof(Wide) == sizeof(Value)) {
    return write(values, count * std::uint32_t{sizeof(Wide)});
  } else {
    // The range constructor converts each element to the file's width; of a larger value only the
    // low 32 bits remain.
    std::vector<Wide> wide(values, values + count);
    return write(wide.data(), count * std::uint32_t{sizeof(Wide)});
  }
}

// The literal sizes in these overloads are widths in the file and must equal the size of the
// variable, since the bytes land in it directly.
int QZFile::Read(char& value) { return read(&value, 1); }
int QZFile::Read(unsigned char& value) { return read(&value, 1); }
int QZFile::Read(short& value) { return read(&value, 2); }
int QZFile::Read(unsigned short& value) { return read(&value, 2); }
int QZFile::Read(int& value) { return read(&value, 4); }
int QZFile::Read(unsigned int& value) { return read(&value, 4); }
// Going through a signed type keeps the sign: four bytes of 255 give -1 here, but 4294967295 in
// the unsigned overload.
int QZFile::Read(long& value) { return readAs<std::int32_t>(value); }
int QZFile::Read(unsigned long& value) { return readAs<std::uint32_t>(value); }
int QZFile::Read(float& value) { return read(&value, 4); }
int QZFile::Read(double& value) { return read(&value, 8); }
// The file holds 8 bytes, so the value has no more precision than a double.
int QZFile::Read(long double& value) { return readAs<double>(value); }
// Exactly the counted bytes are requested and no terminator is added; a caller that wants a C
// string must add it.
int QZFile::Read(char* values, std::uint32_t count) { return read(values, count); }
int QZFile::Read(unsigned char* values, std::uint32_t count) { return read(values, count); }
// The count is in elements, while read takes bytes: 3 shorts ask for 6 bytes.
int QZFile::Read(short* values, std::uint32_t count) { return read(values, 2 * count); }
int QZFile::Read(unsigned short* values, std::uint32_t count) { return read(values, 2 * count); }
int QZFile::Read(int* values, std::uint32_t count) { return read(values, 4 * count); }
int QZFile::Read(unsigned int* values, std::uint32_t count) { return read(values, 4 * count); }
int QZFile::Read(long* values, std::uint32_t count) { return readArrayAs<std::int32_t>(values, count); }
int QZFile::Read(unsigned long* values, std::uint32_t count) {
  return readArrayAs<std::uint32_t>(values, count);
}
int QZFile::Read(float* values, std::uint32_t count) { return read(values, 4 * count); }
int QZFile::Read(double* values, std::uint32_t count) { return read(values, 8 * count); }

int QZFile::Write(char value) { return write(&value, 1); }
int QZFile::Write(unsigned char value) { return write(&value, 1); }
int QZFile::Write(short value) { return write(&value, 2); }
int QZFile::Write(unsigned short value) { return write(&value, 2); }
int QZFile::Write(int value) { return write(&value, 4); }
int QZFile::Write(unsigned int value) { return write(&value, 4); }
int QZFile::Write(long value) {
  // A long beyond 32 bits loses its upper part: 4294967297 is written as 1.
  auto wide = static_cast<std::int32_t>(value);
  return write(&wide, 4);
}
int QZFile::Write(unsigned long value) {
  auto wide = static_cast<std::uint32_t>(value);
  return write(&wide, 4);
}
int QZFile::Write(float value) { return write(&value, 4); }
int QZFile::Write(double value) { return write(&value, 8); }
int QZFile::Write(long double value) {
  // Narrowed to match the 8 bytes that the long double Read expects; extra precision is lost.
  auto wide = static_cast<double>(value);
  return write(&wide, 8);
}
int QZFile::Write(const char* values, std::uint32_t count) { return write(values, count); }
int QZFile::Write(const unsigned char* values, std::uint32_t count) { return write(values, count); }
int QZFile::Write(const short* values, std::uint32_t count) { return write(values, 2 * count); }
int QZFile::Write(const unsigned short* values, std::uint32_t count) { return write(values, 2 * count); }
int QZFile::Write(const int* values, std::uint32_t count) { return write(values, 4 * count); }
int QZFile::Write(const unsigned int* values, std::uint32_t count) { return write(values, 4 * count); }
// Must use the same width as the array Read of long, or written files could not be read back.
int QZFile::Write(const long* values, std::uint32_t count) {
  return writeArrayAs<std::int32_t>(values, count);
}
int QZFile::Write(const unsigned long* values, std::uint32_t count) {
  return writeArrayAs<std::uint32_t>(values, count);
}
int QZFile::Write(const float* values, std::uint32_t count) { return write(values, 4 * count); }
int QZFile::Write(const double* values, std::uint32_t count) { return write(values, 8 * count); }

}  // namespace vessomir
