/*
 * Lets the user browse the recorded historical loads, choose a day or week of readings, and change
 * a load's status. The load box drives the page: its index 0 stands for all loads and shows the
 * tabs, any other item shows that load's status instead, and both refill the period tree. Month
 * nodes get their days on a double click. The period comes from three radio buttons and their
 * edits, which the event filter keeps in step and checks as the focus moves. The page reaches
 * other parts of the program through hooks, and the tables through Historical and Study.
 */
#include "velcor/historical/ui/pexal_system_page.h"

#include <QtCore/QEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/dates_and_names.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/historical/batch_solver.h"
#include "velcor/historical/historical_dates.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/historical_run_services.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/historical/ui/historical_period_tree.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/transien_table.h"

namespace velcor::historical {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

const QString kInvalidDateQuestion = QStringLiteral(
    "WARNING! Cannot access Historical Load Data with an invalid date or a date which is not exist. Do you want to "
    "select a new date via the calendar?");
const QString kIncompleteWeekQuestion = QStringLiteral(
    "WARNING! Cannot access Historical Load Data for an incomplete week. Seven consecutive days needed. Do you want "
    "to select a new date via the calendar?");
const QString kResetQuestion = QStringLiteral(
    "Warning! You're about to reset calculations done for all executions using this load. Do you want to continue?");
const QString kNeverInitiated = QStringLiteral(
    "Warning! Cannot switch this load to \"In service\" mode because it has never been initiated first.");
// The tree is lower while a load's status is shown and higher for "Overall";
// PexalHistoricalLoadCBChange switches between the two.
constexpr int kTreeHeightWithStatus = 238;
constexpr int kTreeHeightOverall = 297;
// Indexed by status item, so the order has to match the captions of the radio buttons and
// LoadStatusItemIndex.
const char* const kStatusCodes[] = {"I", "S", "D"};

// March 9, 2004 gives "03/09/2004"; an invalid date gives an empty text.
QString MonthFirstText(const QDate& day) { return day.toString(QStringLiteral("MM/dd/yyyy")); }

// 3 gives "03" and 12 stays "12". The table queries compare dates as text, so the zero matters.
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Returns the hook itself, so a caller can check and call it in one expression. The check comes at
// the time of use because the hooks are set after the page is built.
template <class Hook>
const Hook& Required(const Hook& hook, const char* what) {
  if (!hook) throw std::logic_error(std::string("the historical-load page's ") + what + " is not wired");
  return hook;
}

// Focus changes a person makes, not those of a window opening or closing.
bool MovedByUser(const QEvent* event) {
  // The cast holds only for focus events; eventFilter tests the type first. Focus set by the page
  // with OtherFocusReason passes as a user's move, so the enter handlers run for it too.
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The hourglass while the tree is filled, put back whatever happens.
struct WaitCursor {
  // Qt keeps override cursors on a stack, so each one set needs its own restore. The destructor
  // does that on an early return or an exception as well.
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

// Reverses core::MonthName, from which the month nodes take their text. 0 means that no month
// matched.
int MonthOfName(const QString& name) {
  for (int month = 1; month <= 12; ++month)
    if (name.compare(core::MonthName(month), Qt::CaseInsensitive) == 0) return month;
  return 0;
}

// Cuts by position: "03/09/2004" gives "2004" and "03/09", joined to "2004/03/09". Month and day
// therefore need two digits each.
QString YearFirstDay(const QString& monthFirstDay) {
  return monthFirstDay.mid(6, 4) + u'/' + monthFirstDay.left(5);
}

// Builds the controls first and connects the box, the report button and the tree last. The page
// reads no table here; the dates in the labels are placeholders until a tree fill replaces them.
TPexalSystemPage::TPexalSystemPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheetPexalSystemPage"));
  auto* outer = new QVBoxLayout(this);
  auto* logonRow = new QHBoxLayout;
  PexalLoginForHistoricalLoadDataButton =
      new QPushButton(QStringLiteral("Logon to oracle database to access historical TOVO load data..."), this);
  PexalLoginForHistoricalLoadDataButton->setObjectName(QStringLiteral("PexalLoginForHistoricalLoadDataButton"));
  // The navigator's logon command enables it.
  PexalLoginForHistoricalLoadDataButton->setEnabled(false);
  PexalOracleConnectedCheckBox = new QCheckBox(QStringLiteral("Connected"), this);
  PexalOracleConnectedCheckBox->setObjectName(QStringLiteral("PexalOracleConnectedCheckBox"));
  PexalOracleConnectedCheckBox->setEnabled(false);
  logonRow->addWidget(PexalLoginForHistoricalLoadDataButton);
  logonRow->addWidget(PexalOracleConnectedCheckBox);
  logonRow->addStretch();
  outer->addLayout(logonRow);

  PexalInputDataGroupBox = new QGroupBox(this);
  PexalInputDataGroupBox->setObjectName(QStringLiteral("PexalInputDataGroupBox"));
  PexalInputDataGroupBox->hide();
  outer->addWidget(PexalInputDataGroupBox, 1);
  // Keeps the logon row at the top while the group is hidden.
  outer->addStretch(0);
  auto* columns = new QHBoxLayout(PexalInputDataGroupBox);

  // Left: the recorded data.
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Historical TOVO load data:"), PexalInputDataGroupBox));
  auto* dates = new QGridLayout;
  PexalHistoricalLoadDataStartDateLabel = new QLabel(QStringLiteral("01/01/1995"), PexalInputDataGroupBox);
  PexalHistoricalLoadDataStartDateLabel->setObjectName(QStringLiteral("PexalHistoricalLoadDataStartDateLabel"));
  PexalHistoricalLoadDataEndDateLabel = new QLabel(QStringLiteral("12/31/2004"), PexalInputDataGroupBox);
  PexalHistoricalLoadDataEndDateLabel->setObjectName(QStringLiteral("PexalHistoricalLoadDataEndDateLabel"));
  dates->addWidget(new QLabel(QStringLiteral("Start date:"), PexalInputDataGroupBox), 0, 0);
  dates->addWidget(PexalHistoricalLoadDataStartDateLabel, 0, 1);
  dates->addWidget(new QLabel(QStringLiteral("End date:"), PexalInputDataGroupBox), 1, 0);
  dates->addWidget(PexalHistoricalLoadDataEndDateLabel, 1, 1);
  left->addLayout(dates);
  PexalHistoricalLoadCB = new QComboBox(PexalInputDataGroupBox);
  PexalHistoricalLoadCB->setObjectName(QStringLiteral("PexalHistoricalLoadCB"));
  left->addWidget(PexalHistoricalLoadCB);
  PexalHistoricalLoadDataTreeView = new QTreeWidget(PexalInputDataGroupBox);
  PexalHistoricalLoadDataTreeView->setObjectName(QStringLiteral("PexalHistoricalLoadDataTreeView"));
  PexalHistoricalLoadDataTreeView->setHeaderHidden(true);
  PexalHistoricalLoadDataTreeView->setRootIsDecorated(false);
  PexalHistoricalLoadDataTreeView->setItemsExpandable(true);
  PexalHistoricalLoadDataTreeView->setExpandsOnDoubleClick(false);
  PexalHistoricalLoadDataTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PexalHistoricalLoadDataTreeView->setFixedHeight(kTreeHeightOverall);
  left->addWidget(PexalHistoricalLoadDataTreeView);
  PexalChangeLoadStatusRG = new QGroupBox(QStringLiteral("Current status of that load"), PexalInputDataGroupBox);
  PexalChangeLoadStatusRG->setObjectName(QStringLiteral("PexalChangeLoadStatusRG"));
  auto* statusItems = new QVBoxLayout(PexalChangeLoadStatusRG);
  const char* const statusCaptions[] = {"Initiation Run", "In Service", "Disconnected"};
  for (int item = 0; item < kLoadStatusItems; ++item) {
    // The group box is the common parent that makes the three buttons exclude each other.
    PexalChangeLoadStatusItems[item] = new QRadioButton(QString::fromLatin1(statusCaptions[item]), PexalChangeLoadStatusRG);
    statusItems->addWidget(PexalChangeLoadStatusItems[item]);
    // clicked comes from the user alone, not from setChecked, so SetStatusItem can move the mark
    // without writing a status. item is captured by value, since the loop variable is gone by the
    // time of a click.
    connect(PexalChangeLoadStatusItems[item], &QRadioButton::clicked, this,
            [this, item] { PexalChangeLoadStatusRGClick(item); });
  }
  PexalChangeLoadStatusRG->hide();
  left->addStretch();
  columns->addLayout(left);

  // Right: the ranking report and the two tabs.
  auto* right = new QVBoxLayout;
  PexalRankingReportNormalTempRB =
      new QRadioButton(QStringLiteral("Ranking report for cables exceeded 'normal temperature'"), PexalInputDataGroupBox);
  PexalRankingReportNormalTempRB->setChecked(true);
  PexalRankingReportEmergencyTempRB = new QRadioButton(
      QStringLiteral("Ranking report for cables exceeded 'emergency temperature'"), PexalInputDataGroupBox);
  PexalSystemShowRankingReport = new QPushButton(QStringLiteral("Show ranking report..."), PexalInputDataGroupBox);
  PexalSystemShowRankingReport->setObjectName(QStringLiteral("PexalSystemShowRankingReport"));
  auto* ranking = new QWidget(PexalInputDataGroupBox);
  auto* rankingLayout = new QVBoxLayout(ranking);
  rankingLayout->setContentsMargins(0, 0, 0, 0);
  // Adding them to this layout makes ranking the parent of both buttons, so they exclude each
  // other and stay apart from any radio button elsewhere on the page.
  rankingLayout->addWidget(PexalRankingReportNormalTempRB);
  rankingLayout->addWidget(PexalRankingReportEmergencyTempRB);
  rankingLayout->addWidget(PexalSystemShowRankingReport, 0, Qt::AlignLeft);
  right->addWidget(ranking);
  // A load's status takes the place of the tabs, which only "Overall" shows.
  right->addWidget(PexalChangeLoadStatusRG);
  PexalSystemPageControl = new QTabWidget(PexalInputDataGroupBox);
  PexalSystemPageControl->setObjectName(QStringLiteral("PexalSystemPageControl"));
  // Needs PexalSystemPageControl to exist, and comes before the launch tab because the order of
  // addTab is the order on screen.
  CreateHistoricalLoadTab();
  // Created without a parent: addTab takes ownership. WiredPexalLaunch later puts its panel here.
  PexalSystemLauchSimulationTabSheet = new QWidget;
  PexalSystemLauchSimulationTabSheet->setObjectName(QStringLiteral("PexalSystemLauchSimulationTabSheet"));
  PexalSystemPageControl->addTab(PexalSystemLauchSimulationTabSheet, QStringLiteral("Launch simulation"));
  right->addWidget(PexalSystemPageControl, 1);
  right->addStretch(0);
  auto* errorRow = new QHBoxLayout;
  PexalErrorLogInfoSpeedButton = new QToolButton(PexalInputDataGroupBox);
  PexalErrorLogInfoSpeedButton->setObjectName(QStringLiteral("PexalErrorLogInfoSpeedButton"));
  PexalErrorLogInfoSpeedButton->setText(QStringLiteral("?"));
  PexalErrorLogInfoSpeedButton->setToolTip(QStringLiteral("Error log"));
  // Enabled by the navigator's Import page, whose error log it shows.
  PexalErrorLogInfoSpeedButton->setEnabled(false);
  errorRow->addStretch();
  errorRow->addWidget(PexalErrorLogInfoSpeedButton);
  right->addLayout(errorRow);
  columns->addLayout(right, 1);

  // activated is sent for a user's choice, not for setCurrentIndex. Refilling the list from code
  // therefore does not reload the tree.
  connect(PexalHistoricalLoadCB, &QComboBox::activated, this, [this] { PexalHistoricalLoadCBChange(); });
  connect(PexalSystemShowRankingReport, &QPushButton::clicked, this, [this] {
    // The flag passed on is true for the normal temperature and false for the emergency
    // temperature.
    if (!showRankingReport) throw std::logic_error("the ranking report is not wired to the page");
    showRankingReport(PexalRankingReportNormalTempRB->isChecked());
  });
  connect(PexalHistoricalLoadDataTreeView, &QTreeWidget::itemDoubleClicked, this,
          [this] { PexalHistoricalLoadDataTreeViewDblClick(); });
}

void TPexalSystemPage::CreateHistoricalLoadTab() {
  PexalSystemHistLoadTabSheet = new QWidget;
  PexalSystemHistLoadTabSheet->setObjectName(QStringLiteral("PexalSystemHistLoadTabSheet"));
  PexalSystemPageControl->addTab(PexalSystemHistLoadTabSheet, QStringLiteral("Accessing Historical TOVO load data"));
  auto* group = new QGroupBox(QStringLiteral("Load and Shape library linked with Historical TOVO load data"),
                              PexalSystemHistLoadTabSheet);
  auto* sheet = new QVBoxLayout(PexalSystemHistLoadTabSheet);
  sheet->addWidget(group);
  sheet->addStretch();
  auto* grid = new QGridLayout(group);
  // The three period buttons share group as parent, so one of them is checked from here on.
  // IsDayChosen and IsWeekChosen both being false thus means the last week.
  PexalWorkingByDayAccessingHistoricalDataRB = new QRadioButton(QStringLiteral("Working on a specific day"), group);
  PexalWorkingByDayAccessingHistoricalDataRB->setObjectName(QStringLiteral("PexalWorkingByDayAccessingHistoricalDataRB"));
  PexalWorkingByDayAccessingHistoricalDataRB->setChecked(true);
  PexalWorkingByDayAccessingHistoricalDataEdit = new QLineEdit(group);
  PexalWorkingByDayAccessingHistoricalDataEdit->setObjectName(
      QStringLiteral("PexalWorkingByDayAccessingHistoricalDataEdit"));
  PexalWorkingByDayCalendarButton = new QPushButton(QStringLiteral("&Select date from calendar..."), group);
  PexalWorkingByDayCalendarButton->setObjectName(QStringLiteral("PexalWorkingByDayCalendarButton"));
  PexalWorkingByWeekAccessingHistoricalDataRB = new QRadioButton(QStringLiteral("Working on a specific week"), group);
  PexalWorkingByWeekAccessingHistoricalDataRB->setObjectName(
      QStringLiteral("PexalWorkingByWeekAccessingHistoricalDataRB"));
  PexalWorkingByWeekAccessingHistoricalDataEdit = new QLineEdit(group);
  PexalWorkingByWeekAccessingHistoricalDataEdit->setObjectName(
      QStringLiteral("PexalWorkingByWeekAccessingHistoricalDataEdit"));
  PexalWorkingByWeekCalendarButton = new QPushButton(QStringLiteral("&Select date from calendar..."), group);
  PexalWorkingByWeekCalendarButton->setObjectName(QStringLiteral("PexalWorkingByWeekCalendarButton"));
  PexalWorkingOnLastWeekAccessingHistoricalDataRB = new QRadioButton(QStringLiteral("Working on the last week"), group);
  PexalWorkingOnLastWeekAccessingHistoricalDataRB->setObjectName(
      QStringLiteral("PexalWorkingOnLastWeekAccessingHistoricalDataRB"));
  // Never shown or laid out: it stores the first day of the last week, written by ChosenPeriod and
  // read by ChosenFirstDay.
  PexalWorkingByLastWeekAccessingHistoricalDataEdit = new QLineEdit(group);
  PexalWorkingByLastWeekAccessingHistoricalDataEdit->setObjectName(
      QStringLiteral("PexalWorkingByLastWeekAccessingHistoricalDataEdit"));
  PexalWorkingByLastWeekAccessingHistoricalDataEdit->hide();
  grid->addWidget(PexalWorkingByDayAccessingHistoricalDataRB, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Day (mm/dd/yyyy):"), group), 1, 0);
  grid->addWidget(PexalWorkingByDayAccessingHistoricalDataEdit, 1, 1);
  grid->addWidget(PexalWorkingByDayCalendarButton, 1, 2);
  grid->addWidget(PexalWorkingByWeekAccessingHistoricalDataRB, 2, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("First day (mm/dd/yyyy):"), group), 3, 0);
  grid->addWidget(PexalWorkingByWeekAccessingHistoricalDataEdit, 3, 1);
  grid->addWidget(PexalWorkingByWeekCalendarButton, 3, 2);
  grid->addWidget(PexalWorkingOnLastWeekAccessingHistoricalDataRB, 4, 0, 1, 3);
  // eventFilter tells these four apart by their address. A further widget needs a branch there as
  // well as an entry here.
  for (QWidget* watched : {static_cast<QWidget*>(PexalWorkingByDayAccessingHistoricalDataEdit),
                           static_cast<QWidget*>(PexalWorkingByWeekAccessingHistoricalDataEdit),
                           static_cast<QWidget*>(PexalWorkingByDayCalendarButton),
                           static_cast<QWidget*>(PexalWorkingByWeekCalendarButton)})
    watched->installEventFilter(this);
  // true lets the calendar start at the date in the edit, if there is one; RefuseDay passes false.
  connect(PexalWorkingByDayCalendarButton, &QPushButton::clicked, this,
          [this] { PexalWorkingByDayCalendarButtonClick(true); });
  connect(PexalWorkingByWeekCalendarButton, &QPushButton::clicked, this,
          [this] { PexalWorkingByWeekCalendarButtonClick(true); });
}

bool TPexalSystemPage::eventFilter(QObject* watched, QEvent* event) {
  // When the focus goes from an edit to its calendar button, Qt sends the FocusOut first. The exit
  // check thus sees the typed text before the button's enter handler clears it.
  const bool in = event->type() == QEvent::FocusIn, out = event->type() == QEvent::FocusOut;
  if ((in || out) && MovedByUser(event)) {
    if (watched == PexalWorkingByDayAccessingHistoricalDataEdit) {
      if (in)
        PexalWorkingByDayAccessingHistoricalDataEditEnter();
      else
        PexalWorkingByDayAccessingHistoricalDataEditExit();
    } else if (watched == PexalWorkingByWeekAccessingHistoricalDataEdit) {
      if (in)
        PexalWorkingByWeekAccessingHistoricalDataEditEnter();
      else
        PexalWorkingByWeekAccessingHistoricalDataEditExit();
    } else if (in && watched == PexalWorkingByDayCalendarButton) {
      PexalWorkingByDayCalendarButtonEnter();
    } else if (in && watched == PexalWorkingByWeekCalendarButton) {
      PexalWorkingByWeekCalendarButtonEnter();
    }
  }
  // The base class decides the result, so the watched widget still gets its focus event and draws
  // its cursor and frame as usual.
  return QWidget::eventFilter(watched, event);
}

tables::TDBBaseEngine& TPexalSystemPage::Historical() const {
  // A module set on the page takes precedence over the program's global one.
  TTovoPexalDataModule* module = dataModule ? dataModule : TovoPexalDataModule;
  tables::TDBBaseEngine* engine =
      module && module->HistoricalEngine ? module->HistoricalEngine() : nullptr;
  // Throwing here spares the callers a null check: they can use the reference at once.
  if (!engine) throw std::logic_error("the historical-load page needs the historical-load engine");
  return *engine;
}

tables::TDBBaseEngine& TPexalSystemPage::Study() const {
  TTovoPexalDataModule* module = dataModule ? dataModule : TovoPexalDataModule;
  // Same lookup as in Historical, for the study engine of the module.
  tables::TDBBaseEngine* engine = module && module->StudyEngine ? module->StudyEngine() : nullptr;
  if (!engine) throw std::logic_error("the historical-load page needs the study database");
  return *engine;
}

TPexalLaunchPanel* TPexalSystemPage::LaunchPanel() const {
  // Null until a WiredPexalLaunch has put its panel on the tab, so callers have to test the
  // result.
  return PexalSystemLauchSimulationTabSheet->findChild<TPexalLaunchPanel*>();
}

// --- The period chosen.
bool TPexalSystemPage::IsDayChosen() const { return PexalWorkingByDayAccessingHistoricalDataRB->isChecked(); }
bool TPexalSystemPage::IsWeekChosen() const { return PexalWorkingByWeekAccessingHistoricalDataRB->isChecked(); }
QString TPexalSystemPage::DayText() const { return PexalWorkingByDayAccessingHistoricalDataEdit->text(); }
QString TPexalSystemPage::WeekText() const { return PexalWorkingByWeekAccessingHistoricalDataEdit->text(); }

void TPexalSystemPage::ChooseDay(const QString& day) {
  // No focus moves here, so the exit handler does not check the date: the caller has to pass one
  // with readings, as mm/dd/yyyy.
  PexalWorkingByDayAccessingHistoricalDataRB->setChecked(true);
  PexalWorkingByDayAccessingHistoricalDataEdit->setText(day);
}

void TPexalSystemPage::ExtractChosenPeriod() { Required(showLoadPage, "load page")(); }

QString TPexalSystemPage::ChosenPeriod() {
  // The letter keeps periods with the same first day apart: "03/09/2004D" is a day and
  // "03/09/2004W" the week from it.
  if (IsDayChosen()) return DayText() + u'D';
  if (IsWeekChosen()) return WeekText() + u'W';
  const QDate last = DayFromMonthFirst(PexalHistoricalLoadDataEndDateLabel->text());
  // Six days back make seven with the last one: an end date of 12/31/2004 gives 12/25/2004 and the
  // key "12/25/2004L". An unreadable end date leaves just "L".
  PexalWorkingByLastWeekAccessingHistoricalDataEdit->setText(last.isValid() ? MonthFirstText(last.addDays(-6))
                                                                            : QString());
  return PexalWorkingByLastWeekAccessingHistoricalDataEdit->text() + u'L';
}

bool TPexalSystemPage::HistoricalPeriodChanged(const QString& lastExtracted) {
  // Expects a key that ChosenPeriod returned earlier. For the last week the comparison also brings
  // the hidden edit up to date, so a new end date counts as a change.
  return lastExtracted != ChosenPeriod();
}

QString TPexalSystemPage::ChosenFirstDay() const {
  if (IsDayChosen()) return DayText();
  if (IsWeekChosen()) return WeekText();
  // Read as stored, not worked out again: for the last week ChosenPeriod has to run first, or the
  // text is empty or belongs to an earlier end date.
  return PexalWorkingByLastWeekAccessingHistoricalDataEdit->text();
}

// The last week counts as a week here, although IsWeekChosen is false for it.
bool TPexalSystemPage::IsWeekPeriod() const { return !IsDayChosen(); }

QString TPexalSystemPage::PeriodCaption() const {
  // The day "03/09/2004" gives "Daily load on 03/09/2004"; both kinds of week share the other
  // wording.
  return (IsDayChosen() ? QStringLiteral("Daily load on ") : QStringLiteral("Weekly load started from ")) +
         ChosenFirstDay();
}

// --- Calendar and edits.
void TPexalSystemPage::OpenCalendar(QLineEdit* edit, bool fromButton, int daysBeforeLast) {
  QDate day;
  // Without a readable date in the edit, or when not called from the button, the day stays invalid
  // and the next line sets the default.
  if (fromButton && !edit->text().isEmpty()) day = DayFromMonthFirst(edit->text());
  // For a week daysBeforeLast is 6, so that the seven days end on the last recorded one:
  // 12/31/2004 proposes 12/25/2004. An unreadable end date stays invalid through addDays.
  if (!day.isValid()) day = DayFromMonthFirst(PexalHistoricalLoadDataEndDateLabel->text()).addDays(-daysBeforeLast);
  // The edit changes only if the hook returns true; a cancelled calendar leaves its text alone.
  if (Required(chooseDate, "calendar")(day)) edit->setText(MonthFirstText(day));
  // Done in both cases. The focus brings the enter handler, which checks the matching radio
  // button, and the date is tested when the edit is left again.
  edit->setFocus(Qt::OtherFocusReason);
}

void TPexalSystemPage::PexalWorkingByDayCalendarButtonClick(bool fromButton) {
  OpenCalendar(PexalWorkingByDayAccessingHistoricalDataEdit, fromButton, 0);
}

void TPexalSystemPage::PexalWorkingByWeekCalendarButtonClick(bool fromButton) {
  OpenCalendar(PexalWorkingByWeekAccessingHistoricalDataEdit, fromButton, 6);
}

void TPexalSystemPage::PexalWorkingByDayAccessingHistoricalDataEditEnter() {
  // Entering the edit is enough to choose its period, before a character is typed. setChecked
  // sends no clicked signal and unchecks the other two.
  PexalWorkingByDayAccessingHistoricalDataRB->setChecked(true);
}

void TPexalSystemPage::PexalWorkingByWeekAccessingHistoricalDataEditEnter() {
  PexalWorkingByWeekAccessingHistoricalDataRB->setChecked(true);
}

void TPexalSystemPage::PexalWorkingByDayCalendarButtonEnter() {
  // An empty edit makes the calendar open at the default day instead of the old text. Leaving the
  // page now without a date keeps the day button checked with an empty text.
  PexalWorkingByDayAccessingHistoricalDataEdit->clear();
  PexalWorkingByDayAccessingHistoricalDataRB->setChecked(true);
}

void TPexalSystemPage::PexalWorkingByWeekCalendarButtonEnter() {
  // Same as for the day: the old first day goes, and the calendar proposes the last full week.
  PexalWorkingByWeekAccessingHistoricalDataEdit->clear();
  PexalWorkingByWeekAccessingHistoricalDataRB->setChecked(true);
}

// Shared by both exit handlers. edit and weekCalendar have to name the same period, or the
// calendar would fill the other edit.
void TPexalSystemPage::RefuseDay(const QString& text, QLineEdit* edit, bool weekCalendar) {
  const int answer = platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo, text);
  // Comes after the message box and before the focus is set, so that the edit is on the active
  // page when it gets the focus.
  Required(activatePage, "page activation")();
  if (answer == platform::ui::IdYes) {
    if (weekCalendar)
      PexalWorkingByWeekCalendarButtonClick(false);
    else
      PexalWorkingByDayCalendarButtonClick(false);
  } else {
    // The refused text stays in the edit to be corrected, and is checked again on the next exit.
    edit->setFocus(Qt::OtherFocusReason);
  }
}

void TPexalSystemPage::PexalWorkingByDayAccessingHistoricalDataEditExit() {
  QLineEdit* edit = PexalWorkingByDayAccessingHistoricalDataEdit;
  if (edit->text().isEmpty()) {
    // An empty edit names no day, so the choice falls back to the last week, which needs no
    // typing.
    PexalWorkingOnLastWeekAccessingHistoricalDataRB->setChecked(true);
    return;
  }
  // The text is read as a date before it reaches the query; any other text has no readings.
  if (Historical().PexalHistoricalLoadData->SelectMonthDays(edit->text())) return;
  RefuseDay(kInvalidDateQuestion, edit, false);
}

void TPexalSystemPage::PexalWorkingByWeekAccessingHistoricalDataEditExit() {
  QLineEdit* edit = PexalWorkingByWeekAccessingHistoricalDataEdit;
  if (edit->text().isEmpty()) {
    PexalWorkingOnLastWeekAccessingHistoricalDataRB->setChecked(true);
    return;
  }
  // One table object serves both queries below. The first wants the text as typed, month first;
  // the second wants it year first.
  TDBBaseTablePexalHistoricalLoadData& data = *Historical().PexalHistoricalLoadData;
  // The order picks the right question: a first day without readings is reported as an invalid
  // date, and the week is tested only once that day is found. "12/25/2004" goes to the second
  // query as "2004/12/25".
  if (!data.SelectMonthDays(edit->text()))
    RefuseDay(kInvalidDateQuestion, edit, true);
  else if (!data.SelectDaysOfPeriod(YearFirstDay(edit->text())))
    RefuseDay(kIncompleteWeekQuestion, edit, true);
}

// --- Load list and status.
void TPexalSystemPage::FillHistoricalLoadList() {
  // The namespace is needed: inside the class the plain name finds this member and hides the free
  // function.
  historical::FillHistoricalLoadList(*PexalHistoricalLoadCB, *Historical().PexalHistoricalLoadInfo);
}

void TPexalSystemPage::RefreshHistoricalLoadList() {
  // Kept because the refill selects "Overall". The selection comes back by position, not by load
  // id, and the tree and the status buttons are not reloaded.
  const int index = PexalHistoricalLoadCB->currentIndex();
  FillHistoricalLoadList();
  PexalHistoricalLoadCB->setCurrentIndex(index);
}

QString TPexalSystemPage::CheckHistoricalPeriod() {
  TDBBaseTablePexalHistoricalLoadData& data = *Historical().PexalHistoricalLoadData;
  // Each date is copied out before the next select moves the shared table to other rows. Without
  // readings both texts are empty.
  const QString first = data.SelectDaysFrom(QString(), QString()) ? data.GetMyDateText() : QString();
  const QString last = data.SelectDaysDescending(QString()) ? data.GetMyDateText() : QString();
  // The labels hold the range of the load shown last. If that differs from the range of all loads,
  // the tree is refilled for all of them and the list goes back to "Overall". If no readings
  // exist, the fill reports it and returns false, and neither the list nor the labels change.
  if ((first != PexalHistoricalLoadDataStartDateLabel->text() || last != PexalHistoricalLoadDataEndDateLabel->text()) &&
      FillPeriodTreeOfAllLoads())
    FillHistoricalLoadList();
  return PexalHistoricalLoadDataEndDateLabel->text();
}

bool TPexalSystemPage::FillPeriodTreeOfAllLoads() {
  // The end label goes before the start label. Both have the same type, so the compiler would not
  // notice a swap.
  return FillHistoricalPeriodTree(*PexalHistoricalLoadDataTreeView, *Historical().PexalHistoricalLoadData, QString(),
                                  *PexalHistoricalLoadDataEndDateLabel, *PexalHistoricalLoadDataStartDateLabel);
}

QString TPexalSystemPage::SelectedLoadId() const {
  // "(12) North  [IN SERVICE]" gives "12", so the format of HistoricalLoadItemText matters here.
  // "Overall" and no selection give an empty id, which the table queries take as all loads.
  return PexalHistoricalLoadCB->currentIndex() > 0 ? core::ExtractTextInParentheses(PexalHistoricalLoadCB->currentText())
                                                   : QString();
}

void TPexalSystemPage::SetStatusItem(int item) {
  // Qt does not let the checked button of such a group be unchecked by a call; checking the wanted
  // one is what releases the old one.
  for (int n = 0; n < kLoadStatusItems; ++n) PexalChangeLoadStatusItems[n]->setChecked(n == item);
}

int TPexalSystemPage::CheckedStatusItem() const {
  for (int n = 0; n < kLoadStatusItems; ++n)
    if (PexalChangeLoadStatusItems[n]->isChecked()) return n;
  // Possible only before a status has been set, as the buttons start unchecked.
  return -1;
}

// Shows the selected load afresh, both after a user's choice and to undo a refused status click,
// since the status is read from the table again.
void TPexalSystemPage::PexalHistoricalLoadCBChange() {
  const bool overall = PexalHistoricalLoadCB->currentIndex() <= 0;
  const QString loadId = SelectedLoadId();
  tables::TDBBaseEngine& historical = Historical();
  if (!overall) {
    PexalHistoricalLoadDataTreeView->setFixedHeight(kTreeHeightWithStatus);
    PexalChangeLoadStatusRG->show();
    // While the tag has this value PexalChangeLoadStatusRGClick returns at once. The tag then
    // takes the item shown, which that handler uses as the load's stored status, so this order has
    // to stay.
    PexalChangeLoadStatusRGTag = kStatusSetByProgram;
    TDBBaseTablePexalHistoricalLoadInfo& info = *historical.PexalHistoricalLoadInfo;
    if (info.FindLoad(loadId)) SetStatusItem(LoadStatusItemIndex(info.GetStatus()));
    PexalChangeLoadStatusRGTag = CheckedStatusItem();
  } else {
    PexalChangeLoadStatusRG->hide();
    PexalHistoricalLoadDataTreeView->setFixedHeight(kTreeHeightOverall);
  }
  Required(showLibraryTabs, "library tabs")(overall);
  // The result is not needed: without readings the function has given its message and left the
  // tree empty, and the page still has to switch its tabs below.
  FillHistoricalPeriodTree(*PexalHistoricalLoadDataTreeView, *historical.PexalHistoricalLoadData, loadId,
                           *PexalHistoricalLoadDataEndDateLabel, *PexalHistoricalLoadDataStartDateLabel);
  // The tabs and the status group share the right column, so one shows exactly when the other is
  // hidden.
  PexalSystemPageControl->setVisible(overall);
}

void TPexalSystemPage::ShowModifiedExecutionCount(int count) {
  // Without a launch panel on the tab there is no label to set, and the count is dropped.
  if (TPexalLaunchPanel* panel = LaunchPanel()) panel->ApplyModifiedCount(count);
}

int TPexalSystemPage::MarkExecutionsUsingLoad(const QString& loadId) {
  tables::TDBBaseEngine& study = Study();
  int marked = 0;
  // The hook is called once; the loop runs over the list it returned, so marking rows does not
  // disturb it.
  for (const QString& text : Required(listConnectedExecutions, "study tree")()) {
    const RunEntry entry = RunEntry::Parse(text);
    if (!study.Transien->ExecutionUsesLoad(entry.idStudy, entry.execuNo, loadId)) continue;
    // Tag2 is the mark for a full recalculation. Executions that do not use the load were skipped
    // above and keep their tag.
    UpdateStudyRow(study, entry.idStudy, entry.execuNo, 3, [](tables::TDBBaseTableStudy& row) { row.SetTag2(true); });
    ++marked;
  }
  return marked;
}

void TPexalSystemPage::PexalChangeLoadStatusRGClick(int item) {
  if (PexalChangeLoadStatusRGTag == kStatusSetByProgram) return;
  const QString loadId = SelectedLoadId();
  // The item taken when PexalHistoricalLoadCBChange last ran, not a fresh read of the table. The
  // buttons already show the new item by now, so the old one has to come from here.
  const int stored = PexalChangeLoadStatusRGTag;
  // Three cases: going to the initiation run asks first, going from there to in service is
  // refused, and the rest is written without a question.
  if (item == kInitiationRunItem) {
    if (platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo, kResetQuestion) !=
        platform::ui::IdYes) {
      // Reloading the load puts the mark back on the stored status, as the click has already moved
      // it.
      PexalHistoricalLoadCBChange();
      return;
    }
    // A load already in its initiation run marks nothing, though its status is still written
    // below.
    if (stored != kInitiationRunItem) {
      const int marked = MarkExecutionsUsingLoad(loadId);
      platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                    QString::number(marked) + QStringLiteral(" execution(s) needed to be recalculated entirely."));
      // Counted from the study table after the marking, so the red label can include executions
      // tagged before and differ from the number in the message.
      ShowModifiedExecutionCount(Study().Study->CountTaggedPexalCompatible());
    }
  } else if (item == kInServiceItem && stored == kInitiationRunItem) {
    platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, kNeverInitiated);
    PexalHistoricalLoadCBChange();
    return;
  }
  TDBBaseTablePexalHistoricalLoadInfo& info = *Historical().PexalHistoricalLoadInfo;
  // A load without a row in the table gets no status; nothing is inserted.
  if (!info.FindLoad(loadId)) return;
  // The fields are set between Edit and Post: Edit opens the found row for changes and Post writes
  // it.
  info.Edit();
  info.SetLoadId(loadId);
  info.SetStatus(QString::fromLatin1(kStatusCodes[item]));
  info.Post();
  // The item texts contain the status, so the list is built again to show the new one, with the
  // same item selected.
  RefreshHistoricalLoadList();
}

