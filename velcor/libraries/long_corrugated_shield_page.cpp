/*
 * Edits a corrugated tape shield's dimensions as text in display units (millimetres or inches) and
 * converts them to metres for the layer entry and the cable record. Fill shows an entry; a valid
 * change then enables Compute, which brings tape overlap and width into agreement, refreshes the
 * result labels and calls the form's ApplyDimensions. An edit's tooltip holds the text it is
 * compared with to detect a change, so tooltips are working state here. quiet_ mutes the change
 * handlers while code writes the edits.
 */
#include "velcor/libraries/long_corrugated_shield_page.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QListWidget>

#include "platform/ui/message_service.h"
#include "velcor/core/cable_materials.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/libraries/corrugated_shield_formulas.h"
#include "velcor/libraries/edit_with_hint.h"

namespace velcor::libraries {
namespace {

namespace shield = corrugated_shield;
constexpr double kMetresPerFoot = 0.3048;

// Converts metres, in which the record and layer entries are kept, to the displayed unit;
// InputFactor goes the other way. Both ask for the unit system on each call.
double LengthFactor() { return core::IsMetricUnits() ? core::MeterToMillimeterFactor() : core::MeterToInchFactor(); }
double InputFactor() {
  return static_cast<float>(core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToMeterFactor());
}
int LengthDecimals() { return core::IsMetricUnits() ? 2 : 5; }
int TapeThicknessDecimals() { return core::IsMetricUnits() ? 4 : 5; }
// Text that is not a number, an empty one included, reads as 0, which the positive checks in Check
// and EditChanged then refuse.
double Number(const QLineEdit* edit) { return edit->text().toDouble(); }
// Compares numbers, not texts: "1.5" against a tooltip of "1.50" is unchanged, while a tooltip of
// "-1" makes a positive entry count as changed.
bool IsChanged(const QLineEdit* edit) { return edit->text().toDouble() != edit->toolTip().toDouble(); }

bool Fail(QWidget* control, const QString& message) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, message);
  control->setFocus();
  return false;
}

}  // namespace

LongCorrugatedShieldPage::LongCorrugatedShieldPage(TMaterialForm& form, MaterialFormHost& host)
    : form_(form), host_(host) {
  auto* grid = new QGridLayout(this);
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->installEventFilter(this);
    // textChanged fires for setText as well as for typing, hence the quiet_ flag around code that
    // fills the edits.
    connect(e, &QLineEdit::textChanged, this, [this, e] { EditChanged(e); });
    return e;
  };
  LongCorrugHeightEdit = edit("LongCorrugHeightEdit");
  LongCorrugTapeOverlapEdit = edit("LongCorrugTapeOverlapEdit");
  LongCorrugTapeWidthEdit = edit("LongCorrugTapeWidthEdit");
  LongCorrugTapeThEdit = edit("LongCorrugTapeThEdit");
  LongCorrugAccFactorEdit = edit("LongCorrugAccFactorEdit");
  LongCorrugDiamOverLCShieldLabel = new QLabel(this);
  LongCorrugDCResistanceLabel = new QLabel(this);
  LongCorrugDCResistanceUnitLabel = new QLabel(this);
  LongCorrugComputeButton = new QPushButton(QStringLiteral("Compu&te"), this);
  LongCorrugDefaultButton = new QPushButton(QStringLiteral("&Defaults"), this);
  auto label = [this](const char* text) { return new QLabel(QLatin1String(text), this); };
  grid->addWidget(label("Corrugation height:"), 0, 0);
  grid->addWidget(LongCorrugHeightEdit, 0, 1);
  grid->addWidget(label("TAPE"), 1, 0);
  grid->addWidget(label("overlap:"), 2, 0);
  grid->addWidget(LongCorrugTapeOverlapEdit, 2, 1);
  grid->addWidget(label("width:"), 3, 0);
  grid->addWidget(LongCorrugTapeWidthEdit, 3, 1);
  grid->addWidget(label("thickness:"), 4, 0);
  grid->addWidget(LongCorrugTapeThEdit, 4, 1);
  grid->addWidget(label("Accumulation factor:"), 5, 0);
  grid->addWidget(LongCorrugAccFactorEdit, 5, 1);
  grid->addWidget(label("Diameter over shield:"), 6, 0);
  grid->addWidget(LongCorrugDiamOverLCShieldLabel, 6, 1);
  grid->addWidget(label("Rdc (25C):"), 7, 0);
  grid->addWidget(LongCorrugDCResistanceLabel, 7, 1);
  grid->addWidget(LongCorrugDCResistanceUnitLabel, 7, 2);
  grid->addWidget(LongCorrugComputeButton, 8, 0);
  grid->addWidget(LongCorrugDefaultButton, 8, 1);
  connect(LongCorrugComputeButton, &QPushButton::clicked, this, [this] { LongCorrugComputeButtonClick(); });
  connect(LongCorrugDefaultButton, &QPushButton::clicked, this, [this] { LongCorrugDefaultButtonClick(); });
}

