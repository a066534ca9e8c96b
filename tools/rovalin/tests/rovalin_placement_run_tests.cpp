// Runs of the built optimiser through its placements: the enumeration, the
// batch deck for the engine, the engine run (a stand-in engine beside the
// program) and the results it saves.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "platform/os/number_text.h"
#include "platform/os/process.h"
#include "tools/rovalin/tests/rovalin_decks.h"

namespace {

using namespace rovalin::testing;

// Two rows of two ducts: 0 and 1 at 1.0 m, 2 and 3 at 1.2 m.
const std::vector<std::string> kSquare = {"0.0,1.0,0.2,1.0", "0.0,1.2,0.2,1.2"};

Deck TwoCablesInASquare() {
  Deck deck;
  deck.d1 = {Control(10, 1), kPlainType};
  deck.d2 = {"1,A,1,0.0,1.0,500.0", "1,A,1,0.2,1.0,500.0"};
  deck.opt = kSquare;
  return deck;
}

TEST(RovalinPlacements, EveryPlacementOnceWithoutItsMirrorImage) {
  const ProgramResult kept = RunRovalin(TwoCablesInASquare(), {"-k", "-d"});
  EXPECT_EQ(kept.exitStatus, 0);
  EXPECT_EQ(ResultLines(kept), (std::vector<std::string>{"0.00, 1,1, 1,2, 0", "0.00, 1,1, 2,1, 0",
                                                         "0.00, 1,1, 2,2, 0", "0.00, 2,1, 2,2, 0"}));
  // -A keeps the mirror images too.
  const ProgramResult all = RunRovalin(TwoCablesInASquare(), {"-k", "-d", "-a"});
  EXPECT_EQ(ResultLines(all),
            (std::vector<std::string>{"0.00, 1,1, 1,2, 0", "0.00, 1,1, 2,1, 0", "0.00, 1,1, 2,2, 0",
                                      "0.00, 1,2, 2,1, 0", "0.00, 1,2, 2,2, 0", "0.00, 2,1, 2,2, 0"}));
  // The engine input was written and the main program's deck is back as it was.
  EXPECT_EQ(kept.File("D2PCOPT.DAT"), "4\r\n0\r\n0\r\n0\r\n0\r\n");
  EXPECT_EQ(kept.File("D2PC.TXT"), TwoCablesInASquare().Files()["D2PC.TXT"]);
  EXPECT_FALSE(kept.HasFile("D2PC_$OLD$.TXT"));
}

// A square bank of n x n ducts 0.2 m apart from 1.0 m down, the circuit of
// three single cables in the first three ducts of its top row; every duct allowed.
Deck SquareBank(int n) {
  Deck deck;
  deck.opt.clear();
  for (int row = 0; row < n; ++row) {
    std::string line;
    for (int column = 0; column < n; ++column) {
      if (column) line += ',';
      line += platform::os::FixedText(0.2 * column, 1) + ',' + platform::os::FixedText(1.0 + 0.2 * row, 1);
    }
    deck.opt.push_back(line);
  }
  deck.d2 = {"1,A,1,0.0,1.0,500.0", "1,B,1,0.2,1.0,500.0", "1,C,1,0.4,1.0,500.0"};
  return deck;
}

// The end of a refusal: the most a run rates of three cables (what the engine
// rates in about four minutes), and the advice.
constexpr const char* kRunBound =
    "the optimizer rates at most 3 000 000 configurations of these 3 cables, some 4 minutes of the engine. Allow "
    "fewer ducts to the cables or use a smaller bank.\r\n"
    "Too many cable configurations to rate. Program aborted.\r\n";

std::string Log(const ProgramResult& run) { return run.HasFile("Rovalin.err") ? run.File("Rovalin.err") : ""; }

// A refused run leaves the main program's deck as it was and nothing built.
void ExpectRefused(const ProgramResult& run, const Deck& deck, const std::string& counted) {
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(Log(run), counted + "; " + kRunBound);
  EXPECT_EQ(run.File("D2PC.TXT"), deck.Files()["D2PC.TXT"]);
  EXPECT_FALSE(run.HasFile("D2PCOPT.DAT"));
  EXPECT_FALSE(run.HasFile("ROVALIN.DAT"));
}

// The designer offers banks up to 45 x 45: 25 x 25 aborted on memory after a
// minute (std::bad_alloc, an empty Rovalin.err) and 20 x 20 wrote a deck of
// 557 MB that the engine refused. They are counted before any placement is
// built and refused with the count and the engine's time where it would take
// more than a run rates (15 x 15, 936 600 configurations, is rated in batches).
TEST(RovalinPlacements, BanksTooLargeToRateInReasonableTimeAreRefusedWithTheirCountAndTime) {
  const struct {
    int n;
    const char* counted;
  } cases[] = {
      {20,
       "The duct bank gives 10 586 800 placements of the cables (at least 5 293 400 configurations to rate), which "
       "would take the engine about 7 minutes"},
      {45,
       "The duct bank gives 1 381 911 300 placements of the cables (at least 690 955 650 configurations to rate), "
       "which would take the engine about 16 hours"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const Deck deck = SquareBank(c.n);
    ExpectRefused(RunRovalin(deck), deck, c.counted);
  }
  // Eighty single-cable circuits: the count past any integer is told by its size (it read "inf").
  Deck eighty = SquareBank(45);
  eighty.d2.clear();
  for (int circuit = 1; circuit <= 80; ++circuit)
    eighty.d2.push_back(std::to_string(circuit) + ",A,1," + platform::os::FixedText(0.2 * ((circuit - 1) % 45), 1) +
                        "," + platform::os::FixedText(1.0 + 0.2 * ((circuit - 1) / 45), 1) + ",500.0");
  const ProgramResult run = RunRovalin(eighty);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(Log(run),
            "The duct bank gives about 6.7 x 10^263 placements of the cables (at least 3.3 x 10^263 configurations "
            "to rate), which would take the engine more than a million years; the optimizer rates at most 282 352 "
            "configurations of these 80 cables, some 19 minutes of the engine. Allow fewer ducts to the cables or use "
            "a smaller bank.\r\nToo many cable configurations to rate. Program aborted.\r\n");
  // Forty circuits of three: past what a double holds, said once ("at least more than 10^300").
  Deck forty = SquareBank(45);
  forty.d2.clear();
  for (int cable = 0; cable < 120; ++cable)
    forty.d2.push_back(std::to_string(cable / 3 + 1) + "," + std::string(1, "ABC"[cable % 3]) + ",1," +
                       platform::os::FixedText(0.2 * (cable % 45), 1) + "," +
                       platform::os::FixedText(1.0 + 0.2 * (cable / 45), 1) + ",500.0");
  const std::string log = Log(RunRovalin(forty));
  EXPECT_EQ(log.rfind("The duct bank gives more than 10^300 placements of the cables (more than 10^300 configurations "
                      "to rate), which would take the engine more than a million years; ", 0),
            0u)
      << log;
}

// Every cable of the 45 x 45 bank allowed the first ducts of the bank, row by row.
Deck SquareBankWithAllowedDucts(int allowed) {
  Deck deck = SquareBank(45);
  std::string list;
  for (int d = 0; d < allowed; ++d) list += (d ? "," : "") + std::to_string(d / 45 + 1) + "," + std::to_string(d % 45 + 1);
  deck.opt.push_back("");
  for (int cable = 1; cable <= 3; ++cable) deck.opt.push_back("cable " + std::to_string(cable) + "      " + list);
  return deck;
}

// With restricted ducts the whole bank was walked (about an hour at 45 x 45),
// or refused after 2.56 million configurations were built with the limit for a
// count. Only the allowed ducts are counted and walked; 200 allowed ducts,
// refused as past one run's files, are rated in batches.
TEST(RovalinPlacements, RestrictedBanksAreCountedFromTheirAllowedDucts) {
  // 60 ducts: the top row and 15 of the second. 34 220 placements; a mirror
  // image lies in the allowed ducts only for the 14 190 of the top row, 22 of
  // them their own, so 20 030 + (14 190 + 22) / 2 configurations stay.
  const ProgramResult sixty = RunRovalin(SquareBankWithAllowedDucts(60), {"-k", "-d"});
  EXPECT_EQ(sixty.exitStatus, 0) << Log(sixty);
  const std::vector<std::string> listed = ResultLines(sixty);
  ASSERT_EQ(listed.size(), 27136u);
  // The last ones in the second row, none past its 15th duct.
  EXPECT_EQ(listed.back(), "0.00, 2,13, 2,14, 2,15, 0");

  // 1 313 400 placements; mirror images fall outside the allowed ducts but for the top row's.
  const ProgramResult twoHundred = RunRovalin(SquareBankWithAllowedDucts(200), {"-k", "-d"});
  EXPECT_EQ(twoHundred.exitStatus, 0) << Log(twoHundred);
  EXPECT_EQ(ResultLines(twoHundred).size(), 835648u);

  const Deck allButOne = SquareBankWithAllowedDucts(45 * 45 - 1);
  ExpectRefused(RunRovalin(allButOne), allButOne,
                "The duct bank gives 1 379 864 024 placements of the cables (at least 689 932 012 configurations to "
                "rate), which would take the engine about 16 hours");
}

TEST(RovalinPlacements, AllowedDuctsAndDependentTokens) {
  Deck pinned = TwoCablesInASquare();
  pinned.opt.insert(pinned.opt.end(), {"", "cable 2      2,2"});
  EXPECT_EQ(ResultLines(RunRovalin(pinned, {"-k", "-d"})),
            (std::vector<std::string>{"0.00, 1,1, 2,2, 0", "0.00, 1,2, 2,2, 0", "0.00, 2,1, 2,2, 0"}));

  // Cable 2 shares cable 1's duct: it follows it, outside its own list too.
  Deck follower = pinned;
  follower.d2 = {"1,A,1,0.0,1.0,500.0", "1,A,1,0.01,1.0,500.0"};
  EXPECT_EQ(ResultLines(RunRovalin(follower, {"-k", "-d"})),
            (std::vector<std::string>{"0.00, 1,1, 1,1, 0", "0.00, 2,1, 2,1, 0"}));

  // Five ducts wanted, four usable (two ducts lie at the surface).
  Deck crowded;
  crowded.d1 = {Control(10, 1), kPlainType};
  crowded.d2 = {"1,A,1,-0.2,1.0", "1,A,1,0.0,1.0", "2,A,1,0.2,0.0", "2,A,1,-0.2,1.3", "2,A,1,0.0,1.3"};
  crowded.opt = {"-0.2,1.0,0.0,1.0,0.2,0.0", "-0.2,1.3,0.0,1.3,0.2,0.0"};
  const ProgramResult result = RunRovalin(crowded, {"-k", "-d"});
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.File("Rovalin.err"), "Error while creating cable configurations. Program aborted.\r\n");
  EXPECT_FALSE(result.HasFile("D2PC_$OLD$.TXT"));
}

// One circuit of three single-core cables whose bonding code 1 becomes 2.
Deck TwoPointBondedCircuit(const std::vector<std::string>& bank) {
  Deck deck;
  deck.d1 = {Control(10, 2), Type(1, 1, 0)};
  deck.d2 = {"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,0.2,1.0"};
  deck.opt = bank;
  return deck;
}

TEST(RovalinPlacements, FlatTwoPointBondedCircuitsTakeEveryPhaseOrder) {
  const std::vector<std::string> row = {"-0.2,1.0,0.0,1.0,0.2,1.0"};
  EXPECT_EQ(ResultLines(RunRovalin(TwoPointBondedCircuit(row), {"-k", "-d"})),
            (std::vector<std::string>{"0.00, 1,1, 1,2, 1,3, 2", "0.00, 1,1, 1,3, 1,2, 2", "0.00, 1,2, 1,1, 1,3, 2",
                                      "0.00, 1,3, 1,1, 1,2, 2", "0.00, 1,2, 1,3, 1,1, 2",
                                      "0.00, 1,3, 1,2, 1,1, 2"}));
  EXPECT_EQ(ResultLines(RunRovalin(TwoPointBondedCircuit(row), {"-k", "-d", "-n"})),
            std::vector<std::string>{"0.00, 1,1, 1,2, 1,3, 2"});
  // Three of four ducts of a square never lie in a line: the odd value, no orders.
  Deck square = TwoPointBondedCircuit({"-0.2,1.0,0.0,1.0", "-0.2,1.2,0.0,1.2"});
  square.d2[2] = "1,C,1,-0.2,1.2";
  EXPECT_EQ(ResultLines(RunRovalin(square, {"-k", "-d"})),
            (std::vector<std::string>{"0.00, 1,1, 1,2, 2,1, 1", "0.00, 1,1, 2,1, 2,2, 1"}));

  // Two such circuits in one row, each held to its three ducts: 6 x 6.
  Deck two = TwoPointBondedCircuit({"0.0,1.0,0.2,1.0,0.4,1.0,0.6,1.0,0.8,1.0,1.0,1.0"});
  two.d2 = {"1,A,1,0.0,1.0", "1,B,1,0.2,1.0", "1,C,1,0.4,1.0", "2,A,1,0.6,1.0", "2,B,1,0.8,1.0", "2,C,1,1.0,1.0"};
  two.opt.push_back("");
  for (int cable = 1; cable <= 6; ++cable)
    two.opt.push_back("cable " + std::to_string(cable) + (cable <= 3 ? "  1,1,1,2,1,3" : "  1,4,1,5,1,6"));
  const std::vector<std::string> lines = ResultLines(RunRovalin(two, {"-k", "-d"}));
  ASSERT_EQ(lines.size(), 36u);
  // The first circuit's order varies slowest.
  EXPECT_EQ(lines[0], "0.00, 1,1, 1,2, 1,3, 1,4, 1,5, 1,6, 2");
  EXPECT_EQ(lines[1], "0.00, 1,1, 1,2, 1,3, 1,4, 1,6, 1,5, 2");
  EXPECT_EQ(lines[6].substr(0, 22), "0.00, 1,1, 1,3, 1,2, 1");
}

// Circuit 1: one cable of type 1 kept out of duct 3; circuit 2: three
// cables of type 2 (bonding code 5). With -A, three placements.
Deck TwoCircuitsTwoTypes() {
  Deck deck;
  deck.d1 = {Control(10, 2), kPlainType, Type(3, 5, 0)};
  deck.d2 = {"1,A,1,0.0,1.0,500.0", "2,A,2,0.2,1.0,400.0", "2,B,2,0.0,1.2,400.0", "2,C,2,0.2,1.2,400.0"};
  deck.opt = {kSquare[0], kSquare[1], "", "cable 1      1,1,1,2,2,1"};
  return deck;
}

TEST(RovalinEngineRun, TheBatchDeckHoldsEveryConfiguration) {
  StandInEngineFolder engine;
  const ProgramResult result = engine.Run(TwoCircuitsTwoTypes(), {"-k", "-a"},
                                          {{"AMPRES.IN", "100.4,200.3,\r\n150.0,100.0,\r\n120.0,300.0,\r\n"}});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.File("D2PCOPT.DAT"), "3\r\n0, 5\r\n0, 5\r\n0, 5\r\n");
  EXPECT_EQ(result.File("D2PC.SEEN"),
            "1,A,1,0.000,1.000,500.0\r\n2,A,2,0.200,1.000,400.0\r\n2,B,2,0.000,1.200,400.0\r\n2,C,2,0.200,1.200,400.0\r\n"
            "1,A,1,0.200,1.000,500.0\r\n2,A,2,0.000,1.000,400.0\r\n2,B,2,0.000,1.200,400.0\r\n2,C,2,0.200,1.200,400.0\r\n"
            "1,A,1,0.000,1.200,500.0\r\n2,A,2,0.000,1.000,400.0\r\n2,B,2,0.200,1.000,400.0\r\n2,C,2,0.200,1.200,400.0\r\n");
  EXPECT_EQ(result.File("D2PC.TXT"), TwoCircuitsTwoTypes().Files()["D2PC.TXT"]);
  EXPECT_EQ(result.File("Rovalin.err"), "Program completed successfully.\r\n");

