// The general installation data dialog: its controls and the filling of
// them when it opens.

#include "velcor/dialogs/general_data_form.h"

#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/ui/caption_fit.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/dialogs/general_data_format.h"
#include "velcor/dialogs/general_data_neighbours.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using core::VariantFlagIs;

namespace {

// Widths in the design's font; MakeRoomForWideCaptions adds what a wider font needs.
constexpr int kFormWidth = 433;
constexpr int kDuctDimensionsButtonWidth = 130;

// The label sits 3 pixels lower than `top`, so that its 17 pixels line up with the 21 pixel high
// edit of the same row. An imperial wording, where given, is kept as the label's tooltip.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, int top, const QString& imperial = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(8, top + 3, 290, 17);
  if (!imperial.isEmpty()) label->setToolTip(imperial);
  return label;
}

// Edits line up in one column at 310 unless the caller gives a place. The tag starts as 0, and a
// caller that needs another value sets it afterwards.
QLineEdit* NewEdit(QWidget* parent, const char* name, int top, int left = 310, int width = 90) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, 21);
  edit->setProperty("Tag", 0);
  return edit;
}

QCheckBox* NewBox(QWidget* parent, const char* name, const QString& text, int top) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(8, top, 330, 20);
  return box;
}

}  // namespace

// The order matters: the controls must exist before the key filter and the connections use them.
// The connections come last because filling a combo box selects its first entry, and for
// DuctbankCB entry 0 would open the user's duct construction dialog from within the constructor.
TGendataForm::TGendataForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GendataForm"));
  setWindowTitle(QStringLiteral("Ductbank Installation"));
  CreateControls();
  SetCheckedControls(HeightEdit, AmbientEdit, ShadedCheckBox);
  // The filter gets OK and Cancel as callbacks, so it reaches the same handlers as the buttons.
  keys_ = new core::NumericKeyFilter(this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); });
  for (QLineEdit* edit : {AmbientEdit, NativeSoilEdit, AirAmbientEdit, DrySoilEdit, DrybackfillEdit, MoistureEdit,
                          HeightEdit, WidthEdit, XCentreEdit, YCentreEdit, ThermalEdit, SolarRadiationEdit,
                          AbsorptionEdit})
    keys_->Install(edit);
  // The search also finds the layer name and caption and the two read-only diameters, which the
  // key filter list above leaves out. They need the connection too, as their changes count for OK.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    // AbsorptionEditChange handles this edit and calls GeneralEditChange itself; a second
    // connection would run the comparison twice.
    if (edit == AbsorptionEdit) continue;
    connect(edit, &QLineEdit::textChanged, this, &TGendataForm::GeneralEditChange);
  }
  connect(AbsorptionEdit, &QLineEdit::textChanged, this, &TGendataForm::AbsorptionEditChange);
  // clicked comes from the user alone, so a box ticked by code does not run its handler.
  connect(IsotCheckBox, &QCheckBox::clicked, this, &TGendataForm::IsotCheckBoxClick);
  connect(MigflagCheckBox, &QCheckBox::clicked, this, &TGendataForm::MigflagCheckBoxClick);
  connect(DuctbankCB, &QComboBox::currentIndexChanged, this, &TGendataForm::DuctbankCBChange);
  connect(DifferentDuctSizesCB, &QCheckBox::clicked, this, &TGendataForm::DifferentDuctSizesCBClick);
  connect(DuctDimensionsButton, &QPushButton::clicked, this, &TGendataForm::DuctDimensionsButtonClick);
  connect(RiserPoleButton, &QPushButton::clicked, this, &TGendataForm::RiserPoleButtonClick);
  // toggled also fires when code sets the box, which is why ShowInAirFields marks its own change
  // with the tag.
  connect(ShadedCheckBox, &QCheckBox::toggled, this, &TGendataForm::ShadedCheckBoxClick);
  connect(AbsorptionCB, &QComboBox::currentIndexChanged, this, &TGendataForm::AbsorptionCBChange);
  connect(ComputeSolarButton, &QPushButton::clicked, this, &TGendataForm::ComputeSolarRadiationButtonClick);
  connect(OkButton, &QPushButton::clicked, this, &TGendataForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TGendataForm::CancelButtonClick);
}

TGendataForm::~TGendataForm() = default;