// The order here must match kKeys in eventFilter, which finds an edit's property key by its index
// in this list.
QList<QLineEdit*> LongCorrugatedShieldPage::Edits() const {
  return {LongCorrugHeightEdit, LongCorrugTapeOverlapEdit, LongCorrugTapeWidthEdit, LongCorrugTapeThEdit,
          LongCorrugAccFactorEdit};
}

double LongCorrugatedShieldPage::Metres(const QLineEdit* edit) const { return Number(edit) * InputFactor(); }
QString LongCorrugatedShieldPage::Length(double displayValue) const {
  return core::FormatNumber(displayValue, LengthDecimals());
}

// Works on a copy of the entry and replaces zero items by defaults only when previousDiameter is
// positive; otherwise they are shown as zeros. The previous diameter is in display units, unlike
// the entry's metres.
void LongCorrugatedShieldPage::Fill(drawing::TGraphicCable& painter, const QVariantList& entry, double previousDiameter) {
  painter_ = &painter;
  previous_ = previousDiameter;
  quiet_ = true;
  QVariantList e = entry;
  const double f = LengthFactor();
  const bool fill = previousDiameter > 0;
  auto item = [&](RealItem at, float fallback) {
    if (Read(e, at) == 0 && fill) Write(e, at, static_cast<double>(fallback));
    return Read(e, at);
  };
  // Has to come before the item call for the height: once that has written the default, the zero
  // test could no longer tell that thickness and gap need setting too.
  if (Read(e, cable_layer::CorrugationHeight) == 0 && fill) {
    Write(e, cable_layer::Thickness, static_cast<double>(shield::kDefaultCorrugationHeight));
    Write(e, cable_layer::Gap, 0.0);
  }
  ShowWithHint(LongCorrugHeightEdit, Length(item(cable_layer::CorrugationHeight, shield::kDefaultCorrugationHeight) * f));
  ShowWithHint(LongCorrugTapeOverlapEdit, Length(item(cable_layer::TapeOverlap, shield::kDefaultTapeOverlap) * f));
  if (Read(e, cable_layer::TapeWidth) == 0 && fill) {
    // The width follows from the overlap and height just shown, all in display units. It is
    // rounded to the displayed decimals before conversion, so the stored width agrees with the
    // text.
    const float width = shield::TapeWidthFromOverlap(static_cast<float>(previous_),
                                                     static_cast<float>(Number(LongCorrugTapeOverlapEdit)),
                                                     static_cast<float>(Number(LongCorrugHeightEdit)));
    Write(e, cable_layer::TapeWidth, Length(width).toDouble() * InputFactor());
  }
  ShowWithHint(LongCorrugTapeWidthEdit, Length(Read(e, cable_layer::TapeWidth) * f));
  ShowWithHint(LongCorrugTapeThEdit, core::FormatNumber(item(cable_layer::TapeThickness, shield::kDefaultTapeThickness) * f,
                                                TapeThicknessDecimals()));
  // Tested before item writes the default factor, after which the value would no longer be zero.
  const bool defaults = Read(e, cable_layer::AccumulationFactor) == 0 && fill;
  ShowWithHint(LongCorrugAccFactorEdit,
       core::FormatNumber(item(cable_layer::AccumulationFactor, shield::kDefaultAccumulationFactor), 2));
  LongCorrugDCResistanceUnitLabel->setText(core::IsMetricUnits() ? QStringLiteral("ohm/m") : QStringLiteral("ohm/ft"));
  ShowDiameterOverShield();
  ShowShieldResistance();
  if (defaults) {
    // The filled copy goes back into the painter's layer list, if the layer is found there, and
    // the record takes its values from the edits and labels, which are complete by now.
    const int layer = painter.FindLayer(Read(e, cable_layer::Key));
    if (layer >= 0) painter.LayerList[layer] = e;
    StoreCorrugatedShield();
  }
  LongCorrugComputeButton->setEnabled(false);
  quiet_ = false;
}

