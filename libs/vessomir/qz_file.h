/*
 * Gives concrete file classes one typed interface over raw byte transfers. A derived class
 * supplies the seeks, the raw read and write and closeHandle, while callers use the Read and Write
 * overloads, picked by the type of the argument. The handle, the name and the error code live in
 * this base, so isValid, GetName and Error answer from its own fields.
 */
#pragma once
// Binary files with typed reads and writes. Values cross the file
// little-endian with fixed widths: long is 32 bits and long double is
// written as a double, so files stay the same whatever the compiler's sizes.

#include <cstdint>
#include <string>

namespace vessomir {

class QZFile {
 public:
  static constexpr int kInvalidHandle = -1;

  QZFile() = default;
  // Once this destructor runs, the derived part is gone and a virtual call no longer reaches its
  // override, so a derived class has to run its own closeHandle from its own destructor.
  virtual ~QZFile();
  // Two copies would hold the same handle number. The protected moves let a derived class offer a
  // transfer, but not through a plain QZFile reference.
  QZFile(const QZFile&) = delete;
  QZFile& operator=(const QZFile&) = delete;

  virtual std::uint32_t Access() const { return access; }
  virtual std::uint32_t CurOffset() = 0;
  virtual int Eof() = 0;
  virtual int IsEmpty() = 0;
  virtual int SeekTo(std::int32_t position) = 0;
  virtual int SeekToBegin() { return SeekTo(0); }
  virtual int SeekToEnd() = 0;

  int Read(char& value);
  int Read(unsigned char& value);
  int Read(short& value);
  int Read(unsigned short& value);
  int Read(int& value);
  int Read(unsigned int& value);
  int Read(long& value);
  int Read(unsigned long& value);
  int Read(float& value);
  int Read(double& value);
  int Read(long double& value);
  int Read(char* values, std::uint32_t count);
  int Read(unsigned char* values, std::uint32_t count);
  int Read(short* values, std::uint32_t count);
  int Read(unsigned short* values, std::uint32_t count);
  int Read(int* values, std::uint32_t count);
  int Read(unsigned int* values, std::uint32_t count);
  int Read(long* values, std::uint32_t count);
  int Read(unsigned long* values, std::uint32_t count);
  int Read(float* values, std::uint32_t count);
  int Read(double* values, std::uint32_t count);

  // The argument's type decides how the value is stored, so it has to match the later Read. With
  // two shorts a and b, a + b is an int, and Write(a + b) takes the int overload.
  int Write(char value);
  int Write(unsigned char value);
  int Write(short value);
  int Write(unsigned short value);
  int Write(int value);
  int Write(unsigned int value);
  int Write(long value);
  int Write(unsigned long value);
  int Write(float value);
  int Write(double value);
  int Write(long double value);
  int Write(const char* values, std::uint32_t count);
  int Write(const unsigned char* values, std::uint32_t count);
  int Write(const short* values, std::uint32_t count);
  int Write(const unsigned short* values, std::uint32_t count);
  int Write(const int* values, std::uint32_t count);
  int Write(const unsigned int* values, std::uint32_t count);
  int Write(const long* values, std::uint32_t count);
  int Write(const unsigned long* values, std::uint32_t count);
  int Write(const float* values, std::uint32_t count);
  int Write(const double* values, std::uint32_t count);

  std::string GetName() const { return name; }
  // Handle 0 counts as valid; only -1, the initial value, does not.
  int isValid() const { return handle != kInvalidHandle; }
  std::uint32_t Error() const { return error; }
  // Resets the error code alone; the handle, and with it isValid, stays as it was.
  void ClearErr() { error = 0; }
  int good();

 protected:
  QZFile(QZFile&& other) noexcept;
  QZFile& operator=(QZFile&& other) noexcept;

  // Raw transfers of exactly `count` bytes: non-zero on success.
  virtual int read(void* buffer, std::uint32_t count) = 0;
  virtual int write(const void* buffer, std::uint32_t count) = 0;
  virtual void closeHandle() = 0;

  int handle = kInvalidHandle;
  std::string name;
  std::uint32_t error = 0;
  std::uint32_t access = 0;
  std::uint32_t share = 0;

 private:
  // Wide appears in no parameter, so a call has to name it, while Value is deduced from the
  // argument.
  template <class Wide, class Value>
  int readAs(Value& value);
  template <class Wide, class Value>
  int readArrayAs(Value* values, std::uint32_t count);
  template <class Wide, class Value>
  int writeArrayAs(const Value* values, std::uint32_t count);
};

}  // namespace vessomir
