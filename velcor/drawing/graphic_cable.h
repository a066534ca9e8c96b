#pragma once
// The cable painter: a schematic cross-section of one cable design on a
// host's canvas, every layer a filled circle or ring of fixed drawing size,
// and the walk that derives each drawn layer's real thickness, diameter and
// gap from the cable record (the cable design window saves with it).

#include <array>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtCore/QPoint>
#include <QtGui/QImage>

namespace platform::ui {
class PaintSurface;
}

namespace velcor::drawing {

// The painter's colours, in the order the defaults are set.
enum class CableColour {
  MissingValueColour,
  LegendTextColour,
  EditableTextColour,
  HighlightColour,
  DimensionColour,
  LeaderLineColour,
  BackgroundColour,
  CoreFillerColour,
  ConductorColour,
  ConductorShieldColour,
  InsulationColour,
  InsulationScreenColour,
  SheathColour,
  SheathTapeColour,
  OversheathColour,
  SkidColour,
  SkidWireColour,
  FlatStrapColour,
  ArmourBeddingColour,
  ArmourColour,
  ArmourWireColour,
  ArmourServingColour,
  JacketColour,
};
inline constexpr int kCableColourCount = 23;

// 2/sqrt(3) - 1 to four decimals: three touching circles of diameter S fit
// in a circle of 2S + 0.1547 S.
inline constexpr double kThreeCoreExcess = 0.1547;
// SKNROUNDWI of concentric wires that are flat straps.
inline constexpr int kFlatStraps = 2;
// Lengths are metres: a difference below this is rounding, not a gap.
inline constexpr double kLengthTolerance = 1e-9;

// Schematic diameters of the layers, in drawing units.
struct CableDrawDiameters {
  double ConductorDrawDiameter = 0;
  double ConductorShieldDrawDiameter = 0;
  double InsulationDrawDiameter = 0;
  double InsulationScreenDrawDiameter = 0;  // or the belt of a belted three-core cable
  double SheathDrawDiameter = 0;
  double SheathTapeDrawDiameter = 0;
  double OversheathDrawDiameter = 0;
  double SkidRingOuterDiameter = 0;
  double SkidRingInnerDiameter = 0;
  double ArmourBeddingDrawDiameter = 0;
  double ArmourRingOuterDiameter = 0;
  double ArmourRingInnerDiameter = 0;
  double ArmourServingDrawDiameter = 0;
  double JacketDrawDiameter = 0;
  double CoresDrawDiameter = 0;
  double CoreCentreRadius = 0;
};

// The losses and temperatures a results-mode paint shows, answered by the
// cable design window (result items 2 to 10).
class CableResultSource {
 public:
  virtual ~CableResultSource() = default;
  virtual double GetResultItem(int item) const = 0;
};

// The legend's wording: the DETAILS row of a code (any letter case), MESSAG2
// when it holds text and the cable is not pipe type, else MESSAG trimmed;
// empty when the code has no row.
class CableDetailSource {
 public:
  virtual ~CableDetailSource() = default;
  virtual QString DetailText(const QString& code, bool pipeType) const = 0;
};

class TGraphicCable {
 public:
  explicit TGraphicCable(platform::ui::PaintSurface* canvas);

  // Set-up.
  void SetCanvas(platform::ui::PaintSurface* canvas) { Canvas = canvas; }
  void SetCableRecord(const QVariantList& record);
  void SetScale(double scale) { Scale = scale; }
  double GetScale() const { return Scale; }
  void SetCentre(int x, int y);
  void SetDrawArea(int left, int top, int right, int bottom);
  void SetLegendTop(int y) { LegendRowY = y; }
  void SetResultSource(const CableResultSource* source) { ResultSource = source; }
  void SetDetailSource(const CableDetailSource* source) { DetailSource = source; }

  // Options set before a repaint.
  void SetSelectedLayer(const QString& key) { SelectedLayer = key; }
  void SetSelectedProperty(const QString& key) { SelectedProperty = key; }
  void SetSelectedDimension(const QString& key);
  void ShowDetails(bool editDimensions);
  void HideDetails() { DetailsShown = false; }
  void SetPropertyEditing() { PropertyEditing = true; }
  void ClearPropertyEditing() { PropertyEditing = false; }
  bool IsPropertyEditing() const { return PropertyEditing; }
  void SetDesignMode();
  void SetResultsMode();
  bool IsResultsMode() const { return ResultsMode; }
  bool IsLegendShown() const;

