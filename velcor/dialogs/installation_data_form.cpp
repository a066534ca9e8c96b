/*
 * Shows the cables of one execution window as a list, one line per record of the cable table in
 * Window.GeneralData, and turns clicks, keys and menu choices into changes of that record. A click
 * is first widened by the selection mode, then copied into the record, drawn, and reflected in the
 * buttons, in that order. Line n must stand for the nth table offset, since filling and selecting
 * match them by row. InstallationView chooses between the installation page and the load page,
 * which share the list. Code that changes the list's selection blocks its signals, so that the
 * click handling does not start again.
 */
#include "velcor/dialogs/installation_data_form.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "platform/ui/caption_fit.h"
#include "platform/ui/help_key.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/cable_symbols.h"
#include "velcor/dialogs/column_heading_label.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/dialogs/installation_data_lines.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

// Serves as the height of a line and as the height the layout pictures are scaled to; changing it
// keeps the two in step.
constexpr int kLineHeight = 16;
// A role beyond Qt's own ones: the fill stores the picture under it and LineDelegate reads it back
// when painting.
constexpr int kPictureRole = Qt::UserRole + 1;

// Each heading has a twin with "Feeder" for "Cable". The label shows one and keeps the other as
// its tooltip, and the id column's toggle swaps them.
const QString kHeading1 = QStringLiteral("Cable              Circ.   Ph.              X                Y");
const QString kHeading1Feeder = QStringLiteral("Feeder            Circ.   Ph.              X                Y");
const QString kHeadingKest = QStringLiteral("Cable              Circ.   Ph.           Actual       Actual");
const QString kHeadingKestFeeder = QStringLiteral("Feeder            Circ.   Ph.           Actual       Actual");

// The picture of a layout letter; an empty one for any other letter.
QPixmap LayoutPicture(const QString& layout, int cablesPerDuct) {
  // Letters are compared in lower case, so "S" and "s" give the same picture. For "s" the symbol
  // has variants for 2, 4 and 6 cables in a duct; any other number, 3 for instance, falls back to
  // variant 1.
  const QString letter = layout.toLower();
  QPixmap picture;
  if (letter == QStringLiteral("s"))
    picture = CableSymbol(QStringLiteral("SINGLEPHASE_SYMBOL"),
                          cablesPerDuct == 2 || cablesPerDuct == 4 || cablesPerDuct == 6 ? cablesPerDuct : 1);
  else if (letter == QStringLiteral("t"))
    picture = CableSymbol(QStringLiteral("TREFOIL_SYMBOL"));
  else if (letter == QStringLiteral("3"))
    picture = CableSymbol(QStringLiteral("THREEPHASE_SYMBOL"));
  else if (letter == QStringLiteral("c"))
    picture = CableSymbol(QStringLiteral("PIPECRADLED_SYMBOL"));
  else if (letter == QStringLiteral("p"))
    picture = CableSymbol(QStringLiteral("PIPETRIANGULAR_SYMBOL"));
  else if (letter == QStringLiteral("d"))
    picture = CableSymbol(QStringLiteral("DUCTSINTREFOIL_SYMBOL"));
  // A null pixmap is returned as it is, without scaling; the delegate takes it as a line without a
  // picture.
  return picture.isNull() ? picture : picture.scaledToHeight(kLineHeight, Qt::SmoothTransformation);
}

// Draws a line: the background, the picture right-aligned 9 pixels inside, then the text.
class LineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Replaces the standard painting altogether, so the selection colours have to be chosen here.
  // The text is drawn last and over the whole line, so it lies above the picture where they meet.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    // A line that never had a picture set gives an empty variant, which converts to a null pixmap.
    // For a line ending at pixel 299 and a picture 20 wide, the left edge is 299 - 9 - 20 = 270.
    const QPixmap picture = index.data(kPictureRole).value<QPixmap>();
    if (!picture.isNull())
      painter->drawPixmap(option.rect.right() - 9 - picture.width(), option.rect.top(), picture);
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width still follows the text, while the height is fixed. The list is told that its lines
    // are uniform, so all of them must report the same height.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
  }
};

HeadingColumn Left(LineColumn column) { return {column.first, column.width, Qt::AlignLeft}; }
// Numbers are centred: a heading wider than its number stays clear of its neighbours.
HeadingColumn Centred(LineColumn column) { return {column.first, column.width, Qt::AlignHCenter}; }
const HeadingColumn kPictureHeading{kPictureColumn, 0, Qt::AlignRight};

// A control whose place stays taken while it is hidden.
void KeepPlaceWhenHidden(QWidget& widget) {
  // sizePolicy() returns a copy; the changed policy has no effect until it is set again.
  QSizePolicy policy = widget.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget.setSizePolicy(policy);
}

QListWidget* LineList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A fixed-pitch font, because each line is a single string whose columns fall under one another
  // only if every character has the same width.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(12);
  list->setFont(font);
  list->setUniformItemSizes(true);
  // setItemDelegate does not take ownership; the list is made the delegate's parent so that it is
  // deleted together with the list.
  list->setItemDelegate(new LineDelegate(list));
  return list;
}
QLabel* LinkLabel(QWidget* parent, const char* name, const QString& text) {
  QLabel* label = NamedLabel(parent, name, text);
  label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  return label;
}

}  // namespace

core::WiredService<InstallationDataNeighbours>& InstallationDataNeighboursService() {
  // A static local: the whole program shares one service object, created on the first call.
  static core::WiredService<InstallationDataNeighbours> service("installation data window neighbours");
  return service;
}

// The execution window is the Qt parent. It deletes this form along with itself, and Existing
// finds the form among its children. The handlers are connected last because they need the
// controls to exist.
TInstallationDataForm::TInstallationDataForm(execwindow::TExecutionForm& window)
    : QWidget(&window, Qt::Tool | Qt::WindowStaysOnTopHint), Window(window) {
  setObjectName(QStringLiteral("InstallationDataForm"));
  platform::ui::SetHelpContext(*this, core::help::kInstallationDataWindow);
  setWindowTitle(BaseCaption());
  setToolTip(QString());
  resize(358, 400);
  CreateControls();
  ConnectHandlers();
}

// Returns the window's one form, making it on the first request. The new form is not kept in any
// variable, as its parent owns it; the painter is told of it here only when the form is created.
TInstallationDataForm& TInstallationDataForm::Of(execwindow::TExecutionForm& window) {
  if (TInstallationDataForm* form = Existing(window)) return *form;
  auto* form = new TInstallationDataForm(window);
  if (window.Painter) window.Painter->SetInstallationDataOpen(true);
  return *form;
}

TInstallationDataForm* TInstallationDataForm::Existing(execwindow::TExecutionForm& window) {
  // The search stops at direct children, so a form belonging to another window nested inside this
  // one is not mistaken for its own.
  return window.findChild<TInstallationDataForm*>(QString(), Qt::FindDirectChildrenOnly);
}

