// The report viewer's rankings and its no-solution report.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <set>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/server_time.h"
#include "velcor/core/words.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::network {

namespace {

// Node levels count from 0 at the top: system, borough, network, then a section or contingency at
// 3. Level 4 holds the ranked rows that WriteRankingReport adds as children; selecting one of them
// leaves the ranking view for a single report.
constexpr int kRankingLeafLevel = 4;

// Counts the ancestors of a node, so a top-level item gives 0 and its grandchild gives 2. The node
// must not be null.
int RankingNodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent()) ++level;
  return level;
}

// Exposure types reuse the two order buttons for a detailed and a listed form, and have their own
// text for an empty ranking.
bool IsExposureRanking(int type) { return type == 5 || type == 6; }

QString RankingNodeName(const QString& text) { return core::ExtractTextBeforeParenthesis(text).trimmed(); }

}  // namespace

// Every widget gets the panel or the group box as parent, so Qt deletes them with it. All start
// hidden; ShowRankingLabels brings up those that suit the mode.
void TStandardSSReportForm::CreateRankingControls(QWidget* panel) {
  ContingencyReportRG = new QGroupBox(QStringLiteral("Contingency report"), panel);
  ContingencyReportRG->setObjectName(QStringLiteral("ContingencyReportRG"));
  auto* orderLayout = new QVBoxLayout(ContingencyReportRG);
  orderButtons_ = new QButtonGroup(panel);
  const QStringList items = {QStringLiteral("By % over Cable Design Temp."),
                             QStringLiteral("By Section Thermal Margin (STM)")};
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], ContingencyReportRG);
    // The ids carry meaning: checkedId() == 0 is what sets percentMode_, so the order of the items
    // must not change.
    orderButtons_->addButton(button, i);
    orderLayout->addWidget(button);
  }
  orderButtons_->button(0)->setChecked(true);
  ContingencyReportRG->hide();
  ContingencyReportLabel = new QLabel(QStringLiteral("Contingencies report for section:"), panel);
  ContingencyReportLabel->setToolTip(ContingencyReportLabel->text());
  SectionNameLabel = new QLabel(panel);
  SectionNameLabel->setStyleSheet(QStringLiteral("color: blue"));
  SectionRankingReportLabel = new QLabel(QStringLiteral("Section ranking report for contingency:"), panel);
  ContingencyTagLabel = new QLabel(panel);
  ContingencyTagLabel->setStyleSheet(QStringLiteral("color: blue"));
  RankingTitleLabel1 = new QLabel(QStringLiteral("Ranking the "), panel);
  RankingRangeCB = new QComboBox(panel);
  RankingRangeCB->setObjectName(QStringLiteral("RankingRangeCB"));
  RankingTitleLabel2 = new QLabel(QStringLiteral("worst cases"), panel);
  ShowAllContingenciesButton = new QPushButton(QStringLiteral("Show all"), panel);
  ReportAllContingenciesBtn = new QPushButton(QStringLiteral("Report all contingencies with NO SOLUTION"), panel);
  BackToStandardReportBtn = new QPushButton(QStringLiteral("&Back to standard report"), panel);
  MemoPanel = new QLabel(
      QStringLiteral("Please wait... LUMERA is searching for all unresolved sections in the entire system. It can take "
                     "a few minutes"),
      panel);
  // The tooltip also stores the wording for loaded networks; ReportAllContingenciesBtnClick copies
  // it into the panel's text when noSolutionLoaded_ is set.
  MemoPanel->setToolTip(
      QStringLiteral("Please wait... LUMERA is searching for all unresolved sections in loaded networks. It can take "
                     "a few minutes"));
  MemoPanel->setAlignment(Qt::AlignCenter);
  // The casts give the braced list one element type; with mixed label, box and button pointers it
  // could not be deduced.
  for (QWidget* hidden :
       {static_cast<QWidget*>(ContingencyReportLabel), static_cast<QWidget*>(SectionNameLabel),
        static_cast<QWidget*>(SectionRankingReportLabel), static_cast<QWidget*>(ContingencyTagLabel),
        static_cast<QWidget*>(RankingTitleLabel1), static_cast<QWidget*>(RankingRangeCB),
        static_cast<QWidget*>(RankingTitleLabel2), static_cast<QWidget*>(ShowAllContingenciesButton),
        static_cast<QWidget*>(ReportAllContingenciesBtn), static_cast<QWidget*>(BackToStandardReportBtn),
        static_cast<QWidget*>(MemoPanel)})
    hidden->hide();

  // Clearing, filling and selecting in the box emit this signal too. Without the flag,
  // WriteRankingReport would start another report while it is still writing one.
  connect(RankingRangeCB, &QComboBox::currentIndexChanged, this, [this] {
    if (!rangeFilling_) RankingRangeCBChange();
  });
  connect(ShowAllContingenciesButton, &QPushButton::clicked, this,
          &TStandardSSReportForm::ShowAllContingenciesButtonClick);
  connect(orderButtons_, &QButtonGroup::idClicked, this, &TStandardSSReportForm::ContingencyReportRGClick);
  connect(ReportAllContingenciesBtn, &QPushButton::clicked, this,
          &TStandardSSReportForm::ReportAllContingenciesBtnClick);
  connect(BackToStandardReportBtn, &QPushButton::clicked, this, &TStandardSSReportForm::BackToStandardReportBtnClick);
}

