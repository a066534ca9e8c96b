#pragma once
// The layout of the execution record that every window, the drawing and the
// deck writer read by number: GeneralData items, cable fields, layer items,
// SpecificData items, and the default values of the nested arrays.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include "velcor/core/cable_record.h"

namespace velcor::execution {

inline constexpr int kGeneralDataSize = 94;
inline constexpr int kDuctbankRecordSize = 18;
inline constexpr int kCableFieldCount = 27;
inline constexpr int kMaxCables = 45;
inline constexpr int kLayerItemCount = 21;
inline constexpr int kSpecificDataSize = 21;
inline constexpr int kSpacingStateCount = 10;
inline constexpr int kCableLabelSize = 22;
using core::kCableRecordSize;  // the 128-item cable record of CableDesigns
// A label length (label items 2 and 3) that is not set.
inline constexpr double kLabelLengthNotSet = 99.0;
inline constexpr double kReferenceOfWhatIfCopy = 9.0;
// Calculation mode (GeneralData item 1) of the temperature calculation.
inline constexpr int kTemperatureMode = 3;
inline const QString kFlagYes = QStringLiteral("Y");
inline const QString kFlagNo = QStringLiteral("N");

// GeneralData items.
namespace general {
inline constexpr int ModeCalc = 1;
inline constexpr int Transient = 6;
inline constexpr int OptiCalc = 8;
inline constexpr int OptiCircNo = 9;
inline constexpr int Ambient = 11;
inline constexpr int Rhos = 12;
inline constexpr int MultipleDuctbanks = 13;  // installation type 7
inline constexpr int InDuctbank = 14;         // installation type 1
inline constexpr int InBackfill = 15;
inline constexpr int DirectlyBuried = 16;
inline constexpr int InBuriedDucts = 17;
inline constexpr int InBuriedPipes = 18;
inline constexpr int InAir = 19;              // installation type 6
inline constexpr int InAirSettings = 20;
inline constexpr int Shaded = 21;
inline constexpr int SunIntensity = 22;
inline constexpr int SunAbsorption = 23;
inline constexpr int BankHeight = 25;
inline constexpr int BankWidth = 26;
inline constexpr int BankX = 27;
inline constexpr int BankDepth = 28;
inline constexpr int Rhob = 29;
inline constexpr int DuctbankCode = 30;
inline constexpr int Rhd = 31;
inline constexpr int DuctName = 32;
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
inline constexpr int NonStandardDuctbank = 43;
inline constexpr int DuctbankId = 44;
inline constexpr int DuctYPos = 45;
inline constexpr int ExternalHeat = 46;
inline constexpr int HeatTemp = 52;
inline constexpr int XHeat = 53;
inline constexpr int YHeat = 54;
inline constexpr int HeatDiameter = 55;
inline constexpr int HeatSourceInsulated = 56;  // 1: insulated
inline constexpr int HeatSourceInsulationDiameter = 57;
inline constexpr int HeatSourceInsulationResistivity = 58;
inline constexpr int TransientHeatSource = 59;
inline constexpr int HeatSourceId = 60;
inline constexpr int HeatSourceScale = 61;
inline constexpr int Isot = 63;
inline constexpr int AmbAir = 64;
inline constexpr int MigFlag = 65;
inline constexpr int Rhdx = 66;
inline constexpr int Rbox = 67;
inline constexpr int Moisture = 68;
inline constexpr int TransientOption = 69;
inline constexpr int FirstTransientOptionData = 70;  // options 1 to 6 at 70 to 75
inline constexpr int Fract = 78;
inline constexpr int TemTol = 79;
inline constexpr int AmpTol = 80;
inline constexpr int MaxNit = 81;
inline constexpr int Print = 82;
inline constexpr int PrintI = 83;
inline constexpr int TrTol = 84;
inline constexpr int TrStep = 85;
inline constexpr int TrMaxNit = 86;
inline constexpr int PexalCompatible = 87;
inline constexpr int AutoRefCircuitFlag = 88;
inline constexpr int CableTable = 89;
inline constexpr int LayerTable = 90;
inline constexpr int SensitivityRanges = 91;
inline constexpr int AxisX = 92;
inline constexpr int AxisY = 93;
}  // namespace general

// Fields of a cable in the cable table, at the cable's record offset + field.
namespace cable {
inline constexpr int Circuit = 0;
inline constexpr int PhaseId = 1;
inline constexpr int IdCab = 2;
inline constexpr int XL = 3;
inline constexpr int YL = 4;
inline constexpr int AmpTemp = 5;
inline constexpr int RefFrac = 6;
inline constexpr int LoadFactor = 7;
inline constexpr int Layout = 8;
inline constexpr int Selected = 9;
inline constexpr int DuctNo = 10;
inline constexpr int CablesPerPhase = 11;
inline constexpr int Beacon = 13;
inline constexpr int LoadAssignment = 14;  // [load id, integer, scaling factor, second factor]
inline constexpr int SymbolRect = 15;
inline constexpr int Results = 16;
inline constexpr int FeederId = 17;
inline constexpr int Positions = 18;
inline constexpr int StatusFlag = 19;
inline constexpr int NetworkId = 20;
inline constexpr int LegFrom = 21;
inline constexpr int LegTo = 22;
inline constexpr int LayerIndex = 23;
inline constexpr int XTrefoilCentre = 24;
inline constexpr int YTrefoilCentre = 25;
inline constexpr int Label = 26;
}  // namespace cable

// Items of a LayerTable entry.
namespace layer {
inline constexpr int Number = 0;
inline constexpr int Name = 1;
inline constexpr int Caption = 2;
inline constexpr int Type = 3;
inline constexpr int AlignHor = 4;
inline constexpr int XLeft = 5;
inline constexpr int YTop = 6;
inline constexpr int XCentre = 7;
inline constexpr int YCentre = 8;
inline constexpr int Width = 9;
inline constexpr int Height = 10;
inline constexpr int AlignVer = 11;
inline constexpr int Color = 12;
inline constexpr int Resistivity = 13;
inline constexpr int Mark = 14;
inline constexpr int DuctYPos = 15;
inline constexpr int DuctbankCode = 16;
inline constexpr int Rhd = 17;
inline constexpr int DuctPositions = 18;
inline constexpr int DuctbankRecord = 19;
inline constexpr int StandardDuctbank = 1;  // layer types
inline constexpr int NonStandardDuctbank = 2;
inline constexpr int Backfill = 3;
}  // namespace layer

// Items of a SpecificData entry.
namespace specific {
inline constexpr int IdCab = 0;
inline constexpr int InstSpec = 1;
inline constexpr int Bonding = 2;
inline constexpr int LossFactor = 3;
inline constexpr int Transpo = 4;
inline constexpr int DuctConstruction = 5;
inline constexpr int Rhd = 6;
inline constexpr int NegativeDuctConstruction = 7;
inline constexpr int MinSecLe = 8;
inline constexpr int Am = 9;
inline constexpr int An = 10;
inline constexpr int SecSpac = 11;
inline constexpr int Spacings = 12;
inline constexpr int Touching = 13;
inline constexpr int JackMat = 14;
inline constexpr int Rhj = 15;
inline constexpr int PipeMat = 16;
inline constexpr int PipFac = 17;
inline constexpr int DuctInsideDiameter = 18;
inline constexpr int DuctOutsideDiameter = 19;
inline constexpr int OverallDiameter = 20;
}  // namespace specific

// Items of the 128-item cable record (CableDesigns entries).
namespace design {
inline constexpr int IdCab = 0;
inline constexpr int CabTitle = 1;
inline constexpr int Comments = 2;
inline constexpr int Install = 3;  // 1: pipe-type cable
inline constexpr int CondMat = 4;
inline constexpr int CondCon = 5;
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
inline constexpr int ShInRad = 63;
inline constexpr int ShOutRad = 64;
inline constexpr int TapBind = 65;
inline constexpr int TapBinTh = 66;
inline constexpr int TapBinWi = 67;
inline constexpr int TapeNum = 68;
inline constexpr int LayLeng = 69;
inline constexpr int JackDia = 73;
inline constexpr int JackThi = 74;
inline constexpr int ArmBedTh = 75;
inline constexpr int ArmSerTh = 76;
inline constexpr int OverDiam = 77;
inline constexpr int SkiNeuDi = 78;
inline constexpr int SkNeWiDi = 79;
inline constexpr int WiArmDia = 80;
inline constexpr int ArmWirDi = 81;
inline constexpr int TapArmDi = 82;
inline constexpr int TapArmAr = 83;
inline constexpr int SkNeWiLe = 84;
inline constexpr int ArmWirLe = 85;
inline constexpr int SkNeWiNu = 86;
inline constexpr int ArmWirNu = 87;
inline constexpr int SlcShTh = 88;
inline constexpr int SlcConc = 89;
inline constexpr int SknRoundWi = 90;  // 2: flat straps
inline constexpr int SknStrapLg = 91;
inline constexpr int DcResis = 97;
inline constexpr int DOvlcShld = 98;
inline constexpr int SsTemp = 109;
inline constexpr int TrTemp = 110;
inline constexpr int NSegments = 111;
inline constexpr int BRatio = 112;
inline constexpr int ShCctPipeCoatingMaterial = 120;
inline constexpr int ShCctPipeCoatingCustomRhj = 121;
inline constexpr int ShCctPipeMaterial = 122;
inline constexpr int ShCctPipeFactor = 123;
inline constexpr int ShCctInsideDuctDiam = 124;
inline constexpr int ShCctOutsideDuctDiam = 125;
inline constexpr int ShCctOverallDuctDiam = 126;
}  // namespace design

// Items of a DuctPositions entry: [x, y, value, state].
namespace duct {
inline constexpr int Value = 2;
inline constexpr int State = 3;
inline constexpr int Holding = 1;    // a duct that holds a cable
inline constexpr int FreeInLayer = 2;
}  // namespace duct

// An array of n unassigned items.
QVariantList UnassignedItems(int n);
// The empty layer slot that the layer operations add.
QVariantList EmptyLayer();
// The label of a cable when its row stores none.
QVariantList DefaultCableLabel();
// The sub-array of transient option 1 to 6 in a new record.
QVariantList TransientOptionDefaults(int option);
// The horizontal and vertical drawing axes of a new record in a unit mode.
QVariantList DefaultAxisX(bool metric);
QVariantList DefaultAxisY(bool metric);
// The load assignment of a cable after a load: [empty text, 0, 0.0, 0.0].
QVariantList EmptyLoadAssignment();
// A DuctPositions entry.
QVariantList DuctPositionEntry(int state);

}  // namespace velcor::execution
