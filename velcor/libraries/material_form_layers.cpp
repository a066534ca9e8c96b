// The layer editor's layer list, material, construction and loss-factor
// lists: what each shows, which items are locked, and what a choice changes.
#include <QMap>
#include <QShowEvent>
#include <QSignalBlocker>

#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/custom_form.h"
#include "velcor/libraries/layer_keys.h"
#include "velcor/libraries/material_form.h"
#include "velcor/libraries/material_locks.h"

namespace velcor::libraries {
namespace {

using Button = MaterialFormHost::LayerButton;

// The row order is a contract with ComboIndexToPosition and PositionToComboIndex: rows 0 to 6 are
// positions 0 to 6, and rows 7 to 10 are positions 8 to 11. FillLayerList compares these texts to
// find a layer's state, so a reworded entry must be changed there too.
const QStringList kLayers1 = {"Conductor",          "Conductor shield",
                              "Insulation",         "Insulation screen",
                              "Sheath",             "Sheath reinforcing material",
                              "Concentric neutral", "Armour bedding",
                              "Armour/Reinf. tape", "Armour serving",
                              "Jacket"};
// The European order puts the concentric neutral before the sheath and its reinforcement, so rows
// 4, 5 and 6 stand for positions 6, 4 and 5.
const QStringList kLayers3 = {"Conductor",          "Conductor shield",
                              "Insulation",         "Insulation screen",
                              "Concentric neutral", "Sheath",
                              "Sheath reinforcing material", "Armour bedding",
                              "Armour/Reinf. tape", "Armour serving",
                              "Jacket"};
// Pipe-type cables have no sheath row, which makes this list one shorter: row 4 is the tape at
// position 5 and row 5 the skid wires at position 6.
const QStringList kLayers2 = {"Conductor",      "Conductor shield",   "Insulation",     "Insulation screen",
                              "Tape over insulation screen", "Skid wires", "Armour bedding", "Armour/Reinf. tape",
                              "Armour serving", "Jacket"};

// Rows 1 and up equal the CondMat code, while row 0 is stored as -1. Inserting a material in the
// middle would change the meaning of stored records.
const QStringList kConductors = {"Custom", "Copper", "Aluminum"};
const QStringList kInsulations = {"Custom",
                                  "Solid",
                                  "LPOF",
                                  "HPOF self contained",
                                  "HPOF pipe type",
                                  "External gas",
                                  "Internal gas,preimpregnated",
                                  "Internal gas,impregnated",
                                  "Butyl rubber",
                                  "EPR",
                                  "PVC",
                                  "Polyethylene",
                                  "XLPE (unfilled)",
                                  "XLPE (filled)",
                                  "Paper-polypropylene-paper"};
// Row 0 is code 0 and the later rows are code row + 1, so Semi-conductor screen is 2. Code 1 is
// skipped because the three-core list uses it for the belted cable.
const QStringList kScreensOneCore = {"No screen", "Semi-conductor screen", "Copper screen tape",
                                     "Aluminum screen tape"};
// Here the code is row + 1 throughout, so the semi-conductor screen has code 2 in both screen
// lists.
const QStringList kScreensThreeCore = {"Belted (unscreened)", "Semi-conductor screen", "Copper screen tape",
                                       "Aluminum screen tape"};
// In this list and in the tape, wire, jacket, oversheath, bedding and serving lists, the code is
// row - 1: Custom is -1, the "No ..." row is 0 and real materials start at 1.
const QStringList kSheaths = {"Custom", "No sheath", "Aluminum", "Lead", "Lead with reinf. tape", "Copper"};
const QStringList kSheathTapes = {"Custom",          "No reinforcing tape", "Copper", "Brass/bronze", "Zinc",
                                  "Stainless steel", "Steel"};
const QStringList kConcWires = {"Custom", "No concentric neutral", "Copper", "Brass/bronze", "Zinc",
                                "Stainless steel"};
const QStringList kSkidWires = {"Custom", "No skid wire", "Copper", "Brass/bronze", "Zinc", "Stainless steel"};
const QStringList kJackets = {"Custom",          "No jacket", "Compounded jute",           "Rubber sandwich",
                              "Polychloroprene", "Polyethylene", "PVC", "Ethylene-propylene rubber",
                              "Butyl rubber",    "Coal tar wrapping"};
const QStringList kOversheaths = {"Custom",          "No oversheath", "Compounded jute",           "Rubber sandwich",
                                  "Polychloroprene", "Polyethylene",  "PVC", "Ethylene-propylene rubber",
                                  "Butyl rubber",    "Coal tar wrapping"};
const QStringList kBeddings = {"Custom", "No armour bedding", "Compounded jute", "Rubber sandwich"};
// Four custom rows come before the "none" row, so the code is row - 4: row 0 is -4, row 4 is 0 for
// no armour and row 10 is 6.
const QStringList kArmours = {"Custom, non-magnetic tape", "Custom, magnetic wires",  "Custom, magnetic tape",
                              "Custom, non-magnetic wires", "No armour/tape reinf.", "Steel, wires touching",
                              "Steel, wires not touching", "Steel tape reinforcement", "Copper armour wires",
                              "Stainless steel wires",     "TECK armour"};
const QStringList kServings = {"Custom", "No armour serving", "Compounded jute"};
// CondCon is row + 1. The code tests some of these by number: 6 is Sector Shaped (row 5) and 10 is
// Segmental-peripheral strands (row 9).
const QStringList kConductorConstructions = {"Stranded", "Compact/Compressed", "4 segments",
                                             "Hollow core", "6 segments", "Sector Shaped",
                                             "Oval",        "Solid",      "Segmental",
                                             "Segmental-peripheral strands"};
const QStringList kCorrugations = {"Non-Corrugated", "Corrugated", "Longitudinally Corrugated"};
const QStringList kNeutralConstructions = {"Round wires", "Flat straps"};
const QStringList kSkinFactors = {"Enter AKS & AKP", "Program selects"};
// Dielec is row - 3, so the rows run from -3, where both values are entered, to 0, where the
// program selects. The skin factor and permeability lists have two rows and use row - 1.
const QStringList kDielectrics = {"Enter TANDELTA & EPSILN", "Enter EPSILN", "Enter TANDELTA", "Program selects"};
const QStringList kPermeabilities = {"Custom", "Program selects"};

QString Glyph(QChar state) {
  if (state == TMaterialForm::kLocked) return QStringLiteral("LOCKSHUT");
  return state == TMaterialForm::kChosen ? QStringLiteral("CHECKED_BOX") : QStringLiteral("UNCHECKED_BOX");
}

// How a material list maps its item index to the record code of its layer.
struct MaterialLayer {
  int item;
  int offset;  // code = index + offset
  Button button;
  const char* hint;
};

// Covers the positions whose codes follow one offset. Position 3 lands in the default branch,
// where offset 1 fits rows 1 and up; MaterialLBClick handles its row 0 separately, as "No screen"
// must be stored as 0.
MaterialLayer LayerOf(int position) {
  switch (position) {
    case 4: return {design::SheaMat, -1, Button::Sheath, "Sheath:"};
    case 5: return {design::TapInPip, -1, Button::SheathReinforcement, "Sheath reinforcing material:"};
    case 6: return {design::SkidCon, -1, Button::Skid, "Material:"};
    case 7: return {design::OverSheath, -1, Button::Jacket, "Oversheath:"};
    case 8: return {design::ArmBed, -1, Button::Bedding, "Armour bedding:"};
    case 9: return {design::ArmRein, -4, Button::Armour, "Armour/Reinf. tape:"};
    case 10: return {design::ArmServ, -1, Button::Serving, "Armour serving:"};
    case 11: return {design::JackMat, -1, Button::Jacket, "Jacket:"};
    default: return {design::InsuShi, 1, Button::InsulationScreen, "Insulation screen:"};
  }
}

// Moves the highlight without sending change signals. An index outside the list, such as the -1
// that indexOf gives when no row is chosen, falls back to row 0.
void Select(QListWidget* list, int index) {
  QSignalBlocker block(list);
  list->setCurrentRow(index >= 0 && index < list->count() ? index : 0);
}

}  // namespace

// ---- Mapping between the layer list and layer positions ----

int TMaterialForm::ComboIndexToPosition(int index, bool pipeType, bool european) {
  // Turns a row into a layer position in two steps: undo the order of the list in use, then step
  // over position 7, which has no row. Pipe-type row 6 becomes 7 and then 8, the armour bedding;
  // pipe-type wins if both flags are set.
  int position = index;
  if (pipeType) {
    if (index > 3) position = index + 1;
  } else if (european) {
    // The three rows rotate among themselves, so later European rows need no correction.
    if (index == 4) position = 6;
    else if (index == 5) position = 4;
    else if (index == 6) position = 5;
  }
  // Position 7 is the oversheath, so whatever comes after the first seven positions moves up by
  // one.
  return position > 6 ? position + 1 : position;
}

// The reverse of ComboIndexToPosition, and the two must be changed together. Example for a
// pipe-type cable: position 8 gives 7 after the oversheath gap is closed, then 6 after the missing
// sheath row is taken out.
int TMaterialForm::PositionToComboIndex(int position, bool pipeType, bool european) {
  if (position == 7) return -1;  // the oversheath has no item
  int index = position > 7 ? position - 1 : position;
  if (pipeType) {
    if (index > 4) index -= 1;
  } else if (european) {
    if (position == 6) index = 4;
    else if (position == 4) index = 5;
    else if (position == 5) index = 6;
  }
  return index;
}

// ---- Opening ----

void TMaterialForm::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Skipping them keeps the layer and focus the user had.
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Prepares the dialog for one showing: it notes the state of the host, shows the requested layer,
// fills the layer list and then places the focus. DimensionKey and PropertyKey choose the control
// that gets the focus.
void TMaterialForm::FormShow() {
  wasChanged_ = host_.IsCableChanged();
  host_.ShowStatus(QString());
  speedBarWasShown_ = host_.IsSpeedBarShown();
  // The speed bar is toggled only if it was showing; speedBarWasShown_ keeps that fact after the
  // toggle.
  if (speedBarWasShown_) host_.ToggleSpeedBar();
  LayersCB->clear();
  MaterialLB->clear();
  ConstructionLB->clear();
  const int position = GetLayerPosition();
  DimensionGroup->show();
  ExtraDataGroupBox->hide();
  OkButton->setEnabled(true);
  ShowLayer(position);
  FillLayerList();
  LayersCB->setEnabled(true);
  // This is the row LayersCBChange returns to when the dimensions are not accepted, so it is set
  // before the current row moves. For an oversheath it is -1, which leaves the combo box with no
  // row selected.
  LastLayerIndex = PositionToComboIndex(position, IsPipeType(), IsEuropean());
  LayersCB->setCurrentIndex(LastLayerIndex);
  // Previous and Next belong to the walk through the layers of a new cable. On row 0 there is
  // nothing before, so Previous is disabled.
  const bool walking = host_.IsNewCableMode();
  PreviousButton->setVisible(walking);
  NextButton->setVisible(walking);
  PreviousButton->setEnabled(LastLayerIndex != 0);
  NextButton->setEnabled(true);
  if (!walking && position == 2) ShowTemperatureRange(Item(design::InsTyp));

  // The edit behind a key depends on the page DimNotebook shows now, so the map is built after
  // ShowLayer. "DIAM", for example, leads to EquivalentDiamEdit on the sector page and to
  // DiameterEdit on a page without its own entry.
  const QMap<QString, QWidget*> dimensionFocus = {
      {QStringLiteral("TH"), DimNotebook->currentIndex() == TapeArmourPage  ? TapeThicknessEdit
                             : DimNotebook->currentIndex() == ThreeCorePage ? ThreeCoreHollowCoreDiamEdit
                                                                            : ThicknessEdit},
      {QStringLiteral("DIAM"), DimNotebook->currentIndex() == TapeArmourPage     ? TapeDiameterEdit
                               : DimNotebook->currentIndex() == SectorShapedPage ? EquivalentDiamEdit
                               : DimNotebook->currentIndex() == ThreeCorePage    ? ThreeCoreDiamEdit
                                                                                 : DiameterEdit},
      // The wire-gauge selector is never offered: its key asks for the wire diameter.
      {QStringLiteral("WIREGAUGE"), ThicknessEdit}};
  const QMap<QString, QWidget*> propertyFocus = {
      {QStringLiteral("SKIN"), SkinFactorLB},          {QStringLiteral("DIELECTRIC_LOSS"), DielectricLB},
      {QStringLiteral("WIDTH"), WidthEdit},            {QStringLiteral("STRAPS_LENGTH"), WidthEdit},
      {QStringLiteral("LENGTH_OF_LAY"), LayLengthEdit}, {QStringLiteral("CROSS_AREA"), CrossAreaTapeArmourEdit},
      {QStringLiteral("TAPES"), ArmourTapeCB},         {QStringLiteral("PERMEABILITY"), ArmourPermeabLB},
      {QStringLiteral("TH_CORRUG"), ThCorrugEdit},     {QStringLiteral("INNER RADIUS"), InnerCorrugEdit},
      {QStringLiteral("OUTER RADIUS"), OuterCorrugEdit}, {QStringLiteral("SS_TEMP"), MaxSteadyStateDesignTempEdit},
      {QStringLiteral("TR_TEMP"), MaxTransientEmergencyTempEdit}};
  // A dimension key takes precedence over a property key. A dimension key missing from the map
  // sends the focus to CountEdit.
  if (!DimensionKey.isEmpty()) {
    dimensionFocus.value(DimensionKey, CountEdit)->setFocus();
  } else if (!PropertyKey.isEmpty()) {
    Painter().SetSelectedProperty(PropertyKey);
    // A key that is not in the map gives a null pointer. On the longitudinally corrugated page
    // shield_ is then asked for the edit, and if there is still none the focus stays where
    // ShowLayer put it.
    QWidget* control = propertyFocus.value(PropertyKey);
    if (!control && shield_ && DimNotebook->currentIndex() == LongCorrugatedPage)
      control = shield_->EditForProperty(PropertyKey);
    if (control) control->setFocus();
  } else if (!MaterialLB->isHidden()) {
    PlainDetails();
    MaterialLB->setFocus();
  }
}

// The state is kept both in the item and in layerStates_. LayersCBChange looks it up in
// layerStates_ by row, so the two must grow and be cleared together.
void TMaterialForm::AddLayerItem(const QString& text, QChar state) {
  LayersCB->addItem(QIcon(core::BitmapResource(Glyph(state))), text);
  LayersCB->setItemData(LayersCB->count() - 1, QString(state), kStateRole);
  layerStates_.append(state);
}

void TMaterialForm::FillLayerList() {
  const drawing::TGraphicCable& p = Painter();
  const bool pipe = IsPipeType();
  // Clearing and refilling a combo box changes its current row, so signals are held back
  // meanwhile. The row is not restored here; callers set it afterwards.
  QSignalBlocker block(LayersCB);
  LayersCB->clear();
  layerStates_.clear();
  const QStringList& items = pipe ? kLayers2 : IsEuropean() ? kLayers3 : kLayers1;
  for (const QString& text : items) {
    bool chosen = false;
    bool locked = false;
    if (text == QLatin1String("Conductor") || text == QLatin1String("Insulation")) chosen = true;
    else if (text == QLatin1String("Conductor shield")) {
      // A sector-shaped conductor cannot take a conductor shield; ConstructionLBClick clears the
      // shield when that shape is chosen.
      locked = IsSector();
      chosen = p.HasConductorShield();
    } else if (text == QLatin1String("Insulation screen")) chosen = p.HasInsulationScreen() || p.IsBeltedCable();
    else if (text == QLatin1String("Sheath")) chosen = p.HasSheath();
    else if (text == QLatin1String("Sheath reinforcing material")) {
      chosen = p.HasSheathTape();
      // The reinforcement depends on a sheath, so its row stays locked until there is one.
      locked = !p.HasSheath();
    } else if (text == QLatin1String("Concentric neutral") || text == QLatin1String("Skid wires")) chosen = p.HasSkid();
    else if (text == QLatin1String("Tape over insulation screen")) chosen = p.HasPipeSheathTape();
    else if (text == QLatin1String("Armour bedding")) {
      chosen = p.HasArmourBedding();
      // Bedding and serving need armour to go with them. A choice in the armour layer can
      // therefore lock or unlock these rows, which is why MaterialLBClick refreshes this list.
      locked = pipe || !p.HasArmour();
    } else if (text == QLatin1String("Armour/Reinf. tape")) {
      chosen = p.HasArmour();
      locked = pipe;
    } else if (text == QLatin1String("Armour serving")) {
      chosen = p.HasArmourServing();
      locked = pipe || !p.HasArmour();
    } else if (text == QLatin1String("Jacket")) {
      chosen = p.HasJacket();
      // Armour and jacket exclude each other in this direction: once the cable has armour, the
      // jacket row is locked.
      locked = pipe || p.HasArmour();
    }
    // The lock wins over the check mark. A pipe-type cable with armour shows the lock on its
    // armour row, not a checked box.
    AddLayerItem(text, locked ? kLocked : chosen ? kChosen : kNotChosen);
  }
}

// Needs at least one state character per item, since both are read with the same index. The new
// items belong to the list, which deletes them when it is cleared.
void TMaterialForm::FillPickList(QListWidget* list, const QStringList& items, const QString& states, int chosen) {
  QSignalBlocker block(list);
  list->clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(QIcon(core::BitmapResource(Glyph(states.at(i)))), items.at(i), list);
    item->setData(kStateRole, QString(states.at(i)));
  }
  Select(list, chosen);
  const int rowHeight = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : 18;
  // The height is fixed to fit the rows without scrolling: six rows of 18 pixels give 108, plus 9
  // for half a row, plus the frame on both sides. If the list gives no usable row height, 18 is
  // used.
  list->setFixedHeight(items.size() * rowHeight + rowHeight / 2 + 2 * list->frameWidth());
}

