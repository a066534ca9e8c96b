// D1PC.TXT: the control line of a case and one line of 31 integer flags per
// cable design, in the order of the first cable of each design. Where the
// writer and the engine's reading of a value disagree, the engine's reading
// holds, since it is what the engine does with the deck.

#include <QtCore/QStringList>

#include "velcor/core/editions.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/sheath_code.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {

namespace {

QString JoinValues(const QList<int>& values) {
  QStringList texts;
  for (int value : values) texts.append(QString::number(value));
  return texts.join(',');
}

// Value 9: the external heat source. With the heat source on and no kind
// chosen nothing fits; 0 (no heat source) keeps the line at its 19 values.
int HeatSourceCode(const DeckExecutionWindow& window, const QVariantList& general) {
  using namespace velcor::general;
  // Any text other than "N", an empty one included, goes on to the choices below.
  if (deck::Text(deck::Item(general, ExternalHeat)).toUpper() == QLatin1String("N") || window.IsCablesInAirButtonDown())
    return 0;
  // In these installations the four kinds are not told apart; only the surface temperature items
  // decide.
  if (window.IsDuctbankButtonDown() || (window.IsBackfillButtonDown() && window.IsHeatSourceOutsideBackfill()))
    // 5 when item 47 or 49 is "Y", else 6.
    return deck::IsYes(deck::Item(general, SurfaceTemperatureNoBackfill)) ||
                   deck::IsYes(deck::Item(general, SurfaceTemperatureInBackfill))
               ? 5
               : 6;
  // Kinds 1 to 4: items 47 to 50.
  const TextItem kinds[] = {SurfaceTemperatureNoBackfill, HeatGeneratedNoBackfill, SurfaceTemperatureInBackfill,
                            HeatGeneratedInBackfill};
  // The first "Y" in this order wins, so the order of the array sets both the code and the
  // precedence: items 47 and 48 both "Y" give 1.
  for (int kind = 1; kind <= 4; ++kind)
    if (deck::IsYes(deck::Item(general, kinds[kind - 1]))) return kind;
  return 0;
}

// Pipe type overrides the stored bonding. Otherwise values below 12 pass unchanged, 12 becomes 1
// and anything higher becomes 3.
int BondingCode(int bonding, bool pipeType) {
  if (pipeType) return 7;
  if (bonding < 12) return bonding;
  return bonding == 12 ? 1 : 3;
}

// Transient option 1 gives 0 whatever the list holds. Several entries count as they are, three
// giving 3, but a single entry counts only when its text is exactly "CONTINGENCY".
int LoadStepCount(const QVariantList& general, const QStringList& contingencies) {
  if (deck::Integer(deck::Item(general, general::TransientOption)) == 1) return 0;
  if (contingencies.size() > 1) return static_cast<int>(contingencies.size());
  return contingencies.size() == 1 && contingencies.first() == QLatin1String("CONTINGENCY") ? 1 : 0;
}

// The 31 flags of a design line, from the cable record, its SpecificData
// entry and the installation the writer found for it.
QList<int> DesignLineValues(const QVariantList& design, const QVariantList& specific, int installationCode,
                            int ductCode, int loadSteps, int transientSegments) {
  auto d = [&design](IntegerItem item) { return deck::Integer(deck::Item(design, item)); };
  auto s = [&specific](IntegerItem item) { return deck::Integer(deck::Item(specific, item)); };
  using namespace velcor::design;
  // Pipe type decides two values: the bonding code becomes 7, and the jacket material comes from
  // the specific entry instead of the design.
  const bool pipeType = d(Install) == 1;
  // Armour 0 means none and sets values 16 and 19 to 0. With armour it is value 15, the jacket
  // material, that becomes 0, unless the design is pipe type.
  const int armour = d(ArmRein);
  // The values are written without names, so the position in this list is their only meaning; one
  // inserted or dropped shifts all that follow. Two worked cases: SkidCon 2 with SlcConc 1 is
  // written as 22, and InsuShi 2, 3 and 4 give 0, 1 and 2 as value 9.
  return {
      d(CondMat),
      d(CondMat) == -1 && d(CondCon) == 9 ? 5 : d(CondCon),
      d(ConLos) != -1 && d(CondCon) != 5 && d(Install) != 4 && d(DryImpr) != kNotApplicable ? d(DryImpr) : 2,
      d(NumbCon) == 3 ? 2 : (s(specific::Touching) != 0 ? s(specific::Touching) : 1),
      d(ConLos) != -1 ? 1 : -1,
      d(InsTyp),
      d(Dielec) >= 0 ? 1 : d(Dielec),
      d(InsuShi),
      d(InsuShi) <= 2   ? 0
      : d(InsuShi) == 3 ? 1
                        : 2,
      d(TapInPip),
      d(SlcConc) == 1 && d(SkidCon) != 0 ? 11 * d(SkidCon) : d(SkidCon),
      SheathCode(design),
      BondingCode(s(specific::Bonding), pipeType),
      s(specific::Transpo) != kNotApplicable && s(specific::Bonding) == 2 ? s(specific::Transpo) : 0,
      pipeType ? s(specific::JackMat) : (armour != 0 ? 0 : d(JackMat)),
      armour != 0 ? d(ArmBed) : 0,
      armour,
      d(Permeab) != -1 ? 1 : -1,
      armour != 0 ? d(ArmServ) : 0,
      d(PipConfi),
      s(specific::PipeMat) != kNotApplicable ? s(specific::PipeMat) : 0,
      installationCode,
      ductCode,
      IsDefaultLossLoadCoefficient(deck::Number(deck::Item(specific, specific::LossFactor))) ? 1 : -1,
      s(specific::MinSecLe) != kNotApplicable ? s(specific::MinSecLe) : 0,
      s(specific::SecSpac) != kNotApplicable ? s(specific::SecSpac) : 1,
      0,
      loadSteps,
      0,
      1,
      transientSegments,
  };
}

}  // namespace

