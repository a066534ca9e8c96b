// The property lines of the legend: while the material window edits a layer
// property, each layer shows its physical properties under its name, every
// property name a clickable part. Outside property editing the same lines
// run without drawing, to count their missing values.

#include "platform/ui/paint_surface.h"
#include "platform/ui/string_table.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::drawing {
namespace {

// Builds and draws the rows of physical properties below a layer name. DrawPropertyLine picks the
// values and wording by layer key, and DrawPropertyParts splits each text into clickable names and
// plain values, storing a rectangle per name for HitTestPropertyText. Values come from the layer
// entry where it is complete, otherwise from CableRecord. With CountOnly set the same branches run
// without output, so that the MarkMissingValue calls still happen. GetResistivityText stands
// apart: it formats the resistivity text that DrawMaterialText appends to custom materials.
constexpr int kInchUnit = 1105;
constexpr int kOwnDielectric = 0;  // DIELEC 0 or above: the program's constants
constexpr int kOwnSkinEffect = -1;  // CONLOS -1: AKS and AKP given

}  // namespace

// Returns an empty string for a key without resistivity data, which the caller takes as nothing to
// draw. The stored number is printed unscaled before the fixed exponent: 1.7241 and 0.00393 for
// COND give " RHC=1.7241 * E-08, ALFAC=0.00393".
QString TGraphicCable::GetResistivityText(const QString& key) const {
  // Narrowing to float first means the printed digits are those of the single-precision value.
  auto value = [this](RealItem item) { return static_cast<double>(static_cast<float>(Read(CableRecord, item))); };
  auto pair = [&](const char* format, RealItem first, RealItem second) {
    return QStringLiteral(" ") + QString::asprintf(format, value(first), value(second));
  };
  auto single = [&](const char* format, RealItem item) {
    return QStringLiteral(" ") + QString::asprintf(format, value(item));
  };
  if (key == QLatin1String("COND")) return pair("RHC=%6.4f * E-08, ALFAC=%7.5f", design::Rhc, design::Alfac);
  if (key == QLatin1String("1\\INSU") || key == QLatin1String("3\\INSU")) return single("RHI=%4.2f * E-08", design::Rhi);
  if (key == QLatin1String("SLCSHTH") || key == QLatin1String("SHEAMAT")) {
    return pair("RHS=%6.4f * E-08, ALFAS=%7.5f", design::Rhs, design::Alfas);
  }
  if (key == QLatin1String("TAPINPIP")) return pair("RHT=%6.4f * E-08, ALFAT=%7.5f", design::Rht, design::Alfat);
  if (key == QLatin1String("OVERSHEATH")) return single("RHO=%4.2f * E-08", design::Rho);
  if (key == QLatin1String("SLCCONC") || key == QLatin1String("SKIDCON")) {
    return pair("RHK=%6.4f * E-08, ALFAK=%7.5f", design::Rhk, design::Alfak);
  }
  if (key == QLatin1String("ARMBED")) return single("RHB=%4.2f * E-08", design::Rhb);
  if (key == QLatin1String("ARMSERV")) return single("RHAS=%4.2f * E-08", design::Rhas);
  if (key.startsWith(QLatin1String("ARMREIN_"))) return pair("RHA=%6.4f * E-08, ALFAA=%7.5f", design::Rha, design::Alfaa);
  if (key == QLatin1String("JACKMAT")) return single("RHJ=%4.2f * E-08", design::Rhj);
  return QString();
}

