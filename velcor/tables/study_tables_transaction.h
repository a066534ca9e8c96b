#pragma once
// One transaction over the study tables of an Access database for a change
// made of several statements (a save, the deletion of an execution): either
// every row changes or none. The xBase tables have no transactions; there it
// does nothing. A transaction not committed is rolled back when it goes.

namespace platform::sql {
class AccessConnection;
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
};

}  // namespace velcor::tables
