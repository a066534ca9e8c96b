#pragma once
// What every shipped cable design starts with. Designs are written as the
// data sheets give them: lengths in millimetres, areas in mm², voltages in kV
// phase to phase; the tables store metres, square metres and volts, so mm(),
// mm2() and kV() convert each value as it is set.

namespace velcor::tables {

class TDBBaseTableCables;

constexpr double mm(double millimetres) { return millimetres / 1000.0; }
constexpr double mm2(double squareMillimetres) { return squareMillimetres / 1.0e6; }
constexpr double kV(double kilovolts) { return kilovolts * 1000.0; }

// Appends a row with every number 0, the id, title and comments, and the
// settings that every extruded or paper design shares.
void StartDesign(TDBBaseTableCables& t, const char* id, const char* title, const char* comments);

}  // namespace velcor::tables