// The two ranking modes exclude each other, so each setter drops the other's flag. The order is
// read from the buttons here, because percentMode_ otherwise changes only on a click.
void TStandardSSReportForm::SetContingencyRankingMode() {
  contingencyRanking_ = true;
  sectionRanking_ = false;
  percentMode_ = orderButtons_->checkedId() == 0;
  nodeCache_.clear();
}

void TStandardSSReportForm::SetSectionRankingMode() {
  sectionRanking_ = true;
  contingencyRanking_ = false;
  percentMode_ = orderButtons_->checkedId() == 0;
}

// Types 3, 4 and 6 are captioned as primary only and the others as all cables. The mode must be
// set first, as it picks the first half of the title.
void TStandardSSReportForm::SetRankingGroupCaption() {
  const bool primary = rankingType_ == 3 || rankingType_ == 4 || rankingType_ == 6;
  ContingencyReportRG->setTitle(
      (contingencyRanking_ ? QStringLiteral("Contingency ranking report") : QStringLiteral("Section ranking report")) +
      (primary ? QStringLiteral(" (primary only)") : QStringLiteral(" (all cables)")));
}

// Button 0 stands for percentMode_ whatever its text says. For exposure types it means the
// detailed form; otherwise analysis kinds below 5 are worded against the design temperature and
// kinds from 5 up against the emergency temperature.
void TStandardSSReportForm::SetRankingItems() {
  if (IsExposureRanking(rankingType_)) {
    orderButtons_->button(0)->setText(QStringLiteral("By total exposure time (detailed)"));
    orderButtons_->button(1)->setText(QStringLiteral("By total exposure time (listed)"));
    return;
  }
  orderButtons_->button(0)->setText(analysisKind_ < 5 ? QStringLiteral("By % over Cable Design Temp.")
                                                      : QStringLiteral("By % over Cable Emergency Temp."));
  orderButtons_->button(1)->setText(QStringLiteral("By Section Thermal Margin (STM)"));
}

// With show false both pairs of labels go. With show true just the pair of the current mode
// appears, beside the range and order controls that both modes share.
void TStandardSSReportForm::ShowRankingLabels(bool show) {
  const bool section = sectionRanking_;
  ContingencyReportLabel->setVisible(show && !section);
  SectionNameLabel->setVisible(show && !section);
  SectionRankingReportLabel->setVisible(show && section);
  ContingencyTagLabel->setVisible(show && section);
  for (QWidget* control : {static_cast<QWidget*>(RankingTitleLabel1), static_cast<QWidget*>(RankingRangeCB),
                           static_cast<QWidget*>(RankingTitleLabel2), static_cast<QWidget*>(ShowAllContingenciesButton),
                           static_cast<QWidget*>(ContingencyReportRG)})
    control->setVisible(show);
}

// Takes the page's data and overwrites the case, load type, kind and ranking type with this
// window's request, so each ranking follows what was asked for here. An unset RankingSourceOf
// throws std::logic_error.
TRankingSource TStandardSSReportForm::Source() const {
  if (!RankingSourceOf) throw std::logic_error("the report viewer's rankings are not wired");
  TRankingSource source = RankingSourceOf();
  source.CaseId = caseId_;
  source.LoadType = loadType_;
  source.Kind = analysisKind_;
  source.Type = rankingType_;
  return source;
}

