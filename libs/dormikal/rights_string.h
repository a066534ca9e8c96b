#pragma once
// The rights string handed to the main program: "NAME,level|" for each of
// the six databases, in a fixed order.

#include <QString>
#include <QStringList>

namespace dormikal {

class TUser;

// STUDYHED, CABLES, LOADWIN, SHAPEWIN, DUCTBANK, HEATLIB.
const QStringList& DatabaseNames();

QString BuildRightsString(const TUser& user);

// The level of a database in a rights string: the entry that starts the
// string or follows a "|" and whose name is exactly `name`; -1 when there is
// none; a level that is not a whole number reads as 0.
int LevelOfDatabase(const QString& name, const QString& rights);

}  // namespace dormikal
