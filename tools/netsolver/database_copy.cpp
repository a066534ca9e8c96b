/*
 * Copies whole networks, single sections and the shared libraries from one database into another.
 * DatabaseCopy::Run checks the request, OpenCopyDestination logs on and vets the destination, and
 * the copy then goes table by table: CopiedRowsOf lists the tables with their conditions, and
 * CopyTableRows deletes the destination's matching rows and writes the source's through
 * InsertRows. Library tables are matched key by key instead. The destination is committed once, at
 * the end of Run, so a stop or an SQL error before that undoes the deletes along with the inserts.
 * TakePostedPassword and ReadCopyRequest read what a posted command asks for.
 */
#include "database_copy.h"

#include <libpq-fe.h>

#include <QtCore/QSet>
#include <utility>
#include <vector>

#include "bound_values.h"
#include "catalogue_rows.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "served_tables.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/tables/column_catalogue.h"

namespace netsolver {
namespace {

using platform::sql::OracleSession;
using platform::sql::ParameterList;
using platform::sql::ParameterType;

// Where a table's rows of one network or section are, and the order the
// destination's are removed in (through SECTION_INT, so those first).
struct CopiedRows {
  QString table;
  QString condition;
};

// The IDSTUDY and NETWORKID columns are both compared with :NETWORKID, so one bound list serves
// these conditions whichever column a table uses.
const QString kSectionsOfNetwork =
    QStringLiteral("SECTIONID IN (SELECT SECTIONID FROM SECTION_INT WHERE IDSTUDY = :NETWORKID)");
const QString kOfNetwork = QStringLiteral("NETWORKID = :NETWORKID");
const QString kOfStudy = QStringLiteral("IDSTUDY = :NETWORKID");
const QString kOfSection = QStringLiteral("SECTIONID = :SECTIONID");
const QString kOfExecution = QStringLiteral("IDSTUDY = :NETWORKID AND EXECUNO = :EXECUNO");
const QString kBoroughOfNetwork =
    QStringLiteral("BOROUGH IN (SELECT BOROUGH FROM NETWORK_BOROUGH WHERE NETWORKID = :NETWORKID)");

const QStringList kSectionTables = {"SECTION", "CABLESEG", "PRIMARYLF", "SECONDARYLF"};
const QStringList kNetworkTables = {"NETWORK_NAME", "NETWORK_BOROUGH", "NETWORKCASE", "FEEDER_LOCATION",
                                    "CONTINGENCY",  "REJECTED_SECTION", "NETWORK_FACTORS"};
const QStringList kStudyTables = {"STUDYHED", "STUDCAB", "CALCTYPE", "TRANSIEN", "ALSSS", "CABLES_INST"};
const QStringList kLibraryTables = {"CABLES", "LOADWIN", "DAYWIN", "SHAPEWIN", "DUCTLIB", "HEATSRCLIB", "LOAD_ESTIMATES"};

// The analysis results kept per section of a network's study.
QStringList ResultTables() {
  QStringList tables;
  for (const QString& table : AnalysisResultTables()) {
    const velcor::tables::TableCatalogue* catalogue = FindServerCatalogue(table);
    // kOfExecution names EXECUNO, so a result table without that column could not be selected for
    // a single section.
    if (catalogue && catalogue->Find(QStringLiteral("EXECUNO"))) tables << table;
  }
  return tables;
}

// The rows of a whole network, or of one section with its network's own
// rows (name, borough, feeders, contingencies) that the section cannot be
// opened without; in the order the destination's go.
std::vector<CopiedRows> CopiedRowsOf(bool oneSection, bool results) {
  const QString& ofSections = oneSection ? kOfSection : kSectionsOfNetwork;
  const QString& ofExecutions = oneSection ? kOfExecution : kOfStudy;
  std::vector<CopiedRows> rows;
  for (const QString& table : kSectionTables) rows.push_back({table, ofSections});
  // Must follow the section tables: were SECTION_INT replaced first, their subselect would see the
  // new sections and miss old ones that the source no longer has.
  rows.push_back({QStringLiteral("SECTION_INT"), oneSection ? kOfSection : kOfStudy});
  rows.push_back({QStringLiteral("SECTION_LOCATION"), ofExecutions});
  for (const QString& table : kNetworkTables)
    if (!oneSection || table != QLatin1String("REJECTED_SECTION")) rows.push_back({table, kOfNetwork});
  for (const QString& table : kStudyTables) rows.push_back({table, ofExecutions});
  rows.push_back({QStringLiteral("STUDHED_TITLE"), kOfStudy});
  if (results)
    for (const QString& table : ResultTables()) rows.push_back({table, ofExecutions});
  return rows;
}

// The same list, in catalogue order, makes both the SELECT and the INSERT, which lets InsertRows
// match values by position.
QStringList ServerColumns(const QString& table) {
  QStringList columns;
  for (const velcor::tables::Column& column : ServerCatalogue(table).Columns())
    if (column.StoredIn(velcor::tables::InOracle)) columns << column.ServerName();
  return columns;
}

// Writes every row read into the destination's table: the number written.
int InsertRows(OracleSession& destination, const QString& table, const QStringList& columns,
               platform::sql::RowSet& rows) {
  int copied = 0;
  // First() rewinds, which ReplaceLibraryRows needs, as it has already walked the same set to its
  // end. Values are read by position, so `columns` must be the list the SELECT was built from.
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i) values << rows.Value(i);
    InsertCatalogueRow(destination, table, columns, values);
    ++copied;
  }
  return copied;
}

