#pragma once
// A database written into another folder (a backup, a restore, a copy of
// tagged items) carries a marker file from before its first table to after
// its last one: a folder that still holds it was left by a run that did not
// finish (the program was killed, the machine stopped), and never passes for
// a whole database.

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace velcor::navigator {

inline constexpr char kUnfinishedCopyFile[] = "UNFINISHED.TXT";

// What writes the folder, as the messages name it.
enum class FolderWrite { Backup, Restore, CopyTagged };

// Writes the marker into `folder` (with a trailing separator); false, after
// an error message, when it cannot be written.
bool MarkFolderUnfinished(const QString& folder, FolderWrite kind);
// Removes the marker once the folder is whole.
void MarkFolderFinished(const QString& folder);
// What left `folder` unfinished ("backup", "restore", "copy of tagged
// items"), or nothing when the folder holds no marker.
std::optional<QString> UnfinishedWrite(const QString& folder);
// Says that `folder` was left unfinished, when it was; true when it said so.
bool SayWhenUnfinished(const QString& folder);
// At start: says which folders the runs killed before left unfinished.
void SayUnfinishedFolderWrites();

// Called after each table or item a backup, restore or copy has written:
// the tests stop the program there to see what a killed run leaves.
void FolderWriteStep();
void SetFolderWriteStepHook(std::function<void()> hook);

}  // namespace velcor::navigator
