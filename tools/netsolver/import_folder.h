#pragma once
// Where the solver finds a network's import files: the DIRECTORY of the
// network's NETWORKCASE row when it names one (a relative one below the
// import root), otherwise the folder named after the network id below the
// import root (--import-root). The DIRECTORY is written only by the
// solver's role; a network id is a folder name only when it is a safe one.

#include <QtCore/QString>

namespace netsolver {

// A network id usable as a folder name: letters, digits, "_" and "-".
bool IsPlainNetworkId(const QString& networkId);

// The folder with a trailing "/", or empty with `problem` saying why.
QString NetworkImportFolder(const QString& importRoot, const QString& networkId, const QString& directory,
                            QString& problem);

}  // namespace netsolver
