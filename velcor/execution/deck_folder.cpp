#include "velcor/execution/deck_folder.h"

#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"

namespace velcor::execution {

bool IsCommonInstallation() {
  return core::FileExists(core::AddTrailingBackslash(core::ProgramFolder()) + "COMMONEX.SRV");
}

QString DeckFolder(const QString& userId) {
  const QString folder = core::AddTrailingBackslash(core::ProgramFolder());
  return IsCommonInstallation() ? core::AddTrailingBackslash(folder + userId) : folder;
}

}  // namespace velcor::execution