// Each part that contains "=" takes the next entry of propertyKeys, so the keys must stand in the
// same order as the names in the text. "AME=1, AMT=2" becomes the name "AME" with the plain text
// "=1, ", then "AMT" with "=2".
void TGraphicCable::DrawPropertyParts(int x, int y, const QStringList& propertyKeys, const QString& layerKey,
                                      QString text) {
  // Leaving here keeps a counting pass from drawing and from adding click rectangles.
  if (CountOnly) return;
  const bool insulationSelected =
      SelectedLayer == QLatin1String("1\\INSU") || SelectedLayer == QLatin1String("3\\INSU");
  int named = 0;
  while (!text.isEmpty()) {
    const int comma = text.indexOf(QLatin1String(", "));
    // The part keeps its trailing comma and space, so they are drawn and measured with the value.
    const QString part = comma >= 0 ? text.left(comma + 2) : text;
    const int equals = part.indexOf(QLatin1Char('='));
    if (equals >= 0) {
      // QStringList::value gives an empty key when the list is too short, instead of failing.
      const QString propertyKey = propertyKeys.value(named++);
      const QString name = part.left(equals);
      SetEditableFont();
      // The two temperature limits are stored under their own layer key but belong to the
      // insulation selection, so they light up when either insulation key is selected. Highlight
      // must follow SetEditableFont, which sets the colour itself.
      Highlight(SelectedProperty == propertyKey &&
                (SelectedLayer == layerKey || (insulationSelected && layerKey == QLatin1String("EMERGENCIES_TEMP"))));
      Canvas->TextOut(x, y, name);
      const int right = x + Canvas->TextWidth(name);
      AddPropertyTextRect(layerKey, propertyKey, x, y, right, y + Canvas->TextHeight(name));
      x = right;
      const QString rest = part.mid(equals);
      SetNormalFont();
      // The tape lay descriptions of ARMREIN_T end in a bare "=". It makes the whole description a
      // clickable name, and the sign itself is not drawn.
      if (rest != QLatin1String("=")) {
        Canvas->TextOut(x, y, rest);
        x += Canvas->TextWidth(rest);
      }
    } else {
      SetNormalFont();
      Canvas->TextOut(x, y, part);
      x += Canvas->TextWidth(part);
    }
    const int nextComma = text.indexOf(QLatin1Char(','));
    text = nextComma >= 0 ? text.mid(nextComma + 2) : QString();
  }
}

