// One table of cases run for every table class on every backend: an xBase
// folder and an Access database here, the server on the private PostgreSQL
// cluster (scripts/pg-test-cluster) when built with CONFORMANCE_ON_SERVER.
// A table class joins by adding its line to Lines().
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_table.h"
#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "sample_table.h"
#include "testing/temp_folder.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/dao_table_cables.h"
#include "velcor/tables/dao_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/execution_selects.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/oracle_table.h"
#include "velcor/tables/oracle_table_cables.h"
#include "velcor/tables/oracle_table_study.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/sql_state.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/xbase_literal.h"
#include "velcor/tables/xbase_table_cables.h"
#include "velcor/tables/xbase_table_study.h"

namespace velcor::tables {
namespace {

using platform::sql::AccessCommand;
using platform::sql::AccessConnection;
using platform::sql::OracleQuery;

// A table class on the three backends, and two columns every backend stores
// that a whole UPDATE writes (text may be missing).
struct TableLine {
  // Appears in the failure trace and has no part in any statement.
  const char* name;
  const TableCatalogue& (*catalogue)();
  // The three factories return a new object at each call, so no state passes from one case to the
  // next through the table object.
  std::function<std::unique_ptr<TDBBaseTable>()> xbase;
  std::function<std::unique_ptr<TDBBaseTable>(AccessConnection*, AccessCommand*)> access;
  std::function<std::unique_ptr<TDBBaseTable>(OracleQuery*, OracleQuery*)> oracle;
  // A null pointer stands for a table without such a column; the helpers then skip the text, and
  // the cases check the number alone.
  const char* text;
  const char* number;
  // The server class writes nothing and says so with success.
  bool serverReadOnly = false;
};

// Takes the line by value and returns the changed copy, so it can wrap an entry directly inside
// the list.
TableLine ReadOnlyOnServer(TableLine line) {
  line.serverReadOnly = true;
  return line;
}

template <class XBase, class Access, class Oracle>
TableLine Line(const char* name, const TableCatalogue& (*catalogue)(), const char* text, const char* number) {
  // The lambdas give the different constructors one form: the xBase class takes nothing, the
  // Access class a connection and a command, the server class two queries. A class joins only if
  // its constructors accept these.
  return {name,
          catalogue,
          [] { return std::make_unique<XBase>(); },
          [](AccessConnection* c, AccessCommand* m) { return std::make_unique<Access>(c, m); },
          [](OracleQuery* d, OracleQuery* q) { return std::make_unique<Oracle>(d, q); },
          text,
          number};
}

const TableCatalogue& CablesTable() { return CablesCatalogue(); }

// Adding a line here runs the class through the whole list of cases on each store. The number
// column must hold fractions such as 1.5 and 2.5, since the cases read them back exactly.
std::vector<TableLine> Lines() {
  return {
      Line<testing::TDBXBaseTableSample, testing::TDBDAOTableSample, TDBOracleTableOf<testing::TDBBaseTableSample>>(
          "Sample", &testing::SampleCatalogue, nullptr, "AMBIENT"),
      Line<TDBXBaseTableStudy, TDBDAOTableStudy, TDBOracleTableStudy>(
          "Study", &StudyCatalogue, "EXECUTITLE", "AMBIENT"),
      Line<TDBXBaseTableCables, TDBDAOTableCables, TDBOracleTableCables>(
          "Cables", &CablesTable, "CABTITLE", "VOLTAGE"),
      ReadOnlyOnServer(Line<TDBXBaseTableTransien, TDBDAOTableTransien, TDBOracleTableTransien>(
          "Transien", &TransienCatalogue, "PARTICDATA", "TIMEREQ")),
      Line<TDBXBaseTableAlsss, TDBDAOTableAlsss, TDBOracleTableAlsss>(
          "Alsss", &AlsssCatalogue, nullptr, "ALS1"),
      Line<TDBXBaseTableDuctbank, TDBDAOTableDuctbank, TDBOracleTableDuctbank>(
          "Ductbank", &DuctbankCatalogue, "DUCTBANK", "HEIGHT"),
      Line<TDBXBaseTableLoadWin, TDBDAOTableLoadWin, TDBOracleTableLoadWin>(
          "LoadWin", &LoadWinCatalogue, "TITLE", "BASEAMPS"),
      Line<TDBXBaseTableShapeWin, TDBDAOTableShapeWin, TDBOracleTableShapeWin>(
          "ShapeWin", &ShapeWinCatalogue, "TITLE", "T0"),
  };
}

// Both the number of key columns and their order count, because the rows are selected by study id
// first and execution number second.
bool HasExecutionKey(const TableCatalogue& catalogue) {
  const QList<Column> keys = catalogue.KeyColumns();
  return keys.size() == 2 && keys[0].name == "IDSTUDY" && keys[1].name == "EXECUNO";
}

// One database of one backend holding a fresh copy of a line's table.
class Store {
 public:
  // Stores are destroyed through a pointer to this base, and the server store relies on its
  // destructor to remove its schema.
  virtual ~Store() = default;
  virtual const char* Name() const = 0;
  // A new empty table of the line and an opened object on it.
  virtual std::unique_ptr<TDBBaseTable> Table(const TableLine& line) = 0;
  // Makes the row of a key current (xBase) or selects it (SQL).
  virtual bool LocateKey(TDBBaseTable& table, const QString& id, int execuNo) = 0;
  // Whether the backend adds the catalogue's newer columns when a table opens.
  virtual bool AddsColumns() const { return false; }
};

class XBaseStore : public Store {
 public:
  const char* Name() const override { return "xBase"; }

