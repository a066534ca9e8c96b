// D2PC.TXT: one line per physical cable with its circuit, phase, design
// number, position and loading, one block per contingency; the execution
// window's position lists for the result reader; D2PCREF.TXT for
// quality-assurance comparisons; and D2PCOPT.TXT, the duct grid and allowed
// positions of the optimiser.

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/core/cable_kinds.h"
#include "velcor/core/number_format.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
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
      const QString id = deck::Text(deck::Item(cableTable, offset + 2)).toUpper();
      const QString circuit = QString::number(deck::Integer(deck::Item(cableTable, offset)));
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
QList<int> CableOrder(const QVariantList& general, const QVariantList& cableTable) {
  const QList<int> offsets = CableOffsets(cableTable);
  if (deck::Integer(deck::Item(general, 1)) != 2) return offsets;
  QList<int> kept, leftOut;
  for (int offset : offsets)
    (deck::Number(deck::Item(cableTable, offset + 6)) == kWhatIfMark ? leftOut : kept).append(offset);
  return kept + leftOut;
}

// "x,y" pairs joined by "|", as the drawing stores them.
QList<QStringList> PhasePositions(const QVariant& field) {
  QList<QStringList> positions;
  for (const QString& pair : deck::Text(field).split('|', Qt::SkipEmptyParts)) positions.append(pair.split(','));
  return positions;
}

QString TemperatureText(const QVariant& value) { return QString::number(deck::Integer(value)) + ".0"; }

}  // namespace

