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
  kDbfWriteFailed = -120,
};

enum class DbfStep { Open, Create, Write, Lock };

// A table held by another open is in use (locked for a lock); any other
// failure is the step's own failure.
inline int DbfResultOf(const platform::xbase::XBaseError& failure, DbfStep step) {
  if (dynamic_cast<const platform::xbase::TableInUseError*>(&failure))
    return step == DbfStep::Lock ? kDbfLocked : kDbfFileInUse;
  switch (step) {
    case DbfStep::Open:
      return kDbfOpenFailed;
    case DbfStep::Create:
      return kDbfCreateFailed;
    case DbfStep::Write:
      return kDbfWriteFailed;
    case DbfStep::Lock:
      return kDbfLocked;
  }
  return kDbfOpenFailed;
}

}  // namespace ploniket
