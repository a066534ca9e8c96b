/*
 * Names the positions of single values in the GeneralData list, so that the writers can index it
 * by name. The numbers are a contract with the code that fills the list: changing one here moves
 * no data and makes its readers pick up another value. Gaps in the sequence are positions that
 * have no name here.
 */
#pragma once
// GeneralData items that the installation-data and material writers read.

namespace velcor::execution::general_item {

inline constexpr int Ambient = 11;
inline constexpr int Rhos = 12;
inline constexpr int InAirSettings = 20;  // [configuration, wind, length]
inline constexpr int Shaded = 21;
inline constexpr int SunIntensity = 22;
inline constexpr int SunAbsorption = 23;
inline constexpr int BoxHeight = 25;
inline constexpr int BoxWidth = 26;
inline constexpr int BoxX = 27;
inline constexpr int BoxDepth = 28;
inline constexpr int Rhob = 29;
inline constexpr int DuctConstruction = 30;
inline constexpr int Rhd = 31;
inline constexpr int OffsetX = 33;
inline constexpr int OffsetX2 = 34;
inline constexpr int OffsetY = 35;
inline constexpr int OffsetY2 = 36;
inline constexpr int DistX = 37;
inline constexpr int DistY = 38;
inline constexpr int TotRow = 39;
inline constexpr int TotCol = 40;
inline constexpr int DuctOutsideDiameter = 41;
inline constexpr int DuctInsideDiameter = 42;
inline constexpr int HeatTemp = 52;
inline constexpr int XHeat = 53;
inline constexpr int YHeat = 54;
inline constexpr int HeatDiameter = 55;
inline constexpr int HeatSourceInsulated = 56;  // 1: insulated
inline constexpr int HeatSourceInsulationDiameter = 57;
inline constexpr int HeatSourceInsulationResistivity = 58;
inline constexpr int Isot = 63;
inline constexpr int AmbAir = 64;
inline constexpr int MigFlag = 65;
inline constexpr int Rhdx = 66;
inline constexpr int Rbox = 67;
inline constexpr int Moisture = 68;
// The number of the chosen transient option, 0 by default; options 1 to 6 keep their data in
// separate items.
inline constexpr int TransientOption = 69;
inline constexpr int Fract = 78;
inline constexpr int TemTol = 79;
inline constexpr int AmpTol = 80;
inline constexpr int MaxNit = 81;
inline constexpr int TrStep = 85;
inline constexpr int AutoRefCircuitFlag = 88;
// One item holds the cables of the execution as a flat list, where a field is found at its cable's
// offset plus the field's number.
inline constexpr int CableTable = 89;

}  // namespace velcor::execution::general_item
