#pragma once
// Errors of the table engine. Callers (the table layer, the windows) let them
// travel up to the window that shows them.

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::xbase {

class XBaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A write that found no room left: the disk, or the user's share of it, is full.
class DiskFullError : public XBaseError {
 public:
  using XBaseError::XBaseError;
};

// The error of a write that failed with errno: "<what>: <system text>", a
// DiskFullError when there was no room left.
[[noreturn]] inline void ThrowWriteError(const std::string& what) {
  const int error = errno;
  const std::string text = what + ": " + std::strerror(error);
  if (error == ENOSPC || error == EDQUOT) throw DiskFullError(text);
  throw XBaseError(text);
}

// The table file is open in another program (or another object) in a mode
// that refuses this open.
class TableInUseError : public XBaseError {
 public:
  using XBaseError::XBaseError;
};

// An index file that cannot be read or does not match its table; the caller
// deletes and rebuilds it.
class IndexError : public XBaseError {
 public:
  using XBaseError::XBaseError;
};

// An expression (index key, filter, locate condition) that does not parse or
// does not fit the table's fields.
class ExpressionError : public XBaseError {
 public:
  using XBaseError::XBaseError;
};

// A field name that the table lacks, or a value that the field cannot hold.
class FieldError : public XBaseError {
 public:
  using XBaseError::XBaseError;
};

}  // namespace platform::xbase
