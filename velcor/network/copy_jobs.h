#pragma once
// The database-copy job that exports networks into another server
// database: the command row with its network rows, the wait on the
// solver, the copy log file and its display. No windows: the caller names
// the networks and hands in the meter's wait.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace velcor::network {

class TDBBaseTableParvoCommandCopyDB;
class TDBBaseTableParvoCopyNetwork;
class TDBBaseTableParvoCopyDBErrorLog;

struct TCopyJobTables {
  TDBBaseTableParvoCommandCopyDB& Commands;
  TDBBaseTableParvoCopyNetwork& Networks;
  TDBBaseTableParvoCopyDBErrorLog& Log;
};

// The export dialog's destination. Its password travels in the command
// row: the server moves it at the insert into a table only the solver
// reads, and the solver logs on to the destination with it.
struct TCopyDestination {
  int CopyMode = 1;  // 0 "Update existing", 1 "Import new (Clear all)"
  bool CopyAllResults = true;
  QString User;
  QString Password;
  QString Database;
};

// The program folder (with its trailing separator) + "OracleCopyDb.log".
QString CopyDbLogFileName(const QString& programFolder);

class TCopyJobs {
 public:
  TCopyJobs(const TCopyJobTables& tables, QString userId, TCopyDestination destination)
      : tables_(tables), userId_(std::move(userId)), destination_(std::move(destination)) {}

  // Appends and fills the command row, not posted: the new id.
  qint64 BuildCopyDbCommand();
  // Posts one row per network id, then the command, and waits
  // (`waitForJob`: true when the job ended, false after Stop). True when
  // the job ended; false when stopped or refused for want of networks.
  bool PostNetworkCopyJob(const QStringList& networkIds, const QString& logFile, int& errorCount,
                          const std::function<bool(qint64 commandId)>& waitForJob);
  // Rewrites the copy log file: the job's error count, also when the
  // solver left no message.
  int WriteCopyDbLog(qint64 commandId, const QString& logFile);
  void DeleteCopyDbCommand(qint64 commandId);

 private:
  TCopyJobTables tables_;
  QString userId_;
  TCopyDestination destination_;
};

// After an export: the success message, or the log's lines in
// `messageList` and `showErrorLog`.
void ShowExportLog(int errorCount, const QString& logFile, QStringList& messageList,
                   const std::function<void()>& showErrorLog);

}  // namespace velcor::network
