#pragma once
// The program folder: the folder of the running executable, with one
// trailing separator. It holds the edition markers and installation-wide tables.

#include <QtCore/QString>

namespace velcor::core {

QString ProgramFolder();
// Points the program folder elsewhere (tests, and programs run from a copy).
void SetProgramFolder(const QString& folder);

}  // namespace velcor::core
