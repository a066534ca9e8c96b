#pragma once
// The painter of an execution's installation cross-section. It has no window:
// its host gives it a surface and the host area, copies the execution's
// arrays into it before every paint and copies them back afterwards (the
// paint writes the view window, the layer rows and the hit rectangles).

#include <array>
#include <map>

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/ui/canvas_types.h"
#include "platform/ui/paint_surface.h"
#include "velcor/drawing/label_string_grid.h"
#include "velcor/drawing/view_window.h"

class QWidget;

namespace velcor::execution {
class TInstallationData;
}

namespace velcor::drawing {

// A pixel rectangle with its right and bottom edges, as the hit tests take it.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// "left,top,right,bottom[,...]" pixels, as label cells and label rectangles
// are kept; false when the text holds fewer than four values.
bool PixelRectFromText(const QString& text, PixelRect& rect);

// The cell size of the label grid, in pixels.
inline constexpr int kLabelCellWidth = 92;
inline constexpr int kLabelCellHeight = 23;

// The rectangles the host tests clicks against.
enum HitRect {
  kAmbientTextHit = 0,
  kNativeSoilTextHit = 1,
  kHeatSourceHit = 2,
  kRiserPoleDuctPromptHit = 3,
  kUnusedHit = 4,
};

// Cables being placed from the cable library, with their ducts (metres).
struct TCableLibraryFrm {
  bool Active = false;
  double DuctInsideDiameter = 0;
  double DuctOutsideDiameter = 0;
  double DuctDistance = 0;
  QString CableId;
};

struct TBottomPanel {
  bool Shown = false;
  int Height = 33;
};

class TGraphicInstallation {
 public:
  explicit TGraphicInstallation(platform::ui::PaintSurface& canvas);
  TGraphicInstallation(const TGraphicInstallation&) = delete;
  TGraphicInstallation& operator=(const TGraphicInstallation&) = delete;

  // Feeding.
  void SetCanvas(platform::ui::PaintSurface& canvas) { Canvas = &canvas; }
  void SetInstallationData(const execution::TInstallationData& data);
  void LoadInstallationType();
  void SetDrawArea(int left, int top, int right, int bottom);
  void SetMainFormWidth(int w) { MainFormWidth = w; }
  void SetMainFormHeight(int h) { MainFormHeight = h; }
  void SetViewWidth(int w) { ViewWidth = w; }
  void SetTopOffset(int n) { TopOffset = n; }
  int GetTopOffset() const { return TopOffset; }
  void SetBottomPanelShown(bool b) { BottomPanel.Shown = b; }
  void SetDuctPositionCount(int n) { DuctPositionCount = n; }
  int GetDuctPositionCount() const { return DuctPositionCount; }
  void SetLayerCount(int n) { LayerCount = n; }
  int GetLayerCount() const { return LayerCount; }
  void SetCurrentLayer(int n);

  // Installation type.
  void SetMultipleDuctbanks(bool b) { MultipleDuctbanks = b; }
  void SetDuctbank(bool b) { Ductbank = b; }
  void SetBackfill(bool b) { Backfill = b; }
  void SetDirectlyBuried(bool b) { DirectlyBuried = b; }
  void SetBuriedDucts(bool b) { BuriedDucts = b; }
  void SetBuriedPipes(bool b) { BuriedPipes = b; }
  void SetCablesInAir(bool b) { CablesInAir = b; }
  void SetHeatSource(bool b) { HeatSource = b; }
  bool IsMultipleDuctbanks() const { return MultipleDuctbanks; }
  bool IsDuctbank() const { return Ductbank; }
  bool IsBackfill() const { return Backfill; }
  bool IsDirectlyBuried() const { return DirectlyBuried; }
  bool IsBuriedDucts() const { return BuriedDucts; }
  bool IsBuriedPipes() const { return BuriedPipes; }
  bool IsCablesInAir() const { return CablesInAir; }
  bool HasHeatSource() const { return HeatSource; }

