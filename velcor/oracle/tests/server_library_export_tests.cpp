// The server's libraries exported into a fresh local xBase folder.
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <memory>
#include <vector>

#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/oracle/library_export.h"
#include "velcor/oracle/service_progress.h"
#include "velcor/oracle/tests/server_engine_suite.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::oracle {
namespace {

// Keeps the calls of the export in one list in the order they come, so that a single comparison
// checks the number of steps, the labels and their sequence.
class LabelLog : public TServiceProgress {
 public:
  void Reset(int maximum) override { log << QStringLiteral("reset %1").arg(maximum); }
  void Step() override { log << QStringLiteral("step"); }
  void ShowLabel(const QString& text) override {
    // Labels arrive padded to 78 characters. The width is checked here, because the log keeps the
    // text without its padding.
    EXPECT_EQ(text.size(), 78);
    log << text.trimmed();
  }
  QStringList log;
};

// Sets a local xBase engine beside the server engine and gives it six new, empty tables in a
// temporary folder. The server tables are emptied by the base class.
class ServerLibraryExport : public ServerEngineSuite {
 protected:
  ServerLibraryExport()
      : ServerEngineSuite({"CABLES", "HEATSRCLIB", "LOADWIN", "DAYWIN", "SHAPEWIN", "DUCTLIB"}) {}

  void SetUp() override {
    ServerEngineSuite::SetUp();
    // After a skip in the base SetUp there is no engine and no test will run, so no local files
    // are made.
    if (!engine) return;
    Bind(local.Cables, tables::CablesCatalogue());
    Bind(local.HeatSource, tables::HeatSourceCatalogue());
    Bind(local.LoadWin, tables::LoadWinCatalogue());
    Bind(local.DayWin, tables::DayWinCatalogue());
    Bind(local.ShapeWin, tables::ShapeWinCatalogue());
    Bind(local.Ductbank, tables::DuctbankCatalogue());
  }

  // Makes the file first, then points a table object at it, connects that to the engine's table
  // and opens it last, when folder, name and connection are all in place.
  void Bind(tables::TDBBaseTable* table, const tables::TableCatalogue& catalogue) {
    const QString file = catalogue.TableName() + QStringLiteral(".DBF");
    // The fields come from the same catalogue as the table's name, so the file has the layout that
    // the catalogue describes.
    platform::xbase::Table::Create((folder.Path() / file.toStdString()).string(), tables::DbfFields(catalogue));
    files.push_back(std::make_unique<tables::ApolloTable>());
    files.back()->DatabaseName = QString::fromStdString(folder.Path().string());
    files.back()->TableName = file;
    table->SetXBaseApolloTableConnect(files.back().get());
    table->Open();
  }

  // The live rows of a local table, "key=column,column" sorted and joined by "; ".
  static std::string Rows(tables::TDBBaseTable& table, const QString& key, const QStringList& columns) {
    QStringList rows;
    // Record numbers begin at 1, not 0.
    for (int record = 1; record <= table.RecCount(); ++record) {
      table.SetRecNo(record);
      // xBase deletes a record by marking it; it keeps its number in the file, so it has to be
      // passed over here.
      if (table.IsDeleted()) continue;
      QStringList values;
      // Character fields are filled up with blanks to their width, which the expected texts leave
      // out.
      for (const QString& column : columns) values << table.GetColumnValue(column).toString().trimmed();
      rows << table.GetColumnValue(key).toString().trimmed() + u'=' + values.join(u',');
    }
    // Makes the result independent of the order in which the export wrote the records.
    rows.sort();
    return rows.join(QStringLiteral("; ")).toStdString();
  }

  // Declared first and so destroyed last, after the table objects that work on files inside it.
  velcor::testing::TempFolder folder;
  tables::TXBaseEngine local;
  // Owns the table objects, while the engine's tables get bare pointers to them. Each object is
  // allocated on its own, so it keeps its address when the vector grows.
  std::vector<std::unique_ptr<tables::ApolloTable>> files;
};

// Every I of hour h is h / 10 + 0.05, except hours 7 and 9, which are 1.0.
QString ShapeRow(const char* key, int type, int zeroFrom = 24, bool reachesOne = true) {
  QStringList values = {QStringLiteral("'%1'").arg(QLatin1String(key)), QStringLiteral("'title %1'").arg(QLatin1String(key)),
                        QString::number(type), QStringLiteral("0.6")};
  for (int h = 0; h < 24; ++h) {
    // Two hours reach 1.0, so a test can tell whether the first one was taken.
    const bool one = reachesOne && (h == 7 || h == 9);
    values << (h >= zeroFrom ? "0" : "2") << (h >= zeroFrom ? "0" : one ? "1.0" : QString::number(h / 10.0 + 0.05));
  }
  return "(" + values.join(',') + ")";
}

QString ShapeColumns() {
  QStringList names = {"KEYSHAPE", "TITLE", "SHAPETYPE", "LOADFACT"};
  for (int h = 0; h < 24; ++h) names << QStringLiteral("T%1").arg(h) << QStringLiteral("I%1").arg(h);
  return names.join(',');
}

TEST_F(ServerLibraryExport, EveryLibraryRowArrivesOnceEvenWhenExportedTwice) {
  Insert(observer, QStringLiteral("INSERT INTO CABLES (IDCAB, CABTITLE, VOLTAGE, USERID, NSEGMENTS) VALUES "
                                  "('C1', 'copper', 13800, 'ANNE', 5)"));
  Insert(observer, QStringLiteral("INSERT INTO HEATSRCLIB (HEATSRC_ID, TITLE, HEORTE, USERID) VALUES "
                                  "('H1', 'steam', 1, 'ANNE')"));
  Insert(observer, QStringLiteral("INSERT INTO LOADWIN (KEYLOAD, TITLE, OLDKEY, FNAME, STARTDATE, BASEAMPS, SYS_NAME) "
                                  "VALUES ('L1', 'winter', 'K0', 'w.csv', '01/02', 400, 'north')"));
  Insert(observer, QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES "
                                  "('L1', 'S0', 1.5, '0'), ('L1', 'S1', 0.5, '1')"));
  // Only S0 meets all conditions for being turned: S1 has another type, S2 is cut short at hour 20
  // and S3 is never at 1.0.
  Insert(observer, "INSERT INTO SHAPEWIN (" + ShapeColumns() + ") VALUES " + ShapeRow("S0", 0) + ", " +
                       ShapeRow("S1", 1) + ", " + ShapeRow("S2", 0, 20) + ", " + ShapeRow("S3", 0, 24, false));
  Insert(observer, QStringLiteral("INSERT INTO DUCTLIB (DUCTBANKID, DUCTBANK, HEIGHT, WIDTH, TOTROW, TOTCOL, DUPIINDI) "
                                  "VALUES ('D1', 'bank', 1.2, 0.8, 3, 2, 0.1)"));
  LabelLog progress;
  ExportLibrariesToXBase(*engine, local, &progress);
  // Five steps for six tables: the day portions have no label or step of their own.
  EXPECT_EQ(progress.log,
            (QStringList{"reset 5", "Copy library of cables to XBASE format...", "step",
                         "Copy library of heat sources to XBASE format...", "step",
                         "Copy library of loads to XBASE format...", "step",
                         "Copy library of shapes to XBASE format...", "step",
                         "Copy library of ductbanks to XBASE format...", "step"}));

