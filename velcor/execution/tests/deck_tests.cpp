/*
 * Writes decks through TSimulation into a temporary folder and compares the files with expected
 * ones byte for byte, or picks out single lines and values. Each test shapes the window's record
 * and the program state, which the fixture wires to the deck writer, then writes the deck and
 * reads it back. The record is a set of flat lists addressed by item number, so the numbers in the
 * tests are positions in those lists. Units, edition and engine kind are settings of the whole
 * process: SetUp restores metric units, while a test that changes one of the other two sets it
 * back itself.
 */
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"

using namespace velcor::execution;
using namespace velcor::execution::testing;
using velcor::testing::ReadFileBytes;

namespace {

// The bytes are read unchanged, so line ends count in the comparison as well.
std::string Expected(const std::string& deck, const std::string& file) {
  return ReadFileBytes(std::filesystem::path(VELCOR_DECK_EXPECTED_DIR) / deck / file);
}

}  // namespace

// The deck folder and the data folder are kept apart here, so marker files for the one do not turn
// up in the other. Each test starts with the one design XLPE1, at index 0 of both design lists.
class DeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velcor::core::SetProgramFolder(QString::fromStdString(folder_.Path().string()));
    velcor::core::SetMetricUnits(true);
    program_.dataFolder = QString::fromStdString(data_.Path().string());
    wired_.emplace(&window_, program_);
    window_.AddDesign(Design("XLPE1"), Specific("XLPE1"));
  }
  // Unwires before the window and the program state are destroyed, so the services do not keep
  // pointers to them.
  void TearDown() override {
    wired_.reset();
  }

  // Three single cables of one circuit, buried at 1 m, 500 A each.
  void SetThreeBuriedCables() {
    // The rows differ just in phase and X; reference fraction, load factor, layout and duct number
    // are the defaults of CableRow.
    window_.SetCables({CableRow(1, "A", "XLPE1", -0.2, 1.0, 500.0), CableRow(1, "B", "XLPE1", 0.0, 1.0, 500.0),
                       CableRow(1, "C", "XLPE1", 0.2, 1.0, 500.0)});
  }
  // Returns the deck status: the number of cable lines in the first block, or -1 when the deck
  // could not be written. Each call uses a new TSimulation, so nothing set on one run carries over
  // to the next; changes to the window's record do.
  int WriteDeck(int runCode = 6, const QStringList& contingencies = {}) {
    TSimulation simulation;
    simulation.SetParameterSetIndex(-1);
    simulation.WriteInputDeck(runCode, contingencies);
    return simulation.GetDeckStatus();
  }
  std::string Deck(const std::string& file) const { return folder_.Read(file); }
  bool DeckHas(const std::string& file) const { return std::filesystem::exists(folder_ / file); }
  // Uses EXPECT, so one differing file does not hide the others.
  void ExpectDeckFiles(const std::string& deck, std::initializer_list<const char*> files) const {
    for (const char* file : files) EXPECT_EQ(Deck(file), Expected(deck, file)) << deck << "/" << file;
  }

  velcor::testing::TempFolder folder_;
  velcor::testing::TempFolder data_;
  TestExecutionWindow window_;
  TestProgramState program_;
  std::optional<WiredDeckNeighbours> wired_;
  platform::ui::MessageAnswerer messages_;
};

TEST_F(DeckTest, ThreeSingleCablesBuriedWithEqualLoad) {
  SetThreeBuriedCables();
  // The expected D8P.TXT goes with a blank study label; the default "Study 7" would stand in its
  // first line.
  program_.studyLabel = "   ";

  EXPECT_EQ(WriteDeck(), 3);
  ExpectDeckFiles("buried", {"D1PC.TXT", "D2PC.TXT", "D8P.TXT", "SETTINGS.ASC", "DFLT1MT.DAT"});
  EXPECT_EQ(Deck("D6PC.TXT"), "");
  EXPECT_FALSE(DeckHas("D1PC.CRP"));
  EXPECT_FALSE(DeckHas("D2PCOPT.TXT"));
  EXPECT_FALSE(DeckHas("D2PCREF.TXT"));
  // The offsets point at the start of each written cable's row in the flat table, 27 fields apart.
  EXPECT_EQ(window_.offsets, (QStringList{"0", "27", "54"}));
  // Single cables get 0.0 here; real positions appear for trefoil groups and for several cables
  // per phase.
  EXPECT_EQ(window_.xs, (QStringList{"0.0", "0.0", "0.0"}));
  EXPECT_EQ(messages_.Count(), 0u);
}

