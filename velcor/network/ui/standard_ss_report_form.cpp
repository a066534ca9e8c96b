/*
 * Shows analysis reports for a set of sections, chosen from a tree or a flat list, and prints
 * them. AddSection fills the tree before the window is shown; showEvent then runs FormShow and
 * FirstActivation, which select a first node. Selection, analysis, contingency and part changes
 * all lead to ShowReport, which finds the section, has its report prepared if needed, caches the
 * file's lines in the section and writes the wanted part to the memo. Flags such as filling_ and
 * suppressPartClick_ keep changes made by code from being handled as user input. Closing resets
 * the viewer, so sections must be added again before the next use.
 */
#include "velcor/network/ui/standard_ss_report_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextStream>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <utility>

#include "velcor/core/list_item_text.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_view.h"

namespace velcor::network {

// Not set by the constructor here; the destructor clears it when it points to the form being
// destroyed.
TStandardSSReportForm* StandardSSReportForm = nullptr;

namespace {

// Depths in the section tree: root 0, borough 1, network 2, and what hangs under a network 3.
// Rankings can have a further level below that.
constexpr int kNetworkLevel = 2;
constexpr int kSectionLevel = 3;
constexpr int kPrintPageLines = 66;
constexpr int kPrintBreakFrom = 60;
const QString kBaseCase = QStringLiteral("[BASE-CASE]");

// Needs a node that is not null, unlike CompareNodeLevel in the comparison code.
int LevelOf(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent()) ++level;
  return level;
}

// Network records are stored and looked up under this shortened, trimmed text, so a node's label
// must go through it before a lookup.
QString NodeKey(const QString& text) { return core::ExtractTextBeforeParenthesis(text).trimmed(); }

// Kinds 1, 3 and 4 run on the base case alone. The contingency list is then disabled and reports
// are prepared with the base-case tag whatever the list shows.
bool KindWithoutContingency(int kind) { return kind == 1 || kind == 3 || kind == 4; }

// The reverse of the table in AnalysisChanged. Two kinds that differ by load type share an entry:
// 5 and 6 both give item 3, and 15 and 16 both give item 4.
int KindItem(int kind) {
  if (kind == 1) return 0;
  if (kind == 2) return 1;
  if (kind <= 4) return 2;
  if (kind <= 6) return 3;
  return 4;
}

// The position of a text is the part number that SelectedPart returns, so the order must match the
// part constants. Code elsewhere recognises this set by its count of six.
QStringList SteadyStateItems() {
  return {"All ", "Ampacity && Temp", "Losses", "AC Resistance", "Calculated Temp", "Standing voltages"};
}

// The file's lines in order, right-trimmed.
QStringList ReadReportLines(const QString& fileName, bool skipFirst) {
  QStringList lines;
  QFile file(fileName);
  // An unreadable file gives an empty list. The section's cache then stays empty, so the next
  // ShowReport tries the file again.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
  QTextStream in(&file);
  bool first = true;
  while (!in.atEnd()) {
    QString line = in.readLine();
    if (first && skipFirst) {
      first = false;
      continue;
    }
    first = false;
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    lines << line;
  }
  return lines;
}

}  // namespace

