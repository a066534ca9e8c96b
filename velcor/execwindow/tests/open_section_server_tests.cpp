// Opening a stored network section from the server (the private PostgreSQL
// cluster, scripts/pg-test-cluster): the shipped schema seeded with one
// small network, windows created with the navigator's section arguments,
// read by a login that may only read the section tables.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <memory>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/server_time.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/memory_load_library.h"
#include "velcor/execwindow/tests/network_page_stub.h"
#include "velcor/execwindow/tests/no_engine_solve_neighbours.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/sql_state.h"

namespace velcor::execwindow {
namespace {

using platform::sql::OracleSession;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Adds the section-saving side to the page stub. It has no network factors to give:
// FindNetworkFactors answers false for every id and leaves the caller's double untouched.
class TestNetwork : public testing::TestNetworkPage {
 public:
  // As long as network_default::Size, so a lookup of a default by its index finds a 0 and not an
  // invalid variant.
  QVariantList NetworkDefaults() override { return QVariantList(network_default::Size, 0); }
  bool FindNetworkFactors(const QString&, double&) override { return false; }
  void SectionSaved(const SavedSection& section) override { saved.append(section.studyId); }
  QStringList saved;
};

// The load library of the last step: no loads stored.
class SectionSolveNeighbours : public testing::NoEngineSolveNeighbours {
 public:
  // The base class throws std::logic_error here; opening these sections needs a library that
  // answers. The base's other throwing members stay as they are, so a test that strays into an
  // engine run fails with that exception.
  LoadLibrary& Library() override { return library; }
  bool IsServerDatabase() override { return true; }
  testing::MemoryLoadLibrary library;
};

// One seeded database serves the whole suite, while the data modules, the engine and the
// neighbours are made anew for each test. The neighbour members register themselves as services
// when constructed, so a form has to be opened and closed within the fixture's life, as the local
// forms of the tests are.
class OpenedSection : public ::testing::Test {
 protected:
  // Runs once for the suite. Without the server's environment it returns early and leaves
  // databases null, which is harmless because SetUp then skips each test before touching it.
  static void SetUpTestSuite() {
    if (!velcor::testing::ServerEnvironmentMissing().isEmpty()) return;
    databases = new ServerDatabases();
    QFile seed(QStringLiteral(NETWORK_SECTION_SEED));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    OracleSession owner;
    ServerDatabases::LogOn(owner, databases->Main());
    QStringList lines = QString::fromUtf8(seed.readAll()).split(QLatin1Char('\n'));
    // Comment lines go before the split, so a semicolon inside one does not cut a statement in
    // two. Only whole-line comments are dropped: the seed must not put a semicolon in a trailing
    // comment or in a string literal, because the split knows nothing of quotes.
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
    for (const QString& statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
      // The text after the last semicolon is blank and would otherwise be sent as an empty
      // statement.
      if (!statement.trimmed().isEmpty()) owner.Execute(statement, {});
    }
    // The tests read through other sessions, which see the seeded rows only after the commit.
    owner.Commit();
  }
  static void TearDownTestSuite() {
    delete databases;
    databases = nullptr;
  }

  // A skip here leaves engine null. GoogleTest still calls TearDown after it, which is why
  // TearDown checks the engine.
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
    // The reading login is the default. A test that takes record locks or saves calls LogOn again
    // with another one.
    LogOn(ServerLogin::Solver);
    core::SetCurrentEngineKind(core::EngineKind::Oracle);
    core::ServerTimeZoneService().Wire(&zone);
  }

