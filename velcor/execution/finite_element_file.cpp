// Q7ROVA.DAT: a multiple duct-bank installation for the finite-element
// model, as an INI-style file. The installation positions writer gives the
// cable entries one by one; the globals, the ducts and the layer rectangles
// follow once all cables are placed.

#include <QtCore/QStringList>

#include "velcor/execution/backfill_edge_alignment.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {

namespace {

// Real passes this name to DeckReal with each number it formats, and the field's own name in
// `what` goes with it.
const QString kInstallationWhat = QStringLiteral("the installation");

// Each caller picks the number of decimals: cable positions use 7, duct diameters 5, layer edges 3
// and resistivities 2 or 3.
QString Real(double value, int decimals, const QString& what) { return DeckReal(value, decimals, kInstallationWhat, what); }

// Cables sharing one duct: its reference carries ".1" and the counter stays.
bool SharesDuct(int count) { return count == 2 || count == 4 || count == 6; }

// A duct construction code other than none (0) or not chosen (99).
bool IsRealDuct(int code) { return code != 0 && code != kNotApplicable; }

// The duct wall's thermal resistivity of a construction code; the empty
// text for a code without a known wall.
QString WallResistivity(int code, double givenResistivity) {
  // A negative code hands over to the resistivity given with the duct, and this must be tested
  // before the switch, whose default would return the empty text. Code -1 takes the given value,
  // while code 3 ignores it and gives 4.8.
  if (code < 0) return Real(givenResistivity, 2, QStringLiteral("the duct wall resistivity"));
  switch (code) {
    case 1:
    case 21: return QStringLiteral("0.0001");
    case 3: return QStringLiteral("4.8");
    case 5: return QStringLiteral("2.0");
    case 7:
    case 13:
    case 14: return QStringLiteral("6.0");
    case 9: return QStringLiteral("3.5");
    // The empty text still takes its place as the fifth field, so the Duct line then ends in a
    // comma.
    default: return QString();
  }
}

// The soil's node spacing, m. The library's own default of 0.5 m gives
// temperature rises some per cent low, and kestw turns that rise into the soil
// resistivity of the rating; at 0.1 m a mesh twice as fine changes the rise by
// less than 1 % (0.2 m is still 1.1 % low for a cable 0.6 m deep).
const QString kSoilNodeSpacing = QStringLiteral("0.1");

}  // namespace

// Writes the IDCAB and Cable lines of one cable. `position` numbers both keys, and `duct` is the
// caller's running duct number, which this call may advance for the next cable. With duct 3, count
// 1 and sharedDuct false, the reference is "3.1" and duct becomes 4; with count 2 the reference is
// again "3.1" but duct stays 3; with count 3 it is "3.3" and duct becomes 4.
void TSimulation::WriteFiniteElementCable(int& duct, int position, bool inDuct, int count, bool sharedDuct, double y,
                                          double x, int cableOffset) {
  const QVariantList cableTable = deck::ListItem(Record().GeneralData, general::CableTable);
  const QString id = deck::Text(deck::Item(cableTable, cable::At(cableOffset, cable::IdCab)));
  const QString number = QString::number(position);
  WriteDeckLine(DeckFileId::Q7Rova, "IDCAB" + number + " = " + id);
  QStringList fields;
  if (inDuct) {
    // The first two fields are fixed zeros where a cable outside a duct has its position. The real
    // x and y follow the duct reference, and just when y is above zero, so the line has three
    // fields or five.
    fields << "0.0" << "0.0" << QString::number(duct) + "." + QString::number(SharesDuct(count) ? 1 : count);
    if (y > 0.0) fields << Real(x, 7, QStringLiteral("a cable position")) << Real(y, 7, QStringLiteral("a cable depth"));
    // Either condition alone holds the number back, so the next cable is written with a reference
    // to the same duct.
    if (!sharedDuct && !SharesDuct(count)) ++duct;
  } else {
    // The third field is the duct reference, and a bare 0 means that the cable lies in no duct.
    fields << Real(x, 7, QStringLiteral("a cable position")) << Real(y, 7, QStringLiteral("a cable depth")) << "0";
  }
  WriteDeckLine(DeckFileId::Q7Rova, "Cable" + number + " = " + fields.join(','));
}

