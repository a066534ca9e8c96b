/*
 * Lets the user edit the installation data of each cable, or of a single pipe, as ten rows of a
 * button with a state light and a list, edit or label. On showing, FormShow copies the execution
 * window's entries and row states, or builds one entry from the pipe record, and the handlers
 * change only these copies. A choice is stored in the entry first, then its row is marked, then
 * applicability and the OK button are worked out again. The custom data dialog supplies values for
 * the user-defined choices. OK writes the copies back to the execution window; in pipe mode the
 * caller reads the getters instead.
 */
#include "velcor/dialogs/design_installation_data_form.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/core/ui/check_when_left.h"
#include "velcor/core/ui/disabled_ok_reason.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/dialogs/user_spacing_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;
using platform::ui::StringTable;

// The order is part of the data: the stored bonding code is the position plus 1, so the first item
// is 1 and "1-CON, no bonding" at position 8 is 9. Inserting or moving an item changes the meaning
// of stored codes.
const QStringList kBondingItems = {
    "1-CON, sheaths bonded ends, triangular configuration",
    "1-CON, sheaths bonded ends, flat configuration",
    "1-CON, sheaths single point bonded, triang. configuration",
    "1-CON, sheaths single point bonded, flat configuration",
    "1-CON, sheaths cross bonded, triangular configuration",
    "1-CON, sheaths cross bonded, flat configuration",
    "3-CON, common sheath or pipe type cables",
    "3-CON, steel tape armour",
    "1-CON, no bonding",
    "3-CON, sheath/screen around each core two point bonded",
    "3-CON, sheath/screen around each core single point bonded",
    "Multiple cables per phase, two point bonded",
    "Multiple cables per phase, single point bonded"};
// Stored as the bare position: 0 for not transposed, 1 for transposed.
const QStringList kTranspositionItems = {"Cables are not transposed", "Cables are regularly transposed"};
// The positions here are not the stored codes; DuctPositionOfCode and DuctCodeOfPosition translate
// between them and must follow any change of order.
const QStringList kDuctItems = {"User supplies RHD",
                                "Cables not in ducts",
                                "Metallic conduit (non-magnetic)",
                                "Metallic conduit (magnetic)",
                                "Fibre duct in air",
                                "Fibre duct in concrete or buried",
                                "Asbestos duct in air",
                                "Asbestos duct in concrete or buried",
                                "PVC duct in air",
                                "PVC duct in concrete or buried",
                                "Polyethylene duct in air",
                                "Polyethylene duct in concrete or buried",
                                "Earthenware duct",
                                "High pressure gas filled pipe type",
                                "High pressure oil filled pipe type",
                                "Concrete duct"};
// A list with the user's own value first: position 0 is stored as -1, positions 1 and 2 as
// themselves.
const QStringList kMinorItems = {"User supplies AM and AN", "Cross bonded cable system, section lengths unknown",
                                 "Cross bonded cable system, equal minor section lengths"};
const QStringList kSpacingItems = {"User supplies spacing", "Spacing is even", "Spacing is uneven"};
const QStringList kTouchingItems = {"Single conductor cables NOT touching", "Single conductor cables touching"};
// Stored as the position minus 1: "Custom" is -1, "No pipe coating" is 0 and "Compounded jute" is
// 1. CheckPipeDiameters relies on 0 meaning a bare pipe.
const QStringList kCoatingItems = {"Custom",           "No pipe coating", "Compounded jute",
                                   "Rubber sandwiched", "Polychloroprene", "Polyethylene",
                                   "PVC",              "Ethylene-propylene rubber", "Butyl rubber",
                                   "Coal tar wrapping"};
const QStringList kMaterialItems = {"Custom", "Stainless steel pipe", "Steel pipe", "Iron pipe"};

// Lists whose first item stands for -1 and the others for their position.
int UserFirstPosition(int code) { return code == kNotApplicable ? -1 : (code < 0 ? 0 : code); }
// The way back from UserFirstPosition: code -1 shows at position 0 and is stored as -1 again, code
// 2 stays 2. It never yields 0.
int UserFirstCode(int position) { return position == 0 ? -1 : position; }

// The sign is ignored, so a negative state gets the light of its positive counterpart. Whatever is
// neither entered nor missing gets the unlit green one.
const char* LedOf(int state) {
  switch (std::abs(state)) {
    case kStateEntered: return "LEDGREEN_ON";
    case kStateMissing: return "LEDRED_ON";
    default: return "LEDGREEN_OFF";
  }
}

// The picture of a design in the list of designs.
QString CablePictureName(const QVariantList& record) {
  // The number of conductors is tested first; the later tests only tell three-conductor designs
  // apart.
  if (Read(record, design::NumbCon) != 3) return QStringLiteral("CABONEPHASE");
  if (Read(record, design::Install) != 1) {
    return Read(record, design::CondCon) == 6 ? QStringLiteral("CABSECTORSHAPED") : QStringLiteral("CABTHREEPHASE");
  }
  return Read(record, design::PipConfi) == 1 ? QStringLiteral("CABPIPETRIANGULAR") : QStringLiteral("CABPIPECRADLED");
}

}  // namespace

// The custom data dialog is held by reference and reused for each user-supplied value, so it must
// outlive this dialog. The execution window is not needed yet; it must be set before the first
// showing for cables.
TSpecDataForm::TSpecDataForm(TSpecificCustomDataForm& custom, QWidget* owner) : QDialog(owner), Custom(custom) {
  CreateControls();
}

QComboBox* TSpecDataForm::AddRow(int row, QPushButton*& button, const QString& caption, const QStringList& items) {
  // The rows page must already exist as a named child with its grid layout, which is why
  // CreateControls builds it before the first call.
  auto* grid = static_cast<QGridLayout*>(findChild<QWidget*>(QStringLiteral("RowsPage"))->layout());
  button = new QPushButton(caption, this);
  // Wide enough for its caption and the state light put beside it later, never
  // narrower than the form's 179 px.
  button->setIcon(QIcon(core::BitmapResource(QStringLiteral("LEDGREEN_OFF"))));
  button->setMinimumWidth(std::max(179, button->sizeHint().width()));
  button->setFixedHeight(25);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press a row
  // button.
  button->setAutoDefault(false);
  RowButtons[row] = button;
  grid->addWidget(button, row, 0);
  // Rows without a choice list return null, and the caller puts its own edit or label in the free
  // columns.
  if (items.isEmpty()) return nullptr;
  auto* list = new QComboBox(this);
  list->addItems(items);
  // Adding items selects the first one; nothing may look chosen before ShowCableValues has filled
  // in the stored value.
  list->setCurrentIndex(-1);
  grid->addWidget(list, row, 1, 1, 2);
  return list;
}

