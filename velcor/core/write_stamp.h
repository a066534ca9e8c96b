#pragma once
// Who wrote a library row and when: the texts that every save of a cable or
// duct-bank record puts into USERID and ALTERED_ON (and LOCKEDBY and
// LOCKTSTAMP in a shared data folder).

#include <QtCore/QString>

namespace velcor::core {

QString WriterUserId();
bool InSharedDatabaseMode();
// The current date in the short date format and the time, "mm/dd/yy hh:mm:ss".
QString WriteTimeText();

}  // namespace velcor::core
