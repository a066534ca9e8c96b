// The execution window's own cable drawing, for the views it draws itself
// and for a window without the installation painter: new cables placed in
// free ducts, cables moved onto their ducts, the cable bodies and marks, or
// in permute mode the circuit and phase texts with the free ducts.
#include <QPoint>

#include <optional>

#include "platform/ui/paint_surface.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/cable_drawing_parts.h"
#include "velcor/drawing/cable_group_geometry.h"
#include "velcor/drawing/cable_marks.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/riser_pole_caption.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/cable_library_window.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/optimizer_position_window.h"

namespace velcor::execwindow {
namespace own_cable_drawing {

using core::ItemAsInteger;
using drawing::PixelRect;
using platform::ui::BrushStyle;
using platform::ui::PaintSurface;
using platform::ui::PenStyle;

// The application's main window when one is registered, otherwise the top-level window that holds
// the form. Its width sets the size of the permute texts and its frame the place of the riser pole
// caption.
const QWidget& MainWindowOf(const QWidget& form) {
  return core::VelcorForm ? *static_cast<const QWidget*>(core::VelcorForm) : *form.window();
}

// One drawing pass over the cable table. The field helpers read and write the row that starts at
// base_ in cables_, so Run must set base_ before it calls a row method. Changes stay in this
// working copy until Run writes the table back.
class CableDrawing : private drawing::CableFieldAccess {
 public:
  explicit CableDrawing(TExecutionForm& window)
      : w_(window), canvas_(window.DrawingArea->GetCanvas()), f_(core::MeterToFootFactor()) {}
  void Run();

 private:
  int Column(double x) { return w_.WorldToScreenX(x); }
  int Row(double y) const { return w_.WorldToScreenY(y); }
  double Size(double metres) { return w_.ZoomedCableDiameter(metres); }

  void PlaceNewCable();
  void TakeDuctPosition();
  void DrawPermuteText(double x, double y);
  void DrawTextAtDuct(int duct, bool atOwnColumn, int column);
  void DrawBody(double x, double y);
  void MarkOutsideBox(const PixelRect& rect, double bundle);
  void DrawPermuteLimits();
  void TakeListSelection();