// Builds the controls in an order that matters: the rows page first, then the rows, then the names
// set through RowButtons, which AddRow fills, and last the connections.
void TSpecDataForm::CreateControls() {
  setObjectName(QStringLiteral("SpecDataForm"));
  setWindowTitle(QStringLiteral("Specific Installation data"));
  resize(603, 414);
  auto* column = new QVBoxLayout(this);
  SelectCableLabel = new QLabel(QStringLiteral("Select a CABLE:"), this);
  column->addWidget(SelectCableLabel);
  CablesCB = new QComboBox(this);
  CablesCB->setObjectName(QStringLiteral("CablesCB"));
  column->addWidget(CablesCB);
  CabIndexCB = new QComboBox(this);
  CabIndexCB->setObjectName(QStringLiteral("CabIndexCB"));
  CabIndexCB->setToolTip(QStringLiteral("Internal used only"));
  // This hidden list runs parallel to CablesCB: its item at a position holds, as text, the index
  // of that cable's entry in SpecificData. Both lists must be filled and cleared together.
  CabIndexCB->setVisible(false);

  auto* rows = new QWidget(this);
  rows->setObjectName(QStringLiteral("RowsPage"));
  new QGridLayout(rows);
  column->addWidget(rows);
  SheathBondingCB = AddRow(BondingRow, SheathBondingBitBtn, QStringLiteral("Sheath/Shield &Bonding"), kBondingItems);
  AddRow(LossFactorRow, LossFactorBitBtn, QStringLiteral("Loss &Factor Constant (ALOS)"), {});
  auto* grid = static_cast<QGridLayout*>(rows->layout());
  LossFactorEdit = new QLineEdit(this);
  LossFactorEdit->setObjectName(QStringLiteral("LossFactorEdit"));
  auto* formula = new QVBoxLayout;
  FormulaLabel = new QLabel(QStringLiteral("Formula= (ALOS * DLF+(1. - ALOS) * DLF ** 2)"), this);
  DlfLabel = new QLabel(QStringLiteral("  DLF=Daily load factor"), this);
  formula->addWidget(FormulaLabel);
  formula->addWidget(DlfLabel);
  grid->addWidget(LossFactorEdit, LossFactorRow, 1);
  grid->addLayout(formula, LossFactorRow, 2);
  SingleCondCB =
      AddRow(TranspositionRow, SingleCondBitBtn, QStringLiteral("&Single Conductors Transposed"), kTranspositionItems);
  DuctCB = AddRow(DuctConstructionRow, DuctConstructionBitBtn, QStringLiteral("D&uct Construction"), kDuctItems);
  MinorSectionCB = AddRow(MinorSectionRow, MinorBitBtn, QStringLiteral("Mi&nor Section Lengths"), kMinorItems);
  SpacingSectionCB =
      AddRow(SpacingRow, SpacingCablesBitBtn, QStringLiteral("S&pacing of Cables in Section"), kSpacingItems);
  CablesTouchingCB = AddRow(TouchingRow, CablesTouchingBitBtn, QStringLiteral("Cables &Touching"), kTouchingItems);
  PipeCoatingCB = AddRow(PipeCoatingRow, PipeCoatingBitBtn, QStringLiteral("Pipe &Coating Material"), kCoatingItems);
  PipeMaterialCB = AddRow(PipeMaterialRow, PipeMatBitBtn, QStringLiteral("Pipe &Material"), kMaterialItems);
  AddRow(DimensionRow, PipeDimBitBtn, QStringLiteral("Pipe &Dimensions"), {});
  // The tool tip is also the store for the duct caption: ApplyParameterStates copies it to the
  // button's text when the row is about a duct.
  PipeDimBitBtn->setToolTip(QStringLiteral("Duct &Dimensions"));
  DuctPipeLabel = new QLabel(this);
  DuctPipeLabel->setObjectName(QStringLiteral("DuctPipeLabel"));
  QFont bold(QStringLiteral("Arial"));
  bold.setPixelSize(13);
  bold.setBold(true);
  DuctPipeLabel->setFont(bold);
  grid->addWidget(DuctPipeLabel, DimensionRow, 1, 1, 2);
  const char* buttonNames[] = {"SheathBondingBitBtn", "LossFactorBitBtn",  "SingleCondBitBtn",  "DuctConstructionBitBtn",
                               "MinorBitBtn",         "SpacingCablesBitBtn", "CablesTouchingBitBtn", "PipeCoatingBitBtn",
                               "PipeMatBitBtn",       "PipeDimBitBtn"};
  // The names are matched by row number, so this array must keep the order of the row constants.
  for (int row = 0; row < kSpecificRowCount; ++row) RowButtons[row]->setObjectName(QLatin1String(buttonNames[row]));
  SheathBondingCB->setObjectName(QStringLiteral("SheathBondingCB"));
  SingleCondCB->setObjectName(QStringLiteral("SingleCondCB"));
  DuctCB->setObjectName(QStringLiteral("DuctCB"));
  MinorSectionCB->setObjectName(QStringLiteral("MinorSectionCB"));
  SpacingSectionCB->setObjectName(QStringLiteral("SpacingSectionCB"));
  CablesTouchingCB->setObjectName(QStringLiteral("CablesTouchingCB"));
  PipeCoatingCB->setObjectName(QStringLiteral("PipeCoatingCB"));
  PipeMaterialCB->setObjectName(QStringLiteral("PipeMaterialCB"));

  QHBoxLayout* buttons = AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok"));
  const auto button = [this, buttons](QPushButton*& b, const char* name, const QString& text) {
    b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
  };
  buttons->addStretch(1);
  button(PreviousCableButton, "PreviousCableButton", QStringLiteral("&Previous Cable"));
  button(NextCableButton, "NextCableButton", QStringLiteral("&Next Cable"));
  column->addLayout(buttons);

  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); }, core::NumericKeyRule::RealsOnly);
  keys->Install(LossFactorEdit);
  // textChanged also fires when the program sets the text, so ShowCableValues raises Filling
  // around its own setText.
  connect(LossFactorEdit, &QLineEdit::textChanged, this, &TSpecDataForm::GeneralEditChange);
  core::CheckWhenLeft(LossFactorEdit, [this] { return IsLossFactorInRange(); });
  connect(OkButton, &QPushButton::clicked, this, &TSpecDataForm::OkButtonClick);
  OkReason = new core::DisabledOkReason(OkButton, [this] { return WhyOkIsDisabled(); });
  connect(CancelButton, &QPushButton::clicked, this, &TSpecDataForm::CancelButtonClick);
  connect(PreviousCableButton, &QPushButton::clicked, this, &TSpecDataForm::PreviousCableButtonClick);
  connect(NextCableButton, &QPushButton::clicked, this, &TSpecDataForm::NextCableButtonClick);
  // The lists are connected through activated, which only a user's choice emits. Code may
  // therefore call setCurrentIndex without running a handler, but must then call the handler's
  // work itself.
  connect(CablesCB, &QComboBox::activated, this, &TSpecDataForm::CablesCBActivated);
  connect(SheathBondingCB, &QComboBox::activated, this, &TSpecDataForm::SheathBondingCBChange);
  connect(SingleCondCB, &QComboBox::activated, this, &TSpecDataForm::SingleCondCBChange);
  connect(DuctCB, &QComboBox::activated, this, &TSpecDataForm::DuctCBChange);
  connect(MinorSectionCB, &QComboBox::activated, this, &TSpecDataForm::MinorSectionCBChange);
  connect(SpacingSectionCB, &QComboBox::activated, this, &TSpecDataForm::SpacingSectionCBChange);
  connect(CablesTouchingCB, &QComboBox::activated, this, &TSpecDataForm::CablesTouchingCBChange);
  connect(PipeCoatingCB, &QComboBox::activated, this, &TSpecDataForm::PipeCoatingCBChange);
  connect(PipeMaterialCB, &QComboBox::activated, this, &TSpecDataForm::PipeMaterialCBChange);
  connect(DuctConstructionBitBtn, &QPushButton::clicked, this, &TSpecDataForm::DuctConstructionBitBtnClick);
  connect(MinorBitBtn, &QPushButton::clicked, this, &TSpecDataForm::MinorBitBtnClick);
  connect(SpacingCablesBitBtn, &QPushButton::clicked, this, &TSpecDataForm::SpacingCablesBitBtnClick);
  connect(PipeCoatingBitBtn, &QPushButton::clicked, this, &TSpecDataForm::PipeCoatingBitBtnClick);
  connect(PipeMatBitBtn, &QPushButton::clicked, this, &TSpecDataForm::PipeMatBitBtnClick);
  connect(PipeDimBitBtn, &QPushButton::clicked, this, &TSpecDataForm::PipeDimBitBtnClick);
}

