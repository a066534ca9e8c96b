// The dynamic-rating analysis job row and the event row rewritten before a
// job, as a second session sees them on the private cluster.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include "platform/sql/row_set.h"
#include "velcor/core/server_time.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_jobs.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

using platform::sql::RowSet;

// Turns one set of typed settings into an analysis command row and an event row, and checks the
// columns as another connection reads them. The constructor fills the settings, a test changes one
// or two of them, and Posted builds the command for a method, posts it and returns the stored row.
// The method, together with the thermal option, decides which simulations are switched on and
// which group of times goes with them. The event row is rewritten from the same settings but
// follows its own rules.
class DynamicRatingJobs : public NetworkServer {
 protected:
  DynamicRatingJobs() : settings(defaults) {
    // The extended group (type 2, 72 to 96 hours, step 0.5) and the transient group (type 3, 0 to
    // 24 hours, step 0.25) share no value, so a column filled from the wrong group is noticed.
    settings.SetAmbient(21.5);
    settings.SetNativeSoil(0.9);
    settings.SetPnfFactor(1.25);
    settings.SetPostMortem(0);
    settings.SetExtendedComponentType(2);
    settings.SetExtendedRangeTimeFrom(72.0);
    settings.SetExtendedRangeTimeTo(96.0);
    settings.SetExtendedResolutionHours(0.5);
    settings.SetTavoroComponentType(3);
    settings.SetTavoroRangeTimeFrom(0.0);
    settings.SetTavoroRangeTimeTo(24.0);
    settings.SetTavoroResolutionHours(0.25);
  }
  // Posts the row of a method and gives what the server holds.
  RowSet Posted(int method) {
    TDBBaseTableParvoTavoroCommandAnalysis& command = *engine->ParvoTavoroCommandAnalysis;
    const int id = BuildTavoroAnalysisCommand(command, 7, QStringLiteral("U7"), method, settings);
    // ASSERT cannot be used in a function that returns a value, so a failed post is recorded here
    // and the callers check Eof themselves.
    EXPECT_TRUE(command.Post()) << command.GetLastError().toStdString();
    return OwnerRows(QStringLiteral("SELECT * FROM TAVORO_COMMAND_ANALYSIS WHERE ID = %1").arg(id));
  }

  // Must stay declared before settings: members are built in the order of declaration, and the
  // constructor hands defaults to settings.
  QVariantList defaults;
  TTavoroPrototypeData settings;
};

TEST_F(DynamicRatingJobs, TheMethodChoosesTheSimulationsAndTheirGroups) {
  struct Case {
    int method;
    int thermalOption;
    // CALC_EXTENDED_TIME, CALC_REVERSE_AMPACITY, CALC_TAVORO_TRANSIENT, CASCADE_EVENT,
    // CALC_THERMAL_OFFLINE, CALC_THERMAL_REVERSE_AMPACITY, CALC_THERMAL_TRANSIENT,
    // THERMAL_CASCADE_EVENT
    int flags[8];
    const char* continuous;  // "" for NULL
    int etType, trType, thOlType, thTrType;
    double thOlMax, pnf;
  };
  // The thermal option is tried with both values for 1001. Option 0 runs the offline simulation
  // with the extended group, giving type 2 and a maximum of 96; option 1 runs reverse ampacity and
  // transient with type 3 instead. PNF_FACTOR is the typed 1.25 for 999, 1003 and 1001 with option
  // 1, and 1.0 for the cascade methods 1000, 1002 and 1004 and for 1001 with option 0.
  const Case cases[] = {
      {999, 0, {1, 1, 1, 0, 0, 0, 0, 0}, "0", 2, 3, 0, 0, 0, 1.25},
      {1000, 0, {1, 1, 1, 1, 0, 0, 0, 0}, "0", 2, 3, 0, 0, 0, 1.0},
      {1001, 0, {0, 0, 0, 0, 1, 0, 0, 0}, "0", 0, 0, 2, 0, 96.0, 1.0},
      {1001, 1, {0, 0, 0, 0, 0, 1, 1, 0}, "0", 0, 0, 3, 3, 0, 1.25},
      {1002, 0, {0, 0, 0, 0, 0, 1, 1, 1}, "0", 0, 0, 0, 3, 0, 1.0},
      {1003, 0, {1, 0, 1, 0, 0, 0, 0, 0}, "1", 2, 3, 0, 0, 0, 1.25},
      {1004, 0, {0, 0, 1, 1, 0, 0, 0, 0}, "", 0, 3, 0, 0, 0, 1.0},
  };
  // The order must follow the flags array, since the loop below pairs the two by index.
  const char* flagColumns[] = {"CALC_EXTENDED_TIME",     "CALC_REVERSE_AMPACITY",         "CALC_TAVORO_TRANSIENT",
                               "CASCADE_EVENT",          "CALC_THERMAL_OFFLINE",          "CALC_THERMAL_REVERSE_AMPACITY",
                               "CALC_THERMAL_TRANSIENT", "THERMAL_CASCADE_EVENT"};
  for (const Case& c : cases) {
    // Method and option in one number: 1001 with option 1 shows as 10011.
    SCOPED_TRACE(c.method * 10 + c.thermalOption);
    settings.SetThermalSolveOption(c.thermalOption);
    const RowSet row = Posted(c.method);
    ASSERT_FALSE(row.Eof());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row.AsInteger(flagColumns[i]), c.flags[i]) << flagColumns[i];
    EXPECT_EQ(row.AsString("CONTINUOUSMETHOD"), c.continuous);
    EXPECT_EQ(row.AsInteger("ET_COMPONENTTYPE"), c.etType);
    EXPECT_EQ(row.AsInteger("TR_COMPONENTTYPE"), c.trType);
    EXPECT_EQ(row.AsInteger("TH_OL_COMPONENTTYPE"), c.thOlType);
    EXPECT_EQ(row.AsInteger("TH_TR_COMPONENTTYPE"), c.thTrType);
    EXPECT_DOUBLE_EQ(row.AsFloat("TH_OL_MAXTIME"), c.thOlMax);
    EXPECT_DOUBLE_EQ(row.AsFloat("PNF_FACTOR"), c.pnf);
    EXPECT_EQ(row.AsInteger("EVENTID"), 7);
    EXPECT_EQ(row.AsString("STATUS"), "WAIT");
    EXPECT_DOUBLE_EQ(row.AsFloat("AMBIENT"), 21.5);
    EXPECT_EQ(row.AsInteger("POSTMORTEM"), 0);
  }
  // The extended group of 999 and the transient group of 1004 as set.
  const RowSet rigorous = Posted(999);
  EXPECT_DOUBLE_EQ(rigorous.AsFloat("ET_MINTIME"), 72.0);
  EXPECT_DOUBLE_EQ(rigorous.AsFloat("ET_TIME_RESOLUTION"), 0.5);
  EXPECT_DOUBLE_EQ(rigorous.AsFloat("TR_TIME_RESOLUTION"), 0.25);
}