namespace {

// The states of a list: locked by the rule, chosen at `chosen`, else not chosen.
template <class Locked>
QString States(int count, int chosen, Locked locked) {
  // One character per row, in row order. A chosen row that is also locked is marked locked, so
  // such a list has no chosen mark and a search for one gives -1.
  QString states;
  for (int i = 0; i < count; ++i)
    states.append(locked(i) ? TMaterialForm::kLocked : i == chosen ? TMaterialForm::kChosen : TMaterialForm::kNotChosen);
  return states;
}

}  // namespace

bool TMaterialForm::IsInsulationLocked(int index) const {
  // The qualifier is needed: without it the name would resolve to this member, which takes one
  // argument, and not to the function that takes the record.
  return libraries::IsInsulationLocked(Painter().CableRecord, index);
}

void TMaterialForm::HideChoices() {
  for (QWidget* w : QList<QWidget*>{MaterialLabel, MaterialLB, ConstructionLabel, ConstructionLB, Notebook1,
                                    SheathAroundEachCoreRB, CommonSheathRB, ConcAroundEachCoreRB, CommonConcRB})
    w->hide();
}

// Rebuilds the controls for one position from the record and leaves Position and CurrentKey set
// for the click handlers. Returns what ShowDimensions reported, or true when the layer has no
// dimensions to show. Showing a layer can also write to the record: DryImpr at position 0 and
// Corrug at position 4.
bool TMaterialForm::ShowLayer(int position) {
  drawing::TGraphicCable& p = Painter();
  const QVariantList& record = p.CableRecord;
  Position = position;
  for (QWidget* w : QList<QWidget*>{SheathAroundEachCoreRB, CommonSheathRB, ConcAroundEachCoreRB, CommonConcRB,
                                    Notebook1, ExtraDataGroupBox})
    w->hide();
  const bool pipe = IsPipeType();
  const bool threeCore = IsThreeCore();
  // The conductor shield has no material to pick, so it shows its dimensions and returns before
  // the list code, which relies on an item list being set.
  if (position == 1) {
    CurrentKey = QStringLiteral("CONDSHLD");
    setWindowTitle(TCableForm::GetLayerDataTitle(CurrentKey, pipe));
    HideChoices();
    DimensionGroup->show();
    const bool found = ShowDimensions(CurrentKey);
    p.SetSelectedLayer(CurrentKey);
    ThicknessEdit->setFocus();
    return found;
  }
  MaterialLabel->show();
  MaterialLB->show();
  const QStringList* items = nullptr;
  int chosen = 0;
  bool dimensions = true;
  auto locked = [](int) { return false; };
  std::function<bool(int)> lockedBy = locked;
  // Fills one page of Notebook1 and keeps its states in lossStates_. The three loss lists share
  // that member, so it describes the page shown last.
  auto showLoss = [this](int page, QListWidget* list, const QStringList& texts, int at, std::function<bool(int)> rule) {
    Notebook1->setCurrentIndex(page);
    Notebook1->show();
    lossStates_ = States(texts.size(), at, rule);
    FillPickList(list, texts, lossStates_, at);
  };
  // InsuShi 2 is the semi-conductor screen. Only with it, on three non-sector cores outside a
  // pipe, can the sheath or the neutral be placed around each core.
  const bool roundCores = threeCore && !pipe && !IsSector() && Item(design::InsuShi) == 2;
  switch (position) {
    case 0: {
      items = &kConductors;
      // Code -1 stands for custom constants, which is row 0.
      chosen = Item(design::CondMat) == -1 ? 0 : Item(design::CondMat);
      showLoss(SkinProximityPage, SkinFactorLB, kSkinFactors, Item(design::ConLos) + 1, locked);
      // The dried choice applies when the program selects the skin factors (ConLos is not -1), the
      // construction is not code 5, "6 segments", and Install is not 4. Otherwise the record is
      // set to 2 before the box reads it, so the box shows unchecked.
      const bool dried = Item(design::ConLos) != -1 && Item(design::CondCon) != 5 && Item(design::Install) != 4;
      CableDriedCheckBox->setEnabled(dried);
      if (!dried) SetItem(design::DryImpr, 2);
      CableDriedCheckBox->setChecked(Item(design::DryImpr) == 1);
      CurrentKey = QStringLiteral("COND");
      break;
    }
    case 2:
      items = &kInsulations;
      chosen = Item(design::InsTyp) == -1 ? 0 : Item(design::InsTyp);
      lockedBy = [this](int i) { return IsInsulationLocked(i); };
      showLoss(DielectricPage, DielectricLB, kDielectrics, Item(design::Dielec) + 3,
               [&record](int i) { return IsDielectricChoiceLocked(record, i); });
      CurrentKey = threeCore && !pipe ? QStringLiteral("3\\INSU") : QStringLiteral("1\\INSU");
      ExtraDataNotebook->setCurrentIndex(MaxTempPage);
      ExtraDataGroupBox->show();
      break;
    case 3: {
      const int screen = Item(design::InsuShi);
      CurrentKey = QStringLiteral("INSUSHI");
      if (!threeCore || pipe) {
        items = &kScreensOneCore;
        // Code 0 gives row 0 and code 3 gives row 2, the copper tape. Without a screen there is no
        // dimension to enter, so the group is hidden below.
        chosen = screen > 0 ? screen - 1 : 0;
        dimensions = screen > 0;
      } else {
        items = &kScreensThreeCore;
        if (screen == 1) CurrentKey = QStringLiteral("BELTINSU");
        // Code 0 has no row in the three-core list, so no row gets the check mark and the
        // highlight falls back to row 0.
        chosen = screen > 0 ? screen - 1 : -1;
        lockedBy = [this, &record](int i) { return IsThreeCoreScreenLocked(record, Painter().HasSheath(), i); };
      }
      break;
    }
    case 4:
      // The key follows the corrugation. A stored 2 that is not allowed for this cable falls
      // through to the plain sheath, and Corrug is set back to 1 so that record and display agree.
      if (Item(design::Corrug) == 2 && p.IsCorrugatedSheathAllowed()) CurrentKey = QStringLiteral("SHEACOR");
      else if (Item(design::Corrug) == 3) CurrentKey = QStringLiteral("LONGSHEACOR");
      else {
        CurrentKey = QStringLiteral("SHEAMAT");
        SetItem(design::Corrug, 1);
      }
      // The sheath may go around each core only while the neutral is common (SlcConc is 2), and
      // position 6 applies the opposite test to SlcShTh. These buttons therefore do not offer both
      // around each core at once.
      if (roundCores && Item(design::SlcConc) == 2 && p.HasSheath()) {
        SheathAroundEachCoreRB->show();
        CommonSheathRB->show();
        const bool eachCore = Item(design::SlcShTh) == 1;
        SheathAroundEachCoreRB->setChecked(eachCore);
        CommonSheathRB->setChecked(!eachCore);
        // Set last, so the sheath around each core replaces a corrugated key chosen above.
        if (eachCore) CurrentKey = QStringLiteral("SLCSHTH");
      }
      items = &kSheaths;
      break;
    case 6:
      CurrentKey = QStringLiteral("SKIDCON");
      if (roundCores && Item(design::SlcShTh) == 2 && Item(design::SkidCon) != 0) {
        ConcAroundEachCoreRB->show();
        CommonConcRB->show();
        const bool eachCore = Item(design::SlcConc) == 1;
        ConcAroundEachCoreRB->setChecked(eachCore);
        CommonConcRB->setChecked(!eachCore);
        if (eachCore) CurrentKey = QStringLiteral("SLCCONC");
      }
      items = pipe ? &kSkidWires : &kConcWires;
      break;
    case 5: CurrentKey = QStringLiteral("TAPINPIP"); items = &kSheathTapes; break;
    case 7: CurrentKey = QStringLiteral("OVERSHEATH"); items = &kOversheaths; break;
    case 8: CurrentKey = QStringLiteral("ARMBED"); items = &kBeddings; break;
    case 9:
      items = &kArmours;
      lockedBy = [&record](int i) { return IsArmourLocked(record, i); };
      // Without armour there is no permeability to choose and no dimension to enter. The test is
      // for 0 because the custom codes, -4 to -1, are armour too.
      if (Item(design::ArmRein) != 0)
        showLoss(ArmourPermeabilityPage, ArmourPermeabLB, kPermeabilities, Item(design::Permeab) + 1, locked);
      else
        dimensions = false;
      CurrentKey = p.HasArmourWires() ? QStringLiteral("ARMREIN_W") : QStringLiteral("ARMREIN_T");
      break;
    case 10: CurrentKey = QStringLiteral("ARMSERV"); items = &kServings; break;
    default: CurrentKey = QStringLiteral("JACKMAT"); items = &kJackets; break;
  }
  if (position >= 4) {
    const MaterialLayer layer = LayerOf(position);
    // Reverses code = row + offset: ArmRein 5 minus -4 gives row 9, the stainless steel wires, and
    // SheaMat 0 minus -1 gives row 1, "No sheath".
    chosen = Item(layer.item) - layer.offset;
    if (position != 9) dimensions = Item(layer.item) != 0;
  }
  setWindowTitle(TCableForm::GetLayerDataTitle(
      CurrentKey == QLatin1String("SHEACOR") || CurrentKey == QLatin1String("LONGSHEACOR") ? QStringLiteral("SHEAMAT")
                                                                                          : CurrentKey,
      pipe));
  // The states use the row as computed, while the highlight is limited to the list. A stored code
  // of 99 gives row 100 here: no row is checked and row 0 is highlighted.
  materialStates_ = States(items->size(), chosen, lockedBy);
  FillPickList(MaterialLB, *items, materialStates_, chosen >= 99 ? 0 : chosen);
  MaterialLabel->setText(position == 0   ? QStringLiteral("Material:")
                         : position == 2 ? QStringLiteral("Insulation type:")
                                         : QString::fromLatin1(LayerOf(position).hint));

  // The construction list is offered for the conductor, for a sheath that can be corrugated or has
  // a construction choice, and for a concentric neutral that is present and not coded 99.
  const bool construction =
      position == 0 ||
      (position == 4 && (p.IsCorrugatedSheathAllowed() || p.HasSheathConstructionChoice())) ||
      (position == 6 && Item(design::SkidCon) != 0 && Item(design::SkidCon) != 99 && !pipe);
  ConstructionLabel->setVisible(construction);
  ConstructionLB->setVisible(construction);
  if (construction) {
    // Updated only when the list is shown, so it names the layer the construction rows belong to,
    // and ConstructionLBClick goes by it.
    ConstructionPosition = position;
    FillConstructionList(true);
  }
  DimensionGroup->setVisible(dimensions);
  MaterialLB->setFocus();
  bool found = true;
  if (dimensions) found = ShowDimensions(CurrentKey);
  p.SetSelectedLayer(CurrentKey);
  return found;
}