// Builds all the widgets first and connects the signals last. Filling the analysis list makes its
// first entry current, which would otherwise call AnalysisChanged on a half-built form.
TStandardSSReportForm::TStandardSSReportForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("StandardSSReportForm"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top, 1);

  auto* left = new QVBoxLayout;
  top->addLayout(left, 1);
  left->addWidget(new QLabel(QStringLiteral("Sections:"), this));
  SectionListBox = new QListWidget(this);
  ReportSectionTreeView = new QTreeWidget(this);
  ReportSectionTreeView->setHeaderHidden(true);
  left->addWidget(SectionListBox);
  left->addWidget(ReportSectionTreeView);
  ReportSectionAsTreeRB = new QRadioButton(QStringLiteral("Sections in a tree"), this);
  ReportAsListRB = new QRadioButton(QStringLiteral("Sections in a list"), this);
  ReportSectionAsTreeRB->setChecked(true);
  SectionListBox->hide();
  SwitchPanel = new QWidget(this);
  auto* switches = new QVBoxLayout(SwitchPanel);
  switches->setContentsMargins(0, 0, 0, 0);
  switches->addWidget(ReportSectionAsTreeRB);
  switches->addWidget(ReportAsListRB);
  left->addWidget(SwitchPanel);

  auto* right = new QVBoxLayout;
  top->addLayout(right, 3);
  ParticularSectionOfReportRG = new QGroupBox(QStringLiteral("Select a particular section of the report"), this);
  partButtons_ = new QButtonGroup(this);
  // SetPartItems casts the group's layout to a grid, so it must exist before the first call.
  new QGridLayout(ParticularSectionOfReportRG);
  right->addWidget(ParticularSectionOfReportRG);
  // Creates the ranking widgets that the rows below place; it must come before the loop that adds
  // them to the layout.
  CreateRankingControls(this);
  auto* rankingRow = new QHBoxLayout;
  for (QWidget* control : {static_cast<QWidget*>(ContingencyReportLabel), static_cast<QWidget*>(SectionNameLabel),
                           static_cast<QWidget*>(SectionRankingReportLabel), static_cast<QWidget*>(ContingencyTagLabel),
                           static_cast<QWidget*>(RankingTitleLabel1), static_cast<QWidget*>(RankingRangeCB),
                           static_cast<QWidget*>(RankingTitleLabel2), static_cast<QWidget*>(ShowAllContingenciesButton)})
    rankingRow->addWidget(control);
  rankingRow->addStretch();
  rankingRow->addWidget(ContingencyReportRG);
  right->addLayout(rankingRow);
  right->addWidget(MemoPanel);
  Memo = new QPlainTextEdit(this);
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  right->addWidget(Memo, 1);
  // A scrolling text widget receives its mouse events on the viewport, so the filter goes there
  // and not on the memo itself.
  Memo->viewport()->installEventFilter(this);
  SetPartItems(SteadyStateItems());

  auto* bottom = new QHBoxLayout;
  layout->addLayout(bottom);
  ShowReportAnalysisLabel = new QLabel(QStringLiteral("Show report for analysis:"), this);
  bottom->addWidget(ShowReportAnalysisLabel);
  ShowReportForAnalysisCB = new QComboBox(this);
  ShowReportForAnalysisCB->addItems({"Steady-State analysis for the design run option",
                                     "Steady-State analysis for the temperature run option",
                                     "Transient analysis - Steady-State initiation run option",
                                     "Transient analysis - option 1", "Transient analysis - option 6"});
  bottom->addWidget(ShowReportForAnalysisCB);
  ShowReportContingencyLabel = new QLabel(QStringLiteral("Contingency:"), this);
  bottom->addWidget(ShowReportContingencyLabel);
  ShowReportContingencyCB = new QComboBox(this);
  ShowReportContingencyCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  bottom->addWidget(ShowReportContingencyCB);
  bottom->addStretch();
  bottom->addWidget(ReportAllContingenciesBtn);
  bottom->addWidget(BackToStandardReportBtn);
  TavoroCompareResultsBtn = new QPushButton(QStringLiteral("C&ompare results between method"), this);
  TavoroCompareResultsBtn->setObjectName(QStringLiteral("TavoroCompareResultsBtn"));
  TavoroCompareResultsBtn->hide();
  bottom->addWidget(TavoroCompareResultsBtn);
  EditSectionButton = new QPushButton(QStringLiteral("&Edit section..."), this);
  PrintButton = new QPushButton(QStringLiteral("&Print..."), this);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  bottom->addWidget(EditSectionButton);
  bottom->addWidget(PrintButton);
  bottom->addWidget(CloseButton);

  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(TavoroCompareResultsBtn, &QPushButton::clicked, this, &TStandardSSReportForm::TavoroCompareResultsBtnClick);
  connect(PrintButton, &QPushButton::clicked, this, &TStandardSSReportForm::PrintButtonClick);
  connect(EditSectionButton, &QPushButton::clicked, this, &TStandardSSReportForm::EditSectionButtonClick);
  // A new node makes the borough and network rankings stale, but the system ranking is kept.
  // Ranking reports go straight to ShowReport because they don't use the contingency list that
  // SelectionChanged maintains.
  connect(ReportSectionTreeView, &QTreeWidget::currentItemChanged, this, [this] {
    boroughRanking_.Clear();
    networkRanking_.Clear();
    if (InListMode()) return;
    if (IsRankingReport()) {
      if (!suppressPartClick_) ShowReport();
      return;
    }
    SelectionChanged();
  });
  connect(SectionListBox, &QListWidget::currentRowChanged, this, [this] {
    if (InListMode()) SelectionChanged();
  });
  // Opens the editor for nodes below level 3, and for level 3 itself unless contingencies are
  // ranked. Nodes higher up stand for groups and only expand or collapse.
  connect(ReportSectionTreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
    if (LevelOf(node) > kSectionLevel || (LevelOf(node) == kSectionLevel && !contingencyRanking_))
      EditSectionButtonClick();
  });
  connect(SectionListBox, &QListWidget::itemDoubleClicked, this, &TStandardSSReportForm::EditSectionButtonClick);
  // The two radio buttons exclude each other, so this one signal covers both directions of the
  // switch.
  connect(ReportAsListRB, &QRadioButton::toggled, this, [this](bool list) {
    SectionListBox->setVisible(list);
    ReportSectionTreeView->setVisible(!list);
    SelectionChanged();
  });
  // This signal comes from clicks and not from SelectPart, which merely checks a button. Code that
  // changes the part must call ShowReport itself.
  connect(partButtons_, &QButtonGroup::idClicked, this, [this] {
    if (!suppressPartClick_) ShowReport();
  });
  connect(ShowReportForAnalysisCB, &QComboBox::currentIndexChanged, this, &TStandardSSReportForm::AnalysisChanged);
  connect(ShowReportContingencyCB, &QComboBox::currentIndexChanged, this, &TStandardSSReportForm::ContingencyChanged);
}

