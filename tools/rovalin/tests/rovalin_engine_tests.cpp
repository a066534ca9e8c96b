// The optimiser beside the real steady-state engine: every kept placement is
// rated, at currents that keep every cable within its limit, and the ratings
// come back sorted as the calculation kind says.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_decks.h"
#include "tools/rovalin/tests/rovalin_decks.h"

namespace {

using namespace rovalin::testing;

// One circuit of three single-core cables without metallic layers, one
// cable to a duct of the top row.
std::map<std::string, std::string> OneCircuitDeck(int kind, double backfillResistivity = 1.0) {
  kestw_test::RatingCase c;
  c.printLevel = kind;
  c.rhob = backfillResistivity;
  c.designFlags[4] = 3;  // no placement changes the bonding
  c.cables = {{1, 'A', -0.2, 1.0}, {1, 'B', 0.0, 1.0}, {1, 'C', 0.2, 1.0}};
  std::map<std::string, std::string> files = kestw_test::RatingDeck({c});
  files["D2PCOPT.TXT"] = Lines({kBank[0], kBank[1], ""});
  return files;
}

// The circuit's current (A) when the engine rates the cables as an ordinary study.
double RatingAlone(const std::vector<kestw_test::RatingCable>& cables) {
  kestw_test::RatingCase c;
  c.designFlags[4] = 3;
  c.controlItems[17] = 2;
  c.cables = cables;
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({c});
  const ProgramResult run = velcor::testing::RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::vector<std::string> fields = velcor::testing::CommaFields(run.File("SRA_AMP.DAT"));
  return fields.size() > 12 ? std::stod(fields.at(12)) : 0.0;
}

double Ampacity(const std::string& line) { return std::stod(line.substr(0, line.find(','))); }

// A program folder of the built optimiser beside the built engine.
class OptimizerBesideTheEngine {
 public:
  OptimizerBesideTheEngine() {
    for (const char* program : {"rovalin", "kestw"})
      std::filesystem::copy_file(velcor::testing::ProgramPath(program), folder_.Path() / program);
  }
  // The optimiser of the folder on the deck, "-k", under a file-size limit of
  // `blocks` (the shell's blocks of 512 or 1024 bytes).
  ProgramRequest RequestUnderFileLimit(std::map<std::string, std::string> deck, int blocks) const {
    ProgramRequest request = Request(std::move(deck), {});
    request.arguments = {"-c", "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" -k",
                         request.program.string()};
    request.program = "/bin/sh";
    return request;
  }
  // The optimiser of the folder on the deck, with the arguments.
  ProgramRequest Request(std::map<std::string, std::string> deck, std::vector<std::string> arguments) const {
    ProgramRequest request;
    request.program = folder_.Path() / "rovalin";
    request.arguments = std::move(arguments);
    request.environment["QT_QPA_PLATFORM"] = "offscreen";
    request.inputFiles = std::move(deck);
    request.timeout = std::chrono::seconds(60);
    return request;
  }

