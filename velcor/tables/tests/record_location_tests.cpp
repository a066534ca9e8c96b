/*
 * Runs the record searches of TRecordLocation against small tables and checks the row each one
 * stops on. The same rows are built twice, as dBase files with their indexes and as an Access
 * database, and one list of cases runs over both. The fixture fills the tables and hands their
 * objects to a LocatedEngine; TRecordLocation asks for that engine through a callback and moves
 * the engine's table objects, from which the tests then read the found row. A last test uses
 * Oracle table objects without a query to show which searches answer false without running a
 * statement.
 */
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_table.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/record_location.h"

namespace velcor::tables {
namespace {

// One small table of the located kind: its fields (all text), its rows and
// the index files that the main window opens on it, in opening order.
struct LocatedTable {
  // A null name means that the table has no dBase file, and the xBase fixture then leaves it out,
  // as with CABLES_INST.
  const char* dbfName;
  // Names the table in the Access database and, for both engines, picks the engine field in
  // LocatedEngine::Put. It need not match the file name: HEATLIB.DBF goes with HEATSRCLIB.
  const char* sqlName;
  QStringList fields;
  std::vector<QStringList> rows;
  struct Index {
    const char* file;
    const char* expression;
    bool unique;
    // Points to the member of TNtxOrders that receives the number returned by OpenIndex for this
    // file.
    int TNtxOrders::*order;
  };
  std::vector<Index> indexes;
};

// The rows are picked for the hard cases: quotes in keys and titles, a key in lower case (l1), a
// title with leading blanks, and several rows that share a load or a shape. Changing a row or
// adding one can change which row a case finds first.
std::vector<LocatedTable> LocatedTables() {
  const QStringList execution{"IDSTUDY", "EXECUNO"};
  const QStringList perCable{"IDSTUDY", "EXECUNO", "IDCAB"};
  // The order of the index entries counts, because a file's place in its list becomes its order
  // number. STDHDU.NTX stands third and DUCTLIB.NTX second, and a test below expects exactly 3 and
  // 2.
  return {
      {"CABLES.DBF", "CABLES", {"IDCAB", "CABTITLE"}, {{"C1", "Copper"}, {"O'NEIL", "Quoted"}},
       {{"CABLETIT.NTX", "CABTITLE", false, &TNtxOrders::CableTitle},
        {"CABLE.NTX", "IDCAB", true, &TNtxOrders::CableKey}}},
      {"STUDYHED.DBF", "STUDYHED", {"IDSTUDY", "EXECUNO", "STUDYTITLE", "DUCTBANKID"},
       {{"S1", "1", "First", "DB1"}, {"S1", "2", "Second", "DB2"}, {"O'NEIL", "1", "Quoted", "DB3"}},
       {{"STDTITLE.NTX", "UPPER(STUDYTITLE)+IDSTUDY+STR(EXECUNO)", false, &TNtxOrders::StudyTitle},
        {"STDEXEC.NTX", "IDSTUDY+STR(EXECUNO)", false, &TNtxOrders::StudyExecution},
        {"STDHDU.NTX", "IDSTUDY", true, &TNtxOrders::StudyKey},
        {"STDDUCT.NTX", "UPPER(DUCTBANKID)", false, &TNtxOrders::StudyDuctbank}}},
      {"CALCTYPE.DBF", "CALCTYPE", execution, {{"S1", "2"}}, {}},
      {nullptr, "CABLES_INST", execution, {{"S1", "2"}}, {}},
      {"STUDCAB.DBF", "STUDCAB", perCable, {{"S1", "1", "C1"}, {"O'NEIL", "1", "O'NEIL"}},
       {{"STUDCAB2.NTX", "IDCAB", false, &TNtxOrders::StudyCableKey},
        {"STUDCAB.NTX", "IDSTUDY+STR(EXECUNO)+IDCAB", false, &TNtxOrders::StudyCable}}},
      {"ALSSS.DBF", "ALSSS", perCable, {{"S1", "2", "C1"}}, {}},
      {"TRANSIEN.DBF", "TRANSIEN", execution, {{"S1", "1"}}, {}},
      {"LOADWIN.DBF", "LOADWIN", {"KEYLOAD", "TITLE"}, {{"2", "Summer"}, {"3", "Load \"A\"'s"}, {"l1", "Feeder"}},
       {{"LOADTIT.NTX", "upper(TITLE)", true, &TNtxOrders::LoadTitle},
        {"LOADKEY.NTX", "upper(KEYLOAD)", true, &TNtxOrders::LoadKey}}},
      {"daywin.dbf", "DAYWIN", {"KEYLOAD", "KEYSHAPE", "ORDER_NO"}, {{"2", "4", "0"}, {"2", "5", "1"}, {"l1", "5", "7"}},
       {{"DAYSHAPE.NTX", "upper(KEYSHAPE)", false, &TNtxOrders::DayShape},
        {"DAYLOAD.NTX", "upper(KEYLOAD)", false, &TNtxOrders::DayLoad},
        {"DAYBOTH.NTX", "upper(KEYLOAD+KEYSHAPE)", false, &TNtxOrders::DayBoth}}},
      {"SHAPEWIN.DBF", "SHAPEWIN", {"KEYSHAPE", "TITLE"}, {{"4", "Night"}, {"5", "Peak 'hour'"}},
       {{"SHAPETIT.NTX", "upper(TITLE)", true, &TNtxOrders::ShapeTitle},
        {"SHAPEKEY.NTX", "upper(KEYSHAPE)", true, &TNtxOrders::ShapeKey}}},
      {"ductlib.dbf", "DUCTLIB", {"DUCTBANKID", "DUCTBANK"}, {{"1", "Bank A"}, {"2", "O'Hara bank"}},
       {{"DUBANKID.NTX", "DUCTBANKID", true, &TNtxOrders::DuctbankKey},
        {"DUCTLIB.NTX", "DUCTBANK", false, &TNtxOrders::DuctbankTitle}}},
      {"HEATLIB.DBF", "HEATSRCLIB", {"HEATSRC_ID", "TITLE"}, {{"H2", "Steam"}, {"H3", "  Pipe \"B\""}},
       {{"HSRCTIT.NTX", "upper(TITLE)", true, &TNtxOrders::HeatSourceTitle},
        {"HSRCKEY.NTX", "upper(HEATSRC_ID)", true, &TNtxOrders::HeatSourceKey}}},
  };
}

// An engine whose fields hold plain table objects over the small tables;
// the main window reaches them the same way, through TableObject.
class LocatedEngine : public TDBBaseEngine {
 public:
  explicit LocatedEngine(int kind) : TDBBaseEngine(kind) {}
  // Takes over the object and stores it in the field that belongs to the SQL name. A name without
  // a branch here is dropped together with its object and without an error, so a new entry in
  // LocatedTables needs a branch too.
  void Put(const QString& sqlName, std::unique_ptr<TDBBaseTable> object) {
    if (sqlName == "CABLES") Hold(Cables, std::move(object));
    else if (sqlName == "STUDYHED") Hold(Study, std::move(object));
    else if (sqlName == "CALCTYPE") Hold(Calctype, std::move(object));
    else if (sqlName == "CABLES_INST") Hold(CablesInstallation, std::move(object));
    else if (sqlName == "STUDCAB") Hold(StudCab, std::move(object));
    else if (sqlName == "ALSSS") Hold(Alsss, std::move(object));
    else if (sqlName == "TRANSIEN") Hold(Transien, std::move(object));
    else if (sqlName == "LOADWIN") Hold(LoadWin, std::move(object));
    else if (sqlName == "DAYWIN") Hold(DayWin, std::move(object));
    else if (sqlName == "SHAPEWIN") Hold(ShapeWin, std::move(object));
    else if (sqlName == "DUCTLIB") Hold(Ductbank, std::move(object));
    else if (sqlName == "HEATSRCLIB") Hold(HeatSource, std::move(object));
  }

