/*
 * Builds the folder and file names of a comparison run from its study, section and analysis kind.
 * QaDataFolder joins the place and the kind folder and creates the result on disk, while the other
 * functions only compose text. The result file name extends the run folder name, so a change to
 * the latter alters both.
 */
#include "velcor/network/qa_folders.h"

#include <QtCore/QDir>

#include "velcor/core/file_name_part.h"
#include "velcor/core/folders.h"
#include "velcor/core/words.h"

namespace velcor::network {

QString QaKindFolder(int kind, int modeOfAnalysis) {
  // Only mode 1 selects "LC", every other value "SC"; kinds 1 and 2 ignore the mode.
  const QString curve = modeOfAnalysis == 1 ? QStringLiteral("LC") : QStringLiteral("SC");
  switch (kind) {
    case 1: return QStringLiteral("DRun");
    case 2: return QStringLiteral("TempRun");
    case 3:
    case 4: return QStringLiteral("IniRun/") + curve;
    case 5:
    case 6: return QStringLiteral("TrOpt1Run/") + curve;
    case 15:
    case 16: return QStringLiteral("TrOpt6Run/") + curve;
    default: return {};
  }
}

QString QaDataFolder(const QString& root, const QString& dataFolder, const QString& name, const QString& borough,
                     const QString& network, int kind, int modeOfAnalysis) {
  QString folder;
  // Without a root, borough and network are left out of the path.
  if (root.isEmpty())
    folder = core::AddTrailingBackslash(dataFolder);
  else
    folder = core::AddTrailingBackslash(root) + core::KeyFileNamePart(borough) + QLatin1Char('/') +
             core::KeyFileNamePart(network) + QLatin1Char('/');
  folder += core::KeyFileNamePart(name);
  const QString kindFolder = QaKindFolder(kind, modeOfAnalysis);
  // A kind without a folder of its own leaves the path at the name folder.
  if (!kindFolder.isEmpty()) folder += QLatin1Char('/') + kindFolder;
  QDir().mkpath(folder);
  return core::AddTrailingBackslash(folder);
}

QString QaRunFolderName(const QString& idStudy, int execuNo, int kind, int contingencyId) {
  // Every kind other than 1, 3 and 4 keeps this prefix. Study AB12, execution 3, kind 4 and
  // contingency 7 give "sAB12_e3_ssINIRun_7".
  QString prefix = QStringLiteral("ssTRun_");
  if (kind == 1)
    prefix = QStringLiteral("ssDRun_");
  else if (kind == 3 || kind == 4)
    prefix = QStringLiteral("ssINIRun_");
  return QStringLiteral("s%1_e%2_%3%4").arg(core::RemovePunctuation(idStudy)).arg(execuNo).arg(prefix).arg(contingencyId);
}

QString QaResultFileName(const QString& idStudy, int execuNo, int kind, int contingencyId, int version) {
  return QaRunFolderName(idStudy, execuNo, kind, contingencyId) + QStringLiteral("_%1.out").arg(version);
}

}  // namespace velcor::network
