#include "velcor/core/data/structure_update_library.h"

#include <QtCore/QStringList>
#include <utility>

#include <QtCore/QFile>

#include "platform/os/paths.h"
#include "platform/xbase/table.h"
#include "velcor/core/folders.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::core {

int CatalogueTablesUpdate::UpdateDbf_Init(const QString& argumentLine) {
  // "mode script folder[;folder...] version flags": "|" stands for a blank.
  const QStringList arguments = argumentLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  enum { kMode, kScript, kFolders, kVersion, kArguments };
  if (arguments.size() < kArguments) return 0;
  const std::pair<const char*, const tables::TableCatalogue*> tablesOfAFolder[] = {
      {"STUDYHED.DBF", &tables::StudyCatalogue()},   {"CALCTYPE.DBF", &tables::CalctypeCatalogue()},
      {"STUDCAB.DBF", &tables::StudCabCatalogue()},  {"TRANSIEN.DBF", &tables::TransienCatalogue()},
      {"ALSSS.DBF", &tables::AlsssCatalogue()},      {"CABLES.DBF", &tables::CablesCatalogue()},
      {"UNDELETE.DBF", &tables::UndeleteCatalogue()},
  };
  try {
    for (const QString& listed : arguments[kFolders].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString folder = AddTrailingBackslash(QString(listed).replace(QLatin1Char('|'), QLatin1Char(' ')));
      for (const auto& [file, catalogue] : tablesOfAFolder) {
        const QString path = folder + QLatin1String(file);
        if (!FileExists(path))
          platform::xbase::Table::Create(platform::os::NativePath(path.toStdString()), tables::DbfFields(*catalogue));
      }
      const std::string version = "[Database]\r\nUpdated=catalogues\r\nVersion=" +
                                  arguments[kVersion].toStdString() + "\r\n";
      QFile versionFile(QString::fromStdString(platform::os::NativePath((folder + QStringLiteral("DBF.VER")).toStdString())));
      if (!versionFile.open(QIODevice::WriteOnly) || versionFile.write(version.c_str()) < 0) return 0;
    }
  } catch (const std::exception&) {
    return 0;
  }
  return 1;
}

}  // namespace velcor::core
