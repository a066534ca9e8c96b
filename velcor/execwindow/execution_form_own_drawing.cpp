// The execution window's own drawing of its installation, used while the
// duct-bank optimiser mode is on or a placement selector is shown: ground,
// soil dots, duct banks, backfills in colour or texture, the free areas
// offered for a new backfill, dimensions and the status captions. It writes
// duct positions, placed layers' corners and the backfill box back into the
// record as it draws.
#include "platform/ui/paint_surface.h"
#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/dimension_drawing.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_colours.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/installation_captions.h"
#include "velcor/drawing/view_extents.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/placement_windows.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using platform::ui::BrushStyle;
using platform::ui::PaintSurface;
using platform::ui::PenStyle;

constexpr int kMinimumDrawingHeight = 50;
// SetFill reports this index to its caller, so that a selected backfill filled in red can get an
// outline of another colour.
constexpr int kRedColourIndex = 4;

void WhiteSolidBrush(PaintSurface& canvas) {
  // The bitmap goes too, because a texture set by SetFill would otherwise stay on the brush beside
  // the new colour.
  canvas.Brush().bitmap = QImage();
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = BrushStyle::Solid;
}

// Index 0 and a texture that does not exist: no fill, a black dash-dot outline.
void NoFill(PaintSurface& canvas) {
  canvas.Brush().bitmap = QImage();
  canvas.Brush().style = BrushStyle::Clear;
  canvas.Pen().color = Qt::black;
  canvas.Pen().style = PenStyle::DashDot;
  canvas.Pen().width = 1;
}

// A fill value: a colour index, or -k-1 for texture k. Answers whether the
// fill colour is red.
bool SetFill(PaintSurface& canvas, int value) {
  // Texture numbers are shifted by one so that 0 stays free for "no fill": -1 is texture 0 and -3
  // is texture 2. DrawBackfill builds the same code from the selector's texture index, so both
  // places must change together.
  if (value < 0) {
    QImage texture;
    const int number = -value - 1;
    // The range is tested before loading, and a number out of range, a failed load and an empty
    // image all end in the same dash-dot outline.
    if (number >= core::kSurfaceTextureCount || !core::LoadSurfaceTexture(number, texture) || texture.isNull()) {
      NoFill(canvas);
      return false;
    }
    canvas.Brush().style = BrushStyle::Solid;
    canvas.Brush().bitmap = texture;
    // Textured and coloured fills have no outline of their own. A caller that wants one must set
    // the pen style after this call.
    canvas.Pen().style = PenStyle::Clear;
    return false;
  }
  if (value == 0) {
    NoFill(canvas);
    return false;
  }
  QColor colour;
  canvas.Brush().style = BrushStyle::Solid;
  // For an index without a colour the brush and pen colours stay as the caller left them, which in
  // DrawBackfill means white with a black outline.
  if (drawing::ColourOfIndex(value, colour)) {
    canvas.Brush().color = colour;
    canvas.Pen().color = colour;
    canvas.Pen().style = PenStyle::Clear;
  }
  return value == kRedColourIndex;
}

// The main window, whose size chooses the caption font.
const QWidget& MainWindowOf(const QWidget& form) {
  // Falls back to the form's own top-level window while no main form is set.
  return core::VelcorForm ? *static_cast<const QWidget*>(core::VelcorForm) : *form.window();
}

}  // namespace

