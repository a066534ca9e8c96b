/*
 * Gives typed access to the solver's steady-state result rows, in four families that each have a
 * design-run and a temperature-run table. A family's base class holds the accessors both runs
 * share, and a leaf class ties them to one catalogue; design-run leaves also pass through
 * TDBDesignRunOf, as their catalogues carry PCTTEMP. The Oracle layer is the template
 * TDBOracleResultTableOf wrapped around a leaf. Only the general design run adds a query of its
 * own, so it has a full class where the others are aliases.
 */
#pragma once
// The steady-state report tables the solver fills for each section: the
// design run (reverse ampacity, one set of rows per percentage of the
// cables' maximum design temperature, PCTTEMP) and the temperature run (one
// set per contingency; the initiation runs of transient analyses under
// their load types), each a general, losses, standing-voltages and
// current-by-phase table. Their ampacity-and-temperature pair is in
// ampacity_temperature_tables.h.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/network/result_table.h"
#include "velcor/network/section_records.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::network {

// The catalogue functions are declared ahead of the classes because the inline constructors below
// call them. They return references to objects that outlive the tables, and the constructors pass
// on the address.
const tables::TableCatalogue& SSReportGeneralDRunCatalogue();
const tables::TableCatalogue& SSReportGeneralTempRunCatalogue();
const tables::TableCatalogue& SSReportLossesForDRunCatalogue();
const tables::TableCatalogue& SSReportLossesForTempRunCatalogue();
const tables::TableCatalogue& SSReportStandingVoltagesForDRunCatalogue();
const tables::TableCatalogue& SSReportStandingVoltagesForTempRunCatalogue();
const tables::TableCatalogue& SSReportCurrentByPhaseForDRunCatalogue();
const tables::TableCatalogue& SSReportCurrentByPhaseForTempRunCatalogue();

// SS_RPT_AMP and SS_RPT_TEMP: one row per section, case, load type and contingency.
class TDBBaseTableSSReportGeneral : public TDBBaseTableResultKey {
 public:
  using TDBBaseTableResultKey::TDBBaseTableResultKey;
  // The accessors of this header reach their column by name, so a name here has to match the one
  // in the catalogue of both runs.
  int GetFreq() const { return GetColumnInteger(QStringLiteral("FREQ")); }
  void SetFreq(int v) { SetColumnInteger(QStringLiteral("FREQ"), v); }
  int GetResis() const { return GetColumnInteger(QStringLiteral("RESIS")); }
  void SetResis(int v) { SetColumnInteger(QStringLiteral("RESIS"), v); }
  int GetConverged() const { return GetColumnInteger(QStringLiteral("CONVERGED")); }
  void SetConverged(int v) { SetColumnInteger(QStringLiteral("CONVERGED"), v); }
  double GetGFact() const { return GetColumnFloat(QStringLiteral("GFACT")); }
  void SetGFact(double v) { SetColumnFloat(QStringLiteral("GFACT"), v); }
};

// The design run of the general table. Its rows also differ by PCTTEMP, so one section, case, load
// type and contingency can have several rows, for example one at 90 and one at 100.
class TDBBaseTableSSReportGeneralDRun : public TDBDesignRunOf<TDBBaseTableSSReportGeneral> {
 public:
  // The caller chooses only the kind; the catalogue is fixed here, so an object cannot be paired
  // with the column list of another table.
  explicit TDBBaseTableSSReportGeneralDRun(int kind)
      : TDBDesignRunOf<TDBBaseTableSSReportGeneral>(kind, &SSReportGeneralDRunCatalogue()) {}
  // Adds the section's percentages under the case, load type and
  // contingency, once each, to the caller's list; False (the list as it was)
  // when the select fails or finds none.
  virtual bool SelectPercentTemps(int /*caseId*/, int /*loadTypeId*/, const QString& /*contingId*/,
                                  const TParvoSectionInfo& /*section*/, QStringList& /*list*/) {
    // The default for objects without a server query: it finds nothing and leaves the list alone,
    // the same answer a caller gets from a failed select.
    return false;
  }
};

// Derives from the family base directly and not through TDBDesignRunOf, because SS_RPT_TEMP has no
// PCTTEMP column.
class TDBBaseTableSSReportGeneralTempRun : public TDBBaseTableSSReportGeneral {
 public:
  explicit TDBBaseTableSSReportGeneralTempRun(int kind)
      : TDBBaseTableSSReportGeneral(kind, &SSReportGeneralTempRunCatalogue()) {}
};

