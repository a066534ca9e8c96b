/*
 * Turns one cable design into the comma-separated records 1 to 10 of the D3PC deck.
 * CableConstructionRecord picks a builder by record number; the builder reads the design's items,
 * mostly through ConstructionLine, and returns one line, or an empty list when the record does not
 * apply. Field order is fixed, so constants fill the slots that have no item. Records 7 to 9 hang
 * together: the arrangement kind written in 7 decides whether 8 and 9 exist, and for kinds 3 and 4
 * the wire count of 8 also decides whether 9 follows. WriteCableConstructionRecord fetches the
 * design and writes the result.
 */
#include "velcor/execution/cable_construction_records.h"

#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/core/cable_materials.h"
#include "velcor/core/number_format.h"
#include "velcor/execution/deck_file.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/deck_values.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {
namespace {
namespace d3pc {

using namespace design;

// Used for the equivalent sheath thickness in SheathRecord. Full pi differs by about 2 parts in a
// million, so a thickness of 0.1 would change by 2 units in its seventh written decimal if this
// were replaced.
constexpr double kConstructionPi = 3.1416;
constexpr int kStrapsTooShortMessage = 1444;

// Builds one record: every real goes through the refusal check.
class ConstructionLine {
 public:
  // The owner name is made once from id and title, so that a refusal raised for any real of the
  // record can name the cable.
  explicit ConstructionLine(const DesignDeckSource& source)
      : cable_(source.cable),
        owner_(CableOwnerName(deck::Text(deck::Item(source.cable, design::IdCab)),
                              deck::Text(deck::Item(source.cable, design::CabTitle)))) {}

  double Item(int item) const { return deck::Number(deck::Item(cable_, item)); }
  int Code(int item) const { return deck::Integer(deck::Item(cable_, item)); }

  // Returns the object so that a record reads as one chain in field order. A refused value throws
  // here, before Line() is reached, so no partial record goes out.
  ConstructionLine& Real(double value, int decimals, const QString& what) {
    fields_ << DeckReal(value, decimals, owner_, what);
    return *this;
  }
  ConstructionLine& ItemReal(int item, int decimals, const char* column) {
    return Real(Item(item), decimals, QString::fromLatin1(column));
  }
  ConstructionLine& Integer(int value) {
    fields_ << QString::number(value);
    return *this;
  }
  // Joined as it stands: a comma in the text would become an extra field. The builders below pass
  // fixed constants only.
  ConstructionLine& Text(const QString& text) {
    fields_ << text;
    return *this;
  }
  QStringList Line() const { return {fields_.join(QLatin1Char(','))}; }

