/*
 * Writes the constants of a cable design's custom materials to the D5PC deck. WriteMaterialRecord
 * obtains the design, MaterialRecord pairs each record type with its constants and the condition
 * for writing them, and MaterialLine turns them into one line or none. The conditions must agree
 * with what the engine concludes from the design's own line, because a surplus or absent line
 * would make it take later values for the wrong constants. A negative material code, in many
 * records exactly -1, is what calls for a line.
 */
#include "velcor/execution/material_records.h"

#include "velcor/execution/cable_construction_records.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {
namespace {
namespace d5pc {

using namespace design;

// One constant with its number of decimals; the name goes to DeckReal together with the cable's
// owner text.
struct MaterialValue {
  double value;
  int decimals;
  const char* name;
};

// One line of the design's values, or none when the engine reads none.
QStringList MaterialLine(const DesignDeckSource& source, bool written, std::initializer_list<MaterialValue> values) {
  if (!written) return {};
  const QString owner =
      CableOwnerName(deck::Text(deck::Item(source.cable, IdCab)), deck::Text(deck::Item(source.cable, CabTitle)));
  QStringList fields;
  for (const MaterialValue& value : values)
    fields << DeckReal(value.value, value.decimals, owner, QString::fromLatin1(value.name));
  return {fields.join(QLatin1Char(','))};
}

// The cable readers index the 128-item cable record and the specific readers the SpecificData
// entry. The two number their items separately, Rhj being 44 in the first and 15 in the second, so
// an item must go with its own reader.
double CableValue(const DesignDeckSource& source, int item) { return deck::Number(deck::Item(source.cable, item)); }
int CableCode(const DesignDeckSource& source, int item) { return deck::Integer(deck::Item(source.cable, item)); }
double SpecificValue(const DesignDeckSource& source, int item) {
  return deck::Number(deck::Item(source.specific, item));
}
int SpecificCode(const DesignDeckSource& source, int item) { return deck::Integer(deck::Item(source.specific, item)); }

QStringList PipeFactorRecord(const DesignDeckSource& source) {
  // The short-circuit deck takes the pipe material and factor from the cable record; otherwise
  // both come from the specific data.
  if (source.shortCircuit)
    return MaterialLine(source, CableCode(source, ShCctPipeMaterial) == -1,
                        {{CableValue(source, ShCctPipeFactor), 2, "ShCctPipeFactor"}});
  return MaterialLine(source, SpecificCode(source, specific::PipeMat) == -1,
                      {{SpecificValue(source, specific::PipFac), 2, "PIPFAC"}});
}

// The engine reads the dielectric constants for codes -1, -2 and -3 only.
QStringList DielectricRecord(const DesignDeckSource& source) {
  const double cosPhi = CableValue(source, CosPhi);
  const double epsilon = CableValue(source, Epsiln);
  switch (CableCode(source, Dielec)) {
    case -1:
      return MaterialLine(source, true, {{cosPhi, 4, "COSPHI"}});
    case -2:
      return MaterialLine(source, true, {{epsilon, 2, "EPSILN"}});
    case -3:
      return MaterialLine(source, true, {{cosPhi, 4, "COSPHI"}, {epsilon, 2, "EPSILN"}});
    default:
      return {};
  }
}

QStringList SpacingRecords(const DesignDeckSource& source) {
  // Only a negative spacing code calls for user spacings, and the short-circuit deck has none.
  if (source.shortCircuit || SpecificCode(source, specific::SecSpac) >= 0) return {};
  const QVariantList spacings = deck::ListItem(source.specific, specific::Spacings);
  QStringList pairs;
  for (int pair = 0; pair < 10; ++pair) {
    const double length = deck::Number(deck::Item(spacings, specific::SectionLength(pair)));
    const double spacing = deck::Number(deck::Item(spacings, specific::SectionSpacing(pair)));
    // A pair counts only when both its length and its spacing are set; a half-filled slot is
    // skipped, and later pairs move up.
    if (length != 0.0 && spacing != 0.0)
      pairs << MaterialLine(source, true, {{length, 4, "the section length"}, {spacing, 4, "the section spacing"}});
  }
  return QStringList{QString::number(pairs.size())} + pairs;
}

// The jacket constant has three possible homes: the cable record for cables that are not
// pipe-type, the pipe coating items for a pipe-type cable in the short-circuit deck, and the
// specific data for a pipe-type cable otherwise.
QStringList JacketRecord(const DesignDeckSource& source) {
  if (!source.IsPipeType())
    // The design line gives the jacket of an armoured cable as none.
    return MaterialLine(source, CableCode(source, JackMat) == -1 && CableCode(source, ArmRein) == 0,
                        {{CableValue(source, Rhj), 2, "RHJ"}});
  if (source.shortCircuit)
    return MaterialLine(source, CableCode(source, ShCctPipeCoatingMaterial) == -1,
                        {{CableValue(source, ShCctPipeCoatingCustomRhj), 2, "ShCctPipeCoatingCustomRHJ"}});
  return MaterialLine(source, SpecificCode(source, specific::JackMat) == -1,
                      {{SpecificValue(source, specific::Rhj), 2, "RHJ"}});
}

QStringList DuctRecord(const DesignDeckSource& source) {
  // A duct code of zero or above needs no line.
  if (source.shortCircuit || DesignDuctCode(source) >= 0) return {};
  // In a standard duct bank the bank's own code decides: a negative one takes RHD from the general
  // data, any other the fixed 6.0. Outside such a bank the specific data decide in the same way,
  // with construction 13 giving the fixed value.
  if (source.InStandardDuctbank()) {
    const int bank = deck::Integer(deck::Item(source.generalData, general::DuctbankCode));
    if (bank < 0)
      return MaterialLine(source, true, {{deck::Number(deck::Item(source.generalData, general::Rhd)), 2, "RHD"}});
    return {QStringLiteral("6.0")};
  }
  if (SpecificCode(source, specific::DuctConstruction) == 13) return {QStringLiteral("6.0")};
  return MaterialLine(source, true, {{SpecificValue(source, specific::Rhd), 2, "RHD"}});
}

QStringList LossLoadRecord(const DesignDeckSource& source) {
  const double coefficient = SpecificValue(source, specific::LossFactor);
  // The default coefficient is left out, so a line appears only when the user's value differs from
  // it.
  return MaterialLine(source, !source.shortCircuit && !IsDefaultLossLoadCoefficient(coefficient),
                      {{coefficient, 2, "the loss-load coefficient"}});
}

}  // namespace d5pc
}  // namespace