// Builds the controls at fixed places for the design's font: general data on top, the layer box
// below it, then the group with two stacked pages, and the form's own buttons at the bottom. It
// ends by widening the form where captions need it and placing the lower part.
void TGendataForm::CreateControls() {
  DataGroupBox1 = new QGroupBox(QStringLiteral("General data"), this);
  DataGroupBox1->setObjectName(QStringLiteral("DataGroupBox1"));
  DataGroupBox1->setGeometry(8, 4, 417, 216);
  QWidget* g = DataGroupBox1;
  AmbientLabel = NewLabel(g, "AmbientLabel", QStringLiteral("Ambient Temperature, degrees C"), 20);
  AmbientEdit = NewEdit(g, "AmbientEdit", 20);
  NativeSoilLabel = NewLabel(g, "NativeSoilLabel", QStringLiteral("Native soil thermal resistivity, C-M/W"), 44);
  NativeSoilEdit = NewEdit(g, "NativeSoilEdit", 44);
  IsotCheckBox = NewBox(g, "IsotCheckBox", QStringLiteral("Consider non-isothermal earth surface"), 68);
  AirAmbientLabel = NewLabel(g, "AirAmbientLabel", QStringLiteral("- Air ambient temperature, degrees C"), 92);
  AirAmbientEdit = NewEdit(g, "AirAmbientEdit", 92);
  AirAmbientEdit->setProperty("Tag", 1);
  MigflagCheckBox = NewBox(g, "MigflagCheckBox", QStringLiteral("Consider effect of soil dryout around cable(s)"), 116);
  DrySoilLabel = NewLabel(g, "DrySoilLabel", QStringLiteral("- Dry soil thermal resistivity, C-M/W"), 140);
  DrySoilEdit = NewEdit(g, "DrySoilEdit", 140);
  // ShowGeneralFields hides this row and moves the critical temperature up into its place.
  DryBackfillLabel = NewLabel(g, "DryBackfillLabel", QStringLiteral("- Dry backfill thermal resistivity, C-M/W"), 164);
  DrybackfillEdit = NewEdit(g, "DrybackfillEdit", 164);
  MoistureLabel = NewLabel(g, "MoistureLabel", QStringLiteral("- Critical soil temperature, degrees C"), 188);
  MoistureEdit = NewEdit(g, "MoistureEdit", 188);

  LayerIdentifierGroupBox = new QGroupBox(this);
  LayerIdentifierGroupBox->setObjectName(QStringLiteral("LayerIdentifierGroupBox"));
  LayerIdentifierGroupBox->setGeometry(8, 226, 417, 46);
  // Each edit follows its label, which shows its caption whole.
  const auto labelBefore = [this](const char* name, const QString& caption, int left, int designWidth) {
    // Returns where the edit after the label starts. A label at 8 that is 70 wide has its right
    // edge at 77, since Qt's right() is left + width - 1, so the edit starts at 80. A caption
    // wider than the design width pushes everything after it to the right.
    auto* label = new QLabel(caption, LayerIdentifierGroupBox);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, 20, std::max(designWidth, label->sizeHint().width()), 17);
    return label->geometry().right() + 3;
  };
  LayerNameEdit = NewEdit(LayerIdentifierGroupBox, "LayerNameEdit", 17,
                          labelBefore("LayerNameLabel", QStringLiteral("Layer name:"), 8, 70), 90);
  LayerNameEdit->setMaxLength(10);
  LayerCaptionEdit =
      NewEdit(LayerIdentifierGroupBox, "LayerCaptionEdit", 17,
              labelBefore("LayerCaptionLabel", QStringLiteral("Layer caption:"), LayerNameEdit->geometry().right() + 11, 80),
              145);
  LayerCaptionEdit->setMaxLength(25);
  // Hidden from the start, as its fields apply to a single layer. Whether it is hidden also tells
  // FormShow and the closing handlers which layout is in use.
  LayerIdentifierGroupBox->hide();

  DataGroupBox2 = new QGroupBox(QStringLiteral("Ductbank data"), this);
  DataGroupBox2->setObjectName(QStringLiteral("DataGroupBox2"));
  DataGroupBox2->setGeometry(8, 278, 417, 205);
  Notebook1 = new QStackedWidget(DataGroupBox2);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  Notebook1->setGeometry(0, 16, 417, 189);
  // The first page carries the box and duct fields, the second the fields for cables in air.
  auto* page0 = new QWidget(Notebook1);
  auto* page1 = new QWidget(Notebook1);
  Notebook1->addWidget(page0);
  Notebook1->addWidget(page1);

  HeightLabel = NewLabel(page0, "HeightLabel", QStringLiteral("Height, meter"), 0, QStringLiteral("Height, feet"));
  HeightEdit = NewEdit(page0, "HeightEdit", 0);
  WidthLabel = NewLabel(page0, "WidthLabel", QStringLiteral("Width, meter"), 23, QStringLiteral("Width, feet"));
  WidthEdit = NewEdit(page0, "WidthEdit", 23);
  XDuctLabel = NewLabel(page0, "XDuctLabel", QStringLiteral("X of horizontal centre of duct bank, meter"), 46,
                        QStringLiteral("X of horizontal centre of duct bank, feet"));
  // Shares its row with the duct bank label above, as the other backfill labels do; of each pair
  // one is to be visible, and the backfill ones start hidden.
  XBackfillLabel = NewLabel(page0, "XBackfillLabel", QStringLiteral("X of horizontal centre of backfill, meter"), 46,
                            QStringLiteral("X of horizontal centre of backfill, feet"));
  XCentreEdit = NewEdit(page0, "XCentreEdit", 46);
  YDuctLabel = NewLabel(page0, "YDuctLabel", QStringLiteral("Y of horizontal centre of duct bank, meter"), 69,
                        QStringLiteral("Y of horizontal centre of duct bank, feet"));
  YBackfillLabel = NewLabel(page0, "YBackfillLabel", QStringLiteral("Y of horizontal centre of backfill, meter"), 69,
                            QStringLiteral("Y of horizontal centre of backfill, feet"));
  YCentreEdit = NewEdit(page0, "YCentreEdit", 69);
  DuctThermalLabel = NewLabel(page0, "DuctThermalLabel", QStringLiteral("Duct bank thermal resistivity, C-M/W"), 92);
  BackfillThermalLabel = NewLabel(page0, "BackfillThermalLabel", QStringLiteral("Backfill thermal resistivity, C-M/W"), 92);
  ThermalEdit = NewEdit(page0, "ThermalEdit", 92);
  for (QLabel* label : {XBackfillLabel, YBackfillLabel, BackfillThermalLabel}) label->hide();
  DuctConstructionLabel = NewLabel(page0, "DuctConstructionLabel", QStringLiteral("Duct construction"), 115);
  // NewLabel makes labels 290 wide, which would reach under the combo box that starts at 130.
  DuctConstructionLabel->setGeometry(8, 118, 110, 17);
  DuctbankCB = new QComboBox(page0);
  DuctbankCB->setObjectName(QStringLiteral("DuctbankCB"));
  DuctbankCB->setGeometry(130, 115, 270, 22);
  // The position in this list carries meaning: entry 0 is the user's own construction, the others
  // are turned into codes by DuctConstructionCode. A new or moved entry has to agree with that
  // mapping.
  DuctbankCB->addItems({QStringLiteral("User supplies RHD"), QStringLiteral("Metallic conduit (non-magnetic)"),
                        QStringLiteral("Metallic conduit (magnetic)"), QStringLiteral("Fibre duct in concrete"),
                        QStringLiteral("Asbestos duct in concrete"), QStringLiteral("PVC duct in concrete"),
                        QStringLiteral("Polyethylene duct in concrete"), QStringLiteral("Concrete duct")});
  InnerDuctLabel = NewLabel(page0, "InnerDuctLabel", QStringLiteral("Inside diameter of duct, mm"), 140,
                            QStringLiteral("Inside diameter of duct, inch"));
  InnerDiamEdit = NewEdit(page0, "InnerDiamEdit", 140, 200, 70);
  // The diameters are changed through the duct dimensions dialog, which takes both together.
  InnerDiamEdit->setReadOnly(true);
  OuterDuctLabel = NewLabel(page0, "OuterDuctLabel", QStringLiteral("Outside diameter of duct, mm"), 163,
                            QStringLiteral("Outside diameter of duct, inch"));
  OuterDiamEdit = NewEdit(page0, "OuterDiamEdit", 163, 200, 70);
  OuterDiamEdit->setReadOnly(true);
  // The diameter edits start at 200 instead of 310, so their labels must be narrower than NewLabel
  // makes them.
  for (QLabel* label : {InnerDuctLabel, OuterDuctLabel}) label->setFixedWidth(190);
  DuctDimensionsButton = new QPushButton(QStringLiteral("Change &duct dimensions"), page0);
  DuctDimensionsButton->setObjectName(QStringLiteral("DuctDimensionsButton"));
  DuctDimensionsButton->setGeometry(278, 148, kDuctDimensionsButtonWidth, 25);

  SolarRadiationLabel = NewLabel(page1, "SolarRadiationLabel", QStringLiteral("Intensity of solar radiation:"), 0);
  SolarRadiationLabel->setFixedWidth(160);
  SolarRadiationEdit = NewEdit(page1, "SolarRadiationEdit", 0, 170, 80);
  IntensitySolarUnit = new QLabel(QStringLiteral("W/m\u00b2"), page1);
  IntensitySolarUnit->setObjectName(QStringLiteral("IntensitySolarUnit"));
  IntensitySolarUnit->setGeometry(256, 3, 50, 17);
  ShadedCheckBox = NewBox(page1, "ShadedCheckBox", QStringLiteral("Shaded cables"), 26);
  ShadedCheckBox->setFixedWidth(160);
  AbsorptionLabel = NewLabel(page1, "AbsorptionLabel",
                             QStringLiteral("Surface absorption coefficient (cable/duct/riser/pipe)"), 50);
  AbsorptionLabel->setFixedWidth(300);
  AbsorptionCB = new QComboBox(page1);
  AbsorptionCB->setObjectName(QStringLiteral("AbsorptionCB"));
  AbsorptionCB->setGeometry(8, 72, 230, 22);
  // AbsorptionCBChange looks up its coefficient by position, so this order has to match its table.
  AbsorptionCB->addItems({QStringLiteral("Compounded jute/fibrous materials"), QStringLiteral("Polychloroprene"),
                          QStringLiteral("Polyvinylchloride"), QStringLiteral("Polyethylene"),
                          QStringLiteral("Lead or Armour")});
  // Adding entries selects the first one. Index -1 takes that back, so no material is claimed for
  // the stored coefficient.
  AbsorptionCB->setCurrentIndex(-1);
  AbsorptionEdit = NewEdit(page1, "AbsorptionEdit", 72, 246, 60);
  Image = new QLabel(page1);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setGeometry(8, 100, 160, 85);
  RiserPoleButton = new QPushButton(QStringLiteral("&Riser Poles..."), page1);
  RiserPoleButton->setObjectName(QStringLiteral("RiserPoleButton"));
  RiserPoleButton->setGeometry(180, 110, 110, 25);
  ComputeSolarButton = new QPushButton(QStringLiteral("Compute solar radiation..."), page1);
  ComputeSolarButton->setObjectName(QStringLiteral("ComputeSolarButton"));
  ComputeSolarButton->setGeometry(180, 145, 160, 25);

  // A child of the form and not of the group, so RestoreFullLayout places it along with the
  // buttons.
  DifferentDuctSizesCB = new QCheckBox(QStringLiteral("Different duct sizes\\asymetrical ducts"), this);
  DifferentDuctSizesCB->setObjectName(QStringLiteral("DifferentDuctSizesCB"));
  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  // Push buttons in a QDialog are auto-default in Qt, so Enter could press OK that way; the key
  // filter has its own callback for it.
  OkButton->setAutoDefault(false);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setAutoDefault(false);
  // This sets extraWidth_, which RestoreFullLayout needs for the button places and the form's
  // width.
  MakeRoomForWideCaptions();
  RestoreFullLayout();
}

