#pragma once
// The result codes of the DBF engine that the update's messages and checks
// name, made from the failures of platform/xbase.

#include "platform/xbase/xbase_error.h"

namespace ploniket {

enum DbfResult : int {
  kDbfDuplicateKey = 20,
  kDbfLocked = 50,
  kDbfFileInUse = 70,
  kDbfCreateFailed = -20,
  kDbfOpenFailed = -60,
  kDbfWriteFailed = -120,  // no room left: the only failure the update calls a full disk
  // Other failures of a write, shown by number in the conversion error.
  kDbfWriteError = -130,   // the file refused the write
  kDbfDataRefused = -200,  // a value the new table's field cannot hold
  kDbfIndexFailed = -310,  // an index of the new table cannot follow
};

enum class DbfStep { Open, Create, Write, Lock };

// A table held by another open is in use (locked for a lock); any other
// failure is the step's own failure, a write's by what went wrong.
inline int DbfResultOf(const platform::xbase::XBaseError& failure, DbfStep step) {
  using namespace platform::xbase;
  if (dynamic_cast<const TableInUseError*>(&failure)) return step == DbfStep::Lock ? kDbfLocked : kDbfFileInUse;
  switch (step) {
    case DbfStep::Open:
      return kDbfOpenFailed;
    case DbfStep::Create:
      return kDbfCreateFailed;
    case DbfStep::Write:
      if (dynamic_cast<const DiskFullError*>(&failure)) return kDbfWriteFailed;
      if (dynamic_cast<const FieldError*>(&failure) || dynamic_cast<const ExpressionError*>(&failure))
        return kDbfDataRefused;
      if (dynamic_cast<const IndexError*>(&failure)) return kDbfIndexFailed;
      return kDbfWriteError;
    case DbfStep::Lock:
      return kDbfLocked;
  }
  return kDbfOpenFailed;
}

}  // namespace ploniket
