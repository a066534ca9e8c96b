#pragma once
// printf-style formatting of the numbered texts: %d, %s, %f and their
// relatives, with flags, width and precision. Numbers always use "." as the
// decimal separator, whatever the process locale says.

#include <initializer_list>
#include <span>
#include <string>

#include <QString>
#include <QVariant>

namespace platform::ui {

// One argument of a formatted text. A conversion takes what it needs from any
// argument (a %d of a double truncates, a %f of an int widens), and a missing
// argument counts as 0 or the empty text, so a wrong call never reads garbage.
class MessageArgument {
 public:
  MessageArgument(int value) : value_(static_cast<qlonglong>(value)) {}
  MessageArgument(unsigned value) : value_(static_cast<qulonglong>(value)) {}
  MessageArgument(long value) : value_(static_cast<qlonglong>(value)) {}
  MessageArgument(unsigned long value) : value_(static_cast<qulonglong>(value)) {}
  MessageArgument(long long value) : value_(static_cast<qlonglong>(value)) {}
  MessageArgument(unsigned long long value) : value_(static_cast<qulonglong>(value)) {}
  MessageArgument(char value) : value_(static_cast<qlonglong>(static_cast<unsigned char>(value))) {}
  MessageArgument(double value) : value_(value) {}
  MessageArgument(float value) : value_(static_cast<double>(value)) {}
  MessageArgument(const char* text) : value_(QString::fromUtf8(text ? text : "")) {}
  MessageArgument(const std::string& text) : value_(QString::fromStdString(text)) {}
  MessageArgument(const QString& text) : value_(text) {}

  const QVariant& Value() const { return value_; }

 private:
  QVariant value_;
};

QString FormatText(const QString& pattern, std::span<const MessageArgument> arguments);

inline QString FormatText(const QString& pattern, std::initializer_list<MessageArgument> arguments) {
  return FormatText(pattern, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

}  // namespace platform::ui