// SS_RPT_LOSSES_FOR_AMP and SS_RPT_LOSSES_FOR_TEMP: losses per cable and phase.
class TDBBaseTableSSReportLosses : public TDBBaseTableCableResultKey {
 public:
  using TDBBaseTableCableResultKey::TDBBaseTableCableResultKey;
  // These values are stored per cable and phase, so CABINDEX and PHASEID, which both losses
  // catalogues list, tell the rows of one section apart.
  double GetSkinEffect() const { return GetColumnFloat(QStringLiteral("SKINEFFECT")); }
  void SetSkinEffect(double v) { SetColumnFloat(QStringLiteral("SKINEFFECT"), v); }
  double GetTotalAcRes() const { return GetColumnFloat(QStringLiteral("TOTALACRES")); }
  void SetTotalAcRes(double v) { SetColumnFloat(QStringLiteral("TOTALACRES"), v); }
  double GetCondLosses() const { return GetColumnFloat(QStringLiteral("CONDLOSSES")); }
  void SetCondLosses(double v) { SetColumnFloat(QStringLiteral("CONDLOSSES"), v); }
  double GetShthLosses() const { return GetColumnFloat(QStringLiteral("SHTHLOSSES")); }
  void SetShthLosses(double v) { SetColumnFloat(QStringLiteral("SHTHLOSSES"), v); }
  double GetArmoLosses() const { return GetColumnFloat(QStringLiteral("ARMOLOSSES")); }
  void SetArmoLosses(double v) { SetColumnFloat(QStringLiteral("ARMOLOSSES"), v); }
  double GetDielLosses() const { return GetColumnFloat(QStringLiteral("DIELLOSSES")); }
  void SetDielLosses(double v) { SetColumnFloat(QStringLiteral("DIELLOSSES"), v); }
  // The total is a column of its own and is not added up here: changing one of the part losses
  // leaves TOTLOSSES as it was until SetTotLosses is called.
  double GetTotLosses() const { return GetColumnFloat(QStringLiteral("TOTLOSSES")); }
  void SetTotLosses(double v) { SetColumnFloat(QStringLiteral("TOTLOSSES"), v); }
};

// Has one set of cable and phase rows for each percentage, so a reader that wants a single set
// must also pick a PCTTEMP.
class TDBBaseTableSSReportLossesForDRun : public TDBDesignRunOf<TDBBaseTableSSReportLosses> {
 public:
  explicit TDBBaseTableSSReportLossesForDRun(int kind)
      : TDBDesignRunOf<TDBBaseTableSSReportLosses>(kind, &SSReportLossesForDRunCatalogue()) {}
};

// Needs no percentage to tell its rows apart; the accessors are the ones of the design-run table,
// over the shorter catalogue.
class TDBBaseTableSSReportLossesForTempRun : public TDBBaseTableSSReportLosses {
 public:
  explicit TDBBaseTableSSReportLossesForTempRun(int kind)
      : TDBBaseTableSSReportLosses(kind, &SSReportLossesForTempRunCatalogue()) {}
};

// SS_RPT_STDVOLT_FOR_AMP and SS_RPT_STDVOLT_FOR_TEMP: sheath standing voltages per cable and phase.
class TDBBaseTableSSReportStandingVoltages : public TDBBaseTableCableResultKey {
 public:
  using TDBBaseTableCableResultKey::TDBBaseTableCableResultKey;
  // Voltage and angle are separate columns of one row, so both setters are needed to write a full
  // value.
  double GetShthNeutVolt() const { return GetColumnFloat(QStringLiteral("SHTHNEUTVOLT")); }
  void SetShthNeutVolt(double v) { SetColumnFloat(QStringLiteral("SHTHNEUTVOLT"), v); }
  double GetVoltAngle() const { return GetColumnFloat(QStringLiteral("VOLTANGLE")); }
  void SetVoltAngle(double v) { SetColumnFloat(QStringLiteral("VOLTANGLE"), v); }
};

// Adds the percentage to the cable and phase that identify a standing voltage, as in the
// design-run losses.
class TDBBaseTableSSReportStandingVoltagesForDRun : public TDBDesignRunOf<TDBBaseTableSSReportStandingVoltages> {
 public:
  explicit TDBBaseTableSSReportStandingVoltagesForDRun(int kind)
      : TDBDesignRunOf<TDBBaseTableSSReportStandingVoltages>(kind, &SSReportStandingVoltagesForDRunCatalogue()) {}
};

