// Runs of the built optimiser on small decks: what it accepts, the exit code
// and log line of each failure, and the token-set report.

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/rovalin/tests/rovalin_decks.h"

namespace {

using namespace rovalin::testing;

// The tests compare the log whole and byte for byte, so each expected line carries its own
// carriage return and line feed.
constexpr const char* kLoadFailed = "Failed to load parameters. Program aborted.\r\n";
constexpr const char* kTokensFailed = "Failed to create token sets. Program aborted.\r\n";
constexpr const char* kCompleted = "Program completed successfully.\r\n";

// Each case changes one file of an otherwise usable deck and runs the program on it. The expected
// exit code, log and output file all follow from whether the case names a problem. Neighbouring
// cases mark the two sides of a rule: circuits 1 1 2 2 3 load, while 1 2 1 is refused at cable 3,
// because circuit 1 comes back after circuit 2 has begun.
TEST(RovalinRun, DecksItAcceptsAndRefuses) {
  // Each of these three helpers replaces the lines of one deck file and leaves the other two as
  // Deck gives them, so a refusal can only come from the lines in the case.
  auto cables = [](std::vector<std::string> lines) {
    Deck deck;
    deck.d2 = std::move(lines);
    return deck;
  };
  // An empty list is a case too: it gives a D1PC.TXT without a control record.
  auto withD1 = [](std::vector<std::string> lines) {
    Deck deck;
    deck.d1 = std::move(lines);
    return deck;
  };
  auto withOpt = [](std::vector<std::string> lines) {
    Deck deck;
    deck.opt = std::move(lines);
    return deck;
  };
  // A refused deck is named by its file, its line and the value refused.
  constexpr const char* kLoads = nullptr;
  // The table is an array of an unnamed struct, so a new case needs only a name for the failure
  // message, a deck and the expected outcome.
  const struct {
    const char* name;
    Deck deck;
    // Null for a deck that loads, otherwise the first log line without its line end, which is
    // added in the comparison.
    const char* problem;
  } cases[] = {
      {"circuits 1 1 2 2 3", cables({"1,A,1,-0.2,1.0", "1,A,1,0,1.0", "2,A,1,0.2,1.0", "2,A,1,-0.2,1.3", "3,A,1,0,1.3"}),
       kLoads},
      {"circuits 1 2 1", cables({"1,A,1,-0.2,1.0", "2,A,1,0,1.0", "1,A,1,0.2,1.0"}),
       "D2PC.TXT, cable 3: circuit 1 where circuit 3 comes next (circuits are numbered from 1 without gaps, each "
       "one's cables together)"},
      {"circuits 1 3", cables({"1,A,1,-0.2,1.0", "3,A,1,0,1.0"}),
       "D2PC.TXT, cable 2: circuit 3 where circuit 2 comes next (circuits are numbered from 1 without gaps, each "
       "one's cables together)"},
      {"first cable of circuit 2", cables({"2,A,1,-0.2,1.0"}),
       "D2PC.TXT, cable 1: circuit 2 where circuit 1 comes next (circuits are numbered from 1 without gaps, each "
       "one's cables together)"},
      {"phases A B C A B C", cables({"1,A,1,-0.2,1.0", "1,B,1,0,1.0", "1,C,1,0.2,1.0", "1,A,1,-0.2,1.3",
                                     "1,B,1,0,1.3", "1,C,1,0.2,1.3"}),
       kLoads},
      {"phases A B C A", cables({"1,A,1,-0.2,1.0", "1,B,1,0,1.0", "1,C,1,0.2,1.0", "1,A,1,-0.2,1.3"}),
       "D2PC.TXT, circuit 1: 2 cables of phase A, 1 of B and 1 of C (a circuit has as many of each, or phase A "
       "alone)"},
      {"phases ABC ABC", cables({"1,ABC,1,-0.2,1.0", "1,abc,1,0,1.0"}), kLoads},
      {"lower-case b, blank lines", cables({"", "1,A,1,-0.2,1.0", "   ", "1,b,1,0,1.0", "1,C,1,0.2,1.0"}), kLoads},
      {"phase D", cables({"1,D,1,-0.2,1.0"}), "D2PC.TXT, cable 1: phase \"D\" is none of A, B, C and ABC"},
      {"type 2 of one type", cables({"1,A,2,-0.2,1.0"}),
       "D2PC.TXT, line 1: field 3, the cable type, \"2\" is not among the 1 cable types of D1PC.TXT"},
      {"four fields", cables({"1,A,1,-0.2"}), "D2PC.TXT, line 1: 5 fields are needed, it has 4"},
      {"x not a number", cables({"1,A,1,west,1.0"}), "D2PC.TXT, line 1: field 4, x, \"west\" is not a number"},
      // Past the integer range: refused before any arithmetic (it overflowed).
      {"circuit 2147483648", cables({"2147483648,A,1,-0.2,1.0"}),
       "D2PC.TXT, line 1: field 1, the circuit, \"2147483648\" is out of range"},
      {"circuit -2147483648", cables({"-2147483648,A,1,-0.2,1.0"}),
       "D2PC.TXT, line 1: field 1, the circuit, \"-2147483648\" is below 1"},
      {"cable 4294967297 all", withOpt({kBank[0], kBank[1], "", "cable 4294967297 all"}),
       "D2PCOPT.TXT, line 4: cable number \"4294967297\" is out of range"},
      {"kind 12 with 14 fields", withD1({Control(12, 2), kPlainType}), "D1PC.TXT, line 1: 15 fields are needed, it has 14"},
      {"kind 11 with 14 fields", withD1({Control(11, 2), kPlainType}), kLoads},
      {"type record of 22 fields", withD1({Control(10, 2), Type(3, 0, 0, 22)}),
       "D1PC.TXT, line 2: 23 fields are needed, it has 22"},
      {"no control record", withD1({}), "D1PC.TXT holds no control record"},
      {"duct row a pair short", withOpt({kBank[0], "-0.2,1.3,0.0,1.3"}),
       "D2PCOPT.TXT, line 2: 2 ducts, where the first row has 3"},
      {"duct row of odd fields", withOpt({kBank[0], "-0.2,1.3,0.0"}),
       "D2PCOPT.TXT, line 2: 3 numbers, where each duct takes two (x and y)"},
      {"CABLE 3 ALL", withOpt({kBank[0], kBank[1], "", "CABLE 3      ALL"}), kLoads},
      {"cable 2 in two ducts", withOpt({kBank[0], kBank[1], "", "cable 2      2,1,2,2"}), kLoads},
      {"cable 3 list 2,1,2", withOpt({kBank[0], kBank[1], "", "cable 3      2,1,2"}),
       "D2PCOPT.TXT, line 4: cable 3: 3 numbers, where each duct takes two (row and column)"},
      {"cable 3 outside the bank", withOpt({kBank[0], kBank[1], "", "cable 3      3,1"}),
       "D2PCOPT.TXT, line 4: cable 3: duct 3,1 is not in the 2 x 3 duct bank"},
      {"cable 3 without ducts", withOpt({kBank[0], kBank[1], "", "cable 3      "}),
       "D2PCOPT.TXT, line 4: cable 3: no duct is given"},
      {"cable 4 of three", withOpt({kBank[0], kBank[1], "", "cable 4      all"}),
       "D2PCOPT.TXT, line 4: cable 4, where D2PC.TXT gives 3 cables"},
  };
  for (const auto& c : cases) {
    // Adds the case name to every failure reported in this pass of the loop.
    SCOPED_TRACE(c.name);
    // Without the engine (-d): a deck that loads runs to the end.
    const ProgramResult result = RunRovalin(c.deck, {"-k", "-d"});
    // A run that was cut off has no meaningful exit code or log, so this ends the whole test,
    // later cases included.
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, c.problem ? 1 : 0);
    // A refused deck logs its problem and then the general failure line; a deck that loads logs
    // the completion line and nothing else, so an unexpected warning fails the case as well.
    EXPECT_EQ(result.File("Rovalin.err"), c.problem ? std::string(c.problem) + "\r\n" + kLoadFailed : kCompleted);
    EXPECT_FALSE(result.HasFile("D2PC_$OLD$.TXT"));
    // The output file is expected exactly when the deck loads: a refusal has to come before it is
    // created.
    EXPECT_EQ(result.HasFile("ROVALIN.DAT"), !c.problem);
  }
}

