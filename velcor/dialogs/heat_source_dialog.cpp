/*
 * Lets the user describe one external heat source and stores it in the execution window's
 * GeneralData. Showing the dialog runs FormShow, which converts the stored metres to display units
 * and keeps each filled text in the edit's tool tip as the baseline for detecting changes. Edits
 * and mode clicks then lead to GeneralEditChange, which enables OK when something differs from
 * that baseline, and OK validates before converting back and writing. SetExecutionForm has to be
 * called before the dialog is shown. The filling_ flag keeps the handlers quiet while the fields
 * are loaded.
 */
#include "velcor/dialogs/heat_source_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

// HeatTempRadioGroupClick compares the label with this text to learn which mode the label shows,
// so the label has to start with exactly this caption.
const QString kTemperatureCaption = QStringLiteral("Temperature");

QLineEdit* AddEdit(QWidget* parent, QGridLayout& grid, int row, QLabel* label, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  grid.addWidget(label, row, 0);
  grid.addWidget(edit, row, 1);
  return edit;
}

// The hint is the label's alternative caption, parked in the tool tip until a unit or mode change
// swaps it in.
QLabel* HeatSourceLabel(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setToolTip(hint);
  return label;
}

// The number of an edit already read by the checks.
double Number(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

}  // namespace

THeatSourceForm::THeatSourceForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("HeatSourceForm"));
  setWindowTitle(QStringLiteral("External Heat Source Data"));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);

  HeatTempRadioGroup = new QGroupBox(QStringLiteral("Provide heat generated or surface temperature"), this);
  HeatTempRadioGroup->setObjectName(QStringLiteral("HeatTempRadioGroup"));
  auto* radios = new QVBoxLayout(HeatTempRadioGroup);
  TemperatureRadio = new QRadioButton(QStringLiteral("Temperature-degrees C"), HeatTempRadioGroup);
  HeatRadio = new QRadioButton(QStringLiteral("Heat W/M"), HeatTempRadioGroup);
  radios->addWidget(TemperatureRadio);
  radios->addWidget(HeatRadio);
  // Temperature is the starting mode, matching the starting caption of HeatTempLabel; the caption
  // swap relies on the two agreeing.
  TemperatureRadio->setChecked(true);
  column->addWidget(HeatTempRadioGroup);

  auto* grid = new QGridLayout;
  HeatTempLabel = HeatSourceLabel(this, "HeatTempLabel", kTemperatureCaption, QStringLiteral("Heat"));
  HeatTempEdit = AddEdit(this, *grid, 0, HeatTempLabel, "HeatTempEdit");
  grid->addWidget(HeatSourceLabel(this, "XHeatLabel1", QStringLiteral("X-coordinate of centre")), 1, 0);
  XHeatLabel2 = HeatSourceLabel(this, "XHeatLabel2", QStringLiteral("of external heat source, meter"),
                      QStringLiteral(" of external heat source, feet"));
  XEdit = AddEdit(this, *grid, 2, XHeatLabel2, "XEdit");
  grid->addWidget(HeatSourceLabel(this, "YHeatLabel1", QStringLiteral("Y-coordinate of centre")), 3, 0);
  YHeatLabel2 = HeatSourceLabel(this, "YHeatLabel2", QStringLiteral("of external heat source, meter"),
                      QStringLiteral("of external heat source, feet"));
  YEdit = AddEdit(this, *grid, 4, YHeatLabel2, "YEdit");
  DiamHeatLabel = HeatSourceLabel(this, "DiamHeatLabel", QStringLiteral("Diameter of external heat source, meter"),
                        QStringLiteral("Diameter of external heat source, inch"));
  DiamEdit = AddEdit(this, *grid, 5, DiamHeatLabel, "DiamEdit");
  column->addLayout(grid);

  auto* insulation = new QGroupBox(QStringLiteral("Heat source insulation data"), this);
  auto* insulationGrid = new QGridLayout(insulation);
  HeatSourceInsulationCheckBox = new QCheckBox(QStringLiteral("Insulated"), insulation);
  HeatSourceInsulationCheckBox->setObjectName(QStringLiteral("HeatSourceInsulationCheckBox"));
  insulationGrid->addWidget(HeatSourceInsulationCheckBox, 0, 0, 1, 2);
  DiamInsulationLabel =
      HeatSourceLabel(insulation, "DiamInsulationLabel", QStringLiteral("Diameter of external heat source insulation, meter"),
            QStringLiteral("Diameter of external heat source insulation, inch"));
  DiamInsulationEdit = AddEdit(insulation, *insulationGrid, 1, DiamInsulationLabel, "DiamInsulationEdit");
  ThermalResisInsulationLabel = HeatSourceLabel(insulation, "ThermalResisInsulationLabel",
                                      QStringLiteral("Thermal resistivity of heat source insulation, C-M/W"));
  ThermalResisInsulationEdit =
      AddEdit(insulation, *insulationGrid, 2, ThermalResisInsulationLabel, "ThermalResisInsulationEdit");
  column->addWidget(insulation);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&OK"));
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);

  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); }, core::NumericKeyRule::RealsOnly);
  for (QLineEdit* edit :
       {HeatTempEdit, XEdit, YEdit, DiamEdit, DiamInsulationEdit, ThermalResisInsulationEdit}) {
    keys->Install(edit);
    // Setting a text from code also emits textChanged, so without the filling_ test every field
    // loaded by FormShow would start a comparison against half-loaded data.
    connect(edit, &QLineEdit::textChanged, this, [this] {
      if (!filling_) GeneralEditChange();
    });
  }
  // The clicked signal comes from the user and not from setChecked, which is why FormShow calls
  // the click handlers itself after setting the buttons.
  connect(TemperatureRadio, &QRadioButton::clicked, this, &THeatSourceForm::HeatTempRadioGroupClick);
  connect(HeatRadio, &QRadioButton::clicked, this, &THeatSourceForm::HeatTempRadioGroupClick);
  connect(HeatSourceInsulationCheckBox, &QCheckBox::clicked, this,
          &THeatSourceForm::HeatSourceInsulationCheckBoxClick);
  connect(OkButton, &QPushButton::clicked, this, &THeatSourceForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// HeatTempLabel is left out because its tool tip holds the caption of the other mode, not an
// imperial text.
QList<QLabel*> THeatSourceForm::ImperialLabels() const {
  return {XHeatLabel2, YHeatLabel2, DiamHeatLabel, DiamInsulationLabel};
}

// Saves the captions, swaps in the imperial ones for the duration of exec and then restores them
// by position. This depends on ImperialLabels returning the same order each time.
int THeatSourceForm::ShowModalForWindow() {
  const bool imperial = !core::IsMetricUnits();
  QStringList captions;
  for (QLabel* label : ImperialLabels()) {
    captions.append(label->text());
    if (imperial) label->setText(label->toolTip());
  }
  const int result = exec();
  for (int i = 0; i < captions.size(); ++i) ImperialLabels()[i]->setText(captions[i]);
  return result;
}

int THeatSourceForm::HeatTempIndex() const { return HeatRadio->isChecked() ? 1 : 0; }

// An index other than 1 selects temperature. The caption and the insulation controls do not follow
// until HeatTempRadioGroupClick runs.
void THeatSourceForm::SetHeatTempIndex(int index) { (index == 1 ? HeatRadio : TemperatureRadio)->setChecked(true); }

void THeatSourceForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// The tool tip gets the rounded text, not the full value, so rounding does not count as a change:
// 1.23456 with 2 decimals gives 1.23 in both places and Differs finds them equal.
void THeatSourceForm::Fill(QLineEdit* edit, double value, int decimals) {
  const QString text = QString::number(value, 'f', decimals);
  edit->setToolTip(text);
  edit->setText(text);
}

void THeatSourceForm::FormShow() {
  if (!form_) throw std::logic_error("The heat source dialog was shown without an execution window");
  const QVariantList& g = form_->GeneralData;
  const auto yes = [&g](int item) { return core::VariantFlagIs(g.value(item), QLatin1Char('Y')); };
  filling_ = true;
  // The mode is stored in separate flags for installations with and without backfill, so either
  // heat flag selects heat.
  const int mode = yes(general::HeatGeneratedNoBackfill) || yes(general::HeatGeneratedInBackfill) ? 1 : 0;
  SetHeatTempIndex(mode);
  // This is the baseline for the mode: GeneralEditChange compares with it and FormClose returns to
  // it.
  HeatTempRadioGroupTag = mode;
  HeatTempRadioGroupClick();
  const auto value = [&g](int item) { return core::ItemAsFloat(g.value(item)); };
  Fill(HeatTempEdit, value(general::HeatTemp), 2);
  // Lengths are stored in metres. The factors used here are reversed by the ones in OkButtonClick,
  // so the two sets have to be changed together.
  Fill(XEdit, value(general::XHeat) * core::MeterToFootFactor(), 7);
  Fill(YEdit, value(general::YHeat) * core::MeterToFootFactor(), 7);
  Fill(DiamEdit, value(general::HeatDiameter) * core::MeterToInchFactor(), 7);
  Fill(DiamInsulationEdit, value(general::HeatSourceInsulationDiameter) * core::MeterToInchFactor(), 7);
  Fill(ThermalResisInsulationEdit, value(general::HeatSourceInsulationResistivity), 3);
  HeatSourceInsulationCheckBox->setChecked(core::ItemAsInteger(g.value(general::HeatSourceInsulated)) == 1);
  HeatSourceInsulationCheckBoxClick();
  filling_ = false;
  // A heat source being switched on can be accepted as shown.
  OkButton->setEnabled(!yes(general::ExternalHeat));
}

void THeatSourceForm::HeatTempRadioGroupClick() {
  const bool heat = HeatTempIndex() == 1;
  // True when caption and mode disagree: heat chosen under the temperature caption, or temperature
  // under the other. Clicking the selected button again therefore swaps nothing.
  if (heat == (HeatTempLabel->text() == kTemperatureCaption)) {
    const QString caption = HeatTempLabel->text();
    // Text and tool tip trade places, so the next change of mode can swap them back.
    HeatTempLabel->setText(HeatTempLabel->toolTip());
    HeatTempLabel->setToolTip(caption);
    if (!filling_) GeneralEditChange();
  }
  // Insulation goes with a surface temperature only. Returning to temperature makes the box
  // available again but does not restore its tick.
  if (heat) HeatSourceInsulationCheckBox->setChecked(false);
  HeatSourceInsulationCheckBox->setEnabled(!heat);
  const bool insulated = HeatSourceInsulationCheckBox->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{DiamInsulationLabel, DiamInsulationEdit,
                                                    ThermalResisInsulationLabel, ThermalResisInsulationEdit})
    w->setEnabled(insulated);
}

