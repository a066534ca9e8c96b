// A deck kestw cannot read ends the run with its code in SSTATE.WRN, never
// with the "    0" of a success.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"

using namespace velcor::testing;
using kestw_test::FlatCircuit;
using kestw_test::ReplaceInDeck;
using kestw_test::RatingCase;

namespace {

using Deck = std::map<std::string, std::string>;

constexpr int kDeckCannotBeRead = 21009;

ProgramResult RunKestw(const Deck& deck) {
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = deck;
  return RunProgram(request);
}

}  // namespace

TEST(KestwUnreadableDeck, AStopOnTheDeckLeavesItsCodeNotASuccess) {
  struct Case {
    const char* name;
    std::string from, to;  // in D4PC.TXT or D2PC.TXT
    const char* file;
    const char* diagnostic;
  } cases[] = {
      {"10 000 cables", "3,1,0.01,0.01,", "10000,1,0.01,0.01,", "D4PC.TXT", "number of cables 10000 outside 0..400"},
      {"a cable record missing", "1,C,1,0.200000,1.000000,90.000000,1.0,3\r\n", "", "D2PC.TXT", "cable 3: end of file during read, unit 2"},
      {"a letter for a number", "1,B,1,0.000000,", "1,B,1,O.000000,", "D2PC.TXT", "cable 2: invalid value in field 4, unit 2"},
  };
  for (const Case& c : cases) {
    Deck deck = kestw_test::RatingDeck({FlatCircuit()});
    ReplaceInDeck(deck[c.file], c.from, c.to);
    const ProgramResult run = RunKestw(deck);
    EXPECT_EQ(run.exitStatus, kDeckCannotBeRead & 0xFF) << c.name;
    EXPECT_EQ(run.File("SSTATE.WRN"), "21009\r\n") << c.name;
    EXPECT_NE(run.standardError.find(std::string("Run-time error: ") + c.diagnostic), std::string::npos)
        << c.name << run.standardError;
  }
}

// In a network study the case's status record tells the error too.
TEST(KestwUnreadableDeck, ANetworkStudyGetsTheErrorInItsStatusFile) {
  RatingCase c = FlatCircuit();
  c.controlItems = {{17, 1}};
  Deck deck = kestw_test::RatingDeck({c});
  ReplaceInDeck(deck["D2PC.TXT"], "1,B,1,0.000000,", "1,B,1,O.000000,");
  const ProgramResult run = RunKestw(deck);
  EXPECT_EQ(run.exitStatus, kDeckCannotBeRead & 0xFF);
  EXPECT_EQ(run.File("SSTATE.WRN"), "21009\r\n");
  EXPECT_NE(run.File("SST_TEMP.DAT").find("ERROR     ,  21009,"), std::string::npos) << run.File("SST_TEMP.DAT");
}

// A construction file of 8 KiB times a power of two whose last record has no
// line end was read through freed memory; it rates as the same deck with it.
TEST(KestwUnreadableDeck, AConstructionFileOfAnyLengthIsReadWhole) {
  const Deck deck = kestw_test::RatingDeck({FlatCircuit()});
  const ProgramResult plain = RunKestw(deck);
  ASSERT_EQ(plain.exitStatus, 0) << plain.standardOutput;
  for (size_t size : {size_t{16384}, size_t{32768}}) {
    Deck padded = deck;
    std::string& d3 = padded["D3PC.TXT"];
    d3.erase(d3.size() - 2);  // the last record without its line end
    ReplaceInDeck(d3, "SECOND TEXT", "SECOND TEXT" + std::string(size - d3.size(), '.'));
    ASSERT_EQ(d3.size(), size);
    const ProgramResult run = RunKestw(padded);
    EXPECT_EQ(run.exitStatus, 0) << size << run.standardOutput << run.standardError;
    EXPECT_EQ(run.File("REPORT1.DAT"), plain.File("REPORT1.DAT")) << size;
  }
}
