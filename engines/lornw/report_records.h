#pragma once
// The records of "TRANS.TAB", the printable report of the six options, each
// block as the lines it writes (an empty string is an empty line).

#include <string>
#include <vector>

namespace engines::lornw {

using ReportLines = std::vector<std::string>;

// Writes the lines of a block to the unit ("TRANS.TAB", "XMLREPORT_LORN.TXT").
void WRITE_LINES(int unit, const ReportLines& lines);

// Case block: the simulation parameters, then the study and section titles.
ReportLines SimulationParametersBlock(double temperatureStep, double tolerance, int maxIterations);
ReportLines TitleBlock(const std::string& studyTitle, const std::string& sectionTitle);
// Codes 25003 and 25004.
ReportLines SolutionWarningBlock();

// "Cable", the number and a temperature: the desired (option 1) or maximum (option 3) one.
std::string CableTemperatureLine(int cable, double temperature);
// "Given: For cable # ..." with the cable's load-curve scaling factor (options 2 and 3).
std::string CableScaleFactorLine(int cable, double factor);

ReportLines Option1Title();
ReportLines Option1Given(const std::string& componentName, double hours);
ReportLines Option1Result(int cable, double scale, double current, double attained, double steadyState);

ReportLines Option2Title();
ReportLines Option2Given(const std::string& componentName, double hours);
std::string Option2Result(int cable, double temperature);

ReportLines Option3Title();
std::string Option3MaximumTemperaturesHead();
ReportLines Option3Given(const std::string& componentName, double startHours, double endHours, double interval);
std::string Option3Result(int cable, double hours);
std::string Option3NoSolution(int cable);

// Options 4 and 5: the table title, a cable's head and one row per load scale.
std::string ScaleTableTitle(int option);
std::string ScaleTableCableLine(int cable);
std::string Option4Row(double scale, double current, double temperature);
std::string Option5Row(double scale, double current, double hours);
std::string Option5NoSolution(double scale);

ReportLines Option6Title(const std::string& contingencyName);
std::string Option6CableLine(int cable);
std::string Option6Row(double hours, double temperature);
std::string NewScaleFactorLine(double factor);
// The peak, or the asymptotic temperature of a steady network study (kind 0, study 999).
ReportLines Option6Summary(double hoursOfMaximum, double maximum, bool asymptotic);

}  // namespace engines::lornw
