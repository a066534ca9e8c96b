// Decks the formulas cannot rate end the run before any figure, with a message
// naming the cable, type or field, and never leave NaN or Inf in a file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"

using namespace velcor::testing;
using kestw_test::RatingCable;
using kestw_test::FlatCircuit;
using kestw_test::ReplaceInDeck;
using kestw_test::RatingCase;

namespace {

using Deck = std::map<std::string, std::string>;

// Builds the deck text for one case, then lets change edit the finished files in place. The edit
// comes last because it works on the written text, so it can put in values by replacing characters
// without touching the RatingCase. The default change is an empty std::function, which tests false
// and is skipped; calling it would throw.
Deck DeckOf(const RatingCase& c, const std::function<void(Deck&)>& change = {}) {
  Deck deck = kestw_test::RatingDeck({c});
  if (change) change(deck);
  return deck;
}

// Moves only the first cable and leaves the others where FlatCircuit put them, so their places
// decide which refusal follows. The y value is a depth, positive downwards: -1.0 lies above the
// surface. At (0.0, 1.0) the cable lands on cable 2; at (-0.02, 1.0) the centres are 0.02 apart,
// less than the 0.045 that two radii of 0.0225 need.
RatingCase WithFirstCableAt(double x, double y) {
  RatingCase c = FlatCircuit();
  c.cables[0].x = x;
  c.cables[0].y = y;
  return c;
}

// The map goes from design flag number to value, so {{6, 15}} sets flag 6 to 15. Assignment
// replaces the whole map: a test that needs two flags has to pass both, as {{1, 2}, {2, 10}} does.
RatingCase WithFlags(const std::map<int, int>& flags) {
  RatingCase c = FlatCircuit();
  c.designFlags = flags;
  return c;
}

// Plain substring search, case-sensitive over the listed spellings. A match inside a longer word
// counts too, so "Info" in an output file would be taken for a non-finite number.
bool HoldsNonFinite(const std::string& text) {
  for (const char* word : {"NaN", "nan", "NAN", "Inf", "inf", "INF"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

// Table-driven: each row pairs a deck, made from the flat circuit by a small change, with the text
// its refusal must contain. The array builds every deck before the first run starts, and the loop
// below then gives each one its own program run and the same checks. A new refusal needs only a
// new row.
TEST(KestwRefusal, DecksTheFormulasCannotRateEndTheRunNamingTheCauseAndWriteNoFigures) {
  struct {
    const char* name;
    Deck deck;
    // Searched for as a substring after "ERROR! ", so a row may give just the start of the
    // message, as "CABLE 1: POSITION" does, and leave the rest free.
    const char* message;
  } cases[] = {
      {"cable above the surface", DeckOf(WithFirstCableAt(-0.2, -1.0)), "CABLE 1: DEPTH -1 IS NOT BELOW THE EARTH'S SURFACE"},
      {"cable at the surface", DeckOf(WithFirstCableAt(-0.2, 0.0)), "CABLE 1: DEPTH 0 IS NOT BELOW"},
      {"cable less than its radius deep", DeckOf(WithFirstCableAt(-0.2, 0.01)), "CABLE 1: DEPTH 0.01 IS LESS THAN ITS RADIUS 0.0225"},
      {"two cables at one place", DeckOf(WithFirstCableAt(0.0, 1.0)), "CABLES 1 AND 2 LIE AT ONE POSITION"},
      {"overlapping cables", DeckOf(WithFirstCableAt(-0.02, 1.0)), "CABLES 1 AND 2 OVERLAP"},
      {"far away", DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D2PC.TXT"], "1,A,1,-0.200000", "1,A,1,1E308"); }),
       "CABLE 1: POSITION"},
      {"frequency", DeckOf(FlatCircuit(), [](Deck& d) { d["SETTINGS.ASC"] = "M,COLOR,VGA,1E300\r\n"; }),
       "SYSTEM FREQUENCY"},
      {"soil resistivity 0", [] { RatingCase c = FlatCircuit(); c.rhos = 0; return DeckOf(c); }(),
       "SOIL THERMAL RESISTIVITY 0"},
      {"ambient temperature 1e308",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], "\r\n20.0,0.0,0.0,", "\r\n1E308,0.0,0.0,"); }),
       "D4PC.TXT AMBIENT TEMPERATURE 1e+308 IS NOT BETWEEN -50 AND 100"},
      {"ambient temperature 1e30",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], "\r\n20.0,0.0,0.0,", "\r\n1E30,0.0,0.0,"); }),
       "D4PC.TXT AMBIENT TEMPERATURE 1e+30 IS NOT BETWEEN -50 AND 100"},
      {"soil resistivity 13", [] { RatingCase c = FlatCircuit(); c.rhos = 13; return DeckOf(c); }(),
       "D4PC.TXT NATIVE SOIL THERMAL RESISTIVITY 13 IS NOT BETWEEN 0.2 AND 12"},
      {"custom jacket resistivity 1e308",
       DeckOf(WithFlags({{15, -1}}), [](Deck& d) { ReplaceInDeck(d["D5PC.TXT"], "1.0\r\n", "1.0\r\n1E308\r\n"); }),
       "CABLE TYPE 1: D5PC.TXT RHJ 1e+308 IS NOT BETWEEN -9.99 AND 9.99"},
      {"custom insulation resistivity -20",
       DeckOf(WithFlags({{6, -1}}), [](Deck& d) { ReplaceInDeck(d["D5PC.TXT"], "1.0\r\n", "1.0\r\n-20.0\r\n"); }),
       "CABLE TYPE 1: D5PC.TXT RHI -20 IS NOT BETWEEN -9.99 AND 9.99"},
      {"heat source wider than twice its depth",
       [] {
         RatingCase c = FlatCircuit();
         c.controlItems = {{9, 2}};
         // The all-zero line becomes a source at depth 0.5 with diameter 1.2. Twice the depth is
         // 1.0, so the source would reach above the surface.
         return DeckOf(c, [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], "0.0,0.0,0.0,0.0\r\n", "1.0,0.5,1.2,50.0\r\n"); });
       }(),
       "HEAT SOURCE: DIAMETER 1.2 IS WIDER THAN TWICE ITS DEPTH 0.5"},
      {"insulation kind 0", DeckOf(WithFlags({{6, 0}})), "CABLE TYPE 1: INSULATION KIND (DESIGN FLAG 6) 0"},
      {"insulation kind 15", DeckOf(WithFlags({{6, 15}})), "CABLE TYPE 1: INSULATION KIND (DESIGN FLAG 6) 15"},
      {"conductor area 0", DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "1,0.00024,", "1,0.0,"); }),
       "CABLE TYPE 1: CONDUCTOR AREA 0"},
      {"segment count 0", DeckOf(WithFlags({{1, 2}, {2, 10}})), "CABLE TYPE 1: NUMBER OF CONDUCTOR SEGMENTS 0"},
      {"wires without a lay length",
       DeckOf(WithFlags({{11, 1}}), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "0.0,0.0,0.0,0\r\n", "0.043,0.001,0.0,20\r\n"); }),
       "CABLE TYPE 1: LAY LENGTH OF THE CONCENTRIC WIRES IS 0"},
      {"insulation no wider than the conductor",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "15000.0,0.035,", "15000.0,0.0195,"); }),
       "CABLE TYPE 1: INSULATION DIAMETER 0.0195 IS NOT ABOVE THE CONDUCTOR'S 0.0195"},
      {"jacket thicker than the cable",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "0.045,0.004,0.0,0.0", "0.045,31,0.0,0.0"); }),
       "CABLE TYPE 1: JACKET THICKNESS 31"},
      {"jacket without a diameter",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "0.045,0.004,0.0,0.0", "0.0,0.004,0.0,0.0"); }),
       "CABLE TYPE 1: JACKET DIAMETER 0"},
      {"overall diameter 0",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "0.045,0.0,0.0\r\n", "0.0,0.0,0.0\r\n"); }),
       "CABLE TYPE 1: OVERALL DIAMETER 0"},
      {"insulation screen of 1 m inside a 45 mm jacket",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "15000.0,0.035,0.037,", "15000.0,0.035,1.0,"); }),
       "CABLE TYPE 1: JACKET DIAMETER 0.045 IS BELOW THE INSULATION SCREEN DIAMETER 1 INSIDE IT"},
      {"insulation inside its conductor screen",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "0.035,0.037,", "0.035,0.030,"); }),
       "CABLE TYPE 1: INSULATION SCREEN DIAMETER 0.03 IS BELOW THE INSULATION DIAMETER 0.035 INSIDE IT"},
      {"sheath wider than the cable",
       [] {
         RatingCase c = FlatCircuit();
         c.leadSheath = true;
         // The expected message compares 0.06 with an overall diameter of 0.049, not the 0.045 of
         // the circuit without a sheath, so this row depends on leadSheath being set before the
         // deck is written.
         return DeckOf(c, [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "0.041,0.002,", "0.06,0.002,"); });
       }(),
       "CABLE TYPE 1: OVERALL DIAMETER 0.049 IS BELOW THE SHEATH DIAMETER 0.06 INSIDE IT"},
      {"temperature tolerance 1e30",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], "3,1,0.01,0.01,", "3,1,1E30,0.01,"); }),
       "D4PC.TXT TEMPERATURE TOLERANCE 1e+30 IS NOT BETWEEN 0.001 AND 5"},
      {"a sheath diameter of 1e30 of a cable without a sheath",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], "\r\n0.0,0.0,0.0,", "\r\n1E30,0.0,0.0,"); }),
       "CABLE TYPE 1: D3PC.TXT SHEATHDI 1e+30 IS NOT BETWEEN 0 AND 100"},
      {"a distance of 1e30 from a conductor to the cable's centre",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D3PC.TXT"], ",0.0195,0.0,0.0,0.0,0.0,", ",0.0195,0.0,0.0,0.0,1E30,"); }),
       "CABLE TYPE 1: D3PC.TXT CENTRDIS 1e+30 IS NOT BETWEEN 0 AND 100"},
      {"a resistance table step of 1e30",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], "0,5.000000,0", "0,1E30,0"); }),
       "D4PC.TXT RESISTANCE TABLE TEMPERATURE STEP 1e+30 IS NOT BETWEEN 1 AND 50"},
      // It wrote RESTNCE.DAT until the file-size limit stopped it.
      {"a resistance table step of 1e-4",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], "0,5.000000,0", "0,0.0001,0"); }),
       "D4PC.TXT RESISTANCE TABLE TEMPERATURE STEP 1e-04 IS NOT BETWEEN 1 AND 50"},
      {"a cable voltage of 2 147 483 648 V",
       [] { RatingCase c = FlatCircuit(); c.voltage = "2147483648.0"; return DeckOf(c); }(),
       "CABLE TYPE 1: D3PC.TXT VOLTAGE 2147483648 IS NOT BETWEEN 0 AND 1e+06"},
      // It was rated as a cable of 2700 A with a negative resistance.
      {"a conductor temperature limit of -300",
       [] { RatingCase c = FlatCircuit(); c.cables[0].limit = -300; return DeckOf(c); }(),
       "CABLE 1: D2PC.TXT CONDUCTOR TEMPERATURE -300 IS NOT BETWEEN -10 AND 2000"},
      {"an unequally loaded cable's limit of 2001",
       [] { RatingCase c = FlatCircuit(); c.mode = 2; c.cables[2].limit = 2001; return DeckOf(c); }(),
       "CABLE 3: D2PC.TXT CONDUCTOR TEMPERATURE 2001 IS NOT BETWEEN -10 AND 2000"},
      {"a backfill resistivity of 1e30 without a backfill",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], ",1.000000,2.0\r\n", ",1E30,2.0\r\n"); }),
       "D4PC.TXT BACKFILL THERMAL RESISTIVITY 1e+30 IS NOT BETWEEN 0 AND 40"},
      {"a design temperature of 1e30",
       [] {
         RatingCase c = FlatCircuit();
         // The replacement below looks for ",7,0,0.000000,", so this id and the search text have
         // to change together.
         c.cables[0].id = 7;
         return DeckOf(c, [](Deck& d) { ReplaceInDeck(d["D2PC.TXT"], ",7,0,0.000000,", ",7,0,1.0E30,"); });
       }(),
       "CABLE 1: D2PC.TXT DESIGN TEMPERATURE 1e+30 IS NOT BETWEEN 0 AND 999"},
      {"current tolerance -1",
       DeckOf(FlatCircuit(), [](Deck& d) { ReplaceInDeck(d["D4PC.TXT"], "3,1,0.01,0.01,", "3,1,0.01,-1,"); }),
       "D4PC.TXT CURRENT TOLERANCE -1 IS NOT BETWEEN 0.001 AND 10"},
  };
  // The checks are EXPECTs, so one failing row does not stop the rest; the name streamed into each
  // check tells which row failed.
  for (const auto& c : cases) {
    ProgramRequest request;
    request.program = "kestw";
    request.inputFiles = c.deck;
    auto run = RunProgram(request);
    // An exit status keeps only the low eight bits: 21002 - 82 * 256 = 10. The full code is
    // checked in SSTATE.WRN below.
    EXPECT_EQ(run.exitStatus, 21002 & 0xFF) << c.name << run.standardOutput;
    EXPECT_NE(run.standardOutput.find(std::string("ERROR! ") + c.message), std::string::npos) << c.name << run.standardOutput;
    EXPECT_EQ(run.File("SSTATE.WRN"), "21002\r\n") << c.name;
    EXPECT_EQ(run.File("SSTATE.TAB").find("CONVERGED"), std::string::npos) << c.name;
    // Passes when the report is missing and also when it exists but is empty; only a report with
    // content fails.
    EXPECT_FALSE(run.HasFile("REPORT1.DAT") && !run.File("REPORT1.DAT").empty()) << c.name;
    for (const auto& [name, text] : run.files) EXPECT_FALSE(HoldsNonFinite(text)) << c.name << ": " << name;
  }
}