 private:
  // A reference into the source, so the line must not outlive the DesignDeckSource it was built
  // from.
  const QVariantList& cable_;
  QString owner_;
  QStringList fields_;
};

QStringList TitleRecord(const DesignDeckSource& source) {
  const QString title = deck::Text(deck::Item(source.cable, CabTitle));
  // Blankness is judged on the trimmed title, but a title with content is written with its outer
  // spaces.
  return {title.trimmed().isEmpty() ? QStringLiteral("untitled cable") : title};
}

QStringList CommentsRecord(const DesignDeckSource& source) {
  // A line break (comments typed here end lines with LF) would split the
  // record and shift every later record of the file for the engine; it
  // goes in as a space, so the words on either side stay apart.
  const QString comments = OneLineRecord(deck::Text(deck::Item(source.cable, Comments)));
  return {comments.trimmed().isEmpty() ? QStringLiteral(" ") : comments};
}

QStringList ConductorRecord(const DesignDeckSource& source) {
  ConstructionLine line(source);
  double spacing = line.Item(ConSpac);
  // Pipe-type cables send a core diameter in the spacing slot. The tests run from the outermost
  // layer inwards and the first layer present wins, so their order matters.
  if (source.IsPipeType()) {
    // The diameter over the core's outermost layer.
    if (line.Code(SkidCon) != 0)
      spacing = line.Item(SkiNeuDi);
    else if (line.Code(TapInPip) != 0)
      spacing = line.Item(TapBind);
    else if (line.Code(InsuShi) != 0)
      spacing = line.Item(InsHiDi);
    else
      spacing = line.Item(InsuDia);
  }
  const bool peripheralStrands = line.Code(CondCon) == 10;
  line.Integer(line.Code(NumbCon))
      .ItemReal(ConArea, 8, "CONAREA")
      .ItemReal(ConDiam, 7, "CONDIAM")
      .ItemReal(ConShDi, 7, "CONSHDI")
      .Real(spacing, 7, QStringLiteral("the conductor spacing"))
      .ItemReal(ConInDi, 7, "CONINDI")
      .ItemReal(ConEqDi, 7, "CONEQDI")
      .Text(QStringLiteral("0.0"))
      .ItemReal(RadCirc, 7, "RADCIRC");
  // Both branches add exactly two fields; the pair of ones keeps the closing 0.05 in its place
  // when the conductor has no peripheral strands.
  if (peripheralStrands)
    line.Integer(line.Code(NSegments)).ItemReal(BRatio, 1, "BRATIO");
  else
    line.Text(QStringLiteral("1")).Text(QStringLiteral("1"));
  line.Text(QStringLiteral("0.05"));
  return line.Line();
}

QStringList InsulationRecord(const DesignDeckSource& source) {
  ConstructionLine line(source);
  const int screens = line.Code(InsuShi);
  const bool sector = line.Code(CondCon) == 6;
  const bool threeCore = line.Code(NumbCon) == 3;
  double insulation = 0.0;
  double screen = 0.0;
  // Three cores outside a pipe get their diameters from the core spacing. For sector conductors
  // the insulation diameter stays 0, and the screen is INSHIDI alone.
  if (threeCore && !source.IsPipeType()) {
    screen = line.Item(InsHiDi);
    if (!sector) {
      if (screens > 1) {
        // The sheath and wire thicknesses count only when their own flags are 1, so values left in
        // the items of a switched-off layer do not shrink the room between conductors.
        const double sheath = line.Code(SlcShTh) == 1 ? line.Item(SheThic) : 0.0;
        const double wire = line.Code(SlcConc) == 1 ? line.Item(SkNeWiDi) : 0.0;
        const double m = line.Item(ConSpac) - line.Item(ConShDi) - 2 * sheath - 2 * wire;
        // Works out to 4 x INSSHTH - m - 2 x MESHITH. With spacing 30, shield diameter 20 and
        // sheath 1, m is 8; INSSHTH 4 and MESHITH 0.1 give y = 7.8, so insulation 27.8 and screen
        // 28.0.
        const double y = m - 2 * (m - 2 * line.Item(InsShTh)) - 2 * line.Item(MeShiTh);
        insulation = line.Item(ConShDi) + y;
        screen = insulation + 2 * line.Item(MeShiTh);
      } else {
        insulation = line.Item(ConSpac);
      }
    }
    // An INSHIDI of 0 counts as not given. The branch for more than one screen has already
    // replaced it with a computed value.
    if (screen == 0.0) screen = insulation;
  } else {
    insulation = line.Item(InsuDia);
    screen = screens != 0 ? line.Item(InsHiDi) : line.Item(InsuDia);
  }
  double thickness = line.Item(InsThic);
  // With one screen the thickness is what the spacing leaves beside the conductor: spacing 30 and
  // shield diameter 22 give 8. Without a shield diameter the bare conductor diameter is subtracted
  // instead.
  if (threeCore && screens == 1 && !sector)
    thickness = line.Item(ConSpac) - (line.Item(ConShDi) != 0.0 ? line.Item(ConShDi) : line.Item(ConDiam));

  line.ItemReal(Voltage, 1, "VOLTAGE")
      .Real(insulation, 7, QStringLiteral("the insulation diameter"))
      .Real(screen, 7, QStringLiteral("the insulation screen diameter"))
      .Real(thickness, 7, QStringLiteral("the insulation thickness"));
  const double circle = 2 * line.Item(RadCirc);
  // Either branch writes three fields, so the record has seven in both cases; with one screen or
  // none, the MESHITH slot holds 0.0.
  if (screens > 1) {
    const double cores =
        sector ? circle + line.Item(InsThic) + 2 * line.Item(MeShiTh) : circle + 2 * line.Item(InsShTh);
    line.ItemReal(InsShTh, 7, "INSSHTH")
        .ItemReal(MeShiTh, 7, "MESHITH")
        .Real(cores, 7, QStringLiteral("the core diameter"));
  } else {
    const double cores = screens == 1 ? circle + 2 * line.Item(CInsShTh) : circle + line.Item(InsThic);
    line.ItemReal(CInsShTh, 7, "CINSSHTH")
        .Text(QStringLiteral("0.0"))
        .Real(cores, 7, QStringLiteral("the core diameter"));
  }
  return line.Line();
}

QStringList SheathRecord(const DesignDeckSource& source) {
  ConstructionLine line(source);
  const int form = line.Code(Corrug);
  double diameter = 0.0;
  double thickness = line.Item(SheThic);
  if (form == 1) {
    diameter = line.Item(SheathDi);
  } else if (form == 3) {
    diameter = line.Item(DOvlcShld);
    const int material = line.Code(SheaMat);
    // Divides out five degrees' worth of the material's temperature rise: with a coefficient of
    // 0.004 the divisor is 1.02, so 1.02 becomes 1.0.
    const double resistance = line.Item(DcResis) / (1 + 5 * core::MaterialTemperatureCoefficient(material));
    // Solves the resistance of a thin ring, resistivity / (pi x diameter x thickness), for the
    // thickness. A zero resistance or diameter makes this infinite, which is why the field's
    // refusal text names both source columns.
    thickness = core::MaterialResistivity(material) / (resistance * line.Item(DOvlcShld) * kConstructionPi);
  } else {
    // The engine takes this as the external diameter and subtracts the
    // thickness for the mean diameter, which for a corrugated sheath is
    // SHINRAD + SHOUTRAD.
    diameter = line.Item(ShInRad) + line.Item(ShOutRad) + line.Item(SheThic);
  }
  // A tape width of exactly -1 is a marker, not a size. The lay length is then sent as 0, while
  // the width itself still goes out as -1.
  const double layLength = line.Item(TapBinWi) == -1.0 ? 0.0 : line.Item(LayLeng);
  line.Real(diameter, 7, QStringLiteral("the sheath diameter"))
      .Real(thickness, 7,
            form == 3 ? QStringLiteral("the equivalent sheath thickness (DCRESIS, DOVLCSHLD)")
                      : QStringLiteral("SHETHIC"))
      .ItemReal(TapBind, 7, "TAPBIND")
      .ItemReal(TapBinTh, 7, "TAPBINTH")
      .ItemReal(TapBinWi, 7, "TAPBINWI")
      .Real(layLength, 7, QStringLiteral("LAYLENG"))
      .Integer(line.Code(TapeNum))
      .Text(QStringLiteral("0.0"))
      .Text(QStringLiteral("0.0"));
  return line.Line();
}

QStringList CoveringsRecord(const DesignDeckSource& source) {
  ConstructionLine line(source);
  double jacket = line.Item(JackThi);
  // Only a jacket over a sheath of form 2 is converted. The sheath items are radii, so they are
  // doubled to diameters for the call.
  if (line.Code(JackMat) != 0 && line.Code(Corrug) == 2)
    jacket = core::CorrugatedSheathJacketThickness(jacket, 2 * line.Item(ShOutRad), 2 * line.Item(ShInRad),
                                                   line.Item(SheThic));
  line.ItemReal(JackDia, 7, "JACKDIA")
      .Real(jacket, 7, QStringLiteral("the jacket thickness"))
      .ItemReal(ArmBedTh, 7, "ARMBEDTH")
      .ItemReal(ArmSerTh, 7, "ARMSERTH");
  return line.Line();
}

// Short-circuit designs tell this from the cable's own two flags; other designs tell it from the
// bonding code of their specific data, 10 or 11.
bool IsSlType(const DesignDeckSource& source) {
  if (source.shortCircuit)
    return deck::Integer(deck::Item(source.cable, SlcShTh)) == 1 ||
           deck::Integer(deck::Item(source.cable, SlcConc)) == 1;
  const int bonding = deck::Integer(deck::Item(source.specific, specific::Bonding));
  return bonding == 10 || bonding == 11;
}

QStringList WiresRecord(const DesignDeckSource& source) {
  // Arrangements above 4 have no concentric wires, so the record is left out altogether rather
  // than written with zeros.
  if (ArmourArrangementOf(source.cable).kind > 4) return {};
  ConstructionLine line(source);
  bool strapsGiveNone = false;
  const int count = ConcentricWireCount(source, &strapsGiveNone);
  // The warning does not stop the record: it is still written, with the count of 1 put in place of
  // 0. HasArmourRecord asks for the same count without the flag, so the message is not repeated
  // there.
  if (strapsGiveNone)
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                      kStrapsTooShortMessage);
  line.Real(IsSlType(source) ? line.Item(ConSpac) : line.Item(SkiNeuDi), 7,
            QStringLiteral("the diameter under the wires"))
      .ItemReal(SkNeWiDi, 7, "SKNEWIDI")
      .ItemReal(SkNeWiLe, 7, "SKNEWILE")
      .Integer(count);
  return line.Line();
}

QStringList ArmourRecord(const DesignDeckSource& source) {
  if (!HasArmourRecord(source)) return {};
  ConstructionLine line(source);
  // Tape armour takes three fields and wire armour four. Both end with ARMWIRNU, which therefore
  // also serves as the count for tapes.
  if (ArmourArrangementOf(source.cable).tapeArmour)
    line.ItemReal(TapArmDi, 7, "TAPARMDI").ItemReal(TapArmAr, 7, "TAPARMAR").Integer(line.Code(ArmWirNu));
  else
    line.ItemReal(WiArmDia, 7, "WIARMDIA")
        .ItemReal(ArmWirDi, 7, "ARMWIRDI")
        .ItemReal(ArmWirLe, 7, "ARMWIRLE")
        .Integer(line.Code(ArmWirNu));
  return line.Line();
}

QStringList DiametersRecord(const DesignDeckSource& source) {
  ConstructionLine line(source);
  const bool pipeType = source.IsPipeType();
  double overall = line.Item(OverDiam);
  double inside = 0.0;
  double outside = 0.0;
  // A short-circuit design takes duct sizes from the cable record, and only for pipe types; other
  // cables keep OVERDIAM and zero duct diameters.
  if (source.shortCircuit) {
    if (pipeType) {
      overall =
          line.Code(ShCctPipeCoatingMaterial) != 0 ? line.Item(ShCctOverallDuctDiam) : line.Item(ShCctOutsideDuctDiam);
      inside = line.Item(ShCctInsideDuctDiam);
      outside = line.Item(ShCctOutsideDuctDiam);
    }
  } else {
    if (pipeType)
      overall = deck::Integer(deck::Item(source.specific, specific::JackMat)) != 0
                    ? deck::Number(deck::Item(source.specific, specific::OverallDiameter))
                    : deck::Number(deck::Item(source.specific, specific::DuctOutsideDiameter));
    // The duct sizes have three possible homes, tried in this order: the source itself for
    // multiple duct banks, the general data for a standard bank, and the design's specific data
    // for the rest.
    if (source.installation == InstallationKind::MultipleDuctbanks) {
      inside = source.ductInsideDiameter;
      outside = source.ductOutsideDiameter;
    } else if (source.InStandardDuctbank()) {
      inside = deck::Number(deck::Item(source.generalData, general::DuctInsideDiameter));
      outside = deck::Number(deck::Item(source.generalData, general::DuctOutsideDiameter));
    } else {
      inside = deck::Number(deck::Item(source.specific, specific::DuctInsideDiameter));
      outside = deck::Number(deck::Item(source.specific, specific::DuctOutsideDiameter));
    }
  }
  line.Real(overall, 7, QStringLiteral("the overall diameter"))
      .Real(inside, 7, QStringLiteral("the inside duct diameter"))
      .Real(outside, 7, QStringLiteral("the outside duct diameter"));
  return line.Line();
}

}  // namespace d3pc
}  // namespace

