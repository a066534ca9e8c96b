/*
 * Builds the layer editor dialog in code and handles layer stepping, OK, Cancel and Reset.
 * SetGraphicCable must run before the handlers that read the cable: it keeps the painter and takes
 * a snapshot of its record and layers. Edits go straight into the painter's data, so Cancel and
 * Reset work by putting that snapshot back, and OK has nothing left to copy. Previous, Next and OK
 * first pass CheckDimensions, and closing runs through done, which does the clean-up.
 */
#include "velcor/libraries/material_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/libraries/layer_keys.h"

namespace velcor::libraries {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

TMaterialForm::TMaterialForm(MaterialFormHost& host, TCustomForm& custom, QWidget* owner)
    : QDialog(owner), host_(host), custom_(custom) {
  setObjectName(QStringLiteral("MaterialForm"));
  setWindowTitle(QStringLiteral("Cable Material data"));
  // The handlers are connected to widgets that CreateControls makes, so the order of the two calls
  // is fixed.
  CreateControls();
  ConnectHandlers();
}

TMaterialForm::~TMaterialForm() = default;

namespace {

QLineEdit* NewEdit(const char* name, QWidget* parent, bool integer = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  // The Tag property marks the edits for whole numbers: the wire count and the two conductor
  // temperatures.
  if (integer) edit->setProperty("Tag", 1);
  return edit;
}

QListWidget* NewList(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setIconSize(QSize(16, 16));
  return list;
}

}  // namespace

QWidget* TMaterialForm::CreateGeneralPage() {
  auto* page = new QWidget(DimNotebook);
  auto* form = new QFormLayout(page);
  ThicknessLabel = new QLabel(QStringLiteral("Thickness:"), page);
  ThicknessEdit = NewEdit("ThicknessEdit", page);
  DiameterLabel = new QLabel(QStringLiteral("Diameter:"), page);
  DiameterEdit = NewEdit("DiameterEdit", page);
  WidthLabel = new QLabel(QStringLiteral("Width:"), page);
  WidthEdit = NewEdit("WidthEdit", page);
  LayLengthLabel = new QLabel(QStringLiteral("Length of lay:"), page);
  LayLengthEdit = NewEdit("LayLengthEdit", page);
  CountLabel = new QLabel(QStringLiteral("No. of wires:"), page);
  CountEdit = NewEdit("CountEdit", page, true);
  ConductorShieldCB = new QCheckBox(QStringLiteral("Conductor shield"), page);
  WireGaugeCB = new QComboBox(page);
  WireGaugeCB->addItems({"20", "18", "16", "14", "12", "10"});
  // This box is a child of the page without a form row; left visible, it would appear at the
  // page's corner over other controls.
  WireGaugeCB->hide();
  form->addRow(ThicknessLabel, ThicknessEdit);
  form->addRow(DiameterLabel, DiameterEdit);
  form->addRow(WidthLabel, WidthEdit);
  form->addRow(LayLengthLabel, LayLengthEdit);
  form->addRow(CountLabel, CountEdit);
  form->addRow(ConductorShieldCB);
  return page;
}

// Appends five pages after the general one at index 0, so the sequence here fixes their numbers:
// corrugated sheath 1, tape armour 2, equivalent diameter 3, three-core 4, longitudinal shield
// holder 5. Moving an addWidget call renumbers the pages.
QWidget* TMaterialForm::CreateOtherPages() {
  auto pageWith = [this](std::initializer_list<std::pair<QString, QWidget*>> rows) {
    auto* page = new QWidget(DimNotebook);
    auto* form = new QFormLayout(page);
    for (const auto& [label, widget] : rows) {
      widget->setParent(page);
      form->addRow(label.isEmpty() ? nullptr : new QLabel(label, page), widget);
    }
    return page;
  };
  ThCorrugEdit = NewEdit("ThCorrugEdit", this);
  InnerCorrugEdit = NewEdit("InnerCorrugEdit", this);
  OuterCorrugEdit = NewEdit("OuterCorrugEdit", this);
  DimNotebook->addWidget(pageWith({{QStringLiteral("Thickness of corrug.\nsheath:"), ThCorrugEdit},
                                   {QStringLiteral("Inner radius of corrug.\nsheath:"), InnerCorrugEdit},
                                   {QStringLiteral("Outer radius of corrug.\nsheath:"), OuterCorrugEdit}}));
  TapeThicknessEdit = NewEdit("TapeThicknessEdit", this);
  TapeDiameterEdit = NewEdit("TapeDiameterEdit", this);
  CrossAreaTapeArmourEdit = NewEdit("CrossAreaTapeArmourEdit", this);
  CrossAreaTapeArmourUnitLabel = new QLabel(this);
  ArmourTapeCB = new QComboBox(this);
  ArmourTapeCB->addItems({QStringLiteral("Tapes (very long lay)"), QStringLiteral("Tapes (approx. 54 deg.)"),
                          QStringLiteral("Tapes (very short lay)"), QStringLiteral("Layers in contact each other")});
  DimNotebook->addWidget(pageWith({{QStringLiteral("Thickness:"), TapeThicknessEdit},
                                   {QStringLiteral("Diameter:"), TapeDiameterEdit},
                                   {QStringLiteral("Cross sectionnal area of\ntape armour:"), CrossAreaTapeArmourEdit},
                                   {QString(), CrossAreaTapeArmourUnitLabel},
                                   {QString(), ArmourTapeCB}}));
  EquivalentDiamEdit = NewEdit("EquivalentDiamEdit", this);
  DimNotebook->addWidget(pageWith({{QStringLiteral("Equivalent diameter\nof a round\nconductor:"), EquivalentDiamEdit}}));
  ThreeCoreHollowCoreDiamEdit = NewEdit("ThreeCoreHollowCoreDiamEdit", this);
  ThreeCoreDiamEdit = NewEdit("ThreeCoreDiamEdit", this);
  auto* threeCore = pageWith({{QStringLiteral("Diameter:"), ThreeCoreDiamEdit}});
  HollowCoreLabel = new QLabel(QStringLiteral("Inside diameter of\nhollow core:"), threeCore);
  // The cast holds because pageWith gives each page a QFormLayout. The row is inserted separately,
  // above the diameter, because its label has to be kept in a member.
  static_cast<QFormLayout*>(threeCore->layout())->insertRow(0, HollowCoreLabel, ThreeCoreHollowCoreDiamEdit);
  DimNotebook->addWidget(threeCore);
  LongCorrugatedHolder = new QWidget(DimNotebook);
  new QVBoxLayout(LongCorrugatedHolder);
  DimNotebook->addWidget(LongCorrugatedHolder);
  return LongCorrugatedHolder;
}

// Creation order matters: DimNotebook is the parent of its pages, OkButton goes to the key filter,
// and the loop at the end finds only edits that exist by then.
void TMaterialForm::CreateControls() {
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  LayersCB = new QComboBox(this);
  LayersCB->setObjectName(QStringLiteral("LayersCB"));
  LayersCB->setIconSize(QSize(16, 16));
  MaterialLabel = new QLabel(this);
  MaterialLB = NewList("MaterialLB", this);
  ConstructionLabel = new QLabel(QStringLiteral("Construction:"), this);
  ConstructionLB = NewList("ConstructionLB", this);
  Notebook1 = new QStackedWidget(this);
  auto* skin = new QWidget(Notebook1);
  auto* skinLayout = new QVBoxLayout(skin);
  SkinFactorLB = NewList("SkinFactorLB", skin);
  CableDriedCheckBox = new QCheckBox(QStringLiteral("Cable dried"), skin);
  skinLayout->addWidget(SkinFactorLB);
  skinLayout->addWidget(CableDriedCheckBox);
  Notebook1->addWidget(skin);
  DielectricLB = NewList("DielectricLB", Notebook1);
  Notebook1->addWidget(DielectricLB);
  ArmourPermeabLB = NewList("ArmourPermeabLB", Notebook1);
  Notebook1->addWidget(ArmourPermeabLB);
  SheathAroundEachCoreRB = new QRadioButton(QStringLiteral("Sheath around each core"), this);
  CommonSheathRB = new QRadioButton(QStringLiteral("Common sheath"), this);
  ConcAroundEachCoreRB = new QRadioButton(QStringLiteral("Conc. neutral around each core"), this);
  CommonConcRB = new QRadioButton(QStringLiteral("Common concentric neutral"), this);
  for (QWidget* w : QList<QWidget*>{LayersCB, MaterialLabel, MaterialLB, ConstructionLabel, ConstructionLB, Notebook1,
                                    SheathAroundEachCoreRB, CommonSheathRB, ConcAroundEachCoreRB, CommonConcRB})
    left->addWidget(w);
  left->addStretch();

  DimensionGroup = new QGroupBox(this);
  auto* dimensions = new QVBoxLayout(DimensionGroup);
  DimensionsLabel = new QLabel(QStringLiteral("Dimensions:"), DimensionGroup);
  DimensionsLabel->setToolTip(QStringLiteral("Dimensions:"));
  PrevDiamLabel = new QLabel(DimensionGroup);
  PrevDiamLabel->setAlignment(Qt::AlignRight);
  DimNotebook = new QStackedWidget(DimensionGroup);
  DimNotebook->addWidget(CreateGeneralPage());
  CreateOtherPages();
  dimensions->addWidget(DimensionsLabel);
  dimensions->addWidget(PrevDiamLabel);
  dimensions->addWidget(DimNotebook);

  ExtraDataGroupBox = new QGroupBox(this);
  auto* extra = new QVBoxLayout(ExtraDataGroupBox);
  ExtraDataNotebook = new QStackedWidget(ExtraDataGroupBox);
  auto* strands = new QWidget(ExtraDataNotebook);
  auto* strandsForm = new QFormLayout(strands);
  CondNSegmentsCB = new QComboBox(strands);
  CondNSegmentsCB->addItems({"4", "5", "6"});
  RatioPeripheralStrandsEdit = NewEdit("RatioPeripheralStrandsEdit", strands);
  strandsForm->addRow(QStringLiteral("Nbr. of segments in large segmental AL conductor:"), CondNSegmentsCB);
  strandsForm->addRow(QStringLiteral("Ratio of the total cross-sectional areal of peripheral\nstrands to the total "
                                     "cross-sectional area of the conductor:"),
                      RatioPeripheralStrandsEdit);
  ExtraDataNotebook->addWidget(strands);
  auto* temps = new QWidget(ExtraDataNotebook);
  auto* tempsForm = new QFormLayout(temps);
  MaxSteadyStateDesignTempEdit = NewEdit("MaxSteadyStateDesignTempEdit", temps, true);
  MaxTransientEmergencyTempEdit = NewEdit("MaxTransientEmergencyTempEdit", temps, true);
  SteadyStateRangesLabel = new QLabel(temps);
  tempsForm->addRow(QStringLiteral("Max. permissible (Design) Steady-State\nConductor Temperature:"),
                    MaxSteadyStateDesignTempEdit);
  tempsForm->addRow(QString(), SteadyStateRangesLabel);
  tempsForm->addRow(QStringLiteral("Max. permissible (Emergency) Transient\nConductor Temperature:"),
                    MaxTransientEmergencyTempEdit);
  ExtraDataNotebook->addWidget(temps);
  extra->addWidget(ExtraDataNotebook);
  right->addWidget(DimensionGroup);
  right->addWidget(ExtraDataGroupBox);
  right->addStretch();

  columns->addLayout(left);
  columns->addLayout(right);
  auto* buttons = new QHBoxLayout;
  PreviousButton = new QPushButton(QStringLiteral("&Previous"), this);
  NextButton = new QPushButton(QStringLiteral("&Next"), this);
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  ResetButton = new QPushButton(QStringLiteral("&Reset"), this);
  for (QPushButton* b : {PreviousButton, NextButton, OkButton, CancelButton, ResetButton}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit would
    // then click one of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(columns);
  whole->addLayout(buttons);

  keys_ = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); },
      core::NumericKeyRule::UnsignedTaggedIntegers);
  // Covers the edits present now; those of a page handed to SetShieldPage arrive later and get
  // neither these filters nor the Validate connection. EquivalentDiamEdit is left out of the key
  // filter but still gets the dialog's event filter.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (edit != EquivalentDiamEdit) keys_->Install(edit);
    edit->installEventFilter(this);
  }
  for (QWidget* w : QList<QWidget*>{ArmourTapeCB, LayersCB}) w->installEventFilter(this);
}