// LineBuffer is a member shared by the writers, so it is emptied before a line is built. A record
// type other than 1 or 2 does no more than that.
void TSimulation::WriteCableCircuitRecord(int recordType, const QStringList& contingencies) {
  LineBuffer.clear();
  if (recordType == 1) WriteControlLine();
  if (recordType == 2) WriteDesignLines(contingencies);
}

// Builds the line from 13 head values, the transient option and 5 tail values, 19 in all. The
// parts are kept separate because the second file takes the same head and tail with another value
// between them.
void TSimulation::WriteControlLine() {
  const QVariantList& general = Record().GeneralData;
  const bool crp = WritesCrpFile();
  const bool dynamicRating = core::IsDynamicRatingEdition();
  const bool inAir = Window->IsCablesInAirButtonDown();
  // Run codes from 10 upwards never ask for a transient, whatever the record says.
  const bool transientAsked = RunCode < 10 && !deck::IsExactly(deck::Item(general, general::Transient), "N");
  const QList<int> head = {
      99,
      RunCode < 10 ? 6 : RunCode,
      ReferenceCircuitForced ? 2 : deck::Integer(deck::Item(general, general::ModeCalc)),
      Program->SettingsCableResistanceMethod() == 1 ? 2 : 1,
      inAir ? deck::Integer(deck::Item(deck::ListItem(general, general::InAirSettings), inair::Configuration)) : 0,
      inAir ? (deck::IsYes(deck::Item(general, general::Shaded)) ? 1 : 2) : 0,
      -1,
      -1,
      HeatSourceCode(*Window, general),
      -1,
      1,
      // The engine reads 2 here as a cyclic rating, which no deck asks for;
      // moisture migration reaches it through D4PC.TXT.
      -1,
      Window->HasMultipleCablesPerPhase() || Record().IsDuctConstruction21(QString()) ||
              Window->HasArmouredSingleCoreCable()
          ? 1
          : 0,
  };
  // Value 14 of the line; 0 also stands for a run that asks for no transient.
  const int transientOption = transientAsked ? deck::Integer(deck::Item(general, general::TransientOption)) : 0;
  // The circuit number is passed on only from run code 12 upwards, and the heat source counts as
  // transient only when both of its items are exactly "Y".
  const QList<int> tail = {
      RunCode < 12 ? 0 : deck::Integer(deck::Item(general, general::OptiCircNo)),
      deck::IsExactly(deck::Item(general, general::ExternalHeat), "Y") &&
              deck::IsExactly(deck::Item(general, general::TransientHeatSource), "Y")
          ? 1
          : 0,
      networkStudyMode_,
      dynamicRating ? Program->NavigatorAnalysisMode() : 0,
      dynamicRating ? Program->NavigatorDynamicRatingEvent() : 0,
  };
  LineBuffer = JoinValues(head + QList<int>{transientOption} + tail);
  if (crp && RunCode < 6) {
    // Built anew from the parts with 0 as the transient option, so it takes neither that option
    // nor the edits made to LineBuffer below.
    WriteDeckLine(DeckFileId::D1PCCrp, JoinValues(head + QList<int>{0} + tail));
    // Print levels below 6: the engine's print flag becomes 296 and the run kind is left empty.
    LineBuffer.remove(0, 1);
    LineBuffer.insert(0, '2');
    // At this point "99,6," has become "29,6,". Removing the character after the first comma
    // leaves "29,,", and the 6 put in at index 2 gives "296,,". This relies on the run kind being
    // one digit, which holds because run codes below 10 are written as 6.
    LineBuffer.remove(LineBuffer.indexOf(',') + 1, 1);
    LineBuffer.insert(2, '6');
  }
  WriteDeckLine(DeckFileId::D1PC, LineBuffer);
  LineBuffer.clear();
}

