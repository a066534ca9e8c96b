/*
 * Edits the name, fill and place of the backfill layers in the execution window's data. LoadLayer
 * brings a layer into the widgets, and changes of the coordinates pass through GeneralEditChange,
 * which opens or locks Apply and stepping. Storing runs ValidateBackfill, StoreGeneralData and
 * StoreLayer in that order, because StoreLayer reads what StoreGeneralData computed. The visible
 * backfill list and the hidden index list share their positions, and CurrentListPosition marks the
 * entry being edited. Flags and Tag values tell changes made by the program from those of the
 * user.
 */
#include "velcor/dialogs/backfill_selector_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/dimension_drawing.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/drawing_colours.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/layer_areas.h"

namespace velcor::dialogs {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {
constexpr int kInvalidEntry = 1030;
constexpr int kNoFreeArea = 1417;
constexpr int kIntegerEdit = 1;
constexpr int kRealEdit = 0;
constexpr int kQuietTag = -1;  // LayerColorCB and the new-backfill box: a change set by the program

// List texts, border texts and coordinate fields all take this one rounding, so that equal
// positions also compare equal as texts.
QString WorldText(double value) { return core::FormatNumber(value, 3).trimmed(); }

// The four values of a free-area list text: "...=(l,t,r,b)".
std::array<double, 4> ValuesOfListText(const QString& text) {
  const int open = text.indexOf(QLatin1Char('('));
  const QStringList parts = text.mid(open + 1).remove(QLatin1Char(')')).split(QLatin1Char(','));
  std::array<double, 4> values{};
  for (int i = 0; i < 4 && i < parts.size(); ++i) values[i] = parts.at(i).trimmed().toDouble();
  return values;
}
}  // namespace

core::WiredService<TBackfillSelectorForm>& BackfillSelectorService() {
  static core::WiredService<TBackfillSelectorForm> service("backfill selector");
  return service;
}

core::WiredService<BackfillSelectorNeighbours>& BackfillSelectorNeighboursService() {
  static core::WiredService<BackfillSelectorNeighbours> service("backfill selector neighbours");
  return service;
}

TBackfillSelectorForm::TBackfillSelectorForm(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("BackfillSelectorForm"));
  setWindowTitle(QStringLiteral("Backfill selector"));
  setModal(false);
  resize(350, 566);
  auto* layout = new QVBoxLayout(this);

  MultipleDuctbankPanel = new QWidget(this);
  auto* panel = new QHBoxLayout(MultipleDuctbankPanel);
  panel->addWidget(new QLabel(QStringLiteral("List of backfills:"), MultipleDuctbankPanel));
  MultipleBackfillsListCB = new QComboBox(MultipleDuctbankPanel);
  // The hidden twin of the visible list: at the same position it holds the layer's index in the
  // layer table as text. Both must be filled and moved together.
  MultipleBackfillsListIndexCB = new QComboBox(MultipleDuctbankPanel);
  MultipleBackfillsListIndexCB->hide();
  panel->addWidget(MultipleBackfillsListCB);
  layout->addWidget(MultipleDuctbankPanel);

  auto* fill = new QGridLayout;
  fill->addWidget(new QLabel(QStringLiteral("Layer name:"), this), 0, 0);
  LayerNameEdit = new QLineEdit(this);
  LayerNameEdit->setMaxLength(10);
  fill->addWidget(LayerNameEdit, 0, 1);
  fill->addWidget(new QLabel(QStringLiteral("Layer caption:"), this), 1, 0);
  LayerCaptionCB = new QComboBox(this);
  LayerCaptionCB->setEditable(true);
  LayerCaptionCB->lineEdit()->setMaxLength(25);
  LayerCaptionCB->addItems({"Argile", "Asphalt", "Cement", "Grass", "Gravel", "Sand", "Soil", "Stone", "Rock"});
  LayerCaptionCB->setCurrentIndex(-1);
  fill->addWidget(LayerCaptionCB, 1, 1);
  LayerColorTextureRG = new QButtonGroup(this);
  auto* colourRadio = new QRadioButton(QStringLiteral("Layer color"), this);
  auto* textureRadio = new QRadioButton(QStringLiteral("Layer texture"), this);
  LayerColorTextureRG->addButton(colourRadio, 0);
  LayerColorTextureRG->addButton(textureRadio, 1);
  colourRadio->setChecked(true);
  fill->addWidget(colourRadio, 2, 0);
  fill->addWidget(textureRadio, 2, 1);
  LayerColorLabel = new QLabel(QStringLiteral("Layer color:"), this);
  LayerColorCB = new QComboBox(this);
  LayerColorCB->addItems(BackfillColourNames());
  LayerTextureLabel = new QLabel(QStringLiteral("Layer texture:"), this);
  LayerTextureCB = new QComboBox(this);
  LayerTextureCB->addItems(BackfillTextureNames());
  LayerTextureCB->setCurrentIndex(-1);
  fill->addWidget(LayerColorLabel, 3, 0);
  fill->addWidget(LayerColorCB, 3, 1);
  fill->addWidget(LayerTextureLabel, 4, 0);
  fill->addWidget(LayerTextureCB, 4, 1);
  ColorImage = new QLabel(this);
  ColorImage->setFixedSize(57, 21);
  fill->addWidget(ColorImage, 5, 1);
  LayerTextureLabel->hide();
  LayerTextureCB->hide();
  layout->addLayout(fill);

