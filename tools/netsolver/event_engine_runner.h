#pragma once
// One section's run of a dynamic-rating event: the section opened as the
// dynamic-rating editions open it for the event (pre-event run: the 24 hours
// before it with the pre-event currents; post-event run: the event, its
// currents scaled from the pre-event ones to the post-event ones), the
// window's own deck written in a work folder of its own, kestw (initial
// state) and lornw (option 6) run there (kestw, then lornw), and each cable's
// temperature curve and maximum read back. The folder goes with the run.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "engine_section_runner.h"
#include "event_analysis_plan.h"
#include "option_six_curves.h"

namespace netsolver {

enum class EventRunPhase { PreEvent, PostEvent };

struct EventSectionRun {
  int eventId = 0;
  int method = 0;
  EventRunPhase phase = EventRunPhase::PreEvent;
  EventSection section;
  QString parameters;  // the window's input text (`EventRunParameters`)
};

struct EventCable {
  // With the phase, the cable's key (CABINDEX, PHASEID): the number of its
  // cable-table row, as the steady-state and option-1 rows give it (a
  // trefoil's three cables share it).
  int cableNumber = 0;
  QString phaseId;
  QVariant maxTemperature;
  QVariant maxTime;
  QVariant emergencyTemperature;
  QVariant percentOver;
  int secondary = 0;  // from the library's voltage
  TemperatureCurve curve;
};

// A cable's key in the event's rows: (CABINDEX, PHASEID trimmed).
using EventCableKey = std::pair<int, QString>;
inline EventCableKey KeyOf(const EventCable& cable) { return {cable.cableNumber, cable.phaseId.trimmed()}; }

struct EventSectionOutcome {
  int errorCode = 0;  // 0 solved; else the deck writer's or the engine's code
  QString errorText;
  std::vector<EventCable> cables;  // in the engine's order
};

using EventDeckWriter = std::function<WrittenDeck(const EventSectionRun& run, const QString& folder)>;
using EventSectionRunner = std::function<EventSectionOutcome(const EventSectionRun& run)>;

// `keepWork`: each section's folder stays after its run, the last (final) run's deck and
// engine files in it (the solver's debug mode).
EventSectionRunner EngineEventSectionRunner(QString workRoot, QString programFolder, EventDeckWriter writeDeck,
                                            bool keepWork = false);

}  // namespace netsolver
