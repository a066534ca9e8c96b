/*
 * Prints the case's input back to the user: two short fixed-width records on the summary unit, and
 * a labelled listing on the run's report unit. The listing goes through the Echo class, which
 * indents its lines and turns stored metric values into feet when METRIC_FLAG is 0. The routines
 * only read the case data and control flags, so both must be filled in beforehand. The print flag
 * switches the whole listing off, and a print level of 10 or more leaves just its solar and
 * absorption lines; the summary records ignore both.
 */
#include "engines/kestw/case_echo.h"

#include <string>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

using common::FormattedRecord;

// Lengths are multiplied by this; a value per square metre is divided by it twice.
constexpr double kFeetPerMetre = 3.2808;
// In W/m2 like SOLAR itself, so it goes through the same conversion: 500 prints as 46.45 W/ft2.
constexpr double kDefaultSolar = 500.0;

// Indexed by the installation flag less one, so the order is fixed: flag 3 gives the thermal
// backfill title.
const char* const kInstallationKinds[] = {
    "SELF CONTAINED CABLES IN AIR/IN DUCT IN AIR", "SELF CONTAINED CABLES DIRECTLY BURIED",
    "SELF CONTAINED CABLES IN THERMAL BACKFILL",   "SELF CONTAINED CABLES IN DUCT BANK",
    "PIPE TYPE CABLE DIRECTLY BURIED",             "PIPE TYPE CABLE IN THERMAL BACKFILL",
    "PIPE TYPE CABLES IN AIR"};

// Indexed by RISERVENT less one, for values 1 to 3.
const char* const kRiserVentilation[] = {"RISER NOT VENTILATED, CLOSED BOTH ENDS",
                                         "RISER FULLY VENTILATED, OPEN AT BOTH ENDS",
                                         "RISER HALF  VENTILATED, OPEN AT TOP  END"};

// Lines of the echo, all from column 11, with lengths in the run's units.
class Echo {
 public:
  // Any nonzero METRIC_FLAG means metric; it is read once here, for all lines of this echo.
  explicit Echo(SteadyStateRun& run) : run_(run), metric_(run.METRIC_FLAG != 0) {}
  void Empty() { common::WriteRecord(run_.REPORT_UNIT, ""); }
  void Text(const std::string& text) { common::WriteRecord(run_.REPORT_UNIT, Line().Text(text).Str()); }
  // Prints the value as given, so the caller converts it first. The number field follows the label
  // directly, which makes the label's length and padding set the column.
  void Real(const std::string& text, double value, int width, int decimals) {
    common::WriteRecord(run_.REPORT_UNIT, Line().Text(text).F(value, width, decimals).Str());
  }
  void Integer(const std::string& text, int value) {
    common::WriteRecord(run_.REPORT_UNIT, Line().Text(text).I(value, 13).Str());
  }
  bool Metric() const { return metric_; }
  // Takes metres whatever the run's units: 10 stays 10 in metric and becomes 32.808 in feet.
  double Length(double metres) const { return metric_ ? metres : metres * kFeetPerMetre; }
  // Both forms are four characters long, so the labels built from them keep their columns in
  // either system.
  std::string LengthUnit() const { return metric_ ? "(M) " : "(Ft)"; }

 private:
  static FormattedRecord Line() {
    FormattedRecord line;
    line.X(10);
    return line;
  }
  SteadyStateRun& run_;
  bool metric_;
};

void WriteSolarAndAbsorption(SteadyStateRun& run, Echo& echo) {
  const CaseRecord& c = run.CaseGeneralData;
  const int inAir = run.CONTROL_FLAGS[kIcInAir];
  // Sun heating is echoed for a case in air, or for one not in air when the network flag is above
  // 1 and SOLAR is given.
  const bool solar = run.CONTROL_FLAGS[kIcSolarHeating] == 2 &&
                     (inAir > 0 || (run.CONTROL_FLAGS[kIcMetallicNetwork] > 1 && c.SOLAR != 0));
  if (solar) {
    // The default can apply only in air, since the other branch of the test already needs a
    // nonzero SOLAR.
    double intensity = c.SOLAR != 0 ? c.SOLAR : kDefaultSolar;
    if (!echo.Metric()) intensity = intensity / kFeetPerMetre / kFeetPerMetre;
    echo.Real(std::string("INTENSITY OF SOLAR RADIATION..........") + (echo.Metric() ? "(W/M2) ," : "(W/FT2) ,"), intensity,
              13, 2);
    echo.Empty();
  }
  // Independent of the sun test above: a case in air without sun heating still prints its
  // absorption when this flag is -1.
  if (run.CONTROL_FLAGS[kIcAbsorptionPrint] == -1 && inAir > 0)
    echo.Real("JACKET(CONDUIT) ABSORPTION COEFFICIENT..(PU) ", c.ABSORB, 13, 2);
}