// Walks the cables in table order and writes each design once, at its first cable. Ids that differ
// only in case count as the same design.
void TSimulation::WriteDesignLines(const QStringList& contingencies) {
  const QVariantList cableTable = deck::ListItem(Record().GeneralData, general::CableTable);
  QStringList seen;
  for (int offset : CableOffsets(cableTable)) {
    const QString id = deck::Text(deck::Item(cableTable, cable::At(offset, cable::IdCab)));
    if (seen.contains(id, Qt::CaseInsensitive)) continue;
    // Noted before the lookups, so an id that has no design is skipped once and not looked up
    // again for its other cables.
    seen.append(id);
    int firstOffset = -1;
    const int designIndex = Record().FindCableDesign(id);
    if (!Record().FindCable(id, firstOffset) || designIndex < 0) continue;
    // The layer comes from the first cable of the design; further cables of it in other layers do
    // not change the line.
    WriteDesignLine(id, designIndex, deck::Integer(deck::Item(cableTable, cable::At(offset, cable::LayerIndex))),
                    contingencies);
  }
}

// Works out the installation code from the layer's type. Besides its result it sets the two duct
// diameter members and, for a standard duct bank, changes the general data, so calling it is not a
// mere query.
TSimulation::DesignInstallation TSimulation::LayerInstallation(const QVariantList& layer, const QVariantList& specific,
                                                               bool pipeType) {
  DesignInstallation installation;
  // Cleared first, so that a design without a duct does not keep the diameters of the design
  // before it.
  DuctInsideDiameter = 0.0f;
  DuctOutsideDiameter = 0.0f;
  auto takeDiameters = [this](const QVariantList& items, RealItem inside, RealItem outside) {
    DuctInsideDiameter = static_cast<float>(deck::Number(deck::Item(items, inside)));
    DuctOutsideDiameter = static_cast<float>(deck::Number(deck::Item(items, outside)));
  };
  const int ductConstruction = deck::Integer(deck::Item(specific, specific::DuctConstruction));
  switch (deck::Integer(deck::Item(layer, layer::Type))) {
    case layer::Backfill:
      // In a backfill the code is 3 without a duct construction and 4 with one. Pipe type stays at
      // 6 either way but still takes the duct's diameters.
      installation.code = pipeType ? 6 : 3;
      if (ductConstruction != kNotApplicable && ductConstruction != 0) {
        takeDiameters(specific, specific::DuctInsideDiameter, specific::DuctOutsideDiameter);
        if (!pipeType) installation.code = 4;
      }
      break;
    case layer::StandardDuctbank:
      installation.code = 4;
      // The bank code is stored in the general data and stays there after this line is written; a
      // later design in another standard bank replaces it.
      Record().GeneralData[general::DuctbankCode] = deck::Item(layer, layer::DuctbankCode);
      // A standard bank brings its own duct sizes, so the design's specific entry is not used for
      // them.
      takeDiameters(deck::ListItem(layer, layer::DuctbankRecord), ductbank::DuctInsideDiameter,
                    ductbank::DuctOutsideDiameter);
      installation.standardLayer = true;
      break;
    default:
      // Other layer types count as ducted without a look at the duct construction.
      installation.code = 4;
      takeDiameters(specific, specific::DuctInsideDiameter, specific::DuctOutsideDiameter);
      break;
  }
  return installation;
}