void TInstallationDataForm::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);

  // The list first: the headings stand over its columns.
  ListBox = LineList(this, "ListBox");
  using namespace line_columns;
  // Each heading is tied to the list and to the columns it covers. Without a parent argument it
  // belongs to the form; the heat source headings pass their panel, so that they hide together
  // with it.
  const auto heading = [this](const char* name, const QString& text, const QListWidget& list,
                              std::vector<HeadingColumn> columns, QWidget* parent = nullptr) -> QLabel* {
    auto* label = new ColumnHeadingLabel(text, list, std::move(columns), parent ? parent : this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
  };
  const std::vector<HeadingColumn> lineStart = {Left(kId), Left(kCircuit), Left(kPhase)};
  // The headings that reach over the value columns extend the same three starting columns, which
  // keeps them and the second heading line aligned.
  std::vector<HeadingColumn> values = lineStart;
  values.insert(values.end(), {Centred(kFirstValue), Centred(kSecondValue)});
  HeadingLabel1 = heading("HeadingLabel1", kHeading1, *ListBox, values);
  HeadingLabel1->setToolTip(kHeading1Feeder);
  HeadingKest = heading("HeadingKest", kHeadingKest, *ListBox, values);
  HeadingKest->setToolTip(kHeadingKestFeeder);
  HeadingKest->hide();
  HeadingLabel2 = heading("HeadingLabel2", QStringLiteral("    id.                 no.    id.  "), *ListBox, lineStart);
  HeadingLabel3 = heading("HeadingLabel3", QString(), *ListBox,
                          {Left(kId), Left(kCircuit), Left(kLoadId), Left(kLoadStatus), Left(kLoadFactor)});
  HeadingLabel3->hide();
  ResultsTempLabel = heading("ResultsTempLabel", QStringLiteral("Temp."), *ListBox, {Centred(kFirstValue)});
  ResultsAmpacityLabel = heading("ResultsAmpacityLabel", QStringLiteral("Ampacity"), *ListBox, {Centred(kSecondValue)});
  ResultsTempLabel->hide();
  ResultsAmpacityLabel->hide();
  // Both unit pairs are created over the same columns; ShowValueHeadings later shows the pair that
  // fits the unit system, or none in results mode.
  XFeetLabel = heading("XFeetLabel", QStringLiteral("(feet)"), *ListBox, {Centred(kFirstValue)});
  YFeetLabel = heading("YFeetLabel", QStringLiteral("(feet)"), *ListBox, {Centred(kSecondValue)});
  XMeterLabel = heading("XMeterLabel", QStringLiteral("(m)"), *ListBox, {Centred(kFirstValue)});
  YMeterLabel = heading("YMeterLabel", QStringLiteral("(m)"), *ListBox, {Centred(kSecondValue)});
  CTLabel1 = heading("CTLabel1", QStringLiteral("Cond."), *ListBox, {Centred(kThirdValue)});
  CTLabel2 = heading("CTLabel2", QStringLiteral("Temp."), *ListBox, {Centred(kThirdValue)});
  CTLabel3 = heading("CTLabel3", QString(), *ListBox, {Centred(kThirdValue)});
  CircuitLabel1 = heading("CircuitLabel1", QStringLiteral("Circuit"), *ListBox, {kPictureHeading});
  CircuitLabel2 = heading("CircuitLabel2", QStringLiteral("Layout"), *ListBox, {kPictureHeading});
  // Each heading line is one cell the width of the list; its labels lie over one another.
  auto* headings = new QGridLayout;
  headings->setSpacing(0);
  for (QLabel* label : {HeadingLabel1, HeadingKest, HeadingLabel3, CTLabel1, CircuitLabel1})
    headings->addWidget(label, 0, 0);
  for (QLabel* label : {HeadingLabel2, XFeetLabel, XMeterLabel, ResultsTempLabel, YFeetLabel, YMeterLabel,
                        ResultsAmpacityLabel, CTLabel2, CTLabel3, CircuitLabel2})
    headings->addWidget(label, 1, 0);
  layout->addLayout(headings);

  // The policy also works as the menu's switch: results mode and the focused heat source list set
  // it to NoContextMenu, and UpdateColumnHeadings turns it on again.
  ListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(ListBox, 1);

  HeatSourcePanel = new QWidget(this);
  HeatSourcePanel->setObjectName(QStringLiteral("HeatSourcePanel"));
  auto* heat = new QVBoxLayout(HeatSourcePanel);
  heat->setContentsMargins(0, 0, 0, 0);
  HeatSourceListBox = LineList(HeatSourcePanel, "HeatSourceListBox");
  const HeadingColumn kind = Left(kHeatKind);
  HeatSourceHeadingLabel1 = heading(
      "HeatSourceHeadingLabel1",
      QStringLiteral("Temp. or       Intensity           X              Y            Diameter            Layout"),
      *HeatSourceListBox,
      {kind, Centred(kHeatIntensity), Centred(kHeatX), Centred(kHeatY), Centred(kHeatDiameter), kPictureHeading},
      HeatSourcePanel);
  HeatSubTitleImperialLabel =
      heading("HeatSubTitleImperialLabel",
              QStringLiteral("Heat W/M                         (feet)        (feet)            (inch)"),
              *HeatSourceListBox, {kind, Centred(kHeatX), Centred(kHeatY), Centred(kHeatDiameter)}, HeatSourcePanel);
  HeatSubTitleMeterLabel =
      heading("HeatSubTitleMeterLabel",
              QStringLiteral("Heat W/M                        (meter)      (meter)         (meter)"),
              *HeatSourceListBox, {kind, Centred(kHeatX), Centred(kHeatY), Centred(kHeatDiameter)}, HeatSourcePanel);
  HeatSourceAssignHeadingLabel1 = heading(
      "HeatSourceAssignHeadingLabel1",
      QStringLiteral("Temp. or       Heat source id              Source status         Scale factor"),
      *HeatSourceListBox, {kind, Left(kHeatSourceId), Left(kHeatStatus), Left(kHeatFactor)}, HeatSourcePanel);
  HeatSourceAssignHeadingLabel2 =
      heading("HeatSourceAssignHeadingLabel2", QStringLiteral("Heat W/M"), *HeatSourceListBox, {kind}, HeatSourcePanel);
  HeatSourceAssignHeadingLabel1->hide();
  HeatSourceAssignHeadingLabel2->hide();
  // Tall enough for one line, 16 + 6 = 22 pixels, because FillHeatSourceList puts a single line
  // into it.
  HeatSourceListBox->setFixedHeight(kLineHeight + 6);
  // The casts give the braced list one element type; with mixed pointer types the loop could not
  // deduce it.
  for (QWidget* widget : {static_cast<QWidget*>(HeatSourceHeadingLabel1), static_cast<QWidget*>(HeatSubTitleImperialLabel),
                          static_cast<QWidget*>(HeatSubTitleMeterLabel),
                          static_cast<QWidget*>(HeatSourceAssignHeadingLabel1),
                          static_cast<QWidget*>(HeatSourceAssignHeadingLabel2),
                          static_cast<QWidget*>(HeatSourceListBox)})
    heat->addWidget(widget);
  HeatSourcePanel->hide();
  layout->addWidget(HeatSourcePanel);

  auto* toggles = new QGridLayout;
  SelectAllButton = NamedButton(this, "SelectAllButton", QStringLiteral("&Select All"));
  FeederIdCableIdToggleButton = new QToolButton(this);
  FeederIdCableIdToggleButton->setObjectName(QStringLiteral("FeederIdCableIdToggleButton"));
  CondTempLoadFactorToggleButton = new QToolButton(this);
  CondTempLoadFactorToggleButton->setObjectName(QStringLiteral("CondTempLoadFactorToggleButton"));
  // The four "<col>" texts are only fillers until UpdateColumnHeadings and ShowValueHeadings write
  // the names of the columns.
  VisibleColumnLabel1 = LinkLabel(this, "VisibleColumnLabel1", QStringLiteral("<col>"));
  HideColumnLabel1 = NamedLabel(this, "HideColumnLabel1", QStringLiteral("-> <col>"));
  VisibleColumnLabel2 = LinkLabel(this, "VisibleColumnLabel2", QStringLiteral("<col>"));
  HideColumnLabel2 = NamedLabel(this, "HideColumnLabel2", QStringLiteral("-> <col>"));
  toggles->addWidget(SelectAllButton, 0, 0, 2, 1);
  toggles->addWidget(FeederIdCableIdToggleButton, 0, 1);
  toggles->addWidget(VisibleColumnLabel1, 0, 2);
  toggles->addWidget(HideColumnLabel1, 0, 3);
  toggles->addWidget(CondTempLoadFactorToggleButton, 1, 1);
  toggles->addWidget(VisibleColumnLabel2, 1, 2);
  toggles->addWidget(HideColumnLabel2, 1, 3);
  layout->addLayout(toggles);

  auto* reference = new QHBoxLayout;
  SetUpButton = NamedButton(this, "SetUpButton", QStringLiteral("Se&tup new... "));
  ManualReferenceCctRB = new QRadioButton(QStringLiteral("Manual"), this);
  ManualReferenceCctRB->setObjectName(QStringLiteral("ManualReferenceCctRB"));
  ManualReferenceCctRB->setToolTip(QStringLiteral("Set manually the reference circuit"));
  // Only the starting state: UpdateReferenceControls sets both buttons from the record's flag.
  ManualReferenceCctRB->setChecked(true);
  AutomaticReferenceCctRB = new QRadioButton(QStringLiteral("Automatic"), this);
  AutomaticReferenceCctRB->setObjectName(QStringLiteral("AutomaticReferenceCctRB"));
  AutomaticReferenceCctRB->setToolTip(
      QStringLiteral("Program find automatically the reference circuit during calculation"));
  ReferenceButton = NamedButton(this, "ReferenceButton", QStringLiteral("Set as the &reference circuit"));
  for (QWidget* widget : {static_cast<QWidget*>(SetUpButton), static_cast<QWidget*>(ManualReferenceCctRB),
                          static_cast<QWidget*>(AutomaticReferenceCctRB), static_cast<QWidget*>(ReferenceButton)})
    reference->addWidget(widget);
  layout->addLayout(reference);

  // The hottest-cable legend takes the beacon legend's place in results mode.
  auto* legend = new QGridLayout;
  BeaconLabel = NamedLabel(this, "BeaconLabel", QStringLiteral("b = beacon cable"));
  FixedCircuitLabel = NamedLabel(this, "FixedCircuitLabel", QStringLiteral("A = fixed amp. circuit"));
  ReferenceCircuitLabel = NamedLabel(this, "ReferenceCircuitLabel", QStringLiteral("r  = reference circuit"));
  HottestCableLabel = NamedLabel(this, "HottestCableLabel", QStringLiteral("h = hottest cable"));
  HottestCableLabel->hide();
  InstallationToggleButton = new QToolButton(this);
  InstallationToggleButton->setObjectName(QStringLiteral("InstallationToggleButton"));
  InstallationToggleLabel = LinkLabel(this, "InstallationToggleLabel", QStringLiteral("Go to Assign Loads (Transients)"));
  // The tooltip also stores the caption: the load page changes the label's text, and UpdateButtons
  // copies it back from here on the installation page.
  InstallationToggleLabel->setToolTip(QStringLiteral("Go to Assign Loads (Transients)"));
  legend->addWidget(HottestCableLabel, 0, 0, Qt::AlignLeft);
  legend->addWidget(BeaconLabel, 0, 0, Qt::AlignLeft);
  int place = 1;
  for (QWidget* widget : {static_cast<QWidget*>(FixedCircuitLabel), static_cast<QWidget*>(ReferenceCircuitLabel),
                          static_cast<QWidget*>(InstallationToggleButton), static_cast<QWidget*>(InstallationToggleLabel)})
    legend->addWidget(widget, 0, place++);
  // After the loop `place` is 5, so column 4, the one of the toggle label, takes the spare width
  // and the legends stay close together.
  legend->setColumnStretch(place - 1, 1);
  layout->addLayout(legend);

  // The assign button stands at the place of Edit; each button keeps its place
  // while others hide (results, loads, heat source): none moves under the pointer.
  auto* buttons = new QGridLayout;
  EditButton = NamedButton(this, "EditButton", QStringLiteral("&Edit..."));
  AssignLoadToCableButton = NamedButton(this, "AssignLoadToCableButton", QStringLiteral("&Assign load to cable..."));
  // Kept as the button's normal caption; ListEntered restores the text from it after the heat
  // source list has changed it.
  AssignLoadToCableButton->setToolTip(QStringLiteral("&Assign load to cable..."));
  AssignLoadToCableButton->hide();
  AddButton = NamedButton(this, "AddButton", QStringLiteral("&Add..."));
  DeleteButton = NamedButton(this, "DeleteButton", QStringLiteral("&Delete"));
  DuctbankButton = NamedButton(this, "DuctbankButton", QStringLiteral("D&uctbank Installation"));
  CloseButton = NamedButton(this, "CloseButton", QStringLiteral("&Close"));
  buttons->addWidget(EditButton, 0, 0, Qt::AlignLeft);
  buttons->addWidget(AssignLoadToCableButton, 0, 0, Qt::AlignLeft);
  int column = 1;
  for (QPushButton* button : {AddButton, DeleteButton, DuctbankButton, CloseButton})
    buttons->addWidget(button, 0, column++);
  layout->addLayout(buttons);
  // The assign button is left out because it shares the cell of Edit, whose place is already kept.
  for (QWidget* widget : std::initializer_list<QWidget*>{
           SelectAllButton, FeederIdCableIdToggleButton, CondTempLoadFactorToggleButton, VisibleColumnLabel1,
           HideColumnLabel1, VisibleColumnLabel2, HideColumnLabel2, SetUpButton, ManualReferenceCctRB,
           AutomaticReferenceCctRB, ReferenceButton, HottestCableLabel, BeaconLabel, FixedCircuitLabel,
           ReferenceCircuitLabel, InstallationToggleButton, InstallationToggleLabel, EditButton, AddButton,
           DeleteButton, DuctbankButton})
    KeepPlaceWhenHidden(*widget);

  InstallationPopupMenu = new QMenu(this);
  InstallationPopupMenu->setObjectName(QStringLiteral("InstallationPopupMenu"));
  const auto item = [this](const char* name, const QString& text) {
    QAction* action = InstallationPopupMenu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  Changecircuitnumerotation = item("Changecircuitnumerotation", QStringLiteral("C&hange circuit numbering and phasing..."));
  SortInstallationByCircuitAndPhase =
      item("SortInstallationByCircuitAndPhase", QStringLiteral("Sort installation by circuit and phase"));
  GetSteadyStateTemperature =
      item("GetSteadyStateTemperature", QStringLiteral("Use database Max. Steady-State Cond. Temperature..."));
  GetMaxTransientCondTemperature =
      item("GetMaxTransientCondTemperature", QStringLiteral("Use database Max. Transient Cond. Temperature..."));
  InstallationPopupMenu->addSeparator();
  SetAsTheBeaconCable = item("SetAsTheBeaconCable", QStringLiteral("Set as the &beacon cable"));
  RemoveBeaconCable = item("RemoveBeaconCable", QStringLiteral("Re&move beacon cable"));
  InstallationPopupMenu->addSeparator();
  // The order must match SelectionMode. The index of an item is cast to the mode, both when the
  // item is chosen and when the check marks are set, so a new mode has to be added at the same
  // position in both.
  const char* modeNames[] = {"ManualSelection", "CableSelection", "CircuitSelection",
                             "XSelection",      "YSelection",     "LayoutSelection"};
  const QString modeTexts[] = {QStringLiteral("&Normal Selection"), QStringLiteral("&Cable Selection"),
                               QStringLiteral("Ci&rcuit Selection"), QStringLiteral("&X Selection"),
                               QStringLiteral("&Y Selection"),       QStringLiteral("&Layout Selection")};
  for (int i = 0; i < 6; ++i) {
    SelectionModeItems[i] = item(modeNames[i], modeTexts[i]);
    SelectionModeItems[i]->setCheckable(true);
  }
  SelectionModeItems.front()->setChecked(true);  // Normal
}

void TInstallationDataForm::ConnectHandlers() {
  // The signal comes for changes made by code too. Code that selects lines therefore blocks it
  // first and calls ListBoxClick itself where the full handling is wanted.
  connect(ListBox, &QListWidget::itemSelectionChanged, this, [this] {
    if (ListBox->signalsBlocked()) return;
    ListBoxClick();
  });
  connect(ListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (ListBox->contextMenuPolicy() != Qt::CustomContextMenu) return;
    // The items' states are worked out just before the menu shows, so nothing else has to keep
    // them up to date. The position arrives in viewport coordinates and is mapped from there.
    PopupMenuOpening();
    InstallationPopupMenu->popup(ListBox->viewport()->mapToGlobal(at));
  });
  // A double click edits the placement, but in results mode it opens the design data of the
  // focused cable instead. On the load page it does nothing.
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] {
    if (!InstallationView) return;
    if (IsResultsMode()) {
      const int row = FocusedRow();
      if (row < 0) return;
      const QVariantList table = execution::CableTableOf(Window.GeneralData);
      Window.EditCableDesignData(
          core::ItemAsText(execution::CableFieldAt(table, row * kCableFieldCount, cable::IdCab)),
          row * kCableFieldCount);
    } else {
      EditButtonClick();
    }
  });
  connect(HeatSourceListBox, &QListWidget::itemDoubleClicked, this, [this] {
    if (!InstallationView) return;
    InstallationDataNeighboursService()->EditHeatSource(Window);
    FillHeatSourceList();
    HeatSourceListBox->setFocus();
  });
  // Focus and key events arrive at the list itself, mouse events at its viewport; the shift-click
  // can be caught only with a filter on the viewport as well.
  ListBox->installEventFilter(this);
  HeatSourceListBox->installEventFilter(this);
  ListBox->viewport()->installEventFilter(this);
  // The underlined label is a link: a click on it switches views as the button does.
  InstallationToggleLabel->setCursor(Qt::PointingHandCursor);
  InstallationToggleLabel->installEventFilter(this);
  connect(SelectAllButton, &QPushButton::clicked, this, &TInstallationDataForm::SelectAllButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TInstallationDataForm::CloseButtonClick);
  connect(FeederIdCableIdToggleButton, &QToolButton::clicked, this,
          &TInstallationDataForm::FeederIdCableIdToggleButtonClick);
  connect(CondTempLoadFactorToggleButton, &QToolButton::clicked, this,
          &TInstallationDataForm::CondTempLoadFactorToggleButtonClick);
  connect(InstallationToggleButton, &QToolButton::clicked, this, &TInstallationDataForm::InstallationToggleButtonClick);
  connect(ReferenceButton, &QPushButton::clicked, this, &TInstallationDataForm::ReferenceButtonClick);
  connect(ManualReferenceCctRB, &QRadioButton::clicked, this, &TInstallationDataForm::ManualReferenceCctRBClick);
  connect(AutomaticReferenceCctRB, &QRadioButton::clicked, this, &TInstallationDataForm::AutomaticReferenceCctRBClick);
  connect(SetUpButton, &QPushButton::clicked, this, [this] { SetUpButtonClick(true); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddButtonClick(true); });
  connect(EditButton, &QPushButton::clicked, this, &TInstallationDataForm::EditButtonClick);
  connect(DeleteButton, &QPushButton::clicked, this, &TInstallationDataForm::DeleteButtonClick);
  connect(DuctbankButton, &QPushButton::clicked, this, [this] { DuctbankButtonClick(true); });
  connect(AssignLoadToCableButton, &QPushButton::clicked, this, &TInstallationDataForm::AssignLoadToCableButtonClick);
  connect(Changecircuitnumerotation, &QAction::triggered, this, &TInstallationDataForm::ChangecircuitnumerotationClick);
  connect(SortInstallationByCircuitAndPhase, &QAction::triggered, this,
          &TInstallationDataForm::SortInstallationByCircuitAndPhaseClick);
  connect(GetSteadyStateTemperature, &QAction::triggered, this, &TInstallationDataForm::GetSteadyStateTemperatureClick);
  connect(GetMaxTransientCondTemperature, &QAction::triggered, this,
          &TInstallationDataForm::GetMaxTransientCondTemperatureClick);
  connect(SetAsTheBeaconCable, &QAction::triggered, this, &TInstallationDataForm::SetAsTheBeaconCableClick);
  connect(RemoveBeaconCable, &QAction::triggered, this, &TInstallationDataForm::RemoveBeaconCableClick);
  // `i` is captured by value, so each item keeps its own mode after the loop has moved on.
  for (int i = 0; i < 6; ++i)
    connect(SelectionModeItems[i], &QAction::triggered, this,
            [this, i] { SetSelectionMode(static_cast<SelectionMode>(i)); });
}

