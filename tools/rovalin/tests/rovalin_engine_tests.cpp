// The optimiser beside the real steady-state engine: every kept placement is
// rated, at currents that keep every cable within its limit, and the ratings
// come back sorted as the calculation kind says.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_decks.h"
#include "platform/os/process.h"
#include "tools/rovalin/tests/rovalin_decks.h"
#include "velcor/texts/optimizer_run_bound.h"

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
  std::filesystem::path Rovalin() const { return folder_.Path() / "rovalin"; }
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
// itself with the main program's deck set aside; a report cut short without a
// signal (a write that only partly fits) went unnamed. Each names the limit.
TEST(RovalinWithTheEngine, AFileSizeLimitIsNamed) {
  const OptimizerBesideTheEngine programs;
  // Four columns of three rows: 220 placements, some 14 kB of deck and 350 kB of engine report.
  std::map<std::string, std::string> deck = OneCircuitDeck(11);
  deck["D2PCOPT.TXT"] = Lines({"-0.2,1.0,0.0,1.0,0.2,1.0,0.4,1.0", "-0.2,1.2,0.0,1.2,0.2,1.2,0.4,1.2",
                               "-0.2,1.4,0.0,1.4,0.2,1.4,0.4,1.4", ""});
  // The report's size without a limit: a limit a little below it cuts its last write.
  const ProgramResult whole = velcor::testing::RunProgram(programs.Request(deck, {"-k"}));
  ASSERT_EQ(whole.exitStatus, 0);
  const long long report = static_cast<long long>(whole.File("SSTATE.TAB").size());
  const struct {
    long long bytes;
    const char* step;
    int exitStatus;
  } cases[] = {
      {100 * 512, "FATAL ERROR: The computational engine \"kestw.exe\"", 5},
      {8 * 512, "FATAL ERROR: The input file for the engine could not be written", 4},
      {report - 100, "FATAL ERROR: The computational engine \"kestw.exe\"", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The shell's blocks are of 512 bytes; the limit is whole blocks.
    const long long limit = c.bytes / 512 * 512;
    const ProgramResult run = velcor::testing::RunProgram(programs.RequestUnderFileLimit(deck, static_cast<int>(limit / 512)));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    const std::string log = run.HasFile("Rovalin.err") ? run.File("Rovalin.err") : "";
    EXPECT_EQ(log.rfind(c.step, 0), 0u) << log;
    EXPECT_NE(log.find("a file reached the file-size limit of the system (" + std::to_string(limit) + " bytes)"),
              std::string::npos)
        << log;
    EXPECT_EQ(run.File("D2PC.TXT"), deck.at("D2PC.TXT"));
    EXPECT_FALSE(run.HasFile("D2PC_$OLD$.TXT"));
    EXPECT_FALSE(run.HasFile("ROVALIN.DAT"));
  }
}

// Cables whose temperature limit is 0 degC: the engine rates no configuration
// (none converges, 1.00 A each) and the optimiser listed them with "Program
// completed successfully.".
TEST(RovalinWithTheEngine, AnEngineThatRatesNoConfigurationIsNoSuccess) {
  const OptimizerBesideTheEngine programs;
  std::map<std::string, std::string> deck = OneCircuitDeck(11);
  std::string& cables = deck["D2PC.TXT"];
  for (size_t at = cables.find(",90.000000,"); at != std::string::npos; at = cables.find(",90.000000,"))
    cables.replace(at, 11, ",0.000000,");
  const ProgramResult run = velcor::testing::RunProgram(programs.Request(deck, {"-k"}));
  EXPECT_EQ(run.exitStatus, 5) << run.File("Rovalin.err");
  const std::string log = run.File("Rovalin.err");
  EXPECT_EQ(log.rfind("FATAL ERROR: The computational engine \"kestw.exe\" rated no configuration within the limits of "
                      "its cables: of 12 configurations, 12 did not converge\r\n", 0),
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


// A bank of rows x columns ducts 0.2 m apart, its top row `top` deep, as the
// optimiser's request gives it; `allowed` lists each cable's ducts (1-based
// row and column; none: every duct).
std::vector<std::string> BankRequest(int rows, int columns,
                                     const std::vector<std::vector<std::pair<int, int>>>& allowed = {},
                                     double top = 1.0) {
  std::vector<std::string> lines;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column)
      line += (column ? "," : "") + kestw_test::DeckNumber(0.2 * column) + "," + kestw_test::DeckNumber(top + 0.2 * row);
    lines.push_back(line);
  }
  lines.push_back("");
  for (std::size_t cable = 0; cable < allowed.size(); ++cable) {
    if (allowed[cable].empty()) continue;
    std::string list;
    for (const auto& [row, column] : allowed[cable])
      list += (list.empty() ? "" : ",") + std::to_string(row) + "," + std::to_string(column);
    lines.push_back("cable " + std::to_string(cable + 1) + "      " + list);
  }
  lines.push_back("");
  return lines;
}

// The cables of `circuits` (one letter a cable: its phase) in the first ducts
// of a rows x columns bank whose top row lies `top` deep, one circuit after
// another, highest overall rating first.
kestw_test::RatingCase BankCase(int columns, const std::vector<std::string>& circuits, int mode = 2, double top = 1.0) {
  kestw_test::RatingCase c;
  c.printLevel = 11;
  c.mode = mode;
  c.designFlags[4] = 3;  // no placement changes the bonding
  int duct = 0;
  for (std::size_t circuit = 0; circuit < circuits.size(); ++circuit) {
    for (const char phase : circuits[circuit]) {
      c.cables.push_back({static_cast<int>(circuit) + 1, phase, 0.2 * (duct % columns), top + 0.2 * (duct / columns)});
      ++duct;
    }
  }
  return c;
}

std::map<std::string, std::string> BankFiles(const kestw_test::RatingCase& c, int rows, int columns,
                                             const std::vector<std::vector<std::pair<int, int>>>& allowed = {},
                                             double top = 1.0) {
  std::map<std::string, std::string> files = kestw_test::RatingDeck({c});
  files["D2PCOPT.TXT"] = Lines(BankRequest(rows, columns, allowed, top));
  return files;
}

// Such a bank loaded unequally (mode 2) or as `mode` says.
std::map<std::string, std::string> BankDeck(int rows, int columns, const std::vector<std::string>& circuits,
                                            const std::vector<std::vector<std::pair<int, int>>>& allowed = {},
                                            int mode = 2) {
  return BankFiles(BankCase(columns, circuits, mode), rows, columns, allowed);
}

std::vector<std::pair<int, int>> Ducts(int firstRow, int lastRow, int firstColumn, int lastColumn) {
  std::vector<std::pair<int, int>> ducts;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) ducts.emplace_back(row, column);
  return ducts;
}