TEST(RovalinRun, AMissingDeckFileAndAFreshLogForEveryRun) {
  ProgramRequest request = Request(Deck(), {"-k"});
  // The request is first built from a complete deck, so D2PC.TXT is the one input that is missing.
  request.inputFiles.erase("D2PC.TXT");
  // A log left in the run directory beforehand. The comparison below is with the new lines alone,
  // so it fails if the program appends to the old log instead of replacing it.
  request.inputFiles["Rovalin.err"] = "a line of an earlier run\r\n";
  const ProgramResult result = velcor::testing::RunProgram(request);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.File("Rovalin.err"), std::string("D2PC.TXT cannot be opened\r\n") + kLoadFailed);
  EXPECT_FALSE(result.HasFile("D2PC_$OLD$.TXT"));
  // Looking for the missing file must not create it, for instance as an empty one.
  EXPECT_FALSE(result.HasFile("D2PC.TXT"));
}

// These decks pass the loading checks and fail in the next step, so the exit code is 2 where a
// refused deck gives 1.
TEST(RovalinRun, TokenSetFailuresEndWithExitCode2) {
  // Two triplets take cables 1 to 6 and leave cable 7 alone (7 = 2 x 3 + 1), so no complete
  // triplet can be made of it.
  Deck seven;
  seven.d1 = {Control(10, 1), Type(3, 0, 111)};
  seven.d2 = {"1,A,1,-0.2,1.0", "1,B,1,-0.2,1.0", "1,C,1,-0.2,1.0", "2,A,1,0.2,1.3",
              "2,B,1,0.2,1.3", "2,C,1,0.2,1.3", "3,A,1,0.0,1.3"};
  // Circuits are numbered from 1, so circuit 0 in the control record matches none of the deck's
  // circuits.
  Deck noCircuit;
  noCircuit.d1 = {Control(12, 2, 0), kPlainType};
  // Four cables of phase A in one circuit load, since a circuit may have phase A alone. The
  // mismatch with the cable type is found only when the token sets are built, and its line is
  // logged before the general one.
  Deck fourCables;
  fourCables.d1 = {Control(10, 2), Type(1, 3, 0)};
  fourCables.d2 = {"1,A,1,-0.2,1.0", "1,A,1,0.0,1.0", "1,A,1,0.2,1.0", "1,A,1,-0.2,1.3"};
  const struct {
    const char* name;
    Deck deck;
    // A std::string rather than a plain pointer, because one case joins two lines.
    std::string log;
  } cases[] = {
      {"seven cables in triplets", seven, kTokensFailed},
      {"kind 12 of circuit 0", noCircuit, kTokensFailed},
      {"four cables of an adjusted type", fourCables,
       std::string("ERROR: IY(13,1)=2 (or 3) does not match type of circuit 1\r\n") + kTokensFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = RunRovalin(c.deck);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.File("Rovalin.err"), c.log);
  }
}