void WriteHeading(SteadyStateRun& run, Echo& echo) {
  const CaseRecord& c = run.CaseGeneralData;
  echo.Empty();
  echo.Empty();
  echo.Empty();
  echo.Text("GENERAL INPUT DATA");
  echo.Empty();
  echo.Empty();
  // The title follows cable type 1 alone, even when the case has several types. A kind outside 1
  // to 7 prints no title, which also keeps the index inside the table.
  const int kind = FlagsOfType(run, 1)[kFlagInstallation];
  if (kind >= 1 && kind <= 7) echo.Text(kInstallationKinds[kind - 1]);
  echo.Integer("NUMBER OF CABLES", c.NCAB);
  echo.Integer("NUMBER OF DIFFERENT CABLE TYPES.......", c.NTYPES);
  echo.Text("REFERENCE CABLE FOR CALCULATING AMPACITY");
  echo.Integer("OF UNEQUALLY LOADED CABLES", c.IREF);
  echo.Real("FUNDAMENTAL OPERATING FREQUENCY .....(HERTZ)", run.SYSTEM_FREQUENCY, 7, 1);
  echo.Text(run.CONTROL_FLAGS[kIcResistanceOption] == 2 ? "CONDUCTOR RESISTANCES CALCULATED PER IEC-228   "
                                                        : "CONDUCTOR RESISTANCES CALCULATED BY THE PROGRAM");
  if (c.MIGFLAG == 1) {
    echo.Text("MOISTURE MIGRATION (SOIL DRYOUT) CONSIDERED");
    echo.Real("CRITICAL TEMPERATURE (DEG. C) =", c.TCRIT, 13, 1);
    echo.Real("DRY SOIL RESISTIVITY (C.M/W ) =", c.RHDX, 4, 1);
  }
  // AIRTEMP holds either a temperature or the marker kIsothermalSurface. The comparison is exact,
  // so any other value counts as a real air temperature.
  if (c.AIRTEMP != kIsothermalSurface) {
    echo.Text("NON-ISOTHERMAL EARTH SURFACE MODELLING ENABLED");
    echo.Real("AMBIENT AIR TEMPERATURE  (DEG. C) =", c.AIRTEMP, 4, 1);
  }
  echo.Real("AMBIENT TEMPERATURE...................(DEG C)", c.AMBIENT, 13, 1);
  const int inAir = run.CONTROL_FLAGS[kIcInAir];
  if (inAir == 0) echo.Real("NATIVE SOIL THERMAL RESISTIVITY.......(C.M/W),", c.RHOS, 13, 2);
  // Only the in-air codes 81 to 86 print wind and riser data; other codes pass over them.
  if (inAir >= 81 && inAir <= 86) {
    // Speed converts with the length factor because the seconds do not change: 2 m/s prints as
    // 6.56 ft/s.
    echo.Real(std::string("WIND SPEED...........................") + (echo.Metric() ? "(METERS/SEC)" : "(FEET/SEC  )"),
              echo.Length(c.WIND), 13, 2);
    echo.Real(std::string("RISER LENGTH..........................") + (echo.Metric() ? "(METERS)" : "(FEET  )"),
              echo.Length(c.RISERLEN), 13, 2);
    if (c.RISERVENT >= 1 && c.RISERVENT <= 3) echo.Text(kRiserVentilation[c.RISERVENT - 1]);
  }
}

