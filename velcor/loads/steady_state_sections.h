#pragma once
// One kind of table cut out of the steady-state report: the page header, the
// first table's head, then the rows of every table of that kind on every
// page. The cuts follow the fixed texts the steady-state engine writes.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::loads {

// The items of the section choice, "All " first.
enum class ReportSection {
  All,
  Ampacity,
  Losses,
  Resistances,
  CalculatedTemp,
  StandingVoltages,
  ThermalResistances,
  ThermalCapacitances,
};

class SteadyStateSections {
 public:
  // `historicalLoad`: the ampacity page header keeps one more line.
  SteadyStateSections(const QStringList& report, bool historicalLoad, int& reportCutColumn)
      : report_(report), historicalLoad_(historicalLoad), cutColumn_(reportCutColumn) {}

  // The lines of a section.
  QStringList Show(ReportSection section);

  // Head steps: page header and first table head; the first row, 0 when the head is missing.
  int CopyAmpacityHeader();
  int CopyLossesHeader();
  int CopyResistancesHeader();
  int CopyCalculatedTempHeader();
  int CopyStandingVoltagesHeader();
  int CopyThermalResistancesHeader();
  int CopyThermalCapacitancesHeader();
  // The rows of every table of `section` from the first row `row` on.
  void CopyTables(ReportSection section, int row);
  // The first row of the next table of `section` from line `from` on; 0 when none.
  int FindTableAfter(ReportSection section, int from) const;

  const QStringList& Lines() const { return lines_; }

 private:
  QString Line(int index) const;
  void Copy(int first, int last);
  void CopyPageHeader(int kept);
  int Find(const QString& key, int from = 0) const;
  int HeadAt(const char* key, int before, int after);
  void CopyFactorBlock();
  QString CutRow(ReportSection section, QString row) const;

  const QStringList& report_;
  bool historicalLoad_;
  int& cutColumn_;
  bool cutResistanceRows_ = false;
  QStringList lines_;
};

}  // namespace velcor::loads
