#pragma once
// Two text reports of the section list read from the current case's status
// rows: the contingencies whose sections are not all solved yet, network by
// network, and the sections whose reverse-ampacity (design) run found no
// ampacity.

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

// A network loaded in memory, in tree order.
struct TLoadedNetworkContingencies {
  QString BoroughName;
  QString NetworkName;
  int SectionCount = 0;
  QStringList ContingencyTags;  // the base case is not among them
};

// Kinds 2, 5, 6, 15 and 16 count their status rows; other kinds list no
// contingency.
QStringList ContingenciesLeftToSolveReport(tables::TDBBaseEngine& engine,
                                           const std::vector<TLoadedNetworkContingencies>& networks, int caseId,
                                           int kind, int modeOfAnalysis, const QDateTime& now);

QStringList ReverseAmpacityNotConvergedReport(tables::TDBBaseEngine& engine, int caseId,
                                              const std::function<QString(const QString& networkId)>& networkName);

}  // namespace velcor::network