TEST_F(DeckTest, ADeckOfItsOwnFolderLeavesTheDeckFolderAlone) {
  SetThreeBuriedCables();
  program_.studyLabel = "   ";
  velcor::testing::TempFolder own;
  TSimulation simulation;
  simulation.SetParameterSetIndex(-1);
  // The folder is set on the simulation before the write, so this test cannot go through
  // WriteDeck, which makes a simulation of its own.
  simulation.SetDeckFolder(QString::fromStdString(own.Path().string()) + QLatin1Char('/'));
  simulation.WriteInputDeck(6, {});
  EXPECT_EQ(simulation.GetDeckStatus(), 3);
  for (const char* file : {"D1PC.TXT", "D2PC.TXT", "D8P.TXT", "SETTINGS.ASC", "DFLT1MT.DAT"}) {
    // The cables and label are those of the plain buried deck, so its expected files serve here
    // too: the folder must not change the contents.
    EXPECT_EQ(own.Read(file), Expected("buried", file)) << file;
    EXPECT_FALSE(DeckHas(file)) << file;
  }
}

TEST_F(DeckTest, ANetworkStudyModeIsControlItemSeventeen) {
  SetThreeBuriedCables();
  program_.studyLabel = "   ";
  // The comma operator writes the deck first and then reads it, which gives the deck without a
  // study mode to compare with.
  const std::string plain = (WriteDeck(), Deck("D1PC.TXT"));
  for (int mode : {1, 2}) {
    TSimulation simulation;
    simulation.SetParameterSetIndex(-1);
    simulation.SetNetworkStudyMode(mode);
    simulation.WriteInputDeck(6, {});
    const std::string deck = Deck("D1PC.TXT");
    // Only the control line differs, in its item 17.
    const QStringList control = QString::fromStdString(deck.substr(0, deck.find('\n'))).trimmed().split(',');
    const QStringList before = QString::fromStdString(plain.substr(0, plain.find('\n'))).trimmed().split(',');
    // ASSERT, since the loop below indexes both lists with one counter.
    ASSERT_EQ(control.size(), before.size());
    for (qsizetype item = 0; item < control.size(); ++item)
      EXPECT_EQ(control[item].trimmed(), item == 16 ? QString::number(mode) : before[item].trimmed()) << item + 1;
    // From the first line end on, the design lines must be the same byte for byte.
    EXPECT_EQ(deck.substr(deck.find('\n')), plain.substr(plain.find('\n')));
  }
}

TEST_F(DeckTest, TheDynamicRatingEditionsWriteTheNavigatorsModeAndEventAsItemsEighteenAndNineteen) {
  SetThreeBuriedCables();
  // Mode and event have different values, so a swap of the two items would show.
  program_.analysisMode = 1;
  program_.dynamicRatingEvent = 7;
  // The control line has 19 values; mid(17) drops the first 17 and leaves items 18 and 19.
  const auto lastItems = [this] {
    WriteDeck();
    const std::string deck = Deck("D1PC.TXT");
    const QStringList control = QString::fromStdString(deck.substr(0, deck.find('\n'))).trimmed().split(',');
    QStringList items;
    for (const QString& item : control.mid(17)) items << item.trimmed();
    return items;
  };
  // The edition alone is not enough: without a marker file in the program folder both items stay
  // 0.
  velcor::core::SetNetworkEdition(true);
  EXPECT_EQ(lastItems(), (QStringList{"0", "0"})) << "a network edition without the marker";
  for (const char* marker : {"TAVORO.OK", "TAVORO_PROTOTYPE.OK"}) {
    SCOPED_TRACE(marker);
    folder_.Write(marker, "");
    EXPECT_EQ(lastItems(), (QStringList{"1", "7"}));
    // Each marker has to work by itself, so the first is gone before the second is tried.
    std::filesystem::remove(folder_ / marker);
  }
  // The edition outlives the test, so it is set back for the tests that follow.
  velcor::core::SetNetworkEdition(false);
}

TEST_F(DeckTest, SettingsLineTakesUnitsAndFrequency) {
  SetThreeBuriedCables();
  velcor::core::SetMetricUnits(false);
  program_.frequency = 50;
  WriteDeck();
  EXPECT_EQ(Deck("SETTINGS.ASC"), "I,COLOR,VGA,50\r\n");
  // A study label is written as it stands.
  program_.studyLabel = " Study 7";
  WriteDeck();
  // Eight characters of label, its leading blank included, and the two of the line end make 10.
  EXPECT_EQ(Deck("D8P.TXT").substr(0, 10), " Study 7\r\n");
}

