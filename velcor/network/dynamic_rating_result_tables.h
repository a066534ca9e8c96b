#pragma once
// The dynamic-rating solver's results per event, read-only here (the
// server's solver writes every row): the FEV factor of each network, the
// pre- and post-event currents of primary feeder legs and of secondary
// records, and the event's sections ranked by thermal margin.

#include <QtCore/QString>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

const tables::TableCatalogue& TavoroFevFactorCatalogue();
const tables::TableCatalogue& TavoroPreEventPrimaryCatalogue();
const tables::TableCatalogue& TavoroPostEventPrimaryCatalogue();
const tables::TableCatalogue& TavoroPreEventSecondaryCatalogue();
const tables::TableCatalogue& TavoroPostEventSecondaryCatalogue();
const tables::TableCatalogue& TavoroSectionRankingCatalogue();

// TAVORO_FEV_FACTOR: per network and event.
class TDBBaseTableParvoTavoroFevFactor : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoTavoroFevFactor(int kind) : TDBBaseTable(kind, &TavoroFevFactorCatalogue()) {}
  // The first row's factor; 0.0 when there is none.
  virtual double GetNetworkFevFactor(const QString& /*networkId*/) { return 0.0; }

  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  double GetFevFactor() const { return GetColumnFloat(QStringLiteral("FEV_FACTOR")); }
  void SetFevFactor(double v) { SetColumnFloat(QStringLiteral("FEV_FACTOR"), v); }
};

// TAVORO_PREP and TAVORO_POSP: the current of each primary feeder leg.
class TDBBaseTableTavoroPrimaryFlow : public tables::TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;
  // AMPS of the leg's branches in branch order: consecutive cables of one
  // leg take consecutive rows.
  virtual bool SelectSectionAmps(int /*eventId*/, int /*sectionId*/, const QString& /*feederId*/,
                                 const QString& /*legFrom*/, const QString& /*legTo*/) {
    return false;
  }

  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  QString GetFeederId() const { return GetColumnString(QStringLiteral("FEEDERID")); }
  void SetFeederId(const QString& v) { SetColumnString(QStringLiteral("FEEDERID"), v); }
  QString GetLegFrom() const { return GetColumnString(QStringLiteral("LEGFROM")); }
  void SetLegFrom(const QString& v) { SetColumnString(QStringLiteral("LEGFROM"), v); }
  QString GetLegTo() const { return GetColumnString(QStringLiteral("LEGTO")); }
  void SetLegTo(const QString& v) { SetColumnString(QStringLiteral("LEGTO"), v); }
  int GetBranchId() const { return GetColumnInteger(QStringLiteral("BRANCHID")); }
  void SetBranchId(int v) { SetColumnInteger(QStringLiteral("BRANCHID"), v); }
  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
  double GetAmps() const { return GetColumnFloat(QStringLiteral("AMPS")); }
  void SetAmps(double v) { SetColumnFloat(QStringLiteral("AMPS"), v); }
};

class TDBBaseTableParvoTavoroPreEventPrimary : public TDBBaseTableTavoroPrimaryFlow {
 public:
  explicit TDBBaseTableParvoTavoroPreEventPrimary(int kind)
      : TDBBaseTableTavoroPrimaryFlow(kind, &TavoroPreEventPrimaryCatalogue()) {}
};

class TDBBaseTableParvoTavoroPostEventPrimary : public TDBBaseTableTavoroPrimaryFlow {
 public:
  explicit TDBBaseTableParvoTavoroPostEventPrimary(int kind)
      : TDBBaseTableTavoroPrimaryFlow(kind, &TavoroPostEventPrimaryCatalogue()) {}
};

// TAVORO_PRES and TAVORO_POSS: the current of each secondary record, shared
// by its NBCABLE parallel cables.
class TDBBaseTableTavoroSecondaryFlow : public tables::TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;
  // AMPS and NBCABLE of the record.
  virtual bool SelectSectionAmps(int /*eventId*/, int /*sectionId*/, int /*segmentId*/, int /*recordId*/,
                                 int /*phases*/, const QString& /*cableSpec*/) {
    return false;
  }

  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  int GetSegmentId() const { return GetColumnInteger(QStringLiteral("SEGMENTID")); }
  void SetSegmentId(int v) { SetColumnInteger(QStringLiteral("SEGMENTID"), v); }
  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
  int GetRecordId() const { return GetColumnInteger(QStringLiteral("RECORDID")); }
  void SetRecordId(int v) { SetColumnInteger(QStringLiteral("RECORDID"), v); }
  int GetNbCable() const { return GetColumnInteger(QStringLiteral("NBCABLE")); }
  void SetNbCable(int v) { SetColumnInteger(QStringLiteral("NBCABLE"), v); }
  int GetNbPhase() const { return GetColumnInteger(QStringLiteral("NBPHASE")); }
  void SetNbPhase(int v) { SetColumnInteger(QStringLiteral("NBPHASE"), v); }
  QString GetCableSpec() const { return GetColumnString(QStringLiteral("CABLESPEC")); }
  void SetCableSpec(const QString& v) { SetColumnString(QStringLiteral("CABLESPEC"), v); }
  double GetAmps() const { return GetColumnFloat(QStringLiteral("AMPS")); }
  void SetAmps(double v) { SetColumnFloat(QStringLiteral("AMPS"), v); }
};