 private:
  // The field is only ever read back as a plain table object.
  template <class Field>
  void Hold(Field*& field, std::unique_ptr<TDBBaseTable> object) {
    field = reinterpret_cast<Field*>(Own(std::move(object)));
  }
};

QString FolderOf(const velcor::testing::TempFolder& folder) { return QString::fromStdString(folder.Path().string()); }

// The parameter is the table kind. Each test gets its own folder, engine and freshly filled
// tables, so no test depends on the rows or the position that another one left.
class RecordLocation : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    engine = std::make_unique<LocatedEngine>(GetParam());
    // The database file has to be created and opened before the loop below, since each Access
    // table is added through this connection.
    if (GetParam() == AccessKind) {
      platform::sql::AccessConnection::CreateDatabase(FolderOf(folder) + "/VelcorData.mdb");
      connection.SetDatabasePath(FolderOf(folder) + "/VelcorData.mdb");
      connection.Open();
    }
    for (const LocatedTable& def : LocatedTables()) {
      if (GetParam() == AccessKind) AddAccessTable(def);
      else if (def.dbfName) AddXBaseTable(def);
    }
  }

  // Creates the file, fills it through Apollo, builds the indexes over the finished rows and then
  // opens them one by one to collect their order numbers.
  void AddXBaseTable(const LocatedTable& def) {
    const std::string path = (folder / def.dbfName).string();
    std::vector<platform::xbase::FieldDef> fields;
    // EXECUNO becomes a number of width 10. Names containing TITLE, and DUCTBANK itself, become
    // text of width 60, and all the others text of width 10. DUCTBANKID is not equal to DUCTBANK,
    // so it gets 10 like the other keys, which is the width that Pad fills.
    for (const QString& name : def.fields)
      fields.push_back({name.toStdString(), name == "EXECUNO" ? 'N' : 'C', name == "EXECUNO" ? 10 : (name.contains("TITLE") || name == "DUCTBANK" ? 60 : 10), 0});
    platform::xbase::Table::Create(path, fields);
    auto apollo = std::make_unique<ApolloTable>();
    apollo->DatabaseName = FolderOf(folder);
    apollo->TableName = QString::fromLatin1(def.dbfName);
    apollo->Exclusive = true;
    apollo->OpenTable();
    for (const QStringList& row : def.rows) {
      apollo->AppendBlank();
      for (int i = 0; i < row.size(); ++i) apollo->SetFieldAsString(def.fields[i].toStdString(), row[i].toStdString());
      apollo->Post();
    }
    auto object = std::make_unique<TDBBaseTable>(XBaseKind);
    object->SetXBaseApolloTableConnect(apollo.get());
    for (const auto& index : def.indexes) {
      object->CreateIndex(QString::fromLatin1(index.file), QString::fromLatin1(index.expression), QString(), false,
                          index.unique ? 1 : 0);
    }
    // With the indexes closed first, the numbering follows the opening loop below and not the
    // creation above.
    object->CloseIndexes();
    // Opened as the main window opens them, each order number kept.
    for (const auto& index : def.indexes)
      location.NtxOrders.*index.order = object->OpenIndex(QString::fromLatin1(index.file));
    engine->Put(QString::fromLatin1(def.sqlName), std::move(object));
    // The table object was given only a plain pointer to the Apollo table, so the fixture has to
    // keep the Apollo table alive for the whole test.
    apollos.push_back(std::move(apollo));
  }

