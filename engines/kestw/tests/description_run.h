#pragma once
// Runs kestw on a deck of described cable types, and reads an expected file.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/kestw/tests/description_decks.h"
#include "testing/program_run.h"

namespace kestw_test {

inline velcor::testing::ProgramResult RunDescribed(const std::vector<DescribedCase>& cases) {
  velcor::testing::ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = DescribedDeck(cases);
  request.timeout = std::chrono::seconds(20);
  return velcor::testing::RunProgram(request);
}

// A file of tests/data, byte for byte; empty when it cannot be read.
inline std::string ReadTestData(const std::string& name) {
  std::FILE* file = std::fopen((std::string(KESTW_TEST_DATA) + "/" + name).c_str(), "rb");
  if (file == nullptr) return {};
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace kestw_test