// In a font wider than the design's the duct dimensions button outgrows its
// place right of the diameters, and the layer box's labels push its caption
// edit past the box: the form grows by the larger overflow.
void TGendataForm::MakeRoomForWideCaptions() {
  // The width the caption needs in the current font, measured against the design width of 130.
  const int needed = platform::ui::CaptionWidth(*DuctDimensionsButton, kDuctDimensionsButtonWidth);
  DuctDimensionsButton->resize(needed, DuctDimensionsButton->height());
  // In the design's widths the caption edit ends at 406, so with the margin of 10 the box needs
  // 416 of its 417 pixels.
  const int layerBoxRight = LayerCaptionEdit->geometry().right() + 10;
  // The layer box then gives -1, and the button's overflow decides. If the button needs 150
  // instead, the form grows by 20.
  extraWidth_ = std::max(needed - kDuctDimensionsButtonWidth, layerBoxRight - LayerIdentifierGroupBox->width());
  // Added to the current widths, so this must run just once per form; a second call would widen
  // the boxes again.
  for (QWidget* w : std::initializer_list<QWidget*>{DataGroupBox1, LayerIdentifierGroupBox, DataGroupBox2, Notebook1})
    w->resize(w->width() + extraWidth_, w->height());
}

// Puts the lower part where it belongs when the layer box is shown above it. With an extra width
// of 20, OK starts at 282 and Cancel at 365, ending at 440 in a form 453 wide. It can be called
// repeatedly, since it sets absolute places.
void TGendataForm::RestoreFullLayout() {
  DataGroupBox2->move(DataGroupBox2->x(), 278);
  DifferentDuctSizesCB->setGeometry(8, 490, 240, 20);
  OkButton->setGeometry(262 + extraWidth_, 486, 75, 25);
  CancelButton->setGeometry(345 + extraWidth_, 486, 75, 25);
  setFixedSize(kFormWidth + extraWidth_, 545);
}

