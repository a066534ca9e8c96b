/*
 * Places a duct bank in the execution window, either one from the library or one of free size, and
 * previews it by repainting the window. LoadLayer copies a layer's position into the window's
 * GeneralData, ShowDuctbankData fills the fields from there or from the library record, and each
 * accepted edit repaints. Apply and stepping to another layer run StoreGeneralData and then
 * StoreLayer, which relies on what the first has written. GeneralData holds metres with the depth
 * taken to the bank's centre, while the fields hold the shown unit and may give the depth to the
 * top. ShowDuctbankSelector runs the one shared dialog and puts the duct positions back when it is
 * cancelled.
 */
#include "velcor/dialogs/ductbank_lib_selector_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/number_format.h"
#include "velcor/dialogs/cable_grid.h"
#include "velcor/dialogs/neighbour_ductbank_search.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/layer_box.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/placement_windows.h"

namespace velcor::dialogs {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Stands in CurrentDuctbankId in place of a library id while the loaded layer is a non-standard
// bank that already has a name. ShowDuctbankData then keeps the layer's own position instead of
// taking one from the library.
const QString kPlacedNonStandard = QStringLiteral("NSTD_OK");
constexpr int kMaxRowsOrColumns = 45;

// Text that is not a number gives 0, so callers that must tell an empty edit from a real 0 test
// IsValueGiven first.
double EditValue(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }
double LabelValue(const QLabel* label) { return label->text().trimmed().toDouble(); }
QString ThreeDecimals(double value) { return execwindow::FieldNumberText(value); }

// The edit is disabled for the user, but code still fills it, and StoreGeneralData reads the duct
// diameters back from two such edits.
QLineEdit* ReadOnlyEdit(QWidget* owner) {
  auto* edit = new QLineEdit(owner);
  edit->setEnabled(false);
  edit->setFrame(false);
  edit->setStyleSheet(QStringLiteral("color: red"));
  return edit;
}

}  // namespace

// The function-local static is built on the first call, so it exists whichever file asks for it
// first.
core::WiredService<DuctbankSelectorNeighbours>& DuctbankSelectorNeighboursService() {
  static core::WiredService<DuctbankSelectorNeighbours> service("duct-bank selector neighbours");
  return service;
}

