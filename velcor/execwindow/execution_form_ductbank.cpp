// The execution window's own drawing of a duct bank: its box from the
// record, the library or the designer and selector being typed into, the
// grid fitted to its ducts, the ducts and their centres.
#include "platform/ui/paint_surface.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/execution/execution_tables.h"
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


// A duct bank's geometry in display units; no grid without rows and columns.
struct OwnDuctbank {
  // The centre and the size give the box; y grows downwards, so cy is a depth. leftEdge and
  // topEdge run from the box side to the centre of the first duct, distX and distY from one duct
  // centre to the next. With the box's left side at 2, leftEdge 0.5 and distX 0.75, the columns
  // stand at 2.5, 3.25 and 4.
  double cx = 0, cy = 0, width = 0, height = 0;
  double leftEdge = 0, rightEdge = 0, topEdge = 0, bottomEdge = 0, distX = 0, distY = 0;
  double outerRadius = 0, boreRadius = 0;
  int rows = 0, columns = 0;
  // False as long as the counts are unfilled, as after a library lookup that finds nothing;
  // DrawDuctbank then paints a bare box.
  bool HasGrid() const { return rows > 0 && columns > 0; }
};

// Fills in the grid part of b and keeps the centre and size the caller has already scaled. f turns
// the record's metres into display units, and the diameters become radii.
OwnDuctbank GridOfGeneralData(const QVariantList& g, OwnDuctbank b, double f) {
  b.leftEdge = ItemAsFloat(g.value(general::OffsetX)) * f;
  b.rightEdge = ItemAsFloat(g.value(general::OffsetX2)) * f;
  b.topEdge = ItemAsFloat(g.value(general::OffsetY)) * f;
  b.bottomEdge = ItemAsFloat(g.value(general::OffsetY2)) * f;
  b.distX = ItemAsFloat(g.value(general::DistX)) * f;
  b.distY = ItemAsFloat(g.value(general::DistY)) * f;
  b.rows = drawing::DuctGridCount(ItemAsInteger(g.value(general::TotRow)));
  b.columns = drawing::DuctGridCount(ItemAsInteger(g.value(general::TotCol)));
  b.outerRadius = ItemAsFloat(g.value(general::DuctOutsideDiameter)) / 2 * f;
  b.boreRadius = ItemAsFloat(g.value(general::DuctInsideDiameter)) / 2 * f;
  return b;
}

// Like GridOfGeneralData, but the library's width and height also replace those in b, so just the
// centre comes from the caller.
OwnDuctbank GridOfLibraryRecord(const QVariantList& r, OwnDuctbank b, double f) {
  const auto length = [&r, f](RealItem item) { return ItemAsFloat(r.value(item)) * f; };
  b.width = length(ductbank::Width);
  b.height = length(ductbank::Height);
  b.leftEdge = length(ductbank::OffsetX);
  // A second offset of 0 means the bank is symmetrical: with OffsetX 0.3 and OffsetX2 0, both
  // edges become 0.3 times f. The bottom edge follows the same rule.
  b.rightEdge = length(ItemAsFloat(r.value(ductbank::OffsetX2)) == 0 ? ductbank::OffsetX : ductbank::OffsetX2);
  b.topEdge = length(ductbank::OffsetY);
  b.bottomEdge = length(ItemAsFloat(r.value(ductbank::OffsetY2)) == 0 ? ductbank::OffsetY : ductbank::OffsetY2);
  b.distX = length(ductbank::DistX);
  b.distY = length(ductbank::DistY);
  b.rows = drawing::DuctGridCount(ItemAsInteger(r.value(ductbank::TotRow)));
  b.columns = drawing::DuctGridCount(ItemAsInteger(r.value(ductbank::TotCol)));
  b.outerRadius = length(ductbank::DuctOutsideDiameter) / 2;
  b.boreRadius = length(ductbank::DuctInsideDiameter) / 2;
  return b;
}

}  // namespace

