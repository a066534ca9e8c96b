/*
 * Carries one import command from its database row to the stored network. ReadImportRequest turns
 * the row into flags, and RunImport passes them to NetworkImport::Run and then, unless that
 * returns false, to the optimiser. Run reads the files, checks them against each other and against
 * the server, and only then writes. Two sessions share the work: the job session sets the import
 * lock in commits of its own, while a separate data session holds all the network's rows in one
 * transaction. Problems found by the checks refuse the whole import; rejections concern single
 * sections and are stored and logged beside a successful one.
 */
#include "network_import.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <algorithm>
#include <exception>

#include "import_folder.h"
#include "network_import_checks.h"
#include "network_import_rows.h"
#include "platform/sql/oracle_error_codes.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "position_maintenance.h"
#include "study_case_rows.h"
#include "velcor/core/server_time.h"

namespace netsolver {
namespace {

using platform::sql::ParameterList;
using platform::sql::ParameterType;

// More lines than this would bury the first ones; the count of the rest is given.
constexpr int kMostProblemLines = 200;

// Gives an empty string both when the network has no NETWORKCASE row and when its DIRECTORY is
// blank. Run passes it on as it is to find the folder, and stamps the network id in its place.
QString StoredDirectory(platform::sql::OracleSession& session, const QString& networkId) {
  ParameterList bound;
  bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId);
  const platform::sql::RowSet rows =
      session.Execute(QStringLiteral("SELECT DIRECTORY FROM NETWORKCASE WHERE NETWORKID = :NETWORKID"), bound);
  return rows.RecordCount() > 0 ? rows.AsString(0).trimmed() : QString();
}

// The files a request reads: those of its parts, and the section cables
// for the load-flow check of a results import.
ImportTables ReadFiles(const QString& folder, const ImportRequest& request, QList<ImportProblem>& problems) {
  ImportTables tables;
  for (const ImportFileKind& kind : ImportFileKinds()) {
    // These two files serve more than one part of a request, so their own part does not settle
    // whether they are read. A request for results alone reads the load-flow files and these two;
    // a request to generate study cases alone needs these two as well.
    const bool studyCaseFile = kind.table == QLatin1String("STUDYHED") || kind.table == QLatin1String("CABLES_INST");
    const bool wanted = (kind.part == ImportPart::InputData && request.importNetwork) ||
                        (kind.part == ImportPart::LoadFlows && request.importResults) ||
                        (studyCaseFile && (request.generateStudyCases || request.importResults));
    if (!wanted) continue;
    ImportFileKind read = kind;
    // Without the input data they serve the sections that have no study case yet and the
    // load-flow check: read when they are there.
    if (studyCaseFile && !request.importNetwork) read.required = false;
    // Only the kinds that are wanted get an entry, even if their file turns out to be absent. Code
    // that uses tables.at() therefore relies on the request having asked for that kind; elsewhere
    // find() is used.
    tables.emplace(kind.table, ReadImportTable(folder, read, problems));
    // The table points at the lasting kind, not at this local copy.
    tables.at(kind.table).kind = &ImportFileKindOf(kind.table);
  }
  return tables;
}

// Empty when the table was not asked for or has no rows, so callers need no test of their own.
QString FirstText(const ImportTables& tables, const char* table, const char* column) {
  const auto found = tables.find(QString::fromLatin1(table));
  if (found == tables.end() || found->second.rows.isEmpty()) return {};
  return found->second.Text(found->second.rows.first(), QString::fromLatin1(column));
}

// The borough's name as the files give it.
QString BoroughNameOf(const ImportTables& tables) {
  // The borough's code comes from NETWORK_BOROUGH and its name from the BOROUGH_NAME row with the
  // same code. BOROUGH_NAME must have an entry in the tables, since at() throws without one. A
  // code that no row carries gives an empty name.
  const QString borough = FirstText(tables, "NETWORK_BOROUGH", "BOROUGH");
  const ImportTable& names = tables.at(QStringLiteral("BOROUGH_NAME"));
  for (const ImportRow& row : names.rows)
    if (names.Text(row, QStringLiteral("BOROUGH")) == borough) return names.Text(row, QStringLiteral("NAME"));
  return {};
}

// Rejections are keyed by section id but the table stores a section by its two ends, so each id is
// looked up in the sections first. The ids must come from the same sections, as an unknown one
// would yield a section with no ends. The NOT EXISTS clause keeps a section that is already listed
// from getting a second row.
void InsertRejections(platform::sql::OracleSession& session, const QString& networkId, const Rejections& rejections,
                      const NetworkSections& sections) {
  for (auto rejected = rejections.begin(); rejected != rejections.end(); ++rejected) {
    const NetworkSection section = sections.bySectionId.value(rejected.key());
    ParameterList bound;
    bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId);
    bound.Add(QStringLiteral("FROMID"), ParameterType::Text, 0, section.fromId);
    bound.Add(QStringLiteral("TOID"), ParameterType::Text, 0, section.toId);
    session.Execute(QStringLiteral("INSERT INTO REJECTED_SECTION (NETWORKID, FROMID, TOID) SELECT :NETWORKID, :FROMID, "
                                   ":TOID WHERE NOT EXISTS (SELECT 1 FROM REJECTED_SECTION WHERE NETWORKID = :NETWORKID "
                                   "AND FROMID = :FROMID AND TOID = :TOID)"),
                    bound);
  }
}

