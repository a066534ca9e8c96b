#pragma once
// The units that the optimiser places into ducts. A token is one cable, or
// three cables that share a duct; a token set holds interchangeable tokens,
// so that only the ducts a set occupies are enumerated, never which of its
// tokens goes where; a token group ties the tokens that share a duct now.

#include <string>
#include <vector>

#include "tools/rovalin/grow_vector.h"

namespace rovalin {

struct CToken {
  int firstCable = -1;
  // -1 for a single-cable token.
  int secondCable = -1;
  int thirdCable = -1;
  // The duct of the placement being examined.
  int duct = -1;
  // A dependent token occupies its master's duct and is never placed alone.
  CToken* master = nullptr;
  // The group this token heads, -1 when none.
  int groupNumber = -1;

  bool IsDependent() const { return master != nullptr; }
  // "3" or "[1-2-3]" with 1-based cable numbers; "<3>" for a dependent token
  // when marks are asked for.
  std::string Format(bool markDependents) const;
};

struct CTokenSet {
  std::vector<CToken> tokens;
  // Tokens without a master: the ducts the set occupies.
  int ductCount = 0;

  // The tokens with marks, joined by ", ".
  std::string Format() const;
};

struct CTokenGroup {
  CToken* head = nullptr;
  std::vector<CToken*> members;
};

}  // namespace rovalin