// Asks the painter whether there are duct positions. It is const for the form alone: the painter's
// record, layer and multiple-bank setting are overwritten by the call, and Painter must exist.
bool TExecutionForm::DrawingHasDuctbank() const {
  // The painter answers for the record and layer as they are now, not as
  // they were at its last paint.
  Painter->GeneralData = GeneralData;
  Painter->CurrentLayer = CurrentLayer;
  Painter->SetMultipleDuctbanks(MultipleDuctbanksSpeedButton->isChecked());
  return Painter->HasDuctbankPositions();
}

// Draws one bank in steps: choose where its numbers come from, work out the box, paint it, then
// centre lines, ducts and dimensions on top. A negative layerIndex means the installation's single
// bank. Otherwise CurrentLayer is drawn; the index is not used to look it up, so the caller must
// load CurrentLayer first.
void TExecutionForm::DrawDuctbank(int layerIndex) {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  const bool designerShown = companions.IsDuctbankDesignerVisible();
  const bool selectorShown = companions.IsDuctbankSelectorVisible();
  const bool backfillSelectorShown = companions.IsBackfillSelectorVisible();
  // A working copy: whatever is written to row has to be put back into CurrentLayer to last.
  QVariantList row = layerIndex >= 0 ? CurrentLayer.toList() : QVariantList();
  const bool marked = ItemAsInteger(row.value(layer::Mark)) == 1;
  // An entry without a layer is skipped unless it is marked, which lets the one being worked on
  // still show.
  if (layerIndex >= 0 && ItemAsText(row.value(layer::Name)) == drawing::kNoneEntry && !marked) return;
  const bool selected = layerIndex < 0 || marked;
  const double f = core::MeterToFootFactor();
  const bool hasDuctbank = HasDuctbank();

  OwnDuctbank b;
  bool freeSize = false;
  // With a placement window open, just the selected bank follows the typed fields; the other
  // layers go on being drawn from their records.
  const bool fromPlacementWindow = (designerShown || selectorShown) && selected;
  if (fromPlacementWindow) {
    DuctbankPlacementWindow& window =
        designerShown ? PlacementWindowsService()->DuctbankDesigner() : PlacementWindowsService()->DuctbankSelector();
    const auto field = [&window](DuctbankField which) { return FieldValue(window, which); };
    // The designer shows a size worked out from the ducts in its labels. The selector may instead
    // let the user type the size, which is then read from the edit boxes and drawn without ducts.
    const bool sizeShown = designerShown || window.IsSizeShown();
    b.cx = field(DuctbankField::XCentre);
    b.cy = field(DuctbankField::YCentre);
    b.width = field(sizeShown ? DuctbankField::WidthLabel : DuctbankField::WidthEdit);
    b.height = field(sizeShown ? DuctbankField::HeightLabel : DuctbankField::HeightEdit);
    // The typed Y may be the depth of the bank's top; the centre lies half a height lower. Top 3
    // and height 2 give cy 4.
    if (!designerShown && window.IsDepthToTop()) b.cy += b.height / 2;
    // Centre and size are used in the units they are typed in, while edges, distances and
    // diameters are in edit units and need this factor.
    const double k = EditLengthToDisplay();
    b.leftEdge = field(DuctbankField::LeftEdge) * k;
    b.rightEdge = field(DuctbankField::RightEdge) * k;
    b.topEdge = field(DuctbankField::TopEdge) * k;
    b.bottomEdge = field(DuctbankField::BottomEdge) * k;
    b.distX = field(DuctbankField::HorDistance) * k;
    b.distY = field(DuctbankField::VerDistance) * k;
    b.outerRadius = field(DuctbankField::Diameter) * k / 2;
    b.boreRadius = field(DuctbankField::InnerDiameter) * k / 2;
    const QString rows = window.FieldText(DuctbankField::Rows).trimmed();
    const QString columns = window.FieldText(DuctbankField::Columns).trimmed();
    // A count that is blank, as in the middle of typing, leaves the bank undrawn for this paint.
    // Text that is not a number passes this test and reaches DuctGridCount as 0.
    if (rows.isEmpty() || columns.isEmpty()) return;
    b.rows = drawing::DuctGridCount(rows.toInt());
    b.columns = drawing::DuctGridCount(columns.toInt());
    if (!sizeShown) {
      freeSize = true;
      // The size branch has no fit, so the rescale request that FitDuctbankToDucts would serve is
      // served here. It is cleared as it is served, since a request left standing would invalidate
      // the drawing again on every paint.
      if (window.IsRescaleRequested()) {
        RequestRescale();
        window.ClearRescaleRequest();
        DrawingArea->Invalidate();
      }
    } else {
      // Everything except the counts, the radius and cx goes in by reference: the fit may move the
      // edges, spacings, cy and size, and the lines below draw the fitted values.
      FitDuctbankToDucts(b.rows, b.columns, b.outerRadius, b.cx, b.distX, b.distY, b.leftEdge, b.rightEdge,
                         b.topEdge, b.bottomEdge, b.cy, b.width, b.height);
    }
  } else {
    // Decides the source of the grid: an empty id takes it from the general data, any other from
    // the duct-bank library.
    QString id;
    const QVariantList& g = GeneralData;
    if (layerIndex >= 0) {
      b.cx = ItemAsFloat(row.value(layer::XCentre));
      b.cy = ItemAsFloat(row.value(layer::YCentre));
      b.width = ItemAsFloat(row.value(layer::Width));
      b.height = ItemAsFloat(row.value(layer::Height));
      // DuctbankRecord is a member of the form, so drawing a layer replaces it, and the library
      // lookup below may fill it anew.
      DuctbankRecord = row.value(layer::DuctbankRecord).toList();
      // The general data hold the selected layer's bank (while a selector is
      // shown, the bank being placed): another standard layer takes the grid
      // of its own library bank, as the painter draws it; from the general
      // data it came out a lone duct at its centre.
      if (ItemAsInteger(row.value(layer::Type)) != layer::StandardDuctbank || !selected)
        id = ItemAsText(DuctbankRecord.value(ductbank::DuctbankId)).trimmed();
    } else {
      b.cx = ItemAsFloat(g.value(general::BankX));
      b.cy = ItemAsFloat(g.value(general::BankDepth));
      b.width = ItemAsFloat(g.value(general::BankWidth));
      b.height = ItemAsFloat(g.value(general::BankHeight));
      id = ItemAsText(g.value(general::DuctbankId)).trimmed();
    }
    // Scaled before the grid is read, because the two grid functions return values already
    // multiplied by f; scaling afterwards would apply the factor to them twice.
    b.cx *= f, b.cy *= f, b.width *= f, b.height *= f;
    if (hasDuctbank) {
      if (id.isEmpty()) {
        b = GridOfGeneralData(g, b, f);
      } else {
        execution::ExecutionTables& tables = ExecutionWindowNeighboursService()->StudyTables();
        // The id was trimmed above, and the table is searched with it justified to ten characters.
        // If it is not found, the row and column counts stay 0 and the bank keeps its recorded
        // size with no ducts inside.
        if (tables.LocateDuctbank(core::LeftJustify(id, 10))) {
          core::RequireItems(DuctbankRecord, core::kDuctbankRecordItems);
          tables.CopyDuctbankToVariant(DuctbankRecord);
          b = GridOfLibraryRecord(DuctbankRecord, b, f);
        }
      }
    }
  }
  const bool grid = !freeSize && (designerShown || selectorShown || hasDuctbank) && b.HasGrid();

  // The box from centre and size, used when there is no grid: cx 10 and width 4 give 8 to 12. With
  // a grid the box is computed from the ducts instead.
  DuctbankBox box{b.cx - b.width / 2, b.cy - b.height / 2, b.cx + b.width / 2, b.cy + b.height / 2};
  if (grid) {
    // Columns come before rows here, the reverse of FitDuctbankToDucts and DrawDucts. Both are
    // plain integers, so a swap would compile unnoticed.
    box = ComputeDuctbankBox(b.columns, b.rows, b.distX, b.distY, b.leftEdge, b.rightEdge, b.topEdge, b.bottomEdge,
                             b.cx, b.cy);
    // Only the bank being placed: another layer's box drawn from its record may
    // take its grid from the general data, which hold the bank being placed.
    if (selectorShown && layerIndex >= 0 && fromPlacementWindow) {
      // The layer record holds metres, so the corner is converted back from display units.
      Write(row, layer::XLeft, box.left * core::FootToMeterFactor());
      Write(row, layer::YTop, box.top * core::FootToMeterFactor());
      CurrentLayer = row;
    }
  }

  PaintSurface& canvas = DrawingArea->GetCanvas();
  canvas.Pen().color = Qt::black;
  canvas.Pen().style = PenStyle::Solid;
  canvas.Pen().width = backfillSelectorShown ? 1 : 2;
  if (designerShown || selectorShown || backfillSelectorShown) {
    // The canvas keeps its brush between shapes, so a picture left in it is taken out before a
    // plain colour is set.
    canvas.Brush().bitmap = QImage();
    canvas.Brush().style = BrushStyle::Solid;
    // Olive marks the selected layer; other layers and the single bank are grey.
    canvas.Brush().color = layerIndex >= 0 && selected ? QColor(128, 128, 0) : QColor(192, 192, 192);
  } else {
    canvas.Brush().bitmap = drawing::DrawingPicture(QStringLiteral("Granite"));
  }
  const int left = WorldToScreenX(box.left), right = WorldToScreenX(box.right);
  const int top = WorldToScreenY(box.top), bottom = WorldToScreenY(box.bottom);
  canvas.Rectangle(left, top, right, bottom);

  if (selected) {
    const int cx = WorldToScreenX(b.cx);
    const int cy = WorldToScreenY(b.cy);
    canvas.Pen().width = 1;
    canvas.Pen().style = PenStyle::Dot;
    // With this item checked, the single bank's centre lines run across the whole drawing, with a
    // thick tick of 7 pixels at the lower end. Otherwise they reach 5 pixels beyond the box on
    // each side.
    if (layerIndex < 0 && XCentreItem->isChecked()) {
      canvas.Pen().width = 4;
      canvas.Pen().style = PenStyle::Solid;
      drawing::DrawLine(canvas, cx, GetDrawBottom() - 7, cx, GetDrawBottom());
      canvas.Pen().width = 1;
      canvas.Pen().style = PenStyle::Dot;
      drawing::DrawLine(canvas, cx, GetDrawBottom(), cx, DrawTop);
      drawing::DrawLine(canvas, 0, cy, DrawRight, cy);
    } else {
      drawing::DrawLine(canvas, cx, top - 5, cx, bottom + 5);
      drawing::DrawLine(canvas, left - 5, cy, right + 5, cy);
    }
    canvas.Pen().style = PenStyle::Solid;
  }
  canvas.Pen().width = 1;

  if (grid) {
    const bool designing = designerShown && PlacementWindowsService()->DuctbankDesigner().Tag() == 1;
    if (designing || selectorShown || backfillSelectorShown) {
      // One position entry per duct. While placing, the entries start afresh unless a named layer
      // in the selector already holds the right number: 3 rows of 4 need 12, so changing to 3 rows
      // of 5 starts again with 15. This comes before DrawDucts, which reads the state of the
      // entries.
      const int n = b.rows * b.columns;
      const bool keep = layerIndex >= 0 && ItemAsText(row.value(layer::Name)) != drawing::kNoneEntry && selectorShown &&
                        row.value(layer::DuctPositions).toList().size() == n;
      if (!keep) InitDuctPositions(n);
    }
    DrawDucts(b.rows, b.columns, box.left, box.top, b.leftEdge, b.topEdge, b.distX, b.distY, b.outerRadius,
              b.boreRadius);
  }
  // The single bank follows the menu item; a selected layer shows its dimensions regardless of it.
  // The third argument is 0 for the width and 1 for the height.
  if ((layerIndex < 0 && ViewDimensionsItem->isChecked()) || (layerIndex >= 0 && selected)) {
    DrawDimension(left, right, 0, b.width, bottom + 16);
    DrawDimension(top, bottom, 1, b.height, right + 25);
  }
  // Leaves a plain white brush for whatever is painted next.
  canvas.Brush().bitmap = QImage();
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = BrushStyle::Solid;
}