void LongCorrugatedShieldPage::ShowDiameterOverShield() {
  LongCorrugDiamOverLCShieldLabel->setText(Length(
      shield::DiameterOverShield(static_cast<float>(previous_), static_cast<float>(Number(LongCorrugHeightEdit)))));
}

// Unlike the diameter over the shield, this is computed in metres, so previous_ is converted too.
// A zero height, overlap or tape thickness, or a page not yet filled, shows 0.0 instead of calling
// the formula.
void LongCorrugatedShieldPage::ShowShieldResistance() {
  const float height = static_cast<float>(Metres(LongCorrugHeightEdit));
  const float overlap = static_cast<float>(Metres(LongCorrugTapeOverlapEdit));
  const float tape = static_cast<float>(Metres(LongCorrugTapeThEdit));
  if (height == 0 || overlap == 0 || tape == 0 || !painter_) {
    LongCorrugDCResistanceLabel->setText(QStringLiteral("0.0"));
    return;
  }
  const double perMetre = core::CorrugatedShieldDcResistance(
      Read(painter_->CableRecord, design::SheaMat), static_cast<float>(Number(LongCorrugAccFactorEdit)), height,
      overlap, tape, static_cast<float>(previous_ * InputFactor()));
  // The formula's result is per metre; with imperial units 0.001 ohm/m shows as 0.0003048 ohm/ft.
  LongCorrugDCResistanceLabel->setText(
      core::FormatNumber(core::IsMetricUnits() ? perMetre : perMetre * kMetresPerFoot, 7));
}

// Takes the diameter and resistance from the labels, so ShowDiameterOverShield and
// ShowShieldResistance must have run for the present edits; the stored values carry the rounding
// of the display.
void LongCorrugatedShieldPage::StoreCorrugatedShield() {
  if (!painter_) return;
  QVariantList& r = painter_->CableRecord;
  Write(r, design::CorrugHgt, Metres(LongCorrugHeightEdit));
  Write(r, design::TapOverlap, Metres(LongCorrugTapeOverlapEdit));
  Write(r, design::TapWidth, Metres(LongCorrugTapeWidthEdit));
  Write(r, design::TapTh, Metres(LongCorrugTapeThEdit));
  Write(r, design::AccFactor, Number(LongCorrugAccFactorEdit));
  Write(r, design::DOvlcShld, LongCorrugDiamOverLCShieldLabel->text().toDouble() * InputFactor());
  const double shown = LongCorrugDCResistanceLabel->text().toDouble();
  // The record keeps ohm per metre: a shown 0.0003048 ohm/ft goes in as 0.001.
  Write(r, design::DcResis, core::IsMetricUnits() ? shown : shown / kMetresPerFoot);
  lastStored_.clear();
  for (const QLineEdit* e : Edits()) lastStored_ += e->text() + u';';
}

