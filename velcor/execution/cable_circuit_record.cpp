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

constexpr int kLayerTypeItem = 3;
constexpr int kLayerDuctConstructionItem = 16;
constexpr int kLayerDuctbankRecordItem = 19;

enum LayerType { kStandardDuctbankLayer = 1, kBackfillLayer = 3 };

QString JoinValues(const QList<int>& values) {
  QStringList texts;
  for (int value : values) texts.append(QString::number(value));
  return texts.join(',');
}

// Value 9: the external heat source. With the heat source on and no kind
// chosen nothing fits; 0 (no heat source) keeps the line at its 19 values.
int HeatSourceCode(const DeckExecutionWindow& window, const QVariantList& general) {
  if (deck::Text(deck::Item(general, 46)).toUpper() == QLatin1String("N") || window.IsCablesInAirButtonDown()) return 0;
  if (window.IsDuctbankButtonDown() || (window.IsBackfillButtonDown() && window.IsHeatSourceOutsideBackfill()))
    return deck::IsYes(deck::Item(general, 47)) || deck::IsYes(deck::Item(general, 49)) ? 5 : 6;
  for (int kind = 1; kind <= 4; ++kind)
    if (deck::IsYes(deck::Item(general, 46 + kind))) return kind;
  return 0;
}

int BondingCode(int bonding, bool pipeType) {
  if (pipeType) return 7;
  if (bonding < 12) return bonding;
  return bonding == 12 ? 1 : 3;
}

int LoadStepCount(const QVariantList& general, const QStringList& contingencies) {
  if (deck::Integer(deck::Item(general, 69)) == 1) return 0;
  if (contingencies.size() > 1) return static_cast<int>(contingencies.size());
  return contingencies.size() == 1 && contingencies.first() == QLatin1String("CONTINGENCY") ? 1 : 0;
}

}  // namespace