// ---- Operations called from outside ----

void TSpecDataForm::SetStartCable(const QString& cableId) {
  // Holds for the next showing only, as FormShow clears both fields. An empty id is meaningful:
  // the start is then the first cable selected in the execution window.
  StartCableId = cableId;
  StartFlag = true;
}

void TSpecDataForm::SetPipeDataMode(const QVariantList& cableRecord) {
  // Must be called before each showing for a pipe, because done switches the mode off again.
  PipeRecord = cableRecord;
  PipeDataMode = true;
}

void TSpecDataForm::LoadFromExecution() {
  if (!ExecutionForm) throw std::logic_error("The specific data dialog was given no execution window");
  // These are working copies; QVariantList has value semantics, so edits do not reach the
  // execution window until OK assigns them back.
  SpecificData = ExecutionForm->SpecificData;
  SpacingData = ExecutionForm->SpacingData;
}

// Fills both lists in step and returns the position to select, which may be -1. Entries whose
// cable or design cannot be found are left out, so list positions and data indexes can drift
// apart.
int TSpecDataForm::FillCableList(QComboBox& cableList, QComboBox& indexList, bool startFlag,
                                 const QString& startCableId, const QVariantList& data) {
  // Read before clear, which would reset it to -1; without a start cable the former position is
  // the answer.
  int result = cableList.currentIndex();
  cableList.clear();
  indexList.clear();
  int start = -1;
  for (int i = 0; i < data.size(); ++i) {
    const QString id = core::ItemAsText(data.at(i).toList().value(specific::IdCab));
    int offset = -1;
    if (!ExecutionForm->FindCable(id, offset)) continue;
    // Only the first match counts. A given id wins over the selection in the execution window,
    // which is consulted only when the id is empty.
    if (startFlag && start < 0 &&
        ((!startCableId.isEmpty() && startCableId == id) ||
         (startCableId.isEmpty() && ExecutionForm->IsCableIdSelected(id)))) {
      start = i;
    }
    const int d = ExecutionForm->FindCableDesign(id);
    if (d == -1) continue;
    const QVariantList record = ExecutionForm->CableDesigns.at(d).toList();
    const QString text = QStringLiteral("(") + id + QStringLiteral(") ") + Read(record, design::CabTitle);
    cableList.addItem(QIcon(core::BitmapResource(CablePictureName(record))), text);
    // Records the data index, not the list position. With three entries of which the second has no
    // cable, the index texts are "0" and "2".
    indexList.addItem(QString::number(i));
  }
  // Turns the data index back into a list position: in that example a start of 2 is found at
  // position 1. If the start cable has no design it was not listed, and findText gives -1.
  if (start >= 0) result = indexList.findText(QString::number(start));
  return result;
}

TouchingList TSpecDataForm::LoadCableSpecificData(QVariantList& data, int index, const QString& layoutLetter) {
  if (!ExecutionForm) throw std::logic_error("The specific data dialog was given no execution window");
  // The qualified name is required; inside the member the plain name would find the member itself.
  return dialogs::LoadCableSpecificData(*ExecutionForm, data, index, layoutLetter);
}

// Returns the data index of a design that still has missing data, or -1 when nothing is missing.
// The index is not a position in CablesCB.
int TSpecDataForm::FindIncompleteCable() const {
  if (PipeDataMode) {
    const QVariantList states = SpacingData.isEmpty() ? QVariantList() : SpacingData.first().toList();
    // In pipe mode only these three rows can be edited, so only they can hold back OK.
    for (int row : {PipeCoatingRow, PipeMaterialRow, DimensionRow}) {
      if (core::ItemAsInteger(states.value(row)) == kStateMissing) return 0;
    }
    return -1;
  }
  if (!ExecutionForm) throw std::logic_error("The specific data dialog was given no execution window");
  return FindIncompleteDesign(*ExecutionForm, SpecificData, SpacingData);
}

// Translates the selected cable to its index in SpecificData and SpacingData, or -1 with no
// selection. In pipe mode the lists are empty and the single entry built by FormShow is at 0.
int TSpecDataForm::CurrentDesignIndex() const {
  if (PipeDataMode) return 0;
  if (CablesCB->currentIndex() < 0) return -1;
  return CabIndexCB->itemText(CablesCB->currentIndex()).toInt();
}

// Shows the dimension page modally. The caller chooses the data source beforehand and reads the
// diameters from the custom dialog only when this returns true.
bool TSpecDataForm::EditCustomData(const QString& caption) {
  Custom.ShowDimensionPage();
  Custom.SetCaption(caption);
  return Custom.exec() == QDialog::Accepted;
}

int TSpecDataForm::GetPipeCoatingMaterial() const { return Read(PipeEntry(), specific::JackMat); }
double TSpecDataForm::GetPipeCoatingRHJ() const { return Read(PipeEntry(), specific::Rhj); }
int TSpecDataForm::GetPipeMaterial() const { return Read(PipeEntry(), specific::PipeMat); }
double TSpecDataForm::GetPipeFactor() const { return Read(PipeEntry(), specific::PipFac); }
// The diameters are returned in metres as stored, whatever units the dialog displays.
double TSpecDataForm::GetPipeInsideDiameter() const {
  return Read(PipeEntry(), specific::DuctInsideDiameter);
}
double TSpecDataForm::GetPipeOutsideDiameter() const {
  return Read(PipeEntry(), specific::DuctOutsideDiameter);
}
double TSpecDataForm::GetPipeOverallDiameter() const {
  return Read(PipeEntry(), specific::OverallDiameter);
}

// ---- Opening and closing ----

void TSpecDataForm::showEvent(QShowEvent* event) {
  // The base class goes first, and the filling waits for the show event because CablesCBChange
  // asks isVisible of the Previous button, which is false as long as the dialog itself is hidden.
  QDialog::showEvent(event);
  FormShow();
  OkReason->Refresh();
}

