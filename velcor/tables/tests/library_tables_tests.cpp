// The library and small tables: the historical twins of the load tables,
// heat sources, settings and cable filters, the recycle-bin log and old
// loads, and the default and import tables of the program folder.
#include <gtest/gtest.h>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/ductbank_title_order.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/undelete_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::tables {
namespace {

// Runs the table classes of both local engines against real, empty tables built from their
// catalogues in a temporary folder. The xBase fixture writes a DBF file and ties an Apollo
// component to the engine's table object, while the Access fixture creates two databases and
// issues a create statement. A test then appends through the object's setters, posts, finds the
// row again and compares what comes back. On xBase the indexes a lookup or walk relies on are made
// by the test itself, and where both backends should agree a shared helper holds the expectations.
// The plain tests at the end need no bound table.
QString LibraryFolderText(const velcor::testing::TempFolder& folder) { return QString::fromStdString(folder.Path().string()); }
// Pads a key on the right to the full key width. Tests store a key short and look it up padded, or
// the reverse, to show that both forms name the same row.
QString PaddedKey(const QString& id) { return core::LeftJustify(id, core::KeyWidth); }

// Objects of the xBase engine on fresh DBF files of their catalogues.
class XBaseLibraryTables : public ::testing::Test {
 protected:
  // The file has to exist before the component is named after it and opened. The table object gets
  // only a raw pointer to the component, so the fixture keeps the component in files_ for the rest
  // of the test.
  void Bind(TDBBaseTable* table, const TableCatalogue& catalogue) {
    const QString file = catalogue.TableName() + QStringLiteral(".DBF");
    platform::xbase::Table::Create((folder.Path() / file.toStdString()).string(), DbfFields(catalogue));
    // Held by pointer, so that a second Bind growing the vector does not move the component the
    // first table object points to.
    files_.push_back(std::make_unique<ApolloTable>());
    files_.back()->DatabaseName = LibraryFolderText(folder);
    files_.back()->TableName = file;
    table->SetXBaseApolloTableConnect(files_.back().get());
    table->SetExclusive(true);
    table->Open();
  }
  // How many records an order visits.
  static int Visited(TDBBaseTable& table) {
    int count = 0;
    // Walks the order in force, so under an index that keeps one entry per key the count is of
    // entries, not of records in the file.
    for (table.First(); !table.Eof(); table.MoveBy(1)) ++count;
    return count;
  }

  // Declared first and therefore destroyed last: the folder outlives the components that work on
  // files inside it.
  velcor::testing::TempFolder folder;
  TXBaseEngine engine;
  std::vector<std::unique_ptr<ApolloTable>> files_;
};

// Objects of the Access engine on tables made from their catalogues.
class AccessLibraryTables : public ::testing::Test {
 protected:
  // Both database files must be created before the connections are opened on them. They share one
  // folder here, so SetFolders gets the same path twice.
  void SetUp() override {
    platform::sql::AccessConnection::CreateDatabase(LibraryFolderText(folder) + "/VelcorData.mdb");
    platform::sql::AccessConnection::CreateDatabase(LibraryFolderText(folder) + "/SystemData.mdb");
    data.SetFolders(LibraryFolderText(folder), LibraryFolderText(folder));
    data.ADOVelcorConnection.Open();
    data.ADOSystemConnection.Open();
  }
  // Makes a table without binding an object to it. The historical twins need this, since the
  // object of the current table is later pointed at them by name.
  void Create(platform::sql::AccessConnection& connection, const TableCatalogue& catalogue) {
    platform::sql::AccessCommand command(connection);
    command.SetText(AccessCreateTableStatement(catalogue));
    command.Execute();
  }
  // Without a connection the table is created in the Velcor database; settings and cable filters
  // pass the system connection. The argument only decides where the table is made, as the
  // component already belongs to the data object.
  void Bind(TDBBaseTable* table, platform::sql::AccessTable& component, const TableCatalogue& catalogue,
            platform::sql::AccessConnection* connection = nullptr) {
    Create(connection ? *connection : data.ADOVelcorConnection, catalogue);
    table->SetADOTableConnect(&component);
    table->Open();
  }