// The three cables of each circuit share one position and are reported as one token, so six cables
// make two tokens. Both tokens stand in the same set.
TEST(RovalinRun, TokenSetReportOfTripletsEquallyLoaded) {
  Deck deck;
  deck.d1 = {Control(10, 1), Type(3, 0, 111)};
  deck.d2 = {"1,A,1,-0.2,1.0", "1,B,1,-0.2,1.0", "1,C,1,-0.2,1.0",
             "2,A,1,0.2,1.3",  "2,B,1,0.2,1.3",  "2,C,1,0.2,1.3"};
  const ProgramResult result = RunRovalin(deck, {"-k", "-T", "-d"});
  EXPECT_EQ(result.exitStatus, 0);
  // The whole file is compared, so the blank lines between sections count, and so does the missing
  // line end after the last sentence.
  EXPECT_EQ(result.File("RovalinTS.dat"),
            "Ductbank: 2x3 (6 ducts available)\r\n\r\nNumber of cables: 6\r\n\r\n"
            "TokenSets (<x> = dependent token in some group):\r\n"
            "    TokenSet1:  [1-2-3], [4-5-6]\r\n\r\n"
            "Total: 2 token(s) in 1 TokenSet(s)\r\n"
            "No CableType requires modification of IY(13) flag\r\n\r\n"
            "No circuit with two-point bonded cables requires splitting in flat configs");
  // Without -T there is no report.
  EXPECT_FALSE(RunRovalin(deck, {"-k", "-d"}).HasFile("RovalinTS.dat"));
}

