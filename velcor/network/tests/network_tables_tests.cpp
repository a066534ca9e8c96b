// The network structure and load-flow tables on the seeded server database.
#include <gtest/gtest.h>

#include "platform/sql/oracle_query.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

using NetworkTables = NetworkServer;

// The network id the contingency object's last statement was run with.
QString LastBoundNetwork(TDBBaseTableParvoContingency& contingencies) {
  const platform::sql::Parameter* bound = contingencies.OracleQuery->Variables().Find(QStringLiteral("NETWORKID"));
  // Find gives null when the last statement had no such parameter, which is reported here as an
  // empty string.
  return bound ? bound->value.toString() : QString();
}

TEST_F(NetworkTables, ContingencyLookupsGoThroughTheTagsNetworkButNeverForTheBaseCase) {
  TDBBaseTableParvoContingency& contingencies = *engine->ParvoContingency;
  EXPECT_EQ(contingencies.LookupContingencyId(QStringLiteral("N01"), kBaseCaseTag), 0);
  // A lookup through a tag's own network would bind another id, so finding N01 still bound shows
  // that the base case stopped after one statement.
  EXPECT_EQ(LastBoundNetwork(contingencies), "N01") << "a second statement was run for the base case";
  EXPECT_EQ(contingencies.LookupContingencyId(QStringLiteral(" N02 "), kBaseCaseTag), 2);
  // N01 has no such contingency, so the lookup goes on to N02, the network named inside the tag,
  // and finds id 3 there. "#N03-F9" is in neither network and gives 0, the value for not found.
  EXPECT_EQ(contingencies.LookupContingencyId(QStringLiteral("N01"), QStringLiteral("#N02-F1")), 3);
  EXPECT_EQ(contingencies.LookupContingencyId(QStringLiteral("N01"), QStringLiteral("#N01-F2")), 4);
  EXPECT_EQ(contingencies.LookupContingencyId(QStringLiteral("N01"), QStringLiteral("#N03-F9")), 0);
  // A quote in a value is data, never statement text.
  EXPECT_EQ(contingencies.LookupContingencyId(QStringLiteral("N01' OR '1'='1"), QStringLiteral("x' OR '1'='1")), 0);

  // Starts with a leftover value to show that an unknown id such as 99 clears the tag instead of
  // leaving the previous one.
  QString tag = QStringLiteral("stale");
  contingencies.LookupContingencyTag(3, tag);
  EXPECT_EQ(tag, "#N02-F1");
  contingencies.LookupContingencyTag(99, tag);
  EXPECT_EQ(tag, "");

  // Leaves the object on the first row, the base case with id 2; the next row is the contingency
  // that the lookup from N01 reached.
  ASSERT_TRUE(contingencies.SelectNetworkContingencies(QStringLiteral("N02")));
  EXPECT_EQ(contingencies.GetContingencyId(), 2);
  contingencies.MoveBy(1);
  EXPECT_EQ(contingencies.GetContingencyTag(), "#N02-F1");
}

TEST_F(NetworkTables, FeederExecutionsAreTheOtherNetworksSectionsAndTheIdIsNoPattern) {
  TDBBaseTableSectionLocation& locations = *engine->SectionLocation;
  QStringList executions;
  ASSERT_TRUE(locations.SelectFeederExecutions(QStringLiteral("N01"), executions));
  // Entries have the form "network,execution". N01's own executions are left out although its
  // feeders run through them.
  EXPECT_EQ(executions, QStringList{"N02,1"});
  // "_" would match any character of "N01A": escaped, it matches nothing.
  executions.clear();
  EXPECT_FALSE(locations.SelectFeederExecutions(QStringLiteral("N0_"), executions));
  EXPECT_TRUE(executions.isEmpty());

  // The entry already present shows that feeders are appended, so a caller wanting only this
  // execution's feeders must clear the list first.
  QStringList feeders{"kept"};
  ASSERT_TRUE(locations.GetExecutionFeeder(QStringLiteral("N02"), 1, feeders));
  // The order of the feeders is not promised, so they are sorted before comparing; lowercase
  // "kept" sorts after the capitals.
  feeders.sort();
  EXPECT_EQ(feeders, (QStringList{"N01A", "N01B", "N02C", "kept"}));
  ASSERT_TRUE(locations.SelectFeederSections(QStringLiteral("N01B")));
  EXPECT_EQ(locations.GetIdStudy(), "N01");
}

