/*
 * Turns the values of a case and of the six options into report lines; the block functions return
 * several lines, the others a single one, and only WRITE_LINES sends anything to a unit. Nothing
 * is kept between calls, so the order of titles, given values and results in the report is the
 * order in which the caller asks for and writes them. Lines with fixed columns go through
 * FormattedRecord, whose widths make the columns line up, while the titles of options 1 to 3 and
 * the rows of options 4 and 5 leave their spacing to FreeFormRecord.
 */
#include "engines/lornw/report_records.h"

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/lornw/transient_run.h"

namespace engines::lornw {

using common::FormattedRecord;
using common::FreeFormRecord;

namespace {


// The explicit string_view selects the text overload of Add, whatever other overloads a bare
// character pointer could convert to.
std::string Free(const char* text) { return FreeFormRecord().Add(std::string_view(text)).Str(); }

// One blank and 21 hyphens make 22 columns, so the rule spans exactly the space between the two
// brackets of the line in Option6Summary: 1 + 8 + 2 + 9 + 1 = 21.
std::string SummaryRule() { return " " + std::string(21, '-'); }

}  // namespace

void WRITE_LINES(int unit, const ReportLines& lines) {
  // An empty string is written as a record too, which is how the blocks get their blank lines; an
  // empty block writes nothing.
  for (const std::string& line : lines) common::WriteRecord(unit, line);
}

ReportLines SimulationParametersBlock(double temperatureStep, double tolerance, int maxIterations) {
  // The three labels are padded to the same length and the values are all five wide, so a changed
  // label must keep its length for the values to stay in one column. Two decimals are shown, so a
  // tolerance of 0.001 appears as 0.00.
  return {std::string(FormattedRecord().X(5).Text("Simulation parameters:    Temperature step (deg.C)       = ").F(temperatureStep, 5, 2).Str()),
          std::string(FormattedRecord().X(5).Text("                          Convergence tolerance (deg.C)  = ").F(tolerance, 5, 2).Str()),
          std::string(FormattedRecord().X(5).Text("                          Maximum number of iterations   = ").I(maxIterations, 5).Str()),
          "",
          ""};
}

ReportLines TitleBlock(const std::string& studyTitle, const std::string& sectionTitle) {
  // Both titles share the width kTitleLength after one blank column, and the empty third string
  // separates them from what follows.
  return {std::string(FormattedRecord().X(1).A(studyTitle, kTitleLength).Str()), std::string(FormattedRecord().X(1).A(sectionTitle, kTitleLength).Str()),
          ""};
}

ReportLines SolutionWarningBlock() {
  return {"", std::string(FormattedRecord().X(2).Text("SOLUTION").Text(" WARNING!  Solution invalid max. iteration exceeded").Str()), ""};
}

std::string CableTemperatureLine(int cable, double temperature) {
  return std::string(FormattedRecord().X(35).Text("Cable ").I(cable, 5).F(temperature, 9, 3).Text("  deg. C").Str());
}

std::string CableScaleFactorLine(int cable, double factor) {
  // The factor is shown to two decimals only: 0.854 reads 0.85, and a small non-zero factor such
  // as 0.004 reads 0.00 although the cable does carry load.
  return std::string(FormattedRecord()
      .X(6)
      .Text("Given: For cable # ")
      .X(1)
      .I(cable, 2)
      .X(1)
      .Text("a load curve scaling factor of: ")
      .X(1)
      .F(factor, 6, 2)
      .Str());
}

ReportLines Option1Title() { return {"", Free("OPTION-1  COMPUTATION OF AMPACITY GIVEN TIME AND TEMP")}; }

ReportLines Option1Given(const std::string& componentName, double hours) {
  // The last line is a heading without a value, because the desired temperature differs by cable
  // and each is given by its own CableTemperatureLine.
  return {std::string(FormattedRecord().X(11).Text("Given:  Cable component............  ").A(componentName, 9).Str()),
          std::string(FormattedRecord().X(11).Text("        Desired time...............").F(hours, 9, 3).Text(" hours. ").Str()),
          std::string(FormattedRecord().X(11).Text("        Desired temperatures.......").Str())};
}

ReportLines Option1Result(int cable, double scale, double current, double attained, double steadyState) {
  // Current and both temperatures are shown without decimals, so an attained 89.6 reads as 90; the
  // scaling factor keeps two.
  return {std::string(FormattedRecord().X(5).Text("Result - CABLE").I(cable, 5).Text(": Max current scaling factor=").F(scale, 8, 2).Str()),
          std::string(FormattedRecord()
              .X(22)
              .Text("Corresponding cable current=")
              .F(current, 6, 0)
              .Text(" amps.")
              .X(2)
              .Text("Attained temperature=")
              .F(attained, 6, 0)
              .Text("  deg.C")
              .X(2)
              .Text("Steady state temperature=")
              .F(steadyState, 6, 0)
              .Text("  deg.C")
              .Str())};
}

ReportLines Option2Title() { return {"", Free("OPTION-2  CALCULATION OF TEMPERATURE GIVEN TIME")}; }

ReportLines Option2Given(const std::string& componentName, double hours) {
  return {"",
          "",
          std::string(FormattedRecord().X(6).Text("Given: Cable component............").A(componentName, 9).Str()),
          std::string(FormattedRecord().X(6).Text("Given: An analysis time of...").F(hours, 9, 3).Text(" hours").Str()),
          ""};
}

std::string Option2Result(int cable, double temperature) {
  return std::string(FormattedRecord()
      .X(5)
      .Text("RESULT- CABLE ")
      .I(cable, 3)
      .Text(": Component temperature of...")
      .F(temperature, 8, 2)
      .Text(" deg. C.")
      .Str());
}

ReportLines Option3Title() { return {"", Free("OPTION-3  CALCULATION OF TIME GIVEN AMPACITY AND TEMP")}; }

std::string Option3MaximumTemperaturesHead() { return Free("Given: A Maximum Temperatures for each cable  "); }

ReportLines Option3Given(const std::string& componentName, double startHours, double endHours, double interval) {
  // The start and end have no decimals but the interval has three: a search from 0 to 24 hours
  // every quarter hour shows 0, 24 and 0.250.
  return {std::string(FormattedRecord().X(6).Text("Given: Cable component............").A(componentName, 9).Str()),
          std::string(FormattedRecord().X(6).Text("Given: A starting time of....").F(startHours, 6, 0).Text(" hours").Str()),
          std::string(FormattedRecord().X(6).Text("Given: An ending time of.....").F(endHours, 6, 0).Text(" hours").Str()),
          std::string(FormattedRecord().X(6).Text("Given: A search interval of..").F(interval, 9, 3).Text(" hours").Str()),
          ""};
}

std::string Option3Result(int cable, double hours) {
  return std::string(FormattedRecord().X(5).Text("Result - CABLE").I(cable, 3).Text(": Occurs at time.............").F(hours, 9, 3).Text(" hours.").Str());
}

std::string Option3NoSolution(int cable) {
  return std::string(FormattedRecord().X(6).Text("Result - CABLE").I(cable, 3).Text(" ERROR! No solution found in the specified range.  ").Str());
}

std::string ScaleTableTitle(int option) {
  // Every option number other than 4 gets the title with time, so the function suits options 4 and
  // 5 only.
  return std::string(FormattedRecord()
      .X(6)
      .Text("OPTION - ")
      .I(option, 1)
      .X(4)
      .Text(option == 4 ? "AMPACITY vs. TEMPERATURE DATA TABLE" : "AMPACITY vs. TIME DATA TABLE")
      .Str());
}

std::string ScaleTableCableLine(int cable) {
  return FreeFormRecord().Add(std::string_view("                   CABLE NUMBER: ")).Add(cable).Str();
}

std::string Option4Row(double scale, double current, double temperature) {
  // The three numbers stand without labels or commas, in the order that Option5Row relies on.
  return FreeFormRecord().Add(scale).Add(current).Add(temperature).Str();
}

// Shares the layout of option 4, with hours in the last column; a change to Option4Row changes
// both tables.
std::string Option5Row(double scale, double current, double hours) { return Option4Row(scale, current, hours); }

// The text takes the place of both the current and the hours, so the row still shows which scale
// was tried.
std::string Option5NoSolution(double scale) { return FreeFormRecord().Add(scale).Str() + " no solution"; }

ReportLines Option6Title(const std::string& contingencyName) {
  // The 6 is written as a one-digit field to give this title the same columns as ScaleTableTitle.
  return {"", std::string(FormattedRecord().X(5).A(contingencyName, 30).Str()),
          std::string(FormattedRecord().X(6).Text("OPTION - ").I(6, 1).X(4).Text("TEMPERATURE vs. TIME DATA TABLE").Str())};
}

std::string Option6CableLine(int cable) { return std::string(FormattedRecord().X(20).Text("CABLE NUMBER:").I(cable, 4).Str()); }

std::string Option6Row(double hours, double temperature) {
  return std::string(FormattedRecord().X(2).F(hours, 9, 3).X(2).F(temperature, 9, 2).Str());
}

// Four decimals here against two in CableScaleFactorLine, so a new factor of 0.8125 is shown in
// full.
std::string NewScaleFactorLine(double factor) { return std::string(FormattedRecord().Text("New scale factor = ").F(factor, 8, 4).Str()); }

ReportLines Option6Summary(double hoursOfMaximum, double maximum, bool asymptotic) {
  // A maximum of 87.34 at 12.5 hours gives "[", the hours as 12.50 in eight columns, the
  // temperature as 87.34 in nine, then "]" and the label. The flag changes only the label, never
  // the figures.
  return {SummaryRule(),
          std::string(FormattedRecord()
              .Text("[")
              .X(1)
              .F(hoursOfMaximum, 8, 2)
              .X(2)
              .F(maximum, 9, 2)
              .X(1)
              .Text(asymptotic ? "] - ASYMPTOTIC TEMPERATURE" : "] - PEAK TEMPERATURE")
              .Str()),
          SummaryRule()};
}

}  // namespace engines::lornw
