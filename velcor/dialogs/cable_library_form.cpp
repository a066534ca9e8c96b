/*
 * Runs the modal dialog that gives the marked cables of an execution window a cable from the
 * library, together with their position and circuit options. exec() calls FormShow, which saves
 * the window's cable table, axes and layers or ducts and then fills the list. A click in the list
 * writes a trial placement straight into the window's GeneralData and repaints it. OK checks the
 * entries, applies them once more as final and compares the result with the saved table, while
 * Cancel puts the saved values back. The window has to be set before exec(), and LayoutLetter and
 * SingleCoreMode must fit the marked cables, as they decide what is listed.
 */
#include "velcor/dialogs/cable_library_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <algorithm>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/ui/check_when_left.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/cable_library_neighbours.h"
#include "velcor/dialogs/cable_list_pictures.h"
#include "velcor/dialogs/cable_placement_rules.h"
#include "velcor/dialogs/cable_symbols.h"
#include "velcor/dialogs/ducts_in_trefoil_help.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/cable_library_window.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// A static inside the function is built on the first call, so callers in other files do not depend
// on the order in which globals are initialized.
core::WiredService<CableLibraryNeighbours>& CableLibraryNeighboursService() {
  static core::WiredService<CableLibraryNeighbours> service("CableLibraryNeighbours");
  return service;
}

namespace {

// The execution window's drawing enables OK while every cable lies in its box.
class LibraryOkLink : public execwindow::CableLibraryWindow {
 public:
  // The link holds a reference, so the form has to outlive it; CableLibraryForm keeps both for the
  // whole run of the program.
  explicit LibraryOkLink(TCableLibraryForm& form) : form_(form) {}
  bool IsShown() override { return form_.isVisible(); }
  void SetOkEnabled(bool enabled) override { form_.OkButton->setEnabled(enabled); }

 private:
  TCableLibraryForm& form_;
};

}  // namespace

// The form is made on the first call and then reused, so its controls keep their state from one
// run to the next unless FormShow resets them. The link is wired only when nothing else has been,
// which leaves a link wired earlier in place.
TCableLibraryForm& CableLibraryForm() {
  static TCableLibraryForm* form = new TCableLibraryForm;
  static LibraryOkLink link(*form);
  if (!execwindow::CableLibraryWindowService().IsWired()) execwindow::CableLibraryWindowService().Wire(&link);
  return *form;
}

namespace {

const QString kNoCableChange = QStringLiteral("<No cable change>");

void Warn(const QString& text) { platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, text); }
void Fail(const QString& text) { platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, text); }

// The list picture of a library cable by its kind.
QString PictureOf(const QVariantList& record) {
  // The installation is tested before the number of conductors, so a pipe type cable gets a pipe
  // picture however many conductors its record gives.
  if (Read(record, design::Install) == 1)
    return Read(record, design::PipConfi) == 1 ? QStringLiteral("CABPIPETRIANGULAR") : QStringLiteral("CABPIPECRADLED");
  if (Read(record, design::NumbCon) == 3)
    return Read(record, design::CondCon) == 6 ? QStringLiteral("CABSECTORSHAPED") : QStringLiteral("CABTHREEPHASE");
  return QStringLiteral("CABONEPHASE");
}

QLineEdit* NumberEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setMaximumWidth(80);
  return edit;
}

}  // namespace

// The controls must exist before ConnectHandlers uses their pointers. CableRecord starts as a new
// record, so that the pipe type tests in CableListBoxClick have one to read before a library cable
// has been found.
TCableLibraryForm::TCableLibraryForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Cable Library"));
  setToolTip(QStringLiteral("Cable Library"));
  CableRecord = core::NewCableRecord();
  CreateControls();
  ConnectHandlers();
}