// Loads an edit and makes the same text the reference that ValueChanged and OkButtonClick compare
// with. The blocker keeps GeneralEditChange from running while other edits still hold the values
// of an earlier showing, which could enable OK or raise its message.
void TGendataForm::Fill(QLineEdit* edit, const QString& text) {
  const QSignalBlocker quiet(edit);
  edit->setText(text);
  reference_[edit] = text;
}

// Shows or hides the controls for one construction common to all ducts, as a group, so that no
// label is left without its edit.
void TGendataForm::SetDuctConstructionControlsShown(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{DuctConstructionLabel, DuctbankCB, InnerDuctLabel, InnerDiamEdit,
                                                    OuterDuctLabel, OuterDiamEdit, DuctDimensionsButton})
    w->setVisible(shown);
}

bool TGendataForm::IsDirectlyBuriedOrBuriedDucts() const {
  return form_->DirectlyBuriedSpeedButton->isChecked() || form_->BuriedDuctsSpeedButton->isChecked();
}

// Takes over the height of the place alone; the widget keeps its own horizontal position, so
// labels and edits stay in their columns.
void TGendataForm::MoveLabelToTopOf(QWidget* widget, const QWidget* place) {
  widget->move(widget->x(), place->y());
}

void TGendataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimized window is
  // restored. Filling the controls then would throw away what the user has typed.
  if (!event->spontaneous()) FormShow();
}