QString TSpecDataForm::WhyOkIsDisabled() const {
  // The reason may be asked for before an execution window is set, and FindIncompleteCable would
  // throw then.
  if (!PipeDataMode && !ExecutionForm) return {};
  const int incomplete = FindIncompleteCable();
  // With nothing missing, OK can only be off because FormShow switched it off and no change has
  // followed.
  if (incomplete < 0) return QStringLiteral("No entry has changed yet.");
  if (PipeDataMode) return QStringLiteral("Complete the pipe data marked red.");
  const QString id = core::ItemAsText(SpecificData.value(incomplete).toList().value(specific::IdCab)).trimmed();
  return QStringLiteral("Complete the data marked red for cable %1.").arg(id);
}

// Both accept and reject end here, so pipe mode never carries over to the next showing, however
// the dialog was closed.
void TSpecDataForm::done(int result) {
  QDialog::done(result);
  PipeDataMode = false;
}

// Prepares one showing from scratch. Everything an earlier showing may have hidden, disabled or
// filled has to be set again, since the same dialog serves cables and pipes in turn.
void TSpecDataForm::FormShow() {
  const QList<QWidget*> rowControls = {SheathBondingBitBtn, SheathBondingCB,  LossFactorBitBtn, SingleCondBitBtn,
                                       SingleCondCB,        DuctConstructionBitBtn, DuctCB,    MinorBitBtn,
                                       MinorSectionCB,      SpacingCablesBitBtn, SpacingSectionCB, CablesTouchingBitBtn,
                                       CablesTouchingCB};
  const QList<QWidget*> designControls = {LossFactorEdit, FormulaLabel, DlfLabel, SelectCableLabel,
                                          CablesCB,       PreviousCableButton, NextCableButton};
  HiddenRows.fill(false);
  for (QPushButton* b : RowButtons) b->setVisible(true);
  if (PipeDataMode) {
    // Only the coating, material and dimension rows stay usable for a pipe.
    for (QWidget* w : rowControls + designControls) w->setEnabled(false);
    setWindowTitle(QStringLiteral("Enter pipe data..."));
    // The pipe record is recast as an ordinary specific data entry, so that the row code for
    // cables works on it unchanged.
    QVariantList entry(kSpecificDataSize, 0);
    entry[specific::JackMat] = Read(PipeRecord, design::ShCctPipeCoatingMaterial);
    entry[specific::Rhj] = Read(PipeRecord, design::ShCctPipeCoatingCustomRhj);
    entry[specific::PipeMat] = Read(PipeRecord, design::ShCctPipeMaterial);
    entry[specific::PipFac] = Read(PipeRecord, design::ShCctPipeFactor);
    // A record with neither factor nor material has not been filled in and gets a default.
    // Material 0 with a factor of, say, 0.5 keeps its 0, which UserFirstPosition shows as
    // "Custom".
    if (Read(PipeRecord, design::ShCctPipeFactor) == 0 && Read(PipeRecord, design::ShCctPipeMaterial) == 0) {
      entry[specific::PipeMat] = 1;  // stainless steel
    }
    entry[specific::DuctInsideDiameter] = Read(PipeRecord, design::ShCctInsideDuctDiam);
    entry[specific::DuctOutsideDiameter] = Read(PipeRecord, design::ShCctOutsideDuctDiam);
    entry[specific::OverallDiameter] = Read(PipeRecord, design::ShCctOverallDuctDiam);
    QVariantList states(kSpecificRowCount, kStateDefault);
    // A zero diameter means not given; a single one is enough to turn the row red and keep OK off.
    if (Read(entry, specific::DuctInsideDiameter) == 0 || Read(entry, specific::DuctOutsideDiameter) == 0 ||
        Read(entry, specific::OverallDiameter) == 0) {
      states[DimensionRow] = kStateMissing;
    }
    // One entry and one list of states, matching the index 0 that CurrentDesignIndex returns in
    // this mode.
    SpecificData = {QVariant(entry)};
    SpacingData = {QVariant(states)};
    CablesCB->clear();
    CabIndexCB->clear();
    // There is no cable design behind a pipe, so an index left from an earlier showing must go.
    DesignIndex = -1;
    ApplyParameterStates();
    ShowCableValues();
    OkButton->setEnabled(false);
    return;
  }

  // Undoes the disabling a previous showing in pipe mode may have left.
  for (QWidget* w : rowControls + designControls) w->setEnabled(true);
  setWindowTitle(StringTable::Format(1047) + StringTable::Format(2005, ExecutionForm->CableDesignCount()));
  LoadFromExecution();
  const int p = FillCableList(*CablesCB, *CabIndexCB, StartFlag, StartCableId, SpecificData);
  OkButton->setEnabled(false);
  // Falls back to the first cable when the wanted one was not listed or the former position lies
  // beyond the new list: position 4 in a list of 3 becomes 0.
  CablesCB->setCurrentIndex(p >= 0 && p < CablesCB->count() ? p : 0);
  PreviousCableButton->setVisible(CablesCB->count() > 1);
  NextCableButton->setVisible(CablesCB->count() > 1);
  // Without a requested start cable, one with missing data is brought up first; findText is needed
  // because the result is a data index.
  if (!StartFlag) {
    const int incomplete = FindIncompleteCable();
    if (incomplete >= 0) CablesCB->setCurrentIndex(CabIndexCB->findText(QString::number(incomplete)));
  }
  StartCableId.clear();
  StartFlag = false;
  CablesCB->setFocus();

  const QString id = Read(CurrentEntry(), specific::IdCab);
  const bool standardDuctbank = ExecutionForm->IsStandardDuctbank();
  // Both rows are shown unless a standard ductbank is involved. If the ductbank button is down
  // with a standard one, both are hidden. If only the cable itself lies in a standard ductbank and
  // the window's current one is not standard, the duct construction is hidden but the dimensions
  // stay.
  if ((!ExecutionForm->IsDuctbankButtonDown() || !standardDuctbank) && !ExecutionForm->IsCableInStandardDuctbank(id)) {
    HiddenRows[DuctConstructionRow] = false;
    HiddenRows[DimensionRow] = false;
  } else {
    HiddenRows[DuctConstructionRow] = true;
    HiddenRows[DimensionRow] = standardDuctbank;
  }
  DuctConstructionBitBtn->setVisible(!HiddenRows[DuctConstructionRow]);
  PipeDimBitBtn->setVisible(!HiddenRows[DimensionRow]);
  // Selecting by code emits no activated signal, so the entry has to be shown explicitly.
  // HiddenRows must be settled by now, as the row drawing reads it.
  CablesCBChange();
}

// ---- Showing a design ----

ShownDesign TSpecDataForm::CurrentDesign() const {
  // Gathers what the shared rule functions need to judge the shown design. The entry is taken from
  // the working copy, so a change must be stored before the rules are asked.
  ShownDesign shown;
  shown.form = ExecutionForm;
  shown.pipeDataMode = PipeDataMode;
  shown.entry = CurrentEntry();
  shown.designIndex = DesignIndex;
  shown.hiddenRows = HiddenRows;
  return shown;
}

