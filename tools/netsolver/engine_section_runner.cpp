#include "engine_section_runner.h"

#include <QtCore/QStringList>
#include <utility>

#include "cable_result_records.h"
#include "section_engine_run.h"
#include "velcor/execwindow/engine_status.h"

namespace netsolver {
namespace {

QVariant Column(const ColumnValues& row, const QString& column) {
  for (const auto& [name, value] : row)
    if (name == column) return value;
  return {};
}

SectionOutcome RunSection(const QString& workRoot, const QString& programFolder, const DeckWriter& writeDeck,
                          const SectionRun& run) {
  SectionOutcome outcome;
  const SectionWorkFolder folder(workRoot, run.key.studyId, run.key.executionNumber);
  if (folder.Path().isEmpty()) {
    outcome.errorCode = kNoStatus;
    outcome.errorText = QStringLiteral("no work folder could be made below ") + workRoot;
    return outcome;
  }
  const WrittenDeck deck = writeDeck(run, folder.Path());
  if (deck.errorCode != 0) {
    outcome.errorCode = deck.errorCode;
    outcome.errorText = deck.errorText;
    return outcome;
  }
  const EngineOutcome engine = RunSteadyStateEngine(programFolder, folder.Path());
  outcome.errorCode = engine.statusCode;
  outcome.errorText = engine.consoleLines.join(QLatin1Char(' ')).simplified();
  // A run that broke off, or whose code leaves no report, has no rows.
  if (engine.statusCode == kNoStatus ||
      !velcor::execwindow::HasSteadyStateReport(velcor::execwindow::ClassifySteadyStateStatus(engine.statusCode)))
    return outcome;
  outcome.results.cables = ReadCableResultRecords(folder.Path(), run.run);
  outcome.results.standingVoltages = ReadStandingVoltageRecords(folder.Path(), run.run);
  if (run.run == SteadyStateRun::Temperature) {
    for (ColumnValues& cable : outcome.results.cables) {
      const auto found = deck.limits.find(Column(cable, QStringLiteral("CABINDEX")).toInt());
      const CableLibraryLimits limits = found == deck.limits.end() ? CableLibraryLimits{} : found->second;
      AddTemperatureLimits(cable, Column(cable, QStringLiteral("CONDTEMP")).toDouble(), limits.designTemperature,
                           limits.voltage);
    }
  }
  return outcome;
}

}  // namespace

SectionRunner EngineSectionRunner(QString workRoot, QString programFolder, DeckWriter writeDeck) {
  return [workRoot = std::move(workRoot), programFolder = std::move(programFolder),
          writeDeck = std::move(writeDeck)](const SectionRun& run) {
    return RunSection(workRoot, programFolder, writeDeck, run);
  };
}

}  // namespace netsolver
