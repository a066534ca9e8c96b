#pragma once
// A section runner around the engine: each run gets its own work folder, a
// deck written there, kestw run on it and the engine's network-study
// records read back as the run's report rows; the folder goes once the
// outcome is read. Only the writing of the deck is handed in.

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <map>

#include "solver.h"

namespace netsolver {

struct CableLibraryLimits {
  double designTemperature = 0.0;  // the library's SS_TEMP
  double voltage = 0.0;            // the library's VOLTAGE
};

struct WrittenDeck {
  // Not 0: the deck writer refused the section, with this code and text.
  int errorCode = 0;
  QString errorText;
  // By cable number (CABINDEX: the number D2PC.TXT gives a cable-table row,
  // counted in the engines' cable order), for the limit and SECONDARY columns.
  std::map<int, CableLibraryLimits> limits;
  // The circuit of each cable number, for the current-by-phase rows.
  std::map<int, int> circuits;
  // The cable number of each cable the engines read, in their order (one per
  // D2PC.TXT line: a trefoil row's three cables share their row's number),
  // where lornw's option-6 table numbers the cables 1, 2, 3 ... itself.
  QList<int> engineCables;
  // Option 1 one circuit at a time: the circuit each segment rates, in order.
  QList<int> segmentCircuits;
};

// Only a run outside a network study prints its report, with the losses
// table: a steady-state run's deck as the window writes it goes into this
// subfolder of the run's folder, and is solved there after the study.
inline constexpr char kReportDeckFolder[] = "report/";

// Writes the run's deck, in network-study mode, into `folder` (and, for a
// steady-state run, the window's deck into its kReportDeckFolder).
using DeckWriter = std::function<WrittenDeck(const SectionRun& run, const QString& folder)>;

// `keepWork`: each section's folder stays after its run (the solver's debug mode).
SectionRunner EngineSectionRunner(QString workRoot, QString programFolder, DeckWriter writeDeck, bool keepWork = false);

}  // namespace netsolver
