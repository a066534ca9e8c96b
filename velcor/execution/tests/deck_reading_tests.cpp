// The engine reads what the writers write: two designs' construction and
// material blocks and the installation records are written and then read back
// with the steady-state engine's own readers, field by field.

#include <gtest/gtest.h>

#include <optional>

#include <QtCore/QFile>
#include <filesystem>
#include <memory>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/transient_option_input.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_construction_records.h"
#include "velcor/execution/installation_records.h"
#include "velcor/execution/material_records.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_fixtures.h"
#include "velcor/execution/tests/deck_test_window.h"

using namespace velcor::execution;
using namespace velcor::execution::deck_fixtures;
using namespace velcor::design;
using velcor::execution::testing::CableRow;
using velcor::execution::testing::TestExecutionWindow;
using velcor::execution::testing::TestProgramState;
using velcor::execution::testing::WiredDeckNeighbours;
namespace kestw = engines::kestw;
namespace common = engines::common;

namespace {

// A cable with custom conductor, sheath, wires, armour wires and coverings,
// user spacings and a loss-load coefficient of its own, its title typed over
// two lines (a line break split the title record and failed every run).
DesignDeckSource CustomArmouredDesign() {
  // Nearly every value differs from the plain cable's, so a field that lands in the wrong design
  // or the wrong place shows up when it is read back.
  DesignDeckSource source = PlainDesign();
  QVariantList& c = source.cable;
  c[IdCab] = QStringLiteral("CAB2");
  c[CabTitle] = QStringLiteral("33 kV\narmoured");
  source.specific[velcor::specific::IdCab] = QStringLiteral("CAB2");
  // A code of -1 marks a material as the design's own, and its constants then travel in the
  // material records. The same holds for the sheath, permeability, bedding and serving codes
  // below.
  c[CondMat] = -1;
  c[Rhc] = 1.7241;
  c[Alfac] = 0.00393;
  c[SheaMat] = -1;
  c[Rhs] = 21.4;
  c[Alfas] = 0.004;
  c[SkidCon] = -1;
  c[SkNeWiNu] = 20;
  c[SkiNeuDi] = 0.09;
  c[SkNeWiDi] = 0.002;
  c[SkNeWiLe] = 0.5;
  c[Rhk] = 1.7241;
  c[Alfak] = 0.00393;
  // Together with the negative wire code above this makes a cable with both wires and armour
  // wires, which the engine must read back as kWiresAndArmourWires.
  c[ArmRein] = -3;
  c[WiArmDia] = 0.11;
  c[ArmWirDi] = 0.005;
  c[ArmWirLe] = 1.5;
  c[ArmWirNu] = 60;
  c[JackDia] = c[OverDiam] = 0.124;  // over the armour
  c[Rha] = 13.8;
  c[Alfaa] = 0.0045;
  c[Permeab] = -1;
  c[Ame] = 400.0;
  c[Amt] = 1.0;
  c[Gamma] = 45.0;
  c[ArmBed] = -1;
  c[Rhb] = 6.0;
  c[ArmServ] = -1;
  c[Rhas] = 5.0;
  // A section takes four places in this list: the first has its length and spacing at 0 and 1, the
  // second at 4 and 5. The remaining zeros end the list after two sections, which is the count the
  // engine is expected to find.
  QVariantList spacings(20, QVariant(0.0));
  spacings[0] = 500.0;
  spacings[1] = 0.3;
  spacings[4] = 450.0;
  spacings[5] = 0.25;
  // The code -1 selects the spacings listed above in place of a standard arrangement.
  source.specific[velcor::specific::SecSpac] = -1;
  source.specific[velcor::specific::Spacings] = spacings;
  source.specific[velcor::specific::LossFactor] = 0.25;
  return source;
}

// Ends each record with a carriage return and line feed, so text made straight from the record
// functions can be opened as a deck file.
std::string DeckText(const QStringList& lines) {
  std::string text;
  for (const QString& line : lines) text += line.toStdString() + "\r\n";
  return text;
}

}  // namespace

