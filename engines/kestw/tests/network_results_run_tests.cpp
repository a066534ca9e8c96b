// The per-cable result records of network studies, from runs of kestw.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/comma_records.h"
#include "engines/kestw/tests/rating_decks.h"
#include "engines/kestw/tests/rating_run.h"
#include "engines/kestw/tests/report_tables.h"
#include "engines/kestw/tests/transient_decks.h"

namespace {

using kestw_test::RatingCable;
using kestw_test::RatingCase;
using kestw_test::RunRating;

using kestw_test::Record;

std::vector<Record> Records(const std::string& file) { return kestw_test::CommaRecords(file); }

// Drops the leading key fields so that records can be compared on their results alone. The record
// must have at least keyFields fields.
Record After(const Record& r, size_t keyFields) { return Record(r.begin() + static_cast<long>(keyFields), r.end()); }

constexpr int kTemperatureStudy = 1, kAmpacityStudy = 2;

// One cable 1 m deep: cable number 7, network field 3, design temperature 90.
RatingCase StudyCase(int study, int mode, double limit) {
  // Items 19 and 18 come back as the first two key fields, 9 and 5; item 17 selects the study.
  RatingCase c;
  c.mode = mode;
  c.controlItems = {{17, study}, {18, 5}, {19, 9}};
  // The meaning of limit depends on the mode: in mode 3 it is the current in amperes, in mode 1
  // the conductor temperature to rate for.
  RatingCable cable{1, 'A', 0.0, 1.0, limit};
  cable.id = 7;
  cable.tag = 3;
  cable.designTemperature = 90.0;
  cable.extra = 1.0;
  c.cables = {cable};
  return c;
}

const std::string kZeros = "0.0000E+00";

TEST(KestwNetworkResults, ATemperatureStudyGivesTwentyFieldsPerCable) {
  auto run = RunRating({StudyCase(kTemperatureStudy, 3, 500.0)});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = Records(run.File("SRA_TEMP.DAT"));
  ASSERT_EQ(records.size(), 1u) << run.File("SRA_TEMP.DAT");
  const Record& r = records[0];
  ASSERT_EQ(r.size(), 20u);
  EXPECT_EQ(r[0], "      9");
  EXPECT_EQ(r[1], "      5");
  EXPECT_EQ(r[4], "      1");
  EXPECT_EQ(r[5], "      7");
  EXPECT_EQ(r[6], "A  ");
  // Field 7 is the conductor temperature. It must lie below the design temperature of 90, which
  // the resistance bound further down depends on.
  const double theta = std::stod(r[7]);
  EXPECT_GT(theta, 30.0);
  EXPECT_LT(theta, 90.0);
  EXPECT_EQ(r[7].size(), 5u);
  EXPECT_GE(theta, std::stod(r[10])) << "the jacket is cooler than the conductor";
  EXPECT_EQ(r[11], " 500.");
  EXPECT_EQ(r[12], "  90.");
  // The margin against the design temperature in percent, written as a whole number, hence the
  // tolerance of just over one half. A conductor at 60 degrees would give -33.
  EXPECT_NEAR(std::stod(r[13]), (theta / 90.0 - 1.0) * 100.0, 0.51);
  // Below 90 degrees copper has at most 1 + 0.00393 * 70 = 1.275 times its resistance at 20
  // degrees, so 1.3 is a loose upper bound.
  const double R = std::stod(r[14]), ys = std::stod(r[15]), yp = std::stod(r[16]);
  // 240 mm2 copper, warmer than 20 deg C.
  EXPECT_GT(R, 0.0000754);
  EXPECT_LT(R, 0.0000754 * 1.3);
  EXPECT_GT(ys, 0.0);
  // The ratio is one plus the two loss factors; each of the three numbers is rounded separately,
  // which the tolerance allows for.
  EXPECT_NEAR(std::stod(r[17]), 1.0 + ys + yp, 0.0002);
  EXPECT_EQ(r[18], kZeros) << "no sheath";
  EXPECT_EQ(run.File("SST_TEMP.DAT").find("ERROR"), std::string::npos);
  // A temperature study leaves the ampacity file empty, and the ampacity test below checks the
  // reverse.
  EXPECT_EQ(run.File("SRA_AMP.DAT"), "");
}

TEST(KestwNetworkResults, FailedCablesAreReportedAtOneHundredFiftyDegrees) {
  struct Row {
    const char* what;
    int study;
    int mode;
    double limit;
    int maxIterations;
    Record expected;  // after the five key fields
  };
  // The last six fields of either record are zero for a failed cable. With the five key fields the
  // totals are 5 + 9 + 6 = 20 for a temperature study and 5 + 8 + 6 = 19 for an ampacity study.
  const Record zeros(6, kZeros);
  auto with = [&](Record head) {
    head.insert(head.end(), zeros.begin(), zeros.end());
    return head;
  };
  // The percentage follows from the substituted temperature: (150 / 90 - 1) * 100 = 66.7, written
  // as 67. The field for the current has five characters including the point, so 500 fits and
  // 10000 turns into asterisks. The ampacity row carries the network field 3 after the phase and
  // has no design temperature or percentage.
  const std::vector<Row> rows = {
      {"temperature study at its iteration limit: P from 150", kTemperatureStudy, 3, 500.0, 1,
       with({"      7", "A  ", "150.0", "  0.0", "  0.0", "  0.0", " 500.", "  90.", "  67."})},
      {"temperature study, converged above 150 deg C; 10000 A fills the field", kTemperatureStudy, 3, 10000.0, 50,
       with({"      7", "A  ", "150.0", "  0.0", "  0.0", "  0.0", "*****", "  90.", "  67."})},
      {"ampacity study at its iteration limit: no current", kAmpacityStudy, 1, 90.0, 1,
       with({"      7", "A  ", "  3", "150.0", "  0.0", "  0.0", "  0.0", "   0."})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RatingCase c = StudyCase(row.study, row.mode, row.limit);
    // A limit of one iteration stops the solution before it converges; the second row gets 50 and
    // fails through its temperature instead.
    c.maxIterations = row.maxIterations;
    auto run = RunRating({c});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    const auto records = Records(run.File(row.study == kTemperatureStudy ? "SRA_TEMP.DAT" : "SRA_AMP.DAT"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(After(records[0], 5), row.expected);
  }
}

TEST(KestwNetworkResults, AnAmpacityStudyReportsAHotCableWithItsRealTemperatures) {
  auto run = RunRating({StudyCase(kAmpacityStudy, 1, 200.0)});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = Records(run.File("SRA_AMP.DAT"));
  ASSERT_EQ(records.size(), 1u);
  const Record& r = records[0];
  // One field fewer than in a temperature study: the network field is added, the design
  // temperature and percentage are gone. Fields after the phase therefore sit one place later,
  // with the conductor at 8, the jacket at 11 and the current at 12.
  ASSERT_EQ(r.size(), 19u);
  EXPECT_EQ(r[7], "  3");
  // The 150 degree substitution seen in temperature studies must not happen here, since 200 is the
  // requested limit and the cable has converged.
  EXPECT_EQ(r[8], "200.0");
  EXPECT_LT(std::stod(r[11]), 200.0);
  EXPECT_GT(std::stod(r[12]), 500.0) << "the ampacity at 200 deg C";
  EXPECT_GT(std::stod(r[13]), 0.0);
  EXPECT_EQ(run.File("SRA_TEMP.DAT"), "");
}

TEST(KestwNetworkResults, ARunOutsideANetworkStudyWritesNoResultRecords) {
  RatingCase c = StudyCase(0, 1, 90.0);
  // StudyCase still sets items 17 to 19 for study 0, so they are cleared to make this an ordinary
  // run.
  c.controlItems = {};
  auto run = RunRating({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SRA_TEMP.DAT"), "");
  EXPECT_EQ(run.File("SRA_AMP.DAT"), "");
  EXPECT_FALSE(run.HasFile("fort.58"));
  EXPECT_FALSE(run.HasFile("fort.59"));
}

// A flat circuit of lead-sheathed cables bonded at one point, numbered 11 to 13
// with network fields 21 to 23.
RatingCase SinglePointBonded(int study) {
  RatingCase c;
  c.leadSheath = true;
  c.designFlags = {{13, 4}};
  // Study 0 sets no control items at all, which gives the ordinary run with its printed report.
  if (study != 0) c.controlItems = {{17, study}, {18, 5}, {19, 9}};
  for (int i = 0; i < 3; ++i) {
    // The cables lie at -0.2, 0 and 0.2 m as phases A, B and C.
    RatingCable cable{1, static_cast<char>('A' + i), -0.2 + 0.2 * i, 1.0, 90.0};
    cable.id = 11 + i;
    cable.tag = 21 + i;
    cable.designTemperature = 90.0;
    c.cables.push_back(cable);
  }
  return c;
}

// A network study receives the standing voltages the printed report shows:
// key fields, cable number, phase, (ampacity study: network field), V/m, angle.
TEST(KestwNetworkResults, SinglePointBondedCablesGiveTheirStandingVoltagesAsSolutionRecords) {
  // The ordinary run supplies the reference values; the study runs below must report the same
  // voltages by another route.
  auto printed = RunRating({SinglePointBonded(0)});
  ASSERT_EQ(printed.exitStatus, 0) << printed.standardOutput;
  const std::string& report = printed.File("SSTATE.TAB");
  // Cutting the report at the heading keeps rows of earlier tables out of the match.
  const auto rows = kestw_test::TableRows(report.substr(report.find("SINGLE-POINT BONDED")), "            --             -");
  ASSERT_EQ(rows.size(), 3u) << report;
  EXPECT_FALSE(printed.HasFile("fort.58"));
  EXPECT_FALSE(printed.HasFile("fort.59"));

  for (int study : {kTemperatureStudy, kAmpacityStudy}) {
    auto run = RunRating({SinglePointBonded(study)});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    EXPECT_EQ(run.File("SSTATE.TAB").find("STANDING VOLTAGES"), std::string::npos) << "no printed table";
    // The temperature study writes fort.58 and the ampacity study fort.59, and neither run may
    // create the other's file.
    const std::string file = study == kTemperatureStudy ? "fort.58" : "fort.59";
    EXPECT_FALSE(run.HasFile(study == kTemperatureStudy ? "fort.59" : "fort.58"));
    const auto records = Records(run.File(file));
    ASSERT_EQ(records.size(), 3u) << run.File(file);
    for (size_t i = 0; i < 3; ++i) {
      const Record r = After(records[i], 5);
      ASSERT_EQ(r.size(), study == kTemperatureStudy ? 4u : 5u) << file;
      // Numbers are right-aligned in seven characters: five blanks and two digits.
      EXPECT_EQ(r[0], std::string(5, ' ') + std::to_string(11 + i));
      EXPECT_EQ(r[1], std::string(1, static_cast<char>('A' + i)) + "  ");
      if (study == kAmpacityStudy) { EXPECT_EQ(r[2], std::string(5, ' ') + std::to_string(21 + i)); }
      // The network field makes the ampacity record one longer, so voltage and angle are counted
      // from the end. Both sides are rounded text, and the tolerances are just over half a unit in
      // the second and first decimal.
      EXPECT_NEAR(std::stod(r[r.size() - 2]), rows[i][1], 0.006) << file << " cable " << i + 1;
      EXPECT_NEAR(std::stod(r[r.size() - 1]), rows[i][2], 0.06) << file << " cable " << i + 1;
      EXPECT_EQ(r[r.size() - 2].size(), 10u);
      EXPECT_EQ(r[r.size() - 1].size(), 6u);
    }
  }
}

TEST(KestwNetworkResults, WithACyclicRatingTheCurrentIsTheAmpacityTimesM) {
  RatingCase c = StudyCase(kAmpacityStudy, 1, 90.0);
  // Item 12 turns the cyclic rating on. The comparison run is a copy with only that item erased,
  // so design flag 30 and the curve are the same in both.
  c.controlItems[12] = 2;
  c.designFlags = {{30, 2}};
  // The second numbers of the four steps add up to 8 + 2 + 6 + 8 = 24, a full day, and the load
  // peaks at 1.0 for 2 of them.
  const std::string curves = "DAILY     Daily curve\r\n1\r\n4\r\n0.5,8.0\r\n1.0,2.0\r\n0.8,6.0\r\n0.6,8.0\r\n0\r\n\r\n";
  RatingCase steady = c;
  steady.controlItems.erase(12);
  auto cyclic = kestw_test::RunWithTransient({c}, 2, curves);
  auto plain = kestw_test::RunWithTransient({steady}, 2, curves);
  ASSERT_EQ(cyclic.exitStatus, 0) << cyclic.standardOutput;
  ASSERT_EQ(plain.exitStatus, 0) << plain.standardOutput;
  const double ampacity = std::stod(Records(plain.File("SRA_AMP.DAT")).at(0).at(12));
  const Record r = Records(cyclic.File("SRA_AMP.DAT")).at(0);
  // The bounds bracket M without fixing it: the cyclic current must exceed the steady one by over
  // 5 percent, yet stay below 1.4 times.
  EXPECT_GT(std::stod(r[12]), 1.05 * ampacity);
  EXPECT_LT(std::stod(r[12]), 1.4 * ampacity);
  EXPECT_EQ(r[8], Records(plain.File("SRA_AMP.DAT")).at(0).at(8)) << "the temperatures are the steady ones";
}

// A case that fails before its constructions are read leaves them to the next
// case; the next case rates its own (here a lead-sheathed type) as when run alone.
TEST(KestwNetworkResults, ACaseAfterAFailedOneIsRatedFromItsOwnRecords) {
  RatingCase failing = StudyCase(kTemperatureStudy, 3, 500.0);
  // Taken as a copy, because push_back may move the vector's elements and would leave a reference
  // dangling.
  RatingCable fourth = failing.cables[0];
  for (double x : {0.3, 0.6, 0.9}) {
    fourth.x = x;
    failing.cables.push_back(fourth);
  }
  RatingCase sheathed = StudyCase(kTemperatureStudy, 3, 500.0);
  sheathed.leadSheath = true;
  for (char phase : {'B', 'C'}) {
    // Each round copies the cable added last, so the offsets accumulate: B lies at 0.2 m and C at
    // 0.4 m.
    RatingCable next = sheathed.cables.back();
    next.phase = phase;
    next.x += 0.2;
    sheathed.cables.push_back(next);
  }

  // The same case run alone gives the reference for its result as the second case of a pair.
  auto alone = RunRating({sheathed});
  ASSERT_EQ(alone.exitStatus, 0) << alone.standardOutput;
  auto pair = RunRating({failing, sheathed});
  ASSERT_EQ(pair.exitStatus, 0) << pair.standardOutput;
  const std::string& status = pair.File("SST_TEMP.DAT");
  // The status file has one entry per case: the first must carry error 26024 and the second must
  // be solved with code 0. The exit status stays 0 despite the failed case.
  EXPECT_NE(status.find("      1,ERROR     ,  26024,"), std::string::npos) << status;
  EXPECT_NE(status.find("      2,SOLVED    ,      0,"), std::string::npos) << status;
  const auto expected = Records(alone.File("SRA_TEMP.DAT"));
  const auto records = Records(pair.File("SRA_TEMP.DAT"));
  ASSERT_EQ(expected.size(), 3u);
  ASSERT_EQ(records.size(), 3u);
  // A nonzero sheath loss shows that the reference really is the sheathed type; otherwise two
  // unsheathed results could agree and hide stale construction data.
  EXPECT_NE(expected[0][18], kZeros) << "the sheath's lambda1";
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(After(records[k], 5), After(expected[k], 5));
}

// A calculation mode outside 1..3 leaves the installation unread: the number of
// its records is unknown, so later cases fail too rather than read them.
TEST(KestwNetworkResults, CasesAfterOneWhoseRecordsCannotBeSkippedFail) {
  RatingCase invalid = StudyCase(kTemperatureStudy, 4, 500.0);
  // This case is valid and of the kind rated successfully above, so its failure can come only from
  // the case before it.
  RatingCase good = StudyCase(kTemperatureStudy, 3, 500.0);
  auto run = RunRating({invalid, good});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& status = run.File("SST_TEMP.DAT");
  // Both cases carry the same code 26025, and the second is also named on standard output. No
  // result record may appear for either.
  EXPECT_NE(status.find("      1,ERROR     ,  26025,"), std::string::npos) << status;
  EXPECT_NE(status.find("      2,ERROR     ,  26025,"), std::string::npos) << status;
  EXPECT_NE(run.standardOutput.find("CASE 2 NOT RATED"), std::string::npos) << run.standardOutput;
  EXPECT_EQ(run.File("SRA_TEMP.DAT"), "");
}

}  // namespace
