/*
 * Turns the grouped ranking queries of the result tables into ranked rows and writes those rows as
 * report text. The three Rank functions share one path: ReadRankingRows runs the statement that
 * fits the kind and type and copies its rows, then each copy is matched to a section and to a
 * checked status record, and IsRankedRow decides whether it is added. Rows keep the order of the
 * query, since nothing here sorts them. The no-solution report is a separate path:
 * ReadNoSolutionRows builds sorted text keys, and NoSolutionReportLines splits them again and
 * relies on that sorting.
 */
#include "velcor/network/section_rankings.h"

#include <cmath>

#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/dynamic_rating_result_tables.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/result_table.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/transient_option1_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

namespace {

// Stands as the contingency of each server ranking row. RankSectionContingencies has to let it
// through by name, because ContingencyNetworkId would cut "BAS" out of it, which is not the id of
// the section's network.
const QString kRankingBaseCase = QStringLiteral("[BASE-CASE]");

bool IsExposureRankingType(int type) { return type == 5 || type == 6; }
bool IsOptionSixRanking(int kind) { return kind == 15 || kind == 16; }

// The status kind a ranking's rows are solved for.
int RankingStatusKind(int kind) { return kind == 2 ? 2 : 15; }

// One ranking row of a query, read before the table moves on.
struct RankingQueryRow {
  QString ContingId;
  QString IdStudy;
  int ExecuNo = 0;
  double Ranking = 0.0;
  int Value = 0;
};

// The server's own section ranking of the event (type 7): its sections are
// found through SECTION_INT; every row is the event's, whatever its case.
constexpr int kServerRankingType = 7;

// Gives no rows unless the kind is 15 or 16 and both tables exist. The selection goes by case
// alone; the load type of the request plays no part.
std::vector<RankingQueryRow> ReadServerRankingRows(const TRankingSource& source) {
  std::vector<RankingQueryRow> rows;
  tables::TDBBaseEngine& engine = *source.Engine;
  TDBBaseTableParvoTavoroSectionRanking* ranking = engine.ParvoTavoroSectionRanking;
  TDBBaseTableSectionInt* sections = engine.SectionInt;
  if (!IsOptionSixRanking(source.Kind) || !ranking || !sections || !ranking->SelectEventRanking(source.CaseId))
    return rows;
  for (; !ranking->Eof(); ranking->MoveBy(1)) {
    // A ranking row whose section id is not found is skipped, since without the study and
    // execution number it could not be matched to a loaded section.
    if (!sections->FindSection(ranking->GetSectionId()) || sections->Eof()) continue;
    RankingQueryRow row;
    row.ContingId = kRankingBaseCase;
    row.IdStudy = sections->GetIdStudy().trimmed();
    row.ExecuNo = sections->GetExecuNo();
    // Read by name through the query: the table's own columns have other names.
    row.Ranking = ResultFloat(*ranking, QStringLiteral("RANKING"));
    row.Value = static_cast<int>(std::lround(ResultFloat(*ranking, QStringLiteral("PMAX"))));
    rows.push_back(row);
  }
  return rows;
}

// Runs the query of the kind and type and reads the rows of the request's
// case; `query` gets the table and runs one of its ranking statements.
std::vector<RankingQueryRow> ReadRankingRows(const TRankingSource& source,
                                  const std::function<bool(TDBRankedResultOf<TDBBaseTableSSReportAmpTemp>&)>& temp,
                                  const std::function<bool(TDBBaseTableOpt6Ranked&)>& opt6) {
  // The three result tables have different types, so the caller passes one callback per table
  // family and the choice of table is made here. A kind and type without a table, or a refused
  // query, gives an empty list, which the callers treat as nothing to rank.
  std::vector<RankingQueryRow> rows;
  tables::TDBBaseEngine& engine = *source.Engine;
  if (source.Type == kServerRankingType) return ReadServerRankingRows(source);
  tables::TDBBaseTable* table = nullptr;
  std::function<double()> ranking;
  std::function<int()> value;
  // The two getters read whatever row the table stands on, so they have to be called before
  // MoveBy. They let the loop below serve all three tables, whose value columns differ.
  if (source.Kind == 2 && engine.SSReportAmpTempForTempRun) {
    auto* t = engine.SSReportAmpTempForTempRun;
    if (!temp(*t)) return rows;
    table = t;
    ranking = [t] { return t->GetRanking(); };
    value = [t] { return static_cast<int>(std::lround(t->GetPMax())); };
  } else if (IsOptionSixRanking(source.Kind) && IsExposureRankingType(source.Type) && engine.EmergencyTotalTimeReportForOpt6) {
    auto* t = engine.EmergencyTotalTimeReportForOpt6;
    if (!opt6(*t)) return rows;
    table = t;
    ranking = [t] { return t->GetRanking(); };
    value = [t] { return t->GetEmergencyTempText(); };
  } else if (IsOptionSixRanking(source.Kind) && source.Type >= 1 && source.Type <= 4 && engine.TrReportOpt6Max) {
    auto* t = engine.TrReportOpt6Max;
    if (!opt6(*t)) return rows;
    table = t;
    ranking = [t] { return t->GetRanking(); };
    value = [t] { return static_cast<int>(std::lround(t->GetPMax())); };
  } else {
    return rows;
  }
  // The cast is not checked at run time: a table added to the branches above must derive from
  // TDBBaseTableResultKey too.
  auto& keys = static_cast<TDBBaseTableResultKey&>(*table);
  for (; !table->Eof(); table->MoveBy(1)) {
    if (keys.GetCaseId() != source.CaseId) continue;
    RankingQueryRow row;
    // A key that comes back as an invalid variant keeps its default, an empty text or 0, and the
    // row is still returned. The texts are trimmed because they are compared with trimmed section
    // keys and with contingency tags.
    const QVariant contingency = keys.GetColumnValue(QStringLiteral("CONTINGID"));
    if (contingency.isValid()) row.ContingId = contingency.toString().trimmed();
    const QVariant study = keys.GetColumnValue(QStringLiteral("IDSTUDY"));
    if (study.isValid()) row.IdStudy = study.toString().trimmed();
    const QVariant execution = keys.GetColumnValue(QStringLiteral("EXECUNO"));
    if (execution.isValid()) row.ExecuNo = execution.toInt();
    row.Ranking = ranking();
    row.Value = value();
    rows.push_back(row);
  }
  return rows;
}

// Sections by (network id, execution number).
QHash<QString, TParvoSectionInfo*> RankingSectionKeys(const std::vector<TParvoSectionInfo*>& sections) {
  // The key is the trimmed network id, a bar and the execution number, so "N02" with execution 4
  // gives "N02|4". The ranking functions build the same text from a query row, and both sides must
  // change together. Of two sections with the same key the later one wins.
  QHash<QString, TParvoSectionInfo*> keys;
  for (TParvoSectionInfo* section : sections)
    keys.insert(section->GetIdStudy().trimmed() + u'|' + QString::number(section->GetExecuNo()), section);
  return keys;
}

// Gives nullptr both when the section has no record for the tag and when the record is unchecked,
// so callers need a single test to drop the row.
TParvoStatusSectionInfo* CheckedRankingRecord(const TRankingSource& source, const TParvoSectionInfo& section,
                                       const QString& tag) {
  if (!source.Statuses) return nullptr;
  TParvoStatusSectionInfo* record = source.Statuses->Find(tag, section.GetIdStudy(), section.GetExecuNo());
  return record && record->IsChecked() ? record : nullptr;
}

// Only the first record counts: when it is unchecked the answer is nullptr, even if a later record
// of the section is checked.
TParvoStatusSectionInfo* FirstCheckedRecord(const TRankingSource& source, const TParvoSectionInfo& section) {
  TParvoStatusSectionInfo* record = FirstStatusRecordOf(source, section);
  return record && record->IsChecked() ? record : nullptr;
}

// Type 7 and, in the event-driven edition, types 5 and 6 need no more than a checked record. The
// other rankings go through RankableStatus, which may query the server and update the record.
bool IsRankedRow(const TRankingSource& source, const TParvoSectionInfo& section, TParvoStatusSectionInfo& record) {
  // The server's ranking stands for solved sections by itself.
  if (source.Type == kServerRankingType) return record.IsChecked();
  // The event-driven edition ranks every checked exposure record.
  if (source.DynamicRatingEdition && IsExposureRankingType(source.Type)) return record.IsChecked();
  return RankableStatus(source, section, record);
}

QString RankingBlanks(int n) { return QString(n, u' '); }

// The underline is as long as the title and has the same indent, so both lines stay aligned
// whatever the text.
QStringList RankingTitle(const QString& title, int blanks) {
  return {RankingBlanks(blanks) + title, RankingBlanks(blanks) + QString(title.size(), u'=')};
}

}  // namespace