  // May be called again within a test to change the login. The order matters: the engine holds
  // references to the three data modules, so it goes before they are freed and comes back only
  // after they are created and the main session is logged on.
  void LogOn(ServerLogin login) {
    if (engine) {
      engine.reset();
      oracle::FreeOracleDataModules();
    }
    oracle::CreateOracleDataModules();
    ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), login);
    engine = std::make_unique<oracle::TOracleEngine>(*oracle::OracleDataModule, *oracle::SynchronizeOracleDataModule,
                                                     *oracle::TavoroOracleDataModule);
    // The neighbours must be given the new engine after each change of login; location needs no
    // such step, since it asks for the engine at each use.
    neighbours.UseEngine(*engine, location);
  }

  // Puts back the process-wide state that SetUp and the opened sections changed, so that the next
  // test does not start from it. The time zone is unwired because the wired object is a member of
  // this fixture and dies with it.
  void TearDown() override {
    core::SetCurrentEngineKind(core::EngineKind::XBase);
    core::ServerTimeZoneService().Wire(nullptr);
    // Null when SetUp skipped the test: no modules were created, so there are none to free.
    if (!engine) return;
    engine.reset();
    oracle::FreeOracleDataModules();
    tables::SharedSqlState() = tables::SqlState();
  }

  // What a test varies about an opening. {4} sets the number alone and leaves the rest at the
  // defaults; designated initializers must follow the order of the fields here.
  struct Section {
    int number = 1;
    int kind = 0;
    QString parameters{};
    int contingency = 2;  // the base case
    int modeOverride = 0;
  };
  // Opens a stored section of study N01 as the navigator would. The section id is 10 plus the
  // number, so section 4 is opened with id 14. The form closes when the returned pointer goes, so
  // a call whose result is dropped opens and closes the section in one statement.
  std::unique_ptr<TExecutionForm> Open(const Section& s) {
    TExecutionFormArguments arguments;
    arguments.StudyTitle = QStringLiteral("North");
    arguments.StudyId = QStringLiteral("N01");
    arguments.ExecutionNumber = s.number;
    arguments.NewExecutionNumber = s.number;
    arguments.SectionId = 10 + s.number;
    arguments.ContingencyId = s.contingency;
    arguments.NetworkAnalysisKind = s.kind;
    arguments.AnalysisParameters = s.parameters;
    arguments.ModeOverride = s.modeOverride;
    auto form = std::make_unique<TExecutionForm>(nullptr, arguments);
    form->OpenExecution();
    return form;
  }
  static QVariantList Cables(const TExecutionForm& form) { return execution::CableTableOf(form.GeneralData); }
  // Cable numbers count from 1, while the table is one flat list of kCableFieldCount values per
  // cable: cable 2 starts at offset kCableFieldCount.
  static QVariant Field(const TExecutionForm& form, int cableNumber, int field) {
    return execution::CableFieldAt(Cables(form), (cableNumber - 1) * kCableFieldCount, field);
  }
  // Reads one field of each cable in table order. The result has one value per cable, so comparing
  // it with a full list checks the number of cables too.
  static QVariantList FieldOfEach(const TExecutionForm& form, int field) {
    QVariantList values;
    const QVariantList table = Cables(form);
    for (const int o : execution::CableOffsets(table)) values.append(table.value(o + field));
    return values;
  }
  // The load assignment is a list inside the cable's row. A missing item comes back as an invalid
  // variant, which reads as 0 or as an empty text.
  static QVariant Assignment(const TExecutionForm& form, int cableNumber, int item) {
    return Field(form, cableNumber, cable::LoadAssignment).toList().value(item);
  }
  // The section tables as a second session sees them.
  static QString Snapshot() {
    // A fresh login of its own, so it sees what was committed and not what the form's session may
    // still hold open.
    OracleSession owner;
    ServerDatabases::LogOn(owner, databases->Main());
    QString text;
    for (const char* table : {"STUDYHED", "CABLES_INST", "STUDCAB"}) {
      // The rows are sorted by their own text before hashing, so the sum depends on their contents
      // and not on the order in which the server returns them. A changed, added or removed row
      // changes the sum.
      platform::sql::RowSet rows = owner.Execute(
          QStringLiteral("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) AS SUM FROM %1 t").arg(table), {});
      text += rows.AsString(QStringLiteral("SUM"));
    }
    return text;
  }

  // Shared by the tests of the suite and null when the server's environment is missing.
  static inline ServerDatabases* databases = nullptr;
  std::unique_ptr<oracle::TOracleEngine> engine;
  // The lambda looks the engine up at each call, so the location stays valid when LogOn replaces
  // the engine.
  tables::TRecordLocation location{[this] { return engine.get(); }};
  testing::TestNeighbours neighbours;
  TestNetwork network;
  SectionSolveNeighbours solve;
  core::testing::FakeRecordNeighbours records;
  platform::ui::MessageAnswerer messages;
  core::NoServerTimeZone zone;
};

