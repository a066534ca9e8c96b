// The finite-element hand-off, from runs of a copy of kestw beside a stand-in
// library that returns a chosen stage and writes a chosen Q7_OUT.DAT.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/comma_records.h"
#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"

namespace {

using kestw_test::RatingCable;
using kestw_test::RatingCase;
using velcor::testing::ProgramRequest;
using velcor::testing::ProgramResult;

// Two cables of separate circuits, 1 m deep, in an ampacity study.
RatingCase TwoCables(int multibank, double rhos) {
  RatingCase c;
  c.controlItems = {{17, 2}, {18, 5}, {19, 9}};
  c.cables = {{1, 'A', 0.0, 1.0}, {2, 'A', 0.3, 1.0}};
  c.multibank = multibank;
  c.rhos = rhos;
  return c;
}

// The D8P.TXT of cases with the given execution numbers.
std::string Titles(const std::vector<int>& executions) {
  std::string d8 = "STUDY\r\n";
  for (int e : executions) {
    std::string number = std::to_string(e);
    d8 += std::string(7 - number.size(), ' ') + number + "CASE\r\n0,0,0\r\n";
  }
  return d8;
}

class KestwFiniteElement : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy_file(velcor::testing::ProgramPath("kestw"), program_ / "kestw");
    fs::copy_file(Q7ROVA_STAND_IN, program_ / "libq7rova.so");
  }

  // Runs the cases; standIn is the stand-in's Q7STANDIN.TXT (stage, then Q7_OUT.DAT).
  ProgramResult Run(const std::vector<RatingCase>& cases, const std::string& standIn,
                    const std::vector<int>& executions = {}) {
    ProgramRequest request;
    request.program = program_ / "kestw";
    request.inputFiles = kestw_test::RatingDeck(cases);
    if (!executions.empty()) request.inputFiles["D8P.TXT"] = Titles(executions);
    request.inputFiles["Q7STANDIN.TXT"] = standIn;
    request.timeout = std::chrono::seconds(20);
    return velcor::testing::RunProgram(request);
  }

  velcor::testing::TempFolder program_;
};

using kestw_test::Record;

std::vector<Record> Records(const std::string& file) { return kestw_test::CommaRecords(file); }

// Temperatures and current of each record (fields 9 to 13).
std::vector<Record> Ratings(const std::string& file) {
  std::vector<Record> ratings;
  for (const Record& r : Records(file)) ratings.push_back(Record(r.begin() + 8, r.begin() + 13));
  return ratings;
}

size_t Calls(const ProgramResult& run) {
  if (!run.HasFile("Q7CALLS.TXT")) return 0;
  return Records(run.File("Q7CALLS.TXT")).size();
}

const std::string kValues = "0\r\n1 0.7\r\n2 0.7\r\n";

TEST_F(KestwFiniteElement, ALibraryValueBecomesTheSoilResistivityOfItsCable) {
  // T4fe 0.7 K.m/W at 1 m for 45 mm: 0.7 x 2 x 3.1416 / ln(4 / 0.045).
  const double equivalent = 0.7 * 2.0 * 3.1416 / std::log(4.0 / 0.045);
  RatingCase fe = TwoCables(1, 3.0);
  fe.xb = 0.6;
  fe.yb = 0.4;
  fe.alb = 0.8;
  // The box resistivity 0, as the deck of several banks and backfills writes it:
  // each layer's own resistivity is the library's.
  fe.rhob = 0.0;
  auto run = Run({fe}, kValues);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
  EXPECT_EQ(Calls(run), 1u);

  auto plain = Run({TwoCables(0, equivalent)}, kValues);
  ASSERT_EQ(plain.exitStatus, 0) << plain.standardOutput;
  EXPECT_EQ(Calls(plain), 0u) << "only a case with several banks or layers calls the library";
  const auto expected = Ratings(plain.File("SRA_AMP.DAT"));
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(Ratings(run.File("SRA_AMP.DAT")), expected) << "soil, backfill and its Gb give way to the library's value";
}

TEST_F(KestwFiniteElement, AFailedStageEndsTheRunWithItsNumber) {
  auto run = Run({TwoCables(1, 1.0)}, "3\r\n");
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.File("SSTATE.WRN"), "    3\r\n");
  EXPECT_EQ(run.File("SRA_AMP.DAT"), "");
}

// Without the library the run cannot go on; it must not pass for a good one.
TEST_F(KestwFiniteElement, AMissingLibraryEndsTheRunAsAFailureWithItsStatusRecord) {
  std::filesystem::remove(program_ / "libq7rova.so");
  auto run = Run({TwoCables(1, 1.0)}, kValues);
  EXPECT_EQ(run.exitStatus, 21002 & 0xFF);
  EXPECT_NE(run.standardOutput.find("FINITE-ELEMENT LIBRARY NOT AVAILABLE"), std::string::npos) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), "21002\r\n");
  EXPECT_NE(run.File("SST_AMP.DAT").find("ERROR     ,  21002"), std::string::npos) << run.File("SST_AMP.DAT");
  EXPECT_EQ(run.File("SRA_AMP.DAT"), "");
}

TEST_F(KestwFiniteElement, OneExecutionCallsTheLibraryOnceAndEveryCaseReadsItsFile) {
  auto run = Run({TwoCables(1, 1.0), TwoCables(1, 2.0)}, kValues, {12, 12});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(Calls(run), 1u);
  const auto ratings = Ratings(run.File("SRA_AMP.DAT"));
  ASSERT_EQ(ratings.size(), 4u);
  EXPECT_EQ(ratings[2], ratings[0]);
  EXPECT_EQ(ratings[3], ratings[1]);
}

TEST_F(KestwFiniteElement, TheLibraryRunsAtTheFirstCaseThatNeedsIt) {
  auto run = Run({TwoCables(0, 1.0), TwoCables(1, 1.0)}, kValues, {12, 12});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(Calls(run), 1u);
  EXPECT_EQ(Ratings(run.File("SRA_AMP.DAT")).size(), 4u);
  EXPECT_EQ(run.File("SST_AMP.DAT").find("ERROR"), std::string::npos) << run.File("SST_AMP.DAT");
}

// The library computed one execution's installation; another execution's case
// cannot take its values.
TEST_F(KestwFiniteElement, ACaseOfAnotherExecutionIsRefused) {
  auto run = Run({TwoCables(1, 1.0), TwoCables(1, 1.0)}, kValues, {12, 13});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(Calls(run), 1u);
  const std::string& status = run.File("SST_AMP.DAT");
  EXPECT_NE(status.find("     12,      0,SOLVED"), std::string::npos) << status;
  EXPECT_NE(status.find("     13,      0,ERROR     ,  21002"), std::string::npos) << status;
  EXPECT_NE(run.standardOutput.find("FINITE-ELEMENT RESULTS OF EXECUTION 12 CANNOT SERVE EXECUTION 13"), std::string::npos)
      << run.standardOutput;
  EXPECT_EQ(Ratings(run.File("SRA_AMP.DAT")).size(), 2u);
}

}  // namespace
