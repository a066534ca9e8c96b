/*
 * Turns the tagged lines of an engine report, and the tag and value pairs of the summary, into
 * sheets of cells for the workbook. ReportSheets walks the report line by line with a stack of
 * open tags and the last named owner; the stack picks the sheet, and AddValueRows looks up label
 * and unit and appends the rows. Lines must therefore come in the order of the report, since a
 * value has no meaning without the tags opened before it. The lookup tables are constant and
 * shared, while all other state lives inside one call.
 */
#include "tools/sorvik/report_sheets.h"

#include <map>
#include <set>

namespace sorvik {

namespace {

// How a tag is shown. The pointers refer to string literals, so nothing is owned or freed. A null
// perMetreUnit means that unit holds in every part, and an empty unit marks a plain number or
// factor.
struct Quantity {
  const char* label;
  const char* unit;           // in the electrical-parameter parts
  const char* perMetreUnit;   // in the IEC 60287-1-1 part, where it differs
};

// What the engines' tags stand for. A tag that is not here keeps its own name.
const std::map<std::string, Quantity>& Quantities() {
  // Built on the first call and only read afterwards. Keys are matched exactly, case included:
  // T1_INSUL is a thermal resistance and t1_INSUL a thickness. A key entered twice would keep just
  // one of its entries without any warning. The units are labels only, and no value is converted
  // to fit them, so an entry must name the unit in which the engine writes the number.
  static const std::map<std::string, Quantity> table = {
      {"CABLE_NO", {"Cable", "", nullptr}},
      {"RDC20_COND", {"Conductor DC resistance at 20 degC", "ohm/km", "ohm/m"}},
      {"RDCMAX_COND", {"Conductor DC resistance at operating temperature", "ohm/km", "ohm/m"}},
      {"RAC20_COND", {"Conductor AC resistance at 20 degC", "ohm/km", "ohm/m"}},
      {"RACMAX_COND", {"Conductor AC resistance at operating temperature", "ohm/km", "ohm/m"}},
      {"RS20_SHEATH", {"Sheath resistance at 20 degC", "ohm/km", "ohm/m"}},
      {"RSMAX_SHEATH", {"Sheath resistance at operating temperature", "ohm/km", "ohm/m"}},
      {"RS20_TAPE", {"Tape resistance at 20 degC", "ohm/km", nullptr}},
      {"RSMAX_TAPE", {"Tape resistance at operating temperature", "ohm/km", nullptr}},
      {"RS20_CONCWIRE", {"Concentric wires resistance at 20 degC", "ohm/km", nullptr}},
      {"RSMAX_CONCWIRE", {"Concentric wires resistance at operating temperature", "ohm/km", nullptr}},
      {"RS20_ARMOUR", {"Armour resistance at 20 degC", "ohm/km", nullptr}},
      {"RSMAX_ARMOUR", {"Armour resistance at operating temperature", "ohm/km", nullptr}},
      {"LOSSES_COND", {"Conductor losses", "W/m", nullptr}},
      {"LOSSES_DIEL", {"Dielectric losses", "W/m", nullptr}},
      {"LOSSES_SHEATH", {"Sheath losses", "W/m", nullptr}},
      {"LOSSES_ARMOUR", {"Armour losses", "W/m", nullptr}},
      {"LOSSES_TOTAL", {"Total losses", "W/m", nullptr}},
      {"CAP_CABLE", {"Capacitance", "uF/km", "F/m"}},
      {"IND_COND", {"Conductor inductance", "mH/km", nullptr}},
      {"REACT_COND", {"Conductor reactance", "ohm/km", nullptr}},
      {"IND_SHEATH", {"Screen inductance", "mH/km", nullptr}},
      {"REACT_SHEATH", {"Screen reactance", "ohm/km", "ohm/m"}},
      {"IMPED_POS", {"Positive-sequence impedance", "ohm/km", nullptr}},
      {"IMPED_NEG", {"Negative-sequence impedance", "ohm/km", nullptr}},
      {"IMPED_ZERO", {"Zero-sequence impedance", "ohm/km", nullptr}},
      {"IMPED_SURGE", {"Surge impedance", "ohm", nullptr}},
      {"DIEL_STRESS_CONDSURF", {"Electric stress at the conductor surface", "kV/mm", nullptr}},
      {"DIEL_STRESS_INSSURF", {"Electric stress at the insulation surface", "kV/mm", nullptr}},
      {"INSRES_20", {"Insulation resistance at 20 degC", "Mohm.km", nullptr}},
      {"INSRES_90", {"Insulation resistance at 90 degC", "Mohm.km", nullptr}},
      {"RED_FACTOR", {"Screen reduction factor", "", nullptr}},
      {"CHARGE_CAP_3PHASE", {"Three-phase charging power", "kvar/km", nullptr}},
      {"CHARGE_CURRENT", {"Charging current", "A/km", nullptr}},
      {"VOLT_DROP", {"Voltage drop", "V/A/km", nullptr}},
      {"VOLT_INDUCED", {"Standing voltage", "V/km", nullptr}},
      {"CURRENT_INDUCED", {"Induced screen current", "A", nullptr}},
      {"SHRTCIR_COND", {"Permissible short-circuit current, conductor", "kA", nullptr}},
      {"SHRTCIR_SCREEN", {"Permissible short-circuit current, screen", "kA", nullptr}},
      {"SHRTCIR_ARMOUR", {"Permissible short-circuit current, armour", "kA", nullptr}},
      {"SHRTCIR_TIME", {"Short-circuit duration", "s", nullptr}},
      {"Ks", {"Skin effect factor ks", "", nullptr}},
      {"Kp", {"Proximity effect factor kp", "", nullptr}},
      {"Ys", {"Skin effect ys", "", nullptr}},
      {"Yp", {"Proximity effect yp", "", nullptr}},
      {"DIAM_COND", {"Conductor diameter", "m", nullptr}},
      {"DIST_COND", {"Distance between conductor axes", "m", nullptr}},
      {"TANDELTA_INS", {"Insulation loss factor tan delta", "", nullptr}},
      {"EPS_INS", {"Insulation relative permittivity", "", nullptr}},
      {"LOSSFACT_SHEATH", {"Sheath loss factor lambda1", "", nullptr}},
      {"LOSSFACT_SH_CIRC", {"Sheath circulating-current loss factor lambda1'", "", nullptr}},
      {"LOSSFACT_SH_EDDY", {"Sheath eddy-current loss factor lambda1''", "", nullptr}},
      {"RESTIVTY_SHEATH", {"Sheath electrical resistivity", "ohm.m", nullptr}},
      {"DIAM_SHEATH", {"Sheath outer diameter", "m", nullptr}},
      {"THICK_SHEATH", {"Sheath thickness", "m", nullptr}},
      {"DS_MEAN_SHEATH", {"Screen mean diameter", "m", nullptr}},
      {"T1_INSUL", {"Thermal resistance of the insulation T1", "K.m/W", nullptr}},
      {"t1_INSUL", {"Insulation thickness t1", "m", nullptr}},
      {"RO_INSUL", {"Insulation thermal resistivity", "K.m/W", nullptr}},
      {"RO_JACKET", {"Jacket thermal resistivity", "K.m/W", nullptr}},
      {"RO_BEDD", {"Bedding thermal resistivity", "K.m/W", nullptr}},
      {"RO_SERV", {"Serving thermal resistivity", "K.m/W", nullptr}},
      {"t3_JACKET", {"Jacket thickness", "m", nullptr}},
      {"t3_BEDD", {"Bedding thickness", "m", nullptr}},
      {"t3_SERV", {"Serving thickness", "m", nullptr}},
      {"T3_JACKET", {"Thermal resistance of the jacket T3", "K.m/W", nullptr}},
      {"T2_BEDD", {"Thermal resistance of the bedding T2", "K.m/W", nullptr}},
      {"T3_SERV", {"Thermal resistance of the serving T3", "K.m/W", nullptr}},
      {"T4_AIR", {"External thermal resistance T4 in air", "K.m/W", nullptr}},
      {"AMP_AIR", {"Ampacity in air", "A", nullptr}},
      {"AMP_BURIED", {"Ampacity, directly buried", "A", nullptr}},
      {"T4_BURIED", {"External thermal resistance T4", "K.m/W", nullptr}},
      {"L_BURIED", {"Depth of laying", "m", nullptr}},
      {"U_BURIED", {"u = 2L/De", "", nullptr}},
      {"T4AIR_DUCT", {"Thermal resistance of the air in the duct", "K.m/W", nullptr}},
      {"T4OIL_PIPE", {"Thermal resistance of the oil in the pipe", "K.m/W", nullptr}},
      {"T4DUCT_DUCT", {"Thermal resistance of the duct wall", "K.m/W", nullptr}},
      {"THETAM_DUCT", {"Mean temperature of the duct medium", "degC", nullptr}},
      {"D0_DUCT", {"Duct inner diameter", "m", nullptr}},
      {"Dd_DUCT", {"Duct outer diameter", "m", nullptr}},
      {"RO_DUCT", {"Duct wall thermal resistivity", "K.m/W", nullptr}},
      {"T4EXT_DUCT", {"External thermal resistance outside the duct", "K.m/W", nullptr}},
      {"T4TOTAL_DUCT", {"Total external thermal resistance T4", "K.m/W", nullptr}},
      {"AMP_DUCT", {"Ampacity in duct", "A", nullptr}},
      {"RO_BANK", {"Duct bank thermal resistivity", "K.m/W", nullptr}},
      {"RO_SOIL", {"Native soil thermal resistivity", "K.m/W", nullptr}},
      {"NCABLE_BANK", {"Cables in the duct bank", "", nullptr}},
      {"Lg_BANK", {"Depth of the duct bank's centre", "m", nullptr}},
      {"XSHORT_BANK", {"Shorter side of the duct bank", "m", nullptr}},
      {"YLONG_BANK", {"Longer side of the duct bank", "m", nullptr}},
      {"GS_SHEATH", {"Eddy-current factor gs", "", nullptr}},
      {"BETA1_SHEATH", {"Eddy-current factor beta1", "1/m", nullptr}},
      {"COEFF_M_SHEATH", {"Eddy-current factor m", "", nullptr}},
      {"LAMBD0_TRIPL_SH", {"Eddy-current factor lambda0, trefoil", "", nullptr}},
      {"DELT1_TRIPL_SH", {"Eddy-current factor Delta1, trefoil", "", nullptr}},
      {"DELT2_TRIPL_SH", {"Eddy-current factor Delta2, trefoil", "", nullptr}},
      {"LAMBD0_CENT_SH", {"Eddy-current factor lambda0, centre cable of a flat formation", "", nullptr}},
      {"DELT1_CENT_SH", {"Eddy-current factor Delta1, centre cable of a flat formation", "", nullptr}},
      {"DELT2_CENT_SH", {"Eddy-current factor Delta2, centre cable of a flat formation", "", nullptr}},
      {"LAMBD0_LEAD_SH", {"Eddy-current factor lambda0, outer cable leading in phase", "", nullptr}},
      {"DELT1_LEAD_SH", {"Eddy-current factor Delta1, outer cable leading in phase", "", nullptr}},
      {"DELT2_LEAD_SH", {"Eddy-current factor Delta2, outer cable leading in phase", "", nullptr}},
      {"LAMBD0_LAG_SH", {"Eddy-current factor lambda0, outer cable lagging in phase", "", nullptr}},
      {"DELT1_LAG_SH", {"Eddy-current factor Delta1, outer cable lagging in phase", "", nullptr}},
      {"DELT2_LAG_SH", {"Eddy-current factor Delta2, outer cable lagging in phase", "", nullptr}},
      {"M_COEFF_SEGMTL", {"Segmental-conductor factor M", "", nullptr}},
      {"N_COEFF_SEGMTL", {"Segmental-conductor factor N", "", nullptr}},
      {"XM_COEFF_SEGMTL", {"Segmental-conductor mutual reactance Xm", "ohm/m", nullptr}},
      {"F_COEFF_SEGMTL", {"Segmental-conductor factor F", "", nullptr}},
      {"h_T4_AIR", {"Heat dissipation coefficient h", "W/m2.K5/4", nullptr}},
      {"Z_T4_AIR", {"Heat dissipation constant Z", "", nullptr}},
      {"E_T4_AIR", {"Heat dissipation constant E", "", nullptr}},
      {"DELTA_THETAs_T4_AIR", {"External thermal resistance T4 of the cable's design", "K.m/W", nullptr}},
      {"kA_T4_AIR", {"Factor KA", "", nullptr}},
      {"SIGMA_SURF", {"Absorption coefficient of solar radiation sigma", "", nullptr}},
      {"H_SOLAR", {"Intensity of solar radiation H", "W/m2", nullptr}},
      {"U_DUCT", {"Duct constant U", "", nullptr}},
      {"V_DUCT", {"Duct constant V", "", nullptr}},
      {"Y_DUCT", {"Duct constant Y", "", nullptr}},
      {"U_BANK", {"u = Lg/rb", "", nullptr}},
      {"Rb_BANK", {"Equivalent radius of the duct bank rb", "m", nullptr}},
      {"K_SHRTCIR", {"Short-circuit material constant K", "A.s^0.5/mm2", nullptr}},
      {"S_SHRTCIR", {"Short-circuit cross-section S", "mm2", nullptr}},
      {"BETA_SHRTCIR", {"Reciprocal of the temperature coefficient beta", "K", nullptr}},
      {"THETA_INI_SHRTCIR", {"Initial temperature", "degC", nullptr}},
      // The transient engine's report.
      {"NO_OF_CABLES", {"Number of cables", "", nullptr}},
      {"THETA_AMB", {"Ambient temperature", "degC", nullptr}},
      {"DIFFUSIVITY_SOIL", {"Soil thermal diffusivity", "m2/s", nullptr}},
      {"DIFFUSIVITY_BACK", {"Backfill thermal diffusivity", "m2/s", nullptr}},
      {"RO_BACK", {"Backfill thermal resistivity", "K.m/W", nullptr}},
      {"WIDTH_BACK", {"Backfill width", "m", nullptr}},
      {"HEIGHT_BACK", {"Backfill height", "m", nullptr}},
      {"DEPTHCENTR_BACK", {"Depth of the backfill's centre", "m", nullptr}},
      {"GEOM_FACT_BACK", {"Backfill geometric factor", "", nullptr}},
      {"DESIRED_TEMP", {"Desired conductor temperature", "degC", nullptr}},
      {"DESIRED_TIME", {"Desired time", "h", nullptr}},
      {"SCALING_FACT", {"Scale factor of the current", "", nullptr}},
      {"ATTAINED_TEMP", {"Attained conductor temperature", "degC", nullptr}},
      {"INITIAL_TEMP", {"Initial conductor temperature", "degC", nullptr}},
      {"EXAM_CABLE_NO", {"Examined cable", "", nullptr}},
      {"EXPINT_FIRST", {"Exponential integral, first term", "", nullptr}},
      {"EXPINT_SECOND", {"Exponential integral, second term", "", nullptr}},
      {"ATTAINM_FACTOR", {"Attainment factor", "", nullptr}},
      {"THERM_RES_EXTERN", {"External thermal resistance", "K.m/W", nullptr}},
      {"THERM_RES_EXTERN_BACK", {"External thermal resistance of the backfill", "K.m/W", nullptr}},
      {"PHASE", {"Phase", "", nullptr}},
      {"NO_OF_COND", {"Number of conductors", "", nullptr}},
      {"RESISTANCE_COND_INIT", {"Conductor AC resistance, initial", "ohm/m", nullptr}},
      {"SHEATH_LOSS_FACT_INIT", {"Sheath loss factor lambda1, initial", "", nullptr}},
      {"ARMOUR_LOSS_FACT_INIT", {"Armour loss factor lambda2, initial", "", nullptr}},
      {"DIEL_LOSS", {"Dielectric losses", "W/m", nullptr}},
      {"T3_JACK", {"Thermal resistance of the jacket T3", "K.m/W", nullptr}},
      {"C1_INSUL", {"Thermal capacitance of the insulation, inner part", "J/K.m", nullptr}},
      {"C2_INSUL", {"Thermal capacitance of the insulation, outer part", "J/K.m", nullptr}},
      {"C3_BEDD", {"Thermal capacitance of the bedding", "J/K.m", nullptr}},
      {"C4_JACK", {"Thermal capacitance of the jacket", "J/K.m", nullptr}},
      {"DIAM_CAB", {"Cable outer diameter", "m", nullptr}},
      {"X_CAB", {"Cable position x", "m", nullptr}},
      {"Y_CAB", {"Cable depth y", "m", nullptr}},
      {"CURRENT_INIT", {"Current, initial", "A", nullptr}},
      {"THETA_COND_INIT", {"Conductor temperature, initial", "degC", nullptr}},
      {"THETA_SHEA_INIT", {"Sheath temperature, initial", "degC", nullptr}},
      {"THETA_ARM_INIT", {"Armour temperature, initial", "degC", nullptr}},
      {"THETA_JACK_INIT", {"Jacket temperature, initial", "degC", nullptr}},
      // The transient report's time steps.
      {"TIME_STEP", {"Time", "h", nullptr}},
      {"ITER_NUM", {"Step of the search", "", nullptr}},
      {"CURRENT_COND", {"Conductor current", "A", nullptr}},
      {"AC_RES_COND", {"Conductor AC resistance", "ohm/m", nullptr}},
      {"SCREEN_LOSS_FACTOR", {"Sheath loss factor lambda1", "", nullptr}},
      {"ARMOUR_LOSS_FACTOR", {"Armour loss factor lambda2", "", nullptr}},
      {"CABLE_JOULE_LOSS", {"Total losses", "W/m", nullptr}},
      {"THETA_COND", {"Conductor temperature", "degC", nullptr}},
      {"THETA_SHEA", {"Sheath temperature", "degC", nullptr}},
      // The tag says jacket; the value is the ladder's armour node, under the jacket.
      {"THETA_JACK", {"Armour temperature", "degC", nullptr}},
      {"THETA_EXTER_CONTRIB", {"Temperature rise from the other cables", "K", nullptr}},
      {"THETA_FIN_SHRTCIR", {"Final temperature", "degC", nullptr}},
      {"SHRTCIR_CUR_SCREEN", {"Short-circuit current of the screen", "kA", nullptr}},
  };
  return table;
}

// Tags that say whose values follow.
const std::map<std::string, std::string>& Owners() {
  // A value under one of these tags makes no row of its own. ReportSheets joins the word and the
  // value, so CABLE_TYPE_NO with 2 gives "Cable type 2" in the "Of" column of the rows that
  // follow. CABLE_NO is also in Quantities, because directly inside CORRESPONDENCE it is an
  // ordinary value.
  static const std::map<std::string, std::string> owners = {
      {"CABLE_NO", "Cable"}, {"CABLE_TYPE", "Cable type"}, {"CABLE_TYPE_NO", "Cable type"}};
  return owners;
}

// Sheet names of the report's parts; another part is named after its tag.
const std::map<std::string, std::string>& PartNames() {
  // The keys must be spelled exactly as the report spells its tags, or the lookup misses and the
  // tag itself becomes the name. CORRESPONDENCE and IEC287-1-1 are also compared as literals in
  // ReportSheets, so a change to either has to be made in both places. SheetName may still shorten
  // these names.
  static const std::map<std::string, std::string> names = {
      {"CORRESPONDENCE", "Cables and types"},
      {"resistances_ac_dc", "Resistances"},
      {"losses_conductor_dielectric_sheath_armour_per_phase_total_per_cable", "Losses"},
      {"capacitance_inductance_impedance", "Capacitance and impedance"},
      {"other", "Stress and voltages"},
      {"short_circuit_current", "Short-circuit currents"},
      {"IEC287-1-1", "IEC 60287-1-1"},
      {"IEC287-2-1", "IEC 60287-2-1"},
      {"SHEATH_SHORT_CIRCUIT_CURREMT", "Sheath short circuit"},
      {"SYSTEM_INFORMATION", "System"},
      {"SOIL_AND_BACKFILL_INFORMATION", "Soil and backfill"},
      {"TEMPERATURES_AND_OTHER_PARAMETERS_AT_EACH_TIME_STEP", "Time steps"},
      {"CABLE_THERMAL_AND_ELECTRICAL_PARAMETERS", "Cable parameters"},
  };
  return names;
}

// Strips blanks and tabs only; other white space stays.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Text that is empty or all blanks has no first character to keep, and passing npos on to substr
  // would throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "<TAG>" alone on its line: a part opens; "</TAG>": it closes.
bool ContainerTag(const std::string& line, std::string& tag, bool& closing) {
  // Expects a trimmed line. The first '>' has to be the last character, so a line that also
  // carries a value, such as "<A>5</A>", is not taken for a container.
  if (line.size() < 3 || line.front() != '<' || line.back() != '>' || line.find('>') != line.size() - 1) return false;
  closing = line[1] == '/';
  // Cuts off the brackets and, when closing, the slash: "<TAG>" has 5 characters and keeps 3 from
  // index 1, "</TAG>" has 6 and keeps 3 from index 2. "</>" leaves an empty tag and is refused
  // below.
  tag = line.substr(closing ? 2 : 1, line.size() - (closing ? 3 : 2));
  return !tag.empty();
}

// The fallback label for tags without a table entry. Only underscores change, so the case and the
// digits of the tag stay recognisable.
std::string ReadableTag(std::string tag) {
  for (char& c : tag)
    if (c == '_') c = ' ';
  return tag;
}

// Makes a name that Excel accepts and that is not yet in used, then records it there. The set
// belongs to one ReportSheets call, so names are kept apart within one report, and the suffix
// separates one report from another.
std::string SheetName(std::string name, const std::string& suffix, std::set<std::string>& used) {
  // Excel does not allow these characters in a sheet name.
  for (char& c : name)
    if (std::string("[]:*?/\\").find(c) != std::string::npos) c = ' ';
  // Excel allows 31 characters. The name is cut before the suffix is added, so that the suffix
  // survives: " (transient)" takes 12 and leaves 19, which turns "Capacitance and impedance" into
  // "Capacitance and imp (transient)".
  name = name.substr(0, 31 - suffix.size()) + suffix;
  std::string unique = name;
  // Counts up from 2 until the name is free: a second "Losses" becomes "Losses 2". Each try starts
  // again from name, not from the previous try, so the numbers do not pile up. In a name of full
  // length the tail replaces the last characters, and the limit of 31 still holds.
  for (int n = 2; used.count(unique) != 0; ++n) {
    const std::string tail = " " + std::to_string(n);
    unique = name.substr(0, 31 - tail.size()) + tail;
  }
  used.insert(unique);
  return unique;
}

// Appends one row for a plain number or a text and two for a complex value. The sheet must already
// have its heading row, and the cells follow that row's order. An unknown tag is not dropped: it
// gets its readable form as label and an empty unit.
void AddValueRows(Sheet& sheet, const std::string& part, const std::string& owner, const std::string& tag,
                  const std::string& value, bool perMetre) {
  const auto found = Quantities().find(tag);
  const std::string label = found != Quantities().end() ? found->second.label : ReadableTag(tag);
  std::string unit = found != Quantities().end() ? found->second.unit : "";
  // Only the unit text changes here, not the number. RDC20_COND becomes "ohm/m" instead of
  // "ohm/km", while LOSSES_COND has no second unit and keeps "W/m".
  if (perMetre && found != Quantities().end() && found->second.perMetreUnit) unit = found->second.perMetreUnit;
  // Part, owner, unit and tag are the same for every row of this value, so only the name and the
  // cell are passed. The raw tag goes in the last column, where a row can be traced back to the
  // report.
  const auto row = [&](const std::string& name, const Cell& cell) {
    sheet.rows.push_back({Cell::Text(part), Cell::Text(owner), Cell::Text(name), cell, Cell::Text(unit), Cell::Text(tag)});
  };
  double number = 0.0;
  // Tried first, so that a plain number never reaches the complex case below.
  if (ReadNumber(value, number)) return row(label, Cell::Number(number));
  // A complex impedance "a + jb" or "a - jb": its two parts as numbers.
  const auto j = value.find('j');
  // A real part needs at least one digit and a sign before the j, hence index 2 or more. The value
  // comes trimmed from TaggedValue, so the text before the j is not blank and its last character
  // can be taken below.
  if (j != std::string::npos && j >= 2) {
    double real = 0.0, imaginary = 0.0;
    // For "0.12 - j0.34" the text before the j trims to "0.12 -". Its last character is the sign,
    // and what is left in front of it trims to "0.12".
    const std::string sign = Trim(value.substr(0, j)).substr(Trim(value.substr(0, j)).size() - 1);
    // All three conditions must hold before a row is added; otherwise a text that merely contains
    // a j falls through and is written whole as text.
    if (ReadNumber(Trim(value.substr(0, j)).substr(0, Trim(value.substr(0, j)).size() - 1), real) &&
        (sign == "+" || sign == "-") && ReadNumber(value.substr(j + 1), imaginary)) {
      row(label + ", real part", Cell::Number(real));
      // The sign stands before the j and is not part of the number read after it, so it is applied
      // here: "- j0.34" gives -0.34.
      row(label + ", imaginary part", Cell::Number(sign == "-" ? -imaginary : imaginary));
      return;
    }
  }
  row(label, Cell::Text(value));
}

}  // namespace

// Splits a line that holds one complete element, and returns false for a container tag or other
// text. An empty element is accepted and gives an empty value. On false, tag may already have been
// overwritten, so callers should use the outputs only after true.
bool TaggedValue(const std::string& raw, std::string& tag, std::string& value) {
  const std::string line = Trim(raw);
  if (line.size() < 3 || line[0] != '<' || line[1] == '/') return false;
  const auto close = line.find('>');
  if (close == std::string::npos) return false;
  tag = line.substr(1, close - 1);
  const std::string end = "</" + tag + ">";
  // The length is tested first because the subtraction is unsigned: "<TAG>" has 5 characters and
  // its end tag 6, so the position would wrap round and compare would throw.
  if (line.size() < close + 1 + end.size() || line.compare(line.size() - end.size(), end.size(), end) != 0) return false;
  // In "<A>5</A>" the '>' is at 2, the line has 8 characters and the end tag 4, which leaves 8 - 4
  // - 2 - 1 = 1 character from index 3.
  value = Trim(line.substr(close + 1, line.size() - end.size() - close - 1));
  return true;
}

// Gives the sheets in the order in which their first values appear. A part without values makes no
// sheet, and a report without any gives an empty list.
std::vector<Sheet> ReportSheets(const std::vector<std::string>& lines, const std::string& suffix) {
  std::vector<Sheet> sheets;
  std::set<std::string> used;
  // Holds indexes rather than pointers, because sheets may move its elements when it grows.
  std::map<std::string, std::size_t> sheetOfPart;
  std::vector<std::string> open;
  std::string owner;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    std::string tag, value;
    bool closing = false;
    // Complete elements are tried before containers, so the stack changes only on lines that open
    // or close a part.
    if (TaggedValue(line, tag, value)) {
      // The list of cables and types is read by type: there a cable number is the information
      // itself and must become a row, not replace the type as owner.
      const bool listedCable = tag == "CABLE_NO" && !open.empty() && open.back() == "CORRESPONDENCE";
      if (const auto o = Owners().find(tag); o != Owners().end() && !listedCable) {
        owner = o->second + " " + value;
        // Skips the sheet code too, so an owner line alone does not create a sheet.
        continue;
      }
      // Below the report's root: its parts, their own parts (a sheet each) and
      // theirs (a column of the sheet).
      const std::vector<std::string> path(open.size() > 1 ? open.begin() + 1 : open.end(), open.end());
      // With R, A, B and C open the path is A, B, C: the sheet is named after B and C goes in the
      // "Part" column. With only R and A open, A names the sheet; with R alone it is "Report".
      const std::string heading = path.size() >= 2 ? path[1] : path.empty() ? std::string("Report") : path[0];
      // The outer part belongs to the key, so equal headings under different parts get separate
      // sheets, whose names SheetName then tells apart. A part that opens again under the same key
      // continues its earlier sheet.
      const std::string key = path.size() >= 2 ? path[0] + "/" + path[1] : heading;
      auto at = sheetOfPart.find(key);
      if (at == sheetOfPart.end()) {
        const auto named = PartNames().find(heading);
        Sheet sheet;
        sheet.name = SheetName(named != PartNames().end() ? named->second : ReadableTag(heading), suffix, used);
        // These six headings fix the column order for the row lambda in AddValueRows; change both
        // together.
        sheet.rows.push_back({Cell::Text("Part"), Cell::Text("Of"), Cell::Text("Quantity"), Cell::Text("Value"),
                              Cell::Text("Unit"), Cell::Text("Tag")});
        sheets.push_back(std::move(sheet));
        // The sheet is already in the list, so its index is the size less one.
        at = sheetOfPart.emplace(key, sheets.size() - 1).first;
      }
      const bool perMetre = heading == "IEC287-1-1";
      AddValueRows(sheets[at->second], path.size() >= 3 ? ReadableTag(path[2]) : std::string(), owner, tag, value,
                   perMetre);
    } else if (ContainerTag(line, tag, closing)) {
      if (!closing) {
        open.push_back(tag);
        // The depth is counted after the push: opening the root, a part or its sub-part forgets
        // the owner, so that values do not go to a cable named in an earlier part. A fourth level
        // is only a column of the same sheet and keeps it.
        if (open.size() <= 3) owner.clear();
      } else if (!open.empty()) {
        open.pop_back();
      }
    }
  }
  return sheets;
}