// A run that wrote part of its XML report and is then refused leaves none:
// the report generator reads whatever the file holds.
TEST(KestwRefusal, ARefusedRunLeavesNoPartOfItsXmlReport) {
  // The order matters: the case that can be rated comes first, so the run has something to report
  // before the second case, with its cable above the surface, ends it.
  RatingCase first = FlatCircuit(), second = WithFirstCableAt(-0.2, -1.0);
  first.controlItems = second.controlItems = {{1, 99}};
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({first, second});
  auto run = RunProgram(request);
  EXPECT_EQ(run.exitStatus, 21002 & 0xFF) << run.standardOutput;
  EXPECT_EQ(run.File("XMLREPORT_KEST.TXT"), "");

  // The counter-check: the first case alone, with the same control item, must give a report with
  // content. Without it, the empty report above could just mean that none was ever asked for.
  request.inputFiles = kestw_test::RatingDeck({first});
  run = RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_NE(run.File("XMLREPORT_KEST.TXT"), "");
}

// Guards against refusing too much: decks close to the refused ones must still run to a converged
// solution with exit status 0.
TEST(KestwRefusal, TheDecksBesideThemAreRated) {
  // An unequally loaded cable of fixed current gives its current, not a
  // limit, in the temperature field: 2500 A in a conductor of 2400 mm2.
  RatingCase fixedCurrent = FlatCircuit();
  fixedCurrent.mode = 2;
  // The 2500.0 is outside the -10 to 2000 range that refuses a limit of 2001 above, so this deck
  // is rated only if the value is not checked as a temperature.
  fixedCurrent.cables.push_back({2, 'A', 50.0, 1.0, 2500.0, 9.0});
  // The area grows tenfold, from 0.00024 to 0.0024 m2. The leading line break ties the replacement
  // to the start of a line.
  const Deck decks[] = {DeckOf(FlatCircuit()), DeckOf(fixedCurrent, [](Deck& d) {
                          ReplaceInDeck(d["D3PC.TXT"], "\r\n1,0.00024,", "\r\n1,0.0024,");
                        })};
  for (const Deck& deck : decks) {
    ProgramRequest request;
    request.program = "kestw";
    request.inputFiles = deck;
    auto run = RunProgram(request);
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
    // The code is right-aligned to five characters, the width of 21002, so the four spaces are
    // part of the expected text.
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
    EXPECT_NE(run.File("SSTATE.TAB").find("SOLUTION CONVERGED"), std::string::npos);
  }
}