// Puts the current folder, the program folder and the data folder in one temporary folder, so that
// the deck the writers produce and the channels the engine opens by bare file name meet there. The
// current folder and the channels belong to the whole process and must be given back after each
// test.
class DeckReading : public ::testing::Test {
 protected:
  // Declared before the reference, which is bound to it during construction; members are
  // initialised in the order they are declared.
  std::unique_ptr<kestw::SteadyStateRun> runState_ = std::make_unique<kestw::SteadyStateRun>();
  kestw::SteadyStateRun& run = *runState_;
  void SetUp() override {
    // Taken before the folder changes, since TearDown has to return to it.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    velcor::core::SetProgramFolder(QString::fromStdString(folder_.Path().string()) + "/");
    program_.dataFolder = QString::fromStdString(folder_.Path().string()) + "/";
    wired_.emplace(&window_, program_);
  }
  void TearDown() override {
    // The reverse of the set-up: the neighbours go first, then the channels are closed while their
    // folder is still the current one, so no unit stays open for the next test.
    wired_.reset();
    common::CloseAllChannels();
    std::filesystem::current_path(previous_);
  }
  // The text must be on disk before the channel opens, because the channel reads the file as it
  // stands. Created is used in these tests for files that already have content, Recreated for the
  // scratch files the engine fills itself.
  void Open(int unit, const char* name, const std::string& text) {
    folder_.Write(name, text);
    common::OpenChannel(unit, name, common::OpenStatus::Created);
  }
  void OpenScratch(int unit, const char* name) { common::OpenChannel(unit, name, common::OpenStatus::Recreated); }
  // Finds the end by trying to read, so it uses up a record when there is one. Call it after the
  // last read of a unit.
  bool AtEnd(int unit) {
    std::string record;
    return !common::ChannelOf(unit).ReadRecord(record);
  }
  // Does not report a failed read; the caller notices the end of the file by the text not
  // matching.
  std::string NextRecord(int unit) {
    std::string record;
    common::ChannelOf(unit).ReadRecord(record);
    return record;
  }

  // The deck of the window's execution; its status.
  int WriteDeck() {
    // No window is passed, so the deck is that of the active one, which the wired neighbours
    // supply. Run code 6 is below 10 and so a plain solve, not an optimiser run. A refusal leaves
    // this function as an exception; otherwise the status equals the number of cables in these
    // tests.
    TSimulation simulation;
    simulation.SetParameterSetIndex(-1);
    simulation.WriteInputDeck(6, {});
    return simulation.GetDeckStatus();
  }

  velcor::testing::TempFolder folder_;
  std::filesystem::path previous_;
  TestExecutionWindow window_;
  TestProgramState program_;
  // Optional because it is built in SetUp, after the data folder is known. It comes after the
  // window and program state it is given, so it is destroyed before them.
  std::optional<WiredDeckNeighbours> wired_;
  platform::ui::MessageAnswerer messages_;
};

