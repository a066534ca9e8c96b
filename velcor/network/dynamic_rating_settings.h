#pragma once
// The settings of one dynamic-rating event's simulation, kept per event in
// the current user's registry under "Software\Quom\Lumera\Tavoro prototype
// data\Event <id>" in three groups (general, extended-time, final transient).
// The navigator holds one object for the loaded event.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <string>

namespace platform::os {
class Registry;
}

namespace velcor::network {

// "07h00" for hour 7.
QString EventTimeText(int hour);

class TTavoroPrototypeData {
 public:
  // The ambient and soil defaults are items 1 and 2 of the network default
  // row, read when the settings are loaded.
  explicit TTavoroPrototypeData(const QVariantList& networkDefaults) : networkDefaults_(networkDefaults) {}

  // Every setting of the event, a missing or unreadable one at its default;
  // the keys are made on the way.
  void LoadFromRegistry(int eventId);
  void SaveToRegistry(int eventId) const;
  // The event's key, made when missing.
  static std::string OpenEventKey(platform::os::Registry& registry, int eventId);

  int GetPostMortem() const { return PostMortem; }
  void SetPostMortem(int v) { PostMortem = v; }
  int GetThermalSolveOption() const { return ThermalSolveOption; }
  void SetThermalSolveOption(int v) { ThermalSolveOption = v; }
  double GetAmbient() const { return Ambient; }
  void SetAmbient(double v) { Ambient = v; }
  double GetNativeSoil() const { return NativeSoil; }
  void SetNativeSoil(double v) { NativeSoil = v; }
  double GetPnfFactor() const { return PnfFactor; }
  void SetPnfFactor(double v) { PnfFactor = v; }
  int GetExtendedComponentType() const { return ExtendedComponentType; }
  void SetExtendedComponentType(int v) { ExtendedComponentType = v; }
  int GetEventTimeIndex() const { return EventTimeIndex; }
  void SetEventTimeIndex(int v) { EventTimeIndex = v; }
  QString GetEventTime() const { return EventTime; }
  void SetEventTime(const QString& v) { EventTime = v; }
  double GetExtendedRangeTimeFrom() const { return ExtendedRangeTimeFrom; }
  void SetExtendedRangeTimeFrom(double v) { ExtendedRangeTimeFrom = v; }
  double GetExtendedRangeTimeTo() const { return ExtendedRangeTimeTo; }
  void SetExtendedRangeTimeTo(double v) { ExtendedRangeTimeTo = v; }
  double GetExtendedResolutionHours() const { return ExtendedResolutionHours; }
  void SetExtendedResolutionHours(double v) { ExtendedResolutionHours = v; }
  int GetTavoroComponentType() const { return TavoroComponentType; }
  void SetTavoroComponentType(int v) { TavoroComponentType = v; }
  double GetTavoroRangeTimeFrom() const { return TavoroRangeTimeFrom; }
  void SetTavoroRangeTimeFrom(double v) { TavoroRangeTimeFrom = v; }
  double GetTavoroRangeTimeTo() const { return TavoroRangeTimeTo; }
  void SetTavoroRangeTimeTo(double v) { TavoroRangeTimeTo = v; }
  double GetTavoroResolutionHours() const { return TavoroResolutionHours; }
  void SetTavoroResolutionHours(double v) { TavoroResolutionHours = v; }

 private:
  const QVariantList& networkDefaults_;
  int PostMortem = 1;
  int ThermalSolveOption = 0;
  double Ambient = 0.0;
  double NativeSoil = 0.0;
  double PnfFactor = 1.0;
  int ExtendedComponentType = 1;
  int EventTimeIndex = 0;
  QString EventTime = QStringLiteral("00h00");
  double ExtendedRangeTimeFrom = 24.0;
  double ExtendedRangeTimeTo = 48.0;
  double ExtendedResolutionHours = 1.0;
  int TavoroComponentType = 1;
  double TavoroRangeTimeFrom = 0.0;
  double TavoroRangeTimeTo = 24.0;
  double TavoroResolutionHours = 1.0;
};

}  // namespace velcor::network
