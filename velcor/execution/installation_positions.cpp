// D2PC.TXT: one line per physical cable with its circuit, phase, design
// number, position and loading, one block per contingency; the execution
// window's position lists for the result reader; D2PCREF.TXT for
// quality-assurance comparisons; and D2PCOPT.TXT, the duct grid and allowed
// positions of the optimiser.

#include <algorithm>

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <cmath>
#include <optional>

#include "platform/ui/message_service.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/number_format.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/section_phase_letters.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {

namespace {

using core::FormatNumber;

constexpr double kWhatIfMark = 9.0;
constexpr double kReferenceMark = 1.0;

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// The three cables of a trefoil group around its centre: A, B, C.
std::array<Point, 3> TrefoilPositions(Point centre, double diameter) {
  const double above = diameter / (2.0 * std::sqrt(3.0));
  return {Point{centre.x - diameter / 2.0, centre.y + above}, Point{centre.x + diameter / 2.0, centre.y + above},
          Point{centre.x, centre.y - diameter / std::sqrt(3.0)}};
}

QString Metres(double value) { return FormatNumber(value, 3); }

// The design-line number of each cable. Every design takes one line of
// D1PC.TXT in the order of its first cable; in an optimiser deck a shared
// single-core design takes one line per circuit, in the order its circuits
// appear, so each circuit points at its own copy.
class DesignNumbering {
 public:
  DesignNumbering(DeckExecutionWindow& window, const QVariantList& cableTable, bool optimizer) {
    QStringList ids;
    window.Record().GetCableIds(ids);
    QHash<QString, QStringList> circuits;
    for (int offset : CableOffsets(cableTable)) {
      const QString id = deck::Text(deck::Item(cableTable, cable::At(offset, cable::IdCab))).toUpper();
      const QString circuit = QString::number(deck::Integer(deck::Item(cableTable, cable::At(offset, cable::Circuit))));
      if (!circuits[id].contains(circuit)) circuits[id].append(circuit);
    }
    int next = 1;
    for (const QString& id : ids) {
      const QString key = id.toUpper();
      first_[key] = next;
      if (optimizer && window.Record().IsMultiCircuitBondedDesign(id)) circuitsOfShared_[key] = circuits.value(key);
      next += circuitsOfShared_.contains(key) ? static_cast<int>(circuitsOfShared_[key].size()) : 1;
    }
  }

  int Of(const QString& id, int circuit) const {
    const QString key = id.toUpper();
    const int first = first_.value(key, 0);
    const auto shared = circuitsOfShared_.constFind(key);
    if (shared == circuitsOfShared_.cend()) return first;
    return first + static_cast<int>(shared->indexOf(QString::number(circuit)));
  }

 private:
  QHash<QString, int> first_;
  QHash<QString, QStringList> circuitsOfShared_;
};

// The cables in the order the block writes them: with unequal loading the
// cables left out of it (mark 9.0) come last.
// "x,y" pairs joined by "|", as the drawing stores them; the texts as stored.
QList<std::pair<QString, QString>> PhasePositions(const QVariant& field) {
  QList<std::pair<QString, QString>> positions;
  for (const QString& pair : deck::Text(field).split('|', Qt::SkipEmptyParts)) {
    const QString x = pair.section(',', 0, 0);
    const QString y = pair.contains(',') ? pair.section(',', 1, 1) : QString();
    positions.append({x, y});
  }
  return positions;
}

QString TemperatureText(const QVariant& value) { return QString::number(deck::Integer(value)) + ".0"; }

// The automatic reference circuit: without a cable marked as reference, the
// first circuit that is neither reference nor left out takes the mark.
struct AutomaticReference {
  bool on = false;
  int referenceMarks = 0;
  bool circuitNoted = false;
  int notedCircuit = 0;