bool TInstallationDataForm::IsResultsMode() const { return Window.ShowResults; }

bool TInstallationDataForm::IsDuctbankStandard() const {
  return Window.IsDuctbankButtonDown() && Window.IsStandardDuctbank();
}

// Collected once per fill, so that all lines of one pass are written with the same units, columns
// and view.
CableLineContext TInstallationDataForm::LineContext() const {
  CableLineContext context;
  // The load page comes before the results: while it is shown, the lines carry loads even if the
  // window has results.
  context.view = !InstallationView ? InstallationView::AssignLoads
                 : IsResultsMode() ? InstallationView::Results
                                   : InstallationView::Installation;
  context.feederIdColumn = FeederIdColumn;
  context.loadFactorColumn = LoadFactorColumn;
  context.unequallyLoaded = Window.IsUnequallyLoadedChecked();
  context.autoReferenceFlag = Read(Window.GeneralData, general::AutoRefCircuitFlag);
  context.multipleDuctbankMode = Window.IsMultipleDuctbankButtonDown();
  context.meterToFoot = core::MeterToFootFactor();
  context.hottestTemperature = Window.GetHottestTemperature();
  context.currentGivenTransient = Window.IsCurrentGivenTransientOption();
  // The server's dynamic-rating method 1003 scales by the event's own factor.
  constexpr int kEventScaleFactorMethod = 1003;
  // The service is asked for its method only when the engine kind matches, as the second half of
  // the condition is skipped otherwise.
  context.useSecondScaleFactor =
      core::CurrentEngineKind() == core::EngineKind::Oracle &&
      InstallationDataNeighboursService()->DynamicRatingSimulationMethod() == kEventScaleFactorMethod;
  context.isOffLine = [](const QString& loadId) {
    return InstallationDataNeighboursService()->IsLoadOffLine(loadId);
  };
  return context;
}