  SelectNewBackfillCheckBox = new QCheckBox(QStringLiteral("Select a new backfill"), this);
  // SelectNewBackfillCheckBoxClick reads this Tag: 0 allows the message about a missing free area,
  // kQuietTag holds it back, and 1 only updates the controls.
  SelectNewBackfillCheckBox->setProperty("Tag", 0);
  layout->addWidget(SelectNewBackfillCheckBox);
  FreeAreaLabel = new QLabel(QStringLiteral("List of backfills area available:"), this);
  layout->addWidget(FreeAreaLabel);
  FreeBackfillAreaListBox = new QListWidget(this);
  FreeBackfillAreaListBox->setProperty("Tag", -1);
  layout->addWidget(FreeBackfillAreaListBox);
  ShowAllFreeBackfillsCheckBox = new QCheckBox(QStringLiteral("Show graphically all backfills available"), this);
  ShowAllFreeBackfillsCheckBox->setChecked(true);
  layout->addWidget(ShowAllFreeBackfillsCheckBox);

  CoordinatesTypeBox = new QWidget(this);
  auto* kind = new QHBoxLayout(CoordinatesTypeBox);
  CoordinatesTypeRG = new QButtonGroup(this);
  auto* realRadio = new QRadioButton(QStringLiteral("Real coordinates"), CoordinatesTypeBox);
  auto* screenRadio = new QRadioButton(QStringLiteral("Screen coordinates"), CoordinatesTypeBox);
  CoordinatesTypeRG->addButton(realRadio, 0);
  CoordinatesTypeRG->addButton(screenRadio, 1);
  realRadio->setChecked(true);
  kind->addWidget(realRadio);
  kind->addWidget(screenRadio);
  layout->addWidget(CoordinatesTypeBox);

  CoordinatesGroupBox = new QGroupBox(QStringLiteral("Change manually coordinates (if necessary)"), this);
  auto* coordinates = new QGridLayout(CoordinatesGroupBox);
  const std::array<QString, 4> boxTexts{QStringLiteral("Left:"), QStringLiteral("Top:"), QStringLiteral("Right:"),
                                        QStringLiteral("Bottom:")};
  const std::array<QString, 4> hints{QStringLiteral("Checked to get the most left position"),
                                     QStringLiteral("Checked to get the most top position"),
                                     QStringLiteral("Checked to get the most right position"),
                                     QStringLiteral("Checked to get the most bottom position")};
  // The filter has to exist before the loop below installs it on the fields. The Apply button is
  // created inside this call and joins the button row further down.
  KeyFilter = std::make_unique<core::NumericKeyFilter>(
      this, OkButton = new QPushButton(QStringLiteral("&Apply"), this), [this] { OkButtonClick(); },
      [this] { CancelButtonClick(); });
  for (int side = 0; side < 4; ++side) {
    BorderBoxes[side] = new QCheckBox(boxTexts[side], CoordinatesGroupBox);
    BorderBoxes[side]->setToolTip(hints[side]);
    CoordinateEdits[side] = new QLineEdit(CoordinatesGroupBox);
    CoordinateEdits[side]->setProperty("Tag", kIntegerEdit);
    KeyFilter->Install(CoordinateEdits[side]);
    UnitLabels[side] = new QLabel(QStringLiteral("m"), CoordinatesGroupBox);
    // The tooltip doubles as the label's text for non-metric units; ShowAreaCoordinates copies it
    // from here.
    UnitLabels[side]->setToolTip(QStringLiteral("feet"));
    coordinates->addWidget(BorderBoxes[side], side, 0);
    coordinates->addWidget(CoordinateEdits[side], side, 1);
    coordinates->addWidget(UnitLabels[side], side, 2);
  }
  layout->addWidget(CoordinatesGroupBox);