// Copies a library table row by row: the destination's rows of the same
// keys are replaced, its other rows stay.
int ReplaceLibraryRows(OracleSession& source, OracleSession& destination, const QString& table) {
  const QStringList columns = ServerColumns(table);
  QStringList keys;
  for (const velcor::tables::Column& column : ServerCatalogue(table).KeyColumns()) keys << column.ServerName();
  platform::sql::RowSet rows =
      source.Execute(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table), {});
  // Keys A and B give TRIM(A) = :K0 AND TRIM(B) = :K1; the bound values are trimmed as well, so
  // padded and unpadded keys meet.
  QStringList conditions;
  for (qsizetype k = 0; k < keys.size(); ++k) conditions << QStringLiteral("TRIM(%1) = :K%2").arg(keys.at(k)).arg(k);
  // A key may name several rows (a load's day portions): each key's rows go once, before any is written.
  QSet<QString> removed;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    ParameterList bound;
    QStringList key;
    for (qsizetype k = 0; k < keys.size(); ++k) {
      const QString value = rows.Value(keys.at(k)).toString().trimmed();
      bound.Add(QStringLiteral("K%1").arg(k), ParameterType::Text, 0, value);
      key << value;
    }
    // The separator keeps the key AB, C apart from A, BC, which would otherwise join to the same
    // text. Three rows of one key lead to one DELETE here and three inserts below. A table without
    // key columns has nothing deleted.
    if (keys.isEmpty() || removed.contains(key.join(QLatin1Char('\x1f')))) continue;
    removed.insert(key.join(QLatin1Char('\x1f')));
    destination.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, conditions.join(QStringLiteral(" AND "))), bound);
  }
  return InsertRows(destination, table, columns, rows);
}

}  // namespace

// Runs one condition in both databases, so a subselect in it sees each database's own rows: the
// DELETE removes what the destination holds for a network, which may be other sections than the
// source has. The result counts rows written, not rows deleted. With `replace` false the rows are
// added to those present. Nothing is committed here.
int CopyTableRows(OracleSession& source, OracleSession& destination, const QString& table, const QString& condition,
                  const ParameterList& bound, bool replace) {
  const QStringList columns = ServerColumns(table);
  // An empty condition means the whole table, for the DELETE as for the SELECT.
  const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
  if (replace) destination.Execute(QStringLiteral("DELETE FROM %1%2").arg(table, where), bound);
  platform::sql::RowSet rows =
      source.Execute(QStringLiteral("SELECT %1 FROM %2%3").arg(columns.join(QStringLiteral(", ")), table, where), bound);
  return InsertRows(destination, table, columns, rows);
}