// Each case opens its own window and reads one item of GeneralData, so one section can show
// several rules without the cases affecting each other.
TEST_F(OpenedSection, GeneralDataFollowsTheSectionRowAndItsRules) {
  struct Case {
    const char* what;
    Section section;
    int viewOption;
    int item;
    QVariant expected;
  };
  // The three sources of the mode rank by these cases: section 1 stores MODECALC 5, which is read
  // as 1; the override 3 replaces that with 3; the view option 1 without an override gives 2.
  const Case cases[] = {
      {"PRINT 5 becomes 6", {1}, 0, general::Print, 6},
      {"PRINT 7 stays", {2}, 0, general::Print, 7},
      {"OFFSETX2 0 copies OFFSETX", {1}, 0, general::OffsetX2, 0.3},
      {"a depth to the top edge", {1}, 0, general::BankDepth, 1.25},
      {"a user-defined duct bank", {1}, 0, general::NonStandardDuctbank, "Y"},
      {"keeps no duct name", {1}, 0, general::DuctName, ""},
      {"TEMTOL 0 becomes 0.1", {1}, 0, general::TemTol, 0.1},
      {"SUNINTEN 0.5 becomes 1.0", {1}, 0, general::SunIntensity, 1.0},
      {"SUNABSO 0 becomes 0.01", {1}, 0, general::SunAbsorption, 0.01},
      {"MODECALC 5 becomes 1", {1}, 0, general::ModeCalc, 1},
      {"the temperature override wins", {.number = 1, .modeOverride = 3}, 0, general::ModeCalc, 3},
      {"the design-run view", {1}, 1, general::ModeCalc, 2},
      {"a transient option-6 kind", {.number = 9, .kind = 15, .parameters = "1,0,8760,1"}, 0, general::Transient, "Y"},
      {"... with option 6", {.number = 9, .kind = 15, .parameters = "1,0,8760,1"}, 0, general::TransientOption, 6},
      {"a temperature run is no transient", {.number = 4, .kind = 2}, 0, general::Transient, "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the opening, which is when the form takes its mode from it; a later change would
    // not reach GeneralData.
    network.viewOption = c.viewOption;
    auto form = Open(c.section);
    const QVariant actual = form->GeneralData.value(c.item);
    // Floating-point items are compared within 1e-9. The others are compared as text, so an
    // expected 6 matches whether the item holds a number or the text "6".
    if (c.expected.typeId() == QMetaType::Double)
      EXPECT_NEAR(core::ItemAsFloat(actual), c.expected.toDouble(), 1e-9);
    else
      EXPECT_EQ(core::ItemAsText(actual), c.expected.toString());
  }
}

TEST_F(OpenedSection, ModeAndNetworkNoteOfAnOpenedSection) {
  network.viewOption = 1;
  auto form = Open({.number = 1, .modeOverride = 0});
  // The section was opened with override 0; the view option 1 turned it into 2, the same mode that
  // the design-run case above finds in GeneralData.
  EXPECT_EQ(form->ModeOverride, 2);
  EXPECT_TRUE(form->Unequallyloaded->isChecked());
  EXPECT_EQ(form->StoredSectionTitle, "Section one");
  // N01 has no factors: the note once, for the next paint.
  EXPECT_EQ(form->PendingMessage,
            "Factors not found from table NETWORK_FACTORS for network N01! Defaults values for primary load factor "
            "and primary loss factor will be used.");
  // The missing factors go to PendingMessage alone. They are not a warning and do not put the
  // window into view mode.
  EXPECT_TRUE(form->PendingWarnings.isEmpty());
  EXPECT_FALSE(form->ViewMode);
}

// Both windows report to the same list of calls, so its single entry also shows that the other
// section made no such call.
TEST_F(OpenedSection, OnlyRealArrangementsOpenTheCablesInAirWindow) {
  Open({2});
  Open({3});
  EXPECT_EQ(neighbours.dialogs.calls.filter("SelectInAirArrangement"), QStringList{"SelectInAirArrangement 41"});
}

TEST_F(OpenedSection, CableTablePhasesPlacesAndLift) {
  auto ducts = Open({1});
  // Unlettered flat cables name no sequence: "1", "2", "3" (kestw rates the safer one).
  EXPECT_EQ(FieldOfEach(*ducts, cable::PhaseId), (QVariantList{"1", "2", "3", "A", "A"}));
  // Placed by the duct bank's x and its top edge (centre 1.25 less half of 0.5).
  EXPECT_NEAR(Field(*ducts, 2, cable::XL).toDouble(), 2.2, 1e-9);
  // The bank's top edge lies at 1.25 - 0.25 = 1.0, so a depth of 1.2 is 0.2 below that edge.
  // Measuring from the bank's centre would give another depth.
  EXPECT_NEAR(Field(*ducts, 2, cable::YL).toDouble(), 1.2, 1e-9);
  EXPECT_EQ(ducts->LoadedCableCount, 5);
  // Right after opening, the kept copy equals the working table.
  EXPECT_EQ(ducts->LoadedCableTable, Cables(*ducts));

  // One cable in air at depth 0 lifts every cable.
  auto inAir = Open({2});
  EXPECT_EQ(FieldOfEach(*inAir, cable::YL), (QVariantList{0.5, 0.8}));
  EXPECT_EQ(FieldOfEach(*inAir, cable::LoadFactor), (QVariantList{1.0, 1.0}));
}

TEST_F(OpenedSection, TemperatureModeTakesTheContingencysLoadFlows) {
  // Read in cable order: four segment cables at 125 A each, four whose share falls under 1 A, then
  // three primary cables that take the feeder's 300 and 200 and, with its rows used up, 1.0.
  auto form = Open({.number = 4, .contingency = 3});
  // Segment flows shared by their cables (a share below 1 A reads 1.0), then
  // the primary cables of one feeder on its legs in turn, 1.0 past the last.
  EXPECT_EQ(FieldOfEach(*form, cable::AmpTemp),
            (QVariantList{125.0, 125.0, 125.0, 125.0, 1.0, 1.0, 1.0, 1.0, 300.0, 200.0, 1.0}));
  EXPECT_EQ(form->ContingencyId, 3);
  // Contingency 2 is the base case, and this section was opened for 3.
  EXPECT_FALSE(form->BaseCaseOpened);
}

// With "compare.ok", an opened section finds its QA result under its own
// run's name (a temperature run of its contingency); a copy is modified.
TEST_F(OpenedSection, TheQaResultOfTheSectionsOwnRunIsFoundAndACopyIsModified) {
  velcor::testing::TempFolder data;
  // The trailing slash is needed: the form puts the file name directly after the folder, as the
  // expected QaResultBase shows.
  neighbours.dataFolder = QString::fromStdString(data.Path().string()) + QLatin1Char('/');
  data.Write("compare.ok", "");
  // Built from the study N01, the execution number 4 and the contingency 3. The version number and
  // ".out" belong to the file on disk but not to QaResultBase.
  const QString base = QStringLiteral("sN01_e4_ssTRun_3_");
  data.Write((base + QString::number(core::GetVersionNumber()) + QStringLiteral(".out")).toStdString(), "");
  auto temperatureRun = Open({.number = 4, .contingency = 3, .modeOverride = 3});
  EXPECT_TRUE(temperatureRun->HasQaResult);
  EXPECT_EQ(temperatureRun->QaResultBase, neighbours.dataFolder + base);
  EXPECT_FALSE(temperatureRun->Modified);
  // The same section and mode for contingency 2 looks for another file name, so the result of
  // contingency 3 is not taken for it.
  auto baseCase = Open({.number = 4, .contingency = 2, .modeOverride = 3});
  EXPECT_FALSE(baseCase->HasQaResult);

  // Filled by hand because Open has no copy flag. It names the same section, contingency and mode
  // as the first window, so the matching result file is still there and IsCopy is what keeps it
  // from being used.
  TExecutionFormArguments copy;
  copy.StudyId = QStringLiteral("N01");
  copy.ExecutionNumber = 4;
  copy.NewExecutionNumber = 4;
  copy.SectionId = 14;
  copy.ContingencyId = 3;
  copy.ModeOverride = 3;
  copy.IsCopy = true;
  TExecutionForm copied(nullptr, copy);
  copied.OpenExecution();
  EXPECT_TRUE(copied.Modified);
  EXPECT_FALSE(copied.HasQaResult);
}

TEST_F(OpenedSection, EachPrimaryCableReadsItsOwnNetworksLoadFactor) {
  // The stub finds no factors for any network, so the 0.6 cannot come from it.
  auto form = Open({13});
  // N02's factor, then N03 without factors reads the section's default (0), not N02's.
  EXPECT_EQ(FieldOfEach(*form, cable::LoadFactor), (QVariantList{0.6, 0.0}));
}

TEST_F(OpenedSection, TheDesignRunRefersToTheCableOfTheHighestLimit) {
  network.viewOption = 1;
  auto form = Open({5});
  // The highest of the three currents is the second, 105, so the second cable gets the reference
  // mark 1.0 and the other two get -1.0.
  EXPECT_EQ(FieldOfEach(*form, cable::AmpTemp), (QVariantList{90.0, 105.0, 75.0}));
  EXPECT_EQ(FieldOfEach(*form, cable::RefFrac), (QVariantList{-1.0, 1.0, -1.0}));
}

// A set of flat single cables carries its own rows' letters where they name a sequence, in
// any order or case, and "1", "2", "3" where they name none; trefoil and three-core rows keep
// their places. The letters were replaced by A, B, C in row order, so a C-B-A circuit was
// rated as A-B-C. A row of circuit 0, which would end the table, is named and left out, and
// the section is only shown.
TEST_F(OpenedSection, FlatSetsCarryTheLettersTheirRowsGive) {
  // In table order: a set lettered C-B-A, one lettered B-A-C, one without a sequence that is
  // numbered 1-2-3, then a trefoil row that stays "A" and a three-core row that stays "ABC".
  auto form = Open({19});
  EXPECT_EQ(FieldOfEach(*form, cable::PhaseId),
            (QVariantList{"C", "B", "A", "B", "A", "C", "1", "2", "3", "A", "ABC"}));
  // Three sets of three, the trefoil and the three-core cable make 11. The row of circuit 0 is not
  // counted.
  EXPECT_EQ(form->LoadedCableCount, 11);
  EXPECT_EQ(form->UnloadedSectionRows,
            QStringList{"cable row 11 (S1) has circuit number 0, and circuit numbers are not 0: correct it in the "
                        "section's installation data"});
  EXPECT_TRUE(form->ViewMode);
}

// A circuit of several cables is one unit: every cable of the reference
// circuit carries 1.0 (kestw refuses a circuit of different fractions), the
// others -1.0.
TEST_F(OpenedSection, EveryCableOfTheReferenceCircuitCarriesItsMark) {
  network.viewOption = 1;
  auto form = Open({16});
  EXPECT_EQ(FieldOfEach(*form, cable::PhaseId), (QVariantList{"1", "2", "3", "A", "A"}));
  // The mark goes to all three cables 1, 2 and 3 of the first circuit. Marking only the one cable
  // with the highest limit would leave a circuit with different fractions.
  EXPECT_EQ(FieldOfEach(*form, cable::RefFrac), (QVariantList{1.0, 1.0, 1.0, -1.0, -1.0}));
}

// The phases B and C of a circuit of single cables are solved at the current
// of its A, the feeder's row; a parallel set of the feeder (a fourth single
// cable, a second trefoil) takes the feeder's next row.
TEST_F(OpenedSection, ThePhasesOfACircuitShareTheirFeedersRow) {
  auto form = Open({.number = 17, .contingency = 3});
  EXPECT_EQ(FieldOfEach(*form, cable::PhaseId), (QVariantList{"1", "2", "3", "A", "A", "A"}));
  // Six cables use up four places: 300 for phases 1, 2 and 3 together, 200 for the fourth single
  // cable, 100 for the first trefoil and 1.0 for the second, the value a cable past the feeder's
  // last row also has in section 4.
  EXPECT_EQ(FieldOfEach(*form, cable::AmpTemp), (QVariantList{300.0, 300.0, 300.0, 200.0, 100.0, 1.0}));
}

TEST_F(OpenedSection, DesignsGiveLossFactorsDuctCodesAndTheDuctBankKind) {
  auto same = Open({6});
  // FindSpecificData gives the position of the cable type's entry, and EntryItem reads one item of
  // that entry.
  const int p1 = same->FindSpecificData("P1");
  const int s2 = same->FindSpecificData("S2");
  EXPECT_NEAR(core::ItemAsFloat(execution::EntryItem(same->SpecificData, p1, specific::LossFactor)), 0.3, 1e-9);
  // The two codes are read as a pair: P1 has the negative construction -1 with -2 beside it, S2
  // the positive construction 3 with 0 beside it.
  EXPECT_EQ(core::ItemAsInteger(execution::EntryItem(same->SpecificData, p1, specific::DuctConstruction)), -1);
  EXPECT_EQ(core::ItemAsInteger(execution::EntryItem(same->SpecificData, p1, specific::NegativeDuctConstruction)), -2);
  EXPECT_EQ(core::ItemAsInteger(execution::EntryItem(same->SpecificData, s2, specific::DuctConstruction)), 3);
  EXPECT_EQ(core::ItemAsInteger(execution::EntryItem(same->SpecificData, s2, specific::NegativeDuctConstruction)), 0);
  // The two sizes differ by only 0.00001 and count as equal, so the bank stays a standard one.
  EXPECT_EQ(core::ItemAsText(same->GeneralData.value(general::NonStandardDuctbank)), "N") << "0.1524 and 0.15241";
  EXPECT_FALSE(same->PendingMissingDataWarning);

  // Here the sizes differ by 0.0254, which makes the bank non-standard.
  auto different = Open({7});
  EXPECT_EQ(core::ItemAsText(different->GeneralData.value(general::NonStandardDuctbank)), "Y") << "0.1524 and 0.1270";
  EXPECT_TRUE(different->PendingMissingDataWarning) << "S2 has no study-cable row";
  // The type without a study-cable row still keeps its place among the designs; what is missing is
  // announced by the pending warning.
  EXPECT_EQ(core::ItemAsText(different->CableDesigns.value(2).toList().value(design::IdCab)), "S2");

  auto backfill = Open({8});
  EXPECT_EQ(core::ItemAsText(backfill->GeneralData.value(general::InBackfill)), "Y");
  // The flag in GeneralData and the speed buttons must tell the same story: with the backfill
  // button down, the directly-buried one is up.
  EXPECT_TRUE(backfill->BackfillSpeedButton->isChecked());
  EXPECT_FALSE(backfill->DirectlyBuriedSpeedButton->isChecked());
}

TEST_F(OpenedSection, TransientOptionOneScalesTheBaseCaseByTheContingency) {
  auto form = Open({.number = 9, .kind = 5, .parameters = "2,24,1", .contingency = 3});
  // The parameter text "2,24,1" is spread over the option's list: 2 becomes the component and 24
  // the required time.
  const QVariantList option = form->GeneralData.value(general::TransientOptionData(1)).toList();
  EXPECT_EQ(core::ItemAsInteger(option.value(transient::Component)), 2);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(option.value(transient::option1::TimeReq)), 24.0);
  // Per-circuit values are joined with "^" into one text, one part for each of the three circuits.
  EXPECT_EQ(core::ItemAsText(option.value(transient::option1::Circuits)), "1^2^3");
  EXPECT_EQ(core::ItemAsText(option.value(transient::option1::ParticData)), "YES^YES^YES");
  EXPECT_EQ(core::ItemAsInteger(option.value(transient::CircuitNumber)), 3);
  EXPECT_EQ(form->ParameterSetIndex, 1);
  // The base case's currents stay; 300 over 200, 1 A over 200, and a base of 0 (mended to 1.0).
  EXPECT_EQ(FieldOfEach(*form, cable::AmpTemp), (QVariantList{200.0, 200.0, 0.0}));
  EXPECT_NEAR(Assignment(*form, 1, load::ScalingFactor).toDouble(), 1.5, 1e-9);
  EXPECT_NEAR(Assignment(*form, 2, load::ScalingFactor).toDouble(), 0.005, 1e-9);
  EXPECT_NEAR(Assignment(*form, 3, load::ScalingFactor).toDouble(), 1.0, 1e-9);
  ASSERT_EQ(form->PendingWarnings.size(), 1);
  EXPECT_TRUE(form->PendingWarnings.first().contains("S1")) << form->PendingWarnings.first().toStdString();
  // Mode of analysis 0: the built-in steady-state curve.
  EXPECT_EQ(Assignment(*form, 1, load::LoadId).toString(), "1");
  EXPECT_EQ(FieldOfEach(*form, cable::LoadFactor), (QVariantList{1.0, 1.0, 1.0}));
  // The currents shown are the base case's, but the window still belongs to contingency 3, whose
  // flows appear only in the scaling factors.
  EXPECT_EQ(form->ContingencyId, 3);
}