int TSpecDataForm::State(int row) const {
  // value returns an empty item for an index out of range, so an unknown design or a short list
  // does not fail here.
  return core::ItemAsInteger(SpacingData.value(CurrentDesignIndex()).toList().value(row));
}

// Needs a valid current design, which the handlers check first. The inner list is a copy taken out
// of a QVariant and has to be put back after the change.
void TSpecDataForm::SetState(int row, int state) {
  const int cur = CurrentDesignIndex();
  QVariantList states = SpacingData.value(cur).toList();
  while (states.size() < kSpecificRowCount) states.append(0);
  states[row] = state;
  SpacingData[cur] = states;
  RefreshRowGlyphs();
}

// Indexes directly, without a bounds check: callers make sure that a design is selected.
void TSpecDataForm::StoreEntry(const QVariantList& entry) { SpecificData[CurrentDesignIndex()] = entry; }

bool TSpecDataForm::IsMultipleDuctbank() const {
  return !PipeDataMode && ExecutionForm && ExecutionForm->IsMultipleDuctbankButtonDown();
}

// Loads the selected design into the rows. It expects CablesCB to stand on the new cable already
// and any typed loss factor to have been checked.
void TSpecDataForm::CablesCBChange() {
  const int cur = CurrentDesignIndex();
  if (cur < 0 || cur >= SpecificData.size()) return;
  const QString id = Read(CurrentEntry(), specific::IdCab);
  // Looked up before ApplyParameterStates, which passes it on to the rules through CurrentDesign.
  DesignIndex = ExecutionForm->FindCableDesign(id);
  int offset = -1;
  if (ExecutionForm->FindCable(id, offset)) {
    const QVariantList cables = ExecutionForm->GeneralData.value(general::CableTable).toList();
    const QString layout = core::ItemAsText(cables.value(cable::At(offset, cable::Layout)));
    // SpecificData is handed over for change, so the entry is read again below rather than kept
    // from before the call.
    const TouchingList touching = LoadCableSpecificData(SpecificData, cur, layout);
    // Unchanged leaves the list as the previous cable had it. The enabled flag matters beyond its
    // look: ShowCableValues passes it on when it works out the locked touching items.
    if (touching != TouchingList::Unchanged) CablesTouchingCB->setEnabled(touching == TouchingList::Enabled);
  }
  QVariantList entry = CurrentEntry();
  Write(entry, specific::InstSpec, ExecutionForm->GetCableInstallationCode(id));
  StoreEntry(entry);
  // The states come before the values: this redraws every row's light, and ShowCableValues may
  // then put a lock on the touching row. The other way round that lock would be painted over.
  ApplyParameterStates();
  ShowCableValues();
  if (PreviousCableButton->isVisible()) {
    PreviousCableButton->setEnabled(CablesCB->currentIndex() > 0);
    NextCableButton->setEnabled(CablesCB->currentIndex() < CablesCB->count() - 1);
  }
  // Remembered so that CablesCBActivated can return to this cable when leaving it is refused.
  ShownCablePosition = CablesCB->currentIndex();
}

// The list has already moved when it says so: it goes back to the shown cable
// while the typed values are checked, as Previous and Next cable check them.
void TSpecDataForm::CablesCBActivated(int position) {
  // activated is also emitted when the same item is picked again; reloading would serve nothing.
  if (position == ShownCablePosition) return;
  if (ShownCablePosition >= 0 && ShownCablePosition < CablesCB->count()) {
    const QSignalBlocker blocker(CablesCB);
    CablesCB->setCurrentIndex(ShownCablePosition);
    // On refusal the list is already back on the shown cable, so simply returning keeps list and
    // rows in agreement.
    if (!CanLeaveShownCable()) return;
    CablesCB->setCurrentIndex(position);
  }
  CablesCBChange();
}

void TSpecDataForm::PreviousCableButtonClick() {
  if (!CanLeaveShownCable()) return;
  // Cannot step before the first cable, because CablesCBChange disables the button there; Next
  // cable is guarded the same way at the end.
  CablesCB->setCurrentIndex(CablesCB->currentIndex() - 1);
  CablesCBChange();
}

void TSpecDataForm::NextCableButtonClick() {
  if (!CanLeaveShownCable()) return;
  CablesCB->setCurrentIndex(CablesCB->currentIndex() + 1);
  CablesCBChange();
}

// A loss factor out of range is not taken while typed; moving to another cable
// would drop it without a word, so its range is said and the edit keeps the focus.
bool TSpecDataForm::CanLeaveShownCable() {
  if (IsLossFactorInRange()) return true;
  LossFactorEdit->setFocus();
  return false;
}

// Runs the rules over the current entry and keeps both results: the row states in SpacingData and
// the applicability for drawing. Call it after StoreEntry whenever a choice can affect other rows.
void TSpecDataForm::ApplyParameterStates() {
  QVariantList states = SpacingData.value(CurrentDesignIndex()).toList();
  Applicability = UpdateParameterStates(CurrentDesign(), states);
  SpacingData[CurrentDesignIndex()] = states;
  if (Applicability.dimensionTag == 0) {
    PipeDimBitBtn->setText(StringTable::Format(1048));
  } else {
    PipeDimBitBtn->setText(PipeDimBitBtn->toolTip());
  }
  // The tag is 1 for a duct, and the diameter check, the label and the dimension button all read
  // it. It must be set before the redraw below, which rewrites the dimension label from it.
  PipeDimBitBtn->setProperty("Tag", Applicability.dimensionTag);
  RefreshRowGlyphs();
}

void TSpecDataForm::RefreshRowGlyphs() {
  // In the order of the row constants, like RowButtons, since both are indexed by the same row.
  QWidget* lists[kSpecificRowCount] = {SheathBondingCB,  LossFactorEdit,   SingleCondCB,  DuctCB,         MinorSectionCB,
                                       SpacingSectionCB, CablesTouchingCB, PipeCoatingCB, PipeMaterialCB, DuctPipeLabel};
  for (int row = 0; row < kSpecificRowCount; ++row) {
    if (HiddenRows[row]) {
      lists[row]->setVisible(false);
      continue;
    }
    const bool applies = Applicability.applies[row];
    // A row that does not apply shows a shut lock and hides its list or edit; its stored state is
    // left alone.
    const QString glyph = applies ? QString::fromLatin1(LedOf(State(row))) : QStringLiteral("LOCKSHUT");
    RowButtons[row]->setIcon(QIcon(core::BitmapResource(glyph)));
    RowButtons[row]->setProperty("glyph", glyph);
    lists[row]->setVisible(applies);
  }
  // ShowDimensionLabel makes the label visible itself, so it may only run for a row that is
  // neither hidden nor locked.
  if (!HiddenRows[DimensionRow] && Applicability.applies[DimensionRow]) ShowDimensionLabel();
}