// The stacked widget numbers its pages in the order they are added. That order has to agree with
// the page constants that FormShow, MoreButtonClick and ValidateEntries use.
void TCableLibraryForm::CreateControls() {
  auto* main = new QVBoxLayout(this);
  CableListBox = new QListWidget(this);
  // The custom policy makes the list send customContextMenuRequested, and mouse tracking makes it
  // send itemEntered without a pressed button; ConnectHandlers relies on both.
  CableListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  CableListBox->setMouseTracking(true);
  CableListBox->setIconSize(QSize(16, 16));
  main->addWidget(CableListBox);
  CableTitlePanel = new QLabel(this);
  CableTitlePanel->setStyleSheet(QStringLiteral("color: blue"));
  main->addWidget(CableTitlePanel);
  CableImage = new platform::ui::CanvasWidget(this);
  main->addWidget(CableImage);

  FilterPopupMenu = new QMenu(this);
  // The view items are checkable but belong to no action group, so ChooseView has to keep a single
  // one ticked.
  const auto view = [this](const char* text) {
    QAction* item = FilterPopupMenu->addAction(QString::fromLatin1(text));
    item->setCheckable(true);
    return item;
  };
  ViewAll = view("View &All Type's");
  ViewPipeTypes = view("View &Pipe Type's");
  ViewLPOF = view("View &LPOF Type's");
  ViewConcentricNeutrals = view("View &Concentric Neutral Type's");
  ViewXLPE = view("View &Extruded Type's");
  ViewOthers = view("View &Other Type's");
  FilterPopupMenu->addSeparator();
  PercentageofDuctFill = FilterPopupMenu->addAction(QStringLiteral("Percentage of &Duct Fill..."));
  FilterPopupMenu->addSeparator();
  RefreshCableList = FilterPopupMenu->addAction(QStringLiteral("&Resynchronize"));
  RefreshCableList->setShortcut(QKeySequence(Qt::Key_F5));

  Notebook = new QStackedWidget(this);
  main->addWidget(Notebook);

  // Page 0: one cable.
  auto* one = new QWidget(Notebook);
  auto* oneGrid = new QGridLayout(one);
  RelativeCoordRB = new QRadioButton(QStringLiteral("Relative coordinate"), one);
  AbsoluteCoordRB = new QRadioButton(QStringLiteral("Absolute coordinate"), one);
  CableCoordLabel = new QLabel(QStringLiteral("Absolute (X,Y) cable coordinate:"), one);
  CableCoordLabel->setToolTip(QStringLiteral("Relative (X,Y) cable coordinate:"));
  XEdit = NumberEdit(one);
  YEdit = NumberEdit(one);
  auto* unit3 = new QLabel(one);
  PhaseCB = new QComboBox(one);
  Label7 = new QLabel(QStringLiteral("Circ. Layout"), one);
  LayoutCB2 = new QComboBox(one);
  EnterDuctDimensionButton = new QPushButton(QStringLiteral("Duct dimensions..."), one);
  DuctsInTrefoilImage = new QLabel(one);
  DuctsInTrefoilImage->setPixmap(DuctsInTrefoilHelpPicture());
  MoreButton1 = new QPushButton(QStringLiteral("&More..."), one);
  oneGrid->addWidget(RelativeCoordRB, 0, 0);
  oneGrid->addWidget(AbsoluteCoordRB, 0, 1);
  oneGrid->addWidget(CableCoordLabel, 1, 0);
  oneGrid->addWidget(XEdit, 1, 1);
  oneGrid->addWidget(YEdit, 1, 2);
  oneGrid->addWidget(unit3, 1, 3);
  oneGrid->addWidget(new QLabel(QStringLiteral("Cable Phase Id:"), one), 2, 0);
  oneGrid->addWidget(PhaseCB, 2, 1);
  oneGrid->addWidget(Label7, 3, 0);
  oneGrid->addWidget(LayoutCB2, 3, 1);
  oneGrid->addWidget(EnterDuctDimensionButton, 4, 0);
  oneGrid->addWidget(DuctsInTrefoilImage, 4, 1);
  oneGrid->addWidget(MoreButton1, 5, 2);
  Notebook->addWidget(one);

  // Page 1: several cables.
  auto* many = new QWidget(Notebook);
  auto* manyGrid = new QGridLayout(many);
  TopLeftXEdit = NumberEdit(many);
  TopLeftYEdit = NumberEdit(many);
  HorDistanceEdit = NumberEdit(many);
  VerDistanceEdit = NumberEdit(many);
  ColumnCB = new QComboBox(many);
  RowCB = new QComboBox(many);
  auto* unit1 = new QLabel(many);
  auto* unit2 = new QLabel(many);
  MoreButton = new QPushButton(QStringLiteral("&More..."), many);
  manyGrid->addWidget(new QLabel(QStringLiteral("Most Top-Left cable position (X,Y):"), many), 0, 0);
  manyGrid->addWidget(TopLeftXEdit, 0, 1);
  manyGrid->addWidget(TopLeftYEdit, 0, 2);
  manyGrid->addWidget(unit1, 0, 3);
  manyGrid->addWidget(new QLabel(QStringLiteral("Horizontal and vertical distance\nbetween cables:"), many), 1, 0);
  manyGrid->addWidget(HorDistanceEdit, 1, 1);
  manyGrid->addWidget(VerDistanceEdit, 1, 2);
  manyGrid->addWidget(unit2, 1, 3);
  manyGrid->addWidget(new QLabel(QStringLiteral("Number of Column(s), Row(s):"), many), 2, 0);
  manyGrid->addWidget(ColumnCB, 2, 1);
  manyGrid->addWidget(RowCB, 2, 2);
  manyGrid->addWidget(MoreButton, 3, 2);
  Notebook->addWidget(many);
  // The texts of these labels are set in FormShow, since the unit system may differ from one
  // showing to the next.
  UnitLabels = {unit1, unit2, unit3};

  // Page 2: circuit options.
  auto* more = new QWidget(Notebook);
  auto* moreGrid = new QGridLayout(more);
  CTCheckBox = new QCheckBox(QStringLiteral("Conductor Temperature:"), more);
  CurrentCheckBox = new QCheckBox(QStringLiteral("Conductor Current:"), more);
  CTEdit = NumberEdit(more);
  LFCheckBox = new QCheckBox(QStringLiteral("Load Factor:"), more);
  LFEdit = NumberEdit(more);
  FixedAmpacityCB = new QCheckBox(QStringLiteral("Fixed ampacity circuits"), more);
  FeederCB = new QCheckBox(QStringLiteral("Feeder Id:"), more);
  FeederEdit = new QLineEdit(more);
  FeederEdit->setMaxLength(10);
  BackButton = new QPushButton(QStringLiteral("&Back..."), more);
  moreGrid->addWidget(CTCheckBox, 0, 0);
  // Both boxes share one grid cell and one edit. FormShow makes just one of them visible, so
  // CTEdit holds a temperature or a current accordingly.
  moreGrid->addWidget(CurrentCheckBox, 0, 0);
  moreGrid->addWidget(CTEdit, 0, 1);
  moreGrid->addWidget(LFCheckBox, 1, 0);
  moreGrid->addWidget(LFEdit, 1, 1);
  moreGrid->addWidget(FixedAmpacityCB, 2, 0);
  moreGrid->addWidget(FeederCB, 3, 0);
  moreGrid->addWidget(FeederEdit, 3, 1);
  moreGrid->addWidget(BackButton, 4, 1);
  Notebook->addWidget(more);

  auto* bottom = new QHBoxLayout;
  RefreshChangesCB = new QCheckBox(QStringLiteral("Refresh changes simultaneously"), this);
  RefreshChangesCB->setChecked(true);
  ChangeCoordCB = new QCheckBox(QStringLiteral("Change cables coordinates"), this);
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  bottom->addWidget(RefreshChangesCB);
  bottom->addWidget(ChangeCoordCB);
  bottom->addStretch();
  bottom->addWidget(OkButton);
  bottom->addWidget(CancelButton);
  main->addLayout(bottom);
}