TEST_F(DeckTest, TrefoilGroupInBackfillIsExpandedToPhasesABC) {
  // Touching 3 replaces the single-cable entry that the fixture added for XLPE1.
  window_.record.SpecificData[0] = Specific("XLPE1", 3);
  window_.SetCables({CableRow(1, "A", "XLPE1", 1.0, 1.2, 400.0, -1.0, 0.8, "t")});
  window_.button = TestExecutionWindow::Button::Backfill;
  window_.installationCode = 3;

  // One row of the table becomes three lines. With the diameter 0.1 around (1.0, 1.2), X is 1.0 -
  // 0.05, 1.0 + 0.05 and 1.0, and Y is 1.2 + 0.029 twice and 1.2 - 0.058.
  EXPECT_EQ(WriteDeck(), 3);
  ExpectDeckFiles("backfill_trefoil", {"D1PC.TXT", "D2PC.TXT"});
  EXPECT_EQ(window_.xs, (QStringList{"0.95", "1.05", "1.0"}));
  EXPECT_EQ(window_.ys, (QStringList{"1.229", "1.229", "1.142"}));

  // With the buried-ducts button down the group is one line, and the
  // position lists get the position of its cable A.
  window_.button = TestExecutionWindow::Button::BuriedDucts;
  EXPECT_EQ(WriteDeck(), 1);
  // The line keeps the group's own centre 1.0, 1.2. With equal loading it has 17 values: the load
  // factor 0.8 follows the current directly, with no reference fraction between them.
  EXPECT_EQ(Deck("D2PC.TXT"), "1,A,1,1.0,1.2,400.0,0.8,1,1,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n");
  EXPECT_EQ(window_.xs, (QStringList{"0.95"}));
  EXPECT_EQ(window_.ys, (QStringList{"1.229"}));
}

TEST_F(DeckTest, TwoCablesPerPhaseAreWrittenFromTheLastPosition) {
  window_.SetCables({CableRow(1, "A", "XLPE1", 0.6, 1.0, 300.0), CableRow(1, "B", "XLPE1", 1.5, 1.0, 300.0)});
  // Field 11 is the number of cables per phase and field 12 their positions, parted by a bar. The
  // row's own X of 0.6 lies midway between 0.5 and 0.7.
  window_.SetCableField(0, 11, 2);
  window_.SetCableField(0, 12, "0.500,1.000|0.700,1.000");

  EXPECT_EQ(WriteDeck(), 3);
  ExpectDeckFiles("two_per_phase", {"D2PC.TXT"});
  // The last position comes first. Phase B has one cable, so its entry is 0.0, and two lines plus
  // one make the status 3.
  EXPECT_EQ(window_.xs, (QStringList{"0.700", "0.500", "0.0"}));
}

TEST_F(DeckTest, ContingenciesWriteOneBlockEachAndTheStatusOfTheFirst) {
  SetThreeBuriedCables();
  // Three contingencies of three cables still give 3, not 9, because the status counts the first
  // block alone.
  EXPECT_EQ(WriteDeck(6, {"0", "1", "2"}), 3);
  ExpectDeckFiles("contingencies", {"D1PC.TXT", "D2PC.TXT"});
}

TEST_F(DeckTest, SingleContingencyWritesTheDesignTemperature) {
  SetThreeBuriedCables();
  // 90.0 and 105.0 are the design's steady-state and transient temperatures, items 109 and 110. An
  // empty list and contingency "0" leave both at 0.0. The transient option adds the second
  // temperature and takes the load step back to 0.
  struct {
    QStringList contingencies;
    int transientOption;
    const char* firstLine;
    const char* loadSteps;  // design value 28
  } cases[] = {
      {{}, 0, "1,A,1,-0.2,1.0,500.0,1.0,1,1,0,0.0,0.0,", ",0,0,0,1,0"},
      {{"0"}, 0, "1,A,1,-0.2,1.0,500.0,1.0,1,1,0,0.0,0.0,", ",0,0,0,1,0"},
      {{"CONTINGENCY"}, 0, "1,A,1,-0.2,1.0,500.0,1.0,1,1,0,90.0,0.0,", ",0,1,0,1,0"},
      {{"CONTINGENCY"}, 1, "1,A,1,-0.2,1.0,500.0,1.0,1,1,0,90.0,105.0,", ",0,0,0,1,0"},
  };
  for (const auto& c : cases) {
    window_.General()[69] = c.transientOption;
    WriteDeck(6, c.contingencies);
    const std::string d2pc = Deck("D2PC.TXT");
    EXPECT_EQ(d2pc.substr(0, std::string(c.firstLine).size()), c.firstLine) << c.contingencies.join('|').toStdString();
    // A list with one contingency still gives one block, so there are three lines in each case.
    EXPECT_EQ(std::count(d2pc.begin(), d2pc.end(), '\n'), 3);
    const std::string d1pc = Deck("D1PC.TXT");
    // The line end is part of the search text, so the match can only be at the end of a line.
    EXPECT_NE(d1pc.find(std::string(c.loadSteps) + "\r\n"), std::string::npos) << d1pc;
  }
}