// Fills the dialog for the installation type and decides whether OK is offered before anything was
// changed. The references are set on the way, and the state of OK reached at the end is kept in
// okAtOpen_, which both OK and Cancel use to decide about redrawing.
void TGendataForm::FormShow() {
  if (form_ == nullptr) throw std::logic_error("The general data dialog was shown without an execution window");
  execwindow::TExecutionForm& form = *form_;
  QVariantList& g = form.GeneralData;
  // 1.
  OkButton->setEnabled(false);
  okAtOpen_ = false;
  differentSizesCleared_ = false;
  // Only this showing's own negative code may be put back by Cancel.
  negativeCode_ = 0;
  // 2.
  if (!LayerIdentifierGroupBox->isHidden()) {
    // The places may still be those of a layout without the layer box, so they are restored before
    // its fields are filled.
    RestoreFullLayout();
    ShowLayerIdentifier();
  }
  // 3.
  SetLengthUnitText();
  // 4. The execution has one of the single types already.
  bool singleType = false;
  // Relies on the items from InDuctbank to InAir following each other in the record. A flag that
  // isn't a plain "N" counts as set.
  for (int item = general::InDuctbank; item <= general::InAir; ++item)
    if (!VariantFlagIs(g.value(item), QLatin1Char('N'))) singleType = true;
  // 5.
  DifferentDuctSizesCB->setVisible(installationType_ == 1 && core::CurrentEngineKind() != core::EngineKind::Oracle);
  // 6.
  ShowGeneralFields();
  // 7.
  const auto flagIsNo = [&g](int item) { return VariantFlagIs(g.value(item), QLatin1Char('N')); };
  // Each case enables OK when accepting would change the installation type, because that change
  // alone is worth storing. An execution that was directly buried and is now opened as backfill
  // has a type already but "N" for backfill, so OK is offered at once.
  switch (installationType_) {
    case 1: {
      negativeCode_ = 0;
      const int code = ItemAsInteger(g.value(general::DuctbankCode));
      {
        // Without the blocker, selecting entry 0 here would run DuctbankCBChange and open the
        // user's duct construction dialog while this one is still being filled.
        const QSignalBlocker quiet(DuctbankCB);
        DuctbankCB->setCurrentIndex(DuctConstructionIndex(code));
      }
      // Remembered together with the RHD below, so that FormClose can put both back on Cancel.
      // Codes of 0 and above leave negativeCode_ at 0, and FormClose then skips this.
      if (code < 0) negativeCode_ = code;
      ductbankReferenceIndex_ = DuctbankCB->currentIndex();
      rhdAtOpen_ = ItemAsFloat(g.value(general::Rhd));
      ShowDuctbankFields();
      // Starts after InDuctbank: any other type still marked means that the execution is being
      // turned into a ductbank.
      for (int item = general::InBackfill; item <= general::InAir; ++item)
        if (!flagIsNo(item)) OkButton->setEnabled(true);
      break;
    }
    case 2:
      ShowDuctbankFields();
      if (singleType && flagIsNo(general::InBackfill)) OkButton->setEnabled(true);
      break;
    case 3:
    case 4:
    case 5: {
      // The three buried types have no fields of their own here, so they differ only in the flag
      // to look at.
      const int item = installationType_ == 3 ? general::DirectlyBuried
                       : installationType_ == 4 ? general::InBuriedDucts
                                                : general::InBuriedPipes;
      if (singleType && flagIsNo(item)) OkButton->setEnabled(true);
      break;
    }
    case 6:
      // Read before ShowInAirFields, which may replace the caption by the imperial unit; FormClose
      // restores it from here.
      intensityUnitCaption_ = IntensitySolarUnit->text();
      ShowInAirFields();
      if (singleType && flagIsNo(general::InAir)) OkButton->setEnabled(true);
      break;
    case 7: {
      selectedLayer_ = form.GetSelectedLayer();
      // Without a selected layer the method ends here, with OK disabled and the focus request
      // kept.
      if (selectedLayer_ == -1) return;
      // Kept as a copy for this showing; ShowDuctbankFields, ShowDuctDiameters and CheckEntries
      // read the layer from it.
      layer_ = Read(g, general::LayerTable).value(selectedLayer_).toList();
      negativeCode_ = 0;
      const int code = ItemAsInteger(layer_.value(layer::DuctbankCode));
      {
        const QSignalBlocker quiet(DuctbankCB);
        DuctbankCB->setCurrentIndex(DuctConstructionIndex(code));
      }
      if (code < 0) negativeCode_ = code;
      ductbankReferenceIndex_ = DuctbankCB->currentIndex();
      // The general data serves as the working place for the layer's code and RHD.
      // EditUserDuctConstruction writes the user's values there, and OkButtonClick copies them
      // from there into the layer.
      core::ItemAt(g, general::Rhd) = layer_.value(layer::Rhd);
      core::ItemAt(g, general::DuctbankCode) = layer_.value(layer::DuctbankCode);
      rhdAtOpen_ = ItemAsFloat(layer_.value(layer::Rhd));
      ShowDuctbankFields();
      for (int item = general::InDuctbank; item <= general::InAir; ++item)
        if (!flagIsNo(item)) OkButton->setEnabled(true);
      break;
    }
    default:
      break;
  }
  // 8. A new execution may be stored as it stands.
  if (!OkButton->isEnabled() && installationType_ != 7) OkButton->setEnabled(form.IsNew);
  // 9.
  okAtOpen_ = OkButton->isEnabled();
  // 10.
  QLineEdit* focus = AmbientEdit;
  // focusField_ is a request for a single showing: 2 is the native soil, 3 the box, 4 the layer
  // name, and any other value the ambient temperature. It goes back to 1 once used.
  if (focusField_ == 2) focus = NativeSoilEdit;
  // A fixed box has its geometry edits disabled, and a disabled edit can't take the focus, so the
  // resistivity gets it instead.
  if (focusField_ == 3) focus = HeightEdit->isEnabled() ? HeightEdit : ThermalEdit;
  if (focusField_ == 4) focus = LayerNameEdit;
  focus->setFocus();
  focus->selectAll();
  focusField_ = 1;
}