QString TParvoContingencyRankingInfo::GetBoroughName(const TNetworkLists& lists) const {
  return section_ ? section_->GetBoroughName(lists) : QString();
}

// An index outside the list gives nullptr instead of failing; RankingReportLines uses this to stop
// when asked for more rows than there are.
TParvoContingencyRankingInfo* TParvoContingencyRankingInfoList::GetItem(int index) const {
  return index >= 0 && index < Count() ? rows_[static_cast<size_t>(index)] : nullptr;
}

// Deletes the rows and then drops the pointers, so a second call finds nothing to delete. Another
// list or a `taken` vector that refers to the same rows must not be used afterwards.
void TParvoContingencyRankingInfoList::FreeAll() {
  for (TParvoContingencyRankingInfo* row : rows_) delete row;
  rows_.clear();
}

QString ContingencyNetworkId(const QString& tag) { return tag.mid(1, 3); }

// Compares study and execution number only, whatever the contingency, and the order of the
// navigator's list decides which record is the first.
TParvoStatusSectionInfo* FirstStatusRecordOf(const TRankingSource& source, const TParvoSectionInfo& section) {
  if (!source.Statuses) return nullptr;
  for (int i = 0; i < source.Statuses->Count(); ++i) {
    TParvoStatusSectionInfo* record = source.Statuses->GetItem(i);
    if (record->GetIdStudy() == section.GetIdStudy() && record->GetExecuNo() == section.GetExecuNo()) return record;
  }
  return nullptr;
}