// A section can be added more than once, for example under two networks; ranking it twice would
// double its rows. Pointers are compared and the first occurrence keeps its place, so A, B, A
// becomes A, B.
std::vector<TParvoSectionInfo*> TStandardSSReportForm::UniqueSections() const {
  std::vector<TParvoSectionInfo*> unique;
  std::set<TParvoSectionInfo*> seen;
  for (TParvoSectionInfo* section : sections_)
    if (seen.insert(section).second) unique.push_back(section);
  return unique;
}

// Gathers the settings and lookups that the report writer needs. Several callbacks capture this
// window, so the result must not outlive it.
TRankingText TStandardSSReportForm::RankingText() const {
  TRankingText text;
  text.Kind = analysisKind_;
  text.Type = rankingType_;
  text.ContingencyRanking = contingencyRanking_;
  text.PercentMode = percentMode_;
  const QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
  // List mode has no node and counts as level 3, the level of one section in the tree.
  text.TreeLevel = InListMode() || !node ? 3 : RankingNodeLevel(node);
  // In list mode the name comes from SectionNameLabel, so the label has to be set before the
  // report is written.
  text.NodeText = node && !InListMode() ? RankingNodeName(node->text(0)) : SectionNameLabel->text();
  text.FeedersOf = FeedersOf;
  text.NetworkIdOf = [this](const TParvoSectionInfo& section) {
    return NetworkIdOf ? NetworkIdOf(section.GetNetworkName()) : section.GetIdStudy();
  };
  text.BoroughOf = [this](const TParvoSectionInfo& section) {
    return BoroughNameOf ? BoroughNameOf(section) : section.GetBoroughName();
  };
  const int kind = analysisKind_;
  // The report state is read as a server time: slot 2 for kind 2 and slot 15 for other kinds. A
  // row without a status passes 0 to the conversion.
  text.ReportDone = [kind](const TParvoContingencyRankingInfo& row) {
    const int time = row.GetStatus() ? row.GetStatus()->GetReportState(kind == 2 ? 2 : 15) : 0;
    return QLocale().toString(core::ServerTimeToDateTime(time), QLocale::ShortFormat);
  };
  // The event is captured by value, so the callback stays usable after this function returns.
  // Without an event EventBlock stays empty.
  if (const std::optional<TEventDescriptionSource> event = EventSource())
    text.EventBlock = [event](const TParvoContingencyRankingInfo& row) {
      return EventDescriptionLines(*event, *row.GetSection(), true);
    };
  return text;
}