  AutomaticReference(const QVariantList& general, const QVariantList& cableTable, const QList<int>& order,
                     bool unequal)
      : on(deck::Integer(deck::Item(general, general::AutoRefCircuitFlag)) == 1 && unequal) {
    if (!on) return;
    for (int offset : order) {
      const double mark = deck::Number(deck::Item(cableTable, cable::At(offset, cable::RefFrac)));
      if (mark == kReferenceMark) ++referenceMarks;
      if (!circuitNoted && mark != kReferenceMark && mark != kWhatIfMark) {
        notedCircuit = deck::Integer(deck::Item(cableTable, cable::At(offset, cable::Circuit)));
        circuitNoted = true;
      }
    }
  }

  bool MarksCircuit(int circuit) const { return on && referenceMarks == 0 && circuitNoted && circuit == notedCircuit; }
};

// The place of each cable in its set (A starting one), by offset: the
// section's rule over the table's rows, whatever letters a set carries.
QHash<int, QString> SetPlaces(const QVariantList& cableTable) {
  QList<SectionPhaseRow> rows;
  const QList<int> offsets = CableOffsets(cableTable);
  for (int offset : offsets)
    rows.append({deck::Text(deck::Item(cableTable, cable::At(offset, cable::Layout))).toLower(),
                 deck::Integer(deck::Item(cableTable, cable::At(offset, cable::Circuit))), QString()});
  const QStringList letters = SectionPlaceLetters(rows);
  QHash<int, QString> places;
  for (qsizetype n = 0; n < offsets.size(); ++n) places.insert(offsets.at(n), letters.at(n));
  return places;
}

// The circuit number each cable's lines carry. In a network section the
// circuits are numbered by their place among the section's numbers, 1 to N,
// as the transient deck numbers them: a section may number its circuits
// 1000 or -1, and kestw takes 1 to 400 (the results go back to the cables'
// own numbers by cable). kestw takes at most three cables of one design in a
// circuit, so a further set of single cables of a circuit (places starting
// again at A, a second trefoil) of a design the circuit already holds is
// written as a circuit of its own, numbered after the section's last circuit;
// its fractions stay its circuit's. The sets are the section's by place: a set
// carrying its own letters (C-B-A, or 1-2-3 for none) is still one set.
class DeckCircuits {
 public:
  DeckCircuits(const QVariantList& cableTable, const QList<int>& order, bool networkSection) {
    if (!networkSection) return;
    numbers_ = CircuitNumbersOf(cableTable);
    int next = static_cast<int>(numbers_.size());
    const QHash<int, QString> places = SetPlaces(cableTable);
    QHash<int, QStringList> setDesigns;  // per circuit, the design of each set met
    QHash<int, int> openSet;             // per circuit, the deck circuit of its open set
    for (int offset : order) {
      const int circuit = deck::Integer(deck::Item(cableTable, cable::At(offset, cable::Circuit)));
      const QString phase = places.value(offset);
      const QString id = deck::Text(deck::Item(cableTable, cable::At(offset, cable::IdCab))).trimmed();
      if (phase == QLatin1String("B") || phase == QLatin1String("C")) {
        if (openSet.contains(circuit)) circuitOf_.insert(offset, openSet.value(circuit));
        continue;
      }
      if (phase != QLatin1String("A")) continue;
      QStringList& designs = setDesigns[circuit];
      const int deckCircuit = designs.contains(id, Qt::CaseInsensitive) ? ++next : PlaceOf(circuit);
      designs.append(id);
      openSet.insert(circuit, deckCircuit);
      circuitOf_.insert(offset, deckCircuit);
    }
  }
  int Of(int offset, int circuit) const { return circuitOf_.value(offset, PlaceOf(circuit)); }

