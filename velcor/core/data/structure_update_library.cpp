/*
 * Creates the missing tables of each listed folder, empty, and then records the structure version
 * there. Folders are finished one after another, so a failure in the second leaves the first
 * already updated.
 */
#include "velcor/core/data/structure_update_library.h"

#include <QtCore/QStringList>
#include <utility>

#include <QtCore/QFile>

#include "platform/os/paths.h"
#include "platform/xbase/table.h"
#include "velcor/core/folders.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/data_folder_tables.h"

namespace velcor::core {

int CatalogueTablesUpdate::UpdateDbf_Init(const QString& argumentLine) {
  // "mode script folder[;folder...] version flags": "|" stands for a blank.
  const QStringList arguments = argumentLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Only the folders and the version are read. "2 /p/update.dat /home/ann/My|Data 4.2 0 1 0" gives
  // the folder "/home/ann/My Data/" and the version "4.2"; kArguments is the least number of
  // parts, and later ones are ignored.
  enum { kMode, kScript, kFolders, kVersion, kArguments };
  if (arguments.size() < kArguments) return 0;
  try {
    for (const QString& listed : arguments[kFolders].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString folder = AddTrailingBackslash(QString(listed).replace(QLatin1Char('|'), QLatin1Char(' ')));
      for (const tables::DataFolderTable& table : tables::DataFolderTables()) {
        const QString path = folder + QLatin1String(table.file);
        if (table.createdByUpdate && !FileExists(path))
          platform::xbase::Table::Create(platform::os::NativePath(path.toStdString()),
                                         tables::DbfFields(*table.catalogue));
      }
      // Written after the tables, so a folder whose table creation throws does not get the new
      // version.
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