void TMaterialForm::ConnectHandlers() {
  // activated comes only from the user's choice, not from setCurrentIndex, so code that moves the
  // box calls LayersCBChange itself.
  connect(LayersCB, QOverload<int>::of(&QComboBox::activated), this, [this](int) { LayersCBChange(true); });
  connect(MaterialLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    MaterialLBClick(MaterialLB->row(item));
  });
  connect(ConstructionLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    ConstructionLBClick(ConstructionLB->row(item));
  });
  connect(SkinFactorLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    SkinFactorLBClick(SkinFactorLB->row(i));
  });
  connect(DielectricLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    DielectricLBClick(DielectricLB->row(i));
  });
  connect(ArmourPermeabLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    ArmourPermeabLBClick(ArmourPermeabLB->row(i));
  });
  connect(CableDriedCheckBox, &QCheckBox::clicked, this, [this] { CableDriedCheckBoxClick(); });
  connect(ConductorShieldCB, &QCheckBox::clicked, this, [this] { ConductorShieldCBClick(); });
  connect(SheathAroundEachCoreRB, &QRadioButton::clicked, this, [this] { SheathAroundEachCoreClick(); });
  connect(CommonSheathRB, &QRadioButton::clicked, this, [this] { CommonSheathClick(); });
  connect(ConcAroundEachCoreRB, &QRadioButton::clicked, this, [this] { ConcAroundEachCoreClick(); });
  connect(CommonConcRB, &QRadioButton::clicked, this, [this] { CommonConcClick(); });
  // textEdited fires for typing but not for setText, so values written by code are not validated
  // by this route.
  for (QLineEdit* edit : findChildren<QLineEdit*>())
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Validate(edit); });
  connect(ArmourTapeCB, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    ApplyDimensions();
    host_.Repaint();
  });
  connect(CondNSegmentsCB, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    // The entries are 4, 5 and 6 in order, so the segment count is the index plus 4: index 2
    // stores 6.
    SetItem(design::NSegments, 4 + index);
    host_.Repaint();
  });
  connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousButtonClick(); });
  connect(NextButton, &QPushButton::clicked, this, [this] { NextButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
}

// ---- Set-up by the cable design window ----

void TMaterialForm::SetLayer(const QString& key) {
  // The other two keys are cleared with it, as they would otherwise still name a selection made
  // for the layer before.
  LayerKey = key;
  DimensionKey.clear();
  PropertyKey.clear();
}

// The painter must not be null and has to outlive its use here, as only the pointer is kept. The
// snapshot is the state Cancel and Reset return to; a second call after edits moves that point.
void TMaterialForm::SetGraphicCable(drawing::TGraphicCable* painter) {
  painter_ = painter;
  SavedRecord = painter->CableRecord;
  SavedLayers = painter->LayerList;
}

// Null means no shield page and leaves the holder alone. Otherwise adding the widget to the layout
// makes it a child of the holder, which then deletes it with itself.
void TMaterialForm::SetShieldPage(LongitudinalShieldPage* page) {
  shield_ = page;
  if (page) LongCorrugatedHolder->layout()->addWidget(page->Widget());
}

// Turns a missing SetGraphicCable call into an exception instead of a null dereference;
// CloseCleanup tests the pointer itself and so can run without a painter.
drawing::TGraphicCable& TMaterialForm::Painter() const {
  if (!painter_) throw std::logic_error("The layer editor was shown without a cable painter");
  return *painter_;
}

// value() on the list gives an empty variant for an index out of range, whereas the operator[] in
// SetItem needs an index that exists.
int TMaterialForm::Item(int item) const { return core::ItemAsInteger(Painter().CableRecord.value(item)); }
void TMaterialForm::SetItem(int item, int value) { Painter().CableRecord[item] = value; }
// This and the next three read the record anew, so the answer follows edits at once. Pipe type and
// European test different values of the same item and thus exclude one another.
bool TMaterialForm::IsPipeType() const { return Item(design::Install) == 1; }
bool TMaterialForm::IsThreeCore() const { return Item(design::NumbCon) == 3; }
bool TMaterialForm::IsSector() const { return Item(design::CondCon) == 6; }
bool TMaterialForm::IsEuropean() const { return Item(design::Install) == 6; }

// Both keys tested here are missing from LayerPositionOfKey's table, which would give them 0; the
// 4 is the position it holds for SHEAMAT.
int TMaterialForm::GetLayerPosition() const {
  // The corrugated sheath lines of the legend open the sheath, not the conductor.
  if (LayerKey == QLatin1String("SHEACOR") || LayerKey == QLatin1String("LONGSHEACOR")) return 4;
  return LayerPositionOfKey(LayerKey);
}

// ---- Buttons ----

void TMaterialForm::PreviousButtonClick() {
  if (!CheckDimensions()) return;
  const int current = LayersCB->currentIndex();
  // Covers the first entry as well as -1, an empty selection.
  if (current <= 0) {
    PreviousButton->setEnabled(false);
    return;
  }
  // Steps over layers that are not chosen; layerStates_ must therefore run parallel to the box's
  // entries. With 0 and 2 chosen, going back from 2 skips 1, lands on 0 and disables the button.
  // If none is found, nothing changes.
  for (int i = current - 1; i >= 0; --i) {
    if (layerStates_.at(i) != kChosen) continue;
    LayersCB->setCurrentIndex(i);
    PreviousButton->setEnabled(i != 0);
    NextButton->setEnabled(true);
    LayersCBChange(true);
    return;
  }
}

void TMaterialForm::NextButtonClick() {
  if (!CheckDimensions()) return;
  const int current = LayersCB->currentIndex();
  for (int i = current + 1; i < layerStates_.size(); ++i) {
    if (layerStates_.at(i) != kChosen) continue;
    LayersCB->setCurrentIndex(i);
    bool later = false;
    // Next stays enabled only if another chosen layer follows the new one. With layers 0, 2 and 3
    // of five chosen, going from 0 to 2 leaves it enabled, and from 2 to 3 disables it.
    for (int j = i + 1; j < layerStates_.size(); ++j) later = later || layerStates_.at(j) == kChosen;
    NextButton->setEnabled(later);
    PreviousButton->setEnabled(true);
    LayersCBChange(true);
    return;
  }
  NextButton->setEnabled(false);
}

void TMaterialForm::OkButtonClick() {
  // Takes the focus from the edit last used, so that its focus-out handling, which may apply
  // dimensions, runs before the check.
  OkButton->setFocus();
  if (!CheckDimensions()) return;
  done(Accepted);
}

void TMaterialForm::CancelButtonClick() { done(Rejected); }

void TMaterialForm::ResetButtonClick() {
  const int answer = platform::ui::ShowMessageText(
      MessageKind::Warning, MessageButtons::YesNo,
      QStringLiteral("Do you want to reset to the cable data used before this editing session?\\nYou will loose the "
                     "newly entered information!"));
  if (answer != platform::ui::IdYes) return;
  // The snapshots survive a reset, so it can be repeated, and a later Cancel returns to the same
  // state.
  Painter().CableRecord = SavedRecord;
  Painter().LayerList = SavedLayers;
  host_.RefreshFromRecord();
  host_.Repaint();
  FillLayerList();
  // Setting the index emits no activated signal, so LastLayerIndex and the layer shown are brought
  // in line by hand.
  LayersCB->setCurrentIndex(0);
  LastLayerIndex = 0;
  ShowLayer(0);
}

// QDialog's accept and reject end in this virtual method, so Escape and the window's close button
// get the same clean-up as the buttons. It runs before the base call hides the dialog and emits
// finished.
void TMaterialForm::done(int result) {
  CloseCleanup(result);
  QDialog::done(result);
}

void TMaterialForm::CloseCleanup(int result) {
  if (!painter_) return;
  if (result != Accepted) {
    // Edits were made in the painter's own data, so any result but Accepted has to undo them; the
    // host refresh comes after, as it works from the record.
    Painter().CableRecord = SavedRecord;
    Painter().LayerList = SavedLayers;
    // The window's layer buttons were pressed along the way; they follow the record back.
    host_.RefreshFromRecord();
    // The host's change mark is cleared unless wasChanged_ is set, so a cancelled session keeps a
    // mark noted there.
    if (!wasChanged_) host_.ClearCableChanged();
    host_.ShowStatus(QString());
  }
  if (speedBarWasShown_) {
    // Cleared before the toggle, so a second close cannot toggle the bar back. This part runs for
    // OK as well as Cancel.
    speedBarWasShown_ = false;
    host_.ToggleSpeedBar();
  }
}

// The result is false in every case, so a caller can report and refuse in one return statement.
bool TMaterialForm::ShowMessageLocked() {
  platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                QStringLiteral("Item is locked??? Select another one, please..."));
  return false;
}

}  // namespace velcor::libraries