// A results import looks at every section its cable file names again: the
// rejections of those it now accepts go, so the program stops naming them.
void ClearAcceptedRejections(platform::sql::OracleSession& session, const QString& networkId, const ImportTables& tables,
                             const NetworkSections& sections, const ServerNetworkState& server,
                             const Rejections& standing) {
  // Without a cable file no section has been looked at again, so the rejections already stored
  // have to stay.
  const auto cables = tables.find(QStringLiteral("CABLES_INST"));
  if (cables == tables.end() || !cables->second.present) return;
  // Passing the load-flow check is not enough: a section that still lacks an installation row or a
  // cable, or names a cable outside the library, keeps its rejection. This also spares the
  // sections that the cable file does not mention, as they count as having no cable.
  const Rejections input = StudyCaseRejections(tables, sections, server);
  for (const NetworkSection& section : sections.bySectionId) {
    if (standing.contains(section.sectionId) || input.contains(section.sectionId)) continue;
    ParameterList bound;
    bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId);
    bound.Add(QStringLiteral("FROMID"), ParameterType::Text, 0, section.fromId);
    bound.Add(QStringLiteral("TOID"), ParameterType::Text, 0, section.toId);
    session.Execute(QStringLiteral("DELETE FROM REJECTED_SECTION WHERE NETWORKID = :NETWORKID AND FROMID = :FROMID AND "
                                   "TOID = :TOID"),
                    bound);
  }
}

int ServerNow() { return static_cast<int>(velcor::core::DateTimeToServerTime(QDateTime::currentDateTime())); }

// The new study cases none of whose cables the file places (no XL, no YL).
QList<int> UnplacedStudyCases(const ImportTables& tables, const QSet<int>& executions) {
  // A single coordinate on a single cable counts the whole study case as placed. If section 3 has
  // one cable with XL 12 and another with neither value, it is left alone; if both cables of
  // section 5 lack XL and YL, 5 is returned. A section without any cable is left out, since there
  // is nothing to place.
  const ImportTable& cables = tables.at(QStringLiteral("CABLES_INST"));
  QSet<int> placed;
  QSet<int> cabled;
  for (const ImportRow& row : cables.rows) {
    const int execution = cables.Value(row, QStringLiteral("EXECUNO")).toInt();
    cabled.insert(execution);
    if (cables.Value(row, QStringLiteral("XL")).isValid() || cables.Value(row, QStringLiteral("YL")).isValid())
      placed.insert(execution);
  }
  QList<int> unplaced;
  for (const int execution : executions)
    if (cabled.contains(execution) && !placed.contains(execution)) unplaced << execution;
  // A QSet has no defined order; sorting makes the cables be placed, and the log lines appear, in
  // order of section number.
  std::sort(unplaced.begin(), unplaced.end());
  return unplaced;
}

}  // namespace

// Runs after the import is committed, so a failure here is logged as an error but neither undoes
// the data nor changes what Run returns.
void NetworkImport::PlaceCables(const QString& networkId, const QList<int>& executions) {
  if (executions.isEmpty()) return;
  if (!workers_.positions) {
    progress_.error(QStringLiteral("This solver cannot place the cables of the new sections of %1.").arg(networkId));
    return;
  }
  for (const int execution : executions) {
    progress_.message(QStringLiteral("Placing the cables of %1 section %2").arg(networkId).arg(execution));
    PositionOutcome outcome;
    try {
      outcome = workers_.positions->Rework(networkId, execution, PositionRework::Reorganise);
    } catch (const std::exception& error) {
      // An exception becomes an ordinary failed outcome, so one section that cannot be placed does
      // not keep the following ones from their turn.
      outcome = {PositionOutcome::Result::Failed, QString::fromUtf8(error.what())};
    }
    if (outcome.result == PositionOutcome::Result::Failed)
      progress_.error(QStringLiteral("%1 section %2: its cables were not placed: %3").arg(networkId).arg(execution).arg(outcome.text));
    else if (outcome.result == PositionOutcome::Result::NotAStandardDuctbank)
      progress_.error(QStringLiteral("%1 section %2 gives its cables no position (XL, YL) and %3.")
                          .arg(networkId)
                          .arg(execution)
                          .arg(outcome.text));
  }
}