void THeatSourceForm::HeatSourceInsulationCheckBoxClick() {
  const bool insulated = HeatSourceInsulationCheckBox->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{DiamInsulationLabel, DiamInsulationEdit,
                                                    ThermalResisInsulationLabel, ThermalResisInsulationEdit})
    w->setEnabled(insulated);
  // A click on the box enables OK at once, without comparing with the stored setting.
  if (!filling_) OkButton->setEnabled(true);
}

// Compares numbers rather than texts, so 1.5 typed over a baseline of 1.50 is no change. An empty
// entry counts as unchanged, and so does a text that is no number, after message 1030.
bool THeatSourceForm::Differs(QLineEdit* edit) const {
  const QString text = edit->text().trimmed();
  if (!core::IsTypedValueGiven(text)) return false;
  bool number = false;
  const double value = text.toDouble(&number);
  if (!number) {
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
    return false;
  }
  return value != edit->toolTip().toDouble();
}

void THeatSourceForm::GeneralEditChange() {
  OkButton->setEnabled(false);
  bool changed = HeatTempIndex() != HeatTempRadioGroupTag;
  // Differs stands before changed in the expression so that it runs for each edit. The other way
  // round, the first difference would stop later edits from being checked for invalid text.
  for (QLineEdit* edit : {HeatTempEdit, XEdit, YEdit, DiamEdit}) changed = Differs(edit) || changed;
  // The insulation edits are compared only while the box is ticked, as they are disabled
  // otherwise.
  if (HeatSourceInsulationCheckBox->isChecked()) {
    for (QLineEdit* edit : {DiamInsulationEdit, ThermalResisInsulationEdit}) changed = Differs(edit) || changed;
  }
  if (changed) OkButton->setEnabled(true);
}