TEST(RovalinRun, TokenSetReportOfAGroupAndTwoPointBondedCircuits) {
  // Cables 1 and 4 are both at -0.2,1.0, so they form group A; cable 4 is the dependent one and
  // appears as <4> in its set. It still counts as a token, which gives 3 + 3 = 6.
  Deck deck;
  deck.d1 = {Control(10, 2), Type(1, 1, 0)};
  // Cable 4 lies in cable 1's duct; the duct at the surface is not usable.
  deck.d2 = {"1,A,1,-0.2,1.0", "1,B,1,0.0,1.0", "1,C,1,-0.2,1.3",
             "2,A,1,-0.2,1.0", "2,B,1,0.0,1.3", "2,C,1,0.2,1.3"};
  // The third pair of the first row, 0.2,0.0, is the duct at the surface: the bank stays 2x3 but
  // has 5 available ducts instead of 6.
  deck.opt = {"-0.2,1.0,0.0,1.0,0.2,0.0", kBank[1]};
  // The report is asked for with a lower-case -t here, and -n adds the warning at its end.
  const ProgramResult result = RunRovalin(deck, {"-t", "-n", "-k", "-d"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.File("RovalinTS.dat"),
            "Ductbank: 2x3 (5 ducts available)\r\n\r\nNumber of cables: 6\r\n\r\n"
            "TokenSets (<x> = dependent token in some group):\r\n"
            "    TokenSet1:  1, 2, 3\r\n"
            "    TokenSet2:  <4>, 5, 6\r\n\r\n"
            "Total: 6 token(s) in 2 TokenSet(s)\r\n\r\n"
            "Token grups (placed together in one duct):\r\n"
            " A = 1, 4 \r\n\r\n"
            "Modifications of flag IY(13,I):\r\n"
            "   IY(13,1) depends on cables:  1, 2, 3 and 4, 5, 6\r\n\r\n"
            "Two-point bonded circuits with distinguishable phases in flat configs:\r\n"
            "   1, 2\r\n"
            "WARNING! Phases will NOT be distiguishable because of -N flag");
}

// The deck the main program's writer leaves for the optimiser, CR LF and
// all: it loads (its single-cable circuits then fail the bonding check).
TEST(RovalinRun, ReadsTheDeckWriterOutput) {
  ProgramRequest request = Request(Deck(), {"-k"});
  // Drops the files made from Deck, so that the run reads only the three copied below.
  request.inputFiles.clear();
  // DECK_WRITER_DECKS has to be defined by the build as the directory that holds the writer's
  // decks.
  const std::filesystem::path decks = std::filesystem::path(DECK_WRITER_DECKS) / "optimizer";
  for (const char* name : {"D1PC.TXT", "D2PC.TXT", "D2PCOPT.TXT"}) request.copyFiles.push_back(decks / name);
  const ProgramResult result = velcor::testing::RunProgram(request);
  // Exit code 2 is what shows that the deck loaded: a refusal while loading would end with 1.
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.File("Rovalin.err"),
            std::string("ERROR: IY(13,1)=0 (or 1) does not match type of circuit 1\r\n") + kTokensFailed);
}

}  // namespace
