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

MessageBoxRequest NumberedRequest(MessageKind kind, int number, const QString& text) {
  MessageBoxRequest request;
  request.kind = kind;
  request.buttons = MessageButtons::Ok;
  request.number = number;
  request.text = text;
  return request;
}

MessageBoxRequest PrepareRangeMessage(const QString& units, double value, double minimum, double maximum) {
  MessageBoxRequest request = NumberedRequest(MessageKind::Error, 0, QString());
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

// The box, its text after the name of its field when there is one.
void ShowForField(MessageBoxRequest request, const QString& field) {
  if (!field.isEmpty()) request.text = field + QStringLiteral(": ") + request.text;
  platform::ui::ShowMessageBox(request);
}

}  // namespace

bool CheckNamedIntegerRange(const QString& field, int value, int minimum, int maximum) {
  if (minimum <= value && value <= maximum) return true;
  if (!quietRangeChecks)
    ShowForField(NumberedRequest(MessageKind::Error, IntegerOutOfRange,
                                 StringTable::Format(IntegerOutOfRange, value, minimum, maximum)),
                 field);
  return false;
}

bool CheckNamedFloatRange(const QString& field, const QString& units, double value, double minimum, double maximum) {
  const MessageBoxRequest refusal = PrepareRangeMessage(units, value, minimum, maximum);
  if (minimum <= value && value <= maximum) return true;
  if (!quietRangeChecks || (value < minimum && minimum >= 0)) {
    ShowForField(refusal, field);
    return false;
  }
  ShowForField(NumberedRequest(MessageKind::Warning, FloatAcceptedOutOfRange,
                               StringTable::Format(FloatAcceptedOutOfRange, value, minimum, maximum, units)),
               field);
  return true;
}

void BeginQuietRangeChecks() { quietRangeChecks = true; }
void EndQuietRangeChecks() { quietRangeChecks = false; }
bool QuietRangeChecks() { return quietRangeChecks; }

bool CheckIntegerRange(int value, int minimum, int maximum) {
  return CheckNamedIntegerRange(QString(), value, minimum, maximum);
}

bool CheckFloatRange(const QString& units, double value, double minimum, double maximum) {
  return CheckNamedFloatRange(QString(), units, value, minimum, maximum);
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
