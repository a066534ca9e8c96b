#pragma once
// The network report viewer: a stay-on-top window over the main window's
// work area that walks the sections of a request in a tree or a list and
// shows each one's prepared report text, whole or one steady-state part.

#include <QWidget>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "velcor/network/dynamic_rating_event_description.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_rankings.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QMouseEvent;

namespace velcor::network {

class TParvoSectionInfo;

class TStandardSSReportForm : public QWidget {
  Q_OBJECT
 public:
  explicit TStandardSSReportForm(QWidget* parent = nullptr);
  ~TStandardSSReportForm() override;

  // The request, kept until the window closes.
  void SetAnalysisKind(int kind) { analysisKind_ = kind; }
  void SetCaseId(int caseId) { caseId_ = caseId; }
  void SetLoadType(int loadType) { loadType_ = loadType; }
  void SetSimulationMethod(int method) { simulationMethod_ = method; }
  void SetParentEventId(int id) { parentEventId_ = id; }
  void SetRankingType(int type) { rankingType_ = type; }
  void SetRankingLimit(int limit) { rankingLimit_ = limit; }
  void SetLoadedNetworkIds(const QString& ids) { loadedNetworkIds_ = ids; }
  void SetNoSolutionAllNetworks(bool on) { noSolutionAll_ = on; }
  void SetNoSolutionLoadedNetworks(bool on) { noSolutionLoaded_ = on; }
  void SetHighlightedAllNetworks(bool on) { highlightedAll_ = on; }
  void SetHighlightedLoadedNetworks(bool on) { highlightedLoaded_ = on; }
  bool IsRankingReport() const { return contingencyRanking_ || sectionRanking_; }
  bool IsNoSolutionReport() const { return noSolutionAll_ || noSolutionLoaded_; }
  bool IsHighlightedNoSolutionReport() const { return highlightedAll_ || highlightedLoaded_; }
  const QString& LoadedNetworkIds() const { return loadedNetworkIds_; }
  int RankingType() const { return rankingType_; }
  int RankingLimit() const { return rankingLimit_; }
  int CaseId() const { return caseId_; }
  int LoadType() const { return loadType_; }
  int AnalysisKind() const { return analysisKind_; }
  bool IsReportPrepared() const { return reportPrepared_; }
  bool IsReportFound() const { return reportFound_; }

  // Appends the section and puts it under its borough and network node;
  // a network text shorter than 2 characters gives way to the section's
  // network name.
  void AddSection(TParvoSectionInfo* section, QTreeWidget* navigatorTree, QString networkText);
  void AddNetworkContingency(const QString& networkName, const QString& contingency);
  int SectionCount() const { return static_cast<int>(sections_.size()); }

  // Node texts compared without case, each cut at its first "(" and
  // trimmed; level -1 scans every node from `start`.
  QTreeWidgetItem* FindTreeNode(QTreeWidget* tree, const QString& text, bool remember, int level, int start);

  void ShowReport();
  // The header of a steady-state report for the shown part.
  QStringList WriteReportHeader(const QString& title, const QString& fileName, bool part) const;
  void ResetViewer();

  // Prepares a section's report whose state is 1 (section, kind, contingency);
  // the answer says why no report was made (empty when one was).
  std::function<QString(TParvoSectionInfo&, int, const QString&)> PrepareReport;
  // Opens a section for editing (section, kind, contingency tag, network name).
  std::function<void(TParvoSectionInfo&, int, const QString&, const QString&)> EditSection;
  // The navigator's record of a network, by name; none leaves only the base case.
  std::function<const TParvoNetworkRec*(const QString&)> NetworkRecordOf;
  // A section's borough; the logged-on server's lists unless a caller sets it.
  std::function<QString(const TParvoSectionInfo&)> BoroughNameOf;
  // Called on closing, with the report-prepared flag.
  std::function<void(bool)> Closed;

  // --- Rankings.
  void SetContingencyRankingMode();
  void SetSectionRankingMode();
  void ShowSectionContingencyRanking(TParvoSectionInfo* section, bool write, const QString& networkId);
  void ShowContingencySectionRanking(const QString& contingencyTag, bool write, int rangeSize);
  void ShowSystemRanking();
  void WriteRankingReport(const TParvoContingencyRankingInfoList& rows, int rangeSize);
  void RankingRangeCBChange();
  void ShowAllContingenciesButtonClick();
  void ContingencyReportRGClick();
  void MemoMouseUp();
  void ReportAllContingenciesBtnClick();
  void BackToStandardReportBtnClick();
  // What the rankings and the no-solution report read; wired by the page.
  std::function<TRankingSource()> RankingSourceOf;
  std::function<QStringList(const TParvoSectionInfo&)> FeedersOf;
  std::function<QString(const QString& networkName)> NetworkIdOf;
  std::function<QString(const QString& networkId)> NetworkNameOf;
  // Reads the sections' status again (kind, steady-state kind, contingency,
  // transient kind), with progress.
  std::function<void(int, int, const QString&, int)> LoadSectionStatus;
  // Shows an information message; the program's message box unless set.
  std::function<void(const QString&)> Inform;