// Returns true when the selection has been dealt with as a ranking, which includes a tree with
// nothing selected, and false when a level 4 leaf is selected and its own report has to be shown
// instead.
bool TStandardSSReportForm::ShowRankingView() {
  SetAnalysisControlsVisible(false);
  QTreeWidgetItem* node = InListMode() ? nullptr : ReportSectionTreeView->currentItem();
  if (!InListMode() && !node) return true;
  const int level = node ? RankingNodeLevel(node) : 3;
  if (level >= kRankingLeafLevel) {
    ShowRankingLabels(false);
    ParticularSectionOfReportRG->setVisible(true);
    return false;
  }
  RefreshCompareButton();
  ParticularSectionOfReportRG->setVisible(false);
  SetRankingGroupCaption();
  SetRankingItems();
  ShowRankingLabels(true);
  // Override cursors stack, so each path below must reach the restore at the end; an early return
  // in between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (InListMode()) {
    const QListWidgetItem* item = SectionListBox->currentItem();
    EditSectionButton->setEnabled(item != nullptr);
    if (item) {
      const QString text = item->text();
      current_ = FindSection(text.left(text.lastIndexOf(QStringLiteral(" ("))));
      const int open = text.lastIndexOf(u'(');
      const QString network = text.mid(open + 1, text.indexOf(u',', open) - open - 1);
      if (current_) {
        SectionNameLabel->setText(current_->GetTitle());
        ShowSectionContingencyRanking(current_, true, NetworkIdOf ? NetworkIdOf(network) : current_->GetIdStudy());
      }
    }
  } else if (level == 3) {
    // At this level the node is a section in contingency ranking, an event in a dynamic-rating
    // edition, and a contingency otherwise.
    const QString nodeText = RankingNodeName(node->text(0));
    if (contingencyRanking_) {
      ContingencyReportLabel->setText(QStringLiteral("Contingencies report for section:"));
      SectionNameLabel->setText(nodeText);
      current_ = FindSection(nodeText);
      EditSectionButton->setEnabled(false);
      // The same section may stand under several networks, so the network is taken from the parent
      // node and not from the section.
      const QString network = RankingNodeName(node->parent()->text(0));
      if (current_)
        ShowSectionContingencyRanking(current_, true, NetworkIdOf ? NetworkIdOf(network) : current_->GetIdStudy());
    } else if (IsDynamicRating()) {
      // The event's node: its sections ranked for the base case.
      SectionRankingReportLabel->setText(QStringLiteral("Section ranking report for event: "));
      ContingencyTagLabel->setText(nodeText);
      EditSectionButton->setEnabled(false);
      ShowContingencySectionRanking(kBaseCaseTag, true, static_cast<int>(UniqueSections().size()));
      // This has to follow the ranking: writing it adds the ranked sections under the node and
      // expands it, so the item below is then the first of them. Its title finds the section whose
      // event occurrence replaces the plain node text.
      if (const QTreeWidgetItem* next = ReportSectionTreeView->itemBelow(node))
        if (const TParvoSectionInfo* section = FindSection(next->text(0)))
          ContingencyTagLabel->setText(GetEventOccurrenceText(*section, true));
    } else {
      SectionRankingReportLabel->setText(QStringLiteral("Section ranking report for contingency: "));
      ContingencyTagLabel->setText(nodeText);
      EditSectionButton->setEnabled(false);
      ShowContingencySectionRanking(nodeText, true, static_cast<int>(UniqueSections().size()));
    }
  } else {
    EditSectionButton->setEnabled(false);
    ShowSystemRanking();
  }
  QApplication::restoreOverrideCursor();
  return true;
}

// A null section is allowed and ends in the "No contingencies solved" text. With write false the
// ranking is computed and dropped without touching the Memo.
void TStandardSSReportForm::ShowSectionContingencyRanking(TParvoSectionInfo* section, bool write,
                                                          const QString& networkId) {
  TParvoContingencyRankingInfoList rows;
  if (section) RankSectionContingencies(Source(), *section, networkId, rows);
  if (write) {
    if (rows.Count() == 0) {
      Memo->clear();
      Memo->setPlainText(QStringLiteral("\nNo contingencies solved..."));
    } else {
      WriteRankingReport(rows, rows.Count());
    }
  }
  // The rows can go now, because writing has copied their texts into the Memo and the tree and
  // keeps no pointer to them.
  rows.FreeAll();
}

// rangeSize sets the choices in the range box and may exceed the number of rows found:
// ShowRankingView passes the count of distinct sections. An empty result means something else for
// exposure types, hence the two messages.
void TStandardSSReportForm::ShowContingencySectionRanking(const QString& contingencyTag, bool write, int rangeSize) {
  TParvoContingencyRankingInfoList rows;
  RankContingencySections(Source(), contingencyTag, UniqueSections(), rows);
  if (write) {
    if (rows.Count() == 0) {
      Memo->clear();
      Memo->setPlainText(IsExposureRanking(rankingType_) ? QStringLiteral("\nEmergency temperature not exceeded...")
                                                      : QStringLiteral("\nContingency not solved..."));
    } else {
      WriteRankingReport(rows, rangeSize);
    }
  }
  rows.FreeAll();
}