TEST_F(NetworkTables, ExecutionFeedersNameEachNetworkOnceFromTheLists) {
  // The names come from these lists and not from a query, so they must be loaded before the calls
  // below.
  oracle::OracleDataModule->LoadNetworkLists(*engine);
  QString names = QStringLiteral("stale");
  engine->SectionLocation->GetExecutionFeeders(QStringLiteral("N02"), 1, names);
  // The execution has the feeders N01A, N01B and N02C; two of them belong to N01, yet North
  // appears once.
  EXPECT_EQ(names, "North, South");
  engine->SectionLocation->GetExecutionFeeders(QStringLiteral("N03"), 1, names);
  // A feeder whose network has no name puts this message in the result, so the text is not always
  // a list of names.
  EXPECT_EQ(names, "N0X not found in table NETWORK_NAME!!!");
  engine->SectionLocation->GetExecutionFeeders(QStringLiteral("N09"), 1, names);
  // An execution without feeders empties the string, so the stale value does not survive.
  EXPECT_EQ(names, "");
}

TEST_F(NetworkTables, SectionsByIdEndsAndExecution) {
  TDBBaseTableSectionInt& sections = *engine->SectionInt;
  EXPECT_EQ(sections.GetExecutionSectionId(QStringLiteral("N02 "), 1), 103);
  // 0 stands for no such execution, so it must not be used as a section id.
  EXPECT_EQ(sections.GetExecutionSectionId(QStringLiteral("N02"), 9), 0);
  ASSERT_TRUE(sections.FindSection(104));
  EXPECT_EQ(sections.GetIdStudy(), "N02");
  EXPECT_EQ(sections.GetExecuNo(), 2);

  TDBBaseTableSection& ends = *engine->Section;
  ASSERT_TRUE(ends.GetSectionIdByEnds(QStringLiteral("C"), QStringLiteral(" D")));
  EXPECT_EQ(ends.GetSectionId(), 103);
  ASSERT_TRUE(ends.FindSection(105));
  // The two ends are joined to check both at once: from E to F.
  EXPECT_EQ(ends.GetFromId() + ends.GetToId(), "EF");
  EXPECT_FALSE(ends.FindSection(999));
}

TEST_F(NetworkTables, MaintenanceFlagsChangeEverySectionAndWaitForTheCommit) {
  // The flags are set by administrators only.
  oracle::OracleDataModule->MainSession.LogOff();
  velcor::testing::ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(),
                                          velcor::testing::ServerLogin::Admin);
  TDBBaseTableSectionInt& sections = *engine->SectionInt;
  const auto flagged = [&] {
    sections.SetSQL(QStringLiteral("Select SECTIONID from SECTION_INT where MAINTENANCE = 1"));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a lambda that returns a
    // value.
    EXPECT_TRUE(sections.ExecSQL());
    return sections.RecCount();
  };
  ASSERT_TRUE(sections.SetMaintenanceFlag()) << sections.GetLastError().toStdString();
  // Counted on the session that made the change, which sees its own uncommitted rows: all five
  // sections are flagged.
  EXPECT_EQ(flagged(), 5);
  // A second session sees committed data only, so its count of 0 shows that SetMaintenanceFlag
  // leaves the commit to the caller.
  platform::sql::OracleSession observer;
  velcor::testing::ServerDatabases::LogOn(observer, databases->Main());
  EXPECT_EQ(observer.Execute(QStringLiteral("Select MAINTENANCE from SECTION_INT where MAINTENANCE = 1"), {}).RecordCount(),
            0);
  ASSERT_TRUE(sections.ClearMaintenanceFlag());
  EXPECT_EQ(flagged(), 0);
  // Ends the open transaction without committing either change, so no row locks remain on the
  // sections.
  oracle::OracleDataModule->MainSession.Rollback();
}

