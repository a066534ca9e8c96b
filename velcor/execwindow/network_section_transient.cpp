// The analysis a network section was opened for: the transient options of
// the analysis kind and parameters, and the contingency (or, in the
// dynamic-rating editions, the event) turned into each cable's load
// assignment over its base-case current.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/core/delimited_lists.h"
#include "velcor/core/editions.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/network_section_loads.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/execwindow/section_feeder_rows.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_result_tables.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::execwindow {
namespace {


// The comma-separated analysis parameters; a missing or non-numeric one reads as 0.
class AnalysisParameterList {
 public:
  explicit AnalysisParameterList(const QString& text) { core::SplitQuotedToVariantArray(text, QLatin1Char(','), 0, items_); }
  // QList::value gives an invalid variant for an index past the end, so a short parameter list
  // needs no check by the caller.
  QString Text(int i) const { return core::ItemAsText(items_.value(i)).trimmed(); }
  double Real(int i) const {
    bool ok = false;
    const double value = Text(i).toDouble(&ok);
    return ok ? value : 0.0;
  }
  // The value goes through Real, so "5.0" reads as 5 and "2.9" is cut to 2.
  int Integer(int i) const { return static_cast<int>(Real(i)); }

 private:
  QVariantList items_;
};

// "1^2^...^n", or one `each` per circuit.
QString CircuitList(int circuits, const QString& each = QString()) {
  QStringList entries;
  // Three circuits give "1^2^3", or "YES^YES^YES" when `each` is YES; no circuits give an empty
  // text.
  for (int c = 1; c <= circuits; ++c) entries.append(each.isEmpty() ? QString::number(c) : each);
  return entries.join(QLatin1Char('^'));
}

// The assignment is a copy, padded so that writing its items by index stays in range. The caller
// must put it back into the cable's row, or the changes are lost.
void LoadAssignmentOf(const QVariantList& table, int offset, QVariantList& assignment) {
  assignment = table.value(offset + cable::LoadAssignment).toList();
  while (assignment.size() < load::Size) assignment.append(QVariant());
}

// A cable that a factor would divide by zero or less for keeps the factor 1.0.
QString NoDivisorWarning(const QVariantList& table, int offset, const QString& what) {
  return QStringLiteral("Cable %1 of circuit %2 has %3 of 0 or less: its load scaling factor is set to 1.0.")
      .arg(core::ItemAsText(table.value(offset + cable::IdCab)).trimmed())
      .arg(core::ItemAsInteger(table.value(offset + cable::Circuit)))
      .arg(what);
}

// What the event walk found for one cable row.
struct EventCurrent {
  // A row without a flow record still gets an entry, with this left false, so that positions in
  // the list match the section's rows.
  bool found = false;
  double amps = 0.0;
};

// The pre- or post-event currents of the section's rows: primary cables
// from the flows of their feeder leg by the circuit rule of the
// steady-state deck (`FeederRows`), secondary cables of the event's
// network from the flows of their phase-cable record.
QList<EventCurrent> WalkEventCurrents(tables::TDBBaseEngine& engine, const QString& studyId, int executionNumber,
                                      int sectionId, int eventId, network::TDBBaseTableTavoroPrimaryFlow& primary,
                                      network::TDBBaseTableTavoroSecondaryFlow& secondary, bool& rowsFound) {
  QList<EventCurrent> currents;
  tables::TDBBaseTableCablesInstallation& rows = *engine.CablesInstallation;
  // This tells a section without cables from one whose cables merely have no event flows; both
  // callers mark only the first kind.
  rowsFound = rows.SelectExecution(studyId, executionNumber);
  if (!rowsFound) return currents;
  QString eventNetwork;
  if (engine.ParvoTavoroEvent && engine.ParvoTavoroEvent->FindEvent(eventId))
    eventNetwork = engine.ParvoTavoroEvent->GetNetworkId().trimmed();
  // The three lists run in parallel: entry n of each together names one phase cable of the
  // section.
  QStringList records, segments, phaseCables;
  if (engine.ParvoCableSegment)
    engine.ParvoCableSegment->SelectSectionSegments(sectionId, eventNetwork, records, segments, phaseCables);
  // Secondary rows are matched to the phase cables by order alone. The counter moves only on rows
  // of the event's network, so the first such row takes entry 0, however many primary rows precede
  // it.
  int nextPhaseCable = 0;
  // The steady-state deck's circuit rule: a set's phases share its row.
  SectionPhaseLetters phases;
  FeederRows feederRows;
  for (; !rows.Eof() && currents.size() < kMaxCables; rows.MoveBy(1)) {
    EventCurrent current;
    const QString rowFeeder = rows.GetFeederId().trimmed();
    // The phase is worked out before the rows are split into primary and secondary, so that the
    // letter sequence sees each visited row.
    const QString phase = phases.Next(rows.GetLayout().toLower(), rows.GetCircuit());
    // A feeder id of two or more characters makes a primary row; a shorter or blank one is treated
    // as secondary.
    const bool primaryRow = rowFeeder.size() >= 2;
    const int legRow = primaryRow ? feederRows.RowOf(rowFeeder, phase) : 0;
    if (!primaryRow) {
      // Secondary rows have no feeder leg, but the row counting is still told of them.
      feederRows.Pass(phase);
      if (rows.GetNetworkId().trimmed() == eventNetwork && nextPhaseCable < phaseCables.size()) {
        const int n = nextPhaseCable++;
        const int record = records.at(n).toInt();
        const int segment = segments.at(n).toInt();
        network::TDBBaseTableParvoCableSegment& cableSegments = *engine.ParvoCableSegment;
        // The conditions depend on their order: the segment cable has to be found before
        // GetPhCable can supply a key for the flow lookup.
        if (cableSegments.FindSegmentCable(sectionId, record, segment, phaseCables.at(n)) >= 0 &&
            secondary.SelectSectionAmps(eventId, sectionId, segment, record, cableSegments.GetPhCable(),
                                        phaseCables.at(n)) &&
            !secondary.Eof()) {
          // The recorded flow is shared by parallel cables, so 300 A over 3 cables gives 100 A
          // each. A count of 0 gives 0 A instead of a division by zero.
          const int cables = secondary.GetNbCable();
          const double amps = cables > 0 ? secondary.GetAmps() / cables : 0.0;
          // A found current is raised to at least 1 A, for example from 0.4 to 1.0, so it can
          // serve as a divisor later.
          current = {true, amps < 1.0 ? 1.0 : amps};
        }
      }
    } else if (primary.SelectSectionAmps(eventId, sectionId, rowFeeder, rows.GetLegFrom(), rows.GetLegTo())) {
      // A leg with fewer rows than sets gives the others its first.
      primary.MoveBy(legRow);
      // With two flow rows on a leg, a set with leg row 2 runs past the end and takes the first
      // row.
      if (primary.Eof()) primary.First();
      const double amps = primary.GetAmps();
      current = {true, amps < 1.0 ? 1.0 : amps};
    }
    currents.append(current);
  }
  return currents;
}

}  // namespace