// Writes the three sections in one pass: the globals, one Duct line for each cable whose duct
// passes the tests below, and the layer rectangles after their edges are aligned. The duct
// position list is read here and can also be changed.
void TSimulation::WriteFiniteElementFile() {
  const TExecutionRecord& record = Record();
  const QVariantList& general = record.GeneralData;
  const QVariantList cableTable = deck::ListItem(general, general::CableTable);
  const QVariantList layers = deck::ListItem(general, general::LayerTable);
  auto write = [this](const QString& line) { WriteDeckLine(DeckFileId::Q7Rova, line); };

  write(QString());
  write(QStringLiteral("[Globals]"));
  write("IDSTUDY=" + Window->DeckStudyId());
  write("EXECUNO=" + QString::number(Window->StoredExecutionNumber()));
  // The number is DeckStatus as it stands at this call; the cables are not counted here.
  write("NoCables=" + QString::number(DeckStatus));
  write("NoDucts=" + QString::number(record.DuctedCableCount()));
  write("NoBackfills=" + QString::number(record.GetLayerCount()));
  write(QStringLiteral("NoCircBoundaries=0"));
  write(QStringLiteral("CableInQuestion=0"));
  write("NativeSoilThRes=" + Real(deck::Number(deck::Item(general, general::Rhos)), 3, QStringLiteral("RHOS")));
  write(QStringLiteral("NativeSoilNodeSpac=") + kSoilNodeSpacing);
  write(QString());

  write(QString());
  write(QStringLiteral("[Ducts]"));
  // This is a pointer to the member's own list, not a copy, and it may be null; `listed` below
  // covers both a null list and one that is too short.
  QStringList* positions = DuctPositionList;
  int ductNumber = 1;
  // Every `continue` in this loop comes before ductNumber is advanced, so skipped cables leave no
  // gap in the numbers of the Duct lines.
  for (int offset : CableOffsets(cableTable)) {
    auto field = [&](int f) { return deck::Item(cableTable, offset + f); };
    const QString id = deck::Text(field(cable::IdCab));
    const QString layout = CableLayoutAt(cableTable, offset);
    const QVariantList layer = deck::ListItem(layers, deck::Integer(field(cable::LayerIndex)));
    const int layerType = deck::Integer(deck::Item(layer, layer::Type));
    const int specificIndex = record.FindSpecificData(id);
    const QVariantList specific = deck::ListItem(record.SpecificData, specificIndex);
    const int designIndex = record.FindCableDesign(id);
    const bool pipeType = deck::Integer(deck::Item(deck::ListItem(record.CableDesigns, designIndex), design::Install)) == 1;
    const int specificDuct = deck::Integer(deck::Item(specific, specific::DuctConstruction));
    const bool backfill = layerType == layer::Backfill;
    const QString xl = Real(deck::Number(field(cable::XL)), 3, QStringLiteral("a cable position"));
    const QString yl = Real(deck::Number(field(cable::YL)), 3, QStringLiteral("a cable depth"));
    // The position list is indexed by ducts written so far, not by cables. After two Duct lines
    // ductNumber is 3, and entry 2 is read.
    const qsizetype entry = ductNumber - 1;
    const bool listed = positions && positions->size() > entry;

    // Where the duct lies.
    QString x, y;
    // In a backfill, a cable whose layout is not "d" keeps its own x and takes just the depth from
    // the list, falling back on its own depth when the entry is empty or absent. In the next
    // branch an empty entry drops the cable instead.
    if (layout != QLatin1String("d") && backfill) {
      if (!(pipeType || IsRealDuct(specificDuct))) continue;
      x = xl;
      y = listed && !positions->at(entry).isEmpty() ? positions->at(entry) : yl;
    } else if (listed) {
      const QString text = positions->at(entry);
      if (text.isEmpty()) continue;
      // A pair holds the depth first and x second: "0.9,1.2" gives y 0.9 and x 1.2. The entry in
      // the shared list is then cut down to the depth.
      if (text.contains(',')) {
        y = text.section(',', 0, 0);
        x = text.section(',', 1, 1);
        (*positions)[entry] = y;
      } else {
        x = xl;
        y = text;
      }
    } else {
      x = xl;
      y = yl;
    }

    // Its diameters and wall.
    double inside = 0.0, outside = 0.0;
    QString wall;
    bool written = true;
    if (!backfill) {
      // In a standard duct bank the diameters, the construction code and the wall resistivity
      // belong to the layer and serve all its cables; in other layers they come from the cable's
      // specific data.
      const bool standard = layerType == layer::StandardDuctbank;
      const QVariantList bank = deck::ListItem(layer, layer::DuctbankRecord);
      inside = deck::Number(standard ? deck::Item(bank, ductbank::DuctInsideDiameter)
                                     : deck::Item(specific, specific::DuctInsideDiameter));
      outside = deck::Number(standard ? deck::Item(bank, ductbank::DuctOutsideDiameter)
                                      : deck::Item(specific, specific::DuctOutsideDiameter));
      const int code = standard ? deck::Integer(deck::Item(layer, layer::DuctbankCode)) : specificDuct;
      wall = WallResistivity(code, deck::Number(standard ? deck::Item(layer, layer::Rhd) : deck::Item(specific, specific::Rhd)));
      // Layouts "c" and "p" get no Duct line outside a backfill, and the number stays free for the
      // next duct.
      written = layout != QLatin1String("c") && layout != QLatin1String("p");
    } else {
      // A pipe-type cable passes the test above without specific data, but the diameters below are
      // read from it.
      if (specificIndex < 0) continue;
      // Layout "d" reaches this point without the earlier duct test, so it is tested here.
      if (!pipeType && !IsRealDuct(specificDuct)) continue;
      inside = deck::Number(deck::Item(specific, specific::DuctInsideDiameter));
      outside = deck::Number(deck::Item(specific, specific::DuctOutsideDiameter));
      wall = pipeType ? QStringLiteral("0.0001")
                      : WallResistivity(specificDuct, deck::Number(deck::Item(specific, specific::Rhd)));
      written = !pipeType;
    }
    if (!written) continue;
    // x and y are already text, either formatted from the cable table or taken unchanged from the
    // position list.
    const QStringList fields = {x, y, Real(inside, 5, QStringLiteral("a duct inside diameter")),
                                Real(outside, 5, QStringLiteral("a duct outside diameter")), wall};
    write("Duct" + QString::number(ductNumber) + " = " + fields.join(','));
    ++ductNumber;
  }

  write(QString());
  write(QStringLiteral("[Backfills]"));
  QList<BackfillEntry> rectangles;
  for (int index : LayerIndexes(layers, record.GetLayerCount())) {
    auto item = [&](int i) { return deck::Number(LayerItemAt(layers, index, i)); };
    BackfillEntry e;
    e.left = Real(item(layer::XLeft), 3, QStringLiteral("a layer edge"));
    // The width is added before rounding, so the edge is rounded once: a left edge of 1.0 and a
    // width of 2.5 give 3.5.
    e.right = Real(item(layer::XLeft) + item(layer::Width), 3, QStringLiteral("a layer edge"));
    e.top = Real(item(layer::YTop), 3, QStringLiteral("a layer edge"));
    // Depth grows downward, so the bottom is the top plus the height.
    e.bottom = Real(item(layer::YTop) + item(layer::Height), 3, QStringLiteral("a layer edge"));
    e.resistivity = Real(item(layer::Resistivity), 2, QStringLiteral("a layer resistivity"));
    // This flag is for the alignment and is not written to the file.
    e.backfill = deck::Integer(LayerItemAt(layers, index, layer::Type)) == layer::Backfill;
    rectangles.append(e);
  }
  // The alignment works on the edges as rounded text, in place, so it has to come before the lines
  // are written.
  AlignBackfillEdges(rectangles);
  for (qsizetype n = 0; n < rectangles.size(); ++n) {
    const BackfillEntry& e = rectangles.at(n);
    write("Backfill" + QString::number(n + 1) + " = " + QStringList{e.left, e.right, e.top, e.bottom, e.resistivity}.join(','));
  }
  write(QString());
}

}  // namespace velcor::execution
