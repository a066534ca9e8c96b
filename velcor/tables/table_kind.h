#pragma once
// The backend a table object serves, fixed when it is built.

namespace velcor::tables {

enum TableKind : int {
  XBaseKind = 1,   // DBF files with NTX indexes
  OracleKind = 2,  // the server
  AccessKind = 3,  // the Access databases
};

}  // namespace velcor::tables
