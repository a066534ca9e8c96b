// The optimiser's model built in memory: fields, duct-bank geometry, tokens,
// token groups, the bonding-flag check and the command line.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <set>

#include "testing/temp_folder.h"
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

// The current folder made a fresh one for the test's life: the optimiser
// writes its log ("Rovalin.err") in the current folder.
class InTempFolder {
 public:
  InTempFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.Path()); }
  ~InTempFolder() { std::filesystem::current_path(previous_); }
  std::string Log() const {
    return std::filesystem::exists(folder_ / "Rovalin.err") ? folder_.Read("Rovalin.err") : std::string();
  }

 private:
  velcor::testing::TempFolder folder_{"rovalin-model"};
  std::filesystem::path previous_;
};

// An optimiser over the bank above with the given cable records
// ("circuit,phase,type,x,y") and types (IY(4), IY(13), IY(23)), in a folder of its own.
struct Model {
  InTempFolder folder;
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
    // The refusal is logged in the test's own folder.
    EXPECT_EQ(model.folder.Log(), c.ok ? "" : "ERROR: IY(13,1)=2 (or 3) does not match type of circuit 1\r\n");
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

// Every placement of the sets tried as the enumeration was first written: each
// set's ducts among all free ducts, lexicographic, its tokens matched to them
// by trying every assignment in token and duct order; mirror images found by
// the keys kept; flat two-point-bonded circuits in their six phase orders.
// The configurations as cable ducts and type values, one list each, and the
// matchable placements (mirror images and orders aside).
struct Reference {
  std::vector<std::vector<int>> configurations;
  long long placements = 0;
};

class ReferenceWalk {
 public:
  explicit ReferenceWalk(COptimizer& optimizer) : o_(optimizer) {
    for (const CPoint& centre : o_.ductbank.centres) owner_.push_back(CDuctbank::IsUsable(centre) ? -1 : -2);
    sets_.assign(o_.tokenSets.size(), {});
  }
  Reference Run() {
    Walk(0);
    return result_;
  }

 private:
  bool Accepts(const CToken& token, int duct) const {
    const CIntVector& allowed = o_.cables[static_cast<std::size_t>(token.firstCable)].allowedDucts;
    return allowed.IsEmpty() || std::find(allowed.begin(), allowed.end(), duct) != allowed.end();
  }
  bool Assign(CTokenSet& set, const std::vector<int>& ducts, std::size_t k) {
    if (k == set.tokens.size()) return true;
    CToken& token = set.tokens[k];
    if (token.IsDependent()) return Assign(set, ducts, k + 1);
    for (int duct : ducts) {
      bool taken = false;
      for (std::size_t j = 0; j < k; ++j)
        if (!set.tokens[j].IsDependent() && set.tokens[j].duct == duct) taken = true;
      if (taken || !Accepts(token, duct)) continue;
      token.duct = duct;
      if (Assign(set, ducts, k + 1)) return true;
    }
    token.duct = -1;
    return false;
  }
  void Subsets(std::size_t level, std::size_t from, std::vector<int>& chosen) {
    CTokenSet& set = o_.tokenSets[level];
    if (static_cast<int>(chosen.size()) == set.ductCount) {
      for (CToken& token : set.tokens) token.duct = -1;
      if (!Assign(set, chosen, 0)) return;
      sets_[level] = chosen;
      for (int d : chosen) owner_[static_cast<std::size_t>(d)] = static_cast<int>(level);
      Walk(level + 1);
      for (int d : chosen) owner_[static_cast<std::size_t>(d)] = -1;
      return;
    }
    for (std::size_t d = from; d < owner_.size(); ++d) {
      if (owner_[d] != -1) continue;
      chosen.push_back(static_cast<int>(d));
      Subsets(level, d + 1, chosen);
      chosen.pop_back();
    }
  }
  void Walk(std::size_t level) {
    if (level < sets_.size()) {
      std::vector<int> chosen;
      Subsets(level, 0, chosen);
      return;
    }
    ++result_.placements;
    std::vector<int> ducts(o_.cables.size());
    for (const CTokenSet& set : o_.tokenSets)
      for (const CToken& token : set.tokens)
        for (int cable : {token.firstCable, token.secondCable, token.thirdCable})
          if (cable >= 0) ducts[static_cast<std::size_t>(cable)] = token.IsDependent() ? token.master->duct : token.duct;
    std::vector<int> key, mirror;
    for (const std::vector<int>& set : sets_) {
      key.insert(key.end(), set.begin(), set.end());
      std::vector<int> image;
      for (int d : set) image.push_back(o_.ductbank.MirrorDuct(d));
      std::sort(image.begin(), image.end());
      mirror.insert(mirror.end(), image.begin(), image.end());
    }
    if (o_.eliminateDuplicates && keys_.count(key)) return;
    keys_.insert(mirror);
    for (int c = 0; c < static_cast<int>(ducts.size()); ++c) o_.cableDucts[c] = ducts[static_cast<std::size_t>(c)];
    std::vector<int> values;
    for (int t = 0; t < o_.cableTypes.GetSize(); ++t) values.push_back(o_.GetPlacementValue(o_.cableTypes[t]));
    std::vector<std::size_t> flat;
    if (o_.twoPointBonded && !o_.phasesNotDistinguishable)
      for (const CCircuit& circuit : o_.circuits)
        if (circuit.IsSingleThreePhaseSet() && values[static_cast<std::size_t>(circuit.GetCableType(o_.cables))] == 2)
          flat.push_back(static_cast<std::size_t>(circuit.firstCable));
    Expand(ducts, values, flat, 0);
  }
  // Each circuit's six orders from its ducts as the orders before left them.
  void Expand(std::vector<int>& ducts, const std::vector<int>& values, const std::vector<std::size_t>& flat,
              std::size_t k) {
    if (k == flat.size()) {
      std::vector<int> configuration = ducts;
      configuration.insert(configuration.end(), values.begin(), values.end());
      result_.configurations.push_back(configuration);
      return;
    }
    const std::size_t f = flat[k];
    const int s0 = ducts[f], s1 = ducts[f + 1], s2 = ducts[f + 2];
    for (const auto& p : std::vector<std::array<int, 3>>{
             {s0, s1, s2}, {s0, s2, s1}, {s1, s0, s2}, {s2, s0, s1}, {s1, s2, s0}, {s2, s1, s0}}) {
      ducts[f] = p[0], ducts[f + 1] = p[1], ducts[f + 2] = p[2];
      Expand(ducts, values, flat, k + 1);
    }
  }