  // Each call gets a numbered folder, "1" for the first, so neither the DBF nor the KEY.NTX of an
  // earlier case is met again. The returned table uses an ApolloTable owned by this store and must
  // not outlive it.
  std::unique_ptr<TDBBaseTable> Table(const TableLine& line) override {
    const std::string folder = (root_ / std::to_string(++count_)).string();
    std::filesystem::create_directory(folder);
    const TableCatalogue& catalogue = line.catalogue();
    platform::xbase::Table::Create(folder + "/" + catalogue.TableName().toStdString() + ".DBF",
                                   DbfFields(catalogue));
    auto apollo = std::make_unique<ApolloTable>();
    apollo->DatabaseName = QString::fromStdString(folder);
    apollo->TableName = catalogue.TableName() + ".DBF";
    auto table = line.xbase();
    table->SetXBaseApolloTableConnect(apollo.get());
    table->Open();
    // Moving the unique_ptr does not move the object it owns, so the pointer already given to the
    // table stays valid.
    apollos_.push_back(std::move(apollo));
    return table;
  }

  // A seek on an index of the key, as the xBase classes locate: text keys
  // padded to their width, numbers as STR gives them.
  bool LocateKey(TDBBaseTable& table, const QString& id, int execuNo) override {
    // For a key of study id and execution number the expression becomes IDSTUDY+STR(EXECUNO). Id
    // S1 with number 2 gives S1 padded with blanks to the column width, followed by nine blanks
    // and a 2.
    QStringList expression;
    QString key;
    for (const Column& column : table.Catalogue()->KeyColumns()) {
      if (column.type == ColumnType::Text) {
        expression << column.name;
        key += core::LeftJustify(id, column.width);
      } else {
        expression << QStringLiteral("STR(%1)").arg(column.name);
        // STR without a length gives ten characters aligned to the right, so the number is padded
        // on the left to the same width. Any other width would make the seek miss.
        key += QStringLiteral("%1").arg(execuNo, 10);
      }
    }
    // The index is created anew at each lookup, so rows added or changed since the last one are in
    // it.
    table.CreateIndex(QStringLiteral("KEY.NTX"), expression.join(u'+'), QString(), false, 0);
    return table.Seek(key);
  }

 private:
  velcor::testing::TempFolder root_;
  int count_ = 0;
  std::vector<std::unique_ptr<ApolloTable>> apollos_;
};

// A SELECT on the key with the values bound.
bool SelectKey(TDBBaseTable& table, const QString& id, int execuNo) {
  // For an execution key the condition reads "IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO". Each
  // parameter bears the name of its column, so the second loop can bind by that name and quotes in
  // the id need no escaping.
  QStringList condition;
  for (const Column& column : table.Catalogue()->KeyColumns()) condition << column.name + " = :" + column.name;
  table.SetSQL("Select * from " + table.Catalogue()->TableName() + " WHERE " + condition.join(" AND "));
  for (const Column& column : table.Catalogue()->KeyColumns())
    table.BindSQLParameter(column.name, column.type == ColumnType::Text ? QVariant(id) : QVariant(execuNo));
  // False means that the statement found no row, which the cases take as "not there".
  return table.ExecSQLFindsRows();
}

class AccessStore : public Store {
 public:
  const char* Name() const override { return "Access"; }