// Paints the ducts row by row as a grey disc with a white or black bore. Outside placement it also
// stores the duct centres in DuctPositions, so painting changes data of the form as well as the
// canvas.
void TExecutionForm::DrawDucts(int rows, int columns, double left, double top, double leftEdge, double topEdge,
                               double distX, double distY, double outerRadius, double boreRadius) {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  const bool placing = companions.IsDuctbankDesignerVisible() || companions.IsDuctbankSelectorVisible() ||
                       companions.IsBackfillSelectorVisible();
  const bool hasDuctbank = HasDuctbank();
  // An index past the end gives an empty entry instead of failing, so ducts can be tested before
  // the list has grown to the grid.
  const auto state = [this](int i) { return ItemAsInteger(DuctPositions.value(i).toList().value(duct::State)); };
  // The cables that have no duct yet: 6 cables with 4 ducts holding one leave 2. During new cable
  // placement that many further ducts are painted white, counted from the first row.
  int unplaced = 0;
  if (hasDuctbank && !placing) {
    unplaced = CableCount();
    for (int i = 0; i < DuctPositions.size(); ++i) unplaced -= state(i) == duct::Holding;
  }
  PaintSurface& canvas = DrawingArea->GetCanvas();
  canvas.Pen().color = QColor(128, 128, 128);
  canvas.Pen().width = 1;
  canvas.Pen().style = PenStyle::Solid;
  canvas.Brush().bitmap = QImage();
  canvas.Brush().style = BrushStyle::Solid;
  const double g = core::FootToMeterFactor();
  int width = 0, height = 0, inset = 0;
  int whitened = 0;
  for (int r = 0; r < rows; ++r) {
    const double y = top + topEdge + r * distY;
    for (int c = 0; c < columns; ++c) {
      const double x = left + leftEdge + c * distX;
      const int px = WorldToScreenX(x);
      const int py = WorldToScreenY(y);
      // The pixel sizes depend on the first column and the first row alone, so rounding at
      // different positions cannot make the ducts of one bank differ by a pixel.
      if (c == 0) width = WorldToScreenX(x + outerRadius) - WorldToScreenX(x - outerRadius);
      if (r == 0) height = WorldToScreenY(y + outerRadius) - WorldToScreenY(y - outerRadius);
      // The wall thickness in pixels, used on all four sides: an outer radius of 12 and a bore
      // radius of 9 give an inset of 3, and a bore 18 wide in a duct of 24.
      if (r == 0 && c == 0) inset = WorldToScreenY(y + outerRadius) - WorldToScreenY(y + boreRadius);
      const int l = px - width / 2, t = py - height / 2;
      canvas.Brush().color = QColor(128, 128, 128);
      canvas.Ellipse(l, t, l + width, t + height);
      const int index = r * columns + c;
      bool white = state(index) == duct::Holding;
      if (!white && NewCablePlacement && whitened < unplaced) {
        white = true;
        ++whitened;
      }
      canvas.Brush().color = white ? QColor(Qt::white) : QColor(Qt::black);
      canvas.Ellipse(l + inset, t + inset, l + width - inset, t + height - inset);
      // While a bank is being placed, the centres are marked in red and the stored positions are
      // left alone.
      if (placing) {
        DrawDuctCentreMark(QPoint(px, py));
      } else if (hasDuctbank) {
        while (DuctPositions.size() <= index) DuctPositions.append(QVariant(DuctPositionEntry(0)));
        // The list has just been padded up to this index. The entry is edited as a copy and stored
        // back; X and Y change, in metres, and the duct's state is kept.
        QVariantList position = DuctPositions.at(index).toList();
        core::RequireItems(position, duct::State + 1);
        Write(position, duct::X, x * g);
        Write(position, duct::Y, y * g);
        DuctPositions[index] = position;
      }
    }
  }
}

// Sets nine pixels, the centre and two along each diagonal, so the mark is the same size at any
// zoom.
void TExecutionForm::DrawDuctCentreMark(const QPoint& p) {
  PaintSurface& canvas = DrawingArea->GetCanvas();
  const QColor red(255, 0, 0);
  canvas.SetPixel(p.x(), p.y(), red);
  for (int k = 1; k <= 2; ++k) {
    canvas.SetPixel(p.x() - k, p.y() - k, red);
    canvas.SetPixel(p.x() + k, p.y() - k, red);
    canvas.SetPixel(p.x() - k, p.y() + k, red);
    canvas.SetPixel(p.x() + k, p.y() + k, red);
  }
}

}  // namespace velcor::execwindow
