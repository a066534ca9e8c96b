/*
 * Looks up a fixed text by field, and for most records also by line, and puts it behind a common
 * prefix. Each public function owns a static table and passes the entry it finds, or null, to one
 * formatter, so an unknown field or line still yields a complete line with nothing after the
 * prefix. Fields and lines count from 1 while the tables count from 0, and the two lookup helpers
 * are the only place where this is converted. Position in a table is the only key, so an entry
 * that is inserted or removed shifts the meaning of all those after it.
 */
#include "velcor/execwindow/deck_field_descriptions.h"

#include <vector>

namespace velcor::execwindow {
namespace {

// One line's texts, field 1 first.
using LineTexts = std::vector<const char*>;

// The number is printed as given, even when no text belongs to it: field 0 gives "Item IX(0):  "
// after the ten leading spaces.
QString DescriptionLine(int field, const char* text) {
  return QStringLiteral("          Item IX(") + QString::number(field) + QStringLiteral("):  ") +
         QString::fromLatin1(text ? text : "");
}

// The range check comes before the subtraction, so zero, negative and too large fields give null
// instead of reading outside the vector. Field 1 reads index 0.
const char* TextOf(const LineTexts& texts, int field) {
  return field >= 1 && field <= static_cast<int>(texts.size()) ? texts[field - 1] : nullptr;
}

// Lines 1.. of a record; a line beyond the table has no texts.
using RecordTexts = std::vector<LineTexts>;

// Checks the line first and leaves the field to the overload above. An empty entry in the table
// therefore acts like a line beyond its end: both give null.
const char* TextOf(const RecordTexts& lines, int field, int line) {
  if (line < 1 || line > static_cast<int>(lines.size())) return nullptr;
  return TextOf(lines[line - 1], field);
}

}  // namespace

QString DescribeSettingsItem(int field) {
  // The null entries hold places 2 and 3, so that the frequency stays at field 4; without them it
  // would move to field 2. The table is built on the first call and shared by later ones.
  static const LineTexts settings{"System unit (I for Imperial or M for Metric).", nullptr, nullptr, "Frequency."};
  return DescriptionLine(field, TextOf(settings, field));
}

// Takes no line number, since one list of nine fields describes the whole record; field 10 and
// above get no text.
QString DescribeD2Item(int field) {
  static const LineTexts d2{"Cable circuit number.",
                            "Phase designation (ABC for 3-core cables).",
                            "Cable ID number.",
                            "X coordination of the cable.",
                            "Y coordination of the cable.",
                            "Cable conductor temperature.",
                            "Denoting the reference circuit.",
                            "Daily load factor.",
                            "Cable currents."};
  return DescriptionLine(field, TextOf(d2, field));
}

QString DescribeD1Item(int field, int line) {
  static const RecordTexts d1{
      {"Flag for input data records.", "Flag for degree of detail in the reports.", "Calculation mode.",
       "Flag for IEC 228 compatibility.", "Flag for configuration of cables installed in air.", "Flag for shading.",
       "User defined solar radiation intensity.", "User defines absorption coefficient.",
       "Flag for presence of external heat source with or without backfill.", "-1 for User defines system frequency.",
       "Flag for calculating external thermal resistance (reserved).",
       "Flag for loss factor effect modelling (reserved).", "0 for 1 cable/phase or 1 for multiple cables/phase",
       "Option for transient Analysis."},
      {"Conductor material flag.", "Flag for conductor construction.", "Flag for dried/impregnated.",
       "Number of conductors.", "Flag for conductor losses.", "Flag for insulation type.",
       "Flag for dielectric loss factors.", "Flag for insulation screen.", "Flag for metal shielding tape material.",
       "Flag for sheath reinforcement tape or metal tape in pipe type.",
       "Flag for skid/concentric neutral material.", "Flag for sheath material.", "Flag for bonding",
       "Flag for transposition.", "Flag for jacket material. (also used for pipe coating)",
       "Flag for armour bedding material.", "Flag for armour material.", "Flag for armour/reinforcement permeability.",
       "Flag for armour serving material.", "Flag for conductor lay in pipe type cables.",
       "Flag for pipe material in pipe systems.", "Flag for cable installation.", "Flag for ductbank construction.",
       "Flag for method of calculation of loss factor.",
       "Flag for minor section lengths in crossbonded single-core cable system.",
       "Flag for spacing of cables in electrical section.", "Flag for oversheath(same as jacket)."}};
  // Lines from 3 on have no entry and give the bare prefix.
  return DescriptionLine(field, TextOf(d1, field, line));
}

QString DescribeD3Item(int field, int line, int armourDataFlag) {
  static const RecordTexts d3{
      {},
      {},
      {"Number of conductors in cable type.", "Conductor cross sectional area.", "Outside diameter of conductor.",
       "Diameter over conductor shield.", "Spacing between conductors for 3-core cables.",
       "Inside diameter of conductor duct for hollow core cables with non insulated segments.",
       "Diameter of equivalent round conductor with the same area and construction as the compacted one.",
       "Distance between conductor center and cable center. Applicable only for 3 conductor cables.",
       "Radius of circle circumscribing 3 sector shaped conductors."},
      {"Phase to phase voltage for the cable type.", "Diameter over insulation.", "Diameter over insulation screen.",
       "Insulation thickness between conductors (3 core).", "Insulation thickness between conductors and sheath.",
       "Thickness of metallic shields in 3 core shielded cables.",
       "Outside diameter of circle circumscribing 3 insulated sector shaped conductors."},
      {"Diameter over sheath( mean diameter for corrugation).", "Sheath thickness.",
       "Diameter over reinforcing tape or metallic binder.", "Thickness of reinforcing tape or metallic binder.",
       "Width of reinforcing tape or metallic binder.", "Length of lay of tapes.", "Number of reinforcing tapes.",
       "Diameter over oversheath.", "Oversheath thickness."},
      {"Diameter over jacket.", "Thickness of jacket.", "Thickness of armour bedding.", "Thickness of armour serving."},
      {"Flag specifying data to read in following lines."},
      {"Diameter over skid/concentric neutral wire assembly.", "Diameter over skid/concentric neutral wire.",
       "Length of lay of skid/concentric neutral wires.", "Number of skid/concentric neutral wires."}};
  // Line 9 by what line 7 said it holds.
  static const LineTexts tapeArmour{"Mean diameter of magnetic tape armour.",
                                    "Cross sectional area of magnetic tape armour.", "Index for armour tape lay."};
  static const LineTexts pipeOrDuct{"Overall diameter of cables or pipe after coating.",
                                    "Inside diameter of duct or pipe.", "Outside diameter of duct or pipe."};
  static const LineTexts wireArmour{"Outside diameter over armour wire assembly.", "Diameter of armour wires.",
                                    "Length of lay of armour wires.", "Number of armour wires."};
  if (line == 9) {
    // Flags 4 and 6 choose the tape texts, and anything below 2, including 0 and negative values,
    // the pipe or duct texts. What remains, such as 2, 3, 5 or 7, falls to the wire texts, so a
    // new flag value lands there unless it gets a case of its own.
    const LineTexts& texts = armourDataFlag == 4 || armourDataFlag == 6 ? tapeArmour
                             : armourDataFlag < 2                       ? pipeOrDuct
                                                                        : wireArmour;
    return DescriptionLine(field, TextOf(texts, field));
  }
  return DescriptionLine(field, TextOf(d3, field, line));
}

QString DescribeD4Item(int field, int line) {
  // The strings are returned letter for letter, so a change of wording here changes the output.
  static const RecordTexts d4{
      {"Execution number."},
      {"Neglect or include solid dry out around the cable."},
      {"Number of cables in study.", "Number of different cables designs in the study.",
       "Temperature calculations convergence tolerance.", "Ampacity calculations convergence tolerance.",
       "Maximum number of iterations.", "Reference cable (unequally loaded/dissimilar cables."},
      {"Ambient temperature (in degs Celcius)", "Intensity of solar radiation.", "Cable surface absorption coefficient.",
       "Ambient air temperature (in degs Celcius)", "Wind velocity for cables on riser poles (m/sec)",
       "Riser pole length (m)", "Flag for riser ventilation conditions."},
      {"X coordinate of center of heat source.", "Y coordinate of center of heat source.",
       "Diameter of external heat source.",
       "Surface temperature of external heat source OR heat generated by external heat source"},
      {"Width of thermal backfill.", "Height of thermal backfill.", "X location of the center of the thermal backfill.",
       "Depth of center of thermal bacfill."},
      {"Flag of type of soil to be used.", "Dry density of soil.", "Quardz content of soil.",
       "0 for finely coarse soil or 1 for coarse soil.", "0 for crushed soil or 1 for natural soil.",
       "Soil thermal resistivity.", "Thermal resistivity of dried out soil around cables."},
      {"Backfill type flag.", "Dry density of backfill.", "Quardz content of backfill.",
       "0 for finely coarse soil or 1 for coarse soil.", "0 for crushed soil or 1 for natural soil.",
       "Thermal resistivity of thermal backfill/ductbank.", "Thermal resistivity of dried out backfill."},
      {"Degree of saturation of native soil.", "Degree of saturation of dry soil.", "Degree of saturation of backfill.",
       "Degree of saturation of dry backfill.", "Temperature for moisture migration modelling."}};
  return DescriptionLine(field, TextOf(d4, field, line));
}

}  // namespace velcor::execwindow