  // --- The dynamic-rating editions: the event block and the comparison of
  // two approaches.
  // The loaded event's settings; none outside the dynamic-rating editions.
  // The viewer puts the request's method, parent and case id into it.
  std::function<std::optional<TEventDescriptionSource>()> DynamicRatingEventOf;
  QString GetEventOccurrenceText(const TParvoSectionInfo& section, bool shortForm) const;
  QString GetFirstEventOccurrenceText(const TParvoSectionInfo& section) const;
  void TavoroCompareResultsBtnClick();
  QPushButton* TavoroCompareResultsBtn;
  // The navigator's event, changed while the other approach's report is built.
  struct TNavigatorEvent {
    int EventId = 0;
    int Method = 0;
    int ParentEventId = 0;
  };
  std::function<TNavigatorEvent()> NavigatorEventOf;
  std::function<void(const TNavigatorEvent&)> SetNavigatorEvent;
  // The events window in compare mode from a method, opened at a list
  // index; none when it was closed.
  struct TCompareChoice {
    int EventId = 0;
    int ParentEventId = 0;
    int Method = 0;
    int Index = -1;
  };
  std::function<std::optional<TCompareChoice>(int method, int index)> ChooseCompareEvent;
  // Shows a warning; the program's message box unless set.
  std::function<void(const QString&)> Warn;
  int RememberedEventIndex() const { return eventIndex_; }

  QGroupBox* ContingencyReportRG;
  QButtonGroup* orderButtons_;
  QLabel* ContingencyReportLabel;
  QLabel* SectionNameLabel;
  QLabel* SectionRankingReportLabel;
  QLabel* ContingencyTagLabel;
  QLabel* RankingTitleLabel1;
  QComboBox* RankingRangeCB;
  QLabel* RankingTitleLabel2;
  QPushButton* ShowAllContingenciesButton;
  QPushButton* ReportAllContingenciesBtn;
  QPushButton* BackToStandardReportBtn;
  QLabel* MemoPanel;
  QWidget* SwitchPanel;

  void EditSectionButtonClick();
  void PrintButtonClick();
  // The lines printing puts on each page.
  static std::vector<QStringList> PrintPages(const QStringList& lines, bool completeAll);

  QTreeWidget* ReportSectionTreeView;
  QListWidget* SectionListBox;
  QRadioButton* ReportSectionAsTreeRB;
  QRadioButton* ReportAsListRB;
  QGroupBox* ParticularSectionOfReportRG;
  QButtonGroup* partButtons_;
  QLabel* ShowReportAnalysisLabel;
  QLabel* ShowReportContingencyLabel;
  QComboBox* ShowReportForAnalysisCB;
  QComboBox* ShowReportContingencyCB;
  QPushButton* CloseButton;
  QPushButton* PrintButton;
  QPushButton* EditSectionButton;
  QPlainTextEdit* Memo;

  int SelectedPart() const;
  void SelectPart(int part);
  int PartCount() const { return partCount_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  void FirstActivation();
  void FillSectionList();
  void SetPartItems(const QStringList& items);
  void FillContingencies(const QString& networkName);
  void SelectionChanged();
  void AnalysisChanged(int index);
  void ContingencyChanged();
  TParvoSectionInfo* FindSection(const QString& title) const;
  QString CurrentNetwork() const;
  bool InListMode() const;
  void SetWindowCaptions();
  // Rankings.
  void CreateRankingControls(QWidget* panel);
  void SetRankingGroupCaption();
  void SetRankingItems();
  void ShowRankingLabels(bool section);
  bool ShowRankingView();
  TRankingSource Source() const;
  TRankingText RankingText() const;
  std::vector<TParvoSectionInfo*> UniqueSections() const;
  void ReloadStatus(const QString& contingency);
  void SetStandardControlsEnabled(bool enabled);
  void SetAnalysisControlsVisible(bool visible);
  // An information box, or a warning box; the Inform or Warn hook when set.
  void InformUser(const QString& text, bool warning = false);
  QString LeafReportFile(TParvoSectionInfo& section, const QString& tag);
  // Dynamic-rating editions.
  std::optional<TEventDescriptionSource> EventSource() const;
  bool IsDynamicRating() const { return static_cast<bool>(DynamicRatingEventOf); }
  bool CompareAllowed() const;
  void RefreshCompareButton();
  bool CompareStandardReport(const QStringList& old, const TCompareChoice& choice, int oldMethod, int requestEvent);

  std::vector<TParvoSectionInfo*> sections_;
  std::map<QString, TParvoNetworkRec> networkRecords_;  // by network node text
  std::map<QString, QString> networkContingencies_;
  std::vector<std::pair<QString, int>> nodeCache_;
  QStringList caseTitles_;
  QTreeWidget* navigatorTree_ = nullptr;
  TParvoSectionInfo* current_ = nullptr;
  QString lastTreeNetwork_;
  QString lastListNetwork_;
  int analysisKind_ = 0;
  int caseId_ = 0;
  int loadType_ = 0;
  int simulationMethod_ = 0;
  int parentEventId_ = 0;
  int rankingType_ = 0;
  int rankingLimit_ = -1;
  QString loadedNetworkIds_;
  int partCount_ = 0;
  bool reportPrepared_ = false;
  // Why the report just asked for could not be prepared; shown in its place.
  QString preparationFailure_;
  bool reportFound_ = false;
  bool suppressPartClick_ = false;
  bool firstActivation_ = false;
  bool filling_ = false;
  bool reloadCache_ = false;
  // Rankings and no-solution reports.
  bool contingencyRanking_ = false;
  bool sectionRanking_ = false;
  bool percentMode_ = true;
  bool rankingComputed_ = false;
  bool noSolutionAll_ = false;
  bool noSolutionLoaded_ = false;
  bool highlightedAll_ = false;
  bool highlightedLoaded_ = false;
  bool rangeFilling_ = false;
  QString pendingRangeText_;
  int rankingCounter_ = 0;
  TParvoContingencyRankingInfoList systemRanking_;
  TParvoContingencyRankingInfoList boroughRanking_;
  TParvoContingencyRankingInfoList networkRanking_;
  int eventIndex_ = -1;  // the events window's last choice of a comparison
};

// The program's viewer, made at start-up.
extern TStandardSSReportForm* StandardSSReportForm;

}  // namespace velcor::network