  COptimizer& o_;
  std::vector<int> owner_;  // -1 free, -2 never usable, else the level
  std::vector<std::vector<int>> sets_;
  std::set<std::vector<int>> keys_;
  Reference result_;
};

std::vector<std::vector<int>> Listed(const COptimizer& optimizer) {
  std::vector<std::vector<int>> listed;
  const CConfigurationList& list = optimizer.configurations;
  for (long long i = 0; i < list.GetCount(); ++i) {
    std::vector<int> configuration;
    for (int c = 0; c < list.CableCount(); ++c) configuration.push_back(list.CableDuct(i, c));
    for (int t = 0; t < list.TypeCount(); ++t) configuration.push_back(list.TypeValue(i, t));
    listed.push_back(configuration);
  }
  return listed;
}

// A random small bank (some ducts at the surface), circuits of one, two, three
// or six cables, a cable now and then in the duct of the one before it, lists
// narrow and wide, loading equal or not, bonding that the placement sets or not.
std::vector<std::string> RandomCase(std::mt19937& random, Model*& made, std::vector<std::unique_ptr<Model>>& keep) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int rows = pick(1, 3), columns = pick(1, 3);
  CDuctbank bank;
  bank.rows = rows;
  bank.columns = columns;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) bank.centres.push_back({0.3 * c, pick(0, 9) == 0 ? 0.0 : 1.0 + 0.3 * r});
  std::vector<std::string> cables;
  const int circuits = pick(1, 3);
  int duct = 0;
  const auto place = [&](int circuit, const char* phase, int type) {
    if (!(pick(0, 6) == 0 && duct > 0)) ++duct;  // now and then in the duct of the cable before
    const int d = (duct - 1) % (rows * columns);
    cables.push_back(std::to_string(circuit) + "," + phase + "," + std::to_string(type) + "," +
                     std::to_string(0.3 * (d % columns)) + "," + std::to_string(1.0 + 0.3 * (d / columns)));
  };
  for (int circuit = 1; circuit <= circuits; ++circuit) {
    const int type = pick(1, 2);
    switch (pick(0, 3)) {
      case 0: place(circuit, "A", type); break;
      case 1: place(circuit, "A", type), place(circuit, "A", type); break;
      case 2: place(circuit, "A", type), place(circuit, "B", type), place(circuit, "C", type); break;
      default:
        for (const char* phase : {"A", "B", "C", "A", "B", "C"}) place(circuit, phase, type);
    }
  }
  // Type 1 plain, type 2 bonded at both ends (its code set by the placement) or plain.
  const std::array<int, 3> second = pick(0, 1) ? std::array<int, 3>{1, 1, 0} : std::array<int, 3>{3, 0, 0};
  keep.push_back(std::make_unique<Model>(cables, std::vector<std::array<int, 3>>{{3, 0, 0}, second}, pick(1, 2)));
  made = keep.back().get();
  made->optimizer.ductbank = bank;
  made->optimizer.ComputeDuctOffsets();
  for (CCable& cable : made->optimizer.cables) {
    if (pick(0, 1)) continue;
    for (int d = 0; d < rows * columns; ++d)
      if (pick(0, 2) == 0) cable.allowedDucts.Add(d);
  }
  return cables;
}