TStandardSSReportForm::~TStandardSSReportForm() {
  boroughRanking_.Clear();
  networkRanking_.Clear();
  systemRanking_.FreeAll();
  if (StandardSSReportForm == this) StandardSSReportForm = nullptr;
}

// Replaces the part buttons and numbers them from 0 in list order. The old buttons are deleted, so
// no pointer to one may be kept across a call.
void TStandardSSReportForm::SetPartItems(const QStringList& items) {
  // The loop runs over a copy of the button list, so removing from the group inside it is allowed.
  for (QAbstractButton* button : partButtons_->buttons()) {
    partButtons_->removeButton(button);
    delete button;
  }
  auto* grid = static_cast<QGridLayout*>(ParticularSectionOfReportRG->layout());
  // Two columns filled downwards, rounding the rows up. Six items give 3 rows, so item 4 lands in
  // row 1, column 1; two items give one row.
  const int rows = (static_cast<int>(items.size()) + 1) / 2;
  for (int i = 0; i < items.size(); ++i) {
    // A doubled ampersand shows as one.
    auto* button = new QRadioButton(items[i], ParticularSectionOfReportRG);
    partButtons_->addButton(button, i);
    grid->addWidget(button, i % rows, i / rows);
  }
  partCount_ = static_cast<int>(items.size());
  // New sets start at the second entry, not at the full report.
  SelectPart(1);
}

// Gives -1 when no button is checked.
int TStandardSSReportForm::SelectedPart() const { return partButtons_->checkedId(); }

// A part number without a button leaves the selection as it was.
void TStandardSSReportForm::SelectPart(int part) {
  if (QAbstractButton* button = partButtons_->button(part)) button->setChecked(true);
}

bool TStandardSSReportForm::InListMode() const { return ReportAsListRB->isChecked(); }

// Lists the tree in display order, parents before children, and returns the first node from start
// whose key matches without regard to case. A negative level accepts any depth. Returns null for a
// null tree or when nothing matches.
QTreeWidgetItem* TStandardSSReportForm::FindTreeNode(QTreeWidget* tree, const QString& text, bool remember, int level,
                                                    int start) {
  if (!tree) return nullptr;
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes.push_back(*it);
  const QString key = NodeKey(text);
  // A remembered hit returns before level and start are considered, and its index is checked only
  // against the node count. The cache is therefore good only while the tree keeps its order;
  // ResetViewer empties it.
  if (remember)
    for (const auto& [cached, index] : nodeCache_)
      if (cached.compare(key, Qt::CaseInsensitive) == 0 && index < static_cast<int>(nodes.size())) return nodes[index];
  for (int i = std::max(0, start); i < static_cast<int>(nodes.size()); ++i) {
    if (level >= 0 && LevelOf(nodes[i]) != level) continue;
    if (NodeKey(nodes[i]->text(0)).compare(key, Qt::CaseInsensitive) != 0) continue;
    if (remember) nodeCache_.emplace_back(key, i);
    return nodes[i];
  }
  return nullptr;
}

// Places a section under root, borough and network nodes, creating each the first time it is
// needed. The pointer is kept but not owned: ResetViewer drops it without deleting, so the section
// must outlive its use here. The ranking flags must be set beforehand, as they decide what goes
// under the network.
void TStandardSSReportForm::AddSection(TParvoSectionInfo* section, QTreeWidget* navigatorTree, QString networkText) {
  sections_.push_back(section);
  navigatorTree_ = navigatorTree;
  // A text of fewer than two characters counts as not given, and the section's own network name is
  // used.
  if (networkText.size() < 2) networkText = section->GetNetworkName();
  QTreeWidgetItem* root = ReportSectionTreeView->topLevelItem(0);
  if (!root) {
    QString rootText;
    if (navigatorTree && navigatorTree->topLevelItem(0))
      rootText = NodeKey(navigatorTree->topLevelItem(0)->text(0));
    root = new QTreeWidgetItem(ReportSectionTreeView, {rootText});
  }
  const QString borough = BoroughNameOf ? BoroughNameOf(*section) : section->GetBoroughName();
  QTreeWidgetItem* boroughNode = nullptr;
  for (int i = 0; i < root->childCount() && !boroughNode; ++i)
    if (root->child(i)->text(0) == borough) boroughNode = root->child(i);
  if (!boroughNode) boroughNode = new QTreeWidgetItem(root, {borough});
  QTreeWidgetItem* networkNode = nullptr;
  for (int i = 0; i < boroughNode->childCount() && !networkNode; ++i)
    if (boroughNode->child(i)->text(0) == networkText) networkNode = boroughNode->child(i);
  if (!networkNode) {
    networkNode = new QTreeWidgetItem(boroughNode, {networkText});
    const QString name = NodeKey(networkText);
    // The record is copied when the network's node is created, so later changes to the original
    // are not seen until the viewer has been reset and filled again.
    if (NetworkRecordOf)
      if (const TParvoNetworkRec* record = NetworkRecordOf(name)) networkRecords_[name] = *record;
  }
  if (!sectionRanking_) {
    new QTreeWidgetItem(networkNode, {section->GetTitle()});
    return;
  }
  // Section ranking: the network's contingencies in place of its sections,
  // or the event in the dynamic-rating editions.
  if (networkNode->childCount() > 0) return;
  if (IsDynamicRating()) {
    // Methods 999, 1001 and 1003 are first events; any other method here is labelled a cascade
    // event. The single node describes the event of the section that happened to be added first
    // for the network.
    const bool first = simulationMethod_ == 999 || simulationMethod_ == 1001 || simulationMethod_ == 1003;
    new QTreeWidgetItem(networkNode, {(first ? QStringLiteral("First event: ") : QStringLiteral("Cascade event: ")) +
                                      GetEventOccurrenceText(*section, true)});
    return;
  }
  // The base case is listed even when the network has no record. A tag follows only if the flag at
  // the same index is "1"; a flag missing past the end of that list counts as not checked.
  new QTreeWidgetItem(networkNode, {kBaseCase});
  const auto record = networkRecords_.find(NodeKey(networkText));
  if (record == networkRecords_.end()) return;
  for (int i = 0; i < record->second.ContingencyTags.size(); ++i)
    if (record->second.Checked.value(i) == QLatin1String("1"))
      new QTreeWidgetItem(networkNode, {record->second.ContingencyTags.at(i)});
}