  void SetDefaultColours();
  void SetColour(CableColour which, const QColor& colour);
  // The plain setting, without the material check of the layer lookups.
  QColor GetColour(CableColour which) const;
  const CableDrawDiameters& GetDrawDiameters() const { return Draw; }
  void SetDrawDiameters(const CableDrawDiameters& diameters) { Draw = diameters; }
  void SetSkidRingDiameters(double outer, double inner);
  void SetArmourRingDiameters(double outer, double inner);

  // Results of the last paint.
  int GetUndefinedMaterialCount() const { return MissingItemCount; }
  int GetUndefinedLayerCount() const { return UndefinedLayerCount; }

  void Paint();
  void DrawBackground();
  void FillBackground();

  // The walk from the conductor outwards over the drawn layers (the legend
  // lines of the last paint with details shown); with writeBack the record
  // takes the diameters found.
  void ComputeLayerDiameters(bool writeBack);
  // Diameter over one core of a three-core cable, from the last paint's
  // layer entries; the buttons are the cable design window's sheath and
  // skid-wire buttons.
  double ComputeCoreDiameter(bool sheathButtonDown, bool skidButtonDown) const;

  // Which layers the record has.
  bool HasHollowConductor() const;
  bool HasConductorShield() const;
  bool HasInsulationScreen() const;
  bool IsBeltedCable() const;
  bool HasSheath() const;
  bool HasSheathTape() const;
  bool HasPipeSheathTape() const;
  bool HasSkid() const;
  bool HasOversheath() const;
  bool HasArmourBedding() const;
  bool HasArmour() const;
  bool HasArmourWires() const;
  bool HasArmourServing() const;
  bool HasJacket() const;
  bool IsCorrugatedSheathAllowed() const;
  bool HasSheathConstructionChoice() const;

  // Legend lists and lookups.
  void ResetLegend();
  void AddLegendLine(const QString& key, int centreX, int centreY, int radius);
  void DrawLegendLine(int index);
  void DrawResultText(const QString& key, QVariantList& line, double first, double second);
  void DrawVoltageAreaText(QVariantList& line, int index);
  // Draws the layer name and material of a line; the x after the text.
  int DrawMaterialText(const QString& text, QVariantList& line);
  void DrawDimensionText(const QString& templateKey, double thickness, double diameter, int count, int gauge,
                         QVariantList& line);
  void MarkMissingValue(int x, int y, const QString& name, const QString& text, double first, double second,
                        int count);
  QString GetDetailText(const QString& key) const;
  // The physical properties of a layer under its name while a property is
  // edited; otherwise (CountOnly) only their missing values are counted.
  void DrawPropertyLine(QVariantList& line);
  void DrawPropertyParts(int x, int y, const QStringList& propertyKeys, const QString& layerKey, QString text);
  void AddPropertyTextRect(const QString& layerKey, const QString& propertyKey, int left, int top, int right,
                           int bottom);
  QString GetResistivityText(const QString& key) const;
  // Draws the part of text before key (trimmed) and the trailer after it;
  // the x after the trailer, or x when text has no key.
  int DrawTextPart(int x, int y, const QString& text, const QString& key, const QString& trailer);
  void SetNormalFont();
  void SetEditableFont();
  int FindLegendLine(const QString& key) const;
  int FindLayer(const QString& key) const;

  // Index of the legend record whose clickable part holds the point
  // (borders included, lowest index first), -1 when none does or the
  // painter is not in the mode that makes that part clickable.
  int HitTestLegendLine(int x, int y) const;
  int HitTestVoltageOrAreaLine(int x, int y) const;
  int HitTestLegendMaterial(int x, int y) const;
  int HitTestThicknessText(int x, int y) const;
  int HitTestDiameterText(int x, int y) const;
  int HitTestWireCountText(int x, int y) const;
  int HitTestWireGaugeText(int x, int y) const;
  int HitTestPropertyText(int x, int y) const;
  // Carries a changed diameter of the layer of this legend key out through
  // every layer outside it, into the entries and the record.
  void PropagateOuterDiameters(const QString& key);