  // The table as an older program left it: without the columns added since.
  std::unique_ptr<TDBBaseTable> Table(const TableLine& line) override {
    // One database file for each call keeps the tables of different cases apart, even though they
    // share a name.
    const QString file = QString::fromStdString((root_ / (std::to_string(++count_) + ".mdb")).string());
    AccessConnection::CreateDatabase(file);
    auto connection = std::make_unique<AccessConnection>();
    connection->SetDatabasePath(file);
    connection->Open();
    const TableCatalogue& catalogue = line.catalogue();
    QStringList columns;
    for (const Column& column : catalogue.ColumnsIn(InAccess))
      if (!column.addedLater) columns << column.name + u' ' + AccessColumnType(column);
    // The old table is created with a command used for nothing else; the one kept for the table
    // object starts unused.
    AccessCommand create(*connection);
    create.SetText("CREATE TABLE " + catalogue.TableName() + " (" + columns.join(", ") + ")");
    create.Execute();
    auto command = std::make_unique<AccessCommand>(*connection);
    auto rows = std::make_unique<platform::sql::AccessTable>(*connection);
    rows->SetTableName(catalogue.TableName());
    auto table = line.access(connection.get(), command.get());
    table->SetADOTableConnect(rows.get());
    // Opening is what adds the later columns, so the table must already exist and be connected
    // here.
    table->Open();
    // The table object works through plain pointers to these three, so the store keeps them until
    // its own end.
    rows_.push_back(std::move(rows));
    commands_.push_back(std::move(command));
    connections_.push_back(std::move(connection));
    return table;
  }

  bool LocateKey(TDBBaseTable& table, const QString& id, int execuNo) override {
    return SelectKey(table, id, execuNo);
  }
  bool AddsColumns() const override { return true; }

 private:
  velcor::testing::TempFolder root_;
  int count_ = 0;
  // Connections are declared first and so destroyed last, after the commands and row sets that
  // were built on them.
  std::vector<std::unique_ptr<AccessConnection>> connections_;
  std::vector<std::unique_ptr<AccessCommand>> commands_;
  std::vector<std::unique_ptr<platform::sql::AccessTable>> rows_;
};

// The tables of one test program live in a schema of their own.
class ServerStore : public Store {
 public:
  ServerStore() {
    session_.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
    session_.SetLogon(qEnvironmentVariable("VELCOR_PG_USER"), qEnvironmentVariable("VELCOR_PG_PASSWORD"),
                      qEnvironmentVariable("VELCOR_PG_DATABASE"));
    session_.LogOn();
    Run(QStringLiteral("SET client_min_messages TO WARNING"));
    Run("CREATE SCHEMA " + schema_);
    Run("SET search_path TO " + schema_);
    // In PostgreSQL a SET made inside a transaction is undone when that transaction rolls back,
    // and so is a new schema. Committing here keeps both in place if a later statement fails.
    session_.Commit();
    // Hands the session to the table classes once it is logged on and points at the new schema.
    SetOracleSessions(&session_, nullptr);
  }

  ~ServerStore() override {
    // The shared pointer is withdrawn first, so table code can no longer reach a session that is
    // about to end.
    SetOracleSessions(nullptr, nullptr);
    // After a failed statement PostgreSQL refuses further ones until the transaction ends. The
    // rollback clears that state, so the schema can still be dropped.
    session_.Rollback();
    Run("DROP SCHEMA " + schema_ + " CASCADE");
    session_.Commit();
    session_.LogOff();
  }

  const char* Name() const override { return "Oracle"; }

  // Replaces the table of the same name and reuses the store's two queries, unlike the local
  // stores. Only the object returned last should therefore be in use.
  std::unique_ptr<TDBBaseTable> Table(const TableLine& line) override {
    const TableCatalogue& catalogue = line.catalogue();
    QStringList columns;
    for (const Column& column : catalogue.ColumnsIn(InOracle))
      columns << column.name + u' ' + ServerColumnType(column);
    Run("DROP TABLE IF EXISTS " + catalogue.TableName());
    Run("CREATE TABLE " + catalogue.TableName() + " (" + columns.join(", ") + ")");
    session_.Commit();
    auto table = line.oracle(&dataSet_, &query_);
    table->SetTableName(catalogue.TableName());
    table->Open();
    return table;
  }

  bool LocateKey(TDBBaseTable& table, const QString& id, int execuNo) override {
    return SelectKey(table, id, execuNo);
  }

 private:
  void Run(const QString& statement) { session_.Execute(statement, {}); }