int CopyLibraryRows(OracleSession& source, OracleSession& destination) {
  int rows = 0;
  for (const QString& table : kLibraryTables) rows += ReplaceLibraryRows(source, destination, table);
  return rows;
}

// BOROUGH_NAME goes before the listed tables because its condition reads NETWORK_BOROUGH, which is
// among those replaced afterwards. A result of 0 means that none of the tables had a source row
// for the network, which Run reports.
int CopyNetworkRows(OracleSession& source, OracleSession& destination, const QString& network, bool results) {
  const ParameterList bound = Bound({{"NETWORKID", network}});
  int rows = CopyTableRows(source, destination, QStringLiteral("BOROUGH_NAME"), kBoroughOfNetwork, bound, true);
  for (const CopiedRows& copied : CopiedRowsOf(false, results))
    rows += CopyTableRows(source, destination, copied.table, copied.condition, bound, true);
  return rows;
}

// The destination's connection may be what failed, so an SqlError from its rollback or logoff is
// swallowed: the source is still rolled back and Run can go on to report the first error. A
// rollback that throws skips the logoff.
void AbandonCopy(OracleSession& source, OracleSession& destination) {
  try {
    destination.Rollback();
    destination.LogOff();
  } catch (const platform::sql::SqlError&) {
  }
  source.Rollback();
}

// Returns true with the destination logged on, or false with the reason already passed to
// `progress`. The checks come after the logon because the server itself has to say which database
// and login it opened. An SqlError from their query is not caught here but reaches Run's handler.
bool OpenCopyDestination(OracleSession& source, OracleSession& destination, const DestinationLogon& logon,
                         const JobProgress& progress) {
  const platform::sql::RowSet solver = source.Execute(QStringLiteral("SELECT current_database(), session_user"), {});
  const QString sourceDatabase = solver.AsString(0);
  destination.SetServer(logon.host, logon.port);
  destination.SetLogon(logon.user, logon.password, logon.database);
  progress.message(QStringLiteral("Logging on to the destination database %1").arg(logon.database));
  try {
    destination.LogOn();
  } catch (const platform::sql::SqlError& error) {
    progress.error(QStringLiteral("The destination database %1 refused the logon of %2: %3")
                       .arg(logon.database, logon.user, error.Message()));
    return false;
  }
  // Column 0 is the database, 1 the role membership as 1 or 0, and 2 the login. session_user is
  // the login as the server knows it, so that is compared and not the name as typed.
  const platform::sql::RowSet who = destination.Execute(
      QStringLiteral("SELECT current_database(), CASE WHEN pg_has_role(session_user, :ROLE, 'MEMBER') THEN 1 ELSE 0 END, "
                     "session_user"),
      Bound({{"ROLE", QString::fromLatin1(velcor::oracle::kSolverRole)}}));
  // The first test that fails gives the text; an empty refusal means that all four passed.
  QString refusal;
  // Written only with the rights of the logon typed in the program: a server
  // that asked no password (trust or peer on that path) proved nothing typed.
  if (!PQconnectionUsedPassword(static_cast<PGconn*>(destination.NativeConnection())))
    refusal = QStringLiteral("The destination database %1 let %2 log on without asking a password (the server trusts "
                             "that path): the typed password was not proved, so nothing is written there. Reach it "
                             "where the server asks the password.")
                  .arg(logon.database, logon.user);
  else if (who.AsString(2) == solver.AsString(1))
    refusal = QStringLiteral("The destination logon %1 is this solver's own login: the other database is written "
                             "with the rights of a logon typed in the program, never with the solver's.")
                  .arg(logon.user);
  else if (who.AsString(0) == sourceDatabase)
    refusal = QStringLiteral("The destination %1 is the database being copied.").arg(logon.database);
  else if (who.AsInteger(1) != 1)
    refusal = QStringLiteral("The destination logon %1 is no member of %2 in %3: the copy writes what only the "
                             "network solver writes there.")
                  .arg(logon.user, QString::fromLatin1(velcor::oracle::kSolverRole), logon.database);
  if (refusal.isEmpty()) return true;
  progress.error(refusal);
  destination.LogOff();
  return false;
}

