/*
 * Writes the description of one cable type to the report: headings, a table of its layers, special
 * constants, installation, duct and bonding. WRITE_CABLE_DESCRIPTION builds a DescriptionEcho on
 * the run and the type, and its Write calls the sections in report order; code tables turn flags
 * into texts, and a set of small line writers keeps the columns. It changes no cable data, but it
 * does store the last installation text in the run, from where it carries over to the next type.
 * CableDescriptionWanted tells the caller beforehand whether a pass should print.
 */
#include "engines/kestw/cable_description_echo.h"

#include <string>
#include <string_view>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

// A namespace of its own: the unity build joins this file with others that keep like-named tables.
namespace cable_description {

using common::FormattedRecord;

constexpr double kInchesPerMetre = 39.37;
// Near the square of 39.37, so areas and lengths convert alike: 0.001 m2 shows as 1.55 square
// inches.
constexpr double kSquareInchesPerSquareMetre = 1550;
constexpr double kThinLayer = 1e-5;   // m; thinner layers are not shown
// Compared with differences of two diameters, which count a layer twice, hence double kThinLayer.
constexpr double kThinGap = 2e-5;     // m

// The echo's own insulation constants; they describe, the calculation does not read them.
struct InsulationConstants {
  const char* name;
  // Loss factor times 1000: a 4 here prints as TAND=0.0040.
  double lossFactorThousandths;
  double permittivity;
  double thermalResistivity;
};
// The position is the code: PrintedInsulation takes entry material - 1, so code 12 is XLPE-UNF. A
// new entry belongs at the end, since one in between would shift the names of the codes after it.
constexpr InsulationConstants kInsulations[] = {
    {"SOLID TYPE", 10, 4.0, 6.0}, {"LPOF S.C.", 4, 3.6, 5.0},   {"HPOF S.C.", 4.5, 3.6, 5.0},
    {"HPOF PIPE", 4.5, 3.7, 5.0}, {"EXT. GAS", 4, 3.6, 5.5},    {"INT. GAS", 4.5, 3.4, 6.5},
    {"INT. GAS", 4.5, 3.4, 6.0},  {"RUBBER", 50, 4.0, 5.0},     {"EPR", 20, 3.0, 5.0},
    {"PVC", 100, 8.0, 6.0},       {"PE.", 1, 2.3, 3.5},         {"XLPE-UNF", 4, 2.5, 3.5},
    {"XLPE-FIL", 5, 3.0, 3.5},    {"PPP.", 0.95, 3.5, 6.5},
};

// A text of a code table; nullptr for a code without one.
struct CodeText {
  int code;
  const char* text;
};
// Walks the table and returns the first match, so the entries need no order. Callers use the
// nullptr either to leave out a whole line or, through OrBlank, to leave a column empty.
template <size_t N>
const char* TextOf(const CodeText (&table)[N], int code) {
  for (const CodeText& entry : table)
    if (entry.code == code) return entry.text;
  return nullptr;
}

constexpr CodeText kConductorMaterials[] = {{-1, "CUSTOM"}, {1, "COPPER"}, {2, "ALUMINUM"}};
constexpr CodeText kConductorConstructions[] = {
    {1, "STRANDED"}, {2, "COMPACT"}, {3, "4 SEGMENTS"}, {4, "HOLLOW CORE"}, {5, "6  SEGMENTS"},
    {6, "SECTOR"},   {7, "OVAL"},    {8, "SOLID"},      {9, "5 SEGMENTS"},  {10, "AL WITH STR"}};
constexpr CodeText kSheathMaterials[] = {{-1, "CUSTOM"},   {1, "ALUMINUM"}, {2, "LEAD"},  {3, "LEAD"},
                                         {4, "ALUMINUM"},  {5, "COPPER"},   {6, "COPPER"}, {-11, "CUSTOM"},
                                         {11, "ALUMINUM"}, {22, "LEAD"},    {33, "LEAD"}, {55, "COPPER"}};
constexpr CodeText kSheathDescriptions[] = {
    {-1, "SMOOTH"},      {1, "SMOOTH"},     {2, "SMOOTH"},      {3, "REINFORCED"},
    {4, "CORRUGATED"},   {5, "SMOOTH"},     {6, "CORRUGATED"},  {-11, "SL-SMOOTH"},
    {11, "SL-SMOOTH"},   {22, "SL-SMOOTH"}, {33, "SL-REINFOR"}, {55, "SL-SMOOTH"}};
constexpr CodeText kReinforcingTapes[] = {{-1, "REINFORCEMENT TAPE"},
                                          {1, "REINFORCEMENT TAPE (COPPER)"},
                                          {2, "REINFORCEMENT TAPE (BRASS/BRONZE)"},
                                          {3, "REINFORCEMENT TAPE (ZINC)"},
                                          {4, "REINFORCEMENT TAPE (STAINLESS STEEL)"},
                                          {5, "REINFORCEMENT TAPE (STEEL)"}};
constexpr CodeText kWireAssemblies[] = {
    {1, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (COPPER)"},
    {2, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (BRASS/BRONZE)"},
    {3, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (ZINC)"},
    {4, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (STAINLESS STEEL)"},
    {-1, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY,  CUSTOM"},
    {11, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (COPPER)  SL-TYPE"},
    {22, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (BRASS/BRONZE)  SL-TYPE"},
    {33, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (ZINC)  SL-TYPE"},
    {44, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY (STAINLESS STEEL)  SL-TYPE"},
    {-11, "SKID WIRE/CONCENTRIC NEUTRAL ASSEMBLY, (CUSTOM)  SL-TYPE"}};
constexpr CodeText kArmourWireMaterials[] = {{-1, "CUSTOM"}, {-3, "CUSTOM"}, {1, "STEEL"},
                                             {2, "STEEL"},   {4, "COPPER"},  {5, "STEEL"}};
// Needs an entry for each code of kArmourWireMaterials, because WriteArmour uses the result
// without a check for nullptr. The same holds for the two tape tables.
constexpr CodeText kArmourWireDescriptions[] = {{-1, "NON MAGNETIC WIRES"}, {-3, "  MAGNETIC WIRES  "},
                                                {1, "  WIRES-TOUCHING  "},  {2, "WIRES NOT TOUCHING"},
                                                {4, "     WIRES        "},  {5, " STAINLESS WIRES  "}};
constexpr CodeText kArmourTapeMaterials[] = {{-4, "CUSTOM"}, {-2, "CUSTOM"}, {3, "STEEL"}, {6, "ALUMINUM"}};
constexpr CodeText kArmourTapeDescriptions[] = {
    {-4, "NO-MAG.TAPE"}, {-2, "MAGN. TAPE "}, {3, "REINF. TAPE"}, {6, "TECK TAPE  "}};
constexpr CodeText kJackets[] = {{-1, "CUSTOM"},       {1, "JUTE/FIBER"}, {2, "RUBBER"},
                                 {3, "POLYCHLOROPRENE"}, {4, "POLYETHYLENE"}, {5, "PVC"},
                                 {6, "EPR"},          {7, "BUTYL RUBBER"}, {8, "COAL TAR"}};
constexpr CodeText kBeddings[] = {{-1, "CUSTOM"}, {1, "JUTE/FIBER"}, {2, "RUBBER"}};
constexpr CodeText kServings[] = {{-1, "CUSTOM"}, {1, "JUTE/FIBER"}};
constexpr CodeText kPipes[] = {{1, "STAINLESS STEEL"}, {2, "STEEL PIPE"}, {3, "IRON PIPE"}};
constexpr CodeText kInstallationKinds[] = {{1, "CABLES/DUCTS/RISERS IN AIR"},
                                           {2, "CABLES DIRECTLY BURIED"},
                                           {3, "CABLES IN THERMAL BACKFILL"},
                                           {4, "CABLES IN DUCTBANK(DIRECTLY BURIED DUCTS)"},
                                           {5, "PIPE-TYPE CABLES DIRECTLY BURIED"},
                                           {6, "PIPE-TYPE CABLES IN THERMAL BACKFILL"},
                                           {7, "PIPE-TYPE CABLES IN AIR"}};
constexpr CodeText kShading[] = {{1, "SHADED CABLES ARE CONSIDERED"}, {2, "NON-SHADED CABLES ARE CONSIDERED"}};
constexpr CodeText kDucts[] = {{1, "    METALLIC CONDUIT."},
                               {2, "    FIBRE DUCT IN AIR."},
                               {3, "    FIBRE DUCT IN CONCRETE."},
                               {4, "    ASBESTOS DUCT IN AIR."},
                               {5, "    ASBESTOS DUCT IN CONCRETE."},
                               {6, "    PVC DUCT IN AIR."},
                               {7, "PVC DUCT IN CONCRETE"},
                               {8, "    POLYETHYLENE DUCT IN AIR."},
                               {9, "    POLYETHYLENE DUCT IN CONCRETE."},
                               {10, "    EARTHENWARE DUCT."}};
constexpr CodeText kCustomDucts[] = {{-1, "CUSTOM MADE METALLIC CONDUIT"},
                                     {-2, "CUSTOM MADE FIBRE DUCT IN AIR"},
                                     {-3, "CUSTOM MADE FIBRE DUCT IN CONCRETE"},
                                     {-4, "CUSTOM MADE ASBESTOS DUCT IN AIR"},
                                     {-5, "CUSTOM ASBESTOS DUCT IN CONCRETE"},
                                     {-6, "CUSTOM MADE PVC DUCT IN AIR"},
                                     {-7, "CUSTOM MADE PVC DUCT IN CONCRETE"},
                                     {-8, "CUSTOM POLYETHELENE DUCT IN AIR"},
                                     {-9, "CUSTOM POLYETHEL. DUCT IN CONCRETE"},
                                     {-10, "EARTHENWARE DUCT DIRECTLY BURIED"}};

const char* OrBlank(const char* text) { return text != nullptr ? text : ""; }

// The installation text of a refined installation (control item 5), or nullptr.
const char* RefinedInstallation(int inAir) {
  // The ranges do not overlap; a value outside them, such as 0, keeps the general installation
  // text.
  if (inAir >= 1 && inAir <= 10) return "CABLES IN AIR (IEC-287 CONFIGURATION)";
  if (inAir >= 81 && inAir <= 86) return "CABLES ON RISER POLES";
  if (inAir >= 41 && inAir <= 52) return "CABLES IN AIR (IEC-1042 CONFIGURATIONS)";
  return nullptr;
}

// The loss factor and permittivity printed beside an insulation, with its thermal resistivity.
InsulationConstants PrintedInsulation(const DesignFlags& flags, const CableConstruction& c) {
  // Starts from the table and lets the type's own constants override it. The value of given
  // selects them: -1 the loss factor, -2 the permittivity, -3 both, matching the records that
  // ReadCustomMaterials reads.
  const int material = flags[kFlagInsulation];
  const int given = flags[kFlagDielectricConstants];
  const CustomMaterials& m = c.materials;
  if (material == -1) {
    // A custom insulation shows what the type gives, 0 where it gives nothing.
    const bool anyGiven = given < 0;
    return {"CUSTOM", anyGiven ? m.TAND * 1000 : 0, anyGiven ? m.EPS : 0, m.RHI};
  }
  // A code outside 1..14 gets an empty name and zeros instead of reading beyond the table.
  if (material < 1 || material > static_cast<int>(std::size(kInsulations))) return {"", 0, 0, 0};
  InsulationConstants shown = kInsulations[material - 1];
  const double v = c.VOLTAGE;
  // The voltage steps apply only when the type gives no constants. For material 2 the limits run
  // from high to low and are strict: 132000 V stops at 87000 and shows 3.3, printed as 0.0033,
  // while exactly 36000 V keeps the table's 4.
  if (given >= 0) {
    if ((material == 9 || material == 13) && v > 36000) shown.lossFactorThousandths = 5;
    if (material == 12 && v > 36000) shown.lossFactorThousandths = 1;
    if (material == 2) {
      if (v > 220000) shown.lossFactorThousandths = 2.8;
      else if (v > 160000) shown.lossFactorThousandths = 3.0;
      else if (v > 87000) shown.lossFactorThousandths = 3.3;
      else if (v > 36000) shown.lossFactorThousandths = 3.5;
    }
  }
  if (given == -1 || given == -3) shown.lossFactorThousandths = m.TAND * 1000;
  if (given == -2 || given == -3) shown.permittivity = m.EPS;
  return shown;
}

class DescriptionEcho {
 public:
  // Keeps references into the run, so the object must not outlive it; WRITE_CABLE_DESCRIPTION uses
  // it as a temporary.
  DescriptionEcho(SteadyStateRun& run, int t)
      : run_(run), t_(t), flags_(FlagsOfType(run, t)), c_(run.CABLE_CONSTRUCTION[static_cast<size_t>(t)]),
        metric_(run.METRIC_FLAG == 1) {}

  void Write() {
    WriteHeadings();
    WriteComposition();
    WriteSpecialConstants();
    WriteInstallation();
    WriteDuct();
    WriteBonding();
  }

 private:
  int Flag(DesignFlag flag) const { return flags_[flag]; }
  int Control(ControlItem item) const { return run_.CONTROL_FLAGS[item]; }
  // Converts for display only; the stored values stay in metres. 0.05 m shows as 0.05 or, in
  // inches, as 1.9685.
  double Length(double metres) const { return metric_ ? metres : metres * kInchesPerMetre; }
  double Area(double squareMetres) const { return metric_ ? squareMetres : squareMetres * kSquareInchesPerSquareMetre; }
  const char* LengthUnit() const { return metric_ ? "m" : "inch"; }

  void Line(std::string_view text) { common::WriteRecord(run_.REPORT_UNIT, text); }
  void Line(const FormattedRecord& record) { Line(record.Str()); }
  void Empty() { Line(std::string()); }
  // A free-form text record: one blank, then the text.
  void Free(std::string_view text) { Line(" " + std::string(text)); }
  // Writes a record of one blank, where Empty writes one without characters; swapping them changes
  // the report text.
  void FreeEmpty() { Line(std::string(" ")); }

  // A one-line element of the composition table, preceded by its empty line.
  void Element(std::string_view word, std::string_view textPart, double thickness, double diameter) {
    // A layer takes 5 blanks, 17 columns of name, 24 of text, then thickness and diameter, ending
    // at column 71. Callers with several text pieces build them to 24 columns themselves: the
    // insulation uses 11 + 5 + 6 + 2, the sheath 8 + 2 + 11 + 3.
    Empty();
    Line(FormattedRecord()
             .X(5)
             .A(word, 17)
             .A(textPart, 24)
             .F(Length(thickness), 8, 5)
             .X(8)
             .F(Length(diameter), 9, 5));
  }
  void ResistivityLine(double value) { Line(FormattedRecord().X(22).Text("RHO=").F(value, 3, 1)); }
  void ElectricalConstantsLine(const char* name, double resistivity, double alpha) {
    // The resistivity is the one held in ohm.m, not the deck's figure: 1.7 in the deck shows here
    // as 1.7e-8, in exponent form.
    Line(FormattedRecord().X(19).Text(name).E(resistivity, 9, 2).X(2).Text("ALFA=").E(alpha, 9, 2));
  }
  // The caller pads the label with dots so that the colons of a group line up: 43 characters in
  // the three-core group, 39 for AKS and AKP.
  void ValueLine(const std::string& label, double value, bool withLengthUnit) {
    FormattedRecord record;
    record.X(5).Text(label).Text(" :").F(value, 10, 5);
    if (withLengthUnit) record.X(4).Text(LengthUnit());
    Line(record);
  }

  void WriteHeadings() {
    Line("1");
    Empty();
    Line(FormattedRecord().X(30).Text("CABLE DESCRIPTION"));
    Line(FormattedRecord().X(30).Text(std::string(17, '*')));
    Empty();
    if (t_ == 1) {
      Empty();
      Empty();
      Line(FormattedRecord().X(5).Text("CABLE TYPE No. : ").I(t_, 3));
    } else {
      // The leading 1 takes one of the five blanks used for type 1, so the text starts in the same
      // column for each type.
      Line(FormattedRecord().Text("1").X(4).Text("CABLE TYPE No. : ").I(t_, 3));
    }
    Line(FormattedRecord().X(5).Text(std::string(14, '=')));
    Empty();

    const int cores = Flag(kFlagCoreArrangement);
    if (!IsPipeType(flags_)) {
      if (cores == 1) Free("    SINGLE CORE SELF CONTAINED CABLE");
      if (cores == 2) Free("    THREE CORE SELF CONTAINED CABLE");
      if (cores == 3) Free("    SINGLE CORE CABLES TOUCHING");
    } else {
      if (cores == 1) Free("    SINGLE CORE PIPE TYPE CABLE");
      if (cores == 2) {
        Free("    THREE CORE PIPE TYPE CABLE");
        if (Flag(kFlagPipeCoreFormation) == 2) Free("    CONDUCTORS ARE IN CRADLED CONFIGURATION");
        if (Flag(kFlagPipeCoreFormation) == 1) Free("    CONDUCTORS ARE IN DELTA CONFIGURATION");
      }
    }
    // Stricter than CableDescriptionWanted, which also lets values above 2 through; those get a
    // description without area and voltage.
    if (Control(kIcPrintFlag) == 2) {
      // Square millimetres need their own factor because Area leaves metric values in m2: 0.001 m2
      // shows as 1000 mm2.
      const double area = metric_ ? c_.CONAREA * 1e6 : Area(c_.CONAREA);
      Line(FormattedRecord()
               .X(5)
               .Text("CONDUCTOR CROSS-SECTION")
               .Text(std::string(15, '.'))
               .Text(" :")
               .F(area, 10, 4)
               .X(4)
               .Text(metric_ ? "mm2" : "inch2"));
      Line(FormattedRecord()
               .X(5)
               .Text("PHASE TO PHASE VOLTAGE")
               .Text(std::string(16, '.'))
               .Text(" :")
               .F(c_.VOLTAGE, 10, 0)
               .X(4)
               .Text("V"));
      Empty();
    }
    Empty();
    Line(FormattedRecord().X(5).Text("COMPOSITION"));
    Line(FormattedRecord().X(5).Text(std::string(11, '=')));
    Empty();
    Line(FormattedRecord().X(5).Text("ELEMENT").X(10).Text("MATERIAL").X(3).Text("DESCRIPTION").X(2).Text("THICKNESS").X(3).Text(
        "EXTERNAL DIAMETER"));
    // Both variants place the second unit after 64 characters: 49 + 3 + 12, or 49 + 6 + 9.
    if (metric_) Line(FormattedRecord().X(49).Text("(m)").X(12).Text("(m)"));
    else Line(FormattedRecord().X(49).Text("(inch)").X(9).Text("(inch)"));
    Line(FormattedRecord()
             .X(5)
             .Text(std::string(7, '-'))
             .X(10)
             .Text(std::string(8, '-'))
             .X(3)
             .Text(std::string(11, '-'))
             .X(2)
             .Text(std::string(9, '-'))
             .X(3)
             .Text(std::string(17, '-')));
  }

  // Does not use Element because a conductor has no thickness to show; the 16 blanks cover that
  // column and the diameter still ends at column 71.
  void WriteConductor() {
    if (Flag(kFlagConductorMaterial) == 0) return;
    Empty();
    Line(FormattedRecord()
             .X(5)
             .A("CONDUCTOR", 17)
             .A(OrBlank(TextOf(kConductorMaterials, Flag(kFlagConductorMaterial))), 8)
             .X(5)
             .A(OrBlank(TextOf(kConductorConstructions, Flag(kFlagConductorConstruction))), 11)
             .X(16)
             .F(Length(c_.CONDIAM), 9, 5));
    if (Flag(kFlagConductorConstruction) == 4) {
      Empty();
      Line(FormattedRecord().X(53).Text("INT.DIAM=").F(Length(c_.CONINDI), 9, 5));
    }
  }

  // Serves the main insulation and the belt alike, so both show the constants of the type's one
  // insulation flag. The text part holds the loss factor as a plain fraction; thermal resistivity
  // and permittivity go on a second line.
  void InsulationElement(std::string_view word, double thickness, double diameter) {
    const InsulationConstants shown = PrintedInsulation(flags_, c_);
    const std::string textPart = std::string(FormattedRecord()
                                     .A(shown.name, 11)
                                     .Text("TAND=")
                                     .F(shown.lossFactorThousandths / 1000.0, 6, 4)
                                     .X(2)
                                     .Str());
    Element(word, textPart, thickness, diameter);
    Line(FormattedRecord().X(22).Text("RHI=").F(shown.thermalResistivity, 3, 1).X(6).Text("EPS=").F(shown.permittivity, 3, 1));
  }

  void WriteInsulation() {
    if (Flag(kFlagInsulation) != 0) {
      InsulationElement("INSULATION", c_.InsulationThickness(), c_.INSUDIA);
    }
    // What remains of the conductor-to-sheath insulation after half of that between two conductors
    // is the belt: INSTOSH 0.008 and INSBETW 0.012 leave 0.002. An INSTOSH of 0, meaning not
    // given, leaves no positive belt and therefore no line.
    const double belt = c_.INSTOSH - c_.INSBETW / 2;
    // The diameter is that of a circle round three touching insulated cores, whose exact ratio is
    // 1 + 2 / sqrt(3), about 2.155, plus the belt on both sides. With CONSHDI 0.02 and a belt of
    // 0.002 it is 2.16 * 0.032 + 0.004 = 0.07312.
    if (Flag(kFlagScreenMetal) == 1 && belt > kThinLayer)
      InsulationElement("BELT INSULATN", belt, 2.16 * (c_.CONSHDI + c_.INSBETW) + 2 * belt);
  }

  void WriteInsulationScreen() {
    // The width is a difference of diameters, twice the thickness, until the last line halves it.
    // Equal diameters with an INSSCRT of 0.0005 give 0.001 and print a thickness of 0.0005.
    double width = c_.INSHIDI - c_.INSUDIA;
    if (width <= kThinGap && c_.INSSCRT > 0) width = 2 * c_.INSSCRT;
    const int metal = Flag(kFlagScreenMetal);
    const int form = Flag(kFlagScreeningOption);
    // Only metal codes 3 and 4 have a name here. The belt in WriteInsulation needs code 1 of the
    // same flag, so a type shows a belt or a screen, not both.
    if (width <= kThinGap || c_.INSHIDI <= kThinLayer || (metal != 3 && metal != 4) || (form != 1 && form != 2)) return;
    const std::string textPart =
        std::string(FormattedRecord().A(metal == 3 ? "COPPER" : "ALUMINUM", 11).Text(form == 1 ? "TAPE" : "WIRE").X(9).Str());
    Element("SCREEN", textPart, width / 2, c_.INSHIDI);
  }

  // Only code 0 leaves the line out. A code missing from the tables still prints, with empty
  // texts, so thickness and diameter are not lost.
  void WriteSheath() {
    const int sheath = Flag(kFlagSheathMaterial);
    if (sheath == 0) return;
    const std::string textPart = std::string(FormattedRecord()
                                     .A(OrBlank(TextOf(kSheathMaterials, sheath)), 8)
                                     .X(2)
                                     .A(OrBlank(TextOf(kSheathDescriptions, sheath)), 11)
                                     .X(3)
                                     .Str());
    Element("SHEATH", textPart, c_.SHETHIC, c_.SHEATHDI);
  }

  // The columns differ from Element's up to the thickness, yet thickness and diameter fall in the
  // same places: they start after 46 and 62 characters.
  void WriteReinforcingTapes() {
    const int code = Flag(kFlagReinforcingTape);
    const char* title = TextOf(kReinforcingTapes, code);
    if (title == nullptr) return;
    Empty();
    Line(FormattedRecord().X(5).Text(title));
    Line(FormattedRecord()
             .X(5)
             .I(c_.TAPENUM, 2)
             .Text(code <= 1 ? " TAPES " : " TAPES,")
             .X(3)
             .Text("W=")
             .F(Length(c_.TAPBINWI), 8, 4)
             .X(3)
             .Text("L=")
             .F(Length(c_.LAYLENG), 8, 4)
             .X(6)
             .F(Length(c_.TAPBINTH), 8, 5)
             .X(8)
             .F(Length(c_.TAPBIND), 9, 5));
  }

  // A nonzero pipe flag suppresses the jacket, while the bedding does not depend on it. A code
  // without a text leaves the layer out, and code -1 adds the custom resistivity that
  // ReadCustomMaterials reads for the same code.
  void WriteCoverings() {
    const CustomMaterials& m = c_.materials;
    if (Flag(kFlagPipeFactor) == 0) {
      if (const char* jacket = TextOf(kJackets, Flag(kFlagJacket))) {
        Element("JACKET", jacket, c_.JACKTHI, c_.JACKDIA);
        if (Flag(kFlagJacket) == -1) ResistivityLine(m.RHJ);
      }
    }
    if (const char* bedding = TextOf(kBeddings, Flag(kFlagArmourBedding))) {
      Element("ARMOUR BEDDING", bedding, c_.ARMBEDTH, c_.JACKDIA);
      if (Flag(kFlagArmourBedding) == -1) ResistivityLine(m.RHB);
    }
  }

  // The count line of a wire layer; armour wires show the unit after the wire diameter.
  void WireLine(int count, int countWidth, double layLength, double wireDiameter, bool withUnit, double outerDiameter) {
    FormattedRecord record;
    record.X(5).I(count, countWidth).Text(" WIRES,").X(16).Text("L=").F(Length(layLength), 8, 4).X(6).F(Length(wireDiameter), 8, 5);
    // The unit and the blanks both fill eight columns, so withUnit does not move the outer
    // diameter. Only countWidth does: a count of three columns puts it one further right than a
    // count of two.
    if (withUnit) record.X(1).A(metric_ ? "m" : "inch", 5).X(2);
    else record.X(8);
    Line(record.F(Length(outerDiameter), 9, 5));
  }

  // Depends on the wire flag alone: a type with a known code gets these lines even when SKNEWINU
  // is 0, and then shows a count of 0.
  void WriteWires() {
    const int code = Flag(kFlagConcentricWires);
    const char* title = TextOf(kWireAssemblies, code);
    if (title == nullptr) return;
    Empty();
    Line(FormattedRecord().X(5).Text(title));
    if (code == 22) Empty();
    WireLine(c_.SKNEWINU, 3, c_.SKNEWILE, c_.SKNEWIDI, false, c_.SKINEUDI);
    if (code == -1 || code == -11) ElectricalConstantsLine("RHK=", c_.materials.RHK, c_.materials.ALFAK);
  }

  // One flag covers both kinds of armour. The wire and tape tables have no code in common, so the
  // table that knows the code also chooses the layout, and a code in neither writes nothing.
  void WriteArmour() {
    const int code = Flag(kFlagArmour);
    const CustomMaterials& m = c_.materials;
    if (const char* material = TextOf(kArmourWireMaterials, code)) {
      Empty();
      Line(FormattedRecord().X(5).Text("ARMOUR").X(2).A(material, 8).X(1).A(TextOf(kArmourWireDescriptions, code), 18));
      WireLine(c_.ARMWIRNU, 2, c_.ARMWIRLE, c_.ARMWIRDI, true, c_.WIARMDIA);
      if (code == -1 || code == -3) ElectricalConstantsLine("RHA=", m.RHA, m.ALFAA);
    } else if (const char* tapeMaterial = TextOf(kArmourTapeMaterials, code)) {
      Empty();
      Line(FormattedRecord()
               .X(5)
               .A("ARMOUR", 17)
               .A(tapeMaterial, 8)
               .X(1)
               .A(TextOf(kArmourTapeDescriptions, code), 11)
               .X(4)
               .F(Area(c_.TAPARMAR), 8, 5)
               .X(1)
               .A(metric_ ? "m2" : "inch2", 5)
               .X(2)
               .F(Length(c_.TAPARMDI), 9, 5));
      if (code == -4 || code == -2) ElectricalConstantsLine("RHA=", m.RHA, m.ALFAA);
    }
  }

  // The serving's outer diameter is not a deck value; it comes from CABLE_PARAMETERS, so the
  // type's parameters must be in place before the description is written.
  void WriteServingAndPipe() {
    if (const char* serving = TextOf(kServings, Flag(kFlagServing))) {
      const CableParameters& p = run_.CABLE_PARAMETERS[static_cast<size_t>(t_)];
      Element("ARMOUR SERVING", serving, c_.ARMSERTH, p.servingLayer.outerDiameter);
      if (Flag(kFlagServing) == -1) ResistivityLine(c_.materials.RHAS);
    }
    const int pipe = Flag(kFlagPipeFactor);
    // A negative flag counts as custom, but only -1 has a factor to print, as ReadCustomMaterials
    // reads PIPFAC for that code alone.
    const char* pipeMaterial = pipe < 0 ? "CUSTOM" : TextOf(kPipes, pipe);
    if (pipe != 0 && pipeMaterial != nullptr) {
      Element("PIPE", pipeMaterial, (c_.DUPIOTDI - c_.DUPIINDI) / 2, c_.DUPIOTDI);
      if (pipe == -1) Line(FormattedRecord().X(22).Text("IN PIPE EFFECT FACTOR=").F(c_.materials.PIPFAC, 3, 1));
    }
    // Both diameters must be given, since with a DUPIOTDI of 0 half the overall diameter would
    // show as jacket. With 0.23 and 0.22 m the jacket shows 0.005 m.
    if (c_.OVERDIAM - c_.DUPIOTDI > kThinGap && c_.OVERDIAM != 0 && c_.DUPIOTDI != 0)
      Element("OUTER JACKET", "", (c_.OVERDIAM - c_.DUPIOTDI) / 2, c_.OVERDIAM);
  }

  void WriteComposition() {
    WriteConductor();
    // The conductor screen is the gap between two diameters. For a sector conductor
    // AdjustConductorGeometry has made them equal, so no line follows.
    if (c_.CONSHDI != 0 && (c_.CONSHDI - c_.CONDIAM) / 2 > kThinLayer)
      Element("SCREEN", "CUSTOM", (c_.CONSHDI - c_.CONDIAM) / 2, c_.CONSHDI);
    WriteInsulation();
    WriteInsulationScreen();
    WriteSheath();
    WriteReinforcingTapes();
    WriteCoverings();
    WriteWires();
    WriteArmour();
    WriteServingAndPipe();
  }

  // The skin and proximity factors do not depend on the core arrangement; what follows the return
  // is for three-core cables only.
  void WriteSpecialConstants() {
    if (Flag(kFlagSkinProximityGiven) == -1) {
      Empty();
      Empty();
      ValueLine("SKIN EFFECT FACTOR AKS" + std::string(17, '.'), c_.materials.AKS, false);
      ValueLine("PROXIMITY EFFECT FACTOR AKP" + std::string(12, '.'), c_.materials.AKP, false);
      Empty();
      Empty();
    }
    if (Flag(kFlagCoreArrangement) != 2) return;
    const bool shaped = Flag(kFlagConductorConstruction) == 6 || Flag(kFlagConductorConstruction) == 7;
    Empty();
    Line(FormattedRecord().X(5).Text("FOR THREE CORES CABLE :"));
    ValueLine("SPACING BETWEEN CONDUCTOR CENTERS" + std::string(10, '.'), Length(c_.CONSPAC), true);
    if (shaped) {
      Empty();
      ValueLine("DIAMETER OF EQUIVALENT ROUND CONDUCTOR.....", Length(c_.CONEQDI), true);
    }
    Empty();
    // For construction 6 this is the value AdjustConductorGeometry worked out, and for other
    // three-core cables 0.5774 times the spacing, not the deck's own figure.
    ValueLine("DISTANCE BETWEEN CONDUCTOR AND CABLE CENTER", Length(c_.CENTRDIS), true);
    if (shaped) {
      Empty();
      ValueLine("RADIUS CIRCUMSCRIBING THREE CONDUCTORS" + std::string(5, '.'), Length(c_.RADCIRC), true);
      Empty();
      Empty();
    }
  }

  void InstallationLine() { Line(FormattedRecord().X(4).A(run_.INSTALLATION_TEXT, 50)); }

  void WriteInstallation() {
    // INSTALLATION_TEXT keeps its value when no table matches, so the three lines can repeat one
    // another. Installation 2 without a refinement prints CABLES DIRECTLY BURIED three times;
    // installation 1 with an in-air item of 1 and a solar heating item of 2 prints the kind, the
    // IEC-287 text and the non-shaded text. Each line must be written before the next update
    // replaces the text.
    if (const char* kind = TextOf(kInstallationKinds, Flag(kFlagInstallation))) run_.INSTALLATION_TEXT = kind;
    FreeEmpty();
    FreeEmpty();
    InstallationLine();
    Free("    " + std::string(34, '-'));
    FreeEmpty();
    if (const char* refined = RefinedInstallation(Control(kIcInAir))) run_.INSTALLATION_TEXT = refined;
    InstallationLine();
    if (Flag(kFlagInstallation) == 1)
      if (const char* shading = TextOf(kShading, Control(kIcSolarHeating))) run_.INSTALLATION_TEXT = shading;
    InstallationLine();
  }

  void WriteDuct() {
    const int duct = Flag(kFlagDuct);
    if (const char* text = TextOf(kDucts, duct)) Free(text);
    if (const char* custom = TextOf(kCustomDucts, duct))
      Line(FormattedRecord().X(4).A(custom, 34).X(4).Text("RHD=").F(c_.materials.RHD, 9, 3));
    // With a nonzero pipe flag the two diameters belong to the PIPE layer of the composition
    // table.
    if (duct == 0 || Flag(kFlagPipeFactor) != 0) return;
    Empty();
    Empty();
    Line(FormattedRecord()
             .X(5)
             .Text("DUCT INTERNAL DIAMETER" + std::string(17, '.') + " :")
             .F(Length(c_.DUPIINDI), 10, 5)
             .X(4)
             .Text(LengthUnit()));
    Line(FormattedRecord()
             .X(5)
             .Text("DUCT EXTERNAL DIAMETER" + std::string(17, '.') + " :")
             .F(Length(c_.DUPIOTDI), 10, 5)
             .X(4)
             .Text(LengthUnit()));
    Empty();
    Empty();
  }

  void WriteBondingLines(int bonding) {
    // Codes below 7 share the first line and then return; one without a case, such as 0, writes
    // nothing more.
    if (bonding < 7) {
      Free("    * SINGLE CONDUCTOR CABLES");
      // With the network solved, codes 1 and 3 drop the triangular line, and WriteBonding adds two
      // lines of its own for the same codes.
      const bool networkSolved = Control(kIcMetallicNetwork) == 1;
      switch (bonding) {
        case 1:
        case 3:
          Free(bonding == 1 ? "    * SHEATH BONDED BOTH ENDS" : "    * SHEATH SINGLE POINT BONDED");
          if (!networkSolved) Free("    * TRIANGULAR CONFIGURATION");
          break;
        case 2:
        case 4:
          Free(bonding == 2 ? "    * SHEATH BONDED BOTH ENDS" : "    * SHEATH SINGLE POINT BONDED");
          Free("    * FLAT CONFIGURATION");
          break;
        case 5:
        case 6:
          Free("    * SHEATH CROSS BONDED");
          Free(bonding == 5 ? "    * TRIANGULAR CONFIGURATION" : "    * FLAT CONFIGURATION");
          break;
        default:
          break;
      }
      return;
    }
    if (bonding == 7) Free("    * THREE CONDUCTOR IN COMMON SHEATH");
    if (bonding == 8) Free("    * THREE CONDUCTOR CABLES WITH STEEL TAPE ARMOUR");
    if (bonding == 9) Free("    * SINGLE CONDUCTOR CABLES NO BONDING");
    if (bonding == 10) Free("    * THREE CONDUCTOR CABLE SL-TYPE TWO-POINT BONDED");
    if (bonding == 11) Free("    * THREE CONDUCTOR CABLE SL-TYPE SINGLE POINT BONDED");
  }

  void WriteBonding() {
    const int bonding = Flag(kFlagBonding);
    if (Flag(kFlagSheathMaterial) != 0 || Flag(kFlagConcentricWires) != 0) {
      FreeEmpty();
      FreeEmpty();
      Free("   BONDING ARRANGEMENT");
      Free("    -------------------");
      FreeEmpty();
    }
    WriteBondingLines(bonding);
    if (Control(kIcMetallicNetwork) == 1 && (bonding == 1 || bonding == 3)) {
      Free("    * MULTIPLE CABLES PER PHASE");
      Free("    * AND/OR CABLES IN MAGNETIC DUCTS");
    }
    // Transposition is reported for code 2 only, the flat arrangement bonded at both ends; flag
    // values other than 0 and 1 add nothing.
    if (bonding == 2) {
      if (Flag(kFlagTransposition) == 0) Free("    * CABLES ARE NOT TRANSPOSED");
      if (Flag(kFlagTransposition) == 1) Free("    * CABLES ARE REGULARLY TRANSPOSED");
    }
    const CustomMaterials& m = c_.materials;
    if (bonding == 5 || bonding == 6) {
      const int sections = Flag(kFlagCrossBondingSections);
      if (sections == 1 || sections == 2) {
        Free("    * CROSS BONDED CABLE SYSTEM");
        Free(sections == 1 ? "    * SECTION LENGTHS UNKNOWN" : "    * EQUAL SECTION LENGTHS");
      } else if (sections == -1) {
        Empty();
        Line(FormattedRecord().X(5).Text("RATIO OF LONGER MINOR SECTION LENGTH TO"));
        ValueLine("THE SHORTEST MINOR SECTION LENGTH" + std::string(6, '.'), m.RATIOLONGER, false);
        Line(FormattedRecord().X(5).Text("RATIO OF LONGEST MINOR SECTION LENGTH TO"));
        ValueLine("THE SHORTEST MINOR SECTION LENGTH" + std::string(6, '.'), m.RATIOLONGEST, false);
        Empty();
        Empty();
      }
    }
    // Same test as in ReadCustomMaterials, so the sections shown are those read there. SECTIONS
    // was limited to 0..10 on reading, which keeps the loop inside the arrays; a count of 0 prints
    // just the headings.
    if (Flag(kFlagSheathLossOption) < 0) {
      // The section table is always in metres.
      Empty();
      Line(FormattedRecord().X(5).Text("SECTION").X(10).Text("SPACING"));
      Line(FormattedRecord().X(7).Text("(m)").X(14).Text("(m)"));
      Line(FormattedRecord().X(7).Text("---").X(14).Text("---"));
      Empty();
      for (size_t i = 0; i < static_cast<size_t>(m.SECTIONS); ++i)
        Line(FormattedRecord().X(4).F(m.SECTION_LENGTH[i], 7, 4).X(10).F(m.SECTION_SPACING[i], 7, 4));
    }
  }

  SteadyStateRun& run_;
  int t_;
  const DesignFlags& flags_;
  const CableConstruction& c_;
  bool metric_;
};

}  // namespace cable_description

using cable_description::DescriptionEcho;
using common::FormattedRecord;

// optimiserRepeat and PASSFLAG bar the echo only at 1, loadStepRepeat at any value but 0. The
// print flag must be at least 2, the print level below 10 and the network study off.
// READ_CABLE_CONSTRUCTION asks once per pass and applies the answer to each type.
bool CableDescriptionWanted(const SteadyStateRun& run, const ConstructionRepeatMarks& repeat) {
  // A load-step repeat is only marked when some type asks for load steps.
  return repeat.optimiserRepeat != 1 && run.CONTROL_FLAGS[kIcPrintFlag] >= 2 && run.CONTROL_FLAGS[kIcPrintLevel] < 10 &&
         run.CONTROL_FLAGS[kIcNetworkStudy] == 0 && repeat.PASSFLAG != 1 && repeat.loadStepRepeat == 0;
}

void WRITE_CABLE_DESCRIPTION(SteadyStateRun& run, int t) { DescriptionEcho(run, t).Write(); }

// Has no test for repeat passes, so with these print settings the lines come again each time the
// type is read, ahead of its description. The caller makes sure that AME, AMT and GAMMA were read
// for the type.
void WRITE_ARMOUR_PERMEABILITY_LINES(SteadyStateRun& run, int t) {
  if (run.CONTROL_FLAGS[kIcPrintFlag] != 2 || run.CONTROL_FLAGS[kIcNetworkStudy] != 0 ||
      run.CONTROL_FLAGS[kIcPrintLevel] >= 10)
    return;
  const CustomMaterials& m = run.CABLE_CONSTRUCTION[static_cast<size_t>(t)].materials;
  common::WriteRecord(run.REPORT_UNIT, FormattedRecord()
                                           .X(10)
                                           .Text("LONGITUDINAL RELATIVE PERMEABILITY....   (PU)   ,AME   =")
                                           .F(m.AME, 13, 2)
                                           .Str());
  common::WriteRecord(run.REPORT_UNIT, FormattedRecord()
                                           .X(10)
                                           .Text("TRANSVERSE RELATIVE PERMEABILITY......   (PU)   ,AMT   =")
                                           .F(m.AMT, 13, 2)
                                           .Str());
  common::WriteRecord(run.REPORT_UNIT, FormattedRecord()
                                           .X(10)
                                           .Text("ANGULAR TIME DELAY" + std::string(20, '.') + "   (RAD)  ,GAMMA =")
                                           .F(m.GAMMA, 13, 2)
                                           .Str());
}

}  // namespace engines::kestw