TEST_F(DynamicRatingJobs, AMethodOutsideTheRangeWritesOnlyTheCommonColumnsAndConditions) {
  // Differs from the constructor's 0, so the 1 found below proves that the conditions are written
  // even for a method that selects no simulation.
  settings.SetPostMortem(1);
  // 998 lies just below the first method, 999.
  const RowSet row = Posted(998);
  ASSERT_FALSE(row.Eof());
  for (const char* column : {"CALC_EXTENDED_TIME", "CALC_TAVORO_TRANSIENT", "ET_COMPONENTTYPE", "TH_TR_MAXTIME",
                             "PNF_FACTOR", "CONTINUOUSMETHOD"})
    EXPECT_TRUE(row.Value(column).isNull()) << column;
  EXPECT_DOUBLE_EQ(row.AsFloat("SOILRESIS"), 0.9);
  EXPECT_EQ(row.AsInteger("POSTMORTEM"), 1);
  // The program writes its user id; the server records the posting login there.
  EXPECT_EQ(row.AsString("USERID"), qEnvironmentVariable("VELCOR_PG_USER_LOGIN"));
}

TEST_F(DynamicRatingJobs, TheEventRowTakesTheMethodTheRunsConditionsAndTodayAtTheEventHourAndKeepsItsParent) {
  // The starting numbers differ from the settings, so a column the rewrite misses fails below. The
  // directory and parent 6 are the values that must survive.
  RunAsOwner({"INSERT INTO TAVORO_EVENT VALUES (7, 'N02', 'dir', 100, 0, 6, 1, 1.5, 20, 0.8, 4, 0, 24, 1)"});
  settings.SetEventTimeIndex(13);
  // Read once and used for both the call and the expected time, so a run across midnight still
  // compares the same day.
  const QDate today = QDate::currentDate();
  ASSERT_TRUE(RewriteEventBeforeSolve(*engine->ParvoTavoroEvent, 7, 1001, settings, today));
  const RowSet row = OwnerRows(QStringLiteral("SELECT * FROM TAVORO_EVENT WHERE EVENTID = 7"));
  // Hour index 13 becomes 13:00 today, replacing the stored 100.
  EXPECT_EQ(row.AsInteger("TIME_OF_EVENT"), core::DateTimeToServerTime(QDateTime(today, QTime(13, 0))));
  EXPECT_EQ(row.AsInteger("METHOD"), 1001);
  EXPECT_EQ(row.AsInteger("POSTMORTEM"), 0);
  EXPECT_EQ(row.AsInteger("PARENT_EVENTID"), 6);
  // The conditions typed for the run, read back into the settings after the job: the
  // reports count the thermal history's three days from the extended range.
  EXPECT_DOUBLE_EQ(row.AsFloat("AMBIENT"), 21.5);
  EXPECT_DOUBLE_EQ(row.AsFloat("SOILRESIS"), 0.9);
  // The event keeps the typed factor for 1001, where the command row with option 0 gets 1.0.
  EXPECT_DOUBLE_EQ(row.AsFloat("PNF_FACTOR"), 1.25);
  // Type, range and step come from the extended group, not from the transient one with its 3, 0 to
  // 24 and 0.25.
  EXPECT_EQ(row.AsInteger("COMPONENTTYPE"), 2);
  EXPECT_DOUBLE_EQ(row.AsFloat("MINTIME"), 72.0);
  EXPECT_DOUBLE_EQ(row.AsFloat("MAXTIME"), 96.0);
  EXPECT_DOUBLE_EQ(row.AsFloat("TIME_RESOLUTION"), 0.5);
  EXPECT_EQ(row.AsString("DIRECTORY"), "dir");
  // There is no event 99, and the rewrite answers false for it.
  EXPECT_FALSE(RewriteEventBeforeSolve(*engine->ParvoTavoroEvent, 99, 999, settings, today));
}

}  // namespace
}  // namespace velcor::network
