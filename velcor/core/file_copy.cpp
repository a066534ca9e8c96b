/*
 * Copies single files under rules for missing, older and read-only files, and uses them to bring a
 * server's databases into a working folder. CopyFileWithOptions settles the missing source first,
 * then decides whether a copy is due, and clears the target's read-only mark on either path.
 * CopyServerDatabases combines the outcomes of its steps into one answer.
 */
#include "velcor/core/file_copy.h"

#include <QtCore/QFile>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"

namespace velcor::core {
namespace {

constexpr int SourceFileMissing = 1335;

void ShowSourceMissing(const QString& source, const QString& target) {
  platform::ui::MessageBoxRequest request;
  request.kind = platform::ui::MessageKind::Error;
  request.buttons = platform::ui::MessageButtons::Ok;
  request.number = SourceFileMissing;
  request.text = platform::ui::StringTable::Format(SourceFileMissing, source, target) +
                 QStringLiteral("\n\nCall QUOM INTERNATIONAL please...");
  platform::ui::ShowMessageBox(request);
}

// False when either time cannot be read, so an existing target is then not replaced on account of
// its age.
bool SourceIsNewer(const std::string& source, const std::string& target) {
  const auto sourceTime = platform::os::GetFileWriteTime(source);
  const auto targetTime = platform::os::GetFileWriteTime(target);
  return sourceTime && targetTime && *sourceTime > *targetTime;
}

void MakeWritable(const std::string& path) {
  if (platform::os::FileExists(path) && platform::os::IsReadOnly(path)) platform::os::SetReadOnly(path, false);
}

// Opening for writing creates the file, or empties an existing one, so the caller checks first
// that it is absent; the QFile closes it on return.
bool CreateEmptyFile(const QString& path) {
  QFile file(QString::fromStdString(platform::os::NativePath(path.toStdString())));
  return file.open(QIODevice::WriteOnly);
}

}  // namespace

bool CopyFileWithOptions(const QString& source, const QString& target, bool onlyIfNewer, bool alwaysOverwrite,
                         bool sourceMustExist, bool deleteTargetIfSourceMissing) {
  const std::string from = source.toStdString();
  const std::string to = target.toStdString();
  if (!platform::os::FileExists(from)) {
    if (sourceMustExist) {
      ShowSourceMissing(source, target);
      return false;
    }
    if (deleteTargetIfSourceMissing && platform::os::FileExists(to)) platform::os::DeleteFile(to);
    MakeWritable(to);
    return true;  // nothing to copy
  }

  const bool targetExists = platform::os::FileExists(to);
  // With both options off, an existing target is left as it is and the answer is still true.
  const bool copyDue = !targetExists || alwaysOverwrite || (onlyIfNewer && SourceIsNewer(from, to));
  bool copied = true;
  if (copyDue) {
    if (targetExists) MakeWritable(to);
    copied = platform::os::CopyFile(from, to, false);
  }
  // Also reached when no copy was due or the copy failed, so an existing target loses its
  // read-only mark in those cases too.
  MakeWritable(to);
  return copied;
}

bool CopyServerDatabases(const QString& serverFolder, const QString& workingFolder) {
  // The source need not exist: a server folder without this database counts as success and leaves
  // the working copy in place.
  bool copied = CopyFileWithOptions(serverFolder + QStringLiteral("VelcorData.MDB"),
                                    workingFolder + QStringLiteral("VelcorData.MDB"), false, true, false, false);
  const QString conversionDone = workingFolder + QStringLiteral("ConversionMDB.Done");
  // The creation stands before "&& copied" so that it is tried even after a failed copy; the table
  // copy below keeps the same order.
  if (!FileExists(conversionDone)) copied = CreateEmptyFile(conversionDone) && copied;
  // A study-cable table already in the working folder is kept, not replaced by the server's.
  if (!FileExists(workingFolder + QStringLiteral("StudCab.DBF")))
    copied = CopyFileWithOptions(serverFolder + QStringLiteral("STUDCAB.DBF"),
                                 workingFolder + QStringLiteral("STUDCAB.DBF"), false, true, false, false) &&
             copied;
  return copied;
}

}  // namespace velcor::core
