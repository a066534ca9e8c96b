#pragma once
// The analysis status of one section for one contingency, as the server's
// solver wrote it. The two kinds of a pair (3/4, 5/6, 15/16) share one
// status; a run is recognised only by substring tests on the status text.

#include <QtCore/QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace velcor::network {

class TNetworkLists;
struct TReportFolders;

// The group of an analysis kind: 0 design run (1), 1 temperature run (2),
// 2 initiation run (3, 4), 3 option 1 (5, 6), 4 option 6 (15, 16); none for
// any other kind.
std::optional<int> KindGroup(int kind);
inline constexpr int kKindGroups = 5;

// The solver's texts: "solved" or "ready" in any case; "SOLVED" in capitals
// only for report states and result files.
bool IsSolvedText(const QString& status);
bool IsReadyText(const QString& status);
bool IsSolvedInCapitals(const QString& status);

// The list box's text of a report state (0 none, 1 to prepare, 2 ready);
// empty for any other value.
QString ReportStateText(int state);

inline const QString kMissingAmps = QStringLiteral("Missing Amps");

class TParvoStatusSectionInfo {
 public:
  // Every status "Ready", every error code "0", every time 0.
  TParvoStatusSectionInfo(int sectionId, int execuNo, QString idStudy, const QString& checked, QString contingencyTag,
                          int contingencyId);

  const QString& GetIdStudy() const { return IdStudy; }
  int GetExecuNo() const { return ExecuNo; }
  int GetSectionId() const { return SectionId; }
  int GetContingencyId() const { return ContingencyId; }
  const QString& GetContingencyTag() const { return ContingencyTag; }
  void SetChecked(int checked) { Checked = checked; }
  bool IsChecked() const { return Checked == 1; }

  // The status time of the kind's group, in server seconds (0 for a kind
  // outside the groups).
  void SetReportState(int kind, int serverTime);
  int GetReportState(int kind) const;
  void SetStatus(int kind, const QString& status);
  void SetErrorCode(int kind, const QString& code);
  // The kind group's status; left unchanged for a kind outside the groups.
  void GetStatus(int kind, QString& status) const;
  // Left unchanged for a kind outside the groups.
  void GetErrorCode(int kind, QString& code) const;
  // The kind's status; for every kind but 1 "Missing Amps" while the
  // network has no load-flow results import.
  void GetStatusText(const TNetworkLists& lists, int kind, QString& text) const;
  // The same from the lists loaded after the logon.
  void GetStatusText(int kind, QString& text) const;
  // The temperature run (kind 2) and option 6 (kind 15) are solved.
  bool IsTemperatureRunSolved() const;
  bool IsOption6Solved() const;

  // The result files of the five analyses and the report state of a kind's
  // file (see result_files.h).
  void DesignRunFileName(const TReportFolders& folders, int caseId, QString& name) const;
  void TemperatureRunFileName(const TReportFolders& folders, int caseId, QString& name) const;
  void InitiationRunFileName(const TReportFolders& folders, int caseId, bool loadCurves, QString& name) const;
  void Option1FileName(const TReportFolders& folders, int caseId, bool loadCurves, QString& name) const;
  void Option6FileName(const TReportFolders& folders, int caseId, bool loadCurves, QString& name) const;
  int SectionResultFileName(const TReportFolders& folders, int kind, bool loadCurves, int caseId,
                            int defaultsTimeStamp) const;

  // Contingency id, study id and execution number joined by "_" (7_N01_3).
  QString ResultFileKey;

 private:
  struct Group {
    int statusTime = 0;
    QString status = QStringLiteral("Ready");
    QString errorCode = QStringLiteral("0");
  };
  QString IdStudy;
  int ExecuNo = 0;
  int ContingencyId = 0;
  int SectionId = 0;
  int Checked = 0;
  QString ContingencyTag;
  std::array<Group, kKindGroups> groups_;
};

// The navigator's list of all status records owns them; a section's list
// only refers to them.
class TParvoStatusSectionInfoList {
 public:
  explicit TParvoStatusSectionInfoList(bool ownsRecords) : owns_(ownsRecords) {}
  ~TParvoStatusSectionInfoList() { Clear(); }
  TParvoStatusSectionInfoList(const TParvoStatusSectionInfoList&) = delete;
  TParvoStatusSectionInfoList& operator=(const TParvoStatusSectionInfoList&) = delete;

  void Add(TParvoStatusSectionInfo* record) { records_.push_back(record); }
  int Count() const { return static_cast<int>(records_.size()); }
  TParvoStatusSectionInfo* GetItem(int index) const { return records_.at(index); }
  void Clear();
  // Tag and study compared exactly; nullptr when absent.
  TParvoStatusSectionInfo* Find(const QString& contingencyTag, const QString& idStudy, int execuNo) const;
  TParvoStatusSectionInfo* FindByContingencyTag(const QString& contingencyTag) const;

 private:
  bool owns_;
  std::vector<TParvoStatusSectionInfo*> records_;
};

}  // namespace velcor::network