  velcor::testing::TempFolder folder;
  // Must stand before the engine, which is built on a reference to it and has to be destroyed
  // before it.
  TDAOData data;
  TDAOEngine engine{data};
};

// One object serves both the current table and its historical twin, switched by SetTableName. The
// test shows which values depend on the table being served.
TEST_F(AccessLibraryTables, HistoricalTwinsCarryTheirFlagAndPeak) {
  Bind(engine.LoadWin, data.ADOLoadWinTable, LoadWinCatalogue());
  Create(data.ADOVelcorConnection, HistoricalLoadWinCatalogue());
  TDBBaseTableLoadWin& loads = *engine.LoadWin;
  // The flag is set in each case but survives only in the historical table: LOADWIN given 1 reads
  // back 0, while HISTORICAL_LOADWIN keeps both its 1 and its 0.
  const struct {
    const char* table;
    const char* key;
    int flag;
    int stored;
  } cases[] = {{"LOADWIN", "2", 1, 0}, {"HISTORICAL_LOADWIN", "3", 1, 1}, {"HISTORICAL_LOADWIN", "4", 0, 0}};
  for (const auto& c : cases) {
    loads.SetTableName(QString::fromLatin1(c.table));
    loads.Append();
    loads.SetKeyLoad(QString::fromLatin1(c.key));
    loads.SetHistoricalDataFlag(c.flag);
    ASSERT_TRUE(loads.Post()) << c.table;
    // The key was stored unpadded and is sought padded. Finding the row first means the flag is
    // read from a located record, not from the one just filled in.
    ASSERT_TRUE(loads.Locate(PaddedKey(QString::fromLatin1(c.key)))) << c.table;
    EXPECT_EQ(loads.GetHistoricalDataFlag(), c.stored) << c.table;
  }
  // Only the flagged historical rows go, whatever table the object serves.
  loads.SetTableName(QStringLiteral("LOADWIN"));
  // Called while the object names LOADWIN, whose row 2 was also given flag 1. That row stays,
  // historical row 3 with flag 1 goes, and historical row 4 with flag 0 stays.
  loads.DeleteWhere();
  ASSERT_TRUE(loads.Post());
  EXPECT_TRUE(loads.Locate(QStringLiteral("2")));
  loads.SetTableName(QStringLiteral("HISTORICAL_LOADWIN"));
  EXPECT_FALSE(loads.Locate(QStringLiteral("3")));
  EXPECT_TRUE(loads.Locate(QStringLiteral("4")));

  Bind(engine.ShapeWin, data.ADOShapeWinTable, ShapeWinCatalogue());
  Create(data.ADOVelcorConnection, HistoricalShapeWinCatalogue());
  TDBBaseTableShapeWin& shapes = *engine.ShapeWin;
  // The loop ends on the historical table, so the first Locate after it searches there. The peak
  // of 640 is kept in that table, whereas the current table reads back 1.0 for the same input.
  for (const char* table : {"SHAPEWIN", "HISTORICAL_SHAPEWIN"}) {
    shapes.SetTableName(QString::fromLatin1(table));
    shapes.Append();
    shapes.SetKeyShape(QStringLiteral("5"));
    shapes.SetPeakAmps(640.0);
    ASSERT_TRUE(shapes.Post());
  }
  ASSERT_TRUE(shapes.Locate(QStringLiteral("5")));
  EXPECT_DOUBLE_EQ(shapes.GetPeakAmps(), 640.0);
  shapes.SetTableName(QStringLiteral("SHAPEWIN"));
  ASSERT_TRUE(shapes.Locate(QStringLiteral("5")));
  EXPECT_DOUBLE_EQ(shapes.GetPeakAmps(), 1.0);
}

TEST_F(AccessLibraryTables, ShapeTagsGoByTitleAndPortionsByExactKey) {
  Bind(engine.ShapeWin, data.ADOShapeWinTable, ShapeWinCatalogue());
  TDBBaseTableShapeWin& shapes = *engine.ShapeWin;
  const char* titles[] = {"Summer", "Summer", "Winter"};
  for (int n = 0; n < 3; ++n) {
    shapes.Append();
    shapes.SetKeyShape(QString::number(n + 2));
    shapes.SetTitle(QString::fromLatin1(titles[n]));
    ASSERT_TRUE(shapes.Post());
  }
  // The last row appended is "Winter", yet the title set here is "Summer". The tag goes to the
  // rows bearing that title, keys 2 and 3, and the Winter row 4 is neither tagged nor renamed into
  // the group.
  shapes.EditPartial();
  shapes.SetTitle(QStringLiteral("Summer"));
  shapes.SetTag(true);
  ASSERT_TRUE(shapes.Post());
  for (const auto& [key, tagged] : {std::pair{"2", true}, {"3", true}, {"4", false}}) {
    ASSERT_TRUE(shapes.Locate(QString::fromLatin1(key)));
    EXPECT_EQ(shapes.GetTag(), tagged) << key;
  }

  // A load "2" and a heat source "H       2" keep their own portions.
  Bind(engine.DayWin, data.ADODayWinTable, DayWinCatalogue());
  TDBBaseTableDayWin& portions = *engine.DayWin;
  // Ends in the same digit as load "2", so a comparison that ignored the prefix or looked only at
  // the number would mix the two up.
  const QString heatKey = QStringLiteral("H        2");
  for (const QString& key : {QStringLiteral("2"), heatKey, QStringLiteral("2")}) {
    portions.Append();
    portions.SetKeyLoad(key);
    portions.SetKeyShape(QStringLiteral("2"));
    ASSERT_TRUE(portions.Post());
  }
  // Puts the object on the heat source's portion before the removal, which must go by its argument
  // and not by the current row.
  ASSERT_TRUE(portions.SelectLoad(heatKey));
  portions.RemoveLoadPortions(PaddedKey(QStringLiteral("2")));
  EXPECT_FALSE(portions.SelectLoad(QStringLiteral("2")));
  EXPECT_TRUE(portions.SelectLoad(heatKey));
}

TEST_F(XBaseLibraryTables, RemovingALoadsPortionsTakesThoseApartInTheFile) {
  Bind(engine.DayWin, DayWinCatalogue());
  TDBBaseTableDayWin& portions = *engine.DayWin;
  // The three portions of load 2 are the first, third and fifth records. A removal that stopped at
  // the first foreign key in file order would leave two of them behind.
  for (const char* key : {"2", "3", "2", "H        2", "2"}) {
    portions.Append();
    portions.SetKeyLoad(QString::fromLatin1(key));
    portions.Post();
  }
  // Built on the load key after the rows are in. It brings the scattered portions of a load
  // together, and the removal and the selections below work with it in force.
  portions.CreateIndex(QStringLiteral("DAYLOAD.NTX"), QStringLiteral("upper(KEYLOAD)"), QString(), false, 0);
  portions.RemoveLoadPortions(QStringLiteral("2"));
  EXPECT_FALSE(portions.SelectLoad(PaddedKey(QStringLiteral("2"))));
  EXPECT_TRUE(portions.SelectLoad(PaddedKey(QStringLiteral("3"))));
  EXPECT_TRUE(portions.SelectLoad(QStringLiteral("H        2")));
  int deleted = 0;
  // Deleted records are still visited by this walk. Removal marks a record and also overwrites its
  // load key with "DELETE", which is why a search for load 2 finds nothing although the records
  // remain in the file.
  for (portions.First(); !portions.Eof(); portions.MoveBy(1)) {
    if (portions.IsDeleted()) {
      ++deleted;
      EXPECT_EQ(portions.GetKeyLoad(), "DELETE");
    }
  }
  EXPECT_EQ(deleted, 3);
}

TEST_F(XBaseLibraryTables, HeatSourcesKeepUserColumnsAndShareATitleEntry) {
  Bind(engine.HeatSource, HeatSourceCatalogue());
  TDBBaseTableHeatSource& sources = *engine.HeatSource;
  for (const char* key : {"H        2", "H        3"}) {
    sources.Append();
    sources.SetHeatSrcId(QString::fromLatin1(key));
    // The tenth character, at position 9, is the digit that tells the two keys apart. The titles
    // differ only in letter case, which the title index below depends on.
    sources.SetTitle(key[9] == '2' ? QStringLiteral("Steam main") : QStringLiteral("STEAM MAIN"));
    sources.SetUserId(QStringLiteral("ENG1"));
    sources.Post();
  }
  // Both titles become "STEAM MAIN" under upper, so this index holds one entry for two records.
  sources.CreateIndex(QStringLiteral("HSRCTIT.NTX"), QStringLiteral("upper(TITLE)"), QString(), false, 1);
  EXPECT_EQ(Visited(sources), 1);
  // The new index becomes the order being walked. Its keys differ, so both records show again, and
  // the missing one above was only hidden by the title order.
  sources.CreateIndex(QStringLiteral("HSRCKEY.NTX"), QStringLiteral("upper(HEATSRC_ID)"), QString(), false, 1);
  EXPECT_EQ(Visited(sources), 2);
  ASSERT_TRUE(sources.Locate(QStringLiteral("H        3")));
  EXPECT_EQ(sources.GetUserId(), "ENG1");
}

TEST_F(AccessLibraryTables, HeatSourcesHaveNoUserColumns) {
  Bind(engine.HeatSource, data.ADOHeatSourceTable, HeatSourceCatalogue());
  TDBBaseTableHeatSource& sources = *engine.HeatSource;
  sources.Append();
  sources.SetHeatSrcId(QStringLiteral("H        2"));
  sources.SetHeorte(2);
  // The setter may be called on Access too, and Post still succeeds; the value is simply not kept
  // and reads back empty. The xBase test above gets "ENG1" back from the same call.
  sources.SetUserId(QStringLiteral("ENG1"));
  ASSERT_TRUE(sources.Post());
  // The trailing blank is deliberate: a key with extra padding must still find the row.
  ASSERT_TRUE(sources.Locate(QStringLiteral("H        2 ")));
  EXPECT_EQ(sources.GetHeorte(), 2);
  EXPECT_EQ(sources.GetUserId(), QString());
}

TEST_F(AccessLibraryTables, SettingsEditRewritesEveryRowAndFiltersLocateAnyCase) {
  // Settings live in the system database, hence the explicit connection.
  Bind(engine.Settings, data.ADOSettingsTable, SettingsCatalogue(), &data.ADOSystemConnection);
  TDBBaseTableSettings& settings = *engine.Settings;
  for (const char* units : {"M", "m"}) {
    settings.Append();
    settings.SetUnits(QString::fromLatin1(units));
    ASSERT_TRUE(settings.Post());
  }
  // Edit is not confined to the current row. Duct fill 40 is found in both rows afterwards, while
  // the units, which were not set, keep their separate "M" and "m".
  settings.Edit();
  settings.SetDuctFill(40);
  ASSERT_TRUE(settings.Post());
  // Reopening makes the checks read what the database holds and not values left in the object.
  settings.Close();
  settings.Open();
  settings.First();
  EXPECT_TRUE(settings.UnitsAreMetric());
  EXPECT_EQ(settings.GetDuctFill(), 40);
  settings.MoveBy(1);
  EXPECT_FALSE(settings.UnitsAreMetric());  // "m" is not "M"
  EXPECT_EQ(settings.GetDuctFill(), 40);

  Bind(engine.CableFilter, data.ADOCableFilterTable, CableFilterCatalogue(), &data.ADOSystemConnection);
  TDBBaseTableCableFilter& filters = *engine.CableFilter;
  filters.Append();
  // The apostrophe has to survive both the write and the search, which is also made in another
  // letter case.
  filters.SetFilterName(QStringLiteral("O'Neil's cables"));
  filters.SetFilterCond(QStringLiteral("VOLTAGE >= 10000.0"));
  ASSERT_TRUE(filters.Post());
  ASSERT_TRUE(filters.Locate(QStringLiteral("O'NEIL'S CABLES")));
  EXPECT_EQ(filters.GetFilterCond().text, "VOLTAGE >= 10000.0");
  EXPECT_FALSE(filters.Locate(QStringLiteral("OTHER")));
}

TEST_F(XBaseLibraryTables, SettingsWithoutDurationAndFiltersForTheServer) {
  Bind(engine.Settings, SettingsCatalogue());
  engine.Settings->Append();
  engine.Settings->SetShortCircuitDuration(0.5);
  engine.Settings->Post();
  // The xBase settings table keeps no duration: the 0.5 set above is accepted but reads back as 0.
  EXPECT_EQ(engine.Settings->GetShortCircuitDuration(), 0.0);

  Bind(engine.CableFilter, CableFilterCatalogue());
  TDBBaseTableCableFilter& filters = *engine.CableFilter;
  // The doubled quote stands for one quote inside the literal, so the title compared is X' OR 1=1
  // and that text belongs to a value, not to the condition.
  const QString stored = QStringLiteral("NUMBCON=1 .OR. CABTITLE='X'' OR 1=1' .AND. VOLTAGE >= 10000.0");
  filters.Append();
  filters.SetFilterName(QStringLiteral("Big"));
  filters.SetFilterCond(stored);
  filters.Post();
  filters.CreateIndex(QStringLiteral("CABFLTR.NTX"), QStringLiteral("upper(FILTERNAME)"), QString(), false, 1);
  ASSERT_TRUE(filters.Locate(QStringLiteral("big")));
  EXPECT_EQ(filters.GetFilterCond().text, stored);
  // GetFilterCond shapes its result by the global engine kind, not by the table it reads from.
  // Under xBase it returns the stored text unchanged, as just checked. The kind is put back
  // straight after the call, since it would otherwise carry over into later tests.
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  const core::SqlCondition server = filters.GetFilterCond();
  core::SetCurrentEngineKind(core::EngineKind::XBase);
  // The stored text never becomes SQL: literals are bound, or it is refused.
  EXPECT_FALSE(server.text.contains(QStringLiteral("1=1")));
  // Either outcome passes: a refused condition is invalid and is checked no further, while an
  // accepted one must be a WHERE clause with bound values.
  if (server.IsValid()) {
    EXPECT_TRUE(server.text.startsWith(QStringLiteral("WHERE ")));
    EXPECT_FALSE(server.bindings.isEmpty());
  }
}

TEST_F(XBaseLibraryTables, DeletionsAreLoggedThroughTheUndeleteClass) {
  Bind(engine.Undelete, UndeleteCatalogue());
  TDBBaseTableUndelete& log = *engine.Undelete;
  log.Append();
  log.SetId(QStringLiteral("1"));
  log.SetKey(QStringLiteral("ST1"));
  log.SetKey2(QStringLiteral("3"));
  log.SetTitle(QStringLiteral("Winter peak"));
  log.Post();
  // Goes back to the stored record, so the getters read the log and not the row being appended.
  log.First();
  EXPECT_EQ(log.GetId(), "1");
  EXPECT_EQ(log.GetKey2(), "3");
  EXPECT_EQ(log.GetTitle(), "Winter peak");

  // An old load row holds seven shapes of 24 steps.
  Bind(engine.OldLoads, OldLoadsCatalogue());
  TDBBaseTableOldLoads& old = *engine.OldLoads;
  old.Append();
  old.SetIordsh(QStringLiteral("1212"));
  // Step numbers run up to and including kOldLoadSteps, so this exercises the end of the row.
  old.SetAmp(kOldLoadSteps, 512.5);
  old.SetTime(kOldLoadSteps, 1.0);
  old.Post();
  old.First();
  EXPECT_EQ(old.GetIordsh(), "1212");
  EXPECT_DOUBLE_EQ(old.GetAmp(kOldLoadSteps), 512.5);
  EXPECT_DOUBLE_EQ(old.GetTime(kOldLoadSteps), 1.0);
}

TEST(OldLoadPortions, SevenAtMostAndOnlyShapeNumbersTakeAPortion) {
  // Digits 1 to 7 are shape numbers and other characters are passed over. "1212121212" has ten of
  // them, so the first seven are kept and dropped is set. In "8901" only the 1 counts, and
  // skipping 8, 9 and 0 does not set dropped, which tells of surplus portions only.
  const struct {
    const char* iordsh;
    QList<int> shapes;
    bool dropped;
  } cases[] = {
      {"1212121212", {1, 2, 1, 2, 1, 2, 1}, true},
      {"1 2x3", {1, 2, 3}, false},
      {"  ", {}, false},
      {"1234567", {1, 2, 3, 4, 5, 6, 7}, false},
      {"8901", {1}, false},
  };
  for (const auto& c : cases) {
    const OldLoadPortions portions = ReadOldLoadPortions(QString::fromLatin1(c.iordsh));
    EXPECT_EQ(portions.shapes, c.shapes) << c.iordsh;
    EXPECT_EQ(portions.dropped, c.dropped) << c.iordsh;
  }
}

TEST_F(XBaseLibraryTables, DimensionRulesFollowTheirNextCode) {
  Bind(engine.DefaultCableDim, DefaultCableDimCatalogue());
  TDBBaseTableDefaultCableDim& rules = *engine.DefaultCableDim;
  // Rows with the same code form one rule, each covering the range from binf to bsup. The row
  // whose range holds the argument gives ifval, and beyond the last range the last row's elseval
  // applies. A filled next sends the evaluation on to another code.
  const struct {
    const char* code;
    const char* next;
    double binf, bsup, ifval, elseval;
  } rows[] = {
      {"HOLLOW", "", 0, 100, 12, 0},      {"HOLLOW", "", 100, 500, 18, 0},
      {"CONSHDI", "SCREEN", 0, 300, 1.5, 0}, {"CONSHDI", "", 300, 2000, 2.0, 9},
      {"SCREEN", "", 0, 50, 0.5, 0},      {"SCREEN", "", 50, 200, 0.8, 0.7},
      {"ALWAYS", "", 0, 0, 3, 0},
  };
  for (const auto& r : rows) {
    rules.Append();
    rules.SetCodtab(QString::fromLatin1(r.code));
    rules.SetNext(QString::fromLatin1(r.next));
    rules.SetBinf(r.binf);
    rules.SetBsup(r.bsup);
    rules.SetIfval(r.ifval);
    rules.SetElseval(r.elseval);
    rules.Post();
  }
  // Table values are in millimetres and results in metres. For CONSHDI with 240 and 120, 240 lies
  // in 0 to 300, whose next is SCREEN, so its own 1.5 is not used; there 120 lies in 50 to 200 and
  // gives 0.8, or 0.0008. With 2500 no CONSHDI range fits and elseval 9 gives 0.009. ALWAYS has
  // both bounds at 0, which means no limit.
  const struct {
    const char* code;
    double first, second, metres;
    bool message;
  } cases[] = {
      {"HOLLOW", 50, 0, 0.012, false},
      {"HOLLOW", 300, 0, 0.018, false},
      {"HOLLOW", 900, 0, 0.0, false},        // ELSEVAL of the last row
      {"CONSHDI", 240, 120, 0.0008, false},  // on to SCREEN with the second argument
      {"CONSHDI", 2500, 10, 0.009, false},
      {"ALWAYS", 1e6, 0, 0.003, false},
      {"MISSING", 1, 1, 0.0, true},
  };
  for (const auto& c : cases) {
    QStringList messages;
    // An unknown code yields 0.0, the same number as HOLLOW at 900, so only the message through
    // the callback tells a missing rule from a true zero.
    const double metres = EvaluateDimensionRule(rules, QString::fromLatin1(c.code), c.first, c.second,
                                                [&](const QString& text) { messages << text; });
    EXPECT_NEAR(metres, c.metres, 1e-12) << c.code << ' ' << c.first;
    EXPECT_EQ(messages.size(), c.message ? 1 : 0) << c.code;
  }
  QString shown;
  EvaluateDimensionRule(rules, QStringLiteral("MISSING"), 1, 1, [&](const QString& text) { shown = text; });
  EXPECT_EQ(shown, "Code \"MISSING\" not found in database DEFTAB.DBF.");
}

TEST_F(XBaseLibraryTables, DefaultSizesTakeTheNearerRowAndLabelsAnyCase) {
  Bind(engine.ExtrudedDef, ExtrudedDefCatalogue());
  TDBBaseTableSizeDef& sizes = *engine.ExtrudedDef;
  for (const double value : {50.0, 70.0, 95.0}) {
    sizes.Append();
    sizes.SetValue(value);
    sizes.SetCdiam(1, value / 10.0);
    sizes.Post();
  }
  // A tie goes to the smaller size. Midway between 50 and 70 is 60, which takes 50, while 60.5
  // takes 70; midway between 70 and 95 is 82.5, which takes 70, while 83 takes 95. Sizes outside
  // the table take its first or last row.
  const struct {
    double crossSection, value;
  } cases[] = {{10, 50}, {50, 50}, {60, 50}, {60.5, 70}, {82.5, 70}, {83, 95}, {400, 95}};
  for (const auto& c : cases) {
    ASSERT_TRUE(GoToNearestSizeRow(sizes, c.crossSection));
    EXPECT_DOUBLE_EQ(sizes.GetValue(), c.value) << c.crossSection;
  }

  Bind(engine.CableDetails, CableDetailsCatalogue());
  TDBBaseTableCableDetails& details = *engine.CableDetails;
  // CONDMAT1 is the beginning of CONDMAT10, so a search by prefix could land on the wrong row. The
  // blanks after "Copper" check that labels come back trimmed.
  const char* rows[][3] = {{"CONDMAT1", "Copper  ", ""}, {"CONDMAT10", "Other", ""}, {"INSMAT2", "Paper", "XLPE"}};
  for (const auto& row : rows) {
    details.Append();
    details.SetKeyCod(QString::fromLatin1(row[0]));
    details.SetMessag(QString::fromLatin1(row[1]));
    details.SetMessag2(QString::fromLatin1(row[2]));
    details.Post();
  }
  details.CreateIndex(QStringLiteral("DETAILS.NTX"), QStringLiteral("upper(KEYCOD)"), QString(), false, 1);
  // With false the second message is wanted, but it is empty for this key, so the first is used.
  // INSMAT2 has both, and there the flag decides. A key that merely begins like others, such as
  // CONDMAT, gives an empty label.
  EXPECT_EQ(CableDetailLabel(details, QStringLiteral("condmat1"), false), "Copper");
  EXPECT_EQ(CableDetailLabel(details, QStringLiteral("INSMAT2"), false), "XLPE");
  EXPECT_EQ(CableDetailLabel(details, QStringLiteral("INSMAT2"), true), "Paper");
  EXPECT_EQ(CableDetailLabel(details, QStringLiteral("CONDMAT"), false), QString());
}

TEST_F(XBaseLibraryTables, ImportedReadingsOfOneHourShareAnIndexEntry) {
  Bind(engine.ImportLoad, ImportLoadCatalogue());
  TDBBaseTableImportLoad& readings = *engine.ImportLoad;
  const char* rows[][3] = {{"1", "01/02", "310"}, {"2", "01/02", "320"}, {"1", "01/02", "999"}};
  for (const auto& row : rows) {
    readings.Append();
    readings.SetTime(QString::fromLatin1(row[0]));
    readings.SetLadate(QString::fromLatin1(row[1]));
    readings.SetCurrent(QString::fromLatin1(row[2]));
    readings.Post();
  }
  // The first and third rows both have date 01/02 and time 1, so they share one entry and three
  // readings show as two. The entry belongs to the reading entered first, so 310 is seen and 999
  // is not.
  readings.CreateIndex(QStringLiteral("Impload.ntx"), QStringLiteral("LADATE+TIME"), QString(), false, 1);
  EXPECT_EQ(Visited(readings), 2);
  readings.First();
  EXPECT_EQ(readings.GetCurrent(), "310");
}

// The duct-bank record's copies over the library table itself: every item
// reaches its column and comes back, on both local backends.
QVariantList DuctbankRecord() {
  QVariantList record(18);
  record[0] = QStringLiteral("7");
  record[1] = QStringLiteral("3 x 3 bank");
  // Gives items 2 to 11 the values 0.2 to 1.1, all different, so two columns swapped in the copy
  // would show up. Items 16 and 17 are left as null variants.
  for (int item = 2; item <= 11; ++item) record[item] = item / 10.0;
  record[12] = 3;
  record[13] = 4;
  record[14] = 0.1524;
  record[15] = 0.1683;
  return record;
}

void ExpectDuctbankRoundTrip(TDBBaseTableDuctbank& library, const QString& key) {
  // Not passed to the copies, but declared ahead of them so that it exists while both run.
  core::testing::FakeRecordNeighbours neighbours;
  neighbours.UserId = QStringLiteral("BOB");
  const QVariantList record = DuctbankRecord();
  library.Append();
  core::CopyVariantToDuctbank(library, record);
  // Post stands on the left, so it runs on both backends. Its result must be true on Access and is
  // not demanded on xBase, where the Locate below has to prove the write.
  ASSERT_TRUE(library.Post() || library.GetKind() == XBaseKind);
  ASSERT_TRUE(library.Locate(key));
  // Sized beforehand like the source record, because the copy fills the items of an existing list.
  QVariantList loaded(18);
  core::CopyDuctbankToVariant(library, loaded);
  // The key may return padded, so it is trimmed. The others are compared as text, so a number that
  // comes back as another variant type still matches.
  for (int item = 0; item < core::kDuctbankRecordItems; ++item) {
    if (item == 0)
      EXPECT_EQ(loaded[0].toString().trimmed(), "7");
    else
      EXPECT_EQ(loaded[item].toString(), record[item].toString()) << item;
  }
}

TEST_F(XBaseLibraryTables, DuctbankRecordRoundTrip) {
  Bind(engine.Ductbank, DuctbankCatalogue());
  // The index on the duct-bank key is made while the table is empty and is in place when the
  // record is appended and then located.
  engine.Ductbank->CreateIndex(QStringLiteral("DUBANKID.NTX"), QStringLiteral("DUCTBANKID"), QString(), false, 1);
  ExpectDuctbankRoundTrip(*engine.Ductbank, PaddedKey(QStringLiteral("7")));
}

TEST_F(AccessLibraryTables, DuctbankRecordRoundTrip) {
  Bind(engine.Ductbank, data.ADODuctbankTable, DuctbankCatalogue());
  ExpectDuctbankRoundTrip(*engine.Ductbank, PaddedKey(QStringLiteral("7")));
}

// Titles that differ only in letter case keep one order on both local
// backends: the placement selector's list and its library match count
// positions in it.
void AddTitledDuctbanks(TDBBaseTableDuctbank& library) {
  // Entry order is "bank b", "Bank B", "bank a", which differs from the expected title order, so a
  // list read without sorting fails. The row counts 1, 2 and 3 tell which record a title came
  // from.
  const struct {
    const char* id;
    const char* title;
    int rows;
  } rows[] = {{"1", "bank b", 1}, {"2", "Bank B", 2}, {"3", "bank a", 3}};
  for (const auto& row : rows) {
    QVariantList record = DuctbankRecord();
    record[ductbank::DuctbankId] = QString::fromLatin1(row.id);
    record[ductbank::Ductbank] = QString::fromLatin1(row.title);
    record[ductbank::TotRow] = row.rows;
    library.Append();
    core::CopyVariantToDuctbank(library, record);
    library.Post();
  }
}

// Capital letters sort before small ones, so "Bank B" comes first. An order that ignored case
// would start with "bank a".
void ExpectTitleOrder(TDBBaseTableDuctbank& library, int titleOrder) {
  const QList<DuctbankTitleRow> rows = ReadDuctbanksInTitleOrder(library, titleOrder);
  // Stops here on a wrong count, as the lines below index three rows.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].name.trimmed(), "Bank B");
  EXPECT_EQ(rows[1].name.trimmed(), "bank a");
  EXPECT_EQ(rows[2].name.trimmed(), "bank b");
  EXPECT_EQ(rows[1].rows, 3);
  EXPECT_EQ(rows[1].columns, 4);
  // The shared record supplies these: 0.3 is its item 3 and 0.2 its item 2, so width and height
  // cannot be exchanged unnoticed.
  EXPECT_DOUBLE_EQ(rows[1].width, 0.3);
  EXPECT_DOUBLE_EQ(rows[1].height, 0.2);
}

TEST_F(XBaseLibraryTables, DuctbanksReadInTitleOrder) {
  core::testing::FakeRecordNeighbours neighbours;
  Bind(engine.Ductbank, DuctbankCatalogue());
  engine.Ductbank->CreateIndex(QStringLiteral("DUBANKID.NTX"), QStringLiteral("DUCTBANKID"), QString(), false, 1);
  // The returned order number is handed to the reader, which needs to know which of the two
  // indexes sorts by title. Both exist before the rows are added.
  const int titleOrder =
      engine.Ductbank->CreateIndex(QStringLiteral("DUCTLIB.NTX"), QStringLiteral("DUCTBANK"), QString(), false, 2);
  AddTitledDuctbanks(*engine.Ductbank);
  ExpectTitleOrder(*engine.Ductbank, titleOrder);
}

TEST_F(AccessLibraryTables, DuctbanksReadInTitleOrder) {
  core::testing::FakeRecordNeighbours neighbours;
  Bind(engine.Ductbank, data.ADODuctbankTable, DuctbankCatalogue());
  AddTitledDuctbanks(*engine.Ductbank);
  // No index is made on Access, so 0 is passed as the order, and the same sequence is still
  // expected.
  ExpectTitleOrder(*engine.Ductbank, 0);
}

TEST(ProgramFolderTables, EveryEngineHoldsThemAsXBaseObjects) {
  velcor::testing::TempFolder folder;
  TDAOData data;
  TDAOEngine access(data);
  TXBaseEngine xbase;
  for (const TDBBaseEngine* engine : {static_cast<const TDBBaseEngine*>(&access), static_cast<const TDBBaseEngine*>(&xbase)}) {
    // The fields are passed as untyped pointers and TableObject turns each back into its base
    // object, through which the kind can be asked. Even the Access engine must answer xBase for
    // these tables.
    for (const void* field : {static_cast<const void*>(engine->DefaultCableDim), static_cast<const void*>(engine->ExtrudedDef),
                              static_cast<const void*>(engine->PipeDef), static_cast<const void*>(engine->LpofDef),
                              static_cast<const void*>(engine->CableDetails), static_cast<const void*>(engine->ImportLoad),
                              static_cast<const void*>(engine->ImportReport)}) {
      ASSERT_NE(engine->TableObject(field), nullptr);
      EXPECT_EQ(engine->TableObject(field)->GetKind(), XBaseKind);
    }
  }
  // The Access engine has no object for deletions or old loads, so code working with either engine
  // must test these two fields before use.
  EXPECT_EQ(access.Undelete, nullptr);
  EXPECT_EQ(access.OldLoads, nullptr);
  EXPECT_NE(xbase.Undelete, nullptr);
  // The contrast to the loop above: settings follow the engine that holds them.
  EXPECT_EQ(access.Settings->GetKind(), AccessKind);
  EXPECT_EQ(xbase.CableFilter->GetKind(), XBaseKind);
}

}  // namespace
}  // namespace velcor::tables