TEST_F(NetworkTables, ImportLockOfLockedNullAndMissingCases) {
  TDBBaseTableParvoNetworkCase& cases = *engine->ParvoNetworkCase;
  EXPECT_TRUE(cases.IsImportLocked(QStringLiteral("N03")));
  EXPECT_FALSE(cases.IsImportLocked(QStringLiteral("N02")));
  // A case with no row counts as unlocked, unlike the failed read below, which counts as locked.
  EXPECT_FALSE(cases.IsImportLocked(QStringLiteral("N09")));
  // A case whose state cannot be read is never loaded.
  cases.DisableReconnect();
  // Reconnecting has to be disabled before this, or the lookup could restore the session and read
  // the real state instead of failing.
  oracle::OracleDataModule->MainSession.LogOff();
  EXPECT_TRUE(cases.IsImportLocked(QStringLiteral("N01")));
}

TEST_F(NetworkTables, LoadFlowsOfASection) {
  TDBBaseTableParvoPrimaryLoadFlow& primary = *engine->ParvoPrimaryLoadFlow;
  ASSERT_TRUE(primary.SelectSectionAmps(103, 2, QStringLiteral("N02C "), QStringLiteral("N02")));
  EXPECT_DOUBLE_EQ(primary.GetAmps(), 100.0);  // legs in leg order
  primary.MoveBy(1);
  EXPECT_DOUBLE_EQ(primary.GetAmps(), 120.0);
  // The section and network are the same as above, but this feeder has no flow there, so the
  // feeder is part of the match.
  EXPECT_FALSE(primary.SelectSectionAmps(103, 2, QStringLiteral("N01A"), QStringLiteral("N02")));

  TDBBaseTableParvoSecondaryLoadFlow& secondary = *engine->ParvoSecondaryLoadFlow;
  ASSERT_TRUE(secondary.SelectSectionAmps(103, 2));
  EXPECT_DOUBLE_EQ(secondary.GetAmps(), 300.0);
  EXPECT_EQ(secondary.GetNbCable(), 2);
  EXPECT_FALSE(secondary.SelectSectionAmps(103, 3));

  ASSERT_TRUE(engine->ParvoLoadEstimates->SelectCableSpecAmps(QStringLiteral(" PH1")));
  EXPECT_DOUBLE_EQ(engine->ParvoLoadEstimates->GetAmps(), 55.5);
}

TEST_F(NetworkTables, SegmentsExpandToOneEntryPerPhaseCable) {
  TDBBaseTableParvoCableSegment& segments = *engine->ParvoCableSegment;
  QStringList records, segmentIds, cables;
  // The three lists run in parallel: entry i of each describes the same cable. One segment record
  // with three phase cables therefore gives three equal entries.
  ASSERT_TRUE(segments.SelectSectionSegments(103, QStringLiteral("N02"), records, segmentIds, cables));
  EXPECT_EQ(records, (QStringList{"1", "1", "1"}));
  EXPECT_EQ(segmentIds, (QStringList{"7", "7", "7"}));
  EXPECT_EQ(cables, (QStringList{"PH1", "PH1", "PH1"}));
  EXPECT_FALSE(segments.SelectSectionSegments(103, QStringLiteral("N01"), records, segmentIds, cables));
  // A failed lookup leaves the lists as they were, still with the three entries of section 103.
  EXPECT_EQ(records.size(), 3);
  // Rows that stand for no phase cable add nothing, yet the section has segments.
  RunAsOwner({QStringLiteral("INSERT INTO CABLESEG VALUES (104, 1, 'N02', 9, 0, 1, 'PH3', 1, 1, 'NT1')")});
  // True with nothing appended: callers must judge by the return value whether the section has
  // segments, not by the size of the lists.
  EXPECT_TRUE(segments.SelectSectionSegments(104, QStringLiteral("N02"), records, segmentIds, cables));
  EXPECT_EQ(records.size(), 3);

  // The result is the segment's id on a match and -1 otherwise. It also leaves the object on the
  // row found, which the phase count read next depends on.
  EXPECT_EQ(segments.FindSegmentCable(103, 1, 7, QStringLiteral("PH1")), 7);
  EXPECT_EQ(segments.GetPhCable(), 3) << "the phase count the event walk asks the flows for";
  EXPECT_EQ(segments.FindSegmentCable(103, 2, 8, QStringLiteral(" PH2 ")), 8);  // PHCABLE 0, still found
  // PH1 belongs to segment 7, so the right section with the wrong segment is no match.
  EXPECT_EQ(segments.FindSegmentCable(103, 2, 8, QStringLiteral("PH1")), -1);
}

}  // namespace
}  // namespace velcor::network
