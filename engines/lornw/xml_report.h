#pragma once
// The records of "XMLREPORT_LORN.TXT", the tagged report for the report
// generator: element lines " <TAG> value  </TAG>" and empty lines between blocks.

#include <array>
#include <string>
#include <vector>

namespace engines::lornw {

using XmlLines = std::vector<std::string>;

// One element line; the value as its format gives it.
std::string XmlElement(const std::string& tag, const std::string& value);

// Per case: the report head and the system information.
XmlLines XmlReportHead(int cables, double ambientTemperature);

// The soil and backfill data of the run (written once, with the base data).
struct XmlSoilAndBackfill {
  double soilResistivity = 0.0;
  double soilDiffusivity = 0.0;
  double backfillDiffusivity = 0.0;
  double backfillResistivity = 0.0;
  double backfillWidth = 0.0;
  double backfillHeight = 0.0;
  double backfillDepth = 0.0;
  double backfillSize = 0.0;
};
XmlLines XmlSoilAndBackfillBlock(const XmlSoilAndBackfill& soil);

// The studied cable's own external response at a reported time.
struct XmlOwnExternalResponse {
  double firstIntegral = 0.0;   // E1 of the cable's surface
  double secondIntegral = 0.0;  // E1 of its image
  double attainmentFactor = 0.0;
  double externalResistance = 0.0;
  double backfillResistance = 0.0;
};
XmlLines XmlOwnExternalResponseLines(const XmlOwnExternalResponse& response);

// The time-step block of options 1 and 6.
XmlLines XmlTimeStepOpen();
XmlLines XmlTimeStepClose();
XmlLines XmlCableNumber(int cable);           // option 1, per rated cable
XmlLines XmlExaminedCableNumber(int cable);   // option 6, per evaluated cable
// Option 1, reporting pass, per converged cable; the time without the offset.
XmlLines XmlConvergedCable(double desiredTemperature, double desiredHours, double scale, double attained,
                           double initialTemperature);

// A cable's thermal and electrical parameters: the core's arrays and the
// initial current and temperatures of its base-data record.
struct XmlCableParameters {
  int cable = 0;
  std::string phase;
  int conductors = 0;
  double resistance = 0.0;
  double sheathLossFactor = 0.0;
  double armourLossFactor = 0.0;
  double dielectricLoss = 0.0;
  std::array<double, 3> thermalResistances{};  // T1 insulation, T2 bedding, T3 jacket
  std::array<double, 4> capacitances{};        // C1, C2 insulation, C3 bedding, C4 jacket
  double diameter = 0.0;
  double x = 0.0;
  double y = 0.0;
  double current = 0.0;
  std::array<double, 4> temperatures{};  // conductor, sheath, armour, jacket
};

// The parameters block that ends the report of a case (options 1 and 6; option 6 adds two empty lines).
XmlLines XmlCableParametersBlock(const std::vector<XmlCableParameters>& cables, bool option6);

}  // namespace engines::lornw