TEST_F(DeckReading, ConstructionAndMaterialBlocksLandInTheEngineTypes) {
  // The whole deck of two designs, the design lines of D1PC.TXT included:
  // they tell the engine which optional records follow.
  const DesignDeckSource plain = PlainDesign();
  // The plain design comes first and the custom one second, so optional records misread for one
  // would shift the reading of the other.
  const DesignDeckSource custom = CustomArmouredDesign();
  window_.AddDesign(plain.cable, plain.specific);
  window_.AddDesign(custom.cable, custom.specific);
  window_.SetCables({CableRow(1, "A", "CAB1", 0.0, 1.0, 90.0), CableRow(2, "A", "CAB2", 1.0, 1.0, 90.0)});
  // Item 78 comes back as NEUTRAL_RETURN_FRACTION.
  window_.General()[78] = 0.4;
  ASSERT_EQ(WriteDeck(), 2);

  common::OpenChannel(1, "D1PC.TXT", common::OpenStatus::Created);
  common::OpenChannel(3, "D3PC.TXT", common::OpenStatus::Created);
  common::OpenChannel(5, "D5PC.TXT", common::OpenStatus::Created);
  // The construction and material readers work with these two scratch files as well, so they have
  // to be open before the first read.
  OpenScratch(15, "D3TEMP");
  OpenScratch(17, "D5TEMP");
  // The reader echoes each design's description into the report, as in a run.
  run.REPORT_UNIT = kestw::unit::kReport;
  OpenScratch(kestw::unit::kReport, kestw::kReportFile);

  int loadSteps = 0, largest = 0;
  // The files are read in sequence and the calls must keep this order: the flags tell
  // READ_CABLE_CONSTRUCTION which optional records to expect.
  kestw::READ_CABLE_FLAGS(run, 2, loadSteps, largest);
  kestw::READ_NEUTRAL_RETURN_FRACTION(run, false);
  ASSERT_EQ(kestw::READ_CABLE_CONSTRUCTION(run, 2, kestw::ConstructionRepeatMarks{}), 0);
  // A surplus line from the writer would leave every field below correct and still be found here.
  EXPECT_TRUE(AtEnd(3)) << "the engine read every construction line";
  EXPECT_TRUE(AtEnd(5)) << "the engine read every material line";
  EXPECT_DOUBLE_EQ(run.NEUTRAL_RETURN_FRACTION, 0.4);

  // Designs count from 1 in the engine's array. The title is a fixed-width field filled up with
  // blanks, so just its first 22 characters, the length of the title, are compared.
  const kestw::CableConstruction& first = run.CABLE_CONSTRUCTION[1];
  EXPECT_EQ(first.CABTITLE.Str().substr(0, 22), "132 kV 630 mm2 Cu XLPE");
  EXPECT_EQ(first.NUMBCON, 1);
  EXPECT_DOUBLE_EQ(first.CONAREA, 0.00063);
  EXPECT_DOUBLE_EQ(first.CONDIAM, 0.0302);
  EXPECT_DOUBLE_EQ(first.VOLTAGE, 132000.0);
  EXPECT_DOUBLE_EQ(first.INSUDIA, 0.0732);
  EXPECT_DOUBLE_EQ(first.INSHIDI, 0.0762);
  EXPECT_DOUBLE_EQ(first.SHEATHDI, 0.0862);
  EXPECT_DOUBLE_EQ(first.SHETHIC, 0.0028);
  EXPECT_DOUBLE_EQ(first.JACKDIA, 0.0962);
  EXPECT_EQ(first.METLAYERS, kestw::kNoWiresNoArmour);
  EXPECT_DOUBLE_EQ(first.OVERDIAM, 0.0962);
  EXPECT_DOUBLE_EQ(first.DUPIINDI, 0.15);
  EXPECT_DOUBLE_EQ(first.DUPIOTDI, 0.16);
  // The fixture's loss factor of 0.3 does not arrive as a coefficient of the design's own, so the
  // field stays 0; the custom design's 0.25 does arrive.
  EXPECT_EQ(first.LLFCOEF, 0.0);

  const kestw::CableConstruction& second = run.CABLE_CONSTRUCTION[2];
  // The line break typed into the title has become one space. The title has 14 characters, and the
  // fifteenth compared is the first blank of the padding.
  EXPECT_EQ(second.CABTITLE.Str().substr(0, 15), "33 kV armoured ");
  EXPECT_EQ(second.METLAYERS, kestw::kWiresAndArmourWires);
  EXPECT_DOUBLE_EQ(second.SKINEUDI, 0.09);
  EXPECT_EQ(second.SKNEWINU, 20);
  EXPECT_DOUBLE_EQ(second.WIARMDIA, 0.11);
  EXPECT_EQ(second.ARMWIRNU, 60);
  const kestw::CustomMaterials& m = second.materials;
  // Electrical resistivities are entered in units of 1e-8 ohm metre and scaled on the way: 1.7241
  // is read as 1.7241e-8. Temperature coefficients and the covering resistivities arrive unscaled.
  EXPECT_DOUBLE_EQ(m.RHC, 1.7241e-8);
  EXPECT_DOUBLE_EQ(m.ALFAC, 0.00393);
  EXPECT_DOUBLE_EQ(m.RHS, 21.4e-8);
  // The section arrays count from 0, unlike the designs, so index 1 is the second section with 450
  // and 0.25.
  EXPECT_EQ(m.SECTIONS, 2);
  EXPECT_DOUBLE_EQ(m.SECTION_LENGTH[1], 450.0);
  EXPECT_DOUBLE_EQ(m.SECTION_SPACING[1], 0.25);
  EXPECT_DOUBLE_EQ(m.RHB, 6.0);
  EXPECT_DOUBLE_EQ(m.RHK, 1.7241e-8);
  EXPECT_DOUBLE_EQ(m.RHA, 13.8e-8);
  EXPECT_DOUBLE_EQ(m.ALFAA, 0.0045);
  EXPECT_DOUBLE_EQ(m.AME, 400.0);
  EXPECT_DOUBLE_EQ(m.GAMMA, 45.0);
  EXPECT_DOUBLE_EQ(m.RHAS, 5.0);
  EXPECT_DOUBLE_EQ(second.LLFCOEF, 0.25);
}

