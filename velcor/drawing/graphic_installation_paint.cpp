// The paint sequence of the installation painter: layout of the drawing
// rectangle, frame, the parts in their order, status texts and heat source.
#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_captions.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using platform::ui::BrushStyle;
using platform::ui::PaintSurface;
using platform::ui::PenStyle;


// The installation flags a paint without an installation type resets.
constexpr TextItem kInstallationFlags[] = {
    general::MultipleDuctbanks, general::InDuctbank,    general::InBackfill,
    general::DirectlyBuried,    general::InBuriedDucts, general::InBuriedPipes,
    general::InAir,             general::InstallationSwitchFlag, general::ExternalHeat,
};

// Pen and brush are reset together, bitmap included, so a colour, width or pattern left by an
// earlier drawing step cannot leak into the next fill or line.
void SetBlackPenWhiteBrush(PaintSurface& canvas) {
  canvas.Pen().color = Qt::black;
  canvas.Pen().style = PenStyle::Solid;
  canvas.Pen().width = 1;
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = BrushStyle::Solid;
  canvas.Brush().bitmap = QImage();
}

// A status text at (x, y) and the rectangle it covers.
PixelRect StatusText(PaintSurface& canvas, int x, int y, const QString& text) {
  canvas.TextOut(x, y, text);
  // The size is measured with the font selected at this moment, so the caption font has to be set
  // before the call. DrawStatusTexts stores the result as a hit rectangle.
  return {x, y, x + canvas.TextWidth(text), y + canvas.TextHeight(text)};
}

}  // namespace

// Decides both whether Paint shows the drawing or the prompt picture and whether DrawStatusTexts
// writes anything. One set flag is enough.
bool TGraphicInstallation::HasInstallationType() const {
  return IsDuctbankInstallation() || Backfill || DirectlyBuried || BuriedDucts || BuriedPipes || CablesInAir;
}

// Sets the pixel rectangle that the transforms and later steps rely on, so it runs before any
// drawing. With TopOffset 0, AreaBottom 600 and a panel height of 100, the axes give DrawTop 25,
// DrawBottom 468 and DrawHeight 443; without axes the last two are 500 and 475.
bool TGraphicInstallation::LayOutDrawing() {
  OriginPixelY = TopOffset + 25;
  DrawLeft = 0;
  if (ShowAxes) {
    // The axes take 40 pixels of width and 32 of height, while DrawLeft stays 0 in both modes.
    DrawWidth = ViewWidth - 40;
    DrawHeight = AreaBottom - PanelHeight() - OriginPixelY - 32;
    DrawBottom = AreaBottom - PanelHeight() - 32;
  } else {
    DrawWidth = AreaRight;
    DrawHeight = AreaBottom - PanelHeight() - OriginPixelY;
    DrawBottom = AreaBottom - PanelHeight();
  }
  DrawRight = DrawWidth;
  DrawTop = OriginPixelY;
  // A drawing lower than 50 pixels is refused, and Paint then returns before it clears or draws
  // anything.
  return DrawBottom - DrawTop >= 50;
}

void TGraphicInstallation::ClearDrawArea() {
  SetBlackPenWhiteBrush(*Canvas);
  Canvas->Rectangle(AreaLeft, AreaTop, AreaRight, AreaBottom);
}

void TGraphicInstallation::DrawFrame() {
  SetBlackPenWhiteBrush(*Canvas);
  // The fill starts at pixel row 0, not at TopOffset, so the strip above the frame is wiped as
  // well.
  Canvas->FillRect(DrawLeft, 0, AreaRight, AreaBottom - PanelHeight() - 1);
  const int right = DrawLeft + AreaRight - 2;
  // The lower line stays one pixel above a shown panel. With AreaBottom 600 and a panel of 100 it
  // lies at 499, without a panel at 598.
  const int bottom = BottomPanel.Shown ? AreaBottom - BottomPanel.Height - 1 : AreaBottom - 2;
  DrawLine(*Canvas, DrawLeft, TopOffset, right, TopOffset);
  DrawLine(*Canvas, DrawLeft, TopOffset, DrawLeft, bottom);
  DrawLine(*Canvas, right, TopOffset, right, bottom);
  DrawLine(*Canvas, DrawLeft, bottom, right, bottom);
}