void TExecutionForm::DrawInstallation() {
  if (!PaintEnabled) return;
  if (NotYetOpened) OpenAtFirstPaint();
  // The result is kept, not acted on at once: background and frame are painted first, so a failed
  // layout still leaves a cleared area with its border.
  const bool laidOut = LayOutDrawingArea();
  PaintSurface& canvas = DrawingArea->GetCanvas();
  canvas.Pen().color = Qt::black;
  canvas.Pen().style = PenStyle::Solid;
  canvas.Pen().width = 1;
  WhiteSolidBrush(canvas);
  const bool panel = BottomPanel->isVisible();
  const int clientWidth = DrawingArea->width(), clientHeight = DrawingArea->height();
  // The fill stops just above a visible bottom panel. With a height of 600 and a panel of 40, both
  // fill and frame end at 559; without the panel the fill ends at 599 and the frame at 598.
  const int bottom = panel ? clientHeight - BottomPanel->height() - 1 : clientHeight - 1;
  canvas.FillRect(0, 0, clientWidth, bottom);
  const int frameBottom = panel ? clientHeight - BottomPanel->height() - 1 : clientHeight - 2;
  canvas.Brush().style = BrushStyle::Clear;
  canvas.Rectangle(0, GetRibbonHeight(), clientWidth - 2, frameBottom);
  WhiteSolidBrush(canvas);
  if (!laidOut) return;
  ResetButton->setEnabled(IsModified());

  if (HasInstallationTypeChosen()) {
    HitRects[drawing::kRiserPoleDuctPromptHit] = {};
    // A pending rescale has to come before the drawable test below, which would otherwise judge
    // the old view.
    if (RescaleRequested) {
      Rescale();
      ClearRescaleRequest();
    }
    if (!ViewWindow().IsDrawable()) {
      drawing::DrawUndrawableViewCaption(canvas, 9, DrawTop);
      // This early exit makes the same two closing calls as the normal end, so the buttons and the
      // waiting requests are dealt with even when nothing can be drawn.
      UpdateButtonsAfterPaint();
      TakeAfterPaintRequests();
      return;
    }
    if (!IsPermuteMode()) {
      // The ground comes before the axes because it sets SurfaceRow, which the axis frame takes as
      // its ground row. With cables in air this step is skipped and SurfaceRow keeps its earlier
      // value.
      if (!CabInAirSpeedButton->isChecked()) DrawGroundSurface();
      DrawXAxis();
      DrawYAxis();
    }
    const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
    if (IsDuctbankMode()) {
      if (multiple) {
        QVariantList layers = execution::LayerTableOf(GeneralData);
        for (const int i : execution::LayerIndexes(layers, LayerCount)) {
          const int type = ItemAsInteger(execution::LayerItemAt(layers, i, layer::Type));
          if (type != layer::StandardDuctbank && type != layer::NonStandardDuctbank) continue;
          // DrawDuctbank works on CurrentLayer, so each row is loaded there, shared with the
          // painter, drawn and then put back into the local table. Without the copy back, changes
          // made to CurrentLayer while drawing would be lost.
          CurrentLayer = layers.at(i);
          if (Painter) Painter->CurrentLayer = CurrentLayer;
          DrawDuctbank(i);
          layers[i] = CurrentLayer;
        }
        GeneralData[general::LayerTable] = layers;
      } else {
        // An index of -1 means the single installation, which has no row in the layer table.
        DrawDuctbank(-1);
      }
    }
    if (multiple) {
      if (ExecutionWindowCompanionsService()->IsBackfillSelectorVisible() && LayerCount > 0) {
        BackfillSelectorWindow& selector = PlacementWindowsService()->BackfillSelector();
        // The search runs just while the selector's list is empty. Later repaints therefore go on
        // using the areas already in FreeAreas, with their selection marks.
        if (selector.IsFreeAreaListEmpty() && FindFreeAreas() > 0) selector.FillFreeAreaList();
        DrawFreeBackfillAreas();
      }
      // Read afresh from the record, since the duct bank loop above may have replaced the table.
      // Here CurrentLayer is not copied back, because DrawBackfill does no more than read it.
      const QVariantList layers = execution::LayerTableOf(GeneralData);
      for (const int i : execution::LayerIndexes(layers, LayerCount)) {
        if (ItemAsText(execution::LayerItemAt(layers, i, layer::Name)) == drawing::kNoneEntry) continue;
        if (ItemAsInteger(execution::LayerItemAt(layers, i, layer::Type)) != layer::Backfill) continue;
        CurrentLayer = layers.at(i);
        DrawBackfill(i);
      }
    } else if (BackfillSpeedButton->isChecked()) {
      DrawBackfill(-1);
    }
    DrawStatusText(false);
    ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
    // Cables are left out while any of the three placement windows is open, so the drawing then
    // shows just the banks, backfills and areas being placed.
    if (!companions.IsDuctbankDesignerVisible() && !companions.IsDuctbankSelectorVisible() &&
        !companions.IsBackfillSelectorVisible())
      DrawCables();
    if (HeatSourceSpeedButton->isChecked() && !IsPermuteMode()) DrawHeatSource();
  } else {
    for (const int item : {14, 15, 16, 17, 18, 19, 24, 46}) Write(GeneralData, TextItem{item}, kFlagNo);
    const QImage picture = drawing::DrawingPicture(QStringLiteral("CHOOSE_INSTALLATION"));
    // The size is capped at 250 by 100 but also by the picture itself, because QImage::copy pads
    // whatever lies outside the source.
    canvas.Draw(9, 50, picture.copy(0, 0, std::min(250, picture.width()), std::min(100, picture.height())));
  }
  UpdateButtonsAfterPaint();
  TakeAfterPaintRequests();
}