TEST_F(DeckReading, InstallationRecordsLandInTheCaseRecord) {
  // Neighbouring items get different values so that a swap is noticed. Item 25 is expected as YB
  // and 26 as XB; likewise 52 arrives as SPT and 53 as SPX.
  QVariantList general = PlainGeneralData();
  general[11] = 25.0;
  general[12] = 1.1;
  general[25] = 0.8;
  general[26] = 1.2;
  general[28] = 1.5;
  general[29] = 1.3;
  general[52] = 60.0;
  general[53] = 3.0;
  general[54] = 1.0;
  general[55] = 0.2;
  general[64] = 30;
  general[66] = 2.5;
  general[67] = 0.7;
  general[68] = 45.0;
  general[79] = 0.1;
  general[80] = 1.0;
  general[81] = 100;
  general[85] = 5.0;
  InstallationDeckSource source;
  // The source keeps a pointer and not a copy, so the list has to outlive the calls to
  // InstallationRecord.
  source.generalData = &general;
  source.installation = InstallationKind::Backfill;
  // The deck status is what the engine reads as its number of cables, NCAB; the design count below
  // becomes NTYPES.
  source.deckStatus = 3;
  source.cableDesignCount = 1;
  source.shortCircuitDuration = 0.25;
  QStringList d4;
  for (int record = 1; record <= 11; ++record) d4 << InstallationRecord(record, source);
  // The END line is a marker behind the eleven records. Finding it as the next record after the
  // readers are done proves they took neither too few lines nor too many.
  Open(4, "D4PC.TXT", DeckText(d4) + "END\r\n");
  OpenScratch(16, "D4TEMP");

  // Preset to values other than the expected 1 and 0, so a read that stores nothing cannot pass.
  int cases = 0, deckFlag = -1;
  common::ReadList(4, cases, deckFlag);
  EXPECT_EQ(cases, 1);
  EXPECT_EQ(deckFlag, 0);
  // The record of case count and flag is read above because these two readers start after it; they
  // continue from each other's position in the file.
  kestw::READ_CASE_RECORD_A(run);
  kestw::READ_CASE_GENERAL_DATA(run);
  EXPECT_EQ(NextRecord(4), "END");

  const kestw::CaseRecord& c = run.CaseGeneralData;
  EXPECT_EQ(c.MIGFLAG, 0);
  EXPECT_DOUBLE_EQ(c.TRSTEP, 5.0);
  EXPECT_EQ(c.NCAB, 3);
  EXPECT_EQ(c.NTYPES, 1);
  EXPECT_DOUBLE_EQ(c.TEMTOL, 0.1);
  EXPECT_EQ(c.MAXNIT, 100);
  EXPECT_DOUBLE_EQ(c.SCTIME, 0.25);
  EXPECT_DOUBLE_EQ(c.AMBIENT, 25.0);
  EXPECT_DOUBLE_EQ(c.AIRTEMP, 30.0);
  EXPECT_DOUBLE_EQ(c.SPX, 3.0);
  EXPECT_DOUBLE_EQ(c.SPT, 60.0);
  EXPECT_DOUBLE_EQ(c.XB, 1.2);
  EXPECT_DOUBLE_EQ(c.YB, 0.8);
  EXPECT_DOUBLE_EQ(c.ALB, 1.5);
  EXPECT_DOUBLE_EQ(c.RHOS, 1.1);
  EXPECT_DOUBLE_EQ(c.RHDX, 2.5);
  EXPECT_DOUBLE_EQ(c.RHOB, 1.3);
  EXPECT_DOUBLE_EQ(c.RBOX, 0.7);
  EXPECT_DOUBLE_EQ(c.TCRIT, 45.0);
  EXPECT_DOUBLE_EQ(c.POWER_FACTOR, 1.0);
}