// The line with the keyboard focus, or -1 when there is none. It is not the same as a selected
// line: with extended selection the focused line can be unselected.
int TInstallationDataForm::FocusedRow() const { return ListBox->currentRow(); }

// With `rebuild` the lines are created anew and take their selection from the record. Without it
// only texts, and pictures if asked for, are written, and the list's selection stays. A fill in
// place suits changed values, not added cables: with 5 lines and 7 cables it stops after the
// fifth.
void TInstallationDataForm::FillCableList(bool rebuild) {
  if (Window.Painter && Window.Painter->IsRefreshingList()) {
    // The painter placed cables itself: its copies are the newer ones.
    Window.GeneralData = Window.Painter->GeneralData;
    Window.DuctPositions = Window.Painter->DuctPositions;
    Window.SetDuctCount(Window.Painter->CountCables());
  }
  if (InstallationView) {
    HottestCableLabel->setVisible(IsResultsMode());
    ShowValueHeadings(IsResultsMode());
    FillHeatSourceList();
  }
  // Holds until the method ends. Clearing the list and selecting lines would otherwise run
  // ListBoxClick in the middle, which would copy a half-built selection over the one in the
  // record.
  const QSignalBlocker blocker(ListBox);
  if (rebuild) {
    ListBox->clear();
    EditButton->setEnabled(false);
    DeleteButton->setEnabled(false);
    // New lines have no picture yet, so a rebuild must write the symbols whether or not a caller
    // asked for them.
    RefreshLayoutSymbols = true;
  }
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  SelectAllButton->setEnabled(!offsets.isEmpty());
  const CableLineContext context = LineContext();
  // Remembers which headings these lines were written for; UpdateColumnHeadings compares it with
  // the current mode to see whether they must be written again.
  LinesShowResults = context.view == InstallationView::Results;
  for (int row = 0; row < offsets.size(); ++row) {
    const int offset = offsets.at(row);
    // An item constructed with the list as its parent appends itself, so the new lines come in
    // table order.
    QListWidgetItem* line = rebuild ? new QListWidgetItem(ListBox) : ListBox->item(row);
    if (!line) break;  // a fill in place never adds lines
    line->setText(CableLine(table, offset, context));
    if (RefreshLayoutSymbols)
      line->setData(kPictureRole,
                    LayoutPicture(core::ItemAsText(table.at(offset + cable::Layout)),
                                  core::ItemAsInteger(table.at(offset + cable::CablesPerPhase))));
    if (rebuild) line->setSelected(core::ItemAsInteger(table.at(offset + cable::Selected)) == 1);
    // Edit was disabled by a rebuild. On the installation page the first selected line switches it
    // on through UpdateButtons, and the test spares the remaining lines that call.
    if (line->isSelected() && !EditButton->isEnabled()) UpdateButtons();
  }
  // The request holds for one fill. Later fills in place leave the pictures alone until a caller
  // sets the flag again.
  RefreshLayoutSymbols = false;
  Window.DrawingArea->Invalidate();
}