// All widgets are created and given their starting values before the signals are connected at the
// end, so no handler runs on a half-built form.
TDuctbankLibSelectorForm::TDuctbankLibSelectorForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("DuctbankLibSelectorForm"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(350, 574);
  auto* layout = new QVBoxLayout(this);

  MultipleDuctbankPanel = new QWidget(this);
  auto* panel = new QHBoxLayout(MultipleDuctbankPanel);
  panel->addWidget(new QLabel(QStringLiteral("List of ductbanks:"), MultipleDuctbankPanel));
  MultipleDuctbanksListCB = new QComboBox(MultipleDuctbankPanel);
  // This hidden list runs parallel to the visible one: the text at a position is the layer table
  // index of the bank shown there. The two must be filled and cleared together.
  MultipleDuctbanksListIndexCB = new QComboBox(MultipleDuctbankPanel);
  MultipleDuctbanksListIndexCB->hide();
  panel->addWidget(MultipleDuctbanksListCB, 1);
  layout->addWidget(MultipleDuctbankPanel);

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  int row = 0;
  // Puts one line into the grid and moves the shared row counter on. The optional second widget
  // goes into column 2, next to the value it can replace.
  const auto addRow = [&](QWidget* label, QWidget* value, QWidget* second = nullptr) {
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    if (second) grid->addWidget(second, row, 2);
    ++row;
  };
  DuctNameCB = new QComboBox(this);
  // Hidden and parallel to DuctNameCB: the same position holds the bare library id of the title
  // shown.
  DuctbankIdCB = new QComboBox(this);
  DuctbankIdCB->hide();
  grid->addWidget(new QLabel(QStringLiteral("Library:"), this), row, 0);
  grid->addWidget(DuctNameCB, row++, 1, 1, 2);

  XDuctLabel = new QLabel(QStringLiteral("X Centre of ductbank, meter:"), this);
  XCentreEdit = new QLineEdit(this);
  addRow(XDuctLabel, XCentreEdit);
  TypeRadioGroup = new QButtonGroup(this);
  CentreRadio = new QRadioButton(QStringLiteral("the centre of the ductbank"), this);
  TopRadio = new QRadioButton(QStringLiteral("to the top of the ductbank"), this);
  TypeRadioGroup->addButton(CentreRadio, 0);
  TypeRadioGroup->addButton(TopRadio, 1);
  CentreRadio->setChecked(true);
  grid->addWidget(new QLabel(QStringLiteral("Depth from the earth surface to..."), this), row++, 0, 1, 3);
  grid->addWidget(CentreRadio, row++, 0, 1, 3);
  grid->addWidget(TopRadio, row++, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Depth from the earth surface to"), this), row++, 0, 1, 3);
  YDuctLabel = new QLabel(QStringLiteral("the centre of ductbank, meter:"), this);
  TopDuctbankLabel = new QLabel(QStringLiteral("the top of ductbank, meter:"), this);
  TopDuctbankLabel->hide();
  YCentreEdit = new QLineEdit(this);
  auto* yLabels = new QWidget(this);
  auto* yLabelLayout = new QHBoxLayout(yLabels);
  yLabelLayout->setContentsMargins(0, 0, 0, 0);
  yLabelLayout->addWidget(YDuctLabel);
  // Both captions sit in one grid cell; the code that sets the radio buttons shows one and hides
  // the other.
  yLabelLayout->addWidget(TopDuctbankLabel);
  addRow(yLabels, YCentreEdit);

  HeightLabel = new QLabel(QStringLiteral("Height, meter:"), this);
  HeightData = new QLabel(this);
  HeightData->setStyleSheet(QStringLiteral("color: red"));
  // Shares its row with HeightData. SetSizeLayout shows one of the two, and HeightValue reads
  // whichever is not hidden.
  HeightEdit = new QLineEdit(this);
  HeightEdit->hide();
  addRow(HeightLabel, HeightData, HeightEdit);
  WidthLabel = new QLabel(QStringLiteral("Width, meter:"), this);
  WidthData = new QLabel(this);
  WidthData->setStyleSheet(QStringLiteral("color: red"));
  WidthEdit = new QLineEdit(this);
  WidthEdit->hide();
  addRow(WidthLabel, WidthData, WidthEdit);

  LibraryGeometry = new QWidget(this);
  auto* geometry = new QGridLayout(LibraryGeometry);
  int g = 0;
  // One pair takes two grid lines, the first caption beside both widgets and the second caption
  // below it, hence the step of 2.
  const auto addPair = [&](const char* first, const char* second, QWidget* a, QWidget* b) {
    geometry->addWidget(new QLabel(QString::fromLatin1(first), LibraryGeometry), g, 0);
    geometry->addWidget(a, g, 1);
    geometry->addWidget(b, g, 2);
    geometry->addWidget(new QLabel(QString::fromLatin1(second), LibraryGeometry), g + 1, 0);
    g += 2;
  };
  DistLeftEdgeEdit = ReadOnlyEdit(LibraryGeometry);
  DistRightEdgeEdit = ReadOnlyEdit(LibraryGeometry);
  DistTopEdgeEdit = ReadOnlyEdit(LibraryGeometry);
  DistBottomEdgeEdit = ReadOnlyEdit(LibraryGeometry);
  HorDistanceEdit = ReadOnlyEdit(LibraryGeometry);
  VerDistanceEdit = ReadOnlyEdit(LibraryGeometry);
  RowCB = new QComboBox(LibraryGeometry);
  ColumnCB = new QComboBox(LibraryGeometry);
  for (int n = 1; n <= kMaxRowsOrColumns; ++n) {
    RowCB->addItem(QString::number(n));
    ColumnCB->addItem(QString::number(n));
  }
  // The counts come from the library record and are not the user's to choose, yet they are read
  // back when the bank is stored.
  RowCB->setEnabled(false);
  ColumnCB->setEnabled(false);
  InnerDiamEdit = ReadOnlyEdit(LibraryGeometry);
  DiamEdit = ReadOnlyEdit(LibraryGeometry);
  addPair("Vertical ductbank edge left", "and right clearances, mm:", DistLeftEdgeEdit, DistRightEdgeEdit);
  addPair("Horizontal ductbank edge top", "and bottom clearances, mm:", DistTopEdgeEdit, DistBottomEdgeEdit);
  addPair("Horizontal and vertical distance", "between duct centres , mm:", HorDistanceEdit, VerDistanceEdit);
  geometry->addWidget(new QLabel(QStringLiteral("Rows & Columns:"), LibraryGeometry), g, 0);
  geometry->addWidget(RowCB, g, 1);
  geometry->addWidget(ColumnCB, g++, 2);
  // addPair needs two widgets, so an empty one fills the third column.
  addPair("Inside diameter", "of duct, mm:", InnerDiamEdit, new QWidget(LibraryGeometry));
  addPair("Outside diameter", "of duct, mm:", DiamEdit, new QWidget(LibraryGeometry));
  layout->addWidget(LibraryGeometry);

  SetCurrentDuctbankNextToLabel = new QLabel(QStringLiteral("Set current ductbank next to ductbank on:"), this);
  SetCurrentDuctbankNextToLabel->setStyleSheet(QStringLiteral("color: blue"));
  SetCurrentDuctbankNextToCB = new QComboBox(this);
  SetCurrentDuctbankNextToCB->addItems({"Left", "Top", "Right", "Bottom"});
  // Starting without a choice means that no side looks applied before the user picks one.
  SetCurrentDuctbankNextToCB->setCurrentIndex(-1);
  layout->addWidget(SetCurrentDuctbankNextToLabel);
  layout->addWidget(SetCurrentDuctbankNextToCB);
  layout->addStretch(1);

  auto* buttons = new QHBoxLayout;
  PreviousDuctbankButton = new QPushButton(QStringLiteral("&Previous ductbank"), this);
  NextDuctbankButton = new QPushButton(QStringLiteral("&Next ductbank"), this);
  OkButton = new QPushButton(QStringLiteral("&Apply"), this);
  CancelButton = new QPushButton(QStringLiteral("&Close"), this);
  for (QPushButton* b : {PreviousDuctbankButton, NextDuctbankButton, OkButton, CancelButton}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  // The filter gets the same two actions as the Apply and Close buttons, so the keys and the
  // buttons run the same code.
  KeyFilter = std::make_unique<core::NumericKeyFilter>(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); }, core::NumericKeyRule::RealsOnly);
  for (QLineEdit* edit : {XCentreEdit, YCentreEdit, HeightEdit, WidthEdit, DistLeftEdgeEdit, DistRightEdgeEdit,
                          DistTopEdgeEdit, DistBottomEdgeEdit, HorDistanceEdit, VerDistanceEdit, InnerDiamEdit, DiamEdit})
    KeyFilter->Install(edit);
  // textChanged also fires when code calls setText. ShowDuctbankData therefore switches the edit
  // events off, while the next-to placement relies on the signal to check and preview its writes.
  for (QLineEdit* edit : {XCentreEdit, YCentreEdit, HeightEdit, WidthEdit}) {
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { GeometryEditChange(edit); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { GeometryEditExit(edit); });
  }
  for (QLineEdit* edit : {DistLeftEdgeEdit, DistRightEdgeEdit, DistTopEdgeEdit, DistBottomEdgeEdit, HorDistanceEdit,
                          VerDistanceEdit, InnerDiamEdit})
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { GeneralEditChange(edit); });
  connect(DuctNameCB, &QComboBox::currentIndexChanged, this, [this] { DuctNameCBChange(); });
  connect(TypeRadioGroup, &QButtonGroup::idClicked, this, [this] { TypeRadioGroupClick(); });
  // This signal also fires on changes made by code, and its handler stores a layer. Code that
  // moves the list must hold a QSignalBlocker.
  connect(MultipleDuctbanksListCB, &QComboBox::currentIndexChanged, this, [this] { MultipleDuctbanksListCBChange(); });
  // activated comes from the user's choice, even when the same item is picked again, so a side can
  // be applied twice in a row.
  connect(SetCurrentDuctbankNextToCB, &QComboBox::activated, this, [this] { SetCurrentDuctbankNextToCBChange(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  connect(PreviousDuctbankButton, &QPushButton::clicked, this, [this] { PreviousDuctbankButtonClick(); });
  connect(NextDuctbankButton, &QPushButton::clicked, this, [this] { NextDuctbankButtonClick(); });

  // A full-size list of empty values, so the field positions exist before the first library bank
  // has been found.
  LibraryRecord = QVariantList(kDuctbankRecordSize);
}

// Defined here, where the key filter's type is complete, as deleting it through the unique_ptr
// requires.
TDuctbankLibSelectorForm::~TDuctbankLibSelectorForm() = default;

// Turns a null window into an exception instead of a crash. ShowDuctbankSelector sets the window
// before the dialog is shown.
execwindow::TExecutionForm& TDuctbankLibSelectorForm::Exec() const {
  if (!Window) throw core::ServiceNotWired("execution window of the duct-bank selector");
  return *Window;
}

// The mode is read from the window's button at each call and not stored, so it is false as long as
// no window is set.
bool TDuctbankLibSelectorForm::IsMultipleMode() const {
  return Window && Window->MultipleDuctbanksSpeedButton->isChecked();
}

// An empty result means that no library bank is chosen, which ShowDuctbankData uses to keep the
// stored size of a non-standard bank.
QString TDuctbankLibSelectorForm::ChosenLibraryId() const {
  const int index = DuctNameCB->currentIndex();
  return index < 0 ? QString() : DuctbankIdCB->itemText(index);
}

void TDuctbankLibSelectorForm::Paint() {
  if (Window) Window->FormPaint();
}

void TDuctbankLibSelectorForm::SetEditText(QLineEdit* edit, double value) { edit->setText(ThreeDecimals(value)); }

// The result is in the shown unit. isHidden looks at the widget's own hide state, so the right
// source is picked even while the dialog itself is not on screen.
double TDuctbankLibSelectorForm::HeightValue() const {
  return HeightData->isHidden() ? EditValue(HeightEdit) : LabelValue(HeightData);
}

double TDuctbankLibSelectorForm::WidthValue() const {
  return WidthData->isHidden() ? EditValue(WidthEdit) : LabelValue(WidthData);
}

// The flag matters because a failed conversion gives 0, which would look like a layer index. With
// no position chosen the text is empty and the result is -1.
int TDuctbankLibSelectorForm::CurrentLayerIndex() const {
  bool listed = false;
  const int index = MultipleDuctbanksListIndexCB->itemText(CurrentListPosition).toInt(&listed);
  return listed ? index : -1;
}

// Without the blocker, setCurrentIndex could start MultipleDuctbanksListCBChange and so store and
// reload layers in the middle of a store.
void TDuctbankLibSelectorForm::SetListText(int position, const QString& text) {
  const QSignalBlocker blocker(MultipleDuctbanksListCB);
  MultipleDuctbanksListCB->setItemText(position, text);
  MultipleDuctbanksListCB->setCurrentIndex(position);
}

// ---- Layers ----

void TDuctbankLibSelectorForm::LoadLayer(int layerIndex) {
  // Makes the layer the current one: remembers its entry, sets NonStandardMode from its type and,
  // if it has been placed, copies its position into GeneralData. A layer not yet placed leaves the
  // position there unchanged and CurrentDuctbankId empty.
  execwindow::TExecutionForm& w = Exec();
  CurrentDuctbankId.clear();
  NonStandardMode = false;
  const QVariantList entry = execution::LayerTableOf(w.GeneralData).value(layerIndex).toList();
  // RestoreLayer writes this copy back on cancel. Each load replaces it, so the undo covers the
  // layer loaded last and not those stored on earlier steps.
  SavedLayer = entry;
  SetCurrentDuctbankNextToCB->setCurrentIndex(-1);
  QVariantList& g = w.GeneralData;
  const auto takePosition = [&] {
    Write(g, general::BankX, Read(entry, layer::XCentre));
    Write(g, general::BankDepth, Read(entry, layer::YCentre));
    Write(g, general::DuctYPos, Read(entry, layer::DuctYPos));
    Write(g, general::BankWidth, Read(entry, layer::Width));
    Write(g, general::BankHeight, Read(entry, layer::Height));
  };
  if (Read(entry, layer::Type) != layer::NonStandardDuctbank) {
    // The field holds a list once a library bank has been stored in the layer. Anything else
    // counts as having no id.
    const QVariant record = entry.value(layer::DuctbankRecord);
    const QString id = record.typeId() == QMetaType::QVariantList
                           ? Read(record.toList(), ductbank::DuctbankId).trimmed()
                           : QString();
    if (!id.isEmpty()) {
      const int listed = DuctbankIdCB->findText(id);
      if (listed >= 0) {
        // Keeps DuctNameCBChange from showing data before the layer's position has reached
        // GeneralData.
        const QSignalBlocker blocker(DuctNameCB);
        DuctNameCB->setCurrentIndex(listed);
      }
      CurrentDuctbankId = id;
      Write(g, general::DuctbankId, id);
      takePosition();
    }
  } else {
    NonStandardMode = true;
    // The "none" name marks a layer without a bank so far, so there is no position to take over.
    if (Read(entry, layer::Name) != drawing::kNoneEntry) {
      CurrentDuctbankId = kPlacedNonStandard;
      takePosition();
    }
  }
  // StepLayer compares the list with this index to see whether the user has picked another library
  // bank since loading.
  LoadedLibraryIndex = DuctNameCB->currentIndex();
}

void TDuctbankLibSelectorForm::FillLayerList() {
  execwindow::TExecutionForm& w = Exec();
  const QSignalBlocker blocker(MultipleDuctbanksListCB);
  MultipleDuctbanksListCB->clear();
  MultipleDuctbanksListIndexCB->clear();
  // The list holds layers of one kind, the kind of the layer loaded last, so LoadLayer has to run
  // before this.
  const int kind = NonStandardMode ? layer::NonStandardDuctbank : layer::StandardDuctbank;
  const QVariantList layers = execution::LayerTableOf(w.GeneralData);
  const int selected = LayerWindow ? LayerWindow->SelectedLayerRow() : -1;
  int chosen = -1;
  for (const int index : execution::LayerIndexes(layers, w.GetLayerCount())) {
    const QVariantList entry = layers.at(index).toList();
    if (Read(entry, layer::Type) != kind) continue;
    // The count is taken before the item is added and so equals its position: with two items
    // already listed, this one gets position 2.
    if (index == selected) chosen = MultipleDuctbanksListCB->count();
    MultipleDuctbanksListCB->addItem(Read(entry, layer::Name));
    MultipleDuctbanksListIndexCB->addItem(QString::number(index));
  }
  MultipleDuctbanksListCB->setCurrentIndex(chosen);
  CurrentListPosition = chosen;
  // With fewer than two banks both buttons stay off; otherwise the position decides.
  const bool several = MultipleDuctbanksListCB->count() > 1;
  PreviousDuctbankButton->setEnabled(several);
  NextDuctbankButton->setEnabled(several);
  if (several) UpdatePrevNextButtons();
}

void TDuctbankLibSelectorForm::UpdatePrevNextButtons() {
  // With three banks and position 0, Previous is off and Next is on; at position 2 it is the other
  // way round.
  PreviousDuctbankButton->setEnabled(CurrentListPosition > 0);
  NextDuctbankButton->setEnabled(CurrentListPosition < MultipleDuctbanksListCB->count() - 1);
}

// ---- Library ----

void TDuctbankLibSelectorForm::FillLibraryList() {
  // Both lists follow the library's title order, the same order CheckLibraryMatch searches, so an
  // index found there can be used directly in DuctNameCB.
  const QSignalBlocker blocker(DuctNameCB);
  DuctNameCB->clear();
  DuctbankIdCB->clear();
  for (const tables::DuctbankTitleRow& row : DuctbankSelectorNeighboursService()->LibraryInTitleOrder()) {
    DuctNameCB->addItem(QStringLiteral("(") + row.id.trimmed() + QStringLiteral(") ") + row.name.trimmed());
    DuctbankIdCB->addItem(row.id.trimmed());
  }
}

// Looks for a library bank that fits the cables already drawn and leaves its index in
// ProposedLibraryIndex for FormShow. It returns true without searching when a bank id or name is
// already set, or when the cables form neither columns nor rows.
bool TDuctbankLibSelectorForm::CheckLibraryMatch(bool warn, bool matchSize) {
  execwindow::TExecutionForm& w = Exec();
  if (!Read(w.GeneralData, general::DuctbankId).trimmed().isEmpty() ||
      !Read(w.GeneralData, general::DuctName).trimmed().isEmpty())
    return true;
  const CableGrid grid = ComputeCableGrid(w);
  if (grid.columns.isEmpty() && grid.rows.isEmpty()) return true;
  const int columns = static_cast<int>(grid.columns.size());
  const int rows = static_cast<int>(grid.rows.size());
  ProposedLibraryIndex =
      FindLibraryDuctbank(DuctbankSelectorNeighboursService()->LibraryInTitleOrder(), columns, rows, matchSize,
                          Read(w.GeneralData, general::BankWidth), Read(w.GeneralData, general::BankHeight));
  if (ProposedLibraryIndex != -1) return true;
  if (warn) platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1154, rows, columns);
  // The first library bank is proposed when none fits, so FormShow still has a valid index; the
  // false result tells the caller about the miss.
  ProposedLibraryIndex = 0;
  return false;
}

// ---- Showing ----

void TDuctbankLibSelectorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The fields are filled again at each showing, since the one dialog object is reused.
  FormShow();
}