int ConcentricWireCount(const DesignDeckSource& source, bool* strapsGiveNone) {
  using namespace d3pc;
  // Cleared before any return or throw, so the caller never reads a stale flag.
  if (strapsGiveNone) *strapsGiveNone = false;
  const QVariantList& cable = source.cable;
  if (deck::Integer(deck::Item(cable, SkidCon)) == 0 || deck::Integer(deck::Item(cable, SknRoundWi)) != 2)
    return deck::Integer(deck::Item(cable, SkNeWiNu));
  const double width = deck::Number(deck::Item(cable, SkNeWiDi));
  // The straps' total width is expressed as a number of wires: 10 straps with SKNSTRAPLG 0.5 and
  // SKNEWIDI 0.2 make 25. A zero SKNEWIDI gives infinity or NaN, refused below before it is turned
  // into text.
  const double equivalent =
      deck::Integer(deck::Item(cable, SkNeWiNu)) * deck::Number(deck::Item(cable, SknStrapLg)) / width;
  if (!std::isfinite(equivalent))
    throw DeckRefused(
        QStringLiteral("The engine input deck was not written: the flat straps of %1 have the width "
                       "SKNEWIDI %2, which gives no number of wires. Please check the data for the "
                       "concentric neutral.")
            .arg(CableOwnerName(deck::Text(deck::Item(cable, IdCab)), deck::Text(deck::Item(cable, CabTitle))),
                 core::FormatNumber(width, 7)));
  // Rounded by adding a half, written with three decimals, cut at the point.
  const QString rounded = QString::number(equivalent + 0.5, 'f', 3);
  const int count = rounded.left(rounded.indexOf(QLatin1Char('.'))).toInt();
  if (count != 0) return count;
  // For example 5 x 0.03 / 0.4 = 0.375 becomes 0.875 and is cut to 0, so 1 is returned and the
  // flag set.
  if (strapsGiveNone) *strapsGiveNone = true;
  return 1;
}

