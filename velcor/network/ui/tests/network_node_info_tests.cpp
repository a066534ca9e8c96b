// The network tree's node records on a real tree, with the network lists of
// the seeded server database.
#include <gtest/gtest.h>

#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItem>
#include <memory>

#include "velcor/core/ui/tree_node_images.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/ui/network_copy_job.h"
#include "velcor/network/ui/network_node_info.h"

namespace velcor::network {
namespace {

// Parvo / Manhattan / North / N01A, N01B; Manhattan / South / N02C; Parvo / Bronx / East.
class NetworkNodeInfo : public NetworkServer {
 protected:
  // Builds the tree before the sections, because AddSection needs the record that Node creates for
  // North. The other networks stay without sections, so counts above zero come from North.
  void SetUp() override {
    NetworkServer::SetUp();
    if (!engine) return;
    root = Node(nullptr, "Parvo");
    QTreeWidgetItem* manhattan = Node(root, "Manhattan");
    north = Node(manhattan, "North");
    n01a = Node(north, "N01A");
    n01b = Node(north, "N01B");
    south = Node(manhattan, "South");
    Node(south, "N02C");
    Node(Node(root, "Bronx"), "East");
    // 40 sections of North loaded, the first 12 optimised.
    for (int n = 1; n <= 40; ++n) {
      auto* section = new TParvoSectionInfo(QStringLiteral("N01"), n, 100 + n, QStringLiteral("S%1").arg(n));
      // O is the flag that counts as optimised, here on sections 1 to 12; the remaining 28 carry
      // C.
      section->SetStatusFlag(n <= 12 ? QStringLiteral("O") : QStringLiteral("C"));
      // The same section object goes into the loaded list and into North's record, so resetting
      // the record must not take it out of the list.
      loaded.Add(section);
      nodes.FindByName(QStringLiteral("North"))->AddSection(section);
    }
  }

  // Adds a tree item and its record under the same name, which is how RecordOf gets from one to
  // the other. The level is read after the item has its parent, so North gets 2. A null parent
  // makes a top-level item.
  QTreeWidgetItem* Node(QTreeWidgetItem* parent, const char* name) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    node->setText(0, QLatin1String(name));
    core::SetNodeImage(node, kNodeNotLoadedImage);
    nodes.Add(std::make_unique<TParvoNetworkNodeInfo>(QLatin1String(name), NodeLevel(node)));
    return node;
  }

  // Loads the lists anew at each call, so a test changes the server rows first and asks for the
  // lists afterwards.
  const TNetworkLists& Lists() {
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    return oracle::OracleDataModule->NetworkLists;
  }

  // The iterator wants a non-const tree, hence the cast; nothing is changed. It goes parent first,
  // then children, which fixes the order of the expected captions.
  QStringList Captions() const {
    QStringList captions;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) captions << (*it)->text(0);
    return captions;
  }
  // A node counts as loaded only when the tree item and its record both carry the loaded image.
  // Items without a record are left out.
  QStringList LoadedNodes() const {
    QStringList names;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
      const TParvoNetworkNodeInfo* record = nodes.RecordOf(*it);
      if (core::NodeImage(*it) == kNodeLoadedImage && record && record->GetImageIndex() == kNodeLoadedImage)
        names << record->GetName();
    }
    return names;
  }

  QTreeWidget tree;
  TParvoSectionInfoList loaded{true};
  // Declared after the loaded list and so destroyed before it: the records go while the sections
  // they refer to still exist.
  TParvoNetworkNodeInfoList nodes;
  // The items belong to the tree, which deletes them; these are plain pointers into it.
  QTreeWidgetItem* root = nullptr;
  QTreeWidgetItem* north = nullptr;
  QTreeWidgetItem* n01a = nullptr;
  QTreeWidgetItem* n01b = nullptr;
  QTreeWidgetItem* south = nullptr;
};

TEST_F(NetworkNodeInfo, CaptionsNameTheirRecordUpToTheParenthesis) {
  // The counts behind the name must not break the lookup, since captions are rewritten while the
  // records keep the bare name.
  north->setText(0, QStringLiteral("North (3\\10\\12)"));
  EXPECT_EQ(nodes.RecordOf(north)->GetName(), "North");
  EXPECT_EQ(nodes.RecordOf(south)->GetName(), "South");
  EXPECT_EQ(nodes.RecordOf(north)->GetKind(), 2);
  TParvoNetworkNodeInfoList::StripTreeCaptions(tree);
  EXPECT_EQ(north->text(0), "North");

  const TParvoNetworkNodeInfo* record = nodes.FindByName(QStringLiteral("South"));
  EXPECT_TRUE(record->IsLoadCurveUnassigned());
  EXPECT_DOUBLE_EQ(record->GetScalingFactor(), 1.0);
  QStringList networks;
  // The section is S7; the lower-case text finds it all the same.
  nodes.ListNetworksWithSection(QStringLiteral("s7"), networks);
  EXPECT_EQ(networks, QStringList{"North"});
}

