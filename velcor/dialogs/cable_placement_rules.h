#pragma once
// The arithmetic of placing library cables, without widgets: the grid of
// several cables, three ducts in trefoil, the default spacing of cables in
// air, whether a cable bundle fits its duct, and what a placement changed.
// Positions are in metres unless said otherwise.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::dialogs {

// Columns for `rows` rows of `count` cables (and rows for columns): the
// count divided, rounded up.
int GridCountFor(int count, int other);

// A grid of rows and columns from its top-left cable; values in display
// units, converted by `toMetres`.
struct GridPlacement {
  double left = 0;
  double top = 0;
  double horizontal = 0;
  double vertical = 0;
  int rows = 1;
  int columns = 1;
  bool writeX = true;  // the top-left X edit is enabled (always true in air with normal selection)
  bool writeY = true;
  double toMetres = 1.0;
};

// Lays the rows at `offsets` of `table` on the grid in order, filling along
// the rows (down the columns when there are fewer columns than rows). A row
// whose grid Y is not above 0 keeps its place. The phase B cable that
// follows phase A of its circuit changes places with it, so a flat
// three-phase row reads B, A, C.
void PlaceOnGrid(QVariantList& table, const QList<int>& offsets, const GridPlacement& grid);

// The size used for ducts in trefoil: the distance between the lower two
// ducts when above 0, else the outside diameter (touching ducts). A distance
// within 0.0001 of the diameter counts as touching; `distanceCleared` tells.
double TrefoilDuctSize(double outsideDiameter, double distance, bool& distanceCleared);
// The centre of the duct of `phase` around the trefoil centre: A lower left,
// B lower right, any other phase on top (lifted by a hundredth).
void TrefoilDuctPosition(const QString& phase, double centreX, double centreY, double size, double& x,
                         double& y);

// Cables in air: the spacing for arrangement `code` from the bundle
// diameter `d`; `touching` is InAirData item 3.
double InAirSpacing(int code, double d, bool touching, const QString& layout);
// Which spacing edits take the spacing for `code`: 1 the spacing, 0 "0.0",
// -1 left alone.
void InAirSpacingEdits(int code, int& horizontal, int& vertical);
// The top-left X in metres for `code` with the view centre `centre`; false
// when the code leaves it alone (also an even number of columns).
bool InAirTopLeftX(int code, double centre, double spacing, int columns, double& x);

// The bundle of `cablesPerDuct` cables of bundle diameter `d`.
double DuctBundleDiameter(double d, int cablesPerDuct);
// Whether a bundle fits a duct of inside diameter `din` at fill fraction
// `fill` (a full duct takes a bundle of its own size).
bool BundleFitsDuct(double fill, double din, double bundle);

// What a placement changed in the rows at `offsets`.
enum class PlacementChange { None, Light, Full };
// A row moved when X or Y differs by 0.001 m or more, signs counted. With
// the server backend only a move or a new load factor is a full change and
// a new type, feeder, layout or temperature a light one.
PlacementChange ComparePlacement(const QVariantList& before, const QVariantList& after, const QList<int>& offsets,
                                 bool serverBackend);

}  // namespace velcor::dialogs