  auto* buttons = new QHBoxLayout;
  PreviousBackfillButton = new QPushButton(QStringLiteral("&Previous backfill"), this);
  NextBackfillButton = new QPushButton(QStringLiteral("&Next backfill"), this);
  CancelButton = new QPushButton(QStringLiteral("&Close"), this);
  buttons->addWidget(PreviousBackfillButton);
  buttons->addWidget(NextBackfillButton);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  // The signals are connected last, so the starting values set above run no handler while the form
  // is still being built.
  connect(FreeBackfillAreaListBox, &QListWidget::itemClicked, this, [this] { FreeBackfillAreaListBoxClick(); });
  connect(ShowAllFreeBackfillsCheckBox, &QCheckBox::clicked, this, [this] { Repaint(); });
  for (int side = 0; side < 4; ++side) {
    // Unlike clicked, the signals textChanged, toggled and currentIndexChanged are also sent when
    // the program changes a widget. That is why the handlers behind them look at
    // CoordinateEventsSuppressed, WritingCoordinates or the colour list's Tag first.
    connect(CoordinateEdits[side], &QLineEdit::textChanged, this, [this] { GeneralEditChange(); });
    connect(BorderBoxes[side], &QCheckBox::toggled, this,
            [this, side] { BorderBoxClick(static_cast<BackfillSide>(side)); });
  }
  connect(LayerColorCB, &QComboBox::currentIndexChanged, this, [this] { FillChange(); });
  connect(LayerTextureCB, &QComboBox::currentIndexChanged, this, [this] { FillChange(); });
  connect(LayerColorTextureRG, &QButtonGroup::idClicked, this, [this] { LayerColorTextureRGClick(); });
  connect(CoordinatesTypeRG, &QButtonGroup::idClicked, this, [this] { CoordinatesTypeRGClick(); });
  // The activated signal comes only from a choice by the user, so filling or moving this list in
  // code never stores a layer.
  connect(MultipleBackfillsListCB, &QComboBox::activated, this, [this] { MultipleBackfillsListCBChange(); });
  connect(SelectNewBackfillCheckBox, &QCheckBox::clicked, this, [this] { SelectNewBackfillCheckBoxClick(); });
  connect(PreviousBackfillButton, &QPushButton::clicked, this, [this] { PreviousBackfillButtonClick(); });
  connect(NextBackfillButton, &QPushButton::clicked, this, [this] { NextBackfillButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
}

TBackfillSelectorForm::~TBackfillSelectorForm() = default;

// Throws when no window was set, for work that cannot go on without one; Repaint, in contrast,
// does nothing then.
execwindow::TExecutionForm& TBackfillSelectorForm::Exec() const {
  if (!Window) throw core::ServiceNotWired("execution window of the backfill selector");
  return *Window;
}

void TBackfillSelectorForm::Repaint() {
  if (Window) Window->FormPaint();
}

void TBackfillSelectorForm::ShowPanelMessage(const QString& text) {
  DuctbankSelectorNeighboursService()->ShowPanelMessage(text);
}

// Built anew on each call, since a rescale moves the borders. The width is used as the pixel
// position of the right border, not as a distance from the left one.
BackfillDrawingFrame TBackfillSelectorForm::DrawingFrame() const {
  const execwindow::TExecutionForm& w = Exec();
  BackfillDrawingFrame frame;
  frame.left = w.GetDrawLeft();
  frame.width = w.GetDrawWidth();
  frame.top = w.GetDrawTop();
  frame.bottom = w.GetDrawBottom();
  frame.worldLeft = WorldText(w.ScreenToWorldX(frame.left));
  frame.worldRight = WorldText(w.ScreenToWorldX(frame.width));
  frame.worldTop = WorldText(w.ScreenToWorldY(frame.top));
  frame.worldBottom = WorldText(w.ScreenToWorldY(frame.bottom));
  return frame;
}

void TBackfillSelectorForm::SetBorderBoxes(const std::array<bool, 4>& checked) {
  // The earlier value of the flag is put back instead of false, so a call from within a suppressed
  // stretch does not end the suppression too early.
  const bool kept = CoordinateEventsSuppressed;
  CoordinateEventsSuppressed = true;
  for (int side = 0; side < 4; ++side) BorderBoxes[side]->setChecked(checked[side]);
  CoordinateEventsSuppressed = kept;
}

// ---- Showing and closing ----

void TBackfillSelectorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TBackfillSelectorForm::DisableMainCommands() {
  BackfillSelectorNeighboursService()->SetStudyCommandsEnabled(false);
  execwindow::TExecutionForm& w = Exec();
  for (QWidget* command : std::initializer_list<QWidget*>{w.BeaconCableButton, w.PermuteCablesButton, w.SB_Kest, w.SB_Lorn,
                                                          w.SB_InfoCalculation, w.DuctbankOptimizerSpeedButton,
                                                          w.ResetButton}) {
    // Only commands that are showing get hidden and remembered, so one that the window itself had
    // hidden stays hidden after EnableMainCommands. The second test keeps a command from entering
    // the list twice when the form is shown again without having been closed.
    if (command->isHidden() || HiddenWindowCommands.contains(command)) continue;
    command->hide();
    HiddenWindowCommands.append(command);
  }
}

void TBackfillSelectorForm::EnableMainCommands() {
  BackfillSelectorNeighboursService()->SetStudyCommandsEnabled(true);
  for (QWidget* command : HiddenWindowCommands) command->show();
  HiddenWindowCommands.clear();
}

// Runs on every show event and starts a fresh session: no result, no modification, no ticked
// border. The layer name is kept and gets a default only when it is empty.
void TBackfillSelectorForm::FormShow() {
  DisableMainCommands();
  BackfillModified = false;
  Result = NoResult;
  OkButton->setEnabled(true);
  SetBorderBoxes({});
  FreeBackfillAreaListBox->clear();
  Repaint();
  // Filling is needed only when the list is still empty after the repaint and the window knows
  // some free area.
  if (FreeBackfillAreaListBox->count() == 0 && Window && execwindow::FreeAreaCount(Window->FreeAreas) > 0)
    FillFreeAreaList();
  // Without a free area there is nowhere to place a new backfill, so that mode is switched off and
  // its coordinate fields disappear with it.
  if (FreeBackfillAreaListBox->count() == 0) {
    const QSignalBlocker blocker(SelectNewBackfillCheckBox);
    SelectNewBackfillCheckBox->setChecked(false);
    UpdateNewBackfillControls();
  }
  if (LayerNameEdit->text().isEmpty()) LayerNameEdit->setText(QStringLiteral("Backfill"));
  LayerNameEdit->setFocus();
}

void TBackfillSelectorForm::closeEvent(QCloseEvent* event) {
  // Closing by the window frame arrives here with no result set and counts as Close; Apply has put
  // its own result in place before calling close().
  if (Result == NoResult) Result = CloseWithoutApply;
  // FormClose hides the dialog before the base class sees the event. QDialog::closeEvent calls
  // reject() on a dialog still visible, and that would replace an Apply result by
  // CloseWithoutApply.
  FormClose();
  QDialog::closeEvent(event);
}

// Escape comes here without a close event, so the clean-up of FormClose has to be called directly.
void TBackfillSelectorForm::reject() {
  Result = CloseWithoutApply;
  FormClose();
}

void TBackfillSelectorForm::FormClose() {
  if (Result == CloseWithoutApply) FreeBackfillAreaListBox->clear();
  ShowPanelMessage(QString());
  EnableMainCommands();
  // Layers stored while stepping stay stored even when the form is then left with Close, so the
  // modification is reported whatever the result.
  if (BackfillModified && Window) Window->SetModified();
  hide();
  Repaint();
}

// ---- Loading ----

void TBackfillSelectorForm::LoadLayer(int layerIndex) {
  RepaintSuppressed = false;
  execwindow::TExecutionForm& w = Exec();
  const QVariantList entry = execution::LayerTableOf(w.GeneralData).value(layerIndex).toList();
  if (entry.size() <= layer::Color || Read(entry, layer::Type) != layer::Backfill) return;
  // Holds back the repaint of FillChange while the fill lists are set; the Tag goes back to 0 only
  // after the last fill update at the end.
  LayerColorCB->setProperty("Tag", kQuietTag);
  const QString name = Read(entry, layer::Name);
  if (name != drawing::kNoneEntry) {
    QVariantList& g = w.GeneralData;
    // The layer's centre and size go into the bank items of the general data, the same items that
    // StoreGeneralData overwrites once a new area is chosen.
    Write(g, general::BankX, Read(entry, layer::XCentre));
    Write(g, general::BankDepth, Read(entry, layer::YCentre));
    Write(g, general::BankWidth, Read(entry, layer::Width));
    Write(g, general::BankHeight, Read(entry, layer::Height));
    LayerNameEdit->setText(name);
    LayerCaptionCB->setEditText(Read(entry, layer::Caption));
    const int fill = Read(entry, layer::Color);
    if (fill >= 0) {
      LayerColorCB->setCurrentIndex(fill);
      LayerColorTextureRG->button(0)->setChecked(true);
    } else {
      // Undoes BackfillFillCode: a stored -4 gives -(-4 + 1) = 3, the texture's position in its
      // list.
      LayerTextureCB->setCurrentIndex(-(fill + 1));
      LayerColorTextureRG->button(1)->setChecked(true);
    }
    const QSignalBlocker blocker(SelectNewBackfillCheckBox);
    SelectNewBackfillCheckBox->setChecked(false);
    UpdateNewBackfillControls();
    ShowAreaCoordinates();
    // The coordinate fields are hidden by now, so no coordinates are checked; the call reopens
    // Apply and the stepping buttons and repaints.
    GeneralEditChange();
  } else {
    LayerNameEdit->clear();
    LayerCaptionCB->setCurrentIndex(-1);
    LayerCaptionCB->setEditText(QString());
    LayerColorTextureRG->button(0)->setChecked(true);
    LayerColorCB->setCurrentIndex(0);
    // A layer still named as none has no place yet, so the form goes straight to choosing an area.
    // The quiet Tag keeps the message about a missing free area from appearing just because such a
    // layer was loaded.
    SelectNewBackfillCheckBox->setProperty("Tag", kQuietTag);
    SelectNewBackfillCheckBox->setChecked(true);
    SelectNewBackfillCheckBoxClick();
    SelectNewBackfillCheckBox->setProperty("Tag", 0);
  }
  UpdateNewBackfillControls();
  // Checking a radio button in code sends no idClicked, so the switch between colour and texture
  // lists has to be called by hand.
  LayerColorTextureRGClick();
  LayerColorCB->setProperty("Tag", 0);
}

void TBackfillSelectorForm::UpdateNewBackfillControls() {
  const bool on = SelectNewBackfillCheckBox->isChecked();
  FreeAreaLabel->setEnabled(on);
  FreeBackfillAreaListBox->setEnabled(on);
  ShowAllFreeBackfillsCheckBox->setEnabled(on);
  CoordinatesTypeBox->setVisible(on);
  // Hiding this group also turns off the coordinate check, because GeneralEditChange asks whether
  // the group is visible within the form.
  CoordinatesGroupBox->setVisible(on);
}

void TBackfillSelectorForm::FillLayerList() {
  const QVariantList layers = execution::LayerTableOf(Exec().GeneralData);
  const int selected = LayerWindow ? LayerWindow->SelectedLayerRow() : -1;
  const QSignalBlocker blocker(MultipleBackfillsListCB);
  MultipleBackfillsListCB->clear();
  MultipleBackfillsListIndexCB->clear();
  CurrentListPosition = -1;
  for (int i = 0; i < layers.size(); ++i) {
    const QVariantList entry = layers.at(i).toList();
    if (entry.size() <= layer::Type || Read(entry, layer::Type) != layer::Backfill) continue;
    // The first backfill is taken for the time being and replaced when the selected layer turns
    // up. With backfills at table rows 1 and 3 and row 3 selected, the position goes from 0 to 1;
    // with row 2 selected, which is no backfill, it stays 0.
    if (i == selected || CurrentListPosition < 0) CurrentListPosition = MultipleBackfillsListCB->count();
    MultipleBackfillsListCB->addItem(Read(entry, layer::Name));
    MultipleBackfillsListIndexCB->addItem(QString::number(i));
  }
  MultipleBackfillsListCB->setCurrentIndex(CurrentListPosition);
  MultipleBackfillsListIndexCB->setCurrentIndex(CurrentListPosition);
  UpdatePrevNextButtons();
}

void TBackfillSelectorForm::UpdatePrevNextButtons() {
  const int count = MultipleBackfillsListCB->count();
  PreviousBackfillButton->setEnabled(count > 1 && CurrentListPosition > 0);
  NextBackfillButton->setEnabled(count > 1 && CurrentListPosition < count - 1);
  // GeneralEditChange disables the list along with the buttons, and this opens it again once the
  // coordinates have passed.
  MultipleBackfillsListCB->setEnabled(true);
}

// ---- Free areas ----

void TBackfillSelectorForm::FillFreeAreaList() {
  const QString hint = FreeBackfillAreaListBox->toolTip();
  // A number left in the list's tooltip names the row to choose and wins over the current row. It
  // has to be read before clear(), which loses the current row, and it is wiped below so that it
  // counts only once.
  const int position = hint.isEmpty() ? FreeBackfillAreaListBox->currentRow() : hint.toInt();
  const execwindow::TExecutionForm& w = Exec();
  const bool screen = IsScreenCoordinates();
  const QSignalBlocker blocker(FreeBackfillAreaListBox);
  FreeBackfillAreaListBox->clear();
  const int count = execwindow::FreeAreaCount(w.FreeAreas);
  for (int i = 0; i < count; ++i) {
    const QVariantList a = w.FreeAreas.at(i).toList();
    const int l = a.value(execwindow::free_area::Left).toInt();
    const int t = a.value(execwindow::free_area::Top).toInt();
    const int r = a.value(execwindow::free_area::Right).toInt();
    const int b = a.value(execwindow::free_area::Bottom).toInt();
    const QString head = QStringLiteral("Area B%1 - ").arg(i + 1);
    if (screen)
      FreeBackfillAreaListBox->addItem(head + QStringLiteral("Screen coordinates=(%1,%2,%3,%4)").arg(l).arg(t).arg(r).arg(b));
    else
      FreeBackfillAreaListBox->addItem(head + QStringLiteral("Real coordinates=(%1,%2,%3,%4)")
                                                  .arg(WorldText(w.ScreenToWorldX(l)), WorldText(w.ScreenToWorldY(t)),
                                                       WorldText(w.ScreenToWorldX(r)), WorldText(w.ScreenToWorldY(b))));
  }
  // With no area the list stays empty and nothing is chosen.
  if (count > 0) FreeBackfillAreaListBox->setCurrentRow(std::clamp(position, 0, count - 1));
  FreeBackfillAreaListBox->setToolTip(QString());
  ShowAreaCoordinates();
}

void TBackfillSelectorForm::FreeBackfillAreaListBoxClick() {
  // The ticks belong to the area chosen before; the check at the end of this method sets them
  // again from the new coordinates.
  SetBorderBoxes({});
  execwindow::TExecutionForm& w = Exec();
  w.ClearFreeBackfillSelection(false);
  w.SelectFreeBackfillArea(FreeBackfillAreaListBox->currentRow(), !RepaintSuppressed);
  ShowAreaCoordinates();
  // Writing the fields ran no check, so the four values are now checked once, together.
  GeneralEditChange();
}

void TBackfillSelectorForm::ShowAreaCoordinates() {
  // Each clear() and setText() below reaches GeneralEditChange; without this flag it would judge a
  // half-written set of coordinates and show messages about it.
  WritingCoordinates = true;
  for (QLineEdit* edit : CoordinateEdits) edit->clear();
  const bool screen = IsScreenCoordinates();
  for (QLabel* label : UnitLabels) {
    label->setVisible(!screen);
    label->setText(core::IsMetricUnits() ? QStringLiteral("m") : label->toolTip());
  }
  const int row = FreeBackfillAreaListBox->currentRow();
  const QVariantList a = Exec().FreeAreas.value(row).toList();
  // With no area chosen the fields remain empty.
  if (row >= 0 && a.size() > execwindow::free_area::Bottom) {
    const execwindow::TExecutionForm& w = Exec();
    for (int side = 0; side < 4; ++side) {
      const int pixel = a.at(side).toInt();  // the entry's items 0..3 are left, top, right, bottom
      const bool vertical = side == SideTop || side == SideBottom;
      CoordinateEdits[side]->setProperty("Tag", screen ? kIntegerEdit : kRealEdit);
      CoordinateEdits[side]->setText(screen ? QString::number(pixel)
                                            : WorldText(vertical ? w.ScreenToWorldY(pixel) : w.ScreenToWorldX(pixel)));
    }
  }
  WritingCoordinates = false;
}

// ---- Coordinate check ----

void TBackfillSelectorForm::GeneralEditChange() {
  if (CoordinateEventsSuppressed) return;
  if (WritingCoordinates) {
    OkButton->setEnabled(true);
    return;
  }
  ShowPanelMessage(QString());
  // All ways of storing are locked first and opened again only after a passed check, so wrong
  // coordinates cannot be stored by Apply, by stepping or by picking another backfill.
  for (QWidget* control : {static_cast<QWidget*>(OkButton), static_cast<QWidget*>(PreviousBackfillButton),
                           static_cast<QWidget*>(NextBackfillButton), static_cast<QWidget*>(MultipleBackfillsListCB)})
    control->setEnabled(false);
  BackfillCoordinateCheck check;
  // The test is relative to the form, so it also holds while the form itself is not yet on the
  // screen.
  if (CoordinatesGroupBox->isVisibleTo(this)) {
    const BackfillDrawingFrame frame = DrawingFrame();
    std::array<QString, 4> texts;
    for (int side = 0; side < 4; ++side) texts.at(side) = CoordinateEdits.at(side)->text();
    check = IsScreenCoordinates() ? CheckScreenCoordinates(texts, frame)
                                  : CheckRealCoordinates(texts, BorderBoxes[SideTop]->isChecked(),
                                                         BorderBoxes[SideBottom]->isChecked(), frame);
    // A bottom below the drawing makes the window rescale to that depth. The free areas are then
    // out of date, so the list is emptied, and the typed text waits in the field's tooltip because
    // refilling the list overwrites the field.
    if (check.deeper) {
      execwindow::TExecutionForm& w = Exec();
      const QString bottom = texts[SideBottom];
      w.SetRescaleDepth(IsScreenCoordinates() ? w.ScreenToWorldY(bottom.toInt()) : bottom.toDouble());
      w.RequestRescale();
      FreeBackfillAreaListBox->clear();
      CoordinateEdits[SideBottom]->setToolTip(bottom);
    }
    if (check.message == 0) SetBorderBoxes(check.atBorder);
  }
  if (check.message != 0) {
    ShowPanelMessage(platform::ui::StringTable::Text(check.message));
    return;
  }
  OkButton->setEnabled(true);
  UpdatePrevNextButtons();
  if (RepaintSuppressed) return;
  Repaint();
  if (!check.deeper) return;
  // The repaint computed the areas again for the deeper drawing.
  if (FreeBackfillAreaListBox->count() == 0 && execwindow::FreeAreaCount(Exec().FreeAreas) > 0) FillFreeAreaList();
  // The last area of the refilled list is chosen, which writes that area's own coordinates into
  // all four fields.
  if (FreeBackfillAreaListBox->count() > 0) {
    FreeBackfillAreaListBox->setCurrentRow(FreeBackfillAreaListBox->count() - 1);
    FreeBackfillAreaListBoxClick();
  }
  // The typed bottom goes back into its field in place of the area's own. Events are held back
  // meanwhile, as the change would otherwise start the check, and possibly a rescale, once more.
  CoordinateEventsSuppressed = true;
  CoordinateEdits[SideBottom]->setText(CoordinateEdits[SideBottom]->toolTip());
  BorderBoxes[SideBottom]->setChecked(false);
  CoordinateEventsSuppressed = false;
}

// Reads the area from its list text and not from FreeAreas, so the values have the kind and
// rounding of the fields. A side the user left alone then equals its typed value exactly, which
// MoveBackfillBorderCodes relies on. Returns false when no row is chosen.
bool TBackfillSelectorForm::ChosenAreaValues(std::array<double, 4>& values) const {
  const QListWidgetItem* item = FreeBackfillAreaListBox->currentItem();
  if (!item) return false;
  values = ValuesOfListText(item->text());
  return true;
}

// A text that is no number counts as 0 here; the callers depend on GeneralEditChange having locked
// storing for such texts.
std::array<double, 4> TBackfillSelectorForm::TypedValues() const {
  std::array<double, 4> values{};
  for (int side = 0; side < 4; ++side) values[side] = CoordinateEdits[side]->text().trimmed().toDouble();
  return values;
}

// Ticking a box moves its side to the drawing's border, unticking brings back the chosen area's
// own value. Either way the changed text runs GeneralEditChange, which sets all four boxes anew
// from the result.
void TBackfillSelectorForm::BorderBoxClick(BackfillSide side) {
  if (CoordinateEventsSuppressed) return;
  QLineEdit* edit = CoordinateEdits[side];
  if (BorderBoxes[side]->isChecked()) {
    const BackfillDrawingFrame frame = DrawingFrame();
    if (IsScreenCoordinates()) {
      // The order must follow BackfillSide: left, top, right, bottom.
      const std::array<int, 4> pixels{frame.left, frame.top, frame.width, frame.bottom};
      edit->setText(QString::number(pixels[side]));
    } else {
      const std::array<QString, 4> world{frame.worldLeft, frame.worldTop, frame.worldRight, frame.worldBottom};
      edit->setText(world[side]);
    }
    return;
  }
  std::array<double, 4> area{};
  if (!ChosenAreaValues(area)) return;
  const QString text = FreeBackfillAreaListBox->currentItem()->text();
  // The part is taken over as text, which keeps all its decimals; going through a number could
  // turn 1.500 into 1.5.
  const QStringList parts = text.mid(text.indexOf(QLatin1Char('(')) + 1).remove(QLatin1Char(')')).split(QLatin1Char(','));
  edit->setText(parts.value(side).trimmed());
}

void TBackfillSelectorForm::CoordinatesTypeRGClick() {
  // Refilling writes the list in the other kind of coordinates but keeps the chosen row, and the
  // click then checks that row's values in the new kind.
  FillFreeAreaList();
  if (SelectNewBackfillCheckBox->isChecked() && FreeBackfillAreaListBox->currentRow() >= 0)
    FreeBackfillAreaListBoxClick();
}

void TBackfillSelectorForm::SelectNewBackfillCheckBoxClick() {
  const int tag = SelectNewBackfillCheckBox->property("Tag").toInt();
  if (tag == 1) {
    UpdateNewBackfillControls();
    return;
  }
  ShowPanelMessage(QString());
  if (SelectNewBackfillCheckBox->isChecked() && FreeBackfillAreaListBox->count() == 0 && tag == 0)
    platform::ui::ShowNumberedMessage(MessageKind::Plain, MessageButtons::Ok, kNoFreeArea);
  UpdateNewBackfillControls();
  Repaint();
}

// ---- Fill ----

void TBackfillSelectorForm::LayerColorTextureRGClick() {
  const bool texture = IsTextureFill();
  LayerColorLabel->setVisible(!texture);
  LayerColorCB->setVisible(!texture);
  LayerTextureLabel->setVisible(texture);
  LayerTextureCB->setVisible(texture);
  if (texture && LayerTextureCB->currentIndex() < 0) {
    // The signal is blocked because FillChange is called below anyway; otherwise the first texture
    // would be handled twice.
    const QSignalBlocker blocker(LayerTextureCB);
    LayerTextureCB->setCurrentIndex(0);
  }
  FillChange();
}

void TBackfillSelectorForm::DrawFillPicture() {
  QPixmap picture(ColorImage->size());
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QColor colour;
  if (IsTextureFill()) {
    QImage texture;
    if (core::LoadSurfaceTexture(LayerTextureCB->currentIndex(), texture)) painter.drawImage(0, 0, texture);
  } else if (LayerColorCB->currentIndex() > 0 && drawing::ColourOfIndex(LayerColorCB->currentIndex(), colour)) {
    painter.fillRect(picture.rect(), colour);
  } else {
    painter.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so without the
    // reduction the right and bottom lines would fall outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  }
  painter.end();
  ColorImage->setPixmap(picture);
}

// The sample picture follows every change. The drawing is repainted only for a chosen fill,
// outside LoadLayer, and not while a new area is being picked.
void TBackfillSelectorForm::FillChange() {
  DrawFillPicture();
  if (!IsTextureFill() && LayerColorCB->currentIndex() <= 0) return;
  // The colour list's Tag is asked for texture changes as well, so one Tag silences both lists.
  if (LayerColorCB->property("Tag").toInt() == kQuietTag) return;
  if (!SelectNewBackfillCheckBox->isChecked()) Repaint();
}

// ---- Storing ----

bool TBackfillSelectorForm::ValidateBackfill() {
  const QString name = LayerNameEdit->text().trimmed();
  // The none entry is how LoadLayer recognises a layer not yet placed, so it cannot serve as a
  // real name.
  if (name.isEmpty() || name == drawing::kNoneEntry) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, kInvalidEntry);
    LayerNameEdit->setFocus();
    return false;
  }
  // Judged by the entry in the list, which still shows the stored name, and not by the name just
  // typed.
  const bool unplaced = MultipleBackfillsListCB->currentText() == drawing::kNoneEntry;
  const bool listEmpty = FreeBackfillAreaListBox->count() == 0;
  // A backfill never placed and no free area to put it in: storing it would
  // give a named layer of no size.
  if (unplaced && listEmpty) {
    platform::ui::ShowNumberedMessage(MessageKind::Plain, MessageButtons::Ok, kNoFreeArea);
    return false;
  }
  if ((unplaced || SelectNewBackfillCheckBox->isChecked()) && FreeBackfillAreaListBox->currentRow() < 0 && !listEmpty) {
    platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, QStringLiteral("Make a selection please..."));
    SelectNewBackfillCheckBox->setChecked(true);
    UpdateNewBackfillControls();
    FreeBackfillAreaListBox->setFocus();
    return false;
  }
  // When no new place is being chosen the layer keeps its rectangle, and there is nothing to test
  // for overlap.
  if (!SelectNewBackfillCheckBox->isChecked() || listEmpty) return true;
  execwindow::TExecutionForm& w = Exec();
  std::array<double, 4> v = TypedValues();
  if (IsScreenCoordinates()) {
    // Pixels become world values before the test, so both kinds of coordinates are compared in the
    // same terms.
    v = {w.ScreenToWorldX(static_cast<int>(v[SideLeft])), w.ScreenToWorldY(static_cast<int>(v[SideTop])),
         w.ScreenToWorldX(static_cast<int>(v[SideRight])), w.ScreenToWorldY(static_cast<int>(v[SideBottom]))};
  }
  QStringList others;
  w.ListOtherLayerRectsSorted(others, MultipleBackfillsListIndexCB->currentText().toInt());
  if (w.IsRectFree(others, v[SideLeft], v[SideTop], v[SideRight], v[SideBottom])) return true;
  platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok,
                                QStringLiteral("WARNING! You're backfill is overlaping an existing ductbank or another "
                                               "backfill. Please reenter..."));
  return false;
}

