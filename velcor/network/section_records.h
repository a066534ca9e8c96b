#pragma once
// The sections of the loaded networks in memory, their selection tags and
// the lines of the section list box that point back at them. The
// navigator's main list owns its sections; a network node's list only
// refers to sections of the main list.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

namespace velcor::network {

class TNetworkLists;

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

  // Adds the borough's sections to `total` and its optimised ones to `optimised`.
  void CountBoroughSections(const TNetworkLists& lists, const QString& boroughName, int& total, int& optimised) const;
  int CountOptimised() const;

 private:
  bool owns_;
  std::vector<TParvoSectionInfo*> sections_;
};

}  // namespace velcor::network
