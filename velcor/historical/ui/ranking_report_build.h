#pragma once
// What the exceedance ranking report shows, apart from its window: the
// ranked cables with the days on which they exceeded, read from the final
// and per-day results of the simulation, the text report of one cable or
// day, and the initial-run line handed to an execution window.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

#include "velcor/historical/ui/ranking_report_filter.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTableCablesInstallation;
}  // namespace velcor::tables

namespace velcor::historical {

class TPexalOracleEngine;
class TDBBaseTablePexalFinalResultsPerLoadsPerCables;
class TDBBaseTablePexalResultsPerLoadsPerCablesPerDay;
class TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay;

// The fields of a node's entry ("|"-separated), from 0.
namespace ranking_entry {
enum : int {
  LoadId = 0,
  IdStudy,
  ExecuNo,
  CabIndex,
  Circuit,
  CableId,
  PhaseId,
  FeederId,
  InstallationPhase,
  Type,
  FromDate,
  ToDate,
  Limit,
  Hours,
  Day,  // "<reserved>" for a cable
  PeakTemp,
  PeakAmps,
  PeakTempDays,
  PeakAmpsDays,
  Size
};
}  // namespace ranking_entry

struct RankingReportNode {
  QString text;
  QStringList entry;
  QList<RankingReportNode> days;  // a cable's; none for a day
};

struct RankingReportTables {
  TDBBaseTablePexalFinalResultsPerLoadsPerCables* finalResults = nullptr;
  TDBBaseTablePexalResultsPerLoadsPerCablesPerDay* perDay = nullptr;
  tables::TDBBaseTableCablesInstallation* installation = nullptr;  // none: no cable is found
  // The first and last days of recorded loads, "mm/dd/yyyy".
  QString firstDataDay;
  QString lastDataDay;
};

// The cables that pass the filter, most hours first, each with its days.
// The filter's hours must be a whole number above 0 and its dates valid.
QList<RankingReportNode> BuildRankingNodes(const RankingFilter& filter, const RankingReportTables& tables);

// What the text report looks up beside the node's entry.
class RankingReportLookups {
 public:
  virtual ~RankingReportLookups() = default;
  virtual std::optional<QString> StudyCableTitle(const QString& idStudy, int execuNo, const QString& cableId) = 0;
  struct Titles {
    QString study;
    QString execution;
  };
  virtual std::optional<Titles> StudyTitles(const QString& idStudy, int execuNo) = 0;
  // The recorded load's name, or the load library title when it has none.
  virtual QString LoadName(const QString& loadId) = 0;
  virtual std::optional<QDate> LastSimulationDate() = 0;
};

// The report of a cable (dayEntry empty) or of one of its days.
QStringList RankingReportLines(const RankingReportNode& cable, const QStringList& dayEntry, const QString& filterName,
                               const QString& today, RankingReportLookups& lookups);

// entryLine + "|" + amps + "|" + factors + "|" + message; nothing without
// initial-run rows for the day ("mm/dd/yyyy").
std::optional<QString> InitialRunHint(TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay& initialRun,
                                      const QString& day, const QString& idStudy, int execuNo,
                                      const QString& entryLine, const QString& message);

// The lookups on the study engine's tables and the historical-load engine.
class EngineRankingLookups : public RankingReportLookups {
 public:
  EngineRankingLookups(tables::TDBBaseEngine& study, TPexalOracleEngine& historical)
      : study_(study), historical_(historical) {}
  std::optional<QString> StudyCableTitle(const QString& idStudy, int execuNo, const QString& cableId) override;
  std::optional<Titles> StudyTitles(const QString& idStudy, int execuNo) override;
  QString LoadName(const QString& loadId) override;
  std::optional<QDate> LastSimulationDate() override;

 private:
  tables::TDBBaseEngine& study_;
  TPexalOracleEngine& historical_;
};

}  // namespace velcor::historical