  // Drawing primitives.
  void DrawLayerCircle(const QString& key, double diameter);
  int DrawCoreCircle(int x, int y, const QString& key, double diameter);
  void DrawThreeCoreLayer(const QString& key, bool withWires, double diameter);
  void DrawSectorConductors(const QString& key, double diameter);
  void DrawWireRing(int x, int y, double innerDiameter, double outerDiameter, int count, const QColor& colour,
                    bool touching, bool pipeType);
  int PolarToX(int x0, double angle, double radius) const;
  int PolarToY(int y0, double angle, double radius) const;
  // The lay-length picture with its pointer from the layer (legend use).
  void DrawLayLengthPointer(const QImage& picture, const QString& key, int x, int y);

  // Read and edited directly by the cable design and material windows.
  QVariantList CableRecord;
  QVariantList LayerList;
  QVariantList LegendLines;
  QVariantList PropertyTextRects;

 private:
  // Layouts and layer drawers.
  void DrawSingleCoreCable();
  void DrawThreeCoreCable();
  void DrawSectorCable();
  void ComputeSingleCoreDrawDiameters();
  void ComputeThreeCoreDrawDiameters();
  void DrawOuterLayers(int layout);
  void DrawConductor(int layout);
  void DrawConductorShield(int layout);
  void DrawInsulation(int layout);
  void DrawInsulationScreen(int layout, const QString& key);
  void DrawSheath(int layout);
  void DrawSheathTape();
  void DrawSkid(int layout);
  void DrawSkidWires(int x, int y);
  void DrawOversheath();
  void DrawArmourBedding();
  void DrawArmour();
  void DrawArmourWires();
  void DrawArmourServing();
  void DrawJacket();
  void DrawCoreFiller();

  // The colour of a layer: the background colour, counted, when the
  // record item that chooses its material is 99.
  QColor LayerColour(CableColour which);
  void FillWith(CableColour which);

  // Highlight and dimension steps shared by the circles.
  void HatchCircle(int x, int y, int radius);
  void ExtensionLine(int x, int fromY);
  void DimensionArrow(int fromX, int toX);
  void StartThicknessDimension(int leftEdge);
  void CloseThicknessDimension(int leftEdge, int fromY);
  void DrawWireAt(int x, int y, double angle, double centreRadius, double wireDiameter, const QColor& colour);
  void DrawFlatStrap(int x, int y, double angle, double innerRadius, double outerRadius, double sectorAngle);

  bool IsThreeCore() const;
  bool IsPipeType() const;
  bool IsSectorShaped() const;
  bool IsScreenType2() const;
  bool IsCommonSheathOfRoundCores() const;
  int HitTestLines(int x, int y, int firstItem, bool (*wanted)(const QVariantList& line)) const;
  void DrawLeader(int index);
  // The texts of a layer line: material, then results or dimensions.
  void DrawLayerText(QVariantList& line, const QVariantList& entry);
  QString MaterialTextKey(const QString& key) const;
  QString CustomName(const QString& key) const;
  void Highlight(bool on);
  int RecordInteger(int item) const;

  platform::ui::PaintSurface* Canvas = nullptr;
  const CableResultSource* ResultSource = nullptr;
  const CableDetailSource* DetailSource = nullptr;
  double Scale = 0;
  QString SelectedLayer;
  QString SelectedDimension;
  QString SelectedDimensionForLegend;
  QString SelectedProperty;
  bool ThicknessEdgePending = false;
  int ThicknessStartX = 0;
  bool DetailsShown = false;
  bool MaterialMode = false;
  bool PropertyEditing = false;
  bool DesignMode = true;
  bool ResultsMode = false;
  bool Painted = false;
  int MissingItemCount = 0;
  int UndefinedLayerCount = 0;
  int CentreX = 0;
  int CentreY = 0;
  struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
  } DrawArea;
  double RunningDiameter = 0;
  CableDrawDiameters Draw;
  int LayPictureAnchorX = 0;
  int LayPictureAnchorY = 0;
  int LegendColumnX = 0;
  int LegendRowY = 0;
  int LegendRowStep = 13;
  int LegendTop0 = 0;  // LegendRowY on entry to the line being drawn
  bool PendingHalfRow = false;
  bool CountOnly = false;
  QPoint MaxTempTextPos;
  std::array<QColor, kCableColourCount> Colours;
};

}  // namespace velcor::drawing