  // View options.
  void SetShowAxes(bool b) { ShowAxes = b; }
  void SetShowDimensions(bool b) { ShowDimensions = b; }
  void SetShowUndergroundEffect(bool b) { ShowUndergroundEffect = b; }
  void SetShowSymmetryAxis(bool b) { ShowSymmetryAxis = b; }
  void SetShowLabelGrid(bool b) { ShowLabelGrid = b; }
  void SetNoLabels(bool b) { NoLabels = b; }
  void SetAllLabels(bool b) { AllLabels = b; }
  void SetSelectedLabelsOnly(bool b) { SelectedLabelsOnly = b; }
  void SetUnequallyLoaded(bool b) { UnequallyLoaded = b; }
  void SetShowResults(bool b) { ShowResults = b; }
  void SetCableZoom(int n) { CableZoom = n; }
  void SetInstallationDataOpen(bool b) { InstallationDataOpen = b; }
  // True while the painter, having placed cables itself, has the installation
  // data window refill its list from the painter's copies.
  bool IsRefreshingList() const { return RefreshingList; }
  void SetHottestTemperature(float t) { HottestTemperature = t; }
  float GetHottestTemperature() const { return HottestTemperature; }

  // Cables placed from the cable library.
  void SetLibraryPlacement(bool b) { LibraryPlacement.Active = b; }
  void SetPlacementDuctInsideDiameter(double d) { LibraryPlacement.DuctInsideDiameter = d; }
  void SetPlacementDuctOutsideDiameter(double d) { LibraryPlacement.DuctOutsideDiameter = d; }
  double GetPlacementDuctOutsideDiameter() const { return LibraryPlacement.DuctOutsideDiameter; }
  void SetPlacementDuctDistance(double d) { LibraryPlacement.DuctDistance = d; }
  void SetPlacementCableId(const QString& id) { LibraryPlacement.CableId = id; }
  QString GetPlacementCableId() const { return LibraryPlacement.CableId; }

  // States the host and the cable drawing switch.
  void EnablePaint() { PaintEnabled = true; }
  void DisablePaint() { PaintEnabled = false; }
  bool IsPaintEnabled() const { return PaintEnabled; }
  bool IsCableListChanged() const { return CableListChanged; }
  void SetLayerPropertyLabels() { LayerPropertyLabels = true; }
  void ClearLayerPropertyLabels() { LayerPropertyLabels = false; }
  bool GetLayerPropertyLabels() const { return LayerPropertyLabels; }
  void StartPermuteMode() { PermuteMode = true; }
  void EndPermuteMode() { PermuteMode = false; }
  bool IsPermuteMode() const { return PermuteMode; }
  void RequestRescale() { RescaleRequested = true; }
  void ClearRescaleRequest() { RescaleRequested = false; }
  void EndDuctFilling() { DuctFillingActive = false; }
  bool AreAllCablesInside() const { return AllCablesInside; }

  // Queries on the installation type and the duct bank.
  bool IsDuctbankInstallation() const { return MultipleDuctbanks || Ductbank; }
  bool IsStandardDuctbank() const;
  bool HasDuctbankPositions() const;
  int GetInAirConfiguration() const;
  bool IsRiserPoleInAir() const;
  bool IsNotInAirConfiguration48To52() const;
  // The index of the cable id's SpecificData entry, -1 when there is none.
  int FindSpecificData(const QString& cableId) const;