// The panel follows the window's heat source button. While it is hidden the method stops early,
// and the line is written when the panel is next shown.
void TInstallationDataForm::FillHeatSourceList() {
  const bool visible = Window.HeatSourceSpeedButton->isChecked();
  HeatSourcePanel->setVisible(visible);
  if (!visible) return;
  const bool metric = core::IsMetricUnits();
  HeatSourceHeadingLabel1->setVisible(InstallationView);
  HeatSubTitleMeterLabel->setVisible(InstallationView && metric);
  HeatSubTitleImperialLabel->setVisible(InstallationView && !metric);
  HeatSourceAssignHeadingLabel1->setVisible(!InstallationView);
  HeatSourceAssignHeadingLabel2->setVisible(!InstallationView);
  // Read before clear(), which deletes the item. The new line gets the old state, so refilling
  // does not lose the user's selection.
  const bool wasSelected = HeatSourceListBox->count() > 0 && HeatSourceListBox->item(0)->isSelected();
  const QString text = HeatSourceLine(
      Window.GeneralData, {!InstallationView, core::MeterToFootFactor(), core::MeterToInchFactor()});
  HeatSourceListBox->clear();
  auto* line = new QListWidgetItem(text, HeatSourceListBox);
  if (InstallationView) line->setData(kPictureRole, CableSymbol(QStringLiteral("HEATSRC_SYMBOL")).scaledToHeight(kLineHeight));
  line->setSelected(wasSelected);
}

// Works in two passes: the first sets captions by calculation mode, the second decides what is
// visible. Results come last in effect, since they hide the third column whatever the first pass
// has shown.
void TInstallationDataForm::ShowValueHeadings(bool results) {
  const bool temperatureMode = Window.Temperature->isChecked();
  if (LoadFactorColumn) {
    VisibleColumnLabel2->setText(QStringLiteral("Load factor"));
    HideColumnLabel2->setText(QStringLiteral("-> ") +
                              (temperatureMode ? QStringLiteral("Cond. Current") : QStringLiteral("Cond. Temp.")));
  } else if (temperatureMode) {
    // CTLabel2 and CTLabel3 share one grid cell, so whenever one is shown the other must be hidden
    // or their texts would overlap.
    CTLabel2->hide();
    CTLabel3->setText(QStringLiteral("Current (A)"));
    CTLabel3->show();
    VisibleColumnLabel2->setText(QStringLiteral("Cond. Current"));
    HideColumnLabel2->setText(QStringLiteral("-> Load factor"));
  } else {
    // The text is written again because the load factor toggle uses the same label for "Factor".
    CTLabel2->setText(QStringLiteral("Temp."));
    CTLabel2->show();
    CTLabel3->hide();
    VisibleColumnLabel2->setText(QStringLiteral("Cond. Temp."));
    HideColumnLabel2->setText(QStringLiteral("-> Load factor"));
  }
  // A results line has no third value: no heading over an empty column.
  CTLabel1->setVisible(!results);
  if (results) {
    CTLabel2->hide();
    CTLabel3->hide();
  } else if (LoadFactorColumn) {
    CTLabel2->show();
    CTLabel3->hide();
  }
  const bool metric = core::IsMetricUnits();
  XMeterLabel->setVisible(!results && metric);
  YMeterLabel->setVisible(!results && metric);
  XFeetLabel->setVisible(!results && !metric);
  YFeetLabel->setVisible(!results && !metric);
  HeadingKest->setVisible(results);
  HeadingLabel1->setVisible(!results);
  ResultsTempLabel->setVisible(results);
  ResultsAmpacityLabel->setVisible(results);
}

// The left label of each pair names the column now shown, the right one the column a toggle would
// bring. On the load page the method ends after the id pair, as the rest belongs to the
// installation page.
void TInstallationDataForm::UpdateColumnHeadings() {
  VisibleColumnLabel1->setText(FeederIdColumn ? QStringLiteral("Feeder Id") : QStringLiteral("Cable Id"));
  HideColumnLabel1->setText(QStringLiteral("-> ") + (FeederIdColumn ? QStringLiteral("Cable Id") : QStringLiteral("Feeder Id")));
  if (!InstallationView) return;
  UpdateLegend();
  const bool results = IsResultsMode();
  // Comes before the refill. FillCableList calls ShowValueHeadings but not this method, and it
  // updates LinesShowResults, so the refill happens once and cannot loop.
  ShowValueHeadings(results);
  // Lines written before the results came (or went) are written again under the new headings.
  if (ListBox->count() > 0 && LinesShowResults != results) FillCableList(false);
  for (QWidget* widget : {static_cast<QWidget*>(SetUpButton), static_cast<QWidget*>(EditButton),
                          static_cast<QWidget*>(AddButton), static_cast<QWidget*>(DeleteButton)})
    widget->setVisible(!results);
  // Results are for reading only: the controls that change the installation are put away.
  // UpdateButtons is not called in this branch, so it cannot switch them on again.
  if (results) {
    ReferenceButton->setEnabled(false);
    InstallationToggleButton->hide();
    InstallationToggleLabel->hide();
    DuctbankButton->hide();
    ListBox->setContextMenuPolicy(Qt::NoContextMenu);
  } else {
    ListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    UpdateButtons();
  }
}

// The duct bank button needs a standard ductbank and no results. The reference and fixed-circuit
// legends appear only with unequal loading.
void TInstallationDataForm::UpdateLegend() {
  const bool results = IsResultsMode();
  if (Window.IsDuctbankButtonDown()) {
    const bool standard = Window.IsStandardDuctbank();
    DuctbankButton->setVisible(standard && !results);
    BeaconLabel->setVisible(!standard);
  } else {
    DuctbankButton->hide();
    BeaconLabel->setVisible(!results);
  }
  const bool unequal = Window.IsUnequallyLoadedChecked();
  ReferenceCircuitLabel->setVisible(unequal);
  FixedCircuitLabel->setVisible(unequal);
}

void TInstallationDataForm::UpdateButtons() {
  // The count comes from the record, not from the list. A changed selection must therefore be
  // copied there first, as ListBoxClick does through RedrawSelection, or the buttons would follow
  // the previous one.
  const int selected = Window.SelectedCableCount();
  if (!InstallationView) {
    InstallationToggleButton->show();
    InstallationToggleLabel->show();
    InstallationToggleLabel->setText(QStringLiteral("Go to Installation"));
    AssignLoadToCableButton->setEnabled(selected > 0);
    return;
  }
  // The way to the load page is offered only with transient analysis checked and a transient
  // option above 0 chosen, and never over results.
  const bool toggle = !IsResultsMode() && Window.TransientAnalysis->isChecked() &&
                      Read(Window.GeneralData, general::TransientOption) > 0;
  InstallationToggleButton->setVisible(toggle);
  InstallationToggleLabel->setVisible(toggle);
  if (toggle) InstallationToggleLabel->setText(InstallationToggleLabel->toolTip());
  EditButton->setEnabled(selected > 0);
  // For cables in air the configuration decides instead of the selection: nothing can be added,
  // and deleting depends on the code alone. Code 3 or 81 allows it even with no line selected,
  // code 5 does not.
  if (Window.IsCablesInAirButtonDown()) {
    const int code = Window.GetInAirConfiguration();
    AddButton->setEnabled(false);
    DeleteButton->setEnabled(code == 1 || code == 3 || code == 10 || code >= 81);
  } else {
    AddButton->setEnabled(true);
    DeleteButton->setEnabled(selected > 0);
  }
  UpdateReferenceControls();
}