  TExecutionForm& w_;
  PaintSurface& canvas_;
  // Record positions are multiplied by this factor before they go to Column or Row; diameters go
  // to Size without it.
  const double f_;
  // Duct indexes between commas, with one comma at the start, so that a search for ",1," matches
  // whole numbers only. The positions "3,12," make it ",3,12,", in which 12 is found but 1 and 2
  // are not.
  QString usedPositions_;
  // The installation data window's list selection, while that window exists.
  std::optional<QList<bool>> listSelection_;
  bool selectionTaken_ = false;
};

// The installation data window's list is where the user selects: its
// selection wins over the stored mark.
void CableDrawing::TakeListSelection() {
  if (!listSelection_) return;
  // Dividing the row's offset by the field count gives its line in the list. A row beyond the end
  // of the list counts as not selected.
  Set(cable::Selected, listSelection_->value(base_ / kCableFieldCount, false) ? 1 : 0);
  selectionTaken_ = true;
}

// Gives the current row the first duct whose state is 0. Only the duct number is written here; the
// coordinates follow in TakeDuctPosition, which Run calls next because the flag is raised. With no
// free duct the row keeps its number and nothing is requested.
void CableDrawing::PlaceNewCable() {
  for (int i = 0; i < w_.DuctPositions.size(); ++i) {
    if (ItemAsInteger(w_.DuctPositions.at(i).toList().value(duct::State)) != 0) continue;
    Set(cable::DuctNo, i);
    w_.DuctReassignmentRequested = true;
    return;
  }
}

// Moves the row onto the duct it names and marks that duct as held, so that PlaceNewCable passes
// it over for the next new cable.
void CableDrawing::TakeDuctPosition() {
  const int i = Integer(cable::DuctNo);
  // A cable without a duct, or with one the bank no longer has, keeps its
  // position.
  if (i < 0 || i >= w_.DuctPositions.size()) return;
  QVariantList entry = w_.DuctPositions.at(i).toList();
  core::RequireItems(entry, duct::State + 1);
  Set(cable::XL, Read(entry, duct::X));
  if (Text(cable::IdCab) != drawing::kNoneEntry) {
    Set(cable::YL, w_.GetCableDepthInDuct(cables_, base_));
    // Read again after the depth call, so that a change this call makes to the duct's entry is not
    // overwritten by the older copy when the entry is stored below.
    entry = w_.DuctPositions.at(i).toList();
    core::RequireItems(entry, duct::State + 1);
  } else {
    // A row without a cable design sits on the duct's centre, and the duct's value goes back to
    // zero.
    Set(cable::YL, Read(entry, duct::Y));
    Write(entry, duct::Value, 0.0);
  }
  Write(entry, duct::State, duct::Holding);
  w_.DuctPositions[i] = entry;
}

// The height comes from the duct in both cases. The column is the duct's too, unless the caller
// asks for the column it passes in.
void CableDrawing::DrawTextAtDuct(int duct, bool atOwnColumn, int column) {
  const QVariantList entry = w_.DuctPositions.value(duct).toList();
  const int px = atOwnColumn ? column : Column(Read(entry, duct::X) * f_);
  drawing::DrawCircuitPhaseText(canvas_, px, Row(Read(entry, duct::Y) * f_), Integer(cable::Circuit),
                                Text(cable::PhaseId).toLower(), Text(cable::Layout).toLower());
}

// Without a duct bank the text stands at the cable's own position. With one it stands at the
// height of the cable's duct, and while the optimiser's positions are being configured it is
// repeated at each duct listed for the row.
void CableDrawing::DrawPermuteText(double x, double y) {
  if (w_.Unequallyloaded->isChecked())
    canvas_.Font().color = Real(cable::RefFrac) == 1.0 ? drawing::kCableBlue : drawing::kCableRed;
  const int px = Column(x);
  if (!w_.HasDuctbank()) {
    drawing::DrawCircuitPhaseText(canvas_, px, Row(y), Integer(cable::Circuit), Text(cable::PhaseId).toLower(),
                                  Text(cable::Layout).toLower());
    return;
  }
  if (!(w_.OptimizerConfiguring && w_.PositionWindowShown())) {
    const int duct = Integer(cable::DuctNo);
    if (duct >= 0 && duct < w_.DuctPositions.size()) DrawTextAtDuct(duct, true, px);
    return;
  }
  const QString positions = Text(cable::Positions);
  if (!positions.contains(QLatin1Char(','))) return;
  OptimizerPositionWindow& window = *OptimizerPositionWindowService();
  const int row = base_ / kCableFieldCount;
  const QString rowText = window.RowText(row);
  // A fixed row is drawn whether selected or not, an allowed one only while selected. Other rows
  // return before their ducts are noted as used, so DrawPermuteLimits still dots those ducts as
  // free.
  if (rowText.contains(QStringLiteral("Fixed"))) {
    canvas_.Font().color = drawing::kCableNavy;
  } else if (rowText.contains(QStringLiteral("Allow")) && window.IsRowSelected(row)) {
    canvas_.Font().color = drawing::kCableGrey;
  } else {
    return;
  }
  usedPositions_ += positions;
  // The last character is the closing comma, dropped so that "2,5," splits into 2 and 5 without an
  // empty third item.
  for (const QString& item : positions.chopped(1).split(QLatin1Char(','))) {
    bool number = false;
    const int duct = item.trimmed().toInt(&number);
    // An item that names no duct of the bank is passed over.
    if (number && duct >= 0 && duct < w_.DuctPositions.size()) DrawTextAtDuct(duct, false, 0);
  }
}

void CableDrawing::MarkOutsideBox(const PixelRect& rect, double bundle) {
  const bool boxed = w_.BackfillSpeedButton->isChecked() || (w_.IsDuctbankMode() && !w_.IsStandardDuctbank());
  if (boxed) {
    // The box is tested at zoom tag 1 only; at another zoom no cross is drawn and the library
    // window's OK button is enabled.
    const bool outside = w_.ZoomTag == 1 && w_.IsRectOutsideBackfill(rect);
    if (outside) drawing::DrawOutsideBoxCross(canvas_, rect);
    if (CableLibraryWindowShown()) CableLibraryWindowService()->SetOkEnabled(!outside);
  } else if (w_.CabInAirSpeedButton->isChecked()) {
    w_.DrawRiserPoleCaption(bundle);
  }
}

void CableDrawing::DrawBody(double x, double y) {
  // Must come before the mark is read, because it may replace the stored mark with the list's.
  TakeListSelection();
  const bool selected = Integer(cable::Selected) == 1;
  const bool reference = w_.Unequallyloaded->isChecked() && Real(cable::RefFrac) == 1.0;
  const QColor previous = canvas_.Pen().color;
  // A selected cable is yellow even when it is the reference; blue shows only on an unselected
  // reference cable.
  canvas_.Pen().color = selected ? drawing::kCableYellow : reference ? drawing::kCableBlue : QColor(Qt::black);
  const QString id = Text(cable::IdCab);
  if (id == drawing::kNoneEntry) {
    w_.DrawDuctCentreMark(QPoint(Column(x), Row(y)));
    canvas_.Pen().color = previous;
    return;
  }
  canvas_.Pen().width = 1;
  canvas_.Brush().style = BrushStyle::Solid;
  const QString layout = Text(cable::Layout).toLower();
  const int design = w_.FindCableDesign(id);
  const double bundle = Size(core::GetCableBundleDiameter(design, w_.CableDesigns, id, layout));
  const TExecutionForm::OwnCableBody body{id, layout, selected && reference};
  const PixelRect rect = layout == QStringLiteral("s") || layout == QStringLiteral("d")
                             ? w_.DrawSingleCable(body, bundle, x, y)
                             : w_.DrawCableGroup(body, x, y);
  MarkOutsideBox(rect, bundle);
  if (Integer(cable::Beacon) == 1) drawing::DrawCableFrame(canvas_, drawing::kCableGreen, rect, 4);
  // Cables that share the hottest temperature are all framed. Red is drawn after green on the same
  // rectangle, so it covers the green frame where both apply.
  if (w_.SB_Kest->isEnabled() &&
      drawing::CableConductorTemperature(Field(cable::Results).toList(), Integer(cable::CablesPerPhase)) ==
          w_.GetHottestTemperature())
    drawing::DrawCableFrame(canvas_, drawing::kCableRed, rect, 4);
  // The order is left, right, top, bottom, unlike the left, top, right, bottom of the canvas
  // calls. Readers of the field depend on it.
  Set(cable::SymbolRect, QVariantList{rect.left, rect.right, rect.top, rect.bottom});
  canvas_.Pen().color = previous;
}

void CableDrawing::DrawPermuteLimits() {
  canvas_.Brush().color = Qt::black;
  canvas_.Brush().style = BrushStyle::Solid;
  // The brush is cleared so that the outline does not paint over what lies inside, then pen width
  // and brush are set back for the next shape.
  const auto outline = [this](int left, int top, int right, int bottom) {
    canvas_.Pen().width = 2;
    canvas_.Pen().style = PenStyle::Solid;
    canvas_.Brush().style = BrushStyle::Clear;
    canvas_.Rectangle(left, top, right, bottom);
    canvas_.Pen().width = 1;
    canvas_.Brush().style = BrushStyle::Solid;
  };
  if (!w_.HasDuctbank()) {
    const QVariantList& g = w_.GeneralData;
    const double width = Read(g, general::BankWidth), height = Read(g, general::BankHeight);
    // The bank's position is its centre: at X 2.0 with width 1.0 it runs from 1.5 to 2.5, and at
    // depth 1.2 with height 0.6 from 0.9 to 1.5.
    const double left = Read(g, general::BankX) - width / 2, top = Read(g, general::BankDepth) - height / 2;
    outline(Column(left * f_), Row(top * f_), Column((left + width) * f_), Row((top + height) * f_));
    return;
  }
  const QVariantList& ducts = w_.DuctPositions;
  if (ducts.isEmpty()) return;
  const bool configuring = w_.OptimizerConfiguring && w_.PositionWindowShown();
  const auto centre = [this, &ducts](int i) {
    const QVariantList entry = ducts.at(i).toList();
    return QPoint(Column(Read(entry, duct::X) * f_), Row(Read(entry, duct::Y) * f_));
  };
  for (int i = 0; i < ducts.size(); ++i) {
    // While positions are configured a duct is free when no drawn row lists it; otherwise its
    // state in the bank decides.
    const bool free = configuring ? !usedPositions_.contains(QStringLiteral(",%1,").arg(i))
                                  : ItemAsInteger(ducts.at(i).toList().value(duct::State)) == 0;
    if (!free) continue;
    const QPoint c = centre(i);
    canvas_.Ellipse(c.x() - 3, c.y() - 3, c.x() + 3, c.y() + 3);
  }
  // The first and last ducts are taken as opposite corners, top left and bottom right. Centres at
  // (100, 200) and (180, 260) give an outline from (78, 178) to (202, 282).
  const QPoint first = centre(0), last = centre(static_cast<int>(ducts.size()) - 1);
  outline(first.x() - 22, first.y() - 22, last.x() + 22, last.y() + 22);
}

// Each row is first placed, then moved onto its duct, then drawn, since drawing reads the position
// that the move has just written. The record and the list are brought up to date after the loop.
void CableDrawing::Run() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  listSelection_ = companions.CableLineSelection(w_);
  cables_ = execution::CableTableOf(w_.GeneralData);
  // Kept for the comparison at the end. Until the table is written back, code called from the loop
  // that reads GeneralData still finds the table as it was before the pass.
  const QVariantList original = cables_;
  bool reassigned = false;
  const bool permute = w_.IsPermuteMode();
  const QString fontName = canvas_.Font().name;
  if (permute) drawing::SetPermuteTextFont(canvas_, MainWindowOf(w_).frameGeometry().width());
  usedPositions_ = QStringLiteral(",");
  canvas_.Pen().style = PenStyle::Solid;
  for (const int offset : execution::CableOffsets(cables_)) {
    base_ = offset;
    if (w_.NewCablePlacement && offset / kCableFieldCount >= w_.FirstNewCable) PlaceNewCable();
    if (w_.DuctReassignmentRequested) {
      TakeDuctPosition();
      reassigned = true;
    }
    // A row without a positive depth is not drawn. Its mark is still taken from the list, because
    // DrawBody, which otherwise does this, is not reached.
    if (!(Real(cable::YL) > 0)) {
      TakeListSelection();
      continue;
    }
    const double x = Real(cable::XL) * f_, y = Real(cable::YL) * f_;
    if (permute)
      DrawPermuteText(x, y);
    else
      DrawBody(x, y);
  }
  w_.ClearLayerPlacement();
  // Lowered only after the loop, since all rows from the one that raised it must take their duct's
  // position. Left up, it would move the cables again at the next repaint.
  w_.DuctReassignmentRequested = false;
  canvas_.Pen().color = Qt::black;
  if (permute) {
    if (w_.IsDuctbankMode()) DrawPermuteLimits();
    // Taken after the texts, dots and outline, so that the snapshot holds the complete permute
    // picture.
    w_.CableSnapshot = w_.DrawingArea->GetCanvas().CopyOut(0, 0, w_.DrawingArea->width(), w_.DrawingArea->height());
    canvas_.Font().name = fontName;
  }
  // Written only when a field differs; new symbol rectangles count as a change as well as new
  // positions.
  if (cables_ != original) Write(w_.GeneralData, general::CableTable, cables_);
  if (listSelection_ && (reassigned || selectionTaken_)) {
    // The list shows positions and marks from the record: rebuilt without
    // repainting this window halfway.
    w_.DisablePaint();
    companions.RefreshInstallationData(w_, InstallationDataRefresh::CableList);
    w_.EnablePaint();
  }
}

}  // namespace own_cable_drawing

