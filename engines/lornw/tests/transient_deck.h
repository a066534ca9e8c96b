#pragma once
// Small transient decks for the built lornw: cables 0.3 m apart at 1 m depth,
// each at 70 degC steady state under its base current (one or two cables),
// and the load
// curves "1" (the pre-load step), "DAILY" (constant), "DROP" (no load after
// the pre-load) and "RISE" (twice the load after the pre-load).

#include <chrono>
#include <map>
#include <string>

#include "testing/program_run.h"

namespace lornw_test {

struct TransientDeck {
  int option = 1;
  int cables = 2;
  int networkLevel = 0;
  int studyKind = 0;
  int studyCode = 0;
  int xml = 0;
  int segments = 0;
  double emergency = 90.0;
  // Record 2 of the option block, record 3 and the load-curve identifiers.
  std::string parameters;
  std::string factors;
  std::string curve = "DAILY";
  // Of the ladder records: the conductor's AC resistance (ohm/m) and the overall diameter (m).
  std::string resistance = "9.5E-5";
  std::string diameter = "0.045";

  // The current that keeps one cable, or each of two, at 70 degC.
  double BaseCurrent() const { return cables == 1 ? 658.5 : 588.8; }

  std::map<std::string, std::string> Files() const {
    const std::string n = std::to_string(cables);
    std::string base = " 1\r\n " + std::to_string(option) + " " + std::to_string(networkLevel) + " 20.0 " +
                       std::to_string(studyKind) + " " + std::to_string(studyCode) + " " + std::to_string(xml) +
                       "\r\n " + n + "\r\n 0 0 0 0 0 0\r\n";
    for (int c = 1; c <= cables; ++c) {
      const char phase[] = {' ', '"', char('A' + (c - 1) % 3), ' ', ' ', '"', ' ', '\0'};
      base.append(" ").append(std::to_string(c)).append(phase).append(std::to_string(BaseCurrent()));
      base.append(" 70. 60. 55. 55. ").append(std::to_string(c)).append(" 0 ").append(std::to_string(segments));
      base.append(" ").append(std::to_string(emergency)).append(" 80.\r\n");
    }
    base += " " + n + "\r\n 1.0 1.0 0.0 0.0 0.0 20.0\r\n 0.0\r\n";
    for (int c = 0; c < cables; ++c)
      base += " 1 " + resistance + " 0.0 0.0 0.0 0.39 0.11 0.0 1132. 949. 1260. 0.0 " + diameter + " " + std::to_string(0.3 * c) +
              " 1.0 0.0\r\n";
    base += "  \r\n";
    std::string d10p = "1\r\n" + parameters + "\r\n" + factors + "\r\n";
    for (int c = 0; c < cables; ++c) d10p += curve + "\r\n";
    return {{"D9P.TXT", "1         Step load lasting 2000 hours\r\n 1\r\n 1\r\n 1.0 2000.\r\n 1\r\n 1\r\n"
                        "DAILY     Constant\r\n 1\r\n 1\r\n 1.0 24.\r\n 1\r\n 1\r\n"
                        "DROP      Off after the pre-load\r\n 1\r\n 1\r\n 0.0 24.\r\n 1\r\n 1\r\n"
                        "RISE      Twice the load after the pre-load\r\n 1\r\n 1\r\n 2.0 24.\r\n 1\r\n 1\r\n"},
            {"D10P.TXT", d10p},
            {"BASEF.DAT", base},
            {"RESTNCE.DAT", " 0\r\n"},
            {"DFLT1MT.DAT", "0.0  1.0  0.05  50 50000.\r\n0  2000  0.1\r\n"},
            {"D8P.TXT", "STUDY\r\n     12Section\r\nSTUDY-ID            SECTION   CONTINGENCY\r\n"}};
  }

  velcor::testing::ProgramResult Run(std::map<std::string, std::string> extra = {}) const {
    velcor::testing::ProgramRequest request;
    request.program = "lornw";
    request.inputFiles = Files();
    for (auto& [name, text] : extra) request.inputFiles[name] = text;
    request.timeout = std::chrono::seconds(60);
    return velcor::testing::RunProgram(request);
  }
};

}  // namespace lornw_test
