#pragma once
// The navigator's "Pexal System" page: the recorded loads and their status,
// the years, months and days with readings, the period (a day, a week or the
// last week) the load and shape pages show, and the simulation's launch
// controls (the launch panel, put on the "Launch simulation" tab by the
// program). What only the navigator knows (its calendar, its tabs, its study
// tree) comes through the hooks below; a hook used before it is set throws.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::historical {

class TPexalLaunchPanel;
class TTovoPexalDataModule;

// Images of the day nodes (the year node's image marks a complete day).
constexpr int kDayWithoutReadingImage = 4;
constexpr int kIncompleteDayImage = 2;
constexpr int kDayWith24HourResultsImage = 1;
constexpr int kDayWithDayResultsImage = 5;

// The items of "Current status of that load" and the status they stand for.
enum LoadStatusItem { kInitiationRunItem = 0, kInServiceItem = 1, kDisconnectedItem = 2, kLoadStatusItems = 3 };
constexpr int kStatusSetByProgram = -1;

// 1 to 12 for "january" to "december" in any case, 0 for any other text.
int MonthOfName(const QString& name);
// "MM/DD/YYYY" as "YYYY/MM/DD" (characters 7 to 10, a slash, 1 to 5).
QString YearFirstDay(const QString& monthFirstDay);

class TPexalSystemPage : public QWidget {
  Q_OBJECT

 public:
  explicit TPexalSystemPage(QWidget* parent = nullptr);

  // The historical-load data module (its engines: historical and study).
  TTovoPexalDataModule* dataModule = nullptr;

  // The navigator's calendar opened on `day`; true on OK with the day chosen.
  std::function<bool(QDate& day)> chooseDate;
  // Makes this page the navigator's active page.
  std::function<void()> activatePage;
  // The executions of the study tree connected to the historical-load
  // system: "IDSTUDY|EXECUNO|title|timeline".
  std::function<QStringList()> listConnectedExecutions;
  // Writes a connected execution's run folder again from what is saved (the
  // study popup's regeneration of one execution); false when it could not.
  std::function<bool(const QString& idStudy, int execuNo)> regenerateExecution;
  // The navigator's study and library tabs, visible only with "Overall".
  std::function<void(bool overall)> showLibraryTabs;
  // Makes the load page active, which extracts the chosen period.
  std::function<void()> showLoadPage;
  // The exceedance ranking report in normal or emergency mode.
  std::function<void(bool normal)> showRankingReport;

  // --- The period chosen, as the ranking report and the execution windows read it.
  bool IsDayChosen() const;
  bool IsWeekChosen() const;
  QString DayText() const;
  QString WeekText() const;
  // Chooses working on one day with `day` in its edit.
  void ChooseDay(const QString& day);
  void ExtractChosenPeriod();
  // ---

  // The period chosen: "<first day>D", "<first day>W" or "<last day - 6>L".
  QString ChosenPeriod();
  // Differs from `lastExtracted` (the navigator's period label).
  bool HistoricalPeriodChanged(const QString& lastExtracted);
  // The first day of the chosen period, and whether it is a week.
  QString ChosenFirstDay() const;
  bool IsWeekPeriod() const;
  // "Daily load on <day>" or "Weekly load started from <first day>".
  QString PeriodCaption() const;

  // Handlers.
  void PexalWorkingByDayCalendarButtonClick(bool fromButton);
  void PexalWorkingByWeekCalendarButtonClick(bool fromButton);
  void PexalWorkingByDayAccessingHistoricalDataEditEnter();
  void PexalWorkingByWeekAccessingHistoricalDataEditEnter();
  void PexalWorkingByDayCalendarButtonEnter();
  void PexalWorkingByWeekCalendarButtonEnter();
  void PexalWorkingByDayAccessingHistoricalDataEditExit();
  void PexalWorkingByWeekAccessingHistoricalDataEditExit();
  void PexalChangeLoadStatusRGClick(int item);
  void PexalHistoricalLoadCBChange();
  void PexalHistoricalLoadDataTreeViewDblClick();
  void ExpandHistoricalMonthNode(const QString& loadId);

  // "Overall" and the recorded loads, "Overall" chosen.
  void FillHistoricalLoadList();
  // The same with the chosen item kept (after loads changed status).
  void RefreshHistoricalLoadList();
  // Before a simulation: when the first or last day with data differs from
  // the date labels, the period tree of all loads (and both labels) and the
  // load list are filled again. Gives the last day's label.
  QString CheckHistoricalPeriod();
  // The period tree and both date labels over every load; false, with its
  // message, when nothing is recorded.
  bool FillPeriodTreeOfAllLoads();
  // The selected load's id; empty for "Overall".
  QString SelectedLoadId() const;
  // The red label of the launch panel: hidden below 1.
  void ShowModifiedExecutionCount(int count);

  QPushButton* PexalLoginForHistoricalLoadDataButton;
  QCheckBox* PexalOracleConnectedCheckBox;
  QGroupBox* PexalInputDataGroupBox;
  QLabel* PexalHistoricalLoadDataStartDateLabel;
  QLabel* PexalHistoricalLoadDataEndDateLabel;
  QComboBox* PexalHistoricalLoadCB;
  QTreeWidget* PexalHistoricalLoadDataTreeView;
  QGroupBox* PexalChangeLoadStatusRG;
  QRadioButton* PexalChangeLoadStatusItems[kLoadStatusItems];
  QRadioButton* PexalRankingReportNormalTempRB;
  QRadioButton* PexalRankingReportEmergencyTempRB;
  QPushButton* PexalSystemShowRankingReport;
  QTabWidget* PexalSystemPageControl;
  QWidget* PexalSystemHistLoadTabSheet;
  QRadioButton* PexalWorkingByDayAccessingHistoricalDataRB;
  QLineEdit* PexalWorkingByDayAccessingHistoricalDataEdit;
  QPushButton* PexalWorkingByDayCalendarButton;
  QRadioButton* PexalWorkingByWeekAccessingHistoricalDataRB;
  QLineEdit* PexalWorkingByWeekAccessingHistoricalDataEdit;
  QPushButton* PexalWorkingByWeekCalendarButton;
  QRadioButton* PexalWorkingOnLastWeekAccessingHistoricalDataRB;
  QLineEdit* PexalWorkingByLastWeekAccessingHistoricalDataEdit;
  // Holds the launch panel.
  QWidget* PexalSystemLauchSimulationTabSheet;
  QToolButton* PexalErrorLogInfoSpeedButton;
  // -1 while the program sets the status group, else the stored status's item.
  int PexalChangeLoadStatusRGTag = kStatusSetByProgram;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  tables::TDBBaseEngine& Historical() const;
  tables::TDBBaseEngine& Study() const;
  TPexalLaunchPanel* LaunchPanel() const;
  void SetStatusItem(int item);
  int CheckedStatusItem() const;
  // The day check's confirmation; on Yes the calendar, on No the edit's focus.
  void RefuseDay(const QString& text, QLineEdit* edit, bool weekCalendar);
  void OpenCalendar(QLineEdit* edit, bool fromButton, int daysBeforeLast);
  // Marks the connected executions that use the load; the number marked.
  int MarkExecutionsUsingLoad(const QString& loadId);
  void CreateHistoricalLoadTab();
};

}  // namespace velcor::historical
