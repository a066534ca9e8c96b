/*
 * Puts the run statuses of sections back to ready and finds the status row of a run. The resets
 * build on one another: ResetSectionStatus writes the database after ResetSectionInfoStatus has
 * updated the section, its kind states and the matching list records, while ResetStatusLists
 * changes just the two lists in memory. A section and its statuses are tied together by the study
 * id and the execution number. LocateStatusRow picks the table and the filter from the run's kind.
 */
#include "velcor/oracle/analysis_status_services.h"

#include <QtCore/QDateTime>

#include "velcor/core/server_time.h"
#include "velcor/network/network_table.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/oracle/service_progress.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::oracle {
namespace {

using network::BoundValues;

// One kind for each status group: design run, temperature run, initiation
// run (3/4), option 1 (5/6) and option 6 (15/16).
constexpr int kStatusKinds[] = {1, 2, 3, 5, 15};

// The steady-state status is held apart from the kinds, so the loop alone would leave it
// unchanged.
void ResetSectionStatuses(network::TParvoSectionInfo& section) {
  section.SetSteadyStateStatus(kReadyStatus);
  for (int kind : kStatusKinds) section.SetAnalysisStatus(kind, kReadyStatus);
}

bool OfSection(const network::TParvoStatusSectionInfo& record, const network::TParvoSectionInfo& section) {
  return record.GetIdStudy() == section.GetIdStudy() && record.GetExecuNo() == section.GetExecuNo();
}

}  // namespace

// Resets both lists whole, without matching records to sections, and leaves report states and the
// database alone.
void ResetStatusLists(network::TParvoSectionInfoList& sections, network::TParvoStatusSectionInfoList& statuses) {
  for (int i = 0; i < sections.Count(); ++i) ResetSectionStatuses(*sections.GetItem(i));
  for (int i = 0; i < statuses.Count(); ++i) {
    network::TParvoStatusSectionInfo& record = *statuses.GetItem(i);
    for (int kind : kStatusKinds) {
      record.SetStatus(kind, kReadyStatus);
      record.SetErrorCode(kind, kNoErrorCode);
    }
  }
}

void ResetSectionInfoStatus(network::TParvoSectionInfo& section, network::TParvoStatusSectionInfoList& statuses,
                            const network::TReportFolders& folders) {
  ResetSectionStatuses(section);
  for (int kind : kStatusKinds) section.SetKindState(folders, kind, kReadyStatus, 0);
  // Read once before the loop, so the matching records carry the same time for all kinds. The
  // section's kind states are passed 0 instead, as is the TIMESTAMP column in ResetSectionStatus.
  const int now = static_cast<int>(core::DateTimeToServerTime(QDateTime::currentDateTime()));
  for (int i = 0; i < statuses.Count(); ++i) {
    network::TParvoStatusSectionInfo& record = *statuses.GetItem(i);
    // The loop goes on after a match, so several records of the same section are all reset.
    if (!OfSection(record, section)) continue;
    for (int kind : kStatusKinds) {
      record.SetStatus(kind, kReadyStatus);
      record.SetErrorCode(kind, kNoErrorCode);
      record.SetReportState(kind, now);
    }
  }
}

void ResetSectionStatus(TStatusTables& tables, network::TParvoSectionInfo& section,
                        network::TParvoStatusSectionInfoList& statuses, const network::TReportFolders& folders,
                        TServiceProgress* progress) {
  ResetSectionInfoStatus(section, statuses, folders);
  // One list serves the three updates, since their statements use the same placeholders.
  const BoundValues values = {{QStringLiteral("TIMESTAMP"), 0},
                              {QStringLiteral("STATUSFLAG"), kReadyStatus},
                              {QStringLiteral("ERRCODE"), kNoErrorCode},
                              {QStringLiteral("IDSTUDY"), section.GetIdStudy()},
                              {QStringLiteral("EXECUNO"), section.GetExecuNo()}};
  // Table names cannot be bound as parameters, so each is put into the text; the pairs hold
  // addresses so that the caller's own tables are used.
  for (auto [table, name] : {std::pair{&tables.AmpacityStatus, "SS_STATUS_AMP"},
                             std::pair{&tables.TemperatureStatus, "SS_STATUS_TEMP"},
                             std::pair{&tables.TransientStatus, "TR_STATUS"}})
    network::ExecBound(*table,
                       QStringLiteral("update %1 set TIMESTAMP = :TIMESTAMP, STATUSFLAG = :STATUSFLAG, "
                                      "ERRCODE = :ERRCODE WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO")
                           .arg(QLatin1String(name)),
                       values);
  // One commit of the main session for the three updates (left to a
  // caller that holds the commits).
  tables.AmpacityStatus.Commit();
  // `progress` may be null; otherwise a reset section counts as one step.
  if (progress) progress->Step();
}

// Kind 1 reads the ampacity table and 2 to 4 the temperature table. The rest read the transient
// table: 5 and 6 with option 1, 17 without an option filter, and other kinds, such as 15, with
// option 6 from the defaults below.
bool LocateStatusRow(TStatusTables& tables, int kind, int caseId, int loadTypeId, const QString& networkId,
                     const QString& contingId, int execuNo) {
  tables::TDBBaseTable* table = &tables.TransientStatus;
  QString name = QStringLiteral("TR_STATUS");
  QString option = QStringLiteral(" AND TR_OPTION = 6");
  if (kind == 1) {
    table = &tables.AmpacityStatus;
    name = QStringLiteral("SS_STATUS_AMP");
    option.clear();
  } else if (kind >= 2 && kind <= 4) {
    table = &tables.TemperatureStatus;
    name = QStringLiteral("SS_STATUS_TEMP");
    option.clear();
  } else if (kind == 5 || kind == 6) {
    option = QStringLiteral(" AND TR_OPTION = 1");
  } else if (kind == 17) {
    option.clear();
  }
  BoundValues values = {{QStringLiteral("CASEID"), caseId},
                        {QStringLiteral("LOADTYPEID"), loadTypeId},
                        {QStringLiteral("IDSTUDY"), networkId},
                        {QStringLiteral("CONTINGID"), contingId}};
  // The option filter lands in the middle of the WHERE clause, so it brings its own leading AND
  // and an empty one still leaves a valid statement.
  QString statement = QStringLiteral("Select * from %1 WHERE CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID "
                                     "AND IDSTUDY = :IDSTUDY%2 AND CONTINGID = :CONTINGID")
                          .arg(name, option);
  // -1 stands for no particular execution number. The condition and its value are added together,
  // so the placeholders and the bound values keep matching.
  if (execuNo != -1) {
    statement += QStringLiteral(" AND EXECUNO = :EXECUNO");
    values.append({QStringLiteral("EXECUNO"), execuNo});
  }
  return network::SelectBound(*table, statement, values);
}

}  // namespace velcor::oracle