// Changes the captions alone; the numbers are converted where they are shown and stored.
void TDuctbankLibSelectorForm::SetCaptions(bool metric) {
  XDuctLabel->setText(metric ? QStringLiteral("X Centre of ductbank, meter:") : QStringLiteral("X Centre of ductbank, feet:"));
  YDuctLabel->setText(metric ? QStringLiteral("the centre of ductbank, meter:") : QStringLiteral("the centre of ductbank, feet:"));
  TopDuctbankLabel->setText(metric ? QStringLiteral("the top of ductbank, meter:") : QStringLiteral("the top of ductbank, feet:"));
  HeightLabel->setText(metric ? QStringLiteral("Height, meter:") : QStringLiteral("Height feet:"));
  WidthLabel->setText(metric ? QStringLiteral("Width, meter:") : QStringLiteral("Width, feet:"));
}

// Swaps the fixed size labels for edits and hides the library geometry. HeightValue, WidthValue
// and StoreGeneralData tell the two cases apart by which widgets are hidden, so this must be set
// before they are called.
void TDuctbankLibSelectorForm::SetSizeLayout(bool freeSize) {
  HeightData->setVisible(!freeSize);
  WidthData->setVisible(!freeSize);
  HeightEdit->setVisible(freeSize);
  WidthEdit->setVisible(freeSize);
  LibraryGeometry->setVisible(!freeSize);
}

