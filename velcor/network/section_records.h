#pragma once
// The sections of the loaded networks in memory, their selection tags and
// the lines of the section list box that point back at them. The
// navigator's main list owns its sections; a network node's list only
// refers to sections of the main list.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <memory>
#include <vector>

namespace velcor::network {

class TNetworkLists;
class TDBBaseTableParvoPrimaryLoadFlow;
class TDBBaseTableParvoSecondaryLoadFlow;
struct TReportFolders;

// The selection tag of one loaded section.
class TParvoSectionTag {
 public:
  TParvoSectionTag(QString idStudy, int execuNo) : IdStudy(std::move(idStudy)), ExecuNo(execuNo) {}
  void SetTagged(bool tagged) { Tagged = tagged; }
  bool GetTagged() const { return Tagged; }
  const QString& GetIdStudy() const { return IdStudy; }
  int GetExecuNo() const { return ExecuNo; }

 private:
  QString IdStudy;
  int ExecuNo = 0;
  bool Tagged = false;
};

class TParvoSectionTagList {
 public:
  TParvoSectionTag* Add(std::unique_ptr<TParvoSectionTag> tag);
  void Clear() { tags_.clear(); }
  int Count() const { return static_cast<int>(tags_.size()); }
  TParvoSectionTag* GetItem(int index) const { return tags_.at(index).get(); }
  // The section's tag, nullptr when it has none; the study id compared exactly.
  TParvoSectionTag* Find(const QString& idStudy, int execuNo) const;
  int CountTagged() const;
  TParvoSectionTag* FirstTagged() const;

 private:
  std::vector<std::unique_ptr<TParvoSectionTag>> tags_;
};

// One line of the section list box.
class TParvoSectionDataLinkToTable {
 public:
  TParvoSectionDataLinkToTable(int lineIndex, QString idStudy, int execuNo, TParvoSectionTag* tag)
      : LineIndex(lineIndex), IdStudy(std::move(idStudy)), ExecuNo(execuNo), SectionTag(tag) {}
  const QString& GetIdStudy() const { return IdStudy; }
  int GetExecuNo() const { return ExecuNo; }
  TParvoSectionTag* GetSectionTag() const { return SectionTag; }

 private:
  int LineIndex = 0;
  QString IdStudy;
  int ExecuNo = 0;
  TParvoSectionTag* SectionTag = nullptr;
};

// The lines of the last fill of a section list, one link each.
class TParvoSectionDataLinkToTableList {
 public:
  void Add(std::unique_ptr<TParvoSectionDataLinkToTable> link) { links_.push_back(std::move(link)); }
  void Clear() { links_.clear(); }
  void SetCapacity(int capacity) { links_.reserve(static_cast<size_t>(capacity)); }
  int Count() const { return static_cast<int>(links_.size()); }
  TParvoSectionDataLinkToTable* GetItem(int index) const { return links_.at(index).get(); }

 private:
  std::vector<std::unique_ptr<TParvoSectionDataLinkToTable>> links_;
};

// One network section: its keys, title and the flags the list box shows.
class TParvoSectionInfo {
 public:
  TParvoSectionInfo(QString idStudy, int execuNo, int sectionId, QString title)
      : IdStudy(std::move(idStudy)), ExecuNo(execuNo), SectionId(sectionId), Title(std::move(title)) {}

  const QString& GetIdStudy() const { return IdStudy; }
  int GetExecuNo() const { return ExecuNo; }
  int GetSectionId() const { return SectionId; }
  const QString& GetTitle() const { return Title; }
  QString GetNetworkName(const TNetworkLists& lists) const;
  QString GetBoroughName(const TNetworkLists& lists) const;
  // The same from the lists loaded after the logon.
  QString GetNetworkName() const;
  QString GetBoroughName() const;

  // "O" once the cable positions were optimised.
  void SetStatusFlag(const QString& flag) { StatusFlag = flag; }
  const QString& GetStatusFlag() const { return StatusFlag; }
  bool IsOptimised() const { return StatusFlag == QLatin1String("O"); }
  void SetPrimaryOnly(bool primaryOnly) { SecondaryCable = !primaryOnly; }
  bool HasSecondaryCable() const { return SecondaryCable; }
  void SetHeatSourceFlag(const QString& text) { HeatSource = text == QLatin1String("Y"); }
  bool HasHeatSource() const { return HeatSource; }
  void SetModified(bool modified) { Modified = modified; }
  bool IsModified() const { return Modified; }
  void SetLastChange(const QString& date, const QString& user) {
    LastChangeDate = date;
    LastChangeUser = user;
  }
  const QString& GetLastChangeDate() const { return LastChangeDate; }
  const QString& GetLastChangeUser() const { return LastChangeUser; }
  void SetSyncChecked(bool checked) { SyncChecked = checked; }
  bool GetSyncChecked() const { return SyncChecked; }
  // Filled and read by the report window.
  QStringList ReportLines;