 private:
  velcor::testing::TempFolder folder_{"rovalin-kestw"};
};

TEST(RovalinWithTheEngine, EveryKeptPlacementIsRatedAndSorted) {
  const OptimizerBesideTheEngine programs;
  const ProgramRequest dry = programs.Request(OneCircuitDeck(11), {"-k", "-d"});
  const ProgramResult listed = velcor::testing::RunProgram(dry);
  ASSERT_EQ(listed.exitStatus, 0) << listed.standardOutput;

  const ProgramResult rated = velcor::testing::RunProgram(programs.Request(OneCircuitDeck(11), {"-k"}));
  ASSERT_EQ(rated.exitStatus, 0) << rated.standardOutput << rated.standardError;
  const std::vector<std::string> lines = ResultLines(rated);
  ASSERT_EQ(lines.size(), ResultLines(listed).size());  // every kept configuration
  ASSERT_GT(lines.size(), 1u);
  for (const std::string& line : lines) EXPECT_GT(Ampacity(line), 100.0) << line;
  // Kind 11 puts the highest rating first.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                             [](const std::string& a, const std::string& b) { return Ampacity(a) > Ampacity(b); }));
  // Three cables side by side at the top rate worse than spread over both rows.
  EXPECT_GT(Ampacity(lines.front()), Ampacity(lines.back()));
  EXPECT_EQ(rated.File("D2PC.TXT"), OneCircuitDeck(11).at("D2PC.TXT"));

  // The best line, "1,1, 1,3, 2,1": the engine rates that placement alone the same.
  ASSERT_EQ(lines.front().substr(lines.front().find(',')), ", 1,1, 1,3, 2,1, 1");
  EXPECT_NEAR(Ampacity(lines.front()), RatingAlone({{1, 'A', -0.2, 1.0}, {1, 'B', 0.2, 1.0}, {1, 'C', -0.2, 1.3}}),
              0.5);  // the study's record holds whole amperes
}

// A deck the engine refuses (a backfill of 100 K.m/W): the optimiser's log gave
// only the engine's exit status, 10, the low 8 bits of its code 21002, and
// then beside the engine's words "code 21002"; it names the code once.
TEST(RovalinWithTheEngine, AnEngineRefusalIsNamedInTheLogInTheEnginesWordsAndCode) {
  const OptimizerBesideTheEngine programs;
  const ProgramResult refused = velcor::testing::RunProgram(programs.Request(OneCircuitDeck(11, 100.0), {"-k"}));
  EXPECT_EQ(refused.exitStatus, 5) << refused.standardError;
  EXPECT_EQ(refused.File("Rovalin.err"),
            "FATAL ERROR: The computational engine \"kestw.exe\" returned error code 21002\r\n"
            "ERROR! D4PC.TXT BACKFILL THERMAL RESISTIVITY 100 IS NOT BETWEEN 0 AND 40\r\n"
            "Steady-state engine code 21002\r\n"
            "Error reported by the engine. Program aborted.\r\n");
  EXPECT_EQ(refused.File("D2PC.TXT"), OneCircuitDeck(11, 100.0).at("D2PC.TXT"));
}

// Under a file-size limit the engine was ended by the system and the log said
// "returned error code -1"; a deck cut short by the limit ended the optimiser
// itself with the main program's deck set aside. Both now say why.
TEST(RovalinWithTheEngine, AFileSizeLimitIsNamed) {
  const OptimizerBesideTheEngine programs;
  // Four columns of three rows: 220 placements, some 14 kB of deck and 350 kB of engine report.
  std::map<std::string, std::string> deck = OneCircuitDeck(11);
  deck["D2PCOPT.TXT"] = Lines({"-0.2,1.0,0.0,1.0,0.2,1.0,0.4,1.0", "-0.2,1.2,0.0,1.2,0.2,1.2,0.4,1.2",
                               "-0.2,1.4,0.0,1.4,0.2,1.4,0.4,1.4", ""});
  const struct {
    int blocks;
    const char* log;
    int exitStatus;
  } cases[] = {
      {100,
       "FATAL ERROR: The computational engine \"kestw.exe\" was stopped by the system: a file reached the "
       "file-size limit of the system\r\nError reported by the engine. Program aborted.\r\n",
       5},
      {8,
       "FATAL ERROR: The input file for the engine could not be written: a file reached the file-size limit of the "
       "system\r\nFailed to create input file for the engine. Program aborted.\r\n",
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blocks);
    const ProgramResult run = velcor::testing::RunProgram(programs.RequestUnderFileLimit(deck, c.blocks));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.HasFile("Rovalin.err") ? run.File("Rovalin.err") : "", c.log);
    EXPECT_EQ(run.File("D2PC.TXT"), deck.at("D2PC.TXT"));
    EXPECT_FALSE(run.HasFile("D2PC_$OLD$.TXT"));
  }
}

// Cables whose temperature limit is 0 degC: the engine rates no configuration
// (26031 for every one, 1.00 A each) and the optimiser listed them with
// "Program completed successfully.".
TEST(RovalinWithTheEngine, AnEngineThatRatesNoConfigurationIsNoSuccess) {
  const OptimizerBesideTheEngine programs;
  std::map<std::string, std::string> deck = OneCircuitDeck(11);
  std::string& cables = deck["D2PC.TXT"];
  for (size_t at = cables.find(",90.000000,"); at != std::string::npos; at = cables.find(",90.000000,"))
    cables.replace(at, 11, ",0.000000,");
  const ProgramResult run = velcor::testing::RunProgram(programs.Request(deck, {"-k"}));
  EXPECT_EQ(run.exitStatus, 5) << run.File("Rovalin.err");
  const std::string log = run.File("Rovalin.err");
  EXPECT_EQ(log.rfind("FATAL ERROR: The computational engine \"kestw.exe\" rated no configuration, code 26031\r\n", 0),
            0u)
      << log;
  EXPECT_EQ(log.substr(log.rfind("Error reported")), "Error reported by the engine. Program aborted.\r\n");
  EXPECT_FALSE(run.HasFile("ROVALIN.DAT"));
  EXPECT_EQ(run.File("D2PC.TXT"), deck.at("D2PC.TXT"));
}

// Two single-core circuits, one cable each, in a 2 x 2 bank whose rows lie 0.8
// and 1.6 m deep: circuit 2 is the reference and circuit 1 carries `fraction`
// of its current (-1: its own limiting current).
constexpr double kShallow = 0.8, kDeep = 1.6, kColumn = 0.15;

