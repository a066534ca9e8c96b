#pragma once
// The one line of SETTINGS.ASC, from which the engines read the units and
// the frequency: the units letter ("M" or "I"), the display words and the
// frequency in Hz.

#include <QtCore/QString>

namespace velcor::execution {

QString SettingsFileLine(const QString& units, int frequency);

}  // namespace velcor::execution
