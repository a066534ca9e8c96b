#include "velcor/tables/shipped/shipped_update_script.h"

#include <QtCore/QFile>
#include <stdexcept>

#include "platform/xbase/table.h"
#include "velcor/tables/data_folder_tables.h"

namespace velcor::tables {

QString ShippedUpdateScript() {
  QString script = QStringLiteral("; The table structure of version 4.2, written from the column catalogues.\n");
  for (const DataFolderTable& table : DataFolderTables()) {
    int place = 0;
    for (const platform::xbase::FieldDef& field : DbfFields(*table.catalogue)) {
      ++place;
      const char* operation = table.createdByUpdate && place == 1 ? "+N" : "+";
      script += QStringLiteral("%1,4.2,%2,\"\",%3,%4,%5,%6,%7\n")
                    .arg(QLatin1String(table.file), QString::fromStdString(field.name), QChar(field.type))
                    .arg(field.length)
                    .arg(field.decimals)
                    .arg(QLatin1String(operation))
                    .arg(place);
    }
  }
  return script;
}

void WriteShippedUpdateScript(const QString& folder) {
  QFile file(folder + QStringLiteral("update.dat"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(ShippedUpdateScript().toLatin1()) < 0)
    throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

void WriteShippedDataFolderTables(const QString& folder) {
  for (const DataFolderTable& table : DataFolderTables())
    if (table.createdByUpdate) platform::xbase::Table::Create((folder + QLatin1String(table.file)).toStdString(),
                                                              DbfFields(*table.catalogue));
}

}  // namespace velcor::tables