 private:
  // Outside a network section a circuit keeps its number.
  int PlaceOf(int circuit) const {
    const qsizetype place = numbers_.indexOf(circuit);
    return place >= 0 ? static_cast<int>(place) + 1 : circuit;
  }
  QList<int> numbers_;
  QHash<int, int> circuitOf_;
};

// One cable of the block: its fields, design and where its lines go.
struct CablePlacement {
  int offset = 0;
  QString id;
  int circuit = 0;
  int deckCircuit = 0;  // the circuit its lines carry
  int designIndex = -1;
  QVariantList design;
  QVariantList specific;
  bool pipeType = false;
  QString layout;
  double diameter = 0.0;
  bool standardLayer = false;
  bool nonStandardLayer = false;
  double insideRadius = 0.0;
  double outsideRadius = 0.0;
  Point position;
  bool expanded = false;        // a trefoil group written as three lines
  bool groupAsOneLine = false;  // a trefoil group written as one line
  std::array<Point, 3> trefoil;

  // The layer of a cable in a multiple duct-bank installation: its kind and
  // the radii of the duct or pipe around the cable.
  void PlaceInLayer(const QVariantList& layer);

  template <class T>
  QVariant Field(RecordItem<T> f, const QVariantList& cableTable) const {
    return deck::Item(cableTable, cable::At(offset, f));
  }
};

void CablePlacement::PlaceInLayer(const QVariantList& layer) {
  const int layerType = deck::Integer(deck::Item(layer, layer::Type));
  const int ductConstruction = deck::Integer(deck::Item(specific, specific::DuctConstruction));
  standardLayer = layerType == layer::StandardDuctbank;
  nonStandardLayer = layerType == layer::NonStandardDuctbank ||
                       (layerType == layer::Backfill && ductConstruction != 0 && ductConstruction != kNotApplicable &&
                        !pipeType);
  if (standardLayer)
    insideRadius =
        deck::Number(deck::Item(deck::ListItem(layer, layer::DuctbankRecord), ductbank::DuctInsideDiameter)) / 2.0;
  if (nonStandardLayer || layout == "c" || layout == "p") {
    insideRadius = deck::Number(deck::Item(specific, specific::DuctInsideDiameter)) / 2.0;
    outsideRadius = deck::Number(deck::Item(specific, specific::DuctOutsideDiameter)) / 2.0;
  }
}


// Values shared by every D2PC line of one cable.
struct CableLineValues {
  int cableNumber = 0;
  double contingency = 0.0;
  int designNumber = 0;
  double current = 0.0;
  bool withReference = false;
  QString referenceText;
  QString loadFactor;
  QString designTemperature;
  QString emergencyTemperature;
};

// The execution window's position lists that the result reader walks.
struct PositionLists {
  QStringList& offsets;
  QStringList& xs;
  QStringList& ys;
};

// Where the cable lies and how its lines go; false without its design or specific data.
bool PlaceCable(TSimulation& sim, const QVariantList& cableTable, int offset, CablePlacement& c) {
  c.offset = offset;
  c.id = deck::Text(c.Field(cable::IdCab, cableTable));
  c.circuit = deck::Integer(c.Field(cable::Circuit, cableTable));
  c.designIndex = sim.Record().FindCableDesign(c.id);
  const int specificIndex = sim.Record().FindSpecificData(c.id);
  if (c.designIndex < 0 || specificIndex < 0) return false;
  c.design = deck::ListItem(sim.Record().CableDesigns, c.designIndex);
  c.specific = deck::ListItem(sim.Record().SpecificData, specificIndex);
  c.pipeType = deck::Integer(deck::Item(c.design, design::Install)) == 1;
  c.layout = deck::Text(c.Field(cable::Layout, cableTable)).toLower();
  c.diameter = deck::Number(deck::Item(c.design, design::OverDiam));

  const bool multipleDuctbanks = sim.Window->IsMultipleDuctbankButtonDown();
  QVariantList layer;
  if (multipleDuctbanks) {
    layer = deck::ListItem(deck::ListItem(sim.Record().GeneralData, general::LayerTable),
                           deck::Integer(c.Field(cable::LayerIndex, cableTable)));
    c.PlaceInLayer(layer);
  }

  c.position = {deck::Number(c.Field(cable::XL, cableTable)), deck::Number(c.Field(cable::YL, cableTable))};
  const int duct = deck::Integer(c.Field(cable::DuctNo, cableTable));
  if (c.standardLayer)
    c.position.y = deck::Number(deck::Item(deck::ListItem(deck::ListItem(layer, layer::DuctPositions), duct), duct::Y));
  else if (!multipleDuctbanks && sim.Record().HasDuctbank())
    c.position.y = deck::Number(deck::Item(deck::ListItem(sim.Record().DuctPositions, duct), duct::Y));

  // Trefoil groups of three single-core cables.
  const bool groupOfThree = deck::Integer(deck::Item(c.specific, specific::Touching)) == 3;
  const int installationCode = sim.Window->GetCableInstallationCode(c.id);
  const bool spreadByInstallation =
      !core::IsThreeCoreCable(c.designIndex, sim.Record().CableDesigns, c.id) &&
      (installationCode == 2 || installationCode == 3 || installationCode == 4 || sim.Window->IsCablesInAirButtonDown());
  const bool spreadByCircuit = sim.Window->HasMultipleCablesPerPhase() || sim.Record().IsDuctConstruction21(c.id);
  const bool groupButtonDown =
      sim.Window->IsDuctbankButtonDown() || sim.Window->IsBuriedDuctsButtonDown() || sim.Window->IsCablesInAirButtonDown();
  c.expanded = groupOfThree && (spreadByInstallation || spreadByCircuit);
  c.groupAsOneLine = c.expanded && ((groupButtonDown && !spreadByCircuit) || c.pipeType);
  if (c.groupAsOneLine) c.expanded = false;
  c.trefoil = TrefoilPositions(c.position, c.diameter);
  return true;
}

// The duct position of the cable, for the finite-element model; whether it took one.
bool AppendDuctPosition(TSimulation& sim, const QVariantList& cableTable, const CablePlacement& c) {
  QStringList* list = sim.DuctPositionList;
  if (!list) return false;
  const qsizetype before = list->size();
  const QString& layout = c.layout;
  if (c.standardLayer) {
    list->append(FormatNumber(c.position.y, 7));
  } else if (c.nonStandardLayer && (layout == "3" || layout == "s")) {
    list->append(
        FormatNumber(deck::Number(c.Field(cable::YL, cableTable)) + c.diameter / 2.0 - c.insideRadius, 7));
  } else if (!c.nonStandardLayer && (layout == "c" || layout == "p")) {
    list->append(FormatNumber(c.position.y, 7));
  } else if (layout == "d") {
    const double tan30 = std::tan(M_PI / 6.0);
    const double cos30 = std::cos(M_PI / 6.0);
    const QString phase = deck::Text(c.Field(cable::PhaseId, cableTable)).trimmed();
    const double centreX = deck::Number(c.Field(cable::XTrefoilCentre, cableTable));
    const double centreY = deck::Number(c.Field(cable::YTrefoilCentre, cableTable));
    const double r = c.outsideRadius;
    Point ductCentre{centreX, centreY - r / cos30};
    if (phase == "A") ductCentre = {centreX - r, centreY + r * tan30};
    if (phase == "B") ductCentre = {centreX + r, centreY + r * tan30};
    list->append(FormatNumber(ductCentre.y, 7) + "," + FormatNumber(ductCentre.x, 7));
  }
  return list->size() > before;
}

// The cables of one block handed to the finite-element file, line by line.
struct FiniteElementHandOff {
  int duct = 1;  // the duct counter of the block
  int line = 0;  // the number of the last line handed over
  double ductCentre = 0.0;  // the y of the cable's duct position entry, when it has one
  bool hasDuctCentre = false;

