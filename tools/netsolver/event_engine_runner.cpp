/*
 * Runs one section of an event through the engines in a work folder of its own and turns the files
 * they leave there into an outcome. The deck comes from the writer handed in, the engines run on
 * it, and the option-6 files are read last. A stage that fails returns early with its code and
 * text and without cables.
 */
#include "event_engine_runner.h"

#include <utility>

#include "section_engine_run.h"

namespace netsolver {
namespace {

EventSectionOutcome RunEventSection(const QString& workRoot, bool keepWork, const QString& programFolder,
                                    const EventDeckWriter& writeDeck, const EventSectionRun& run) {
  EventSectionOutcome outcome;
  // Has to live until the return: the deck, the engines and both reads below use its path.
  const SectionWorkFolder folder(workRoot, run.section.studyId, run.section.executionNumber, keepWork);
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
  const TransientOutcome engine = RunTransientEngine(programFolder, folder.Path());
  if (!LeftASteadyStateReport(engine.steadyState)) {
    outcome.errorCode = engine.steadyState.statusCode;
    outcome.errorText = (QStringLiteral("kestw: ") + engine.steadyState.consoleLines.join(QLatin1Char(' ')) + u' ' +
                         engine.consoleLines.join(QLatin1Char(' ')))
                            .simplified();
    return outcome;
  }
  outcome.errorCode = engine.statusCode;
  outcome.errorText = (engine.statusText + u' ' + engine.consoleLines.join(QLatin1Char(' '))).simplified();
  // Other non-zero codes go on, so cables the engine did report are kept beside its error.
  if (engine.statusCode == kNoStatus) return outcome;
  std::map<int, TemperatureCurve> curves = ReadOptionSixCurves(folder.Path() + QStringLiteral("TRANS.DAT"));
  for (const OptionSixMaximum& maximum : ReadOptionSixMaxima(folder.Path() + QStringLiteral("TOPT6.TXT"))) {
    // lornw numbers the cables it reads 1, 2, 3 ...; the rows are keyed as every other result
    // of the section, by the number of the cable's row and its phase.
    const int row = deck.engineCables.value(maximum.cableNumber - 1, maximum.cableNumber);
    // Limits go by row, curves by the engine's number. A row without limits gets secondary 0, and
    // the move leaves a curve for one maximum only.
    const auto limits = deck.limits.find(row);
    outcome.cables.push_back({row, maximum.phaseId, maximum.maxTemperature, maximum.maxTime,
                              maximum.emergencyTemperature, maximum.percentOver,
                              limits == deck.limits.end() ? 0 : SecondaryFlagOf(limits->second.voltage),
                              std::move(curves[maximum.cableNumber])});
  }
  // Keeps the rule that code 0 comes with at least one cable.
  if (outcome.errorCode == 0 && outcome.cables.empty()) {
    outcome.errorCode = kNoStatus;
    outcome.errorText = QStringLiteral("lornw left no option-6 temperatures (TOPT6.TXT).");
  }
  return outcome;
}

}  // namespace

EventSectionRunner EngineEventSectionRunner(QString workRoot, QString programFolder, EventDeckWriter writeDeck,
                                            bool keepWork) {
  // The closure owns its strings and writer, so it can outlive this call.
  return [workRoot = std::move(workRoot), programFolder = std::move(programFolder), writeDeck = std::move(writeDeck),
          keepWork](const EventSectionRun& run) {
    return RunEventSection(workRoot, keepWork, programFolder, writeDeck, run);
  };
}

}  // namespace netsolver
