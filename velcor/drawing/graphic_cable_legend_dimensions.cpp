// The dimension row under a layer name: a DETAILS template filled with the
// layer's values, its labels drawn as clickable parts, and a circle around
// every value that is zero or unknown.

#include "platform/ui/paint_surface.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/graphic_cable_legend_parts.h"

namespace velcor::drawing {
namespace {

// Dimensions are held in metres, so 0.0254 m becomes 1 inch here, and the metric factor of 1000
// gives millimetres.
constexpr double kInchesPerMetre = 39.37008;

}  // namespace

// Draws the text before key, then trailer, and returns the x just after it. The caller's text is
// not shortened, so the caller must cut off the drawn part itself. If key is absent, nothing is
// drawn and x comes back unchanged.
int TGraphicCable::DrawTextPart(int x, int y, const QString& text, const QString& key, const QString& trailer) {
  const int at = text.indexOf(key);
  if (at < 0) return x;
  const QString before = text.left(at);
  Canvas->TextOut(x, y, before.trimmed());
  SetNormalFont();
  const int after = x + Canvas->TextWidth(before);
  Canvas->TextOut(after, y, trailer);
  return after + Canvas->TextWidth(trailer);
}

// Fills the template, then draws it piece by piece: each label up to its "=" gets its own style
// and click area, and each value is drawn in the normal font. text shrinks as pieces are drawn,
// and x moves right with it.
void TGraphicCable::DrawDimensionText(const QString& templateKey, double thickness, double diameter, int count,
                                      int gauge, QVariantList& line) {
  if (!IsLegendShown()) return;
  if (PropertyEditing) {
    DrawPropertyLine(line);
    return;
  }
  const QString key = Read(line, legend_line::Key);
  const bool metric = core::IsMetricUnits();
  const QString pattern = GetDetailText(metric ? templateKey : templateKey + QLatin1String("_IMP"));
  const double factor = metric ? 1000 : kInchesPerMetre;
  const int decimals = metric ? 2 : 5;

  QString text = pattern;
  QString unit = QStringLiteral(" W");
  const bool wireLayer = key == QLatin1String("SKIDCON") || key == QLatin1String("SLCCONC");
  if (wireLayer && Read(CableRecord, design::SknRoundWi) == kFlatStraps) {
    const int wires = text.indexOf(QLatin1String("Wires="));
    // Replaces the five letters of "Wires" and keeps the "=", so "Wires=%3" becomes "Straps=%3".
    // The separator in unit must change as well, because the later cuts look for the first letter
    // of this label.
    if (wires >= 0) text.replace(wires, 5, QStringLiteral("Straps"));
    unit = QStringLiteral(" S");
  }
  int replaced = 0;
  text = ReplaceFirst(text, QStringLiteral("%3"), QString::number(count), &replaced);
  text = ReplaceFirst(text, QStringLiteral("%2"), core::FormatNumber(diameter * factor, decimals).trimmed(), &replaced);
  text = ReplaceFirst(text, QStringLiteral("%1"), core::FormatNumber(thickness * factor, decimals).trimmed(), &replaced);
  if (!text.contains(QLatin1String("Straps")) &&
      (templateKey == QLatin1String("THD_WIR") || templateKey == QLatin1String("TH_WIR"))) {
    // A positive gauge is shown as a number, zero as unknown, and a negative one adds nothing.
    if (gauge > 0) text += QStringLiteral(" Wire Gauge=") + QString::number(gauge);
    if (gauge == 0) text += QStringLiteral(" Wire Gauge=unknown");
  }
  // Keeps the complete text, because text is used up by the drawing below while MarkMissingValue
  // has to measure the whole row.
  const QString filled = text;

  const bool overall = templateKey == QLatin1String("OVERALL");
  int x = Read(line, legend_line::LayerNameRect);
  // Geometry and overall rows sit level with the layer name; other rows start 2 pixels below it.
  const int y = IsGeometryKey(templateKey) || overall
                    ? Read(line, legend_line::LayerNameRect + legend_line::RectTop)
                    : Read(line, legend_line::LayerNameRect + legend_line::RectBottom) + 2;
  int labelWidth = 0;
  const QString equals = QStringLiteral("=");
  auto afterFirst = [&text](const QString& separator, int skip) {
    const int at = text.indexOf(separator);
    if (at >= 0) text = text.mid(at + skip);
  };
  if (overall) {
    SetEditableFont();
    Highlight(SelectedLayer == QLatin1String("OVERALL"));
    // Measured before the label is cut off, so that the circle for a missing value can start after
    // the "=". For other rows it stays zero.
    labelWidth = Canvas->TextWidth(text.left(text.indexOf(equals) + 1));
    x = DrawTextPart(x, y, text, equals, equals);
    afterFirst(equals, 1);
  } else if (!MaterialMode) {
    const int th = Canvas->TextHeight(QStringLiteral("X"));
    const bool selected = SelectedLayer == key;
    // One clickable label: its slot, its style, then the label and "=".
    auto label = [&](IntegerItem slot, bool highlighted) {
      // Geometry labels are not styled as editable, but their click area is still stored.
      if (IsGeometryKey(templateKey)) {
        SetNormalFont();
      } else {
        SetEditableFont();
        Highlight(highlighted);
      }
      const int left = x;
      x = DrawTextPart(x, y, text, equals, equals);
      afterFirst(equals, 1);
      PutRect(line, slot, left, y, x, y + th);
    };
    label(templateKey == QLatin1String("DIAM") ? legend_line::DiameterRect : legend_line::ThicknessRect,
          (selected && SelectedDimensionForLegend == QLatin1String("TH")) ||
              (SelectedLayer == QLatin1String("COND") && templateKey == QLatin1String("DIAM")));
    if (text.contains(equals)) {
      SetNormalFont();
      // TH_WIR has no diameter, so its second label is the wire count, reached through the space
      // before "Wires" or "Straps". Other templates are split at the comma.
      const bool diameterNext = templateKey != QLatin1String("TH_WIR");
      if (diameterNext) {
        x = DrawTextPart(x, y, text, QStringLiteral(", "), QStringLiteral(", "));
        afterFirst(QStringLiteral(","), 2);
      } else {
        x = DrawTextPart(x, y, text, unit, QStringLiteral(" "));
        // Skips just the space of the separator, so the remaining text begins with the first
        // letter of the next label.
        afterFirst(unit, 1);
      }
      label(diameterNext ? legend_line::DiameterRect : legend_line::WireCountRect,
            selected && (SelectedDimensionForLegend == QLatin1String("DIAM") ||
                         (SelectedDimensionForLegend == QLatin1String("NBWIRES") && replaced == 2)));
    }
    if (text.contains(equals)) {
      SetNormalFont();
      const QString countKey = templateKey == QLatin1String("THD_TAP") ? QStringLiteral(" T") : unit;
      x = DrawTextPart(x, y, text, countKey, QStringLiteral(" "));
      afterFirst(countKey, 1);
      // Reached with the gauge first when the count was already the second label: "12 Wire
      // Gauge=5" draws 12 and leaves "Wire Gauge=5". Otherwise this third label is the count.
      if (text.startsWith(QLatin1String("Wire Gauge"))) {
        label(legend_line::WireGaugeRect, selected && SelectedDimensionForLegend == QLatin1String("WIREGAUGE"));
      } else {
        label(legend_line::WireCountRect, selected && SelectedDimensionForLegend == QLatin1String("NBWIRES"));
      }
    }
    // Handles a gauge that follows a count drawn as the third label. Once the gauge label itself
    // has been drawn, the word is gone from text and this step is skipped.
    if (text.contains(QLatin1String("Gauge"))) {
      x = DrawTextPart(x, y, text, QStringLiteral(" W"), QStringLiteral(" "));
      afterFirst(QStringLiteral(" "), 1);
      label(legend_line::WireGaugeRect, selected && SelectedDimensionForLegend == QLatin1String("WIREGAUGE"));
    }
  }
  SetNormalFont();
  // Draws what is left: the last value, or the whole row in material mode, where no labels are
  // split off.
  Canvas->TextOut(x, y, text);
  // The unfilled pattern goes in as the name, so its %2 and %3 show which values the row contains.
  MarkMissingValue(Read(line, legend_line::LayerNameRect) + labelWidth, y, pattern, filled, thickness * factor,
                   diameter * factor, count);
}

// name is either a fixed key with its own rule or a dimension template. Fixed keys return early; a
// template can get up to three circles, for thickness, diameter and count.
void TGraphicCable::MarkMissingValue(int x, int y, const QString& name, const QString& text, double first,
                                     double second, int count) {
  auto width = [this](const QString& part) { return Canvas->TextWidth(part); };
  auto circle = [&](int left, int top, int right, int bottom) {
    // In counting mode nothing is painted, but the missing item is still counted. When painting,
    // pen width and brush style are put back afterwards, while the pen colour stays changed.
    if (!CountOnly) {
      Canvas->Pen().color = GetColour(CableColour::MissingValueColour);
      Canvas->Pen().width = 2;
      Canvas->Brush().style = platform::ui::BrushStyle::Clear;
      Canvas->Ellipse(left, top, right, bottom);
      Canvas->Pen().width = 1;
      Canvas->Brush().style = platform::ui::BrushStyle::Solid;
    }
    ++MissingItemCount;
  };
  const int th = Canvas->TextHeight(text);
  // The usual circle: the part's box grown by 3 pixels aside, 2 above and 3 below.
  auto circlePart = [&](int left, const QString& part) { circle(left - 3, y - 2, left + width(part) + 3, y + th + 3); };
  // Circles what follows marker, up to the next comma if toComma is set. With "lay=", the text
  // "lay=0, right" circles "0".
  auto valueAfter = [&](const QString& marker, bool toComma) {
    const int at = text.indexOf(marker);
    if (at < 0) return;
    QString value = text.mid(at + marker.size());
    if (toComma && value.contains(QLatin1Char(','))) value = value.left(value.indexOf(QLatin1Char(',')));
    circlePart(x + width(text.left(at + marker.size())), value);
  };

  // Always marked, whatever the numbers are.
  if (name == QLatin1String("UNKNOWN")) {
    circle(x + 4, y - 2, x + 10 + width(text), y + th + 3);
    return;
  }
  if (name == QLatin1String("VOLTAGE") || name == QLatin1String("CONDAREA")) {
    // Only an exact zero counts as missing here, whereas the other fixed keys with a value test
    // also mark negative ones.
    if (first != 0) return;
    const int at = text.indexOf(QLatin1String("= "));
    const QString value = at >= 0 ? text.mid(at + 2) : text;
    circle(x + 8, y - 2, x + 12 + width(value), y + th + 3);
    return;
  }
  if (name == QLatin1String("CROSSAREA") || name == QLatin1String("SKIDCON_STRAP_LENGTH")) {
    if (first <= 0) valueAfter(QStringLiteral("="), name == QLatin1String("SKIDCON_STRAP_LENGTH"));
    return;
  }
  if (name == QLatin1String("ARMREIN_W_LENGTH_OF_LAY") || name == QLatin1String("SKIDCON_LENGTH_OF_LAY")) {
    if (first <= 0) valueAfter(QStringLiteral("lay="), true);
    return;
  }
  // An overall row is circled at its value, as the caller has already moved x past the label. Any
  // other row is circled from its start to the first comma, or to the first space if there is
  // none: "t=0, d=30" circles "t=0".
  if (first <= 0) {
    if (text.section(QLatin1Char('='), 0, 0).trimmed().startsWith(QLatin1String("overall"), Qt::CaseInsensitive)) {
      circlePart(x, text.mid(text.indexOf(QLatin1Char('=')) + 1));
    } else {
      const int comma = text.indexOf(QLatin1Char(','));
      circlePart(x, text.left(comma >= 0 ? comma : text.indexOf(QLatin1Char(' '))));
    }
  }
  const int firstComma = text.indexOf(QLatin1String(", "));
  // The diameter counts as missing only when the template shows one. The circle runs from after
  // the first comma to the next space, or to the end of the text, since left() with -1 returns the
  // whole string.
  if (name.contains(QLatin1String("%2")) && second == 0 && firstComma >= 0) {
    const QString rest = text.mid(firstComma + 2);
    circlePart(x + width(text.left(firstComma + 2)), rest.left(rest.indexOf(QLatin1Char(' '))));
  }
  if (name.contains(QLatin1String("%3")) && count == 0) {
    const int from = firstComma >= 0 ? firstComma + 2 : 0;
    int at = -1;
    // Takes the nearest of the three label beginnings, so wires, straps and tapes share one rule.
    // In "t=1, d=30 Wires=0 Wire Gauge=5" the first match wins and "Wires=0" is circled, not the
    // gauge.
    for (const char* letter : {" W", " S", " T"}) {
      const int found = text.indexOf(QLatin1String(letter), from);
      if (found >= 0 && (at < 0 || found < at)) at = found;
    }
    if (at >= 0) {
      const QString rest = text.mid(at + 1);
      circlePart(x + width(text.left(at + 1)), rest.left(rest.indexOf(QLatin1Char(' '))));
    }
  }
}

}  // namespace velcor::drawing