  // Lookups and counts on the painter's copies of the arrays.
  // The index of the cable id's CableDesigns entry, -1 when there is none.
  int FindCableDesign(const QString& cableId) const;
  int CountCables() const;
  int CountSelectedCablesWithoutId() const;
  // Ducts already given to cables without an id and without a layer that are
  // not selected: a new circuit's lines while another of its lines is picked.
  QList<int> DuctsOfUnselectedCablesWithoutId() const;
  // A cable that got its id before the drawing gave it a duct: no layer, no
  // duct and no place yet. With a duct bank selected it goes to a duct of it.
  static bool IsUnplacedCableWithId(const QString& id, int layerIndex, int ductNo, double depth);
  int CountSelectedUnplacedCablesWithId() const;
  // Rows of the layer table, -1 when none is selected.
  int FindSelectedLayer() const;
  int FindSelectedNamedLayer() const;
  int CountSelectedNamedLayers() const;
  // 1 in air, 2 directly buried, 3 in backfill, 4 in a duct, duct bank or
  // pipe; 5, 6, 7 a pipe-type cable buried, in backfill, in air; 99 unknown.
  int GetCableInstallationCode(const QString& cableId) const;
  // Default SpecificData and SpacingData entries for the ids that have none.
  void AddMissingSpecificData(const QStringList& ids, bool withCode);
  // A red dimension between two pixel positions at a cross position.
  void DrawDimension(int from, int to, int position, double value, bool vertical);
  // Nine red pixels: a 5 x 5 X around a pixel point.
  void DrawCrossMark(int x, int y);
  // The circuit and phase letters beside a cable centre (pixels).
  void DrawPhaseText(int x, int y, int circuit, const QString& phase, const QString& layout);

  // The label grid: cells of 92 x 23 px centred in the drawing rectangle.
  struct LabelGridBounds {
    int left, top, right, bottom;
  };
  LabelGridBounds GetLabelGridBounds() const;
  void FillLabelGrid(LabelStringGrid& grid) const;
  // The cell of LabelGrid holding a world point; false and (-1, -1) when none.
  bool FindLabelCell(int& row, int& column, double x, double y);
  // The cell two cells away (one at the grid's edge) in direction 1 to 8;
  // `alternative` when the point is in a border cell. (-1, -1) off the grid.
  void MoveLabelCell(int direction, int alternative, double x, double y, int& row, int& column, int& connection);

  // Result labels (a cable's label record, see label::) and their hit
  // rectangles, one line of LabelRects per label handled at the last paint.
  void DrawResultLabel(QVariantList& label, bool selected, int cableOffset, double y, double x);
  void AddLabelRect(const QString& text) { LabelRects.append(text); }
  PixelRect GetLabelRect(int n) const;
  // The pixel box of a label at a world point, shifted by pixel offsets
  // unless dx is -1; its size is the label's own, clamped.
  PixelRect ComputeLayerBoxRect(const QVariantList& label, int dx, bool threeLine, int dy, double y, double x);
  int GetLabelPixelWidth(const QVariantList& label, bool threeLine, double x);
  double GetLabelWorldWidth(int pixels, double x);
  int GetLabelPixelHeight(const QVariantList& label, bool threeLine, double y);
  double GetLabelWorldHeight(int pixels, double y);
  void SetLabelOrder(const QVariantList& order, int rowCount) {
    LabelOrder = order;
    LabelRowCount = rowCount;
  }
  void PlaceLabelAutomatically(QVariantList& label, int cableOffset);
  void PlaceLabelInRow(QVariantList& label, int row, int entryCount, int rowSize, int place, double x, double y);
  // Where a label is drawn before it is held inside the drawing: its stored
  // place, or, at a smaller scale than when that place was taken, the point
  // at the pixel offset from its cable (x, y) that the place had then.
  void HeldLabelPlace(const QVariantList& label, int cableOffset, double x, double y, double& lx, double& ly);

  // Requests.
  void StartDuctFilling(int fromCable, bool emptyDucts);
  void RequestDuctReassignment();

  // Painting.
  void ClearDrawArea();
  void DrawFrame();
  void Paint(bool drawWithoutType);
  void DrawStatusTexts();
  void DrawHeatSource();

  // View window and transforms (general items 92 and 93).
  int WorldToPixelX(double x);
  int WorldToPixelY(double y) const;
  double PixelToWorldX(int px) const;
  double PixelToWorldY(int py) const;
  void ComputeExtents(double& minX, double& maxX, double& minY, double& maxY) const;
  void Rescale();
  double ScaleDiameter(double d) const;
  PixelRect ComputeCircleRect(double x, double y, double diameter);
  PixelRect DrawCircle(const QColor& colour, platform::ui::BrushStyle brushStyle, double x, double y,
                       double diameter);

