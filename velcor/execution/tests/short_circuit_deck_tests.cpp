/*
 * Writes short-circuit decks into a temporary program folder and compares them with the shipped
 * templates they are made from. The fixture copies the templates there and wires up the deck's
 * surroundings before a case calls the writer, then reads the decks back as comma-separated
 * fields. The cases fix which fields are patched, that the others keep the template's values, and
 * what happens to deck files already in the folder.
 */
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>

#include <QtCore/QStringList>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"

using namespace velcor::execution;
using namespace velcor::execution::testing;

namespace {

// Component codes as handed to the writer, which puts them unchanged at position 28 of the cable
// line in d1pc.
constexpr int kConductor = 1;
constexpr int kSheath = 3;
const char* const kTemplates[] = {"d1pc.shc", "d2pc.shc", "d4pc.shc", "d8p.shc"};

// The text must end in CR LF, since the last piece of the split is dropped unchecked. Empty text
// gives an empty list.
QStringList Lines(const std::string& bytes) {
  QStringList lines = QString::fromStdString(bytes).split("\r\n");
  lines.removeLast();  // after the last line end
  return lines;
}

// Line and field positions count from zero. A line past the end reads as empty text and gives a
// single empty field.
QStringList Values(const std::string& bytes, int line) { return Lines(bytes).value(line).split(','); }

}  // namespace

class ShortCircuitDeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velcor::core::SetProgramFolder(QString::fromStdString(folder_.Path().string()));
    velcor::core::SetMetricUnits(true);
    // Comes back as the 60 at the end of SETTINGS.ASC.
    program_.frequency = 60;
    wired_.emplace(nullptr, program_);
    for (const char* name : kTemplates)
      std::filesystem::copy_file(velcor::testing::ProgramPath(name), folder_ / name);
  }
  // The optional lets the wiring be built after the folder and units are set, and be dropped here
  // while messages_ still exists; that member is declared later and so would be destroyed first.
  void TearDown() override { wired_.reset(); }

  void Write(int mode, int component, double time, double initial, double value, const QVariantList& cable) {
    TSimulation simulation;
    simulation.WriteShortCircuitDeck(mode, component, time, initial, value, QVariant(cable));
  }
  std::string Deck(const std::string& name) const { return folder_.Read(name); }
  std::string Shipped(const char* name) const {
    // Reads the program folder's own file and not the copy in the test folder, so a comparison is
    // against a template the writer had no access to through that folder.
    return velcor::testing::ReadFileBytes(velcor::testing::ProgramPath(name));
  }

  velcor::testing::TempFolder folder_;
  TestProgramState program_;
  std::optional<WiredDeckNeighbours> wired_;
  platform::ui::MessageAnswerer messages_;
};

TEST_F(ShortCircuitDeckTest, CurrentTemperatureAndTimeArePatchedIntoTheTemplates) {
  // The 90.0 and 25000.0 land at positions 12 and 13 of d2pc's first line, the 1.5 at position 8
  // of d4pc's third line.
  Write(2, kConductor, 1.5, 90.0, 25000.0, Design("XLPE1"));

  const QStringList positions = Values(Deck("d2pc.txt"), 0);
  EXPECT_EQ(positions[12], "90.0");
  EXPECT_EQ(positions[13], "25000.0");
  // The deck ends with an extra empty line, and so does d4pc below, which is therefore one line
  // longer than its template.
  EXPECT_EQ(Lines(Deck("d2pc.txt")).size(), 2);
  EXPECT_EQ(Lines(Deck("d2pc.txt"))[1], "");
  // Built from the template with just two fields replaced, so that equality also proves the other
  // fields untouched.
  QStringList expectedPositions = Values(Shipped("d2pc.shc"), 0);
  expectedPositions[12] = "90.0";
  expectedPositions[13] = "25000.0";
  EXPECT_EQ(positions, expectedPositions);

  const QStringList installation = Lines(Deck("d4pc.txt"));
  const QStringList shippedInstallation = Lines(Shipped("d4pc.shc"));
  ASSERT_EQ(installation.size(), shippedInstallation.size() + 1);
  EXPECT_EQ(installation.last(), "");
  const QStringList record = installation[2].split(',');
  EXPECT_EQ(record[7], "2");
  EXPECT_EQ(record[8], "1.5");
  for (int line = 0; line < shippedInstallation.size(); ++line)
    if (line != 2) {
      EXPECT_EQ(installation[line], shippedInstallation[line]) << "line " << line + 1;
    }

  // This template is copied without a change.
  EXPECT_EQ(Deck("d8p.txt"), Shipped("d8p.shc"));
  EXPECT_EQ(Deck("SETTINGS.ASC"), "M,COLOR,VGA,60\r\n");
  EXPECT_EQ(messages_.Count(), 0u);
}