// Banks where one cable is held narrow and another left wide: every triple of
// the bank was walked (30 x 30: 173 s, 45 x 45: more than half an hour), and
// lists that left no placement, or far too many, ran for minutes without a
// word. Each is now rated or refused from its count (18 s and 0.1 s at most
// on the 8-core machine, by the benchmark).
TEST(RovalinWithTheEngine, RestrictedBanksAreRatedOrRefusedFromTheirCount) {
  const OptimizerBesideTheEngine programs;
  // Phase A in duct (1,1), B in the top row, C anywhere: 25 636 placements,
  // 449 of them mirror images of others.
  const ProgramResult topRow = velcor::testing::RunProgram(
      programs.Request(BankDeck(30, 30, {"ABC"}, {{{1, 1}}, Ducts(1, 1, 1, 30), {}}), {"-k"}));
  ASSERT_EQ(topRow.exitStatus, 0) << topRow.File("Rovalin.err");
  const std::vector<std::string> rated = ResultLines(topRow);
  EXPECT_EQ(rated.size(), 25187u);
  for (const std::string& line : {rated.front(), rated.back()}) EXPECT_GT(Ampacity(line), 100.0) << line;
  for (const std::string& line : rated) ASSERT_EQ(line.find(", 1,1,"), line.find(',')) << "phase A in (1,1): " << line;

  // A in (1,1), B in (1,1) or (1,2), C anywhere on 45 x 45: B takes (1,2), C any other duct.
  const ProgramResult twoDucts = velcor::testing::RunProgram(
      programs.Request(BankDeck(45, 45, {"ABC"}, {{{1, 1}}, {{1, 1}, {1, 2}}, {}}), {"-k"}));
  ASSERT_EQ(twoDucts.exitStatus, 0) << twoDucts.File("Rovalin.err");
  EXPECT_EQ(ResultLines(twoDucts).size(), 2023u);

  // Twelve cables of four circuits, each allowed its own 100 ducts of 45 x 45,
  // the last circuit's three squeezed onto two ducts; fifteen cables loaded
  // equally, each allowed its own 100.
  std::mt19937 random(45);
  std::vector<std::pair<int, int>> every = Ducts(1, 45, 1, 45);
  const auto ownHundred = [&] {
    std::shuffle(every.begin(), every.end(), random);
    return std::vector<std::pair<int, int>>(every.begin(), every.begin() + 100);
  };
  std::vector<std::vector<std::pair<int, int>>> squeezed;
  for (int cable = 0; cable < 12; ++cable) squeezed.push_back(cable < 9 ? ownHundred() : Ducts(45, 45, 44, 45));
  std::vector<std::vector<std::pair<int, int>>> fifteen;
  for (int cable = 0; cable < 15; ++cable) fifteen.push_back(ownHundred());
  // Six circuits of three in an 8 x 4 bank, circuit k held to the ducts 3k + 5j
  // (j below 10, counted row by row round the bank): too many to count class
  // by class the set's ducts, it was walked to the bound before the refusal
  // (4 s here, 55 s for such a bank under load), and is now counted at once.
  std::vector<std::vector<std::pair<int, int>>> sixSpread;
  for (int cable = 0; cable < 18; ++cable) {
    std::vector<std::pair<int, int>> ducts;
    for (int j = 0; j < 10; ++j) {
      const int duct = (3 * (cable / 3 + 1) + 5 * j) % 32;
      ducts.emplace_back(duct / 4 + 1, duct % 4 + 1);
    }
    sixSpread.push_back(ducts);
  }
  const struct {
    const char* name;
    std::map<std::string, std::string> deck;
    std::string log;
  } refused[] = {
      {"squeezed", BankDeck(45, 45, {"ABC", "ABC", "ABC", "ABC"}, squeezed),
       "No placement of the cables fits their allowed ducts: allow more ducts to the cables.\r\n"
       "Error while creating cable configurations. Program aborted.\r\n"},
      {"six spread circuits", BankDeck(8, 4, {"ABC", "ABC", "ABC", "ABC", "ABC", "ABC"}, sixSpread),
       "The duct bank gives 43 081 242 512 placements of the cables (at least 21 540 621 256 configurations to "
       "rate), which would take the engine about 98 days; the optimizer rates at most 1 043 478 configurations of "
       "these 18 cables, some 7 minutes of the engine. Allow fewer ducts to the cables or use a smaller bank.\r\n"
       "Too many cable configurations to rate. Program aborted.\r\n"},
      {"fifteen", BankDeck(45, 45, {"ABC", "ABC", "ABC", "ABC", "ABC"}, fifteen, 1),
       "The duct bank gives at least 2.5 x 10^17 placements of the cables (at least 1.2 x 10^17 configurations to "
       "rate), which would take the engine at least 802 781 years; the optimizer rates at most 1 200 000 "
       "configurations of these 15 cables, some 4 minutes of the engine. Allow fewer ducts to the cables or use a "
       "smaller bank.\r\nToo many cable configurations to rate. Program aborted.\r\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const ProgramResult run = velcor::testing::RunProgram(programs.Request(c.deck, {"-k"}));
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.File("Rovalin.err"), c.log);
    EXPECT_FALSE(run.HasFile("D2PCOPT.DAT"));
    EXPECT_EQ(run.File("D2PC.TXT"), c.deck.at("D2PC.TXT"));
  }
}