// Stops at the first entry that fails. A value out of range also gets the focus; for an unreadable
// one this method leaves the focus alone.
bool THeatSourceForm::ValidateEntries() {
  const bool metric = core::IsMetricUnits();
  const QString feet = metric ? QStringLiteral("m") : platform::ui::StringTable::Text(1104);
  const QString inch = metric ? QStringLiteral("m") : platform::ui::StringTable::Text(1105);
  // The limits below are written in metres, and these factors bring them to the unit the user
  // typed in.
  const double footFactor = metric ? 1.0 : core::MeterToFootFactor();
  const double inchFactor = metric ? 1.0 : core::MeterToInchFactor();
  const auto refuse = [](QLineEdit* edit) {
    edit->setFocus();
    return false;
  };
  double heat = 0, x = 0, y = 0, diameter = 0;
  if (!core::ReadEditNumber(*HeatTempEdit, heat)) return false;
  if (!core::CheckFloatRange(QStringLiteral(" "), heat, -50.0, 500.0)) return refuse(HeatTempEdit);
  if (!core::ReadEditNumber(*XEdit, x)) return false;
  if (!core::CheckFloatRange(feet, x, -99.0 * footFactor, 99.0 * footFactor)) return refuse(XEdit);
  // The diameter is read ahead of Y because it sets the lower limit of Y.
  if (!core::ReadEditNumber(*DiamEdit, diameter)) return false;
  if (!core::CheckFloatRangeWithWarning(inch, diameter, 0.01 * inchFactor, 0.5 * inchFactor, 2.5397 * inchFactor))
    return refuse(DiamEdit);
  if (!core::ReadEditNumber(*YEdit, y)) return false;
  // Y is at least the diameter, in the unit of Y.
  if (!core::CheckFloatRange(feet, y, diameter * footFactor / inchFactor, 50.0 * footFactor)) return refuse(YEdit);
  if (!HeatSourceInsulationCheckBox->isChecked()) return true;
  double insulation = 0, resistivity = 0;
  if (!core::ReadEditNumber(*DiamInsulationEdit, insulation)) return false;
  if (!core::CheckFloatRangeWithWarning(inch, insulation, 0.01 * inchFactor, 0.5 * inchFactor, 2.5397 * inchFactor))
    return refuse(DiamInsulationEdit);
  if (!core::ReadEditNumber(*ThermalResisInsulationEdit, resistivity)) return false;
  if (!core::CheckFloatRange(QStringLiteral(" "), resistivity, 0.2, 6.0)) return refuse(ThermalResisInsulationEdit);
  // Both diameters are in the same unit and can be compared directly. Equal values are refused as
  // well, since the insulation has to reach beyond the source.
  if (insulation <= diameter) {
    platform::ui::MessageBoxRequest request;
    request.number = 1451;
    request.text = platform::ui::StringTable::Text(1451);
    platform::ui::ShowMessageBox(request);
    return refuse(DiamInsulationEdit);
  }
  return true;
}