// Computes the states for the layer in ConstructionPosition and returns true when the construction
// now in the record is locked. With withItems false the widgets stay as they are, but
// constructionStates_ is still renewed. The values set first serve the concentric neutral.
bool TMaterialForm::FillConstructionList(bool withItems) {
  const QVariantList& record = Painter().CableRecord;
  const QStringList* items = &kNeutralConstructions;
  int chosen = Item(design::SknRoundWi) - 1;
  std::function<bool(int)> locked = [](int) { return false; };
  if (ConstructionPosition == 0) {
    items = &kConductorConstructions;
    chosen = Item(design::CondCon) - 1;
    const auto locks = ConductorConstructionLocks(record);
    locked = [locks](int i) { return locks.at(i); };
    if (withItems) {
      // Row 9 is CondCon 10, the one construction that needs the peripheral strands page.
      ExtraDataGroupBox->setVisible(chosen == 9);
      if (chosen == 9) ExtraDataNotebook->setCurrentIndex(PeripheralStrandsPage);
    }
  } else if (ConstructionPosition == 4) {
    items = &kCorrugations;
    chosen = Item(design::Corrug) - 1;
    locked = [&record](int i) { return IsSheathConstructionLocked(record, i); };
  }
  constructionStates_ = States(items->size(), chosen, locked);
  if (withItems) FillPickList(ConstructionLB, *items, constructionStates_, chosen >= items->size() ? 0 : chosen);
  // A code outside the list cannot be looked up and counts as not locked.
  if (chosen < 0 || chosen > 9 || chosen >= constructionStates_.size()) return false;
  return constructionStates_.at(chosen) == kLocked;
}