  void Cable(TSimulation& sim, const CablePlacement& c, int count, bool sharedDuct, Point at) {
    sim.WriteFiniteElementCable(duct, ++line, c.standardLayer || c.nonStandardLayer, count, sharedDuct, at.y, at.x,
                                c.offset);
  }
};

// Where the finite-element model puts cable j (from 1) of a phase with several
// cables: nudged apart, or on a hexagon around the duct, so none overlap.
Point PhaseCablePosition(const CablePlacement& c, const FiniteElementHandOff& fe, int perPhase, int j, Point at) {
  switch (perPhase) {
    case 2:
      if (c.standardLayer && fe.hasDuctCentre) at.y = fe.ductCentre + 0.002;
      if (j == 1) at.x -= 0.002;
      at.y -= 0.002;
      return at;
    case 4:
      if (j == 1 || j == 3) at.x -= 0.002;
      if (j == 3 || j == 4) at.y -= 0.001;
      at.y -= 0.002;
      return at;
    case 6: {
      const double d = c.diameter;
      const double x = c.position.x;
      const double y = c.nonStandardLayer && fe.hasDuctCentre ? fe.ductCentre : c.position.y;
      const double h = d * std::sqrt(3.0) / 2.0;
      const Point hexagon[] = {{x + d, y},     {x - d, y},     {x + d / 2, y + h},
                               {x - d / 2, y + h}, {x + d / 2, y - h}, {x - d / 2, y - h}};
      return hexagon[(j - 1) % 6];
    }
    default:
      return at;
  }
}

// The three cables of a trefoil group in the finite-element model.
std::array<Point, 3> FiniteElementTrefoil(const CablePlacement& c) {
  const double d = c.diameter;
  const Point centre = c.position;
  const double top = centre.y + d / (2.0 * std::sqrt(3.0));
  if (c.standardLayer || c.nonStandardLayer)
    return {Point{centre.x - d / 2.0, top}, Point{centre.x + d / 2.0, top}, Point{centre.x, top - d * std::sqrt(3.0) / 2.0}};
  return {Point{centre.x - d / 2.0 - 0.001, top}, Point{centre.x + d / 2.0 + 0.001, top},
          Point{centre.x, top - d - 0.1547 * d / 2.0}};
}

// Where a single line's cable lies in the finite-element model.
Point FiniteElementSingle(const CablePlacement& c, const QVariantList& cableTable) {
  const double x = deck::Number(c.Field(cable::XL, cableTable));
  const double y = deck::Number(c.Field(cable::YL, cableTable));
  if (c.standardLayer || c.nonStandardLayer) return {x, 0.0};
  if (c.layout == "c" || c.layout == "p") {
    // A cradled or pipe cable rests low in its duct.
    const double r = c.outsideRadius;
    const double d = c.diameter;
    return {x, y - std::sqrt(r * r - (r * d) * (r * d)) + std::tan(3.1416 / 60.0) * d / 2.0};
  }
  return {x, y};
}

// The D2PC lines of one cable; the number written.
int WriteCableLines(TSimulation& sim, const QVariantList& cableTable, const CablePlacement& c,
                    const CableLineValues& values, PositionLists& lists, FiniteElementHandOff* fe) {
  auto writeLine = [&](const QString& phase, const QString& x, const QString& y) {
    QStringList fields = {QString::number(c.deckCircuit), phase, QString::number(values.designNumber), x, y,
                          FormatNumber(values.current, 2)};
    if (values.withReference) fields.append(values.referenceText);
    fields << values.loadFactor << QString::number(values.cableNumber) << QString::number(values.cableNumber)
           << QString::number(static_cast<int>(values.contingency)) << values.designTemperature
           << values.emergencyTemperature << "0.0"
           << "0.0"
           << "0.0"
           << "0.0"
           << "0";
    sim.LineBuffer = fields.join(',');
    sim.WriteDeckLine(DeckFileId::D2PC, sim.LineBuffer);
    sim.LineBuffer.clear();
    lists.offsets.append(QString::number(c.offset));
  };
  auto note = [&](const QString& x, const QString& y) {
    lists.xs.append(x);
    lists.ys.append(y);
  };

  const QString phase = deck::Text(c.Field(cable::PhaseId, cableTable)).trimmed();
  const int perPhase = deck::Integer(c.Field(cable::CablesPerPhase, cableTable));
  if (perPhase > 1) {
    // The phase's cables from the last position to the first.
    const auto positions = PhasePositions(c.Field(cable::PhasePositions, cableTable));
    for (int j = perPhase; j >= 1; --j) {
      const auto [x, y] = positions.value(j - 1);
      writeLine(phase, x, y);
      note(x, y);
      if (fe) fe->Cable(sim, c, perPhase, false, PhaseCablePosition(c, *fe, perPhase, j, {x.toDouble(), y.toDouble()}));
    }
    if (fe) ++fe->duct;
    return perPhase;
  }
  if (c.expanded) {
    const char* phases[] = {nullptr, "B", "C"};
    const std::array<Point, 3> model = FiniteElementTrefoil(c);
    for (int line = 0; line < 3; ++line) {
      const QString x = Metres(c.trefoil[line].x);
      const QString y = Metres(c.trefoil[line].y);
      writeLine(line == 0 ? phase : QString(phases[line]), x, y);
      note(x, y);
      if (fe) fe->Cable(sim, c, 1, line < 2, model[line]);
    }
    return 3;
  }
  writeLine(phase, Metres(c.position.x), Metres(c.position.y));
  if (fe) fe->Cable(sim, c, 1, false, FiniteElementSingle(c, cableTable));
  const Point& first = c.trefoil.front();
  note(c.groupAsOneLine ? Metres(first.x) : QString("0.0"), c.groupAsOneLine ? Metres(first.y) : QString("0.0"));
  return 1;
}

}  // namespace