void TExecutionForm::DrawGroundSurface() {
  PaintSurface& canvas = DrawingArea->GetCanvas();
  SurfaceRow = DrawTop - 5;
  const bool axes = AxisItem->isChecked();
  const int usable = axes ? DrawWidth - 25 : DrawWidth;
  const int w = GroundBitmap.width();
  // The width test matters as much as the room below: with a bitmap of width 0 the tiling loop
  // would never advance.
  if (SurfaceRow + 10 < GetDrawBottom() && w > 0) {
    // Whole tiles are laid while they fit. With a usable width of 200 and tiles of 40 they start
    // at 1, 41, 81 and 121, leaving a gap at the right. Without axes one more tile, starting at
    // 158, overlaps the last and closes it up to the margin.
    for (int x = 1; x < usable - w; x += w) canvas.Draw(x, SurfaceRow, GroundBitmap);
    if (!axes) canvas.Draw(DrawWidth - w - 2, SurfaceRow, GroundBitmap);
  }
  if (ViewUndergroundeffect->isChecked()) DrawUndergroundEffect();
}

// The frame refers to the canvas and its callbacks capture this form, so it is built anew for each
// axis drawn and must not outlive the form.
drawing::AxisFrame TExecutionForm::AxisFrameOfOwnDrawing() {
  drawing::AxisFrame frame{DrawingArea->GetCanvas()};
  frame.left = DrawLeft;
  frame.right = DrawRight;
  frame.top = DrawTop;
  frame.bottom = GetDrawBottom();
  frame.groundRow = SurfaceRow;
  frame.showAxes = AxisItem->isChecked();
  frame.showSymmetryAxis = XCentreItem->isChecked();
  frame.ductbankInstallation = IsDuctbankMode();
  frame.permuteMode = IsPermuteMode();
  frame.pixelX = [this](double x) { return WorldToScreenX(x); };
  frame.pixelY = [this](double y) { return WorldToScreenY(y); };
  frame.worldY = [this](int py) { return ScreenToWorldY(py); };
  frame.symmetryColumn = [this] {
    // The returned pixel is dropped on purpose; the call has to come before SymmetryColumn is
    // read, so keep the two in this order.
    WorldToScreenX(0.0);
    return SymmetryColumn;
  };
  return frame;
}

void TExecutionForm::DrawXAxis() { drawing::DrawXAxis(AxisFrameOfOwnDrawing(), GeneralData); }

void TExecutionForm::DrawYAxis() { drawing::DrawYAxis(AxisFrameOfOwnDrawing(), GeneralData); }

void TExecutionForm::DrawUndergroundEffect() {
  PaintSurface& canvas = DrawingArea->GetCanvas();
  int shift = 0;
  const int first = SurfaceRow + 11;
  // Starts at the first multiple of ten at or below the given row: 58 becomes 60, and 60 stays 60
  // because the outer remainder turns a step of 10 into 0.
  for (int row = first + (10 - first % 10) % 10; row <= SurfaceRow + DrawHeight - 2; row += 10) {
    for (int c = 0; c <= DrawWidth && c + shift < DrawWidth; c += 10) {
      canvas.SetPixel(c + shift, row, Qt::black);
      if (row + 5 < GetDrawBottom()) canvas.SetPixel(c + shift, row + 5, Qt::black);
    }
    // Alternates between 0 and 5, which staggers the dots: one pass uses columns 0, 10, 20 and the
    // next 5, 15, 25. The extra dot five rows down shares the shift of its pass.
    shift = 5 - shift;
  }
}

