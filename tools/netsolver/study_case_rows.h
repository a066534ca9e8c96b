#pragma once
// The study case of a network section, made by the import: one execution
// of the network's study (STUDYHED) from the section's installation row,
// titled by its end nodes when the row gives no title, with its cables
// (CABLES_INST, each of the network unless the row names another) and one
// study-cable row per library cable (STUDCAB: the cable's id and the
// installation kind of the section; every other column NULL, so that the
// section opens with the network defaults) and its calculation row
// (CALCTYPE). The network's study title
// names it and its borough.

#include <QtCore/QSet>
#include <QtCore/QString>

#include "network_import_checks.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// Writes the study cases of the sections of `executions` that the files
// describe, in the caller's transaction. A section without an installation
// row gets a row with its title alone, so that it can be named among the
// rejected sections.
void WriteStudyCases(platform::sql::OracleSession& session, const QString& networkId, const ImportTables& tables,
                     const NetworkSections& sections, const QSet<int>& executions, const ServerNetworkState& server,
                     const QString& userId);

// The study title row of the network (STUDHED_TITLE): its name and its borough's.
void WriteStudyTitle(platform::sql::OracleSession& session, const QString& networkId, const QString& networkName,
                     const QString& boroughName);

// The executions of the network's study that have a STUDYHED row.
QSet<int> StoredStudyCases(platform::sql::OracleSession& session, const QString& networkId);

}  // namespace netsolver
