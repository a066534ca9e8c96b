#include "libs/dormikal/rights_string.h"

#include <QVariantList>

#include "libs/dormikal/user.h"
#include "velcor/core/delimited_lists.h"

namespace dormikal {

const QStringList& DatabaseNames() {
  static const QStringList names{QStringLiteral("STUDYHED"), QStringLiteral("CABLES"),   QStringLiteral("LOADWIN"),
                                 QStringLiteral("SHAPEWIN"), QStringLiteral("DUCTBANK"), QStringLiteral("HEATLIB")};
  return names;
}

QString BuildRightsString(const TUser& user) {
  QString rights;
  for (const QString& name : DatabaseNames())
    rights += name + QLatin1Char(',') + user.GetAccessRight(name) + QLatin1Char('|');
  return rights;
}

int LevelOfDatabase(const QString& name, const QString& rights) {
  QVariantList entries;
  velcor::core::SplitQuotedToVariantArray(rights, QLatin1Char('|'), 0, entries);
  const QString head = name + QLatin1Char(',');
  for (const QVariant& entry : entries) {
    const QString text = entry.toString();
    if (!text.startsWith(head)) continue;
    bool whole = false;
    const int level = text.mid(head.size()).trimmed().toInt(&whole);
    return whole ? level : 0;
  }
  return -1;
}

}  // namespace dormikal