void TDuctbankLibSelectorForm::FormShow() {
  execwindow::TExecutionForm& w = Exec();
  // Cleared so that counts from an earlier showing do not enter the comparison in OkButtonClick.
  PreviousRows = PreviousColumns = 0;
  const bool multiple = IsMultipleMode();
  MultipleDuctbankPanel->setVisible(multiple);
  PreviousDuctbankButton->setVisible(multiple);
  NextDuctbankButton->setVisible(multiple);
  // Free-size banks exist in multiple mode alone, so a value left from an earlier showing is
  // dropped.
  if (!multiple) NonStandardMode = false;
  SetCaptions(core::IsMetricUnits());
  SetSizeLayout(NonStandardMode);
  Loading = true;
  // A refused edit may have left the list disabled when the dialog was last closed.
  DuctNameCB->setEnabled(true);
  FillLibraryList();
  const int placed = w.NamedLayerCount() - w.BackfillLayerCount();
  // Another bank must exist to be placed next to. With one placed bank the choice appears if the
  // current one is still "none"; if that one bank is the current one, it stays hidden.
  const bool nextTo =
      multiple && (placed > 1 || (placed == 1 && MultipleDuctbanksListCB->currentText() == drawing::kNoneEntry));
  SetCurrentDuctbankNextToLabel->setVisible(nextTo);
  SetCurrentDuctbankNextToCB->setVisible(nextTo);

  const QString id = Read(w.GeneralData, general::DuctbankId).trimmed();
  const bool placedNonStandard = NonStandardMode && CurrentDuctbankId == kPlacedNonStandard;
  int choice = -1;
  // With no stored id the choice depends on the drawing: the first library bank when there are no
  // cables, the index proposed by CheckLibraryMatch when no bank is loaded, or else the loaded
  // bank.
  if (id.isEmpty()) {
    if (w.CableCount() < 1)
      choice = 0;
    else if (CurrentDuctbankId.isEmpty())
      choice = ProposedLibraryIndex;
    else
      choice = DuctbankIdCB->findText(CurrentDuctbankId);
  } else if (!placedNonStandard) {
    // Making the two ids equal tells ShowDuctbankData that this is the bank already in place, so
    // it shows the stored position and not the library's default.
    CurrentDuctbankId = id;
    choice = DuctbankIdCB->findText(id);
  }
  {
    // The data is shown by the explicit call below, which also works when the index does not
    // change.
    const QSignalBlocker blocker(DuctNameCB);
    DuctNameCB->setCurrentIndex(placedNonStandard ? -1 : choice);
  }
  if (!id.isEmpty() && !placedNonStandard) LoadedLibraryIndex = DuctNameCB->currentIndex();
  OkButton->setEnabled(true);
  // An empty library leaves the fields as they are, as there is no record to show.
  if (DuctNameCB->count() > 0) {
    if (placedNonStandard)
      ShowDuctbankData();
    else
      DuctNameCBChange();
  }
  DuctNameCB->setFocus();
  Loading = false;
}

void TDuctbankLibSelectorForm::DuctNameCBChange() {
  // During FormShow the Apply button has already been set, so it is left alone.
  if (!Loading) OkButton->setEnabled(true);
  ShowDuctbankData();
}

