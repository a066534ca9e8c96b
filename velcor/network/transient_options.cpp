/*
 * Moves the settings of two transient options between the object's fields and the registry, with
 * one key per option, and builds the parameter texts from those fields. The texts and the job
 * options read the fields, not the registry, so a load or the setters must come first. JobOptions
 * calls both text builders and adds the force-to-solve flags.
 */
#include "velcor/network/transient_options.h"

#include <string>

#include "platform/os/registry.h"
#include "velcor/core/number_format.h"
#include "velcor/network/registry_setting_key.h"

namespace velcor::network {
namespace {

const std::string kOption1Key = "Software\\Quom\\Lumera\\Transient Data\\Option 1";
const std::string kOption6Key = "Software\\Quom\\Lumera\\Transient Data\\Option 6";
// Applies to the parameter texts alone; WriteNumber is given the unrounded double.
constexpr int kTimeDecimals = 2;
using OptionKey = RegistrySettingKey;

}  // namespace

void TTransientDataForLumera::LoadFromRegistry() {
  platform::os::Registry registry;
  registry.CreateKey(kOption1Key);
  const OptionKey option1(registry, kOption1Key);
  Option1Checked = option1.ReadBoolean("Checked", "0");
  // The default passed here differs from the field's initial value: a new object holds 0, but a
  // load with nothing stored gives 1.
  Option1ComponentType = option1.ReadInteger("Component type", "1");
  Option1TimeRequired = option1.ReadNumber("Time required", QStringLiteral("1.0"));
  Option1ForceSolve = option1.ReadBoolean("Force To Solve", "0");

  registry.CreateKey(kOption6Key);
  const OptionKey option6(registry, kOption6Key);
  Option6ComponentType = option6.ReadInteger("Component type", "1");
  Option6Checked = option6.ReadBoolean("Checked", "0");
  Option6RangeTimeFrom = option6.ReadNumber("Range time from", QStringLiteral("1.0"));
  Option6RangeTimeTo = option6.ReadNumber("Range time to", QStringLiteral("5.0"));
  Option6ResolutionHours = option6.ReadNumber("Resolution hours", QStringLiteral("1.0"));
  Option6ForceSolve = option6.ReadBoolean("Force To Solve", "0");
}

// The value names must match those in LoadFromRegistry letter for letter, or a saved setting would
// come back as its default.
void TTransientDataForLumera::SaveToRegistry() const {
  platform::os::Registry registry;
  const OptionKey option1(registry, kOption1Key);
  option1.WriteBoolean("Checked", Option1Checked);
  option1.WriteInteger("Component type", Option1ComponentType);
  option1.WriteNumber("Time required", Option1TimeRequired);
  option1.WriteBoolean("Force To Solve", Option1ForceSolve);

  const OptionKey option6(registry, kOption6Key);
  option6.WriteInteger("Component type", Option6ComponentType);
  option6.WriteBoolean("Checked", Option6Checked);
  option6.WriteNumber("Range time from", Option6RangeTimeFrom);
  option6.WriteNumber("Range time to", Option6RangeTimeTo);
  option6.WriteNumber("Resolution hours", Option6ResolutionHours);
  option6.WriteBoolean("Force To Solve", Option6ForceSolve);
}

void TTransientDataForLumera::GetOption1InputParam(QString& text) const {
  text = QString::number(Option1ComponentType) + u',' + core::FormatNumber(Option1TimeRequired, kTimeDecimals);
}

// Both options are filled whether or not they are checked, and the Checked flags are not carried,
// so a caller that needs them must read them separately.
TTransientJobOptions TTransientDataForLumera::JobOptions() const {
  TTransientJobOptions job;
  GetOption1InputParam(job.Option1InputParam);
  job.Option1ForceSolve = Option1ForceSolve;
  GetOption6InputParam(job.Option6InputParam);
  job.Option6ForceSolve = Option6ForceSolve;
  return job;
}

// The fields are told apart by position alone, so their order must stay as it is.
void TTransientDataForLumera::GetOption6InputParam(QString& text) const {
  text = QString::number(Option6ComponentType) + u',' + core::FormatNumber(Option6RangeTimeFrom, kTimeDecimals) +
         u',' + core::FormatNumber(Option6RangeTimeTo, kTimeDecimals) + u',' +
         core::FormatNumber(Option6ResolutionHours, kTimeDecimals);
}

}  // namespace velcor::network