void TGendataForm::ShowLayerIdentifier() {
  // Asks the window for the layer directly, because FormShow sets selectedLayer_ and layer_ only
  // in a later step.
  const QVariantList layer = Read(form_->GeneralData, general::LayerTable).value(form_->GetSelectedLayer()).toList();
  Fill(LayerNameEdit, ItemAsText(layer.value(layer::Name)));
  Fill(LayerCaptionEdit, ItemAsText(layer.value(layer::Caption)));
}

// Fills the upper group, which is common to the installation types. The edits that depend on a
// tick box are filled even when it is unticked, so that ticking it brings up the stored values.
void TGendataForm::ShowGeneralFields() {
  const QVariantList& g = form_->GeneralData;
  Fill(AmbientEdit, ShownNumber(ItemAsFloat(g.value(general::Ambient)), 1));
  // ShowInAirFields hides this pair for cables in air, so it has to be shown again for the other
  // types.
  if (installationType_ != 6) {
    NativeSoilLabel->show();
    NativeSoilEdit->show();
    Fill(NativeSoilEdit, ShownNumber(ItemAsFloat(g.value(general::Rhos)), 3));
  }
  // A hidden box counts as unticked whatever the record says, so the fields that depend on it are
  // disabled.
  const bool isot = !IsotCheckBox->isHidden() && VariantFlagIs(g.value(general::Isot), QLatin1Char('Y'));
  {
    const QSignalBlocker quiet(IsotCheckBox);
    IsotCheckBox->setChecked(isot);
  }
  AirAmbientLabel->setEnabled(isot);
  AirAmbientEdit->setEnabled(isot);
  const int airAmbient = ItemAsInteger(g.value(general::AmbAir));
  // The stored marker for "not given" is shown as 0, and OkButtonClick turns a 0 back into the
  // marker.
  Fill(AirAmbientEdit, airAmbient == kAirAmbientNotGiven ? QStringLiteral("0") : QString::number(airAmbient));
  // The critical temperature takes the place of the dry backfill.
  MoveLabelToTopOf(MoistureLabel, DryBackfillLabel);
  MoveLabelToTopOf(MoistureEdit, DrybackfillEdit);
  DryBackfillLabel->hide();
  DrybackfillEdit->hide();
  const bool directlyBuried = form_->DirectlyBuriedSpeedButton->isChecked();
  MoistureLabel->setVisible(directlyBuried);
  MoistureEdit->setVisible(directlyBuried);
  const bool dryOut = !MigflagCheckBox->isHidden() && VariantFlagIs(g.value(general::MigFlag), QLatin1Char('Y'));
  {
    const QSignalBlocker quiet(MigflagCheckBox);
    MigflagCheckBox->setChecked(dryOut);
  }
  DrySoilLabel->setEnabled(dryOut);
  DrySoilEdit->setEnabled(dryOut);
  MoistureLabel->setEnabled(dryOut && IsDirectlyBuriedOrBuriedDucts());
  MoistureEdit->setEnabled(dryOut && IsDirectlyBuriedOrBuriedDucts());
  Fill(DrySoilEdit, ShownNumber(ItemAsFloat(g.value(general::Rhdx)), 3));
  Fill(MoistureEdit, ShownNumber(ItemAsFloat(g.value(general::Moisture)), 2));
}