TEST_F(DeckReading, ValueThatIsNoNumberRefusesTheDeckNamingTheCable) {
  // Corrugation code 3 works out a thickness from DCRESIS, and 0 leaves no finite result. Here the
  // refusal has to come through the whole deck writer and not just the record function.
  DesignDeckSource shielded = PlainDesign();
  shielded.cable[Corrug] = 3;
  shielded.cable[DcResis] = 0.0;
  window_.AddDesign(shielded.cable, shielded.specific);
  window_.SetCables({CableRow(1, "A", "CAB1", 0.0, 1.0, 90.0)});
  const QString refusal = RefusalOf([this] { WriteDeck(); });
  EXPECT_TRUE(refusal.contains("cable CAB1 (132 kV 630 mm2 Cu XLPE)")) << refusal.toStdString();
  EXPECT_TRUE(refusal.contains("DCRESIS"));
  // The file may keep lines written before the refusal, but no text of a value that is not a
  // finite number.
  EXPECT_EQ(folder_.Read("D3PC.TXT").find("nan"), std::string::npos);
  EXPECT_EQ(folder_.Read("D3PC.TXT").find("inf"), std::string::npos);
}

TEST_F(DeckReading, TransientOptionSetsAreReadToTheEndWithTheirLoadsInEntryOrder) {
  namespace general = velcor::general;
  window_.AddDesign(velcor::execution::testing::Design("XLPE1"), velcor::execution::testing::Specific("XLPE1"));
  window_.SetCables({CableRow(1, "A", "XLPE1", 0.0, 1.0, 400.0), CableRow(2, "A", "XLPE1", 0.5, 1.0, 400.0),
                     CableRow(3, "A", "XLPE1", 1.0, 1.0, 400.0)});
  // Gives the cables the load ids LOAD1 to LOAD3 in row order, the order in which the engine must
  // find them.
  for (int cable = 0; cable < 3; ++cable)
    window_.SetCableField(cable, velcor::cable::LoadAssignment, QVariantList{"LOAD" + QString::number(cable + 1), 1, 0.8, 0.0});
  QVariantList& g = window_.General();
  // A transient run with the external heat source switched on and following its own curve: the
  // source then counts as a fourth load after the three cables.
  g[general::Transient] = "Y";
  g[general::ExternalHeat] = "Y";
  g[general::TransientHeatSource] = "Y";
  g[general::HeatSourceId] = "HS1";
  g[general::HeatSourceScale] = 0.5;
  // One entry for each of the options 1 to 6, beginning with the option number. Texts joined by ^
  // hold a value per cable, as in 80^85^90 for the three cables.
  const QVariantList options[] = {
      {1, 0, 90, 100.0, "", "YES^NO^YES", "", "80^85^90", 1, 0},
      {2, 0, 3600.0, "", ""},
      {3, 0, 90, 1.0, 10.0, 99.0, "", "", "80^85^90"},
      {4, 0, 720.0, 1.0, 2.0, 0.25, "", "YES^NO^NO", "1.0^0.75^0.5"},
      {5, 0, 90, 1.0, 2.0, 0.1, 0.0, 48.0, 12.0, "", "0.0^1.5^0.0", ""},
      {6, 0, 0.0, 24.0, 1.0, "", "", -1.0},
  };
  for (const QVariantList& data : options) {
    const int option = data.at(0).toInt();
    // Both are needed: the selected option, and its data in the slot that belongs to that option.
    g[general::TransientOption] = option;
    g[general::TransientOptionData(option)] = data;
    ASSERT_EQ(WriteDeck(), 3);
    // Unit 12 is still open from the previous option, so it is released before the newly written
    // file is opened from its start.
    common::CloseAllChannels();
    common::OpenChannel(12, "D10P.TXT", common::OpenStatus::Created);
    // The 3 is the number of cables and the 4 the number of loads, the heat source included.
    kestw::READ_TRANSIENT_OPTION_RECORDS(run, option, 3, 4);
    // Ids count from 1 and are filled with blanks to ten characters, so the padding is part of the
    // comparison.
    EXPECT_EQ(run.LOAD_CURVE_ID[1], "LOAD1     ") << "option " << option;
    EXPECT_EQ(run.LOAD_CURVE_ID[3], "LOAD3     ") << "option " << option;
    EXPECT_EQ(run.LOAD_CURVE_ID[4], "HS1       ") << "option " << option;
    EXPECT_TRUE(AtEnd(12)) << "option " << option;
  }
}