TEST_F(DeckTest, OptimizerCopiesASharedSingleCoreDesignPerCircuit) {
  QVariantList other = Design("OTHER");
  other[4] = 2;  // aluminium, to tell its line from the shared one
  window_.AddDesign(other, Specific("OTHER"));
  // By reference: the list inside the variant is edited as a copy and then assigned back, or the
  // record would stay as it was.
  for (QVariant& entry : window_.record.SpecificData) {
    QVariantList specific = entry.toList();
    specific[5] = 5;  // duct construction
    entry = specific;
  }
  // Circuits 1 and 2 share XLPE1, so they need a copy of the design, while circuit 3 has OTHER to
  // itself. Duct numbers 0 to 2 index DuctPositions, filled below, and each row's X is that of its
  // duct.
  window_.SetCables({CableRow(1, "A", "XLPE1", -0.1, 0.0, 500.0, -1.0, 1.0, "s", 0),
                     CableRow(2, "A", "XLPE1", 0.1, 0.0, 500.0, -1.0, 1.0, "s", 1),
                     CableRow(3, "A", "OTHER", -0.1, 0.0, 500.0, -1.0, 1.0, "s", 2)});
  // Field 18 takes three forms in this test: circuit 1 keeps the default "All", circuit 2 has a
  // list and circuit 3 a fixed entry.
  window_.SetCableField(1, 18, "0,1,");
  window_.SetCableField(2, 18, "Fixed,3");
  window_.button = TestExecutionWindow::Button::Ductbank;
  window_.installationCode = 4;
  window_.General()[14] = "Y";  // a standard duct bank from the library
  window_.General()[44] = "DB1";
  window_.General()[9] = 2;
  window_.General()[30] = 5;
  window_.General()[39] = 2;
  window_.General()[40] = 2;
  // Two depths with two X values each give four ducts, row by row: duct 1 is (0.1, 1.0) and duct 2
  // is (-0.1, 1.2).
  window_.record.DuctPositions.clear();
  for (double y : {1.0, 1.2})
    for (double x : {-0.1, 0.1}) window_.record.DuctPositions.append(QVariant(QVariantList{x, y, 1.0, 1}));

  EXPECT_EQ(WriteDeck(12), 3);
  ExpectDeckFiles("optimizer", {"D1PC.TXT", "D2PC.TXT", "D2PCOPT.TXT"});
  // One call with cable 0; the test window then gives circuit 1 the fraction 1.0 and the other
  // circuits -1.0.
  EXPECT_EQ(window_.referenceCalls, QList<int>{0});

  // Unequally loaded executions keep their own reference circuit.
  window_.referenceCalls.clear();
  // Item 1 is 2 in the executions with unequal loading, and then the writer must not call
  // SetReferenceCircuit.
  window_.General()[1] = 2;
  WriteDeck(12);
  EXPECT_TRUE(window_.referenceCalls.isEmpty());
}

TEST_F(DeckTest, PrintLevel5WritesTheCrpFileAndThe296ControlLine) {
  SetThreeBuriedCables();
  // Item 82 is the print level; at this level D1PC.CRP is written, which the plain buried deck
  // does not have.
  window_.General()[82] = 5;
  window_.General()[6] = "Y";
  window_.General()[69] = 2;
  WriteDeck(5);
  ExpectDeckFiles("print_level_5", {"D1PC.TXT", "D1PC.CRP"});
}

TEST_F(DeckTest, MissingDesignShowsErrorAndLeavesTheDeckEmpty) {
  // No design GONE has been added, so the second cable cannot be written.
  window_.SetCables({CableRow(1, "A", "XLPE1", 0.0, 1.0, 500.0), CableRow(2, "A", "GONE", 0.5, 1.0, 500.0)});
  std::filesystem::create_directories(data_.Path());
  data_.Write("compare.ok", "");

  EXPECT_EQ(WriteDeck(), -1);
  EXPECT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.Last().text, "Error");
  EXPECT_EQ(messages_.Last().kind, platform::ui::MessageKind::Error);
  // The first cable's line was already in the file when the search for the second design failed,
  // so it stays there.
  EXPECT_EQ(Deck("D2PC.TXT"), "1,A,1,0.0,1.0,500.0,1.0,1,1,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n");
  for (const char* empty : {"D1PC.TXT", "D8P.TXT", "D2PCREF.TXT", "D3PC.TXT", "D4PC.TXT", "D5PC.TXT"})
    EXPECT_EQ(Deck(empty), "") << empty;
}

TEST_F(DeckTest, ReferenceFileListsEveryLineWhenComparing) {
  SetThreeBuriedCables();
  data_.Write("COMPARE.OK", "");
  WriteDeck();
  // Each line gives a cable's row offset and its entries in the X and Y position lists, which are
  // 0.0 for single cables.
  EXPECT_EQ(Deck("D2PCREF.TXT"), "0,0.0,0.0\r\n27,0.0,0.0\r\n54,0.0,0.0\r\n");
}

