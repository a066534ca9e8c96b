/*
 * Ranks cables from the final results and turns each into a node whose days come from the per-day
 * results, then renders a node as report text. The parts are tied by position: BuildRankingNodes
 * appends entry fields in the order of ranking_entry, and RankingReportLines reads them back by
 * those indexes. The wording of a day node matters too, because the report cuts the date out of
 * that text. Tables act as cursors: a select or locate call sets the current row, getters read it,
 * and MoveBy(1) advances until Eof. EngineRankingLookups supplies titles and names, so the text
 * itself needs no engine.
 */
#include "velcor/historical/ui/ranking_report_build.h"

#include "velcor/historical/historical_dates.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/pexal_oracle_engine.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/load_table.h"

namespace velcor::historical {

namespace {

namespace E = ranking_entry;

// Qt format, where "MM" is the month and "mm" would be minutes. It yields exactly 10 characters,
// the length DayOfNodeText cuts out.
const QString kMonthFirst = QStringLiteral("MM/dd/yyyy");

QString OneDecimal(double value) { return QString::number(value, 'f', 1); }

// Days tied on the highest value so far share it.
struct Highest {
  // Starts below the expected readings. If no day is offered it stays, so the cable's entry then
  // shows "-999.0" with an empty list of days.
  double value = -999.0;
  QStringList days;
  void Offer(double candidate, const QString& day) {
    // A higher value drops the days collected so far. Offers of 91.5, 93.0 and 93.0 on three days
    // leave 93.0 with the second and third day.
    if (candidate > value) {
      value = candidate;
      days = QStringList{day};
    } else if (candidate == value) {
      // The tie is on the unrounded values: 90.04 followed by 90.01 keeps only the first day,
      // though both print as 90.0.
      days << day;
    }
  }
};

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// Gives, for a normal filter, a text like: Load(12) on feeder F1 for Cable Id "C7" on phase "A" of
// circuit 1 exceeded 90 degrees during 74 hrs. An emergency text starts at "Cable Id". The entry
// must already hold its fields up to Hours, since operator[] does not tolerate a short list.
QString CableNodeText(const QStringList& entry, bool normal) {
  const QString tail = QStringLiteral("Cable Id ") + Quoted(entry[E::CableId]) + QStringLiteral(" on phase ") +
                       Quoted(entry[E::PhaseId]) + QStringLiteral(" of circuit ") + entry[E::Circuit] +
                       QStringLiteral(" exceeded ") + entry[E::Limit] + QStringLiteral(" degrees during ") +
                       entry[E::Hours] + QStringLiteral(" hrs");
  if (!normal) return tail;
  return QStringLiteral("Load(") + entry[E::LoadId] + QStringLiteral(") on feeder ") + entry[E::FeederId] +
         QStringLiteral(" for ") + tail;
}

// The 10 characters after "on " of a day node's text.
QString DayOfNodeText(const QString& text) {
  // Relies on the day text having no earlier "on ". In "Exceed 3 hrs on 07/04/2021 (Max..." the
  // match is at 13, so the date is taken from 16.
  const qsizetype on = text.indexOf(QStringLiteral("on "));
  return on < 0 ? QString() : text.mid(on + 3, 10);
}

}  // namespace

QList<RankingReportNode> BuildRankingNodes(const RankingFilter& filter, const RankingReportTables& tables) {
  // Any type other than "emergency", even an empty one, counts as normal.
  const bool normal = filter.type != QLatin1String("emergency");
  // finalResults and perDay are dereferenced unchecked and must be set; only installation may be
  // null.
  TDBBaseTablePexalFinalResultsPerLoadsPerCables& final = *tables.finalResults;
  TDBBaseTablePexalResultsPerLoadsPerCablesPerDay& perDay = *tables.perDay;
  // xBase folders keep no cable installation rows: every cable reads as not found.
  tables::TDBBaseTableCablesInstallation missingRows(tables::XBaseKind);
  tables::TDBBaseTableCablesInstallation& installation = tables.installation ? *tables.installation : missingRows;
  // Rebuilding the text from the parsed number gives the selection plain digits: " 074 " arrives
  // as "74", and text that is no whole number above 0 as "0".
  const QString hours = QString::number(WholeHoursAboveZero(filter.hours).value_or(0));
  // The selection receives the condition and hours but no dates; the period is applied to each row
  // in the loop.
  const bool rows = normal ? final.SelectByNormalExceedance(filter.condition, hours)
                           : final.SelectByEmergencyExceedance(filter.condition, hours);
  QList<RankingReportNode> cables;
  if (!rows) return cables;
  // Nothing below names this object, so its effect lies in its construction and in its destruction
  // when the function returns.
  const MonthFirstDates dates;
  // One given date is enough to make a period.
  const bool period = !filter.fromDate.trimmed().isEmpty() || !filter.toDate.trimmed().isEmpty();
  for (; !final.Eof(); final.MoveBy(1)) {
    const QString loadId = final.GetLoadId();
    const QString idStudy = final.GetIdStudy();
    const int execuNo = final.GetExecuNo();
    const int cabIndex = final.GetCabIndex();
    int cableHours = normal ? final.GetTimeExceedNrTemp() : final.GetTimeExceedEmTemp();
    // Within a period the hours come from the per-day totals instead of the final row, and no
    // totals means 0. The filter's hours are not compared again, so a cable selected for 80 hours
    // in all may be listed with 5.
    if (period) {
      cableHours = perDay.SelectLoadCablePeriodTotals(loadId, cabIndex, final.GetPhaseId(), filter.fromDate.trimmed(),
                                                      filter.toDate.trimmed())
                       ? (normal ? perDay.GetTotalNr() : perDay.GetTotalEm())
                       : 0;
    }
    // Drops cables that did not exceed within the period.
    if (cableHours == 0) continue;
    RankingReportNode cable;
    // These 14 values fill positions 0 to 13 of ranking_entry, so a new field must go into the
    // enum and this list at the same place. The two phases differ in source: PhaseId is from the
    // final row, InstallationPhase from the installation table. A missing date is shown as the
    // first or last day of recorded data.
    cable.entry = QStringList{loadId,
                              idStudy,
                              QString::number(execuNo),
                              QString::number(cabIndex),
                              QString::number(installation.GetCircuitAt(idStudy, execuNo, cabIndex)),
                              installation.GetIdCabAt(idStudy, execuNo, cabIndex),
                              final.GetPhaseId(),
                              installation.GetFeederIdAt(idStudy, execuNo, cabIndex),
                              installation.GetPhaseIdAt(idStudy, execuNo, cabIndex),
                              filter.type,
                              filter.fromDate.trimmed().isEmpty() ? tables.firstDataDay : filter.fromDate.trimmed(),
                              filter.toDate.trimmed().isEmpty() ? tables.lastDataDay : filter.toDate.trimmed(),
                              QString::number(normal ? final.GetNormalTemp() : final.GetEmergencyTemp()),
                              QString::number(cableHours)};
    cable.text = CableNodeText(cable.entry, normal);
    Highest temperature, amps;
    if (perDay.SelectLoadCablePeriod(loadId, cabIndex, final.GetPhaseId(), filter.fromDate.trimmed(),
                                     filter.toDate.trimmed())) {
      for (; !perDay.Eof(); perDay.MoveBy(1)) {
        // The selection is keyed by load, cable index and phase, so it can return rows of other
        // studies or executions. If all of them are skipped, the cable stays in the list without
        // days.
        if (perDay.GetIdStudy() != idStudy || perDay.GetExecuNo() != execuNo) continue;
        const int dayHours = normal ? perDay.GetTimeExceedNrTemp() : perDay.GetTimeExceedEmTemp();
        // Days without an exceeded hour are left out before the peaks are offered, so the cable's
        // peaks cover its listed days only.
        if (dayHours < 1) continue;
        const QString day = perDay.GetReadDate().date().toString(kMonthFirst);
        const double peakTemp = perDay.GetPeakTemp();
        const double peakAmps = perDay.GetPeakAmps();
        RankingReportNode node;
        node.text = QStringLiteral("Exceed ") + QString::number(dayHours) +
                    (dayHours == 1 ? QStringLiteral(" hr ") : QStringLiteral(" hrs ")) + QStringLiteral("on ") + day +
                    QStringLiteral(" (Max. Temp. = ") + OneDecimal(peakTemp) + QStringLiteral(", Max. Amps. = ") +
                    OneDecimal(peakAmps) + QStringLiteral(" amps)");
        // Must copy while the cable's entry still has 14 fields, so that the day lands at index
        // 14. The Hours field stays the cable's total; the day's own hours appear only in its
        // text.
        node.entry = cable.entry;
        // The last two placeholders keep the entry at its full size of 19; the report takes the
        // peak days from the cable's entry.
        node.entry << day << OneDecimal(peakTemp) << OneDecimal(peakAmps) << QStringLiteral("<peak temp date>")
                   << QStringLiteral("<peak amps date>");
        temperature.Offer(peakTemp, day);
        amps.Offer(peakAmps, day);
        cable.days << node;
      }
    }
    // "<reserved>" holds the Day position so that the peaks sit at the same indexes in cable and
    // day entries. Tied days are joined, as in "07/04/2021,07/05/2021".
    cable.entry << QStringLiteral("<reserved>") << OneDecimal(temperature.value) << OneDecimal(amps.value)
                << temperature.days.join(u',') << amps.days.join(u',');
    // Cables keep the order of the final rows; nothing sorts them here.
    cables << cable;
  }
  return cables;
}

QStringList RankingReportLines(const RankingReportNode& cable, const QStringList& dayEntry, const QString& filterName,
                               const QString& today, RankingReportLookups& lookups) {
  const bool dayNode = !dayEntry.isEmpty();
  const QStringList& entry = dayNode ? dayEntry : cable.entry;
  // The maximum lines describe the cable even in a day's report, because a day's entry has only
  // placeholders for the peak days.
  const QStringList& peaks = cable.entry;
  // value() gives an empty string past the end, so a short entry leaves blanks in the report
  // instead of failing.
  const QString type = entry.value(E::Type);
  const QString idStudy = entry.value(E::IdStudy);
  const int execuNo = entry.value(E::ExecuNo).toInt();
  const QString cableId = entry.value(E::CableId);
  QStringList lines;
  lines << QStringLiteral("Report date: ") + today;
  const std::optional<QDate> last = lookups.LastSimulationDate();
  lines << QStringLiteral("Last calculated date: ") + (last ? last->toString(kMonthFirst) : QStringLiteral("<not available>"))
        << QString();
  lines << QStringLiteral("Given criteria:");
  // Splits the name made by RankingFilterName before its from date, putting the period on a line
  // of its own. A name with only a to date stays on one line.
  const qsizetype from = filterName.indexOf(QStringLiteral("from"));
  if (from < 0) {
    lines << QStringLiteral("  ") + filterName;
  } else {
    lines << QStringLiteral("  ") + filterName.left(from).trimmed() << QStringLiteral("  ") + filterName.mid(from);
  }
  lines << QString()
        << QStringLiteral("Cable exceeded ") + type + QStringLiteral(" temperature ") + entry.value(E::Limit) +
               QStringLiteral(" degrees during ") + entry.value(E::Hours) + QStringLiteral(" hrs:");
  const QString circuitLine = QStringLiteral("  Circuit no: ") + entry.value(E::Circuit) + QStringLiteral("  Phase: ") +
                              entry.value(E::PhaseId);
  // Pads short IDs to 10 characters to align the titles; a longer ID is not cut and pushes its
  // title to the right.
  const QString paddedCable = QStringLiteral("  Cable ID: ") + cableId.leftJustified(10);
  // Without a study cable the feeder also reads as not found and the line on the linked load is
  // left out.
  if (const std::optional<QString> title = lookups.StudyCableTitle(idStudy, execuNo, cableId)) {
    lines << QStringLiteral("  Feeder ID: ") + entry.value(E::FeederId) << circuitLine
          << paddedCable + QStringLiteral("  Cable title: ") + *title
          << QStringLiteral("  Linked to Historical Load: (") + entry.value(E::LoadId) + QStringLiteral(") ") +
                 lookups.LoadName(entry.value(E::LoadId));
  } else {
    lines << QStringLiteral("  Feeder ID: <feeder not found>") << circuitLine
          << paddedCable + QStringLiteral("  Cable title: <cable not found>");
  }
  lines << QString();
  const QString studyLine = QStringLiteral("Study ID: ") + idStudy.leftJustified(10) + QStringLiteral("  Study title: ");
  // Both titles come from one lookup; the execution title is printed for a day only.
  if (const std::optional<RankingReportLookups::Titles> titles = lookups.StudyTitles(idStudy, execuNo)) {
    lines << studyLine + titles->study;
    if (dayNode) lines << QStringLiteral("Execution title: ") + titles->execution;
  } else {
    lines << studyLine + QStringLiteral("<study not found>");
    if (dayNode) lines << QStringLiteral("Execution title: <study not found>");
  }
  lines << QString() << QString()
        << QStringLiteral("Number of hours exceeding the ") + type + QStringLiteral(" temperature ") +
               entry.value(E::Limit) + QStringLiteral(" degrees between ") + entry.value(E::FromDate) +
               QStringLiteral(" and ") + entry.value(E::ToDate) + QStringLiteral(": ") + entry.value(E::Hours) +
               QStringLiteral(" hrs");
  lines << QStringLiteral("Maximum temperature reach on ") + peaks.value(E::PeakTempDays) + QStringLiteral(": ") +
               peaks.value(E::PeakTemp) + QStringLiteral(" deg.")
        << QStringLiteral("Maximum amps reach on ") + peaks.value(E::PeakAmpsDays) + QStringLiteral(": ") +
               peaks.value(E::PeakAmps) + QStringLiteral(" amps")
        << QString();
  // A cable whose day rows all belong elsewhere has no first or last day.
  const QString none = QStringLiteral("<none>");
  // First and last go by position in the list, which is the order in which the per-day rows were
  // read.
  const QString first = cable.days.isEmpty() ? none : DayOfNodeText(cable.days.first().text);
  const QString lastDay = cable.days.isEmpty() ? none : DayOfNodeText(cable.days.last().text);
  lines << QStringLiteral("First time ") + type + QStringLiteral(" temperature exceeded was on: ") + first
        << QStringLiteral("Last time ") + type + QStringLiteral(" temperature exceeded was on: ") + lastDay;
  lines << QString() << QString() << QStringLiteral("DETAILS REPORT:") << QString();
  for (const RankingReportNode& day : cable.days) lines << day.text;
  lines << QString();
  return lines;
}

std::optional<QString> InitialRunHint(TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay& initialRun,
                                      const QString& day, const QString& idStudy, int execuNo,
                                      const QString& entryLine, const QString& message) {
  // No rows is reported as no value, so the caller can tell it from a hint with content.
  if (!initialRun.SelectExecutionDay(day, idStudy, execuNo)) return std::nullopt;
  QStringList amps, factors;
  for (; !initialRun.Eof(); initialRun.MoveBy(1)) {
    amps << OneDecimal(initialRun.GetAmps());
    factors << QString::number(initialRun.GetScalingFactor(), 'f', 2);
  }
  // "^" separates the values within a field because "|" separates the fields. Rows of 100 and
  // 250.5 amps with factors 1 and 0.85 give entryLine|100.0^250.5|1.00^0.85|message, where equal
  // positions belong to the same row.
  return entryLine + u'|' + amps.join(u'^') + u'|' + factors.join(u'^') + u'|' + message;
}

std::optional<QString> EngineRankingLookups::StudyCableTitle(const QString& idStudy, int execuNo,
                                                             const QString& cableId) {
  // The table is tested before it is used, and locating moves its current row, from which the
  // title is then read.
  if (!study_.StudCab || !study_.StudCab->LocateStudyCable(idStudy, execuNo, cableId)) return std::nullopt;
  return study_.StudCab->GetCabTitle();
}

std::optional<RankingReportLookups::Titles> EngineRankingLookups::StudyTitles(const QString& idStudy, int execuNo) {
  if (!study_.Study || !study_.Study->Locate(idStudy, execuNo)) return std::nullopt;
  return Titles{study_.Study->GetStudyTitle(), study_.Study->GetExecuTitle()};
}

QString EngineRankingLookups::LoadName(const QString& loadId) {
  if (historical_.HistoricalLoadInfo && historical_.HistoricalLoadInfo->FindLoad(loadId)) {
    const QString name = historical_.HistoricalLoadInfo->GetName().trimmed();
    if (!name.isEmpty()) return name;
  }
  // Reached when the recorded load is not found and also when its name is blank. If this table has
  // no match either, the name is empty.
  if (study_.LoadWin && study_.LoadWin->Locate(loadId)) return study_.LoadWin->GetTitle();
  return QString();
}

std::optional<QDate> EngineRankingLookups::LastSimulationDate() {
  if (!historical_.LastSimulationInfo || !historical_.LastSimulationInfo->OpenAll()) return std::nullopt;
  const QDateTime last = historical_.LastSimulationInfo->GetLastSimulationDate();
  // An invalid stored date counts as none, so the report prints "<not available>".
  if (!last.isValid()) return std::nullopt;
  return last.date();
}

}  // namespace velcor::historical
