/*
 * Checks how nodes get their equation positions: the neighbour lists, the two orderings, the
 * column heights and diagonal addresses, and the refusals. The lists are built first, since the
 * orderings are given them, and the addresses are set after each ordering because they add up its
 * column heights. Expected values are small cases worked by hand or, for larger meshes, a slow and
 * simple sweep that serves as the reference. The last two tests compare the text written to the
 * run log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engines/pelvora/node_numbering.h"
#include "engines/pelvora/solver_stop.h"
#include "engines/pelvora/tests/solver_folder.h"
#include "engines/pelvora/tests/test_mesh.h"

using namespace engines::pelvora;
using pelvora_test::Rectangle;
using pelvora_test::UnitTriangle;

namespace {

// The solver's arrays count from 1, so slot 0 is dropped; the array must hold at least count + 1
// slots.
std::vector<int> From1(const std::vector<int>& values, int count) {
  return std::vector<int>(values.begin() + 1, values.begin() + 1 + count);
}

// The neighbour lists as a sweep over all elements for each node gives them.
std::vector<int> ListsBySweep(const FeModel& model) {
  std::vector<int> lists;
  for (int i = 1; i <= model.NN; ++i) {
    std::vector<int> mine;
    auto add = [&](int m) {
      // Keeping the first meeting and skipping repeats fixes the order of the list as well as its
      // members.
      if (std::find(mine.begin(), mine.end(), m) == mine.end()) mine.push_back(m);
    };
    for (int e = 1; e <= model.NL; ++e) {
      auto [a, b, c] = model.corners[static_cast<size_t>(e)];
      // The three tests are independent on purpose: in an element 6, 6, 2 node 6 matches twice and
      // ends up listed as its own neighbour.
      if (i == a) add(b), add(c);
      if (i == b) add(a), add(c);
      if (i == c) add(a), add(b);
    }
    lists.insert(lists.end(), mine.begin(), mine.end());
  }
  return lists;
}

FeNumbering Connected(const FeModel& model) {
  FeNumbering numbering;
  BUILD_CONNECTION_ARRAY(model, numbering);
  return numbering;
}

}  // namespace

TEST(NodeNumbering, OneTriangleByReverseBreadthFirstAndByUserOrder) {
  const FeModel model = UnitTriangle().ToModel();
  FeNumbering numbering = Connected(model);
  EXPECT_EQ(From1(numbering.connections, 6), (std::vector<int>{2, 3, 1, 3, 1, 2}));
  // Each value is the last slot of a node's list, so node 2 owns slots 3 and 4.
  EXPECT_EQ(From1(numbering.connectionEnd, 3), (std::vector<int>{2, 4, 6}));

  REORDER_NODES(model, numbering);
  SET_DIAGONAL_ADDRESSES(model.NN, numbering);
  // Position 1 holds user node 2. Swapping 1 and 2 is its own inverse, so both arrays read the
  // same here.
  EXPECT_EQ(From1(numbering.userAtPosition, 3), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(From1(numbering.positionOfUser, 3), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(From1(numbering.columnHeight, 3), (std::vector<int>{1, 2, 3}));
  // Each address is the one before plus its column height: 1 + 1 = 2, 2 + 2 = 4, 4 + 3 = 7. The
  // last one closes column 3.
  EXPECT_EQ(From1(numbering.MAXA, 4), (std::vector<int>{1, 2, 4, 7}));
  EXPECT_EQ(numbering.bandWidth, 3);

  // The same object is numbered again, so the user order must replace all that the first ordering
  // left.
  KEEP_USER_NODE_ORDER(model, numbering);
  SET_DIAGONAL_ADDRESSES(model.NN, numbering);
  EXPECT_EQ(From1(numbering.userAtPosition, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(From1(numbering.columnHeight, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(From1(numbering.MAXA, 4), (std::vector<int>{1, 2, 4, 7}));
  EXPECT_EQ(numbering.bandWidth, 3);
}

TEST(NodeNumbering, ListsMatchASweepOverAllElementsPerNodeAndTheProfileHoldsEveryConnection) {
  for (auto mesh : {Rectangle(4, 3, 1.0, 1.0, 1.0), Rectangle(1, 5, 1.0, 2.0, 1.0)}) {
    // Elements out of node order, as a mesher writes them region by region.
    std::reverse(mesh.elements.begin(), mesh.elements.end());
    std::rotate(mesh.elements.begin(), mesh.elements.begin() + 3, mesh.elements.end());
    mesh.elements.push_back({{6, 6, 2}, 1.0});  // a corner named twice
    const FeModel model = mesh.ToModel();
    FeNumbering numbering = Connected(model);
    const std::vector<int> expected = ListsBySweep(model);
    EXPECT_EQ(From1(numbering.connections, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(numbering.connectionEnd[static_cast<size_t>(model.NN)], static_cast<int>(expected.size()));

    // Both accepted options run on the same lists, one after the other.
    for (int option : {0, 2}) {
      NumberNodes(option, model, numbering);
      SET_DIAGONAL_ADDRESSES(model.NN, numbering);
      std::vector<int> users = From1(numbering.userAtPosition, model.NN);
      std::sort(users.begin(), users.end());
      for (int k = 1; k <= model.NN; ++k) {
        // Sorted, the positions' users must read 1 to NN: no node lost and none placed twice.
        ASSERT_EQ(users[static_cast<size_t>(k - 1)], k) << "option " << option;
        EXPECT_EQ(numbering.userAtPosition[static_cast<size_t>(numbering.positionOfUser[static_cast<size_t>(k)])], k);
      }
      for (int e = 1; e <= model.NL; ++e)
        for (int a : model.corners[static_cast<size_t>(e)])
          for (int b : model.corners[static_cast<size_t>(e)]) {
            const int pa = numbering.positionOfUser[static_cast<size_t>(a)];
            const int pb = numbering.positionOfUser[static_cast<size_t>(b)];
            // The loops meet each pair in both orders, so looking at one of them is enough.
            if (pa <= pb) {
              // A height counts the diagonal: height 3 at position 5 reaches rows 3 to 5, a
              // distance of at most 2. A connection beyond it would have no place in the profile.
              EXPECT_LT(pb - pa, numbering.columnHeight[static_cast<size_t>(pb)]) << "option " << option;
            }
          }
    }
  }
}

TEST(NodeNumbering, ReverseBreadthFirstNarrowsTheProfileOfAStripNumberedAcross) {
  // Two rows of nine nodes, numbered row after row: in user order a node
  // reaches back a whole row; the sweep walks along the strip.
  const FeModel model = Rectangle(8, 1, 8.0, 1.0, 1.0).ToModel();
  FeNumbering numbering = Connected(model);
  KEEP_USER_NODE_ORDER(model, numbering);
  SET_DIAGONAL_ADDRESSES(model.NN, numbering);
  // Addresses start at 1, so the closing address less 1 is the number of entries in the profile.
  const int userProfile = numbering.MAXA[static_cast<size_t>(model.NN) + 1] - 1;
  // The farthest link joins a node to the one ten numbers on, such as 1 and 11; with the diagonal
  // that makes 11.
  EXPECT_EQ(numbering.bandWidth, 11);
  REORDER_NODES(model, numbering);
  SET_DIAGONAL_ADDRESSES(model.NN, numbering);
  EXPECT_LE(numbering.bandWidth, 4);
  EXPECT_LT(numbering.MAXA[static_cast<size_t>(model.NN) + 1] - 1, userProfile / 2);
}

TEST(NodeNumbering, AMeshInPiecesIsRefused) {
  pelvora_test::TestMesh mesh = UnitTriangle();
  mesh.nodes.push_back({5, 5});
  mesh.nodes.push_back({6, 5});
  mesh.nodes.push_back({5, 6});
  // The second triangle shares no node with the first, so a sweep along connections from either
  // one cannot reach the other.
  mesh.elements.push_back({{4, 5, 6}, 1.0});
  mesh.edges = 6;
  const FeModel model = mesh.ToModel();
  // Building the lists must succeed here; the refusal is expected from the ordering.
  FeNumbering numbering = Connected(model);
  EXPECT_THROW(REORDER_NODES(model, numbering), UnusableModel);
}

TEST(NodeNumbering, UnknownNumberingOptionIsRefused) {
  const FeModel model = UnitTriangle().ToModel();
  FeNumbering numbering = Connected(model);
  // Options 0 and 2 are the ones the tests above accept.
  EXPECT_THROW(NumberNodes(1, model, numbering), UnusableModel);
}

using ConnectionArray = SolverFolderTest;

TEST_F(ConnectionArray, TooSmallStopsWithTheSizeMessage) {
  pelvora_test::TestMesh mesh = UnitTriangle();
  // The log is expected to name 4, the first entry that does not fit, and to be written before the
  // stop is thrown.
  mesh.edges = 1;  // room for 3 of the 6 entries
  FeNumbering numbering;
  EXPECT_THROW(BUILD_CONNECTION_ARRAY(mesh.ToModel(), numbering), SolverStop);
  EXPECT_EQ(RunLog(),
            "1          ERROR-SIZE OF MATRIX, ISP=      4\r\n"
            "          EXCEEDS DIMENSION OF MATRIX, NGDX=      3\r\n");
}

TEST_F(ConnectionArray, NumberingTableListsEachPositionWithItsNeighbours) {
  const FeModel model = UnitTriangle().ToModel();
  FeNumbering numbering = Connected(model);
  // The table is printed without setting diagonal addresses first.
  REORDER_NODES(model, numbering);
  WRITE_REORDERING_TABLE(model, numbering);
  const std::string log = RunLog();
  EXPECT_NE(log.find("          THE MAXIMUM COLUMN BAND WIDTH OF CONDUCTANCE MATRIX =   3\r\n"), std::string::npos);
  // The first line shows position 1 holding user node 2, and ends with that node's neighbours 1
  // and 3 as user numbers, not positions.
  EXPECT_NE(log.find(" BUSES CONNECTED TO THE NODE)\r\n\r\n\r\n"
                     "             1     2     1     2        1   3\r\n"
                     "             2     1     2     2        2   3\r\n"
                     "             3     3     3     2        1   2\r\n"),
            std::string::npos)
      << log;
}