TEST_F(OpenedSection, TransientOptionSixTakesItsRange) {
  auto form = Open({.number = 9, .kind = 15, .parameters = "1,0,8760,1"});
  const QVariantList option = form->GeneralData.value(general::TransientOptionData(6)).toList();
  // The fields of "1,0,8760,1" are taken in order: component 1, range from 0 to 8760, and 1 for
  // RestT1.
  EXPECT_EQ(core::ItemAsInteger(option.value(transient::Component)), 1);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(option.value(transient::RangeT1)), 0.0);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(option.value(transient::RangeT2)), 8760.0);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(option.value(transient::RestT1)), 1.0);
  // Option 1 above names a parameter set; this option has none, which is shown as -1.
  EXPECT_EQ(form->ParameterSetIndex, -1);
  EXPECT_EQ(core::ItemAsText(option.value(transient::option6::Circuits)), "1^2^3");
}

// The dynamic-rating prototype: its marker in the program folder of a network edition.
class PrototypeEdition {
 public:
  // Remembers the former program folder before replacing it. Opening the marker for writing is
  // enough to create it as an empty file, and the temporary QFile closes it at the end of its
  // statement.
  PrototypeEdition() : programFolder_(core::ProgramFolder()) {
    const QString path = QString::fromStdString(folder_.Path().string()) + "/";
    QFile(path + "TAVORO_PROTOTYPE.OK").open(QIODevice::WriteOnly);
    core::SetProgramFolder(path);
    core::SetNetworkEdition(true);
  }
  // The program folder is put back here, before the members are destroyed, so it does not name the
  // temporary folder once that is gone. The network edition is set to false, not to an earlier
  // value.
  ~PrototypeEdition() {
    core::SetNetworkEdition(false);
    core::SetProgramFolder(programFolder_);
  }

