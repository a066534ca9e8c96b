/*
 * Builds the comma-separated lines of the installation deck, one per record type.
 * WriteInstallationRecord gathers the execution record, the engine kind and the settings into an
 * InstallationDeckSource, InstallationRecord picks the builder for the record type, and the
 * builder fills an InstallationLine field by field. The engine reads fields by position, so a
 * value that does not apply to the installation is written as a fixed filler and not left out.
 * Building is free of side effects except for record 6 of buried ducts, which changes the general
 * data that later records read.
 */
#include "velcor/execution/installation_records.h"

#include <cmath>

#include "velcor/core/current_engine.h"
#include "velcor/execution/backfill_box_fit.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/ductbank_box_edges.h"
#include "velcor/execution/execution_record.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {
namespace {
namespace d4pc {

using namespace general;

// Both resistances in InsulatedHeatSourceTemperature are divided by twice this value, so it
// cancels out of the temperature returned there, apart from rounding.
constexpr double kHeatSourcePi = 3.1416;

// Collects the fields of one line in call order; the setters return the object so that calls can
// be chained. It keeps a reference to the general data, not a copy, so the list must outlive the
// line, and a change to the list shows in later reads.
class InstallationLine {
 public:
  explicit InstallationLine(const QVariantList& generalData) : general_(generalData) {}

  double Item(int item) const { return deck::Number(deck::Item(general_, item)); }
  // The letter must be the item's whole text, in either case: "y" matches Y, but "Yes" does not.
  bool FlagIs(int item, QChar letter) const {
    return deck::Text(deck::Item(general_, item)).toUpper() == QString(letter);
  }

  InstallationLine& Real(double value, int decimals, const char* what) {
    fields_ << DeckReal(value, decimals, QStringLiteral("the installation"), QString::fromLatin1(what));
    return *this;
  }
  InstallationLine& ItemReal(int item, int decimals, const char* column) { return Real(Item(item), decimals, column); }
  InstallationLine& Integer(int value) {
    fields_ << QString::number(value);
    return *this;
  }
  InstallationLine& Text(const char* text) {
    fields_ << QString::fromLatin1(text);
    return *this;
  }
  QString Line() const { return fields_.join(QLatin1Char(',')); }

