// The append of another xBase database into the data folder: the folders it
// refuses, the dialog, and the key clashes of cables, loads, shapes and heat
// sources with the links that follow the new keys.
#include "platform/ui/string_table.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/navigator/ui/merge_form.h"
#include "velcor/navigator/ui/tests/library_windows_fake.h"
#include "velcor/navigator/ui/tests/utilities_fixture.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator::testing {
namespace {

using dialogs::testing::WhenModalShows;

class Append : public UtilitiesFixture {
 protected:
  Append() {
    NavigatorLibraryWindowsService().Wire(&windows);
    // The fixture's heat-source library comes without its orders.
    tables::TDBBaseTable* heatSources = Engine().HeatSource;
    neighbours.indexFiles[heatSources].clear();
    neighbours.location.NtxOrders.HeatSourceKey =
        neighbours.AddOrder(heatSources, "HSRCKEY.NTX", "upper(HEATSRC_ID)");
    neighbours.location.NtxOrders.HeatSourceTitle = neighbours.AddOrder(heatSources, "HSRCTIT.NTX", "upper(TITLE)");
  }
  ~Append() override { NavigatorLibraryWindowsService().Wire(nullptr); }

  tables::TDBBaseEngine& Engine() { return *neighbours.engine; }

  // Rows written into the tables of `folder` through the second objects.
  template <class Table>
  void InFolder(const QString& folder, Table* second, Table* primary, const std::function<void(Table&)>& write) {
    tables::ApolloTable file;
    file.DatabaseName = folder;
    file.TableName = primary->GetTableName();
    second->SetXBaseApolloTableConnect(&file);
    second->Open();
    write(*second);
    second->Close();
    second->SetXBaseApolloTableConnect(nullptr);
  }

  static void Cable(tables::TDBBaseTableCables& t, const char* id, const char* title) {
    t.Append();
    t.SetIdCab(QLatin1String(id));
    t.SetCabTitle(QLatin1String(title));
    t.SetComments(QStringLiteral("comments of ") + QLatin1String(title));
    ASSERT_TRUE(t.Post());
  }
  static void Shape(tables::TDBBaseTableShapeWin& t, const QString& key, const QString& title, double amps) {
    t.Append();
    t.SetKeyShape(key);
    t.SetTitle(title);
    t.SetT(0, 24.0);
    t.SetI(0, amps);
    ASSERT_TRUE(t.Post());
  }
  static void Day(tables::TDBBaseTableDayWin& t, const QString& load, const QString& shape) {
    t.Append();
    t.SetKeyLoad(load);
    t.SetKeyShape(shape);
    t.SetSf(1.0);
    t.SetOrderNo(QStringLiteral("0"));
    ASSERT_TRUE(t.Post());
  }
  static void Load(tables::TDBBaseTableLoadWin& t, const QString& key, const QString& title) {
    t.Append();
    t.SetKeyLoad(key);
    t.SetTitle(title);
    ASSERT_TRUE(t.Post());
  }
  static void HeatSource(tables::TDBBaseTableHeatSource& t, const QString& key, const QString& title) {
    t.Append();
    t.SetHeatSrcId(key);
    t.SetTitle(title);
    ASSERT_TRUE(t.Post());
  }

  // A load of the data folder with one day portion on its own shape.
  void TargetLoad(const QString& key, const QString& title, const QString& shape, double amps) {
    Shape(*Engine().ShapeWin, shape, title + QStringLiteral(" day"), amps);
    Day(*Engine().DayWin, key, shape);
    Load(*Engine().LoadWin, key, title);
  }
  void SourceLoad(const QString& folder, const QString& key, const QString& title, const QString& shape) {
    InFolder<tables::TDBBaseTableDayWin>(folder, Engine().DayWin2, Engine().DayWin,
                                         [&](auto& t) { Day(t, key, shape); });
    InFolder<tables::TDBBaseTableLoadWin>(folder, Engine().LoadWin2, Engine().LoadWin,
                                          [&](auto& t) { Load(t, key, title); });
  }
  void SourceShape(const QString& folder, const QString& key, const QString& title, double amps) {
    InFolder<tables::TDBBaseTableShapeWin>(folder, Engine().ShapeWin2, Engine().ShapeWin,
                                           [&](auto& t) { Shape(t, key, title, amps); });
  }