// Presets the contingency that FillContingencies selects for this network. A later choice by the
// user overwrites it.
void TStandardSSReportForm::AddNetworkContingency(const QString& networkName, const QString& contingency) {
  networkContingencies_[networkName] = contingency;
}

// Compares titles without case and returns the first match, so of two sections with equal titles
// the one added earlier is shown. Null when none matches.
TParvoSectionInfo* TStandardSSReportForm::FindSection(const QString& title) const {
  for (TParvoSectionInfo* section : sections_)
    if (section->GetTitle().compare(title, Qt::CaseInsensitive) == 0) return section;
  return nullptr;
}

// The network of the current selection, used as the key for records and contingencies. It is empty
// when nothing is selected, and in the tree also for nodes at levels other than 2 and 3.
QString TStandardSSReportForm::CurrentNetwork() const {
  if (InListMode()) {
    const QListWidgetItem* item = SectionListBox->currentItem();
    if (!item) return {};
    const QString text = item->text();
    // Takes the text between the last bracket and the comma after it. For "S1 (N1, B1)" the
    // bracket is at 3 and the comma at 6, so two characters from position 4 give "N1".
    const int open = text.lastIndexOf('(');
    return text.mid(open + 1, text.indexOf(',', open) - open - 1);
  }
  const QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
  if (!node) return {};
  const int level = LevelOf(node);
  if (level == kNetworkLevel) return NodeKey(node->text(0));
  if (level == 3) return NodeKey(node->parent()->text(0));
  return {};
}

// Rebuilds the contingency list with the base case first. The network's tags follow if it has a
// record and the current kind allows contingencies.
void TStandardSSReportForm::FillContingencies(const QString& networkName) {
  // Clearing and filling move the list's index. While this is set ContingencyChanged ignores that,
  // so the stored choice isn't overwritten by the base case.
  filling_ = true;
  ShowReportContingencyCB->clear();
  ShowReportContingencyCB->addItem(kBaseCase);
  const auto record = networkRecords_.find(networkName);
  if (record != networkRecords_.end() && !KindWithoutContingency(analysisKind_)) {
    ShowReportContingencyCB->addItems(record->second.ContingencyTags);
    const auto chosen = networkContingencies_.find(networkName);
    if (chosen != networkContingencies_.end()) {
      // A remembered tag that is not in the list leaves the base case selected.
      const int index = ShowReportContingencyCB->findText(chosen->second);
      if (index >= 0) ShowReportContingencyCB->setCurrentIndex(index);
    }
  }
  filling_ = false;
}

// Common handler for both views: it brings the contingency list in line with the selected network
// and then shows the report.
void TStandardSSReportForm::SelectionChanged() {
  const bool withContingency = !KindWithoutContingency(analysisKind_);
  QString network;
  if (InListMode() || (ReportSectionTreeView->currentItem() && LevelOf(ReportSectionTreeView->currentItem()) > 1)) {
    ShowReportContingencyCB->setEnabled(withContingency);
    network = CurrentNetwork();
    // Each view remembers its own last network. The list is rebuilt only when the network differs,
    // so moving between sections of one network keeps the chosen contingency.
    QString& last = InListMode() ? lastListNetwork_ : lastTreeNetwork_;
    if (network != last) FillContingencies(network);
    last = network;
  } else {
    ShowReportContingencyCB->setEnabled(false);
  }
  if (!suppressPartClick_) ShowReport();
}

