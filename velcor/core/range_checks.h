#pragma once
// Range checks of entered values, reported in message boxes (texts 2000 to
// 2004 of the string table). The calling dialog keeps the focus on the field
// when a check answers false.

#include <QtCore/QString>

namespace velcor::core {

// While quiet, a float value above its maximum (or below a negative minimum)
// is accepted after a warning, and integer errors are not shown.
void BeginQuietRangeChecks();
void EndQuietRangeChecks();
bool QuietRangeChecks();

bool CheckIntegerRange(int value, int minimum, int maximum);
// `units` chooses the message: " " the plain range (2001), "!" the maximum
// alone when the value is too big (2002), any other text the range followed
// by the units (2003).
bool CheckFloatRange(const QString& units, double value, double minimum, double maximum);
// The same checks for the field a person typed into: the refusal begins with
// the field's name ("Resolution (Hrs): 0.0000 is out of range. ...").
bool CheckNamedIntegerRange(const QString& field, int value, int minimum, int maximum);
bool CheckNamedFloatRange(const QString& field, const QString& units, double value, double minimum, double maximum);
// Refuses a value below `minimum` or above `absoluteMaximum`; a value between
// `warningMaximum` and `absoluteMaximum` is accepted after warning 2004.
bool CheckFloatRangeWithWarning(const QString& units, double value, double minimum, double warningMaximum,
                                double absoluteMaximum);

}  // namespace velcor::core
