#pragma once
// CABLES_INST: the cables of an execution in the Access database (and on the
// server), one row per cable keyed by study, execution and CABINDEX, with
// the cable's trefoil centre, layer and drawing label. xBase folders keep
// the cables in CALCTYPE instead and have no object for this table.

#include <QtCore/QVariantList>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/execution_keyed_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

const TableCatalogue& CablesInstallationCatalogue();

class TDBBaseTableCablesInstallation : public TDBExecutionKeyedTable {
 public:
  explicit TDBBaseTableCablesInstallation(int kind) : TDBExecutionKeyedTable(kind, &CablesInstallationCatalogue()) {}

  // The execution's rows in CABINDEX order; true when some came back.
  virtual bool SelectExecution(const QString& idStudy, int execuNo);
  // The one row of a cable.
  virtual bool LocateCabIndex(const QString& idStudy, int execuNo, int cabIndex);
  // A column of one cable's row: "<cable not found>", 0 or empty text without it.
  QString GetIdCabAt(const QString& idStudy, int execuNo, int cabIndex);
  int GetCircuitAt(const QString& idStudy, int execuNo, int cabIndex);
  QString GetPhaseIdAt(const QString& idStudy, int execuNo, int cabIndex);
  QString GetFeederIdAt(const QString& idStudy, int execuNo, int cabIndex);

  // Served by the server only; the local backends do nothing, so callers
  // need not ask for the backend first.
  virtual void CopyExecution(TDBBaseTableCablesInstallation* /*source*/, const QString& /*sourceStudy*/,
                             const QString& /*targetStudy*/, int /*sourceExecNo*/, int /*targetExecNo*/) {}
  virtual bool SelectExecutionByCircuit(const QString& /*idStudy*/, int /*execuNo*/) { return false; }
  virtual QString GetNetworkIdOfCable(const QString& /*idStudy*/, int /*execuNo*/, const QString& /*idCab*/) {
    return QString();
  }
  // How a NULL load factor reads on the server: whether the rows that follow
  // are primary cables, and their execution's PRIMLOAD and SECLOAD.
  virtual void SetLoadFactorDefaults(bool /*primary*/, double /*primaryLoadFactor*/, double /*secondaryLoadFactor*/) {}
  // The network's default record (its load factor items).
  virtual void SetDefaultValues(const QVariantList& /*defaults*/) {}