// --- Days of a month.
void TPexalSystemPage::PexalHistoricalLoadDataTreeViewDblClick() { ExpandHistoricalMonthNode(SelectedLoadId()); }

void TPexalSystemPage::ExpandHistoricalMonthNode(const QString& loadId) {
  QTreeWidgetItem* month = PexalHistoricalLoadDataTreeView->currentItem();
  // Goes on for a month without days alone. A year has no parent, a day has a grandparent, and a
  // month already filled has children. Its days are thus read once and stay until the tree is
  // refilled.
  if (!month || !month->parent() || month->parent()->parent() || month->childCount() > 0) return;
  // Named, so that it lives to the end of the function; an unnamed object would put the cursor
  // back at once.
  const WaitCursor hourglass;
  tables::TDBBaseEngine& historical = Historical();
  TDBBaseTablePexalHistoricalLoadData& data = *historical.PexalHistoricalLoadData;
  const bool overall = loadId.isEmpty();
  const int monthNumber = MonthOfName(month->text(0));
  const QString year = month->parent()->text(0);
  // The year node carries the image for complete days, so both stay alike without a second
  // constant.
  const int completeImage = core::NodeImage(month->parent());
  // "Overall" counts every load as in service; a load HISTLOAD_INFO lacks is not in its initiation run.
  QString status = QStringLiteral("S");
  if (!overall)
    status = historical.PexalHistoricalLoadInfo->FindLoad(loadId) ? historical.PexalHistoricalLoadInfo->GetStatus().trimmed()
                                                                  : QString();
  QStringList hourZeroDays;
  // One query for the whole month, such as "03/2004", instead of one for each day. The dates are
  // compared as text below, so they have to come as mm/dd/yyyy.
  if (overall && data.SelectLoadDayHoursOrMonthDays(QString(), TwoDigits(monthNumber) + u'/' + year))
    for (; !data.Eof(); data.MoveBy(1)) hourZeroDays << data.GetMyDateText();
  // February 2004 gives 29 nodes, February 2003 gives 28.
  const int days = DaysInMonth(monthNumber, year.toInt());
  for (int n = 1; n <= days; ++n) {
    auto* node = new QTreeWidgetItem(month, QStringList{QString::number(n)});
    const QString day = TwoDigits(monthNumber) + u'/' + TwoDigits(n) + u'/' + year;
    bool complete = false, hasData = false;
    if (overall) {
      // For all loads together a day is either in the list or not, so the image for an incomplete
      // day does not occur here.
      complete = hasData = hourZeroDays.contains(day);
    } else {
      // For a single load the second query runs only if the first finds no complete day: it tells
      // a partly recorded day from one without readings.
      complete = data.SelectLoadDayHours(loadId, day);
      hasData = complete || data.SelectLoadDayHoursOrMonthDays(loadId, day);
    }
    int image = !hasData ? kDayWithoutReadingImage : !complete ? kIncompleteDayImage : completeImage;
    // Results can replace the image only on a complete day, and not while the load is in its
    // initiation run.
    if (complete && status != QLatin1String("I")) {
      // The result tables take the day year first, "2004/03/09", while the readings above use
      // "03/09/2004".
      const QString yearFirst = year + u'/' + TwoDigits(monthNumber) + u'/' + TwoDigits(n);
      // Without 24-hour results the image stays that of a complete day. With them, the second
      // query decides whether the results per day are there too.
      if (historical.Pexal24hrResults->SelectLoadHour(loadId, yearFirst))
        image = historical.PexalResultsPerLoadsPerCablesPerDay->SelectLoadDay(loadId, yearFirst)
                    ? kDayWithDayResultsImage
                    : kDayWith24HourResultsImage;
    }
    core::SetNodeImage(node, image);
  }
  // Last, once the days are in place: a node without children has nothing to open.
  month->setExpanded(true);
}

}  // namespace velcor::historical