int TSimulation::WriteInstallationPositions(double contingency) {
  LineBuffer.clear();
  int lineCount = 0;
  const QVariantList& general = Record().GeneralData;
  const QVariantList cableTable = deck::ListItem(general, general::CableTable);
  if (Window->IsMultipleDuctbankButtonDown()) WriteDeckLine(DeckFileId::Q7Rova, "[Cables]");

  PositionLists lists{Window->PositionOffsets(), Window->PositionXs(), Window->PositionYs()};
  lists.offsets.clear();
  lists.xs.clear();
  lists.ys.clear();

  const DesignNumbering numbering(*Window, cableTable, IsOptimizerDeck());
  const QList<int> order = EngineCableOrder(general, cableTable);
  const bool unequal = Window->IsUnequallyLoadedChecked() || ReferenceCircuitForced;
  const AutomaticReference reference(general, cableTable, order, unequal);
  const DeckCircuits deckCircuits(cableTable, order, Window->ContingencyNumber() != 0);

  std::optional<FiniteElementHandOff> finiteElement;
  if (Window->IsMultipleDuctbankButtonDown()) finiteElement.emplace();
  int cableNumber = 0;
  for (int offset : order) {
    ++cableNumber;
    CablePlacement placement;
    if (!PlaceCable(*this, cableTable, offset, placement)) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, "Error");
      return -1;
    }
    placement.deckCircuit = deckCircuits.Of(offset, placement.circuit);
    const bool ductEntry = AppendDuctPosition(*this, cableTable, placement);
    if (finiteElement) {
      finiteElement->hasDuctCentre = ductEntry;
      // A trefoil duct's entry holds its y first.
      finiteElement->ductCentre = ductEntry ? DuctPositionList->last().section(',', 0, 0).toDouble() : 0.0;
    }

    // Values shared by every line of the cable.
    CableLineValues values;
    values.cableNumber = cableNumber;
    values.contingency = contingency;
    values.designNumber = numbering.Of(placement.id, placement.circuit);
    values.current = deck::Number(placement.Field(cable::AmpTemp, cableTable));
    if (contingency > 0.0) values.current *= contingency / 100.0;
    values.withReference = unequal;
    if (unequal) {
      values.referenceText = reference.MarksCircuit(placement.circuit)
                                 ? QString("1.0")
                                 : FormatNumber(deck::Number(placement.Field(cable::RefFrac, cableTable)), 1);
    }
    values.loadFactor = Window->IsConnectedToHistoricalLoad()
                            ? QString("1.0")
                            : FormatNumber(deck::Number(placement.Field(cable::LoadFactor, cableTable)), 2);
    values.designTemperature = SingleContingency || TransientContingency
                                   ? TemperatureText(deck::Item(placement.design, design::SsTemp))
                                   : QString("0.0");
    values.emergencyTemperature =
        TransientContingency ? TemperatureText(deck::Item(placement.design, design::TrTemp)) : QString("0.0");
    lineCount += WriteCableLines(*this, cableTable, placement, values, lists, finiteElement ? &*finiteElement : nullptr);
  }

  if (WritesReferenceFile()) {
    for (qsizetype i = 0; i < lists.offsets.size(); ++i)
      WriteDeckLine(DeckFileId::D2PCRef, lists.offsets.at(i) + "," + lists.xs.value(i) + "," + lists.ys.value(i));
  }
  return lineCount;
}