// Post-event currents are read first because PrepareSectionTransientLoads divides them by the
// pre-event ones. The optional pre-event read comes last, since the preparation stores its own
// cable table and would overwrite those currents.
void TExecutionForm::LoadSectionTransientData() {
  const int k = NetworkAnalysisKind;
  const bool dynamicRating = core::IsDynamicRatingEdition();
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  const int method = dynamicRating ? network.GetTavoroSimulationMethod() : 0;
  if (dynamicRating && k == 15) LoadPostEventCurrents();
  if (k > 0) PrepareSectionTransientLoads();
  if (!dynamicRating) return;
  // Below method 1001, kind 16 loads the pre-event currents, and so does kind 15 when the event
  // has no input rows. Method 1003 loads them for kind 15 only, and methods 1001 and 1002 do not
  // load them here.
  const bool preEvent = method < 1001 ? (k == 16 || (k == 15 && !network.EventInputFound())) : (method == 1003 && k == 15);
  if (preEvent) LoadPreEventCurrents();
}

// The method edits a private copy of the cable table and stores it near the end. What the server
// reads in between put into GeneralData therefore serves only as input. The aim is a scaling
// factor per cable that turns its base current into the current of the event or contingency.
void TExecutionForm::PrepareSectionTransientLoads() {
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
  tables::TDBBaseEngine& engine = neighbours.StudyEngine();
  tables::TRecordLocation& location = neighbours.StudyLocation();
  const int k = NetworkAnalysisKind;
  const bool dynamicRating = core::IsDynamicRatingEdition();
  const int method = dynamicRating ? network.GetTavoroSimulationMethod() : 0;
  const AnalysisParameterList p(AnalysisParameters);
  QVariantList& g = GeneralData;
  const int circuits = CircuitCount();
  // The option records are copied out, padded and written back further down; a change to the
  // copies has no effect until then.
  QVariantList option1 = Read(g, general::TransientOptionData(1));
  QVariantList option6 = Read(g, general::TransientOptionData(6));
  while (option1.size() <= transient::CircuitNumber) option1.append(QVariant());
  while (option6.size() <= transient::OptionSixMark) option6.append(QVariant());
  double pnf = 1.0;
  // 1-2.
  if (k == 5 || k == 6) {
    // For kinds 5 and 6 the parameters are the component, the required time and the parameter set.
    // "2,1.5,3" gives component 2, time 1.5 and set 3.
    ParameterSetIndex = p.Integer(2);
    option1[transient::Component] = p.Integer(0);
    option1[transient::option1::TimeReq] = p.Real(1);
    option1[transient::option1::Circuits] = CircuitList(circuits);
  } else if (k == 15 || k == 16) {
    if (dynamicRating) {
      // Kind 16 has no event time text in any method. It loses the event hour as well above method
      // 1000, where hour 0 is used for the load shapes.
      const bool noEventTime = method > 1000 && k == 16;
      EventHour = noEventTime ? 0 : p.Integer(4);
      EventTimeText = noEventTime || k == 16 ? QString() : p.Text(6);
      pnf = p.Real(5);
    }
    // Kinds 15 and 16 carry no parameter set, so the index is -1. Their parameters 1 to 3 are the
    // two ends of the range and the rest time.
    ParameterSetIndex = -1;
    option1[transient::Component] = p.Integer(0);
    option6[transient::Component] = p.Integer(0);
    option6[transient::RangeT1] = p.Real(1);
    option6[transient::RangeT2] = p.Real(2);
    option6[transient::RestT1] = p.Real(3);
    option6[transient::option6::Circuits] = CircuitList(circuits);
  }
  g[general::TransientOptionData(1)] = option1;
  g[general::TransientOptionData(6)] = option6;
  // 3. The base-case currents as read.
  QVariantList base = execution::CableTableOf(g);
  // These offsets come from the base table but also index the tables read again below, so each
  // read has to return the cables in the same order.
  const QList<int> offsets = execution::CableOffsets(base);
  const auto field5 = [](const QVariantList& table, int o) { return core::ItemAsFloat(table.value(o + cable::AmpTemp)); };
  QVariantList assignment;
  if (dynamicRating) {
    // 4.1 The event's currents at the event hour.
    if (network.AnalysisViewOption() == 15) {
      // The view option is changed for the reads in this block only and put back at its end. An
      // early return added in between would leave the network page on the wrong view.
      // LoadedCableTable is saved and restored so that this read does not replace the form's
      // record of what was loaded.
      network.SetAnalysisViewOption(16);
      const QVariantList loadedBefore = LoadedCableTable;
      LoadServerCableTable();
      LoadedCableTable = loadedBefore;
      QVariantList table = execution::CableTableOf(g);
      for (const int o : execution::CableOffsets(table)) {
        const QString key = network.GetNetworkLoadKey(core::ItemAsText(table.value(o + cable::NetworkId)));
        const EventShape shape = ShapeValueOfLoadAt(engine, location, key, EventHour);
        // A cable without a load shape keeps the current just read.
        if (!shape.shapeFound) continue;
        double current = field5(table, o) * shape.value;
        // With 400 A, a shape value of 0.8 and a pnf of 1.1, methods 999 and 1003 give 352 A; the
        // other methods stop at 320 A.
        if (method == 999 || method == 1003) current *= pnf;
        table[o + cable::AmpTemp] = current;
        // Only method 1003 carries the event-hour current into the base table. The bound is needed
        // because the table just read may be longer than the base copy.
        if (method == 1003 && o < base.size()) base[o + cable::AmpTemp] = current;
      }
      g[general::CableTable] = table;
      // Currents found in the pre-event flows replace the shaped ones, and the marks for the loop
      // below are set. The shaped table must be stored first, or this call would work on the old
      // one.
      LoadPreEventCurrents();
      network.SetAnalysisViewOption(15);
    }
    // 4.2
    const QVariantList current = execution::CableTableOf(g);
    // The row number indexes the event marks and post-event currents, which hold one entry per
    // cable row. It must advance for each cable, also for one without a load.
    int row = 0;
    for (const int o : offsets) {
      base[o + cable::LoadFactor] = 1.0;
      LoadAssignmentOf(base, o, assignment);
      const QString key = network.GetNetworkLoadKey(core::ItemAsText(base.value(o + cable::NetworkId)));
      const QString mark = PreEventMarks.value(row, QStringLiteral(" "));
      // A cable without a network load runs unscaled under a blank load id. It adds nothing to the
      // event text lists, so their positions can differ from the row numbers.
      if (key.trimmed().isEmpty()) {
        assignment[load::LoadId] = QStringLiteral(" ");
        assignment[load::ScalingFactor] = 1.0;
      } else {
        assignment[load::LoadId] = key;
        const EventShape shape = ShapeValueOfLoadAt(engine, location, key, EventHour);
        if (!shape.dayPortionFound) assignment[load::ScalingFactor] = 1.0;
        if (shape.shapeFound && shape.value <= 0.0) {
          assignment[load::ScalingFactor] = 1.0;
          PendingWarnings.append(NoDivisorWarning(base, o, QStringLiteral("a load-shape value at the event hour")));
        } else if (k == 16 && shape.shapeFound) {
          // The current is scaled to the event hour and the factor undoes it. At 500 A and a shape
          // value of 0.8 the base becomes 400 A with factor 1.25, which again gives 500 A. Method
          // 999 applies pnf to the current as well.
          assignment[load::ScalingFactor] = 1.0 / shape.value;
          double scaled = field5(base, o) * shape.value;
          if (method == 999) scaled *= pnf;
          base[o + cable::AmpTemp] = scaled;
        } else if (k != 16 && shape.shapeFound) {
          const double inverse = 1.0 / shape.value;
          EventShapeFactors.append(core::FormatNumber(inverse, 4));
          const double pre = field5(current, o);
          // A negative value means that no post-event flow was found; a row past the end of the
          // list reads the same way.
          double post = PostEventCurrents.value(row, QStringLiteral("-1")).toDouble();
          double ratio = 1.0;
          if (post >= 0 && pre > 0.0) {
            // A post-event current of 450 A over 300 A before gives 1.5. When either is unusable
            // the ratio stays 1.0, and the pre-event current is shown in place of the post-event
            // one, without the asterisk of a found value.
            ratio = post / pre;
            PostEventCurrentTexts.append(core::FormatNumber(post, 2) + QLatin1Char('*'));
          } else {
            post = pre;
            PostEventCurrentTexts.append(core::FormatNumber(pre, 2));
          }
          EventLoadRatios.append(core::FormatNumber(ratio, 4));
          PreEventCurrentTexts.append(core::FormatNumber(pre, 2) + mark);
          // Method 1001 applies pnf only to cables whose pre-event current did not come from the
          // event flows.
          if (method == 1001 && mark != QLatin1String("*")) base[o + cable::AmpTemp] = field5(base, o) * pnf;
          const double baseCurrent = field5(base, o);
          // Methods above 1002 carry two factors, before and after the event. A shape value of 0.8
          // and a ratio of 1.5 give 1.25 and 1.875.
          if (method > 1002) {
            assignment[load::ScalingFactor] = inverse;
            assignment[load::SecondFactor] = inverse * ratio;
            EventScaledLoads.append(core::FormatNumber(inverse * ratio, 4));
          } else {
            EventScaledLoads.append(core::FormatNumber(baseCurrent, 2));
            if (baseCurrent <= 0.0) {
              assignment[load::ScalingFactor] = 1.0;
              PendingWarnings.append(NoDivisorWarning(base, o, QStringLiteral("a base-case current")));
            } else {
              // One factor must lead from the base current to the post-event current at the event
              // hour. With shape 0.8, ratio 1.5, pre-event 300 A and base 400 A it is 1.40625, and
              // 400 x 1.40625 x 0.8 gives 450 A.
              assignment[load::ScalingFactor] = inverse * ratio * pre / baseCurrent;
            }
          }
          EventPnfFactors.append(mark != QLatin1String("*") ? core::FormatNumber(pnf, 2) : QStringLiteral("N/A"));
        }
      }
      base[o + cable::LoadAssignment] = assignment;
      ++row;
    }
    // 4.3 The simulation starts a day earlier.
    if (method == 1003) {
      // A range of 8 to 20 becomes 32 to 44, and the mark takes the shifted start of 32. The rest
      // time is not moved.
      option6[transient::RangeT1] = core::ItemAsFloat(option6.value(transient::RangeT1)) + 24.0;
      option6[transient::RangeT2] = core::ItemAsFloat(option6.value(transient::RangeT2)) + 24.0;
      option6[transient::OptionSixMark] = option6.value(transient::RangeT1);
      g[general::TransientOptionData(6)] = option6;
    }
  } else {
    // 5. The chosen contingency's currents over the base case's.
    const int kind = NetworkAnalysisKind;
    // The analysis kind is 0 for this one read. Kind, loaded table and count are then put back, so
    // the form still remembers the base case as what it loaded.
    const QVariantList loadedBefore = LoadedCableTable;
    const int countBefore = LoadedCableCount;
    NetworkAnalysisKind = 0;
    LoadServerCableTable();
    NetworkAnalysisKind = kind;
    LoadedCableTable = loadedBefore;
    LoadedCableCount = countBefore;
    const QVariantList contingency = execution::CableTableOf(g);
    QString tag;
    engine.ParvoContingency->LookupContingencyTag(ContingencyId, tag);
    // For the base case itself no current is divided, and each cable gets the factor 1.0.
    const bool baseCase = tag.contains(QLatin1String("BASE-CASE"));
    const int mode = network.AnalysisMode();
    for (const int o : offsets) {
      LoadAssignmentOf(base, o, assignment);
      double factor = 1.0;
      if (!baseCase) {
        const double c = field5(contingency, o);
        const double baseCurrent = field5(base, o);
        if (baseCurrent <= 0.0) {
          PendingWarnings.append(NoDivisorWarning(base, o, QStringLiteral("a base-case current")));
        } else {
          // A contingency current of 600 A over a base of 400 A gives 1.5. One below 0.01 A counts
          // as 1 A, here 0.0025, so the factor does not become zero.
          factor = (c >= 0.01 ? c : 1.0) / baseCurrent;
        }
      }
      assignment[load::ScalingFactor] = factor;
      if (mode != 0) {
        const QString key = network.GetNetworkLoadKey(core::ItemAsText(base.value(o + cable::NetworkId)));
        assignment[load::LoadId] = key.trimmed().isEmpty() ? QStringLiteral(" ") : key;
        double mean = 0.0;
        // When the load yields no mean, the cable keeps the load factor it was read with.
        if (MeanLoadFactorOfLoad(engine, location, key, mean)) base[o + cable::LoadFactor] = mean;
      } else {
        base[o + cable::LoadFactor] = 1.0;
        assignment[load::LoadId] = QStringLiteral("1");
      }
      base[o + cable::LoadAssignment] = assignment;
    }
  }
  // 6.
  g[general::CableTable] = base;
  // 7.
  if (k == 5 || k == 6) {
    // Entry k of each list is the k-th circuit's (circuits numbered 1 and 3 are 1 and 2 there).
    QStringList factors, temperatures;
    for (const int c : execution::CircuitNumbersOf(execution::CableTableOf(g))) {
      factors.append(core::FormatNumber(GetCircuitLoadScalingFactor(c), 4));
      temperatures.append(QString::number(GetCircuitEmergencyTemperature(c)));
    }
    option1 = Read(g, general::TransientOptionData(1));
    option1[transient::option1::Circuits] = CircuitList(circuits);
    // For circuits 1 and 3 the first two lists read "1^2" and "YES^YES", and the factors and
    // temperatures of circuits 1 and 3 fill the same two places.
    option1[transient::option1::ParticData] = CircuitList(circuits, QStringLiteral("YES"));
    option1[transient::option1::ScFactData] = factors.join(QLatin1Char('^'));
    option1[transient::option1::DesTemData] = temperatures.join(QLatin1Char('^'));
    option1[transient::CircuitChosen] = 0;
    option1[transient::CircuitNumber] = circuits;
    g[general::TransientOptionData(1)] = option1;
  }
}