// Turns the typed sides into centre and size in the general data and keeps the left and top for
// StoreLayer. Returns false, with nothing written, when no new place was chosen.
bool TBackfillSelectorForm::StoreGeneralData() {
  if (FreeBackfillAreaListBox->currentRow() < 0 || !SelectNewBackfillCheckBox->isChecked() ||
      FreeBackfillAreaListBox->count() == 0)
    return false;
  execwindow::TExecutionForm& w = Exec();
  std::array<double, 4> v = TypedValues();
  if (IsScreenCoordinates()) {
    v = {w.ScreenToWorldX(static_cast<int>(v[SideLeft])), w.ScreenToWorldY(static_cast<int>(v[SideTop])),
         w.ScreenToWorldX(static_cast<int>(v[SideRight])), w.ScreenToWorldY(static_cast<int>(v[SideBottom]))};
  }
  const double toMetres = core::FootToMeterFactor();
  // All four sides are scaled before anything is derived from them, so position, centre and size
  // share one unit.
  for (double& value : v) value *= toMetres;
  NewLeft = v[SideLeft];
  NewTop = v[SideTop];
  const double width = std::abs(v[SideRight] - v[SideLeft]);
  const double height = v[SideBottom] - v[SideTop];
  QVariantList& g = w.GeneralData;
  Write(g, general::DuctbankId, QString());
  // With left 2, right 5, top 1 and bottom 3 after scaling, the width is 3, the height 2 and the
  // centre lies at 3.5 and 2.
  Write(g, general::BankX, NewLeft + width / 2);
  Write(g, general::BankDepth, NewTop + height / 2);
  Write(g, general::BankWidth, width);
  Write(g, general::BankHeight, height);
  return true;
}