void TSimulation::WriteDesignLine(const QString& id, int designIndex, int layerIndex, const QStringList& contingencies) {
  const QVariantList& general = Record().GeneralData;
  const QVariantList design = deck::ListItem(Record().CableDesigns, designIndex);
  const int specificIndex = Record().FindSpecificData(deck::Text(deck::Item(design, design::IdCab)));
  const QVariantList specific = deck::ListItem(Record().SpecificData, specificIndex);
  const bool pipeType = deck::Integer(deck::Item(design, design::Install)) == 1;

  DesignInstallation installation;
  // Only with several duct banks does the layer decide; otherwise the window gives the code, and
  // neither the diameters nor the bank code are touched here.
  if (!Window->IsMultipleDuctbankButtonDown())
    installation.code = Window->GetCableInstallationCode(id);
  else
    installation = LayerInstallation(deck::ListItem(deck::ListItem(general, general::LayerTable), layerIndex),
                                     specific, pipeType);

  // Needs the installation first, since the duct code depends on whether the layer is a standard
  // bank.
  const int ductCode = DesignDuctCode(DeckDesign(designIndex, false, installation.standardLayer, specificIndex));
  LineBuffer = JoinValues(DesignLineValues(design, specific, installation.code, ductCode,
                                           LoadStepCount(Record().GeneralData, contingencies),
                                           TransientSegmentCount()));

  // In an optimizer deck a design with two or more circuits is repeated: a split count of 2 gives
  // three identical lines.
  int copies = 1;
  if (IsOptimizerDeck() && Record().CircuitCountOfCable(id) >= 2) copies = 1 + Window->SplitCircuitDesigns(id);
  for (int copy = 0; copy < copies; ++copy) WriteDeckLine(DeckFileId::D1PC, LineBuffer);
  // The second file gets a single line however many copies the main one holds.
  if (WritesCrpFile()) WriteDeckLine(DeckFileId::D1PCCrp, LineBuffer);
  LineBuffer.clear();
  // Each copy of the design line has its construction and material blocks.
  for (int copy = 0; copy < copies; ++copy) {
    // All construction records of a copy precede its material records, and a copy is complete
    // before the next begins.
    for (int record = 1; record <= 10; ++record) WriteCableConstructionRecord(record, designIndex, false, specificIndex);
    for (int record = 2; record <= 19; ++record)
      WriteMaterialRecord(record, designIndex, false, installation.standardLayer, specificIndex);
  }
}

}  // namespace velcor::execution