int TSimulation::WriteInstallationPositions(double contingency) {
  LineBuffer.clear();
  int lineCount = 0;
  QVariantList& general = Record().GeneralData;
  const QVariantList cableTable = deck::ListItem(general, 89);
  const QVariantList layerTable = deck::ListItem(general, 90);
  const bool multipleDuctbanks = Window->IsMultipleDuctbankButtonDown();
  if (multipleDuctbanks) WriteDeckLine(DeckFileId::Q7Rova, "[Cables]");

  QStringList& offsets = Window->PositionOffsets();
  QStringList& xs = Window->PositionXs();
  QStringList& ys = Window->PositionYs();
  offsets.clear();
  xs.clear();
  ys.clear();

  const DesignNumbering numbering(*Window, cableTable, IsOptimizerDeck());
  const QList<int> order = CableOrder(general, cableTable);

  const bool unequal = Window->IsUnequallyLoadedChecked() || ReferenceCircuitForced;
  const bool automaticReference = deck::Integer(deck::Item(general, 88)) == 1 && unequal;
  int referenceMarks = 0;
  int notedCircuit = 0;
  bool circuitNoted = false;
  if (automaticReference) {
    for (int offset : order) {
      const double mark = deck::Number(deck::Item(cableTable, offset + 6));
      if (mark == kReferenceMark) ++referenceMarks;
      if (!circuitNoted && mark != kReferenceMark && mark != kWhatIfMark) {
        notedCircuit = deck::Integer(deck::Item(cableTable, offset));
        circuitNoted = true;
      }
    }
  }

  const bool historicalLoad = Window->IsConnectedToHistoricalLoad();
  const bool groupButtonDown =
      Window->IsDuctbankButtonDown() || Window->IsBuriedDuctsButtonDown() || Window->IsCablesInAirButtonDown();

  int cableNumber = 0;
  for (int offset : order) {
    ++cableNumber;
    auto field = [&](int f) { return deck::Item(cableTable, offset + f); };
    const QString id = deck::Text(field(2));
    const int circuit = deck::Integer(field(0));
    const int designIndex = Record().FindCableDesign(id);
    const int specificIndex = Record().FindSpecificData(id);
    if (designIndex < 0 || specificIndex < 0) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, "Error");
      return -1;
    }
    const QVariantList design = deck::ListItem(Record().CableDesigns, designIndex);
    const QVariantList specific = deck::ListItem(Record().SpecificData, specificIndex);
    const bool pipeType = deck::Integer(deck::Item(design, 3)) == 1;
    const QString layout = deck::Text(field(8)).toLower();
    const double diameter = deck::Number(deck::Item(design, 77));

    // Layers of a multiple duct-bank installation.
    bool standardLayer = false;
    bool nonStandardLayer = false;
    double insideRadius = 0.0;
    double outsideRadius = 0.0;
    QVariantList layer;
    if (multipleDuctbanks) {
      layer = deck::ListItem(layerTable, deck::Integer(field(23)));
      const int layerType = deck::Integer(deck::Item(layer, 3));
      const int ductConstruction = deck::Integer(deck::Item(specific, 5));
      standardLayer = layerType == 1;
      nonStandardLayer = layerType == 2 || (layerType == 3 && ductConstruction != 0 &&
                                            ductConstruction != deck::kNotApplicable && !pipeType);
      if (standardLayer) insideRadius = deck::Number(deck::Item(deck::ListItem(layer, 19), 14)) / 2.0;
      if (nonStandardLayer || layout == "c" || layout == "p") {
        insideRadius = deck::Number(deck::Item(specific, 18)) / 2.0;
        outsideRadius = deck::Number(deck::Item(specific, 19)) / 2.0;
      }
    }

    Point position{deck::Number(field(3)), deck::Number(field(4))};
    const int duct = deck::Integer(field(10));
    if (standardLayer)
      position.y = deck::Number(deck::Item(deck::ListItem(deck::ListItem(layer, 18), duct), 1));
    else if (!multipleDuctbanks && Record().HasDuctbank())
      position.y = deck::Number(deck::Item(deck::ListItem(Record().DuctPositions, duct), 1));

    // Trefoil groups of three single-core cables.
    const bool groupOfThree = deck::Integer(deck::Item(specific, 13)) == 3;
    const int installationCode = Window->GetCableInstallationCode(id);
    const bool spreadByInstallation =
        !core::IsThreeCoreCable(designIndex, Record().CableDesigns, id) &&
        (installationCode == 2 || installationCode == 3 || installationCode == 4 || Window->IsCablesInAirButtonDown());
    const bool spreadByCircuit = Window->HasMultipleCablesPerPhase() || Record().IsDuctConstruction21(id);
    bool expanded = groupOfThree && (spreadByInstallation || spreadByCircuit);
    const bool groupAsOneLine = expanded && ((groupButtonDown && !spreadByCircuit) || pipeType);
    if (groupAsOneLine) expanded = false;
    const std::array<Point, 3> trefoil = TrefoilPositions(position, diameter);

    if (DuctPositionList) {
      if (standardLayer) {
        DuctPositionList->append(FormatNumber(position.y, 7));
      } else if (nonStandardLayer && (layout == "3" || layout == "s")) {
        DuctPositionList->append(FormatNumber(deck::Number(field(4)) + diameter / 2.0 - insideRadius, 7));
      } else if (!nonStandardLayer && (layout == "c" || layout == "p")) {
        DuctPositionList->append(FormatNumber(position.y, 7));
      } else if (layout == "d") {
        const double tan30 = std::tan(M_PI / 6.0);
        const double cos30 = std::cos(M_PI / 6.0);
        const QString phase = deck::Text(field(1)).trimmed();
        const double centreX = deck::Number(field(24));
        const double centreY = deck::Number(field(25));
        Point ductCentre{centreX, centreY - outsideRadius / cos30};
        if (phase == "A") ductCentre = {centreX - outsideRadius, centreY + outsideRadius * tan30};
        if (phase == "B") ductCentre = {centreX + outsideRadius, centreY + outsideRadius * tan30};
        DuctPositionList->append(FormatNumber(ductCentre.y, 7) + "," + FormatNumber(ductCentre.x, 7));
      }
    }

    // Values shared by every line of the cable.
    double current = deck::Number(field(5));
    if (contingency > 0.0) current *= contingency / 100.0;
    QString referenceText;
    if (unequal) {
      referenceText =
          deck::Integer(deck::Item(general, 88)) == 1 && referenceMarks == 0 && circuitNoted && circuit == notedCircuit
              ? QString("1.0")
              : FormatNumber(deck::Number(field(6)), 1);
    }
    const QString loadFactor = historicalLoad ? QString("1.0") : FormatNumber(deck::Number(field(7)), 2);
    const QString designTemperature =
        SingleContingency || TransientContingency ? TemperatureText(deck::Item(design, 109)) : QString("0.0");
    const QString emergencyTemperature =
        TransientContingency ? TemperatureText(deck::Item(design, 110)) : QString("0.0");
    const int designNumber = numbering.Of(id, circuit);

    auto writeLine = [&](const QString& phase, const QString& x, const QString& y) {
      QStringList values = {QString::number(circuit), phase, QString::number(designNumber), x, y,
                            FormatNumber(current, 2)};
      if (unequal) values.append(referenceText);
      values << loadFactor << QString::number(cableNumber) << QString::number(cableNumber)
             << QString::number(static_cast<int>(contingency)) << designTemperature << emergencyTemperature << "0.0"
             << "0.0"
             << "0.0"
             << "0.0"
             << "0";
      LineBuffer = values.join(',');
      WriteDeckLine(DeckFileId::D2PC, LineBuffer);
      LineBuffer.clear();
      offsets.append(QString::number(offset));
    };

    const QString phase = deck::Text(field(1)).trimmed();
    const int perPhase = deck::Integer(field(11));
    if (perPhase > 1) {
      // The phase's cables from the last position to the first.
      const QList<QStringList> positions = PhasePositions(field(12));
      for (int j = perPhase; j >= 1; --j) {
        const QStringList pair = positions.value(j - 1);
        const QString x = pair.value(0);
        const QString y = pair.value(1);
        writeLine(phase, x, y);
        xs.append(x);
        ys.append(y);
        ++lineCount;
      }
    } else if (expanded) {
      const char* phases[] = {nullptr, "B", "C"};
      for (int line = 0; line < 3; ++line) {
        const QString x = Metres(trefoil[line].x);
        const QString y = Metres(trefoil[line].y);
        writeLine(line == 0 ? phase : QString(phases[line]), x, y);
        xs.append(x);
        ys.append(y);
      }
      lineCount += 3;
    } else {
      writeLine(phase, Metres(position.x), Metres(position.y));
      xs.append(groupAsOneLine ? Metres(trefoil[0].x) : QString("0.0"));
      ys.append(groupAsOneLine ? Metres(trefoil[0].y) : QString("0.0"));
      ++lineCount;
    }
  }

  if (WritesReferenceFile()) {
    for (qsizetype i = 0; i < offsets.size(); ++i)
      WriteDeckLine(DeckFileId::D2PCRef, offsets.at(i) + "," + xs.value(i) + "," + ys.value(i));
  }
  return lineCount;
}

void TSimulation::WriteOptimizerInput() {
  const QVariantList& general = Record().GeneralData;
  const QVariantList& ducts = Record().DuctPositions;
  const int rows = deck::Integer(deck::Item(general, 39));
  const int columns = deck::Integer(deck::Item(general, 40));
  QStringList labels;
  for (int row = 1; row <= rows; ++row) {
    QStringList pairs;
    for (int column = 1; column <= columns; ++column) {
      const QVariantList duct = deck::ListItem(ducts, (row - 1) * columns + column - 1);
      pairs.append(Metres(deck::Number(deck::Item(duct, 0))) + "," + Metres(deck::Number(deck::Item(duct, 1))));
      labels.append(QString::number(row) + "," + QString::number(column));
    }
    WriteDeckLine(DeckFileId::D2PCOpt, pairs.join(','));
  }
  WriteDeckLine(DeckFileId::D2PCOpt, QString());

  const QVariantList cableTable = deck::ListItem(general, 89);
  const QStringList& offsets = Window->PositionOffsets();
  for (qsizetype i = 0; i < offsets.size(); ++i) {
    const QString allowed = deck::Text(deck::Item(cableTable, offsets.at(i).toInt() + 18));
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