  // Presses Apply; `onDialog` sets the dialog's boxes before Append is pressed.
  void AppendFrom(const QString& folder, const std::function<void(TMergeForm&)>& onDialog = {}) {
    WhenModalShows<TMergeForm>([onDialog](TMergeForm& dialog) {
      if (onDialog) onDialog(dialog);
      dialog.OkButton->click();
    });
    form.AppendEdit->setText(folder);
    form.AppendApplyButton->setEnabled(true);
    form.AppendApplyButton->click();
  }

  // Every value of `column` in a target table, first row to end.
  static QStringList Column(tables::TDBBaseTable& table, const char* column) {
    QStringList values;
    table.SetOrder(0);
    for (table.First(); !table.Eof(); table.MoveBy(1))
      values << table.GetFieldAsString(QLatin1String(column)).trimmed();
    return values;
  }
  static QStringList DayPortions(tables::TDBBaseTableDayWin& days) {
    QStringList values;
    days.SetOrder(0);
    for (days.First(); !days.Eof(); days.MoveBy(1))
      values << days.GetKeyLoad().trimmed() + u'>' + days.GetKeyShape().trimmed();
    return values;
  }
  QString Summary(int cables, int heatSources, int loads, int shapes) const {
    return QStringLiteral(
               "0 execution(s) append\n%1 cable(s) append\n0 ductbank(s) append\n%2 heat source(s) append\n"
               "%3 load(s) append\n%4 shape(s) append\n\nAppend command has been done successfully!")
        .arg(cables)
        .arg(heatSources)
        .arg(loads)
        .arg(shapes);
  }

  FakeLibraryWindows windows;
};

TEST_F(Append, ACopyOfTheDatabaseAppendsNothingAndTheFolderIsKept) {
  Cable(*Engine().Cables, "C1", "Alpha");
  TargetLoad(QStringLiteral("1"), QStringLiteral("Base"), QStringLiteral("1"), 100.0);
  Shape(*Engine().ShapeWin, QStringLiteral("2"), QStringLiteral("Heat day"), 5.0);
  Day(*Engine().DayWin, QStringLiteral("H1"), QStringLiteral("2"));
  HeatSource(*Engine().HeatSource, QStringLiteral("H1"), QStringLiteral("Pipe"));
  const QString copy = CompleteFolder("copy");
  AppendFrom(copy);
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1258});
  EXPECT_EQ(Column(*Engine().Cables, "IDCAB"), QStringList{"C1"});
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), QStringList{"1"});
  EXPECT_EQ(Column(*Engine().ShapeWin, "KEYSHAPE"), (QStringList{"1", "2"}));
  EXPECT_EQ(Column(*Engine().HeatSource, "HEATSRC_ID"), QStringList{"H1"});
  EXPECT_EQ(QString::fromStdString(
                platform::os::Registry().ReadString("Software\\Quom\\Velcor\\Append database path", "").value_or("")),
            copy);
}

TEST_F(Append, FoldersThatCannotBeAppendedAreRefusedBeforeTheDialog) {
  const QString empty = Target("empty");
  QDir().mkpath(empty);
  struct Case {
    QString folder;
    int number;
    QString text;
  };
  const std::vector<Case> cases = {
      {neighbours.FolderText(), 1084, {}},
      {Target("missing"), 1332, {}},
      {empty, 0, QStringLiteral("No Velcor databases found! Select another directory please...")},
  };
  for (const Case& c : cases) {
    answers.Clear();
    form.AppendEdit->setText(c.folder);
    form.AppendApplyButton->setEnabled(true);
    form.AppendApplyButton->click();
    ASSERT_EQ(answers.Count(), 1u) << c.folder.toStdString();
    EXPECT_EQ(answers.Last().number, c.number);
    if (!c.text.isEmpty()) {
      EXPECT_EQ(answers.Last().text, c.text);
    }
  }
}