 private:
  velcor::testing::TempFolder folder_;
  QString programFolder_;
};

TEST_F(OpenedSection, ADynamicRatingEventScalesByTheNetworkLoadAtTheEventHour) {
  PrototypeEdition edition;
  // Checks the set-up first: without the marker and the network edition the expectations below
  // would fail for a reason unrelated to events.
  ASSERT_TRUE(core::IsTavoroPrototypeEdition());
  // Set before the opening. A network id that is not in the map gives an empty load key.
  network.loadKeys["N01"] = "L1";
  network.simulationMethod = 999;
  // Component 1, range 0 to 24 by 1, event hour 5, PNF 1.0.
  auto form = Open({.number = 12, .kind = 16, .parameters = "1,0,24,1,5,1.0"});
  EXPECT_EQ(form->EventHour, 5);
  EXPECT_EQ(Assignment(*form, 1, load::LoadId).toString(), "L1");
  EXPECT_NEAR(Assignment(*form, 1, load::ScalingFactor).toDouble(), 1.25, 1e-9);
  EXPECT_NEAR(Field(*form, 1, cable::AmpTemp).toDouble(), 80.0, 1e-9) << "the current at the event hour";
  // One mark per cable. It is blank here, whereas the events below that have flows before them
  // give "*".
  EXPECT_EQ(form->PreEventMarks, QStringList{" "}) << "no pre-event flows of the event";
}

