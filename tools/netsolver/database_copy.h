#pragma once
// A copy into another server database (COMMAND_COPYDB): the libraries
// (COPY_LIBS), the networks of its COPYDB_NETWORK rows and the sections of
// its COPYDB_SECTION rows with their structure, load flows and study cases,
// and with COPY_RESULTS their analysis results, written into the
// destination in one transaction (a failed or stopped copy leaves it as it
// was). DELETE_ALL first empties those tables there; otherwise each copied
// network's, section's and library row's earlier rows are replaced.
//
// The destination is reached with the logon typed for it: its password
// travels in the command row, which the server moves at once into a table
// that only the solver reads (the row itself never holds it), and the
// solver takes it from there and forgets it once read; it is never logged.
// The copy writes what only the solver writes, so the destination logon is
// a member of velcor_solver in the destination database.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "job_progress.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

struct CopyRequest {
  int commandId = 0;
  bool copyLibraries = false;
  bool copyResults = false;
  bool deleteAll = false;
  QString user;
  QString password;
  QString database;
  QStringList networks;
  QList<int> sections;
};

// The copy's detail rows and flags, and the logon of `commandId`.
CopyRequest ReadCopyRequest(platform::sql::OracleSession& session, int commandId, const QString& password);

// The password posted with command `commandId` of `table`, removed from the
// server as it is read; empty when none is held (a job taken up again).
QString TakePostedPassword(platform::sql::OracleSession& session, const QString& table, int commandId);

class DatabaseCopy {
 public:
  // `source` reads the rows to copy; the destination is found on the server `host`:`port`.
  DatabaseCopy(platform::sql::OracleSession& source, QString host, int port, JobProgress progress)
      : source_(source), host_(std::move(host)), port_(port), progress_(std::move(progress)) {}

  // True when the destination was written.
  bool Run(const CopyRequest& request);

 private:
  platform::sql::OracleSession& source_;
  QString host_;
  int port_;
  JobProgress progress_;
};

}  // namespace netsolver