// A negative index draws the single backfill from the general fields. Any other index draws the
// layer in CurrentLayer, which the caller must have loaded first; the index itself does not fetch
// it.
void TExecutionForm::DrawBackfill(int layerIndex) {
  const double f = core::MeterToFootFactor();
  QVariantList& g = GeneralData;
  const QVariantList row = CurrentLayer.toList();
  double left, top, right, bottom;
  if (layerIndex < 0) {
    // Position fields hold the centre, so half the size is taken off. With a factor of 1, a centre
    // of 2 and a width of 1, the box runs from 1.5 to 2.5.
    left = (ItemAsFloat(g.value(general::BankX)) - ItemAsFloat(g.value(general::BankWidth)) / 2) * f;
    top = (ItemAsFloat(g.value(general::BankDepth)) - ItemAsFloat(g.value(general::BankHeight)) / 2) * f;
    right = left + ItemAsFloat(g.value(general::BankWidth)) * f;
    bottom = top + ItemAsFloat(g.value(general::BankHeight)) * f;
  } else {
    // The general fields take over this layer's centre and size, so after a pass over several
    // backfills they describe the last one drawn.
    Write(g, general::BankX, ItemAsFloat(row.value(layer::XCentre)));
    Write(g, general::BankDepth, ItemAsFloat(row.value(layer::YCentre)));
    Write(g, general::BankWidth, ItemAsFloat(row.value(layer::Width)));
    Write(g, general::BankHeight, ItemAsFloat(row.value(layer::Height)));
    const drawing::LayerBox box = drawing::AlignedLayerBox(row, ScreenToWorldX(DrawLeft), ScreenToWorldX(DrawWidth), 0);
    left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  }

  const bool selectorShown = ExecutionWindowCompanionsService()->IsBackfillSelectorVisible();
  BackfillSelectorWindow* selector = selectorShown ? &PlacementWindowsService()->BackfillSelector() : nullptr;
  const bool newBackfill = selector && selector->IsNewBackfillChecked();
  const bool selected = ItemAsInteger(row.value(layer::Mark)) == 1;
  // Without a current layer (a single backfill never loaded into one) there is no fill.
  int fill = ItemAsInteger(row.value(layer::Color));
  // A selected backfill previews the fill now chosen in the selector instead of its stored colour.
  // Texture 2 is coded as -3, and the layer's own colour field is not changed here.
  if (selected && selector && !newBackfill)
    fill = selector->IsTextureFillChosen() ? -selector->TextureIndex() - 1 : selector->ColourIndex();

  PaintSurface& canvas = DrawingArea->GetCanvas();
  WhiteSolidBrush(canvas);
  canvas.Pen().color = Qt::black;
  canvas.Pen().width = 1;
  canvas.Pen().style = PenStyle::Solid;
  // The pen and brush are reset before this call because some of its paths leave part of them as
  // they were.
  const bool red = SetFill(canvas, fill);
  if (selected) {
    // Set after SetFill, which may have switched the outline off. Yellow replaces red on a red
    // fill, where a red outline would not show.
    canvas.Pen().color = red ? QColor(255, 255, 0) : QColor(255, 0, 0);
    canvas.Pen().style = PenStyle::Solid;
    canvas.Pen().width = 2;
    if (newBackfill) WhiteSolidBrush(canvas);
  } else if (layerIndex >= 0 && selector && !newBackfill) {
    // While an existing backfill is being chosen, unselected layers are not drawn at all. The
    // tools are still reset before leaving, since SetFill has already changed them.
    WhiteSolidBrush(canvas);
    canvas.Pen().color = Qt::black;
    canvas.Pen().width = 1;
    canvas.Pen().style = PenStyle::Solid;
    return;
  }
  const int pl = WorldToScreenX(left), pr = WorldToScreenX(right);
  const int pt = WorldToScreenY(top), pb = WorldToScreenY(bottom);
  canvas.Rectangle(pl, pt, pr, pb);
  WhiteSolidBrush(canvas);
  canvas.Pen().color = Qt::black;
  canvas.Pen().width = 1;
  canvas.Pen().style = PenStyle::Solid;
  if (ViewUndergroundeffect->isChecked() && !selectorShown) drawing::DrawBackfillMarks(canvas, pl, pt, pr, pb);
}