// Fills the box fields from the layer for type 7 and from the general data otherwise, then decides
// which controls apply and which may be edited. A standard ductbank shows its common duct
// construction; a backfill has no ducts, so these controls stay hidden.
void TGendataForm::ShowDuctbankFields() {
  execwindow::TExecutionForm& form = *form_;
  const QVariantList& g = form.GeneralData;
  // Turns stored metres into the shown unit. With a factor of 3.28084, a width of 1.5 is shown as
  // about 4.921. The resistivity is the same in both unit systems and is shown without it.
  const double f = core::MeterToFootFactor();
  bool standard = false;
  bool backfillLayer = false;
  if (installationType_ == 7) {
    Fill(HeightEdit, ShownNumber(ItemAsFloat(layer_.value(layer::Height)) * f, 3));
    Fill(WidthEdit, ShownNumber(ItemAsFloat(layer_.value(layer::Width)) * f, 3));
    Fill(XCentreEdit, ShownNumber(ItemAsFloat(layer_.value(layer::XCentre)) * f, 3));
    Fill(YCentreEdit, ShownNumber(ItemAsFloat(layer_.value(layer::YCentre)) * f, 3));
    Fill(ThermalEdit, ShownNumber(ItemAsFloat(layer_.value(layer::Resistivity)), 3));
    standard = ItemAsInteger(layer_.value(layer::Type)) == layer::StandardDuctbank;
    backfillLayer = ItemAsInteger(layer_.value(layer::Type)) == layer::Backfill;
  } else {
    Fill(HeightEdit, ShownNumber(ItemAsFloat(g.value(general::BankHeight)) * f, 3));
    Fill(WidthEdit, ShownNumber(ItemAsFloat(g.value(general::BankWidth)) * f, 3));
    Fill(XCentreEdit, ShownNumber(ItemAsFloat(g.value(general::BankX)) * f, 3));
    Fill(YCentreEdit, ShownNumber(ItemAsFloat(g.value(general::BankDepth)) * f, 3));
    Fill(ThermalEdit, ShownNumber(ItemAsFloat(g.value(general::Rhob)), 3));
    if (installationType_ == 1) standard = form.IsStandardDuctbank();
  }
  const QList<QLineEdit*> geometry{HeightEdit, WidthEdit, XCentreEdit, YCentreEdit};
  if (installationType_ == 2 || backfillLayer) {
    SetDuctConstructionControlsShown(false);
    // The geometry of a backfill layer is fixed here, while that of a backfill installation can be
    // edited. CheckEntries skips the geometry checks when these edits are disabled.
    for (QLineEdit* edit : geometry) edit->setEnabled(!backfillLayer);
    return;
  }
  SetDuctConstructionControlsShown(standard);
  const QSignalBlocker quiet(DifferentDuctSizesCB);
  if (standard) {
    DifferentDuctSizesCB->setChecked(false);
    DifferentDuctSizesCB->setEnabled(installationType_ != 7);
    ShowDuctDiameters(true);
  } else {
    DifferentDuctSizesCB->setChecked(true);
    // With cables already placed, the box stays ticked and can't be changed back to one common
    // construction; with none it still can.
    DifferentDuctSizesCB->setEnabled(installationType_ != 7 && form.CableCount() == 0);
  }
  // The geometry can't be edited while multiple ductbanks are selected, or when an existing
  // ductbank is a standard one.
  const bool fixedBox = form.MultipleDuctbanksSpeedButton->isChecked() || (form.HasDuctbank() && form.IsStandardDuctbank());
  for (QLineEdit* edit : geometry) edit->setEnabled(!fixedBox);
}