// A placement of a result line, its ampacity left out.
std::string PlacementOfLine(const std::string& line) { return line.substr(line.find(',')); }

// The line ROVALIN.DAT gives a configuration when it is the only one: every
// cable held to its duct of the line.
std::string RatedAlone(const OptimizerBesideTheEngine& programs, std::map<std::string, std::string> deck, int rows,
                       int columns, const std::string& line, int cableCount, double top = 1.0) {
  std::vector<std::vector<std::pair<int, int>>> fixed;
  std::istringstream parts(PlacementOfLine(line));
  for (int cable = 0; cable < cableCount; ++cable) {
    char comma = 0;
    int row = 0, column = 0;
    parts >> comma >> row >> comma >> column;
    fixed.push_back({{row, column}});
  }
  deck["D2PCOPT.TXT"] = Lines(BankRequest(rows, columns, fixed, top));
  const ProgramResult alone = velcor::testing::RunProgram(programs.Request(deck, {"-k"}));
  const std::vector<std::string> lines = ResultLines(alone);
  return lines.size() == 1 ? lines.front() : alone.File("Rovalin.err");
}

// The bytes of the folder's files.
long long FolderBytes(const std::filesystem::path& folder) {
  long long bytes = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code fileError;
    const auto size = it->is_regular_file(fileError) ? it->file_size(fileError) : 0;
    if (!fileError) bytes += static_cast<long long>(size);
  }
  return bytes;
}