// Shows the record's choice between manual and automatic reference, and enables the reference
// button when the selection points to exactly one candidate.
void TInstallationDataForm::UpdateReferenceControls() {
  const bool unequal = Window.IsUnequallyLoadedChecked();
  int m = 0;
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  for (int row = 0; row < ListBox->count() && row < offsets.size(); ++row) {
    if (!ListBox->item(row)->isSelected()) continue;
    // Under unequal loading a cable with RefFrac 9.0 counts double, which is enough to disable the
    // button by itself: one such line gives m = 2, one ordinary line gives m = 1.
    m += unequal && core::ItemAsFloat(table.at(offsets.at(row) + cable::RefFrac)) == 9.0 ? 2 : 1;
  }
  {
    // The buttons are only brought in line with the record here; blocking their signals keeps this
    // from passing for a new choice.
    const QSignalBlocker manual(ManualReferenceCctRB);
    const QSignalBlocker automatic(AutomaticReferenceCctRB);
    const bool automaticSet = Read(Window.GeneralData, general::AutoRefCircuitFlag) != 0;
    AutomaticReferenceCctRB->setChecked(automaticSet);
    ManualReferenceCctRB->setChecked(!automaticSet);
  }
  ManualReferenceCctRB->setEnabled(unequal);
  AutomaticReferenceCctRB->setEnabled(unequal);
  // Must follow the block above, since isChecked() is meaningful only after the record's flag has
  // been copied to the buttons.
  ReferenceButton->setEnabled(m == 1 && unequal && ManualReferenceCctRB->isChecked());
}

// Does nothing on the installation page, where the title and headings are set elsewhere. On the
// load page it also rewrites the lines, so callers need no fill of their own.
void TInstallationDataForm::UpdateAssignLoadsHeadings() {
  if (InstallationView) return;
  const QString id = FeederIdColumn ? QStringLiteral("Feeder            Circ.") : QStringLiteral("Cable              Circ.");
  QString heading = id + QStringLiteral("      Load id.             Cable status");
  if (Window.IsCurrentGivenTransientOption()) heading += QStringLiteral("        Scale factor");
  HeadingLabel3->setText(heading);
  static const QString kOptionNames[] = {
      QStringLiteral("Solve for Ampacity given Time & Temperature"),
      QStringLiteral("Solve for Temperature given Time & Ampacity "),
      QStringLiteral("Solve for Time given Ampacity & Time"),
      QStringLiteral("Solve for Ampacity as a function of Temperature"),
      QStringLiteral("Solve for Ampacity as a function of Time"),
      QStringLiteral("Solve for Temperature as a function of Time")};
  const int option = Read(Window.GeneralData, general::TransientOption);
  // The options count from 1 and the array from 0, so option 3 takes entry 2. A value outside 1 to
  // 6 leaves the title as it was.
  if (option >= 1 && option <= 6) setWindowTitle(kOptionNames[option - 1]);
  RewriteWithPaintSuspended(false);
}

// The fill ends by invalidating the drawing, and suspending the painting keeps that from being
// drawn halfway. The two calls must stay paired: a return between them would leave the window
// without painting.
void TInstallationDataForm::RewriteWithPaintSuspended(bool rebuild) {
  Window.DisablePaint();
  FillCableList(rebuild);
  Window.EnablePaint();
}

// What the load page hides. Controls added to the installation page belong here too, or they would
// stay visible among the loads.
QList<QWidget*> InstallationOnlyControls(TInstallationDataForm& f) {
  return {f.HeadingLabel1, f.HeadingLabel2, f.XFeetLabel, f.YFeetLabel, f.XMeterLabel, f.YMeterLabel,
          f.HeadingKest, f.ResultsTempLabel, f.ResultsAmpacityLabel, f.CTLabel1, f.CTLabel2, f.CTLabel3,
          f.CircuitLabel1, f.CircuitLabel2, f.BeaconLabel, f.FixedCircuitLabel, f.ReferenceCircuitLabel,
          f.HottestCableLabel, f.ManualReferenceCctRB, f.AutomaticReferenceCctRB,
          f.FeederIdCableIdToggleButton, f.CondTempLoadFactorToggleButton, f.VisibleColumnLabel1,
          f.HideColumnLabel1, f.VisibleColumnLabel2, f.HideColumnLabel2, f.SetUpButton, f.EditButton,
          f.AddButton, f.DeleteButton, f.DuctbankButton, f.ReferenceButton};
}

void TInstallationDataForm::ShowAssignLoadsPage() {
  // Asked before anything is hidden, because hiding a focused control moves the focus and the
  // answer would change.
  const bool heatActive = IsHeatSourceListActive();
  if (!InstallationView) {
    // ListBoxClick would cut the selection down to the focused cable's circuit, as this page works
    // in circuit mode. It is skipped when all cables are selected, so that "Select All" survives a
    // change of page.
    if (Window.SelectedCableCount() < Window.CableCount()) ListBoxClick();
    return;
  }
  // Set before the updates below, each of which reads it to decide what to show.
  InstallationView = false;
  for (QWidget* widget : InstallationOnlyControls(*this)) widget->hide();
  HeadingLabel3->show();
  AssignLoadToCableButton->show();
  // Kept for the return to the installation page. The early exit above protects it: a second call
  // would otherwise save the circuit mode in place of the user's.
  SavedMode = Mode;
  for (int i = 0; i < 6; ++i) SelectionModeItems[i]->setChecked(i == int(SelectionMode::Circuit));
  // Assigned directly and not through SetSelectionMode, which would apply the circuit to the list
  // at once, even with all cables selected.
  Mode = SelectionMode::Circuit;
  FillHeatSourceList();
  UpdateButtons();
  UpdateColumnHeadings();
  UpdateAssignLoadsHeadings();
  if (Window.SelectedCableCount() < Window.CableCount()) ListBoxClick();
  (heatActive ? HeatSourceListBox : ListBox)->setFocus();
}

void TInstallationDataForm::ShowInstallationPage() {
  if (InstallationView) return;
  const bool heatActive = IsHeatSourceListActive();
  InstallationView = true;
  AssignLoadToCableButton->hide();
  HeadingLabel3->hide();
  // Shorter than the list of hidden controls: the unit, result and legend labels, the third
  // column's lower headings and the duct bank button depend on the current state, and
  // UpdateColumnHeadings shows those that apply.
  for (QWidget* widget : {static_cast<QWidget*>(HeadingLabel1), static_cast<QWidget*>(HeadingLabel2),
                          static_cast<QWidget*>(CTLabel1), static_cast<QWidget*>(CircuitLabel1),
                          static_cast<QWidget*>(CircuitLabel2), static_cast<QWidget*>(ManualReferenceCctRB),
                          static_cast<QWidget*>(AutomaticReferenceCctRB),
                          static_cast<QWidget*>(FeederIdCableIdToggleButton),
                          static_cast<QWidget*>(CondTempLoadFactorToggleButton),
                          static_cast<QWidget*>(VisibleColumnLabel1), static_cast<QWidget*>(HideColumnLabel1),
                          static_cast<QWidget*>(VisibleColumnLabel2), static_cast<QWidget*>(HideColumnLabel2),
                          static_cast<QWidget*>(SetUpButton), static_cast<QWidget*>(EditButton),
                          static_cast<QWidget*>(AddButton), static_cast<QWidget*>(DeleteButton),
                          static_cast<QWidget*>(ReferenceButton)})
    widget->show();
  FillHeatSourceList();
  SelectAllButton->show();
  UpdateColumnHeadings();
  setWindowTitle(BaseCaption());
  Mode = SavedMode;
  for (int i = 0; i < 6; ++i) SelectionModeItems[i]->setChecked(i == int(Mode));
  // The lines still hold loads at this point. Their text depends on the page, so they are written
  // again, in place, and the selection is kept.
  RewriteWithPaintSuspended(false);
  (heatActive ? HeatSourceListBox : ListBox)->setFocus();
}

