#include "velcor/structure_update_entry_points.h"

#include <QApplication>
#include <QByteArray>

#include "libs/ploniket/ploniket.h"

namespace velcor {

int StructureUpdateEntryPoints::UpdateDbf_Init(const QString& argumentLine) {
  // The window the person works in owns the update's dialogs; none at start.
  const QByteArray line = argumentLine.toUtf8();
  return ::UpdateDbf_Init(QApplication::activeWindow(), line.constData());
}

}  // namespace velcor