void THeatSourceForm::OkButtonClick() {
  // Number does not report a failed conversion, so the entries have to pass validation before they
  // are read again below.
  if (!ValidateEntries()) return;
  QVariantList g = form_->GeneralData;
  const bool backfill = form_->BackfillSpeedButton->isChecked();
  const bool heat = HeatTempIndex() == 1;
  // All four flags are cleared first, so that exactly one is set afterwards. Heat with the
  // backfill button down, for example, leaves only HeatGeneratedInBackfill at yes.
  for (const TextItem item : {general::SurfaceTemperatureNoBackfill, general::HeatGeneratedNoBackfill,
                              general::SurfaceTemperatureInBackfill, general::HeatGeneratedInBackfill})
    g[item] = kFlagNo;
  if (heat) {
    g[backfill ? general::HeatGeneratedInBackfill : general::HeatGeneratedNoBackfill] = kFlagYes;
  } else {
    g[backfill ? general::SurfaceTemperatureInBackfill : general::SurfaceTemperatureNoBackfill] = kFlagYes;
  }
  Write(g, general::HeatTemp, Number(HeatTempEdit));
  // Converts back to metres, the unit FormShow expects to find.
  Write(g, general::XHeat, Number(XEdit) * core::FootToMeterFactor());
  Write(g, general::YHeat, Number(YEdit) * core::FootToMeterFactor());
  Write(g, general::HeatDiameter, Number(DiamEdit) * core::InchToMeterFactor());
  Write(g, general::HeatSourceInsulated, HeatSourceInsulationCheckBox->isChecked() ? 1 : 0);
  Write(g, general::HeatSourceInsulationDiameter, Number(DiamInsulationEdit) * core::InchToMeterFactor());
  Write(g, general::HeatSourceInsulationResistivity, Number(ThermalResisInsulationEdit));
  form_->GeneralData = g;
  form_->SetModified();
  accept();
}

// Cancel and the Escape key both arrive here through reject, so the mode is put back whichever way
// the dialog is abandoned. An accepted dialog keeps its mode.
void THeatSourceForm::done(int result) {
  if (result == QDialog::Rejected) FormClose();
  QDialog::done(result);
}

// Resets the radio button alone. The caption catches up at the next showing, when FormShow calls
// the click handler.
void THeatSourceForm::FormClose() { SetHeatTempIndex(HeatTempRadioGroupTag); }

}  // namespace velcor::dialogs
