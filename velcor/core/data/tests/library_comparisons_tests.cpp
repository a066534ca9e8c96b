// Whether a load of a second database is the same as one of the current
// database: the same shapes with the same factors in the same order.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/library_comparisons.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::core {
namespace {

// One database with its day portions and shapes.
struct LoadDatabase {
  LoadDatabase() {
    const QString folderText = QString::fromStdString(folder.Path().string()) + u'/';
    platform::sql::AccessConnection::CreateDatabase(folderText + "VelcorData.mdb");
    data.SetFolders(folderText, folderText);
    data.ADOVelcorConnection.Open();
    Run(tables::AccessCreateTableStatement(tables::DayWinCatalogue()));
    Run(tables::AccessCreateTableStatement(tables::ShapeWinCatalogue()));
    data.ADODayWinTable.SetTableName(QStringLiteral("DAYWIN"));
    data.ADOShapeWinTable.SetTableName(QStringLiteral("SHAPEWIN"));
    portions.SetADOTableConnect(&data.ADODayWinTable);
    shapes.SetADOTableConnect(&data.ADOShapeWinTable);
    portions.Open();
    shapes.Open();
  }

  void Run(const QString& statement) {
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }

  // A portion of `load` using a flat shape of value `level`.
  void AddPortion(const char* load, int order, const char* shape, double level, double factor) {
    shapes.Append();
    shapes.SetKeyShape(QString::fromLatin1(shape));
    for (int hour = 0; hour < 24; ++hour) {
      shapes.SetT(hour, hour);
      shapes.SetI(hour, level);
    }
    shapes.Post();
    portions.Append();
    portions.SetKeyLoad(QString::fromLatin1(load));
    portions.SetKeyShape(QString::fromLatin1(shape));
    portions.SetSf(factor);
    portions.SetOrderNo(QString::number(order));
    portions.Post();
  }

  LoadCurveSide Side() {
    return {portions, shapes, [this](const QString& k) { return portions.SelectLoad(k); },
            [this](const QString& k) { return shapes.Locate(k); }};
  }

  velcor::testing::TempFolder folder;
  tables::TDAOData data;
  tables::TDBDAOTableDayWin portions{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
  tables::TDBDAOTableShapeWin shapes{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
};

TEST(LoadComparison, TheSameShapesAndFactorsInTheSameOrderMakeTheSameLoad) {
  LoadDatabase current;
  current.AddPortion("L1", 0, "S1", 0.8, 1.0);
  current.AddPortion("L1", 1, "S2", 0.5, 1.0);
  current.AddPortion("L2", 0, "S3", 0.9, 1.0);
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> other;  // level and factor of each portion
    bool same;
  } cases[] = {
      {"the same shapes and factors", {{0.8, 1.0}, {0.5, 1.0}}, true},
      {"other factors", {{0.8, 0.5}, {0.5, 2.0}}, false},
      {"one other factor", {{0.8, 1.0}, {0.5, 1.5}}, false},
      {"one more portion", {{0.8, 1.0}, {0.5, 1.0}, {0.5, 1.0}}, false},
      {"one portion less", {{0.8, 1.0}}, false},
      {"another shape", {{0.8, 1.0}, {0.6, 1.0}}, false},
      {"the shapes swapped", {{0.5, 1.0}, {0.8, 1.0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDatabase other;
    int order = 0;
    for (const auto& [level, factor] : c.other) {
      const std::string shape = "K" + std::to_string(order);
      other.AddPortion("M'1", order++, shape.c_str(), level, factor);
    }
    other.AddPortion("M2", 0, "X", 0.8, 1.0);
    LoadCurveSide first = current.Side();
    LoadCurveSide second = other.Side();
    EXPECT_EQ(IsSameLoadCurve(QStringLiteral("L1"), first, QStringLiteral("M'1"), second), c.same);
  }
}

}  // namespace
}  // namespace velcor::core
