#pragma once
// What the library keeps between the start and the end of one logon, and the
// user-id list, which lives until the library is unloaded.

#include <QString>

#include "platform/os/held_files.h"

namespace dormikal {

struct LibraryState {
  QString DataFolder;
  QString ProgramFolderIn;
  bool ShowCopyOption = false;
  QString CopyInstruction;
  // "ADMINISTRATOR" and every user id of the USERS table loaded last, joined by "|".
  QString AllUserIds;
  // The files of the last successful logon stay held until the main program,
  // which shares them through the process's held-file table, lets the library go.
  platform::os::HeldFile PresenceFile;
  platform::os::HeldFile StandaloneLock;

  void ReleaseLogonFiles() {
    PresenceFile.Release();
    StandaloneLock.Release();
  }
};

LibraryState& Library();

}  // namespace dormikal