  // A cable 0.05 right of and 0.02 above its duct's centre keeps that offset,
  // and its extra fields, in the other duct.
  Deck offset;
  offset.d2 = {"1,A,1,0.05,0.98,500.0,1.0,0.8"};
  offset.opt = {"0.0,1.0,1.0,1.2"};
  EXPECT_EQ(engine.Run(offset, {"-k", "-a"}, {{"AMPRES.IN", "400.0,\r\n410.0,\r\n"}}).File("D2PC.SEEN"),
            "1,A,1,0.050,0.980,500.0,1.0,0.8\r\n1,A,1,1.050,1.180,500.0,1.0,0.8\r\n");
}

TEST(RovalinEngineRun, ResultsSortedAsTheCalculationKindSays) {
  StandInEngineFolder engine;
  // Blanks around the separators read the same.
  const std::string ampres = " 100.4 , 200.3 ,\r\n150.0,100.0,\r\n120.0,300.0,\r\n";
  const std::string first = "1,1, 1,2, 2,1, 2,2, 0, 5", second = "1,2, 1,1, 2,1, 2,2, 0, 5",
                    third = "2,1, 1,1, 1,2, 2,2, 0, 5";
  const struct {
    std::string control;
    std::vector<std::string> lines;
  } cases[] = {
      {Control(11, 2), {"420.00, " + third, "300.70, " + first, "250.00, " + second}},
      {Control(10, 2), {"250.00, " + second, "300.70, " + first, "420.00, " + third}},
      {Control(13, 2, 2), {"300.00, " + third, "200.30, " + first, "100.00, " + second}},
      {Control(12, 2, 2), {"100.00, " + second, "200.30, " + first, "300.00, " + third}},
  };
  for (const auto& c : cases) {
    Deck deck = TwoCircuitsTwoTypes();
    deck.d1[0] = c.control;
    const ProgramResult result = engine.Run(deck, {"-k", "-a"}, {{"AMPRES.IN", ampres}});
    EXPECT_EQ(ResultLines(result), c.lines) << c.control;
  }
  // -U keeps the order of the enumeration.
  const ProgramResult unsorted = engine.Run(TwoCircuitsTwoTypes(), {"-k", "-a", "-u"}, {{"AMPRES.IN", ampres}});
  EXPECT_EQ(ResultLines(unsorted),
            (std::vector<std::string>{"300.70, " + first, "250.00, " + second, "420.00, " + third}));
}