 private:
  const QVariantList& general_;
  QStringList fields_;
};

bool CablesInAir(const InstallationDeckSource& source) { return source.installation == InstallationKind::CablesInAir; }

// Directly buried cables and cables in air have no box; BoxRecord then writes five zeros to keep
// the field count.
bool HasBox(InstallationKind kind) {
  return kind == InstallationKind::MultipleDuctbanks || kind == InstallationKind::BuriedDucts ||
         kind == InstallationKind::Backfill || kind == InstallationKind::Ductbank;
}

QString TimeStepRecord(const InstallationDeckSource& source) {
  InstallationLine line(*source.generalData);
  line.Text(source.installation == InstallationKind::DirectlyBuried && line.FlagIs(MigFlag, QLatin1Char('Y')) ? "1"
                                                                                                              : "0");
  // TRSTEP counts only for the engine that is not Oracle. With Oracle, transient option 1 takes
  // the step of the parameter set, and any other option gives the fixed 5.0.
  if (!source.oracleBackend)
    line.ItemReal(TrStep, 1, "TRSTEP");
  else if (deck::Integer(deck::Item(*source.generalData, TransientOption)) == 1)
    line.Real(source.transientStep, 1, "the transient time step");
  else
    line.Text("5.0");
  line.Text(deck::Number(deck::Item(*source.generalData, AutoRefCircuitFlag)) != 0.0 ? "1" : "0");
  return line.Line();
}

QString ConvergenceRecord(const InstallationDeckSource& source) {
  InstallationLine line(*source.generalData);
  line.Integer(source.deckStatus)
      .Integer(source.cableDesignCount)
      .ItemReal(TemTol, 1, "TEMTOL")
      .ItemReal(AmpTol, 2, "AMPTOL")
      .Integer(deck::Integer(deck::Item(*source.generalData, MaxNit)))
      .Text("1")
      .Text(source.installation == InstallationKind::MultipleDuctbanks ? "1" : "0")
      .Text("0");
  // The Oracle test must come first: WriteInstallationRecord leaves the duration at 0.0 for
  // Oracle, and the next test would turn that into 0.1.
  if (source.oracleBackend)
    line.Text("0.0");
  else if (source.shortCircuitDuration == 0.0)
    line.Text("0.1");
  else
    line.Real(source.shortCircuitDuration, 3, "the short-circuit duration");
  return line.Line();
}

// The arrangement group of cables in air that the engine takes from the configuration.
int InAirGroup(int configuration) {
  if (configuration <= 80) return 0;
  if (configuration <= 82) return 1;
  if (configuration <= 84) return 3;
  return 2;
}

QString AmbientRecord(const InstallationDeckSource& source) {
  const QVariantList& g = *source.generalData;
  InstallationLine line(g);
  const QVariantList inAir = deck::ListItem(g, InAirSettings);
  const bool air = CablesInAir(source);
  line.ItemReal(Ambient, 1, "AMBIENT");
  // Shading removes the intensity only; the absorption below is still written for shaded cables in
  // air.
  if (air && !line.FlagIs(Shaded, QLatin1Char('Y')))
    line.ItemReal(SunIntensity, 3, "SUNINTEN");
  else
    line.Text("0.0");
  if (air)
    line.ItemReal(SunAbsorption, 2, "SUNABSO");
  else
    line.Text("0.0");
  // With ISOT set to N the AMBAIR item is ignored and 999 takes its place.
  if (line.FlagIs(Isot, QLatin1Char('N')))
    line.Text("999");
  else
    line.Integer(deck::Integer(deck::Item(g, AmbAir)));
  if (air)
    line.Real(deck::Number(deck::Item(inAir, inair::Wind)), 2, "WIND")
        .Real(deck::Number(deck::Item(inAir, inair::WindLength)), 2, "WLENGTH")
        .Integer(InAirGroup(deck::Integer(deck::Item(inAir, inair::Configuration))));
  else
    line.Text("0.0").Text("0.0").Text("0");
  // This record ends with a comma after its seventh field, unlike the others built here.
  return line.Line() + QLatin1Char(',');
}

// The temperature at the outside of an insulated heat source's insulation.
double InsulatedHeatSourceTemperature(const QVariantList& g) {
  const double insulationRadius = deck::Number(deck::Item(g, HeatSourceInsulationDiameter)) / 2;
  const double sourceRadius = deck::Number(deck::Item(g, HeatDiameter)) / 2;
  const double insulation = deck::Number(deck::Item(g, HeatSourceInsulationResistivity)) / (2 * kHeatSourcePi) *
                            std::log(insulationRadius / sourceRadius);
  // The depth is measured in insulation radii. It must be at least 1, which means the source lies
  // wholly below the surface, or the square root below has a negative argument.
  const double u = deck::Number(deck::Item(g, YHeat)) / insulationRadius;
  const double soil = deck::Number(deck::Item(g, Rhos)) / (2 * kHeatSourcePi) * std::log(u + std::sqrt(u * u - 1));
  const double heat =
      (deck::Number(deck::Item(g, HeatTemp)) - deck::Number(deck::Item(g, Ambient))) / (soil + insulation);
  return deck::Number(deck::Item(g, HeatTemp)) - insulation * heat;
}

QString HeatSourceRecord(const InstallationDeckSource& source) {
  if (CablesInAir(source)) return QStringLiteral("0.0,0.0,0.0,0.0");
  const QVariantList& g = *source.generalData;
  InstallationLine line(g);
  line.ItemReal(XHeat, 7, "XLHEAT").ItemReal(YHeat, 7, "YLHEAT").ItemReal(HeatDiameter, 7, "DIAHEAT");
  // An insulated source is handed over as if its surface were the outside of the insulation, so
  // only the temperature changes here; the diameter written stays that of the source itself.
  if (deck::Integer(deck::Item(g, HeatSourceInsulated)) == 1)
    line.Real(InsulatedHeatSourceTemperature(g), 2, "the temperature outside the heat source's insulation");
  else
    line.ItemReal(HeatTemp, 2, "HEATEMP");
  return line.Line();
}

QString BoxRecord(const InstallationDeckSource& source) {
  if (!HasBox(source.installation)) return QStringLiteral("0.0,0.0,0.0,0.0,0.0");
  // The fit rewrites the box items of the general data, so it has to run before width, height and
  // position are read below.
  if (source.installation == InstallationKind::BuriedDucts) FitBoxAroundCables(*source.generalData);
  const QVariantList& g = *source.generalData;
  InstallationLine line(g);
  const double width = line.Item(BankWidth);
  const double height = line.Item(BankHeight);
  double x = line.Item(BankX);
  double y = line.Item(BankDepth);
  // Equal offsets on both sides, in both directions, mean that the stored position can be used as
  // it is. The comparison is exact, so the smallest difference selects the edge calculation.
  const bool centred = line.Item(OffsetX) == line.Item(OffsetX2) && line.Item(OffsetY) == line.Item(OffsetY2);
  if (source.hasDuctbank && !centred) {
    const BoxEdges edges = DuctbankBoxEdges(g);
    // The record wants the centre, while DuctbankBoxEdges gives the left and top edges: a left
    // edge of 2 and a width of 6 give x = 5.
    x = edges.left + width / 2;
    y = edges.top + height / 2;
  }
  line.Real(width, 7, "XB").Real(height, 7, "YB").Real(x, 7, "AXB").Real(y, 7, "ALB").Text("0.0");
  return line.Line();
}

QString SoilRecord(const InstallationDeckSource& source) {
  InstallationLine line(*source.generalData);
  line.Text("-2").Text("0").Text("0").Text("0").Text("0").ItemReal(Rhos, 3, "RHOS").ItemReal(Rhdx, 3, "RHDX");
  return line.Line();
}

QString BoxMaterialRecord(const InstallationDeckSource& source) {
  InstallationLine line(*source.generalData);
  line.Text("-2").Text("0").Text("0").Text("0").Text("0");
  // Buried ducts repeat the soil's RHOS for the box, while a backfill or duct bank has its own
  // RHOB. Multiple duct banks take the default zeros, although BoxRecord does write a box for
  // them.
  switch (source.installation) {
    case InstallationKind::BuriedDucts:
      line.ItemReal(Rhos, 3, "RHOS").ItemReal(Rbox, 3, "RBOX");
      break;
    case InstallationKind::Backfill:
    case InstallationKind::Ductbank:
      line.ItemReal(Rhob, 3, "RHOB").ItemReal(Rbox, 3, "RBOX");
      break;
    default:
      line.Text("0.0").Text("0.0");
  }
  return line.Line();
}

QString MoistureRecord(const InstallationDeckSource& source) {
  InstallationLine line(*source.generalData);
  line.Text("80").Text("20").Text("80").Text("20");
  // A stored moisture of zero counts as not given and is written as 50.
  if (line.Item(Moisture) == 0.0)
    line.Text("50");
  else
    line.ItemReal(Moisture, 2, "MOISTURE");
  return line.Line();
}

}  // namespace d4pc
}  // namespace