// Writes one row per pair in the given order, then three fixed rows. The values must already be
// unescaped, since they go into the cells as they are.
Sheet SummarySheet(const std::vector<std::pair<std::string, std::string>>& values, const std::string& units,
                   const std::string& picture) {
  static const std::map<std::string, std::pair<std::string, std::string>> labels = {
      {"Study_Name", {"Study", ""}},
      {"Execution_Name", {"Execution", ""}},
      {"Frequency", {"Frequency", "Hz"}},
      {"Cond_Res_Calc_Method", {"Conductor resistance method", ""}},
  };
  Sheet sheet;
  sheet.name = "Summary";
  sheet.rows.push_back({Cell::Text("Item"), Cell::Text("Value"), Cell::Text("Unit")});
  for (const auto& [tag, value] : values) {
    const auto found = labels.find(tag);
    const std::string label = found != labels.end() ? found->second.first : ReadableTag(tag);
    const std::string unit = found != labels.end() ? found->second.second : "";
    double number = 0.0;
    // The two names stay text even when they look like numbers; a study called "007" would
    // otherwise lose its zeros. The tag is tested first, so ReadNumber is not called for them.
    const bool numeric = tag != "Study_Name" && tag != "Execution_Name" && ReadNumber(value, number);
    sheet.rows.push_back({Cell::Text(label), numeric ? Cell::Number(number) : Cell::Text(value), Cell::Text(unit)});
  }
  // Anything other than "I" counts as metric.
  sheet.rows.push_back({Cell::Text("Units of the study"), Cell::Text(units == "I" ? "Imperial" : "Metric")});
  sheet.rows.push_back({Cell::Text("Engine report units"), Cell::Text("SI, as each row's unit says")});
  // The cell is empty when the caller passes no picture name; the row itself is still written.
  sheet.rows.push_back({Cell::Text("Picture of the installation"), Cell::Text(picture)});
  return sheet;
}

}  // namespace sorvik