// Ranks the whole system once and then serves levels 0 to 2 from that result. The borough and
// network lists are filtered views of the system list and share its row objects.
void TStandardSSReportForm::ShowSystemRanking() {
  if (!rankingComputed_) {
    Memo->setPlainText(QStringLiteral("\n\nCONTINGENCIES RANKING INDEXING IN PROGRESS... (ONE MOMENT PLEASE)\n"));
    // The ranking below blocks the event loop, so the notice must be painted at once or it would
    // not appear until the work is over.
    Memo->repaint();
    // Just the system list frees its rows. The other two hold the same pointers, so they are
    // merely emptied; they must not keep rows that are gone, nor free them a second time.
    systemRanking_.FreeAll();
    boroughRanking_.Clear();
    networkRanking_.Clear();
    RankWholeSystem(Source(), UniqueSections(), rankingLimit_, systemRanking_);
    rankingCounter_ = systemRanking_.Count();
    rankingComputed_ = true;
  }
  const QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
  const int level = node ? RankingNodeLevel(node) : 0;
  const QString nodeText = node ? RankingNodeName(node->text(0)) : QString();
  const TParvoContingencyRankingInfoList* rows = &systemRanking_;
  if (level == 0) {
    SectionNameLabel->setText(QStringLiteral("Parvo"));
    ContingencyReportLabel->setText(QStringLiteral("Contingencies report for system: "));
    SectionRankingReportLabel->setText(QStringLiteral("Section ranking report for system: "));
    ContingencyTagLabel->setText(QStringLiteral("Parvo"));
  } else if (level == 1) {
    SectionNameLabel->setText(nodeText);
    ContingencyTagLabel->setText(nodeText);
    ContingencyReportLabel->setText(QStringLiteral("Contingencies report for borough: "));
    SectionRankingReportLabel->setText(QStringLiteral("Section ranking report for borough: "));
    // Filled only while empty, so the list must be cleared before another borough is shown, or the
    // earlier borough's rows would appear again. The network list below follows the same rule.
    if (boroughRanking_.Count() == 0)
      for (int i = 0; i < systemRanking_.Count(); ++i) {
        TParvoContingencyRankingInfo* row = systemRanking_.GetItem(i);
        const QString borough =
            BoroughNameOf ? BoroughNameOf(*row->GetSection()) : row->GetSection()->GetBoroughName();
        if (borough == nodeText) boroughRanking_.Add(row);
      }
    rows = &boroughRanking_;
  } else {
    SectionNameLabel->setText(nodeText);
    ContingencyTagLabel->setText(nodeText);
    ContingencyReportLabel->setText(QStringLiteral("Contingencies report for network:"));
    SectionRankingReportLabel->setText(QStringLiteral("Section ranking report for network: "));
    if (networkRanking_.Count() == 0) {
      const QString networkId = NetworkIdOf ? NetworkIdOf(nodeText) : nodeText;
      const TRankingSource source = Source();
      // The sections whose records after their first name the network, in one pass.
      QSet<QString> inNetwork;
      QSet<QString> seen;
      if (source.Statuses)
        for (int r = 0; r < source.Statuses->Count(); ++r) {
          const TParvoStatusSectionInfo* record = source.Statuses->GetItem(r);
          // The separator keeps different pairs apart: study "1" with number 23 gives "1|23",
          // while study "12" with number 3 gives "12|3".
          const QString key = record->GetIdStudy() + u'|' + QString::number(record->GetExecuNo());
          if (!seen.contains(key)) {
            seen.insert(key);
            // A section's first record is only noted and its tag is not tested. A section with a
            // single record therefore does not enter the set.
            continue;
          }
          if (ContingencyNetworkId(record->GetContingencyTag()) == networkId) inNetwork.insert(key);
        }
      for (int i = 0; i < systemRanking_.Count(); ++i) {
        TParvoContingencyRankingInfo* row = systemRanking_.GetItem(i);
        const TParvoSectionInfo& section = *row->GetSection();
        // With any dynamic rating present the record test is bypassed and all system rows are
        // taken.
        if (source.AnyDynamicRating ||
            inNetwork.contains(section.GetIdStudy() + u'|' + QString::number(section.GetExecuNo())))
          networkRanking_.Add(row);
      }
    }
    rows = &networkRanking_;
  }
  Memo->clear();
  if (rows->Count() > 0) WriteRankingReport(*rows, rows->Count());
  Memo->appendPlainText(QString());
}