TEST_F(DeckTest, HeatSourceValueOfTheControlLine) {
  SetThreeBuriedCables();
  using Button = TestExecutionWindow::Button;
  // Item 46 switches the heat source on and one of items 47 to 50 gives its kind: 48 becomes 2 and
  // 50 becomes 4, and in a duct bank 47 becomes 5 and 48 becomes 6. With item 46 at "N", or with
  // cables in air, the value is 0 whatever kind is set.
  struct {
    const char* heat;
    int kind;  // the item of 47 to 50 that is "Y", 0 none
    Button button;
    const char* expected;  // values 8 to 10
  } cases[] = {
      {"N", 47, Button::DirectlyBuried, ",-1,0,-1,"},
      {"Y", 48, Button::DirectlyBuried, ",-1,2,-1,"},
      {"Y", 50, Button::Backfill, ",-1,4,-1,"},
      {"Y", 47, Button::Ductbank, ",-1,5,-1,"},
      {"Y", 48, Button::Ductbank, ",-1,6,-1,"},
      {"Y", 48, Button::CablesInAir, ",-1,0,-1,"},
      // No kind chosen: no heat source rather than a line one value short.
      {"Y", 0, Button::DirectlyBuried, ",-1,0,-1,"},
  };
  for (const auto& c : cases) {
    window_.General()[46] = c.heat;
    // Sets each of the four items in every round, so no kind is left over from the case before.
    for (int item = 47; item <= 50; ++item) window_.General()[item] = item == c.kind ? "Y" : "N";
    window_.button = c.button;
    WriteDeck();
    const std::string control = Deck("D1PC.TXT").substr(0, Deck("D1PC.TXT").find('\r'));
    // 18 commas mean 19 values, so a value left out shows even when the part compared below still
    // fits.
    EXPECT_EQ(std::count(control.begin(), control.end(), ','), 18) << control;
    // The first ",-1,-1" in the line is items 7 and 8. Adding 3 steps over item 7, so the compared
    // text starts at the comma before item 8.
    EXPECT_EQ(control.substr(control.find(",-1,-1") + 3, std::string(c.expected).size()), c.expected)
        << c.heat << c.kind;
  }
}

TEST_F(DeckTest, ReferenceFractionsOfUnequalLoading) {
  // Circuit 1 is left out of the unequal-loading calculation (9.0) and goes last.
  window_.SetCables({CableRow(1, "A", "XLPE1", 0.0, 1.0, 90.0, 9.0, 0.75),
                     CableRow(2, "A", "XLPE1", 0.5, 1.0, 90.0, 0.5, 0.75),
                     CableRow(3, "A", "XLPE1", 1.0, 1.0, 90.0, 0.8, 0.75)});
  window_.General()[1] = 2;
  window_.unequallyLoaded = true;
  WriteDeck();
  // Unequal loading writes 18 values to a line, with the reference fraction before the load
  // factor. The design and cable numbers further on follow the written order, so circuit 1,
  // written last, is cable 3.
  EXPECT_EQ(Deck("D2PC.TXT"),
            "2,A,1,0.5,1.0,90.0,0.5,0.75,1,1,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n"
            "3,A,1,1.0,1.0,90.0,0.8,0.75,2,2,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n"
            "1,A,1,0.0,1.0,90.0,9.0,0.75,3,3,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n");
  // The offsets follow the written order too and so lead each line back to its row: circuit 2 at
  // 27, circuit 3 at 54 and circuit 1 at 0.
  EXPECT_EQ(window_.offsets, (QStringList{"27", "54", "0"}));

  // The automatic reference circuit: with no cable marked 1.0 the first
  // circuit in the walk that is neither 1.0 nor 9.0 becomes the reference;
  // a historical-load connection loads every cable fully.
  window_.General()[88] = 1;
  window_.historicalLoad = true;
  WriteDeck();
  // Circuit 1 with its 9.0 is passed over, so circuit 2 goes from 0.5 to 1.0 and circuit 3 keeps
  // 0.8. The stored load factors of 0.75 all become 1.0.
  EXPECT_EQ(Deck("D2PC.TXT"),
            "2,A,1,0.5,1.0,90.0,1.0,1.0,1,1,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n"
            "3,A,1,1.0,1.0,90.0,0.8,1.0,2,2,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n"
            "1,A,1,0.0,1.0,90.0,9.0,1.0,3,3,0,0.0,0.0,0.0,0.0,0.0,0.0,0\r\n");
}

