/*
 * Turns report values into text lines, one vector per block; nothing here writes a file or keeps
 * state between calls. Numbers pass through the shared record formats and then through XmlElement,
 * while Opening and Closing make the block tags. LORN_REPORT is opened by XmlReportHead and closed
 * at the end of XmlCableParametersBlock, and the time-step block is opened and closed by two
 * separate calls. The tags therefore balance only when the caller emits the blocks in matching
 * order.
 */
#include "engines/lornw/xml_report.h"

#include "engines/common/record_format.h"

namespace engines::lornw {

namespace {

using common::FormatExponent;
using common::FormatFixed;
using common::FormatInteger;

// Shared by the separate open and close calls, so the two tags cannot come to differ.
constexpr const char* kTimeStepTag = "TEMPERATURES_AND_OTHER_PARAMETERS_AT_EACH_TIME_STEP";
constexpr const char* kParametersTag = "CABLE_THERMAL_AND_ELECTRICAL_PARAMETERS";

std::string Opening(const std::string& tag) { return " <" + tag + ">"; }
std::string Closing(const std::string& tag) { return " </" + tag + ">"; }

void Append(XmlLines& lines, std::initializer_list<std::string> more) { lines.insert(lines.end(), more); }

}  // namespace

// The value goes in unchanged, leading blanks of its format included: tag A with the value "  3"
// gives " <A>   3  </A>".
std::string XmlElement(const std::string& tag, const std::string& value) {
  return " <" + tag + "> " + value + "  </" + tag + ">";
}

// Leaves LORN_REPORT open on purpose: the blocks that follow belong inside it, and
// XmlCableParametersBlock closes it.
XmlLines XmlReportHead(int cables, double ambientTemperature) {
  return {Opening("LORN_REPORT"),
          "",
          Opening("SYSTEM_INFORMATION"),
          "",
          XmlElement("NO_OF_CABLES", FormatInteger(cables, 6)),
          XmlElement("THETA_AMB", FormatFixed(ambientTemperature, 8, 2)),
          "",
          Closing("SYSTEM_INFORMATION"),
          ""};
}

XmlLines XmlSoilAndBackfillBlock(const XmlSoilAndBackfill& soil) {
  // An exponent format because the magnitudes differ widely: a soil diffusivity far below 0.01
  // would print as zero with the two decimals used elsewhere.
  auto e = [](const char* tag, double value) { return XmlElement(tag, FormatExponent(value, 12, 4)); };
  return {"",
          Opening("SOIL_AND_BACKFILL_INFORMATION"),
          "",
          e("RO_SOIL", soil.soilResistivity),
          e("DIFFUSIVITY_SOIL", soil.soilDiffusivity),
          e("DIFFUSIVITY_BACK", soil.backfillDiffusivity),
          e("RO_BACK", soil.backfillResistivity),
          e("WIDTH_BACK", soil.backfillWidth),
          e("HEIGHT_BACK", soil.backfillHeight),
          e("DEPTHCENTR_BACK", soil.backfillDepth),
          e("GEOM_FACT_BACK", soil.backfillSize),
          "",
          Closing("SOIL_AND_BACKFILL_INFORMATION")};
}

// Bare element lines without a tag or empty lines around them, so they belong to whichever block
// the caller has open.
XmlLines XmlOwnExternalResponseLines(const XmlOwnExternalResponse& response) {
  auto f = [](const char* tag, double value) { return XmlElement(tag, FormatFixed(value, 8, 2)); };
  return {f("EXPINT_FIRST", response.firstIntegral), f("EXPINT_SECOND", response.secondIntegral),
          f("ATTAINM_FACTOR", response.attainmentFactor), f("THERM_RES_EXTERN", response.externalResistance),
          f("THERM_RES_EXTERN_BACK", response.backfillResistance)};
}

// Opening and closing are separate so that any number of cable lines can go between them; each
// open needs its close.
XmlLines XmlTimeStepOpen() { return {"", Opening(kTimeStepTag), ""}; }
XmlLines XmlTimeStepClose() { return {"", Closing(kTimeStepTag), ""}; }
XmlLines XmlCableNumber(int cable) { return {"", XmlElement("CABLE_NO", FormatInteger(cable, 3))}; }
XmlLines XmlExaminedCableNumber(int cable) { return {"", XmlElement("EXAM_CABLE_NO", FormatInteger(cable, 2)), ""}; }

// The scale gets four decimals where temperatures and hours get one: a factor of 1.0375 would
// otherwise read 1.0.
XmlLines XmlConvergedCable(double desiredTemperature, double desiredHours, double scale, double attained,
                           double initialTemperature) {
  return {"",
          XmlElement("DESIRED_TEMP", FormatFixed(desiredTemperature, 12, 1)),
          XmlElement("DESIRED_TIME", FormatFixed(desiredHours, 12, 1)),
          XmlElement("SCALING_FACT", FormatFixed(scale, 12, 4)),
          XmlElement("ATTAINED_TEMP", FormatFixed(attained, 12, 1)),
          XmlElement("INITIAL_TEMP", FormatFixed(initialTemperature, 12, 1))};
}

// Cables appear in the order given. An empty list still yields the block's tags and the end of the
// report.
XmlLines XmlCableParametersBlock(const std::vector<XmlCableParameters>& cables, bool option6) {
  XmlLines lines = {"", Opening(kParametersTag), ""};
  auto e = [](double value) { return FormatExponent(value, 12, 4); };
  auto f = [](double value) { return FormatFixed(value, 8, 2); };
  for (const XmlCableParameters& c : cables) {
    // No tag encloses a single cable, so its CABLE_NO line is what marks where one cable's values
    // end and the next one's begin.
    Append(lines, {"", XmlElement("CABLE_NO", FormatInteger(c.cable, 6)), "",
                   XmlElement("PHASE", common::FormatText(c.phase, 3)),
                   XmlElement("NO_OF_COND", FormatInteger(c.conductors, 6)),
                   XmlElement("RESISTANCE_COND_INIT", e(c.resistance)),
                   XmlElement("SHEATH_LOSS_FACT_INIT", e(c.sheathLossFactor)),
                   XmlElement("ARMOUR_LOSS_FACT_INIT", e(c.armourLossFactor)),
                   XmlElement("DIEL_LOSS", e(c.dielectricLoss)),
                   XmlElement("T1_INSUL", e(c.thermalResistances[0])),
                   XmlElement("T2_BEDD", e(c.thermalResistances[1])),
                   XmlElement("T3_JACK", e(c.thermalResistances[2])),
                   XmlElement("C1_INSUL", e(c.capacitances[0])),
                   XmlElement("C2_INSUL", e(c.capacitances[1])),
                   XmlElement("C3_BEDD", e(c.capacitances[2])),
                   XmlElement("C4_JACK", e(c.capacitances[3])),
                   XmlElement("DIAM_CAB", e(c.diameter)),
                   XmlElement("X_CAB", e(c.x)),
                   XmlElement("Y_CAB", e(c.y)),
                   XmlElement("CURRENT_INIT", f(c.current)),
                   XmlElement("THETA_COND_INIT", f(c.temperatures[0])),
                   XmlElement("THETA_SHEA_INIT", f(c.temperatures[1])),
                   XmlElement("THETA_ARM_INIT", f(c.temperatures[2])),
                   XmlElement("THETA_JACK_INIT", f(c.temperatures[3]))});
  }
  // Also ends the root element opened by XmlReportHead, so this must be the last block of a case;
  // lines added later would fall outside the report.
  Append(lines, {"", Closing(kParametersTag), "", Closing("LORN_REPORT")});
  if (option6) Append(lines, {"", ""});
  return lines;
}

}  // namespace engines::lornw
