#pragma once
// A server copy made of several statements (the target's rows deleted, the
// source's written in their place) as one transaction of the target's
// session: the table objects' commits wait while it runs, and a copy that
// does not end well leaves the target as it was. A caller already holding
// the commits decides for itself.

namespace platform::sql {
class OracleSession;
}

namespace velcor::tables {

class TDBBaseTable;

class CopyTransaction {
 public:
  explicit CopyTransaction(const TDBBaseTable& target);
  // Rolls back what Finish did not keep (a statement that threw).
  ~CopyTransaction();
  CopyTransaction(const CopyTransaction&) = delete;
  CopyTransaction& operator=(const CopyTransaction&) = delete;

  // Commits when every statement succeeded, otherwise rolls back.
  void Finish(bool succeeded);

 private:
  platform::sql::OracleSession& session_;
  bool alreadyHeld_;
  bool finished_ = false;
};

}  // namespace velcor::tables