void WriteHeatSourceAndBackfill(SteadyStateRun& run, Echo& echo) {
  const CaseRecord& c = run.CaseGeneralData;
  const int source = run.CONTROL_FLAGS[kIcHeatSource];
  const std::string unit = echo.LengthUnit();
  if (source > 0) {
    echo.Empty();
    echo.Text("EXTERNAL HEAT SOURCE DATA");
    echo.Real("HEAT SOURCE LOCATION                 " + unit + "  ,SPX   =", echo.Length(c.SPX), 13, 3);
    echo.Real("HEAT SOURCE LOCATION                 " + unit + "  ,SPY   =", echo.Length(c.SPY), 13, 3);
    echo.Real("HEAT SOURCE DIAMETER                 " + unit + "  ,SPD   =", echo.Length(c.SPD), 13, 3);
    // SPT is a surface temperature for source kind 1 and a heat per metre for kind 2. Neither is
    // converted, so the W/M label holds in both unit systems.
    if (source == 1) echo.Real("SURFACE TEMPERATURE OF HEAT SOURCE   (DEG C),SPT   =", c.SPT, 13, 1);
    if (source == 2) echo.Real("HEAT GENERATED BY HEAT SOURCE        (W/M)  ,SPT  =", c.SPT, 13, 1);
  }
  // A width of up to 1 mm counts as no backfill. The test uses the stored metres, so the choice
  // does not depend on the print units.
  if (c.XB > 0.001) {
    echo.Empty();
    echo.Text("BACKFILL/DUCT BANK DATA");
    echo.Real("WIDTH OF BACKFILL/DUCT BANK          " + unit + "  ,XB    =", echo.Length(c.XB), 13, 3);
    echo.Real("HEIGHT OF BACKFILL/DUCT BANK         " + unit + "  ,YB    =", echo.Length(c.YB), 13, 3);
    echo.Real("X LOCATION OF CENTRE OF BACKFILL/DUCTBANK,AXB   =", echo.Length(c.AXB), 13, 3);
    echo.Real(std::string("DEPTH OF CENTRE OF BACKFILL/DUCT BANK,  ") + (echo.Metric() ? "(M)     " : "(Ft)    ") + ",ALB   =",
              echo.Length(c.ALB), 13, 2);
    echo.Real("BACKFILL/DUCTBANK THERMAL RESISTIVITY, (C.M/W)  ,RHOB  =", c.RHOB, 13, 2);
  }
}

}  // namespace

// Written whatever the print flag and level say, with the in-air code reduced to 0 or 1.
void WRITE_CASE_SUMMARY(SteadyStateRun& run) {
  const CaseRecord& c = run.CaseGeneralData;
  common::WriteRecord(unit::kSummaryPrint, FormattedRecord()
                                               .X(1)
                                               .I(run.CONTROL_FLAGS[kIcMode], 4)
                                               .X(1)
                                               .I(c.NCAB, 4)
                                               .X(1)
                                               .I(run.CONTROL_FLAGS[kIcInAir] > 0 ? 1 : 0, 4)
                                               .Str());
  // These stay in metres even when the listing is in feet. Six columns with three decimals have
  // room for values from -9.999 to 99.999.
  common::WriteRecord(unit::kSummaryPrint, FormattedRecord()
                                               .X(1)
                                               .F(c.XB, 6, 3)
                                               .X(1)
                                               .F(c.YB, 6, 3)
                                               .X(1)
                                               .F(c.AXB, 6, 3)
                                               .X(1)
                                               .F(c.ALB, 6, 3)
                                               .Str());
}

// In optimiser mode the heading and the heat source and backfill blocks are left out.
void WRITE_GENERAL_INPUT_ECHO(SteadyStateRun& run) {
  if (run.CONTROL_FLAGS[kIcPrintFlag] <= 0) return;
  Echo echo(run);
  const bool optimiser = run.CONTROL_FLAGS[kIcPrintLevel] >= 10;
  if (!optimiser) WriteHeading(run, echo);
  WriteSolarAndAbsorption(run, echo);
  if (!optimiser) WriteHeatSourceAndBackfill(run, echo);
}

// Any one of the four conditions suppresses both lines; the fraction is compared exactly with 1.0.
void WRITE_NEUTRAL_RETURN_FRACTION_LINE(SteadyStateRun& run) {
  if (run.NEUTRAL_RETURN_FRACTION == 1.0 || InNetworkStudy(run) || run.CONTROL_FLAGS[kIcPrintLevel] >= 10 ||
      run.CONTROL_FLAGS[kIcPrintFlag] <= 0)
    return;
  common::WriteRecord(run.REPORT_UNIT, FormattedRecord().X(10).Text("FRACTION OF THE RETURN CURRENT IN THE").Str());
  common::WriteRecord(run.REPORT_UNIT, FormattedRecord()
                                           .X(12)
                                           .Text("CONCENTRIC NEUTRAL OF A SINGLE PHASE CABLE")
                                           .F(run.NEUTRAL_RETURN_FRACTION, 13, 3)
                                           .Str());
}

}  // namespace engines::kestw