// Switches the viewer to another kind, refills the contingencies because not every kind has them,
// and reloads the status before showing the report.
void TStandardSSReportForm::AnalysisChanged(int index) {
  if (filling_) return;
  // Indexed by the list's entry, with the load type choosing between paired kinds. Entry 4 gives
  // 15 when the load type is not 0, and 16 when it is. A new entry in the list needs one here and
  // in KindItem.
  const int kinds[] = {1, 2, loadType_ != 0 ? 3 : 4, loadType_ != 0 ? 5 : 6, loadType_ != 0 ? 15 : 16};
  analysisKind_ = kinds[index];
  FillContingencies(CurrentNetwork());
  ShowReportContingencyCB->setEnabled(!KindWithoutContingency(analysisKind_));
  ReloadStatus(ShowReportContingencyCB->currentText());
  // The cached lines belong to the previous kind and would otherwise be shown under the new title.
  if (current_) current_->ReportLines.clear();
  SetWindowCaptions();
  ShowReport();
  reportPrepared_ = true;
}

// Remembers the choice for the network, so returning to it later selects the same contingency
// again. The status is reloaded before ShowReport, which reads the section's state and file name.
void TStandardSSReportForm::ContingencyChanged() {
  if (filling_) return;
  // The cached lines come from the previous contingency's report, so ShowReport must read the file
  // again.
  reloadCache_ = true;
  const QString network = CurrentNetwork();
  if (!network.isEmpty()) networkContingencies_[network] = ShowReportContingencyCB->currentText();
  ReloadStatus(ShowReportContingencyCB->currentText());
  ShowReport();
  reportPrepared_ = true;
}

// Depends on the kind, the method and the edition, so it has to run again after the kind changes.
void TStandardSSReportForm::SetWindowCaptions() {
  if (IsDynamicRating()) {
    const int method = simulationMethod_;
    QString caption;
    if (analysisKind_ == 16)
      caption = method < 1001 ? QStringLiteral("Standard report viewer for Extended-Time Analysis")
                              : QStringLiteral("Standard report viewer for Thermal History Off-Line Analysis");
    else if (analysisKind_ == 1)
      caption = QStringLiteral("Standard report viewer for Reverse Ampacity Analysis");
    else
      caption = QStringLiteral("Standard report viewer for Tavoro Transient Analysis");
    // The method gives two parts of the caption. 1002 lies from 1001 up to 1002 and is even,
    // giving "Stored thermal approach" and "Cascade event"; 1003 gives "Continuous approach" and
    // "First event".
    caption += method >= 1003   ? QStringLiteral(" (Continuous approach - ")
               : method >= 1001 ? QStringLiteral(" (Stored thermal approach - ")
                                : QStringLiteral(" (Rigorous approach - ");
    caption += method == 1000 || method == 1002 || method == 1004 ? QStringLiteral("Cascade event)")
                                                                  : QStringLiteral("First event)");
    setWindowTitle(caption);
    return;
  }
  // Kinds 1 to 4 are steady state, including the two that start a transient; 5 and 6 are option 1
  // and higher kinds option 6.
  if (analysisKind_ < 5)
    setWindowTitle(QStringLiteral("Standard report viewer for Steady-State Analysis"));
  else if (analysisKind_ <= 6)
    setWindowTitle(QStringLiteral("Standard report viewer for Transient Analysis option 1"));
  else
    setWindowTitle(QStringLiteral("Standard report viewer for Transient Analysis option 6"));
}

// Copies the tree's nodes from level 3 down into the flat list, in display order, so it must run
// after all sections are added. It also empties the sections' cached lines.
void TStandardSSReportForm::FillSectionList() {
  for (TParvoSectionInfo* section : sections_) section->ReportLines.clear();
  SectionListBox->clear();
  for (QTreeWidgetItemIterator it(ReportSectionTreeView); *it; ++it) {
    if (LevelOf(*it) < kSectionLevel) continue;
    QTreeWidgetItem* network = (*it)->parent();
    while (network && LevelOf(network) != kNetworkLevel) network = network->parent();
    const QTreeWidgetItem* borough = network ? network->parent() : nullptr;
    // CurrentNetwork and ShowReport take this text apart again to get the network and the section
    // title. Brackets and comma must stay as they are, or both lookups fail.
    SectionListBox->addItem((*it)->text(0) + " (" + (network ? network->text(0) : QString()) + ", " +
                            (borough ? borough->text(0) : QString()) + ")");
  }
}

void TStandardSSReportForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The tag is set when the window was hidden for editing a section. Coming back then redraws the
  // report and keeps the selection, instead of starting over as a first showing does.
  if (property("Tag").toInt() == 1) {
    setProperty("Tag", 0);
    ShowReport();
    return;
  }
  FormShow();
  FirstActivation();
}