TEST_F(OpenedSection, AnEventsFlowsBeforeAndAfterFillItsColumns) {
  PrototypeEdition edition;
  network.loadKeys["N01"] = "L1";
  network.caseId = 7;
  auto form = Open({.number = 14, .kind = 15, .parameters = "1,0,24,1,5,1.0,10:00"});
  EXPECT_EQ(form->EventTimeText, "10:00");
  EXPECT_EQ(form->PostEventCurrents, QStringList{"120"});
  EXPECT_EQ(form->EventShapeFactors, QStringList{"1.25"});
  EXPECT_EQ(form->EventLoadRatios, QStringList{"1.2"}) << "120 after over 100 before";
  // The display text has one decimal and the mark; PostEventCurrents keeps the plain number.
  EXPECT_EQ(form->PostEventCurrentTexts, QStringList{"120.0*"});
  EXPECT_EQ(form->EventScaledLoads, QStringList{"100.0"});
  EXPECT_EQ(form->EventPnfFactors, QStringList{"1.0"});
  // The shape factor 1.25 times the load ratio 1.2 and the PNF factor 1.0 gives 1.5.
  EXPECT_NEAR(Assignment(*form, 1, load::ScalingFactor).toDouble(), 1.5, 1e-9);
  // Without the event's input the pre-event flow is the current.
  EXPECT_EQ(form->PreEventMarks, QStringList{"*"});
  EXPECT_DOUBLE_EQ(Field(*form, 1, cable::AmpTemp).toDouble(), 90.0);
}

