// Sections cut out of a steady-state report: the head of the first table
// once, then the rows of every table of the kind on every page.

#include <gtest/gtest.h>

#include "velcor/loads/steady_state_sections.h"

namespace velcor::loads {
namespace {

// Nine numbered lines, so that a failed comparison shows which of them a section kept; the cut
// sections take over eight at most.
QStringList PageHeader() {
  QStringList lines;
  for (int i = 0; i < 9; ++i) lines << QStringLiteral("  PAGE HEADER %1").arg(i);
  return lines;
}

QStringList AmpacityHead() {
  return {"  CABLE AMPACITIES", "  CIRCUIT  YCS  AMPERES  TEMP", "  NO.      ID.  (A)      (C)", "  UNITS", "  ------"};
}

// Three pages of ampacity tables; the second is ended by a line of four characters.
QStringList ThreePageReport() {
  // Page 1 has two ampacity rows, pages 2 and 3 one each. On page 2 abcd ends the table before the
  // blank line does, so the row of cable 9 must not show up in any section. The resistance table
  // stands behind the ampacities of the last page.
  QStringList report = PageHeader();
  report << "  SOLUTION CONVERGED AFTER 4 ITERATIONS" << AmpacityHead() << "  1  A  500.0  90.0"
         << "  2  B  480.0  88.0" << "" << "1" << PageHeader() << AmpacityHead() << "  3  C  470.0  87.0" << "abcd"
         << "  9  X  IGNORED ROW" << "" << "1" << PageHeader() << AmpacityHead() << "  4  D  460.0  86.0" << ""
         << "  CONDUCTOR AC RESISTANCE" << "  CIRCUIT OHM/KM" << "  UNITS" << "  ------" << "  1  0.0123" << "";
  return report;
}

// Each call works on a new object, but a test hands the same cut variable to all its calls, so a
// section is also tried with whatever value the one before left in it.
QStringList Show(const QStringList& report, ReportSection section, int& cut) {
  return SteadyStateSections(report, false, cut).Show(section);
}

TEST(SteadyStateSections, AmpacityHeadOnceAndTheRowsOfEveryPage) {
  int cut = 0;
  const QStringList report = ThreePageReport();
  QStringList expected = PageHeader().mid(0, 6);
  expected << "" << "" << "  SOLUTION CONVERGED AFTER 4 ITERATIONS" << "" << AmpacityHead() << "  1  A  500.0  90.0"
           << "  2  B  480.0  88.0" << "" << "  3  C  470.0  87.0" << "" << "  4  D  460.0  86.0" << "";
  EXPECT_EQ(Show(report, ReportSection::Ampacity, cut), expected);

  // The historical-load header keeps line 6 too.
  EXPECT_EQ(SteadyStateSections(report, true, cut).Show(ReportSection::Ampacity).mid(0, 8),
            PageHeader().mid(0, 7) << "");
}

TEST(SteadyStateSections, ResistancesFollowTheWholeAmpacitySection) {
  int cut = 0;
  const QStringList report = ThreePageReport();
  const QStringList ampacity = Show(report, ReportSection::Ampacity, cut);
  const QStringList resistances = Show(report, ReportSection::Resistances, cut);
  EXPECT_EQ(resistances.mid(0, ampacity.size()), ampacity);
  // Three blank lines part the two sections. The resistance head is four lines long against five
  // for the ampacities, so the head's length depends on the kind of table.
  EXPECT_EQ(resistances.mid(ampacity.size()),
            (QStringList{"", "", "", "  CONDUCTOR AC RESISTANCE", "  CIRCUIT OHM/KM", "  UNITS", "  ------",
                         "  1  0.0123", ""}));
}

TEST(SteadyStateSections, AllIsTheWholeReportAndAMissingHeadTheHeaderAlone) {
  int cut = 0;
  const QStringList report = ThreePageReport();
  EXPECT_EQ(Show(report, ReportSection::All, cut), report);
  // The report has no losses table, which leaves eight header lines and a blank. The one-line
  // report below must give nine lines too: its only line, seven empty header lines and the same
  // blank.
  EXPECT_EQ(Show(report, ReportSection::Losses, cut), PageHeader().mid(0, 8) << "");
  // Lines asked beyond the report's end are empty.
  EXPECT_EQ(Show(QStringList{"only line"}, ReportSection::Losses, cut),
            (QStringList{"only line", "", "", "", "", "", "", "", ""}));
}

const QString kThermalHead = "  NO      T1      T2      T3      T4      T4P     CAP1    CAP2";
const QString kThermalRow = "  1     0.100   0.200   0.300   0.400   0.500   1.000   2.000";

// Counted from 0, CAP1 begins at character 50 of the head, and the last resistance fills
// characters 40 to 44 of the row. Cutting at 50 and 45 therefore takes away the capacitance
// columns and nothing else.
QStringList ThermalReport(bool capacitances) {
  QStringList report = PageHeader();
  const QString head = capacitances ? kThermalHead : kThermalHead.left(50);
  const QString row = capacitances ? kThermalRow : kThermalRow.left(45);
  report << "  CABLE  RESISTANCES IN K.M/W" << head << "  UNITS" << "  -----" << row << ""
         << "  CABLE  RESISTANCES IN K.M/W" << head << "  UNITS" << "  -----" << row << "";
  return report;
}

TEST(SteadyStateSections, ThermalTablesAreCutAtTheirColumns) {
  int cut = 0;
  const QStringList report = ThermalReport(true);
  // Head and row keep their start, the cable number, and lose the five resistances behind it. The
  // head is printed once, then the row of each of the two tables.
  QStringList capacitances = PageHeader().mid(0, 8);
  capacitances << "" << "       THERMAL CAPACITANCES" << "" << "" << "  CABLE  RESISTANCES IN K.M/W"
               << "  NO      CAP1    CAP2" << "  UNITS" << "  -----" << "  1    1.000   2.000" << ""
               << "  1    1.000   2.000" << "";
  EXPECT_EQ(Show(report, ReportSection::ThermalCapacitances, cut), capacitances);

  // The resistance head sets its own column again.
  QStringList resistances = PageHeader().mid(0, 8);
  resistances << "" << "  CABLE  RESISTANCES IN K.M/W" << kThermalHead.left(50) << "  UNITS" << "  -----"
              << kThermalRow.left(45) << "" << kThermalRow.left(45) << "";
  EXPECT_EQ(Show(report, ReportSection::ThermalResistances, cut), resistances);
}

// The report again holds two tables. Without capacitance columns the first is given as it stands
// and the second is left out, whereas the report with capacitances yields the rows of both.
TEST(SteadyStateSections, WithoutCapacitancesTheFirstResistanceTableIsShownUncut) {
  int cut = 0;
  const QStringList report = ThermalReport(false);
  QStringList expected = PageHeader().mid(0, 8);
  expected << "" << "  CABLE  RESISTANCES IN K.M/W" << kThermalHead.left(50) << "  UNITS" << "  -----"
           << kThermalRow.left(45) << "";
  EXPECT_EQ(Show(report, ReportSection::ThermalResistances, cut), expected);
  EXPECT_EQ(Show(report, ReportSection::ThermalCapacitances, cut).last(), "       NO THERMAL CAPACITANCES");
}

// No blank line parts the two tables, so the temperatures have to end at the next heading;
// otherwise the voltages would be read as rows. The mid(9) steps over the eight header lines and
// the blank that open a section.
TEST(SteadyStateSections, CalculatedTemperaturesStopAtTheStandingVoltages) {
  int cut = 0;
  QStringList report = PageHeader();
  report << "  CALCULATED TEMPERATURES" << "  h1" << "  h2" << "  h3" << "  h4" << "  1  90.0"
         << "  STANDING VOLTAGES" << "  x" << "  y" << "  SHEATH/CON.NEUTRAL VOLTAGE" << "  v1" << "  v2"
         << "  1  12.5" << "";
  EXPECT_EQ(Show(report, ReportSection::CalculatedTemp, cut).mid(9),
            (QStringList{"  CALCULATED TEMPERATURES", "  h1", "  h2", "  h3", "  h4", "  1  90.0", ""}));
  EXPECT_EQ(Show(report, ReportSection::StandingVoltages, cut).mid(9),
            (QStringList{"  STANDING VOLTAGES", "  x", "  y", "  SHEATH/CON.NEUTRAL VOLTAGE", "  v1", "  v2",
                         "  1  12.5", ""}));
}

}  // namespace
}  // namespace velcor::loads