  int GetCabIndex() const { return GetColumnInteger(QStringLiteral("CABINDEX")); }
  void SetCabIndex(int v) { SetColumnInteger(QStringLiteral("CABINDEX"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetFeederId() const { return GetColumnString(QStringLiteral("FEEDERID")); }
  void SetFeederId(const QString& v) { SetColumnString(QStringLiteral("FEEDERID"), v); }
  int GetCircuit() const { return GetColumnInteger(QStringLiteral("CIRCUIT")); }
  void SetCircuit(int v) { SetColumnInteger(QStringLiteral("CIRCUIT"), v); }
  QString GetPhaseId() const { return GetColumnString(QStringLiteral("PHASEID")); }
  void SetPhaseId(const QString& v) { SetColumnString(QStringLiteral("PHASEID"), v); }
  QString GetIdCab() const { return GetColumnString(QStringLiteral("IDCAB")); }
  void SetIdCab(const QString& v) { SetColumnString(QStringLiteral("IDCAB"), v); }
  double GetXl() const { return GetColumnFloat(QStringLiteral("XL")); }
  void SetXl(double v) { SetColumnFloat(QStringLiteral("XL"), v); }
  double GetYl() const { return GetColumnFloat(QStringLiteral("YL")); }
  void SetYl(double v) { SetColumnFloat(QStringLiteral("YL"), v); }
  double GetXlCenterOfDuctsInTrefoil() const { return GetColumnFloat(QStringLiteral("XL_CENTEROFDUCTSINTREFOIL")); }
  void SetXlCenterOfDuctsInTrefoil(double v) { SetColumnFloat(QStringLiteral("XL_CENTEROFDUCTSINTREFOIL"), v); }
  double GetYlCenterOfDuctsInTrefoil() const { return GetColumnFloat(QStringLiteral("YL_CENTEROFDUCTSINTREFOIL")); }
  void SetYlCenterOfDuctsInTrefoil(double v) { SetColumnFloat(QStringLiteral("YL_CENTEROFDUCTSINTREFOIL"), v); }
  double GetAmpTemp() const { return GetColumnFloat(QStringLiteral("AMPTEMP")); }
  void SetAmpTemp(double v) { SetColumnFloat(QStringLiteral("AMPTEMP"), v); }
  double GetRefFrac() const { return GetColumnFloat(QStringLiteral("REFFRAC")); }
  void SetRefFrac(double v) { SetColumnFloat(QStringLiteral("REFFRAC"), v); }
  // On the server a NULL reads as the row's default, and the default is
  // written as NULL.
  double GetLoadFactor() const { return GetColumnFloat(QStringLiteral("LOADFACTOR")); }
  void SetLoadFactor(double v) { SetColumnFloat(QStringLiteral("LOADFACTOR"), v); }
  virtual void SetLoadFactorNull() {}
  QString GetLayout() const { return GetColumnString(QStringLiteral("LAYOUT")); }
  void SetLayout(const QString& v) { SetColumnString(QStringLiteral("LAYOUT"), v); }
  int GetDuctNo() const { return GetColumnInteger(QStringLiteral("DUCTNO")); }
  void SetDuctNo(int v) { SetColumnInteger(QStringLiteral("DUCTNO"), v); }
  QString GetPositions() const { return GetColumnString(QStringLiteral("POSITIONS")); }
  void SetPositions(const QString& v) { SetColumnString(QStringLiteral("POSITIONS"), v); }
  int GetLayerIndexNo() const { return GetColumnInteger(QStringLiteral("LAYERINDEXNO")); }
  void SetLayerIndexNo(int v) { SetColumnInteger(QStringLiteral("LAYERINDEXNO"), v); }
  // One letter: a longer text gives its first, an empty one leaves the column as it is.
  QString GetStatusFlag() const { return GetColumnString(QStringLiteral("STATUSFLAG")); }
  void SetStatusFlag(const QString& v) { SetColumnString(QStringLiteral("STATUSFLAG"), v); }
  QString GetLegFrom() const { return GetColumnString(QStringLiteral("LEGFROM")); }
  void SetLegFrom(const QString& v) { SetColumnString(QStringLiteral("LEGFROM"), v); }
  QString GetLegTo() const { return GetColumnString(QStringLiteral("LEGTO")); }
  void SetLegTo(const QString& v) { SetColumnString(QStringLiteral("LEGTO"), v); }
  // The label lengths are stored in metres and given in the display unit.
  double GetLabelX() const { return LabelLength("LABEL_X"); }
  void SetLabelX(double v) { SetLabelLength("LABEL_X", v); }
  double GetLabelY() const { return LabelLength("LABEL_Y"); }
  void SetLabelY(double v) { SetLabelLength("LABEL_Y", v); }
  double GetLabelWidth() const { return LabelLength("LABEL_WIDTH"); }
  void SetLabelWidth(double v) { SetLabelLength("LABEL_WIDTH", v); }
  double GetLabelHeight() const { return LabelLength("LABEL_HEIGHT"); }
  void SetLabelHeight(double v) { SetLabelLength("LABEL_HEIGHT", v); }
  double GetLabelAmpA() const { return GetColumnFloat(QStringLiteral("LABEL_AMP_A")); }
  void SetLabelAmpA(double v) { SetColumnFloat(QStringLiteral("LABEL_AMP_A"), v); }
  double GetLabelTempA() const { return GetColumnFloat(QStringLiteral("LABEL_TEMP_A")); }
  void SetLabelTempA(double v) { SetColumnFloat(QStringLiteral("LABEL_TEMP_A"), v); }
  double GetLabelAmpB() const { return GetColumnFloat(QStringLiteral("LABEL_AMP_B")); }
  void SetLabelAmpB(double v) { SetColumnFloat(QStringLiteral("LABEL_AMP_B"), v); }
  double GetLabelTempB() const { return GetColumnFloat(QStringLiteral("LABEL_TEMP_B")); }
  void SetLabelTempB(double v) { SetColumnFloat(QStringLiteral("LABEL_TEMP_B"), v); }
  double GetLabelAmpC() const { return GetColumnFloat(QStringLiteral("LABEL_AMP_C")); }
  void SetLabelAmpC(double v) { SetColumnFloat(QStringLiteral("LABEL_AMP_C"), v); }
  double GetLabelTempC() const { return GetColumnFloat(QStringLiteral("LABEL_TEMP_C")); }
  void SetLabelTempC(double v) { SetColumnFloat(QStringLiteral("LABEL_TEMP_C"), v); }
  int GetLabelAlignHor() const { return GetColumnInteger(QStringLiteral("LABEL_ALIGN_HOR")); }
  void SetLabelAlignHor(int v) { SetColumnInteger(QStringLiteral("LABEL_ALIGN_HOR"), v); }
  int GetLabelAlignVer() const { return GetColumnInteger(QStringLiteral("LABEL_ALIGN_VER")); }
  void SetLabelAlignVer(int v) { SetColumnInteger(QStringLiteral("LABEL_ALIGN_VER"), v); }
  int GetLabelBgdColor() const { return GetColumnInteger(QStringLiteral("LABEL_BGD_COLOR")); }
  void SetLabelBgdColor(int v) { SetColumnInteger(QStringLiteral("LABEL_BGD_COLOR"), v); }
  int GetLabelFontColor() const { return GetColumnInteger(QStringLiteral("LABEL_FONT_COLOR")); }
  void SetLabelFontColor(int v) { SetColumnInteger(QStringLiteral("LABEL_FONT_COLOR"), v); }
  int GetLabelConnectedLine() const { return GetColumnInteger(QStringLiteral("LABEL_CONNECTED_LINE")); }
  void SetLabelConnectedLine(int v) { SetColumnInteger(QStringLiteral("LABEL_CONNECTED_LINE"), v); }
  // Cables in one duct; a row that never stored it (0) holds one.
  int GetNbCablesPerDuct() const;
  void SetNbCablesPerDuct(int v) { SetColumnInteger(QStringLiteral("NBCABLES_PER_DUCT"), v); }

  // A column's label and the current row's value, as the synchronisation
  // report prints them ("%1" is the side); empty on the local backends.
  virtual QString DescribeCabIndex() const { return {}; }
  virtual QString DescribeFeederId() const { return {}; }
  virtual QString DescribeCircuit() const { return {}; }
  virtual QString DescribePhaseId() const { return {}; }
  virtual QString DescribeIdCab() const { return {}; }
  virtual QString DescribeXl() const { return {}; }
  virtual QString DescribeYl() const { return {}; }
  virtual QString DescribeAmpTempAsTemperature() const { return {}; }
  virtual QString DescribeAmpTempAsAmpacity() const { return {}; }
  virtual QString DescribeRefFrac() const { return {}; }
  virtual QString DescribeLoadFactor() const { return {}; }
  virtual QString DescribeLayout() const { return {}; }
  virtual QString DescribeDuctNo() const { return {}; }
  virtual QString DescribePositions() const { return {}; }
  virtual QString DescribeStatusFlag() const { return {}; }

 private:
  double LabelLength(const char* column) const;
  void SetLabelLength(const char* column, double displayValue);
};

class TDBDAOTableCablesInstallation : public TDBDAOTableOf<TDBBaseTableCablesInstallation> {
 public:
  using TDBDAOTableOf::TDBDAOTableOf;
  bool SelectExecution(const QString& idStudy, int execuNo) override;
  bool LocateCabIndex(const QString& idStudy, int execuNo, int cabIndex) override;
  // Rows are never updated in place: an execution's rows are deleted and written anew.
  void Edit() override {}
  // Removes every row of the execution whose key is set.
  void Delete() override { PrepareDeleteWhere({QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")}); }
};

// The server's rows: a section's rows are deleted and written anew, and a
// load factor equal to the row's default is not stored.
class TDBOracleTableCablesInstallation : public TDBOracleTableOf<TDBBaseTableCablesInstallation> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  // Every row of the execution whose key is set.
  void Delete() override { PrepareDeleteWhere({QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")}); }
  // The load factor of every row of the execution whose key is set.
  void EditPartial() override;
  // The target execution's rows replaced by the source's, as one transaction
  // of this object's session: a failure leaves the target rows as they were.
  void CopyExecution(TDBBaseTableCablesInstallation* source, const QString& sourceStudy, const QString& targetStudy,
                     int sourceExecNo, int targetExecNo) override;
  bool SelectExecution(const QString& idStudy, int execuNo) override;
  bool SelectExecutionByCircuit(const QString& idStudy, int execuNo) override;
  bool LocateCabIndex(const QString& idStudy, int execuNo, int cabIndex) override;
  // The network id of the cable's row with the lowest duct number.
  QString GetNetworkIdOfCable(const QString& idStudy, int execuNo, const QString& idCab) override;
  void SetLoadFactorDefaults(bool primary, double primaryLoadFactor, double secondaryLoadFactor) override;
  void SetDefaultValues(const QVariantList& defaults) override { defaults_ = defaults; }
  void SetLoadFactorNull() override;
  // The default load factor of the rows that follow; before any defaults
  // record every item counts as 0.
  double DefaultLoadFactor() const;

  QString DescribeCabIndex() const override;
  QString DescribeFeederId() const override;
  QString DescribeCircuit() const override;
  QString DescribePhaseId() const override;
  QString DescribeIdCab() const override;
  QString DescribeXl() const override;
  QString DescribeYl() const override;
  QString DescribeAmpTempAsTemperature() const override;
  QString DescribeAmpTempAsAmpacity() const override;
  QString DescribeRefFrac() const override;
  QString DescribeLoadFactor() const override;
  QString DescribeLayout() const override;
  QString DescribeDuctNo() const override;
  QString DescribePositions() const override;
  QString DescribeStatusFlag() const override;

 protected:
  // NULL reads: LOADFACTOR as its default, AMPTEMP as -1, POSITIONS as "All".
  QVariant ReadColumn(const Column& column) const override;
  void WriteColumn(const Column& column, const QVariant& value) override;

 private:
  QVariantList defaults_;
  bool primary_ = false;
  double primaryLoadFactor_ = 0.0;
  double secondaryLoadFactor_ = 0.0;
};

}  // namespace velcor::tables
