#pragma once
// The rework of a stored section's cable positions in its standard duct
// bank: "optimise" runs the duct-bank optimiser as the execution window's
// optimiser does and keeps its first (best) placement; "reorganise" puts
// the cables into the ducts by the placement rules. Only the section's
// cable rows are written, so its other data keep the network defaults.

#include <QtCore/QString>

namespace netsolver {

enum class PositionRework { Reorganise, Optimise };

struct PositionOutcome {
  enum class Result { Reworked, NotAStandardDuctbank, Failed };
  Result result = Result::Failed;
  QString text;  // why it failed, or what was kept
};

class SectionPositions {
 public:
  virtual ~SectionPositions() = default;
  // The network defaults of case 0 (installation type 1) apply.
  virtual PositionOutcome Rework(const QString& studyId, int executionNumber, PositionRework how) = 0;
};

}  // namespace netsolver
