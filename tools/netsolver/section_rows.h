#pragma once
// The rows a run of one section leaves on the server: its status row and
// its report rows, all under the command's case and load type, the
// contingency's tag and the section's network and number (and, for a design
// run, the percentage of the design temperature; for a transient run, its
// option in the status and input-parameter rows). A section
// solved again has its earlier rows of the same key replaced, together with
// its status, in one transaction: a reader sees the old set or the new one.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

enum class RunKind { Design, Temperature, TransientOption1, TransientOption6 };
// 1 or 6 for a transient run, else 0.
int TransientOptionOf(RunKind run);

struct SectionRunKey {
  int caseId = 0;
  int loadTypeId = 2;
  QString contingencyTag;
  QString studyId;
  int executionNumber = 0;
  int percentTemperature = 0;  // design runs only
  // Transient runs: the command's parameters of the option, as posted.
  QString transientParameters;
};

using ColumnValues = std::vector<std::pair<QString, QVariant>>;
// The value of a column of a row; null when the row lacks it.
QVariant ColumnOf(const ColumnValues& row, const QString& column);

struct SectionStatus {
  int errorCode = 0;  // 0: solved; else the engine's status code
  qint64 serverTime = 0;
  QString userId;
};

// The report rows of a run, without their key columns.
struct SectionResults {
  // One row, when the run gave results (a transient run: its input parameters).
  ColumnValues general;
  std::vector<ColumnValues> cables;          // temperatures and ampacities per cable and phase
  std::vector<ColumnValues> losses;          // per cable and phase
  std::vector<ColumnValues> standingVoltages;  // per cable and phase
  std::vector<ColumnValues> currentsByPhase;   // per circuit
  // Option 6: time above the emergency temperature, in all and per interval.
  std::vector<ColumnValues> exposureTotals;
  std::vector<ColumnValues> exposureIntervals;
};

// SECONDARY of a cable of the library's voltage: 1 for 1000 V or less.
int SecondaryFlagOf(double voltage);

// The temperature run's limit columns of a cable row: MAXDTEMP the
// library's design temperature, PCTOVER_MAXDTEMP how far the conductor is
// above it in percent, SECONDARY 1 for a cable of 1000 V or less.
void AddTemperatureLimits(ColumnValues& cable, double conductorTemperature, double designTemperature,
                          double voltage);

// The rows of one run under one key.
struct SectionRows {
  RunKind run = RunKind::Temperature;
  SectionRunKey key;
  SectionStatus status;
  SectionResults results;
};

// Replaces each key's earlier status and report rows by these and commits,
// all in one transaction with `alongside` (when given). Each key's status
// row goes first: its unique key makes writers of one section, case and
// contingency wait on each other, and one that finds another's rows on its
// way starts again, so a key's rows come from one writer.
void ReplaceSectionRows(platform::sql::OracleSession& session, const std::vector<SectionRows>& runs,
                        const std::function<void()>& alongside = {});
void ReplaceSectionRows(platform::sql::OracleSession& session, RunKind run, const SectionRunKey& key,
                        const SectionStatus& status, const SectionResults& results,
                        const std::function<void()>& alongside = {});

// Whether the run is solved: its status row is there and reads other than
// "Ready" (an "ERROR" included); a design run also has its percentage's
// rows unless it failed, a transient run was solved with these parameters.
bool IsSolved(platform::sql::OracleSession& session, RunKind run, const SectionRunKey& key);

}  // namespace netsolver
