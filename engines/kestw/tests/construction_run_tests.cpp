#include <gtest/gtest.h>

#include <string>

#include "engines/kestw/tests/deck_builder.h"
#include "testing/program_run.h"

using namespace velcor::testing;
using kestw_test::CableTypeRecords;
using kestw_test::ControlRecord;
using kestw_test::DesignRecord;
using kestw_test::GeneralDataRecords;

namespace {

// Armour wires only (METLAYERS 5) in place of the concentric wires of the
// standard type, the cable's overall diameter over them.
std::string ArmouredTypeRecords() {
  std::string records = CableTypeRecords("TYPE ARMOURED");
  size_t wires = records.find("2\r\n0.06,0.002,0.5,20\r\n");
  records.replace(wires, 22, "5\r\n0.075,0.004,1.1,30\r\n");
  return records.replace(records.rfind("0.068,0.0,0.0\r\n"), 13, "0.083,0.0,0.0");
}

// Two cases of one cable each: the first with the standard type, the second
// with an armoured type of custom conductor and armour materials.
ProgramResult RunTwoCases(const std::string& firstCaseD3) {
  const std::string cable = "1,A,1,0.0,1.0,90.0,1.0,1\r\n";
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = {
      {"SETTINGS.ASC", "M,COLOR,VGA,50\r\n"},
      {"D1PC.TXT", ControlRecord({{3, 1}}) + DesignRecord({}) + ControlRecord({{3, 1}}) +
                       DesignRecord({{1, -1}, {17, -3}})},
      {"D2PC.TXT", cable + cable},
      {"D3PC.TXT", firstCaseD3 + ArmouredTypeRecords()},
      {"D4PC.TXT", "2,0\r\n" + GeneralDataRecords(1, 1) + GeneralDataRecords(1, 1)},
      {"D5PC.TXT", "1.0\r\n1.0\r\n1.8,0.0039\r\n13.8,0.0045\r\n"},
      {"D8P.TXT", "RUN TITLE\r\n    101CASE ONE\r\n0,0,0\r\n    102CASE TWO\r\n0,0,0\r\n"}};
  request.timeout = std::chrono::seconds(20);
  return RunProgram(request);
}

}  // namespace

TEST(KestwConstruction, EachCaseReadsExactlyTheRecordsOfItsTypes) {
  auto run = RunTwoCases(CableTypeRecords());
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
  EXPECT_EQ(std::count(run.standardOutput.begin(), run.standardOutput.end(), '\n'), 10);
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  EXPECT_FALSE(run.HasFile("D3TEMP"));
  EXPECT_FALSE(run.HasFile("D5TEMP"));
}

TEST(KestwConstruction, AMissingRecordEndsTheRunWithAReadError) {
  std::string withoutC9 = CableTypeRecords();
  withoutC9.erase(withoutC9.rfind("0.068,0.0,0.0\r\n"));
  auto run = RunTwoCases(withoutC9);
  EXPECT_EQ(run.exitStatus, 21009 & 0xFF) << "the next case's title read as a number";
  EXPECT_EQ(run.File("SSTATE.WRN"), "21009\r\n");
  EXPECT_NE(run.standardError.find("Run-time error: invalid value during read, unit 3, file D3PC.TXT"),
            std::string::npos)
      << run.standardError;
}