// Every configuration the engine rated is listed, one of 0.00 too, in its place
// by the calculation kind: the list leaves nothing out for the engineer.
TEST(RovalinEngineRun, EveryConfigurationIsListedWhateverItsRating) {
  StandInEngineFolder engine;
  const std::string ampres = "100.4,200.3,\r\n   0.00,   0.00,\r\n120.0,300.0,\r\n";
  const std::string first = "1,1, 1,2, 2,1, 2,2, 0, 5", second = "1,2, 1,1, 2,1, 2,2, 0, 5",
                    third = "2,1, 1,1, 1,2, 2,2, 0, 5";
  for (const int kind : {10, 11}) {
    Deck deck = TwoCircuitsTwoTypes();
    deck.d1[0] = Control(kind, 2);
    const ProgramResult result = engine.Run(deck, {"-k", "-a"}, {{"AMPRES.IN", ampres}});
    const std::vector<std::string> ascending = {"0.00, " + second, "300.70, " + first, "420.00, " + third};
    EXPECT_EQ(ResultLines(result),
              kind == 10 ? ascending : std::vector<std::string>(ascending.rbegin(), ascending.rend()))
        << kind;
    EXPECT_EQ(result.File("Rovalin.err"), "Program completed successfully.\r\n");
  }
}

// Each configuration's own outcome counts: the status file's code (a warning
// replacing its single 0) threw away the whole batch. Only ratings are listed,
// the others counted beside the list; where none is a rating, the run fails.
TEST(RovalinEngineRun, OnlyConfigurationsRatedWithinTheirLimitsAreListed) {
  StandInEngineFolder engine;
  const std::string ampres = "100.4,200.3,\r\n  1.00,  1.00,\r\n120.0,300.0,\r\n";
  const std::string first = "1,1, 1,2, 2,1, 2,2, 0, 5", third = "2,1, 1,1, 1,2, 2,2, 0, 5";
  const struct {
    const char* name;
    std::string outcomes;
    int exit;
    std::vector<std::string> lines;
    std::string log;
  } cases[] = {
      {"a warning of the case", "    0\r\n    0\r\n    0\r\n", 0, {"2.00, 1,2, 1,1, 2,1, 2,2, 0, 5", "300.70, " + first, "420.00, " + third},
       "Program completed successfully.\r\n"},
      {"one above its limit", "    0\r\n    1\r\n    0\r\n", 0, {"300.70, " + first, "420.00, " + third},
       "2 of 3 configurations rated and listed; 1 leaves a cable above its temperature limit.\r\n"
       "Program completed successfully.\r\n"},
      {"none rated", "    2\r\n    1\r\n    2\r\n", 5, {},
       "FATAL ERROR: The computational engine \"kestw.exe\" rated no configuration within the limits of its cables: "
       "of 3 configurations, 2 did not converge, 1 leaves a cable above its temperature limit\r\n"
       "Steady-state engine code 26004\r\nError reported by the engine. Program aborted.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deck deck = TwoCircuitsTwoTypes();
    deck.d1[0] = Control(10, 2);  // lowest first: the token currents would lead
    const ProgramResult result = engine.Run(
        deck, {"-k", "-a"}, {{"AMPRES.IN", ampres}, {"AMPSTAT.IN", c.outcomes}, {"SSTATE.WRN", "26004\r\n"}});
    EXPECT_EQ(result.exitStatus, c.exit);
    EXPECT_EQ(result.File("Rovalin.err"), c.log);
    EXPECT_EQ(result.HasFile("ROVALIN.DAT"), c.exit == 0);
    if (c.exit == 0) {
      EXPECT_EQ(ResultLines(result), c.lines);
    }
    EXPECT_EQ(result.File("D2PC.TXT"), TwoCircuitsTwoTypes().Files()["D2PC.TXT"]);
  }
}

TEST(RovalinEngineRun, FailuresPutTheMainProgramsDeckBack) {
  StandInEngineFolder engine;
  const std::string deck = TwoCircuitsTwoTypes().Files()["D2PC.TXT"];
  const struct {
    const char* name;
    std::map<std::string, std::string> files;
    int exit;
    std::string log;
  } cases[] = {
      {"engine exit 3", {{"EXIT.IN", "3"}}, 5,
       "FATAL ERROR: The computational engine \"kestw.exe\" returned error code 3\r\n"
       "Error reported by the engine. Program aborted.\r\n"},
      {"short results", {{"AMPRES.IN", "100.0,200.0,\r\n"}}, 6, "Failed to load results. Program aborted.\r\n"},
      {"no results", {}, 6, "Failed to load results. Program aborted.\r\n"},
      {"no outcomes", {{"AMPRES.IN", "100.0,200.0,\r\n1.0,2.0,\r\n3.0,4.0,\r\n"}, {"AMPSTAT.IN", "    0\r\n"}}, 6,
       "Failed to load results. Program aborted.\r\n"},
      // A folder in the way of the engine input.
      {"engine input", {{"D2PCOPT.DAT/in-the-way", ""}}, 4,
       "Failed to create input file for the engine. Program aborted.\r\n"},
      // A stale copy that cannot be removed never replaces the deck.
      {"stale deck copy", {{"D2PC_$OLD$.TXT/in-the-way", ""}}, 4,
       "Failed to create input file for the engine. Program aborted.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = engine.Run(TwoCircuitsTwoTypes(), {"-k", "-a"}, c.files);
    EXPECT_EQ(result.exitStatus, c.exit);
    EXPECT_EQ(result.File("Rovalin.err"), c.log);
    EXPECT_EQ(result.File("D2PC.TXT"), deck);
    EXPECT_FALSE(result.HasFile("ROVALIN.DAT"));
  }
}

TEST(RovalinEngineRun, StoppedWhileTheEngineRunsItStopsTheEngineAndPutsTheDeckBack) {
  StandInEngineFolder engine;
  velcor::testing::TempFolder run("rovalin-stop");
  const Deck deck = TwoCircuitsTwoTypes();
  for (const auto& [name, bytes] : deck.Files()) run.Write(name, bytes);
  run.Write("SLEEP.IN", "");
  platform::os::Process rovalin;
  platform::os::ProcessStart start;
  start.program = engine.Rovalin().string();
  start.arguments = {"-k"};
  start.workingFolder = run.Path().string();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ASSERT_TRUE(rovalin.Start(start));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(run / "ENGINE.PID") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(std::filesystem::exists(run / "ENGINE.PID"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the pid written whole
  const int enginePid = std::stoi(run.Read("ENGINE.PID"));

  ASSERT_TRUE(rovalin.Stop(std::chrono::milliseconds(10000)));
  EXPECT_EQ(rovalin.ExitCode(), 5);
  EXPECT_EQ(run.Read("Rovalin.err"), "The optimizer was stopped: 0 of 2 configurations were rated.\r\n");
  EXPECT_EQ(run.Read("D2PC.TXT"), deck.Files()["D2PC.TXT"]);
  EXPECT_FALSE(std::filesystem::exists(run / "D2PC_$OLD$.TXT"));
  EXPECT_EQ(::kill(enginePid, 0), -1);
}

TEST(RovalinReports, ExtendedReportDrawsTheBankOfEveryConfiguration) {
  Deck deck;
  deck.opt = {"-0.2,1.0,0.0,1.0,0.2,1.0"};
  const ProgramResult result = RunRovalin(deck, {"-k", "-d", "-x"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.File("RovalinX.dat"), "+---+---+---+    (1)  0.00 A\r\n| 1A| 1B| 1C|\r\n+---+---+---+\r\n\r\n");
  EXPECT_EQ(ResultLines(result), std::vector<std::string>{"0.00, 1,1, 1,2, 1,3, 0"});
  EXPECT_EQ(result.File("D2PC.TXT"), deck.Files()["D2PC.TXT"]);
  EXPECT_TRUE(result.HasFile("D2PCOPT.DAT"));

  // A group's head is drawn with its letter.
  Deck grouped = TwoCablesInASquare();
  grouped.d2 = {"1,A,1,0.0,1.0,500.0", "1,A,1,0.01,1.0,500.0"};
  const std::string report = RunRovalin(grouped, {"-k", "-d", "-x"}).File("RovalinX.dat");
  EXPECT_EQ(report.substr(0, report.find("+---")),
            "Cable groups (members listed by cable number):\r\n <A> = 1 2 \r\n\r\n");
  EXPECT_NE(report.find("|<A>|   |\r\n"), std::string::npos);
}

}  // namespace