// Two sets of one circuit on one leg: each takes its own row of the event's
// flows, its phases B and C their A's, as the steady-state deck's rule gives
// them (phase B of the first set used to take the second set's row).
TEST_F(OpenedSection, ParallelSetsOnOneLegTakeTheirOwnRowsOfAnEvent) {
  PrototypeEdition edition;
  network.loadKeys["N01"] = "L1";
  network.caseId = 7;
  auto form = Open({.number = 18, .kind = 15, .parameters = "1,0,24,1,5,1.0,10:00"});
  EXPECT_EQ(FieldOfEach(*form, cable::PhaseId), (QVariantList{"1", "2", "3", "1", "2", "3"}));
  // Cables 1 to 3 are the first set and 4 to 6 the second. Within a set all phases show one pair
  // of values, 250 before and 300 after, or 150 before and 200 after, so a phase reading the other
  // set's row shows up at once.
  EXPECT_EQ(form->PostEventCurrents, (QStringList{"300", "300", "300", "200", "200", "200"}));
  EXPECT_EQ(FieldOfEach(*form, cable::AmpTemp), (QVariantList{250.0, 250.0, 250.0, 150.0, 150.0, 150.0}));
}

TEST_F(OpenedSection, ASecondaryCableTakesTheFlowsOfItsPhaseCount) {
  PrototypeEdition edition;
  network.loadKeys["N01"] = "L1";
  network.caseId = 7;
  // The segment row stands for two phase cables: the rows of two phases, 160 and 240 A over 2 cables.
  auto form = Open({.number = 15, .kind = 15, .parameters = "1,0,24,1,5,1.0,10:00"});
  // 240 / 2 = 120 A for each cable after the event; the 160 / 2 = 80 A before it is the cable's
  // current below.
  EXPECT_EQ(form->PostEventCurrents, QStringList{"120"});
  EXPECT_EQ(form->PostEventCurrentTexts, QStringList{"120.0*"});
  EXPECT_EQ(form->PreEventMarks, QStringList{"*"});
  EXPECT_DOUBLE_EQ(Field(*form, 1, cable::AmpTemp).toDouble(), 80.0);
}

TEST_F(OpenedSection, MoreCablesThanTheTableHoldsOpenInViewMode) {
  auto form = Open({10});
  // The table stops at kMaxCables and the loaded count follows the table, not the stored rows. The
  // cut is reported in a single warning that carries the number 46.
  EXPECT_EQ(execution::CableCountOf(Cables(*form)), kMaxCables);
  EXPECT_EQ(form->LoadedCableCount, kMaxCables);
  EXPECT_TRUE(form->ViewMode);
  ASSERT_EQ(form->PendingWarnings.size(), 1);
  EXPECT_TRUE(form->PendingWarnings.first().contains("46")) << form->PendingWarnings.first().toStdString();
}

TEST_F(OpenedSection, AQuoteInACableIdIsData) {
  auto form = Open({11});
  EXPECT_EQ(Field(*form, 1, cable::IdCab).toString(), "O'NEIL-1");
  // A quote pasted into a statement's text would end the literal early. The current, the
  // installation specification and the design temperature show that reading by this id still finds
  // its rows.
  EXPECT_DOUBLE_EQ(Field(*form, 1, cable::AmpTemp).toDouble(), 77.0) << "its load estimate";
  EXPECT_EQ(core::ItemAsInteger(execution::EntryItem(form->SpecificData, 0, specific::InstSpec)), 2);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(form->CableDesigns.value(0).toList().value(design::SsTemp)), 80.0);
}