void TSimulation::WriteCableCircuitRecord(int recordType, const QStringList& contingencies) {
  LineBuffer.clear();
  QVariantList& general = Record().GeneralData;
  const bool crp = deck::Integer(deck::Item(general, deck::kPrintLevelItem)) < 6;

  if (recordType == 1) {
    const bool dynamicRating = core::IsTavoroEdition() || core::IsTavoroPrototypeEdition();
    const bool inAir = Window->IsCablesInAirButtonDown();
    const bool transientAsked = RunCode < 10 && !deck::IsExactly(deck::Item(general, 6), "N");
    QList<int> head = {
        99,
        RunCode < 10 ? 6 : RunCode,
        ReferenceCircuitForced ? 2 : deck::Integer(deck::Item(general, 1)),
        Program->SettingsCableResistanceMethod() == 1 ? 2 : 1,
        inAir ? deck::Integer(deck::Item(deck::ListItem(general, 20), 0)) : 0,
        inAir ? (deck::IsYes(deck::Item(general, 21)) ? 1 : 2) : 0,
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
    const int transientOption = transientAsked ? deck::Integer(deck::Item(general, 69)) : 0;
    const QList<int> tail = {
        RunCode < 12 ? 0 : deck::Integer(deck::Item(general, 9)),
        deck::IsExactly(deck::Item(general, 46), "Y") && deck::IsExactly(deck::Item(general, 59), "Y") ? 1 : 0,
        0,
        dynamicRating ? Program->NavigatorAnalysisMode() : 0,
        dynamicRating ? Program->NavigatorDynamicRatingEvent() : 0,
    };
    LineBuffer = JoinValues(head + QList<int>{transientOption} + tail);
    if (crp && RunCode < 6) {
      WriteDeckLine(DeckFileId::D1PCCrp, JoinValues(head + QList<int>{0} + tail));
      // Print levels below 6: the engine's print flag becomes 296 and the run kind is left empty.
      LineBuffer.remove(0, 1);
      LineBuffer.insert(0, '2');
      LineBuffer.remove(LineBuffer.indexOf(',') + 1, 1);
      LineBuffer.insert(2, '6');
    }
    WriteDeckLine(DeckFileId::D1PC, LineBuffer);
    LineBuffer.clear();
    return;
  }
  if (recordType != 2) return;

  const QVariantList cableTable = deck::ListItem(general, 89);
  const bool multipleDuctbanks = Window->IsMultipleDuctbankButtonDown();
  QStringList seen;
  for (int offset : CableOffsets(cableTable)) {
    const QString id = deck::Text(deck::Item(cableTable, offset + 2));
    if (seen.contains(id, Qt::CaseInsensitive)) continue;
    seen.append(id);
    int firstOffset = -1;
    const int designIndex = Record().FindCableDesign(id);
    if (!Record().FindCable(id, firstOffset) || designIndex < 0) continue;
    const QVariantList design = deck::ListItem(Record().CableDesigns, designIndex);
    const int specificIndex = Record().FindSpecificData(deck::Text(deck::Item(design, 0)));
    const QVariantList specific = deck::ListItem(Record().SpecificData, specificIndex);
    auto d = [&design](int item) { return deck::Integer(deck::Item(design, item)); };
    auto s = [&specific](int item) { return deck::Integer(deck::Item(specific, item)); };
    const bool pipeType = d(3) == 1;

    bool standardLayer = false;
    int installationCode = 0;
    if (!multipleDuctbanks) {
      installationCode = Window->GetCableInstallationCode(id);
    } else {
      DuctInsideDiameter = 0.0f;
      DuctOutsideDiameter = 0.0f;
      const QVariantList layer =
          deck::ListItem(deck::ListItem(general, 90), deck::Integer(deck::Item(cableTable, offset + 23)));
      auto takeSpecificDiameters = [&]() {
        DuctInsideDiameter = static_cast<float>(deck::Number(deck::Item(specific, 18)));
        DuctOutsideDiameter = static_cast<float>(deck::Number(deck::Item(specific, 19)));
      };
      switch (deck::Integer(deck::Item(layer, kLayerTypeItem))) {
        case kBackfillLayer:
          installationCode = pipeType ? 6 : 3;
          if (s(5) != deck::kNotApplicable && s(5) != 0) {
            takeSpecificDiameters();
            if (!pipeType) installationCode = 4;
          }
          break;
        case kStandardDuctbankLayer: {
          installationCode = 4;
          general[30] = deck::Item(layer, kLayerDuctConstructionItem);
          const QVariantList ductbank = deck::ListItem(layer, kLayerDuctbankRecordItem);
          DuctInsideDiameter = static_cast<float>(deck::Number(deck::Item(ductbank, 14)));
          DuctOutsideDiameter = static_cast<float>(deck::Number(deck::Item(ductbank, 15)));
          standardLayer = true;
          break;
        }
        default:
          installationCode = 4;
          takeSpecificDiameters();
          break;
      }
    }

    const int ductCode = DesignDuctCode(DeckDesign(designIndex, false, standardLayer, specificIndex));

    const int armour = d(14);
    const QVariantList option1 = deck::ListItem(general, 70);
    const QList<int> values = {
        d(4),
        d(4) == -1 && d(5) == 9 ? 5 : d(5),
        d(7) != -1 && d(5) != 5 && d(3) != 4 && d(6) != deck::kNotApplicable ? d(6) : 2,
        d(22) == 3 ? 2 : (s(13) != 0 ? s(13) : 1),
        d(7) != -1 ? 1 : -1,
        d(8),
        d(9) >= 0 ? 1 : d(9),
        d(18),
        d(18) <= 2   ? 0
        : d(18) == 3 ? 1
                     : 2,
        d(19),
        d(89) == 1 && d(10) != 0 ? 11 * d(10) : d(10),
        SheathCode(design),
        BondingCode(s(2), pipeType),
        s(4) != deck::kNotApplicable && s(2) == 2 ? s(4) : 0,
        pipeType ? s(14) : (armour != 0 ? 0 : d(13)),
        armour != 0 ? d(15) : 0,
        armour,
        d(16) != -1 ? 1 : -1,
        armour != 0 ? d(17) : 0,
        d(21),
        s(16) != deck::kNotApplicable ? s(16) : 0,
        installationCode,
        ductCode,
        IsDefaultLossLoadCoefficient(deck::Number(deck::Item(specific, 3))) ? 1 : -1,
        s(8) != deck::kNotApplicable ? s(8) : 0,
        s(11) != deck::kNotApplicable ? s(11) : 1,
        0,
        LoadStepCount(general, contingencies),
        0,
        1,
        deck::Integer(deck::Item(general, 69)) == 1 && deck::Integer(deck::Item(option1, 8)) != 0
            ? deck::Integer(deck::Item(option1, 9))
            : 0,
    };
    LineBuffer = JoinValues(values);

    int copies = 1;
    if (IsOptimizerDeck() && Record().CircuitCountOfCable(id) >= 2) copies = 1 + Window->SplitCircuitDesigns(id);
    for (int copy = 0; copy < copies; ++copy) WriteDeckLine(DeckFileId::D1PC, LineBuffer);
    if (crp) WriteDeckLine(DeckFileId::D1PCCrp, LineBuffer);
    LineBuffer.clear();
    // Each copy of the design line has its construction and material blocks.
    for (int copy = 0; copy < copies; ++copy) {
      for (int record = 1; record <= 10; ++record)
        WriteCableConstructionRecord(record, designIndex, false, specificIndex);
      for (int record = 2; record <= 19; ++record)
        WriteMaterialRecord(record, designIndex, false, standardLayer, specificIndex);
    }
  }
}

}  // namespace velcor::execution