void TExecutionForm::DrawCables() { own_cable_drawing::CableDrawing(*this).Run(); }

// Moves each row's stored position from its SymbolRect list into the coordinates. DrawBody
// replaces that list with four screen edges, so this must run before the bodies are drawn again.
void TExecutionForm::CopySwappedPositions() {
  QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    const QVariantList rect = cables.value(offset + cable::SymbolRect).toList();
    Write(cables, cable::At(offset, cable::XL), core::ItemAsFloat(rect.value(symbol_rect::StoredX)));
    Write(cables, cable::At(offset, cable::YL), core::ItemAsFloat(rect.value(symbol_rect::StoredDepth)));
  }
  GeneralData[general::CableTable] = cables;
}

void TExecutionForm::DrawRiserPoleCaption(double cableDiameter) {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const int i = FindSpecificData(core::ItemAsText(execution::CableFieldAt(cables, 0, cable::IdCab)));
  drawing::RiserPoleCaptionPlace place;
  place.configuration = GetInAirConfiguration();
  // The cable diameter arrives already zoomed, so the duct's inside diameter is zoomed as well
  // before the two are compared. An equal fit counts as entered; a first cable without specific
  // data does not.
  place.ductEntered = i != -1 && ZoomedCableDiameter(core::ItemAsFloat(execution::EntryItem(
                                     SpecificData, i, specific::DuctInsideDiameter))) >= cableDiameter;
  const QWidget& main = own_cable_drawing::MainWindowOf(*this);
  place.drawHeight = DrawHeight;
  place.viewWidth = OuterWidth();
  place.mainWidth = main.frameGeometry().width();
  place.mainHeight = main.frameGeometry().height();
  place.top = DrawTop;
  const drawing::PixelRect link = drawing::DrawRiserPoleCaption(DrawingArea->GetCanvas(), place);
  // An empty link rectangle is not registered, so no click area is set where the caption drew no
  // link.
  if (link.right > link.left) HitRects[drawing::kRiserPoleDuctPromptHit] = link;
}

}  // namespace velcor::execwindow

namespace velcor::execwindow {

core::WiredService<CableLibraryWindow>& CableLibraryWindowService() {
  static core::WiredService<CableLibraryWindow> service("CableLibraryWindow");
  return service;
}

bool CableLibraryWindowShown() {
  // Wiring is tested first, so the window is reached through the service only once it is
  // connected.
  return CableLibraryWindowService().IsWired() && CableLibraryWindowService()->IsShown();
}

}  // namespace velcor::execwindow