  void AddAccessTable(const LocatedTable& def) {
    QStringList columns;
    // EXECUNO becomes Integer and everything else CHAR(60), so CALCTYPE gets "IDSTUDY CHAR(60),
    // EXECUNO Integer".
    for (const QString& name : def.fields) columns << name + (name == "EXECUNO" ? " Integer" : " CHAR(60)");
    Run(QStringLiteral("CREATE TABLE %1 (%2)").arg(def.sqlName, columns.join(", ")));
    for (const QStringList& row : def.rows) {
      platform::sql::AccessCommand insert(connection);
      QStringList markers;
      // One marker per field, such as ":IDSTUDY,:EXECUNO". The values travel as parameters, so
      // O'NEIL needs no doubled quote in the statement.
      for (const QString& name : def.fields) markers << u':' + name;
      insert.SetText(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(def.sqlName, markers.join(',')));
      for (int i = 0; i < row.size(); ++i) {
        // All values are bound as text, the execution number too, because the rows hold strings.
        insert.Parameters().Add(def.fields[i], platform::sql::ParameterType::Text, 60);
        insert.Parameters().Set(def.fields[i], row[i]);
      }
      insert.Execute();
    }
    auto rows = std::make_unique<platform::sql::AccessTable>(connection);
    rows->SetTableName(QString::fromLatin1(def.sqlName));
    auto object = std::make_unique<TDBBaseTable>(AccessKind);
    // All Access table objects share this one command, while each has its own AccessTable for its
    // rows.
    object->SetADOCommandConnect(&command);
    object->SetADOTableConnect(rows.get());
    engine->Put(QString::fromLatin1(def.sqlName), std::move(object));
    accessRows.push_back(std::move(rows));
  }