// A posted password can be taken once: the row is read, then deleted, and the deletion committed.
// A second call for the same command returns an empty string, as does a command that posted none.
// The commit also ends whatever else the session had pending.
QString TakePostedPassword(OracleSession& session, const QString& table, qint64 commandId) {
  const ParameterList bound = Bound({{"TABLENAME", table}, {"ID", commandId}});
  const platform::sql::RowSet rows = session.Execute(
      QStringLiteral("SELECT ORACLE_PASSWORD FROM %1 WHERE TABLENAME = :TABLENAME AND ID = :ID")
          .arg(QString::fromLatin1(velcor::oracle::kPostedPasswordTable)),
      bound);
  const QString password = rows.RecordCount() > 0 ? rows.AsString(0) : QString();
  session.Execute(QStringLiteral("DELETE FROM %1 WHERE TABLENAME = :TABLENAME AND ID = :ID")
                      .arg(QString::fromLatin1(velcor::oracle::kPostedPasswordTable)),
                  bound);
  session.Commit();
  return password;
}

// Without a COMMAND_COPYDB row the options and logon fields keep their initial values; Run turns
// down a request whose user or database is empty.
CopyRequest ReadCopyRequest(OracleSession& session, qint64 commandId, const QString& password) {
  CopyRequest request;
  request.commandId = commandId;
  request.password = password;
  const ParameterList bound = Bound({{"ID", commandId}});
  platform::sql::RowSet rows = session.Execute(
      QStringLiteral("SELECT COPY_LIBS, COPY_RESULTS, DELETE_ALL, ORACLE_USER, ORACLE_HOSTSTRING FROM COMMAND_COPYDB WHERE "
                     "ID = :ID"),
      bound);
  if (rows.RecordCount() > 0) {
    // The value 1 alone switches an option on; 0 or another number leaves it off.
    request.copyLibraries = rows.AsInteger(0) == 1;
    request.copyResults = rows.AsInteger(1) == 1;
    request.deleteAll = rows.AsInteger(2) == 1;
    request.user = rows.AsString(3).trimmed();
    request.database = rows.AsString(4).trimmed();
  }
  rows = session.Execute(QStringLiteral("SELECT NETWORKID FROM COPYDB_NETWORK WHERE COMMANDID = :ID ORDER BY NETWORKID"), bound);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) request.networks << rows.AsString(0).trimmed();
  rows = session.Execute(QStringLiteral("SELECT SECTIONID FROM COPYDB_SECTION WHERE COMMANDID = :ID ORDER BY SECTIONID"), bound);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) request.sections << rows.AsInteger(0);
  session.Commit();
  return request;
}

