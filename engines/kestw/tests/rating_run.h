#pragma once
// Runs kestw on a deck of rating cases.

#include <chrono>
#include <vector>

#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"

namespace kestw_test {

inline velcor::testing::ProgramResult RunRating(const std::vector<RatingCase>& cases) {
  velcor::testing::ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = RatingDeck(cases);
  request.timeout = std::chrono::seconds(20);
  return velcor::testing::RunProgram(request);
}

}  // namespace kestw_test