void TInstallationDataForm::InstallationToggleButtonClick() {
  if (InstallationView)
    ShowAssignLoadsPage();
  else
    ShowInstallationPage();
}

// Fills the list only if it is empty, so showing the window again keeps its lines. With nothing
// selected it picks the first cable, which gives the buttons something to act on.
void TInstallationDataForm::ShowWindow() {
  if (ListBox->count() == 0) FillCableList(true);
  show();
  if (ListBox->count() > 0 && ListBox->selectedItems().isEmpty()) {
    {
      // Both calls would emit the selection signal before the record is updated; the click
      // handling is run once, below, after both sides agree.
      const QSignalBlocker blocker(ListBox);
      ListBox->setCurrentRow(0);
      ListBox->item(0)->setSelected(true);
    }
    QVariantList table = execution::CableTableOf(Window.GeneralData);
    // The first cable's record starts at index 0, so the field number alone is its place. `table`
    // is a copy, and the change counts only once it is stored back.
    table[cable::Selected] = 1;
    Window.GeneralData[general::CableTable] = table;
    ListBoxClick();
  }
  UpdateColumnHeadings();
  ListBox->setFocus();
}

// Changes the list alone and ignores a row outside it. The blocked signal means that nothing is
// copied to the record, so the caller has to keep the two in agreement.
void TInstallationDataForm::SetLineSelected(int row, bool selected) {
  if (row < 0 || row >= ListBox->count()) return;
  const QSignalBlocker blocker(ListBox);
  ListBox->item(row)->setSelected(selected);
}

// Overwrites the Selected field with 1 or 0 for each row that both the list and the table have;
// cables beyond the last line keep their value.
void TInstallationDataForm::CopySelectionToRecord() {
  QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  for (int row = 0; row < offsets.size() && row < ListBox->count(); ++row)
    table[offsets.at(row) + cable::Selected] = ListBox->item(row)->isSelected() ? 1 : 0;
  Window.GeneralData[general::CableTable] = table;
}

// Also called directly, not just for clicks: a new mode, a change of page and the first showing
// use it to apply the selection completely.
void TInstallationDataForm::ListBoxClick() {
  const int focused = FocusedRow();
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  // In normal mode the lines stay as the user chose them. In the others the focused line is the
  // model: if it belongs to circuit 2, every cable of circuit 2 is selected and all others are
  // deselected.
  if (Mode != SelectionMode::Normal && focused >= 0 && focused < offsets.size()) {
    const int model = offsets.at(focused);
    const auto same = [&](int offset) {
      switch (Mode) {
        case SelectionMode::Cable:
          return core::ItemAsText(table.at(offset + cable::IdCab)) == core::ItemAsText(table.at(model + cable::IdCab));
        case SelectionMode::Circuit:
          return core::ItemAsInteger(table.at(offset + cable::Circuit)) ==
                 core::ItemAsInteger(table.at(model + cable::Circuit));
        case SelectionMode::X:
        case SelectionMode::Y: {
          const int field = Mode == SelectionMode::X ? cable::XL : cable::YL;
          // Compared as float, so that tiny differences left by calculations do not separate
          // cables in one row: 1.2 and 1.2000000001 become the same value.
          return static_cast<float>(core::ItemAsFloat(table.at(offset + field))) ==
                 static_cast<float>(core::ItemAsFloat(table.at(model + field)));
        }
        case SelectionMode::Layout:
          return core::ItemAsText(table.at(offset + cable::Layout)) == core::ItemAsText(table.at(model + cable::Layout));
        // Cannot be reached, as normal mode is excluded above; it is listed so that the switch
        // names every mode.
        case SelectionMode::Normal:
          break;
      }
      return false;
    };
    const QSignalBlocker blocker(ListBox);
    for (int row = 0; row < offsets.size() && row < ListBox->count(); ++row)
      ListBox->item(row)->setSelected(same(offsets.at(row)));
  }
  RedrawSelection();
  UpdateButtons();
}

void TInstallationDataForm::RedrawSelection() {
  // Copied first, since the drawing and the layers that follow have to see the new selection.
  CopySelectionToRecord();
  if (Window.Painter) {
    Window.RedrawCablesThroughPainter();
    SelectLayersOfSelectedCables();
  } else {
    Window.DrawingArea->Invalidate();
  }
}

// Indexed by the mode's number, in the order of the menu items. The empty first entry only fills
// the place of normal mode, which uses the bare caption.
void TInstallationDataForm::SetModeCaption() {
  static const QString kModeNames[] = {QString(),
                                       QStringLiteral("(Cable Selection)"),
                                       QStringLiteral("(Circuit Selection)"),
                                       QStringLiteral("(X Selection)"),
                                       QStringLiteral("(Y Selection)"),
                                       QStringLiteral("(Layout Selection)")};
  setWindowTitle(Mode == SelectionMode::Normal ? BaseCaption()
                                               : BaseCaption() + QStringLiteral(" ") + kModeNames[int(Mode)]);
}

void TInstallationDataForm::SetSelectionMode(SelectionMode mode) {
  Mode = mode;
  // The menu items form no exclusive group, so the others are unchecked by hand. It also checks
  // the chosen item again, which Qt unchecks when the user picks the mode already in use.
  for (int i = 0; i < 6; ++i) SelectionModeItems[i]->setChecked(i == int(mode));
  // Going back to normal mode leaves the selection alone; the other modes apply to it at once.
  if (mode != SelectionMode::Normal) ListBoxClick();
  // On the load page the title names the transient option and must not be replaced by the mode.
  if (InstallationView) SetModeCaption();
}

void TInstallationDataForm::PopupMenuOpening() {
  if (IsDuctbankStandard()) {
    SetAsTheBeaconCable->setEnabled(false);
    RemoveBeaconCable->setEnabled(false);
  } else {
    // Only one cable can be made the beacon, so the item needs exactly one selected. Removing is
    // possible as soon as any cable in the table is marked, selected or not.
    SetAsTheBeaconCable->setEnabled(Window.SelectedCableCount() == 1);
    bool beacon = false;
    const QVariantList table = execution::CableTableOf(Window.GeneralData);
    for (const int offset : execution::CableOffsets(table))
      beacon = beacon || core::ItemAsInteger(table.at(offset + cable::Beacon)) == 1;
    RemoveBeaconCable->setEnabled(beacon);
  }
  const bool empty = ListBox->count() == 0;
  // The load page works by circuit, so there only that mode can be picked; on an empty list none
  // can.
  for (int i = 0; i < 6; ++i)
    SelectionModeItems[i]->setEnabled(!empty && (InstallationView || i == int(SelectionMode::Circuit)));
  Changecircuitnumerotation->setEnabled(!empty && InstallationView && Window.SelectedCableCount() > 0);
  SortInstallationByCircuitAndPhase->setEnabled(!empty && InstallationView);
  GetSteadyStateTemperature->setEnabled(true);
  GetMaxTransientCondTemperature->setEnabled(true);
}

// Selects the lines and the cables separately, with signals blocked. Through ListBoxClick the
// selection mode would reduce the result to the cables that match the focused one.
void TInstallationDataForm::SelectAllButtonClick() {
  {
    const QSignalBlocker blocker(ListBox);
    ListBox->selectAll();
  }
  Window.SelectAllCables();
  UpdateButtons();
}

void TInstallationDataForm::CloseButtonClick() { close(); }