// Marks each item as allowed or locked and, if asked, hands out the matching lock list for
// RefuseLockedChoice. Locked items remain selectable; the refusal comes afterwards. Items beyond
// the end of the given flags count as allowed.
void TSpecDataForm::RebuildChoiceList(QComboBox& list, QStringList* locks, const QVector<bool>& locked) {
  const QIcon allowed(core::BitmapResource(QStringLiteral("RED_DOT")));
  const QIcon lockShut(core::BitmapResource(QStringLiteral("LOCKSHUT")));
  for (int i = 0; i < list.count(); ++i) {
    const bool isLocked = locked.value(i);
    list.setItemIcon(i, isLocked ? lockShut : allowed);
    list.setItemData(i, isLocked ? QStringLiteral("L") : QStringLiteral("0"), Qt::UserRole);
  }
  if (locks) *locks = LockListTexts(locked);
  // Leaves nothing selected, so the caller must set the stored choice after this call, not before.
  list.setCurrentIndex(-1);
}

void TSpecDataForm::ShowCableValues() {
  const QVariantList e = CurrentEntry();
  const int coating = Read(e, specific::JackMat);
  // Coating codes start at -1, so custom shows at position 0, no coating at 1 and code 3 at
  // position 4.
  PipeCoatingCB->setCurrentIndex(coating == kNotApplicable ? -1 : coating + 1);
  PipeMaterialCB->setCurrentIndex(UserFirstPosition(Read(e, specific::PipeMat)));
  // The remaining rows belong to cables and are disabled in pipe mode.
  if (PipeDataMode) return;

  const ShownDesign shown = CurrentDesign();
  TouchingShown = Read(e, specific::Touching);
  RebuildChoiceList(*SheathBondingCB, &BondingLocks, FillChoiceList(ChoiceList::Bonding, shown));
  RebuildChoiceList(*SingleCondCB, nullptr, QVector<bool>(SingleCondCB->count(), false));
  RebuildChoiceList(*MinorSectionCB, nullptr, QVector<bool>(MinorSectionCB->count(), false));
  RebuildChoiceList(*SpacingSectionCB, nullptr, QVector<bool>(SpacingSectionCB->count(), false));
  RebuildChoiceList(*CablesTouchingCB, &TouchingLocks,
                    FillChoiceList(ChoiceList::Touching, shown, CablesTouchingCB->isEnabled(), TouchingShown));
  if (!HiddenRows[DuctConstructionRow]) {
    RebuildChoiceList(*DuctCB, &DuctLocks, FillChoiceList(ChoiceList::DuctConstruction, shown));
  }
  // Without the flag, setText would reach GeneralEditChange as if typed. A stored 0.333 is shown
  // as 0.33, which differs, and merely showing the cable would overwrite the value and mark the
  // row as entered.
  Filling = true;
  LossFactorEdit->setText(QString::asprintf("%4.2f", Read(e, specific::LossFactor)).trimmed());
  Filling = false;

  const int bonding = Read(e, specific::Bonding);
  SheathBondingCB->setCurrentIndex(bonding == kNotApplicable ? -1 : bonding - 1);
  const int transposition = Read(e, specific::Transpo);
  SingleCondCB->setCurrentIndex(transposition == kNotApplicable ? -1 : transposition);
  const int duct = Read(e, specific::DuctConstruction);
  DuctCB->setCurrentIndex(duct == kNotApplicable ? -1 : DuctPositionOfCode(duct));
  MinorSectionCB->setCurrentIndex(UserFirstPosition(Read(e, specific::MinSecLe)));
  SpacingSectionCB->setCurrentIndex(UserFirstPosition(Read(e, specific::SecSpac)));
  // Here the value itself says that touching has no meaning, so the row is locked even where the
  // row rules let it apply.
  if (TouchingShown == kTouchingNotApplicable) {
    CablesTouchingBitBtn->setIcon(QIcon(core::BitmapResource(QStringLiteral("LOCKSHUT"))));
    CablesTouchingBitBtn->setProperty("glyph", QStringLiteral("LOCKSHUT"));
    CablesTouchingCB->setVisible(false);
  } else if (TouchingShown != kNotApplicable) {
    // Reached for every other known value, and anything but kTouching shows as not touching. With
    // kNotApplicable the list keeps the empty selection from RebuildChoiceList.
    CablesTouchingCB->setCurrentIndex(TouchingShown == kTouching ? 1 : 0);
  }
}

// ---- Choices ----

bool TSpecDataForm::RefuseLockedChoice(QComboBox& list, const QStringList& locks, int storedPosition) {
  // Positions outside the lock list give an empty text and pass as allowed.
  if (locks.value(list.currentIndex()) != QLatin1String("L")) return false;
  platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1046);
  // The list has already moved to the locked item and must return to the stored one; -1 leaves it
  // empty.
  list.setCurrentIndex(storedPosition);
  return true;
}

// Turns OK on once nothing is missing in any design. The flag tells whether missing data also
// turns it off: bonding, duct, coating and dimension changes pass true, because they can make a
// row missing, while the other handlers only settle their own row.
void TSpecDataForm::EnableOkWhenComplete(bool disableOtherwise) {
  if (FindIncompleteCable() == -1) {
    OkButton->setEnabled(true);
  } else if (disableOtherwise) {
    OkButton->setEnabled(false);
  }
  OkReason->Refresh();
}

void TSpecDataForm::SheathBondingCBChange() {
  const int position = SheathBondingCB->currentIndex();
  if (position < 0 || CurrentDesignIndex() < 0) return;
  QVariantList e = CurrentEntry();
  const int code = Read(e, specific::Bonding);
  const int stored = code == kNotApplicable ? -1 : code - 1;
  // The lock is tested first, so a refused item is put back before anything is stored. Picking the
  // stored item again changes nothing.
  if (RefuseLockedChoice(*SheathBondingCB, BondingLocks, stored) || position == stored) return;
  Write(e, specific::Bonding, position + 1);
  StoreEntry(e);
  // Marked as entered before the rules run, so that they see the new state together with the new
  // code.
  SetState(BondingRow, kStateEntered);
  ApplyParameterStates();
  EnableOkWhenComplete(true);
}

void TSpecDataForm::DuctCBChange() {
  const int position = DuctCB->currentIndex();
  if (position < 0 || CurrentDesignIndex() < 0) return;
  QVariantList e = CurrentEntry();
  const int code = Read(e, specific::DuctConstruction);
  const int stored = code == kNotApplicable ? -1 : DuctPositionOfCode(code);
  if (RefuseLockedChoice(*DuctCB, DuctLocks, stored)) return;
  // An unchanged choice skips the storing but not the end of the method, so picking "User supplies
  // RHD" again opens its dialog once more.
  if (position != stored) {
    Write(e, specific::DuctConstruction, DuctCodeOfPosition(position));
    StoreEntry(e);
    SetState(DuctConstructionRow, kStateEntered);
    ApplyParameterStates();
    EnableOkWhenComplete(true);
  }
  // A negative duct code stands for the user's own RHD; the value is asked for only after the
  // choice is stored, and cancelling leaves the choice in place.
  if (Read(CurrentEntry(), specific::DuctConstruction) < 0) EditUserRHD();
}

