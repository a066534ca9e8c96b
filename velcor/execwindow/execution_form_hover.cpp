// What the pointer tells the user outside permute mode: the world position
// in the main window, a hint and the hand over anything clickable, and small
// tips painted straight onto the canvas over cables, layers and the heat
// source. A tip keeps the pixels it covers and gives them back when it goes.

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/string_table.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/execwindow/cable_tip.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/layer_areas.h"
#include "velcor/execwindow/placement_windows.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using drawing::PixelRect;

const QColor kAqua(0, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kDarkRed(128, 0, 0);
// The width of the cable picture, which stands from 5 to 115 pixels beside the symbol.
constexpr int kPictureWidth = 110;
// With the ranked cable's two lines.
constexpr int kRankedPictureWidth = 300;

// All four edges count as inside, so even a rectangle of zeros contains the point 0, 0.
bool Inside(const PixelRect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

QString Text(int number) { return platform::ui::StringTable::Text(number); }

}  // namespace

// Chooses the values a tip shows for the pointer's place on a cable group. It starts from the
// group's own values; arrangement 1 replaces them by those of the core pointed at, while 2 and
// those from 4 up raise the temperature to the hottest part and keep the ampacity. Arrangement 3
// keeps the group's values.
CableTipValues CableTipResults(const QVariantList& results, int arrangement, const CablePointer& pointer) {
  auto valuesOf = [](const QVariantList& r) {
    return CableTipValues{static_cast<float>(ItemAsFloat(r.value(results::ConductorTemperature))),
                          static_cast<float>(ItemAsFloat(r.value(results::Ampacity)))};
  };
  auto sub = [&results](int item) { return results.value(item).toList(); };
  CableTipValues values = valuesOf(results);
  const QVariantList phaseB = sub(results::PhaseB);
  switch (arrangement) {
    case 1:
      if (phaseB.isEmpty()) break;
      // Right of the centre is phase B; the C test comes last and overrides it. With the centre at
      // 10, 5 and diameter 2, C answers for mx from 9 to 11 and my below 4.8453, y growing
      // downwards.
      if (pointer.mx > pointer.x) values = valuesOf(phaseB);
      // The C core sits on top of the group's symbol.
      if (pointer.x - pointer.diameter / 2 <= pointer.mx && pointer.mx <= pointer.x + pointer.diameter / 2 &&
          pointer.my < pointer.y - 0.1547 * pointer.diameter / 2)
        values = valuesOf(sub(results::PhaseC));
      break;
    case 2:
      values.temperature = std::max(values.temperature, valuesOf(phaseB).temperature);
      break;
    default:
      if (arrangement < 4) break;
      // Reached for 4 and above: two further sub-results are compared, and two more for
      // arrangement 6.
      for (const int item : {14, 15}) values.temperature = std::max(values.temperature, valuesOf(sub(item)).temperature);
      if (arrangement == 6)
        for (const int item : {16, 17})
          values.temperature = std::max(values.temperature, valuesOf(sub(item)).temperature);
  }
  return values;
}

void TExecutionForm::ShowHint(const QString& text) {
  if (core::VelcorForm) core::VelcorForm->MsgPanel->setText(text);
}

// Outside the drawing the panel is emptied, so that it does not go on showing the last position.
void TExecutionForm::ShowPointerCoordinates(int x, int y) {
  if (!core::VelcorForm) return;
  if (x > DrawWidth || y < DrawTop || y > GetDrawBottom()) {
    core::VelcorForm->CoordPanel->clear();
    return;
  }
  core::VelcorForm->CoordPanel->setText(QString::asprintf("%.2f, %.2f", ScreenToWorldX(x), ScreenToWorldY(y)));
}

// Puts the saved pixels back and marks the tip as gone by setting its right side to 0. A tip that
// is not shown is left alone, so callers need not check first. The hint goes with the tip.
void TExecutionForm::RemoveTip(TipArea& tip) {
  if (!tip.Shown()) return;
  DrawingArea->GetCanvas().CopyIn(tip.rect.left, tip.rect.top, tip.background);
  tip.rect.right = 0;
  ShowHint({});
}

// Must run before the tip is painted, or the tip itself would be saved as background. Each area
// holds one background, so a tip still showing there has to be removed first.
void TExecutionForm::SaveUnderTip(TipArea& tip, const PixelRect& rect) {
  tip.rect = rect;
  tip.background = DrawingArea->GetCanvas().CopyOut(rect.left, rect.top, rect.right, rect.bottom);
}

// Returns the index of the first layer whose rectangle holds the point, in the order LayerIndexes
// gives, or -1 if there is none.
int TExecutionForm::LayerAtPoint(int x, int y) {
  const QVariantList layers = execution::LayerTableOf(GeneralData);
  for (const int index : execution::LayerIndexes(layers, LayerCount)) {
    const QVariantList layer = layers.at(index).toList();
    if (Read(layer, layer::Name) == QStringLiteral("<none>")) continue;
    if (Inside(LayerPixelRect(layer, true), x, y)) return index;
  }
  return -1;
}

// Answers one pointer move, most specific target first: fixed texts, then labels, then cables,
// then layers or the bank. The first two return at once; the heat source comes last, so that its
// hint and cursor win over the others.
void TExecutionForm::ShowHoverFeedback(int x, int y) {
  ShowPointerCoordinates(x, y);
  const auto hand = [this] { DrawingArea->setCursor(Qt::PointingHandCursor); };
  const auto plain = [this] { DrawingArea->setCursor(Qt::ArrowCursor); };
  // The riser pole prompt is tested for a positive width first, since Inside would accept the
  // point 0, 0 in an empty rectangle.
  if (!ViewLabelGridItem->isChecked() &&
      (Inside(HitRects[drawing::kAmbientTextHit], x, y) || Inside(HitRects[drawing::kNativeSoilTextHit], x, y) ||
       (HitRects[drawing::kRiserPoleDuctPromptHit].right > HitRects[drawing::kRiserPoleDuctPromptHit].left &&
        Inside(HitRects[drawing::kRiserPoleDuctPromptHit], x, y)))) {
    ShowHint(Text(1001));
    hand();
    return;
  }
  // While a label is pressed, the hovered label is left as it is and the pointer goes straight on
  // to the cables.
  if (PressedLabel == 0) {
    // Labels answer only while results are shown.
    if (!IsDrawnPixel(x, y)) HoveredLabel = 0;
    else if (SB_Kest->isEnabled()) HoveredLabel = LabelAtPoint(x, y, false, PressKeys::Left);
    if (HoveredLabel > 0) {
      // Hint and cursor are set once on entering a label, not on every move within it.
      if (HoveredLabel != AnnouncedLabel) {
        // Forgetting the cable makes ShowCableTip treat it as new when the pointer comes back to
        // it.
        HoveredCable = 0;
        hand();
        // Labels count from 1 and the table from 0: label 3 starts after two blocks of
        // kCableFieldCount fields.
        const QVariantList label =
            execution::CableFieldAt(execution::CableTableOf(GeneralData), (HoveredLabel - 1) * kCableFieldCount,
                                    cable::Label)
                .toList();
        ShowHint(Text(Read(label, label::Chosen) == 1 ? 1449 : 1448));
        AnnouncedLabel = HoveredLabel;
      }
      return;
    }
    plain();
    ShowHint({});
    HoveredLabel = 0;
    AnnouncedLabel = 0;
  }
  // True means a cable is under the pointer, even if no tip was drawn, and keeps the layers and
  // the bank behind it from answering.
  if (ShowCableTip(x, y)) {
    hand();
  } else {
    ShowHint({});
    ShowNoCableFeedback(x, y);
  }
  ShowHeatSourceFeedback(x, y);
}

// Handles a pointer that is over no cable, in three cases: picking a free area for a backfill,
// pointing at a layer among multiple banks, or pointing at the single bank or backfill.
void TExecutionForm::ShowNoCableFeedback(int x, int y) {
  const auto hand = [this] { DrawingArea->setCursor(Qt::PointingHandCursor); };
  const auto plain = [this] { DrawingArea->setCursor(Qt::ArrowCursor); };
  if (MultipleDuctbanksSpeedButton->isChecked() && ExecutionWindowCompanionsService()->IsBackfillSelectorVisible()) {
    plain();
    BackfillSelectorWindow& selector = PlacementWindowsService()->BackfillSelector();
    // The tag tells the selector which free area is pointed at. It is reset before every early
    // return, so an area the pointer has left does not stay chosen.
    selector.SetFreeAreaListTag(-1);
    if (!selector.IsNewBackfillChecked() || !selector.IsShowAllAreasChecked() || selector.IsFreeAreaListEmpty()) return;
    const int count = FreeAreaCount(FreeAreas);
    for (int k = 0; k < count; ++k) {
      const QVariantList a = FreeAreas.at(k).toList();
      const PixelRect r{a.value(free_area::Left).toInt(), a.value(free_area::Top).toInt(),
                        a.value(free_area::Right).toInt(), a.value(free_area::Bottom).toInt()};
      if (!Inside(r, x, y)) continue;
      ShowHint(Text(1410));
      hand();
      selector.SetFreeAreaListTag(k);
      return;
    }
    return;
  }
  if (MultipleDuctbanksSpeedButton->isChecked()) {
    const int layer = LayerAtPoint(x, y);
    if (layer < 0) {
      plain();
      RemoveTip(LayerTip);
      return;
    }
    ShowHint(Text(1396));
    hand();
    // The tip stays while the pointer moves within one layer and is redrawn when it enters
    // another. The old one is removed first, so that its pixels are not saved as the new tip's
    // background.
    if (layer != TippedLayer || !LayerTip.Shown()) {
      RemoveTip(LayerTip);
      const QVariantList record = execution::LayerTableOf(GeneralData).at(layer).toList();
      ShowLayerTip(record, LayerPixelRect(record, true));
      TippedLayer = layer;
    }
    return;
  }
  const bool ductbank = DuctbankSpeedButton->isChecked();
  if (ductbank || BackfillSpeedButton->isChecked()) {
    // A duct-bank installation without a bank yet answers over the backfill rectangle instead.
    const PixelRect rect = ductbank && HasDuctbank() ? ExecutionDuctbankPixelRect() : BackfillPixelRect();
    if (Inside(rect, x, y)) {
      ShowHint(Text(1001));
      hand();
      return;
    }
  }
  plain();
}

// Shows the heat source's hint and tip while the pointer is on its red symbol, and takes the tip
// away when it leaves.
void TExecutionForm::ShowHeatSourceFeedback(int x, int y) {
  if (!HeatSourceSpeedButton->isChecked()) return;
  const QColor pixel = DrawingArea->GetCanvas().Pixel(x, y);
  // The rectangle alone is not enough: the pixel must be pure red, so gaps within the symbol do
  // not count. A point off the canvas has no valid pixel.
  if (Inside(HitRects[drawing::kHeatSourceHit], x, y) && pixel.isValid() && pixel.rgb() == qRgb(255, 0, 0)) {
    if (!ViewLabelGridItem->isChecked()) {
      DrawingArea->setCursor(Qt::PointingHandCursor);
      ShowHint(Text(1001));
    }
    if (!HeatSourceTipShown) ShowHeatSourceTip();
  } else if (HeatSourceTipShown) {
    // The heat source's tip keeps its background in CableTip, so removing that one takes it off
    // the canvas.
    RemoveTip(CableTip);
    RemoveTip(LayerTip);
    HeatSourceTipShown = false;
  }
}

// Finds the cable under the pointer and, with the cable monitor on, paints its picture, results
// and text lines. The order is fixed: measure the texts, choose a place, save the pixels, then
// paint. Returns true whenever a cable is hovered.
bool TExecutionForm::ShowCableTip(int x, int y) {
  const QColor pixel = DrawingArea->GetCanvas().Pixel(x, y);
  // White is bare canvas and the dark red is the colour the tips write in; neither counts as a
  // cable.
  const bool inked = pixel.isValid() && pixel.rgb() != qRgb(255, 255, 255) && pixel.rgb() != qRgb(128, 0, 0);
  const int previous = HoveredCable;
  HoveredCable = inked ? CableAtPoint(x, y, false, PressKeys::Left) : 0;
  const bool results = SB_Kest->isEnabled();
  const QVariantList cables = execution::CableTableOf(GeneralData);
  // Negative when no cable is hovered, so it must not be used until HoveredCable is known to be
  // above 0.
  const int offset = (HoveredCable - 1) * kCableFieldCount;
  const QVariantList cableResults =
      HoveredCable > 0 ? execution::CableFieldAt(cables, offset, cable::Results).toList() : QVariantList();
  // Phase results follow the pointer over the group's symbol.
  const bool redraw = HoveredCable > 0 && results && !cableResults.value(results::PhaseB).toList().isEmpty();
  const bool monitor = ViewCableMonitor->isChecked();
  // Comes before the return below, so that leaving a cable also clears its tip. On the same cable
  // the tip is rebuilt just when phase results may change with the pointer.
  if (monitor && (HoveredCable != previous || redraw)) RemoveTip(CableTip);
  if (HoveredCable == 0) return false;
  if (!monitor || (HoveredCable == previous && !redraw)) return true;

  platform::ui::Canvas& canvas = DrawingArea->GetCanvas();
  const auto field = [&cables, offset](auto item) { return execution::CableFieldAt(cables, offset, item); };
  const QString id = ItemAsText(field(cable::IdCab));
  const int design = FindCableDesign(id);
  // An unknown design gives an empty record: the tip still appears with its text lines, but the
  // picture stays blank.
  const QVariantList designRecord = design >= 0 ? CableDesigns.at(design).toList() : QVariantList();
  const QString line1 = QStringLiteral("(") + ItemAsText(designRecord.value(design::IdCab)) + QStringLiteral(") ") +
                        ItemAsText(designRecord.value(design::CabTitle));
  const QString feeder = ItemAsText(field(cable::FeederId)).trimmed();
  const QString line2 = (feeder.isEmpty() ? Text(1295) : Text(1296) + QLatin1Char(' ') + feeder) +
                        QStringLiteral(", ") + QString::number(ItemAsInteger(field(cable::Circuit))) +
                        QStringLiteral(", ") + ItemAsText(field(cable::PhaseId));
  ShowHint(Text(results ? 1003 : 1002));
  const int boxHeight = results ? 130 : 100;

  // The tip's font is set before measuring, because the text sizes decide how many pixels are
  // saved. The name is put back at the end.
  const QString fontName = canvas.Font().name;
  canvas.Font().name = QStringLiteral("Small Fonts");
  canvas.Font().size = 7;
  canvas.Font().style = platform::ui::FontRegular;
  const int h1 = canvas.TextHeight(line1);
  const int h2 = canvas.TextHeight(line2);
  const QStringList exceed = RankedCableTipLines(ItemAsInteger(field(cable::Circuit)), ItemAsText(field(cable::IdCab)),
                                                 ItemAsText(field(cable::PhaseId)));
  int exceedHeight = exceed.isEmpty() ? 0 : 7;
  for (const QString& line : exceed) exceedHeight += canvas.TextHeight(line);
  const QVariantList box = field(cable::SymbolRect).toList();
  const PixelRect symbol{Read(box, symbol_rect::Left), Read(box, symbol_rect::Top), Read(box, symbol_rect::Right),
                         Read(box, symbol_rect::Bottom)};
  const int clientWidth = canvas.Width();
  const int usableHeight = canvas.Height() - (BottomPanel ? BottomPanel->height() : 0);
  PixelRect picture{};
  // The tip goes below the symbol if picture and text lines fit above the bottom panel. With the
  // symbol's bottom at 300, a box of 130 and two lines of 12, the test value is 300 + 130 + 24 + 7
  // = 461.
  if (symbol.bottom + boxHeight + h1 + h2 + 7 + exceedHeight < usableHeight) {
    picture.top = symbol.bottom;
    picture.bottom = symbol.bottom + boxHeight;
  } else {
    picture.top = symbol.top - boxHeight;
    picture.bottom = symbol.top;
  }
  if (symbol.right + (exceed.isEmpty() ? kPictureWidth : kRankedPictureWidth) < clientWidth) {
    picture.left = symbol.right + 5;
    picture.right = symbol.right + 115;
  } else {
    picture.left = symbol.left - 115;
    picture.right = symbol.left - 5;
  }
  int textWidth = std::max(canvas.TextWidth(line1), canvas.TextWidth(line2));
  for (const QString& line : exceed) textWidth = std::max(textWidth, canvas.TextWidth(line));
  // The saved area must cover the picture and the widest line, or remains would stay on the
  // canvas. With a client width of 800, a picture from 690 to 800 and text 200 wide, 895 is too
  // far right, so the area runs from 595 to 800.
  PixelRect area = picture;
  if (area.left + textWidth + 5 > clientWidth) area.left = std::max(1, picture.right - textWidth - 5);
  area.right = std::max(area.left + textWidth + 5, picture.right);
  area.bottom = picture.bottom + h1 + h2 + 7 + exceedHeight;
  // The layer tip goes before the pixels are saved; otherwise it would be part of the background
  // and come back with it.
  RemoveTip(LayerTip);
  SaveUnderTip(CableTip, area);

  canvas.Pen() = {};
  canvas.Brush().color = kAqua;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  canvas.RoundRect(picture.left, picture.top, picture.right, picture.bottom, 10, 10);
  if (!designRecord.isEmpty()) {
    drawing::TGraphicCable painter(&canvas);
    painter.SetCableRecord(designRecord);
    painter.SetDrawArea(0, 0, 0, 0);
    painter.SetScale(12.5);
    painter.SetCentre(picture.left + (results ? 55 : 54), picture.top + (results ? 52 : 50));
    painter.HideDetails();
    // The painter's legend lines would land outside the saved area and stay there.
    canvas.SetClipRect(picture.left, picture.top, picture.right, picture.bottom);
    painter.Paint();
    canvas.ClearClipRect();
  }
  canvas.Font().name = QStringLiteral("Small Fonts");
  canvas.Font().color = Qt::black;
  canvas.Font().size = 7;
  canvas.Font().style = platform::ui::FontRegular;
  if (results) {
    const int hx = canvas.TextHeight(QStringLiteral("X"));
    canvas.Pen() = {};
    // The line is drawn above the two result lines at the foot of the picture.
    const int rule = picture.bottom - 2 * hx - 4;
    canvas.MoveTo(picture.left, rule);
    canvas.LineTo(picture.right, rule);
    const double diameter = ZoomedCableDiameter(ItemAsFloat(designRecord.value(design::OverDiam)));
    const double f = core::MeterToFootFactor();
    // Pointer and cable centre must be in the same units: the pointer comes from the screen as
    // display units, and the stored centre is scaled by f to match.
    const CablePointer pointer{ScreenToWorldX(x), ScreenToWorldY(y), ItemAsFloat(field(cable::XL)) * f,
                               ItemAsFloat(field(cable::YL)) * f, diameter};
    const CableTipValues values =
        CableTipResults(cableResults, ItemAsInteger(field(cable::CablesPerPhase)), pointer);
    QString temperature = QStringLiteral("Temp.: ") + core::FormatNumber(values.temperature, 1);
    // Compared before rounding, so a cable that merely shows the same decimal is not called the
    // hottest.
    if (values.temperature == HottestTemperature) temperature += QStringLiteral(" (hottest)");
    canvas.Brush().style = platform::ui::BrushStyle::Clear;
    canvas.TextOut(picture.left + 3, picture.bottom - 2 * hx - 2, temperature);
    canvas.TextOut(picture.left + 3, picture.bottom - hx - 2,
                   QStringLiteral("Ampacity: ") + core::FormatNumber(values.ampacity, 1));
  }
  canvas.Font().color = kDarkRed;
  canvas.Brush().color = kSilver;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  int left1 = picture.left;
  int left2 = picture.left;
  // A line too wide for the window is moved left to end at the picture's right side, in step with
  // the area saved above.
  if (picture.left + canvas.TextWidth(line1) + 5 > clientWidth) {
    left1 = picture.right - canvas.TextWidth(line1) - 5;
    left2 = picture.right - canvas.TextWidth(line2) - 5;
    if (left1 < 0) left1 = left2 = 1;
  }
  int bottom = picture.bottom;
  // The feeder line comes first, then the cable's title, then any ranked lines.
  QList<std::tuple<int, QString, int>> texts{{left2, line2, h2}, {left1, line1, h1}};
  for (const QString& line : exceed) {
    const int left = picture.left + canvas.TextWidth(line) + 5 > clientWidth
                         ? std::max(1, picture.right - canvas.TextWidth(line) - 5)
                         : picture.left;
    texts.append({left, line, canvas.TextHeight(line)});
  }
  for (const auto& [left, text, height] : texts) {
    // With the picture's bottom at 430 and two lines of 12, the boxes run from 432 to 447 and from
    // 446 to 461. That last edge equals the bottom of the saved area, so a larger spacing here
    // needs a larger area there.
    canvas.Rectangle(left, bottom + 2, left + canvas.TextWidth(text) + 5, bottom + height + 5);
    canvas.TextOut(left + 2, bottom + 4, text);
    bottom += height + 2;
  }
  canvas.Font().name = fontName;
  return true;
}

// Builds the text lines, measures them, chooses a place beside the layer's box and paints the tip
// there. The index of the tipped layer is kept by the caller.
bool TExecutionForm::ShowLayerTip(const QVariantList& layer, const PixelRect& box) {
  platform::ui::Canvas& canvas = DrawingArea->GetCanvas();
  const platform::ui::CanvasFont font = canvas.Font();
  canvas.Pen() = {};
  canvas.Brush().color = kAqua;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  canvas.Font().size = 8;
  canvas.Font().style = platform::ui::FontRegular;
  static const QStringList kTypes = {QStringLiteral("Unknown"), QStringLiteral("Standard ductbank"),
                                     QStringLiteral("Non-Standard ductbank"), QStringLiteral("Backfill")};
  const QString caption = Read(layer, layer::Caption).trimmed();
  QStringList lines = {
      QStringLiteral("Layer name: ") + Read(layer, layer::Name),
      QStringLiteral("Caption: ") + (caption.isEmpty() ? QStringLiteral("-") : Read(layer, layer::Caption)),
      QStringLiteral("Type: ") + kTypes.value(Read(layer, layer::Type), kTypes.front()),
      QStringLiteral("R: ") + core::FormatNumber(Read(layer, layer::Resistivity), 3) + QStringLiteral(" °C-M/W")};
  // The size is left out when the dimensions are drawn on the canvas anyway.
  if (!ViewDimensionsItem->isChecked()) {
    const double f = core::MeterToFootFactor();
    const QString unit = core::IsMetricUnits() ? QStringLiteral("m") : Text(1104);
    lines << QStringLiteral("Width: ") + core::FormatNumber(Read(layer, layer::Width) * f, 3) + QLatin1Char(' ') +
                 unit + QStringLiteral("   Height: ") + core::FormatNumber(Read(layer, layer::Height) * f, 3) +
                 QLatin1Char(' ') + unit;
  }
  // The extra height leaves 5 pixels below the last line in both cases. Five lines of 13 give 65 +
  // 18 = 83 and end at 5 + 4 * 15 + 13 = 78; four give 68 and end at 63.
  int height = lines.size() == 5 ? 18 : 16;
  int width = 0;
  for (const QString& line : lines) {
    height += canvas.TextHeight(line);
    width = std::max(width, canvas.TextWidth(line));
  }
  width += 10;
  PixelRect rect{};
  // Below the layer's box if there is room above the bottom panel, otherwise above it, with a gap
  // of 5 pixels either way.
  if (box.bottom + 5 + height < canvas.Height() - (BottomPanel ? BottomPanel->height() : 0)) {
    rect.top = box.bottom + 5;
    rect.bottom = box.bottom + 5 + height;
  } else {
    rect.top = box.top - height - 5;
    rect.bottom = box.top - 5;
  }
  if (box.left + width < canvas.Width()) {
    rect.left = box.left;
    rect.right = box.left + width + 5;
  } else {
    rect.left = box.left - width - 5;
    rect.right = box.left;
  }
  // A tip already showing in this very place is not painted again; saving now would store the tip
  // as its own background.
  if (!(LayerTip.Shown() && rect == LayerTip.rect)) {
    SaveUnderTip(LayerTip, rect);
    canvas.RoundRect(rect.left, rect.top, rect.right, rect.bottom, 10, 10);
    canvas.Font().color = Qt::black;
    const int h = canvas.TextHeight(QStringLiteral("A"));
    for (int i = 0; i < lines.size(); ++i) canvas.TextOut(rect.left + 3, rect.top + 5 + i * (h + 2), lines.at(i));
  }
  // The canvas is shared, so the whole font is put back, not just its name.
  canvas.Font() = font;
  return true;
}

// Paints the heat source's value beside its symbol. It uses the cable tip's area for the saved
// pixels, so the two cannot show at once, and sets the flag by which ShowHeatSourceFeedback knows
// to remove it.
void TExecutionForm::ShowHeatSourceTip() {
  platform::ui::Canvas& canvas = DrawingArea->GetCanvas();
  const QString fontName = canvas.Font().name;
  canvas.Font().name = QStringLiteral("Small Fonts");
  canvas.Font().color = kDarkRed;
  canvas.Font().size = 7;
  canvas.Font().style = platform::ui::FontRegular;
  canvas.Brush().color = kSilver;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  const QVariantList& g = GeneralData;
  const double value = Read(g, general::HeatTemp);
  // As the heat-source dialog stores it and the installation data window shows it.
  const bool watts = IsHeatSourceGivenAsHeat(g);
  // A source given as heat is shown with two decimals, one given as a temperature with one.
  const QString text =
      watts ? platform::ui::StringTable::Format(1130, QString::asprintf("%7.2f", value).trimmed())
            : platform::ui::StringTable::Format(1129, QString::asprintf("%7.1f", value).trimmed());
  const int w = canvas.TextWidth(text);
  const int h = canvas.TextHeight(text);
  const PixelRect& source = HitRects[drawing::kHeatSourceHit];
  PixelRect rect{source.right, source.top - h - 5, source.right + w + 5, source.top - 1};
  // Moves the tip to the symbol's left when the right has no room. On a canvas 800 wide, a symbol
  // from 760 to 790 and text of 60 would reach 855, so the tip runs from 695 to 760.
  if (rect.right > canvas.Width()) {
    rect.left = source.left - w - 5;
    rect.right = rect.left + w + 5;
    if (rect.left < 0) rect.left = 1;
  }
  SaveUnderTip(CableTip, rect);
  canvas.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
  canvas.TextOut(rect.left + 2, rect.top + 2, text);
  HeatSourceTipShown = true;
  canvas.Font().name = fontName;
}

}  // namespace velcor::execwindow