// Sets position, captions and control states from the request's flags. It doesn't show a report;
// FirstActivation does that next.
void TStandardSSReportForm::FormShow() {
  // Over the main window's work area: under its reference panel, above its bottom panel.
  if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
    QWidget* reference = main->findChild<QWidget*>(QStringLiteral("ReferencePanel"));
    QWidget* bottom = main->findChild<QWidget*>(QStringLiteral("BottomPanel"));
    const int top = reference ? reference->mapToGlobal(QPoint(0, 0)).y() : main->geometry().top();
    const int referenceTop = reference ? reference->y() : 0;
    // For a main window 800 high with a 100 high bottom panel and the reference panel at 30, this
    // gives 670. Missing panels count as 0, and the result is raised to at least 200 when used.
    const int height = main->height() - (bottom ? bottom->height() : 0) - referenceTop;
    setGeometry(main->geometry().left(), top, main->width(), std::max(height, 200));
  }
  // Without this, setting the entry would run AnalysisChanged, which would replace the requested
  // kind and show a report too early.
  filling_ = true;
  ShowReportForAnalysisCB->setCurrentIndex(KindItem(analysisKind_));
  filling_ = false;
  ShowReportContingencyCB->setEnabled(!KindWithoutContingency(analysisKind_));
  PrintButton->setEnabled(true);
  // Ranking reports keep the control states they already have; these settings apply to the
  // standard and no-solution views.
  if (!IsRankingReport()) {
    ReportAllContingenciesBtn->setVisible(highlightedAll_);
    BackToStandardReportBtn->hide();
    // A global no-solution request shows its report alone.
    SetStandardControlsEnabled(!IsNoSolutionReport());
    PrintButton->setEnabled(!IsNoSolutionReport());
    SetAnalysisControlsVisible(!IsNoSolutionReport() && !IsDynamicRating());
    ShowAllContingenciesButton->hide();
  }
  if (!IsDynamicRating()) TavoroCompareResultsBtn->hide();
  SetWindowCaptions();
  firstActivation_ = true;
}

// Fills the lists and picks the first selection, once per FormShow. A no-solution request takes
// its own way out and selects nothing.
void TStandardSSReportForm::FirstActivation() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (IsNoSolutionReport()) {
    ReportAllContingenciesBtnClick();
    return;
  }
  if (IsHighlightedNoSolutionReport() && ReportSectionTreeView->topLevelItemCount() == 0) return;
  // Rankings open with a range of 5. The text is stored even if the list is still empty, and
  // selected at once if the list already offers it.
  pendingRangeText_ = QStringLiteral("5");
  if (RankingRangeCB->count() > 0) {
    rangeFilling_ = true;
    const int five = RankingRangeCB->findText(pendingRangeText_);
    if (five >= 0) RankingRangeCB->setCurrentIndex(five);
    rangeFilling_ = false;
  }
  // Selecting nodes below fires the selection handlers. They still update the lists, but the
  // report waits for the single ShowReport at the end.
  suppressPartClick_ = true;
  SwitchPanel->setVisible(!sectionRanking_);
  if (!sectionRanking_) {
    FillSectionList();
    if (SectionListBox->count() > 0) SectionListBox->setCurrentRow(0);
  }
  FillContingencies({});
  // In display order the first entries are the root, the first borough, the first network and that
  // network's first child. An index equal to a level thus names the first node of that level, as
  // in nodes[3] for the first section.
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(ReportSectionTreeView); *it; ++it) nodes.push_back(*it);
  // The compare button: dynamic-rating editions, rankings and kinds 1 and 15.
  const bool comparable = analysisKind_ == 1 || analysisKind_ == 15;
  TavoroCompareResultsBtn->setVisible(IsDynamicRating() && (IsRankingReport() || comparable));
  // Starts disabled; ShowReport at the end may enable it again through RefreshCompareButton once a
  // section or ranking is shown.
  TavoroCompareResultsBtn->setEnabled(false);
  if (IsRankingReport() && nodes.size() > kSectionLevel) {
    ReportSectionTreeView->setCurrentItem(nodes[IsDynamicRating() ? kNetworkLevel : kSectionLevel]);
  } else if (sections_.size() == 1 && nodes.size() > kSectionLevel) {
    ReportSectionTreeView->setCurrentItem(nodes[kSectionLevel]);
    lastTreeNetwork_ = NodeKey(nodes[kNetworkLevel]->text(0));
    FillContingencies(lastTreeNetwork_);
    TavoroCompareResultsBtn->setEnabled(CompareAllowed());
  } else if (!nodes.empty()) {
    ReportSectionTreeView->setCurrentItem(nodes.front());
    lastTreeNetwork_.clear();
  }
  ReportSectionTreeView->expandAll();
  suppressPartClick_ = false;
  ShowReport();
}

// Puts the event's description into the header only when there is both an event source and a
// current section; otherwise that block is empty. The creation time shown is the file's last
// modification.
QStringList TStandardSSReportForm::WriteReportHeader(const QString& title, const QString& fileName, bool part) const {
  const QString created =
      QLocale().toString(QFileInfo(fileName).lastModified(), QLocale::ShortFormat);
  const std::optional<TEventDescriptionSource> event = EventSource();
  return SteadyStateReportHeader(title, created, fileName, part, current_ ? current_->ReportLines : QStringList(),
                                 event && current_ ? EventDescriptionLines(*event, *current_, false) : QStringList());
}