// Most connections use clicked, textEdited, activated or triggered, which Qt does not send when
// code sets a text or a tick, so FormShow can preset the controls without running handlers. The
// list's currentRowChanged is different: it is also sent for changes made by code.
void TCableLibraryForm::ConnectHandlers() {
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  // Filling or clearing the list moves the current row. Without this guard each such move would
  // write a trial placement into the window.
  connect(CableListBox, &QListWidget::currentRowChanged, this, [this] {
    if (!Filling) CableListBoxClick();
  });
  connect(CableListBox, &QListWidget::itemDoubleClicked, this, [this] { OkButtonClick(); });
  // The menu's ticks and enabled items are brought up to date before it opens, because they depend
  // on the layout letter and on the kind of placement.
  connect(CableListBox, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    FilterPopupMenuPopup();
    FilterPopupMenu->popup(CableListBox->mapToGlobal(at));
  });
  connect(CableListBox, &QListWidget::itemEntered, this, [this] { CableListMouseOrKey(); });
  CableListBox->installEventFilter(this);
  for (QAction* item : {ViewAll, ViewPipeTypes, ViewLPOF, ViewConcentricNeutrals, ViewXLPE, ViewOthers})
    connect(item, &QAction::triggered, this, [this, item] { ViewClick(item); });
  connect(PercentageofDuctFill, &QAction::triggered, this, [this] { PercentageofDuctFillClick(); });
  connect(RefreshCableList, &QAction::triggered, this, [this] { RefreshCableListClick(); });
  connect(MoreButton, &QPushButton::clicked, this, [this] { MoreButtonClick(); });
  connect(MoreButton1, &QPushButton::clicked, this, [this] { MoreButtonClick(); });
  connect(BackButton, &QPushButton::clicked, this, [this] { BackButtonClick(); });
  // The edit follows its box, so a value can be typed only for an option that is ticked. CTEdit is
  // tied to two boxes, of which the user sees one.
  const auto toggles = [this](QCheckBox* box, QLineEdit* edit) {
    connect(box, &QCheckBox::clicked, this, [box, edit] {
      edit->setEnabled(box->isChecked());
      if (box->isChecked()) edit->setFocus();
    });
  };
  toggles(CTCheckBox, CTEdit);
  toggles(CurrentCheckBox, CTEdit);
  toggles(LFCheckBox, LFEdit);
  toggles(FeederCB, FeederEdit);
  // setText does not send textEdited, so replacing the text with its capitals does not call this
  // handler again.
  connect(FeederEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text != text.toUpper()) FeederEdit->setText(text.toUpper());
  });
  connect(FixedAmpacityCB, &QCheckBox::clicked, this, [this] { FixedAmpacityCBClick(); });
  connect(RefreshChangesCB, &QCheckBox::clicked, this, [this] {
    if (RefreshChangesCB->isChecked() && Window) {
      Window->RequestRescale();
      Window->FormPaint();
    }
  });
  connect(ChangeCoordCB, &QCheckBox::clicked, this, [this] { ChangeCoordCBClick(); });
  connect(RelativeCoordRB, &QRadioButton::clicked, this, [this] { RelativeCoordRBClick(); });
  connect(AbsoluteCoordRB, &QRadioButton::clicked, this, [this] { AbsoluteCoordRBClick(); });
  connect(RowCB, &QComboBox::activated, this, [this] { RowCBChange(); });
  connect(ColumnCB, &QComboBox::activated, this, [this] { ColumnCBChange(); });
  for (QLineEdit* edit : {XEdit, YEdit, TopLeftXEdit, TopLeftYEdit}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { PositionEditChange(edit); });
    core::CheckWhenLeft(edit, [this, edit] { return PositionEditExit(edit); });
  }
  for (QLineEdit* edit : {HorDistanceEdit, VerDistanceEdit})
    connect(edit, &QLineEdit::textEdited, this, [this] { SpacingEditChange(); });
  connect(CableImage, &platform::ui::CanvasWidget::Paint, this, [this] { PaintCableImage(); });
  connect(EnterDuctDimensionButton, &QPushButton::clicked, this, [this] { EnterDuctDimensionButtonClick(); });
  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); }, core::NumericKeyRule::RealsOnly);
  // FeederEdit is left out because a feeder id is text and may hold letters.
  for (QLineEdit* edit : {XEdit, YEdit, TopLeftXEdit, TopLeftYEdit, HorDistanceEdit, VerDistanceEdit, CTEdit, LFEdit})
    keys->Install(edit);
}

// The key press is only noticed here and then passed on, so the list still handles its arrow keys.
// The Window test comes first because refilling the list throws when no execution window is set.
bool TCableLibraryForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CableListBox && event->type() == QEvent::KeyPress && Window) CableListMouseOrKey();
  return QDialog::eventFilter(watched, event);
}

// Throws instead of returning null, so the methods that go through here need no test of their own.
// Code that can run before a window is set tests Window directly.
execwindow::TExecutionForm& TCableLibraryForm::Exec() const {
  if (!Window) throw core::ServiceNotWired("TCableLibraryForm execution window");
  return *Window;
}

bool TCableLibraryForm::IsInAir() const { return Exec().CabInAirSpeedButton->isChecked(); }
bool TCableLibraryForm::IsMultipleDuctbanks() const { return Exec().MultipleDuctbanksSpeedButton->isChecked(); }

// Cables dropped into the ducts of a standard duct bank, alone or as a layer.
bool TCableLibraryForm::IsStandardDuctbankPlacement() const {
  execwindow::TExecutionForm& w = Exec();
  // With multiple duct banks the selected layer decides; the window's own duct bank counts only
  // without them.
  if (IsMultipleDuctbanks()) return w.IsSelectedLayerStandardDuctbank();
  return w.HasDuctbank() && w.IsStandardDuctbank();
}

// An offset is the position of a cable's first item in the flat table, and adding a field number
// gives that field. The offsets keep table order, which matters to ApplyToCableTable, where the
// first one is treated differently on the one-cable page.
QList<int> TCableLibraryForm::SelectedOffsets(const QVariantList& table) const {
  QList<int> offsets;
  for (const int offset : execution::CableOffsets(table))
    if (core::ItemAsInteger(table.value(offset + cable::Selected)) != 0) offsets.append(offset);
  return offsets;
}

// Returns a blank id when no row is current and also for the no-change entry, whose stored id is a
// single space. Ids are padded to the key width, so they have to be trimmed before they are
// compared with LibraryIds or OversizeIds.
QString TCableLibraryForm::ChosenId() const {
  const int index = CableListBox->currentRow();
  if (index < 0 || index >= LibraryIds.size()) return core::LeftJustify(QString(), core::KeyWidth);
  return core::LeftJustify(LibraryIds.at(index), core::KeyWidth);
}

// The caption is set here because setChecked does not send clicked, so FixedAmpacityCBClick does
// not run. Unlike that handler, this one also asks for calculation mode 2 before it speaks of an
// ampacity.
void TCableLibraryForm::SetConductorTemperature(bool fixedAmpacity, double value) {
  FixedAmpacityCB->setChecked(fixedAmpacity);
  CTEdit->setText(QString::number(value, 'f', 2));
  const bool unequal = Window && core::ItemAsInteger(Window->GeneralData.value(general::ModeCalc)) == 2;
  CTCheckBox->setText(fixedAmpacity && unequal ? QStringLiteral("Circuit ampacity:")
                                               : QStringLiteral("Conductor temperature:"));
}

void TCableLibraryForm::SetLoadFactor(double value) { LFEdit->setText(QString::number(value, 'f', 2)); }

// Besides swapping the controls, the flag changes how a placement is applied: with it
// ApplyToCableTable places all marked cables instead of the first, and RestoreOnCancel clears the
// duct diameters.
void TCableLibraryForm::ShowTrefoilDuctControls(bool shown) {
  TrefoilDucts = shown;
  EnterDuctDimensionButton->setVisible(shown);
  DuctsInTrefoilImage->setVisible(shown);
  Label7->setVisible(!shown);
  LayoutCB2->setVisible(!shown);
}