// Takes the family base as it is, since its catalogue lists the cable, the phase and the two
// voltage columns only.
class TDBBaseTableSSReportStandingVoltagesForTempRun : public TDBBaseTableSSReportStandingVoltages {
 public:
  explicit TDBBaseTableSSReportStandingVoltagesForTempRun(int kind)
      : TDBBaseTableSSReportStandingVoltages(kind, &SSReportStandingVoltagesForTempRunCatalogue()) {}
};

// SS_RPT_CURRENTBYPHASE_FOR_AMP and SS_RPT_CURRENTBYPHASE_FOR_TEMP: current per circuit.
class TDBBaseTableSSReportCurrentByPhase : public TDBBaseTableResultKey {
 public:
  using TDBBaseTableResultKey::TDBBaseTableResultKey;
  // This family builds on the plain result key and not on the cable key: its catalogues have no
  // CABINDEX or PHASEID, and CIRCUITNO is what separates the rows of a section.
  int GetCircuitNo() const { return GetColumnInteger(QStringLiteral("CIRCUITNO")); }
  void SetCircuitNo(int v) { SetColumnInteger(QStringLiteral("CIRCUITNO"), v); }
  // Both runs store their current under the column name AMPACITY, the temperature run included,
  // which lets the two tables share this accessor.
  double GetAmpacity() const { return GetColumnFloat(QStringLiteral("AMPACITY")); }
  void SetAmpacity(double v) { SetColumnFloat(QStringLiteral("AMPACITY"), v); }
};

// One row per circuit and percentage: two circuits solved at 90 and 100 make four rows.
class TDBBaseTableSSReportCurrentByPhaseForDRun : public TDBDesignRunOf<TDBBaseTableSSReportCurrentByPhase> {
 public:
  explicit TDBBaseTableSSReportCurrentByPhaseForDRun(int kind)
      : TDBDesignRunOf<TDBBaseTableSSReportCurrentByPhase>(kind, &SSReportCurrentByPhaseForDRunCatalogue()) {}
};

// One row per circuit within a section, case, load type and contingency, with no percentage.
class TDBBaseTableSSReportCurrentByPhaseForTempRun : public TDBBaseTableSSReportCurrentByPhase {
 public:
  explicit TDBBaseTableSSReportCurrentByPhaseForTempRun(int kind)
      : TDBBaseTableSSReportCurrentByPhase(kind, &SSReportCurrentByPhaseForTempRunCatalogue()) {}
};

// A class and not an alias, because it overrides SelectPercentTemps; the constructors are
// inherited from the template unchanged.
class TDBOracleTableSSReportGeneralDRun : public TDBOracleResultTableOf<TDBBaseTableSSReportGeneralDRun> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  // Appends to the list without clearing it, so a caller that reuses a list for several sections
  // gathers the percentages of all of them, repeats between sections included.
  bool SelectPercentTemps(int caseId, int loadTypeId, const QString& contingId, const TParvoSectionInfo& section,
                          QStringList& list) override;
};

using TDBOracleTableSSReportGeneralTempRun = TDBOracleResultTableOf<TDBBaseTableSSReportGeneralTempRun>;
using TDBOracleTableSSReportLossesForDRun = TDBOracleResultTableOf<TDBBaseTableSSReportLossesForDRun>;
using TDBOracleTableSSReportLossesForTempRun = TDBOracleResultTableOf<TDBBaseTableSSReportLossesForTempRun>;
using TDBOracleTableSSReportStandingVoltagesForDRun =
    TDBOracleResultTableOf<TDBBaseTableSSReportStandingVoltagesForDRun>;
using TDBOracleTableSSReportStandingVoltagesForTempRun =
    TDBOracleResultTableOf<TDBBaseTableSSReportStandingVoltagesForTempRun>;
using TDBOracleTableSSReportCurrentByPhaseForDRun = TDBOracleResultTableOf<TDBBaseTableSSReportCurrentByPhaseForDRun>;
using TDBOracleTableSSReportCurrentByPhaseForTempRun =
    TDBOracleResultTableOf<TDBBaseTableSSReportCurrentByPhaseForTempRun>;

}  // namespace velcor::network
