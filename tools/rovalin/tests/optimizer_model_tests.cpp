// The optimiser's model built in memory: fields, duct-bank geometry, tokens,
// token groups, the bonding-flag check and the command line.

#include <gtest/gtest.h>

#include <array>

#include "tools/rovalin/fields.h"
#include "tools/rovalin/optimizer.h"

namespace rovalin {
namespace {

TEST(Fields, SplitAndScanAsTheDeckRecordsNeed) {
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"5", {"5"}},
      {", ,", {"", "", ""}},
      {" 1 , A ,3\r", {"1", "A", "3"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> fields;
    EXPECT_EQ(SplitFields(c.line, fields), static_cast<int>(c.fields.size())) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
  int n = 0;
  double x = 0;
  EXPECT_TRUE(ParseInt(" 12ab", n));
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(ParseInt("ab12", n));
  // Past the integer range: refused, never wrapped.
  EXPECT_TRUE(ParseInt("-2147483648", n));
  EXPECT_EQ(n, -2147483648);
  EXPECT_FALSE(ParseInt("2147483648", n));
  EXPECT_FALSE(ParseInt("-2147483649", n));
  EXPECT_FALSE(ParseInt("99999999999999999999", n));
  // Circuit and type numbers count from 1: none below is made 0-based.
  CCable cable;
  for (const char* record : {"2147483648,A,1,0.0,1.0", "-2147483648,A,1,0.0,1.0", "1,A,-2147483648,0.0,1.0"})
    EXPECT_FALSE(cable.Parse(record, 1)) << record;
  EXPECT_TRUE(ParseDouble("-0.25", x));
  EXPECT_DOUBLE_EQ(x, -0.25);
}

// A bank of 2 rows and 3 columns, 0.2 apart, rows at 1.0 and 1.3.
CDuctbank Bank() {
  CDuctbank bank;
  bank.rows = 2;
  bank.columns = 3;
  for (double y : {1.0, 1.3})
    for (double x : {-0.2, 0.0, 0.2}) bank.centres.push_back({x, y});
  return bank;
}

TEST(DuctbankGeometry, NearestAndUsableDucts) {
  CDuctbank bank = Bank();
  EXPECT_EQ(bank.NearestDuctIndex({-0.1, 1.0}), 0);  // half-way: the lower index
  EXPECT_EQ(bank.NearestDuctIndex({0.19, 1.29}), 5);
  EXPECT_EQ(bank.CountUsableDucts(), 6);
  bank.centres[2].y = 0.0;
  EXPECT_EQ(bank.CountUsableDucts(), 5);
  EXPECT_EQ(CDuctbank().NearestDuctIndex({0, 0}), -1);
}

TEST(DuctbankGeometry, ThreeColumnMirrorAndColumnLine) {
  CDuctbank bank;
  bank.rows = 3;
  bank.columns = 3;
  bank.centres.assign(9, CPoint{0.0, 1.0});
  EXPECT_EQ(bank.MirrorDuct(4), 4);
  EXPECT_EQ(bank.MirrorDuct(3), 5);
  EXPECT_EQ(bank.MirrorDuct(0), 2);
  EXPECT_TRUE(bank.InLine(0, 1, 2));
  EXPECT_TRUE(bank.InLine(0, 3, 6));
  EXPECT_FALSE(bank.InLine(0, 1, 4));
}

// An optimiser over the bank above with the given cable records
// ("circuit,phase,type,x,y") and types (IY(4), IY(13), IY(23)).
struct Model {
  COptimizer optimizer;

  Model(std::vector<std::string> cableLines, std::vector<std::array<int, 3>> types, int loadingMode = 2,
        int calcKind = 10) {
    optimizer.loadingMode = loadingMode;
    optimizer.calcKind = calcKind;
    for (const auto& t : types) {
      CCableType type;
      type.iy4 = t[0];
      type.iy13 = t[1];
      type.iy23 = t[2];
      type.adjustable = type.iy4 != 3 && type.iy13 <= 6;
      optimizer.cableTypes.SetAtGrow(optimizer.cableTypes.GetSize(), type);
    }
    for (const std::string& line : cableLines) {
      CCable cable;
      EXPECT_TRUE(cable.Parse(line, optimizer.cableTypes.GetSize())) << line;
      optimizer.cables.push_back(cable);
    }
    optimizer.ductbank = Bank();
    EXPECT_TRUE(optimizer.circuits.Build(optimizer.cables));
    EXPECT_TRUE(optimizer.circuits.SplitPhases(optimizer.cables));
    optimizer.ComputeDuctOffsets();
  }

  std::vector<std::string> Sets() const {
    std::vector<std::string> sets;
    for (const CTokenSet& set : optimizer.tokenSets) sets.push_back(set.Format());
    return sets;
  }
};

TEST(Tokens, EquallyLoadedTripletsAndSingles) {
  Model triplets({"1,A,1,-0.2,1.0", "1,B,1,-0.2,1.0", "1,C,1,-0.2,1.0", "2,A,1,0.2,1.3", "2,B,1,0.2,1.3",
                  "2,C,1,0.2,1.3"},
                 {{3, 0, 111}}, 1);
  ASSERT_TRUE(triplets.optimizer.BuildTokens());
  EXPECT_EQ(triplets.Sets(), std::vector<std::string>{"[1-2-3], [4-5-6]"});
  EXPECT_EQ(triplets.optimizer.tokenSets[0].ductCount, 2);

  Model seven({"1,A,1,-0.2,1.0", "1,B,1,-0.2,1.0", "1,C,1,-0.2,1.0", "2,A,1,0.2,1.3", "2,B,1,0.2,1.3",
               "2,C,1,0.2,1.3", "3,A,1,0.0,1.3"},
              {{3, 0, 111}}, 1);
  EXPECT_FALSE(seven.optimizer.BuildTokens());

  // The first circuit holds four cables: one set per circuit instead.
  Model four({"1,A,1,-0.2,1.0", "1,A,1,0.0,1.0", "1,A,1,0.2,1.0", "1,A,1,-0.2,1.3", "2,A,1,0.2,1.3"}, {{1, 0, 0}}, 1);
  ASSERT_TRUE(four.optimizer.BuildTokens());
  EXPECT_EQ(four.Sets(), (std::vector<std::string>{"1, 2, 3, 4", "5"}));
}

TEST(Tokens, PerCircuitSetsAndGroupsOfASharedDuct) {
  Model one({"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0"}, {{1, 0, 0}});
  ASSERT_TRUE(one.optimizer.BuildTokens());
  EXPECT_EQ(one.Sets(), std::vector<std::string>{"1, 2, 3"});

  Model two({"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0", "1,A,1,-0.2,1.3", "1,B,1,0.0,1.3",
             "1,C,1,0.2,1.3"},
            {{1, 0, 0}});
  ASSERT_TRUE(two.optimizer.BuildTokens());
  EXPECT_EQ(two.Sets(), (std::vector<std::string>{"1, 4", "2, 5", "3, 6"}));

  // Cable 4 of the second circuit shares cable 1's duct: it follows token 1.
  Model shared({"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0", "2,A,1,-0.19,1.01", "2,B,1,0.0,1.3",
                "2,C,1,0.2,1.3"},
               {{1, 0, 0}});
  ASSERT_TRUE(shared.optimizer.BuildTokens());
  EXPECT_EQ(shared.Sets(), (std::vector<std::string>{"1, 2, 3", "<4>, 5, 6"}));
  ASSERT_EQ(shared.optimizer.tokenGroups.size(), 1u);
  EXPECT_EQ(shared.optimizer.tokenGroups[0].head, &shared.optimizer.tokenSets[0].tokens[0]);
  EXPECT_EQ(shared.optimizer.tokenSets[0].tokens[0].groupNumber, 0);
  EXPECT_EQ(shared.optimizer.tokenSets[1].ductCount, 2);
  // It keeps its offset from the duct centre wherever it goes.
  EXPECT_NEAR(shared.optimizer.cables[3].offset.x, 0.01, 1e-12);
  EXPECT_NEAR(shared.optimizer.cables[3].offset.y, 0.01, 1e-12);
}

TEST(Tokens, BondingFlagFollowsTheThreeCableCircuits) {
  const std::vector<std::string> trefoil = {"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0"};
  const struct {
    int iy13;
    std::vector<std::string> cables;
    bool ok;
    int iy13After;
    bool adjustable;
  } cases[] = {
      {3, trefoil, true, 4, true},
      {4, trefoil, true, 4, true},
      {3, {"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0", "1,A,1,-0.2,1.3", "1,B,1,0.0,1.3", "1,C,1,0.2,1.3"},
       true, 3, false},
      {3, {"1,A,1,-0.2,1.0", "1,A,1,0.0,1.0", "1,A,1,0.2,1.0", "1,A,1,-0.2,1.3"}, false, 3, true},
  };
  for (const auto& c : cases) {
    Model model(c.cables, {{1, c.iy13, 0}});
    ASSERT_TRUE(model.optimizer.BuildTokens());
    EXPECT_EQ(model.optimizer.BuildTokenSets(), c.ok);
    EXPECT_EQ(model.optimizer.cableTypes[0].iy13, c.iy13After);
    EXPECT_EQ(model.optimizer.cableTypes[0].adjustable, c.adjustable);
  }
}

TEST(Tokens, TargetFromTheCalculationKind) {
  const struct {
    int kind, circuit;
    bool ok;
    int selected;
    bool ascending;
  } cases[] = {{9, -1, true, -1, false}, {10, -1, true, -1, true}, {11, -1, true, -1, false},
               {12, 1, true, 0, true},   {13, 1, true, 0, false},  {12, 0, false, -1, false},
               {13, 2, false, -1, false}, {14, -1, false, -1, false}};
  for (const auto& c : cases) {
    Model model({"1,A,1,-0.2,1.0"}, {{3, 0, 0}}, 2, c.kind);
    model.optimizer.optimizedCircuit = c.circuit;
    ASSERT_TRUE(model.optimizer.BuildTokens());
    EXPECT_EQ(model.optimizer.BuildTokenSets(), c.ok) << c.kind;
    if (!c.ok) continue;
    EXPECT_EQ(model.optimizer.selectedCircuit, c.selected) << c.kind;
    EXPECT_EQ(model.optimizer.sortAscending, c.ascending) << c.kind;
  }
}

TEST(CommandLine, OptionsTakeTheirSecondLetterInAnyCase) {
  COptimizer optimizer;
  optimizer.ParseOptions(SplitCommandLine("-ax - d -t\t-U -x -k -s -q"));
  EXPECT_FALSE(optimizer.eliminateDuplicates);
  EXPECT_FALSE(optimizer.skipEngineRun);
  EXPECT_TRUE(optimizer.writeTokenSetReport);
  EXPECT_TRUE(optimizer.keepUnsorted);
  EXPECT_TRUE(optimizer.writeExtendedReport);
  EXPECT_FALSE(optimizer.phasesNotDistinguishable);

  // Words 32 and later are never read.
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += (i >= 32 ? "-n " : "w ");
  EXPECT_EQ(SplitCommandLine(forty).size(), 31u);
  COptimizer late;
  late.ParseOptions(SplitCommandLine(forty));
  EXPECT_FALSE(late.phasesNotDistinguishable);
}

}  // namespace
}  // namespace rovalin

namespace rovalin {
namespace {

// The placements counted from the allowed ducts are the ones the enumeration
// keeps (mirror images kept too), whether or not a set's tokens share a list.
TEST(PlacementCount, CountedAsTheEnumerationFindsThem) {
  const std::vector<std::string> twoCircuits = {"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0",
                                                "2,A,1,-0.2,1.3", "2,A,1,0.0,1.3"};
  const struct {
    const char* name;
    int loadingMode;
    std::vector<std::vector<int>> allowed;  // per cable, empty: every duct
    double count;  // 0: as many as the enumeration keeps
  } cases[] = {
      {"every duct", 2, {}, 20.0 * 3.0},
      {"one cable pinned, one in two ducts", 2, {{0}, {0, 1}}, 4.0 * 3.0},
      {"three equal cables in two ducts", 1, {{0, 1}, {0, 1}, {0, 1}}, 0.0},
      {"lists crossing the sets", 2, {{3, 4}, {3, 4}, {}, {0, 1, 2}, {0, 5}}, 0.0},
      {"top row for one circuit, bottom for the other", 2, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {3, 4, 5}},
       3.0},
      {"mixed lists", 2, {{0, 3}, {1, 3, 4}, {}, {2, 5}}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model model(twoCircuits, {{3, 0, 0}}, c.loadingMode);
    COptimizer& optimizer = model.optimizer;
    for (std::size_t i = 0; i < c.allowed.size(); ++i)
      for (int duct : c.allowed[i]) optimizer.cables[i].allowedDucts.Add(duct);
    optimizer.eliminateDuplicates = false;
    ASSERT_TRUE(optimizer.BuildTokens());
    ASSERT_TRUE(optimizer.BuildTokenSets());
    ASSERT_TRUE(optimizer.CheckPlacementCount());
    ASSERT_TRUE(optimizer.EnumerateConfigurations());
    EXPECT_EQ(optimizer.placementCount, static_cast<double>(optimizer.configurations.GetCount()));
    if (c.count > 0.0) {
      EXPECT_EQ(optimizer.placementCount, c.count);
    }
  }
}

}  // namespace
}  // namespace rovalin