// The walk through only the matchable placements lists the same
// configurations in the same order as trying every placement did, on some
// hundreds of small banks, and the count says how many placements there are.
TEST(Enumeration, SameConfigurationsInTheSameOrderAsTryingEveryPlacement) {
  std::mt19937 random(225);
  int compared = 0, empty = 0;
  for (int i = 0; i < 600; ++i) {
    Model* model = nullptr;
    std::vector<std::unique_ptr<Model>> keep;
    const std::vector<std::string> cables = RandomCase(random, model, keep);
    COptimizer& optimizer = model->optimizer;
    optimizer.eliminateDuplicates = i % 3 != 0;
    if (!optimizer.BuildTokens() || !optimizer.BuildTokenSets()) continue;
    SCOPED_TRACE(::testing::Message() << "case " << i << ", first cable " << cables.front());
    int needed = 0;
    for (const CTokenSet& set : optimizer.tokenSets) needed += set.ductCount;
    if (needed > optimizer.ductbank.CountUsableDucts()) continue;
    ReferenceWalk reference(optimizer);
    const Reference expected = reference.Run();
    const bool admitted = optimizer.CheckPlacementCount();
    EXPECT_EQ(optimizer.noPlacement, expected.placements == 0);
    if (!admitted) {
      // None fits, or more than a run rates.
      if (optimizer.noPlacement) {
        EXPECT_EQ(expected.placements, 0);
        ++empty;
      } else {
        EXPECT_GT(optimizer.FewestConfigurations(static_cast<double>(expected.placements)),
                  static_cast<double>(optimizer.mostConfigurations));
      }
      continue;
    }
    if (optimizer.placementCount >= 0.0) {
      EXPECT_EQ(optimizer.placementCount, static_cast<double>(expected.placements));
    }
    if (!optimizer.EnumerateConfigurations()) {
      // Phase orders past the most a run rates: the walk stops there.
      EXPECT_TRUE(optimizer.tooManyConfigurations);
      EXPECT_GT(static_cast<long long>(expected.configurations.size()), optimizer.mostConfigurations);
      continue;
    }
    EXPECT_EQ(Listed(optimizer), expected.configurations);
    ++compared;
  }
  // The cases reach both outcomes.
  EXPECT_GT(compared, 200);
  EXPECT_GT(empty, 10);
}

// Placements counted from the allowed ducts, and none where no placement fits.
TEST(PlacementCount, CountedFromTheAllowedDucts) {
  const std::vector<std::string> twoCircuits = {"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0",
                                                "2,A,1,-0.2,1.3", "2,A,1,0.0,1.3"};
  const struct {
    const char* name;
    int loadingMode;
    std::vector<std::vector<int>> allowed;  // per cable, empty: every duct
    double count;  // 0: none fits
  } cases[] = {
      {"every duct", 2, {}, 20.0 * 3.0},
      {"one cable pinned, one in two ducts", 2, {{0}, {0, 1}}, 4.0 * 3.0},
      {"top row for one circuit, bottom for the other", 2, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {3, 4, 5}},
       3.0},
      {"three equal cables in two ducts", 1, {{0, 1}, {0, 1}, {0, 1}}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model model(twoCircuits, {{3, 0, 0}}, c.loadingMode);
    COptimizer& optimizer = model.optimizer;
    for (std::size_t i = 0; i < c.allowed.size(); ++i)
      for (int duct : c.allowed[i]) optimizer.cables[i].allowedDucts.Add(duct);
    ASSERT_TRUE(optimizer.BuildTokens());
    ASSERT_TRUE(optimizer.BuildTokenSets());
    EXPECT_EQ(optimizer.CheckPlacementCount(), c.count > 0.0);
    EXPECT_EQ(optimizer.noPlacement, c.count == 0.0);
    if (c.count > 0.0) {
      EXPECT_EQ(optimizer.placementCount, c.count);
    }
    EXPECT_EQ(model.folder.Log(),
              c.count > 0.0 ? "" : "No placement of the cables fits their allowed ducts: allow more ducts to the cables.\r\n");
  }
}

// Counts past what a double holds exactly are told by their size; infinity never.
TEST(PlacementCount, CountsAndTimesAsTheLogWritesThem) {
  EXPECT_EQ(CountText(20247500.0), "20 247 500");
  EXPECT_EQ(CountText(999.0), "999");
  EXPECT_EQ(CountText(2.54e17), "about 2.5 x 10^17");
  EXPECT_EQ(CountText(2.59e17, true), "2.5 x 10^17");
  EXPECT_EQ(CountText(1e264), "about 1.0 x 10^264");
  EXPECT_EQ(CountText(HUGE_VAL), "more than 10^300");
  EXPECT_EQ(DurationText(65.0), "about 1 minute");
  EXPECT_EQ(DurationText(3 * 3600.0 + 100.0), "about 3 hours");
  EXPECT_EQ(DurationText(5 * 86400.0), "about 5 days");
  EXPECT_EQ(DurationText(802781.6 * 365.25 * 86400.0, true), "at least 802 781 years");
  EXPECT_EQ(DurationText(1e20), "more than a million years");
}

}  // namespace
}  // namespace rovalin