  // Statuses.
  void SetCurrentKind(int kind) { CurrentKind = kind; }
  int GetCurrentKind() const { return CurrentKind; }
  const QString& GetCurrentStatus() const { return CurrentStatus; }
  bool IsCurrentReady() const;
  bool IsCurrentSolved() const;
  void SetSteadyStateStatus(const QString& status) { SteadyStateStatus = status; }
  const QString& GetSteadyStateStatus() const { return SteadyStateStatus; }
  void SetTransientStatus(const QString& status) { TransientStatus = status; }
  bool IsSteadyStateSolved() const;
  bool IsTransientSolved() const;
  // The status of one analysis: kind 1, 2, 3/4, 5/6 or 15/16.
  void SetAnalysisStatus(int kind, const QString& status);
  QString GetAnalysisStatus(int kind) const;
  void SetDesignRunStatus(const QString& status) { SetAnalysisStatus(1, status); }
  void SetTemperatureRunStatus(const QString& status) { SetAnalysisStatus(2, status); }
  void SetInitiationRunStatus(const QString& status) { SetAnalysisStatus(3, status); }
  void SetOption1Status(const QString& status) { SetAnalysisStatus(5, status); }
  void SetOption6Status(const QString& status) { SetAnalysisStatus(15, status); }
  QString GetDesignRunStatus() const { return GetAnalysisStatus(1); }
  QString GetTemperatureRunStatus() const { return GetAnalysisStatus(2); }
  QString GetOption1Status() const { return GetAnalysisStatus(5); }
  QString GetOption6Status() const { return GetAnalysisStatus(15); }
  // Option 1 for kinds 5 and 6, option 6 for every other kind.
  QString GetTransientOptionStatus(int kind) const;

  // Quality-assurance flags: a steady-state kind's flag also sets the
  // steady-state flag, a transient one the transient flag.
  void SetQaFailed(int kind, bool failed);
  bool GetQaFailed(int kind) const;
  bool GetSteadyStateQaFailed() const { return SteadyStateQaFailed; }
  bool GetTransientQaFailed() const { return TransientQaFailed; }
  void SetDesignRunQaFailed(bool failed) { SetQaFailed(1, failed); }
  void SetTemperatureRunQaFailed(bool failed) { SetQaFailed(2, failed); }
  void SetInitiationRunQaFailed(bool failed) { SetQaFailed(3, failed); }
  void SetOption1QaFailed(bool failed) { SetQaFailed(5, failed); }
  void SetOption6QaFailed(bool failed) { SetQaFailed(15, failed); }
  bool GetDesignRunQaFailed() const { return GetQaFailed(1); }
  bool GetTemperatureRunQaFailed() const { return GetQaFailed(2); }
  bool GetInitiationRunQaFailed() const { return GetQaFailed(3); }
  bool GetOption1QaFailed() const { return GetQaFailed(5); }
  bool GetOption6QaFailed() const { return GetQaFailed(15); }

  // Report states and result files, per kind group and unit system in force.
  void SetReportState(int kind, int state);
  int GetReportStateOfKind(int kind) const;
  int GetCurrentReportState() const { return GetReportStateOfKind(CurrentKind); }
  // Left unchanged for a kind outside the groups.
  void GetCurrentReportStateText(QString& text) const;
  void SetReportFile(int kind, const QString& name);
  QString GetReportFile(int kind) const;
  // Both unit systems: deletes the result files, clears names and states.
  void ClearReports(const TReportFolders& folders, int kind);
  void SetDesignRunReportState(int state) { SetReportState(1, state); }
  void SetTemperatureRunReportState(int state) { SetReportState(2, state); }
  void SetInitiationRunReportState(int state) { SetReportState(3, state); }
  void SetOption1ReportState(int state) { SetReportState(5, state); }
  void SetOption6ReportState(int state) { SetReportState(15, state); }
  int GetDesignRunReportState() const { return GetReportStateOfKind(1); }
  int GetTemperatureRunReportState() const { return GetReportStateOfKind(2); }
  int GetInitiationRunReportState() const { return GetReportStateOfKind(3); }
  int GetOption6ReportState() const { return GetReportStateOfKind(15); }
  static void ReportStateText(int state, QString& text);
  void SetDesignRunReportFile(const QString& name) { SetReportFile(1, name); }
  void SetTemperatureRunReportFile(const QString& name) { SetReportFile(2, name); }
  void SetInitiationRunReportFile(const QString& name) { SetReportFile(3, name); }
  void SetOption1ReportFile(const QString& name) { SetReportFile(5, name); }
  void SetOption6ReportFile(const QString& name) { SetReportFile(15, name); }
  QString GetDesignRunReportFile() const { return GetReportFile(1); }
  QString GetTemperatureRunReportFile() const { return GetReportFile(2); }
  QString GetInitiationRunReportFile() const { return GetReportFile(3); }
  QString GetOption1ReportFile() const { return GetReportFile(5); }
  QString GetOption6ReportFile() const { return GetReportFile(15); }
  void ClearDesignRunReports(const TReportFolders& folders) { ClearReports(folders, 1); }
  void ClearTemperatureRunReports(const TReportFolders& folders) { ClearReports(folders, 2); }
  void ClearInitiationRunReports(const TReportFolders& folders) { ClearReports(folders, 3); }
  void ClearOption1Reports(const TReportFolders& folders) { ClearReports(folders, 5); }
  void ClearOption6Reports(const TReportFolders& folders) { ClearReports(folders, 15); }
  // The current status follows the current kind; a status that is not
  // SOLVED (capitals) clears the kind's reports.
  void SetKindState(const TReportFolders& folders, int kind, const QString& status, int reportState);