// Writes the widgets into one entry of the layer table. A negative index means the backfill now
// current in the list; an index outside the table changes nothing.
void TBackfillSelectorForm::StoreLayer(int layerIndex) {
  execwindow::TExecutionForm& w = Exec();
  QVariantList& g = w.GeneralData;
  const int index = layerIndex >= 0 ? layerIndex : MultipleBackfillsListIndexCB->currentText().toInt();
  QVariantList layers = execution::LayerTableOf(g);
  if (index < 0 || index >= layers.size()) return;
  QVariantList entry = layers.at(index).toList();
  // A copy of the old entry, against which the end of this method looks for changes.
  const QVariantList before = entry;
  Write(g, general::MultipleDuctbanks, QStringLiteral("Y"));
  Write(g, general::DuctbankId, QString());
  Write(entry, layer::Name, LayerNameEdit->text());
  Write(entry, layer::Caption, LayerCaptionCB->currentText());
  Write(entry, layer::Color, BackfillFillCode(IsTextureFill(),
                                              IsTextureFill() ? LayerTextureCB->currentIndex() : LayerColorCB->currentIndex()));
  Write(entry, layer::DuctYPos, 0);
  // Position and size change only when a new area was chosen, so a mere change of name or fill
  // leaves the rectangle alone. The values come from StoreGeneralData, which must have run just
  // before, while the area list is still filled.
  if (SelectNewBackfillCheckBox->isChecked() && FreeBackfillAreaListBox->count() > 0) {
    Write(entry, layer::XLeft, NewLeft);
    Write(entry, layer::YTop, NewTop);
    Write(entry, layer::XCentre, Read(g, general::BankX));
    Write(entry, layer::YCentre, Read(g, general::BankDepth));
    Write(entry, layer::Width, Read(g, general::BankWidth));
    Write(entry, layer::Height, Read(g, general::BankHeight));
    std::array<double, 4> area{};
    const QVariantList chosen = w.FreeAreas.value(FreeBackfillAreaListBox->currentRow()).toList();
    if (ChosenAreaValues(area) && chosen.size() > execwindow::free_area::VerticalBorder) {
      // The area's own border codes are the starting point; sides typed differently then add or
      // remove marks.
      int horizontal = chosen.at(execwindow::free_area::HorizontalBorder).toInt();
      int vertical = chosen.at(execwindow::free_area::VerticalBorder).toInt();
      std::array<double, 4> borders{};
      // The borders must be in the same kind of coordinates as the typed and area values, because
      // MoveBackfillBorderCodes compares them directly.
      if (IsScreenCoordinates()) {
        borders = {double(w.GetDrawLeft()), double(w.GetDrawTop()), double(w.GetDrawWidth()), double(w.GetDrawBottom())};
      } else {
        borders = {w.ScreenToWorldX(w.GetDrawLeft()), w.ScreenToWorldY(w.GetDrawTop()),
                   w.ScreenToWorldX(w.GetDrawWidth()), w.ScreenToWorldY(w.GetDrawBottom())};
      }
      MoveBackfillBorderCodes(horizontal, vertical, TypedValues(), area, borders);
      Write(entry, layer::AlignHor, horizontal);
      Write(entry, layer::AlignVer, vertical);
    }
  }
  if (layerIndex < 0) SetListText(MultipleBackfillsListCB->currentIndex(), LayerNameEdit->text());
  // Both the entry and the table are copies, so the entry goes back into the table and the table
  // into the general data; leaving out either step would lose the edit.
  layers[index] = entry;
  g[general::LayerTable] = layers;
  for (int item : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    // The mark is only set here, never cleared, so a change to one layer is still known after
    // stepping on to others; FormShow resets it.
    if (before.value(item) != entry.value(item)) BackfillModified = true;
  }
}