class TDBBaseTableParvoTavoroPreEventSecondary : public TDBBaseTableTavoroSecondaryFlow {
 public:
  explicit TDBBaseTableParvoTavoroPreEventSecondary(int kind)
      : TDBBaseTableTavoroSecondaryFlow(kind, &TavoroPreEventSecondaryCatalogue()) {}
};

class TDBBaseTableParvoTavoroPostEventSecondary : public TDBBaseTableTavoroSecondaryFlow {
 public:
  explicit TDBBaseTableParvoTavoroPostEventSecondary(int kind)
      : TDBBaseTableTavoroSecondaryFlow(kind, &TavoroPostEventSecondaryCatalogue()) {}
};

// TAVORO_SECTION_RANKING: the sections of an event by thermal margin.
class TDBBaseTableParvoTavoroSectionRanking : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoTavoroSectionRanking(int kind) : TDBBaseTable(kind, &TavoroSectionRankingCatalogue()) {}
  // SECTIONID, RANKING (the margin) and PMAX (the per cent over), smallest
  // margin first, equal margins by the largest PMAX. RANKING and PMAX are
  // read by name through the query's result: the margin and per-cent
  // getters find no column of theirs there and read 0.
  virtual bool SelectEventRanking(int /*eventId*/) { return false; }

  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  int GetThermalMargin() const { return GetColumnInteger(QStringLiteral("THERMAL_MARGIN")); }
  void SetThermalMargin(int v) { SetColumnInteger(QStringLiteral("THERMAL_MARGIN"), v); }
  int GetPctOver() const { return GetColumnInteger(QStringLiteral("PCTOVER")); }
  void SetPctOver(int v) { SetColumnInteger(QStringLiteral("PCTOVER"), v); }
};

class TDBOracleTableParvoTavoroFevFactor : public TDBOracleNetworkTableOf<TDBBaseTableParvoTavoroFevFactor> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  double GetNetworkFevFactor(const QString& networkId) override;
};

// The flow selects on the table of the object's catalogue; the feeder id
// and cable type code trimmed, the leg ends as given.
bool SelectPrimaryFlowAmps(tables::TDBBaseTable& table, int eventId, int sectionId, const QString& feederId,
                           const QString& legFrom, const QString& legTo);
bool SelectSecondaryFlowAmps(tables::TDBBaseTable& table, int eventId, int sectionId, int segmentId, int recordId,
                             int phases, const QString& cableSpec);

// The server class of a flow table: its select runs on the table its
// catalogue names.
template <class Abstract>
class TDBOracleTavoroPrimaryFlowOf : public TDBOracleNetworkTableOf<Abstract> {
 public:
  using TDBOracleNetworkTableOf<Abstract>::TDBOracleNetworkTableOf;
  bool SelectSectionAmps(int eventId, int sectionId, const QString& feederId, const QString& legFrom,
                         const QString& legTo) override {
    return SelectPrimaryFlowAmps(*this, eventId, sectionId, feederId, legFrom, legTo);
  }
};

template <class Abstract>
class TDBOracleTavoroSecondaryFlowOf : public TDBOracleNetworkTableOf<Abstract> {
 public:
  using TDBOracleNetworkTableOf<Abstract>::TDBOracleNetworkTableOf;
  bool SelectSectionAmps(int eventId, int sectionId, int segmentId, int recordId, int phases,
                         const QString& cableSpec) override {
    return SelectSecondaryFlowAmps(*this, eventId, sectionId, segmentId, recordId, phases, cableSpec);
  }
};

using TDBOracleTableParvoTavoroPreEventPrimary = TDBOracleTavoroPrimaryFlowOf<TDBBaseTableParvoTavoroPreEventPrimary>;
using TDBOracleTableParvoTavoroPostEventPrimary = TDBOracleTavoroPrimaryFlowOf<TDBBaseTableParvoTavoroPostEventPrimary>;
using TDBOracleTableParvoTavoroPreEventSecondary =
    TDBOracleTavoroSecondaryFlowOf<TDBBaseTableParvoTavoroPreEventSecondary>;
using TDBOracleTableParvoTavoroPostEventSecondary =
    TDBOracleTavoroSecondaryFlowOf<TDBBaseTableParvoTavoroPostEventSecondary>;

class TDBOracleTableParvoTavoroSectionRanking : public TDBOracleNetworkTableOf<TDBBaseTableParvoTavoroSectionRanking> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool SelectEventRanking(int eventId) override;
};

}  // namespace velcor::network