TEST_F(ShortCircuitDeckTest, CableLineTakesTheDesignAndComponentAndKeepsTheTemplateElsewhere) {
  // Unlike the template's design in every patched value.
  QVariantList cable = Design("AL3");
  cable[4] = 2;    // CONDMAT aluminium
  cable[5] = 5;    // CONDCON
  cable[7] = -1;   // CONLOS: no impregnation code, loss code -1
  cable[8] = 10;   // INSTYP
  cable[9] = -2;   // DIELEC
  cable[10] = 3;   // SKIDCON, shaped (SLCCONC 1): 33
  cable[89] = 1;
  // Several cable items fold into one deck value: 11, 12 and 88 give the 4 at position 11 of the
  // line, as 10 and 89 give the 33 at position 10.
  cable[11] = 1;   // SHEAMAT lead, corrugated and shaped kind 2: 4
  cable[12] = 2;
  cable[88] = 2;
  cable[14] = 2;   // ARMREIN: armoured, so no jacket value
  cable[15] = 3;   // ARMBED
  cable[16] = 1;   // PERMEAB
  cable[17] = 4;   // ARMSERV
  cable[18] = 4;   // INSUSHI
  cable[19] = 1;   // TAPINPIP
  cable[22] = 3;   // NUMBCON: three-core
  Write(1, kConductor, 0.5, 0.0, 250.0, cable);
  const std::string conductorDeck = Deck("d1pc.txt");
  const QStringList line = Values(conductorDeck, 1);
  // Two lines with the cable line last: unlike d2pc and d4pc, this deck gets no empty line at its
  // end.
  ASSERT_EQ(Lines(conductorDeck).size(), 2);
  EXPECT_EQ(Lines(conductorDeck)[0], Lines(Shipped("d1pc.shc"))[0]);
  // Values 12, 13, 19, 20, 22 to 27, 29 and 30 are the template's.
  EXPECT_EQ(Lines(conductorDeck)[1], "2,5,2,2,-1,10,-2,4,2,1,33,4,1,0,0,3,2,1,4,0,0,2,0,1,0,1,0,0,1,1,0");

  // A second component of the same calculation: only the component differs.
  const std::string d2pc = Deck("d2pc.txt");
  const std::string d4pc = Deck("d4pc.txt");
  Write(1, kSheath, 0.5, 0.0, 250.0, cable);
  QStringList sheathLine = Values(Deck("d1pc.txt"), 1);
  EXPECT_EQ(sheathLine[28], "3");
  // Putting the conductor's code back lets one comparison cover the other thirty fields.
  sheathLine[28] = "1";
  EXPECT_EQ(sheathLine, line);
  EXPECT_EQ(Deck("d2pc.txt"), d2pc);
  EXPECT_EQ(Deck("d4pc.txt"), d4pc);
}

TEST_F(ShortCircuitDeckTest, PipeTypeCableTakesItsPipeValues) {
  QVariantList cable = Design("PIPE1");
  cable[3] = 1;     // INSTALL: pipe-type
  cable[21] = 4;    // PIPCONFI
  cable[120] = 7;   // coating material
  cable[122] = 2;   // pipe material
  Write(2, kConductor, 1.0, 90.0, 20000.0, cable);
  const QStringList line = Values(Deck("d1pc.txt"), 1);
  // The coating goes to position 14, which is 0 for the armoured cable above. Positions 19, 20 and
  // 22, which keep the template's values there, are patched for a pipe-type cable.
  EXPECT_EQ(line[14], "7");
  EXPECT_EQ(line[19], "4");
  EXPECT_EQ(line[20], "2");
  EXPECT_EQ(line[21], "5");
  EXPECT_EQ(line[22], "11");
}

TEST_F(ShortCircuitDeckTest, MissingTemplateEndsTheDeckWithItsMessage) {
  folder_.Write("D2PC.TXT", "the last execution's deck\r\n");
  std::filesystem::remove(folder_ / "d2pc.shc");
  // The failure is reported once as a message and then thrown, so the caller cannot go on with a
  // partial deck.
  EXPECT_THROW(Write(2, kConductor, 1.5, 90.0, 25000.0, Design("XLPE1")), DeckFileError);
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.Last().number, 1335);
  // The old deck keeps its content: it is neither removed nor emptied before the template is known
  // to exist.
  EXPECT_EQ(Deck("D2PC.TXT"), "the last execution's deck\r\n");
}

// A template copied over a deck file of another letter case replaces it, so
// that the engine reads the short-circuit deck and not the last execution's.
TEST_F(ShortCircuitDeckTest, TemplatesReplaceTheDeckFilesWhateverTheirLetterCase) {
  folder_.Write("D1PC.TXT", "old\r\n");
  folder_.Write("D4PC.TXT", "old\r\n");
  Write(2, kConductor, 1.5, 90.0, 25000.0, Design("XLPE1"));
  // Where file names differ by case, a second file could lie beside D1PC.TXT; its absence shows
  // that the existing name was taken over.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "d1pc.txt"));
  // The code and the 2 below come from this call, so the old content is gone. Using value() makes
  // a short line fail the comparison and not the index.
  EXPECT_EQ(Values(Deck("D1PC.TXT"), 1).value(28), "1");
  EXPECT_EQ(Values(Deck("D4PC.TXT"), 2).value(7), "2");
}