// Five single-cable circuits in a 4 x 4 bank: 262 080 configurations, some
// 1.4 GB of deck and engine report in one run. It was refused as past the
// bound of one run (the release before rated it); it is rated in batches,
// the folder never holding more than the bound, with the same placements and
// the same figures as each rated in a run of its own.
TEST(RovalinWithTheEngine, ALargeBankIsRatedInBatchesWithinTheBound) {
  const OptimizerBesideTheEngine programs;
  const std::map<std::string, std::string> deck = BankDeck(4, 4, {"A", "A", "A", "A", "A"});
  velcor::testing::TempFolder run("rovalin-batches");
  for (const auto& [name, bytes] : deck) run.Write(name, bytes);
  platform::os::Process rovalin;
  platform::os::ProcessStart start;
  start.program = programs.Rovalin().string();
  start.arguments = {"-k"};
  start.workingFolder = run.Path().string();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ASSERT_TRUE(rovalin.Start(start));
  long long most = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (!rovalin.Wait(std::chrono::milliseconds(20)) && std::chrono::steady_clock::now() < deadline)
    most = std::max(most, FolderBytes(run.Path()));
  ASSERT_EQ(rovalin.ExitCode(), 0) << run.Read("Rovalin.err");
  EXPECT_LE(most, velcor::texts::kOptimizerRunBytes);
  EXPECT_GT(most, velcor::texts::kOptimizerRunBytes / 2) << "the batches fill the bound";
  EXPECT_EQ(run.Read("D2PC.TXT"), deck.at("D2PC.TXT"));

  // Every placement the walk lists (the engine left out), highest rating first,
  // equal ratings in the walk's order.
  std::vector<std::string> rated;
  for (const std::string& line : velcor::testing::CrLfLines(run.Read("ROVALIN.DAT"))) rated.push_back(line);
  const ProgramResult listed = velcor::testing::RunProgram(programs.Request(deck, {"-k", "-d"}));
  std::map<std::string, std::size_t> walked;
  for (const std::string& line : ResultLines(listed)) walked.emplace(PlacementOfLine(line), walked.size());
  ASSERT_EQ(walked.size(), 262080u);
  ASSERT_EQ(rated.size(), walked.size());
  for (std::size_t i = 0; i < rated.size(); ++i) {
    ASSERT_EQ(walked.count(PlacementOfLine(rated[i])), 1u) << rated[i];
    if (i == 0) continue;
    const double before = Ampacity(rated[i - 1]), now = Ampacity(rated[i]);
    ASSERT_GE(before, now);
    if (before == now) {
      ASSERT_LT(walked[PlacementOfLine(rated[i - 1])], walked[PlacementOfLine(rated[i])]);
    }
  }
  // Configurations from every batch rate alone as they did among the others.
  for (std::size_t i = 0; i < rated.size(); i += 7919) {
    SCOPED_TRACE(rated[i]);
    EXPECT_EQ(RatedAlone(programs, deck, 4, 4, rated[i], 5), rated[i]);
  }
}