  // A load-flow current of at most 1 A for the contingency: primary rows,
  // then (but for the base case) secondary rows.
  bool HasNoAmps(TDBBaseTableParvoPrimaryLoadFlow& primary, TDBBaseTableParvoSecondaryLoadFlow& secondary,
                 int contingencyId, const QString& contingencyTag) const;

 private:
  QString IdStudy;
  int ExecuNo = 0;
  int SectionId = 0;
  QString Title;
  QString StatusFlag;
  bool SecondaryCable = false;
  bool HeatSource = false;
  bool Modified = false;
  QString LastChangeDate;
  QString LastChangeUser;
  bool SyncChecked = false;
  int CurrentKind = 0;
  QString CurrentStatus;
  QString SteadyStateStatus;
  QString TransientStatus;
  std::array<QString, 5> AnalysisStatus;
  std::array<bool, 5> QaFailed{};
  bool SteadyStateQaFailed = false;
  bool TransientQaFailed = false;
  std::array<std::array<int, 2>, 5> ReportStates{};  // [group][metric]
  std::array<std::array<QString, 2>, 5> ReportFiles;
};

// What a fill of the section list box shows and where its lines go.
struct TSectionFill {
  TParvoSectionTagList& Tags;
  QStringList& Lines;
  const TNetworkLists& Lists;
  int Kind = 0;
  int SectionFilter = 1;  // 1 all ... 10 with cables without amps
  int StatusFilter = 1;   // 1 any, 2 ready, 3 solved
  int ReportFilter = 1;   // 1 any, 2 to prepare, 3 ready
  bool Synchronise = false;
};

// The load-flow objects of the no-amps filter (10), with its contingency.
struct TNoAmpsFilter {
  TDBBaseTableParvoPrimaryLoadFlow& Primary;
  TDBBaseTableParvoSecondaryLoadFlow& Secondary;
  int ContingencyId = 0;
  QString ContingencyTag;
};

class TParvoSectionInfoList {
 public:
  // A list that owns its sections frees them on Clear and at its end; one
  // that refers to another list's sections never frees them.
  explicit TParvoSectionInfoList(bool ownsSections) : owns_(ownsSections) {}
  ~TParvoSectionInfoList() { Clear(); }
  TParvoSectionInfoList(const TParvoSectionInfoList&) = delete;
  TParvoSectionInfoList& operator=(const TParvoSectionInfoList&) = delete;

  void Add(TParvoSectionInfo* section) { sections_.push_back(section); }
  int Count() const { return static_cast<int>(sections_.size()); }
  TParvoSectionInfo* GetItem(int index) const { return sections_.at(index); }
  // The study id compared exactly; nullptr when absent.
  TParvoSectionInfo* Find(const QString& idStudy, int execuNo) const;
  // The title compared ignoring case.
  TParvoSectionInfo* FindByTitle(const QString& title) const;
  // Frees the sections (an owning list), last first, and empties the list.
  void Clear();
  // Empties the list without freeing.
  void DetachAll() { sections_.clear(); }
  // Takes one section out of a list that does not own it.
  void Remove(const TParvoSectionInfo* section);

  // The list-box fills: every section of this list, those of a borough, a
  // network node's list, or the sections of a feeder ("IDSTUDY,EXECUNO",
  // compared ignoring case). Filter 10 applies to the last two only.
  void FillAll(const TSectionFill& fill);
  void FillBorough(const TSectionFill& fill, const QString& boroughName);
  void FillNetwork(const TSectionFill& fill, const TParvoSectionInfoList& sections, const TNoAmpsFilter& noAmps);
  void FillFeeder(const TSectionFill& fill, const TParvoSectionInfoList& sections, const QStringList& feederSections,
                  const TNoAmpsFilter& noAmps);
  const TParvoSectionDataLinkToTable* GetListLink(int line) const { return links_.GetItem(line); }
  int LinkCount() const { return links_.Count(); }
  static QString FormatStatusLine(const TParvoSectionInfo& section);
  static QString FormatChangeLine(const TParvoSectionInfo& section, bool synchronise);

  // Adds the borough's sections to `total` and its optimised ones to `optimised`.
  void CountBoroughSections(const TNetworkLists& lists, const QString& boroughName, int& total, int& optimised) const;
  void CountBoroughSections(const QString& boroughName, int& total, int& optimised) const;
  int CountOptimised() const;

 private:
  enum class Suffix { None, Borough, Network };
  void Fill(const TSectionFill& fill, const std::vector<const TParvoSectionInfo*>& sections, Suffix suffix,
            const TNoAmpsFilter* noAmps);

  bool owns_;
  std::vector<TParvoSectionInfo*> sections_;
  TParvoSectionDataLinkToTableList links_;
};

}  // namespace velcor::network