// Returns true only after the destination's commit, and each return of false has first passed a
// reason to progress_. The two checks before the try need no connection, so an incomplete request
// never reaches the destination.
bool DatabaseCopy::Run(const CopyRequest& request) {
  if (request.database.isEmpty() || request.user.isEmpty()) {
    progress_.error(QStringLiteral("The command names no destination logon (user and database)."));
    return false;
  }
  if (request.password.isEmpty()) {
    progress_.error(request.takenUpAgain
                        ? QStringLiteral("The password of the destination logon is no longer held (the job was taken "
                                         "up again after its solver stopped): post the export again.")
                        : QStringLiteral("The copy was posted without the password of the destination logon %1: post "
                                         "the export again with its password.")
                              .arg(request.user));
    return false;
  }
  // Declared outside the try so that the handler can still roll it back.
  OracleSession destination(QStringLiteral("CopyDestination"));
  try {
    if (!OpenCopyDestination(source_, destination, {host_, port_, request.user, request.password, request.database},
                             progress_))
      return false;
    int rows = 0;
    // The clearing belongs to the same transaction as the copy, so a later stop or SQL error
    // during the copy brings the old rows back. The libraries are emptied only when they are also
    // copied again.
    if (request.deleteAll) {
      progress_.message(QStringLiteral("Clearing the destination database %1").arg(request.database));
      // Every network's rows, results included, whether or not results are copied.
      for (const CopiedRows& copied : CopiedRowsOf(false, true))
        destination.Execute(QStringLiteral("DELETE FROM %1").arg(copied.table), {});
      destination.Execute(QStringLiteral("DELETE FROM BOROUGH_NAME"), {});
      if (request.copyLibraries)
        for (const QString& table : kLibraryTables) destination.Execute(QStringLiteral("DELETE FROM %1").arg(table), {});
    }
    if (request.copyLibraries) {
      progress_.message(QStringLiteral("Copying the libraries"));
      rows += CopyLibraryRows(source_, destination);
    }
    int number = 0;
    for (const QString& network : request.networks) {
      // Asked before each network, not within one, so a network already begun is finished first.
      // The rollback also undoes the clearing, the libraries and the networks written earlier in
      // this run.
      if (progress_.stopRequested()) {
        destination.Rollback();
        destination.LogOff();
        progress_.note(QStringLiteral("Stopped at the user's request: nothing was copied."));
        return false;
      }
      progress_.message(QStringLiteral("Copying network %1 (%2 of %3)").arg(network).arg(++number).arg(request.networks.size()));
      const int networkRowCount = CopyNetworkRows(source_, destination, network, request.copyResults);
      if (networkRowCount == 0) progress_.error(QStringLiteral("Network %1 has no rows to copy.").arg(network));
      rows += networkRowCount;
    }
    for (const int section : request.sections) {
      if (progress_.stopRequested()) {
        destination.Rollback();
        destination.LogOff();
        progress_.note(QStringLiteral("Stopped at the user's request: nothing was copied."));
        return false;
      }
      // The command gives only SECTIONID, while many tables are selected by network and EXECUNO,
      // so both are looked up here.
      const platform::sql::RowSet owner = source_.Execute(
          QStringLiteral("SELECT IDSTUDY, EXECUNO FROM SECTION_INT WHERE SECTIONID = :SECTIONID"), Bound({{"SECTIONID", section}}));
      if (owner.RecordCount() == 0) {
        progress_.error(QStringLiteral("Section %1 is no section of a network.").arg(section));
        continue;
      }
      const QString network = owner.AsString(0).trimmed();
      progress_.message(QStringLiteral("Copying %1 section %2").arg(network).arg(owner.AsInteger(1)));
      // Every statement for the section gets all three names, though a condition such as
      // kOfSection uses just one.
      const ParameterList bound = Bound({{"NETWORKID", network}, {"SECTIONID", section}, {"EXECUNO", owner.AsInteger(1)}});
      rows += CopyTableRows(source_, destination, QStringLiteral("BOROUGH_NAME"), kBoroughOfNetwork, bound, true);
      // The network's own rows are replaced again for each section, so two sections of one network
      // add its NETWORK_NAME rows to the count twice.
      for (const CopiedRows& copied : CopiedRowsOf(true, request.copyResults))
        rows += CopyTableRows(source_, destination, copied.table, copied.condition, bound, true);
    }
    // Makes the clearing and all copies permanent together. It has to stay after both loops, or a
    // stop could no longer undo what was written.
    destination.Commit();
    destination.LogOff();
    source_.Commit();
    progress_.message(QStringLiteral("Copied %1 network(s), %2 section(s), %3 row(s) into %4")
                          .arg(request.networks.size())
                          .arg(request.sections.size())
                          .arg(rows)
                          .arg(request.database));
    return true;
  } catch (const platform::sql::SqlError& error) {
    AbandonCopy(source_, destination);
    progress_.error(QStringLiteral("Nothing was copied into %1: %2").arg(request.database, error.Message()));
    return false;
  }
}

}  // namespace netsolver
