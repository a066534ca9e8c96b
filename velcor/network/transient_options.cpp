#include "velcor/network/transient_options.h"

#include <string>

#include "platform/os/registry.h"
#include "velcor/core/number_format.h"

namespace velcor::network {
namespace {

const std::string kOption1Key = "Software\\Quom\\Lumera\\Transient Data\\Option 1";
const std::string kOption6Key = "Software\\Quom\\Lumera\\Transient Data\\Option 6";
constexpr int kTimeDecimals = 2;

// One option's key; every setting is a subkey whose default value holds it.
class OptionKey {
 public:
  OptionKey(platform::os::Registry& registry, const std::string& key) : registry_(registry), key_(key) {}

  QString Read(const char* setting, const char* defaultText) const {
    const auto text = registry_.ReadString(key_ + '\\' + setting, "");
    return text ? QString::fromStdString(*text) : QString::fromLatin1(defaultText);
  }
  bool ReadBoolean(const char* setting, const char* defaultText) const {
    return Read(setting, defaultText) == QLatin1String("1");
  }
  // A text that is not a number reads as the default, so one bad setting
  // cannot stop the rest from loading.
  double ReadTime(const char* setting, const char* defaultText) const {
    bool ok = false;
    const double value = Read(setting, defaultText).trimmed().toDouble(&ok);
    return ok ? value : QString::fromLatin1(defaultText).toDouble();
  }
  int ReadInteger(const char* setting, const char* defaultText) const {
    bool ok = false;
    const int value = Read(setting, defaultText).trimmed().toInt(&ok);
    return ok ? value : QString::fromLatin1(defaultText).toInt();
  }

  void Write(const char* setting, const QString& text) const {
    registry_.WriteString(key_ + '\\' + setting, "", text.toStdString());
  }
  void WriteBoolean(const char* setting, bool value) const { Write(setting, value ? "1" : "0"); }
  void WriteTime(const char* setting, double value) const { Write(setting, core::FormatNumber(value, kTimeDecimals)); }
  void WriteInteger(const char* setting, int value) const { Write(setting, QString::number(value)); }

 private:
  platform::os::Registry& registry_;
  std::string key_;
};

}  // namespace

void TTransientDataForLumera::LoadFromRegistry() {
  platform::os::Registry registry;
  registry.CreateKey(kOption1Key);
  const OptionKey option1(registry, kOption1Key);
  Option1Checked = option1.ReadBoolean("Checked", "0");
  Option1ComponentType = option1.ReadInteger("Component type", "1");
  Option1TimeRequired = option1.ReadTime("Time required", "1.0");
  Option1ForceSolve = option1.ReadBoolean("Force To Solve", "0");

  registry.CreateKey(kOption6Key);
  const OptionKey option6(registry, kOption6Key);
  Option6ComponentType = option6.ReadInteger("Component type", "1");
  Option6Checked = option6.ReadBoolean("Checked", "0");
  Option6RangeTimeFrom = option6.ReadTime("Range time from", "1.0");
  Option6RangeTimeTo = option6.ReadTime("Range time to", "5.0");
  Option6ResolutionHours = option6.ReadTime("Resolution hours", "1.0");
  Option6ForceSolve = option6.ReadBoolean("Force To Solve", "0");
}

void TTransientDataForLumera::SaveToRegistry() const {
  platform::os::Registry registry;
  const OptionKey option1(registry, kOption1Key);
  option1.WriteBoolean("Checked", Option1Checked);
  option1.WriteInteger("Component type", Option1ComponentType);
  option1.WriteTime("Time required", Option1TimeRequired);
  option1.WriteBoolean("Force To Solve", Option1ForceSolve);

  const OptionKey option6(registry, kOption6Key);
  option6.WriteInteger("Component type", Option6ComponentType);
  option6.WriteBoolean("Checked", Option6Checked);
  option6.WriteTime("Range time from", Option6RangeTimeFrom);
  option6.WriteTime("Range time to", Option6RangeTimeTo);
  option6.WriteTime("Resolution hours", Option6ResolutionHours);
  option6.WriteBoolean("Force To Solve", Option6ForceSolve);
}

void TTransientDataForLumera::GetOption1InputParam(QString& text) const {
  text = QString::number(Option1ComponentType) + u',' + core::FormatNumber(Option1TimeRequired, kTimeDecimals);
}

TTransientJobOptions TTransientDataForLumera::JobOptions() const {
  TTransientJobOptions job;
  GetOption1InputParam(job.Option1InputParam);
  job.Option1ForceSolve = Option1ForceSolve;
  GetOption6InputParam(job.Option6InputParam);
  job.Option6ForceSolve = Option6ForceSolve;
  return job;
}

void TTransientDataForLumera::GetOption6InputParam(QString& text) const {
  text = QString::number(Option6ComponentType) + u',' + core::FormatNumber(Option6RangeTimeFrom, kTimeDecimals) +
         u',' + core::FormatNumber(Option6RangeTimeTo, kTimeDecimals) + u',' +
         core::FormatNumber(Option6ResolutionHours, kTimeDecimals);
}

}  // namespace velcor::network