void LongCorrugatedShieldPage::Apply(drawing::TGraphicCable& painter, QVariantList& entry) {
  painter_ = &painter;
  const double height = Metres(LongCorrugHeightEdit);
  Write(entry, cable_layer::Thickness, height);
  Write(entry, cable_layer::CorrugationHeight, height);
  Write(entry, cable_layer::TapeOverlap, Metres(LongCorrugTapeOverlapEdit));
  Write(entry, cable_layer::TapeWidth, Metres(LongCorrugTapeWidthEdit));
  Write(entry, cable_layer::TapeThickness, Metres(LongCorrugTapeThEdit));
  Write(entry, cable_layer::AccumulationFactor, Number(LongCorrugAccFactorEdit));
  Write(entry, cable_layer::OuterDiameter, LongCorrugDiamOverLCShieldLabel->text().toDouble() * InputFactor());
  StoreCorrugatedShield();
}

// The checks run in order: positive dimensions, accumulation factor from 1.01 to 1.99, outer
// diameter, pending Compute. The first failure focuses the control concerned and refuses.
bool LongCorrugatedShieldPage::Check() {
  const QString positive = QStringLiteral("Invalid data! Please enter a positive value.");
  for (QLineEdit* e : {LongCorrugHeightEdit, LongCorrugTapeOverlapEdit, LongCorrugTapeWidthEdit, LongCorrugTapeThEdit})
    if (!(core::IsValueGiven(e->text()) && Number(e) > 0)) return Fail(e, positive);
  if (!core::CheckFloatRange(QStringLiteral(" "), Number(LongCorrugAccFactorEdit), 1.01, 1.99)) {
    LongCorrugAccFactorEdit->setFocus();
    return false;
  }
  if (LongCorrugDiamOverLCShieldLabel->text().toDouble() <= previous_)
    return Fail(LongCorrugHeightEdit, QStringLiteral("Invalid data! The diameter over LC Shield is less than the "
                                                     "previous layer diameter. Revise LC Shield data please..."));
  // An enabled button means an edit changed since the last computation, so overlap, width and
  // labels may disagree.
  if (LongCorrugComputeButton->isEnabled())
    return Fail(LongCorrugComputeButton,
                QStringLiteral("Click the 'Compute' button to update all values concerning the LC Shield please..."));
  return true;
}

QWidget* LongCorrugatedShieldPage::EditForProperty(const QString& key) {
  if (key == QLatin1String("CORRUG_HEIGHT")) return LongCorrugHeightEdit;
  if (key == QLatin1String("TAPE_OVERLAP")) return LongCorrugTapeOverlapEdit;
  if (key == QLatin1String("TAPE_WIDTH")) return LongCorrugTapeWidthEdit;
  if (key == QLatin1String("TAPE_TH")) return LongCorrugTapeThEdit;
  return LongCorrugAccFactorEdit;
}

// An invalid entry disables OK but leaves Compute as it is; an empty edit does the same without an
// error text. The layer box is locked by each change and released by Compute.
void LongCorrugatedShieldPage::EditChanged(QLineEdit* edit) {
  if (quiet_) return;
  const bool given = core::IsValueGiven(edit->text());
  const bool valid = given && Number(edit) > 0;
  if (valid) LongCorrugComputeButton->setEnabled(true);
  host_.ShowStatus(valid || !given ? QString() : QStringLiteral("Invalid data entry! Please enter a positive value here."));
  form_.LayersCB->setEnabled(false);
  form_.OkButton->setEnabled(valid);
}

void LongCorrugatedShieldPage::TakeHints() {
  for (QLineEdit* e : Edits()) e->setToolTip(e->text());
}

