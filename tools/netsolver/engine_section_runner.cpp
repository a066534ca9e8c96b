#include "engine_section_runner.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <map>
#include <utility>
#include <vector>

#include "cable_result_records.h"
#include "debug_extract.h"
#include "platform/sql/sql_error.h"
#include "section_engine_run.h"
#include "transient_result_records.h"
#include "velcor/execwindow/engine_status.h"
#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {
namespace {

// The engine takes 60 Hz when the settings give no frequency.
constexpr int kAssumedFrequency = 60;

// One row per circuit: the current of its first cable.
std::vector<ColumnValues> CurrentsByCircuit(const std::vector<ColumnValues>& cables, const std::map<int, int>& circuits) {
  std::vector<ColumnValues> rows;
  std::map<int, bool> seen;
  for (const ColumnValues& cable : cables) {
    const auto circuit = circuits.find(ColumnOf(cable, QStringLiteral("CABINDEX")).toInt());
    if (circuit == circuits.end() || seen[circuit->second]) continue;
    seen[circuit->second] = true;
    rows.push_back({{QStringLiteral("CIRCUITNO"), circuit->second},
                    {QStringLiteral("AMPACITY"), ColumnOf(cable, QStringLiteral("AMPACITY"))}});
  }
  return rows;
}

// Field `index` of the first line of a deck file, as the engine reads it.
QString DeckField(const QString& path, int index) {
  QFile file(velcor::execwindow::NativeFileName(path));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromLatin1(file.readLine()).trimmed().split(QLatin1Char(',')).value(index).trimmed();
}

// The case's row: a design run's detail record where the engine wrote one,
// else what the deck gave the engine (the frequency of "SETTINGS.ASC", the
// resistance option of the control line).
ColumnValues GeneralRow(const QString& folder, RunKind run, int statusCode) {
  ColumnValues row = run == RunKind::Design ? ReadDesignCaseRecord(folder) : ColumnValues{};
  if (row.empty()) {
    const int frequency = DeckField(folder + QStringLiteral("SETTINGS.ASC"), 3).toInt();
    row = {{QStringLiteral("FREQ"), frequency > 0 ? frequency : kAssumedFrequency},
           {QStringLiteral("RESIS"), DeckField(folder + QStringLiteral("D1PC.TXT"), 3).toInt()}};
  }
  row.emplace_back(QStringLiteral("CONVERGED"), statusCode == 0 ? 1 : 0);
  return row;
}

// The losses that the window's run of the section prints; none without its
// deck, or when that run leaves no report.
std::vector<ColumnValues> ReportRunLosses(const QString& programFolder, const QString& folder,
                                          const std::vector<ColumnValues>& cables) {
  if (!QFileInfo::exists(velcor::execwindow::NativeFileName(folder + QStringLiteral("D1PC.TXT"))))
    return {};
  const EngineOutcome engine = RunSteadyStateEngine(programFolder, folder);
  if (!LeftASteadyStateReport(engine)) return {};
  return ReadLossRecords(folder, cables);
}

// A temperature run's limit columns of each cable row, from the library.
void AddLibraryLimits(std::vector<ColumnValues>& cables, const WrittenDeck& deck) {
  for (ColumnValues& cable : cables) {
    const auto found = deck.limits.find(ColumnOf(cable, QStringLiteral("CABINDEX")).toInt());
    const CableLibraryLimits limits = found == deck.limits.end() ? CableLibraryLimits{} : found->second;
    AddTemperatureLimits(cable, ColumnOf(cable, QStringLiteral("CONDTEMP")).toDouble(), limits.designTemperature,
                         limits.voltage);
  }
}

// The codes from which lornw's failures are a cable's, with the run going on.
constexpr int kFirstCableWarning = 25000;

// The code of a search that ended without an answer, from the warnings of
// "Trans.wrn" or the rows' own codes; 0 when every search had one. A
// rating's search counts by the rows kept: a cable that keeps its own load
// in another circuit's segment may end that search without an answer too.
int SearchWithoutAnswer(const QList<int>& warnings, const QList<int>& rowCodes) {
  if (warnings.contains(kInitialSearchWithoutAnswer) || rowCodes.contains(kInitialSearchWithoutAnswer))
    return kInitialSearchWithoutAnswer;
  return rowCodes.contains(kRatingSearchWithoutAnswer) ? kRatingSearchWithoutAnswer : 0;
}

// The cables whose option-1 rows keep no rating, by index and phase.
QString UnratedCables(const std::vector<ColumnValues>& rows) {
  QStringList cables;
  for (const ColumnValues& row : rows)
    if (!ColumnOf(row, QStringLiteral("AMPACITY")).isValid())
      cables << QStringLiteral("%1 %2").arg(ColumnOf(row, QStringLiteral("CABINDEX")).toInt())
                    .arg(ColumnOf(row, QStringLiteral("PHASEID")).toString());
  if (cables.isEmpty()) return {};
  return QStringLiteral("No rating was stored for cable(s) ") + cables.join(QStringLiteral(", ")) + u'.';
}

// kestw, then lornw on its results: the first engine's failure is the run's,
// else the transient engine's code; result rows unless the transient run
// stopped.
// kestw's run is the transient's steady-state initiation run, with its own
// status and the temperature run's case and cable rows.
void RunTransientSection(const QString& programFolder, const QString& folder, const WrittenDeck& deck,
                         const SectionRun& run, SectionOutcome& outcome) {
  const TransientOutcome engine = RunTransientEngine(programFolder, folder);
  const bool steadyStateFailed = !LeftASteadyStateReport(engine.steadyState);
  SteadyStateOutcome initiation{engine.steadyState.statusCode, {}};
  if (!steadyStateFailed) {
    initiation.results.general = GeneralRow(folder, RunKind::Temperature, engine.steadyState.statusCode);
    initiation.results.cables = ReadCableResultRecords(folder, RunKind::Temperature);
    AddLibraryLimits(initiation.results.cables, deck);
  }
  outcome.initiation = std::move(initiation);
  if (steadyStateFailed) {
    outcome.errorCode = engine.steadyState.statusCode;
    outcome.errorText = (QStringLiteral("kestw: ") + engine.steadyState.consoleLines.join(QLatin1Char(' ')) +
                         engine.consoleLines.join(QLatin1Char(' ')))
                            .simplified();
    return;
  }
  outcome.errorCode = engine.statusCode;
  outcome.errorText = (engine.statusText + u' ' + engine.consoleLines.join(QLatin1Char(' '))).simplified();
  if (engine.statusCode == kNoStatus) return;
  const int option = TransientOptionOf(run.run);
  TransientRecords records = ReadTransientRecords(folder, option, deck.circuits, deck.segmentCircuits);
  // A search without an answer fails the run, though the engine went on.
  const int unanswered = SearchWithoutAnswer(engine.warnings, records.codes);
  if (outcome.errorCode == 0 && unanswered != 0) {
    outcome.errorCode = unanswered;
    outcome.errorText = option == 1 ? UnratedCables(records.cables) : QString();
  }
  if (outcome.errorCode != 0 && !records.failures.isEmpty())
    outcome.errorText = (records.failures.join(QLatin1Char(' ')) + QLatin1Char(' ') + outcome.errorText).simplified();
  // What the run was asked with is kept whatever its end, as the client
  // compares it with its choices.
  outcome.results.general = {{QStringLiteral("INPUTPARAM"), run.key.transientParameters},
                             {QStringLiteral("ENGINE_PARAM_INDEX"), 0}};
  // A run that stopped on a failure has no results, whatever rows it wrote
  // before it stopped; a cable's warning lets the run go on with its rows.
  if (outcome.errorCode != 0 && outcome.errorCode < kFirstCableWarning) return;
  const auto secondary = [&deck](const ColumnValues& row) {
    const auto found = deck.limits.find(ColumnOf(row, QStringLiteral("CABINDEX")).toInt());
    return found == deck.limits.end() ? 0 : SecondaryFlagOf(found->second.voltage);
  };
  if (option == 1) {
    // The engine numbers the circuits of its deck, where a further set of a
    // circuit is a circuit of its own; the rows keep the section's.
    for (ColumnValues& row : records.cables) {
      const auto circuit = deck.circuits.find(ColumnOf(row, QStringLiteral("CABINDEX")).toInt());
      if (circuit == deck.circuits.end()) continue;
      for (auto& [column, value] : row)
        if (column == QLatin1String("CIRCUITNO")) value = circuit->second;
    }
  }
  if (option == 6) {
    for (ColumnValues& row : records.cables) row.emplace_back(QStringLiteral("SECONDARY"), secondary(row));
    for (ColumnValues& row : records.exposureTotals) row.emplace_back(QStringLiteral("SECONDARY"), secondary(row));
  }
  outcome.results.cables = std::move(records.cables);
  outcome.results.exposureTotals = std::move(records.exposureTotals);
  outcome.results.exposureIntervals = std::move(records.exposureIntervals);
}

SectionOutcome RunSectionIn(const QString& workFolder, const QString& programFolder, const DeckWriter& writeDeck,
                            const SectionRun& run) {
  SectionOutcome outcome;
  const WrittenDeck deck = writeDeck(run, workFolder);
  if (deck.errorCode != 0) {
    outcome.errorCode = deck.errorCode;
    outcome.errorText = deck.errorText;
    return outcome;
  }
  if (TransientOptionOf(run.run) != 0) {
    RunTransientSection(programFolder, workFolder, deck, run, outcome);
    return outcome;
  }
  const EngineOutcome engine = RunSteadyStateEngine(programFolder, workFolder);
  outcome.errorCode = engine.statusCode;
  outcome.errorText = engine.consoleLines.join(QLatin1Char(' ')).simplified();
  if (!LeftASteadyStateReport(engine)) {
    if (!run.debugFile.isEmpty()) outcome.debugFailure = QStringLiteral("the run left no results");
    return outcome;
  }
  outcome.results.general = GeneralRow(workFolder, run.run, engine.statusCode);
  outcome.results.cables = ReadCableResultRecords(workFolder, run.run);
  outcome.results.losses =
      ReportRunLosses(programFolder, workFolder + QLatin1String(kReportDeckFolder), outcome.results.cables);
  outcome.results.currentsByPhase = CurrentsByCircuit(outcome.results.cables, deck.circuits);
  outcome.results.standingVoltages = ReadStandingVoltageRecords(workFolder, run.run);
  if (!run.debugFile.isEmpty()) {
    // The window's deck and reports where the report run made them, as a
    // local QA run of the section writes its own.
    const QString reportFolder = workFolder + QLatin1String(kReportDeckFolder);
    const bool reported = QFileInfo::exists(
        velcor::execwindow::NativeFileName(reportFolder + QStringLiteral("sstate.tab")));
    outcome.debugFailure = WriteDebugExtract(reported ? reportFolder : workFolder, run.debugFile);
  }
  if (run.run == RunKind::Temperature) AddLibraryLimits(outcome.results.cables, deck);
  return outcome;
}

SectionOutcome RunSection(const QString& workRoot, bool keepWork, const QString& programFolder,
                          const DeckWriter& writeDeck, const SectionRun& run) {
  const SectionWorkFolder folder(workRoot, run.key.studyId, run.key.executionNumber, keepWork);
  if (folder.Path().isEmpty()) {
    SectionOutcome outcome;
    outcome.errorCode = kNoStatus;
    outcome.errorText = NoSpaceLeftIn(workRoot) ? NoSpaceLeftText(workRoot)
                                                : QStringLiteral("no work folder could be made below ") + workRoot;
    return outcome;
  }
  // Whatever the deck writer or the engine made of it, a full device is the cause.
  const auto noSpace = [&folder] {
    SectionOutcome outcome;
    outcome.errorCode = kNoStatus;
    outcome.errorText = NoSpaceLeftText(folder.Path());
    return outcome;
  };
  SectionOutcome outcome;
  try {
    outcome = RunSectionIn(folder.Path(), programFolder, writeDeck, run);
  } catch (const platform::sql::SqlError&) {
    throw;  // the server's, not the device's
  } catch (const std::exception&) {
    if (NoSpaceLeftIn(folder.Path())) return noSpace();
    throw;
  }
  if (outcome.errorCode != 0 && NoSpaceLeftIn(folder.Path())) return noSpace();
  return outcome;
}

}  // namespace

SectionRunner EngineSectionRunner(QString workRoot, QString programFolder, DeckWriter writeDeck, bool keepWork) {
  return [workRoot = std::move(workRoot), programFolder = std::move(programFolder), writeDeck = std::move(writeDeck),
          keepWork](const SectionRun& run) {
    return RunSection(workRoot, keepWork, programFolder, writeDeck, run);
  };
}

}  // namespace netsolver