QStringList GeneralMaterialRecord(const QVariantList& generalData, bool shortCircuit) {
  // Returning here before the list is read lets WriteMaterialRecord pass an empty list for the
  // short-circuit deck.
  if (shortCircuit) return {QStringLiteral("0.0")};
  return {DeckReal(deck::Number(deck::Item(generalData, general::Fract)), 3, QStringLiteral("the installation"),
                   QStringLiteral("FRACT"))};
}

QStringList MaterialRecord(int recordType, const DesignDeckSource& source) {
  using namespace d5pc;
  const DesignDeckSource& s = source;
  const bool armoured = CableCode(s, ArmRein) != 0;
  // This is narrower than armoured: the engine must see the armour and its code must be negative.
  // With a reinforcement code of 3 and a bedding code of -1, record 12 is written but records 14
  // and 15 are not.
  const bool engineArmour = EngineSeesArmour(s) && CableCode(s, ArmRein) < 0;
  switch (recordType) {
    case 2:
      return MaterialLine(s, CableCode(s, CondMat) == -1,
                          {{CableValue(s, Rhc), 4, "RHC"}, {CableValue(s, Alfac), 5, "ALFAC"}});
    case 3:
      return MaterialLine(s, CableCode(s, ConLos) == -1,
                          {{CableValue(s, Aks), 3, "AKS"}, {CableValue(s, Akp), 2, "AKP"}});
    case 4:
      return PipeFactorRecord(s);
    case 5:
      return DielectricRecord(s);
    case 6:
      return MaterialLine(s, CableCode(s, InsTyp) == -1, {{CableValue(s, Rhi), 2, "RHI"}});
    case 7:
      return MaterialLine(s, CableCode(s, TapInPip) == -1,
                          {{CableValue(s, Rht), 4, "RHT"}, {CableValue(s, Alfat), 5, "ALFAT"}});
    case 8:
      // Any negative sheath code calls for the constants here, not just -1.
      return MaterialLine(s, CableCode(s, SheaMat) < 0,
                          {{CableValue(s, Rhs), 3, "RHS"}, {CableValue(s, Alfas), 5, "ALFAS"}});
    case 9:
      return MaterialLine(s, !s.shortCircuit && SpecificCode(s, specific::MinSecLe) == -1,
                          {{SpecificValue(s, specific::Am), 2, "AM"}, {SpecificValue(s, specific::An), 2, "AN"}});
    case 10:
      return SpacingRecords(s);
    case 11:
      return JacketRecord(s);
    case 12:
      return MaterialLine(s, armoured && CableCode(s, ArmBed) == -1, {{CableValue(s, Rhb), 2, "RHB"}});
    case 13:
      // The engine reads the wire constants only when record 8 gave it wires.
      return MaterialLine(
          s, CableCode(s, SkidCon) == -1 && ArmourArrangementOf(s.cable).kind <= 4 && ConcentricWireCount(s) > 0,
          {{CableValue(s, Rhk), 4, "RHK"}, {CableValue(s, Alfak), 5, "ALFAK"}});
    case 14:
      return MaterialLine(s, engineArmour, {{CableValue(s, Rha), 4, "RHA"}, {CableValue(s, Alfaa), 5, "ALFAA"}});
    case 15:
      return MaterialLine(
          s, engineArmour && CableCode(s, Permeab) == -1,
          {{CableValue(s, Ame), 2, "AME"}, {CableValue(s, Amt), 2, "AMT"}, {CableValue(s, Gamma), 4, "GAMMA"}});
    case 16:
      return MaterialLine(s, armoured && CableCode(s, ArmServ) == -1, {{CableValue(s, Rhas), 2, "RHAS"}});
    case 17:
      return DuctRecord(s);
    case 18:
      return LossLoadRecord(s);
    default:
      return {};
  }
}

void TSimulation::WriteMaterialRecord(int recordType, int designIndex, bool shortCircuit, bool standardLayer,
                                      int specificIndex) {
  // Type 1 needs no design, so DeckDesign is called only for the other types. The lines are
  // complete before the first is written, so a refused value leaves no half-written record in the
  // deck.
  const QStringList lines =
      recordType == 1 ? GeneralMaterialRecord(shortCircuit ? QVariantList{} : Record().GeneralData, shortCircuit)
                      : MaterialRecord(recordType, DeckDesign(designIndex, shortCircuit, standardLayer, specificIndex));
  for (const QString& line : lines) WriteDeckLine(DeckFileId::D5PC, line);
}

}  // namespace velcor::execution
