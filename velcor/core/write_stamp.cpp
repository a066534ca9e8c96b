/*
 * Supplies the user and time texts for a save, asking the record neighbours service for the user
 * and sharing mode, and reading the clock only once.
 */
#include "velcor/core/write_stamp.h"

#include <QtCore/QDateTime>

#include "velcor/core/record_neighbours.h"
#include "velcor/core/short_date_format.h"

namespace velcor::core {

QString WriterUserId() { return RecordNeighboursService()->CurrentUserId(); }

bool InSharedDatabaseMode() { return RecordNeighboursService()->SharedDatabaseMode(); }

QString WriteTimeText() {
  const QDateTime now = QDateTime::currentDateTime();
  return DateToStr(now.date()) + u' ' + now.time().toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace velcor::core
