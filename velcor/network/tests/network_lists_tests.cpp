// The network lists of the data module, read from the seeded server database.
#include <gtest/gtest.h>

#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

class NetworkLists : public NetworkServer {
 protected:
  // Reads the lists again from the database on each call and returns the data module's own object.
  // A reference from an earlier call therefore shows the newly loaded contents too.
  TNetworkLists& Loaded() {
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    return oracle::OracleDataModule->NetworkLists;
  }
};

TEST_F(NetworkLists, NamesAndBoroughsWithTheirNotFoundTexts) {
  const TNetworkLists& lists = Loaded();
  // The name already in the caller's list is kept: the borough's names are added to it, and the
  // outcome is in alphabetical order.
  QStringList names{"Zeta"};
  lists.GetNetworkNamesOfBorough(QStringLiteral("B1"), names);
  EXPECT_EQ(names, (QStringList{"North", "South", "Zeta"}));
  EXPECT_EQ(lists.GetNetworkName(QStringLiteral("N01")), "North");
  // Ids are matched with their case, so "n01" is not N01. A failed lookup returns a text with the
  // id and the table in place of a name, so callers get no empty string to test for.
  EXPECT_EQ(lists.GetNetworkName(QStringLiteral("n01")), "n01 not found in table NETWORK_NAME!!!");
  EXPECT_EQ(lists.GetNetworkId(QStringLiteral("East")), "N03");
  EXPECT_EQ(lists.GetBoroughOfNetwork(QStringLiteral("N03")), "B2");
  EXPECT_EQ(lists.GetBoroughNameOfNetwork(QStringLiteral("N03")), "Bronx");
  // The borough name takes two lookups, network to borough and borough to name. N09 already fails
  // in the first, so the text names NETWORK_BOROUGH and not BOROUGH_NAME.
  EXPECT_EQ(lists.GetBoroughNameOfNetwork(QStringLiteral("N09")), "N09 not found in table NETWORK_BOROUGH!!!");
  EXPECT_EQ(lists.GetBoroughOfNetwork(QStringLiteral("N09")), "N09 not found in table NETWORK_BOROUGH!!!");
  EXPECT_EQ(lists.GetBoroughName(QStringLiteral("B9")), "B9 not found in table BOROUGH_NAME!!!");
  ASSERT_EQ(lists.Boroughs().size(), 2);
  EXPECT_EQ(lists.Boroughs().front().Name, "Bronx");  // by name
}

TEST_F(NetworkLists, SectionCountsSkipNetworksBeingImported) {
  const TNetworkLists& lists = Loaded();
  // Five sections are seeded. N01 and N02 have two each, which gives 4; the one of N03 is left out
  // of the totals and of the Bronx, but still counts when N03 itself is asked for.
  EXPECT_EQ(lists.CountAllSections(), 4);
  EXPECT_EQ(lists.CountSectionsOfBorough(QStringLiteral("Manhattan")), 4);
  EXPECT_EQ(lists.CountSectionsOfBorough(QStringLiteral("Bronx")), 0);
  EXPECT_EQ(lists.GetNetworkSectionCount(QStringLiteral("N03")), 1);
  EXPECT_EQ(lists.GetNetworkSectionCount(QStringLiteral("N09")), 0);
}

TEST_F(NetworkLists, ImportDatesAreEmptyForNever) {
  core::SetShortDateFormat(QStringLiteral("mm/dd/yy"));
  const TNetworkLists& lists = Loaded();
  const QDateTime imported = core::ServerTimeToDateTime(1700003600);
  // The seed gives N02 the results time 1700003600, while N01 has 0 there and so shows an empty
  // text. N03 has 0 for both times, and N09 has no row at all.
  EXPECT_EQ(lists.GetLastResultsImportDate(QStringLiteral("N02")),
            core::DateToStr(imported.date()) + ' ' + imported.time().toString(QStringLiteral("hh:mm:ss")));
  EXPECT_EQ(lists.GetLastResultsImportDate(QStringLiteral("N01")), "");
  EXPECT_NE(lists.GetLastNetworkImportDate(QStringLiteral("N01")), "");
  EXPECT_EQ(lists.GetLastNetworkImportDate(QStringLiteral("N03")), "");
  EXPECT_EQ(lists.GetLastNetworkImportDate(QStringLiteral("N09")), "");
}

TEST_F(NetworkLists, ChosenContingencyPerNetworkDroppedByTheNextLoad) {
  TNetworkLists& lists = Loaded();
  EXPECT_EQ(lists.GetSelectedContingencyName(QStringLiteral("N01")), "[BASE-CASE]");
  // The id is taken even though the name is too short to be used, so id and name are checked
  // separately.
  lists.SetSelectedContingency(QStringLiteral("N01"), 4, QStringLiteral("X"));
  EXPECT_EQ(lists.GetSelectedContingencyId(QStringLiteral("N01")), 4);
  EXPECT_EQ(lists.GetSelectedContingencyName(QStringLiteral("N01")), "[BASE-CASE]");  // one character
  lists.SetSelectedContingency(QStringLiteral("N01"), 4, QStringLiteral("#N01-F2"));
  EXPECT_EQ(lists.GetSelectedContingencyName(QStringLiteral("N01")), "#N01-F2");
  // A network that is not in the lists is not added by the setter: its id stays -1 and its name
  // empty.
  lists.SetSelectedContingency(QStringLiteral("N09"), 7, QStringLiteral("#N09-F1"));
  EXPECT_EQ(lists.GetSelectedContingencyId(QStringLiteral("N09")), -1);
  EXPECT_EQ(lists.GetSelectedContingencyName(QStringLiteral("N09")), "");
  // The same reference now shows the new load, in which the choice for N01 is back to id 0.
  Loaded();
  EXPECT_EQ(lists.GetSelectedContingencyId(QStringLiteral("N01")), 0);
}

TEST_F(NetworkLists, AnEmptyCaseTableCountsNothing) {
  // Committed by the owner, so the engine's session sees the empty table when the lists are
  // loaded.
  RunAsOwner({QStringLiteral("DELETE FROM NETWORKCASE")});
  const TNetworkLists& lists = Loaded();
  // The rows go back at once because later tests share the database. The lists were read before
  // this, so they still reflect the empty table, and N01 is treated like an unknown network with
  // id -1.
  RunAsOwner({kSeedRows.at(3)});
  EXPECT_EQ(lists.CountAllSections(), 0);
  EXPECT_EQ(lists.GetNetworkSectionCount(QStringLiteral("N01")), 0);
  EXPECT_EQ(lists.GetSelectedContingencyId(QStringLiteral("N01")), -1);
}

}  // namespace
}  // namespace velcor::network
