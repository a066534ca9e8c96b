/*
 * Carries one event's simulation settings between the object's fields and three registry groups
 * beneath that event's key. Loading makes the keys, then fills each field from its stored value or
 * a default; saving writes the fields back as they stand, with no range check. The two directions
 * are tied together by the group names and value names alone, so both must be changed together. A
 * caller loads an event before editing and saves under the same event id, since the object does
 * not remember which event it holds.
 */
#include "velcor/network/dynamic_rating_settings.h"

#include "platform/os/registry.h"
#include "velcor/core/record_layout.h"
#include "velcor/network/registry_setting_key.h"

namespace velcor::network {
namespace {

const std::string kPrototypeKey = "Software\\Quom\\Lumera\\Tavoro prototype data";
const char* const kGeneralGroup = "Tavoro general data";
const char* const kExtendedGroup = "Extended time simulation data";
const char* const kTransientGroup = "Tavoro transient simulation data";

std::string GroupKey(const std::string& eventKey, const char* group) { return eventKey + '\\' + group; }

// Gives a network default as the text that ReadNumber takes. Fifteen significant digits keep
// binary noise out, so 0.1 becomes "0.1". A row too short to hold the item gives "0", so an empty
// row starts both Ambient and NativeSoil at 0.
QString DefaultText(const QVariantList& defaults, RealItem item) {
  return item < defaults.size() ? QString::number(Read(defaults, item), 'g', 15) : QStringLiteral("0");
}

}  // namespace

// The width of 2 is a minimum and the hour is not checked: 12 gives "12h00" and 100 would give
// "100h00".
QString EventTimeText(int hour) { return QStringLiteral("%1h00").arg(hour, 2, 10, QLatin1Char('0')); }

// Returns the path, not an open handle, so the caller has nothing to close; event 12 ends in
// "\Event 12".
std::string TTavoroPrototypeData::OpenEventKey(platform::os::Registry& registry, int eventId) {
  const std::string key = kPrototypeKey + "\\Event " + std::to_string(eventId);
  registry.CreateKey(key);
  return key;
}

void TTavoroPrototypeData::LoadFromRegistry(int eventId) {
  platform::os::Registry registry;
  const std::string eventKey = OpenEventKey(registry, eventId);

  registry.CreateKey(GroupKey(eventKey, kGeneralGroup));
  const RegistrySettingKey general(registry, GroupKey(eventKey, kGeneralGroup));
  PostMortem = general.ReadInteger("Post Mortem", "1");
  // These two defaults come from the network row, not from literals. The row is held by reference:
  // it must outlive this object, and a change to it shows at the next load.
  Ambient = general.ReadNumber("Ambient", DefaultText(networkDefaults_, network_default::Ambient));
  NativeSoil = general.ReadNumber("Native soil", DefaultText(networkDefaults_, network_default::NativeSoil));

  registry.CreateKey(GroupKey(eventKey, kExtendedGroup));
  const RegistrySettingKey extended(registry, GroupKey(eventKey, kExtendedGroup));
  // The literal defaults here repeat the field initialisers in the class, so a new object and a
  // first load agree; change both together.
  ThermalSolveOption = extended.ReadInteger("Thermal solve option", "0");
  PnfFactor = extended.ReadNumber("PNF Factor", QStringLiteral("1.0"));
  ExtendedComponentType = extended.ReadInteger("Component type", "1");
  // Index and text are stored as separate values and neither is derived from the other here, so a
  // caller changing the event time must set both.
  EventTimeIndex = extended.ReadInteger("Event time index", "0");
  EventTime = extended.Read("Event time", QStringLiteral("00h00"));
  ExtendedRangeTimeFrom = extended.ReadNumber("Range time from", QStringLiteral("24.0"));
  ExtendedRangeTimeTo = extended.ReadNumber("Range time to", QStringLiteral("48.0"));
  ExtendedResolutionHours = extended.ReadNumber("Resolution hours", QStringLiteral("1.0"));

  registry.CreateKey(GroupKey(eventKey, kTransientGroup));
  const RegistrySettingKey transient(registry, GroupKey(eventKey, kTransientGroup));
  // The value names repeat those of the extended group; the group key alone keeps the two ranges
  // apart.
  TavoroComponentType = transient.ReadInteger("Component type", "1");
  TavoroRangeTimeFrom = transient.ReadNumber("Range time from", QStringLiteral("0.0"));
  TavoroRangeTimeTo = transient.ReadNumber("Range time to", QStringLiteral("24.0"));
  TavoroResolutionHours = transient.ReadNumber("Resolution hours", QStringLiteral("1.0"));
}

// A value name changed here but not in LoadFromRegistry would make the next load fall back to its
// default without any error.
void TTavoroPrototypeData::SaveToRegistry(int eventId) const {
  platform::os::Registry registry;
  const std::string eventKey = OpenEventKey(registry, eventId);

  const RegistrySettingKey general(registry, GroupKey(eventKey, kGeneralGroup));
  general.WriteInteger("Post Mortem", PostMortem);
  general.WriteNumber("Ambient", Ambient);
  general.WriteNumber("Native soil", NativeSoil);

  const RegistrySettingKey extended(registry, GroupKey(eventKey, kExtendedGroup));
  extended.WriteInteger("Thermal solve option", ThermalSolveOption);
  extended.WriteInteger("Event time index", EventTimeIndex);
  extended.WriteInteger("Component type", ExtendedComponentType);
  extended.WriteNumber("PNF Factor", PnfFactor);
  extended.WriteNumber("Range time from", ExtendedRangeTimeFrom);
  extended.WriteNumber("Range time to", ExtendedRangeTimeTo);
  extended.WriteNumber("Resolution hours", ExtendedResolutionHours);
  extended.Write("Event time", EventTime);

  const RegistrySettingKey transient(registry, GroupKey(eventKey, kTransientGroup));
  transient.WriteInteger("Component type", TavoroComponentType);
  transient.WriteNumber("Range time from", TavoroRangeTimeFrom);
  transient.WriteNumber("Range time to", TavoroRangeTimeTo);
  transient.WriteNumber("Resolution hours", TavoroResolutionHours);
}

}  // namespace velcor::network