// Later parts cover earlier ones, so the order matters: ground and axes, duct banks, backfill,
// status texts, label grid, cables, heat source. In permute mode the ground, axes, banks, backfill
// and heat source are left out.
void TGraphicInstallation::Paint(bool drawWithoutType) {
  if (!PaintEnabled) return;
  if (!LayOutDrawing()) return;
  ClearDrawArea();
  DrawFrame();

  if (!drawWithoutType && !HasInstallationType()) {
    // Without a type the flags are written back as "no", but just where the record is long enough
    // to hold them. The prompt picture then replaces the whole drawing.
    for (const TextItem flag : kInstallationFlags)
      if (flag < GeneralData.size()) Write(GeneralData, flag, kFlagNo);
    const QImage prompt = DrawingPicture(QStringLiteral("CHOOSE_INSTALLATION"));
    Canvas->Draw(9, 50, prompt.scaled(250, 100));
    return;
  }

  // Emptied before the cables are drawn, because DrawRiserPoleNote sets it again only when its
  // caption returns a link with some width. A rectangle from the last paint would otherwise stay
  // active.
  HitRects[kRiserPoleDuctPromptHit] = {};
  if (!PermuteMode) {
    // The rescale comes before the drawable test because it rewrites the axis records from which
    // Transform() is built.
    if (RescaleRequested) {
      Rescale();
      RescaleRequested = false;
    }
    if (!Transform().IsDrawable()) {
      DrawUndrawableViewCaption(*Canvas, DrawLeft + 9, DrawTop);
      return;
    }
    if (!CablesInAir) DrawGround();
    DrawXAxis();
    DrawYAxis();
    if (IsDuctbankInstallation()) {
      if (MultipleDuctbanks) {
        QVariantList layers = LayerTable();
        for (int i = 0; i < LayerCount && i < layers.size(); ++i) {
          // DrawDuctbank works on CurrentLayer, so the row is put there first and copied back
          // afterwards. The table is written to the record once, after the loop.
          CurrentLayer = layers.at(i);
          const QVariantList row = CurrentLayer.toList();
          const int type = ItemAsInteger(row.value(layer::Type));
          if (ItemAsText(row.value(layer::Name)) == kNoneEntry) continue;
          if (type != layer::StandardDuctbank && type != layer::NonStandardDuctbank) continue;
          DrawDuctbank(i);
          layers[i] = CurrentLayer;
        }
        if (general::LayerTable < GeneralData.size()) Write(GeneralData, general::LayerTable, layers);
      } else {
        // The index -1 stands for a single bank that has no layer row.
        DrawDuctbank(-1);
      }
    }
    // This second walk lies outside the duct bank test and paints the backfill layers after the
    // bank layers. Its rows are not written back.
    if (MultipleDuctbanks) {
      const QVariantList layers = LayerTable();
      for (int i = 0; i < LayerCount && i < layers.size(); ++i) {
        const QVariantList row = layers.at(i).toList();
        if (ItemAsText(row.value(layer::Name)) == kNoneEntry) continue;
        if (ItemAsInteger(row.value(layer::Type)) != layer::Backfill) continue;
        CurrentLayer = layers.at(i);
        DrawBackfill(i);
      }
    } else if (Backfill) {
      DrawBackfill(-1);
    }
  }
  DrawStatusTexts();
  if (ShowLabelGrid) DrawLabelGrid();
  if (!LayerPropertyLabels) DrawCables(true);
  if (HeatSource && !PermuteMode) DrawHeatSource();
}

void TGraphicInstallation::DrawStatusTexts() {
  if (!HasInstallationType()) return;
  platform::ui::CanvasFont& font = Canvas->Font();
  // The name is kept here and put back at the end, since the caption font replaces it.
  const QString fontName = font.name;
  SetStatusCaptionFont(*Canvas, MainFormWidth);
  const int x = 10;
  // The first row moves above the drawing for cables in air or several banks. With OriginPixelY 25
  // it lies at 7 instead of 40.
  const int firstRow = CablesInAir || MultipleDuctbanks ? OriginPixelY - 18 : OriginPixelY + 15;
  const int secondRow = MultipleDuctbanks ? DrawBottom + 17 : DrawBottom - 24;

  if (PermuteMode) {
    Canvas->TextOut(x, firstRow, platform::ui::StringTable::Text(1099));
  } else if (MainFormHeight > 0 && MainFormWidth > 0 &&
             static_cast<double>(DrawHeight) / MainFormHeight > 0.05 &&
             static_cast<double>(ViewWidth) / MainFormWidth > 0.2) {
    // Reached only when the drawing is higher than 5% of the main form and the view wider than 20%
    // of it; a form 600 pixels high needs a DrawHeight above 30. The form sizes are tested first
    // to avoid a division by zero.
    const QString ambient = AmbientCaption(ItemAsFloat(GeneralData.value(general::Ambient)));
    HitRects[kAmbientTextHit] = StatusText(*Canvas, x, firstRow, ambient);
    if (CablesInAir) {
      // No soil caption is written for cables in air, so its hit rectangle is emptied.
      HitRects[kNativeSoilTextHit] = {};
    } else {
      const QString soil = NativeSoilCaption(ItemAsFloat(GeneralData.value(general::Rhos)));
      HitRects[kNativeSoilTextHit] = StatusText(*Canvas, x, secondRow, soil);
    }
  }
  font.name = fontName;
}

void TGraphicInstallation::DrawHeatSource() {
  Canvas->Pen().color = Qt::black;
  Canvas->Pen().width = 1;
  const double depth = ItemAsFloat(GeneralData.value(general::YHeat));
  const double diameter = ItemAsFloat(GeneralData.value(general::HeatDiameter));
  // A zero or negative depth or diameter means there is no source to draw. The negated form also
  // turns away NaN.
  if (!(depth > 0 && diameter > 0)) return;
  const double f = core::MeterToFootFactor();
  // Positions are converted here, but diameters are passed on unconverted because ScaleDiameter
  // applies the same factor itself.
  const double x = ItemAsFloat(GeneralData.value(general::XHeat)) * f;
  const double y = depth * f;
  const QColor red(255, 0, 0);
  if (ItemAsInteger(GeneralData.value(general::HeatSourceInsulated)) == 1) {
    // The insulation is painted first so that the red source lies on top, and its circle becomes
    // the hit area.
    HitRects[kHeatSourceHit] =
        DrawCircle(QColor(128, 128, 128), BrushStyle::Solid, x, y,
                   ScaleDiameter(ItemAsFloat(GeneralData.value(general::HeatSourceInsulationDiameter))));
    DrawCircle(red, BrushStyle::Solid, x, y, ScaleDiameter(diameter));
  } else {
    HitRects[kHeatSourceHit] = DrawCircle(red, BrushStyle::Solid, x, y, ScaleDiameter(diameter));
  }
}

}  // namespace velcor::drawing
