#pragma once
// The copy job of the network export items: the networks of the tree
// (the selected one, the tagged or the loaded ones) copied into another
// server database with the navigator's export settings, waiting on the
// program's copy meter.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class QTreeWidget;
class QWidget;

namespace velcor::navigator {
struct TNavigatorDesktopSettings;
}

namespace velcor::network {

class TNetworkLists;
class TNetworkPage;

// Network ids of the tree's network nodes in tree order: the loaded ones
// with `loaded`, else the tagged ones with `tagged`, else the selected
// node when it is a network.
QStringList CopyJobNetworkIds(const QTreeWidget& tree, const TNetworkLists& lists, bool tagged, bool loaded);

// True when the job ended; false when stopped or refused. `waitForJob`
// left empty waits on the program's copy meter.
bool PostNetworkCopyJob(TNetworkPage& page, const navigator::TNavigatorDesktopSettings& settings,
                        const QString& logFile, int& errorCount, bool tagged, bool loaded,
                        std::function<bool(qint64 commandId)> waitForJob = {});

// After a job that ended: the success message, or the log file's lines
// read into `messageList` and shown in the error-log window "List of errors
// detected during export" (beside `solvedNetworks` when there are any).
void ShowNetworkExportLog(QStringList& messageList, const QStringList& solvedNetworks, int errorCount,
                          const QString& logFile);

}  // namespace velcor::network