// The window is only hidden, not deleted, so Of and Existing find it later with its lines and
// settings.
void TInstallationDataForm::closeEvent(QCloseEvent* event) {
  event->accept();
  hide();
  using execwindow::CompanionWindow;
  execwindow::ExecutionWindowCompanions& companions = *execwindow::ExecutionWindowCompanionsService();
  // If the report window is shown it is noted in HiddenByResize, at most once. Otherwise the
  // execution windows are arranged anew, unless the multiple installation window is still open.
  if (companions.IsCompanionShown(Window, CompanionWindow::TransientResults)) {
    // The report window comes back with this one.
    if (!Window.HiddenByResize.contains(CompanionWindow::TransientResults))
      Window.HiddenByResize.append(CompanionWindow::TransientResults);
  } else if (!companions.IsCompanionShown(Window, CompanionWindow::MultipleInstallation)) {
    InstallationDataNeighboursService()->ArrangeExecutionWindowsAfterClose(Window);
  }
  // Closed by the user: a later restore does not bring it back.
  Window.HiddenByResize.removeAll(CompanionWindow::InstallationData);
}

void TInstallationDataForm::FeederIdCableIdToggleButtonClick() {
  FeederIdColumn = !FeederIdColumn;
  // Both labels are swapped although only one is visible, so they agree when results come or go.
  // Caption and tooltip change places, and a second toggle restores them.
  for (QLabel* label : {HeadingLabel1, HeadingKest}) {
    const QString caption = label->text();
    label->setText(label->toolTip());
    label->setToolTip(caption);
  }
  UpdateColumnHeadings();
  // Each branch writes the lines just once, since UpdateAssignLoadsHeadings already includes a
  // fill.
  if (!InstallationView)
    UpdateAssignLoadsHeadings();
  else
    RewriteWithPaintSuspended(false);
  Window.ReportFollowsCables();
  ListBox->setFocus();
}

void TInstallationDataForm::CondTempLoadFactorToggleButtonClick() {
  LoadFactorColumn = !LoadFactorColumn;
  CTLabel1->show();
  if (LoadFactorColumn) {
    CTLabel1->setText(QStringLiteral("Load"));
    CTLabel2->setText(QStringLiteral("Factor"));
    CTLabel2->show();
    CTLabel3->hide();
  } else {
    // Only the upper heading is reset here; the lower one depends on the calculation mode, and
    // UpdateColumnHeadings sets it through ShowValueHeadings.
    CTLabel1->setText(QStringLiteral("Cond."));
  }
  UpdateColumnHeadings();
  RewriteWithPaintSuspended(false);
  ListBox->setFocus();
}

// Marks the layers in which the selected lines have cables. It reads the list's selection, not the
// record's, and does nothing outside multiple ductbank mode.
void TInstallationDataForm::SelectLayersOfSelectedCables() {
  if (!Window.IsMultipleDuctbankButtonDown()) return;
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  bool first = true;
  for (int row = 0; row < offsets.size() && row < ListBox->count(); ++row) {
    const int layer = core::ItemAsInteger(table.at(offsets.at(row) + cable::LayerIndex));
    if (!ListBox->item(row)->isSelected() || layer == -1) continue;
    // The old marks are dropped only when the first placed cable turns up. If all selected cables
    // have layer index -1, the marked layer stays, and EditSelectedCables can use it as the target
    // for them.
    if (first) Window.DeselectAllLayers(false);
    first = false;
    Window.SelectLayer(layer, false);
  }
  Window.DrawingArea->Invalidate();
}

// The reverse of SelectLayersOfSelectedCables. A single cable without a layer is enough to leave
// the whole cable selection as it is.
void TInstallationDataForm::SelectCablesOfSelectedLayers(bool repaint) {
  if (!Window.IsMultipleDuctbankButtonDown()) return;
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  bool unplaced = false;
  for (const int offset : offsets) unplaced = unplaced || core::ItemAsInteger(table.at(offset + cable::LayerIndex)) == -1;
  if (!unplaced) {
    Window.DeselectAllCables(false);
    const QVariantList layers = Read(Window.GeneralData, general::LayerTable);
    for (int row = 0; row < offsets.size(); ++row) {
      const int layer = core::ItemAsInteger(table.at(offsets.at(row) + cable::LayerIndex));
      const int item = layer * kLayerItemCount + 14;
      // No layer index is -1 at this point, so the position is not negative on that account; the
      // size test covers a cable that names a layer beyond the end of the table.
      if (item < layers.size() && core::ItemAsInteger(layers.at(item)) == 1) Window.SelectCable(row);
    }
  }
  if (repaint) Window.DrawingArea->Invalidate();
}

// Undoes HeatSourceListEntered when the focus returns to the cables. What is not restored here,
// such as the legend, the setup button and the context menu, comes back through
// UpdateColumnHeadings.
void TInstallationDataForm::ListEntered() {
  SelectAllButton->show();
  if (InstallationView) {
    for (QWidget* widget : {static_cast<QWidget*>(FeederIdCableIdToggleButton),
                            static_cast<QWidget*>(CondTempLoadFactorToggleButton),
                            static_cast<QWidget*>(VisibleColumnLabel1), static_cast<QWidget*>(HideColumnLabel1),
                            static_cast<QWidget*>(VisibleColumnLabel2), static_cast<QWidget*>(HideColumnLabel2),
                            static_cast<QWidget*>(ReferenceButton)})
      widget->show();
  } else {
    AssignLoadToCableButton->setText(AssignLoadToCableButton->toolTip());
    AssignLoadToCableButton->setFixedWidth(platform::ui::CaptionWidth(*AssignLoadToCableButton, 121));
    ReferenceButton->hide();
  }
  UpdateColumnHeadings();
}

void TInstallationDataForm::HeatSourceListEntered() {
  if (!InstallationView) {
    AssignLoadToCableButton->setText(QStringLiteral("&Assign load to heat source..."));
    AssignLoadToCableButton->setFixedWidth(platform::ui::CaptionWidth(*AssignLoadToCableButton, 146));
  }
  // These act on cables and mean nothing for the heat source. All of them keep their place while
  // hidden, so moving between the lists does not shift the layout.
  for (QWidget* widget : {static_cast<QWidget*>(SelectAllButton), static_cast<QWidget*>(ReferenceButton),
                          static_cast<QWidget*>(SetUpButton), static_cast<QWidget*>(FeederIdCableIdToggleButton),
                          static_cast<QWidget*>(CondTempLoadFactorToggleButton),
                          static_cast<QWidget*>(VisibleColumnLabel1), static_cast<QWidget*>(HideColumnLabel1),
                          static_cast<QWidget*>(VisibleColumnLabel2), static_cast<QWidget*>(HideColumnLabel2),
                          static_cast<QWidget*>(BeaconLabel), static_cast<QWidget*>(FixedCircuitLabel),
                          static_cast<QWidget*>(ReferenceCircuitLabel), static_cast<QWidget*>(HottestCableLabel),
                          static_cast<QWidget*>(DuctbankButton)})
    widget->hide();
  AddButton->setEnabled(false);
  ListBox->setContextMenuPolicy(Qt::NoContextMenu);
}

// A true result consumes the event. Focus changes and the shift-click are only observed and go on
// to the control, which still needs them for its own work.
bool TInstallationDataForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == ListBox) ListEntered();
    if (watched == HeatSourceListBox) HeatSourceListEntered();
  } else if (watched == ListBox && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Alt must be the only modifier. The event is consumed because the list would otherwise also
    // move its focused line.
    if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      ListBoxKeyDown(key);
      return true;
    }
  } else if (watched == InstallationToggleLabel && event->type() == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      InstallationToggleButtonClick();
      return true;
    }
  } else if (watched == ListBox->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // On the installation page, releasing the left button with Shift held opens the edit. The list
    // extended the selection when the button was pressed, so the edit sees the whole range.
    if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::ShiftModifier && InstallationView)
      EditButtonClick();
  } else if (event->type() == QEvent::Wheel && (watched == ListBox || watched == HeatSourceListBox)) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    bool handled = false;
    // The wheel goes to the execution window instead of scrolling the list, and the event ends
    // here whatever `handled` reports.
    Window.FormMouseWheel(wheel->angleDelta().y(), handled);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Expects only the up or down arrow, which eventFilter has checked; any other key would count as
// down.
void TInstallationDataForm::ListBoxKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_Up)
    MoveCircuitUp();
  else
    MoveCircuitDown();
}

}  // namespace velcor::dialogs
