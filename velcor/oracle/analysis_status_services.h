#pragma once
// The analysis statuses of network sections: reset in memory, reset on the
// server's status tables, and the lookup of one status row.

#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseTable;
}

namespace velcor::network {
class TParvoSectionInfo;
class TParvoSectionInfoList;
class TParvoStatusSectionInfoList;
struct TReportFolders;
}  // namespace velcor::network

namespace velcor::oracle {

class TServiceProgress;

// What a reset status and error code read.
inline const QString kReadyStatus = QStringLiteral("Ready");
inline const QString kNoErrorCode = QStringLiteral("0");

// The objects of the server's status tables SS_STATUS_AMP, SS_STATUS_TEMP
// and TR_STATUS, all on the main session.
struct TStatusTables {
  tables::TDBBaseTable& AmpacityStatus;
  tables::TDBBaseTable& TemperatureStatus;
  tables::TDBBaseTable& TransientStatus;
};

// Every section's six statuses (steady state and the five analysis kinds)
// and every status record's statuses "Ready", error codes "0".
void ResetStatusLists(network::TParvoSectionInfoList& sections, network::TParvoStatusSectionInfoList& statuses);

// One section in memory: its statuses "Ready", its kinds' report states 0
// (their result files go); its status records (those of its study and
// execution in `statuses`) "Ready", "0" and stamped with the present time
// in server seconds.
void ResetSectionInfoStatus(network::TParvoSectionInfo& section, network::TParvoStatusSectionInfoList& statuses,
                            const network::TReportFolders& folders);

// The same, then the section's rows of the three status tables set to time
// 0, "Ready" and "0" and committed once; one step of the progress, if any.
// A statement that fails does not stop the next one.
void ResetSectionStatus(TStatusTables& tables, network::TParvoSectionInfo& section,
                        network::TParvoStatusSectionInfoList& statuses, const network::TReportFolders& folders,
                        TServiceProgress* progress);

// The status row of an analysis kind for a load case, load type, network,
// contingency (CONTINGID, a text) and execution (-1: any execution of the
// network), made the current row of the kind's table object: SS_STATUS_AMP
// for kind 1,
// SS_STATUS_TEMP for 2 to 4, TR_STATUS of option 1 for 5 and 6, of any
// option for 17 and of option 6 otherwise. Every value is bound.
bool LocateStatusRow(TStatusTables& tables, int kind, int caseId, int loadTypeId, const QString& networkId,
                     const QString& contingId, int execuNo);

}  // namespace velcor::oracle