void LongCorrugatedShieldPage::LongCorrugComputeButtonClick() {
  quiet_ = true;
  const float p = static_cast<float>(previous_);
  const float height = static_cast<float>(Number(LongCorrugHeightEdit));
  const float overlap = static_cast<float>(Number(LongCorrugTapeOverlapEdit));
  const float width = static_cast<float>(Number(LongCorrugTapeWidthEdit));
  const bool widthChanged = IsChanged(LongCorrugTapeWidthEdit);
  // An edited width wins: the overlap is recalculated from it, even over an overlap the user
  // typed. Otherwise a new height or overlap gives a new width. So with only the height changed,
  // the overlap stays and the width moves; with nothing changed, both stay.
  if (IsChanged(LongCorrugHeightEdit) || IsChanged(LongCorrugTapeOverlapEdit)) {
    if (widthChanged) LongCorrugTapeOverlapEdit->setText(Length(shield::TapeOverlapFromWidth(p, width, height)));
    else LongCorrugTapeWidthEdit->setText(Length(shield::TapeWidthFromOverlap(p, overlap, height)));
  } else if (widthChanged) {
    LongCorrugTapeOverlapEdit->setText(Length(shield::TapeOverlapFromWidth(p, width, height)));
  }
  ShowDiameterOverShield();
  ShowShieldResistance();
  form_.ApplyDimensions();
  // The computed texts become the new baseline; taken any earlier, IsChanged would find no change.
  TakeHints();
  LongCorrugComputeButton->setEnabled(false);
  form_.LayersCB->setEnabled(true);
  quiet_ = false;
  host_.Repaint();
}

void LongCorrugatedShieldPage::LongCorrugDefaultButtonClick() {
  quiet_ = true;
  const double f = LengthFactor();
  ShowWithHint(LongCorrugAccFactorEdit, core::FormatNumber(shield::kDefaultAccumulationFactor, 2));
  // The tooltips steer the computation at the end: -1 makes the overlap count as changed, and the
  // width's tooltip is set equal to its text, so the default overlap is kept and the width derived
  // from it.
  LongCorrugTapeOverlapEdit->setToolTip(QStringLiteral("-1"));
  LongCorrugTapeOverlapEdit->setText(Length(shield::kDefaultTapeOverlap * f));
  ShowWithHint(LongCorrugHeightEdit, Length(shield::kDefaultCorrugationHeight * f));
  ShowWithHint(LongCorrugTapeThEdit, core::FormatNumber(shield::kDefaultTapeThickness * f, TapeThicknessDecimals()));
  LongCorrugTapeWidthEdit->setToolTip(LongCorrugTapeWidthEdit->text());
  form_.OkButton->setEnabled(true);
  // Called directly, since quiet_ kept the setText calls from enabling the button; the handler
  // also clears quiet_.
  LongCorrugComputeButtonClick();
}

bool LongCorrugatedShieldPage::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Focus on an edit marks the matching property of the SHEAMAT layer in the painter. Nothing
  // happens before Fill or Apply has supplied one.
  if (edit && painter_ && event->type() == QEvent::FocusIn) {
    static const QStringList kKeys = {QStringLiteral("CORRUG_HEIGHT"), QStringLiteral("TAPE_OVERLAP"),
                                      QStringLiteral("TAPE_WIDTH"), QStringLiteral("TAPE_TH"),
                                      QStringLiteral("ACC_FACTOR")};
    painter_->SetSelectedLayer(QStringLiteral("SHEAMAT"));
    painter_->SetSelectedDimension(QString());
    painter_->SetSelectedProperty(kKeys.value(Edits().indexOf(edit)));
    painter_->SetPropertyEditing();
    painter_->ShowDetails(false);
    host_.Repaint();
  }
  // Applies a finished edit without Compute, but only while the page is visible, OK is enabled and
  // some text differs from those last stored.
  if (edit && painter_ && event->type() == QEvent::FocusOut && !quiet_ && isVisible()) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving the window is no leaving of the edit; the hints stay, so Compute still sees the change.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && form_.OkButton->isEnabled()) {
      QString texts;
      for (const QLineEdit* e : Edits()) texts += e->text() + u';';
      if (texts != lastStored_) {
        form_.ApplyDimensions();
        host_.Repaint();
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velcor::libraries
