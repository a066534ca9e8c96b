#include "libs/dormikal/copy_server_databases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "libs/dormikal/text_routines.h"
#include "libs/dormikal/user_tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "velcor/core/delimited_lists.h"

namespace dormikal {
namespace {

const char kVelcorKey[] = "Software\\Quom\\Velcor";
const char kServerPathKey[] = "Software\\Quom\\Velcor\\Copy server database path";
const char kWorkingPathKey[] = "Software\\Quom\\Velcor\\Start working path";

QString InvalidDirectoryName() {
  return QStringLiteral("Error! Invalid directory name detected. Enter another one please...");
}

// The copy instruction joins the two paths with "," and its reader honours
// quotes, so neither may appear in a path.
bool UsableDirectoryText(const QString& text) {
  return !text.trimmed().isEmpty() && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'));
}

QString CanonicalFolder(const QString& text) {
  const QString native = QString::fromStdString(platform::os::NativePath(text.trimmed().toStdString()));
  const QFileInfo info(QDir::cleanPath(native));
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

QString MessageFileName(const QString& userId) { return userId + QStringLiteral(".dbmsg"); }

QStringList ReadMessageLines(const QString& path) {
  QStringList lines;
  QFile file(QString::fromStdString(platform::os::NativePath(path.toStdString())));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Latin1);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.size() >= 2) lines << line;
  }
  return lines;
}

std::vector<MessageRow> MessageStatus(const QString& serverDirectory, const QString& workingDirectory,
                                      const QString& userId) {
  const QString name = MessageFileName(userId);
  const QStringList server = ReadMessageLines(PathInFolder(serverDirectory, name));
  const bool localCopied =
      FileInFolder(workingDirectory, name) && ReadMessageLines(PathInFolder(workingDirectory, name)).size() == server.size();
  std::vector<MessageRow> rows;
  for (const QString& line : server) {
    QStringList fields;
    velcor::core::SplitQuotedToStringList(line, QLatin1Char('|'), fields);
    const bool copied = fields.value(2) == QLatin1String("1") || localCopied;
    rows.push_back({copied ? QStringLiteral("Yes") : QStringLiteral("No"), fields.value(0), fields.value(1)});
  }
  return rows;
}

bool SameFolder(const QString& a, const QString& b) {
  return CanonicalFolder(a).compare(CanonicalFolder(b), Qt::CaseInsensitive) == 0;
}

std::optional<DirectoryProblem> CheckDirectories(const QString& serverDirectory, const QString& workingDirectory) {
  if (!UsableDirectoryText(serverDirectory)) return DirectoryProblem{InvalidDirectoryName(), CopyField::ServerDatabase};
  if (!UsableDirectoryText(workingDirectory))
    return DirectoryProblem{InvalidDirectoryName(), CopyField::WorkingDirectory};
  if (SameFolder(serverDirectory, workingDirectory))
    return DirectoryProblem{QStringLiteral("Error! The Velcor server databases directory is the same as the local "
                                           "working directory. Please correct..."),
                            CopyField::WorkingDirectory};
  const bool serverHoldsMarker = FileInFolder(serverDirectory.trimmed(), QStringLiteral("LOGON.SRV"));
  if (serverHoldsMarker && FileInFolder(workingDirectory.trimmed(), QStringLiteral("LOGON.SRV")))
    return DirectoryProblem{QStringLiteral("Error! Cannot copy Velcor server databases to a Velcor server databases "
                                           "directory. Please correct..."),
                            CopyField::WorkingDirectory};
  if (!serverHoldsMarker)
    return DirectoryProblem{QStringLiteral("Error! Directory '%1' doesn't contain Velcor server databases. Enter "
                                           "another one please.")
                                .arg(serverDirectory),
                            CopyField::ServerDatabase};
  return std::nullopt;
}

BrowseStatus CopyBrowseStatus(const QString& folder, CopyField browsing) {
  const bool forServer = browsing == CopyField::ServerDatabase;
  bool databases = false;
  for (const char* name : {"STUDYHED.DBF", "CABLES.DBF", "LOADWIN.DBF", "LOADS.DBF", "VelcorData.MDB", "SHAPEWIN.DBF"})
    if (FileInFolder(folder, QString::fromLatin1(name))) {
      databases = true;
      break;
    }
  if (!databases) return {QStringLiteral("No Velcor databases found!"), !forServer};
  QString text = FileInFolder(folder, QStringLiteral("LOGON.SRV")) ? QStringLiteral("Network") : QString();
  text += FileInFolder(folder, QStringLiteral("LOADS.DBF")) ? QStringLiteral(" Velcor DOS databases found...")
                                                       : QStringLiteral(" Velcor databases found...");
  const bool network = text.contains(QLatin1String("Network"));
  return {text, forServer ? network : !network};
}

QString ServerLocationStatus(const QString& folder) {
  return FileInFolder(folder, QString::fromLatin1(kUsersFile)) ? QStringLiteral("Quom database server found...")
                                                          : QStringLiteral("Quom database server not found...");
}

RememberedCopyPaths ReadCopyPaths() {
  const platform::os::Registry registry;
  return {QString::fromStdString(registry.ReadString(kServerPathKey, "").value_or("")),
          QString::fromStdString(registry.ReadString(kWorkingPathKey, "").value_or(""))};
}

void WriteCopyPaths(const RememberedCopyPaths& paths) {
  platform::os::Registry registry;
  registry.CreateKey(kVelcorKey);
  registry.WriteString(kServerPathKey, "", paths.ServerDatabase.toStdString());
  registry.WriteString(kWorkingPathKey, "", paths.WorkingDirectory.toStdString());
}

}  // namespace dormikal