// Fills the fields for the chosen bank, sets the reference values for the next edit and repaints
// the window once.
void TDuctbankLibSelectorForm::ShowDuctbankData() {
  execwindow::TExecutionForm& w = Exec();
  const QString id = ChosenLibraryId();
  // True when the chosen library bank is not the one already in place. The position then comes
  // from the library record, otherwise from GeneralData.
  const bool another = CurrentDuctbankId != id && CurrentDuctbankId != kPlacedNonStandard;
  if (!id.isEmpty()) {
    QVariantList record;
    // The lists hold trimmed ids, but the lookup takes a key padded to full width. When it fails,
    // the fields keep what they showed.
    if (!DuctbankSelectorNeighboursService()->LocateLibraryDuctbank(core::LeftJustify(id, core::KeyWidth), record))
      return;
    LibraryRecord = record;
  }
  // The setText calls below would otherwise each be checked and painted, with some fields new and
  // others still old.
  DisableEditEvents();
  const double F = core::MeterToFootFactor();
  const QVariantList& g = w.GeneralData;
  const double libraryHeight = Read(LibraryRecord, ductbank::Height);
  const double libraryWidth = Read(LibraryRecord, ductbank::Width);
  if (NonStandardMode) {
    // A free-size bank keeps its stored size while no library bank is chosen; choosing one fills
    // in that bank's size as a starting point.
    HeightEdit->setText(ThreeDecimals((id.isEmpty() ? Read(g, general::BankHeight) : libraryHeight) * F));
    WidthEdit->setText(ThreeDecimals((id.isEmpty() ? Read(g, general::BankWidth) : libraryWidth) * F));
  } else {
    HeightData->setText(ThreeDecimals(libraryHeight * F));
    WidthData->setText(ThreeDecimals(libraryWidth * F));
  }
  SetEditText(XCentreEdit, (another ? Read(LibraryRecord, ductbank::Axb) : Read(g, general::BankX)) * F);
  XCentreEdit->setToolTip(XCentreEdit->text());
  {
    // The labels are set by hand and the click handler is not used, because it would also shift
    // the depth by half the height.
    const QSignalBlocker blocker(TypeRadioGroup);
    (Read(g, general::DuctYPos) == 1 ? TopRadio : CentreRadio)->setChecked(true);
    YDuctLabel->setVisible(!TopRadio->isChecked());
    TopDuctbankLabel->setVisible(TopRadio->isChecked());
  }
  const bool top = TopRadio->isChecked();
  const double alb = Read(LibraryRecord, ductbank::Alb);
  // Stored depths refer to the centre, so the top lies half a height less deep: centre 1.5 and
  // height 0.8 give 1.1. For a free size, the height edit is already in the shown unit, so its
  // half is taken off after the conversion.
  double y = 0;
  if (another)
    y = (top ? alb - libraryHeight / 2 : alb) * F;
  else if (!top)
    y = Read(g, general::BankDepth) * F;
  else if (NonStandardMode)
    y = Read(g, general::BankDepth) * F - EditValue(HeightEdit) / 2;
  else
    y = (Read(g, general::BankDepth) - libraryHeight / 2) * F;
  SetEditText(YCentreEdit, y);
  YCentreEdit->setToolTip(YCentreEdit->text());
  if (!NonStandardMode) {
    // Clearances, distances and diameters are shown in millimetres or inches, unlike the position
    // and size, which use metres or feet.
    const double f = core::IsMetricUnits() ? core::MeterToMillimeterFactor() : core::MeterToInchFactor();
    // Selects the item with this number; a number that is not in the list falls back to the first
    // item, 1.
    const auto choose = [](QComboBox* box, int value) {
      const int index = box->findText(QString::number(value));
      box->setCurrentIndex(index < 0 ? 0 : index);
    };
    choose(RowCB, Read(LibraryRecord, ductbank::TotRow));
    choose(ColumnCB, Read(LibraryRecord, ductbank::TotCol));
    // A second clearance of 0 means the same as the first: 0.1 m on the left and 0 on the right
    // are shown as 100 mm on both sides.
    const auto orFirst = [](double second, double first) { return second == 0 ? first : second; };
    const double offsetX = Read(LibraryRecord, ductbank::OffsetX);
    const double offsetY = Read(LibraryRecord, ductbank::OffsetY);
    SetEditText(DistLeftEdgeEdit, offsetX * f);
    SetEditText(DistRightEdgeEdit, orFirst(Read(LibraryRecord, ductbank::OffsetX2), offsetX) * f);
    SetEditText(DistTopEdgeEdit, offsetY * f);
    SetEditText(DistBottomEdgeEdit, orFirst(Read(LibraryRecord, ductbank::OffsetY2), offsetY) * f);
    // A single column has no neighbour to measure to, so a distance in the record is not shown;
    // rows are handled the same way.
    if (ColumnCB->currentText() == QLatin1String("1"))
      HorDistanceEdit->setText(QStringLiteral("0.0"));
    else
      SetEditText(HorDistanceEdit, Read(LibraryRecord, ductbank::DistX) * f);
    if (RowCB->currentText() == QLatin1String("1"))
      VerDistanceEdit->setText(QStringLiteral("0.0"));
    else
      SetEditText(VerDistanceEdit, Read(LibraryRecord, ductbank::DistY) * f);
    SetEditText(DiamEdit, Read(LibraryRecord, ductbank::DuctOutsideDiameter) * f);
    SetEditText(InnerDiamEdit, Read(LibraryRecord, ductbank::DuctInsideDiameter) * f);
  }
  // LastPreview is what IsGeometryChanged compares the edits with. It starts from the library
  // record's position, except for a placed non-standard bank, where it starts from the edits.
  if (CurrentDuctbankId != kPlacedNonStandard) {
    LastPreview.x = Read(LibraryRecord, ductbank::Axb) * F;
    LastPreview.y = alb * F;
  } else {
    LastPreview.x = EditValue(XCentreEdit);
    LastPreview.y = EditValue(YCentreEdit);
  }
  if (!HeightEdit->isHidden()) {
    LastPreview.height = EditValue(HeightEdit);
    LastPreview.width = EditValue(WidthEdit);
  }
  // The request is raised for this one repaint and then withdrawn, so later repaints do not
  // inherit it.
  RescaleRequested = true;
  Paint();
  RescaleRequested = false;
  EnableEditEvents();
}

// ---- Geometry edits ----

void TDuctbankLibSelectorForm::GeometryEditChange(QLineEdit* edit) {
  // An edit that is empty or holds a lone minus sign is not checked yet, so a negative number can
  // be typed without a refusal on the way.
  if (core::IsValueGiven(edit->text())) GeneralEditChange(edit);
}

void TDuctbankLibSelectorForm::GeometryEditExit(QLineEdit* edit) {
  if (!core::IsValueGiven(edit->text()) || !ValidateEdit(edit)) return;
  // The last branch means WidthEdit, since just these four edits are connected to this handler.
  double& item = edit == XCentreEdit   ? LastPreview.x
                 : edit == YCentreEdit ? LastPreview.y
                 : edit == HeightEdit  ? LastPreview.height
                                       : LastPreview.width;
  item = EditValue(edit);
}

// Checks the edit, repaints the window and then records the values as the new reference. It does
// nothing while X or Y has no value or while code is filling the fields.
void TDuctbankLibSelectorForm::GeneralEditChange(QLineEdit* sender) {
  if (!core::IsValueGiven(XCentreEdit->text()) || !core::IsValueGiven(YCentreEdit->text()) || !EditEventsEnabled)
    return;
  if (!ValidateEdit(sender)) {
    // A refused value blocks Apply and the library list until a valid one is entered. The next-to
    // placement reads the state of this button to learn whether its write was accepted.
    OkButton->setEnabled(false);
    DuctNameCB->setEnabled(false);
    return;
  }
  OkButton->setEnabled(true);
  DuctNameCB->setEnabled(true);
  // The comparison must come before LastPreview is updated below, or no change would be found.
  if (IsGeometryChanged()) RescaleRequested = true;
  Paint();
  RescaleRequested = false;
  LastPreview.x = EditValue(XCentreEdit);
  LastPreview.y = EditValue(YCentreEdit);
  if (!HeightEdit->isHidden()) {
    LastPreview.height = EditValue(HeightEdit);
    LastPreview.width = EditValue(WidthEdit);
  }
}

bool TDuctbankLibSelectorForm::IsGeometryChanged() const {
  if (EditValue(XCentreEdit) != LastPreview.x || EditValue(YCentreEdit) != LastPreview.y) return true;
  // The size counts for a free-size bank alone; a library bank's size cannot be edited.
  return !HeightEdit->isHidden() &&
         (EditValue(HeightEdit) != LastPreview.height || EditValue(WidthEdit) != LastPreview.width);
}