// Writes the pre-event currents over those of the cable table in GeneralData, which must already
// hold the section's cables in installation order. PreEventMarks gets one entry per row, an
// asterisk where a flow was found.
void TExecutionForm::LoadPreEventCurrents() {
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  tables::TDBBaseEngine& engine = ExecutionWindowNeighboursService()->StudyEngine();
  bool rowsFound = false;
  const QList<EventCurrent> currents =
      WalkEventCurrents(engine, StudyId, ExecutionNumber, SectionId, network.CaseId(),
                        *engine.ParvoTavoroPreEventPrimary, *engine.ParvoTavoroPreEventSecondary, rowsFound);
  // Without rows the cable table and the earlier marks stay as they are.
  if (!rowsFound) {
    MarkSectionWithoutCables();
    return;
  }
  QVariantList table = execution::CableTableOf(GeneralData);
  PreEventMarks.clear();
  for (int row = 0; row < currents.size(); ++row) {
    // The cable of row n starts at n times the field count. A row beyond the table still gets its
    // mark but writes no current.
    const int o = row * kCableFieldCount;
    if (currents.at(row).found && o < table.size()) table[o + cable::AmpTemp] = currents.at(row).amps;
    PreEventMarks.append(currents.at(row).found ? QStringLiteral("*") : QStringLiteral(" "));
  }
  GeneralData[general::CableTable] = table;
}

void TExecutionForm::LoadPostEventCurrents() {
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  tables::TDBBaseEngine& engine = ExecutionWindowNeighboursService()->StudyEngine();
  bool rowsFound = false;
  const QList<EventCurrent> currents =
      WalkEventCurrents(engine, StudyId, ExecutionNumber, SectionId, network.CaseId(),
                        *engine.ParvoTavoroPostEventPrimary, *engine.ParvoTavoroPostEventSecondary, rowsFound);
  // The old list is cleared even when the section has no rows, so currents of an earlier event
  // cannot remain. Found currents are at least 1 A, which keeps "-1" free to mean none.
  PostEventCurrents.clear();
  if (!rowsFound) MarkSectionWithoutCables();
  for (const EventCurrent& current : currents)
    PostEventCurrents.append(current.found ? QString::number(current.amps) : QStringLiteral("-1"));
}

}  // namespace velcor::execwindow