TEST_F(Append, SharedModeWithoutEveryRightRefusesAndWritesNothing) {
  const QString source = CompleteFolder("source");
  InFolder<tables::TDBBaseTableCables>(source, Engine().Cables2, Engine().Cables,
                                       [](auto& t) { Cable(t, "C9", "New"); });
  neighbours.shared = true;
  for (const char* name : {"STUDYHED", "CABLES", "DUCTBANK", "HEATLIB", "LOADWIN", "SHAPEWIN"})
    neighbours.rights[QLatin1String(name)] = 1;
  neighbours.rights[QStringLiteral("CABLES")] = 0;
  form.AppendEdit->setText(source);
  form.AppendApplyButton->setEnabled(true);
  form.AppendApplyButton->click();
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_TRUE(answers.Last().text.startsWith(platform::ui::StringTable::Format(1261, QStringLiteral("items"))));
  EXPECT_TRUE(Column(*Engine().Cables, "IDCAB").isEmpty());

  neighbours.rights[QStringLiteral("CABLES")] = 1;
  answers.Clear();
  AppendFrom(source);
  EXPECT_EQ(Column(*Engine().Cables, "IDCAB"), QStringList{"C9"});
}

TEST_F(Append, TheDialogLeavesStudiesOffAndCountsOnlyTheCheckedKinds) {
  const QString source = CompleteFolder("source");
  InFolder<tables::TDBBaseTableCables>(source, Engine().Cables2, Engine().Cables,
                                       [](auto& t) { Cable(t, "C9", "New"); });
  SourceShape(source, QStringLiteral("4"), QStringLiteral("Used"), 10.0);
  SourceShape(source, QStringLiteral("5"), QStringLiteral("Unused"), 20.0);
  SourceLoad(source, QStringLiteral("7"), QStringLiteral("Seven"), QStringLiteral("4"));
  AppendFrom(source, [](TMergeForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Append"));
    EXPECT_FALSE(dialog.StudiesCheck->isChecked());
    EXPECT_FALSE(dialog.StudiesCheck->isEnabled());
    EXPECT_FALSE(dialog.DuctbanksCheck->isEnabled());
    EXPECT_TRUE(dialog.ShapesCheck->isEnabled());
    dialog.CablesCheck->setChecked(false);
    dialog.ShapesCheck->setChecked(false);
  });
  ASSERT_EQ(answers.Numbers(), std::vector<int>{1257});
  // The load brings the shape it uses; the unused one stays behind.
  EXPECT_EQ(answers.Last().text, Summary(0, 0, 1, 1));
  EXPECT_TRUE(Column(*Engine().Cables, "IDCAB").isEmpty());
  EXPECT_EQ(Column(*Engine().ShapeWin, "KEYSHAPE"), QStringList{"4"});
  EXPECT_EQ(DayPortions(*Engine().DayWin), QStringList{"7>4"});
}

TEST_F(Append, ACableIdTakenByAnotherDesignGetsTheIdTheUserGives) {
  Cable(*Engine().Cables, "C1", "Alpha");
  Cable(*Engine().Cables, "C2", "Gamma");
  const QString source = CompleteFolder("source");
  InFolder<tables::TDBBaseTableCables>(source, Engine().Cables2, Engine().Cables, [](auto& t) {
    t.First();
    t.Edit();
    t.SetCabTitle(QStringLiteral("Beta"));  // C1: another title
    ASSERT_TRUE(t.Post());
    t.MoveBy(1);
    t.Edit();
    t.SetComments(QStringLiteral("changed"));  // C2: same title, other comments
    ASSERT_TRUE(t.Post());
  });
  windows.newKey = QStringLiteral("C7");
  windows.newTitle = QStringLiteral("Gamma two");
  AppendFrom(source);
  ASSERT_EQ(windows.appendedCableAsks.size(), 2u);
  EXPECT_EQ(windows.appendedCableAsks[0],
            (QStringList{"Enter a new cable ID please...", QString(), "comments of Alpha"}));
  EXPECT_EQ(windows.appendedCableAsks[1][0], "Enter a new cable ID and change the title please...");
  EXPECT_EQ(windows.appendedCableAsks[1][1], "Gamma");
  ASSERT_GE(answers.Count(), 3u);
  EXPECT_EQ(answers.Messages()[0].text, "Cable ID C1 already exists in the current cables database!");
  EXPECT_EQ(answers.Last().text, Summary(2, 0, 0, 0));
  // The fake gives one id to both; the first keeps its own title, the
  // second takes the new one.
  EXPECT_EQ(Column(*Engine().Cables, "IDCAB"), (QStringList{"C1", "C2", "C7", "C7"}));
  EXPECT_EQ(Column(*Engine().Cables, "CABTITLE"), (QStringList{"Alpha", "Gamma", "Beta", "Gamma two"}));
  EXPECT_EQ(Column(*Engine().Cables, "COMMENTS").last(), "new comments");
}