void TExecutionForm::DrawFreeBackfillAreas() {
  BackfillSelectorWindow& selector = PlacementWindowsService()->BackfillSelector();
  if (!selector.IsNewBackfillChecked() || FreeAreaCount(FreeAreas) == 0) return;
  PaintSurface& canvas = DrawingArea->GetCanvas();
  // Pen, brush and font are saved here and put back at the end, so the drawing steps that follow
  // do not inherit the red bold text or the hatching.
  const platform::ui::CanvasPen pen = canvas.Pen();
  const platform::ui::CanvasBrush brush = canvas.Brush();
  const platform::ui::CanvasFont font = canvas.Font();
  canvas.Pen().width = 1;
  canvas.Font().color = QColor(255, 0, 0);
  canvas.Font().style = platform::ui::FontBold;
  canvas.Font().size = 8;
  const auto draw = [&](int index, int l, int t, int r, int b) {
    canvas.Rectangle(l, t, r, b);
    const QString label = QStringLiteral("B%1").arg(index + 1);
    // The label is centred, but not allowed to start left of or above its box. A box 40 wide with
    // a text of 16 gives an offset of 12; one 10 wide would give -3 and is held at 0.
    const int x = std::max(l, l + ((r - l) - canvas.TextWidth(label)) / 2);
    const int y = std::max(t, t + ((b - t) - canvas.TextHeight(QStringLiteral("A"))) / 2);
    canvas.TextOut(x, y, label);
  };
  const int count = FreeAreaCount(FreeAreas);
  for (int i = 0; i < count; ++i) {
    const QVariantList a = FreeAreas.at(i).toList();
    // Selected areas are left to the second loop, so they lie on top of the others, and they
    // appear even when showing all areas is switched off.
    if (ItemAsInteger(a.value(free_area::Selected)) == 1 || !selector.IsShowAllAreasChecked()) continue;
    canvas.Brush().bitmap = QImage();
    canvas.Brush().color = QColor(0, 255, 255);
    canvas.Brush().style = BrushStyle::Solid;
    canvas.Pen().color = QColor(0, 0, 255);
    canvas.Pen().style = PenStyle::Solid;
    draw(i, a.value(free_area::Left).toInt(), a.value(free_area::Top).toInt(), a.value(free_area::Right).toInt(),
         a.value(free_area::Bottom).toInt());
  }
  for (int i = 0; i < count; ++i) {
    const QVariantList a = FreeAreas.at(i).toList();
    if (ItemAsInteger(a.value(free_area::Selected)) != 1) continue;
    int l = a.value(free_area::Left).toInt(), t = a.value(free_area::Top).toInt();
    int r = a.value(free_area::Right).toInt(), b = a.value(free_area::Bottom).toInt();
    if (selector.AreCoordinatesShown() && !selector.CoordinateText(0).trimmed().isEmpty()) {
      const auto value = [&selector](int side) { return selector.CoordinateText(side).trimmed().toDouble(); };
      // Screen values are taken as pixels with their fraction cut off; others are world positions
      // and go through the view's conversion.
      if (selector.IsScreenCoordinates()) {
        l = static_cast<int>(value(0)), t = static_cast<int>(value(1));
        r = static_cast<int>(value(2)), b = static_cast<int>(value(3));
      } else {
        l = WorldToScreenX(value(0)), t = WorldToScreenY(value(1));
        r = WorldToScreenX(value(2)), b = WorldToScreenY(value(3));
      }
    }
    canvas.Brush().bitmap = QImage();
    canvas.Brush().color = QColor(255, 0, 0);
    canvas.Brush().style = BrushStyle::DiagonalCross;
    draw(i, l, t, r, b);
  }
  canvas.Pen() = pen;
  canvas.Brush() = brush;
  canvas.Font() = font;
}

void TExecutionForm::ClearFreeBackfillSelection(bool repaint) {
  for (QVariant& entry : FreeAreas) {
    QVariantList area = entry.toList();
    // Rows too short to hold the mark are passed over, as indexing past the end of the list is not
    // allowed.
    if (area.size() <= free_area::Selected) continue;
    area[free_area::Selected] = 0;
    // The list is a separate value taken out of the variant, so the cleared mark has to be stored
    // back.
    entry = area;
  }
  if (repaint) FormPaint();
}

// Marks one area and leaves earlier marks alone, so a caller wanting a single selection clears the
// others first. Note that -1, for no choice, answers 0, while other values come back unchanged.
int TExecutionForm::SelectFreeBackfillArea(int index, bool invalidate) {
  if (index == -1) return 0;
  QVariantList area = FreeAreas.value(index).toList();
  // Also catches an index outside the list: value() then gives an empty variant, hence an empty
  // row, and the write below is not reached.
  if (area.size() <= free_area::Selected) return index;
  area[free_area::Selected] = 1;
  FreeAreas[index] = area;
  if (invalidate) DrawingArea->Invalidate();
  return index;
}