  // Declared before the two queries, which are constructed on it and have to be destroyed before
  // it.
  platform::sql::OracleSession session_{QStringLiteral("MainSession")};
  OracleQuery dataSet_{session_};
  OracleQuery query_{session_};
  // The process id in the name keeps test programs that run at the same time from dropping each
  // other's tables.
  const QString schema_ = QStringLiteral("conformance_%1").arg(getpid());
};

// ---- the cases ------------------------------------------------------------

struct Case {
  const char* what;
  std::function<void(Store&, const TableLine&)> run;
};

// Holds both kinds of quote, so a statement or filter that merely puts one kind round the value
// breaks on it.
const QString kQuotedId = QStringLiteral("O'N\"EIL");

// Appends a row of the key with the two columns set, as the windows write one.
void AppendRow(TDBBaseTable& table, const TableLine& line, const QString& id, int execuNo, const QString& text,
               double number) {
  // The number goes only into key columns that are not text, so for a table with a text key alone
  // it has no effect. A failed Post leaves this helper but not the case that called it.
  table.Append();
  for (const Column& column : table.Catalogue()->KeyColumns())
    table.SetColumnValue(column.name, column.type == ColumnType::Text ? QVariant(id) : QVariant(execuNo));
  if (line.text) table.SetColumnValue(QString::fromLatin1(line.text), text);
  table.SetColumnValue(QString::fromLatin1(line.number), number);
  ASSERT_TRUE(table.Post());
}

// Fixed-width storage pads texts with blanks, hence the trimming. Tables without a text column
// give an empty string, so callers check line.text before comparing.
QString TextOf(const TDBBaseTable& table, const TableLine& line) {
  return line.text ? table.GetColumnValue(QString::fromLatin1(line.text)).toString().trimmed() : QString();
}

double NumberOf(const TDBBaseTable& table, const TableLine& line) {
  return table.GetColumnValue(QString::fromLatin1(line.number)).toDouble();
}

// Each case asks the store for a table of its own, so the cases do not depend on each other's
// order. Where backends differ they ask Can, and not which store they run on.
std::vector<Case> Cases() {
  return {
      {"append writes the columns set and a key with quotes",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         AppendRow(*table, line, kQuotedId, 2, QStringLiteral("It's \"quoted\""), 1.5);
         ASSERT_TRUE(store.LocateKey(*table, kQuotedId, 2));
         if (line.text) { EXPECT_EQ(TextOf(*table, line), "It's \"quoted\""); }
         EXPECT_DOUBLE_EQ(NumberOf(*table, line), 1.5);
       }},
      {"edit and post write only the columns set since Edit",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         AppendRow(*table, line, QStringLiteral("S1"), 1, QStringLiteral("kept"), 1.5);
         ASSERT_TRUE(store.LocateKey(*table, QStringLiteral("S1"), 1));
         // The key is set again because the SQL classes find the row to update by it. The text is
         // deliberately not set: reading "kept" afterwards shows that the update left it alone.
         table->Edit();
         for (const Column& column : table->Catalogue()->KeyColumns())
           table->SetColumnValue(column.name, column.type == ColumnType::Text ? QVariant("S1") : QVariant(1));
         table->SetColumnValue(QString::fromLatin1(line.number), 2.5);
         ASSERT_TRUE(table->Post());
         ASSERT_TRUE(store.LocateKey(*table, QStringLiteral("S1"), 1));
         EXPECT_DOUBLE_EQ(NumberOf(*table, line), 2.5);
         if (line.text) { EXPECT_EQ(TextOf(*table, line), "kept"); }
       }},
      {"locate by key finds the quoted key and nothing near it",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         // The ids are nested: "O" begins "O'", which in turn begins the long id. Different
         // numbers tell the rows apart, and the last lookup fails only if the whole key is
         // compared.
         AppendRow(*table, line, QStringLiteral("O'"), 1, QStringLiteral("short"), 1.0);
         AppendRow(*table, line, kQuotedId, 1, QStringLiteral("long"), 2.0);
         ASSERT_TRUE(store.LocateKey(*table, kQuotedId, 1));
         EXPECT_DOUBLE_EQ(NumberOf(*table, line), 2.0);
         ASSERT_TRUE(store.LocateKey(*table, QStringLiteral("O'"), 1));
         EXPECT_DOUBLE_EQ(NumberOf(*table, line), 1.0);
         EXPECT_FALSE(store.LocateKey(*table, QStringLiteral("O"), 1));
       }},
      {"filter locate on xBase, refused elsewhere",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         AppendRow(*table, line, QStringLiteral("S1"), 1, QStringLiteral("a"), 1.0);
         AppendRow(*table, line, kQuotedId, 1, QStringLiteral("b"), 2.0);
         const Column key = table->Catalogue()->KeyColumns().first();
         // The literal has to be built by XBaseTextLiteral because the id contains both quotes,
         // and it is padded since the stored field is.
         const QString filter = key.name + "=" + XBaseTextLiteral(core::LeftJustify(kQuotedId, key.width));
         if (!table->Can(TableCapability::FilterLocate)) {
           EXPECT_THROW(table->LocateWithQuery(filter), TableCapabilityError);
           return;
         }
         ASSERT_TRUE(table->LocateWithQuery(filter));
         EXPECT_DOUBLE_EQ(NumberOf(*table, line), 2.0);
         // Two rows in view after a hit, none after a miss: code that walks the table after a
         // failed locate has to clear the filter first.
         EXPECT_EQ(table->QueryRecCount(), 2);  // the filter is gone
         EXPECT_FALSE(table->LocateWithQuery(key.name + "='S2'"));
         EXPECT_EQ(table->QueryRecCount(), 0);  // a miss leaves its filter
       }},
      {"delete, and undelete where records keep a deleted mark",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         AppendRow(*table, line, kQuotedId, 1, QStringLiteral("a"), 1.0);
         AppendRow(*table, line, QStringLiteral("S2"), 1, QStringLiteral("b"), 2.0);
         ASSERT_TRUE(store.LocateKey(*table, kQuotedId, 1));
         table->Delete();
         // The SQL classes need the key to know which row to delete. On xBase these are the values
         // the current record already holds.
         for (const Column& column : table->Catalogue()->KeyColumns())
           table->SetColumnValue(column.name, column.type == ColumnType::Text ? QVariant(kQuotedId) : QVariant(1));
         // With prepared statements the deletion happens at Post. On xBase Delete marks the record
         // at once, so no Post follows.
         if (table->Can(TableCapability::PreparedStatements)) { ASSERT_TRUE(table->Post()); }
         if (table->Can(TableCapability::DeletedMarks)) {
           EXPECT_TRUE(table->IsDeleted());
           table->Recall();
           EXPECT_FALSE(table->IsDeleted());
           EXPECT_TRUE(store.LocateKey(*table, kQuotedId, 1));
         } else {
           EXPECT_FALSE(store.LocateKey(*table, kQuotedId, 1));
           // Recall must be harmless where deletion is final: the row stays gone and IsDeleted
           // answers false.
           table->Recall();  // nothing to undo
           EXPECT_FALSE(table->IsDeleted());
         }
         // The other row has to survive on each backend, which shows that the deletion was limited
         // to its key.
         ASSERT_TRUE(store.LocateKey(*table, QStringLiteral("S2"), 1));
         EXPECT_DOUBLE_EQ(NumberOf(*table, line), 2.0);
       }},
      {"select by study and execution",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         // Tables with another key pass this case without a check, as they have no execution to
         // select by.
         if (!HasExecutionKey(*table->Catalogue())) return;
         AppendRow(*table, line, QStringLiteral("S1"), 1, QStringLiteral("a"), 1.0);
         AppendRow(*table, line, kQuotedId, 2, QStringLiteral("b"), 2.0);
         AppendRow(*table, line, kQuotedId, 3, QStringLiteral("c"), 3.0);
         const auto select = [&](const QString& id, int execuNo) {
           if (table->Can(TableCapability::FilterLocate))
             return table->LocateWithQuery(XBaseExecutionFilter(core::LeftJustify(id, core::KeyWidth), execuNo));
           // Two blanks are added to the id because callers may pass it padded; the selection
           // still has to find the unpadded row.
           return SelectExecutionRows(*table, table->Catalogue()->TableName(), id + "  ", execuNo);
         };
         ASSERT_TRUE(select(kQuotedId, 3));
         EXPECT_DOUBLE_EQ(NumberOf(*table, line), 3.0);
         // Number 1 exists, but only under S1. A selection that looked at the number alone would
         // succeed here.
         EXPECT_FALSE(select(kQuotedId, 1));
       }},
      {"added columns on open",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         for (const Column& column : table->Catalogue()->Columns()) {
           if (!column.addedLater) continue;
           SCOPED_TRACE(column.name.toStdString());
           // Stores has to agree with the backend: true where opening adds the columns, false
           // where the table does without them. In the first case the column is also sought in the
           // opened rows, in the second its value must be an invalid variant.
           EXPECT_EQ(table->Stores(column.name), store.AddsColumns());
           if (store.AddsColumns()) {
             EXPECT_GE(table->GetADOTableConnect()->Rows().FieldIndex(column.name), 0);
           } else {
             EXPECT_FALSE(table->GetColumnValue(column.name).isValid());
           }
         }
       }},
      {"what a backend lacks is refused or answers as the table rules say",
       [](Store& store, const TableLine& line) {
         auto table = store.Table(line);
         const QString backend = QString::fromLatin1(store.Name());
         if (!table->Can(TableCapability::Sql)) {
           // Caught by hand and not with EXPECT_THROW, so that the message can be examined: it
           // must name the backend that refused.
           try {
             table->BindSQLParameter(QStringLiteral("IDSTUDY"), QStringLiteral("S1"));
             ADD_FAILURE() << "a bound parameter on " << store.Name();
           } catch (const TableCapabilityError& e) {
             EXPECT_TRUE(QString::fromUtf8(e.what()).contains(backend)) << e.what();
           }
           EXPECT_THROW(table->ExecSQLFindsRows(), TableCapabilityError);
           EXPECT_TRUE(table->ExecSQL());  // a statement on xBase does nothing
         }
         // These three answer with a fixed value and do not throw: false for a seek, -1 for an
         // index, 1 for an expression locate. Callers may use them without asking Can first.
         if (!table->Can(TableCapability::Seek)) { EXPECT_FALSE(table->Seek(QStringLiteral("S1"))); }
         if (!table->Can(TableCapability::Indexes)) { EXPECT_EQ(table->OpenIndex(QStringLiteral("KEY.NTX")), -1); }
         if (!table->Can(TableCapability::FilterLocate)) {
           EXPECT_EQ(table->LocateExpression(QStringLiteral("TAG"), false, false), 1);
         }
       }},
  };
}

