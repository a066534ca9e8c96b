/*
 * Deletes one load case's results from a fixed list of tables, or hands the job to the server,
 * then brings the sections and status records in memory into line. CleanCaseResults picks the
 * mode; in the two client modes DeleteCaseResults runs one delete per table and commits them
 * together. The reset in memory comes last, so a server request that fails leaves sections and
 * records as they were. The progress is counted afresh for each of the two halves.
 */
#include "velcor/oracle/case_results_cleaning.h"

#include <QtCore/QString>
#include <stdexcept>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/sql_error.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/oracle/analysis_status_services.h"
#include "velcor/oracle/service_progress.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::oracle {
namespace {

// The result tables of each mode, in the order they are cleaned.
const char* const kTransientTables[] = {"SS_STATUS_TEMP",       "TR_STATUS",
                                        "TR_INPUT_PARAM",       "TR_RPT_MAXTIMETEMP",
                                        "TR_RPT_AMP_GIVEN_TIMETEMP", "TR_RPT_EXPOSURE_TOT",
                                        "TR_RPT_EXPOSURE_INT"};
// SS_STATUS_TEMP stands in both lists; the load type bound to the delete, 1 or 2, keeps each mode
// to its own rows.
const char* const kSteadyStateTables[] = {"SS_STATUS_AMP", "SS_STATUS_TEMP", "SS_RPT_AMPTEMP_FOR_AMP", "SS_RPT_AMP"};

void Step(TServiceProgress* progress) {
  if (progress) progress->Step();
}

// A refused delete leaves the others to run.
void DeleteCaseRows(platform::sql::OracleSession& session, const char* table, int caseId, int loadTypeId) {
  // A table name cannot be bound, so it goes into the statement's text; it comes from the constant
  // lists above.
  platform::sql::ParameterList values;
  values.Add(QStringLiteral("CASEID"), platform::sql::ParameterType::Integer, 0, caseId);
  values.Add(QStringLiteral("LOADTYPEID"), platform::sql::ParameterType::Integer, 0, loadTypeId);
  try {
    session.Execute(QStringLiteral("DELETE FROM %1 WHERE CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID")
                        .arg(QLatin1String(table)),
                    values);
  } catch (const platform::sql::SqlError&) {
  }
}

// N is deduced from the array, so a table added to a list is cleaned without a change here, but
// the step counts in CleanCaseResults must follow.
template <std::size_t N>
void DeleteCaseResults(const TCaseResultsCleaning& cleaning, const char* const (&tables)[N], int caseId,
                       int loadTypeId) {
  for (const char* table : tables) {
    DeleteCaseRows(cleaning.Session, table, caseId, loadTypeId);
    Step(cleaning.Progress);
  }
  // Committed here (unless a caller holds the commits): left pending, an
  // unrelated rollback later would bring the results back while the
  // sections read "Ready".
  if (!tables::CommitsHeld()) cleaning.Session.Commit();
}

}  // namespace

// Built on the first call, so whoever wires it does not depend on the order in which statics are
// initialised.
core::WiredService<TServerResultsCleaning>& ServerResultsCleaningService() {
  static core::WiredService<TServerResultsCleaning> service("ServerResultsCleaning");
  return service;
}

bool CleanCaseResults(const TCaseResultsCleaning& cleaning, int caseId, bool transient, bool steadyState) {
  const bool serverMode = !transient && !steadyState;
  TServerResultsCleaning* server = cleaning.Server;
  // A cleaning given by the caller goes before the wired one, and the service is dereferenced only
  // once it is known to be wired.
  if (serverMode && !server && ServerResultsCleaningService().IsWired()) server = &*ServerResultsCleaningService();
  if (serverMode && !server) throw std::logic_error("the server's results cleaning is not wired");
  if (cleaning.Progress) {
    // One step per table of the chosen list, or a single one for the server's request.
    cleaning.Progress->Reset(transient ? 7 : steadyState ? 4 : 1);
    cleaning.Progress->ShowLabel(QString());  // null: the label's own text
  }
  if (transient) {
    DeleteCaseResults(cleaning, kTransientTables, caseId, 1);
  } else if (steadyState) {
    DeleteCaseResults(cleaning, kSteadyStateTables, caseId, 2);
  } else {
    if (!server->CleanAllResults()) return false;
    Step(cleaning.Progress);
  }

  const bool steadyKinds = !transient;
  const bool transientKinds = !steadyState;
  if (cleaning.Progress) cleaning.Progress->Reset(cleaning.Sections.Count() + cleaning.Statuses.Count());
  for (int i = 0; i < cleaning.Sections.Count(); ++i) {
    network::TParvoSectionInfo& section = *cleaning.Sections.GetItem(i);
    if (steadyKinds) {
      section.SetSteadyStateStatus(kReadyStatus);
      for (int kind : {1, 2}) {
        section.SetAnalysisStatus(kind, kReadyStatus);
        section.SetKindState(cleaning.Folders, kind, kReadyStatus, 0);
      }
    }
    // Kinds 3, 5 and 15 follow the transient status as kinds 1 and 2 follow the steady-state one;
    // the server mode runs both blocks.
    if (transientKinds) {
      section.SetTransientStatus(kReadyStatus);
      for (int kind : {3, 5, 15}) {
        section.SetAnalysisStatus(kind, kReadyStatus);
        section.SetKindState(cleaning.Folders, kind, kReadyStatus, 0);
      }
    }
    Step(cleaning.Progress);
  }
  for (int i = 0; i < cleaning.Statuses.Count(); ++i) {
    network::TParvoStatusSectionInfo& record = *cleaning.Statuses.GetItem(i);
    const auto reset = [&](int kind) {
      record.SetStatus(kind, kReadyStatus);
      record.SetErrorCode(kind, kNoErrorCode);
      // A record's report state takes a time stamp, whereas a section's kind state is set to 0
      // above.
      record.SetReportState(kind, static_cast<int>(cleaning.DefaultsTimeStamp));
    };
    if (steadyKinds)
      for (int kind : {1, 2}) reset(kind);
    if (transientKinds)
      for (int kind : {3, 5, 15}) reset(kind);
    Step(cleaning.Progress);
  }
  return true;
}

}  // namespace velcor::oracle
