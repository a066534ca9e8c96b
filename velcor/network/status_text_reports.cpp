/*
 * Builds two plain text reports as lists of lines, leaving display or saving to the caller. The
 * first compares, for each contingency of the loaded networks, the number of status rows with the
 * network's section count. The second lists the sections without a converged reverse ampacity
 * result. Both read through the engine's shared table objects and so move their current rows.
 */
#include "velcor/network/status_text_reports.h"

#include <QtCore/QLocale>

#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::network {
namespace {

// The status rows of a contingency, -1 for a kind that lists none.
int SolvedRows(tables::TDBBaseEngine& engine, int caseId, int kind, int modeOfAnalysis, const QString& tag) {
  // The temperature run counts in its own status table and ignores modeOfAnalysis. Options 1 and 6
  // share the transient table and are told apart by the option number, 1 or 6, passed to the
  // count.
  switch (kind) {
    case 2: return engine.SSReportStatusTemp->CountStatusRows(caseId, 2, tag);
    case 5:
    case 6: return engine.TrReportStatus->CountStatusRows(caseId, modeOfAnalysis, 1, tag);
    case 15:
    case 16: return engine.TrReportStatus->CountStatusRows(caseId, modeOfAnalysis, 6, tag);
    default: return -1;
  }
}

}  // namespace

QStringList ContingenciesLeftToSolveReport(tables::TDBBaseEngine& engine,
                                           const std::vector<TLoadedNetworkContingencies>& networks, int caseId,
                                           int kind, int modeOfAnalysis, const QDateTime& now) {
  // Date and time take the short format of the program's default locale, so their look varies with
  // its settings.
  const QLocale locale;
  QStringList lines{QString(),
                    QStringLiteral("                   REPORT CONTINGENCIES WITH SECTIONS LEFT TO BE SOLVED"),
                    QStringLiteral("                   ") + QString(52, QLatin1Char('=')),
                    QString(),
                    QString(),
                    QStringLiteral("Date:") + locale.toString(now.date(), QLocale::ShortFormat),
                    QStringLiteral("Time:") + locale.toString(now.time(), QLocale::ShortFormat),
                    QString()};
  for (const TLoadedNetworkContingencies& network : networks) {
    lines << QString() << QStringLiteral("Borough name: ") + network.BoroughName
          << QStringLiteral("Network name: ") + network.NetworkName << QString();
    bool listed = false;
    for (const QString& tag : network.ContingencyTags) {
      const int rows = SolvedRows(engine, caseId, kind, modeOfAnalysis, tag);
      // Negative means the kind has no count, and a full count means nothing is left to solve.
      // With 12 sections, 12 rows skip the contingency, 9 rows give "(3 sections not solved)" and
      // 0 rows give the text for all sections.
      if (rows < 0 || rows >= network.SectionCount) continue;
      const QString suffix = rows == 0 ? QStringLiteral("   (All sections not solved)")
                                       : QStringLiteral("   (%1 sections not solved)").arg(network.SectionCount - rows);
      // Only the first contingency of a network carries the label. The 18 blanks equal the label's
      // length, so the tags below line up with the first.
      lines << (listed ? QString(18, QLatin1Char(' ')) : QStringLiteral("     Contingency: ")) + tag + suffix;
      listed = true;
    }
    if (!listed) lines << QStringLiteral("     ALL SECTIONS FOR ALL CONTINGENCIES SOLVED!");
  }
  return lines;
}

QStringList ReverseAmpacityNotConvergedReport(tables::TDBBaseEngine& engine, int caseId,
                                              const std::function<QString(const QString& networkId)>& networkName) {
  QStringList titles;
  TDBBaseTableSSReportAmpTempForDRun& rows = *engine.SSReportAmpTempForDRun;
  // The titles are collected before any line is written. Each row is matched to its study record
  // by study and execution number, and a row without one is left out of both the list and the
  // total.
  if (rows.SelectNoAmpsExecutions(caseId, 2))
    for (; !rows.Eof(); rows.MoveBy(1))
      if (engine.Study->Locate(rows.GetIdStudy(), rows.GetExecuNo())) titles << engine.Study->GetStoredExecuTitle();
  QStringList lines{QString(),
                    QStringLiteral("               LIST OF SECTIONS NOT CONVERGED FOR REVERSE AMPACITY RUN"),
                    QStringLiteral("               ") + QString(55, QLatin1Char('=')), QString(), QString()};
  // Without an event for the case there is no network id to name, so the network line is left out
  // and the section list follows directly.
  if (engine.ParvoTavoroEvent->FindEvent(caseId))
    lines << QStringLiteral("Network: ") + networkName(engine.ParvoTavoroEvent->GetNetworkId()) << QString() << QString();
  lines << QStringLiteral("    SECTION") << QStringLiteral("    -------") << QString();
  for (const QString& title : titles) lines << QStringLiteral("    ") + title;
  // Counts the titles printed above, which can be fewer than the rows selected.
  lines << QString() << QString() << QStringLiteral("    Total of sections found: ") + QString::number(titles.size());
  return lines;
}

}  // namespace velcor::network
