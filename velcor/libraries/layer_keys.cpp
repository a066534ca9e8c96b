/*
 * Looks layer keys up in a fixed hash built on the first call; several keys may share a position.
 */
#include "velcor/libraries/layer_keys.h"

#include <QtCore/QHash>

namespace velcor::libraries {

int LayerPositionOfKey(const QString& key) {
  static const QHash<QString, int> positions = {
      {QStringLiteral("COND"), 0},       {QStringLiteral("CONDSHLD"), 1},   {QStringLiteral("1\\INSU"), 2},
      {QStringLiteral("3\\INSU"), 2},    {QStringLiteral("EMERGENCIES_TEMP"), 2},
      {QStringLiteral("BELTINSU"), 3},   {QStringLiteral("INSUSHI"), 3},    {QStringLiteral("SHEAMAT"), 4},
      {QStringLiteral("SLCSHTH"), 4},    {QStringLiteral("TAPINPIP"), 5},   {QStringLiteral("SLCCONC"), 6},
      {QStringLiteral("SKIDCON"), 6},    {QStringLiteral("OVERSHEATH"), 7}, {QStringLiteral("ARMBED"), 8},
      {QStringLiteral("ARMREIN_W"), 9},  {QStringLiteral("ARMREIN_T"), 9},  {QStringLiteral("ARMSERV"), 10},
      {QStringLiteral("JACKMAT"), 11},
  };
  // An unknown key yields 0, the same result as COND, so the number alone does not tell the two
  // apart.
  return positions.value(key, 0);
}

}  // namespace velcor::libraries
