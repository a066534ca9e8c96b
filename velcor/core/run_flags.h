#pragma once
// Run-wide values that start-up sets once and every window reads.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::core {

// The program folder holds "COMMONEX.SRV": one installation shared by
// several users, each working in a folder of his own.
extern bool CommonInstallation;
// Several users share the data folder after a logon; xBase tables then
// open shared and modified tables leave change notices.
extern bool SharedDatabaseMode;
// Program versions whose output files can be compared, the current first.
extern QStringList ComparisonVersions;

// The application's title, shown in the task bar and as the main window's
// caption.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace velcor::core