ImportRequest ReadImportRequest(platform::sql::OracleSession& session, const QString& commandTable,
                                const QString& networkTable, qint64 commandId) {
  ParameterList bound;
  bound.Add(QStringLiteral("ID"), ParameterType::Integer64, 0, commandId);
  // A table name cannot be a bound parameter, so it is put into the text with arg(), while the
  // command id is bound. A flag is set only by the value 1, and a command without a row leaves all
  // flags false.
  const platform::sql::RowSet rows = session.Execute(
      QStringLiteral("SELECT IMPORT_NEW, IMPORT_NETWORK, IMPORT_RESULTS, GENERATE_STUDYCASES, OPTIMIZE, USERID FROM %1 "
                     "WHERE ID = :ID")
          .arg(commandTable),
      bound);
  ImportRequest request;
  if (rows.RecordCount() > 0) {
    request.importNew = rows.AsInteger(0) == 1;
    request.importNetwork = rows.AsInteger(1) == 1;
    request.importResults = rows.AsInteger(2) == 1;
    request.generateStudyCases = rows.AsInteger(3) == 1;
    request.optimize = rows.AsInteger(4) == 1;
    request.userId = rows.AsString(5).trimmed();
  }
  // The same parameter list serves again because both statements name their only parameter :ID.
  // Without a row the network id stays empty, which RunImport reports as an error.
  const platform::sql::RowSet network =
      session.Execute(QStringLiteral("SELECT NETWORKID FROM %1 WHERE COMMAND_ID = :ID").arg(networkTable), bound);
  if (network.RecordCount() > 0) request.networkId = network.AsString(0).trimmed();
  session.Commit();
  return request;
}

void RunImport(platform::sql::OracleSession& session, const JobWorkers& workers, const ImportRequest& request,
               const JobProgress& progress) {
  if (request.networkId.isEmpty()) {
    progress.error(QStringLiteral("The command names no network to import."));
    return;
  }
  // A request that only optimises skips this block and so needs no logOn worker. When there are
  // data to import, a false result from Run ends the request, so the optimiser never works on a
  // network whose import was refused.
  if (request.importNetwork || request.importResults || request.generateStudyCases) {
    if (!workers.logOn) {
      progress.error(QStringLiteral("This solver cannot import networks."));
      return;
    }
    if (!NetworkImport(session, workers, progress).Run(request)) return;
  }
  if (!request.optimize) return;
  if (!workers.positions) {
    progress.error(QStringLiteral("This solver cannot run the duct-bank optimiser."));
    return;
  }
  PositionMaintenance(session, *workers.positions, progress).ReworkNetwork(request.networkId, PositionRework::Optimise);
}

