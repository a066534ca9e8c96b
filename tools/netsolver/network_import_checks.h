#pragma once
// The rules a network's import files keep, checked before anything is
// written: every row belongs to the imported network (its id, its feeders'
// prefix, its sections and contingencies), no row takes a key that another
// network holds on the server, and the files agree with each other. A
// section that can be imported but not solved (no installation, no cable,
// a cable missing from the library, cables without a load flow) is not an
// error of the files: it is rejected, with its reason.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <map>

#include "import_files.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

using ImportTables = std::map<QString, ImportTable>;

struct NetworkSection {
  int sectionId = 0;
  int executionNumber = 0;
  QString fromId;
  QString toId;
};

// A network's sections and contingencies: from its files, or as stored.
struct NetworkSections {
  QMap<int, NetworkSection> bySectionId;
  QMap<int, int> sectionByExecution;
  QSet<int> contingencies;
  int baseCase = 0;  // the id of its "[BASE-CASE]"
  // False when a row of the sections (SECTION, SECTION_INT) or of the
  // contingencies was refused: a row of another file naming one the network
  // lacks may name the refused one, whose fault is reported at its own row.
  bool sectionsComplete = true;
  bool contingenciesComplete = true;
};

// What the server holds that the files must agree with.
struct ServerNetworkState {
  QSet<int> otherSections;  // of the other networks, or of none
  QSet<QString> otherEnds;  // FROMID and TOID of those sections
  QSet<int> otherContingencies;
  QSet<QString> otherFeeders;
  QSet<QString> libraryCables;  // trimmed ids of the cable library
  QSet<QString> loadEstimates;  // trimmed cable ids with a load estimate
  NetworkSections stored;       // the network's own
};

ServerNetworkState ReadServerNetworkState(platform::sql::OracleSession& session, const QString& networkId);

// The input files (structure, sections, contingencies): problems appended;
// the network's sections as the files give them.
NetworkSections CheckInputData(const QString& networkId, const ImportTables& tables, const ServerNetworkState& server,
                               QList<ImportProblem>& problems);

// The installation and cable rows name sections of the network.
void CheckStudyCaseFiles(const QString& networkId, const ImportTables& tables, const NetworkSections& sections,
                         QList<ImportProblem>& problems);

// The load-flow files name the network's sections and known contingencies.
void CheckLoadFlowFiles(const ImportTables& tables, const NetworkSections& sections, const ServerNetworkState& server,
                        QList<ImportProblem>& problems);

// Sections rejected, each with the lines that say why, by section id.
using Rejections = QMap<int, QList<ImportProblem>>;

// Sections with a cable missing from the cable library, whatever else the
// files hold: listed with the faults of a refused import too.
Rejections LibraryCableRejections(const ImportTables& tables, const NetworkSections& sections,
                                  const ServerNetworkState& server);

// Sections whose study case cannot be made whole: no installation row, no
// cable, a cable missing from the cable library.
Rejections StudyCaseRejections(const ImportTables& tables, const NetworkSections& sections,
                               const ServerNetworkState& server);

// Sections whose cables have no load flow for the base case: a primary
// cable (with a feeder) without its PRIMARYLF row, a secondary one
// without SECONDARYLF rows of its section or a load estimate of its cable.
Rejections LoadFlowRejections(const ImportTables& tables, const NetworkSections& sections,
                              const ServerNetworkState& server);

// The key of a section's end nodes in ServerNetworkState::otherEnds.
QString EndsKey(const QString& fromId, const QString& toId);

}  // namespace netsolver
