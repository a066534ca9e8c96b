#pragma once
// The boroughs, networks and network cases of the server, read once after
// the logon and kept in memory with the contingency chosen per network.
// Lookups never fail: an unknown id or name gives a text that says so, which
// callers show like any name.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/core/wired_service.h"

namespace velcor::network {

class TDBBaseTableParvoBoroughName;
class TDBBaseTableParvoNetworkBorough;
class TDBBaseTableParvoNetworkCase;
class TDBBaseTableParvoNetworkName;

struct TBoroughElement {
  QString Borough;
  QString Name;
};

struct TNetworkBoroughElement {
  QString NetworkId;
  QString Borough;
};

struct TNetworkNameElement {
  QString NetworkId;
  QString Name;
};

struct TNetworkCaseElement {
  QString NetworkId;
  QString Directory;
  QString LastImportNetwork;  // date and time, empty for never
  QString LastImportResults;
  int NbSections = 0;
  int ImportLock = 0;
  int ChosenContingencyId = 0;
  QString ChosenContingencyName;
};

// The objects the lists are read through.
struct TNetworkListTables {
  TDBBaseTableParvoBoroughName& BoroughName;
  TDBBaseTableParvoNetworkBorough& NetworkBorough;
  TDBBaseTableParvoNetworkCase& NetworkCase;
  TDBBaseTableParvoNetworkName& NetworkName;
};

class TNetworkLists {
 public:
  // Rebuilds the four lists, dropping every chosen contingency. A statement
  // that gives no row leaves one empty element.
  void LoadNetworkLists(const TNetworkListTables& tables);

  const QList<TBoroughElement>& Boroughs() const { return boroughs_; }
  const QList<TNetworkCaseElement>& NetworkCases() const { return cases_; }

  // Adds the names of the borough's networks, then sorts the whole list.
  void GetNetworkNamesOfBorough(const QString& borough, QStringList& names) const;
  QString GetBoroughOfNetwork(const QString& networkId) const;
  QString GetBoroughNameOfNetwork(const QString& networkId) const;
  QString GetBoroughName(const QString& borough) const;
  QString GetNetworkName(const QString& networkId) const;
  QString GetNetworkId(const QString& networkName) const;
  // Sections of the networks not being imported.
  int CountSectionsOfBorough(const QString& boroughName) const;
  int CountAllSections() const;
  int GetNetworkSectionCount(const QString& networkId) const;
  QString GetLastNetworkImportDate(const QString& networkId) const;
  QString GetLastResultsImportDate(const QString& networkId) const;

  void SetSelectedContingency(const QString& networkId, int contingencyId, const QString& contingencyName);
  // -1 when the network has no case.
  int GetSelectedContingencyId(const QString& networkId) const;
  // "[BASE-CASE]" until a name is chosen; empty when the network has no case.
  QString GetSelectedContingencyName(const QString& networkId) const;

 private:
  const TNetworkCaseElement* CaseOf(const QString& networkId) const;
  const TNetworkBoroughElement* BoroughElementOf(const QString& networkId) const;

  QList<TBoroughElement> boroughs_;
  QList<TNetworkBoroughElement> networkBoroughs_;
  QList<TNetworkCaseElement> cases_;
  QList<TNetworkNameElement> networkNames_;
};

// The lists the server data module loads after the logon, for the records
// that name their network or borough.
core::WiredService<TNetworkLists>& NetworkListsService();

// A server time as the lists show it: the short date and the time, or an
// empty text for 0 (never).
QString ServerTimeText(int serverSeconds);

}  // namespace velcor::network