// Rebuilds the range box around the remembered choice, writes as many rows as it allows, and under
// a section or contingency node adds the written rows as leaves.
void TStandardSSReportForm::WriteRankingReport(const TParvoContingencyRankingInfoList& rows, int rangeSize) {
  // The box's own choice wins once it has been filled; before that the text kept in
  // pendingRangeText_ is used, so the choice survives a rebuild.
  const QString remembered = RankingRangeCB->count() > 0 ? RankingRangeCB->currentText() : pendingRangeText_;
  const RankingRange range = RankingRangeItems(remembered, rangeSize);
  rangeFilling_ = true;
  RankingRangeCB->clear();
  RankingRangeCB->addItems(range.Items);
  RankingRangeCB->setCurrentIndex(range.Selected);
  rangeFilling_ = false;
  pendingRangeText_ = RankingRangeCB->currentText();

  QTreeWidgetItem* node = InListMode() ? nullptr : ReportSectionTreeView->currentItem();
  // Leaves are added only to a level 3 node that has none, so showing the same node again does not
  // double them. RankingRangeCBChange deletes them so that a new range can build its own.
  const bool leafMode = node && node->childCount() == 0 && RankingNodeLevel(node) == 3;
  std::vector<TParvoContingencyRankingInfo*> taken;
  const QStringList lines = RankingReportLines(RankingText(), rows, RankingRangeCB->currentText().toInt(), &taken);
  if (!lines.isEmpty()) {
    if (Memo->document()->isEmpty())
      Memo->setPlainText(lines.join(u'\n'));
    else
      Memo->appendPlainText(lines.join(u'\n'));
  }
  if (leafMode) {
    // Under a contingency the leaves are section titles, under a section they are contingency
    // tags. The parent passed to the constructor takes ownership of each item.
    for (const TParvoContingencyRankingInfo* row : taken)
      new QTreeWidgetItem(node, {sectionRanking_ ? row->GetSection()->GetTitle()
                                                 : row->GetStatus()->GetContingencyTag()});
    node->setExpanded(true);
  }
}

// Removes the leaves built for the old range and shows the report again, which adds those of the
// new one.
void TStandardSSReportForm::RankingRangeCBChange() {
  std::vector<QTreeWidgetItem*> leaves;
  for (QTreeWidgetItemIterator it(ReportSectionTreeView); *it; ++it)
    if (RankingNodeLevel(*it) > 3) leaves.push_back(*it);
  suppressPartClick_ = true;
  // The selection moves up to the ranking node before its leaves are deleted, so that ShowReport
  // below writes that node's ranking.
  if (ReportSectionTreeView->currentItem() && RankingNodeLevel(ReportSectionTreeView->currentItem()) > 3)
    ReportSectionTreeView->setCurrentItem(ReportSectionTreeView->currentItem()->parent());
  // The walk lists parents before children, and deleting an item deletes its children. Going
  // backwards removes children first, so no pointer in the list is deleted twice.
  for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) delete *it;
  suppressPartClick_ = false;
  pendingRangeText_ = RankingRangeCB->currentText();
  ShowReport();
}

void TStandardSSReportForm::ShowAllContingenciesButtonClick() {
  if (RankingRangeCB->count() == 0) return;
  // The signal is held back and the handler called directly, so the report is written exactly
  // once, even when the last entry was already chosen and no signal would come.
  rangeFilling_ = true;
  RankingRangeCB->setCurrentIndex(RankingRangeCB->count() - 1);
  rangeFilling_ = false;
  RankingRangeCBChange();
}

void TStandardSSReportForm::ContingencyReportRGClick() {
  if (!IsRankingReport()) return;
  const QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
  // The order matters only where a ranking is on view; a leaf at level 4 shows a single report, so
  // a click there does not rewrite it.
  if (InListMode() || (node && RankingNodeLevel(node) <= 3)) {
    percentMode_ = orderButtons_->checkedId() == 0;
    ShowReport();
  }
  RefreshCompareButton();
}