// A true result means that the data were committed, not that each section was accepted: rejected
// sections are logged and counted. False covers a missing folder, problems in the files, a stop by
// the user and a database error, except that a lock held by another login is thrown on to the
// caller.
bool NetworkImport::Run(const ImportRequest& request) {
  const QString& network = request.networkId;
  // Each line logged is one of the job's errors; returns their number.
  const auto reportProblems = [this](const QList<ImportProblem>& problems) {
    // With 250 problems, 200 are logged one by one and a last line says that 50 more exist, so 201
    // is returned. That is the number of error lines written, not the number of problems found.
    qsizetype lines = 0;
    for (; lines < problems.size() && lines < kMostProblemLines; ++lines) progress_.error(problems.at(lines).Text());
    if (problems.size() > kMostProblemLines) {
      progress_.error(QStringLiteral("... and %1 more problem(s) of the same files.").arg(problems.size() - kMostProblemLines));
      ++lines;
    }
    return lines;
  };

  QString problem;
  const QString directory = StoredDirectory(jobSession_, network);
  const QString folder = NetworkImportFolder(workers_.importRoot, network, directory, problem);
  if (folder.isEmpty()) {
    progress_.error(problem);
    return false;
  }
  progress_.message(QStringLiteral("Reading the files of network %1").arg(network));

  // The data get a session of their own so that their rollback cannot take back the import lock,
  // and so that the lock can be committed before the data are.
  platform::sql::OracleSession data(QStringLiteral("ImportData"));
  workers_.logOn(data);
  // Another login's lock that holds the data up is named when the job is let go.
  const std::shared_ptr<void> watched = workers_.watchWhile ? workers_.watchWhile(data) : nullptr;
  QList<ImportProblem> problems;
  const ImportTables tables = ReadFiles(folder, request, problems);
  const ServerNetworkState server = ReadServerNetworkState(data, network);
  // The later steps take their sections from here. They start as those stored on the server, and
  // an import of the input data replaces them with those its files describe, so results that come
  // with a new structure are checked against the new sections.
  NetworkSections sections = server.stored;
  if (request.importNetwork) {
    sections = CheckInputData(network, tables, server, problems);
  } else if (sections.bySectionId.isEmpty()) {
    problems << ImportProblem{{}, 0, {},
                              QStringLiteral("Network %1 has no sections on the server: import its input data first.")
                                  .arg(network)};
  }
  if (request.importNetwork || request.generateStudyCases) CheckStudyCaseFiles(network, tables, sections, problems);
  if (request.importResults) CheckLoadFlowFiles(tables, sections, server, problems);
  // All the checks have run by now, so one attempt lists the faults of all the files it read.
  // Nothing has been written yet and the import lock is not yet set.
  if (!problems.isEmpty()) {
    qsizetype logged = reportProblems(problems);
    // A cable missing from the library is listed in the same pass: mending
    // the files must not bring up a fault that was there all along. (A
    // missing installation or load flow may follow from a refused row.)
    QList<ImportProblem> reasons;
    if (request.importNetwork || request.generateStudyCases)
      for (const QList<ImportProblem>& section : LibraryCableRejections(tables, sections, server)) reasons << section;
    logged += reportProblems(reasons);
    // The count the log and NBERRORS give.
    progress_.message(QStringLiteral("Network %1 not imported: its files hold %2 problem(s)").arg(network).arg(logged));
    data.Rollback();
    return false;
  }
  // Run asks about a stop only here, before the lock is set and the first row is written. From
  // this point it goes on to the commit or to a database error.
  if (progress_.stopRequested()) {
    progress_.note(QStringLiteral("Stopped at the user's request: nothing was imported."));
    return false;
  }

  // The lock is seen by the program while the data are written.
  NetworkImportRows(jobSession_, network).SetImportLock(true);
  // Committed before the first data row so that other sessions can see it. A rollback of the data
  // session does not clear it, which is why the handler below has to do so itself.
  jobSession_.Commit();
  Rejections rejections;
  QList<int> unplaced;
  try {
    NetworkImportRows rows(data, network);
    if (request.importNetwork) {
      progress_.message(QStringLiteral("Writing the structure of network %1").arg(network));
      // Only "Import new" removes the stored load flows and study cases. The structure is deleted
      // and written again in both modes.
      if (request.importNew) {
        rows.DeleteLoadFlows();
        rows.DeleteStudyCases();
      }
      rows.DeleteStructure();
      for (const char* table : {"NETWORK_NAME", "NETWORK_BOROUGH", "FEEDER_LOCATION", "SECTION", "CONTINGENCY",
                                "SECTION_LOCATION", "CABLESEG"}) {
        const auto found = tables.find(QString::fromLatin1(table));
        if (found != tables.end() && found->second.present) rows.Insert(found->second);
      }
      // Each SECTION_INT row is stored with MAINTENANCE set to 0, added to the columns that come
      // from its file.
      rows.Insert(tables.at(QStringLiteral("SECTION_INT")), [](const ImportRow&, QStringList& columns, QVariantList& values) {
        columns << QStringLiteral("MAINTENANCE");
        values << 0;
      });
      for (const char* table : {"BOROUGH_NAME", "LOAD_ESTIMATES"}) {
        const auto found = tables.find(QString::fromLatin1(table));
        if (found != tables.end() && found->second.present) rows.Replace(found->second);
      }
      rows.CountFeederSections();
      rows.EnsureNetworkFactors();
      WriteStudyTitle(data, network, FirstText(tables, "NETWORK_NAME", "NAME"), BoroughNameOf(tables));
    }
    if (request.importNetwork || request.generateStudyCases) {
      progress_.message(QStringLiteral("Generating the study cases of network %1").arg(network));
      QSet<int> executions;
      // With "Import new" each section counts as having no study case. Otherwise only the gaps are
      // filled: if the sections have executions 1, 2 and 3 and the server holds study cases for 1
      // and 3, only 2 is generated.
      const QSet<int> stored = request.importNew ? QSet<int>() : StoredStudyCases(data, network);
      for (const NetworkSection& section : sections.bySectionId)
        if (!stored.contains(section.executionNumber)) executions.insert(section.executionNumber);
      WriteStudyCases(data, network, tables, sections, executions, server, request.userId);
      unplaced = UnplacedStudyCases(tables, executions);
      // The list names what the last import of the input data rejected.
      if (request.importNetwork) {
        ParameterList bound;
        bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, network);
        data.Execute(QStringLiteral("DELETE FROM REJECTED_SECTION WHERE NETWORKID = :NETWORKID"), bound);
      }
      // The check covers all the sections, but only those given a study case in this run are kept.
      // A section that retains its stored study case is not rejected for what the files say about
      // its installation or cables.
      const Rejections made = StudyCaseRejections(tables, sections, server);
      for (auto section = made.begin(); section != made.end(); ++section)
        if (executions.contains(sections.bySectionId.value(section.key()).executionNumber))
          rejections[section.key()] << section.value();
    }
    if (request.importResults) {
      progress_.message(QStringLiteral("Writing the load flows of network %1").arg(network));
      rows.DeleteLoadFlows();
      for (const char* table : {"PRIMARYLF", "SECONDARYLF"}) {
        const auto found = tables.find(QString::fromLatin1(table));
        if (found != tables.end() && found->second.present) rows.Insert(found->second);
      }
      const Rejections unloaded = LoadFlowRejections(tables, sections, server);
      // After an import of the input data the whole list of the network has already been deleted
      // above, so there is nothing to clear section by section.
      if (!request.importNetwork) ClearAcceptedRejections(data, network, tables, sections, server, unloaded);
      for (auto section = unloaded.begin(); section != unloaded.end(); ++section)
        rejections[section.key()] << section.value();
    }
    // Has to come after the deletions from REJECTED_SECTION, which would otherwise remove rows of
    // this run. A section refused on both counts has one entry holding the reasons of both, and so
    // gets one row.
    InsertRejections(data, network, rejections, sections);
    NetworkImportRows::Stamps stamps;
    // The folder as it was found: a relative one stays below whatever root serves it.
    stamps.directory = directory.isEmpty() ? network : directory;
    // Read once so that input data and results imported together carry the same time.
    const int now = ServerNow();
    if (request.importNetwork) {
      stamps.networkImported = now;
      stamps.sections = static_cast<int>(sections.bySectionId.size());
    }
    if (request.importResults) stamps.resultsImported = now;
    // "Import new" without load flows removed them: the program shows "Missing Amps" until they come.
    else if (request.importNetwork && request.importNew) stamps.resultsImported = 0;
    rows.StampNetworkCase(stamps);
    data.Commit();
  } catch (const platform::sql::SqlError& error) {
    // The rollback comes before the lock is cleared, so that other sessions do not find the
    // network unlocked while half-written rows are still pending.
    data.Rollback();
    // Another login's lock is no fault of the files: nothing was written, and
    // the job is let go to be taken up again whole (solver.h).
    const bool waitedForALock = error.Code() == platform::sql::kOracleResourceBusy;
    if (!waitedForALock) progress_.error(QStringLiteral("Network %1 not imported: %2").arg(network, error.Message()));
    NetworkImportRows(jobSession_, network).SetImportLock(false);
    jobSession_.Commit();
    if (waitedForALock) throw;
    return false;
  }
  // These problems did not stop the import. The limit on logged lines applies to each section
  // separately, so a section with many faults does not hide the reasons of the next.
  for (const QList<ImportProblem>& reasons : rejections) reportProblems(reasons);
  // A rejected section cannot be placed either: its reasons say why.
  for (auto rejected = rejections.begin(); rejected != rejections.end(); ++rejected)
    unplaced.removeAll(sections.bySectionId.value(rejected.key()).executionNumber);
  PlaceCables(network, unplaced);
  progress_.message(QStringLiteral("Network %1 imported: %2 section(s), %3 rejected")
                        .arg(network)
                        .arg(sections.bySectionId.size())
                        .arg(rejections.size()));
  return true;
}

}  // namespace netsolver
