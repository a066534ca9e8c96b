/*
 * Builds the path of an analysis result file and decides whether the file on disk can still be
 * used. A kind number selects a folder and prefix, the record supplies the key, and the file found
 * is compared with the status time and the defaults time. A stale file goes through
 * RemoveResultFile, which resolves links and refuses paths outside the three report folders.
 * MakeReportFolders comes first and moves the built-in default folders under the user's home.
 */
#include "velcor/network/result_files.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "velcor/core/file_name_part.h"
#include "velcor/core/folders.h"
#include "velcor/core/server_time.h"
#include "velcor/core/units.h"
#include "velcor/network/section_status.h"

namespace velcor::network {

namespace {

struct KindFiles {
  QString TReportFolders::*folder;
  const char* prefix;
};

// Paired kinds share a folder and prefix, so 3 and 4 give the same file name for the same record,
// case and curve choice. A kind without files, such as 7, gives nullopt.
std::optional<KindFiles> FilesOfKind(int kind) {
  switch (kind) {
    case 1: return KindFiles{&TReportFolders::DesignRun, "SS_AMP_"};
    case 2: return KindFiles{&TReportFolders::TemperatureRun, "SS_TEMP_"};
    case 3:
    case 4: return KindFiles{&TReportFolders::Transient, "SS_INIRUN_"};
    case 5:
    case 6: return KindFiles{&TReportFolders::Transient, "TR_OPT1_"};
    case 15:
    case 16: return KindFiles{&TReportFolders::Transient, "TR_OPT6_"};
    default: return std::nullopt;
  }
}

bool InsideFolder(const QString& folder, const QFileInfo& file) {
  if (folder.isEmpty()) return false;
  // An empty canonical path means the folder does not exist, so nothing counts as inside it. The
  // slash added to the root keeps a sibling such as /r/Transient2 from matching /r/Transient.
  const QString root = QFileInfo(folder).canonicalFilePath();
  return !root.isEmpty() && file.canonicalFilePath().startsWith(root + u'/');
}

QString LocalReportFolder(const QString& folder) {
  static const QString kDefaultRoot = QStringLiteral("c:\\LumeraReport\\");
  if (!folder.startsWith(kDefaultRoot, Qt::CaseInsensitive)) return folder;
  // The rest must be exactly one of the three names, in either letter case; a deeper path is kept
  // as given.
  const QString name = folder.mid(kDefaultRoot.size());
  for (const char* kind : {"DesignRun", "TempRun", "Transient"})
    if (name.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
      return QDir::homePath() + QStringLiteral("/LumeraReport/") + QLatin1String(kind);
  return folder;
}

}  // namespace

TReportFolders MakeReportFolders(const QString& designRun, const QString& temperatureRun, const QString& transient) {
  return {LocalReportFolder(designRun), LocalReportFolder(temperatureRun), LocalReportFolder(transient)};
}

QString MakeResultFileKey(int contingencyId, const QString& idStudy, int execuNo) {
  return QString::number(contingencyId) + u'_' + idStudy + u'_' + QString::number(execuNo);
}

std::optional<QString> ResultFileName(const TReportFolders& folders, const TParvoStatusSectionInfo& record, int kind,
                                      bool loadCurves, int caseId) {
  const std::optional<KindFiles> files = FilesOfKind(kind);
  if (!files) return std::nullopt;
  // With kind 5, case 12, key part 7_N01_3, load curves and metric units the name ends in
  // TR_OPT1_12_7_N01_3_LC_M.TAB.
  QString name = core::AddTrailingBackslash(folders.*(files->folder)) + QLatin1String(files->prefix);
  if (caseId != 0) name += QString::number(caseId) + u'_';
  name += core::KeyFileNamePart(record.ResultFileKey);
  if (kind >= 3) name += loadCurves ? QStringLiteral("_LC_") : QStringLiteral("_SC_");
  return name + (core::IsMetricUnits() ? QStringLiteral("M.TAB") : QStringLiteral("I.TAB"));
}

int SectionResultFileName(const TReportFolders& folders, const TParvoStatusSectionInfo& record, int kind,
                          bool loadCurves, int caseId, int defaultsTimeStamp) {
  const std::optional<QString> name = ResultFileName(folders, record, kind, loadCurves, caseId);
  if (!name) return 0;
  QString status;
  record.GetStatus(kind, status);
  if (!IsSolvedInCapitals(status)) return 0;
  const QFileInfo file(*name);
  if (!file.exists()) return 1;
  const QDateTime written = file.lastModified();
  // The comparisons are strict, so a file written at exactly one of these times still counts as
  // current.
  const bool outOfDate = core::ServerTimeToDateTime(record.GetReportState(kind)) > written ||
                         core::ServerTimeToDateTime(defaultsTimeStamp) > written;
  if (!outOfDate) return 2;
  RemoveResultFile(folders, *name);
  return 1;
}

bool RemoveResultFile(const TReportFolders& folders, const QString& path) {
  const QFileInfo file(path);
  // This test comes first because a missing file has no canonical path to compare.
  if (!file.exists()) return true;
  const bool inside = InsideFolder(folders.DesignRun, file) || InsideFolder(folders.TemperatureRun, file) ||
                      InsideFolder(folders.Transient, file);
  return inside && QFile::remove(file.absoluteFilePath());
}

}  // namespace velcor::network