// Clears the old message, then checks the value against limits given in metres and scaled by F to
// the shown unit. The read-only geometry edits have no limits here and pass.
bool TDuctbankLibSelectorForm::ValidateEdit(QLineEdit* edit) {
  const QString units = core::IsMetricUnits() ? QStringLiteral("m") : platform::ui::StringTable::Text(1104);
  DuctbankSelectorNeighboursService()->ShowPanelMessage(QString());
  const double F = core::MeterToFootFactor();
  bool number = false;
  const double value = edit->text().trimmed().toDouble(&number);
  if (edit == HeightEdit) return CheckRange(units, value, 0.1 * F, 5 * F);
  if (edit == WidthEdit) return CheckRange(units, value, 0.1 * F, 12 * F);
  if (edit == XCentreEdit) return CheckRange(units, value, -99 * F, 99 * F);
  if (edit != YCentreEdit) return true;
  // The bank has to lie wholly below the surface. In metres, a centre at 0.3 with a height of 0.8
  // puts the top at -0.1, which is refused although 0.3 is within the depth range.
  const double topEdge = TopRadio->isChecked() ? value : value - HeightValue() / 2;
  if (topEdge <= 0) {
    DuctbankSelectorNeighboursService()->ShowPanelMessage(platform::ui::StringTable::Text(1093));
    return false;
  }
  return CheckRange(units, value, 0.2 * F, 50 * F);
}

void TDuctbankLibSelectorForm::RefuseMissingValue(QLineEdit* edit) {
  const QString units = core::IsMetricUnits() ? QStringLiteral("m") : platform::ui::StringTable::Text(1104);
  const double F = core::MeterToFootFactor();
  // These limits repeat those in ValidateEdit and must be changed together with them; the starting
  // pair belongs to the depth edit.
  double minimum = 0.2, maximum = 50;
  if (edit == XCentreEdit) minimum = -99, maximum = 99;
  if (edit == HeightEdit) minimum = 0.1, maximum = 5;
  if (edit == WidthEdit) minimum = 0.1, maximum = 12;
  DuctbankSelectorNeighboursService()->ShowPanelMessage(
      platform::ui::StringTable::Format(2003, EditValue(edit), minimum * F, maximum * F, units));
}

// Both limits are allowed values. A units text of " " or "!" selects a message without a unit, and
// "!" names just the maximum when the value is above it.
bool TDuctbankLibSelectorForm::CheckRange(const QString& units, double value, double minimum, double maximum) {
  if (minimum <= value && value <= maximum) return true;
  QString message;
  if (units == QLatin1String(" "))
    message = platform::ui::StringTable::Format(2001, value, minimum, maximum);
  else if (units == QLatin1String("!"))
    message = value > maximum ? platform::ui::StringTable::Format(2002, value, maximum)
                              : platform::ui::StringTable::Format(2001, value, minimum, maximum);
  else
    message = platform::ui::StringTable::Format(2003, value, minimum, maximum, units);
  DuctbankSelectorNeighboursService()->ShowPanelMessage(message);
  return false;
}

void TDuctbankLibSelectorForm::TypeRadioGroupClick() {
  const bool top = TopRadio->isChecked();
  YDuctLabel->setVisible(!top);
  TopDuctbankLabel->setVisible(top);
  // Converts the depth from one reference to the other: with height 0.8, choosing the top turns
  // 1.5 into 1.1, and choosing the centre adds the 0.4 again. It takes the shown depth as still
  // referring to the other choice.
  const double half = HeightValue() / 2;
  const double y = EditValue(YCentreEdit) + (top ? -half : half);
  // The new text describes the same place, so it needs neither a check nor a repaint.
  DisableEditEvents();
  SetEditText(YCentreEdit, y);
  EnableEditEvents();
  YCentreEdit->setFocus();
}

// ---- Apply and storing ----

bool TDuctbankLibSelectorForm::CheckLayerCapacity() {
  // Tests whether the chosen bank has a duct for each cable of the current layer. Layers of other
  // types pass, as they have no grid of ducts to count.
  execwindow::TExecutionForm& w = Exec();
  const int index = CurrentLayerIndex();
  const QVariantList entry = execution::LayerTableOf(w.GeneralData).value(index).toList();
  if (Read(entry, layer::Type) != layer::StandardDuctbank) return true;
  // Two rows by three columns give 6 ducts, so a layer with 6 cables passes and one with 7 is
  // refused.
  if (RowCB->currentText().toInt() * ColumnCB->currentText().toInt() >= w.LayerCableCount(index)) return true;
  platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1005);
  return false;
}

// Apply: an empty or lone "-" geometry edit is
// refused with its range message instead of being stored as 0.
void TDuctbankLibSelectorForm::OkButtonClick() {
  // The missing-value and capacity checks come first and return before anything is written, so a
  // refused Apply leaves the window's data as it was.
  execwindow::TExecutionForm& w = Exec();
  DuctbankSelectorNeighboursService()->ShowPanelMessage(QString());
  for (QLineEdit* edit : {XCentreEdit, YCentreEdit, HeightEdit, WidthEdit}) {
    // Hidden size edits belong to a library bank, whose size comes from the labels, so their text
    // does not matter.
    if (edit->isHidden() && (edit == HeightEdit || edit == WidthEdit)) continue;
    if (!core::IsValueGiven(edit->text())) {
      RefuseMissingValue(edit);
      edit->setFocus();
      return;
    }
  }
  const bool multiple = IsMultipleMode();
  const int rows = RowCB->currentText().toInt();
  const int columns = ColumnCB->currentText().toInt();
  // In multiple mode the cables of the layer count; otherwise all cables of the window must fit
  // into the one bank.
  if (multiple) {
    if (!CheckLayerCapacity()) return;
  } else if (w.CableCount() > 0 && rows * columns < w.CableCount()) {
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1005);
    return;
  }
  bool derived = false;
  // Covers a first bank laid around cables that are already drawn. It must run before
  // StoreGeneralData, which writes a bank id and would make this test fail.
  if (!multiple && Read(w.GeneralData, general::DuctbankId).trimmed().isEmpty() &&
      Read(w.GeneralData, general::DuctName).trimmed().isEmpty() && !w.IsNew) {
    const CableGrid grid = ComputeCableGrid(w);
    AssignCablesToGrid(w, grid);
    // When the cables' own grid differs from the chosen bank's, the duct positions are set up anew
    // for the bank's full count.
    if (grid.columns.size() != columns || grid.rows.size() != rows) w.InitDuctPositions(columns * rows);
    derived = true;
  }
  StoreGeneralData();
  // A single bank whose grid was derived above, or whose row and column counts did not change, has
  // its ducts reassigned. With changed counts, a different library id leads to placing layer 0
  // instead.
  if (multiple) {
    StoreLayer();
  } else if (derived || (PreviousRows == Read(w.GeneralData, general::TotRow) &&
                         PreviousColumns == Read(w.GeneralData, general::TotCol))) {
    w.RequestDuctReassignment();
  } else if (CurrentDuctbankId != Read(w.GeneralData, general::DuctbankId)) {
    w.SelectLayerForPlacement(0, false);
  } else {
    w.RequestDuctReassignment();
  }
  w.SetModified();
  // Must follow the storing, because it hides the size edits and HeightValue would then read the
  // labels.
  RestoreLabels();
  accept();
}