// Lets the user go from a word selected in a ranking to the matching tree node. Under a level 3
// node the selection is looked up directly; higher up, the clicked line first tells which section
// or contingency node to open.
void TStandardSSReportForm::MemoMouseUp() {
  if (InListMode() || !IsRankingReport() || IsNoSolutionReport() || IsHighlightedNoSolutionReport()) return;
  QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
  if (!node || RankingNodeLevel(node) > 3) return;
  const QString selected = Memo->textCursor().selectedText().trimmed();
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(ReportSectionTreeView); *it; ++it) nodes.push_back(*it);
  const auto indexOf = [&](const QTreeWidgetItem* wanted) {
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i] == wanted) return static_cast<int>(i);
    return 0;
  };
  if (RankingNodeLevel(node) == 3) {
    if (selected.isEmpty()) return;
    // The search starts at the current node, so its own leaves are met before equal names under
    // nodes further up.
    if (QTreeWidgetItem* found = FindTreeNode(ReportSectionTreeView, selected, false, -1, indexOf(node)))
      ReportSectionTreeView->setCurrentItem(found);
    return;
  }
  QString line = Memo->textCursor().block().text();
  while (line.startsWith(u' ')) line.remove(0, 1);
  QString key;
  // The word numbers follow the column layout of the ranking lines and must change with it. In STM
  // order a BASE-CASE line has its key one word earlier, at 7 instead of 8.
  if (contingencyRanking_) {
    key = percentMode_ ? core::GetWord(line, 4)
                       : core::GetWord(line, line.contains(QStringLiteral("BASE-CASE")) ? 7 : 8);
  } else {
    key = core::GetWord(line, percentMode_ ? 5 : 7);
    // A section title may take two words, the second ending in a bracket. Words "12" and "[M1];"
    // join to "12 [M1];", and removing the semicolon below leaves "12 [M1]" to search for.
    if (!key.contains(u']')) key += u' ' + core::GetWord(line, percentMode_ ? 6 : 8);
  }
  const int semicolon = key.indexOf(u';');
  if (semicolon >= 0) key.remove(semicolon, 1);
  QTreeWidgetItem* found = FindTreeNode(ReportSectionTreeView, key.trimmed(), false, -1, 0);
  if (!found || selected.isEmpty()) return;
  // A node without children is selected first, so that its ranking is shown and its leaves exist
  // for the next search. When the selected text is the key itself this detour is not needed.
  if (key.trimmed().compare(selected, Qt::CaseInsensitive) != 0 && found->childCount() == 0)
    ReportSectionTreeView->setCurrentItem(found);
  // The index comes from the node list made before any leaves were added. New leaves stand after
  // their parent, so the parent's index still holds.
  if (QTreeWidgetItem* match = FindTreeNode(ReportSectionTreeView, selected, false, -1, indexOf(found)))
    ReportSectionTreeView->setCurrentItem(match);
}

// The tree's enabled state also serves as a marker: ReportAllContingenciesBtnClick reads it to
// tell whether the standard controls are still active.
void TStandardSSReportForm::SetStandardControlsEnabled(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(ParticularSectionOfReportRG), static_cast<QWidget*>(EditSectionButton),
                           static_cast<QWidget*>(SectionListBox), static_cast<QWidget*>(ReportSectionTreeView),
                           static_cast<QWidget*>(ReportSectionAsTreeRB), static_cast<QWidget*>(ReportAsListRB)})
    control->setEnabled(enabled);
}

void TStandardSSReportForm::SetAnalysisControlsVisible(bool visible) {
  for (QWidget* control : {static_cast<QWidget*>(ShowReportAnalysisLabel), static_cast<QWidget*>(ShowReportForAnalysisCB),
                           static_cast<QWidget*>(ShowReportContingencyLabel),
                           static_cast<QWidget*>(ShowReportContingencyCB)})
    control->setVisible(visible);
}

void TStandardSSReportForm::InformUser(const QString& text, bool warning) {
  // Both operands are members of the same type, so the reference binds to the hook itself without
  // copying it. An empty hook tests false and falls through to the message box.
  if (const auto& answer = warning ? Warn : Inform) {
    answer(text);
    return;
  }
  platform::ui::ShowMessageText(warning ? platform::ui::MessageKind::Warning : platform::ui::MessageKind::Information,
                                platform::ui::MessageButtons::Ok, text);
}

