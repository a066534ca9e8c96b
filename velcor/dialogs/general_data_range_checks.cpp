/*
 * Decides whether the text of an edit is an acceptable value for one quantity of the installation.
 * Most checks go through CheckRange, which converts the text and, if that succeeds, compares the
 * number with fixed limits. Length limits are written in metres and scaled at each check, while
 * the unit text is stored and follows a change of units only after SetLengthUnitText.
 * SetCheckedControls has to come before the depth, solar and critical-temperature checks, which
 * use the stored pointers without testing them for null.
 */
#include "velcor/dialogs/general_data_range_checks.h"

#include <QCheckBox>
#include <QLineEdit>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/general_data_format.h"

namespace velcor::dialogs {
namespace {

const QString kPlainRange = QStringLiteral(" ");

// A text that cannot be read ends the check before any limit is compared.
bool CheckRange(QLineEdit& edit, const QString& units, double minimum, double maximum) {
  double value = 0;
  if (!core::ReadEditNumber(edit, value)) return false;
  return core::CheckFloatRange(units, value, minimum, maximum);
}

double F() { return core::MeterToFootFactor(); }

}  // namespace

void GeneralDataRangeChecks::SetLengthUnitText() {
  lengthUnit_ = core::IsMetricUnits() ? QStringLiteral("m") : platform::ui::StringTable::Text(1104);
}

void GeneralDataRangeChecks::SetCheckedControls(QLineEdit* height, QLineEdit* ambient, QCheckBox* shaded) {
  height_ = height;
  ambient_ = ambient;
  shaded_ = shaded;
}

// The one check that reads a whole number; the others accept decimals.
bool GeneralDataRangeChecks::CheckAirAmbientTemperature(QLineEdit& edit) {
  int value = 0;
  if (!core::ReadEditInteger(edit, value)) return false;
  return core::CheckIntegerRange(value, -20, 100);
}

bool GeneralDataRangeChecks::CheckAmbientTemperature(QLineEdit& edit) { return CheckRange(edit, kPlainRange, -50, 100); }

bool GeneralDataRangeChecks::CheckNativeSoilResistivity(QLineEdit& edit) { return CheckRange(edit, kPlainRange, 0.2, 12); }

bool GeneralDataRangeChecks::CheckDrySoilResistivity(QLineEdit& edit) { return CheckRange(edit, kPlainRange, 0.2, 6); }

bool GeneralDataRangeChecks::CheckDuctbankHeight(QLineEdit& edit) { return CheckRange(edit, lengthUnit_, 0.1 * F(), 5 * F()); }

bool GeneralDataRangeChecks::CheckDuctbankWidth(QLineEdit& edit) { return CheckRange(edit, lengthUnit_, 0.1 * F(), 12 * F()); }

bool GeneralDataRangeChecks::CheckDuctbankXCentre(QLineEdit& edit) { return CheckRange(edit, lengthUnit_, -99 * F(), 99 * F()); }

bool GeneralDataRangeChecks::CheckDuctbankDepth(QLineEdit& edit) {
  // With a factor of 1 and a height of 2, type 1 gives a minimum of 0.1 + 2 / 2 = 1.1 and type 2
  // gives 0.01 + 1 = 1.01. Other types use 0.01 alone.
  double minimum = (installationType_ == 1 ? 0.1 : 0.01) * F();
  if (installationType_ == 1 || installationType_ == 2) {
    // The centre lies at least half the box below the lowest top.
    double height = 0;
    // Without a readable height there is no minimum, so the depth is refused too. The height is in
    // the displayed unit already and is not scaled.
    if (!core::ReadEditNumber(*height_, height)) return false;
    minimum += height / 2;
  }
  return CheckRange(edit, lengthUnit_, minimum, 50 * F());
}

bool GeneralDataRangeChecks::CheckDuctbankResistivity(QLineEdit& edit) { return CheckRange(edit, kPlainRange, 0.2, 40); }

bool GeneralDataRangeChecks::CheckSolarRadiation(QLineEdit& edit) {
  const double g = SolarFactor();
  if (shaded_->isChecked()) return CheckRange(edit, kPlainRange, 1 * g, 1500 * g);
  double value = 0;
  if (!core::ReadEditNumber(edit, value)) return false;
  // In the unshaded case a low value brings up a message but is still accepted. With g = 1, 300
  // passes after message 1455, while 1600 goes on to the range check.
  if (value < 500 * g) {
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok, 1455);
    return true;
  }
  return core::CheckFloatRange(kPlainRange, value, 500 * g, 1500 * g);
}

bool GeneralDataRangeChecks::CheckAbsorptionCoefficient(QLineEdit& edit) { return CheckRange(edit, kPlainRange, 0.01, 1); }

bool GeneralDataRangeChecks::CheckCriticalSoilTemperature(QLineEdit& edit) {
  // The field is optional, so an empty entry passes without the ambient temperature being read.
  if (!core::IsValueGiven(edit.text().trimmed())) return true;
  double value = 0;
  double ambient = 0;
  if (!core::ReadEditNumber(edit, value) || !core::ReadEditNumber(*ambient_, ambient)) return false;
  // Both bounds are exclusive: with an ambient of 20, the values 20 and 90 are refused and 20.5 is
  // accepted.
  if (value > ambient && value < 90) return true;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1213);
  return false;
}

}  // namespace velcor::dialogs