// Writes the fields to GeneralData in metres. The depth always goes in as the centre's: a top at
// 1.1 with height 0.8 is stored as 1.5.
void TDuctbankLibSelectorForm::StoreGeneralData() {
  QVariantList& g = Exec().GeneralData;
  const double toMetres = core::FootToMeterFactor();
  const bool top = TopRadio->isChecked();
  Write(g, general::DuctbankId, ChosenLibraryId());
  Write(g, general::BankX, EditValue(XCentreEdit) * toMetres);
  Write(g, general::DuctYPos, top ? 1 : 0);
  const double y = EditValue(YCentreEdit);
  Write(g, general::BankDepth, (top ? y + HeightValue() / 2 : y) * toMetres);
  Write(g, general::BankWidth, WidthValue() * toMetres);
  Write(g, general::BankHeight, HeightValue() * toMetres);
  // A free-size bank has no library grid, so the counts and duct diameters in GeneralData stay
  // untouched.
  if (WidthData->isHidden()) return;
  // The old counts are kept before being overwritten, because OkButtonClick compares them with the
  // new ones.
  PreviousRows = Read(g, general::TotRow);
  PreviousColumns = Read(g, general::TotCol);
  Write(g, general::TotRow, RowCB->currentText().toInt());
  Write(g, general::TotCol, ColumnCB->currentText().toInt());
  const double diameterToMetres = core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToMeterFactor();
  Write(g, general::DuctOutsideDiameter, EditValue(DiamEdit) * diameterToMetres);
  Write(g, general::DuctInsideDiameter, EditValue(InnerDiamEdit) * diameterToMetres);
}

// Copies the position from GeneralData into the current layer's entry, so StoreGeneralData must
// have run first. The table and the entry are copies; nothing reaches the window's table until the
// last two lines.
void TDuctbankLibSelectorForm::StoreLayer() {
  execwindow::TExecutionForm& w = Exec();
  QVariantList& g = w.GeneralData;
  const int index = CurrentLayerIndex();
  QVariantList layers = execution::LayerTableOf(g);
  // Without a current layer, or with one beyond the table, nothing is stored.
  if (index < 0 || index >= layers.size()) return;
  QVariantList entry = layers.at(index).toList();
  const QString oldName = Read(entry, layer::Name);
  // A non-standard bank keeps no library id, even if a library bank was chosen to fill in its
  // size.
  Write(g, general::DuctbankId, NonStandardMode ? QString() : ChosenLibraryId());
  Write(entry, layer::DuctYPos, Read(g, general::DuctYPos));
  Write(entry, layer::XCentre, Read(g, general::BankX));
  Write(entry, layer::YCentre, Read(g, general::BankDepth));
  Write(entry, layer::Width, Read(g, general::BankWidth));
  Write(entry, layer::Height, Read(g, general::BankHeight));
  // The box's corner follows its centre and size also when no paint recorded it
  // (a library bank kept as the selector showed it).
  execution::SetLayerCornerFromCentre(entry);
  Write(g, general::MultipleDuctbanks, QStringLiteral("Y"));
  Write(g, general::InDuctbank, QStringLiteral("N"));
  const QString id = Read(g, general::DuctbankId).trimmed();
  QString name = oldName;
  QVariantList record;
  if (!id.isEmpty() &&
      DuctbankSelectorNeighboursService()->LocateLibraryDuctbank(core::LeftJustify(id, core::KeyWidth), record)) {
    // Gives the record its full length, so that each field position exists in the stored copy.
    record.resize(kDuctbankRecordSize);
    w.DuctbankRecord = record;
    Write(entry, layer::DuctbankRecord, record);
    // The name gives rows before columns: 2 rows and 3 columns make "DB 2X3".
    name = QStringLiteral("DB %1X%2").arg(Read(record, ductbank::TotRow)).arg(Read(record, ductbank::TotCol));
  } else if (oldName == drawing::kNoneEntry) {
    // A free-size bank is named once, when first placed, after its place in the list: position 0
    // becomes "NSTD DB1".
    name = QStringLiteral("NSTD DB") + QString::number(CurrentListPosition + 1);
  }
  if (name != oldName) {
    Write(entry, layer::Name, name);
    SetListText(CurrentListPosition, name);
  }
  if (!NonStandardMode) {
    Write(entry, layer::ReassignRequest, 2);
    // The window's duct positions are copied when the library bank changed or the layer had no
    // bank before; otherwise the layer keeps its own.
    if (CurrentDuctbankId != id || oldName == drawing::kNoneEntry) Write(entry, layer::DuctPositions, w.DuctPositions);
  }
  layers[index] = entry;
  g[general::LayerTable] = layers;
}

// ---- Stepping through layers ----

void TDuctbankLibSelectorForm::StepLayer(int step) {
  // Stores the current layer and moves to the one `step` places on, or stays if the cables do not
  // fit. There is no range test here: UpdatePrevNextButtons disables the button that would lead
  // past an end.
  if (!CheckLayerCapacity()) return;
  StoreGeneralData();
  // For a new or changed bank the window is painted first, because StoreLayer may then copy the
  // window's duct positions into the layer.
  if (MultipleDuctbanksListCB->currentText() == drawing::kNoneEntry ||
      DuctNameCB->currentIndex() != LoadedLibraryIndex)
    Paint();
  StoreLayer();
  MoveToListEntry(CurrentListPosition + step);
  SetCurrentDuctbankNextToLabel->setVisible(true);
  SetCurrentDuctbankNextToCB->setVisible(true);
}

void TDuctbankLibSelectorForm::MultipleDuctbanksListCBChange() {
  // The list has already moved to the new entry. It is set back first, so a refusal leaves the old
  // bank selected and the store works on the layer being left.
  const int chosen = MultipleDuctbanksListCB->currentIndex();
  {
    const QSignalBlocker blocker(MultipleDuctbanksListCB);
    MultipleDuctbanksListCB->setCurrentIndex(CurrentListPosition);
  }
  if (!CheckLayerCapacity()) return;
  StoreGeneralData();
  StoreLayer();
  MoveToListEntry(chosen);
}

void FollowLayerInLayerWindow(LayerListWindow* window, int layerIndex) {
  // The layer window is optional; without one there is nothing to keep in step.
  if (!window) return;
  window->ClearLayerSelection();
  window->SelectLayerLine(layerIndex);
  window->FillLayerList(true);
  window->UpdateButtons();
}

void TDuctbankLibSelectorForm::MoveToListEntry(int position) {
  {
    const QSignalBlocker blocker(MultipleDuctbanksListCB);
    MultipleDuctbanksListCB->setCurrentIndex(position);
  }
  // Must be set before CurrentLayerIndex is called, which looks up this position.
  CurrentListPosition = position;
  const int layerIndex = CurrentLayerIndex();
  LoadLayer(layerIndex);
  // With no library choice, ShowDuctbankData sees an empty id and shows the layer's stored size
  // and position.
  if (NonStandardMode) {
    const QSignalBlocker blocker(DuctNameCB);
    DuctNameCB->setCurrentIndex(-1);
  }
  ShowDuctbankData();
  UpdatePrevNextButtons();
  FollowLayerInLayerWindow(LayerWindow, layerIndex);
}

// ---- Next to another duct bank ----