void TSpecDataForm::CablesTouchingCBChange() {
  const int position = CablesTouchingCB->currentIndex();
  if (position < 0 || CurrentDesignIndex() < 0) return;
  QVariantList e = CurrentEntry();
  const int code = Read(e, specific::Touching);
  // Any code that is neither touching nor not applicable counts as position 0, in line with what
  // ShowCableValues displays.
  const int stored = code == kTouching ? 1 : (code == kNotApplicable ? -1 : 0);
  if (RefuseLockedChoice(*CablesTouchingCB, TouchingLocks, stored) || position == stored) return;
  Write(e, specific::Touching, position == 1 ? kTouching : kNotTouching);
  StoreEntry(e);
  SetState(TouchingRow, kStateEntered);
  EnableOkWhenComplete(false);
}

// Common path of the lists without locked items. It returns the code now stored, changed or not,
// so the caller can open the dialog for the user's value on -1; kNotApplicable means no item or no
// design.
int TSpecDataForm::ApplyListChoice(QComboBox& list, IntegerItem item, int row, bool userFirst, bool confirmMissing) {
  const int position = list.currentIndex();
  if (position < 0 || CurrentDesignIndex() < 0) return kNotApplicable;
  QVariantList e = CurrentEntry();
  // With confirmMissing, picking the item already shown still counts as an entry while the row is
  // red; otherwise the user could not accept the displayed value.
  if (position != UserFirstPosition(Read(e, item)) || (confirmMissing && State(row) == kStateMissing)) {
    // Position 0 becomes -1 in a list with the user's value first, but stays 0 for the
    // transposition list.
    Write(e, item, userFirst ? UserFirstCode(position) : position);
    StoreEntry(e);
    SetState(row, kStateEntered);
    EnableOkWhenComplete(false);
  }
  return Read(CurrentEntry(), item);
}

void TSpecDataForm::SingleCondCBChange() {
  ApplyListChoice(*SingleCondCB, specific::Transpo, TranspositionRow, false, true);
}

void TSpecDataForm::MinorSectionCBChange() {
  if (ApplyListChoice(*MinorSectionCB, specific::MinSecLe, MinorSectionRow, true, true) == -1) EditUserAmAn();
}

void TSpecDataForm::SpacingSectionCBChange() {
  if (ApplyListChoice(*SpacingSectionCB, specific::SecSpac, SpacingRow, true, true) == -1) EditUserSpacing();
}

void TSpecDataForm::PipeCoatingCBChange() {
  const int position = PipeCoatingCB->currentIndex();
  if (position < 0 || CurrentDesignIndex() < 0) return;
  QVariantList e = CurrentEntry();
  const int code = Read(e, specific::JackMat);
  const int stored = code == kNotApplicable ? -1 : code + 1;
  // This list has no lock list, so its one forbidden case is tested here: position 1, no pipe
  // coating, is refused with the same message while the multiple ductbank button is down.
  if (position == 1 && IsMultipleDuctbank()) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1046);
    PipeCoatingCB->setCurrentIndex(stored);
    return;
  }
  if (position != stored) {
    Write(e, specific::JackMat, position - 1);
    StoreEntry(e);
    SetState(PipeCoatingRow, kStateEntered);
    // The coating decides which diameters are acceptable, so they are checked again against the
    // code just stored.
    if (CheckPipeDiameters() && State(DimensionRow) == kStateMissing) SetState(DimensionRow, kStateEntered);
    EnableOkWhenComplete(true);
  }
  if (Read(CurrentEntry(), specific::JackMat) == -1) EditUserRHJ();
}

void TSpecDataForm::PipeMaterialCBChange() {
  if (ApplyListChoice(*PipeMaterialCB, specific::PipeMat, PipeMaterialRow, true, false) == -1) EditUserPipeFactor();
}

void TSpecDataForm::GeneralEditChange() {
  // Ignores text set by ShowCableValues and changes made with no design to store them in.
  if (Filling || CurrentDesignIndex() < 0) return;
  const QString text = LossFactorEdit->text().trimmed();
  // Text that does not yet count as a value is left alone, so the user is not interrupted while
  // typing.
  if (!core::IsTypedValueGiven(text)) return;
  bool number = false;
  const double value = text.toDouble(&number);
  if (!number) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1030);
    return;
  }
  QVariantList e = CurrentEntry();
  // A value out of range is not taken; it is said when the edit is left or on OK.
  if (value == Read(e, specific::LossFactor) || value < 0.0 || value > 1.0) return;
  Write(e, specific::LossFactor, value);
  StoreEntry(e);
  SetState(LossFactorRow, kStateEntered);
  EnableOkWhenComplete(false);
}

// ---- Pipe diameters ----

bool TSpecDataForm::CheckPipeDiameters() {
  // A duct has no coating to compare, so it passes at once and its row state is not touched.
  if (PipeDimBitBtn->property("Tag").toInt() == 1) return true;
  const QVariantList e = CurrentEntry();
  const double outside = Read(e, specific::DuctOutsideDiameter);
  const double overall = Read(e, specific::OverallDiameter);
  bool passed = true;
  if (Read(e, specific::DuctInsideDiameter) == 0 || outside == 0 || overall == 0) {
    // No dimensions yet: the row stays missing whatever the coating.
    passed = false;
  } else if (Read(e, specific::JackMat) != 0) {
    // A coated pipe, custom coating included, needs an overall diameter different from the outside
    // one. With outside 0.20 and overall 0.20 this fails; with overall 0.21 it passes.
    if (overall == outside) {
      passed = false;
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1281);
    }
  } else if (outside < overall) {
    // The reverse for a bare pipe: nothing lies around it, so an overall diameter of 0.21 over an
    // outside one of 0.20 is refused, while equal diameters pass.
    passed = false;
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1280);
  }
  // A pass sets only the default state; a caller that acts on the user's own entry raises it to
  // entered afterwards.
  SetState(DimensionRow, passed ? kStateDefault : kStateMissing);
  return passed;
}

// Converts the stored metres for display only. In metric units 0.2 m reads 200.00; the padding of
// the fixed width is trimmed. A duct gets two diameters, a pipe also the overall one, and the
// string number depends on the units.
void TSpecDataForm::ShowDimensionLabel() {
  const QVariantList e = CurrentEntry();
  const bool metric = core::IsMetricUnits();
  const double factor = metric ? core::MeterToMillimeterFactor() : core::MeterToInchFactor();
  const auto text = [&](RealItem item) {
    return QString::asprintf(metric ? "%6.2f" : "%8.5f", Read(e, item) * factor).trimmed();
  };
  const bool duct = PipeDimBitBtn->property("Tag").toInt() == 1;
  if (duct) {
    DuctPipeLabel->setText(StringTable::Format(metric ? 2006 : 2008, text(specific::DuctInsideDiameter),
                                               text(specific::DuctOutsideDiameter)));
  } else {
    DuctPipeLabel->setText(StringTable::Format(metric ? 2007 : 2009, text(specific::DuctInsideDiameter),
                                               text(specific::DuctOutsideDiameter), text(specific::OverallDiameter)));
  }
  DuctPipeLabel->setVisible(true);
}