  void Run(const QString& statement) {
    platform::sql::AccessCommand run(connection);
    run.SetText(statement);
    run.Execute();
  }

  // Declared first and so destroyed last, after the connection and the tables whose files lie in
  // it.
  velcor::testing::TempFolder folder;
  platform::sql::AccessConnection connection;
  platform::sql::AccessCommand command{connection};
  std::unique_ptr<LocatedEngine> engine;
  std::vector<std::unique_ptr<ApolloTable>> apollos;
  std::vector<std::unique_ptr<platform::sql::AccessTable>> accessRows;
  // The callback reads the engine at each call. That lets the location be built with the fixture,
  // although SetUp creates the engine only later.
  TRecordLocation location{[this] { return engine.get(); }};
};

using Locate = std::function<bool(TRecordLocation&)>;
using TableOf = std::function<TDBBaseTable*(LocatedEngine&)>;

// One search and its expected outcome. The search moves a table object, and the table function
// names the one on which the found row is then read.
struct LocateCase {
  const char* what;
  Locate locate;
  TableOf table;
  const char* column;  // read on the found row; nullptr: not found
  const char* value;
};

// Fills a key with blanks to the 10 characters of the key fields, so "C9" gets eight blanks after
// it.
QString Pad(const char* key) { return core::LeftJustify(QString::fromUtf8(key), 10); }