// The one place that fills the memo with a report. It first settles which section and file are
// meant, then prepares, caches and formats. Since it clears current_, callers that need the
// section afterwards must keep their own pointer.
void TStandardSSReportForm::ShowReport() {
  Memo->clear();
  // Cleared before any early return, so the edit and compare actions can't act on a section that
  // is no longer shown.
  current_ = nullptr;
  if (IsDynamicRating()) SetAnalysisControlsVisible(false);
  QString leafFile;
  if (IsRankingReport()) {
    // True means the ranking view has shown everything itself. False leaves a leaf, whose section
    // and contingency are worked out below.
    if (ShowRankingView()) return;
    // A ranking leaf: its section's standard report for that contingency.
    const QTreeWidgetItem* leaf = ReportSectionTreeView->currentItem();
    // The two rankings nest the other way round: with contingencies ranked the section is the
    // leaf's parent, otherwise the leaf is the section and its parent holds the tag.
    current_ = FindSection(contingencyRanking_ ? leaf->parent()->text(0) : leaf->text(0));
    if (!current_) return;
    EditSectionButton->setEnabled(true);
    const QString tag = contingencyRanking_ ? leaf->text(0) : IsDynamicRating() ? kBaseCase : leaf->parent()->text(0);
    leafFile = LeafReportFile(*current_, tag);
    if (leafFile.isEmpty()) return;
  } else if (InListMode()) {
    ShowRankingLabels(false);
    const int row = SectionListBox->currentRow();
    EditSectionButton->setEnabled(true);
    if (row >= 0 && row < static_cast<int>(sections_.size())) {
      // Cuts off the network and borough that FillSectionList appended: "S1 (N1, B1)" becomes
      // "S1". The title is looked up, because row numbers follow the tree and not the order of
      // adding.
      const QString text = SectionListBox->item(row)->text();
      current_ = FindSection(text.left(text.lastIndexOf(" (")));
    }
  } else {
    ShowRankingLabels(false);
    const QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
    // Root, borough and network nodes have no report. The part choices stay visible but disabled,
    // and the memo stays empty.
    if (!node || LevelOf(node) < kSectionLevel) {
      RefreshCompareButton();
      EditSectionButton->setEnabled(false);
      ParticularSectionOfReportRG->setVisible(true);
      ParticularSectionOfReportRG->setEnabled(false);
      return;
    }
    current_ = FindSection(node->text(0));
    EditSectionButton->setEnabled(current_ != nullptr);
  }
  RefreshCompareButton();
  if (!current_) return;
  ParticularSectionOfReportRG->setVisible(true);

  const int kind = analysisKind_;
  // A report is prepared on demand when the section's state for this kind is 1. A ranking leaf
  // already brought its own file, so it skips this.
  if (leafFile.isEmpty() && current_->GetReportStateOfKind(kind) == 1 && PrepareReport) {
    const QString contingency = KindWithoutContingency(kind) ? kBaseCase : ShowReportContingencyCB->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    preparationFailure_ = PrepareReport(*current_, kind, contingency);
    QApplication::restoreOverrideCursor();
    reportPrepared_ = true;
    // Lines read from an older file must go, since preparing may have written a new one.
    current_->ReportLines.clear();
  }
  const QString fileName = leafFile.isEmpty() ? current_->GetReportFile(kind) : leafFile;
  const QString title = ReportViewTitle(kind, IsDynamicRating());
  // Taken out and emptied in one step, so a failure is reported for this attempt and doesn't turn
  // up with the next section.
  const QString failure = std::exchange(preparationFailure_, QString());
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
    Memo->setPlainText((failure.isEmpty() ? MissingReportText(kind, IsDynamicRating())
                                          : FailedReportText(kind, IsDynamicRating(), failure))
                           .join('\n'));
    reportFound_ = false;
    return;
  }

  // Swapping or checking part buttons must not start another ShowReport from within this one.
  suppressPartClick_ = true;
  if (kind <= 4) {
    // The count tells which set is in place. It is replaced only on a change between analyses, so
    // the chosen part survives a move from one section to the next.
    if (partCount_ < 6) SetPartItems(SteadyStateItems());
    ParticularSectionOfReportRG->setEnabled(true);
  } else if (kind < 15) {
    if (partCount_ > 3) SetPartItems({"All", "Summary Report"});
    ParticularSectionOfReportRG->setEnabled(true);
  } else {
    ParticularSectionOfReportRG->setEnabled(false);
  }
  if (SelectedPart() < 0) SelectPart(1);
  suppressPartClick_ = false;

  // The flag is used up here. It stays set through the early returns above, so the reread still
  // happens with the next report that is found.
  if (reloadCache_) current_->ReportLines.clear();
  reloadCache_ = false;
  reportFound_ = true;
  // The file is read only when the cache is empty; changing the part works from the same lines.
  // Kinds up to 4 leave out the file's first line.
  if (current_->ReportLines.isEmpty()) current_->ReportLines = ReadReportLines(fileName, kind <= 4);
  const QStringList& cache = current_->ReportLines;
  const int part = SelectedPart();
  QStringList lines;
  // The header reads the cached lines, so it has to be built after they are loaded. For a single
  // part the case titles are collected first, as the extraction needs them.
  if (kind <= 4) {
    caseTitles_ = part != kAllParts ? ReportCaseTitles(cache) : QStringList();
    lines = WriteReportHeader(title, fileName, part != kAllParts);
    lines += part == kAllParts ? cache : SteadyStateReportPart(cache, part, caseTitles_);
  } else if (kind <= 6) {
    lines = part == kAllParts ? cache : TransientOptionOneSummary(cache);
  } else {
    lines = cache;
  }
  Memo->setPlainText(lines.join('\n'));
}

