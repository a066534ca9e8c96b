/*
 * Records that a folder is being written, so that a run which stops halfway can be recognised
 * later. MarkFolderUnfinished comes before the first table and MarkFolderFinished after the last.
 * In between, a marker file sits in the folder and a registry value names it. At the next start
 * SayUnfinishedFolderWrites goes through those values, and the marker file decides whether the
 * user is warned.
 */
#include "velcor/navigator/ui/unfinished_copy.h"

#include <QtCore/QFile>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"

namespace velcor::navigator {

namespace {

// The static is created at first use and returned by reference, so the setter replaces the same
// hook that the step calls.
std::function<void()>& StepHook() {
  static std::function<void()> hook;
  return hook;
}

// The folders of the runs under way, so that the next start finds those a
// kill left behind: one value per folder, named by the folder.
constexpr char kUnderWayKey[] = "Software\\Quom\\Velcor\\Unfinished copies";

// The added backslash gives a folder one name with or without it, so the value written at the
// start is the one deleted at the end.
std::string UnderWayName(const QString& folder) { return core::AddTrailingBackslash(folder).toStdString(); }

QString MarkerPath(const QString& folder) {
  return core::AddTrailingBackslash(folder) + QLatin1String(kUnfinishedCopyFile);
}

QString KindText(FolderWrite kind) {
  switch (kind) {
    case FolderWrite::Backup:
      return QStringLiteral("backup");
    case FolderWrite::Restore:
      return QStringLiteral("restore");
    case FolderWrite::CopyTagged:
      break;
  }
  return QStringLiteral("copy of tagged items");
}

}  // namespace

bool MarkFolderUnfinished(const QString& folder, FolderWrite kind) {
  // The marker is the first thing the run writes; even an empty one counts.
  QFile file(QString::fromStdString(platform::os::NativePath(MarkerPath(folder).toStdString())));
  // The flush brings a failed write to light here. On failure no registry value is written and the
  // caller gets false.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
      file.write((KindText(kind) + QStringLiteral("\r\n")).toLatin1()) > 0 && file.flush()) {
    platform::os::Registry registry;
    registry.CreateKey(kUnderWayKey);
    registry.WriteString(kUnderWayKey, UnderWayName(folder), KindText(kind).toStdString());
    return true;
  }
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QStringLiteral("Cannot create file ") + MarkerPath(folder));
  return false;
}

void MarkFolderFinished(const QString& folder) {
  // The marker goes first. A stop between the two lines leaves only a registry value, which the
  // next start drops; the other order could leave a marked folder unlisted.
  platform::os::DeleteFile(platform::os::NativePath(MarkerPath(folder).toStdString()));
  platform::os::Registry().DeleteValue(kUnderWayKey, UnderWayName(folder));
}

std::optional<QString> UnfinishedWrite(const QString& folder) {
  const QString path = MarkerPath(folder);
  if (folder.isEmpty() || !core::FileExists(path)) return std::nullopt;
  QFile file(QString::fromStdString(platform::os::NativePath(path.toStdString())));
  const QString kind = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine()).trimmed() : QString();
  // A marker that is empty or cannot be read still counts, with a general wording.
  return kind.isEmpty() ? QStringLiteral("backup or copy") : kind;
}

bool SayWhenUnfinished(const QString& folder) {
  const std::optional<QString> kind = UnfinishedWrite(folder);
  if (!kind) return false;
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
      QStringLiteral("The %1 into '%2' did not finish: that directory does not hold a whole database.\n\n"
                     "Run the %1 again before using it.")
          .arg(*kind, core::AddTrailingBackslash(folder)));
  return true;
}

void SayUnfinishedFolderWrites() {
  platform::os::Registry registry;
  for (const std::string& name : registry.ValueNames(kUnderWayKey)) {
    // A folder made whole since (or gone) is no longer one to tell about.
    if (name.empty() || !SayWhenUnfinished(QString::fromStdString(name))) registry.DeleteValue(kUnderWayKey, name);
  }
}

void FolderWriteStep() {
  // Does nothing unless a hook is set.
  if (StepHook()) StepHook()();
}

void SetFolderWriteStepHook(std::function<void()> hook) { StepHook() = std::move(hook); }

}  // namespace velcor::navigator
