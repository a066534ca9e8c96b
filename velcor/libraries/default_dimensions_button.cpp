// The cable design window's "&Defaults for dimensions" button and its option.
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "platform/xbase/table.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/program_folder.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/default_dimensions.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/program_folder_tables.h"

namespace velcor::libraries {
namespace {

void ShowError(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
}

// Items the window itself rewrites on a repaint.
bool DiffersFromSnapshot(const QVariantList& record, const QVariantList& snapshot) {
  // Records of different length count as changed, which also keeps the shared index below valid
  // for both lists.
  if (record.size() != snapshot.size()) return true;
  for (int i = 0; i < record.size(); ++i) {
    if (i == design::PipConfi || i == design::ConSpac || i == design::RadCirc) continue;
    if (record[i] != snapshot[i]) return true;
  }
  return false;
}

}  // namespace

// Throws when there is no engine or no table, so callers can use the reference without a check.
tables::TDBBaseTableDefaultCableDim& ProgramDefaultDimensionTables::Rules() {
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  if (!engine || !engine->DefaultCableDim) throw std::logic_error("No DEFTAB table for the default dimensions");
  return *engine->DefaultCableDim;
}

tables::TDBBaseTableSizeDef& ProgramDefaultDimensionTables::Sizes(int install) {
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  tables::TDBBaseTableSizeDef* sizes = nullptr;
  // The casts bring the three table types to their common base, which the conditional expression
  // needs. Any kind other than 1 and 2 uses the extruded table.
  if (engine) sizes = install == 1 ? static_cast<tables::TDBBaseTableSizeDef*>(engine->PipeDef)
                      : install == 2 ? static_cast<tables::TDBBaseTableSizeDef*>(engine->LpofDef)
                                     : static_cast<tables::TDBBaseTableSizeDef*>(engine->ExtrudedDef);
  if (!sizes) throw std::logic_error("No conductor table for the default dimensions");
  return *sizes;
}

QString ProgramDefaultDimensionTables::RuleFolder() { return core::ProgramFolder(); }

// Loads the rule file of the cable kind into the rule table, runs the default steps on the
// painter's record and remembers the outcome, so that the button stays off until the cable is
// edited.
void TCableForm::DefaultDimensionsButtonClick() {
  DefaultDimensionTables& source = *DefaultDimensionTablesService();
  QVariantList& record = Painter.CableRecord;
  const int install = Read(record, design::Install);
  tables::TDBBaseTableDefaultCableDim& rules = source.Rules();
  // The table may still be open from elsewhere, so it is closed before the mode changes. Emptying
  // it keeps rules of another cable kind out of the lookups.
  if (rules.Active()) rules.Close();
  rules.SetExclusive(true);
  rules.Open();
  rules.DeleteAll();
  const QString ruleFile = source.RuleFolder() + DefaultRuleFileName(install);
  // A failed import ends here, before any step has run, so the cable record is unchanged.
  if (!rules.ImportTextFile(ruleFile, static_cast<int>(platform::xbase::TextFormat::Delimited), QString())) {
    rules.Close();
    ShowError(QStringLiteral("Cannot read the rule file ") + ruleFile + QStringLiteral("."));
    return;
  }
  rules.First();
  tables::TDBBaseTableSizeDef& sizes = source.Sizes(install);
  // Remembers whether the size table was opened here; one that was already open is left open at
  // the end.
  const bool openedSizes = !sizes.Active();
  if (openedSizes) {
    sizes.SetExclusive(false);
    sizes.Open();
  }
  DefaultCableDimensions defaults(record, rules, [](const QString& text) { ShowError(text); });
  defaults.Apply(sizes, Painter.HasArmourWires());
  if (openedSizes) sizes.Close();
  rules.Close();
  rules.SetExclusive(false);
  // record refers to the painter's own list, so a separate list object is passed rather than the
  // member itself.
  Painter.SetCableRecord(QVariantList(record));
  DefaultsApplied = true;
  // Taken after SetCableRecord, so the comparison starts from the record as the painter now holds
  // it.
  DefaultsSnapshot = Painter.CableRecord;
  FormPaint();
}

void TCableForm::OptionsClick() {
  // A record that is too short counts as kind 0, which leaves the decision to the edit and results
  // modes.
  const int install =
      Painter.CableRecord.size() < kCableRecordSize ? 0 : Read(Painter.CableRecord, design::Install);
  const bool available = install != 5 && install != 6 && !EditCableMode && !Painter.IsResultsMode();
  // Unticked as well as disabled, because DefaultsButtonConditionsHold reads the tick and not the
  // enabled state.
  if (!available) UseDefaultsForDimensions->setChecked(false);
  UseDefaultsForDimensions->setEnabled(available);
}

void TCableForm::UseDefaultsForDimensionsClick() {
  DefaultDimensionsButton->setVisible(UseDefaultsForDimensions->isChecked());
  DefaultDimensionsButton->setEnabled(CanApplyDefaults());
}

// Undefined layers block the button because the steps choose their rules by the layers.
// DefaultsApplied blocks a second run on an unchanged record.
bool TCableForm::CanApplyDefaults() const {
  return DefaultsButtonConditionsHold() && Painter.GetUndefinedLayerCount() == 0 && !DefaultsApplied;
}

bool TCableForm::DefaultsButtonConditionsHold() const {
  return !EditCableMode && UseDefaultsForDimensions->isChecked() &&
         (OneCoreSpeedButton->isChecked() || ThreeCoreSpeedButton->isChecked());
}

void TCableForm::RefreshDefaultsButton() {
  if (Painter.CableRecord.size() < kCableRecordSize) return;  // no cable loaded
  const int install = Read(Painter.CableRecord, design::Install);
  // A real edit after the defaults, such as another voltage, makes them available again, while a
  // change in the skipped items alone does not. This comes before the button is updated because
  // CanApplyDefaults reads the flag.
  if (DefaultsApplied && install != 5 && install != 6 && DiffersFromSnapshot(Painter.CableRecord, DefaultsSnapshot))
    DefaultsApplied = false;
  // When the basic conditions fail the button keeps its present state; otherwise it follows the
  // undefined layers and the flag.
  if (DefaultsButtonConditionsHold()) DefaultDimensionsButton->setEnabled(CanApplyDefaults());
}

}  // namespace velcor::libraries
