// The restore of a floppy backup into a folder that already holds a
// database, disk by disk as each "Disk.Id" lists its files.
#include <QInputDialog>
#include <QtCore/QFile>
#include <optional>

#include "platform/os/files.h"
#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"
#include "velcor/navigator/ui/floppy_drives.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/unfinished_copy.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Given to the target folder controls when they are created, and written again only at the end of
// a complete restore, so a cancelled or failed one leaves the stored path alone.
constexpr char kRestorePathKey[] = "Software\\Quom\\Velcor\\Restore path";

// A disk names only database files: anything else (another name, a path)
// would let a disk write outside the target folder.
bool IsRestorableFileName(const QString& name) {
  static const QStringList names = {"CABLES.DBF",  "STUDYHED.DBF", "CALCTYPE.DBF", "DUCTLIB.DBF", "TRANSIEN.DBF",
                                    "STUDCAB.DBF", "ALSSS.DBF",    "HEATLIB.DBF",  "LOADWIN.DBF", "DAYWIN.DBF",
                                    "SHAPEWIN.DBF", "UNDELETE.DBF", "VelcorData.mdb"};
  // The whole name must match, in upper or lower case: "cables.dbf" passes, "..\CABLES.DBF" does
  // not.
  return names.contains(name, Qt::CaseInsensitive);
}

// The lines of a "Disk.Id", or none when it cannot be read.
std::optional<QStringList> ReadDiskId(const QString& path) {
  QFile file(path);
  // No value means the file could not be opened; a file that is empty gives an empty list instead.
  // The caller treats the two differently.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  // A closing line break leaves an empty last element, which would hide the number of the next
  // disk. "1\r\nCABLES.DBF\r\n0\r\n" becomes 1, CABLES.DBF, 0.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void ShowCannotOpen(const QString& path) {
  platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QStringLiteral("Cannot open file ") + path);
}

}  // namespace

void TNavigatorForm::CreateRestoreControls() {
  CreateTargetFolderGroup({&UtilitiesRestoreGroupBox, &RestoreEdit, &RestoreBrowseButton, &RestoreApplyButton},
                          QStringLiteral("Restore from floppy to this new location"), QStringLiteral("Restore"), 216,
                          kRestorePathKey);
  // The question goes through a member, so the click handler does not depend on the dialog itself.
  // An empty answer counts there as a cancel.
  AskText = [this](const QString& caption, const QString& prompt) {
    return QInputDialog::getText(this, caption, prompt);
  };
  connect(RestoreApplyButton, &QPushButton::clicked, this, [this] { RestoreFromFloppyButtonClick(); });
  connect(RestoreBrowseButton, &QPushButton::clicked, this, [this] { RestoreBrowseButtonClick(); });
}

// The target is checked in full before a disk is asked for. Then the disks are followed one by
// one: wait for the right one, check its names, mark the target unfinished, copy. A return after
// the mark leaves it in place, so a target with only some of its tables replaced stays
// recognisable; only the end of the chain removes it.
void TNavigatorForm::RestoreFromFloppyButtonClick() {
  const QString target = RestoreEdit->text();
  if (!CheckNotWorkingDirectory(target)) return;
  if (!platform::os::FolderExists(target.toStdString())) {
    if (platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::YesNo, 1313, target) !=
        platform::ui::IdYes)
      return;
    platform::os::CreateFolders(target.toStdString());
  }
  if (!HasDatabaseFiles(target)) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("No Velcor databases found! Select another directory please..."));
    return;
  }
  const QString base = core::AddTrailingBackslash(target);
  if (core::FileExists(base + QStringLiteral("LOGON.SRV"))) {
    platform::ui::ShowMessageText(
        MessageKind::Information, MessageButtons::Ok,
        QStringLiteral("RESTORE COMMAND ABORT! Attempt to restore data to a network directory that contains shared "
                       "databases."));
    return;
  }
  if (platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo, 6017) != platform::ui::IdYes)
    return;
  QChar letter;
  QString typed;
  for (;;) {
    typed = AskText(platform::ui::StringTable::Text(6018), platform::ui::StringTable::Text(6019));
    if (typed.isEmpty()) return;
    // Only the first character counts, so "b:" selects drive B. The messages show the letter as it
    // was typed, the folder lookup takes the capital.
    letter = typed.front().toUpper();
    if (letter == QLatin1Char('A') || letter == QLatin1Char('B')) break;
  }
  const QString drive = QString(typed.front()) + QStringLiteral(":\\");
  const QString source = FloppyDriveFolder(letter);
  // The disks form a chain: the first line of a "Disk.Id" is the disk's own number, the last line
  // the number of the next one, and "0" ends it. With two disks, disk 1 ends in "2" and disk 2 in
  // "0".
  QString expected = QStringLiteral("1");
  bool marked = false;
  while (expected != QLatin1String("0")) {
    const QString diskId = source + QStringLiteral("Disk.Id");
    std::optional<QStringList> lines = ReadDiskId(diskId);
    // Asks again only while a readable "Disk.Id" belongs to another disk. One that cannot be
    // opened leaves the loop and is reported below.
    while (lines && (lines->isEmpty() || lines->first() != expected)) {
      if (platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::OkCancel, 6020, expected,
                                            drive) != platform::ui::IdOk)
        return;
      lines = ReadDiskId(diskId);
    }
    // A disk whose backup did not finish holds no set to restore.
    if (!source.isEmpty() && SayWhenUnfinished(source)) return;
    // An empty source has to stop here even if a "Disk.Id" was read, since the names below would
    // then be looked up in the current directory.
    if (source.isEmpty() || !lines) {
      ShowCannotOpen(diskId);
      return;
    }
    // Both numbers must be there, or the split below would take one line for both.
    if (lines->size() < 2) return;
    // Drops the first and last line: of five lines the middle three are names, of two lines none.
    const QStringList files = lines->mid(1, lines->size() - 2);
    // The disk's whole list is checked before its first copy, so a bad name cannot stop a disk
    // halfway. Tables from earlier disks have been replaced by then.
    for (const QString& name : files) {
      if (IsRestorableFileName(name)) continue;
      platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                    QStringLiteral("'%1' is not a Velcor table. Restore not completed.").arg(name));
      return;
    }
    // From the first table replaced until the last, the target says it is not whole.
    if (!marked && !(marked = MarkFolderUnfinished(base, FolderWrite::Restore))) return;
    for (const QString& name : files) {
      // The copy replaces the table only once it is whole: a disk that
      // fails leaves the target's table as it was.
      if (!platform::os::FileExists((source + name).toStdString())) {
        ShowCannotOpen(source + name);
        return;
      }
      if (!platform::os::CopyFile((source + name).toStdString(), (base + name).toStdString(), false)) {
        platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                      QStringLiteral("Cannot create file ") + base + name);
        return;
      }
      FolderWriteStep();
    }
    expected = lines->last();
  }
  // Reached only after the disk that names "0" as its successor has been copied in full.
  MarkFolderFinished(base);
  // Indexes left from before the restore describe the replaced tables, not the new ones.
  if (NavigatorNeighboursService()->Engine()->GetKind() == tables::XBaseKind) core::DeleteXBaseIndexFiles(base);
  platform::os::Registry registry;
  registry.CreateKey(kRestorePathKey);
  registry.WriteString(kRestorePathKey, "", target.toStdString());
}

}  // namespace velcor::navigator
