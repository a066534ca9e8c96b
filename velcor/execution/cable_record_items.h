/*
 * Gives names to positions in two arrays, the cable record and a design's SpecificData entry, so
 * that deck writers need no bare numbers. The values are zero-based places in stored data, so
 * changing one makes its readers pick up a different item. The constants are plain ints, and an
 * index from one namespace compiles against the other array: 2 is Comments in the first and
 * Bonding in the second.
 */
#pragma once
// Item numbers of the 128-item cable record that the deck writers read,
// named by their CABLES column (short-circuit items by their own names).

namespace velcor::execution::cable_item {

inline constexpr int IdCab = 0;
inline constexpr int CabTitle = 1;
inline constexpr int Comments = 2;
inline constexpr int Install = 3;  // 1: pipe-type cable
inline constexpr int CondMat = 4;
// The construction records single out 6 as a sector conductor and 10 as one with peripheral
// strands.
inline constexpr int CondCon = 5;
// Numbering jumps from 5 to 7 here and has gaps further down; the skipped positions still exist in
// the record, so later numbers must not be closed up.
inline constexpr int ConLos = 7;
inline constexpr int InsTyp = 8;
inline constexpr int Dielec = 9;
inline constexpr int SkidCon = 10;
inline constexpr int SheaMat = 11;
inline constexpr int Corrug = 12;
inline constexpr int JackMat = 13;
inline constexpr int ArmRein = 14;
inline constexpr int ArmBed = 15;
inline constexpr int Permeab = 16;
inline constexpr int ArmServ = 17;
// More than a yes or no: the insulation record treats 0, 1 and anything above 1 as three different
// cases.
inline constexpr int InsuShi = 18;
inline constexpr int TapInPip = 19;
inline constexpr int NumbCon = 22;
inline constexpr int Rhc = 23;
inline constexpr int Alfac = 24;
inline constexpr int Akp = 25;
inline constexpr int Aks = 26;
inline constexpr int Rhi = 27;
inline constexpr int CosPhi = 28;
inline constexpr int Epsiln = 29;
inline constexpr int Rhk = 30;
inline constexpr int Alfak = 31;
inline constexpr int Rhs = 32;
inline constexpr int Alfas = 33;
inline constexpr int Rha = 34;
inline constexpr int Alfaa = 35;
inline constexpr int Rhb = 36;
inline constexpr int Ame = 37;
inline constexpr int Amt = 38;
inline constexpr int Gamma = 39;
inline constexpr int Rhas = 40;
inline constexpr int Rht = 41;
inline constexpr int Alfat = 42;
inline constexpr int Rhj = 44;
inline constexpr int ConArea = 45;
inline constexpr int ConDiam = 46;
inline constexpr int ConShDi = 47;
inline constexpr int ConSpac = 48;
inline constexpr int ConInDi = 49;
inline constexpr int ConEqDi = 50;
inline constexpr int RadCirc = 52;
inline constexpr int Voltage = 53;
inline constexpr int InsuDia = 54;
inline constexpr int InsHiDi = 55;
inline constexpr int InsThic = 56;
inline constexpr int CInsShTh = 57;
inline constexpr int InsShTh = 58;
inline constexpr int MeShiTh = 59;
inline constexpr int SheathDi = 61;
inline constexpr int SheThic = 62;
// This and the next item are radii, unlike the diameters around them; the covering record doubles
// them.
inline constexpr int ShInRad = 63;
inline constexpr int ShOutRad = 64;
inline constexpr int TapBind = 65;
inline constexpr int TapBinTh = 66;
// A value of -1 makes the sheath record send a lay length of 0.
inline constexpr int TapBinWi = 67;
inline constexpr int TapeNum = 68;
inline constexpr int LayLeng = 69;
inline constexpr int JackDia = 73;
inline constexpr int JackThi = 74;
inline constexpr int ArmBedTh = 75;
inline constexpr int ArmSerTh = 76;
inline constexpr int OverDiam = 77;
inline constexpr int SkiNeuDi = 78;
// With flat straps this is the divisor that turns them into an equivalent number of wires, so it
// must not be 0 then.
inline constexpr int SkNeWiDi = 79;
inline constexpr int WiArmDia = 80;
inline constexpr int ArmWirDi = 81;
inline constexpr int TapArmDi = 82;
inline constexpr int TapArmAr = 83;
inline constexpr int SkNeWiLe = 84;
inline constexpr int ArmWirLe = 85;
inline constexpr int SkNeWiNu = 86;
// Written as the last field of the armour record for tape as well as wire armour.
inline constexpr int ArmWirNu = 87;
inline constexpr int SlcShTh = 88;
inline constexpr int SlcConc = 89;
inline constexpr int SknRoundWi = 90;  // 2: flat straps
inline constexpr int SknStrapLg = 91;
inline constexpr int DcResis = 97;
inline constexpr int DOvlcShld = 98;
inline constexpr int NSegments = 111;
inline constexpr int BRatio = 112;
inline constexpr int ShCctPipeCoatingMaterial = 120;
inline constexpr int ShCctPipeCoatingCustomRhj = 121;
inline constexpr int ShCctPipeMaterial = 122;
inline constexpr int ShCctPipeFactor = 123;
inline constexpr int ShCctInsideDuctDiam = 124;
inline constexpr int ShCctOutsideDuctDiam = 125;
inline constexpr int ShCctOverallDuctDiam = 126;

}  // namespace velcor::execution::cable_item

// Items of a design's SpecificData entry that the deck writers read.
namespace velcor::execution::specific_item {

// JackMat, Rhj and OverDiam also exist in cable_item with other numbers (13, 44 and 77 against 14,
// 15 and 20 here), so using both namespaces at once makes those names ambiguous.
inline constexpr int Bonding = 2;
inline constexpr int LossLoadCoefficient = 3;
inline constexpr int DuctConstruction = 5;
inline constexpr int Rhd = 6;
inline constexpr int CustomDuctConstruction = 7;
inline constexpr int MinSecLe = 8;
inline constexpr int Am = 9;
inline constexpr int An = 10;
inline constexpr int SecSpac = 11;
inline constexpr int Spacings = 12;
inline constexpr int JackMat = 14;
inline constexpr int Rhj = 15;
inline constexpr int PipeMat = 16;
inline constexpr int PipFac = 17;
inline constexpr int DupIInDi = 18;
inline constexpr int DupIOtDi = 19;
inline constexpr int OverDiam = 20;

}  // namespace velcor::execution::specific_item
