/*
 * Walks the folders below the import root in name order and records each network that the server
 * lacks. A folder passes through three stages: its files are read, they are checked against each
 * other, and its rows are written through NetworkImportRows. Each folder is its own transaction,
 * so a failure is noted as a problem line and the walk goes on with the next one. A network
 * already in NETWORK_NAME is left as it is, which makes repeated runs harmless to its rows.
 */
#include "network_registration.h"

#include <QtCore/QDir>

#include "import_files.h"
#include "network_import_rows.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"

namespace netsolver {
namespace {

// NETWORK_NAME decides, not NETWORKCASE: a network that has only a NETWORKCASE row still counts as
// unknown.
bool IsKnown(platform::sql::OracleSession& session, const QString& networkId) {
  platform::sql::ParameterList bound;
  bound.Add(QStringLiteral("NETWORKID"), platform::sql::ParameterType::Text, 0, networkId);
  return session.Execute(QStringLiteral("SELECT COUNT(*) FROM NETWORK_NAME WHERE NETWORKID = :NETWORKID"), bound).AsInteger(0) > 0;
}

}  // namespace

Registration RegisterNetworks(platform::sql::OracleSession& session, const QString& importRoot) {
  Registration registration;
  const QDir root(importRoot);
  for (const QString& folderName : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString folder = root.filePath(folderName);
    QList<ImportProblem> problems;
    const ImportTable names = ReadImportTable(folder, ImportFileKindOf(QStringLiteral("NETWORK_NAME")), problems);
    // A folder without the file is no network's.
    if (!names.present) continue;
    const ImportTable boroughs = ReadImportTable(folder, ImportFileKindOf(QStringLiteral("NETWORK_BOROUGH")), problems);
    const ImportTable boroughNames = ReadImportTable(folder, ImportFileKindOf(QStringLiteral("BOROUGH_NAME")), problems);
    // The row counts are tested only when reading found no fault, so one bad file does not also
    // raise this message. Exactly one row in each is what lets the code below call first().
    if (problems.isEmpty() && (names.rows.size() != 1 || boroughs.rows.size() != 1))
      problems << ImportProblem{names.fileName, 0, {}, QStringLiteral("a network folder names one network and its borough")};
    if (!problems.isEmpty()) {
      for (const ImportProblem& problem : problems) registration.problems << folderName + QStringLiteral("/") + problem.Text();
      continue;
    }
    const QString networkId = names.Text(names.rows.first(), QStringLiteral("NETWORKID"));
    if (boroughs.Text(boroughs.rows.first(), QStringLiteral("NETWORKID")) != networkId) {
      registration.problems << folderName + QStringLiteral("/") +
                                   boroughs.Problem(boroughs.rows.first(), QStringLiteral("NETWORKID"),
                                                    QStringLiteral("names another network than NETWORK_NAME.csv"))
                                       .Text();
      continue;
    }
    try {
      // Networks committed earlier in this run count too: if two folders name the same network,
      // the first by name registers it and the second is skipped without a problem line.
      if (IsKnown(session, networkId)) continue;
      NetworkImportRows rows(session, networkId);
      rows.Insert(names);
      rows.Insert(boroughs);
      rows.Replace(boroughNames);
      NetworkImportRows::Stamps stamps;
      // Only the directory is stamped, so the import times and the section count are not written
      // here.
      stamps.directory = folderName;
      rows.StampNetworkCase(stamps);
      session.Commit();
      registration.registered << networkId;
    } catch (const platform::sql::SqlError& error) {
      // Undoes this folder's rows only, since earlier folders are already committed. It also keeps
      // a half-written network out of the next folder's commit.
      session.Rollback();
      registration.problems << folderName + QStringLiteral(": ") + error.Message();
    }
  }
  return registration;
}

}  // namespace netsolver