// Both local engines answer alike; where the key forms differ (the xBase
// seeks take the key as the index holds it), each case passes what the
// program's callers pass.
std::vector<LocateCase> Cases(bool xbase) {
  // Load 3 is therefore searched as "3" and nine blanks with xBase, and as plain "3" with Access.
  const auto key = [xbase](const char* k) { return xbase ? Pad(k) : QString::fromUtf8(k); };
  const auto cables = [](LocatedEngine& e) { return e.TableObject(e.Cables); };
  const auto study = [](LocatedEngine& e) { return e.TableObject(e.Study); };
  const auto studCab = [](LocatedEngine& e) { return e.TableObject(e.StudCab); };
  const auto loads = [](LocatedEngine& e) { return e.TableObject(e.LoadWin); };
  const auto days = [](LocatedEngine& e) { return e.TableObject(e.DayWin); };
  const auto shapes = [](LocatedEngine& e) { return e.TableObject(e.ShapeWin); };
  const auto ductbanks = [](LocatedEngine& e) { return e.TableObject(e.Ductbank); };
  const auto heat = [](LocatedEngine& e) { return e.TableObject(e.HeatSource); };
  const auto spacing = [](LocatedEngine& e) { return e.TableObject(e.Alsss); };
  const auto transient = [](LocatedEngine& e) { return e.TableObject(e.Transien); };
  // Where several rows match, the first one is expected: load 2 has the portions 0 and 1 and must
  // give 0, shape 5 has 1 and 7 and must give 1. Some misses use values that do exist, but not
  // together: day portion 2 with 5 is there while 5 with 2 is not, and S1, 2, C1 is a row of ALSSS
  // but not of STUDCAB.
  return {
      {"cable, in the active order", [=](auto& l) { return l.LocateCable(key("O'NEIL")); }, cables, "CABTITLE", "Quoted"},
      {"cable missing", [=](auto& l) { return l.LocateCable(key("C9")); }, cables, nullptr, nullptr},
      {"study cable by cable key", [=](auto& l) { return l.LocateStudyCableByKey(key("O'NEIL")); }, studCab, "IDSTUDY", "O'NEIL"},
      {"study", [=](auto& l) { return l.LocateStudy(key("O'NEIL")); }, study, "STUDYTITLE", "Quoted"},
      {"study missing", [=](auto& l) { return l.LocateStudy(key("S2")); }, study, nullptr, nullptr},
      {"execution", [](auto& l) { return l.LocateStudyExecution("S1", 2); }, study, "STUDYTITLE", "Second"},
      {"execution, quoted study", [](auto& l) { return l.LocateStudyExecution("O'NEIL", 1); }, study, "STUDYTITLE", "Quoted"},
      {"execution missing", [](auto& l) { return l.LocateStudyExecution("S1", 3); }, study, nullptr, nullptr},
      {"study by duct bank", [=](auto& l) { return l.LocateStudyByDuctbank(key("DB2")); }, study, "STUDYTITLE", "Second"},
      {"study cable", [](auto& l) { return l.LocateStudyCable("O'NEIL", 1, "O'NEIL"); }, studCab, "IDCAB", "O'NEIL"},
      {"study cable missing", [](auto& l) { return l.LocateStudyCable("S1", 2, "C1"); }, studCab, nullptr, nullptr},
      {"spacing", [](auto& l) { return l.LocateSpacing("S1", 2, "C1"); }, spacing, "IDCAB", "C1"},
      {"transient", [](auto& l) { return l.LocateTransient("S1", 1); }, transient, "EXECUNO", "1"},
      {"load", [=](auto& l) { return l.LocateLoad(key("3")); }, loads, "TITLE", "Load \"A\"'s"},
      {"load by quoted title", [](auto& l) { return l.LocateLoadByTitle("Load \"A\"'s"); }, loads, "KEYLOAD", "3"},
      {"day portions of a load", [=](auto& l) { return l.LocateDayPortionsOfLoad(key("2")); }, days, "ORDER_NO", "0"},
      // A key stored in lower case, looked up upper-cased as the executions do.
      {"load of a lower-case key", [=](auto& l) { return l.LocateLoad(key("L1")); }, loads, "TITLE", "Feeder"},
      {"day portions of a lower-case key", [=](auto& l) { return l.LocateDayPortionsOfLoad(key("L1")); }, days,
       "ORDER_NO", "7"},
      {"day portions of a shape", [=](auto& l) { return l.LocateDayPortionsOfShape(key("5")); }, days, "ORDER_NO", "1"},
      {"day portion", [](auto& l) { return l.LocateDayPortion("2", "5"); }, days, "ORDER_NO", "1"},
      {"day portion missing", [](auto& l) { return l.LocateDayPortion("5", "2"); }, days, nullptr, nullptr},
      {"shape", [=](auto& l) { return l.LocateShape(key("4")); }, shapes, "TITLE", "Night"},
      {"shape by title, trailing blanks", [](auto& l) { return l.LocateShapeByTitle("Peak 'hour'   "); }, shapes, "KEYSHAPE", "5"},
      {"duct bank", [=](auto& l) { return l.LocateDuctbank(key("2")); }, ductbanks, "DUCTBANK", "O'Hara bank"},
      {"duct bank by title", [](auto& l) { return l.LocateDuctbankByTitle("O'Hara bank"); }, ductbanks, "DUCTBANKID", "2"},
      {"heat source", [=](auto& l) { return l.LocateHeatSource(key("H2")); }, heat, "TITLE", "Steam"},
      {"heat source by title", [](auto& l) { return l.LocateHeatSourceByTitle("Steam"); }, heat, "HEATSRC_ID", "H2"},
      // The xBase title index misses the stored leading blanks and the scan
      // finds the row; SQL compares the stored title as it is.
      {"heat source by title, leading blanks", [](auto& l) { return l.LocateHeatSourceByTitle("Pipe \"B\""); }, heat,
       xbase ? "HEATSRC_ID" : nullptr, "H3"},
  };
}