void TBackfillSelectorForm::SetListText(int position, const QString& text) {
  if (position < 0) return;
  const QSignalBlocker blocker(MultipleBackfillsListCB);
  MultipleBackfillsListCB->setItemText(position, text);
}

// ---- Apply, Close, stepping ----

void TBackfillSelectorForm::OkButtonClick() {
  if (!ValidateBackfill()) return;
  StoreGeneralData();
  StoreLayer(-1);
  // Emptied only after storing, since StoreGeneralData and StoreLayer both need the chosen row.
  FreeBackfillAreaListBox->clear();
  if (LayerWindow) {
    LayerWindow->FillLayerList(true);
    LayerWindow->UpdateButtons();
  }
  // Must be set before close(), whose event handler would otherwise record a close without Apply.
  Result = ApplyResult;
  close();
}

void TBackfillSelectorForm::CancelButtonClick() {
  Result = CloseWithoutApply;
  close();
}

// Stores the current layer like Apply, but keeps the form open and moves on by the given number of
// entries. A failed validation stays on the current layer.
void TBackfillSelectorForm::StepLayer(int step) {
  if (!ValidateBackfill()) return;
  StoreGeneralData();
  StoreLayer(-1);
  FreeBackfillAreaListBox->clear();
  Repaint();
  SetBorderBoxes({});
  MoveToListEntry(CurrentListPosition + step);
}