// The rows are emptied first, so they hold nothing from an earlier call when the answer is false.
// The answer is true once the query finds a row, even if the case and load type test below then
// drops them all.
bool ReadNoSolutionRows(const TRankingSource& source, bool loadedOnly, const QString& loadedIds, QStringList& rows) {
  rows.clear();
  TDBBaseTableTrReportOpt1* table = source.Engine ? source.Engine->TrReportOpt1 : nullptr;
  if (!table) return false;
  const bool found = loadedOnly ? table->SelectStudyErrors(source.CaseId, source.LoadType, loadedIds)
                                : table->SelectAllErrors(source.CaseId, source.LoadType);
  if (!found || table->Eof()) return false;
  for (; !table->Eof(); table->MoveBy(1)) {
    if (table->GetCaseId() != source.CaseId || table->GetLoadTypeId() != source.LoadType) continue;
    const QString text = table->GetIdStudy().trimmed() + u',' + QString::number(table->GetExecuNo()) + u',' +
                         table->GetContingId().trimmed();
    // The query may return the same section and contingency several times; each text is kept once.
    if (!rows.contains(text)) rows << text;
  }
  // Each text starts with the network id, so sorting brings the rows of one network together, as
  // the report needs. The order is that of text, not of numbers: execution 10 comes before
  // execution 2.
  rows.sort();
  return true;
}

// Starts a new block whenever the network id changes from one row to the next, so unsorted rows
// would repeat the heading of a network. Without a name function the id itself is printed.
QStringList NoSolutionReportLines(const TRankingSource& source, const QStringList& rows,
                                  const std::function<QString(const QString& networkId)>& networkNameOf) {
  QStringList lines;
  QString network;
  bool first = true;
  tables::TDBBaseTableStudy* study = source.Engine ? source.Engine->Study : nullptr;
  for (const QString& row : rows) {
    // A row is the section's network, its execution and the contingency.
    enum RowPart { kNetworkPart, kExecutionPart, kContingencyPart };
    // "N02,3,#N02-F1" splits into network "N02", execution 3 and contingency "#N02-F1". A row with
    // fewer than three parts is skipped. A contingency that itself holds commas gives extra parts,
    // which are joined again when the line is written.
    const QStringList parts = row.split(u',');
    if (parts.size() <= kContingencyPart) continue;
    const QString& rowNetwork = parts[kNetworkPart];
    if (first || rowNetwork != network) {
      if (first)
        lines << QString() << RankingBlanks(13) + QStringLiteral("REPORT ALL SECTIONS FOR ALL CONTINGENCIES WITH NO SOLUTION ERROR")
              << QString() << QString();
      else
        lines << QString(76, u'-');
      first = false;
      network = rowNetwork;
      lines << QStringLiteral("Network name: ") + (networkNameOf ? networkNameOf(network) : network) << QString()
            << QStringLiteral("     NO SOLUTION error detected for section: ") << QString();
    }
    // The heading of the network is already written at this point, so it stays even when none of
    // its rows can be located.
    if (study && study->Locate(rowNetwork, parts[kExecutionPart].toInt()))
      lines << QStringLiteral("              Section: ") + study->GetStoredExecuTitle().trimmed() +
                   QStringLiteral("  Contingency: ") + parts.mid(kContingencyPart).join(u',');
  }
  return lines;
}