// Swaps the Memo for a wait panel during the search, then shows the rows found. The standard
// controls stay disabled until BackToStandardReportBtnClick enables them.
void TStandardSSReportForm::ReportAllContingenciesBtnClick() {
  Memo->hide();
  MemoPanel->setText(noSolutionLoaded_ ? MemoPanel->toolTip()
                                       : QStringLiteral("Please wait... LUMERA is searching for all unresolved "
                                                        "sections in the entire system. It can take a few minutes"));
  MemoPanel->show();
  // Painted at once, because the search that follows keeps the event loop from running.
  MemoPanel->repaint();
  if (ReportSectionTreeView->isEnabled()) {
    SetStandardControlsEnabled(false);
    SetAnalysisControlsVisible(false);
    ShowAllContingenciesButton->hide();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TRankingSource source = Source();
  QStringList rows;
  const bool found = ReadNoSolutionRows(source, noSolutionLoaded_, loadedNetworkIds_, rows);
  MemoPanel->hide();
  Memo->clear();
  Memo->show();
  if (!found) {
    // The wait cursor is taken off before the message, which would otherwise wait for an answer
    // under a busy cursor.
    QApplication::restoreOverrideCursor();
    InformUser(QStringLiteral("Operation ignore. There's no report to view!!!"));
    return;
  }
  PrintButton->setEnabled(true);
  Memo->setPlainText(NoSolutionReportLines(source, rows, NetworkNameOf).join(u'\n'));
  QApplication::restoreOverrideCursor();
  // Going back is offered only when there are sections whose reports can be shown.
  if (!sections_.empty()) BackToStandardReportBtn->show();
  ReportAllContingenciesBtn->hide();
}

void TStandardSSReportForm::BackToStandardReportBtnClick() {
  BackToStandardReportBtn->hide();
  ReportAllContingenciesBtn->show();
  Memo->clear();
  // The flags must fall with the report: while one is set, MemoMouseUp ignores clicks in the
  // ranking text.
  noSolutionAll_ = noSolutionLoaded_ = false;
  SetStandardControlsEnabled(true);
  PrintButton->setEnabled(true);
  SetAnalysisControlsVisible(true);
  ShowAllContingenciesButton->setVisible(IsRankingReport());
  if (sections_.empty()) {
    firstActivation_ = true;
    FirstActivation();
  }
  ShowReport();
}

// Returns the name of the report file for a section under a contingency tag, having the report
// prepared first when its state asks for that. The name is empty when there are no statuses or no
// matching record.
QString TStandardSSReportForm::LeafReportFile(TParvoSectionInfo& section, const QString& tag) {
  const TRankingSource source = Source();
  if (!source.Statuses) return {};
  const TParvoStatusSectionInfo* record = source.Statuses->Find(tag, section.GetIdStudy(), section.GetExecuNo());
  if (!record) return {};
  const bool loadCurves = loadType_ == 1;
  // The time stamp of the study defaults goes into the state check; 0 stands in when the engine or
  // its defaults table is absent.
  const int defaults = source.Engine && source.Engine->StudyHedDefault
                           ? static_cast<int>(source.Engine->StudyHedDefault->GetDefaultsTimeStamp())
                           : 0;
  // State 1 means that the report has yet to be prepared. The hook's answer is kept as the reason
  // to show if none could be made.
  if (record->SectionResultFileName(source.Folders, analysisKind_, loadCurves, caseId_, defaults) == 1 &&
      PrepareReport) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    preparationFailure_ = PrepareReport(section, analysisKind_, tag);
    QApplication::restoreOverrideCursor();
    reportPrepared_ = true;
  }
  // The kept lines may belong to another contingency of the same section, so they are dropped
  // before the new file is named.
  section.ReportLines.clear();
  QString name;
  if (analysisKind_ == 2)
    record->TemperatureRunFileName(source.Folders, caseId_, name);
  else
    record->Option6FileName(source.Folders, caseId_, loadCurves, name);
  return name;
}

// Kinds up to 4 pass themselves as the steady-state kind and 5 as the transient one; higher kinds
// pass 1 and themselves. Kind 3 calls with 3, 3, contingency, 5 and kind 6 with 6, 1, contingency,
// 6.
void TStandardSSReportForm::ReloadStatus(const QString& contingency) {
  if (!LoadSectionStatus) return;
  const int kind = analysisKind_;
  LoadSectionStatus(kind, kind <= 4 ? kind : 1, contingency, kind <= 4 ? 5 : kind);
}

void TStandardSSReportForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layouts keep the list and tree over the left panel; the switch
  // panel is hidden in section-ranking mode.
  SwitchPanel->setVisible(!sectionRanking_);
}

bool TStandardSSReportForm::eventFilter(QObject* watched, QEvent* event) {
  // A text edit gets its mouse events on its viewport, so that is the object compared. The filter
  // runs ahead of the Memo's own handling, and the base class result is returned so that the
  // release is still passed on.
  if (watched == Memo->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    MemoMouseUp();
  return QWidget::eventFilter(watched, event);
}

}  // namespace velcor::network