// Needs a shown section, and in list mode a selected row as well; otherwise it does nothing.
void TStandardSSReportForm::EditSectionButtonClick() {
  if (!current_ || (InListMode() && !SectionListBox->currentItem())) return;
  if (!EditSection) throw std::logic_error("the report viewer's section editing is not wired");
  QString network = CurrentNetwork();
  const QString tag = ShowReportContingencyCB->currentText();
  // Set before hiding, so that the next showEvent redraws the report instead of resetting the
  // selection.
  setProperty("Tag", 1);
  hide();
  EditSection(*current_, analysisKind_, tag, network);
}

// Splits lines into pages by one of two rules. The full report breaks at its own "1" lines; other
// text breaks by length. Empty input still gives one empty page.
std::vector<QStringList> TStandardSSReportForm::PrintPages(const QStringList& lines, bool completeAll) {
  std::vector<QStringList> pages(1);
  int counter = 1;
  for (const QString& line : lines) {
    if (completeAll) {
      // A "1" alone on a line breaks at once. A longer line starting with "1" does so only after
      // 59 lines on the page, as it may be ordinary data before that. The line that causes the
      // break is not printed.
      if (line.startsWith('1') && (line.size() == 1 || counter >= kPrintBreakFrom)) {
        pages.emplace_back();
        counter = 1;
        continue;
      }
    } else if (counter >= kPrintPageLines) {
      // Long pages break at 66 lines whatever the pending line holds.
      pages.emplace_back();
      // The count starts at 1 and the break comes when it reaches 66, so each full page takes 65
      // lines: 130 lines make two pages.
      counter = 1;
    }
    pages.back() << (line.isEmpty() ? QStringLiteral(" ") : line);
    ++counter;
  }
  return pages;
}

void TStandardSSReportForm::PrintButtonClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintButton->setEnabled(false);
  // Six visible choices mean a steady-state report. With the full report selected as well, its own
  // page marks decide the breaks.
  const bool complete = ParticularSectionOfReportRG->isVisible() && partCount_ == 6;
  const auto pages = PrintPages(Memo->toPlainText().split('\n'), complete && SelectedPart() == kAllParts);
  QPainter painter(&printer);
  painter.setFont(Memo->font());
  const int step = painter.fontMetrics().height();
  for (size_t page = 0; page < pages.size(); ++page) {
    // The printer starts on its first page, so a new one is asked for only between pages and none
    // is left blank at the end.
    if (page > 0) printer.newPage();
    int counter = 1;
    // Text is drawn on its baseline, so counting from 1 leaves room for the first line below the
    // top edge.
    for (const QString& line : pages[page]) painter.drawText(0, step * counter++, line);
  }
  painter.end();
  PrintButton->setEnabled(true);
}

void TStandardSSReportForm::closeEvent(QCloseEvent* event) {
  noSolutionAll_ = noSolutionLoaded_ = highlightedAll_ = highlightedLoaded_ = false;
  // Read before ResetViewer clears it, because the Closed handler is told whether reports were
  // prepared during this session.
  const bool prepared = reportPrepared_;
  ResetViewer();
  QWidget::closeEvent(event);
  if (Closed) Closed(prepared);
}

// Returns the viewer to its state before any section was added. Everything that refers to sections
// or tree positions must go together, or the next request would meet stale pointers and node
// numbers.
void TStandardSSReportForm::ResetViewer() {
  ReportSectionTreeView->clear();
  SectionListBox->clear();
  networkRecords_.clear();
  networkContingencies_.clear();
  nodeCache_.clear();
  caseTitles_.clear();
  // Forgets the pointers without deleting the sections, which belong to the caller.
  sections_.clear();
  current_ = nullptr;
  reportPrepared_ = false;
  lastTreeNetwork_.clear();
  lastListNetwork_.clear();
  loadedNetworkIds_.clear();
  rankingLimit_ = -1;
  reloadCache_ = false;
  boroughRanking_.Clear();
  networkRanking_.Clear();
  systemRanking_.FreeAll();
  contingencyRanking_ = false;
  sectionRanking_ = false;
  rankingComputed_ = false;
  rankingType_ = 0;
  // No compared event is remembered for the next request.
  eventIndex_ = -1;
  // Rankings and no-solution views hide some of these controls, so they are shown again for the
  // next request.
  SwitchPanel->setVisible(true);
  SetAnalysisControlsVisible(true);
  SectionRankingReportLabel->hide();
  ContingencyTagLabel->hide();
  // An option 1 report leaves two part choices behind; the next request starts with the six
  // steady-state ones.
  if (partCount_ < 6) SetPartItems(SteadyStateItems());
}

}  // namespace velcor::network