// Trusts a solved status in memory and asks the server only when memory says unsolved. What the
// server answers is stored in the record, so later calls for a row now solved need no query.
bool RankableStatus(const TRankingSource& source, const TParvoSectionInfo& section, TParvoStatusSectionInfo& record) {
  if (!record.IsChecked()) return false;
  const int kind = RankingStatusKind(source.Kind);
  // Written as a lambda because it is asked twice: before the server is read and again after the
  // record may have been updated.
  const auto solved = [&] { return kind == 2 ? record.IsTemperatureRunSolved() : record.IsOption6Solved(); };
  if (solved()) return true;
  if (!source.LocateStatusRows || !source.Engine) return false;
  TDBBaseTableAnalysisStatus* table = source.Engine->TrReportStatus;
  if (kind == 2) table = source.Engine->SSReportStatusTemp;
  if (!table) return false;
  // Locating the rows positions the status table, so the end-of-table test and the three reads
  // below are valid only after it. When no row is found the record keeps its state and the last
  // line answers as before.
  if (source.LocateStatusRows(kind, source.CaseId, source.LoadType, section.GetIdStudy(), record.GetContingencyTag(),
                              section.GetExecuNo()) &&
      !table->Eof()) {
    record.SetReportState(kind, table->GetTimeStamp());
    record.SetStatus(kind, table->GetStatusFlag());
    record.SetErrorCode(kind, table->GetErrCode());
  }
  return solved();
}

void RankSectionContingencies(const TRankingSource& source, TParvoSectionInfo& section, const QString& networkId,
                              TParvoContingencyRankingInfoList& rows) {
  const std::vector<RankingQueryRow> found = ReadRankingRows(
      source,
      [&](auto& t) {
        return t.RankContingencies(source.CaseId, source.LoadType, section.GetIdStudy(), section.GetExecuNo(),
                                   source.Type);
      },
      [&](auto& t) {
        return t.RankContingencies(source.CaseId, source.LoadType, section.GetIdStudy(), section.GetExecuNo(),
                                   source.Type);
      });
  for (const RankingQueryRow& row : found) {
    // Drops contingencies of other networks: for network "N02" the tag "#N02-F1" passes and
    // "#N03-F1" does not.
    if (ContingencyNetworkId(row.ContingId) != networkId && row.ContingId != kRankingBaseCase) continue;
    TParvoStatusSectionInfo* record = CheckedRankingRecord(source, section, row.ContingId);
    if (record && IsRankedRow(source, section, *record))
      rows.Add(new TParvoContingencyRankingInfo(&section, row.Ranking, row.Value, record));
  }
}

// The query covers every section with this contingency, so a row whose section is not among
// `sections` is left out here.
void RankContingencySections(const TRankingSource& source, const QString& contingencyTag,
                             const std::vector<TParvoSectionInfo*>& sections, TParvoContingencyRankingInfoList& rows) {
  const QHash<QString, TParvoSectionInfo*> keys = RankingSectionKeys(sections);
  const std::vector<RankingQueryRow> found = ReadRankingRows(
      source, [&](auto& t) { return t.RankSections(source.CaseId, source.LoadType, contingencyTag, source.Type); },
      [&](auto& t) { return t.RankSections(source.CaseId, source.LoadType, contingencyTag, source.Type); });
  for (const RankingQueryRow& row : found) {
    TParvoSectionInfo* section = keys.value(row.IdStudy + u'|' + QString::number(row.ExecuNo));
    if (!section) continue;
    TParvoStatusSectionInfo* record = CheckedRankingRecord(source, *section, contingencyTag);
    if (record && IsRankedRow(source, *section, *record))
      rows.Add(new TParvoContingencyRankingInfo(section, row.Ranking, row.Value, record));
  }
}