void TExecutionForm::DrawDimension(int from, int to, int orientation, double value, int line) {
  PaintSurface& canvas = DrawingArea->GetCanvas();
  canvas.Pen().color = QColor(255, 0, 0);
  canvas.Pen().style = PenStyle::Solid;
  canvas.Pen().width = 1;
  if (orientation == 0) {
    // Just the horizontal dimension is given a unit text; the vertical one is drawn from its value
    // alone.
    const QString unit = core::IsMetricUnits() ? QStringLiteral("m") : platform::ui::StringTable::Text(1104);
    core::DrawHorizontalDimension(from, to, line, value, unit, canvas);
  } else {
    core::DrawVerticalDimension(from, to, line, value, canvas);
  }
}

void TExecutionForm::DrawStatusText(bool blank) {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (companions.IsBackfillSelectorVisible() || !HasInstallationTypeChosen()) return;
  PaintSurface& canvas = DrawingArea->GetCanvas();
  const QWidget& main = MainWindowOf(*this);
  // The caption font is set on the shared canvas, so the name is kept to be put back at the end.
  const QString fontName = canvas.Font().name;
  drawing::SetStatusCaptionFont(canvas, main.frameGeometry().width());
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  const bool inAir = CabInAirSpeedButton->isChecked();
  const int x = 10;
  // With DrawTop at 80 the first caption sits at 62, above the drawing, for cables in air or
  // several banks, and at 95, inside it, otherwise.
  const int firstRow = inAir || multiple ? DrawTop - 18 : DrawTop + 15;
  const int secondRow = multiple ? GetDrawBottom() + 17 : GetDrawBottom() - 24;
  // Blue text on white when asked, else straight over the drawing: never on the
  // brush the drawing left behind (blue on black could not be read).
  const auto caption = [&](int y, const QString& text, bool white) {
    const platform::ui::CanvasBrush brush = canvas.Brush();
    WhiteSolidBrush(canvas);
    if (white) canvas.FillRect(x, y, x + canvas.TextWidth(text), y + canvas.TextHeight(text));
    else canvas.Brush().style = platform::ui::BrushStyle::Clear;
    canvas.TextOut(x, y, text);
    canvas.Brush() = brush;
    // The text's extent is handed back so that the caller can store it as the area that answers to
    // the mouse.
    return drawing::PixelRect{x, y, x + canvas.TextWidth(text), y + canvas.TextHeight(text)};
  };
  // An open designer or bank selector gets one caption of its own. Otherwise the two values appear
  // if the drawing takes over 5% of the main window's height and over 20% of its width; at a
  // height of 1000, 50 is too little and 51 enough. The tests for zero come first to keep the
  // divisions valid.
  if (companions.IsDuctbankDesignerVisible() || companions.IsDuctbankSelectorVisible()) {
    caption(firstRow, platform::ui::StringTable::Text(1091), blank);
  } else if (main.frameGeometry().height() > 0 && main.frameGeometry().width() > 0 &&
             static_cast<double>(DrawHeight) / main.frameGeometry().height() > 0.05 &&
             static_cast<double>(OuterWidth()) / main.frameGeometry().width() > 0.2) {
    const QVariantList& g = GeneralData;
    HitRects[drawing::kAmbientTextHit] =
        caption(firstRow, drawing::AmbientCaption(ItemAsFloat(g.value(general::Ambient))), blank);
    // Cables in air have no soil caption, and the empty rectangle removes the hit area an earlier
    // paint may have left.
    HitRects[drawing::kNativeSoilTextHit] =
        inAir ? drawing::PixelRect{}
              : caption(secondRow, drawing::NativeSoilCaption(ItemAsFloat(g.value(general::Rhos))), blank);
  }
  // What the optimiser is looking for, or that its placement waits for Apply.
  if (IsPermuteMode() && DuctbankOptimizerButton->property("Tag").toInt() > 0)
    caption(GetDrawBottom(), DuctbankOptimizerButton->toolTip(), true);
  canvas.Font().name = fontName;
}

}  // namespace velcor::execwindow
