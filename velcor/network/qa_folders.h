#pragma once
// Where a quality-assurance comparison keeps a section's local run: one
// folder per borough, network, name and analysis kind under the QA root,
// and the section's result file and run folder inside it. Borough and
// network names come from the server, so each becomes one safe name part.

#include <QtCore/QString>

namespace velcor::network {

// "DRun", "TempRun", "IniRun/LC", "TrOpt1Run/SC", ...; empty for other kinds.
QString QaKindFolder(int kind, int modeOfAnalysis);

// root/borough/network/name/kind folder, created when missing, with a
// trailing separator. An empty root appends only name and kind folder to
// `dataFolder`.
QString QaDataFolder(const QString& root, const QString& dataFolder, const QString& name, const QString& borough,
                     const QString& network, int kind, int modeOfAnalysis);

// "s" + the study id without punctuation + "_e" + execution + "_" + the
// kind prefix + the contingency id; the result file adds "_" + version + ".out".
QString QaRunFolderName(const QString& idStudy, int execuNo, int kind, int contingencyId);
QString QaResultFileName(const QString& idStudy, int execuNo, int kind, int contingencyId, int version);

}  // namespace velcor::network