// ---- Choices ----

void TMaterialForm::PlainDetails() {
  // Takes the display out of property editing; MaterialEditorDetails is the counterpart that puts
  // it in.
  Painter().ClearPropertyEditing();
  Painter().ShowDetails(false);
}

void TMaterialForm::MaterialEditorDetails() {
  // Callers select their property after this call, once property editing is on.
  Painter().SetSelectedDimension(QString());
  Painter().SetPropertyEditing();
  Painter().ShowDetails(false);
}

void TMaterialForm::RefreshLayerKeepingIndex() {
  // FillLayerList leaves the combo box on another row, so the current one is saved first and put
  // back with signals blocked. The visible layer does not change, just the icons and locks.
  const int index = LayersCB->currentIndex();
  FillLayerList();
  QSignalBlocker block(LayersCB);
  LayersCB->setCurrentIndex(index);
}

// Stores the chosen material and updates what depends on it. The steps are: turn back locked rows,
// write the code or press the host's layer button, rebuild the layer list and the layer, show the
// dimensions, and open the custom form for custom rows.
void TMaterialForm::MaterialLBClick(int index) {
  if (index < 0 || index >= materialStates_.size()) return;
  if (materialStates_.at(index) == kLocked) {
    // The click has already moved the highlight, so it is put back on the chosen row before the
    // message appears.
    Select(MaterialLB, materialStates_.indexOf(kChosen));
    ShowMessageLocked();
    return;
  }
  drawing::TGraphicCable& p = Painter();
  p.SetSelectedDimension(QString());
  p.SetSelectedProperty(QString());
  PlainDetails();
  const bool pipe = IsPipeType();
  const bool threeCoreProper = IsThreeCore() && !pipe;
  QString key;
  bool clicked = false;
  bool sheathStored = false;
  const bool screen = Position == 3 && !threeCoreProper;
  if (Position == 0) {
    SetItem(design::CondMat, index == 0 ? -1 : index);
    // Copper does not go with CondCon 9 or 10, the two segmental constructions at the end of the
    // list, so the construction returns to 1, stranded.
    if (index == 1 && (Item(design::CondCon) == 9 || Item(design::CondCon) == 10)) SetItem(design::CondCon, 1);
  } else if (Position == 2) {
    SetItem(design::InsTyp, index == 0 ? -1 : index);
    ShowTemperatureRange(index == 0 ? -1 : index);
    // Default temperatures are filled in for a new cable; for an existing one the stored values
    // stay. Custom insulation gets no defaults.
    if (host_.IsNewCableMode() && index != 0) {
      // EPR at 60 Hz gets 90 steady and 110 transient. At 50 Hz the transient value equals the
      // steady one, so PVC gets 70 for both.
      const int steady = index == 9 || index == 12 || index == 13 ? 90 : index == 10 ? 70 : index == 11 ? 75 : 72;
      const int transient = host_.SystemFrequency() == 50 ? steady : 110;
      SetItem(design::SsTemp, steady);
      SetItem(design::TrTemp, transient);
      MaxSteadyStateDesignTempEdit->setText(QString::number(steady));
      MaxTransientEmergencyTempEdit->setText(QString::number(transient));
    }
  } else if (Position == 3 && threeCoreProper) {
    SetItem(design::InsuShi, index + 1);
    key = index == 0 ? QStringLiteral("BELTINSU") : QStringLiteral("INSUSHI");
  } else if (Position != 1) {
    const MaterialLayer layer = LayerOf(Position);
    // Armour row 7 gives 7 - 4 = 3, and screen row 1 gives 2. Screen row 0 is the exception: the
    // offset would make it 1, the belted code, so 0 is written.
    const int code = screen ? (index == 0 ? 0 : index + 1) : index + layer.offset;
    // Read before the button press and the store below, because the branches need to know whether
    // the layer was there before.
    const int old = Item(layer.item);
    const bool sheath = Position == 4;
    // Armour has no key here: wires or tape is known only after the new code is stored, so its key
    // is set further down.
    switch (Position) {
      case 3: key = QStringLiteral("INSUSHI"); break;
      case 4: key = Item(design::SlcShTh) == 1 ? QStringLiteral("SLCSHTH") : QStringLiteral("SHEAMAT"); break;
      case 5: key = QStringLiteral("TAPINPIP"); break;
      case 6: key = Item(design::SlcConc) == 1 ? QStringLiteral("SLCCONC") : QStringLiteral("SKIDCON"); break;
      case 7: key = QStringLiteral("OVERSHEATH"); break;
      case 8: key = QStringLiteral("ARMBED"); break;
      case 10: key = QStringLiteral("ARMSERV"); break;
      case 11: key = QStringLiteral("JACKMAT"); break;
      default: break;
    }
    // The oversheath has no button of its own: its code is only stored.
    const bool hasButton = Position != 7;
    if (hasButton && code != 0) {
      // The button is pressed when a layer is added, and for a sheath also when its material
      // changes. Changing a jacket from PVC to butyl rubber finds an old code other than 0, so the
      // code is just stored below.
      if (old == 0 || sheath) {
        host_.ClickLayerButton(layer.button, code, true);
        clicked = true;
      } else if (screen) {
        SetItem(design::InsuShi, code);
      }
    } else if (hasButton && old != 0) {
      // Choosing the "No ..." row of a layer that exists releases its button. If the layer was
      // absent already, nothing is pressed.
      host_.ClickLayerButton(layer.button, 0, false);
      clicked = true;
      if (screen) SetItem(design::InsuShi, 0);
    }
    // The screen is left out because the branches above have dealt with its code.
    if (!screen) SetItem(layer.item, code);
    if (Position == 9) key = p.HasArmourWires() ? QStringLiteral("ARMREIN_W") : QStringLiteral("ARMREIN_T");
    // A sheath click goes through the button unless both the old and the new code are 0. This is
    // thus true just when "No sheath" is picked with no sheath present.
    sheathStored = sheath && !clicked;
  }
  // On three cores outside a pipe the spacing follows the core diameter, which the new layer may
  // have changed.
  if (threeCoreProper) p.CableRecord[design::ConSpac] = host_.CoreDiameter();
  if (sheathStored) host_.RefreshFromRecord();
  RefreshLayerKeepingIndex();
  const bool shown = ShowLayer(Position);
  // Conductor and insulation set no key of their own, so they take the one ShowLayer has just
  // worked out.
  if (key.isEmpty()) key = CurrentKey;
  if (!clicked) {
    host_.Repaint();
    if (!shown && !DimensionGroup->isHidden()) ShowDimensions(key);
  } else if (!key.isEmpty() && !DimensionGroup->isHidden()) {
    ShowDimensions(key);
  }
  // Rows 0 to 3 of the armour list are custom, against row 0 alone in the other material lists.
  // For the insulation screen row 0 means no screen or belted, so no constants are asked for.
  const bool customArmour = Position == 9 && index <= 3;
  if (Position != 3 && Position != 1 && ((index == 0 && Position != 9) || customArmour)) EditCustomConstants(Position);
}