// FormShow runs before the dialog opens, so an empty list ends the call after its message without
// the dialog appearing. RestoreOnCancel is still needed then, because FormShow has already
// switched the painter to library placement and left Filling set.
int TCableLibraryForm::exec() {
  FormShow();
  if (CableListBox->count() == 0) {
    RestoreOnCancel();
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

void TCableLibraryForm::FormShow() {
  execwindow::TExecutionForm& w = Exec();
  OkButton->setEnabled(true);
  CableListBox->setEnabled(true);
  CableImage->setFixedHeight(CableLibraryNeighboursService()->MainClientWidth() > 699 ? 155 : 105);
  // Stays set until the list is filled, so that rows selected by code do not place a cable. With
  // an empty list it remains set until RestoreOnCancel clears it.
  Filling = true;
  InAirSpacingRun = false;
  DuctDimensionsEntered = false;

  // Saved before any trial placement. RestoreOnCancel writes these values back, and OkButtonClick
  // measures the change against this table, since the live one already holds the trials.
  SavedCableTable = execution::CableTableOf(w.GeneralData);
  SavedAxisX = w.GeneralData.value(general::AxisX);
  SavedAxisY = w.GeneralData.value(general::AxisY);
  if (w.Painter) w.Painter->SetLibraryPlacement(true);
  // Either the layer table or the duct positions are saved, depending on the installation. The two
  // flags record which, so that Cancel does not write back a copy left from an earlier run.
  SavedLayers = IsMultipleDuctbanks();
  SavedDucts = !SavedLayers && w.HasDuctbank() && w.IsStandardDuctbank();
  if (SavedLayers) SavedLayerTable = w.GeneralData.value(general::LayerTable);
  if (SavedDucts) SavedDuctPositions = w.DuctPositions;
  // The caller chooses the page before exec(). It decides below between the setup for several
  // cables and for one, and the Back button returns to it.
  PageAtShow = Notebook->currentIndex();

  ChooseView(ViewAll);
  // All options start unticked, and an unticked option leaves the field in the cable table as it
  // is. The user therefore changes only what is ticked in this run.
  for (QCheckBox* box : {CurrentCheckBox, CTCheckBox, LFCheckBox, FeederCB}) box->setChecked(false);
  for (QLineEdit* edit : {CTEdit, LFEdit, FeederEdit}) edit->setEnabled(false);
  const bool temperatureMode = w.Temperature->isChecked();
  CurrentCheckBox->setVisible(temperatureMode);
  CTCheckBox->setVisible(!temperatureMode);
  UnitText = core::IsMetricUnits() ? QStringLiteral("m") : QStringLiteral("feet");
  for (QLabel* label : UnitLabels) label->setText(UnitText);

  const bool inAir = IsInAir();
  if (inAir) {
    // In air the list can be used only when all cables are marked. With 2 of 6 marked it is
    // disabled, and FormShow then makes no trial placement at its end; with 6 of 6 a position is
    // preset.
    if (w.SelectedCableCount() < w.CableCount()) CableListBox->setEnabled(false);
    else PresetInAirPosition();
  }
  // In air the load factor is hidden. Its box was unticked above, so ApplyCircuitOptions leaves
  // the stored load factors alone.
  LFCheckBox->setVisible(!inAir);
  LFEdit->setVisible(!inAir);

  if (PageAtShow == ManyCablesPage) {
    setWindowTitle(QStringLiteral("Cable Library (%1 cable(s) selected)").arg(CableCount));
    CTEdit->setText(QStringLiteral("0.0"));
    LFEdit->setText(QStringLiteral("0.0"));
    HorDistanceEdit->setText(QStringLiteral("0.0"));
    VerDistanceEdit->setText(QStringLiteral("0.0"));
    ChangeCoordCB->hide();
    // The edits are all enabled first and then narrowed, because the form is reused and may still
    // have some disabled from its last run. A selection along one axis keeps the other axis from
    // being typed.
    EnableGridEdits(true);
    TopLeftXEdit->setEnabled(SelectionMode != Selection::Y);
    TopLeftYEdit->setEnabled(SelectionMode != Selection::X);
    const int code = w.GetInAirConfiguration();
    if (SelectionMode != Selection::Normal || (inAir && code != 1 && code != 3 && code != 10))
      EnableGridEditsForSelection();
    ShowSelectionGeometry(true);
    FillRowColumnLists();
    // In a standard duct bank the ducts give the positions, so the dialog goes straight to the
    // circuit options and offers no way back to the position page.
    BackButton->setVisible(!IsStandardDuctbankPlacement());
    if (IsStandardDuctbankPlacement()) MoreButtonClick();
  } else {
    setWindowTitle(QStringLiteral("Cable Library"));
    ChangeCoordCB->hide();
    ShowOneCablePosition();
    BackButton->show();
    FillPhaseList();
    FillLayoutList();
  }
  CaptionAtShow = windowTitle();
  // The percentage is added to the stored caption as well: a fraction of 0.4 gives "(Duct fill at
  // 40%)". PercentageofDuctFillClick cuts the caption at the same words, so both texts must stay
  // alike.
  if (IsStandardDuctbankPlacement())
    CaptionAtShow += QStringLiteral(" (Duct fill at ") +
                     core::FormatNumber(CableLibraryNeighboursService()->DuctFillFraction() * 100, 0) +
                     QStringLiteral("%)");
  setWindowTitle(CaptionAtShow);

  FillCableList();
  if (CableListBox->count() > 0) {
    Filling = false;
    if (CableListBox->isEnabled()) CableListBoxClick();
    return;
  }
  // Reached only with a non-empty CommonCableId, since without one the no-change entry keeps the
  // list from being empty.
  if (SingleCoreMode) Fail(QStringLiteral("There's no cable found inside your Cable Library."));
  else if (ViewPipeTypes->isChecked()) Fail(QStringLiteral("There's no pipe type cable found inside your Cable Library."));
  else Fail(QStringLiteral("There's no three core cable found inside your Cable Library."));
}

// The ticks are set first and the menu rules applied after them, so for a pipe layout the pipe
// view wins even when another item was asked for.
void TCableLibraryForm::ChooseView(QAction* item) {
  for (QAction* view : {ViewAll, ViewPipeTypes, ViewLPOF, ViewConcentricNeutrals, ViewXLPE, ViewOthers})
    view->setChecked(view == item);
  FilterPopupMenuPopup();
}

// The layouts "c" and "p" allow only the pipe view, and other layouts exclude it. Window is tested
// before the duct bank, because that question throws without a window.
void TCableLibraryForm::FilterPopupMenuPopup() {
  RefreshCableList->setEnabled(CableLibraryNeighboursService()->IsSharedDatabaseMode());
  const bool pipe = LayoutLetter == QLatin1String("c") || LayoutLetter == QLatin1String("p");
  for (QAction* view : {ViewAll, ViewLPOF, ViewConcentricNeutrals, ViewXLPE, ViewOthers}) {
    view->setEnabled(!pipe);
    if (pipe) view->setChecked(false);
  }
  ViewPipeTypes->setEnabled(pipe);
  if (pipe) ViewPipeTypes->setChecked(true);
  PercentageofDuctFill->setEnabled(Window && IsStandardDuctbankPlacement());
}

// Rows and LibraryIds are filled side by side, so a row number is also the index of its id;
// ChosenId depends on this. The earlier value of Filling is put back at the end, because FormShow
// calls this with it already set.
void TCableLibraryForm::FillCableList() {
  const bool wasFilling = Filling;
  Filling = true;
  LibraryIds.clear();
  OversizeIds.clear();
  CableListBox->clear();
  // Without a common cable the first row lets the user change positions and options while each
  // cable keeps its own id.
  if (CommonCableId.isEmpty()) {
    CableListBox->addItem(kNoCableChange);
    LibraryIds.append(QStringLiteral(" "));
  }
  execwindow::TExecutionForm& w = Exec();
  const bool pipeLayout = LayoutLetter == QLatin1String("c") || LayoutLetter == QLatin1String("p");
  // Install 1, the pipe type, has no view of its own here, because the single-core branch below
  // tests it together with the pipe layout.
  const auto passesView = [this](int install) {
    return ViewAll->isChecked() || (ViewLPOF->isChecked() && install == 2) ||
           (ViewConcentricNeutrals->isChecked() && install == 3) || (ViewXLPE->isChecked() && install == 4) ||
           (ViewOthers->isChecked() && install == 5);
  };
  const bool ducts = IsStandardDuctbankPlacement();
  // Remains 0 when the layer or the duct bank gives no inside diameter, and a value of 0 turns the
  // fit test and the closing warning off.
  double din = 0;
  if (ducts && IsMultipleDuctbanks()) {
    const QVariantList layers = execution::LayerTableOf(w.GeneralData);
    const int layer = w.FirstMarkedLayerIndex();
    if (layer >= 0 && core::ItemAsInteger(execution::LayerItemAt(layers, layer, layer::Type)) == layer::StandardDuctbank)
      din = core::ItemAsFloat(
          execution::LayerItemAt(layers, layer, layer::DuctbankRecord).toList().value(ductbank::DuctInsideDiameter));
  } else if (ducts) {
    din = Read(w.GeneralData, general::DuctInsideDiameter);
  }
  const double fill = ducts ? CableLibraryNeighboursService()->DuctFillFraction() : 1.0;
  int fitting = 0;
  for (const QVariantList& record : CableLibraryNeighboursService()->LibraryCables()) {
    const int install = Read(record, design::Install);
    const int cores = Read(record, design::NumbCon);
    bool offered = false;
    // In single-core mode a pipe type cable needs a pipe layout, and any other cable needs one
    // conductor and layout "s", "t" or "d". Otherwise only three-conductor cables outside pipes
    // are listed, under layout "3". A three-conductor cable with Install 4 thus appears under
    // layout "3" in the extruded view, but not in single-core mode.
    if (SingleCoreMode) {
      if (install == 1 && pipeLayout) offered = ViewAll->isChecked() || ViewPipeTypes->isChecked();
      else
        offered = cores == 1 &&
                  (LayoutLetter == QLatin1String("s") || LayoutLetter == QLatin1String("t") ||
                   LayoutLetter == QLatin1String("d")) &&
                  passesView(install);
    } else {
      offered = cores == 3 && install != 1 && LayoutLetter == QLatin1String("3") && passesView(install);
    }
    if (!offered) continue;
    const QString id = Read(record, design::IdCab).trimmed();
    QString picture = PictureOf(record);
    if (ducts) {
      // A design already loaded in the window is measured before the library record, since the two
      // can differ. A cable that is not loaded is measured from a list holding just its record,
      // hence index 0.
      const int design = w.FindCableDesign(id);
      const double bundle =
          design >= 0 ? core::GetCableBundleDiameter(design, w.CableDesigns, id, LayoutLetter)
                      : core::GetCableBundleDiameter(0, {QVariant(record)}, id, LayoutLetter);
      if (din > 0 && !BundleFitsDuct(fill, din, DuctBundleDiameter(bundle, CablesPerDuct))) {
        // A cable too big for the ducts stays in the list with a crossed picture name, so the user
        // can see that it exists; OkButtonClick refuses it by this list of ids.
        OversizeIds.append(id);
        picture = QStringLiteral("NO_") + picture;
      } else {
        ++fitting;
      }
    }
    auto* item = new QListWidgetItem(QStringLiteral("(") + id + QStringLiteral(") ") + Read(record, design::CabTitle));
    item->setData(Qt::UserRole, picture);
    item->setIcon(QIcon(CableListPicture(picture)));
    CableListBox->addItem(item);
    LibraryIds.append(id);
  }
  if (CableListBox->count() > 0) {
    CableListBox->setCurrentRow(0);
    // The common cable is preselected when the current view lists it; if the view leaves it out,
    // row 0 stays selected.
    const int common = LibraryIds.indexOf(CommonCableId.trimmed());
    if (!CommonCableId.isEmpty() && common >= 0) CableListBox->setCurrentRow(common);
    if (CableListBox->isEnabled()) CableListBox->setFocus();
  }
  Filling = wasFilling;
  // Listed cables of which none fits the ducts: nothing here can be placed.
  if (ducts && din > 0 && fitting == 0 && !OversizeIds.isEmpty()) {
    Warn(QStringLiteral("No cable was found in the library that can fit in the ducts. Increase the size of the "
                        "ducts, please...\n\nPress the button 'Cancel' to go back."));
    OkButton->setEnabled(false);
    CableListBox->setEnabled(false);
  }
}

// Shows the chosen cable and tries it in the window. The spacing and the layout letter have to be
// settled before ApplyToCableTable, which reads them for the placement, and the repaint comes last
// so that it draws the new table.
void TCableLibraryForm::CableListBoxClick() {
  const QString id = ChosenId();
  QVariantList record;
  if (CableLibraryNeighboursService()->LocateLibraryCable(id, record)) {
    CableRecord = record;
    CableTitlePanel->setText(Read(record, design::CabTitle));
    ShowCablePicture(&record);
  } else {
    CableTitlePanel->setText(QStringLiteral(" "));
    ShowCablePicture(nullptr);
  }
  execwindow::TExecutionForm& w = Exec();
  if (IsGridPage()) {
    if (IsInAir()) SetInAirSpacing(id);
    // An earlier click may have written its cable into the table, and for the no-change entry
    // ApplyToCableTable writes no id. The saved table therefore has to come back first.
    if (IsNoCableChange()) PutBackSavedCableTable();
  } else {
    if (TrefoilDucts) TrefoilListClick(id);
    // A pipe type cable brings its own configuration. Indexes 1 and 2 are the cradled and
    // triangular pictures in the order FillLayoutList adds them; a shorter list has no such
    // entries and keeps its picture.
    if (core::IsPipeTypeCable(0, CableRecord, id)) {
      const bool triangular = core::IsTriangularPipeConfiguration(0, CableRecord, id);
      if (LayoutCB2->count() > 2) LayoutCB2->setCurrentIndex(triangular ? 2 : 1);
      LayoutLetter = triangular ? QStringLiteral("p") : QStringLiteral("c");
    }
  }
  ApplyToCableTable(false);
  if (w.HasDuctbank()) w.RequestDuctReassignment();
  w.FormPaint();
}

void TCableLibraryForm::PutBackSavedCableTable() { Exec().GeneralData[general::CableTable] = SavedCableTable; }

// A circuit uses one cable, so cables of the circuit that are not marked get the id too.
void TCableLibraryForm::SetCircuitCableId(QVariantList& table, int circuit, const QString& id) const {
  for (const int offset : execution::CableOffsets(table))
    if (core::ItemAsInteger(table.value(offset + cable::Circuit)) == circuit) table[offset + cable::IdCab] = id;
}

// Writes the ticked options to all cables of the circuit, marked or not, and leaves the fields of
// unticked options unchanged.
void TCableLibraryForm::ApplyCircuitOptions(QVariantList& table, int circuit) const {
  const double value = EditValue(CTEdit);
  for (const int offset : execution::CableOffsets(table)) {
    if (core::ItemAsInteger(table.value(offset + cable::Circuit)) != circuit) continue;
    // isHidden is asked rather than isVisible because the boxes lie on a page that may not be in
    // front. isVisible would be false there, and the ticked option would be lost.
    if (CTCheckBox->isChecked() && CTCheckBox->isHidden() == false) {
      table[offset + cable::AmpTemp] = value;
      // A fixed ampacity is marked in RefFrac. Unticking resets just the entries that carry this
      // mark to -1, so other reference values survive a change of temperature.
      if (FixedAmpacityCB->isChecked() && FixedAmpacityCB->isHidden() == false)
        table[offset + cable::RefFrac] = kReferenceOfWhatIfCopy;
      else if (core::ItemAsFloat(table.value(offset + cable::RefFrac)) == kReferenceOfWhatIfCopy)
        table[offset + cable::RefFrac] = -1.0;
    } else if (CurrentCheckBox->isChecked() && CurrentCheckBox->isHidden() == false) {
      table[offset + cable::AmpTemp] = value;
    }
    if (LFCheckBox->isChecked()) table[offset + cable::LoadFactor] = EditValue(LFEdit);
    // An empty feeder id does not erase the stored one, even with the box ticked.
    if (FeederCB->isChecked() && !FeederEdit->text().isEmpty()) table[offset + cable::FeederId] = FeederEdit->text();
  }
}

// A design that is not loaded is added. One that is loaded but was unused when the dialog opened
// may be replaced after a question. One already in use is kept without asking, because a reload
// would also change the cables placed earlier.
void TCableLibraryForm::TakeChosenDesign(const QString& id) {
  execwindow::TExecutionForm& w = Exec();
  const QString trimmedId = id.trimmed();
  const int design = w.FindCableDesign(trimmedId);
  if (design == -1) {
    w.AddCableDesign(trimmedId);
    return;
  }
  int used = -1;
  // The saved table is searched because the trial placement has already written the chosen id into
  // the live one, where it would be found each time.
  if (!execution::FindCableIn(SavedCableTable, trimmedId, used) &&
      platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo,
                                    QStringLiteral("Data for cable '%1' already loaded in memory.\nDo you want to "
                                                   "reload it from the cable libary?")
                                        .arg(trimmedId)) == platform::ui::IdYes) {
    QVariantList record;
    if (CableLibraryNeighboursService()->LocateLibraryCable(id, record)) w.CableDesigns[design] = record;
  }
}

// Serves both the trial after a click and the final step after OK; `final` adds the loading of the
// design and the specific data of ducts in trefoil. The work is done on a copy of the table, which
// replaces the window's table at the end.
void TCableLibraryForm::ApplyToCableTable(bool final) {
  execwindow::TExecutionForm& w = Exec();
  QVariantList table = execution::CableTableOf(w.GeneralData);
  const QList<int> selected = SelectedOffsets(table);
  const QString id = ChosenId();
  const QString trimmedId = id.trimmed();
  // The design is taken before the cables are placed: a cable resting in a
  // duct is placed by its diameter.
  if (final && !IsNoCableChange()) TakeChosenDesign(id);
  if (IsGridPage()) {
    for (const int offset : selected) {
      const int circuit = core::ItemAsInteger(table.value(offset + cable::Circuit));
      if (!IsNoCableChange()) {
        table[offset + cable::IdCab] = trimmedId;
        SetCircuitCableId(table, circuit, trimmedId);
      }
      ApplyCircuitOptions(table, circuit);
      // The layout is rewritten only for a pipe type cable in single-core mode; other cables keep
      // the layout they had.
      if (SingleCoreMode && !IsNoCableChange() && core::IsPipeTypeCable(0, CableRecord, id))
        table[offset + cable::Layout] = core::IsTriangularPipeConfiguration(0, CableRecord, id) ? QStringLiteral("p")
                                                                                                : QStringLiteral("c");
    }
    PlaceOnGridStep(table, selected);
  } else {
    // The first marked cable passes the id and the options to its whole circuit. Without ducts in
    // trefoil the loop then ends, so one cable is placed; with them the remaining marked cables
    // are placed as well.
    bool first = true;
    for (const int offset : selected) {
      // Cables in trefoil ducts keep their own phases, because one phase from the list would be
      // written to all of them.
      if (!TrefoilDucts && PhaseCB->currentIndex() >= 0) table[offset + cable::PhaseId] = PhaseCB->currentText();
      if (first && !IsNoCableChange()) {
        const int circuit = core::ItemAsInteger(table.value(offset + cable::Circuit));
        table[offset + cable::IdCab] = trimmedId;
        SetCircuitCableId(table, circuit, trimmedId);
        ApplyCircuitOptions(table, circuit);
      } else if (first) {
        ApplyCircuitOptions(table, core::ItemAsInteger(table.value(offset + cable::Circuit)));
      }
      if (LayoutLetter == QLatin1String("c") || LayoutLetter == QLatin1String("p"))
        table[offset + cable::Layout] = LayoutLetter;
      PlaceSingleStep(table, offset);
      first = false;
      if (!TrefoilDucts) break;
    }
  }
  if (final && !IsNoCableChange()) {
    if (TrefoilDucts) {
      // The duct diameters are copied to the cable's specific data only on OK, so trials leave
      // that data unchanged. Nothing is written when the cable has no entry there.
      const int entry = w.FindSpecificData(trimmedId);
      if (entry >= 0) {
        QVariantList data = w.SpecificData.value(entry).toList();
        Write(data, specific::DuctInsideDiameter, Read(w.GeneralData, general::DuctInsideDiameter));
        Write(data, specific::DuctOutsideDiameter, Read(w.GeneralData, general::DuctOutsideDiameter));
        Write(data, specific::OverallDiameter, 0.0);
        w.SpecificData[entry] = data;
      }
    }
  }
  w.GeneralData[general::CableTable] = table;
}

// A cable id may be used in one kind of layer only. If the selected layer is a backfill and the id
// also lies in a standard duct bank layer, the choice is refused with a message that names the
// other kind.
bool TCableLibraryForm::CheckLayerKind() {
  execwindow::TExecutionForm& w = Exec();
  if (!IsMultipleDuctbanks()) return true;
  const int selectedLayer = w.FirstMarkedLayerIndex();
  if (selectedLayer < 0) return true;
  const QVariantList layers = execution::LayerTableOf(w.GeneralData);
  const int k = core::ItemAsInteger(execution::LayerItemAt(layers, selectedLayer, layer::Type));
  const QVariantList table = execution::CableTableOf(w.GeneralData);
  const QString id = ChosenId().trimmed();
  for (const int offset : execution::CableOffsets(table)) {
    if (core::ItemAsText(table.value(offset + cable::IdCab)).trimmed() != id) continue;
    const int index = core::ItemAsInteger(table.value(offset + cable::LayerIndex));
    // Index -1 means that the cable has no layer yet. It then counts as being in the selected
    // layer and cannot cause a conflict.
    const int l = index == -1 ? k : core::ItemAsInteger(execution::LayerItemAt(layers, index, layer::Type));
    if (l == k) continue;
    QString kind;
    switch (l) {
      case layer::StandardDuctbank: kind = QStringLiteral("a STANDARD DUCTBANK"); break;
      case layer::NonStandardDuctbank: kind = QStringLiteral("a NON-STANDARD DUCTBANK"); break;
      case layer::Backfill: kind = QStringLiteral("a BACKFILL"); break;
      default: kind = QStringLiteral("another kind of layer"); break;
    }
    Warn(QStringLiteral("WARNING! This cable is already used into %1.\n\nMake another selection or create a new cable "
                        "using this one as a template from Cable Library please...")
             .arg(kind));
    return false;
  }
  return true;
}

// Checks stop at the first failure, so the user sees one message at a time. The places of the
// cables come first, then the layer kind and the options, and the typed positions last.
bool TCableLibraryForm::ValidateEntries() {
  execwindow::TExecutionForm& w = Exec();
  if (w.Painter && !CableLibraryNeighboursService()->AreAllCablesInside(w)) {
    Warn(QStringLiteral("Error! One or more cable(s) outside of ductbank/backfill. Change the location of cable(s) "
                        "please..."));
    return false;
  }
  if (!CheckLayerKind()) return false;
  PositionEntered = false;
  // The options page is brought to the front before the message, so that the user sees the field
  // it speaks of, and the cursor is placed there afterwards.
  const auto refuse = [this](QLineEdit* edit, const QString& text) {
    Notebook->setCurrentIndex(MoreInfoPage);
    Fail(text);
    edit->setFocus();
    return false;
  };
  const double load = EditValue(LFEdit);
  // The range excludes 0 and includes 1: 0.85 and 1.0 pass, 0 and 1.2 are refused. Text that is
  // not a number reads as 0 and is refused too.
  if (LFCheckBox->isChecked() && !(load > 0 && load <= 1))
    return refuse(LFEdit, QStringLiteral("Entry error! Enter a load factor in this range please. (0.0 < x <= 1.0)"));
  if (FixedAmpacityCB->isChecked() && EditValue(CTEdit) < 1)
    return refuse(CTEdit, QStringLiteral("Entry error! Enter a value greater or equal to 1.0 for fixed ampacity "
                                         "circuit please."));
  if (CurrentCheckBox->isChecked() && EditValue(CTEdit) < 1)
    return refuse(CTEdit, QStringLiteral("Entry error! Enter a value greater or equal to 1.0 for conductor current "
                                         "please."));
  return ValidatePositions();
}

// Nothing is applied until the checks have passed, and each refusal leaves the dialog open with
// the trial still in the window.
void TCableLibraryForm::OkButtonClick() {
  if (CableListBox->count() == 0) {
    accept();
    return;
  }
  if (!ValidateEntries()) return;
  execwindow::TExecutionForm& w = Exec();
  QVariantList record;
  // The record is looked up again because another user may have deleted the cable since the list
  // was filled. The no-change entry has no record and skips this.
  if (!IsNoCableChange() && !CableLibraryNeighboursService()->LocateLibraryCable(ChosenId(), record)) {
    Warn(QStringLiteral("The cable you just selected does not exist in the cable library.\nIt has been deleted by "
                        "another user.\n\nSelect another one please..."));
    const int index = CableListBox->currentRow();
    // The id and the row are removed together, as ChosenId finds ids by row number. If the last of
    // 5 rows goes, index 4 is limited to 3, the new last row.
    LibraryIds.removeAt(index);
    delete CableListBox->takeItem(index);
    CableListBox->setCurrentRow(std::min(index, CableListBox->count() - 1));
    CableListBox->setFocus();
    return;
  }
  if (IsStandardDuctbankPlacement() && OversizeIds.contains(ChosenId().trimmed())) {
    Warn(QStringLiteral("WARNING! The cable you have selected is bigger than %1% of the duct fill.\nSelect another one "
                        "please.")
             .arg(core::FormatNumber(CableLibraryNeighboursService()->DuctFillFraction() * 100, 0)));
    return;
  }
  ApplyToCableTable(true);
  PresetLock = false;
  const QVariantList table = execution::CableTableOf(w.GeneralData);
  // A full change marks the installation as modified, while a light one just enables the reset and
  // clears the results. Newly entered duct dimensions count as full, because they are stored
  // outside the two cable tables compared here.
  const PlacementChange change = ComparePlacement(SavedCableTable, table, SelectedOffsets(table),
                                                  core::CurrentEngineKind() == core::EngineKind::Oracle);
  if (change == PlacementChange::Full || DuctDimensionsEntered) {
    w.SetModified();
  } else if (change == PlacementChange::Light) {
    w.EnableResetAfterChange();
    w.ClearResults();
  }
  if (w.Painter) {
    // After a pipe type edit the painter holds the newer specific and spacing data, so the window
    // takes them over on OK; Cancel leaves the window's own data in place.
    if (PipeTypeEdit) {
      w.SpecificData = w.Painter->SpecificData;
      w.SpacingData = w.Painter->SpacingData;
    }
    w.Painter->SetLibraryPlacement(false);
  }
  // Clearing the list moves its current row. Filling keeps that from running CableListBoxClick,
  // which would write to the table that has just been finished.
  Filling = true;
  CableListBox->clear();
  Filling = false;
  accept();
}

void TCableLibraryForm::CancelButtonClick() {
  RestoreOnCancel();
  reject();
}

// Also called by exec() when the list is empty, so it must not rely on a click having been made.
void TCableLibraryForm::RestoreOnCancel() {
  execwindow::TExecutionForm& w = Exec();
  w.GeneralData[general::CableTable] = SavedCableTable;
  w.GeneralData[general::AxisX] = SavedAxisX;
  w.GeneralData[general::AxisY] = SavedAxisY;
  if (w.Painter) w.Painter->SetLibraryPlacement(false);
  if (SavedLayers) w.GeneralData[general::LayerTable] = SavedLayerTable;
  if (SavedDucts) w.DuctPositions = SavedDuctPositions;
  Filling = true;
  CableListBox->clear();
  Filling = false;
  // The trial duct diameters are set to 0 in the painter and in GeneralData alike, so that a
  // cancelled trefoil leaves no duct size behind.
  if (TrefoilDucts) {
    if (w.Painter) {
      w.Painter->SetPlacementCableId(QString());
      w.Painter->SetPlacementDuctInsideDiameter(0);
      w.Painter->SetPlacementDuctOutsideDiameter(0);
    }
    Write(w.GeneralData, general::DuctInsideDiameter, 0.0);
    Write(w.GeneralData, general::DuctOutsideDiameter, 0.0);
  }
  PresetLock = false;
}

void TCableLibraryForm::MoreButtonClick() {
  Notebook->setCurrentIndex(MoreInfoPage);
  // The box is offered only for unequally loaded circuits. When it is hidden, ApplyCircuitOptions
  // ignores its tick.
  FixedAmpacityCB->setVisible(Exec().Unequallyloaded->isChecked());
}

void TCableLibraryForm::BackButtonClick() { Notebook->setCurrentIndex(PageAtShow); }

void TCableLibraryForm::FixedAmpacityCBClick() {
  CTCheckBox->setText(FixedAmpacityCB->isChecked() ? QStringLiteral("Circuit ampacity:")
                                                   : QStringLiteral("Conductor temperature:"));
}

void TCableLibraryForm::ViewClick(QAction* item) {
  ChooseView(item);
  FillCableList();
  // An empty view is reported and replaced by the view of all cables. The call to itself happens
  // once at most, because ViewAll is not tested for an empty list.
  if (item != ViewAll && item != ViewPipeTypes && CableListBox->count() == 0) {
    QString text;
    if (item == ViewLPOF) text = QStringLiteral("No LPOF- TYPE cable found in the Cable Library.");
    else if (item == ViewConcentricNeutrals) text = QStringLiteral("No CONCENTRIC NEUTRAL-TYPE cable found in the Cable Library.");
    else if (item == ViewXLPE) text = QStringLiteral("No  XLPE-TYPE cable found in the Cable Library.");
    else text = QStringLiteral("No OTHER-TYPE cable found in the Cable Library.");
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, text);
    ViewClick(ViewAll);
    return;
  }
  if (item == ViewAll) CableListBox->setEnabled(true);
  // FillCableList selects its row with Filling set, so the click has to be made here for the
  // window to show the selected cable.
  CableListBoxClick();
}

