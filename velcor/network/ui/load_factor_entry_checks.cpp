/*
 * Checks the numbers typed for the network defaults before a form accepts them.
 * CheckDefaultsEntries walks a fixed table that ties an entry to its sheet, its name and its
 * check, and stops at the first refusal. The two factor checks are plain functions, while the
 * others are lambdas that borrow the caller's range checker for the length of the call.
 */
#include "velcor/network/ui/load_factor_entry_checks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QString>
#include <functional>

#include "platform/ui/field_named_messages.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/dialogs/general_data_range_checks.h"

namespace velcor::network {

// Zero is refused and 1 is accepted: 0.85 and 1.0 pass, 0 and 1.2 bring the message. Text that
// gives no number is refused before the range is looked at.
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
  using Check = std::function<bool(QLineEdit&)>;
  const struct {
    QLineEdit* edit;
    QWidget* sheet;
    const char* name;
    Check check;
  } entries[] = {
      {e.Ambient, e.GeneralSheet, "Ambient temperature",
       [&checks](QLineEdit& edit) { return checks.CheckAmbientTemperature(edit); }},
      {e.NativeSoil, e.GeneralSheet, "Native soil thermal resistivity",
       [&checks](QLineEdit& edit) { return checks.CheckNativeSoilResistivity(edit); }},
      {e.PrimaryLoadFromTable->isChecked() ? nullptr : e.PrimaryLoadFactor, e.SpecificSheet,
       "Primary circuits daily load factor", LoadFactorAccepted},
      {e.SecondaryLoadFactor, e.SpecificSheet, "Secondary circuits daily load factor", LoadFactorAccepted},
      {e.DuctbankXCentre, e.DuctbankSheet, "Duct bank X centre",
       [&checks](QLineEdit& edit) { return checks.CheckDuctbankXCentre(edit); }},
      {e.DuctbankDepth, e.DuctbankSheet, "Duct bank depth",
       [&checks](QLineEdit& edit) { return checks.CheckDuctbankDepth(edit); }},
      {e.DuctbankResistivity, e.DuctbankSheet, "Duct bank thermal resistivity",
       [&checks](QLineEdit& edit) { return checks.CheckDuctbankResistivity(edit); }},
      {e.PrimaryLossFromTable->isChecked() ? nullptr : e.PrimaryLossFactor, e.SpecificSheet,
       "Primary circuits loss factor constant", AlosAccepted},
      {e.SecondaryLossFactor, e.SpecificSheet, "Secondary circuits loss factor constant", AlosAccepted},
  };
  for (const auto& entry : entries) {
    // A null entry is skipped. The table above puts null for a primary factor whose "from table"
    // box is ticked, since its typed number is then not used.
    if (!entry.edit || (e.Wanted && !e.Wanted(*entry.edit))) continue;
    // The tab text may hold a mnemonic mark and outer blanks, which would look odd inside a
    // message.
    const QString sheet = e.Pages->tabText(e.Pages->indexOf(entry.sheet)).remove(u'&').trimmed();
    bool accepted = false;
    {
      // The check's message then says which entry of which page it refuses.
      const platform::ui::FieldNamedMessages named(QLatin1String(entry.name) + QStringLiteral(" (page \"") + sheet +
                                                   QStringLiteral("\")"));
      // The check has to run while `named` is alive, hence the inner block.
      accepted = entry.check(*entry.edit);
    }
    if (accepted) continue;
    // The sheet comes forward first because an entry on a hidden page can't take the focus.
    e.Pages->setCurrentWidget(entry.sheet);
    entry.edit->setFocus();
    return false;
  }
  return true;
}

}  // namespace velcor::network