void TMaterialForm::ConstructionLBClick(int index) {
  if (index < 0 || index >= constructionStates_.size()) return;
  if (constructionStates_.at(index) == kLocked) {
    Select(ConstructionLB, constructionStates_.indexOf(kChosen));
    ShowMessageLocked();
    return;
  }
  drawing::TGraphicCable& p = Painter();
  // Only the conductor list reaches row 9; the other two have three and two rows, so for them this
  // hides the group.
  ExtraDataGroupBox->setVisible(index == 9);
  if (index == 9) ExtraDataNotebook->setCurrentIndex(PeripheralStrandsPage);
  if (ConstructionPosition == 6) SetItem(design::SknRoundWi, index + 1);
  if (ConstructionPosition == 4) SetItem(design::Corrug, index + 1);
  if (ConstructionPosition == 0) {
    const int old = Item(design::CondCon);
    SetItem(design::CondCon, index + 1);
    // A sector-shaped conductor keeps its size in ConEqDi, other shapes in ConDiam. Crossing from
    // one kind to the other copies the value over, so a ConDiam of 20 arrives as a ConEqDi of 20.
    // This needs the old code, read before the store.
    if (old == 6 && index + 1 != 6) p.CableRecord[design::ConDiam] = p.CableRecord[design::ConEqDi];
    if (old != 6 && index + 1 == 6) p.CableRecord[design::ConEqDi] = p.CableRecord[design::ConDiam];
    // A sector shape rules out the conductor shield and layers around each core, so the shield is
    // cleared and both settings go to 2, common. The layer list is then refreshed to show the
    // shield as locked.
    if (index + 1 == 6) {
      SetItem(design::ConductorShield, 0);
      SetItem(design::SlcShTh, 2);
      SetItem(design::SlcConc, 2);
      RefreshLayerKeepingIndex();
    }
    ShowLayer(0);
    host_.RefreshFromRecord();
    p.SetSelectedLayer(QStringLiteral("COND"));
  }
  // Run again after the store so that the check mark moves to the new row and the locks match the
  // new record.
  FillConstructionList(true);
  p.SetSelectedDimension(QString());
  p.SetSelectedProperty(QString());
  PlainDetails();
  host_.Repaint();
  if (ConstructionPosition == 6)
    ShowDimensions(Item(design::SlcConc) == 1 ? QStringLiteral("SLCCONC") : QStringLiteral("SKIDCON"));
  if (ConstructionPosition == 4) {
    const int corrug = Item(design::Corrug);
    ShowDimensions(corrug == 1   ? QStringLiteral("SHEAMAT")
                   : corrug == 2 ? QStringLiteral("SHEACOR")
                                 : QStringLiteral("LONGSHEACOR"));
  }
}

