#pragma once
// Errors of the table engine. Callers (the table layer, the windows) let them
// travel up to the window that shows them.

#include <stdexcept>
#include <string>

namespace platform::xbase {

class XBaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
