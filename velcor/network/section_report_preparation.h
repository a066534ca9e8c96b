#pragma once
// Preparing the report file of one section, contingency and kind: the
// steady-state kinds (1 to 4) by a client solve whose steady-state file is
// copied, the transient kinds (5, 6, 15, 16) by writing the report text.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <optional>
#include <vector>

#include "velcor/network/result_files.h"
#include "velcor/network/section_report_text.h"

namespace velcor::network {

class TNetworkPageState;
class TNetworkLists;
class TParvoSectionInfo;
struct TNetworkPageServer;

// What the hidden execution window of a client solve is given.
struct TReportClientSolve {
  QString NetworkName;
  QString IdStudy;
  QString BatchText;  // "<kind>,preparing report"
  int ExecuNo = 0;
  int RunType = 0;  // 0 design run, 3 temperature run
  int SectionId = 0;
  int ContingencyId = 0;
  int Initiation = 0;  // 99 for the initiation runs
  QStringList Values;
  QString Caption;
};

// Runs a client solve; the program's is the hidden execution window. The
// answer says why the engine's run left no report (its own words), empty
// when it ran through.
class TReportClientSolver {
 public:
  virtual ~TReportClientSolver() = default;
  virtual QString Solve(const TReportClientSolve& solve) = 0;
};

struct TReportPreparation {
  TNetworkPageServer& Server;
  TNetworkPageState& State;
  TReportClientSolver& Solver;
  // The folder the client solver writes its steady-state file into.
  QString SolveFolder;
  // The event in the dynamic-rating editions; none in the network edition.
  std::optional<TDynamicRatingReportEvent> DynamicRating = std::nullopt;
  // Why the last preparation made no report; empty when it made one or had
  // nothing to make.
  QString Failure = QString();
};

// "SSTATE.TAB" of a folder in whatever letter case it was written.
QString SteadyStateFileIn(const QString& folder);

// False only when a design run lacks its percent temperatures (after the
// message) ; a report made puts the kind's report state to 2 unless
// `ranking`. A client solve whose engine run failed, or that leaves no
// steady-state file, makes no report, keeps state 1 and says why in
// `preparation.Failure`.
bool PrepareSectionReport(TReportPreparation& preparation, TParvoSectionInfo& section, int kind, bool ranking,
                          QString contingencyTag);

// The caption of a section's execution window (also the hidden one of a
// client solve): the title, " - " and a base-case tag, or " - Contingency: "
// and any other tag; the title alone in the dynamic-rating editions, whose
// sections are all base cases.
QString SectionWindowCaption(const QString& title, const QString& contingencyTag, bool dynamicRating = false);

// The lines that name the sections whose report could not be prepared, each
// with why: "<title> (<contingency>): <first line>" and the other lines indented.
struct TReportFailure {
  QString SectionTitle;
  QString ContingencyTag;
  QString Text;
};
QString ReportFailuresText(const std::vector<TReportFailure>& failures);

// The report folders checked in order (design run, temperature run,
// transient): each must be given and exist once created with its missing
// parents. -1 when all pass, else the index of the first failing folder,
// with `blank` telling whether it was left empty.
int CheckReportFolderEntries(const QStringList& folders, bool& blank);

// The stored report folders pass the check (missing ones are created).
bool IsReportConfigurationValid(const TReportFolders& folders);

// The report-kind list tests: some element equals 1, 2, 3 or 15.
bool ListHasDesignRun(const QVariantList& kinds);
bool ListHasTemperatureRun(const QVariantList& kinds);
bool ListHasInitiationRun(const QVariantList& kinds);
bool ListHasOption6(const QVariantList& kinds);

}  // namespace velcor::network