void TCableLibraryForm::PercentageofDuctFillClick() {
  if (!CableLibraryNeighboursService()->ChangeDuctFillPercentage(Exec())) return;
  // The list is filled again because the fraction decides which cables fit. The caption is cut
  // before its old percentage, so the new one replaces it instead of following it.
  FillCableList();
  setWindowTitle(CaptionAtShow.section(QStringLiteral(" (Duct fill at "), 0, 0) +
                 QStringLiteral(" (Duct fill at ") +
                 core::FormatNumber(CableLibraryNeighboursService()->DuctFillFraction() * 100, 0) +
                 QStringLiteral("%)"));
}

void TCableLibraryForm::RefreshCableListClick() { FillCableList(); }

// Runs on mouse moves over the rows and on key presses, so the library is read again only when
// others have changed it.
void TCableLibraryForm::CableListMouseOrKey() {
  CableLibraryNeighbours& outside = *CableLibraryNeighboursService();
  if (outside.LibraryChangedByOthers()) {
    outside.ShowPanelMessage(QStringLiteral("Resynchronization of %1 data. One moment please...").arg("CABLE"));
    const int index = CableListBox->currentRow();
    FillCableList();
    // The row is kept by number, not by cable, and falls back to 0 when it no longer exists.
    // Selecting a row that is already current sends no signal, hence the direct call of
    // CableListBoxClick after it.
    CableListBox->setCurrentRow(index < 0 || index >= CableListBox->count() ? 0 : index);
    CableListBoxClick();
  }
  outside.ShowPanelMessage(QStringLiteral("Click the right mouse button to activate the popup menu..."));
}