  // The parts of the drawing wired through InstallationFeaturesService().
  void DrawGround();
  void DrawXAxis();
  void DrawYAxis();
  void DrawDuctbank(int layer);
  void DrawBackfill(int layer);
  void DrawLabelGrid();
  void DrawCables(bool draw);

  // Installation type (general items 13 to 19 and 46).
  bool MultipleDuctbanks = false;
  bool Ductbank = false;
  bool Backfill = false;
  bool DirectlyBuried = false;
  bool BuriedDucts = false;
  bool BuriedPipes = false;
  bool CablesInAir = false;
  bool HeatSource = false;
  TBottomPanel BottomPanel;
  // View options.
  bool ShowAxes = true;
  bool ShowDimensions = true;
  bool ShowUndergroundEffect = false;
  bool ShowSymmetryAxis = true;
  bool ShowLabelGrid = false;
  bool NoLabels = false;
  bool AllLabels = true;
  bool SelectedLabelsOnly = false;
  TCableLibraryFrm LibraryPlacement;
  bool UnequallyLoaded = false;
  int CableZoom = 1;
  bool ShowResults = false;
  QImage GroundBitmap;
  bool CableListChanged = false;
  int TopOffset = 0;
  int GroundLineY = 0;
  // The drawing rectangle, laid out by every paint.
  int DrawLeft = 0;
  int DrawBottom = 0;
  int DrawRight = 0;
  int DrawTop = 0;
  int DrawWidth = 0;
  int DrawHeight = 0;
  int OriginPixelY = 0;
  int OriginPixelX = 0;
  int FillFromCable = 0;
  int DuctPositionCount = 0;
  int LayerCount = 0;
  // The host area in pixels.
  int AreaLeft = 0;
  int AreaTop = 0;
  int AreaRight = 0;
  int AreaBottom = 0;
  int MainFormWidth = 0;
  int MainFormHeight = 0;
  int ViewWidth = 0;
  platform::ui::PaintSurface* Canvas;
  bool RescaleRequested = false;
  bool PermuteMode = false;
  bool DuctFillingActive = false;
  bool LayerPropertyLabels = false;
  bool DuctReassignRequested = false;
  bool PaintEnabled = true;
  bool AllCablesInside = false;
  float HottestTemperature = 0;
  QStringList HighlightList;
  QStringList LabelRects;
  QImage SnapshotBitmap;
  // Copies of the execution's arrays.
  QVariantList GeneralData;
  QVariantList SpecificData;
  QVariantList SpacingData;
  QVariantList CableDesigns;
  QVariantList DuctPositions;
  QVariantList DuctbankRecord;
  QVariant CurrentLayer;  // unassigned until a layer is taken
  std::array<PixelRect, 5> HitRects{};
  bool InstallationDataOpen = false;
  bool RefreshingList = false;
  QWidget* InstallationDataForm = nullptr;  // the host's installation data window
  LabelStringGrid* LabelGrid = nullptr;     // the active execution window's label cells
  QString DataFolder;                       // a "compare.ok" there hides the result labels
  // The cable offsets in the host's row order and the number of rows, given
  // after a run for the first placement of labels.
  QVariantList LabelOrder;
  int LabelRowCount = 0;

 private:
  // A label's stored place and its cable's point when the place was taken,
  // and the pixel offset between them then, by cable offset.
  struct LabelPlaceTaken {
    double x = 0, y = 0, cableX = 0, cableY = 0;
    int dx = 0, dy = 0;
  };
  std::map<int, LabelPlaceTaken> LabelPlacesTaken;
  // The height of the host's bottom panel when it is shown.
  int PanelHeight() const { return BottomPanel.Shown ? BottomPanel.Height : 0; }
  // Lays out the drawing rectangle; false when it is under 50 px high.
  bool LayOutDrawing();
  bool HasInstallationType() const;
  ViewTransform Transform() const;
  ViewExtents Extents() const;
  QVariantList LayerTable() const;
};

}  // namespace velcor::drawing
