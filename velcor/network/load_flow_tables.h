/*
 * Pairs two classes for each of four tables: a base class with typed accessors and virtual lookups
 * that find nothing, and an Oracle class that overrides the lookups with queries. A caller can
 * hold the base type, run a lookup and then read the current row through the accessors. These name
 * their column as text, which the compiler cannot check against the catalogue, so a renamed column
 * must be changed in the catalogue, the accessors and the SQL together.
 */
#pragma once
// The load-flow results of each section and contingency (primary feeder
// legs and secondary segments), the cables of the secondary segments and
// the estimated current per cable type code. Read-only here: the
// server's import writes them.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

// Each of these returns one shared object that lives until the program ends; the base classes
// below pass its address to TDBBaseTable.
const tables::TableCatalogue& PrimaryLoadFlowCatalogue();
const tables::TableCatalogue& SecondaryLoadFlowCatalogue();
const tables::TableCatalogue& CableSegmentCatalogue();
const tables::TableCatalogue& LoadEstimatesCatalogue();

// PRIMARYLF: one row per section, contingency and feeder leg.
class TDBBaseTableParvoPrimaryLoadFlow : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoPrimaryLoadFlow(int kind) : TDBBaseTable(kind, &PrimaryLoadFlowCatalogue()) {}
  // AMPS of the feeder's legs in leg order.
  virtual bool SelectSectionAmps(int /*sectionId*/, int /*contingencyId*/, const QString& /*feederId*/,
                                 const QString& /*networkId*/) {
    // Without an override the lookup answers as if the section had no rows.
    return false;
  }

  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  int GetContingencyId() const { return GetColumnInteger(QStringLiteral("CONTINGENCYID")); }
  void SetContingencyId(int v) { SetColumnInteger(QStringLiteral("CONTINGENCYID"), v); }
  // SelectSectionAmps trims the feeder id it is given, so padding around a value read here does no
  // harm there.
  QString GetFeederId() const { return GetColumnString(QStringLiteral("FEEDERID")); }
  void SetFeederId(const QString& v) { SetColumnString(QStringLiteral("FEEDERID"), v); }
  // The leg ends sort the rows of SelectSectionAmps ahead of BRANCHID, which is in the catalogue
  // but has no accessor here.
  QString GetLegFrom() const { return GetColumnString(QStringLiteral("LEGFROM")); }
  void SetLegFrom(const QString& v) { SetColumnString(QStringLiteral("LEGFROM"), v); }
  QString GetLegTo() const { return GetColumnString(QStringLiteral("LEGTO")); }
  void SetLegTo(const QString& v) { SetColumnString(QStringLiteral("LEGTO"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetBorough() const { return GetColumnString(QStringLiteral("BOROUGH")); }
  void SetBorough(const QString& v) { SetColumnString(QStringLiteral("BOROUGH"), v); }
  // The one column SelectSectionAmps fetches; after that lookup the other getters have no fetched
  // value to return.
  double GetAmps() const { return GetColumnFloat(QStringLiteral("AMPS")); }
  void SetAmps(double v) { SetColumnFloat(QStringLiteral("AMPS"), v); }
  // KW, KVAR and KVA are separate columns: setting one does not recompute the others.
  double GetKw() const { return GetColumnFloat(QStringLiteral("KW")); }
  void SetKw(double v) { SetColumnFloat(QStringLiteral("KW"), v); }
  double GetKvar() const { return GetColumnFloat(QStringLiteral("KVAR")); }
  void SetKvar(double v) { SetColumnFloat(QStringLiteral("KVAR"), v); }
  double GetKva() const { return GetColumnFloat(QStringLiteral("KVA")); }
  void SetKva(double v) { SetColumnFloat(QStringLiteral("KVA"), v); }
};

// SECONDARYLF: one row per section, contingency and secondary segment.
class TDBBaseTableParvoSecondaryLoadFlow : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoSecondaryLoadFlow(int kind) : TDBBaseTable(kind, &SecondaryLoadFlowCatalogue()) {}
  // AMPS and NBCABLE of the section's segments in segment order.
  virtual bool SelectSectionAmps(int /*sectionId*/, int /*contingencyId*/) { return false; }

  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  int GetContingencyId() const { return GetColumnInteger(QStringLiteral("CONTINGENCYID")); }
  void SetContingencyId(int v) { SetColumnInteger(QStringLiteral("CONTINGENCYID"), v); }
  // Sorts the rows of SelectSectionAmps but is not in its column list, so that lookup fetches no
  // segment id to read.
  int GetSegmentId() const { return GetColumnInteger(QStringLiteral("SEGMENTID")); }
  void SetSegmentId(int v) { SetColumnInteger(QStringLiteral("SEGMENTID"), v); }
  // The network does not filter SelectSectionAmps; it only breaks ties between rows of one
  // segment.
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  // Fetched in the same row as AMPS, so both have to be read before moving to the next segment.
  int GetNbCable() const { return GetColumnInteger(QStringLiteral("NBCABLE")); }
  void SetNbCable(int v) { SetColumnInteger(QStringLiteral("NBCABLE"), v); }
  double GetAmps() const { return GetColumnFloat(QStringLiteral("AMPS")); }
  void SetAmps(double v) { SetColumnFloat(QStringLiteral("AMPS"), v); }
  double GetKw() const { return GetColumnFloat(QStringLiteral("KW")); }
  void SetKw(double v) { SetColumnFloat(QStringLiteral("KW"), v); }
  double GetKvar() const { return GetColumnFloat(QStringLiteral("KVAR")); }
  void SetKvar(double v) { SetColumnFloat(QStringLiteral("KVAR"), v); }
  double GetKva() const { return GetColumnFloat(QStringLiteral("KVA")); }
  void SetKva(double v) { SetColumnFloat(QStringLiteral("KVA"), v); }
};

// CABLESEG: the cables of a section's secondary segments; a row stands for
// PHCABLE phase-cable entries.
class TDBBaseTableParvoCableSegment : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoCableSegment(int kind) : TDBBaseTable(kind, &CableSegmentCatalogue()) {}
  // The segment id, -1 when not found.
  virtual int FindSegmentCable(int /*sectionId*/, int /*recordId*/, int /*segmentId*/, const QString& /*phCableId*/) {
    // The same value the Oracle class gives for a missing cable, so a caller needs one test for
    // both.
    return -1;
  }
  // One entry per phase cable of the section, the three lists in step.
  virtual bool SelectSectionSegments(int /*sectionId*/, const QString& /*networkId*/, QStringList& /*records*/,
                                     QStringList& /*segments*/, QStringList& /*phaseCables*/) {
    // The lists are left untouched, as they are by the Oracle class when the section has no rows.
    return false;
  }

  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  // Part of the match in FindSegmentCable and the main sort key of SelectSectionSegments, where it
  // keeps the cables of one record together.
  int GetRecordId() const { return GetColumnInteger(QStringLiteral("RECORDID")); }
  void SetRecordId(int v) { SetColumnInteger(QStringLiteral("RECORDID"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  int GetSegmentId() const { return GetColumnInteger(QStringLiteral("SEGMENTID")); }
  void SetSegmentId(int v) { SetColumnInteger(QStringLiteral("SEGMENTID"), v); }
  // Sets how often SelectSectionSegments repeats the row: 3 gives three equal entries in each
  // list, 0 gives none.
  int GetPhCable() const { return GetColumnInteger(QStringLiteral("PHCABLE")); }
  void SetPhCable(int v) { SetColumnInteger(QStringLiteral("PHCABLE"), v); }
  // FindSegmentCable fetches it, but it plays no part in the number of list entries.
  int GetNbPhCab() const { return GetColumnInteger(QStringLiteral("NBPHCAB")); }
  void SetNbPhCab(int v) { SetColumnInteger(QStringLiteral("NBPHCAB"), v); }
  // SelectSectionSegments trims this text before listing it and FindSegmentCable trims its
  // argument, so an id taken from the list can be passed back unchanged.
  QString GetPhCableId() const { return GetColumnString(QStringLiteral("PHCABLEID")); }
  void SetPhCableId(const QString& v) { SetColumnString(QStringLiteral("PHCABLEID"), v); }
  // NBNEUTSET, NBNEUT and NEUTID are not in the column list of FindSegmentCable, so they have no
  // fetched value after it.
  int GetNbNeutSet() const { return GetColumnInteger(QStringLiteral("NBNEUTSET")); }
  void SetNbNeutSet(int v) { SetColumnInteger(QStringLiteral("NBNEUTSET"), v); }
  int GetNbNeut() const { return GetColumnInteger(QStringLiteral("NBNEUT")); }
  void SetNbNeut(int v) { SetColumnInteger(QStringLiteral("NBNEUT"), v); }
  QString GetNeutId() const { return GetColumnString(QStringLiteral("NEUTID")); }
  void SetNeutId(const QString& v) { SetColumnString(QStringLiteral("NEUTID"), v); }
};

// LOAD_ESTIMATES: the estimated current of a cable type code.
class TDBBaseTableParvoLoadEstimates : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoLoadEstimates(int kind) : TDBBaseTable(kind, &LoadEstimatesCatalogue()) {}
  virtual bool SelectCableSpecAmps(const QString& /*cableSpec*/) { return false; }

  // The table's key, though SelectCableSpecAmps does not fetch it; the caller already holds the
  // code it asked for.
  QString GetCableSpec() const { return GetColumnString(QStringLiteral("CABLESPEC")); }
  void SetCableSpec(const QString& v) { SetColumnString(QStringLiteral("CABLESPEC"), v); }
  double GetAmps() const { return GetColumnFloat(QStringLiteral("AMPS")); }
  void SetAmps(double v) { SetColumnFloat(QStringLiteral("AMPS"), v); }
};

// The inherited constructors build it; the class adds no state of its own, only the query.
class TDBOracleTableParvoPrimaryLoadFlow : public TDBOracleNetworkTableOf<TDBBaseTableParvoPrimaryLoadFlow> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  // Feeder and network must both match, so a section with two feeders needs one call for each.
  bool SelectSectionAmps(int sectionId, int contingencyId, const QString& feederId, const QString& networkId) override;
};

// A lookup can leave several rows, one per segment, so a caller steps with MoveBy until Eof to see
// the whole section.
class TDBOracleTableParvoSecondaryLoadFlow : public TDBOracleNetworkTableOf<TDBBaseTableParvoSecondaryLoadFlow> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool SelectSectionAmps(int sectionId, int contingencyId) override;
};

class TDBOracleTableParvoCableSegment : public TDBOracleNetworkTableOf<TDBBaseTableParvoCableSegment> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  // All four arguments have to match: a segment that exists with another cable id gives -1.
  int FindSegmentCable(int sectionId, int recordId, int segmentId, const QString& phCableId) override;
  // Adds to the caller's lists, so they should come in empty unless the cables of several sections
  // are to be collected in one run.
  bool SelectSectionSegments(int sectionId, const QString& networkId, QStringList& records, QStringList& segments,
                             QStringList& phaseCables) override;
};

class TDBOracleTableParvoLoadEstimates : public TDBOracleNetworkTableOf<TDBBaseTableParvoLoadEstimates> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool SelectCableSpecAmps(const QString& cableSpec) override;
};

}  // namespace velcor::network
