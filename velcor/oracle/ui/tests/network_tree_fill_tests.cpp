// The network tree filled from the server's network lists, offscreen.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "velcor/core/server_time.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/oracle/tests/server_engine_suite.h"
#include "velcor/oracle/ui/network_tree_fill.h"

namespace velcor::oracle {
namespace {

// Gives each test a server holding five networks in three boroughs, one network for every mix of
// import times and lock, and an empty tree to fill. A test calls Fill and compares Shape with the
// expected text.
class NetworkTreeFill : public ServerEngineSuite {
 protected:
  NetworkTreeFill() : ServerEngineSuite({"BOROUGH_NAME", "NETWORK_BOROUGH", "NETWORK_NAME", "NETWORKCASE"}) {}

  void SetUp() override {
    ServerEngineSuite::SetUp();
    // The base SetUp comes back here even when it has made no engine, so this check stops before
    // *engine is dereferenced below.
    if (!engine) return;
    core::ServerTimeZoneService().Wire(&timeZone);
    // Networks by name, with the two import times (0: never) and the import lock.
    for (const char* statement :
         {"INSERT INTO BOROUGH_NAME VALUES ('B1', 'Manhattan'), ('B2', 'Bronx'), ('B3', 'Queens')",
          "INSERT INTO NETWORK_BOROUGH VALUES ('N1', 'B1'), ('N2', 'B1'), ('N3', 'B1'), ('N4', 'B2'), ('N5', 'B3')",
          "INSERT INTO NETWORK_NAME VALUES ('N1', 'Both'), ('N2', 'Results only'), ('N3', 'Network only'), "
          "('N4', 'Locked'), ('N5', 'Never')",
          "INSERT INTO NETWORKCASE (NETWORKID, DIRECTORY, LASTIMPORT_NETWORK, LASTIMPORT_RESULTS, NBSECTIONS, "
          "IMPORT_LOCK) VALUES ('N1', 'd', 1700000000, 1700003600, 2, 0), ('N2', 'd', 0, 1700003600, 2, 0), "
          "('N3', 'd', 1700000000, 0, 2, 0), ('N4', 'd', 1700000000, 1700003600, 2, 1), ('N5', 'd', 0, 0, 2, 0)"})
      Run(observer, QLatin1String(statement));
    // The rows are committed before the lists are loaded, since another session cannot see them
    // until then.
    observer.Commit();
    OracleDataModule->LoadNetworkLists(*engine);
  }
  void TearDown() override {
    // The service was handed the address of this fixture's own timeZone, so it is unwired before
    // that member goes away.
    core::ServerTimeZoneService().Wire(nullptr);
    ServerEngineSuite::TearDown();
  }

  void Fill(bool keepChecked) {
    FillNetworkTree(tree, OracleDataModule->NetworkLists, *engine->ParvoNetworkCase, keepChecked);
  }
  // Each node: indent, text, image and state image.
  std::string Shape() {
    // The iterator visits a parent before its children, so a borough's line stands above those of
    // its networks. The network Both gives "  Both 1 -1": two blanks for having a parent, the
    // text, image 1 and state image -1.
    QStringList lines;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      lines << QString((*it)->parent() ? "  " : "") + (*it)->text(0) + QStringLiteral(" %1 %2")
                                                                        .arg(core::NodeImage(*it))
                                                                        .arg(core::NodeStateImage(*it));
    return lines.join(u'\n').toStdString();
  }

  core::NoServerTimeZone timeZone;
  QTreeWidget tree;
};

// Both import times give a network image 1, one of them image 2, none image 3; Locked has both
// times but shows 3 because of its lock. Manhattan shows 1 although two of its three networks show
// 2.
TEST_F(NetworkTreeFill, ImagesFollowTheImportsAndCheckedNodesStayChecked) {
  Fill(false);
  EXPECT_EQ(Shape(),
            "Bronx 3 -1\n"
            "  Locked 3 -1\n"
            "Manhattan 1 -1\n"
            "  Both 1 -1\n"
            "  Network only 2 -1\n"
            "  Results only 2 -1\n"
            "Queens 3 -1\n"
            "  Never 3 -1");

  // A filled tree is left alone, whatever changed in it.
  tree.topLevelItem(0)->setText(0, QStringLiteral("renamed"));
  Fill(false);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "renamed");

  tree.topLevelItem(0)->setText(0, QStringLiteral("Bronx"));
  core::SetNodeStateImage(tree.topLevelItem(0), kNetworkCheckedImage);
  // Item 1 is Manhattan and its child 1 is Network only, as the tree is sorted by name.
  core::SetNodeStateImage(tree.topLevelItem(1)->child(1), kNetworkCheckedImage);
  Fill(true);
  // The state image 11 is back on the two checked nodes only: checking Bronx does not check Locked
  // below it.
  EXPECT_EQ(Shape(),
            "Bronx 3 11\n"
            "  Locked 3 -1\n"
            "Manhattan 1 -1\n"
            "  Both 1 -1\n"
            "  Network only 2 11\n"
            "  Results only 2 -1\n"
            "Queens 3 -1\n"
            "  Never 3 -1");
  EXPECT_EQ(answerer.Count(), 0u);
}

}  // namespace
}  // namespace velcor::oracle