kestw_test::RatingCase TwoCircuits(double fraction, double x1, double y1, double x2, double y2) {
  kestw_test::RatingCase c;
  c.mode = 2;
  c.designFlags[4] = 3;  // no placement changes the bonding
  c.cables = {{1, 'A', x1, y1, 90.0, fraction}, {2, 'A', x2, y2, 90.0, 1.0}};
  return c;
}

// One placement as an ordinary study at the same loading, with every cable
// within its limit: circuit 2 the reference, or, when circuit 1 would then run
// above its limit, circuit 1 the reference and circuit 2 at the inverse fraction.
struct OrdinaryRating {
  double total = 0;       // A, over both circuits
  double hottest = 0;     // deg C, the hottest conductor
};

std::optional<OrdinaryRating> RatedWithinLimits(kestw_test::RatingCase c) {
  const double fraction = c.cables[0].fraction;
  c.controlItems[17] = 2;  // the study's results as records
  for (const bool circuitOneLeads : {false, true}) {
    if (circuitOneLeads) {
      if (fraction <= 0) break;
      c.cables[0].fraction = 1.0;
      c.cables[1].fraction = 1.0 / fraction;
      // Of two cables at 1.0 the later one leads: circuit 1's cable goes last.
      std::swap(c.cables[0], c.cables[1]);
      std::swap(c.cables[0].circuit, c.cables[1].circuit);
    }
    ProgramRequest request;
    request.program = "kestw";
    request.inputFiles = kestw_test::RatingDeck({c});
    const ProgramResult run = velcor::testing::RunProgram(request);
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
    OrdinaryRating rating;
    for (const std::string& record : velcor::testing::CrLfLines(run.File("SRA_AMP.DAT"))) {
      const std::vector<std::string> fields = velcor::testing::CommaFields(record);
      if (fields.size() < 13) continue;
      rating.hottest = std::max(rating.hottest, std::stod(fields.at(8)));
      rating.total += std::stod(fields.at(12));
    }
    if (rating.hottest <= 90.05) return rating;
  }
  return std::nullopt;
}

// The cable positions of a result line ("ampacity, row,column, row,column, bonding").
kestw_test::RatingCase PlacementOf(const std::string& line, double fraction) {
  std::vector<double> x, y;
  std::istringstream parts(line.substr(line.find(',') + 1));
  for (int cable = 0; cable < 2; ++cable) {
    int row = 0, column = 0;
    char comma = 0;
    parts >> row >> comma >> column >> comma;
    x.push_back(column == 1 ? -kColumn : kColumn);
    y.push_back(row == 1 ? kShallow : kDeep);
  }
  return TwoCircuits(fraction, x[0], y[0], x[1], y[1]);
}

// Whatever the loading, every placement is listed at the total it carries with
// no cable above its limit, lowest first: a circuit that follows the reference
// into a hotter duct sets the scale instead of being left above its limit (the
// list had dropped such placements, ranked the rest first, and at 1.1 listed none).
TEST(RovalinWithTheEngine, EveryPlacementIsListedAtWhatItCarriesWithinItsLimits) {
  velcor::testing::TempFolder folder{"rovalin-kestw-loadings"};
  for (const char* program : {"rovalin", "kestw"})
    std::filesystem::copy_file(velcor::testing::ProgramPath(program), folder.Path() / program);
  for (const double fraction : {-1.0, 1.0, 1.05, 1.1}) {
    SCOPED_TRACE(fraction);
    kestw_test::RatingCase c = TwoCircuits(fraction, -kColumn, kShallow, kColumn, kShallow);
    c.printLevel = 10;  // lowest overall ampacity
    ProgramRequest request;
    request.program = folder.Path() / "rovalin";
    request.arguments = {"-k"};
    request.environment["QT_QPA_PLATFORM"] = "offscreen";
    request.timeout = std::chrono::seconds(60);
    request.inputFiles = kestw_test::RatingDeck({c});
    request.inputFiles["D2PCOPT.TXT"] =
        Lines({"-0.15,0.8,0.15,0.8", "-0.15,1.6,0.15,1.6", ""});
    const ProgramResult rated = velcor::testing::RunProgram(request);
    ASSERT_EQ(rated.exitStatus, 0) << rated.File("Rovalin.err");
    const std::vector<std::string> lines = ResultLines(rated);
    ASSERT_EQ(lines.size(), 6u) << "every placement but the mirror images";
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                               [](const std::string& a, const std::string& b) { return Ampacity(a) < Ampacity(b); }));
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      const std::optional<OrdinaryRating> alone = RatedWithinLimits(PlacementOf(line, fraction));
      ASSERT_TRUE(alone.has_value()) << "no reference keeps both cables within 90 deg C";
      EXPECT_NEAR(Ampacity(line), alone->total, 0.005 * alone->total);
    }
  }
}

}  // namespace
