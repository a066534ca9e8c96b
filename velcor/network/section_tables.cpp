/*
 * Describes the columns of the three section tables and runs the bound SQL statements on them. A
 * select method leaves the object on its result rows, which callers then read through the column
 * getters, moving on with MoveBy until Eof. A few methods walk the rows themselves and hand back
 * finished lists or names. Each new select on the same object replaces the rows of the one before,
 * so results have to be read first.
 */
#include "velcor/network/section_tables.h"

#include <stdexcept>

namespace velcor::network {

using tables::IntegerColumn;
using tables::TableCatalogue;
using tables::TextColumn;

// Built on the first call and kept until the program ends, which the table objects rely on because
// they are constructed with its address. All three columns form the key, since one section has a
// row for each feeder crossing it.
const TableCatalogue& SectionLocationCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("SECTION_LOCATION"),
      {TextColumn("IDSTUDY", 10).Key(), IntegerColumn("EXECUNO").Key(), TextColumn("FEEDERID", 10).Key()});
  return catalogue;
}

const TableCatalogue& SectionCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("SECTION"), {IntegerColumn("SECTIONID").Key(),
                                                                    TextColumn("FROMID", 20), TextColumn("TOID", 20)});
  return catalogue;
}

// SECTIONID alone is the key; the study and execution are ordinary columns, although
// GetExecutionSectionId searches by them.
const TableCatalogue& SectionIntCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("SECTION_INT"),
                                        {IntegerColumn("SECTIONID").Key(), TextColumn("IDSTUDY", 10),
                                         IntegerColumn("EXECUNO"), IntegerColumn("MAINTENANCE")});
  return catalogue;
}

bool TDBOracleTableSectionLocation::SelectFeederSections(const QString& feederId) {
  return SelectBound(*this, QStringLiteral("Select * from SECTION_LOCATION WHERE FEEDERID = :FEEDERID"),
                     {{QStringLiteral("FEEDERID"), feederId.trimmed()}});
}

// Distinct reduces a section crossed by several matching feeders to one entry. For network N01, a
// row of study N02 with execution 3 adds "N02,3", while rows of study N01 are skipped as its own.
// Entries are appended, so what the list already holds stays.
bool TDBOracleTableSectionLocation::SelectFeederExecutions(const QString& networkId, QStringList& executions) {
  // A network's feeder ids begin with its id.
  const bool found = SelectBound(
      *this,
      QStringLiteral("Select distinct IDSTUDY,EXECUNO from SECTION_LOCATION WHERE FEEDERID like :PATTERN ESCAPE '\\'"),
      {{QStringLiteral("PATTERN"), PrefixPattern(networkId.trimmed())}});
  if (!found) return false;
  for (; !Eof(); MoveBy(1))
    if (GetIdStudy() != networkId) executions << GetIdStudy() + u',' + QString::number(GetExecuNo());
  return true;
}

bool TDBOracleTableSectionLocation::SelectExecutionFeeders(const QString& idStudy, int execuNo) {
  return SelectBound(*this,
                     QStringLiteral("Select FEEDERID from SECTION_LOCATION WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"),
                     {{QStringLiteral("IDSTUDY"), idStudy.trimmed()}, {QStringLiteral("EXECUNO"), execuNo}});
}

bool TDBOracleTableSectionLocation::GetExecutionFeeder(const QString& idStudy, int execuNo, QStringList& feeders) {
  if (!SelectExecutionFeeders(idStudy, execuNo)) return false;
  for (; !Eof(); MoveBy(1)) feeders << GetFeederId();
  return true;
}

// A network's id is the first three characters of its feeder ids. Feeders N0101, N0205 and N0107
// therefore give N01 and N02, each once and in order of first appearance, and then their two
// names. With no rows, names stays empty.
void TDBOracleTableSectionLocation::GetExecutionFeeders(const QString& idStudy, int execuNo, QString& names) {
  names.clear();
  if (!SelectExecutionFeeders(idStudy, execuNo)) return;
  // The lookup is needed only once rows were found, so an object without SetNetworkNames throws
  // here and not for a section without feeders.
  if (!networkName_) throw std::logic_error("the section feeders' network names are not wired");
  QStringList networks;
  for (; !Eof(); MoveBy(1)) {
    const QString network = GetFeederId().left(3);
    if (!networks.contains(network)) networks << network;
  }
  QStringList named;
  for (const QString& network : networks) named << networkName_(network);
  names = named.join(QStringLiteral(", "));
}

bool TDBOracleTableSection::FindSection(int sectionId) {
  return SelectBound(*this, QStringLiteral("Select FROMID,TOID from SECTION WHERE SECTIONID = :SECTIONID"),
                     {{QStringLiteral("SECTIONID"), sectionId}});
}

// The ends are compared in their stored order; a section stored from A to B is not matched by
// asking for B to A.
bool TDBOracleTableSection::GetSectionIdByEnds(const QString& fromId, const QString& toId) {
  return SelectBound(*this, QStringLiteral("Select SECTIONID from SECTION WHERE FROMID = :FROMID AND TOID = :TOID"),
                     {{QStringLiteral("FROMID"), fromId.trimmed()}, {QStringLiteral("TOID"), toId.trimmed()}});
}

// Reads the id from the first row. Since 0 reports a missing execution, a section whose id really
// is 0 could not be told apart from none.
int TDBOracleTableSectionInt::GetExecutionSectionId(const QString& idStudy, int execuNo) {
  const bool found =
      SelectBound(*this, QStringLiteral("Select SECTIONID from SECTION_INT WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"),
                  {{QStringLiteral("IDSTUDY"), idStudy.trimmed()}, {QStringLiteral("EXECUNO"), execuNo}});
  return found ? GetSectionId() : 0;
}

bool TDBOracleTableSectionInt::FindSection(int sectionId) {
  return SelectBound(*this, QStringLiteral("Select * from SECTION_INT WHERE SECTIONID = :SECTIONID"),
                     {{QStringLiteral("SECTIONID"), sectionId}});
}

// There is no WHERE clause, so the update reaches every row of the table, whichever row the object
// is on.
bool TDBOracleTableSectionInt::SetMaintenanceFlag() {
  return ExecBound(*this, QStringLiteral("update SECTION_INT\nset MAINTENANCE = 1"), {});
}

bool TDBOracleTableSectionInt::ClearMaintenanceFlag() {
  return ExecBound(*this, QStringLiteral("update SECTION_INT\nset MAINTENANCE = 0"), {});
}

}  // namespace velcor::network
