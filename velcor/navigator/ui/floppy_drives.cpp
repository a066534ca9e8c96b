#include "velcor/navigator/ui/floppy_drives.h"

#include "platform/os/registry.h"
#include "velcor/core/folders.h"

namespace velcor::navigator {

QString FloppyDriveFolder(QChar letter) {
  const std::string name(1, static_cast<char>(letter.toUpper().toLatin1()));
  const platform::os::Registry registry;
  return core::AddTrailingBackslash(
      QString::fromStdString(registry.ReadString(kFloppyDrivesRegistryKey, name).value_or("")));
}

QChar FloppyDriveOf(const QString& target) {
  const QString upper = target.toUpper();
  for (const QChar letter : {QLatin1Char('A'), QLatin1Char('B')}) {
    if (upper.startsWith(QString(letter) + QLatin1Char(':'))) return letter;
    const QString folder = FloppyDriveFolder(letter);
    if (!folder.isEmpty() && core::AddTrailingBackslash(target).startsWith(folder)) return letter;
  }
  return QChar();
}

QString FloppyResolvedFolder(const QString& target) {
  const QString upper = target.toUpper();
  if (!upper.startsWith(QLatin1String("A:")) && !upper.startsWith(QLatin1String("B:"))) return target;
  const QString drive = FloppyDriveFolder(upper.front());
  if (drive.isEmpty()) return QString();
  QString rest = target.mid(2);
  while (rest.startsWith(QLatin1Char('\\')) || rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
  return drive + rest;
}

}  // namespace velcor::navigator
