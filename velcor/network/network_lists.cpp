/*
 * Reads four server tables into lists and answers lookups from memory by walking those lists from
 * the front. A borough name is reached in two steps, from network to borough code and from code to
 * name, and the section counts build on the same lookups. LoadNetworkLists must run before the
 * lookups can find anything. The chosen contingencies live in the network case elements, so they
 * last only as long as the loaded list.
 */
#include "velcor/network/network_lists.h"

#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/network_structure_tables.h"

namespace velcor::network {

namespace {

// Walks every row of a select; a select without rows gives one empty element.
template <class Element, class Table, class Read>
QList<Element> ReadList(Table& table, const QString& statement, Read read) {
  // The reader runs once per row while the table stands on that row, so it must copy what it needs
  // and not move the table.
  QList<Element> list;
  if (SelectBound(table, statement, {}))
    for (; !table.Eof(); table.MoveBy(1)) list << read(table);
  // The placeholder has empty texts and zero counts. It adds nothing to the section totals, but a
  // lookup with an empty key matches it and returns an empty text instead of the "not found" one.
  if (list.isEmpty()) list << Element{};
  return list;
}

QString NotFound(const QString& key, const char* table) {
  return key + QStringLiteral(" not found in table ") + QLatin1String(table) + QStringLiteral("!!!");
}

}  // namespace

// Created on first use, so it does not depend on the initialisation order of other statics.
core::WiredService<TNetworkLists>& NetworkListsService() {
  static core::WiredService<TNetworkLists> service("network lists of the server");
  return service;
}

QString ServerTimeText(int serverSeconds) {
  // Tested before the conversion, which would otherwise turn 0 into a real date.
  if (serverSeconds == 0) return {};
  const QDateTime time = core::ServerTimeToDateTime(serverSeconds);
  return core::DateToStr(time.date()) + u' ' + time.time().toString(QStringLiteral("hh:mm:ss"));
}

void TNetworkLists::LoadNetworkLists(const TNetworkListTables& tables) {
  boroughs_ = ReadList<TBoroughElement>(tables.BoroughName, QStringLiteral("Select * from BOROUGH_NAME ORDER BY NAME"),
                                        [](const TDBBaseTableParvoBoroughName& t) {
                                          return TBoroughElement{t.GetBorough(), t.GetName()};
                                        });
  networkBoroughs_ = ReadList<TNetworkBoroughElement>(
      tables.NetworkBorough, QStringLiteral("Select * from NETWORK_BOROUGH ORDER BY BOROUGH"),
      [](const TDBBaseTableParvoNetworkBorough& t) { return TNetworkBoroughElement{t.GetNetworkId(), t.GetBorough()}; });
  cases_ = ReadList<TNetworkCaseElement>(tables.NetworkCase, QStringLiteral("Select * from NETWORKCASE"),
                                         [](const TDBBaseTableParvoNetworkCase& t) {
                                           TNetworkCaseElement e;
                                           e.NetworkId = t.GetNetworkId();
                                           e.Directory = t.GetDirectory();
                                           // Import times are turned into text here, once per
                                           // load; later readers get the text and cannot compare
                                           // times from it.
                                           e.LastImportNetwork = ServerTimeText(t.GetLastImportNetwork());
                                           e.LastImportResults = ServerTimeText(t.GetLastImportResults());
                                           e.NbSections = t.GetNbSections();
                                           e.ImportLock = t.GetImportLock();
                                           return e;
                                         });
  networkNames_ = ReadList<TNetworkNameElement>(
      tables.NetworkName, QStringLiteral("Select * from NETWORK_NAME"),
      [](const TDBBaseTableParvoNetworkName& t) { return TNetworkNameElement{t.GetNetworkId(), t.GetName()}; });
}

// The pointer goes into the list itself and must not be kept across LoadNetworkLists. The first
// case with the id wins.
const TNetworkCaseElement* TNetworkLists::CaseOf(const QString& networkId) const {
  for (const TNetworkCaseElement& e : cases_)
    if (e.NetworkId == networkId) return &e;
  return nullptr;
}

// The rows were read in borough order, so a network listed under several boroughs resolves to the
// first of them. GetNetworkNamesOfBorough, by contrast, finds it under each one.
const TNetworkBoroughElement* TNetworkLists::BoroughElementOf(const QString& networkId) const {
  for (const TNetworkBoroughElement& e : networkBoroughs_)
    if (e.NetworkId == networkId) return &e;
  return nullptr;
}

void TNetworkLists::GetNetworkNamesOfBorough(const QString& borough, QStringList& names) const {
  for (const TNetworkBoroughElement& e : networkBoroughs_)
    if (e.Borough == borough) names << GetNetworkName(e.NetworkId);
  // Names the caller had already put in the list are sorted along with the new ones.
  names.sort();
}

QString TNetworkLists::GetBoroughOfNetwork(const QString& networkId) const {
  const TNetworkBoroughElement* e = BoroughElementOf(networkId);
  return e ? e->Borough : NotFound(networkId, "NETWORK_BOROUGH");
}

QString TNetworkLists::GetBoroughNameOfNetwork(const QString& networkId) const {
  // An unknown network is reported against NETWORK_BOROUGH, and a known network whose borough has
  // no name against BOROUGH_NAME, so the text shows which step failed.
  const TNetworkBoroughElement* e = BoroughElementOf(networkId);
  return e ? GetBoroughName(e->Borough) : NotFound(networkId, "NETWORK_BOROUGH");
}

QString TNetworkLists::GetBoroughName(const QString& borough) const {
  for (const TBoroughElement& e : boroughs_)
    if (e.Borough == borough) return e.Name;
  return NotFound(borough, "BOROUGH_NAME");
}

QString TNetworkLists::GetNetworkName(const QString& networkId) const {
  for (const TNetworkNameElement& e : networkNames_)
    if (e.NetworkId == networkId) return e.Name;
  return NotFound(networkId, "NETWORK_NAME");
}

QString TNetworkLists::GetNetworkId(const QString& networkName) const {
  for (const TNetworkNameElement& e : networkNames_)
    if (e.Name == networkName) return e.NetworkId;
  return NotFound(networkName, "NETWORK_NAME");
}

// Compares borough names, not codes, so each case goes through both lookup steps. A case with a
// nonzero ImportLock is left out before any lookup.
int TNetworkLists::CountSectionsOfBorough(const QString& boroughName) const {
  int count = 0;
  for (const TNetworkCaseElement& e : cases_)
    if (e.ImportLock == 0 && GetBoroughNameOfNetwork(e.NetworkId) == boroughName) count += e.NbSections;
  return count;
}

int TNetworkLists::CountAllSections() const {
  int count = 0;
  for (const TNetworkCaseElement& e : cases_)
    if (e.ImportLock == 0) count += e.NbSections;
  return count;
}

// The import lock is not considered here, unlike in the two totals above.
int TNetworkLists::GetNetworkSectionCount(const QString& networkId) const {
  const TNetworkCaseElement* e = CaseOf(networkId);
  return e ? e->NbSections : 0;
}

QString TNetworkLists::GetLastNetworkImportDate(const QString& networkId) const {
  const TNetworkCaseElement* e = CaseOf(networkId);
  return e ? e->LastImportNetwork : QString();
}

QString TNetworkLists::GetLastResultsImportDate(const QString& networkId) const {
  const TNetworkCaseElement* e = CaseOf(networkId);
  return e ? e->LastImportResults : QString();
}

void TNetworkLists::SetSelectedContingency(const QString& networkId, int contingencyId,
                                           const QString& contingencyName) {
  // The reference is not const, so the change lands in the stored element. An unknown network is
  // silently ignored.
  for (TNetworkCaseElement& e : cases_)
    if (e.NetworkId == networkId) {
      e.ChosenContingencyId = contingencyId;
      e.ChosenContingencyName = contingencyName;
      return;
    }
}

int TNetworkLists::GetSelectedContingencyId(const QString& networkId) const {
  const TNetworkCaseElement* e = CaseOf(networkId);
  // A network that has a case but no choice yet gives 0, the element's initial value.
  return e ? e->ChosenContingencyId : -1;
}

QString TNetworkLists::GetSelectedContingencyName(const QString& networkId) const {
  const TNetworkCaseElement* e = CaseOf(networkId);
  if (!e) return {};
  // A name of fewer than two characters counts as no choice.
  return e->ChosenContingencyName.size() < 2 ? kBaseCaseTag : e->ChosenContingencyName;
}

}  // namespace velcor::network
