// The legend beside the cable picture: a bullet and a leader per layer, the
// layer name and material from DETAILS, the voltage and conductor-area line
// at the foot of the drawing, and the loss and temperature texts of results
// mode.

#include <stdexcept>

#include "platform/ui/paint_surface.h"
#include "platform/ui/string_table.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/graphic_cable_legend_parts.h"

namespace velcor::drawing {
namespace {

using platform::ui::StringTable;

// Draws the legend line by line, each call to DrawLegendLine using the row in LegendRowY and
// moving it on for the next. A normal layer gets a leader from the picture, a bullet, its name and
// material, and then either dimensions or results. Text rectangles are written into a copy of the
// line record, which is stored back into LegendLines so that the hit tests can find them. VOLTAGE
// and CONDAREA share one row at the foot of the drawing, and that row also fixes where the
// temperature limits go.
constexpr int kNotInstalled = 99;  // INSTALL of a record without a cable
constexpr int kCustomText = 1185;
constexpr int kVoltageLabel = 1211;
constexpr int kAreaLabel = 1212;
constexpr int kInchText = 1105;
// Converts the stored square metres; 0.0005 becomes 0.775.
constexpr double kSquareInchesPerSquareMetre = 1550.0031;
// Turns a loss per metre into a loss per 1000 feet: 5 becomes about 1524.
constexpr double kImperialLossFactor = 304.79999024640031;  // 1000 / 3.28084

// Wire and tape armour count as one layer, so selecting ARMREIN_W also highlights an ARMREIN_T
// line.
bool SameLayer(const QString& a, const QString& b) {
  auto group = [](const QString& key) { return key.startsWith(QLatin1String("ARMREIN_")) ? QString("ARMREIN") : key; };
  return group(a) == group(b);
}

int RectItem(const QVariantList& line, IntegerItem first, int offset) { return Read(line, IntegerItem{first + offset}); }

}  // namespace

void TGraphicCable::SetNormalFont() {
  Canvas->Font().size = 8;
  Canvas->Font().color = GetColour(CableColour::LegendTextColour);
  Canvas->Font().style = Scale > 20 ? platform::ui::FontBold : platform::ui::FontRegular;
}

// At a scale of 20 or less the underline and special colour are dropped, and editable text looks
// like the rest.
void TGraphicCable::SetEditableFont() {
  if (Scale <= 20) {
    SetNormalFont();
    return;
  }
  Canvas->Font().size = 8;
  Canvas->Font().style = platform::ui::FontBold | platform::ui::FontUnderline;
  Canvas->Font().color = GetColour(CableColour::EditableTextColour);
}

// Call this after a font setter, since both setters overwrite the colour. Passing false leaves the
// colour as it is.
void TGraphicCable::Highlight(bool on) {
  if (on) Canvas->Font().color = GetColour(CableColour::HighlightColour);
}

// The key is put in upper case before the lookup, and the pipe-type flag goes with it. A missing
// text source is a programming error here, so it throws instead of drawing an empty legend.
QString TGraphicCable::GetDetailText(const QString& key) const {
  if (!DetailSource) throw std::logic_error("cable painter: legend drawn without the DETAILS texts");
  return DetailSource->DetailText(key.toUpper(), IsPipeType());
}

void TGraphicCable::DrawLegendLine(int index) {
  QVariantList line = LegendLines[index].toList();
  const QString key = Read(line, legend_line::Key);
  // Keeps the row as it was before this line advances it; DrawMaterialText places the name from
  // this value.
  LegendTop0 = LegendRowY;
  // The conductor area has no turn of its own because DrawVoltageAreaText draws it together with
  // the voltage.
  if (key.isEmpty() || key == QLatin1String("CONDAREA")) return;
  if (key == QLatin1String("VOLTAGE")) {
    if (Read(CableRecord, design::Install) != kNotInstalled) DrawVoltageAreaText(line, index);
    return;
  }
  // This line has no leader, bullet or row in the column; its texts appear during property editing
  // alone.
  if (key == QLatin1String("EMERGENCIES_TEMP")) {
    if (PropertyEditing) {
      Canvas->Brush().color = GetColour(CableColour::BackgroundColour);
      DrawPropertyLine(line);
    }
    return;
  }
  Canvas->Pen().width = 1;
  Canvas->Pen().color = GetColour(CableColour::LeaderLineColour);
  bool leader = false;
  if (!IsGeometryKey(key) && key != QLatin1String("OVERALL")) {
    if (PropertyEditing) {
      if (key == QLatin1String("ARMSERV")) {
        // Wire armour fills two property rows and tape armour up to three, so the following
        // ARMSERV line gets half a step with wire and a full step otherwise.
        LegendRowY += FindLegendLine(QStringLiteral("ARMREIN_W")) >= 0 ? LegendRowStep / 2 : LegendRowStep;
      }
      // The flag is used up before the sheath test below can set it. In the other order the sheath
      // would take the extra space itself instead of leaving it to the next line with a leader.
      if (PendingHalfRow) {
        LegendRowY += LegendRowStep / 2;
        PendingHalfRow = false;
      }
      if (key == QLatin1String("SHEAMAT") && Read(CableRecord, design::Corrug) == 3 && index != 0) {
        PendingHalfRow = true;
      }
    }
    DrawLeader(index);
    leader = true;
  }
  SetNormalFont();
  Canvas->Brush().color = GetColour(CableColour::LeaderLineColour);
  Canvas->Brush().style = platform::ui::BrushStyle::Solid;
  // Geometry lines have their text half a row higher, so the bullet moves up by one text height to
  // stay level with its middle.
  const int rowY = IsGeometryKey(key) ? LegendRowY - Canvas->TextHeight(QStringLiteral("X")) : LegendRowY;
  // During property editing the geometry and OVERALL lines have no leader and therefore no bullet
  // either.
  if (!PropertyEditing || leader) Canvas->Ellipse(LegendColumnX - 2, rowY - 2, LegendColumnX + 2, rowY + 2);
  // The row is used up even when the key has no layer entry and the method returns below.
  LegendRowY += LegendRowStep;
  Canvas->Brush().color = GetColour(CableColour::BackgroundColour);

  const int layer = FindLayer(key);
  if (layer < 0) return;
  QVariantList entry = LayerList[layer].toList();
  if (!PropertyEditing) {
    // Outside property editing the property rows are not visible, but their gaps still have to be
    // counted. CountOnly must be reset straight afterwards, or later property rows would stay
    // undrawn.
    CountOnly = true;
    DrawPropertyLine(line);
    CountOnly = false;
  }
  if (IsGeometryKey(key) || key == QLatin1String("OVERALL")) {
    if (PropertyEditing) {
      DrawPropertyLine(line);
      LegendLines[index] = line;
      return;
    }
    double first = Read(entry, cable_layer::OuterDiameter);
    double second = 0;
    const double spacing = Read(CableRecord, design::ConSpac);
    // The two geometry lines show values derived from the core spacing and radius instead of a
    // layer's thickness and diameter.
    if (key == QLatin1String("3\\rR")) {
      first = spacing / 2 * kThreeCoreExcess + spacing / 2;
      second = spacing;
    } else if (key == QLatin1String("SS\\RD")) {
      first = spacing;
      second = 2 * Read(CableRecord, design::RadCirc);
      if (Read(CableRecord, design::InsuShi) > 1) {
        second += Read(CableRecord, design::InsThic) + 2 * Read(CableRecord, design::MeShiTh);
      }
    }
    // The derived values are written to the thickness and diameter fields of the layer entry, so
    // for these keys the fields hold geometry values. OVERALL is only read.
    if (IsGeometryKey(key)) {
      Write(entry, cable_layer::Thickness, first);
      Write(entry, cable_layer::OuterDiameter, second);
      LayerList[layer] = entry;
    }
    DrawMaterialText(GetDetailText(key), line);
    DrawDimensionText(key, first, second, 0, -1, line);
  } else {
    DrawLayerText(line, entry);
  }
  // The line was edited as a copy; without this store the new rectangles would be lost to the hit
  // tests.
  LegendLines[index] = line;
}

// Starts the leader inside the layer's ring, to the right of the centre, then runs vertically to
// the current row and across to the bullet. LegendRowY must therefore already include any extra
// spacing.
void TGraphicCable::DrawLeader(int index) {
  const QVariantList line = LegendLines[index].toList();
  const QString key = Read(line, legend_line::Key);
  const int cx = Read(line, legend_line::CentreX);
  const int cy = Read(line, legend_line::CentreY);
  const int radius = Read(line, legend_line::Radius);
  int x = cx;
  int y = cy;
  if (key == QLatin1String("COND")) {
    // A sector-shaped conductor is touched half a radius above the centre point; other shapes are
    // touched at the centre itself.
    if (IsSectorShaped()) y -= radius / 2;
  } else {
    // The next line in the list is the next layer inwards, and with none there the ring reaches to
    // the centre. Radius 60 around an inner radius of 50 gives half 5, so the leader starts 55
    // pixels right of the centre.
    const int innerLine = index + 1;
    const int inner = innerLine < LegendLines.size() ? Read(LegendLines[innerLine].toList(), legend_line::Radius) : 0;
    const int half = (radius - inner) / 2;
    x = cx + inner + half;
    if (key == QLatin1String("SHEAMAT") || key == QLatin1String("SKIDCON")) {
      // The lay picture is anchored at the mirrored point, in the same ring but left of the
      // centre, clear of the leader.
      LayPictureAnchorX = cx - inner - half;
      LayPictureAnchorY = y;
    } else if (key == QLatin1String("SLCCONC")) {
      LayPictureAnchorX -= inner + half;
    }
  }
  const QColor colour = Canvas->Pen().color;
  // Makes the starting dot 3 by 3 pixels at larger scales and 2 by 2 otherwise.
  const int reach = Scale > 20 ? 1 : 0;
  for (int px = x - 1; px <= x + reach; ++px) {
    for (int py = y - 1; py <= y + reach; ++py) Canvas->SetPixel(px, py, colour);
  }
  Canvas->MoveTo(x, y);
  Canvas->LineTo(x, LegendRowY);
  Canvas->LineTo(LegendColumnX, LegendRowY);
}

// Joins a prefix and the code from the record, so CondMat 2 gives "CONDMAT2". CONDSHLD has a
// single text and no code. Geometry and OVERALL lines do not pass through here, as their own key
// names the text.
QString TGraphicCable::MaterialTextKey(const QString& key) const {
  auto coded = [this](const char* prefix, IntegerItem item) {
    return QString::fromLatin1(prefix) + QString::number(Read(CableRecord, item));
  };
  if (key == QLatin1String("COND")) return coded("CONDMAT", design::CondMat);
  if (key == QLatin1String("CONDSHLD")) return key;
  if (key == QLatin1String("1\\INSU") || key == QLatin1String("3\\INSU") || key == QLatin1String("BELTINSU")) {
    return coded("INSTYP", design::InsTyp);
  }
  if (key == QLatin1String("INSUSHI")) return coded("INSUSHI", design::InsuShi);
  if (key == QLatin1String("SHEAMAT")) {
    const int construction = Read(CableRecord, design::Corrug);
    // A corrugated sheath gets its own wording just where that construction is allowed; otherwise
    // it falls through to the plain SHEAMAT text.
    if (construction == 2 && IsCorrugatedSheathAllowed()) return coded("SHEACOR", design::SheaMat);
    if (construction == 3) return coded("LONGSHEACOR", design::SheaMat);
    return coded("SHEAMAT", design::SheaMat);
  }
  if (key == QLatin1String("SLCSHTH")) return coded("SHEAMAT", design::SheaMat);
  if (key == QLatin1String("TAPINPIP")) return coded("TAPINPIP", design::TapInPip);
  if (key == QLatin1String("OVERSHEATH")) return coded("OVERSHEATH", design::OverSheath);
  if (key == QLatin1String("SKIDCON") || key == QLatin1String("SLCCONC")) return coded("SKIDCON", design::SkidCon);
  if (key == QLatin1String("ARMBED")) return coded("ARMBED", design::ArmBed);
  if (key.startsWith(QLatin1String("ARMREIN_"))) return coded("ARMREIN", design::ArmRein);
  if (key == QLatin1String("ARMSERV")) return coded("ARMSERV", design::ArmServ);
  if (key == QLatin1String("JACKMAT")) return coded("JACKMAT", design::JackMat);
  return QString();
}

// An empty result means no name of the user's own, either because the field is blank or because
// the layer has none; the standard word then stays in the text.
QString TGraphicCable::CustomName(const QString& key) const {
  auto name = [this](TextItem item) { return Read(CableRecord, item); };
  if (key == QLatin1String("COND")) return name(design::CondCNam);
  if (key == QLatin1String("1\\INSU") || key == QLatin1String("3\\INSU") || key == QLatin1String("BELTINSU")) {
    return name(design::InsuCNam);
  }
  if (key == QLatin1String("SHEAMAT") || key == QLatin1String("SLCSHTH")) return name(design::ShthCNam);
  if (key == QLatin1String("TAPINPIP")) return name(design::ReinfCNam);
  if (key == QLatin1String("SKIDCON") || key == QLatin1String("SLCCONC")) return name(design::SkidCNam);
  if (key == QLatin1String("ARMBED")) return name(design::ArmBedCNam);
  if (key.startsWith(QLatin1String("ARMREIN_"))) return name(design::ArmourCNam);
  if (key == QLatin1String("ARMSERV")) return name(design::ArmSrvCNam);
  if (key == QLatin1String("JACKMAT")) return name(design::JacketCNam);
  return QString();
}

// Splits the text at its first separator into the layer name and the rest, and returns the x
// position where the text ends so that the caller can continue the row. "Sheath, custom" with the
// custom name "Alloy" and no editing mode draws "Sheath" and then ", Alloy". A custom material in
// property editing returns 0 instead, and its caller must not place text by that value.
int TGraphicCable::DrawMaterialText(const QString& text, QVariantList& line) {
  const QString key = Read(line, legend_line::Key);
  const bool overall = key == QLatin1String("OVERALL");
  const QString separator = overall ? QStringLiteral("=") : QStringLiteral(",");
  if (MaterialMode) {
    SetEditableFont();
    Highlight(SameLayer(key, SelectedLayer));
  } else {
    SetNormalFont();
  }
  const int separatorAt = text.indexOf(separator);
  const QString name = separatorAt >= 0 ? text.left(separatorAt) : text;
  const int th = Canvas->TextHeight(QStringLiteral("X"));
  // Centres the text on its row: with a height of 12 it starts 6 pixels above LegendTop0. Geometry
  // lines start 18 above, which matches their raised bullet.
  const int y = IsGeometryKey(key) ? LegendTop0 - th - th / 2 : LegendTop0 - th + th / 2;
  const int left = LegendColumnX + 10;
  // OVERALL is measured here but not drawn; its rectangle is still needed below and by later
  // texts.
  if (!overall) Canvas->TextOut(left, y, name);
  PutRect(line, legend_line::LayerNameRect, left, y, left + Canvas->TextWidth(name), y + th);
  int x = RectItem(line, legend_line::LayerNameRect, legend_line::RectRight);
  if (overall && !MaterialMode) {
    PutRect(line, legend_line::ThicknessRect, left, y, x, y + th);
  }

  QString rest = text;
  if (PropertyEditing && key == QLatin1String("COND")) rest.chop(1);
  const QString custom = CustomName(key);
  QString word = StringTable::Text(kCustomText);
  const int customAt = rest.indexOf(word);
  QString tail = customAt >= 0 ? rest.mid(customAt) : rest;
  if (!custom.isEmpty()) {
    word = custom;
    // A tail of six characters is the bare word "custom", which the name replaces. A longer tail
    // gets the name in front, and the part before its separator is cut off again below.
    tail = tail.size() == 6 ? custom : custom + tail;
  }
  // While editing, the material word becomes a clickable text of its own, so the row is drawn in
  // pieces instead of in one go.
  if (rest.contains(QLatin1String("custom")) && (MaterialMode || PropertyEditing)) {
    if (PropertyEditing) {
      SetNormalFont();
      const QString resistivity = GetResistivityText(key);
      if (!resistivity.isEmpty()) Canvas->TextOut(x, y, QStringLiteral(", ") + resistivity);
      return 0;
    }
    if (!overall) {
      SetNormalFont();
      const QString comma = QStringLiteral(", ");
      Canvas->TextOut(x, y, comma);
      x += Canvas->TextWidth(comma);
      SetEditableFont();
      // The suffix tells a selected material word apart from a selected layer name on the same
      // row.
      Highlight(SelectedLayer == key + QLatin1String("_CUSTOM"));
      Canvas->TextOut(x, y, word);
      PutRect(line, legend_line::MaterialNameRect, x, y, x + Canvas->TextWidth(word), y + Canvas->TextHeight(word));
    }
    // Moves past the word only if more text follows. Otherwise rest is the word itself, and its
    // width is added in the return value.
    if (tail.contains(separator)) x += Canvas->TextWidth(word);
    rest = tail;
  }
  if (rest.contains(separator)) {
    SetNormalFont();
    rest = rest.mid(rest.indexOf(separator));
    if (rest.contains(QLatin1String("custom")) && !custom.isEmpty()) {
      rest = ReplaceFirst(rest, QStringLiteral("custom"), custom);
    }
    if (!overall) Canvas->TextOut(x, y, rest);
    // An unknown material has no number to check, so zeros are passed along with the text.
    if (rest.contains(QLatin1String("unknown"))) MarkMissingValue(x, y, QStringLiteral("UNKNOWN"), rest, 0, 0, 0);
  }
  return x + Canvas->TextWidth(rest);
}

void TGraphicCable::DrawLayerText(QVariantList& line, const QVariantList& entry) {
  const QString key = Read(line, legend_line::Key);
  const double thickness = Read(entry, cable_layer::Thickness);
  const double diameter = Read(entry, cable_layer::OuterDiameter);
  // This has to come first: it stores the name rectangle that the construction text and
  // DrawResultText read from the line.
  const int x = DrawMaterialText(GetDetailText(MaterialTextKey(key)), line);

  // Defaults for a plain layer: thickness and diameter, no wire count, no gauge and no results.
  // The branches below override what differs for their key.
  QString dimensions = QStringLiteral("TH_DIAM");
  double first = thickness;
  int count = 0;
  int gauge = -1;
  QString results;
  int firstResult = 0;
  int secondResult = 0;
  if (key == QLatin1String("COND")) {
    // The construction follows the material on the name row.
    const QString construction = GetDetailText(QStringLiteral("CONDCON") +
                                               QString::number(Read(CableRecord, design::CondCon)));
    QString shown = QStringLiteral(" ") + construction;
    // A leading percent sign stands for the number of segments: with NSegments 4, "%-segment" is
    // shown as " 4-segment".
    if (construction.startsWith(QLatin1Char('%'))) {
      shown = QStringLiteral(" ") + QString::number(Read(CableRecord, design::NSegments)) + construction.mid(1);
    }
    if (!PropertyEditing) {
      const int top = Read(line, legend_line::LayerNameRect + legend_line::RectTop);
      Canvas->TextOut(x, top, shown);
      if (shown.contains(QLatin1String("unknown"))) MarkMissingValue(x - 4, top, "UNKNOWN", shown, 0, 0, 0);
    }
    dimensions = HasHollowConductor() ? QStringLiteral("DH_DIAM") : QStringLiteral("DIAM");
    // A solid conductor has one dimension, so the diameter takes the first place; a hollow one
    // keeps the thickness field there.
    if (!HasHollowConductor()) first = diameter;
    results = QStringLiteral("LOSSES_TEMP");
    // Result items for loss and temperature come in pairs five apart: 2 and 7 for the conductor, 3
    // and 8 for the sheath, 4 and 9 for the armour. A second item of 0 means there is no
    // temperature.
    firstResult = 2;
    secondResult = 7;
  } else if (key == QLatin1String("1\\INSU") || key == QLatin1String("3\\INSU")) {
    if (key == QLatin1String("3\\INSU")) dimensions = QStringLiteral("TH");
    results = QStringLiteral("DIELECLOSS");
    firstResult = 5;
  } else if (key == QLatin1String("INSUSHI")) {
    // In this three-core case the line shows the thickness alone.
    if (Read(CableRecord, design::NumbCon) == 3 && Read(CableRecord, design::Install) != 1) {
      dimensions = QStringLiteral("TH");
    }
  } else if (key == QLatin1String("SHEAMAT") || key == QLatin1String("SLCSHTH")) {
    if (key == QLatin1String("SLCSHTH")) dimensions = QStringLiteral("TH");
    results = QStringLiteral("LOSSES_TEMP");
    firstResult = 3;
    secondResult = 8;
  } else if (key == QLatin1String("TAPINPIP")) {
    dimensions = QStringLiteral("THD_TAP");
    count = Read(CableRecord, design::TapeNum);
  } else if (key == QLatin1String("SKIDCON") || key == QLatin1String("SLCCONC")) {
    dimensions = key == QLatin1String("SKIDCON") ? QStringLiteral("THD_WIR") : QStringLiteral("TH_WIR");
    count = Read(CableRecord, design::SkNeWiNu);
    gauge = static_cast<int>(Read(CableRecord, design::WireGauge));
    // Items 3 and 8 already appear on the sheath line when there is one, so the wires show them
    // only in a cable without a sheath layer.
    const bool sheathLayer = FindLayer(QStringLiteral("SHEAMAT")) >= 0 || FindLayer(QStringLiteral("SLCSHTH")) >= 0;
    if (!sheathLayer) {
      results = QStringLiteral("LOSSES_TEMP");
      firstResult = 3;
      secondResult = 8;
    }
  } else if (key.startsWith(QLatin1String("ARMREIN_")) || key == QLatin1String("JACKMAT")) {
    if (key == QLatin1String("ARMREIN_W")) dimensions = QStringLiteral("THD_WIR");
    // The count comes from the layer entry, since wire and tape armour are separate layers with
    // their own numbers.
    if (key.startsWith(QLatin1String("ARMREIN_"))) count = Read(entry, cable_layer::Count);
    results = QStringLiteral("LOSSES_TEMP");
    firstResult = 4;
    secondResult = 9;
  }

  // Results take the place of the dimensions. A layer without a result key then shows its name and
  // material alone.
  if (ResultsMode) {
    if (!results.isEmpty()) {
      if (!ResultSource) throw std::logic_error("cable painter: results shown without the cable design window's results");
      DrawResultText(results, line, ResultSource->GetResultItem(firstResult),
                     secondResult ? ResultSource->GetResultItem(secondResult) : 0.0);
    }
  } else {
    DrawDimensionText(dimensions, first, diameter, count, gauge, line);
  }
}

// Draws two legend lines in one row, working from left to right with x as the running position. It
// stores both records itself, because DrawLegendLine returns right after the call.
void TGraphicCable::DrawVoltageAreaText(QVariantList& line, int index) {
  Canvas->Brush().color = GetColour(CableColour::BackgroundColour);
  const QString voltageLabel = StringTable::Text(kVoltageLabel);
  SetEditableFont();
  Highlight(SelectedLayer == QLatin1String("VOLTAGE"));
  // Measured up from the bottom edge, so the row keeps its place however many layers the legend
  // has.
  const int y = DrawArea.bottom - Canvas->TextHeight(voltageLabel) - 3;
  int x = DrawArea.left + 4;
  Canvas->TextOut(x, y, voltageLabel);
  const int voltageLabelWidth = Canvas->TextWidth(voltageLabel);
  x += voltageLabelWidth;

  SetNormalFont();
  const double voltage = Read(CableRecord, design::Voltage);
  // The voltage is stored in volts; 138000 shows as 138 kV.
  const QString volts = QStringLiteral("= ") + core::FormatNumber(voltage * 0.001, 1) + QStringLiteral(" kV");
  Canvas->TextOut(x, y + 1, volts);
  // The clickable area covers the label and not the number, because x still stands at the right
  // end of the label.
  PutRect(line, legend_line::LayerNameRect, DrawArea.left + 4, y, x, y + Canvas->TextHeight(volts));
  LegendLines[index] = line;
  MarkMissingValue(x, y + 1, QStringLiteral("VOLTAGE"), voltageLabel + volts, voltage, 0, 0);

  const int areaIndex = index + 1;  // added right after the voltage line
  // The entry after the voltage line is read directly, so the voltage line must not be the last in
  // the list and the two must stay adjacent.
  QVariantList areaLine = LegendLines[areaIndex].toList();
  const QString areaLabel = StringTable::Text(kAreaLabel);
  SetEditableFont();
  Highlight(SelectedLayer == QLatin1String("CONDAREA"));
  x += Canvas->TextWidth(volts) + 9;
  Canvas->TextOut(x, y, areaLabel);
  const int areaLabelLeft = x;
  x += Canvas->TextWidth(areaLabel);

  SetNormalFont();
  const bool metric = core::IsMetricUnits();
  const double area = Read(CableRecord, design::ConArea);
  // For 0.0005 square metres this gives 500 mm2, or 0.775 square inches.
  const QString areaText = metric ? QStringLiteral("= ") + core::FormatNumber(area * 1000000, 3) + QStringLiteral(" mm2")
                                  : QStringLiteral("= ") + core::FormatNumber(area * kSquareInchesPerSquareMetre, 4) +
                                        QStringLiteral(" ") + StringTable::Text(kInchText) + QStringLiteral("2");
  Canvas->TextOut(x, y + 1, areaText);
  PutRect(areaLine, legend_line::LayerNameRect, areaLabelLeft, y, x, y + Canvas->TextHeight(areaText));
  LegendLines[areaIndex] = areaLine;
  MarkMissingValue(x, y + 1, QStringLiteral("CONDAREA"), areaText, area, 0, 0);
  int lastX = x;
  QString last = areaText;
  // KCMIL is added in inch units when a conductor diameter is known. A circular mil is the area of
  // a circle one mil across, hence the factor 4 over pi: 0.775 square inches gives 987 KCMIL.
  if (!metric && Read(CableRecord, design::ConDiam) > 0) {
    const QString kcmil = QStringLiteral("(") +
                          core::FormatNumber(area * kSquareInchesPerSquareMetre * 4 / 3.14159 * 1000, 0) +
                          QStringLiteral(" KCMIL)");
    lastX = x + Canvas->TextWidth(areaText + QStringLiteral("  "));
    Canvas->TextOut(lastX, y + 1, kcmil);
    last = kcmil;
  }
  // The temperature limits start 8 pixels after the last text of this row, whichever that was.
  // DrawPropertyLine reads the position later for EMERGENCIES_TEMP.
  MaxTempTextPos = QPoint(lastX + Canvas->TextWidth(last) + 8, y);
}

// Fills the placeholders of a results text and draws it below the layer name. A text without %2 is
// left as it is, so callers with one value can pass 0 as the second.
void TGraphicCable::DrawResultText(const QString& key, QVariantList& line, double first, double second) {
  // Matches LOSSES_TEMP and DIELECLOSS as well as the two loss totals, but not EXTDUCT_TEM, whose
  // value must not be scaled.
  const bool loss = key.contains(QLatin1String("LOS"));
  const bool imperial = !core::IsMetricUnits();
  // The imperial wording and the factor below belong together; changing one without the other
  // would show a number with the wrong unit. Temperatures are not converted.
  QString text = GetDetailText(imperial && loss ? key + QLatin1String("_IMP") : key);
  text = ReplaceFirst(text, QStringLiteral("%2"), core::FormatNumber(second, 1).trimmed());
  text = ReplaceFirst(text, QStringLiteral("%1"),
                      core::FormatNumber(imperial && loss ? first * kImperialLossFactor : first, 2).trimmed());
  SetNormalFont();
  const int x = Read(line, legend_line::LayerNameRect);
  int y = Read(line, legend_line::LayerNameRect + legend_line::RectBottom) + 2;
  // These three results belong to no layer, so they take the current legend row and draw their own
  // bullet. LegendRowY is not advanced here, which leaves that to the caller.
  if (key == QLatin1String("PIPELOSS") || key == QLatin1String("EXTDUCT_TEM") || key == QLatin1String("TOTALLOSSES")) {
    y = LegendRowY;
    const int middle = y + Canvas->TextHeight(QStringLiteral("X")) / 2;
    Canvas->Brush().color = GetColour(CableColour::LeaderLineColour);
    Canvas->Ellipse(LegendColumnX - 2, middle - 2, LegendColumnX + 2, middle + 2);
    // The brush goes back to the background colour before the text is drawn, as elsewhere in the
    // legend.
    Canvas->Brush().color = GetColour(CableColour::BackgroundColour);
  }
  Canvas->TextOut(x, y, text);
}

}  // namespace velcor::drawing