// kestw takes at most three cables of one design in a circuit: in a network
// section a further set of a circuit (phases starting again at A) of a design
// the circuit holds is a circuit of its own, after the section's last, with
// its circuit's fraction; a set of another design and three-core cables keep
// their circuit, and outside a network section nothing is renumbered.
TEST_F(DeckTest, AParallelSetOfANetworkSectionCircuitIsACircuitOfItsOwn) {
  window_.AddDesign(Design("XLPE2"), Specific("XLPE2"));
  // Circuit 1 holds two full sets of XLPE1 and one cable of XLPE2, and circuit 2 holds one set, so
  // just the second XLPE1 set should move.
  const QList<QVariantList> rows = {
      CableRow(1, "A", "XLPE1", -0.6, 1.0, 300.0, 1.0), CableRow(1, "B", "XLPE1", -0.5, 1.0, 300.0, 1.0),
      CableRow(1, "C", "XLPE1", -0.4, 1.0, 300.0, 1.0), CableRow(1, "A", "XLPE1", 0.4, 1.0, 300.0, 1.0),
      CableRow(1, "B", "XLPE1", 0.5, 1.0, 300.0, 1.0),  CableRow(1, "C", "XLPE1", 0.6, 1.0, 300.0, 1.0),
      CableRow(1, "A", "XLPE2", 1.0, 1.0, 300.0, 1.0),  CableRow(2, "A", "XLPE1", 2.0, 1.0, 200.0),
      CableRow(2, "B", "XLPE1", 2.1, 1.0, 200.0),       CableRow(2, "C", "XLPE1", 2.2, 1.0, 200.0)};
  window_.SetCables(rows);
  window_.General()[1] = 2;
  window_.unequallyLoaded = true;
  // Cuts each line down to circuit, phase and reference fraction, such as 3A/1.0. Field 6 is the
  // fraction only because the loading is unequal.
  const auto circuitsAndFractions = [this] {
    QStringList written;
    for (const QString& line : QString::fromStdString(Deck("D2PC.TXT")).split("\r\n", Qt::SkipEmptyParts)) {
      const QStringList fields = line.split(',');
      written.append(fields.at(0) + fields.at(1) + "/" + fields.at(6));
    }
    return written.join(' ').toStdString();
  };
  WriteDeck();
  EXPECT_EQ(circuitsAndFractions(),
            "1A/1.0 1B/1.0 1C/1.0 1A/1.0 1B/1.0 1C/1.0 1A/1.0 2A/-1.0 2B/-1.0 2C/-1.0");

  // A contingency number other than the default 0 makes this the deck of a network section; the
  // cables stay the same.
  window_.contingencyNumber = 850;
  WriteDeck();
  // Numbers 1 and 2 are taken, so the second set becomes circuit 3 and keeps the fraction 1.0. The
  // XLPE2 cable stays in circuit 1.
  EXPECT_EQ(circuitsAndFractions(),
            "1A/1.0 1B/1.0 1C/1.0 3A/1.0 3B/1.0 3C/1.0 1A/1.0 2A/-1.0 2B/-1.0 2C/-1.0");
}

// A network section's circuits go into the deck by their place among its numbers (kestw
// takes 1 to 400: circuit 1000 ended the run), its further sets after the last place; the
// sets are found by place, so a set carrying its own letters (C-B-A, or 1-2-3 for no
// sequence) stays one set and keeps its letters. Outside a network section nothing moves.
TEST_F(DeckTest, ANetworkSectionsCircuitsGoInByTheirPlaceWhateverTheirNumbersAndLetters) {
  // The second set of circuit 1000 has the letters 1-2-3, so a search for a new phase A could not
  // find where it starts.
  const QList<QVariantList> rows = {
      CableRow(1000, "C", "XLPE1", -0.6, 1.0, 300.0), CableRow(1000, "B", "XLPE1", -0.5, 1.0, 300.0),
      CableRow(1000, "A", "XLPE1", -0.4, 1.0, 300.0), CableRow(1000, "1", "XLPE1", 0.4, 1.0, 300.0),
      CableRow(1000, "2", "XLPE1", 0.5, 1.0, 300.0),  CableRow(1000, "3", "XLPE1", 0.6, 1.0, 300.0),
      CableRow(-1, "A", "XLPE1", 2.0, 1.0, 200.0),    CableRow(-1, "B", "XLPE1", 2.1, 1.0, 200.0),
      CableRow(-1, "C", "XLPE1", 2.2, 1.0, 200.0)};
  window_.SetCables(rows);
  const auto circuitsAndLetters = [this] {
    QStringList written;
    for (const QString& line : QString::fromStdString(Deck("D2PC.TXT")).split("\r\n", Qt::SkipEmptyParts))
      written.append(line.section(',', 0, 1));
    return written.join(' ').toStdString();
  };
  WriteDeck();
  EXPECT_EQ(circuitsAndLetters(), "1000,C 1000,B 1000,A 1000,1 1000,2 1000,3 -1,A -1,B -1,C");
  window_.contingencyNumber = 850;
  WriteDeck();
  // The places follow the size of the numbers and not the order of the rows: -1 becomes 1, 1000
  // becomes 2, and the further set of 1000 comes after them as 3. The lines themselves stay in row
  // order.
  EXPECT_EQ(circuitsAndLetters(), "2,C 2,B 2,A 3,1 3,2 3,3 1,A 1,B 1,C");
}

