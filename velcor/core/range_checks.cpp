#include "velcor/core/range_checks.h"

#include "platform/ui/message_service.h"

namespace velcor::core {
namespace {

using platform::ui::MessageBoxRequest;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;
using platform::ui::StringTable;

bool quietRangeChecks = false;

constexpr int IntegerOutOfRange = 2000;
constexpr int FloatOutOfRange = 2001;
constexpr int FloatTooBig = 2002;
constexpr int FloatOutOfRangeWithUnits = 2003;
constexpr int FloatAcceptedOutOfRange = 2004;

MessageBoxRequest PrepareRangeMessage(const QString& units, double value, double minimum, double maximum) {
  MessageBoxRequest request;
  request.kind = MessageKind::Error;
  request.buttons = MessageButtons::Ok;
  if (units == QLatin1String(" ")) {
    request.number = FloatOutOfRange;
    request.text = StringTable::Format(FloatOutOfRange, value, minimum, maximum);
  } else if (units == QLatin1String("!") && value > maximum) {
    request.number = FloatTooBig;
    request.text = StringTable::Format(FloatTooBig, value, maximum);
  } else if (units == QLatin1String("!")) {
    request.number = FloatOutOfRange;
    request.text = StringTable::Format(FloatOutOfRange, value, minimum, maximum);
  } else {
    request.number = FloatOutOfRangeWithUnits;
    request.text = StringTable::Format(FloatOutOfRangeWithUnits, value, minimum, maximum, units);
  }
  return request;
}

}  // namespace

void BeginQuietRangeChecks() { quietRangeChecks = true; }
void EndQuietRangeChecks() { quietRangeChecks = false; }
bool QuietRangeChecks() { return quietRangeChecks; }

bool CheckIntegerRange(int value, int minimum, int maximum) {
  if (minimum <= value && value <= maximum) return true;
  if (!quietRangeChecks)
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, IntegerOutOfRange, value, minimum,
                                      maximum);
  return false;
}

bool CheckFloatRange(const QString& units, double value, double minimum, double maximum) {
  const MessageBoxRequest refusal = PrepareRangeMessage(units, value, minimum, maximum);
  if (minimum <= value && value <= maximum) return true;
  if (!quietRangeChecks || (value < minimum && minimum >= 0)) {
    platform::ui::ShowMessageBox(refusal);
    return false;
  }
  platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, FloatAcceptedOutOfRange, value,
                                    minimum, maximum, units);
  return true;
}

bool CheckFloatRangeWithWarning(const QString& units, double value, double minimum, double warningMaximum,
                                double absoluteMaximum) {
  const double hardMaximum = value >= minimum ? absoluteMaximum : warningMaximum;
  if (!CheckFloatRange(QStringLiteral("!"), value, minimum, hardMaximum)) return false;
  BeginQuietRangeChecks();
  const bool accepted = CheckFloatRange(units, value, minimum, warningMaximum);
  EndQuietRangeChecks();
  return accepted;
}

}  // namespace velcor::core