// On a small full disk the log kept only the last line ("Error reported by the
// engine. Program aborted."): the lines naming the full disk were written while
// it was full. They are kept and written once the run's own deck is gone.
TEST(RovalinWithTheEngine, AFullDiskIsNamedInTheLog) {
  const OptimizerBesideTheEngine programs;
  std::map<std::string, std::string> deck = OneCircuitDeck(11);
  deck["D2PCOPT.TXT"] = Lines(BankRequest(3, 4));
  // A disk of 100 kB of its own, in a mount namespace of the test's own where
  // the system allows one; the run folder's files copied onto it.
  ProgramRequest request = programs.Request(deck, {});
  const std::string rovalin = request.program.string();
  request.program = "/usr/bin/unshare";
  request.arguments = {"-rm", "/bin/sh", "-c",
                       "mkdir disk && mount -t tmpfs -o size=100k none disk || exit 99\n"
                       "cp D*.TXT SETTINGS.ASC disk/ && cd disk || exit 98\n"
                       "\"$0\" -k; status=$?\n"
                       "cp Rovalin.err D2PC.TXT ..\n"
                       "exit $status",
                       rovalin};
  for (const auto& [name, bytes] : deck) request.inputFiles[name] = bytes;
  const ProgramResult run = velcor::testing::RunProgram(request);
  if (run.exitStatus == 99 || run.exitStatus == -1 || !std::filesystem::exists(request.program))
    GTEST_SKIP() << "no disk of the test's own: " << run.standardError;
  EXPECT_EQ(run.exitStatus, 5) << run.standardError;
  const std::string log = run.HasFile("Rovalin.err") ? run.File("Rovalin.err") : "";
  EXPECT_EQ(log.rfind("FATAL ERROR: The computational engine \"kestw.exe\" returned error code ", 0), 0u) << log;
  EXPECT_NE(log.find("\r\nThe engine could not write its files: the disk is full\r\n"), std::string::npos) << log;
  // The engine's own words (an input it could not read back, 21009) come of the full disk, and say so.
  const std::string ofIt = "the disk is full\r\nWhat the engine said follows from that:\r\n";
  if (const std::size_t words = log.find("ERROR!"); words != std::string::npos) {
    EXPECT_EQ(log.find(ofIt) + ofIt.size(), words) << log;
  }
  EXPECT_EQ(log.substr(log.rfind("Error reported")), "Error reported by the engine. Program aborted.\r\n");
  EXPECT_EQ(run.File("D2PC.TXT"), deck.at("D2PC.TXT"));
}

// Each configuration's own outcome from the engine (AMPSTAT.TXT): how many it
// rated, and the lines of the optimiser's log.
struct Outcomes {
  int rated = 0, aboveLimit = 0, notConverged = 0;
};
Outcomes OutcomesOf(const ProgramResult& run) {
  Outcomes outcomes;
  for (const std::string& line : velcor::testing::CrLfLines(run.File("AMPSTAT.TXT"))) {
    const int code = std::stoi(line);
    (code == 0 ? outcomes.rated : code == 1 ? outcomes.aboveLimit : outcomes.notConverged) += 1;
  }
  return outcomes;
}

// Two single-cable circuits in a 3 x 4 bank whose top row lies 0.30 m deep in
// soil of 0.8 K.m/W, under a surface at the air's 25 degC: the engine warns of configurations with
// a cable so shallow (26004), which replaced the status file's 0, and the
// optimiser refused the bank as rating none. A warning is no refusal: every
// placement is listed as rated alone.
TEST(RovalinWithTheEngine, AWarningOfTheEngineRefusesNoPlacement) {
  const OptimizerBesideTheEngine programs;
  constexpr double kTop = 0.30;
  kestw_test::RatingCase c = BankCase(4, {"A", "A"}, 2, kTop);
  c.airTemperature = 25.0;
  c.rhos = 0.8;
  const std::map<std::string, std::string> deck = BankFiles(c, 3, 4, {}, kTop);
  const ProgramResult run = velcor::testing::RunProgram(programs.Request(deck, {"-k"}));
  ASSERT_EQ(run.exitStatus, 0) << run.File("Rovalin.err");
  EXPECT_EQ(run.File("Rovalin.err"), "Program completed successfully.\r\n");
  EXPECT_NE(run.File("SSTATE.WRN").find("26004"), std::string::npos) << "the engine's warning: " << run.File("SSTATE.WRN");
  const std::vector<std::string> lines = ResultLines(run);
  ASSERT_EQ(lines.size(), 66u);
  for (std::size_t i = 0; i < lines.size(); i += 5) EXPECT_EQ(RatedAlone(programs, deck, 3, 4, lines[i], 2, kTop), lines[i]);
}

