#pragma once
// A registry key whose settings are subkeys of their own, each holding its
// text as the subkey's default value; the network module's user settings
// are kept this way. A missing or unreadable setting reads as its default,
// so one bad setting cannot stop the rest from loading.

#include <QtCore/QString>
#include <string>

#include "platform/os/registry.h"
#include "velcor/core/number_format.h"

namespace velcor::network {

class RegistrySettingKey {
 public:
  RegistrySettingKey(platform::os::Registry& registry, std::string key) : registry_(registry), key_(std::move(key)) {}

  QString Read(const char* setting, const QString& defaultText) const {
    const auto text = registry_.ReadString(key_ + '\\' + setting, "");
    return text ? QString::fromStdString(*text) : defaultText;
  }
  bool ReadBoolean(const char* setting, const char* defaultText) const {
    return Read(setting, QString::fromLatin1(defaultText)) == QLatin1String("1");
  }
  double ReadNumber(const char* setting, const QString& defaultText) const {
    bool ok = false;
    const double value = Read(setting, defaultText).trimmed().toDouble(&ok);
    return ok ? value : defaultText.toDouble();
  }
  int ReadInteger(const char* setting, const char* defaultText) const {
    bool ok = false;
    const int value = Read(setting, QString::fromLatin1(defaultText)).trimmed().toInt(&ok);
    return ok ? value : QString::fromLatin1(defaultText).toInt();
  }

  void Write(const char* setting, const QString& text) const {
    registry_.WriteString(key_ + '\\' + setting, "", text.toStdString());
  }
  void WriteBoolean(const char* setting, bool value) const { Write(setting, value ? "1" : "0"); }
  // Numbers are kept with two decimals.
  void WriteNumber(const char* setting, double value) const { Write(setting, core::FormatNumber(value, 2)); }
  void WriteInteger(const char* setting, int value) const { Write(setting, QString::number(value)); }

 private:
  platform::os::Registry& registry_;
  std::string key_;
};

}  // namespace velcor::network