// ---- Loss factors and custom constants ----

int TMaterialForm::EditCustomConstants(int position) {
  // The form gets its position and the current record before it runs. The edited record is taken
  // back on Accepted alone, so cancelling leaves the constants unchanged.
  custom_.SetLayerPosition(position);
  custom_.SetCableRecord(Painter().CableRecord);
  custom_.SetFocusField(QString());
  const int result = host_.RunCustomForm(custom_);
  if (result == QDialog::Accepted) {
    Painter().CableRecord = custom_.CableRecord;
    host_.Repaint();
  }
  return result;
}

// Shared by the three loss lists. The property is selected and repainted before the dialog opens,
// so the drawing shows what is being entered. The optional shape step adapts the form's fields
// first; an empty function is skipped.
void TMaterialForm::RunLossFactorDialog(int page, const QString& property, const std::function<void()>& shape) {
  custom_.SetPage(static_cast<TCustomForm::Page>(page));
  custom_.SetCableRecord(Painter().CableRecord);
  custom_.SetFocusField(QString());
  if (shape) shape();
  Painter().SetSelectedProperty(property);
  host_.Repaint();
  if (host_.RunCustomForm(custom_) == QDialog::Accepted) Painter().CableRecord = custom_.CableRecord;
}

void TMaterialForm::SkinFactorLBClick(int index) {
  SetItem(design::ConLos, index - 1);
  // Rebuilding the layer also updates the dried box, which depends on ConLos: row 0 stores -1 and
  // disables it.
  ShowLayer(Position);
  MaterialEditorDetails();
  // Row 1 stores 0, so the program selects and no values are asked for. Row 0 opens the dialog for
  // the factors.
  if (index == 1) Painter().SetSelectedProperty(QStringLiteral("SKIN"));
  else RunLossFactorDialog(TCustomForm::SkinLossFactorsPage, QStringLiteral("AKS"), {});
  host_.Repaint();
}

