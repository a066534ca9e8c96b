/*
 * Joins units, display words and frequency with commas, such as M,COLOR,VGA,50.
 */
#include "velcor/execution/settings_file_line.h"

namespace velcor::execution {

QString SettingsFileLine(const QString& units, int frequency) {
  return units + QStringLiteral(",COLOR,VGA,") + QString::number(frequency);
}

}  // namespace velcor::execution
