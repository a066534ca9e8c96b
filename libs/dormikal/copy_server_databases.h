#pragma once
// The copy dialog's work without its window: the messages the database
// administrator left for a user, the checks of the two directories, the
// status of a browsed folder and the two remembered paths.

#include <QString>
#include <optional>
#include <vector>

namespace dormikal {

// The user's message file in a folder: "<user id>.dbmsg".
QString MessageFileName(const QString& userId);

// The lines of a message file, trimmed, without those shorter than 2 characters.
QStringList ReadMessageLines(const QString& path);

struct MessageRow {
  QString Copied;  // "Yes" or "No"
  QString Title;
  QString Message;
};

// One row per server message line; every row reads "Yes" when the working
// directory holds as many message lines as the server.
std::vector<MessageRow> MessageStatus(const QString& serverDirectory, const QString& workingDirectory,
                                      const QString& userId);

enum class CopyField { ServerDatabase, WorkingDirectory };

struct DirectoryProblem {
  QString Message;
  CopyField Focus;
};

// The first problem of the two typed directories, in the order the dialog checks them.
std::optional<DirectoryProblem> CheckDirectories(const QString& serverDirectory, const QString& workingDirectory);

// Whether two folder texts name the same folder: letter case ignored, one
// trailing separator dropped, existing parts resolved.
bool SameFolder(const QString& a, const QString& b);

struct BrowseStatus {
  QString Text;
  bool OkEnabled = true;
};

// The status line and OK of the folder browser over a folder, when browsing
// for the server databases directory or for the working directory.
BrowseStatus CopyBrowseStatus(const QString& folder, CopyField browsing);

// The logon dialog's status line over a folder: whether it holds the user tables.
QString ServerLocationStatus(const QString& folder);

// The two paths of the copy dialog, kept in the registry from one logon to the next.
struct RememberedCopyPaths {
  QString ServerDatabase;
  QString WorkingDirectory;
};
RememberedCopyPaths ReadCopyPaths();
void WriteCopyPaths(const RememberedCopyPaths& paths);

}  // namespace dormikal
