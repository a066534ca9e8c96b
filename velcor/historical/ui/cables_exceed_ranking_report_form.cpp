/*
 * Builds a ranking of cables from a filter sentence and shows it as a tree of cables with their
 * days, next to a text report on the selected node. Showing the window loads the saved filters and
 * applies the default one; choosing a filter or pressing Apply fills the controls, runs
 * BuildRankingReport and stores the nodes in cables_, which the tree rows refer to by index.
 * Selecting a row writes its report into the memo, the source for printing and saving. Viewing a
 * day hides the window and passes Tag and Hint to the execution window. The filter lists are
 * written back when the window closes.
 */
#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"

#include <algorithm>
#include <stdexcept>

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/printing.h"
#include "velcor/core/short_date_format.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/pexal_oracle_engine.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::historical {

namespace {

namespace E = ranking_entry;

// Both captions are stored as tooltips by the constructor, and SetDefaultBoxCaption copies one of
// them into the check box whenever the temperature type changes.
const QString kNormalDefaultCaption =
    QStringLiteral("Set as the default filter to find all cables exceeding normal temperature");
const QString kEmergencyDefaultCaption =
    QStringLiteral("Set as the default filter to find all cables exceeding emergency temperature");
const QString kNoResults = QStringLiteral("<No results found for this filter>");

// Item data: the cable's index, and the day's index (-1 for the cable).
constexpr int kCableRole = Qt::UserRole;
// The two roles are indexes into cables_ and into that cable's days, so a row is only valid
// against the cables_ it was built from. The third day of the first cable carries 0 and 2.
constexpr int kDayRole = Qt::UserRole + 1;

// Holds one function shared by all instances of the window. While it is empty, saving asks through
// the file dialog.
std::function<QString(const QString&, const QString&)>& SaveNameAnswerer() {
  static std::function<QString(const QString&, const QString&)> answerer;
  return answerer;
}

QLabel* Words(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A text that is not in the box makes findText return -1, which leaves the box with no selection
// instead of keeping the previous one.
void SelectItemByText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// The first day with recorded loads, or the last, "MM/DD/YYYY".
QString RecordedDay(TDBBaseTablePexalHistoricalLoadData* data, bool last) {
  // A null table or a selection without rows gives an empty day, so the caller need not tell the
  // two apart.
  if (!data) return QString();
  const bool found = last ? data->SelectDaysDescending(QString()) : data->SelectDaysFrom(QString(), QString());
  return found ? data->GetMyDateText() : QString();
}

}  // namespace

core::WiredService<RankingReportNeighbours>& RankingReportNeighboursService() {
  static core::WiredService<RankingReportNeighbours> service("ranking report neighbours");
  return service;
}

TCablesExceedRankingReportForm* CablesExceedRankingReportForm = nullptr;

// A second call keeps the existing window, so pointers to it held elsewhere stay valid.
void CreateCablesExceedRankingReportForm() {
  if (!CablesExceedRankingReportForm) CablesExceedRankingReportForm = new TCablesExceedRankingReportForm();
}

TCablesExceedRankingReportForm& ProgramRankingReportForm() {
  if (!CablesExceedRankingReportForm) throw std::logic_error("the ranking report window does not exist");
  return *CablesExceedRankingReportForm;
}

// Resetting the pointer makes ProgramRankingReportForm throw instead of returning a deleted
// window, and lets a later create call build a new one.
void FreeCablesExceedRankingReportForm() {
  delete CablesExceedRankingReportForm;
  CablesExceedRankingReportForm = nullptr;
}

void TCablesExceedRankingReportForm::SetSaveNameAnswerer(
    std::function<QString(const QString& folder, const QString& last)> answerer) {
  SaveNameAnswerer() = std::move(answerer);
}

// Every control gets the window as its parent, so Qt deletes them with it. EmergencyLabel,
// FilterConditionListCB, CableInfoLstCB and LastSaveFileNameLabel stay hidden and in no layout:
// they only hold data for the methods below.
TCablesExceedRankingReportForm::TCablesExceedRankingReportForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("CablesExceedRankingReportForm"));
  setWindowTitle(QStringLiteral("Ranking report for cables exceed..."));
  resize(1000, 640);

  TemperatureTypeCB = new QComboBox(this);
  TemperatureTypeCB->addItems({QStringLiteral("normal"), QStringLiteral("emergency")});
  TemperatureConditionCB = new QComboBox(this);
  TemperatureConditionCB->addItems({QStringLiteral("less"), QStringLiteral("more")});
  TotalHrsExceedingEdit = new QLineEdit(this);
  TotalHrsExceedingEdit->setMaximumWidth(60);
  ExceedingFromDateEdit = new QLineEdit(this);
  ExceedingToDateEdit = new QLineEdit(this);
  for (QLineEdit* edit : {ExceedingFromDateEdit, ExceedingToDateEdit}) {
    edit->setMaxLength(10);
    edit->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    edit->setMaximumWidth(90);
  }
  // Only these three edits are filtered; eventFilter tells the hours edit from the two date edits
  // by comparing the watched object.
  for (QLineEdit* edit : {TotalHrsExceedingEdit, ExceedingFromDateEdit, ExceedingToDateEdit})
    edit->installEventFilter(this);
  SetAsDefaultFilterCheckBox = new QCheckBox(kNormalDefaultCaption, this);
  SetAsDefaultFilterCheckBox->setToolTip(kNormalDefaultCaption);
  EmergencyLabel = new QLabel(this);
  EmergencyLabel->setToolTip(kEmergencyDefaultCaption);
  EmergencyLabel->hide();
  ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
  FilterNameListCB = new QComboBox(this);
  // Runs parallel to FilterNameListCB: the entry at index i is the condition text of the filter
  // named at index i. Code that changes one box must change the other in the same order.
  FilterConditionListCB = new QComboBox(this);
  FilterConditionListCB->hide();
  CableInfoLstCB = new QComboBox(this);
  CableInfoLstCB->hide();
  NormalTitleLabel = new QLabel(QStringLiteral("List of cables exceeding the normal temperature:"), this);
  EmergencyTitleLabel = new QLabel(QStringLiteral("List of cables exceeding the emergency temperature:"), this);
  EmergencyTitleLabel->hide();
  RankingReportTreeView = new QTreeWidget(this);
  RankingReportTreeView->setHeaderHidden(true);
  // Long node texts scroll rather than being cut.
  RankingReportTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  RankingReportTreeView->header()->setStretchLastSection(false);
  RankingReportMemo = new QPlainTextEdit(this);
  RankingReportMemo->setReadOnly(true);
  RankingReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A fixed-width font together with the disabled line wrap keeps the columns of the report
  // aligned. Printing uses the same family and size.
  QFont fixed(QStringLiteral("Courier"), 9);
  fixed.setStyleHint(QFont::TypeWriter);
  RankingReportMemo->setFont(fixed);
  LastSaveFileNameLabel = new QLabel(this);
  LastSaveFileNameLabel->hide();
  ViewButton = new QPushButton(QStringLiteral("&View..."), this);
  PrintButton = new QPushButton(QStringLiteral("&Print..."), this);
  SaveReportButton = new QPushButton(QStringLiteral("Save..."), this);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);

  auto* sentence = new QGridLayout;
  sentence->addWidget(Words(QStringLiteral("Find all cables exceeding"), this), 0, 0);
  sentence->addWidget(TemperatureTypeCB, 0, 1);
  sentence->addWidget(Words(QStringLiteral("temperature for"), this), 0, 2);
  sentence->addWidget(TemperatureConditionCB, 0, 3);
  sentence->addWidget(Words(QStringLiteral("than"), this), 0, 4);
  sentence->addWidget(TotalHrsExceedingEdit, 0, 5);
  sentence->addWidget(Words(QStringLiteral("hour(s)"), this), 0, 6);
  sentence->addWidget(Words(QStringLiteral("from"), this), 1, 0, Qt::AlignRight);
  sentence->addWidget(ExceedingFromDateEdit, 1, 1);
  sentence->addWidget(Words(QStringLiteral("to"), this), 1, 2, Qt::AlignRight);
  sentence->addWidget(ExceedingToDateEdit, 1, 3);
  sentence->addWidget(ApplyButton, 1, 6);
  sentence->addWidget(SetAsDefaultFilterCheckBox, 2, 0, 1, 7);
  // The sentence occupies columns 0 to 6. The empty column 7 takes all spare width, so the words
  // and boxes stay together when the window grows.
  sentence->setColumnStretch(7, 1);
  auto* filters = new QHBoxLayout;
  filters->addWidget(Words(QStringLiteral("Filters:"), this));
  filters->addWidget(FilterNameListCB, 1);
  auto* results = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(NormalTitleLabel);
  left->addWidget(EmergencyTitleLabel);
  left->addWidget(RankingReportTreeView);
  results->addLayout(left, 1);
  results->addWidget(RankingReportMemo, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {ViewButton, PrintButton, SaveReportButton, CloseButton}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sentence);
  layout->addLayout(filters);
  layout->addLayout(results, 1);
  layout->addLayout(buttons);

  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code that
  // selects a filter itself therefore has to call FilterNameListCBChange, as SelectDefaultFilter
  // does.
  connect(FilterNameListCB, &QComboBox::activated, this, [this] { FilterNameListCBChange(); });
  connect(TemperatureTypeCB, &QComboBox::activated, this, [this] { TemperatureTypeCBChange(); });
  connect(RankingReportTreeView, &QTreeWidget::currentItemChanged, this, [this] { RankingReportTreeViewChange(); });
  connect(ViewButton, &QPushButton::clicked, this, [this] { ViewButtonClick(); });
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
  connect(SaveReportButton, &QPushButton::clicked, this, [this] { SaveReportButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

// The mode has to be set before show(), because the show event runs FormShow, which picks the
// default filter for that mode.
void TCablesExceedRankingReportForm::ShowInMode(bool normal) {
  if (normal) {
    SetNormalMode();
  } else {
    SetEmergencyMode();
  }
  // Centres the window in the area the desktop leaves free. With 1920 x 1040 free and the initial
  // 1000 x 640 size, the centres are (959, 519) and (499, 319), so the window moves to (460, 200).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
}

void TCablesExceedRankingReportForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TCablesExceedRankingReportForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// Returning true swallows the key before the edit sees it; returning false lets it through.
bool TCablesExceedRankingReportForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const QString text = static_cast<QKeyEvent*>(event)->text();
  // Keys that type nothing (cursor moves, Delete) edit as usual.
  if (text.size() != 1 || text.front() == QChar(0x7f)) return false;
  // Backspace also carries a one-character text, so it reaches AllowedRankingKey like a typed
  // character and depends on its answer.
  const RankingEdit edit = watched == TotalHrsExceedingEdit ? RankingEdit::Hours : RankingEdit::Date;
  // Only whether the result is null counts. A character that is not null is not inserted; the
  // original key event goes on to the edit.
  return AllowedRankingKey(text.front(), edit).isNull();
}

// Runs on each show event. With Tag at 0 the window starts afresh: lists reread, controls and
// results emptied, default filter applied. With any other Tag, filter, tree and report stay
// untouched.
void TCablesExceedRankingReportForm::FormShow() {
  // Back from an execution it opened (1, or -1 once that window closed), it shows as it was left.
  if (Tag == 0) {
    QStringList names, conditions;
    ReadRankingFilterLists(names, conditions);
    FilterNameListCB->clear();
    FilterConditionListCB->clear();
    FilterNameListCB->addItems(names);
    FilterConditionListCB->addItems(conditions);
    RankingReportTreeView->clear();
    RankingReportMemo->clear();
    CableInfoLstCB->clear();
    cables_.clear();
    TemperatureTypeCB->setCurrentIndex(-1);
    TemperatureConditionCB->setCurrentIndex(-1);
    TotalHrsExceedingEdit->clear();
    ExceedingFromDateEdit->clear();
    ExceedingToDateEdit->clear();
    SetAsDefaultFilterCheckBox->setChecked(false);
    // A combo box selects its first item when items are added to an empty one, so the selection is
    // removed explicitly. Without a default filter the window then opens with no filter chosen.
    FilterNameListCB->setCurrentIndex(-1);
    FilterConditionListCB->setCurrentIndex(-1);
    // This already runs the whole report through FilterNameListCBChange, so the show event can
    // query the database and can display a message about a bad stored filter.
    if (FilterNameListCB->count() > 0) SelectDefaultFilter();
    // No day is selected in the new tree yet; RankingReportTreeViewChange enables the button
    // again.
    ViewButton->setEnabled(false);
  }
  // The kept state holds for one show only. The next show starts afresh unless another execution
  // is opened first.
  Tag = 0;
  RankingReportTreeView->setFocus();
}

// Filters added or changed by StoreFilter live only in the two boxes until this writes them out.
// It is called from closeEvent, so hiding the window does not save them.
void TCablesExceedRankingReportForm::FormClose() {
  QStringList names, conditions;
  for (int i = 0; i < FilterNameListCB->count(); ++i) names << FilterNameListCB->itemText(i);
  for (int i = 0; i < FilterConditionListCB->count(); ++i) conditions << FilterConditionListCB->itemText(i);
  WriteRankingFilterLists(names, conditions);
}

void TCablesExceedRankingReportForm::SelectDefaultFilter() {
  QStringList conditions;
  for (int i = 0; i < FilterConditionListCB->count(); ++i) conditions << FilterConditionListCB->itemText(i);
  // The answer depends on normalMode_, so each mode can have its own default. A negative index
  // means there is none, and the controls stay as they are.
  const int index = DefaultRankingFilterIndex(conditions, normalMode_);
  if (index < 0) return;
  FilterNameListCB->setCurrentIndex(index);
  FilterConditionListCB->setCurrentIndex(index);
  FilterNameListCBChange();
}

RankingFilter TCablesExceedRankingReportForm::ControlsFilter() const {
  RankingFilter filter;
  filter.type = TemperatureTypeCB->currentText();
  filter.condition = TemperatureConditionCB->currentText();
  filter.hours = TotalHrsExceedingEdit->text();
  filter.fromDate = ExceedingFromDateEdit->text();
  filter.toDate = ExceedingToDateEdit->text();
  filter.isDefault = SetAsDefaultFilterCheckBox->isChecked();
  return filter;
}

void TCablesExceedRankingReportForm::ShowMessage(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
}

bool TCablesExceedRankingReportForm::ValidateDateText(const QString& text) {
  // The qualification is needed: the member of the same name hides the free function, and an
  // unqualified call would call this method again. An empty message means the date is accepted.
  const QString message = historical::ValidateDateText(text);
  if (!message.isEmpty()) ShowMessage(message);
  return message.isEmpty();
}

// Reports a single fault and puts the focus on the control it belongs to, so the user corrects one
// entry at a time.
bool TCablesExceedRankingReportForm::ValidateFilter() {
  const RankingFilterFault fault = ValidateRankingFilter(ControlsFilter());
  if (fault.message.isEmpty()) return true;
  ShowMessage(fault.message);
  switch (fault.control) {
    case RankingFilterControl::Type: TemperatureTypeCB->setFocus(); break;
    case RankingFilterControl::Condition: TemperatureConditionCB->setFocus(); break;
    case RankingFilterControl::Hours: TotalHrsExceedingEdit->setFocus(); break;
    case RankingFilterControl::FromDate: ExceedingFromDateEdit->setFocus(); break;
    case RankingFilterControl::ToDate: ExceedingToDateEdit->setFocus(); break;
    case RankingFilterControl::None: break;
  }
  return false;
}

// Storing comes before building because StoreFilter selects the stored filter's name, which the
// node report later reads from the box. A refused filter is neither stored nor run, and the
// previous results stay visible.
void TCablesExceedRankingReportForm::ApplyButtonClick() {
  if (!ValidateFilter()) return;
  StoreFilter();
  BuildRankingReport();
}

void TCablesExceedRankingReportForm::StoreFilter() {
  QStringList names, conditions;
  for (int i = 0; i < FilterNameListCB->count(); ++i) names << FilterNameListCB->itemText(i);
  for (int i = 0; i < FilterConditionListCB->count(); ++i) conditions << FilterConditionListCB->itemText(i);
  // Both boxes are refilled from the lists after this call and set to the returned index, which
  // keeps name and condition at the same position. No signal handler runs for this, so the caller
  // builds the report.
  const int index = StoreRankingFilter(names, conditions, ControlsFilter());
  FilterNameListCB->clear();
  FilterNameListCB->addItems(names);
  FilterConditionListCB->clear();
  FilterConditionListCB->addItems(conditions);
  FilterNameListCB->setCurrentIndex(index);
  FilterConditionListCB->setCurrentIndex(index);
}

void TCablesExceedRankingReportForm::SetDefaultBoxCaption(const QString& type) {
  // Only the exact text "normal" gives the normal caption; everything else, an empty selection
  // included, gives the emergency one.
  SetAsDefaultFilterCheckBox->setText(type == QLatin1String("normal") ? SetAsDefaultFilterCheckBox->toolTip()
                                                                      : EmergencyLabel->toolTip());
}

// Changes the caption only. The results shown stay those of the last filter until Apply is
// pressed.
void TCablesExceedRankingReportForm::TemperatureTypeCBChange() { SetDefaultBoxCaption(TemperatureTypeCB->currentText()); }

// Unpacks the condition text of the chosen filter into the controls and runs it at once, without
// Apply. BuildRankingReport reads the controls, so all of them must be filled before the call.
void TCablesExceedRankingReportForm::FilterNameListCBChange() {
  FilterConditionListCB->setCurrentIndex(FilterNameListCB->currentIndex());
  const RankingFilter filter = ParseRankingFilterCondition(FilterConditionListCB->currentText());
  SelectItemByText(TemperatureTypeCB, filter.type);
  SelectItemByText(TemperatureConditionCB, filter.condition);
  SetDefaultBoxCaption(filter.type);
  SetAsDefaultFilterCheckBox->setChecked(filter.isDefault);
  TotalHrsExceedingEdit->setText(filter.hours);
  ExceedingFromDateEdit->setText(filter.fromDate);
  ExceedingToDateEdit->setText(filter.toDate);
  BuildRankingReport();
}

// Apply has already validated its filter, but a filter chosen from the list reaches the report
// without that check. The tests stop at the first failure, so at most one message appears.
bool TCablesExceedRankingReportForm::IsSoundFilter(const RankingFilter& filter) {
  if (!WholeHoursAboveZero(filter.hours)) {
    ShowMessage(QStringLiteral("Error! Invalid filter. Need to enter a positive value for number of hour(s) "
                               "exceeding cables. Enter please..."));
    return false;
  }
  return ValidateDateText(filter.fromDate) && ValidateDateText(filter.toDate);
}

// Everything old is cleared before the filter is checked, so a refused filter leaves an empty tree
// and not results that belong to another filter. The tree is cleared together with cables_ because
// its rows index into it.
void TCablesExceedRankingReportForm::BuildRankingReport() {
  const platform::ui::HourglassCursor busy;
  FilterConditionListCB->setCurrentIndex(FilterNameListCB->currentIndex());
  RankingReportTreeView->clear();
  RankingReportMemo->clear();
  CableInfoLstCB->clear();
  cables_.clear();
  const RankingFilter filter = ControlsFilter();
  // Any type other than "emergency" counts as normal here. The filter's type also overrides the
  // mode given to ShowInMode.
  const bool emergency = filter.type == QLatin1String("emergency");
  NormalTitleLabel->setVisible(!emergency);
  EmergencyTitleLabel->setVisible(emergency);
  if (emergency) {
    SetEmergencyMode();
  } else {
    SetNormalMode();
  }
  if (!IsSoundFilter(filter)) return;
  RankingReportNeighbours& neighbours = *RankingReportNeighboursService();
  TPexalOracleEngine& historical = neighbours.HistoricalEngine();
  RankingReportTables tables;
  tables.finalResults = historical.FinalResults;
  tables.perDay = historical.ResultsPerDay;
  tables.installation = neighbours.StudyEngine().CablesInstallation;
  // Only the two result tables are required. A missing load table merely gives empty first and
  // last data days, and the installation table is passed on unchecked.
  if (!tables.finalResults || !tables.perDay) throw std::logic_error("the ranking report needs the result tables");
  tables.firstDataDay = RecordedDay(historical.HistoricalLoadData, false);
  tables.lastDataDay = RecordedDay(historical.HistoricalLoadData, true);
  cables_ = BuildRankingNodes(filter, tables);
  // Blocks the tree's signals until the method returns, so no selection change runs a node report
  // while the rows are still being added.
  const QSignalBlocker quiet(RankingReportTreeView);
  for (int c = 0; c < cables_.size(); ++c) {
    const RankingReportNode& cable = cables_.at(c);
    auto* node = new QTreeWidgetItem(RankingReportTreeView, QStringList{cable.text});
    node->setData(0, kCableRole, c);
    node->setData(0, kDayRole, -1);
    // Receives one entry per tree row, in tree order. For a first cable with two days, entry 0 is
    // the cable, 1 and 2 are its days, and 3 is the second cable.
    CableInfoLstCB->addItem(cable.entry.join(u'|'));
    for (int d = 0; d < cable.days.size(); ++d) {
      auto* day = new QTreeWidgetItem(node, QStringList{cable.days.at(d).text});
      day->setData(0, kCableRole, c);
      day->setData(0, kDayRole, d);
      CableInfoLstCB->addItem(cable.days.at(d).entry.join(u'|'));
    }
  }
  // This row gets no item data, which is how CableOf recognises that it stands for no cable.
  if (cables_.isEmpty()) new QTreeWidgetItem(RankingReportTreeView, QStringList{kNoResults});
}

// The returned pointer refers into cables_ and is valid only until the next build or fresh show. A
// null result leaves dayEntry unchanged; a cable row empties it, so callers can tell a cable from
// a day.
const RankingReportNode* TCablesExceedRankingReportForm::CableOf(QTreeWidgetItem* item, QStringList* dayEntry) const {
  if (!item || !item->data(0, kCableRole).isValid()) return nullptr;
  const RankingReportNode& cable = cables_.at(item->data(0, kCableRole).toInt());
  const int day = item->data(0, kDayRole).toInt();
  if (dayEntry) *dayEntry = day >= 0 ? cable.days.at(day).entry : QStringList();
  return &cable;
}

void TCablesExceedRankingReportForm::RankingReportTreeViewChange() {
  int nodes = 0;
  // The iterator visits children as well as top-level rows. A single node, such as the no-results
  // row, has nothing to report, and the method ends without touching the buttons or the memo.
  for (QTreeWidgetItemIterator it(RankingReportTreeView); *it; ++it) ++nodes;
  if (nodes < 2) return;
  QTreeWidgetItem* item = RankingReportTreeView->currentItem();
  // Only day rows have a parent, and only a day belongs to an execution that can be opened.
  ViewButton->setEnabled(item && item->parent());
  ShowNodeReport();
}

void TCablesExceedRankingReportForm::ShowNodeReport() {
  // True for the no-results row and also for a single cable without days. Both leave the memo
  // empty with nothing to print or save.
  const bool lone = RankingReportTreeView->topLevelItemCount() == 1 &&
                    RankingReportTreeView->topLevelItem(0)->childCount() == 0;
  PrintButton->setEnabled(!lone);
  SaveReportButton->setEnabled(!lone);
  RankingReportMemo->clear();
  if (lone) return;
  QStringList dayEntry;
  const RankingReportNode* cable = CableOf(RankingReportTreeView->currentItem(), &dayEntry);
  if (!cable) return;
  RankingReportNeighbours& neighbours = *RankingReportNeighboursService();
  EngineRankingLookups lookups(neighbours.StudyEngine(), neighbours.HistoricalEngine());
  // An empty dayEntry asks for the report on the whole cable, a filled one for that day. The
  // lookups object works on both engines and is needed only during this call.
  const QStringList lines = RankingReportLines(*cable, dayEntry, FilterNameListCB->currentText(),
                                               core::DateToStr(QDate::currentDate()), lookups);
  RankingReportMemo->setPlainText(lines.join(u'\n'));
}

bool TCablesExceedRankingReportForm::LoadInitialRunData(const QString& day, const QString& idStudy, int tag,
                                                        const QString& message, const QString& entryLine,
                                                        int execuNo) {
  // A nonzero Tag tells the execution window that Hint is meant for it, and tells FormShow to keep
  // the present results when this window returns.
  Tag = tag;
  TPexalOracleEngine& historical = RankingReportNeighboursService()->HistoricalEngine();
  if (!historical.InitialRunData) throw std::logic_error("the ranking report needs the initial-run table");
  const std::optional<QString> hint = InitialRunHint(*historical.InitialRunData, day, idStudy, execuNo, entryLine, message);
  if (!hint) {
    // Nothing is handed over: a later execution window must not read a stale day.
    Tag = 0;
    return false;
  }
  Hint = *hint;
  return true;
}

void TCablesExceedRankingReportForm::ViewButtonClick() {
  QTreeWidgetItem* item = RankingReportTreeView->currentItem();
  QStringList dayEntry;
  // Ends quietly for no selection, for the no-results row and for a cable row, whose day entry is
  // empty.
  if (!CableOf(item, &dayEntry) || dayEntry.isEmpty()) return;
  RankingReportNeighbours& neighbours = *RankingReportNeighboursService();
  // value() gives an empty string for a position the entry does not have, and the execution number
  // then becomes 0 instead of reading out of range.
  const QString idStudy = dayEntry.value(E::IdStudy);
  const int execuNo = dayEntry.value(E::ExecuNo).toInt();
  // The node has to be selected first, because EditSelectedExecution acts on the navigator's
  // selection. Doing it before hide() leaves this window open when the installation is not found.
  const std::optional<QString> nodeText = neighbours.SelectExecutionNode(idStudy, execuNo);
  if (!nodeText) {
    ShowMessage(QStringLiteral("Error! Installation not found..."));
    return;
  }
  hide();
  // Editing starts only when initial-run data was found, so the execution window always has a
  // current Hint to read.
  if (LoadInitialRunData(dayEntry.value(E::Day), idStudy, 1, item->text(0), dayEntry.join(u'|'), execuNo))
    neighbours.EditSelectedExecution();
}

void TCablesExceedRankingReportForm::PrintButtonClick() {
  QPrinter& printer = platform::ui::SharedPrinter();
  if (!platform::ui::RunPrintDialog(this, printer)) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // Set after begin(), which resets the painter's settings to their defaults.
  painter.setFont(QFont(QStringLiteral("Courier"), 9));
  const int lineHeight = painter.fontMetrics().boundingRect(QStringLiteral("X")).height();
  const int pageHeight = painter.viewport().height();
  // The inner limit prevents a division by zero and the outer one guarantees at least one line per
  // page. A page height of 3000 and a line height of 40 give 75 lines.
  const int linesPerPage = std::max(1, pageHeight / std::max(1, lineHeight));
  const QStringList lines = RankingReportMemo->toPlainText().split(u'\n');
  int onPage = 0;
  for (int i = 0; i < lines.size(); ++i) {
    if (onPage == linesPerPage) {
      printer.newPage();
      onPage = 0;
    }
    // drawText takes the baseline, so the first line is drawn one line height down; at 0 it would
    // lie above the page. With 75 lines of 40, the last baseline is 3000 and the 76th line starts
    // a new page. Long lines are not wrapped.
    painter.drawText(0, (onPage + 1) * lineHeight, lines.at(i));
    ++onPage;
  }
  painter.end();
}

void TCablesExceedRankingReportForm::SaveReportButtonClick() {
  const QString folder = RankingReportNeighboursService()->DataFolder();
  // The hidden label's tooltip remembers the last file name while the window exists. It is empty
  // before the first save, and the dialog then starts in the data folder.
  const QString last = LastSaveFileNameLabel->toolTip();
  QString name;
  if (SaveNameAnswerer()) {
    name = SaveNameAnswerer()(folder, last);
  } else {
    name = QFileDialog::getSaveFileName(this, QStringLiteral("Save ranking report as"),
                                        last.isEmpty() ? folder : last, QStringLiteral("TXT files (*.txt)"));
  }
  if (name.isEmpty()) return;
  // The test ignores case: "june" becomes "june.txt", while "JUNE.TXT" stays as it is.
  if (!name.toLower().endsWith(QStringLiteral(".txt"))) name += QStringLiteral(".txt");
  // Remembered before the file is opened, so a name that could not be created is offered again
  // next time.
  LastSaveFileNameLabel->setToolTip(name);
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    ShowMessage(QStringLiteral("Cannot create file '%1'.").arg(name));
    return;
  }
  // Declared after the file and therefore destroyed before it, so the buffered text is flushed
  // while the file is still open.
  QTextStream out(&file);
  out << RankingReportMemo->toPlainText() << '\n' << '\n';
}

}  // namespace velcor::historical
