#pragma once
// The floppy drives "A:" and "B:" as two folders named in the settings
// (registry key "Software\Quom\Velcor\Floppy drives", values "A" and "B");
// an empty or missing value means there is no such drive.

#include <QtCore/QString>

namespace velcor::navigator {

inline constexpr char kFloppyDrivesRegistryKey[] = "Software\\Quom\\Velcor\\Floppy drives";

// The folder of drive `letter` ('A' or 'B', any case) with one trailing
// separator, or empty.
QString FloppyDriveFolder(QChar letter);
// The drive letter a target stands on: "A:..." or "B:...", or a folder
// under one of the two drive folders; a null character otherwise.
QChar FloppyDriveOf(const QString& target);

// The folder a target names: "A:" and "B:" read as their drive folders
// (empty when the drive has none); any other target as it stands.
QString FloppyResolvedFolder(const QString& target);

}  // namespace velcor::navigator