TEST_F(DeckTest, LayersOfMultipleDuctbanksGiveInstallationAndDuctCodes) {
  QVariantList ductbank(18);
  ductbank[14] = 0.15;
  ductbank[15] = 0.17;
  // Item 3 of a layer is its kind: 1 standard duct bank, 2 non-standard, 3 backfill.
  QVariantList standardLayer = {1, "L1", "", 1};
  standardLayer.resize(21);
  standardLayer[16] = 21;
  // Item 18 is a list of ducts, each a list itself. The inner QVariant keeps the one duct together
  // as a single element instead of four loose numbers.
  standardLayer[18] = QVariantList{QVariant(QVariantList{0.0, 1.3, 1.0, 1})};
  standardLayer[19] = ductbank;
  QVariantList nonStandardLayer = {2, "L2", "", 2};
  nonStandardLayer.resize(21);
  QVariantList backfillLayer = {3, "L3", "", 3};
  backfillLayer.resize(21);
  window_.General()[90] = QVariantList{standardLayer, nonStandardLayer, backfillLayer};
  window_.button = TestExecutionWindow::Button::MultipleDuctbanks;
  for (const char* id : {"STD", "NONSTD", "BACKFILL", "DUCTED"}) {
    QVariantList specific = Specific(id);
    specific[5] = QString(id) == "DUCTED" ? 5 : (QString(id) == "BACKFILL" ? 99 : 6);
    specific[18] = 0.1;
    specific[19] = 0.12;
    window_.AddDesign(Design(id), specific);
  }
  window_.SetCables({CableRow(1, "A", "STD", 0.0, 1.0, 500.0, -1.0, 1.0, "s", 0),
                     CableRow(2, "A", "NONSTD", 1.0, 1.0, 500.0), CableRow(3, "A", "BACKFILL", 2.0, 1.0, 500.0),
                     CableRow(4, "A", "DUCTED", 3.0, 1.0, 500.0)});
  // Field 23 is the index of the cable's layer. The first three cables take layers 0 to 2 and the
  // fourth shares the backfill layer with the third.
  for (int cable = 0; cable < 4; ++cable) window_.SetCableField(cable, 23, cable < 3 ? cable : 2);

  EXPECT_EQ(WriteDeck(), 4);
  QStringList lines = QString::fromStdString(Deck("D1PC.TXT")).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  // In the standard layer the layer's construction 21 gives duct code 111 and the design's own 6
  // does not count. The non-standard layer takes the design's 6. In backfill, 99 means no duct and
  // gives 3 and 0, while a design with construction 5 gives 4 and 5.
  struct {
    int installationCode, ductCode;
  } expected[] = {{4, 111}, {4, 6}, {3, 0}, {4, 5}};
  for (int design = 0; design < 4; ++design) {
    const QStringList values = lines[design + 1].split(',');
    EXPECT_EQ(values[21].toInt(), expected[design].installationCode) << design;
    EXPECT_EQ(values[22].toInt(), expected[design].ductCode) << design;
  }
  // The standard layer's duct construction stays in the record, and its
  // cable lies at the depth of its duct.
  EXPECT_EQ(window_.General()[30].toInt(), 21);
  // The row says Y 1.0, but duct 0 of its layer lies at 1.3.
  EXPECT_EQ(Deck("D2PC.TXT").substr(0, 14), "1,A,1,0.0,1.3,");
  EXPECT_EQ(Deck("Q7ROVA.DAT").substr(0, 9), "[Cables]\r");
}

TEST_F(DeckTest, ServerDecksTakeTheParameterSetAndTheFeederNetworks) {
  SetThreeBuriedCables();
  velcor::core::SetCurrentEngineKind(velcor::core::EngineKind::Oracle);
  // The test program state knows only set 4, with tolerance 0.4, 40 iterations and a step of 2.
  // Index 7 must fall back to the same values as -1, which asks for no set.
  struct {
    int index;
    const char* firstLine;
  } cases[] = {
      {4, "0.0  1.0  0.4  40 50000.\r\n"},  // found
      {7, "0.0  1.0  0.5  25 50000.\r\n"},  // not found: the fixed defaults
      {-1, "0.0  1.0  0.5  25 50000.\r\n"},
  };
  for (const auto& c : cases) {
    TSimulation simulation;
    simulation.SetParameterSetIndex(c.index);
    simulation.WriteInputDeck(6, {});
    EXPECT_EQ(Deck("DFLT1MT.DAT").substr(0, std::string(c.firstLine).size()), c.firstLine) << c.index;
    EXPECT_EQ(simulation.TransientStep, c.index == 4 ? 2.0 : 5.0);
  }
  // With the server engine the title file opens with the feeder networks in place of the study
  // label.
  EXPECT_EQ(Deck("D8P.TXT").substr(0, 12), "NET1, NET2\r\n");
  EXPECT_EQ(program_.feederNetworksAsked, window_.studyId + ',' + QString::number(window_.executionNumber));
  velcor::core::SetCurrentEngineKind(velcor::core::EngineKind::XBase);
}

