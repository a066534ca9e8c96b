#include "velcor/execution/deck_folder.h"

#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/deck_file.h"

namespace velcor::execution {

bool IsCommonInstallation() {
  return core::FileExists(core::AddTrailingBackslash(core::ProgramFolder()) + "COMMONEX.SRV");
}

QString DeckFolder(const QString& userId) {
  const QString folder = core::AddTrailingBackslash(core::ProgramFolder());
  if (!IsCommonInstallation()) return folder;
  // The user id names a folder beside the program, never a path elsewhere.
  if (userId.contains('/') || userId.contains('\\') || userId == QLatin1String("..")) throw DeckFileError(folder + userId);
  return core::AddTrailingBackslash(folder + userId);
}

}  // namespace velcor::execution