// A three-phase circuit and a single cable in a 4 x 4 bank under a surface at
// the air's 25 degC: a few configurations end at the iteration limit, which
// threw away the whole bank (exit 5, "rated no configuration"). The others are
// listed and the few are counted beside the list.
TEST(RovalinWithTheEngine, ConfigurationsThatDidNotConvergeAreLeftOutAndCounted) {
  const OptimizerBesideTheEngine programs;
  kestw_test::RatingCase c = BankCase(4, {"ABC", "A"});
  c.airTemperature = 25.0;
  const std::map<std::string, std::string> deck = BankFiles(c, 4, 4);
  const ProgramResult run = velcor::testing::RunProgram(programs.Request(deck, {"-k"}));
  ASSERT_EQ(run.exitStatus, 0) << run.File("Rovalin.err");
  const Outcomes outcomes = OutcomesOf(run);
  EXPECT_EQ(outcomes.rated + outcomes.notConverged + outcomes.aboveLimit, 3640);
  ASSERT_GT(outcomes.notConverged, 0) << "the deck no longer shows configurations that do not converge";
  const std::vector<std::string> lines = ResultLines(run);
  EXPECT_EQ(static_cast<int>(lines.size()), outcomes.rated);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                             [](const std::string& a, const std::string& b) { return Ampacity(a) > Ampacity(b); }));
  EXPECT_EQ(run.File("Rovalin.err"), "3 630 of 3 640 configurations rated and listed; 10 did not converge.\r\n"
                                     "Program completed successfully.\r\n");
}

// A reference circuit, a circuit at its own limit (-1) and one at a given
// current in a 3 x 3 bank: where the given current leaves a rated cable no
// room, the engine lists it at a token 1 A. Ranked by the reference's current,
// lowest first, such placements came first; at a current that leaves no
// placement room, the list's best was one of them, with "Program completed
// successfully.". They are never listed, and a bank without one within its
// limits is refused.
TEST(RovalinWithTheEngine, APlacementLeavingACableAboveItsLimitIsNeverListed) {
  const OptimizerBesideTheEngine programs;
  // At 1 100 A, 56 of the 255 placements leave a cable above its limit; at 1 300 A all do.
  for (const auto& [given, aboveLimit] : {std::pair{1100.0, 56}, std::pair{1300.0, 255}}) {
    SCOPED_TRACE(given);
    kestw_test::RatingCase c = BankCase(3, {"A", "A", "A"});
    c.printLevel = 12;  // the lowest current of circuit 1
    c.controlItems[15] = 1;
    c.cables[1].fraction = -1.0;
    c.cables[2].fraction = 9.0;  // the current given
    c.cables[2].limit = given;
    const std::map<std::string, std::string> deck = BankFiles(c, 3, 3);
    const ProgramResult run = velcor::testing::RunProgram(programs.Request(deck, {"-k"}));
    const Outcomes outcomes = OutcomesOf(run);
    EXPECT_EQ(outcomes.aboveLimit, aboveLimit);
    EXPECT_EQ(outcomes.rated, 255 - aboveLimit);
    const std::string log = run.File("Rovalin.err");
    if (outcomes.rated == 0) {
      EXPECT_EQ(run.exitStatus, 5);
      EXPECT_EQ(log.rfind("FATAL ERROR: The computational engine \"kestw.exe\" rated no configuration within the "
                          "limits of its cables: of 255 configurations, 255 leave a cable above its temperature "
                          "limit\r\n", 0), 0u) << log;
      EXPECT_FALSE(run.HasFile("ROVALIN.DAT"));
      continue;
    }
    ASSERT_EQ(run.exitStatus, 0) << log;
    const std::vector<std::string> lines = ResultLines(run);
    EXPECT_EQ(static_cast<int>(lines.size()), outcomes.rated);
    for (const std::string& line : lines) EXPECT_GT(Ampacity(line), 10.0) << "no token current: " << line;
    EXPECT_EQ(log, "199 of 255 configurations rated and listed; 56 leave a cable above its temperature limit.\r\n"
                   "Program completed successfully.\r\n");
  }
}

}  // namespace
