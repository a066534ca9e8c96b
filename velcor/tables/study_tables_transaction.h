#pragma once
// One transaction over the study tables of an Access database or the server
// for a change made of several statements (a save, the deletion of an
// execution): either every row changes or none. On the server the table
// objects' own commits wait until Commit. The xBase tables have no
// transactions; there it does nothing. A transaction not committed is rolled
// back when it goes.

namespace platform::sql {
class AccessConnection;
class OracleSession;
}

namespace velcor::tables {

class TDBBaseEngine;

class StudyTablesTransaction {
 public:
  explicit StudyTablesTransaction(TDBBaseEngine& engine);
  ~StudyTablesTransaction();
  StudyTablesTransaction(const StudyTablesTransaction&) = delete;
  StudyTablesTransaction& operator=(const StudyTablesTransaction&) = delete;
  void Commit();

 private:
  platform::sql::AccessConnection* connection_ = nullptr;
  platform::sql::OracleSession* session_ = nullptr;
};

}  // namespace velcor::tables