void TMaterialForm::DielectricLBClick(int index) {
  if (index < 0 || index >= lossStates_.size()) return;
  if (lossStates_.at(index) == kLocked) {
    Select(DielectricLB, lossStates_.indexOf(kChosen));
    ShowMessageLocked();
    return;
  }
  // Row 1 gives -2, where just EPSILN is entered, and row 2 gives -1, where just TANDELTA is. Row
  // 0 gives -3 and asks for both.
  const int dielec = index - 3;
  SetItem(design::Dielec, dielec);
  ShowLayer(Position);
  MaterialEditorDetails();
  if (dielec == 0) {
    Painter().SetSelectedProperty(QStringLiteral("DIELECTRIC_LOSS"));
  } else {
    RunLossFactorDialog(TCustomForm::DielectricLossFactorsPage,
                        dielec == -2 ? QStringLiteral("EPSILN") : QStringLiteral("TANDELTA"), [this, dielec] {
                          // Hides the field the program supplies: the cosphi pair at -2, the
                          // epsiln pair at -1. At -3 neither test holds and both stay visible.
                          // Setting all four makes earlier use of the shared form harmless.
                          custom_.CosphiLabel->setHidden(dielec == -2);
                          custom_.CosphiEdit->setHidden(dielec == -2);
                          custom_.EpsilnLabel->setHidden(dielec == -1);
                          custom_.EpsilnEdit->setHidden(dielec == -1);
                        });
  }
  host_.Repaint();
}

