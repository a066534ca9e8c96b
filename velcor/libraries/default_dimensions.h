#pragma once
// Default dimensions of a new cable: every thickness and diameter of the
// record built from the conductor outwards out of the conductor area, the
// voltage and the chosen layers, with the rules of the cable kind's rule file
// (loaded into DEFTAB) and the nearest size of its conductor table.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>

#include "velcor/core/record_layout.h"
#include "velcor/core/wired_service.h"

namespace velcor::tables {
class TDBBaseTableDefaultCableDim;
class TDBBaseTableSizeDef;
}  // namespace velcor::tables

namespace velcor::libraries {

// The rule file of a cable kind (INSTALL): "PIPE.DEF", "LPOF.DEF",
// "XLPE.DEF", else "CONC.DEF".
QString DefaultRuleFileName(int install);

// Where the defaults come from: DEFTAB, the conductor table of a kind and
// the folder of the rule files.
class DefaultDimensionTables {
 public:
  virtual ~DefaultDimensionTables() = default;
  virtual tables::TDBBaseTableDefaultCableDim& Rules() = 0;
  virtual tables::TDBBaseTableSizeDef& Sizes(int install) = 0;
  virtual QString RuleFolder() = 0;
};
core::WiredService<DefaultDimensionTables>& DefaultDimensionTablesService();

// The running program's: the engine's xBase tables and the program folder.
class ProgramDefaultDimensionTables : public DefaultDimensionTables {
 public:
  tables::TDBBaseTableDefaultCableDim& Rules() override;
  tables::TDBBaseTableSizeDef& Sizes(int install) override;
  QString RuleFolder() override;
};

// The steps over one record; DEFTAB must hold the rules of the record's kind.
// Lengths are metres as in the record; rule keys are millimetres.
class DefaultCableDimensions {
 public:
  using MessageSink = std::function<void(const QString&)>;
  DefaultCableDimensions(QVariantList& record, tables::TDBBaseTableDefaultCableDim& rules, MessageSink message);

  // Every step in order.
  void Apply(tables::TDBBaseTableSizeDef& sizes, bool armourWires);

  double GetDefaultDimension(const QString& code, double x, double y = 0.0);
  // Metallic sheath thickness over diameter `x` (0: over the insulation).
  double DefaultSheathThickness(double x) const;
  double SetRecordItem(RealItem item, double value);

  void DefaultConductorDimensions(tables::TDBBaseTableSizeDef& sizes);
  void DefaultConductorShield(double& d);
  void DefaultInsulation(double& d);
  void DefaultSheath(double& d);
  void DefaultReinforcingTape(double& d);
  void DefaultSkidWires(double& d);
  void DefaultArmourAndJacket(double& d, bool armourWires);

 private:
  int Item(IntegerItem item) const { return Read(record_, item); }
  double Item(RealItem item) const { return Read(record_, item); }
  bool IsPipeType() const { return Item(design::Install) == 1; }
  // A rule whose key is a diameter in metres.
  double RuleOverDiameter(const QString& code, double d) { return GetDefaultDimension(code, d * 1000.0); }

  QVariantList& record_;
  tables::TDBBaseTableDefaultCableDim& rules_;
  MessageSink message_;
};

}  // namespace velcor::libraries
