// The section list's two status reports over the status rows of the private
// cluster.
#include <gtest/gtest.h>

#include "velcor/network/status_text_reports.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

// Adds its own rows to the database of the base fixture once for the suite. The tests only read
// them, so they can run in any order.
class StatusTextReports : public NetworkServer {
 protected:
  static void SetUpTestSuite() {
    // The base set-up goes first, since the inserts need the databases; without them nothing is
    // inserted.
    NetworkServer::SetUpTestSuite();
    if (!databases) return;
    RunAsOwner({// Case 31: C1 complete, C2 one of three sections, C3 none (kind 2); option 6 of C2 complete.
                "INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO) VALUES "
                "(31, 2, 'C1', 'R9', 1), (31, 2, 'C1', 'R9', 2), (31, 2, 'C1', 'R9', 3), (31, 2, 'C2', 'R9', 1)",
                "INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION) VALUES "
                "(31, 1, 'C2', 'R9', 1, 6), (31, 1, 'C2', 'R9', 2, 6), (31, 1, 'C2', 'R9', 3, 6), "
                "(31, 0, 'C1', 'R9', 1, 6)",
                // Case 32: two sections without ampacity, one without a study row.
                "INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE) VALUES ('R9', 1, 'Sec R1'), ('R9', 2, 'Sec R2')",
                "INSERT INTO SS_RPT_AMPTEMP_FOR_AMP (CASEID, LOADTYPEID, IDSTUDY, EXECUNO, AMPACITY) VALUES "
                "(32, 2, 'R9', 1, 0.5), (32, 2, 'R9', 1, 0.2), (32, 2, 'R9', 2, 1.0), (32, 2, 'R9', 5, 0), "
                "(32, 2, 'R9', 3, 400), (33, 2, 'R9', 1, 0)",
                "INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID) VALUES (32, 'N01')"});
  }
  // Drops the lines before `from`, so that the comparisons leave out the heading with its date.
  static QStringList Body(const QStringList& lines, int from) { return lines.mid(from); }
};

// The steady run counts the rows of case 31 per contingency against the network's number of
// sections. For Manhattan with 3 sections, C1 has 3 rows and is not listed, C2 has 1 and lacks 3 -
// 1 = 2, and C3 has none, which reads "All sections" instead of a number.
TEST_F(StatusTextReports, ContingenciesLeftAreListedWithWhatIsMissingPerNetwork) {
  // Borough, network, number of sections and contingencies. Queens has a single section, so the
  // three rows of C1 more than cover it and its block ends in the "ALL SECTIONS" line.
  const std::vector<TLoadedNetworkContingencies> networks = {{"Manhattan", "North", 3, {"C1", "C2", "C3"}},
                                                             {"Queens", "West", 1, {"C1"}}};
  const QStringList steady =
      ContingenciesLeftToSolveReport(*engine, networks, 31, 2, 1, QDateTime(QDate(2026, 3, 4), QTime(9, 5)));
  // Stops the test here if the report is too short, before the indexes below reach past its end.
  ASSERT_GE(steady.size(), 8);
  EXPECT_EQ(steady[1], "                   REPORT CONTINGENCIES WITH SECTIONS LEFT TO BE SOLVED");
  EXPECT_TRUE(steady[5].startsWith("Date:"));
  EXPECT_EQ(Body(steady, 8), (QStringList{"", "Borough name: Manhattan", "Network name: North", "",
                                          "     Contingency: C2   (2 sections not solved)",
                                          "                  C3   (All sections not solved)", "",
                                          "Borough name: Queens", "Network name: West", "",
                                          "     ALL SECTIONS FOR ALL CONTINGENCIES SOLVED!"}));
  // Option 6 of the load curves counts TR_STATUS rows of that load type.
  const QStringList transient = ContingenciesLeftToSolveReport(*engine, networks, 31, 15, 1, QDateTime::currentDateTime());
  // Skips the 8 heading lines and the 4 that open Manhattan's block. C2 has three option 6 rows
  // under load type 1 and drops out; the only row of C1 has load type 0 and does not count, so C1
  // is left in both networks.
  EXPECT_EQ(Body(transient, 12), (QStringList{"     Contingency: C1   (All sections not solved)",
                                              "                  C3   (All sections not solved)", "",
                                              "Borough name: Queens", "Network name: West", "",
                                              "     Contingency: C1   (All sections not solved)"}));
  // Without a loaded network only the heading.
  EXPECT_EQ(ContingenciesLeftToSolveReport(*engine, {}, 31, 2, 1, QDateTime::currentDateTime()).size(), 8);
}

// Of the rows of case 32, execution 1 has two (0.5 and 0.2) but is listed once, and execution 2
// counts with exactly 1.0. Execution 3 with 400 has an ampacity, execution 5 has no STUDYHED row
// to give a title, and the zero of case 33 belongs to another case. That leaves a total of 2.
TEST_F(StatusTextReports, SectionsWithoutAmpacityAreListedByTitleUnderTheEventsNetwork) {
  // Stands in for the lookup of network names; an id it does not know comes back as it is.
  const auto name = [](const QString& id) { return id == "N01" ? QStringLiteral("North") : id; };
  const QStringList lines = ReverseAmpacityNotConvergedReport(*engine, 32, name);
  EXPECT_EQ(lines.mid(5), (QStringList{"Network: North", "", "", "    SECTION", "    -------", "", "    Sec R1",
                                       "    Sec R2", "", "", "    Total of sections found: 2"}));
  // Case 99 has no TAVORO_EVENT row and no results: the network line is left out, but the total is
  // still written.
  const QStringList none = ReverseAmpacityNotConvergedReport(*engine, 99, name);
  EXPECT_FALSE(none.join('\n').contains("Network: "));
  EXPECT_EQ(none.last(), "    Total of sections found: 0");
}

}  // namespace
}  // namespace velcor::network