// ---- User-supplied values ----

void TSpecDataForm::EditUserValue(void (TSpecificCustomDataForm::*page)(), int caption, int row,
                                  const std::function<void(QVariantList&)>& store) {
  (Custom.*page)();
  Custom.SetCaption(StringTable::Format(caption));
  // On Cancel the entry and its state stay as they were; the custom choice picked in the list is
  // not taken back.
  if (Custom.exec() != QDialog::Accepted) return;
  QVariantList e = CurrentEntry();
  // The callback reads the custom dialog's getters after it has closed and writes only its own
  // items, so the rest of the entry is kept.
  store(e);
  StoreEntry(e);
  SetState(row, kStateEntered);
  EnableOkWhenComplete(false);
}

void TSpecDataForm::EditUserRHD() {
  // Handed over before the page is shown, so that the custom dialog works with the same duct list
  // and the same locks as this one.
  Custom.SetLockSource(*DuctCB, DuctLocks);
  EditUserValue(&TSpecificCustomDataForm::ShowDuctConstructionPage, 1049, DuctConstructionRow, [this](QVariantList& e) {
    Write(e, specific::Rhd, Custom.GetRHD());
    Write(e, specific::NegativeDuctConstruction, Custom.GetDuctConstructionCode());
  });
}

void TSpecDataForm::EditUserAmAn() {
  EditUserValue(&TSpecificCustomDataForm::ShowAmAnPage, 1050, MinorSectionRow, [this](QVariantList& e) {
    Write(e, specific::Am, Custom.GetAM());
    Write(e, specific::An, Custom.GetAN());
  });
}

void TSpecDataForm::EditUserRHJ() {
  EditUserValue(&TSpecificCustomDataForm::ShowRhjPage, 1052, PipeCoatingRow,
                [this](QVariantList& e) { Write(e, specific::Rhj, Custom.GetRHJ()); });
}

void TSpecDataForm::EditUserPipeFactor() {
  EditUserValue(&TSpecificCustomDataForm::ShowPipeFactorPage, 1053, PipeMaterialRow,
                [this](QVariantList& e) { Write(e, specific::PipFac, Custom.GetPipeFactor()); });
}

void TSpecDataForm::EditUserSpacing() {
  // A fresh form for each edit, destroyed on return; the spacings are therefore taken from it
  // before the method ends.
  auto spacing = std::make_unique<TALSSSForm>(*this, this);
  if (spacing->exec() != QDialog::Accepted) return;
  QVariantList e = CurrentEntry();
  Write(e, specific::Spacings, spacing->Spacings());
  StoreEntry(e);
  EnableOkWhenComplete(false);
}

void TSpecDataForm::DuctConstructionBitBtnClick() {
  if (CurrentDesignIndex() < 0) return;
  // Besides a user-supplied RHD this requires a state that is not negative; otherwise the click
  // has no effect.
  if (State(DuctConstructionRow) >= 0 && Read(CurrentEntry(), specific::DuctConstruction) < 0) EditUserRHD();
}

void TSpecDataForm::MinorBitBtnClick() {
  // The row button reopens the values of a custom choice already made, which the list need not be
  // touched for. With any other code the click does nothing; the spacing, coating and material
  // buttons follow the same rule.
  if (CurrentDesignIndex() >= 0 && Read(CurrentEntry(), specific::MinSecLe) == -1) EditUserAmAn();
}

void TSpecDataForm::SpacingCablesBitBtnClick() {
  if (CurrentDesignIndex() >= 0 && Read(CurrentEntry(), specific::SecSpac) == -1) EditUserSpacing();
}

void TSpecDataForm::PipeCoatingBitBtnClick() {
  if (CurrentDesignIndex() >= 0 && Read(CurrentEntry(), specific::JackMat) == -1) EditUserRHJ();
}

void TSpecDataForm::PipeMatBitBtnClick() {
  if (CurrentDesignIndex() >= 0 && Read(CurrentEntry(), specific::PipeMat) == -1) EditUserPipeFactor();
}

void TSpecDataForm::PipeDimBitBtnClick() {
  if (CurrentDesignIndex() < 0) return;
  const bool duct = PipeDimBitBtn->property("Tag").toInt() == 1;
  // The source holds for one showing only, so it is set at each click, with the entry and whether
  // it is a duct.
  Custom.UseCableData(CurrentEntry(), duct);
  if (!EditCustomData(StringTable::Format(duct ? 1018 : 1019))) return;
  QVariantList e = CurrentEntry();
  Write(e, specific::DuctInsideDiameter, Custom.GetDuctInsideDiameter());
  Write(e, specific::DuctOutsideDiameter, Custom.GetDuctOutsideDiameter());
  Write(e, specific::OverallDiameter, Custom.GetOverallDiameter());
  StoreEntry(e);
  ShowDimensionLabel();
  // The diameters are stored even when they fail the check; the row then stays red and the next
  // line switches OK off. A passing set is raised from default to entered.
  if (CheckPipeDiameters()) SetState(DimensionRow, kStateEntered);
  EnableOkWhenComplete(true);
}

// ---- OK and Cancel ----

bool TSpecDataForm::IsLossFactorInRange() const {
  bool number = false;
  const double value = LossFactorEdit->text().trimmed().toDouble(&number);
  // The order counts: the range check may speak to the user, so it comes last. Text that is no
  // number, an empty edit included, passes, and so does an edit hidden because its row does not
  // apply.
  return !number || LossFactorEdit->isHidden() || core::CheckFloatRange(QStringLiteral(" "), value, 0.0, 1.0);
}

void TSpecDataForm::OkButtonClick() {
  // The key filter calls this method directly, past the button, so a disabled OK has to be
  // respected here too.
  if (!OkButton->isEnabled()) return;
  // A value out of range was never stored, and accepting now would silently keep the old one.
  if (!IsLossFactorInRange()) {
    LossFactorEdit->setFocus();
    return;
  }
  // In pipe mode the execution window is left alone; the result stays in the single entry.
  if (!PipeDataMode) {
    ExecutionForm->SpecificData = SpecificData;
    ExecutionForm->SpacingData = SpacingData;
    // Comes after the two assignments, so that the placing works with the new data.
    ExecutionForm->PlaceAllTrefoilPhases();
    ExecutionForm->SetModified();
    // Only these layouts are redrawn here: a ductbank that is not standard, multiple ductbanks and
    // cables in air.
    if ((ExecutionForm->IsDuctbankButtonDown() && !ExecutionForm->IsStandardDuctbank()) ||
        ExecutionForm->IsMultipleDuctbankButtonDown() || ExecutionForm->IsCablesInAirButtonDown()) {
      ExecutionForm->DrawingArea->Invalidate();
    }
  }
  accept();
}

// Nothing needs undoing, since the changes live in the working copies, which FormShow replaces at
// the next showing.
void TSpecDataForm::CancelButtonClick() { reject(); }

}  // namespace velcor::dialogs
