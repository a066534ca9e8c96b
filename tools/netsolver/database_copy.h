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
class ParameterList;
}

namespace netsolver {

struct CopyRequest {
  qint64 commandId = 0;
  bool copyLibraries = false;
  bool copyResults = false;
  bool deleteAll = false;
  QString user;
  QString password;
  // The job was taken up again after its solver stopped: a password posted
  // with it went with that solver.
  bool takenUpAgain = false;
  QString database;
  QStringList networks;
  QList<int> sections;
};

// The copy's detail rows and flags, and the logon of `commandId`.
CopyRequest ReadCopyRequest(platform::sql::OracleSession& session, qint64 commandId, const QString& password);

// The password posted with command `commandId` of `table`, removed from the
// server as it is read; empty when none was posted or it went with a solver
// that stopped (a job taken up again).
QString TakePostedPassword(platform::sql::OracleSession& session, const QString& table, qint64 commandId);

// Where a copy goes: a database on the server `host`:`port`, reached as `user`
// with `password` (empty: the solver's own password file).
struct DestinationLogon {
  QString host;
  int port = 0;
  QString user;
  QString password;
  QString database;
};

// Undoes both sides of a copy that failed; the destination may be gone already.
void AbandonCopy(platform::sql::OracleSession& source, platform::sql::OracleSession& destination);
// Logs `destination` on and checks that it is another database than
// `source`'s and that its logon may write what the solver writes; false,
// the reason told as an error, otherwise.
bool OpenCopyDestination(platform::sql::OracleSession& source, platform::sql::OracleSession& destination,
                         const DestinationLogon& logon, const JobProgress& progress);
// The rows of `table` that `condition` picks, the destination's first
// removed when `replace`: the number copied.
int CopyTableRows(platform::sql::OracleSession& source, platform::sql::OracleSession& destination, const QString& table,
                  const QString& condition, const platform::sql::ParameterList& bound, bool replace);
// The library tables, each row replacing the destination's of its key: the number copied.
int CopyLibraryRows(platform::sql::OracleSession& source, platform::sql::OracleSession& destination);
// A network's rows (its borough, structure, load flows and study cases,
// with `results` their analysis results), replacing the destination's: the number copied.
int CopyNetworkRows(platform::sql::OracleSession& source, platform::sql::OracleSession& destination,
                    const QString& network, bool results);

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
