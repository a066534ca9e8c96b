#pragma once
// The rankings of a network analysis, worst first: the contingencies of one
// section, the sections of one contingency, or every section and
// contingency of a request. Rows come from the result tables' grouped
// ranking queries; a row counts only when its section's status record for
// the contingency is checked and solved (read again from the server when
// memory says otherwise). The text of a ranking is written here too.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

#include "velcor/network/network_page_state.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TNetworkLists;
class TParvoSectionInfo;
class TParvoStatusSectionInfo;

// One ranked row. The section and its status record belong to the navigator.
class TParvoContingencyRankingInfo {
 public:
  TParvoContingencyRankingInfo(TParvoSectionInfo* section, double ranking, int value, TParvoStatusSectionInfo* status)
      : section_(section), status_(status), value_(value), ranking_(ranking) {}
  TParvoSectionInfo* GetSection() const { return section_; }
  TParvoStatusSectionInfo* GetStatus() const { return status_; }
  double GetRanking() const { return ranking_; }
  // The rounded largest percentage over the limit, or for the exposure
  // rankings the emergency temperature: the same value.
  int GetPmax() const { return value_; }
  int GetEmergencyTemp() const { return value_; }
  QString GetBoroughName(const TNetworkLists& lists) const;

 private:
  TParvoSectionInfo* section_;
  TParvoStatusSectionInfo* status_;
  int value_;
  double ranking_;
};

// Rows by reference; FreeAll is the one way rows are freed.
class TParvoContingencyRankingInfoList {
 public:
  TParvoContingencyRankingInfoList() = default;
  ~TParvoContingencyRankingInfoList() { Clear(); }
  TParvoContingencyRankingInfoList(const TParvoContingencyRankingInfoList&) = delete;
  TParvoContingencyRankingInfoList& operator=(const TParvoContingencyRankingInfoList&) = delete;

  void Add(TParvoContingencyRankingInfo* row) { rows_.push_back(row); }
  int Count() const { return static_cast<int>(rows_.size()); }
  // nullptr past the last row.
  TParvoContingencyRankingInfo* GetItem(int index) const;
  void Clear() { rows_.clear(); }
  void FreeAll();

 private:
  std::vector<TParvoContingencyRankingInfo*> rows_;
};

// What a ranking reads: the result and status tables, the navigator's
// status records and the request.
struct TRankingSource {
  tables::TDBBaseEngine* Engine = nullptr;
  StatusRowLocator LocateStatusRows;
  const TParvoStatusSectionInfoList* Statuses = nullptr;
  int CaseId = 0;
  int LoadType = 0;
  int Kind = 0;
  int Type = 0;
  bool DynamicRatingEdition = false;  // the event-driven edition, not its prototype
  bool AnyDynamicRating = false;      // either dynamic-rating edition
  TReportFolders Folders;
};

// A checked record whose result for the kind is solved, its status read
// again from the server when memory says it is not.
bool RankableStatus(const TRankingSource& source, const TParvoSectionInfo& section, TParvoStatusSectionInfo& record);

// The section's contingencies: only its own network's and the base case.
void RankSectionContingencies(const TRankingSource& source, TParvoSectionInfo& section, const QString& networkId,
                              TParvoContingencyRankingInfoList& rows);
// The sections of a contingency among `sections`.
void RankContingencySections(const TRankingSource& source, const QString& contingencyTag,
                             const std::vector<TParvoSectionInfo*>& sections, TParvoContingencyRankingInfoList& rows);
// Every section and contingency of `sections`, at most `limit` rows.
void RankWholeSystem(const TRankingSource& source, const std::vector<TParvoSectionInfo*>& sections, int limit,
                     TParvoContingencyRankingInfoList& rows);

// The range box after a ranking of `rangeSize` rows: "1" to the size, and
// the item to select (the remembered text, else the last, else "10" when
// there are more than 10).
struct RankingRange {
  QStringList Items;
  int Selected = -1;
};
RankingRange RankingRangeItems(const QString& remembered, int rangeSize);

// How a ranking is written.
struct TRankingText {
  int Kind = 0;
  int Type = 0;
  bool ContingencyRanking = false;
  bool PercentMode = true;
  int TreeLevel = 0;  // of the selected node; 3 in list mode
  QString NodeText;
  std::function<QStringList(const TParvoSectionInfo&)> FeedersOf;
  std::function<QString(const TParvoSectionInfo&)> NetworkIdOf;
  std::function<QString(const TParvoSectionInfo&)> BoroughOf;
  // The date and time of a row's status.
  std::function<QString(const TParvoContingencyRankingInfo&)> ReportDone;
  // The dynamic-rating editions' event block for the first row's section.
  std::function<QStringList(const TParvoContingencyRankingInfo&)> EventBlock;
};
// The lines of the first `count` rows; `taken` receives every row taken,
// written or not.
QStringList RankingReportLines(const TRankingText& text, const TParvoContingencyRankingInfoList& rows, int count,
                               std::vector<TParvoContingencyRankingInfo*>* taken = nullptr);

// The sections that ended with a no-solution error, for the case and load
// type: "IDSTUDY,EXECUNO,CONTINGID" sorted without duplicates. Of the loaded
// networks (their ids quoted and joined by commas) or of all; false when the
// query finds no row at all.
bool ReadNoSolutionRows(const TRankingSource& source, bool loadedOnly, const QString& loadedIds, QStringList& rows);
// The report of those rows, network by network; rows whose execution is
// gone from the study table are left out.
QStringList NoSolutionReportLines(const TRankingSource& source, const QStringList& rows,
                                  const std::function<QString(const QString& networkId)>& networkNameOf);

// The section's first status record in the navigator's list; nullptr when none.
TParvoStatusSectionInfo* FirstStatusRecordOf(const TRankingSource& source, const TParvoSectionInfo& section);

// The network id inside a contingency tag ("#N02-F1" gives "N02").
QString ContingencyNetworkId(const QString& tag);

}  // namespace velcor::network