// The engine refuses a resistance-table step other than 0 or 1..50 deg C with a
// bare error code: a set edited so on the server is refused before the deck.
TEST_F(DeckTest, ServerParameterSetStepOutsideTheEnginesRangeIsRefused) {
  SetThreeBuriedCables();
  velcor::core::SetCurrentEngineKind(velcor::core::EngineKind::Oracle);
  // Both ends of the range and the value just above it. 0 lies outside 1 to 50 but is allowed, and
  // it must reach TransientStep as 0 and not as the default 5.
  struct {
    int step;
    bool refused;
  } cases[] = {{0, false}, {1, false}, {50, false}, {51, true}, {-5, true}};
  for (const auto& c : cases) {
    program_.parameterSetStep = c.step;
    TSimulation simulation;
    simulation.SetParameterSetIndex(program_.parameterSet);
    if (!c.refused) {
      EXPECT_NO_THROW(simulation.WriteInputDeck(6, {})) << c.step;
      EXPECT_EQ(simulation.TransientStep, c.step) << c.step;
      continue;
    }
    // Caught by hand and not with EXPECT_THROW because the message is checked too: it has to name
    // both the wrong step and the range.
    try {
      simulation.WriteInputDeck(6, {});
      ADD_FAILURE() << "a step of " << c.step << " was written";
    } catch (const DeckRefused& refusal) {
      EXPECT_TRUE(refusal.Message().contains(QStringLiteral("TEMPSTEPS) of %1 deg. C").arg(c.step))) << refusal.Message().toStdString();
      EXPECT_TRUE(refusal.Message().contains(QStringLiteral("0 or from 1 to 50"))) << refusal.Message().toStdString();
    }
  }
  // Back to the xBase engine, which the other tests in this process expect.
  velcor::core::SetCurrentEngineKind(velcor::core::EngineKind::XBase);
}

TEST_F(DeckTest, CommonInstallationWritesIntoTheUsersFolder) {
  SetThreeBuriedCables();
  // This marker in the program folder sends the deck to a subfolder named after the current user,
  // which is created here beforehand.
  folder_.Write("COMMONEX.SRV", "");
  std::filesystem::create_directories(folder_ / "USER1");
  WriteDeck();
  // The execution number is set right in seven columns and the title follows it without a gap.
  EXPECT_EQ(Deck("USER1/D8P.TXT"), "Study 7\r\n      3Base case\r\n0,0,0\r\n");
  EXPECT_FALSE(DeckHas("D8P.TXT"));

  // This id leads out of the deck folder to a place where the test has made no folder, and the
  // write ends in an exception instead of a status.
  program_.userId = "../USER1";
  EXPECT_THROW(WriteDeck(), DeckFileError);
}

TEST_F(DeckTest, DuctConstruction21OfTheInstallationSetsControlValue13) {
  SetThreeBuriedCables();
  using Button = TestExecutionWindow::Button;
  // Value 13 is 1 when the construction that counts for the pressed button is 21. The two codes
  // differ in the first four cases, so reading the wrong one would show; a directly buried cable
  // gives 0 even with 21 in both.
  struct {
    Button button;
    int ductbankCode;  // GeneralData item 30
    int designCode;    // the design's duct construction, SpecificData item 5
    const char* expected;
  } cases[] = {
      // Buried ducts take the design's construction, whatever item 30 says.
      {Button::BuriedDucts, 0, 21, "1"},
      {Button::BuriedDucts, 21, 0, "0"},
      // A standard duct bank has one construction for every duct: item 30.
      {Button::Ductbank, 21, 0, "1"},
      {Button::Ductbank, 0, 21, "0"},
      {Button::DirectlyBuried, 21, 21, "0"},
  };
  for (const auto& c : cases) {
    window_.button = c.button;
    window_.General()[30] = c.ductbankCode;
    window_.General()[43] = "N";
    window_.General()[44] = "DB1";
    // Item 14 marks a standard duct bank, so it is "Y" just for the cases with the duct bank
    // button.
    window_.General()[14] = c.button == Button::Ductbank ? "Y" : "N";
    QVariantList specific = window_.record.SpecificData[0].toList();
    specific[5] = c.designCode;
    window_.record.SpecificData[0] = specific;
    ASSERT_GT(WriteDeck(), 0);
    const QStringList control =
        QString::fromStdString(Deck("D1PC.TXT").substr(0, Deck("D1PC.TXT").find('\r'))).split(',');
    // value(12) is the thirteenth value. On a line that is too short it gives empty text, so the
    // check fails instead of reading past the end.
    EXPECT_EQ(control.value(12), c.expected) << static_cast<int>(c.button) << " " << c.ductbankCode << " " << c.designCode;
  }
}
