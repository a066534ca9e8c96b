#pragma once
// The solver's rework of a section's cable positions, in the window the
// deck writer opens (never shown): the optimiser's deck written into a
// work folder of the section's own and "rovalin" of the program folder run
// there (the optimiser of the program folder, as the window starts it), or
// the placement rules; the placement applied as the window
// applies an optimiser result, and the section's cable rows written (the
// rework is not a change of the user's, so the rows keep their status).

#include <QtCore/QString>
#include <chrono>

#include "section_positions.h"

namespace netsolver {

class HeadlessSectionDecks;

class HeadlessSectionPositions : public SectionPositions {
 public:
  // `workRoot` ends with a separator.
  HeadlessSectionPositions(HeadlessSectionDecks& decks, QString workRoot) : decks_(decks), workRoot_(std::move(workRoot)) {}

  PositionOutcome Rework(const QString& studyId, int executionNumber, PositionRework how) override;

  // An optimiser run still going after this long is ended and the section fails.
  void SetOptimizerTimeout(std::chrono::seconds limit) { timeout_ = limit; }

 private:
  HeadlessSectionDecks& decks_;
  QString workRoot_;
  std::chrono::seconds timeout_{std::chrono::hours(1)};
};

}  // namespace netsolver