void TCableLibraryForm::FillPhaseList() {
  PhaseCB->clear();
  PhaseCB->setEnabled(false);
  if (LayoutLetter == QLatin1String("3") || LayoutLetter == QLatin1String("c") || LayoutLetter == QLatin1String("p")) {
    PhaseCB->addItem(QStringLiteral("ABC"));
    PhaseCB->setCurrentIndex(0);
    return;
  }
  PhaseCB->addItem(QStringLiteral("A"));
  if (ThreePhaseCircuit) PhaseCB->addItems({QStringLiteral("B"), QStringLiteral("C")});
  // An unknown phase gives index -1 and leaves the box empty; ApplyToCableTable then writes no
  // phase.
  PhaseCB->setCurrentIndex(PhaseCB->findText(PhaseId));
}

void TCableLibraryForm::FillLayoutList() {
  LayoutCB2->clear();
  LayoutCB2->setEnabled(false);
  QStringList symbols;
  if (!SingleCoreMode) {
    symbols = {QStringLiteral("THREEPHASE_SYMBOL")};
  } else if (LayoutLetter == QLatin1String("t")) {
    symbols = {QStringLiteral("TREFOIL_SYMBOL")};
  } else {
    // The order is fixed by CableListBoxClick, which selects entry 1 for a cradled and entry 2 for
    // a triangular pipe. The box is disabled, so it only displays the layout.
    symbols = {LayoutLetter == QLatin1String("d") ? QStringLiteral("DUCTSINTREFOIL_SYMBOL")
                                                  : QStringLiteral("SINGLEPHASE_SYMBOL"),
               QStringLiteral("PIPECRADLED_SYMBOL"), QStringLiteral("PIPETRIANGULAR_SYMBOL")};
  }
  // Pictures only: the name stays with the entry for whoever asks which one is shown.
  for (const QString& symbol : symbols) LayoutCB2->addItem(QIcon(CableSymbol(symbol)), QString(), symbol);
  LayoutCB2->setCurrentIndex(0);
}

// Text that is not a number gives 0, and so does an empty field; HoldsValue tells these from a
// typed 0. The conversion expects a decimal point in any locale, so "1.5" reads as 1.5 and "1,5"
// as 0.
double TCableLibraryForm::EditValue(const QLineEdit* edit) {
  bool ok = false;
  const double value = edit->text().trimmed().toDouble(&ok);
  return ok ? value : 0.0;
}

bool TCableLibraryForm::HoldsValue(const QLineEdit* edit) {
  bool ok = false;
  edit->text().trimmed().toDouble(&ok);
  return ok;
}

QString TCableLibraryForm::PositionText(double value) {
  const QString text = QString::number(value, 'f', 3);
  // A small negative value such as -0.0004 is rounded to "-0.000", which is shown without its
  // sign; -0.0006 stays "-0.001".
  return text == QLatin1String("-0.000") ? QStringLiteral("0.000") : text;
}

}  // namespace velcor::dialogs