  // Changed on the server, then exported again: rewritten in place.
  Insert(observer, QStringLiteral("UPDATE LOADWIN SET TITLE = 'spring'"));
  // One of the load's two portions goes, so the second export must also drop a local row, not just
  // rewrite the ones it finds.
  Insert(observer, QStringLiteral("DELETE FROM DAYWIN WHERE ORDER_NO = '1'"));
  // The progress object is optional; without one the export does the same work.
  ExportLibrariesToXBase(*engine, local, nullptr);

  // The segment count is not carried over: the server has 5, the local row reads 0.
  EXPECT_EQ(Rows(*local.Cables, "IDCAB", {"CABTITLE", "VOLTAGE", "NSEGMENTS"}),
            "C1=copper,13800,0");
  // The server row has a user id, but the local one stays empty.
  EXPECT_EQ(Rows(*local.HeatSource, "HEATSRC_ID", {"TITLE", "HEORTE", "USERID"}),
            "H1=steam,1,");
  EXPECT_EQ(Rows(*local.LoadWin, "KEYLOAD", {"TITLE", "OLDKEY", "FNAME", "STARTDATE", "BASEAMPS"}),
            "L1=spring,K0,w.csv,01/02,400");
  // The server's ORDER_NO is called ORDER in the local table. The portion deleted on the server is
  // no longer among the live rows.
  EXPECT_EQ(Rows(*local.DayWin, "KEYLOAD", {"KEYSHAPE", "SF", "ORDER"}), "L1=S0,1.5,0");
  EXPECT_EQ(Rows(*local.Ductbank, "DUCTBANKID", {"DUCTBANK", "HEIGHT", "WIDTH", "TOTROW", "TOTCOL", "DUPIINDI"}),
            "D1=bank,1.2,0.8,3,2,0.1");
  // Title, type and load factor are the same for all four shapes as on the server; turning touches
  // the points only.
  EXPECT_EQ(Rows(*local.ShapeWin, "KEYSHAPE", {"TITLE", "SHAPETYPE", "LOADFACT"}),
            "S0=title S0,0,0.6; S1=title S1,1,0.6; S2=title S2,0,0.6; S3=title S3,0,0.6");

  // A load shape turned to begin at its first hour at 1.0, every T 1.0;
  // another type, a shape cut short or one never at 1.0 as it is.
  tables::TDBBaseTableShapeWin& shapes = *local.ShapeWin;
  for (int record = 1; record <= shapes.RecCount(); ++record) {
    shapes.SetRecNo(record);
    const QString key = shapes.GetKeyShape().trimmed();
    SCOPED_TRACE(key.toStdString());
    const bool rotated = key == "S0";
    for (int k = 0; k < 24; ++k) {
      // S0 begins at hour 7, its first at 1.0: k = 0 expects hour 7, k = 2 hour 9 and k = 17 wraps
      // round to hour 0.
      const int hour = rotated ? (7 + k) % 24 : k;
      const bool zero = key == "S2" && k >= 20;
      // The zeros of S2 come first, then the 1.0 of hours 7 and 9, then the rising values. S3
      // takes the rising values there too, 0.75 and 0.95.
      const double i = zero ? 0.0 : (hour == 7 || hour == 9) && key != "S3" ? 1.0 : hour / 10.0 + 0.05;
      EXPECT_NEAR(shapes.GetI(k), i, 1e-6) << k;
      EXPECT_DOUBLE_EQ(shapes.GetT(k), rotated ? 1.0 : zero ? 0.0 : 2.0) << k;
    }
  }
  EXPECT_EQ(answerer.Count(), 0u);
}

}  // namespace
}  // namespace velcor::oracle