// A user of a shared folder who may write the study table.
struct WritingUser : core::testing::NobodyLoggedOn {
  QString GetCurrentUserId() override { return QStringLiteral("ANN"); }
  bool IsUserLoggedOn() override { return true; }
  // The right is 1 for whichever database is asked about.
  int AccessRightOfDatabase(const QString&) override { return 1; }
};

TEST_F(OpenedSection, ASecondClientOfAHeldSectionOpensItInViewMode) {
  // Both clients are program logins: only they take record locks.
  LogOn(ServerLogin::User2);
  // Kept for the end of the test, where it is put back.
  const QString programFolder = core::ProgramFolder();
  core::StartFolders folders;
  tables::TDAOData dao;
  core::testing::DataTestServices wired;
  WritingUser user;
  wired.services.Logon.Wire(&user);
  auto data = std::make_unique<core::TVelcorData>(dao, wired.services);
  data->DataFolder = folders.DataFolderText();
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  // Process-wide and reset only by the last lines of this test, not by TearDown. The checks here
  // are EXPECTs; an ASSERT would leave the test before the reset.
  core::SharedDatabaseMode = true;
  neighbours.shared = true;
  neighbours.studyAccess = 1;
  platform::sql::OracleSession* ours = tables::OracleMainSession();
  OracleSession theirs;
  ServerDatabases::LogOn(theirs, databases->Main(), ServerLogin::User);
  // Two clients live in one process here. Swapping the main session decides which of them the next
  // opening or closing acts for.
  const auto inClientOf = [](OracleSession* session) { tables::SetOracleSessions(session, nullptr); };

  auto first = Open({11});
  EXPECT_FALSE(first->ViewMode);
  // The first window is still open at this point and so still holds its lock.
  inClientOf(&theirs);
  auto second = Open({11});
  EXPECT_TRUE(second->ViewMode);
  EXPECT_EQ(second->windowTitle(), " (view mode) (locked by " + ours->LogonUserName() + ")");
  EXPECT_TRUE(QDir(folders.DataFolderText()).entryList(QDir::Files).isEmpty()) << "no lock file on the server";
  second.reset();
  // The lock belongs to this client's session, so the session is switched back before the first
  // window closes and releases it.
  inClientOf(ours);
  first.reset();  // the window's close gives the lock up
  inClientOf(&theirs);
  auto third = Open({11});
  EXPECT_FALSE(third->ViewMode);
  third.reset();

  // The other session is a local that ends with this test; the shared pointer has to return to
  // ours before that.
  inClientOf(ours);
  core::SharedDatabaseMode = false;
  core::SetProgramFolder(programFolder);
}

TEST_F(OpenedSection, OpeningOnlyReadsTheServer) {
  const QString before = Snapshot();
  // Each window closes at once, so a write made on closing would change the sums as well. The
  // transient opening below adds the path that needs parameters.
  for (int number = 1; number <= 14; ++number) Open({number});
  Open({.number = 9, .kind = 5, .parameters = "2,24,1", .contingency = 3});
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(OpenedSection, ASectionSavedUnchangedKeepsItsCableRows) {
  // The rows as one text, column by column and in CABINDEX order, read through a new session. Any
  // changed column shows, and the reading after the save sees only what was committed.
  const auto cableRows = [] {
    OracleSession owner;
    ServerDatabases::LogOn(owner, databases->Main());
    return owner
        .Execute("SELECT string_agg(t::text, '|' ORDER BY CABINDEX) AS ROWS_TEXT FROM CABLES_INST t "
                 "WHERE IDSTUDY = 'N01' AND EXECUNO = 11",
                 {})
        .AsString(QStringLiteral("ROWS_TEXT"));
  };
  const QString before = cableRows();
  // Guards the comparison at the end: if no rows were found, two empty texts would be equal and
  // prove nothing.
  ASSERT_TRUE(before.contains("O'NEIL-1"));
  // The default login may only read the section tables, so saving needs this one.
  LogOn(ServerLogin::User);
  auto form = Open({11});
  // Nothing was edited, so the form is marked as changed by hand for the save.
  form->Modified = true;
  const bool saved = form->SaveExecutionWithOptions();
  // When the save fails, the messages it raised are reported before the assertion ends the test,
  // since they tell why.
  for (const auto& m : messages.Messages()) {
    if (!saved) ADD_FAILURE() << m.number << " " << m.text.toStdString();
  }
  ASSERT_TRUE(saved);
  EXPECT_EQ(cableRows(), before);
}

}  // namespace
}  // namespace velcor::execwindow
