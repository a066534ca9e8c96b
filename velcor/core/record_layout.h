#pragma once
// The layout of the variant arrays that records travel in: the execution's
// GeneralData, its cable table, layers, SpecificData, the 128-item cable
// record of CableDesigns, a cable's results and the small nested arrays.
// Every item number of these arrays is named here and nowhere else; a
// named item carries the type it holds, and converts to its index so that
// arrays keep their plain QVariantList form.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include "velcor/core/variant_items.h"

namespace velcor {

// One item of a record array and the type it holds.
template <class T>
struct RecordItem {
  int index;
  constexpr operator int() const { return index; }
  constexpr RecordItem operator+(int n) const { return {index + n}; }
};
using IntegerItem = RecordItem<int>;
using RealItem = RecordItem<double>;
using TextItem = RecordItem<QString>;  // texts and "Y"/"N" flags
using ArrayItem = RecordItem<QVariantList>;

// The item converted as variants convert (unassigned is 0 or empty);
// VariantError when the array is shorter.
inline int Read(const QVariantList& record, IntegerItem item) { return core::ItemAsInteger(core::ItemAt(record, item)); }
inline double Read(const QVariantList& record, RealItem item) { return core::ItemAsFloat(core::ItemAt(record, item)); }
inline QString Read(const QVariantList& record, TextItem item) { return core::ItemAsText(core::ItemAt(record, item)); }
inline QVariantList Read(const QVariantList& record, ArrayItem item) { return core::ItemAt(record, item).toList(); }
template <class T>
void Write(QVariantList& record, RecordItem<T> item, const T& value) {
  core::ItemAt(record, item) = QVariant::fromValue(value);
}

inline constexpr int kGeneralDataSize = 94;
inline constexpr int kDuctbankRecordSize = 18;
inline constexpr int kCableFieldCount = 27;
inline constexpr int kMaxCables = 45;
inline constexpr int kLayerItemCount = 21;
inline constexpr int kSpecificDataSize = 21;
inline constexpr int kSpacingStateCount = 10;
inline constexpr int kCableLabelSize = 22;
inline constexpr int kCableRecordSize = 128;
inline constexpr int kCableResultsSize = 19;
inline constexpr int kFurtherResultsSize = 13;
// A label length (label items 2 and 3) that is not set.
inline constexpr double kLabelLengthNotSet = 99.0;
inline constexpr double kReferenceOfWhatIfCopy = 9.0;
// Calculation mode (GeneralData item 1) of the temperature calculation.
inline constexpr int kTemperatureMode = 3;
// The value of a SpecificData or design item that does not apply.
inline constexpr int kNotApplicable = 99;
inline const QString kFlagYes = QStringLiteral("Y");
inline const QString kFlagNo = QStringLiteral("N");

// GeneralData items.
namespace general {
inline constexpr IntegerItem ModeCalc{1};
inline constexpr TextItem Transient{6};
inline constexpr TextItem SensitivityFlag{7};  // set with the other flags; no writer reads it
inline constexpr IntegerItem OptiCalc{8};
inline constexpr IntegerItem OptiCircNo{9};
inline constexpr RealItem Ambient{11};
inline constexpr RealItem Rhos{12};
inline constexpr TextItem MultipleDuctbanks{13};  // installation type 7
inline constexpr TextItem InDuctbank{14};         // installation type 1
inline constexpr TextItem InBackfill{15};
inline constexpr TextItem DirectlyBuried{16};
inline constexpr TextItem InBuriedDucts{17};
inline constexpr TextItem InBuriedPipes{18};
inline constexpr TextItem InAir{19};  // installation type 6
inline constexpr ArrayItem InAirSettings{20};
inline constexpr TextItem Shaded{21};
inline constexpr RealItem SunIntensity{22};
inline constexpr RealItem SunAbsorption{23};
inline constexpr TextItem InstallationSwitchFlag{24};  // written with every installation-type switch
inline constexpr RealItem BankHeight{25};
inline constexpr RealItem BankWidth{26};
inline constexpr RealItem BankX{27};
inline constexpr RealItem BankDepth{28};
inline constexpr RealItem Rhob{29};
inline constexpr IntegerItem DuctbankCode{30};
inline constexpr RealItem Rhd{31};
inline constexpr TextItem DuctName{32};
inline constexpr RealItem OffsetX{33};
inline constexpr RealItem OffsetX2{34};
inline constexpr RealItem OffsetY{35};
inline constexpr RealItem OffsetY2{36};
inline constexpr RealItem DistX{37};
inline constexpr RealItem DistY{38};
inline constexpr IntegerItem TotRow{39};
inline constexpr IntegerItem TotCol{40};
inline constexpr RealItem DuctOutsideDiameter{41};
inline constexpr RealItem DuctInsideDiameter{42};
inline constexpr TextItem NonStandardDuctbank{43};
inline constexpr TextItem DuctbankId{44};
inline constexpr IntegerItem DuctYPos{45};
inline constexpr TextItem ExternalHeat{46};
// Heat-source kind: exactly one of the four is "Y".
// How the heat source is given: "Y" in exactly one of the four.
inline constexpr TextItem SurfaceTemperatureNoBackfill{47};
inline constexpr TextItem HeatGeneratedNoBackfill{48};
inline constexpr TextItem SurfaceTemperatureInBackfill{49};
inline constexpr TextItem HeatGeneratedInBackfill{50};
inline constexpr RealItem HeatTemp{52};
inline constexpr RealItem XHeat{53};
inline constexpr RealItem YHeat{54};
inline constexpr RealItem HeatDiameter{55};
inline constexpr IntegerItem HeatSourceInsulated{56};  // 1: insulated
inline constexpr RealItem HeatSourceInsulationDiameter{57};
inline constexpr RealItem HeatSourceInsulationResistivity{58};
inline constexpr TextItem TransientHeatSource{59};
inline constexpr TextItem HeatSourceId{60};
inline constexpr RealItem HeatSourceScale{61};
inline constexpr TextItem Isot{63};
inline constexpr IntegerItem AmbAir{64};
inline constexpr TextItem MigFlag{65};
inline constexpr RealItem Rhdx{66};
inline constexpr RealItem Rbox{67};
inline constexpr RealItem Moisture{68};
inline constexpr IntegerItem TransientOption{69};
inline constexpr ArrayItem FirstTransientOptionData{70};  // options 1 to 6 at 70 to 75
inline constexpr IntegerItem Reserved76{76};              // 0 in a new record
inline constexpr RealItem Fract{78};
inline constexpr RealItem TemTol{79};
inline constexpr RealItem AmpTol{80};
inline constexpr IntegerItem MaxNit{81};
inline constexpr IntegerItem Print{82};
inline constexpr IntegerItem PrintI{83};
inline constexpr RealItem TrTol{84};
inline constexpr RealItem TrStep{85};
inline constexpr IntegerItem TrMaxNit{86};
inline constexpr TextItem PexalCompatible{87};
inline constexpr IntegerItem AutoRefCircuitFlag{88};
inline constexpr ArrayItem CableTable{89};
inline constexpr ArrayItem LayerTable{90};
inline constexpr ArrayItem SensitivityRanges{91};
inline constexpr ArrayItem AxisX{92};
inline constexpr ArrayItem AxisY{93};

// The option array of transient option 1 to 6.
constexpr ArrayItem TransientOptionData(int option) { return FirstTransientOptionData + (option - 1); }
}  // namespace general

// Fields of a cable in the cable table, at the cable's record offset + field.
namespace cable {
inline constexpr IntegerItem Circuit{0};
inline constexpr TextItem PhaseId{1};
inline constexpr TextItem IdCab{2};
inline constexpr RealItem XL{3};
inline constexpr RealItem YL{4};
inline constexpr RealItem AmpTemp{5};
inline constexpr RealItem RefFrac{6};
inline constexpr RealItem LoadFactor{7};
inline constexpr TextItem Layout{8};
inline constexpr IntegerItem Selected{9};
inline constexpr IntegerItem DuctNo{10};
inline constexpr IntegerItem CablesPerPhase{11};
inline constexpr TextItem PhasePositions{12};  // "x,y" pairs joined by "|"
inline constexpr IntegerItem Beacon{13};
inline constexpr ArrayItem LoadAssignment{14};  // see load::
inline constexpr ArrayItem SymbolRect{15};
inline constexpr ArrayItem Results{16};  // see results::
inline constexpr TextItem FeederId{17};
inline constexpr TextItem Positions{18};  // allowed optimiser positions
inline constexpr TextItem StatusFlag{19};
inline constexpr TextItem NetworkId{20};
inline constexpr TextItem LegFrom{21};
inline constexpr TextItem LegTo{22};
inline constexpr IntegerItem LayerIndex{23};
inline constexpr RealItem XTrefoilCentre{24};
inline constexpr RealItem YTrefoilCentre{25};
inline constexpr ArrayItem Label{26};  // see label::

// Field `field` of the cable at `offset`.
template <class T>
constexpr RecordItem<T> At(int offset, RecordItem<T> field) {
  return {offset + field.index};
}
}  // namespace cable

// Items of a cable's label record.
namespace label {
inline constexpr RealItem X{0};
inline constexpr RealItem Y{1};
inline constexpr RealItem DrawnX{2};  // where it was drawn when held inside the drawing
inline constexpr RealItem DrawnY{3};
inline constexpr RealItem Width{4};
inline constexpr RealItem Height{5};
inline constexpr IntegerItem AlignHor{6};
inline constexpr IntegerItem AlignVer{7};
inline constexpr RealItem AmpA{8};
inline constexpr RealItem TempA{9};
inline constexpr RealItem AmpB{10};
inline constexpr RealItem TempB{11};
inline constexpr RealItem AmpC{12};
inline constexpr RealItem TempC{13};
inline constexpr IntegerItem BackgroundColor{14};
inline constexpr IntegerItem FontColor{15};
inline constexpr IntegerItem FontSize{16};
inline constexpr IntegerItem ConnectedLine{18};
inline constexpr IntegerItem UsedConnection{19};
inline constexpr IntegerItem Drawn{20};
inline constexpr IntegerItem Chosen{21};  // selected: thick frame and handles
}  // namespace label

// Items of a cable's load assignment.
namespace load {
inline constexpr TextItem LoadId{0};
inline constexpr IntegerItem Count{1};
inline constexpr RealItem ScalingFactor{2};
inline constexpr RealItem SecondFactor{3};
inline constexpr int Size = 4;
}  // namespace load

// Items of a cable's results: the first record and its further records.
namespace results {
inline constexpr RealItem Ampacity{0};
inline constexpr RealItem ConductorTemperature{1};
inline constexpr ArrayItem PhaseB{13};  // further records at 13 to 17
inline constexpr ArrayItem PhaseC{14};
inline constexpr RealItem AmpacitySum{18};
}  // namespace results

// Items of the cables-in-air settings (GeneralData item 20).
namespace inair {
inline constexpr IntegerItem Configuration{0};
inline constexpr RealItem Wind{1};
inline constexpr RealItem WindLength{2};
inline constexpr IntegerItem Touching{3};
inline constexpr IntegerItem PipeType{4};
}  // namespace inair

// Items of a transient option's array (the columns each option keeps are
// the loader's table of TRANSIEN columns).
namespace transient {
inline constexpr IntegerItem Option{0};
inline constexpr IntegerItem Component{1};      // COMTYP, in all six arrays
inline constexpr IntegerItem CircuitChosen{8};  // option 1: SOLVTYPOP1
inline constexpr IntegerItem CircuitNumber{9};  // option 1
inline constexpr RealItem RangeT1{2};           // option 6
inline constexpr RealItem RangeT2{3};           // option 6
inline constexpr RealItem RestT1{4};            // option 6
inline constexpr RealItem OptionSixMark{7};     // option 6: -1.0 as loaded
// The other TRANSIEN columns, by option. The per-circuit lists (PARTICDATA,
// SCFACTDATA, DESTEMDATA) are texts of one entry per circuit joined by "^".
namespace option1 {
inline constexpr IntegerItem Temp{2};
inline constexpr RealItem TimeReq{3};
inline constexpr TextItem Circuits{4};
inline constexpr TextItem ParticData{5};
inline constexpr TextItem ScFactData{6};
inline constexpr TextItem DesTemData{7};
}  // namespace option1
namespace option2 {
inline constexpr RealItem TimeReq{2};
inline constexpr TextItem Circuits{3};
inline constexpr TextItem ScFactData{4};
}  // namespace option2
namespace option3 {
inline constexpr IntegerItem Temp{2};
inline constexpr RealItem Srch1{3};
inline constexpr RealItem Srch2{4};
inline constexpr RealItem RangT1{5};
inline constexpr TextItem Circuits{6};
inline constexpr TextItem ScFactData{7};
inline constexpr TextItem DesTemData{8};
}  // namespace option3
namespace option4 {
inline constexpr RealItem TimeReq{2};
inline constexpr RealItem Scale1{3};
inline constexpr RealItem Scale2{4};
inline constexpr RealItem ResSc1{5};
inline constexpr TextItem Circuits{6};
inline constexpr TextItem ParticData{7};
inline constexpr TextItem ScFactData{8};
}  // namespace option4
namespace option5 {
inline constexpr IntegerItem Temp{2};
inline constexpr RealItem Scale1{3};
inline constexpr RealItem Scale2{4};
inline constexpr RealItem ResSc1{5};
inline constexpr RealItem RangT1{6};
inline constexpr RealItem RangT2{7};
inline constexpr RealItem Srch1{8};
inline constexpr TextItem Circuits{9};
inline constexpr TextItem ScFactData{10};
inline constexpr TextItem DesTemData{11};
}  // namespace option5
namespace option6 {
inline constexpr TextItem Circuits{5};
inline constexpr TextItem ScFactData{6};
}  // namespace option6
// The per-circuit list whose entries count an option's circuits (options 1 to 6).
constexpr TextItem CircuitList(int option) {
  constexpr TextItem kLists[] = {option1::ParticData, option2::ScFactData, option3::ScFactData,
                                 option4::ParticData, option5::ScFactData, option6::ScFactData};
  return kLists[option - 1];
}
}  // namespace transient

// Items of a load or heat-source curve entry (LoadCurves, HeatSourceCurves).
namespace curve {
inline constexpr TextItem Id{0};  // "?" in the placeholder of an empty list
inline constexpr TextItem Title{1};
inline constexpr IntegerItem DayPortionCount{2};
inline constexpr IntegerItem DistinctPortionCount{3};
inline constexpr TextItem PortionSequence{4};     // the distinct portion of each day portion, each followed by a blank
inline constexpr ArrayItem DistinctPortions{5};   // shape key and scaling factor joined by "`"
inline constexpr ArrayItem PortionFactors{6};     // the scaling factors as texts
}  // namespace curve

// Items of a Shapes entry, and of one of its points.
namespace shape {
inline constexpr TextItem Key{0};
inline constexpr IntegerItem PointCount{1};
inline constexpr ArrayItem Points{2};
inline constexpr RealItem Hours{0};  // of a point
inline constexpr RealItem Value{1};  // of a point
}  // namespace shape

// Items of a sensitivity range.
namespace range {
inline constexpr RealItem Start{0};
inline constexpr RealItem End{1};
inline constexpr RealItem Step{2};
inline constexpr IntegerItem CreateFlag{3};  // peak rating: make the executions after the save
inline constexpr TextItem TitleTemplate{4};  // "$ckt$", "$cabid$" and "$temp$" filled in
inline constexpr IntegerItem ExecutionCount{5};
inline constexpr int First = 0;  // the peak-rating range in SensitivityRanges
}  // namespace range

// Items of a LayerTable entry.
namespace layer {
inline constexpr IntegerItem Number{0};
inline constexpr TextItem Name{1};
inline constexpr TextItem Caption{2};
inline constexpr IntegerItem Type{3};
inline constexpr IntegerItem AlignHor{4};
inline constexpr RealItem XLeft{5};
inline constexpr RealItem YTop{6};
inline constexpr RealItem XCentre{7};
inline constexpr RealItem YCentre{8};
inline constexpr RealItem Width{9};
inline constexpr RealItem Height{10};
inline constexpr IntegerItem AlignVer{11};
inline constexpr IntegerItem Color{12};
inline constexpr RealItem Resistivity{13};
inline constexpr IntegerItem Mark{14};
inline constexpr IntegerItem DuctYPos{15};
inline constexpr IntegerItem DuctbankCode{16};
inline constexpr RealItem Rhd{17};
inline constexpr ArrayItem DuctPositions{18};
inline constexpr ArrayItem DuctbankRecord{19};  // see ductbank::
inline constexpr IntegerItem ReassignRequest{20};  // 2: snap the layer's cables again
inline constexpr int StandardDuctbank = 1;      // layer types
inline constexpr int NonStandardDuctbank = 2;
inline constexpr int Backfill = 3;
}  // namespace layer

// Items of a duct-bank record (the library row of a duct bank).
namespace ductbank {
inline constexpr TextItem DuctbankId{0};
inline constexpr TextItem Ductbank{1};
inline constexpr RealItem Height{2};
inline constexpr RealItem Width{3};
inline constexpr RealItem Axb{4};
inline constexpr RealItem Alb{5};
inline constexpr RealItem OffsetX{6};
inline constexpr RealItem OffsetY{7};
inline constexpr RealItem OffsetX2{8};
inline constexpr RealItem OffsetY2{9};
inline constexpr RealItem DistX{10};
inline constexpr RealItem DistY{11};
inline constexpr IntegerItem TotRow{12};
inline constexpr IntegerItem TotCol{13};
inline constexpr RealItem DuctInsideDiameter{14};
inline constexpr RealItem DuctOutsideDiameter{15};
inline constexpr ArrayItem AxisX{16};  // the duct-bank painter's view, see axis::
inline constexpr ArrayItem AxisY{17};
}  // namespace ductbank

// Items of a drawing axis (GeneralData items 92 and 93, duct-bank record
// items 16 and 17): the view window of the cross-section drawings.
namespace axis {
inline constexpr IntegerItem Kind{0};
inline constexpr RealItem Origin{1};  // world value at the left or top edge
inline constexpr RealItem Range{2};   // x: world width; y: depth at the bottom edge
inline constexpr RealItem Step{3};    // tick spacing
inline constexpr int Size = 5;        // item 4: metric when the axis was made
}  // namespace axis

// Items of a network's default row (STUDYHED_DEFAULT and SPECDATA_DEFAULT)
// that the data dialogs, the load factors and the loss factors of a
// section's cables read.
namespace network_default {
inline constexpr IntegerItem DuctConstruction{23};
inline constexpr RealItem Rhd{24};
inline constexpr IntegerItem UsePrimLoad{26};
inline constexpr RealItem PrimLoad{27};
inline constexpr RealItem NetworkLoadFactor{28};
inline constexpr RealItem SecLoad{29};
inline constexpr IntegerItem UsePrimLossFactor{37};
inline constexpr RealItem NetworkLossFactor{40};
// Shown and stored by the navigator's Defaults page (the others are carried through).
inline constexpr RealItem Ambient{1};
inline constexpr RealItem NativeSoil{2};
inline constexpr RealItem DuctbankDepth{3};
inline constexpr RealItem DuctbankXCentre{4};
inline constexpr RealItem DuctbankResistivity{5};
inline constexpr IntegerItem OptimiserConfiguration{30};
inline constexpr IntegerItem UpperDuctsReserved{31};
inline constexpr IntegerItem PrimaryBonding{32};
inline constexpr IntegerItem SecondaryBonding{33};
inline constexpr IntegerItem PrimaryLossFactorFlag{38};
inline constexpr RealItem PrimaryAlos{39};
inline constexpr IntegerItem SecondaryLossFactorFlag{41};
inline constexpr RealItem SecondaryAlos{42};
inline constexpr int Size = 43;
}  // namespace network_default

// Items of a SpecificData entry.
namespace specific {
inline constexpr TextItem IdCab{0};
inline constexpr IntegerItem InstSpec{1};
inline constexpr IntegerItem Bonding{2};
inline constexpr RealItem LossFactor{3};
inline constexpr IntegerItem Transpo{4};
inline constexpr IntegerItem DuctConstruction{5};
inline constexpr RealItem Rhd{6};
inline constexpr IntegerItem NegativeDuctConstruction{7};
inline constexpr IntegerItem MinSecLe{8};
inline constexpr RealItem Am{9};
inline constexpr RealItem An{10};
inline constexpr IntegerItem SecSpac{11};
inline constexpr ArrayItem Spacings{12};  // length and spacing of each section, in pairs
inline constexpr IntegerItem Touching{13};
inline constexpr IntegerItem JackMat{14};
inline constexpr RealItem Rhj{15};
inline constexpr IntegerItem PipeMat{16};
inline constexpr RealItem PipFac{17};
inline constexpr RealItem DuctInsideDiameter{18};
inline constexpr RealItem DuctOutsideDiameter{19};
inline constexpr RealItem OverallDiameter{20};

// The section length and spacing of pair `pair` in the Spacings array.
constexpr RealItem SectionLength(int pair) { return {2 * pair}; }
constexpr RealItem SectionSpacing(int pair) { return {2 * pair + 1}; }
}  // namespace specific

// Items of the 128-item cable record (a CableDesigns entry).
namespace design {
inline constexpr TextItem IdCab{0};
inline constexpr TextItem CabTitle{1};
inline constexpr TextItem Comments{2};
inline constexpr IntegerItem Install{3};  // 1: pipe-type cable
inline constexpr IntegerItem CondMat{4};
inline constexpr IntegerItem CondCon{5};
inline constexpr IntegerItem DryImpr{6};
inline constexpr IntegerItem ConLos{7};
inline constexpr IntegerItem InsTyp{8};
inline constexpr IntegerItem Dielec{9};
inline constexpr IntegerItem SkidCon{10};
inline constexpr IntegerItem SheaMat{11};
inline constexpr IntegerItem Corrug{12};
inline constexpr IntegerItem JackMat{13};
inline constexpr IntegerItem ArmRein{14};
inline constexpr IntegerItem ArmBed{15};
inline constexpr IntegerItem Permeab{16};
inline constexpr IntegerItem ArmServ{17};
inline constexpr IntegerItem InsuShi{18};
inline constexpr IntegerItem TapInPip{19};
inline constexpr IntegerItem OverSheath{20};
inline constexpr IntegerItem PipConfi{21};
inline constexpr IntegerItem NumbCon{22};
inline constexpr RealItem Rhc{23};
inline constexpr RealItem Alfac{24};
inline constexpr RealItem Akp{25};
inline constexpr RealItem Aks{26};
inline constexpr RealItem Rhi{27};
inline constexpr RealItem CosPhi{28};
inline constexpr RealItem Epsiln{29};
inline constexpr RealItem Rhk{30};
inline constexpr RealItem Alfak{31};
inline constexpr RealItem Rhs{32};
inline constexpr RealItem Alfas{33};
inline constexpr RealItem Rha{34};
inline constexpr RealItem Alfaa{35};
inline constexpr RealItem Rhb{36};
inline constexpr RealItem Ame{37};
inline constexpr RealItem Amt{38};
inline constexpr RealItem Gamma{39};
inline constexpr RealItem Rhas{40};
inline constexpr RealItem Rht{41};
inline constexpr RealItem Alfat{42};
inline constexpr RealItem Rho{43};
inline constexpr RealItem Rhj{44};
inline constexpr RealItem ConArea{45};
inline constexpr RealItem ConDiam{46};
inline constexpr RealItem ConShDi{47};
inline constexpr RealItem ConSpac{48};
inline constexpr RealItem ConInDi{49};
inline constexpr RealItem ConEqDi{50};
inline constexpr RealItem CentrDis{51};
inline constexpr RealItem RadCirc{52};
inline constexpr RealItem Voltage{53};
inline constexpr RealItem InsuDia{54};
inline constexpr RealItem InsHiDi{55};
inline constexpr RealItem InsThic{56};
inline constexpr RealItem CInsShTh{57};
inline constexpr RealItem InsShTh{58};
inline constexpr RealItem MeShiTh{59};
inline constexpr RealItem CirCirDi{60};
inline constexpr RealItem SheathDi{61};
inline constexpr RealItem SheThic{62};
inline constexpr RealItem ShInRad{63};
inline constexpr RealItem ShOutRad{64};
inline constexpr RealItem TapBind{65};
inline constexpr RealItem TapBinTh{66};
inline constexpr RealItem TapBinWi{67};
inline constexpr IntegerItem TapeNum{68};
inline constexpr RealItem LayLeng{69};
inline constexpr RealItem OvShetDi{71};
inline constexpr RealItem OvSheth{72};
inline constexpr RealItem JackDia{73};
inline constexpr RealItem JackThi{74};
inline constexpr RealItem ArmBedTh{75};
inline constexpr RealItem ArmSerTh{76};
inline constexpr RealItem OverDiam{77};
inline constexpr RealItem SkiNeuDi{78};
inline constexpr RealItem SkNeWiDi{79};
inline constexpr RealItem WiArmDia{80};
inline constexpr RealItem ArmWirDi{81};
inline constexpr RealItem TapArmDi{82};
inline constexpr RealItem TapArmAr{83};
inline constexpr RealItem SkNeWiLe{84};
inline constexpr RealItem ArmWirLe{85};
inline constexpr IntegerItem SkNeWiNu{86};
inline constexpr IntegerItem ArmWirNu{87};
inline constexpr IntegerItem SlcShTh{88};
inline constexpr IntegerItem SlcConc{89};
inline constexpr IntegerItem SknRoundWi{90};  // 2: flat straps
inline constexpr RealItem SknStrapLg{91};
inline constexpr RealItem CorrugHgt{92};
inline constexpr RealItem TapOverlap{93};
inline constexpr RealItem TapWidth{94};
inline constexpr RealItem TapTh{95};
inline constexpr RealItem AccFactor{96};
inline constexpr RealItem DcResis{97};
inline constexpr RealItem DOvlcShld{98};
inline constexpr TextItem CondCNam{99};  // custom material names 99 to 108
inline constexpr TextItem InsuCNam{100};
inline constexpr TextItem ShthCNam{101};
inline constexpr TextItem ReinfCNam{102};
inline constexpr TextItem SkidCNam{103};
inline constexpr TextItem ArmBedCNam{105};
inline constexpr TextItem ArmourCNam{106};
inline constexpr TextItem ArmSrvCNam{107};
inline constexpr TextItem JacketCNam{108};
inline constexpr IntegerItem SsTemp{109};
inline constexpr IntegerItem TrTemp{110};
inline constexpr IntegerItem NSegments{111};
inline constexpr RealItem BRatio{112};
inline constexpr TextItem MstrIdCab{113};
inline constexpr IntegerItem ConductorShield{114};  // computed: 1 when CONSHDI > CONDIAM
inline constexpr TextItem ShCctConductorData{115};  // short-circuit items 115 to 126
inline constexpr TextItem ShCctArmourData{119};
inline constexpr IntegerItem ShCctPipeCoatingMaterial{120};
inline constexpr RealItem ShCctPipeCoatingCustomRhj{121};
inline constexpr IntegerItem ShCctPipeMaterial{122};
inline constexpr RealItem ShCctPipeFactor{123};
inline constexpr RealItem ShCctInsideDuctDiam{124};
inline constexpr RealItem ShCctOutsideDuctDiam{125};
inline constexpr RealItem ShCctOverallDuctDiam{126};
inline constexpr RealItem WireGauge{127};  // of the concentric wires; 0 when not given
inline constexpr int FirstShortCircuitItem = ShCctConductorData;
inline constexpr int LastShortCircuitItem = ShCctOverallDuctDiam;
}  // namespace design

// Items of a layer entry of the cable painter: the dimensions of one drawn
// layer (metres, like the cable record).
namespace cable_layer {
inline constexpr int kSize = 18;
inline constexpr TextItem Key{0};
inline constexpr RealItem Thickness{1};  // "COND": inner diameter of a hollow conductor
inline constexpr RealItem OuterDiameter{2};
inline constexpr RealItem Width{3};
inline constexpr RealItem LayLength{4};
inline constexpr RealItem SheathInnerRadius{5};
inline constexpr RealItem SheathOuterRadius{6};
inline constexpr IntegerItem TapeWireCount{7};
inline constexpr RealItem TapeArea{8};
inline constexpr IntegerItem Count{11};
inline constexpr RealItem Gap{12};  // radial clearance under the layer
inline constexpr RealItem CorrugationHeight{13};
inline constexpr RealItem TapeOverlap{14};
inline constexpr RealItem TapeWidth{15};
inline constexpr RealItem TapeThickness{16};
inline constexpr RealItem AccumulationFactor{17};
}  // namespace cable_layer

// Items of a legend line of the cable painter: the ring it names and the
// pixel rectangles of its clickable parts.
namespace legend_line {
inline constexpr int kSize = 28;
inline constexpr TextItem Key{0};
inline constexpr IntegerItem CentreX{1};
inline constexpr IntegerItem CentreY{2};
inline constexpr IntegerItem Radius{3};
inline constexpr IntegerItem LayerNameRect{4};  // left, top, right, bottom from here on
inline constexpr IntegerItem MaterialNameRect{8};
inline constexpr IntegerItem ThicknessRect{12};
inline constexpr IntegerItem DiameterRect{16};
inline constexpr IntegerItem WireCountRect{20};
inline constexpr IntegerItem WireGaugeRect{24};
// The items of a rectangle after its left item.
inline constexpr int RectTop = 1;
inline constexpr int RectRight = 2;
inline constexpr int RectBottom = 3;
}  // namespace legend_line

// Items of a cable's drawn rectangle (cable item SymbolRect), in pixels.
namespace symbol_rect {
inline constexpr IntegerItem Left{0};
inline constexpr IntegerItem Right{1};
inline constexpr IntegerItem Top{2};
inline constexpr IntegerItem Bottom{3};
// A stored position instead of a drawn box: Left is -1, then depth and x.
inline constexpr RealItem StoredDepth{1};
inline constexpr RealItem StoredX{2};
}  // namespace symbol_rect

// Items of a clickable property name of the cable painter's legend.
namespace property_rect {
inline constexpr int kSize = 6;
inline constexpr TextItem LayerKey{0};
inline constexpr TextItem PropertyKey{1};
inline constexpr IntegerItem Rect{2};  // left, top, right, bottom
}  // namespace property_rect

// Items of a DuctPositions entry: [x, y, value, state].
namespace duct {
inline constexpr RealItem X{0};
inline constexpr RealItem Y{1};
inline constexpr RealItem Value{2};
inline constexpr IntegerItem State{3};
inline constexpr int Holding = 1;  // a duct that holds a cable
inline constexpr int FreeInLayer = 2;
}  // namespace duct

// Lines of the historical-load highlight list (TInstallationData::
// GetHistoricalParameters) that name the cable to highlight.
namespace highlight {
inline constexpr int Circuit = 4;
inline constexpr int CableId = 5;
inline constexpr int Phase = 8;
}  // namespace highlight

// Default arrays.
// An array of n unassigned items.
QVariantList UnassignedItems(int n);
// The empty layer slot that the layer operations add.
QVariantList EmptyLayer();
// The label of a cable when its row stores none.
QVariantList DefaultCableLabel();
// The 27 fields of an empty cable-table record (circuit 0 ends the table).
QVariantList EmptyCableRecord();
// The sub-array of transient option 1 to 6 in a new record.
QVariantList TransientOptionDefaults(int option);
// The horizontal and vertical drawing axes of a new record in a unit mode.
QVariantList DefaultAxisX(bool metric);
QVariantList DefaultAxisY(bool metric);
// The load assignment of a cable after a load: [empty text, 0, 0.0, 0.0].
QVariantList EmptyLoadAssignment();
// A DuctPositions entry.
QVariantList DuctPositionEntry(int state);
// The SpecificData entry and the supply states (red lamps but item 1) of a
// design that the study does not hold; 99 = not chosen.
QVariantList SpecificDataOfUnstoredDesign(const QString& id);
QVariantList SpacingStatesOfUnstoredDesign();

// Whether the external heat source is given as the heat it generates (W/m,
// general items 48 or 50 "Y") rather than as its surface temperature.
bool IsHeatSourceGivenAsHeat(const QVariantList& generalData);

}  // namespace velcor