void TBackfillSelectorForm::MoveToListEntry(int position) {
  // A step beyond either end is ignored, with the current entry still loaded.
  if (position < 0 || position >= MultipleBackfillsListCB->count()) return;
  {
    const QSignalBlocker blocker(MultipleBackfillsListCB);
    MultipleBackfillsListCB->setCurrentIndex(position);
  }
  // The hidden list has to move along before its text is read, or the old layer would be loaded
  // again.
  MultipleBackfillsListIndexCB->setCurrentIndex(position);
  CurrentListPosition = position;
  const int layerIndex = MultipleBackfillsListIndexCB->currentText().toInt();
  LoadLayer(layerIndex);
  // Needed after LoadLayer, which for a layer without a place does not refresh the buttons for the
  // new position.
  UpdatePrevNextButtons();
  FollowLayerInLayerWindow(LayerWindow, layerIndex);
}

void TBackfillSelectorForm::MultipleBackfillsListCBChange() {
  const int chosen = MultipleBackfillsListCB->currentIndex();
  {
    const QSignalBlocker blocker(MultipleBackfillsListCB);
    // The list already shows the new choice when this runs. It is set back to the edited entry
    // first, because validating and storing read the current entry: going from position 0 to 2
    // would otherwise write the fields of layer 0 into layer 2. After a failed validation the list
    // also still names the layer being edited.
    MultipleBackfillsListCB->setCurrentIndex(CurrentListPosition);
  }
  MultipleBackfillsListIndexCB->setCurrentIndex(CurrentListPosition);
  if (!ValidateBackfill()) return;
  SetBorderBoxes({});
  StoreGeneralData();
  Repaint();
  StoreLayer(-1);
  FreeBackfillAreaListBox->clear();
  // Moves on only now that the old layer is stored, and fills the widgets from the chosen one.
  MoveToListEntry(chosen);
}

void ShowBackfillSelector(execwindow::TExecutionForm& window) {
  TBackfillSelectorForm& selector = *BackfillSelectorService();
  // The window must be set before show(), because FormShow uses it at once and Exec() throws
  // without it.
  selector.SetExecutionForm(&window);
  BackfillSelectorNeighboursService()->PlaceBesideDrawing(selector, window);
  selector.show();
  // On a selector already open show() does nothing and the session goes on; this just brings it to
  // the front.
  selector.raise();
}

}  // namespace velcor::dialogs
