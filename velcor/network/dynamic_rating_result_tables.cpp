/*
 * Describes the solver's result tables and runs the selects that read them. Each catalogue
 * function builds its table's name and columns once and returns the same object from then on. The
 * pre- and post-event tables share their column lists and their selects, which take the table name
 * from the catalogue of the object passed in, so one query serves both.
 */
#include "velcor/network/dynamic_rating_result_tables.h"

#include <vector>

namespace velcor::network {

using tables::ColumnSpec;
using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

namespace {

// The solver writes one row per leg branch and event: BRANCHID orders the
// branches of a leg.
const std::vector<ColumnSpec> kPrimaryFlowColumns = {
    IntegerColumn("SECTIONID").Key(), TextColumn("FEEDERID", 10).Key(), TextColumn("LEGFROM", 20).Key(),
    TextColumn("LEGTO", 20).Key(),    IntegerColumn("BRANCHID").Key(),  IntegerColumn("EVENTID").Key(),
    RealColumn("AMPS")};

// The first four columns identify a record; NBCABLE, NBPHASE, CABLESPEC and AMPS are its data.
const std::vector<ColumnSpec> kSecondaryFlowColumns = {
    IntegerColumn("SECTIONID").Key(), IntegerColumn("SEGMENTID").Key(), IntegerColumn("EVENTID").Key(),
    IntegerColumn("RECORDID").Key(),  IntegerColumn("NBCABLE"),         IntegerColumn("NBPHASE"),
    TextColumn("CABLESPEC", 20),      RealColumn("AMPS")};

// A table name cannot be a bound parameter in SQL, so it is put into the text; it comes from the
// catalogue, while the values searched for are bound.
QString FlowTableName(const tables::TDBBaseTable& table) { return table.Catalogue()->TableName(); }

}  // namespace

// The static is built on the first call and lives until the program ends, so table objects can
// keep its address.
const TableCatalogue& TavoroFevFactorCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("TAVORO_FEV_FACTOR"),
      {IntegerColumn("EVENTID").Key(), TextColumn("NETWORKID", 3).Key(), RealColumn("FEV_FACTOR")});
  return catalogue;
}

// Copies from a column list that is itself a static of this file, so it must not be called while
// another file's statics are being initialised: the list might still be empty.
const TableCatalogue& TavoroPreEventPrimaryCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_PREP"), kPrimaryFlowColumns);
  return catalogue;
}

const TableCatalogue& TavoroPostEventPrimaryCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_POSP"), kPrimaryFlowColumns);
  return catalogue;
}

const TableCatalogue& TavoroPreEventSecondaryCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_PRES"), kSecondaryFlowColumns);
  return catalogue;
}

const TableCatalogue& TavoroPostEventSecondaryCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_POSS"), kSecondaryFlowColumns);
  return catalogue;
}

// Keyed by event and section, so a section has one margin and one per cent over for each event.
const TableCatalogue& TavoroSectionRankingCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_SECTION_RANKING"),
                                        {IntegerColumn("EVENTID").Key(), IntegerColumn("SECTIONID").Key(),
                                         IntegerColumn("THERMAL_MARGIN"), IntegerColumn("PCTOVER")});
  return catalogue;
}

// A factor of 0.0 therefore means either that no row was found or that the row holds 0; the caller
// cannot tell them apart.
double TDBOracleTableParvoTavoroFevFactor::GetNetworkFevFactor(const QString& networkId) {
  const bool found =
      SelectBound(*this, QStringLiteral("select FEV_FACTOR from TAVORO_FEV_FACTOR WHERE NETWORKID = :NETWORKID"),
                  {{QStringLiteral("NETWORKID"), networkId.trimmed()}});
  return found ? GetFevFactor() : 0.0;
}

// The conditions fix each key column except BRANCHID, so the order by comes down to branch order.
// Callers that pair consecutive cables with consecutive rows depend on it. Only AMPS is selected,
// so the key getters have no column to read in this result.
bool SelectPrimaryFlowAmps(tables::TDBBaseTable& table, int eventId, int sectionId, const QString& feederId,
                           const QString& legFrom, const QString& legTo) {
  return SelectBound(table,
                     QStringLiteral("Select AMPS from %1 WHERE SECTIONID = :SECTIONID AND EVENTID = :EVENTID AND "
                                    "FEEDERID = :FEEDERID AND LEGFROM = :LEGFROM AND LEGTO = :LEGTO "
                                    "ORDER BY SECTIONID,FEEDERID,LEGFROM,LEGTO,BRANCHID")
                         .arg(FlowTableName(table)),
                     {{QStringLiteral("SECTIONID"), sectionId},
                      {QStringLiteral("EVENTID"), eventId},
                      {QStringLiteral("FEEDERID"), feederId.trimmed()},
                      {QStringLiteral("LEGFROM"), legFrom},
                      {QStringLiteral("LEGTO"), legTo}});
}

// Section, event, record and segment already make up the whole key, so no order is needed. The
// phase count and cable spec act as a check: a record stored with 3 phases is not found when 1 is
// asked for. NBCABLE comes along because the current is that of all the record's parallel cables
// together.
bool SelectSecondaryFlowAmps(tables::TDBBaseTable& table, int eventId, int sectionId, int segmentId, int recordId,
                             int phases, const QString& cableSpec) {
  return SelectBound(table,
                     QStringLiteral("Select AMPS,NBCABLE from %1 WHERE SECTIONID = :SECTIONID AND EVENTID = :EVENTID "
                                    "AND RECORDID = :RECORDID AND SEGMENTID = :SEGMENTID AND NBPHASE = :NBPHASE AND "
                                    "CABLESPEC = :CABLESPEC")
                         .arg(FlowTableName(table)),
                     {{QStringLiteral("SECTIONID"), sectionId},
                      {QStringLiteral("EVENTID"), eventId},
                      {QStringLiteral("RECORDID"), recordId},
                      {QStringLiteral("SEGMENTID"), segmentId},
                      {QStringLiteral("NBPHASE"), phases},
                      {QStringLiteral("CABLESPEC"), cableSpec.trimmed()}});
}

// The desc applies to pctover alone, while the margin sorts upwards. Rows of margin and per cent
// 5/10, 5/30 and 2/0 come back as 2/0, 5/30, 5/10. Code reading the result depends on the aliases
// RANKING and PMAX, so they must be kept if the query changes.
bool TDBOracleTableParvoTavoroSectionRanking::SelectEventRanking(int eventId) {
  return SelectBound(*this,
                     QStringLiteral("select sectionid, thermal_margin as RANKING, pctover as PMAX from "
                                    "TAVORO_SECTION_RANKING WHERE EVENTID = :EVENTID "
                                    "order by thermal_margin,pctover desc"),
                     {{QStringLiteral("EVENTID"), eventId}});
}

}  // namespace velcor::network