class TableConformance : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
#ifdef CONFORMANCE_ON_SERVER
    // Without these settings the test is skipped and does not fail. The password is not among
    // them, so an empty one is accepted.
    for (const char* name : {"VELCOR_PG_HOST", "VELCOR_PG_PORT", "VELCOR_PG_USER", "VELCOR_PG_DATABASE"})
      if (qEnvironmentVariableIsEmpty(name)) GTEST_SKIP() << name << " is not set";
    store = std::make_unique<ServerStore>();
#else
    if (GetParam() == XBaseKind) store = std::make_unique<XBaseStore>();
    else store = std::make_unique<AccessStore>();
#endif
  }
  void TearDown() override {
    // The store goes first, while the shared SQL state it worked with is still there. That state
    // lasts as long as the process, so it is then reset for the next backend.
    store.reset();
    SharedSqlState() = SqlState();
  }

  std::unique_ptr<Store> store;
  platform::ui::MessageAnswerer answerer;
};

TEST_P(TableConformance, EveryCaseOnEveryTableClass) {
  for (const TableLine& line : Lines()) {
    // For such a table the helper still demands a successful Post, and the lookup then shows that
    // no row arrived. The ordinary cases are left out, since they begin by reading back what they
    // wrote.
    if (line.serverReadOnly && std::string(store->Name()) == "Oracle") {
      SCOPED_TRACE(std::string(line.name) + ": a post that writes nothing");
      auto table = store->Table(line);
      AppendRow(*table, line, QStringLiteral("S1"), 1, QStringLiteral("a"), 1.0);
      EXPECT_FALSE(store->LocateKey(*table, QStringLiteral("S1"), 1));
      continue;
    }
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(line.name) + ": " + c.what);
      c.run(*store, line);
    }
  }
  // The server reports failed statements in message boxes.
  EXPECT_EQ(answerer.Count(), 0u);
  // Turns each collected message into a failure of its own, so the report shows the texts and not
  // just their count.
  for (const auto& message : answerer.Messages()) ADD_FAILURE() << message.text.toStdString();
}

#ifdef CONFORMANCE_ON_SERVER
// A build runs either the server or the local pair, and the lambda puts the backend's name into
// the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Server, TableConformance, ::testing::Values(int{OracleKind}),
                         [](const auto&) { return "Oracle"; });
#else
INSTANTIATE_TEST_SUITE_P(Local, TableConformance, ::testing::Values(int{XBaseKind}, int{AccessKind}),
                         [](const auto& info) { return info.param == XBaseKind ? "XBase" : "Access"; });
#endif

}  // namespace
}  // namespace velcor::tables