void TMaterialForm::ArmourPermeabLBClick(int index) {
  // Same scheme as the skin factors: row 0 stores -1 and opens the dialog, row 1 stores 0. No
  // state is checked because this list is built without locks.
  SetItem(design::Permeab, index - 1);
  ShowLayer(Position);
  MaterialEditorDetails();
  if (index == 1) Painter().SetSelectedProperty(QStringLiteral("PERMEABILITY"));
  else RunLossFactorDialog(TCustomForm::ArmourPermeabilityPage, QStringLiteral("AME"), {});
  host_.Repaint();
}

void TMaterialForm::CableDriedCheckBoxClick() {
  // The record uses 1 for dried and 2 for not dried, as in ShowLayer; 0 is not written.
  SetItem(design::DryImpr, CableDriedCheckBox->isChecked() ? 1 : 2);
  Painter().SetSelectedProperty(QString());
  MaterialEditorDetails();
  host_.Repaint();
}

void TMaterialForm::ConductorShieldCBClick() {
  if (ConductorShieldCB->isChecked()) {
    // The shield diameter starts from the number in DiameterEdit, so without one nothing is stored
    // and no button is pressed.
    if (!core::IsValueGiven(DiameterEdit->text())) return;
    SetItem(design::ConductorShield, 1);
    host_.ClickLayerButton(Button::ConductorShield, 0, true);
    // Written after the button press, so this value is the one that stands. InputFactor converts
    // the entered number to the unit of the record.
    Painter().CableRecord[design::ConShDi] = Value(DiameterEdit) * InputFactor();
  } else {
    SetItem(design::ConductorShield, 0);
    host_.ClickLayerButton(Button::ConductorShield, 0, false);
  }
  RefreshLayerKeepingIndex();
  host_.Repaint();
}

namespace {
// Common ending of the four choices between a layer around each core and a common one. The caller
// stores its choice first, because the core diameter is read here and goes into the spacing.
void AfterCoreChoice(TMaterialForm& form, drawing::TGraphicCable& p, MaterialFormHost& host, const QString& key) {
  p.SetSelectedLayer(key);
  p.CableRecord[design::ConSpac] = host.CoreDiameter();
  p.ClearPropertyEditing();
  p.ShowDetails(false);
  host.Repaint();
  form.ShowDimensions(key);
}
}  // namespace

void TMaterialForm::SheathAroundEachCoreClick() {
  SetItem(design::SlcShTh, 1);
  // The construction choice is put away for a sheath around each core. CommonSheathClick brings it
  // back through ShowLayer where the cable allows it.
  ConstructionLabel->hide();
  ConstructionLB->hide();
  AfterCoreChoice(*this, Painter(), host_, QStringLiteral("SLCSHTH"));
}

void TMaterialForm::CommonSheathClick() {
  // Does nothing while the button is hidden, when the choice does not apply to the cable.
  if (CommonSheathRB->isHidden()) return;
  SetItem(design::SlcShTh, 2);
  ShowLayer(4);
  AfterCoreChoice(*this, Painter(), host_, QStringLiteral("SHEAMAT"));
}

void TMaterialForm::ConcAroundEachCoreClick() {
  SetItem(design::SlcConc, 1);
  AfterCoreChoice(*this, Painter(), host_, QStringLiteral("SLCCONC"));
}

void TMaterialForm::CommonConcClick() {
  SetItem(design::SlcConc, 2);
  AfterCoreChoice(*this, Painter(), host_, QStringLiteral("SKIDCON"));
}

// ---- Moving between layers ----

void TMaterialForm::LayersCBChange(bool fromUser) {
  // While a new cable is being entered, a layer can be left only once its dimensions pass the
  // check. Otherwise the row goes back to LastLayerIndex with signals blocked, so the return does
  // not count as another change.
  if (host_.IsNewCableMode() && !CheckDimensions()) {
    QSignalBlocker block(LayersCB);
    LayersCB->setCurrentIndex(LastLayerIndex);
    return;
  }
  ExtraDataGroupBox->hide();
  const int index = LayersCB->currentIndex();
  if (index < 0 || index >= layerStates_.size()) return;
  // A locked layer gets a message in place of its choices. LastLayerIndex is not updated, so a
  // later failed check returns to the last layer that could be opened.
  if (layerStates_.at(index) == kLocked) {
    HideChoices();
    ShowMessageLocked();
    return;
  }
  // The notebook starts from the general page, so a page left over from the previous layer does
  // not carry over.
  DimNotebook->setCurrentIndex(GeneralPage);
  LastLayerIndex = index;
  ShowLayer(ComboIndexToPosition(index, IsPipeType(), IsEuropean()));
  // Changes made by the program skip the repaint here and leave it to their caller.
  if (fromUser) host_.Repaint();
}

void TMaterialForm::LayersCBEnter() {
  // Clears both selections before leaving property editing, so the repaint marks no dimension or
  // property of the layer.
  Painter().SetSelectedDimension(QString());
  Painter().SetSelectedProperty(QString());
  PlainDetails();
  host_.Repaint();
}

}  // namespace velcor::libraries