void RankWholeSystem(const TRankingSource& source, const std::vector<TParvoSectionInfo*>& sections, int limit,
                     TParvoContingencyRankingInfoList& rows) {
  const QHash<QString, TParvoSectionInfo*> keys = RankingSectionKeys(sections);
  const std::vector<RankingQueryRow> found =
      ReadRankingRows(source, [&](auto& t) { return t.RankAll(source.CaseId, source.LoadType, source.Type); },
                  [&](auto& t) { return t.RankAll(source.CaseId, source.LoadType, source.Type); });
  int counter = 0;
  for (const RankingQueryRow& row : found) {
    // The limit counts rows that were added, not rows read. With a limit of 2 and an unchecked
    // first row, the second and third rows are taken if they qualify. A negative limit means no
    // limit, and 0 gives no rows.
    if (limit >= 0 && counter >= limit) break;
    const bool serverRanking = source.Type == kServerRankingType;
    // In the dynamic-rating editions, kinds 15 and 16 rank only contingencies whose tag contains
    // "-CASE", as "[BASE-CASE]" does. Server ranking rows skip this test.
    if (!serverRanking && source.AnyDynamicRating && IsOptionSixRanking(source.Kind) &&
        !row.ContingId.contains(QStringLiteral("-CASE")))
      continue;
    TParvoSectionInfo* section = keys.value(row.IdStudy + u'|' + QString::number(row.ExecuNo));
    if (!section) continue;
    // Server rows all carry the base case tag whatever their case, so the section's first record
    // stands in for a lookup by tag.
    TParvoStatusSectionInfo* record =
        serverRanking ? FirstCheckedRecord(source, *section) : CheckedRankingRecord(source, *section, row.ContingId);
    if (!record || !IsRankedRow(source, *section, *record)) continue;
    rows.Add(new TParvoContingencyRankingInfo(section, row.Ranking, row.Value, record));
    ++counter;
  }
}

RankingRange RankingRangeItems(const QString& remembered, int rangeSize) {
  RankingRange range;
  for (int i = 1; i <= rangeSize; ++i) range.Items << QString::number(i);
  // indexOf gives -1 for a text that is not in the list. With 25 rows the choice then falls on
  // index 9, the item "10"; with 4 rows on index 3, the item "4"; with no rows it stays -1, so
  // nothing is selected.
  range.Selected = static_cast<int>(range.Items.indexOf(remembered));
  if (range.Selected < 0) range.Selected = range.Items.size() > 10 ? 9 : static_cast<int>(range.Items.size()) - 1;
  return range;
}