int TSimulation::CableLineCount(const QVariantList& cableTable, int offset) {
  CablePlacement placement;
  if (!PlaceCable(*this, cableTable, offset, placement)) return 1;
  const int perPhase = deck::Integer(placement.Field(cable::CablesPerPhase, cableTable));
  if (perPhase > 1) return perPhase;
  return placement.expanded ? 3 : 1;
}

void TSimulation::WriteOptimizerInput() {
  const QVariantList& general = Record().GeneralData;
  const QVariantList& ducts = Record().DuctPositions;
  const int rows = deck::Integer(deck::Item(general, general::TotRow));
  const int columns = deck::Integer(deck::Item(general, general::TotCol));
  QStringList labels;
  for (int row = 1; row <= rows; ++row) {
    QStringList pairs;
    for (int column = 1; column <= columns; ++column) {
      const QVariantList duct = deck::ListItem(ducts, (row - 1) * columns + column - 1);
      pairs.append(Metres(deck::Number(deck::Item(duct, duct::X))) + "," + Metres(deck::Number(deck::Item(duct, duct::Y))));
      labels.append(QString::number(row) + "," + QString::number(column));
    }
    WriteDeckLine(DeckFileId::D2PCOpt, pairs.join(','));
  }
  WriteDeckLine(DeckFileId::D2PCOpt, QString());

  const QVariantList cableTable = deck::ListItem(general, general::CableTable);
  const QStringList& offsets = Window->PositionOffsets();
  for (qsizetype i = 0; i < offsets.size(); ++i) {
    const QString allowed = deck::Text(deck::Item(cableTable, cable::At(offsets.at(i).toInt(), cable::Positions)));
    QString text = allowed;
    if (allowed != QLatin1String("All")) {
      // Duct indexes each followed by ","; the record's "Fixed," and
      // "Allowed," forms carry their positions after the word.
      QStringList chosen;
      for (const QString& index : allowed.split(',', Qt::SkipEmptyParts)) {
        bool numeric = false;
        const int duct = index.toInt(&numeric);
        if (numeric && duct >= 0 && duct < labels.size()) chosen.append(labels.at(duct));
      }
      text = chosen.join(',');
    }
    WriteDeckLine(DeckFileId::D2PCOpt, "cable " + QString::number(i + 1) + "      " + text);
  }
  WriteDeckLine(DeckFileId::D2PCOpt, QString());
}

}  // namespace velcor::execution
