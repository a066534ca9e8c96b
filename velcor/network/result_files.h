#pragma once
// The result files of the network analyses: one per section, contingency,
// analysis kind group, curve kind and unit system, in the report folder of
// the kind. The names come from server keys, so each part is made a plain
// file-name part and only files inside their report folder are deleted.

#include <QtCore/QString>
#include <optional>

namespace velcor::network {

class TParvoStatusSectionInfo;

// The main window's three report folders, handed in.
struct TReportFolders {
  QString DesignRun;
  QString TemperatureRun;
  QString Transient;
};

// The folders as the main window read them; its defaults for an empty
// registry ("c:\LumeraReport\DesignRun", ...) are those folders under the
// user's home folder.
TReportFolders MakeReportFolders(const QString& designRun, const QString& temperatureRun, const QString& transient);

// "<contingency>_<study>_<execution>", for instance 7_N01_3.
QString MakeResultFileKey(int contingencyId, const QString& idStudy, int execuNo);

// The kind's result file of a record: the kind's folder, its prefix, the
// case id and "_" unless 0, the key, "_LC_" or "_SC_" for kinds 3 to 16,
// then "M.TAB" or "I.TAB" by the unit system in force. None for a kind
// outside the groups.
std::optional<QString> ResultFileName(const TReportFolders& folders, const TParvoStatusSectionInfo& record, int kind,
                                      bool loadCurves, int caseId);

// The report state of the kind's result file: 0 when the status is not
// SOLVED (capitals), 1 when the file is missing or older than the status
// time or the defaults time stamp (server seconds; the old file is
// deleted), 2 when it is up to date.
int SectionResultFileName(const TReportFolders& folders, const TParvoStatusSectionInfo& record, int kind,
                          bool loadCurves, int caseId, int defaultsTimeStamp);

// Deletes a result file when it lies inside one of the report folders once
// links are resolved; true when it is gone.
bool RemoveResultFile(const TReportFolders& folders, const QString& path);

}  // namespace velcor::network