// Writes the heading only when the first row is about to be written, so a list without a suitable
// row gives no lines at all. The callbacks in `text` are optional; an unset one leaves its part
// empty.
QStringList RankingReportLines(const TRankingText& text, const TParvoContingencyRankingInfoList& rows, int count,
                               std::vector<TParvoContingencyRankingInfo*>* taken) {
  const bool exposure = IsExposureRankingType(text.Type);
  QStringList title;
  if (exposure)
    title = RankingTitle(QStringLiteral("EMERGENCY EXPOSURE RANKING REPORT"), 25);
  else if (!text.ContingencyRanking)
    title = text.PercentMode ? RankingTitle(QStringLiteral("SECTION RANKING REPORT"), 35)
                             : RankingTitle(QStringLiteral("SECTION RANKING REPORT (STM)"), 32);
  else
    title = text.PercentMode ? RankingTitle(QStringLiteral("CONTINGENCY RANKING REPORT"), 32)
                             : RankingTitle(QStringLiteral("CONTINGENCY RANKING REPORT (STM)"), 31);
  // Built from the first row written, which in percent mode need not be the first of the list. Its
  // date and event block therefore describe that row.
  const auto header = [&](const TParvoContingencyRankingInfo& first) {
    QStringList lines = title;
    lines << QString() << QStringLiteral("Report done on ") + (text.ReportDone ? text.ReportDone(first) : QString())
          << QString() << QString();
    // The dynamic-rating editions name the event in place of the contingency.
    const QStringList event = text.EventBlock ? text.EventBlock(first) : QStringList();
    if (text.EventBlock) lines << event << QString();
    if (text.EventBlock && text.PercentMode) lines << QString();
    if (text.PercentMode) {
      if (exposure)
        lines << QStringLiteral("      NETWORK ID  FEEDER ID  SECTION NAME         CONTINGENCY   TOTAL EXPOSURE TIME (Hrs)")
              << QStringLiteral("      ----------  ---------  ------------         -----------   -------------------------");
      else if (text.Kind < 5)
        lines << QStringLiteral("      NETWORK ID  FEEDER ID  SECTION NAME         CONTINGENCY   %OVER MAX. DESIGN TEMP.")
              << QStringLiteral("      ----------  ---------  ------------         -----------   -----------------------");
      else
        lines << QStringLiteral("      NETWORK ID  FEEDER ID  SECTION NAME         CONTINGENCY   %OVER EMERGENCY TEMP.")
              << QStringLiteral("      ----------  ---------  ------------         -----------   ---------------------");
    } else {
      if (text.TreeLevel == 3 && !text.EventBlock)
        lines << (text.ContingencyRanking ? QStringLiteral("For Section: ") : QStringLiteral("For Contingency: ")) +
                     text.NodeText
              << QString();
      if (exposure)
        lines << QStringLiteral("       SECTION NAME        TOTAL EXPOSURE TIME")
              << QStringLiteral("       ------------        -------------------");
      else if (!text.ContingencyRanking)
        lines << QStringLiteral("       SECTION NAME    STM VALUE") << QStringLiteral("       ------------    ---------");
      else
        lines << QStringLiteral("       CONTINGENCY     STM VALUE") << QStringLiteral("       -----------     ---------");
    }
    lines << QString();
    return lines;
  };

  QStringList lines;
  int rank = 0;
  for (int index = 0; index < count; ++index) {
    TParvoContingencyRankingInfo* row = rows.GetItem(index);
    if (!row) break;
    // Done before any filter, so the caller also receives the rows that percent mode leaves out.
    if (taken) taken->push_back(row);
    const TParvoSectionInfo& section = *row->GetSection();
    const QString tag = row->GetStatus() ? row->GetStatus()->GetContingencyTag() : QString();
    if (text.PercentMode) {
      // Outside the exposure rankings, percent mode writes only rows with a negative ranking; zero
      // and positive values are passed over without using a number.
      if (!(row->GetRanking() < 0.0 || exposure)) continue;
      if (rank == 0) lines += header(*row);
      const QString number = QStringLiteral("%1").arg(++rank, 5);
      const QStringList feeders = text.FeedersOf ? text.FeedersOf(section) : QStringList();
      // The line below takes the first feeder, which needs a list that is not empty.
      if (feeders.isEmpty()) continue;
      QString line = number + QStringLiteral("-   ") + (text.NetworkIdOf ? text.NetworkIdOf(section) : QString()) +
                     QStringLiteral("      ") + feeders.first() + QStringLiteral("      ") +
                     core::LeftJustify(section.GetTitle(), 20) + u' ' + tag;
      if (exposure)
        line += QStringLiteral("    ") + core::FormatNumber(row->GetRanking(), 2) + QStringLiteral(" over ") +
                QString::number(row->GetEmergencyTemp()) + QStringLiteral(" degree");
      else
        line += QStringLiteral("          ") + QString::number(row->GetPmax()) + u'%';
      lines << line;
      // Further feeders go under the first one: 5 characters of number, 4 of "-   ", a network id
      // of 3 and 6 blanks make the 18 blanks.
      for (int f = 1; f < feeders.size(); ++f) lines << RankingBlanks(18) + feeders.at(f);
      lines << QString();
      continue;
    }
    if (rank == 0) lines += header(*row);
    const QString number = QStringLiteral("%1").arg(++rank, 5);
    QString line;
    if (!text.ContingencyRanking && exposure) {
      line = number + QStringLiteral("- ") + core::LeftJustify(section.GetTitle(), 20) +
             core::FormatNumber(row->GetRanking(), 2) + QStringLiteral(" hour(s) over ") +
             QString::number(row->GetEmergencyTemp()) + QStringLiteral(" degree");
    } else if (!text.ContingencyRanking) {
      line = number + QStringLiteral("- ") + section.GetTitle() + QStringLiteral("  index: ") +
             core::LeftJustify(core::FormatNumber(row->GetRanking(), 1), 6);
      // Above level 3 of the tree the heading names no single contingency, so the line itself has
      // to. The contingency ranking below does the same with the section.
      if (text.TreeLevel < 3) line += QStringLiteral(" --> Contingency ") + tag;
    } else {
      line = number + QStringLiteral("- ") + tag + QStringLiteral("  index: ") +
             core::LeftJustify(core::FormatNumber(row->GetRanking(), 1), 6);
      if (text.TreeLevel < 3) line += QStringLiteral(" --> Section ") + section.GetTitle();
    }
    // Level 2 adds the network from the node text, lower levels add the borough of the row's
    // section, and level 3 adds nothing.
    if (text.TreeLevel == 2)
      line += QStringLiteral("; Network ") + text.NodeText;
    else if (text.TreeLevel < 2)
      line += QStringLiteral("; Borough ") + (text.BoroughOf ? text.BoroughOf(section) : QString());
    lines << line;
  }
  return lines;
}

}  // namespace velcor::network