TEST_P(RecordLocation, EachServiceFindsItsRowAndMissesWhatIsNotThere) {
  const bool xbase = GetParam() == XBaseKind;
  for (const LocateCase& c : Cases(xbase)) {
    SCOPED_TRACE(c.what);
    TDBBaseTable* table = c.table(*engine);
    ASSERT_NE(table, nullptr);
    // The cases run one after another on the same table objects, so each must start from a clean
    // state: xBase drops the filter, Access opens its rows.
    if (xbase) table->Query(QString());  // a missed filter locate leaves its filter
    else table->GetADOTableConnect()->Open();
    const bool found = c.locate(location);
    // Checks both directions, since a case without a column must miss. A failed ASSERT ends the
    // whole test, so the cases after it are not run; the trace names the one that failed.
    ASSERT_EQ(found, c.column != nullptr);
    if (!found) continue;
    // Fixed-width fields come back filled with blanks, hence the trimming before the comparison.
    EXPECT_EQ(table->GetFieldAsString(QString::fromLatin1(c.column)).trimmed(), QString::fromUtf8(c.value));
    // The xBase filter locates leave the table unfiltered, on the found row.
    if (xbase) {
      EXPECT_EQ(table->QueryRecCount(), table->RecCount());
    }
  }
}

// Only execution 2 of S1 has a row, in CALCTYPE as well as in CABLES_INST, so execution 1 must
// miss with both engines. The blanks after the study key must not prevent the match.
TEST_P(RecordLocation, TheCalculationRowsOfAnExecution) {
  // With the Access engine the question goes to CABLES_INST, and the
  // calculation table's object is left as it was.
  EXPECT_TRUE(location.LocateCalcType(QStringLiteral("S1   "), 2));
  EXPECT_FALSE(location.LocateCalcType(QStringLiteral("S1"), 1));
  if (GetParam() == XBaseKind) {
    EXPECT_EQ(location.GetStudyKeyOrder(), 3);
    EXPECT_EQ(location.GetDuctbankTitleOrder(), 2);
  } else {
    // S1 has rows in all four tables, so these answers do not come from missing data: with Access
    // the searches by a ready-made key answer false.
    EXPECT_FALSE(location.LocateCalcTypeByKey(QStringLiteral("S1")));
    EXPECT_FALSE(location.LocateStudyCableByCompositeKey(QStringLiteral("S1")));
    EXPECT_FALSE(location.LocateSpacingByKey(QStringLiteral("S1")));
    EXPECT_FALSE(location.LocateTransientByKey(QStringLiteral("S1")));
  }
}

// The braces turn the kind constants into the int that the fixture takes as its parameter. The
// names returned here end the test names, as in
// LocalEngines/RecordLocation.TheCalculationRowsOfAnExecution/XBase.
INSTANTIATE_TEST_SUITE_P(LocalEngines, RecordLocation, ::testing::Values(int{XBaseKind}, int{AccessKind}),
                         [](const auto& info) { return info.param == XBaseKind ? "XBase" : "Access"; });

TEST(RecordLocationServer, StudyAndTransientAndTheKeySeeksAnswerFalseWithoutTouchingTheDatabase) {
  LocatedEngine engine(OracleKind);
  // Objects without a query: any statement on them would throw.
  for (const char* name : {"STUDYHED", "TRANSIEN", "CALCTYPE", "STUDCAB", "ALSSS"})
    engine.Put(QString::fromLatin1(name), std::make_unique<TDBBaseTable>(OracleKind));
  // The engine is a local declared before the location, so it outlives the callback that refers to
  // it.
  TRecordLocation location([&engine] { return &engine; });
  EXPECT_FALSE(location.LocateStudy(QStringLiteral("S1")));
  EXPECT_FALSE(location.LocateTransient(QStringLiteral("S1"), 1));
  EXPECT_FALSE(location.LocateCalcTypeByKey(QStringLiteral("S1")));
  EXPECT_FALSE(location.LocateStudyCableByCompositeKey(QStringLiteral("S1")));
  EXPECT_FALSE(location.LocateSpacingByKey(QStringLiteral("S1")));
  EXPECT_FALSE(location.LocateTransientByKey(QStringLiteral("S1")));
  // Before any table was opened the order getters answer 0.
  EXPECT_EQ(location.GetCableKeyOrder(), 0);
}

}  // namespace
}  // namespace velcor::tables