bool HasArmourRecord(const DesignDeckSource& source) {
  const ArmourArrangement armour = ArmourArrangementOf(source.cable);
  if (armour.kind == 5 || armour.kind == 6) return true;
  // Must use the same count as record 8, because the two records have to agree. It can therefore
  // throw DeckRefused as well.
  if (armour.kind == 3 || armour.kind == 4) return ConcentricWireCount(source) >= 1;
  return false;
}

bool EngineSeesArmour(const DesignDeckSource& source) {
  using namespace d3pc;
  const int kind = ArmourArrangementOf(source.cable).kind;
  // Kind 4 counts as armoured even when a wire count of 0 suppresses its armour record; kind 3
  // needs both the record and a positive armour wire count.
  if (kind == 4 || kind == 5 || kind == 6) return true;
  return kind == 3 && HasArmourRecord(source) && deck::Integer(deck::Item(source.cable, ArmWirNu)) > 0;
}

QStringList CableConstructionRecord(int recordType, const DesignDeckSource& source) {
  using namespace d3pc;
  switch (recordType) {
    case 1:
      return TitleRecord(source);
    case 2:
      return CommentsRecord(source);
    case 3:
      return ConductorRecord(source);
    case 4:
      return InsulationRecord(source);
    case 5:
      return SheathRecord(source);
    case 6:
      return CoveringsRecord(source);
    case 7:
      return {QString::number(ArmourArrangementOf(source.cable).kind)};
    case 8:
      return WiresRecord(source);
    case 9:
      return ArmourRecord(source);
    case 10:
      return DiametersRecord(source);
    default:
      // An unknown record number yields no line, just like a record that does not apply.
      return {};
  }
}

void TSimulation::WriteCableConstructionRecord(int recordType, int designIndex, bool shortCircuit, int specificIndex) {
  // The record is complete before the first write, so a refusal leaves the deck without any part
  // of it.
  const QStringList lines =
      CableConstructionRecord(recordType, DeckDesign(designIndex, shortCircuit, false, specificIndex));
  for (const QString& line : lines) WriteDeckLine(DeckFileId::D3PC, line);
}

}  // namespace velcor::execution
