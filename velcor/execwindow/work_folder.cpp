/*
 * Settles the folder a user's engines run in and fills it from the program folder.
 * PrepareWorkFolder returns the folder text with its trailing separator, and CopyEnginesToWorkDir
 * joins file names straight onto such a text, so the separator must survive between the two. The
 * table of files decides both the order of copying and whether a file already in place may be
 * replaced.
 */
#include "velcor/execwindow/work_folder.h"

#include "platform/os/private_folder.h"
#include "platform/ui/cursors.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/deck_file.h"
#include "velcor/execution/deck_folder.h"

namespace velcor::execwindow {

namespace {

enum class CopyRule { WhenNewer, WhenMissing };

struct WorkFile {
  const char* name;
  CopyRule rule;
};

// In the order of copying. "DFLT1MT.DAT" is only seeded: every deck rewrites
// it in the work folder, so a newer program-folder copy must not replace it.
constexpr WorkFile kWorkFiles[] = {
    {"kestw", CopyRule::WhenNewer},        {"lornw", CopyRule::WhenNewer},
    {"kestw.bat", CopyRule::WhenNewer},    {"pelvora", CopyRule::WhenNewer},
    {"libq7rova.so", CopyRule::WhenNewer}, {"rovalin", CopyRule::WhenNewer},
    {"STUDCAB.DBF", CopyRule::WhenNewer},  {"FLAGS", CopyRule::WhenNewer},
    {"lornw.bat", CopyRule::WhenNewer},    {"DFLT1MT.DAT", CopyRule::WhenMissing},
    {"sorvik", CopyRule::WhenNewer},       {"QuomLogo.jpg", CopyRule::WhenNewer},
    {"Logo.jpg", CopyRule::WhenNewer},
};

}  // namespace

QString PrepareWorkFolder(const QString& userId) {
  const QString folder = execution::DeckFolder(userId);
  // Outside a common installation the folder text is returned as it is: nothing is created or made
  // private.
  if (!execution::IsCommonInstallation()) return folder;
  QString path = folder;
  // Drops the trailing separator, so that the folder is made under its bare path; the error and
  // the result keep the full text.
  path.chop(1);
  if (!platform::os::MakePrivateFolder(path.toStdString())) throw execution::DeckFileError(folder);
  return folder;
}

void CopyEnginesToWorkDir(const QString& workFolder) {
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  const QString programFolder = core::AddTrailingBackslash(core::ProgramFolder());
  for (const WorkFile& file : kWorkFiles) {
    const QString name = QString::fromLatin1(file.name);
    core::CopyFileWithOptions(programFolder + name, workFolder + name, file.rule == CopyRule::WhenNewer, false, true,
                              false);
  }
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
}

}  // namespace velcor::execwindow
