#pragma once
// The database file of an Access connection string, moved to another folder.

#include <QtCore/QString>

namespace velcor::tables {

// Replaces the value of "Data Source=" (up to the next ";") by the folder,
// with one trailing separator, followed by the value's file name. A string
// without "Data Source=" or without a ";" after its value stays unchanged.
QString ReplaceDataSourceFolder(const QString& connectionString, const QString& folder);

}  // namespace velcor::tables