QString InstallationRecord(int recordType, const InstallationDeckSource& source) {
  using namespace d4pc;
  switch (recordType) {
    case 1:
      return QStringLiteral("1,0");
    case 2:
      return TimeStepRecord(source);
    case 3:
      return ConvergenceRecord(source);
    case 4:
      return AmbientRecord(source);
    case 5:
      return HeatSourceRecord(source);
    case 6:
      return BoxRecord(source);
    case 7:
      return SoilRecord(source);
    case 8:
      return BoxMaterialRecord(source);
    case 9:
      return MoistureRecord(source);
    case 10:
      return QStringLiteral("1.0");
    case 11:
      return QStringLiteral("0");
    default:
      // The empty string tells WriteInstallationRecord to write no line at all.
      return {};
  }
}

void TSimulation::WriteInstallationRecord(int recordType, int deckStatus) {
  InstallationDeckSource source;
  // This points at the live record, not at a copy, so the box fitted for buried ducts stays in the
  // execution record after the deck is written.
  source.generalData = &Record().GeneralData;
  source.installation = DeckInstallationKind();
  source.hasDuctbank = Record().HasDuctbank();
  source.oracleBackend = core::CurrentEngineKind() == core::EngineKind::Oracle;
  source.deckStatus = deckStatus;
  source.cableDesignCount = Record().CableDesignCount();
  source.shortCircuitDuration = source.oracleBackend ? 0.0 : Program->SettingsShortCircuitDuration();
  source.transientStep = TransientStep;
  const QString line = InstallationRecord(recordType, source);
  if (!line.isEmpty()) WriteDeckLine(DeckFileId::D4PC, line);
}

// BoxRecord fits the box by itself for buried ducts only and writes a backfill's box as stored, so
// a backfill needs this call before its record 6 is written.
void TSimulation::FitBackfillBox() { FitBoxAroundCables(Record().GeneralData); }

}  // namespace velcor::execution