void TDuctbankLibSelectorForm::SetCurrentDuctbankNextToCBChange() {
  // Moves the current bank against the nearest one found on the chosen side. It sets the X or Y
  // edit, so the usual check and preview apply.
  execwindow::TExecutionForm& w = Exec();
  const int side = SetCurrentDuctbankNextToCB->currentIndex();
  if (side < 0) return;
  // A bank not yet placed is stored first, so that it has a name and a rectangle to search from.
  if (MultipleDuctbanksListCB->currentText() == drawing::kNoneEntry) {
    StoreGeneralData();
    Paint();
    StoreLayer();
  }
  const QList<IndexedLayerRect> rects = NamedLayerRects(w);
  const int current = CurrentLayerIndex();
  using Search = int (*)(int, const QList<IndexedLayerRect>&);
  // The order must match the items of the side list and the enum below, since the list index
  // selects the function.
  const Search searches[] = {FindDuctbankOnLeft, FindDuctbankOnTop, FindDuctbankOnRight, FindDuctbankOnBottom};
  const int found = searches[side](current, rects);
  if (found < 0) {
    const QString sides[] = {"left", "top", "right", "bottom"};
    platform::ui::ShowNumberedMessage(MessageKind::Plain, MessageButtons::Ok, 1428, sides[side]);
    return;
  }
  // Reads the entry from the table at each call, because a preview changes the stored layer and an
  // older copy would miss that.
  const auto entry = [&w](int index) { return execution::LayerTableOf(w.GeneralData).value(index).toList(); };
  const QVariantList n = entry(found);
  const double F = core::MeterToFootFactor();
  // The calculation is done in metres, as in the layer table, and converted when written to an
  // edit.
  const double W = WidthValue() * core::FootToMeterFactor();
  const double H = HeightValue() * core::FootToMeterFactor();
  const double nLeft = Read(n, layer::XLeft);
  const double nTop = Read(n, layer::YTop);
  const double nBottom = nTop + Read(n, layer::Height);
  enum { Left, Top, Right, Bottom };
  if (side == Left || side == Right) {
    // Leaves a gap of 0.001 m. With the neighbour's left edge at 1.0, its width 0.6 and an own
    // width of 0.8, the centre goes to 2.001 beside a left neighbour and to 0.599 beside a right
    // one.
    const double x = side == Left ? nLeft + Read(n, layer::Width) + 0.001 + W / 2 : nLeft - 0.001 - W / 2;
    XCentreEdit->setText(core::FormatNumber(F * x, 4));
    return;
  }
  // Each write is checked and previewed by the edit's change handling, which
  // moves the layer's stored top; a refused write or 50 rounds end a loop.
  const int decimals = side == Top ? 4 : 5;
  // Takes a centre depth in metres and writes it in the chosen reference. setText runs
  // GeneralEditChange at once, so the Apply button then tells whether the depth was accepted.
  const auto writeDepth = [&](double centre) {
    const double y = F * centre - (TopRadio->isChecked() ? F * H / 2 : 0);
    YCentreEdit->setText(core::FormatNumber(y, decimals));
    return OkButton->isEnabled();
  };
  // Moves the shown depth by an amount in the shown unit, positive being deeper.
  const auto shiftDepth = [&](double by) {
    YCentreEdit->setText(core::FormatNumber(EditValue(YCentreEdit) + by, decimals));
    return OkButton->isEnabled();
  };
  constexpr int kMaxRounds = 50;
  const auto top = [&] { return Read(entry(current), layer::YTop); };
  const auto bottom = [&] { return top() + Read(entry(current), layer::Height); };
  if (side == Top) {
    // Depths grow downwards, so the bank's top is to meet the bottom of the neighbour above.
    double t = nBottom + H / 2;
    bool accepted = writeDepth(t);
    for (int round = 0; accepted && round < kMaxRounds && top() < nBottom; ++round) {
      // t - top() is the painted distance from centre to top, which may differ from H / 2. With
      // the neighbour's bottom at 2.0 and t at 2.4, a painted top of 1.9 gives 0.5 and a new
      // centre of 2.5.
      t = nBottom + (t - top());
      accepted = writeDepth(t);
    }
    const double v = top() - nBottom;
    // A gap that remains is halved once: 0.1 m moves the bank up by 0.05 m.
    if (accepted && v > 0) shiftDepth(-F * v / 2);
    return;
  }
  double u = nTop - H / 2;
  bool accepted = writeDepth(u);
  for (int round = 0; accepted && round < kMaxRounds && bottom() > nTop; ++round) {
    // The mirror of the case above: with the neighbour's top at 3.0 and u at 2.6, a painted bottom
    // of 3.1 gives a distance of 0.5 and a new centre of 2.5.
    u = nTop - (bottom() - u);
    accepted = writeDepth(u);
  }
  double v = bottom() - nTop;
  // Here the gap is halved repeatedly until it is at most 0.0001 m. If the painted bank follows
  // each shift exactly, a gap of 0.08 m takes 10 rounds.
  for (int round = 0; accepted && round < kMaxRounds && v < 0 && -v > 0.0001; ++round) {
    accepted = shiftDepth(F * -v / 2);
    v = bottom() - nTop;
  }
}

// ---- Closing ----

void TDuctbankLibSelectorForm::done(int result) {
  // Accepting and rejecting both end here, as does the title bar's close box, so the layer is put
  // back however the dialog is cancelled.
  if (result == QDialog::Rejected) RestoreLayer();
  DuctbankSelectorNeighboursService()->ShowPanelMessage(QString());
  QDialog::done(result);
}

void TDuctbankLibSelectorForm::RestoreLayer() {
  RestoreLabels();
  DuctbankSelectorNeighboursService()->ShowPanelMessage(QString());
  // Outside multiple mode, or with no bank selected in the list, there is no saved layer entry to
  // put back.
  if (!IsMultipleMode() || CurrentListPosition < 0) return;
  QVariantList& g = Exec().GeneralData;
  QVariantList layers = execution::LayerTableOf(g);
  const int index = CurrentLayerIndex();
  if (index < 0 || index >= layers.size()) return;
  layers[index] = SavedLayer;
  g[general::LayerTable] = layers;
}

void TDuctbankLibSelectorForm::RestoreLabels() {
  // Returns the form to metric captions and the library layout; the next FormShow sets both again
  // for its unit and mode.
  SetCaptions(true);
  SetSizeLayout(false);
}

// ---- The program's one selector ----

core::WiredService<TDuctbankLibSelectorForm>& DuctbankSelectorService() {
  static core::WiredService<TDuctbankLibSelectorForm> service("duct-bank library selector");
  return service;
}

bool ShowDuctbankSelector(execwindow::TExecutionForm& window, const QString& caption) {
  TDuctbankLibSelectorForm& selector = *DuctbankSelectorService();
  DuctbankSelectorNeighbours& outside = *DuctbankSelectorNeighboursService();
  // Must come before exec, as showing the dialog fills it from this window.
  selector.SetExecutionForm(&window);
  outside.PlaceBesideDrawing(selector, window);
  selector.setWindowTitle(caption);
  // The selector's previews and stores can change the ducts while it is open, so positions and
  // count are kept to undo a cancel. The layer entry is put back separately, in done.
  const QVariantList ducts = window.DuctPositions;
  const int ductCount = window.GetDuctCount();
  const bool applied = selector.exec() == QDialog::Accepted;
  if (!applied) {
    window.DuctPositions = ducts;
    window.SetDuctCount(ductCount);
  }
  // The window returns to its place whether or not the choice was applied.
  outside.RestoreWindowPlacement(window);
  return applied;
}

}  // namespace velcor::dialogs
