#include "velcor/network/ui/load_factor_entry_checks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QString>

#include "platform/ui/message_service.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/dialogs/general_data_range_checks.h"

namespace velcor::network {

bool LoadFactorAccepted(QLineEdit& edit) {
  double value = 0;
  if (!core::ReadEditNumber(edit, value)) return false;
  if (value > 0.0 && value <= 1.0) return true;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1346);
  return false;
}

bool AlosAccepted(QLineEdit& edit) {
  double value = 0;
  if (!core::ReadEditNumber(edit, value)) return false;
  return core::CheckFloatRange(QStringLiteral(" "), value, 0.0, 1.0);
}

bool CheckDefaultsEntries(dialogs::GeneralDataRangeChecks& checks, const DefaultsEntries& e) {
  const auto fail = [&e](QWidget* sheet, QLineEdit* edit) {
    e.Pages->setCurrentWidget(sheet);
    edit->setFocus();
    return false;
  };
  if (!checks.CheckAmbientTemperature(*e.Ambient)) return fail(e.GeneralSheet, e.Ambient);
  if (!checks.CheckNativeSoilResistivity(*e.NativeSoil)) return fail(e.GeneralSheet, e.NativeSoil);
  if (!e.PrimaryLoadFromTable->isChecked() && !LoadFactorAccepted(*e.PrimaryLoadFactor))
    return fail(e.SpecificSheet, e.PrimaryLoadFactor);
  if (!LoadFactorAccepted(*e.SecondaryLoadFactor)) return fail(e.SpecificSheet, e.SecondaryLoadFactor);
  if (!checks.CheckDuctbankXCentre(*e.DuctbankXCentre)) return fail(e.DuctbankSheet, e.DuctbankXCentre);
  if (!checks.CheckDuctbankDepth(*e.DuctbankDepth)) return fail(e.DuctbankSheet, e.DuctbankDepth);
  if (!checks.CheckDuctbankResistivity(*e.DuctbankResistivity)) return fail(e.DuctbankSheet, e.DuctbankResistivity);
  if (!e.PrimaryLossFromTable->isChecked() && !AlosAccepted(*e.PrimaryLossFactor))
    return fail(e.SpecificSheet, e.PrimaryLossFactor);
  if (!AlosAccepted(*e.SecondaryLossFactor)) return fail(e.SpecificSheet, e.SecondaryLossFactor);
  return true;
}

}  // namespace velcor::network