TEST_F(NetworkNodeInfo, RequeriedCaptionsCountOptimisedLoadedAndImportedSections) {
  // Must come before Lists(), which reads the server count that the captions show.
  RunAsOwner({"UPDATE NETWORKCASE SET NBSECTIONS = 57 WHERE NETWORKID = 'N01'"});
  const TNetworkLists& lists = Lists();
  core::SetNodeImage(n01b, kNodeLoadedImage);
  // Of the three sections of this feeder, 1 is optimised, 20 is loaded only and 99 is not in the
  // loaded list. The caption becomes 1\3\-: the middle number counts the listed keys, and a feeder
  // has no server count.
  n01b->setData(0, kFeederSectionsRole, QStringList{"N01,1", "N01,20", "N01,99"});
  nodes.UpdateTreeCaptions(tree, loaded, true, lists);
  // N03 is being imported: the totals leave it out, its own count stays.
  EXPECT_EQ(Captions().join(" | ").toStdString(),
            "Parvo (12\\40\\59) | Manhattan (12\\40\\59) | North (12\\40\\57) | N01A (0\\0\\-) | "
            "N01B (1\\3\\-) | South (0\\0\\2) | N02C (0\\0\\-) | Bronx (0\\0\\0) | East (0\\0\\1)");
}

TEST_F(NetworkNodeInfo, WithoutRequeryOnlyLoadedNodesChangeAndKeepTheServerCount) {
  const TNetworkLists& lists = Lists();
  north->setText(0, QStringLiteral("North (0\\0\\57)"));
  // South has no sections, so 1\1 would change if it were recounted. It must stay, as the node is
  // not marked loaded.
  south->setText(0, QStringLiteral("South (1\\1\\2)"));
  core::SetNodeImage(north, kNodeLoadedImage);
  nodes.UpdateTreeCaptions(tree, loaded, false, lists);
  // 12 and 40 are counted afresh, while 57 is taken over from the old caption.
  EXPECT_EQ(north->text(0), "North (12\\40\\57)");
  EXPECT_EQ(south->text(0), "South (1\\1\\2)");
  EXPECT_EQ(root->text(0), "Parvo");
}

TEST_F(NetworkNodeInfo, MarkingABranchLoadedReachesItsAncestorsAndDescendants) {
  // An item without a record lies in the branch, and marking has to get past it.
  new QTreeWidgetItem(n01a, QStringList{"no record"});
  tree.setCurrentItem(n01a);
  nodes.MarkSelectedBranchLoaded(tree);
  // The way up to the root is marked, but not the sibling N01B.
  EXPECT_EQ(LoadedNodes(), (QStringList{"Parvo", "Manhattan", "North", "N01A"}));

  tree.setCurrentItem(north);
  nodes.MarkSelectedBranchLoaded(tree);
  EXPECT_EQ(LoadedNodes(), (QStringList{"Parvo", "Manhattan", "North", "N01A", "N01B"}));

  // Works on the node passed in; the current item is still North.
  nodes.MarkBranchLoaded(tree, south);
  EXPECT_TRUE(LoadedNodes().contains("South"));
  EXPECT_TRUE(LoadedNodes().contains("N02C"));
  EXPECT_FALSE(LoadedNodes().contains("East"));
}

TEST_F(NetworkNodeInfo, ResetAllUnloadsEveryNodeAndKeepsTheSections) {
  tree.setCurrentItem(north);
  nodes.MarkSelectedBranchLoaded(tree);
  // Marks are kept apart from the loaded image and are cleared by their own call.
  nodes.FindByName(QStringLiteral("East"))->SetMarked(true);
  EXPECT_EQ(nodes.CountMarked(), 1);
  nodes.ClearMarks();
  EXPECT_EQ(nodes.CountMarked(), 0);

  nodes.ResetAll();
  for (int i = 0; i < nodes.Count(); ++i) EXPECT_EQ(nodes.GetItem(i)->GetImageIndex(), kNodeNotLoadedImage);
  // The record lets go of its sections, while the loaded list still holds the 40 objects unharmed.
  EXPECT_EQ(nodes.FindByName(QStringLiteral("North"))->GetSectionCount(), 0);
  ASSERT_EQ(loaded.Count(), 40);
  EXPECT_EQ(loaded.GetItem(39)->GetTitle(), "S40");
}

// The copy job's networks: loaded wins over tagged, the selection only
// when it is a network.
TEST_F(NetworkNodeInfo, CopyJobNetworksAreTheLoadedTheTaggedOrTheSelectedNetwork) {
  const TNetworkLists& lists = Lists();
  // Bronx is the second child of the root and East its first child.
  QTreeWidgetItem* east = root->child(1)->child(0);
  navigator::TNavigatorForm::SetStateIndex(south, navigator::kTaggedImage);
  navigator::TNavigatorForm::SetStateIndex(east, navigator::kTaggedImage);
  core::SetNodeImage(north, kNodeLoadedImage);
  // With the last flag false the loaded North is passed over and the tagged networks are taken;
  // with it true the loaded one is the result.
  EXPECT_EQ(CopyJobNetworkIds(tree, lists, true, false), (QStringList{"N02", "N03"}));
  EXPECT_EQ(CopyJobNetworkIds(tree, lists, true, true), QStringList{"N01"});
  tree.setCurrentItem(south);
  // With both flags false the tags and the loaded image still set on the tree play no part.
  EXPECT_EQ(CopyJobNetworkIds(tree, lists, false, false), QStringList{"N02"});
  // Manhattan is a borough, so there is no network to copy.
  tree.setCurrentItem(root->child(0));
  EXPECT_EQ(CopyJobNetworkIds(tree, lists, false, false), QStringList{});
}

}  // namespace
}  // namespace velcor::network