// The rows hang below the name rectangle held in the line record, so DrawMaterialText must have
// stored it before they are drawn. Keys without a branch, such as OVERALL, produce no rows.
void TGraphicCable::DrawPropertyLine(QVariantList& line) {
  const QString key = Read(line, legend_line::Key);
  const int x = Read(line, legend_line::LayerNameRect);
  const int y = Read(line, legend_line::LayerNameRect + legend_line::RectBottom) + 2;
  SetNormalFont();
  const int th = Canvas->TextHeight(QStringLiteral("X"));
  const int row2 = y + th + 2;
  const int row3 = row2 + th + 2;

  const int layer = FindLayer(key);
  const QVariantList entry = layer >= 0 ? LayerList[layer].toList() : QVariantList();
  // A value of the layer entry when the layer has one, else of the record.
  auto value = [&](RealItem entryItem, RealItem recordItem) {
    // An absent layer leaves the entry empty, and a short one lacks the later fields; both fall
    // back to the cable record.
    return entry.size() >= cable_layer::kSize ? Read(entry, entryItem) : Read(CableRecord, recordItem);
  };
  const bool metric = core::IsMetricUnits();
  const QString unit = metric ? QStringLiteral("mm") : platform::ui::StringTable::Text(kInchUnit);
  // Lengths are kept in metres: 0.0025 shows as 2.5 in mm, or as 0.09843 in inches, where five
  // decimals are needed for similar precision.
  auto length = [&](double metres) { return core::FormatNumber(metres * (metric ? 1000 : 39.37008), metric ? 2 : 5); };
  auto number = [](double v, int decimals) { return core::FormatNumber(v, decimals); };
  auto parts = [&](int px, int py, QStringList keys, const QString& text) { DrawPropertyParts(px, py, keys, key, text); };
  // The row is a parameter because wire armour has one row above this text and tape armour has
  // two.
  auto permeability = [&](int py) {
    if (Read(CableRecord, design::Permeab) != 0) {
      parts(x, py, {"AME", "AMT", "GAMMA"},
            QStringLiteral("AME=%1, AMT=%2, GAMMA=%3")
                .arg(number(Read(CableRecord, design::Ame), 2), number(Read(CableRecord, design::Amt), 2),
                     number(Read(CableRecord, design::Gamma), 4)));
    } else {
      parts(x, py, {"PERMEABILITY"}, QStringLiteral("Permeability=Program selects"));
    }
  };

  if (key == QLatin1String("COND")) {
    const QString prefix = Read(CableRecord, design::DryImpr) == 1 ? QStringLiteral("Cable dried, ")
                                                                   : QStringLiteral("Cable not dried, ");
    // This text bypasses DrawPropertyParts, so it needs its own CountOnly test.
    if (!CountOnly) Canvas->TextOut(x, y, prefix);
    const int after = x + Canvas->TextWidth(prefix);
    // Other ConLos values leave the skin effect to the program, and a single clickable name stands
    // in for the two factors.
    if (Read(CableRecord, design::ConLos) == kOwnSkinEffect) {
      parts(after, y, {"AKS", "AKP"},
            QStringLiteral("AKS=%1, AKP=%2")
                .arg(number(Read(CableRecord, design::Aks), 2), number(Read(CableRecord, design::Akp), 2)));
    } else {
      parts(after, y, {"SKIN"}, QStringLiteral("Skin=Program selects"));
    }
  } else if (key == QLatin1String("1\\INSU") || key == QLatin1String("3\\INSU")) {
    const int dielectric = Read(CableRecord, design::Dielec);
    const QString tanDelta = number(Read(CableRecord, design::CosPhi), 4);
    const QString epsilon = number(Read(CableRecord, design::Epsiln), 2);
    // Zero and above means program constants, -3 shows both values, -2 just EPSILN, and the
    // remaining negative codes just TANDELTA.
    if (dielectric >= kOwnDielectric) {
      parts(x, y, {"DIELECTRIC_LOSS"}, QStringLiteral("Dielectric loss=Program selects"));
    } else if (dielectric == -3) {
      parts(x, y, {"TANDELTA", "EPSILN"}, QStringLiteral("TANDELTA=%1, EPSILN=%2").arg(tanDelta, epsilon));
    } else if (dielectric == -2) {
      parts(x, y, {"EPSILN"}, QStringLiteral("EPSILN=") + epsilon);
    } else {
      parts(x, y, {"TANDELTA"}, QStringLiteral("TANDELTA=") + tanDelta);
    }
  } else if (key == QLatin1String("SHEAMAT") && Read(CableRecord, design::Corrug) == 2) {
    parts(x, y, {"TH_CORRUG", "INNER RADIUS", "OUTER RADIUS"},
          QStringLiteral("Th. corrug.=%1, Inner radius=%2, Outer radius=%3 %4")
              .arg(length(Read(CableRecord, design::SheThic)),
                   length(value(cable_layer::SheathInnerRadius, design::ShInRad)),
                   length(value(cable_layer::SheathOuterRadius, design::ShOutRad)), unit));
  } else if (key == QLatin1String("SHEAMAT") && Read(CableRecord, design::Corrug) == 3) {
    parts(x, y, {"CORRUG_HEIGHT", "ACC_FACTOR"},
          QStringLiteral("Corr. height=%1 %2, Accumulation factor=%3")
              .arg(length(value(cable_layer::CorrugationHeight, design::CorrugHgt)), unit,
                   number(value(cable_layer::AccumulationFactor, design::AccFactor), 2)));
    // This second row is why DrawLegendLine reserves an extra half row after a sheath with Corrug
    // 3.
    parts(x, row2, {"TAPE_OVERLAP", "TAPE_WIDTH", "TAPE_TH"},
          QStringLiteral("TAPE: overlap=%1, width=%2, thickness=%3 %4")
              .arg(length(value(cable_layer::TapeOverlap, design::TapOverlap)),
                   length(value(cable_layer::TapeWidth, design::TapWidth)),
                   length(value(cable_layer::TapeThickness, design::TapTh)), unit));
  } else if (key == QLatin1String("TAPINPIP")) {
    parts(x, y, {"WIDTH", "LENGTH_OF_LAY"},
          QStringLiteral("Width=%1, Length of lay=%2 %3")
              .arg(length(value(cable_layer::Width, design::TapBinWi)),
                   length(value(cable_layer::LayLength, design::LayLeng)), unit));
  } else if (key == QLatin1String("SLCCONC") || key == QLatin1String("SKIDCON")) {
    const double lay = value(cable_layer::LayLength, design::SkNeWiLe);
    // Straps have a length of their own to show, while other wires need the length of lay alone.
    // The checks below get the raw numbers, not the formatted text, and run in a counting pass
    // too.
    if (Read(CableRecord, design::SknRoundWi) != kFlatStraps) {
      const QString text = QStringLiteral("Length of lay=%1 %2").arg(length(lay), unit);
      parts(x, y, {"LENGTH_OF_LAY"}, text);
      MarkMissingValue(x, y, QStringLiteral("SKIDCON_LENGTH_OF_LAY"), text, lay, 0, 0);
    } else {
      const double straps = value(cable_layer::Width, design::SknStrapLg);
      const QString text =
          QStringLiteral("Straps length=%1, Length of lay=%2 %3").arg(length(straps), length(lay), unit);
      parts(x, y, {"STRAPS_LENGTH", "LENGTH_OF_LAY"}, text);
      MarkMissingValue(x, y, QStringLiteral("SKIDCON_STRAP_LENGTH"), text, straps, 0, 0);
      MarkMissingValue(x, y, QStringLiteral("SKIDCON_LENGTH_OF_LAY"), text, lay, 0, 0);
    }
  } else if (key == QLatin1String("ARMREIN_T")) {
    // The area is kept in square metres: 0.0001 shows as 100 mm2 or 0.155 inch2.
    const double area = value(cable_layer::TapeArea, design::TapArmAr);
    const QString text =
        metric ? QStringLiteral("Cross sect. area=%1 mm2").arg(number(area * 1000000, 3))
               : QStringLiteral("Cross sect. area=%1 inch2").arg(number(area * 1550.0031, 4));
    parts(x, y, {"CROSS_AREA"}, text);
    MarkMissingValue(x, y, QStringLiteral("CROSSAREA"), text, area, 0, 0);
    static const char* const kLays[] = {"Tapes with very long lay=", "Tapes wound at approx. 54 deg.=",
                                        "Tapes with very short lay=", "Two or more layers in contact each other="};
    // For tape armour this field holds a code from 0 to 3 that selects a lay description, not a
    // number of wires.
    const int lay = entry.size() >= cable_layer::kSize ? Read(entry, cable_layer::TapeWireCount)
                                                       : Read(CableRecord, design::ArmWirNu);
    // The range test guards the array index. An unlisted code leaves the second row blank, and the
    // permeability stays on the third.
    if (lay >= 0 && lay <= 3) parts(x, row2, {"TAPES"}, QString::fromLatin1(kLays[lay]));
    permeability(row3);
  } else if (key == QLatin1String("ARMREIN_W")) {
    const double lay = value(cable_layer::LayLength, design::ArmWirLe);
    const QString text = QStringLiteral("Length of lay=%1 %2").arg(length(lay), unit);
    parts(x, y, {"LENGTH_OF_LAY"}, text);
    MarkMissingValue(x, y, QStringLiteral("ARMREIN_W_LENGTH_OF_LAY"), text, lay, 0, 0);
    permeability(row2);
  } else if (key == QLatin1String("EMERGENCIES_TEMP")) {
    const QString degrees = QStringLiteral("deg.");
    // Both temperature texts start at MaxTempTextPos, which DrawVoltageAreaText sets, so the
    // voltage line has to be drawn first. The steady-state text sits one text height plus 5 pixels
    // above the transient one.
    DrawPropertyParts(MaxTempTextPos.x(), MaxTempTextPos.y() - th - 5, {"SS_TEMP"}, key,
                      QStringLiteral("Max. Steady-State Cond. Temp.=%1 %2")
                          .arg(Read(CableRecord, design::SsTemp))
                          .arg(degrees));
    DrawPropertyParts(MaxTempTextPos.x(), MaxTempTextPos.y(), {"TR_TEMP"}, key,
                      QStringLiteral("Max. Transient Cond. Temp.=%1 %2").arg(Read(CableRecord, design::TrTemp)).arg(degrees));
  }
}

}  // namespace velcor::drawing