// Shows the duct diameters in the shown unit. With asReference the texts also become the values to
// compare with, as at opening; without it they count as a change made by the user.
void TGendataForm::ShowDuctDiameters(bool asReference) {
  double outside = 0;
  double inside = 0;
  if (installationType_ == 7) {
    const QVariantList record = layer_.value(layer::DuctbankRecord).toList();
    outside = ItemAsFloat(record.value(ductbank::DuctOutsideDiameter));
    inside = ItemAsFloat(record.value(ductbank::DuctInsideDiameter));
    // The diameters of a layer come from its ductbank record and can be looked at here, but not
    // changed.
    DuctDimensionsButton->setEnabled(false);
  } else {
    outside = ItemAsFloat(form_->GeneralData.value(general::DuctOutsideDiameter));
    inside = ItemAsFloat(form_->GeneralData.value(general::DuctInsideDiameter));
    DuctDimensionsButton->setEnabled(!(form_->HasDuctbank() && form_->IsStandardDuctbank()));
  }
  for (auto [edit, metres] : {std::pair{OuterDiamEdit, outside}, std::pair{InnerDiamEdit, inside}}) {
    const QString text = ShownDuctDiameter(metres);
    if (asReference) {
      Fill(edit, text);
    } else {
      // Fires textChanged on purpose: GeneralEditChange compares the new diameter with the
      // reference and enables OK.
      edit->setText(text);
    }
  }
}

void TGendataForm::ShowInAirFields() {
  execwindow::TExecutionForm& form = *form_;
  const QVariantList& g = form.GeneralData;
  // The service does the work on cables in air that lies outside this dialog: their arrangement
  // and its picture.
  GeneralDataNeighbours& neighbours = *GeneralDataNeighboursService();
  // 1.
  NativeSoilLabel->hide();
  NativeSoilEdit->hide();
  neighbours.EnsureCablesInAirForm(form);
  // 2.
  IntensitySolarUnit->setText(core::IsMetricUnits() ? intensityUnitCaption_ : QStringLiteral("W/ft\u00b2"));
  RiserPoleButton->hide();
  // 3.
  const QVariantList inAir = Read(g, general::InAirSettings);
  const int code = ItemAsInteger(inAir.value(inair::Configuration));
  Image->clear();
  // Only codes in these three ranges get a picture. With another code the image stays empty and
  // the riser pole button hidden, so 10 and 41 show a picture and 11 doesn't.
  if ((code >= 1 && code <= 10) || (code >= 41 && code <= 52) || (code >= 81 && code <= 86)) {
    Image->setPixmap(neighbours.InAirArrangementPicture(form, code));
    if (form.IsInAirConfigurationAbove52()) {
      RiserPoleButton->show();
      // Remembered only when the button is shown; FormClose uses the button's visibility to know
      // that these three values belong to this showing.
      inAirCodeAtOpen_ = code;
      windAtOpen_ = inAir.value(inair::Wind);
      windLengthAtOpen_ = inAir.value(inair::WindLength);
    }
  }
  // 4.
  absorptionReferenceIndex_ = AbsorptionCB->currentIndex();
  // setChecked fires toggled, and the tag tells ShadedCheckBoxClick to ignore it. Otherwise it
  // would work with a shadedAtOpen_ and a radiation reference that aren't set yet.
  ShadedCheckBox->setProperty("Tag", -1);
  ShadedCheckBox->setChecked(VariantFlagIs(g.value(general::Shaded), QLatin1Char('Y')));
  ShadedCheckBox->setProperty("Tag", 0);
  shadedAtOpen_ = ShadedCheckBox->isChecked();
  // 5.
  const double gg = SolarFactor();
  // The stored intensity is multiplied into the shown unit, and OkButtonClick divides by the same
  // factor. The absorption coefficient has no unit and needs no factor.
  Fill(SolarRadiationEdit, ShownNumber(ItemAsFloat(g.value(general::SunIntensity)) * gg, 3));
  Fill(AbsorptionEdit, ShownNumber(ItemAsFloat(g.value(general::SunAbsorption)), 2));
  // The same rule as in ShadedCheckBoxClick: shaded cables take no radiation or absorption
  // entries.
  for (QWidget* w : std::initializer_list<QWidget*>{SolarRadiationEdit, AbsorptionEdit, AbsorptionCB})
    w->setEnabled(!shadedAtOpen_);
}

}  // namespace velcor::dialogs