TEST_F(Append, CancelInTheNewIdDialogSkipsTheCable) {
  Cable(*Engine().Cables, "C1", "Alpha");
  const QString source = CompleteFolder("source");
  InFolder<tables::TDBBaseTableCables>(source, Engine().Cables2, Engine().Cables, [](auto& t) {
    t.First();
    t.Edit();
    t.SetCabTitle(QStringLiteral("Beta"));
    ASSERT_TRUE(t.Post());
  });
  windows.newCableAccepted = false;
  AppendFrom(source);
  EXPECT_EQ(answers.Messages()[1].text, "Cable Beta not append!");
  EXPECT_EQ(answers.Last().number, 1258);
  EXPECT_EQ(Column(*Engine().Cables, "IDCAB"), QStringList{"C1"});
}

TEST_F(Append, ALoadKeyTakenWithAnotherCurveIsRenumberedAndASharedShapeAppendedOnce) {
  const QString source = CompleteFolder("source");
  TargetLoad(QStringLiteral("1"), QStringLiteral("Base"), QStringLiteral("1"), 100.0);
  TargetLoad(QStringLiteral("5"), QStringLiteral("Peak"), QStringLiteral("2"), 200.0);
  // Source shape "1" clashes with the key of the target's "Base day".
  SourceShape(source, QStringLiteral("1"), QStringLiteral("Shared"), 300.0);
  SourceLoad(source, QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("1"));
  SourceLoad(source, QStringLiteral("6"), QStringLiteral("Six"), QStringLiteral("1"));
  AppendFrom(source);
  EXPECT_EQ(answers.Last().text, Summary(0, 0, 2, 1));
  // "1" takes 7: above the highest, 5, and past 6, a source key.
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), (QStringList{"1", "5", "7", "6"}));
  EXPECT_EQ(Column(*Engine().ShapeWin, "KEYSHAPE"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(DayPortions(*Engine().DayWin), (QStringList{"1>1", "5>2", "7>3", "6>3"}));
}

TEST_F(Append, AHeatSourceKeyTakenSkipsTheNumbersTheSourceUses) {
  const QString source = CompleteFolder("source");
  for (int n = 1; n <= 7; ++n)
    HeatSource(*Engine().HeatSource, QStringLiteral("H%1").arg(n), QStringLiteral("Pipe %1").arg(n));
  InFolder<tables::TDBBaseTableHeatSource>(source, Engine().HeatSource2, Engine().HeatSource, [](auto& t) {
    HeatSource(t, QStringLiteral("H3"), QStringLiteral("Steam"));
    HeatSource(t, QStringLiteral("H8"), QStringLiteral("Water"));
  });
  AppendFrom(source);
  EXPECT_EQ(answers.Last().text, Summary(0, 2, 0, 0));
  const QStringList keys = Column(*Engine().HeatSource, "HEATSRC_ID");
  EXPECT_EQ(keys.mid(7), (QStringList{"H9", "H8"}));
}

TEST_F(Append, ASourceWithLoadsButNoDayPortionsKeepsItsLoads) {
  const QString source = CompleteFolder("source");
  SourceLoad(source, QStringLiteral("3"), QStringLiteral("Three"), QStringLiteral("9"));
  QFile::remove(source + "DAYWIN.DBF");
  AppendFrom(source);
  EXPECT_TRUE(QFileInfo::exists(source + "DAYWIN.DBF"));
  EXPECT_EQ(answers.Last().text, Summary(0, 0, 1, 0));
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), QStringList{"3"});
}

}  // namespace
}  // namespace velcor::navigator::testing
