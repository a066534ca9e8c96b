// The append of another xBase database into the data folder: the folders it
// refuses, the dialog, the key clashes of cables, duct banks, loads, shapes
// and heat sources, and the studies with the links that follow the new keys.
#include "platform/ui/string_table.h"
#include "velcor/core/folders.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/navigator/ui/merge_form.h"
#include "velcor/navigator/ui/tests/library_windows_fake.h"
#include "velcor/navigator/ui/tests/study_command_test_neighbours.h"
#include "velcor/navigator/ui/tests/utilities_fixture.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::navigator::testing {
namespace {

using dialogs::testing::WhenModalShows;

// Drives the append page with an xBase target in the data folder and a source folder made by
// CompleteFolder. That folder starts with the rows the target holds at the time of the call, so
// the order matters: rows stored before it are in both databases, rows stored after it in the
// target alone. Tests write the target through the engine's primary tables and the source through
// the second ones.
class Append : public UtilitiesFixture {
 protected:
  Append() {
    NavigatorLibraryWindowsService().Wire(&windows);
    // The fixture's heat-source library comes without its orders.
    tables::TDBBaseTable* heatSources = Engine().HeatSource;
    // Emptied first, so that the table's index list holds just the two orders added below.
    neighbours.indexFiles[heatSources].clear();
    neighbours.location.NtxOrders.HeatSourceKey =
        neighbours.AddOrder(heatSources, "HSRCKEY.NTX", "upper(HEATSRC_ID)");
    neighbours.location.NtxOrders.HeatSourceTitle = neighbours.AddOrder(heatSources, "HSRCTIT.NTX", "upper(TITLE)");
    // The study orders the main window opens.
    neighbours.location.NtxOrders.StudyKey = neighbours.AddOrder(Engine().Study, "STDHDU.NTX", "IDSTUDY");
    // STR pads the number on the left to a fixed width, so within a study execution 2 sorts before
    // execution 10.
    neighbours.location.NtxOrders.StudyExecution =
        neighbours.AddOrder(Engine().Study, "STDEXEC.NTX", "IDSTUDY+STR(EXECUNO)");
    records.Ductbank = [this](const QString& id) { return neighbours.location.LocateDuctbank(id); };
    // Stands in for the text prompt: it notes what was asked and hands out the texts of `typed` in
    // turn. When none is left it returns a null string, as takeFirst must not be called on an
    // empty list.
    form.AskText = [this](const QString& caption, const QString& prompt) {
      asked << caption + u'|' + prompt;
      return typed.isEmpty() ? QString() : typed.takeFirst();
    };
  }
  // `windows` is a member of this class, so the service must let go of it before it is destroyed.
  ~Append() override { NavigatorLibraryWindowsService().Wire(nullptr); }

  tables::TDBBaseEngine& Engine() { return *neighbours.engine; }

  // Rows written into the tables of `folder` through the second objects.
  template <class Table>
  void InFolder(const QString& folder, Table* second, Table* primary, const std::function<void(Table&)>& write) {
    // The second object borrows this local table for the length of the call. The file name comes
    // from the primary object, so the same table is opened, but in `folder`.
    tables::ApolloTable file;
    file.DatabaseName = folder;
    file.TableName = primary->GetTableName();
    second->SetXBaseApolloTableConnect(&file);
    second->Open();
    write(*second);
    second->Close();
    // `file` dies at the end of this function, so the second object must not stay connected to it.
    // A failed ASSERT in `write` leaves only that function, so this line is still reached.
    second->SetXBaseApolloTableConnect(nullptr);
  }

  // The comments are made from the title, so two cables given different titles here differ in
  // their comments too. One test expects "comments of Alpha" to be offered in the new id dialog.
  static void Cable(tables::TDBBaseTableCables& t, const char* id, const char* title) {
    t.Append();
    t.SetIdCab(QLatin1String(id));
    t.SetCabTitle(QLatin1String(title));
    t.SetComments(QStringLiteral("comments of ") + QLatin1String(title));
    ASSERT_TRUE(t.Post());
  }
  // The curve is a single point at index 0, always with 24.0, so two shapes made here have the
  // same curve exactly when `amps` is equal.
  static void Shape(tables::TDBBaseTableShapeWin& t, const QString& key, const QString& title, double amps) {
    t.Append();
    t.SetKeyShape(key);
    t.SetTitle(title);
    t.SetT(0, 24.0);
    t.SetI(0, amps);
    ASSERT_TRUE(t.Post());
  }
  // Ties an owner to a shape. The owner is a load or a heat source: tests pass load keys such as
  // "7" and heat source keys such as "H1" in the same argument.
  static void Day(tables::TDBBaseTableDayWin& t, const QString& load, const QString& shape, double factor = 1.0) {
    t.Append();
    t.SetKeyLoad(load);
    t.SetKeyShape(shape);
    t.SetSf(factor);
    t.SetOrderNo(QStringLiteral("0"));
    ASSERT_TRUE(t.Post());
  }
  // The row carries no curve of its own. What the load looks like comes from the day portions
  // stored under its key and the shapes they name.
  static void Load(tables::TDBBaseTableLoadWin& t, const QString& key, const QString& title) {
    t.Append();
    t.SetKeyLoad(key);
    t.SetTitle(title);
    ASSERT_TRUE(t.Post());
  }
  // Tests vary the height to make two duct banks of the same id and name differ.
  static void Ductbank(tables::TDBBaseTableDuctbank& t, const char* id, const char* name, double height) {
    t.Append();
    t.SetDuctbankId(QLatin1String(id));
    t.SetDuctbank(QLatin1String(name));
    t.SetHeight(height);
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
    // The shape's title is derived from the load's: key "1", title "Base", shape "1" gives the
    // shape "Base day", the portion 1>1 and the load 1. A source shape matches it only if it
    // repeats that title and the amps.
    Shape(*Engine().ShapeWin, shape, title + QStringLiteral(" day"), amps);
    Day(*Engine().DayWin, key, shape);
    Load(*Engine().LoadWin, key, title);
  }
  void SourceLoad(const QString& folder, const QString& key, const QString& title, const QString& shape) {
    // Writes the portion and the load but no shape. A test that wants the load to have a curve in
    // the source must add the shape itself with SourceShape.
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
    // Registered before Apply is pressed, because the click returns only after the modal dialog
    // has closed. `onDialog` is captured by value, so the handler does not depend on the caller's
    // temporary.
    WhenModalShows<TMergeForm>([onDialog](TMergeForm& dialog) {
      if (onDialog) onDialog(dialog);
      dialog.OkButton->click();
    });
    form.AppendEdit->setText(folder);
    // Enabled by hand, since Qt ignores click() on a disabled button.
    form.AppendApplyButton->setEnabled(true);
    form.AppendApplyButton->click();
  }

  // Every value of `column` in a target table, first row to end.
  static QStringList Column(tables::TDBBaseTable& table, const char* column) {
    QStringList values;
    // Order 0 is the order of the records in the file, so the values come as the rows were added
    // and not by key: a load renumbered to 7 can stand before 6. The table is left at its end, so
    // a caller that reads a row afterwards must move to one first.
    table.SetOrder(0);
    for (table.First(); !table.Eof(); table.MoveBy(1))
      values << table.GetFieldAsString(QLatin1String(column)).trimmed();
    return values;
  }
  static QStringList DayPortions(tables::TDBBaseTableDayWin& days) {
    QStringList values;
    // Gives "load>shape" in record order, and like Column leaves the table at its end with order 0
    // set.
    days.SetOrder(0);
    for (days.First(); !days.Eof(); days.MoveBy(1))
      values << days.GetKeyLoad().trimmed() + u'>' + days.GetKeyShape().trimmed();
    return values;
  }
  // The text for a run without executions and duct banks, whose counts are fixed at 0 here. The
  // whole message is compared, so a count that is off in any kind fails the test.
  QString Summary(int cables, int heatSources, int loads, int shapes) const {
    return QStringLiteral(
               "0 execution(s) append\n%1 cable(s) append\n0 ductbank(s) append\n%2 heat source(s) append\n"
               "%3 load(s) append\n%4 shape(s) append\n\nAppend command has been done successfully!")
        .arg(cables)
        .arg(heatSources)
        .arg(loads)
        .arg(shapes);
  }

  // One execution of a source study.
  void SourceStudy(const QString& folder, const QString& id, int execuNo, const QString& title,
                   const QString& execution, const std::function<void(tables::TDBBaseTableStudy&)>& more = {}) {
    // Adds a single execution row. `more` runs after the key and titles are set and before the
    // Post, so that a test can put duct bank or heat source links into the same row.
    InFolder<tables::TDBBaseTableStudy>(folder, Engine().Study2, Engine().Study, [&](auto& t) {
      t.Append();
      t.SetIdStudy(id);
      t.SetExecuNo(execuNo);
      t.SetStudyTitle(title);
      t.SetExecuTitle(execution);
      if (more) more(t);
      ASSERT_TRUE(t.Post());
    });
  }
  // The transient row of a source execution, naming `load` first.
  void SourceTransient(const QString& folder, const QString& id, int execuNo, const QString& load) {
    InFolder<tables::TDBBaseTableTransien>(folder, Engine().Transien2, Engine().Transien, [&](auto& t) {
      t.Append();
      t.SetIdStudy(id);
      t.SetExecuNo(execuNo);
      // Load slots are numbered from 1, and slot 1 is the column IDLOAD1 that the tests read back.
      t.SetIdLoad(1, load);
      ASSERT_TRUE(t.Post());
    });
  }
  // "id/number/execution title" of every target execution, sorted.
  QStringList Executions() {
    QStringList rows;
    tables::TDBBaseTableStudy& study = *Engine().Study;
    study.SetOrder(0);
    for (study.First(); !study.Eof(); study.MoveBy(1))
      rows << QStringLiteral("%1/%2/%3")
                  .arg(study.GetIdStudy().trimmed())
                  .arg(study.GetExecuNo())
                  .arg(study.GetExecuTitle().trimmed());
    // Sorted so that the expected lists do not depend on the order of appending. The sort is by
    // text, which would put S1/10 before S1/2; the tests stay with numbers of one digit.
    rows.sort();
    return rows;
  }
  // The same message with all six counts, in the order the text names them, for the runs that
  // append studies.
  static QString Summary6(int executions, int cables, int ductbanks, int heatSources, int loads, int shapes) {
    return QStringLiteral(
               "%1 execution(s) append\n%2 cable(s) append\n%3 ductbank(s) append\n%4 heat source(s) append\n"
               "%5 load(s) append\n%6 shape(s) append\n\nAppend command has been done successfully!")
        .arg(executions)
        .arg(cables)
        .arg(ductbanks)
        .arg(heatSources)
        .arg(loads)
        .arg(shapes);
  }

  FakeLibraryWindows windows;
  core::testing::FakeRecordNeighbours records;
  TestStudyCommands commands;
  // `asked` collects the prompts as "caption|prompt"; `typed` is filled by a test with the answers
  // to give, first one first.
  QStringList asked, typed;
};

// The folder is copied after the target is filled, so each source row has an equal one in the
// target. None may be appended, nor may a clash be reported for a key that is present on both
// sides.
TEST_F(Append, ACopyOfTheDatabaseAppendsNothingAndTheFolderIsKept) {
  Cable(*Engine().Cables, "C1", "Alpha");
  TargetLoad(QStringLiteral("1"), QStringLiteral("Base"), QStringLiteral("1"), 100.0);
  Shape(*Engine().ShapeWin, QStringLiteral("2"), QStringLiteral("Heat day"), 5.0);
  Day(*Engine().DayWin, QStringLiteral("H1"), QStringLiteral("2"));
  HeatSource(*Engine().HeatSource, QStringLiteral("H1"), QStringLiteral("Pipe"));
  Ductbank(*Engine().Ductbank, "1", "BANK A", 1.0);
  neighbours.StoreStudy(QStringLiteral("S1"), 1, QStringLiteral("Alpha"));
  neighbours.StoreStudy(QStringLiteral("S1"), 3, QStringLiteral("Alpha"));
  const QString copy = CompleteFolder("copy");
  AppendFrom(copy);
  // The single message 1258 is what a run that appended nothing ends with; a run that appended
  // something ends with 1257.
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1258});
  EXPECT_EQ(Executions(), (QStringList{"S1/1/Alpha run 1", "S1/3/Alpha run 3"}));
  EXPECT_EQ(Column(*Engine().Ductbank, "DUCTBANKID"), QStringList{"1"});
  EXPECT_EQ(Column(*Engine().Cables, "IDCAB"), QStringList{"C1"});
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), QStringList{"1"});
  EXPECT_EQ(Column(*Engine().ShapeWin, "KEYSHAPE"), (QStringList{"1", "2"}));
  EXPECT_EQ(Column(*Engine().HeatSource, "HEATSRC_ID"), QStringList{"H1"});
  // The folder is remembered even though nothing was taken from it.
  EXPECT_EQ(QString::fromStdString(
                platform::os::Registry().ReadString("Software\\Quom\\Velcor\\Append database path", "").value_or("")),
            copy);
}

TEST_F(Append, AnXBaseSourceIsBroughtToTheCurrentTablesFirst) {
  const QString dataFolder = neighbours.dataFolder;
  const QString source = CompleteFolder("older");
  AppendFrom(source);
  // The update works on the program's data folder, which is turned to the source for that time. So
  // two things are checked: the source was the one folder updated, and the data folder is the old
  // one again.
  EXPECT_EQ(neighbours.upgradedFolders, QStringList{source});
  EXPECT_EQ(neighbours.dataFolder, dataFolder) << "the data folder comes back";
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1258});

  answers.Clear();
  // Makes the neighbours report the update as failed for the second run.
  neighbours.upgradeAnswer = false;
  bool stillOpen = false;
  // AppendFrom cannot serve here: after a failed update OK leaves the dialog open, and its click
  // on Apply would not return. The handler therefore notes that the dialog is still visible and
  // then closes it with Button2.
  WhenModalShows<TMergeForm>([&stillOpen](TMergeForm& dialog) {
    dialog.OkButton->click();
    stillOpen = dialog.isVisible();
    dialog.Button2->click();
  });
  form.AppendEdit->setText(source);
  form.AppendApplyButton->click();
  EXPECT_TRUE(stillOpen) << "a failed update ends the append with the dialog open";
  EXPECT_EQ(answers.Count(), 0u) << "nothing appended, no summary";
  EXPECT_EQ(neighbours.dataFolder, dataFolder);
}

TEST_F(Append, FoldersThatCannotBeAppendedAreRefusedBeforeTheDialog) {
  const QString empty = Target("empty");
  QDir().mkpath(empty);
  struct Case {
    QString folder;
    int number;
    QString text;
  };
  // One folder for each refusal: the data folder itself, a path that does not exist, and a folder
  // that exists but holds no database. The last message is a plain text with number 0, so its text
  // is compared; the other two are known by their number.
  const std::vector<Case> cases = {
      {neighbours.FolderText(), 1084, {}},
      {Target("missing"), 1332, {}},
      {empty, 0, QStringLiteral("No Velcor databases found! Select another directory please...")},
  };
  for (const Case& c : cases) {
    answers.Clear();
    form.AppendEdit->setText(c.folder);
    form.AppendApplyButton->setEnabled(true);
    // Pressed without a dialog handler, unlike AppendFrom, because each refusal has to come before
    // the dialog.
    form.AppendApplyButton->click();
    ASSERT_EQ(answers.Count(), 1u) << c.folder.toStdString();
    EXPECT_EQ(answers.Last().number, c.number);
    if (!c.text.isEmpty()) {
      EXPECT_EQ(answers.Last().text, c.text);
    }
  }
}

// A folder that a killed backup left is no source: nothing is read from it.
TEST_F(Append, AFolderLeftByAKilledBackupIsRefusedBeforeTheDialog) {
  // The source is complete and has an execution to offer, so the marker file below is the one
  // reason to refuse it.
  const QString source = CompleteFolder("source");
  SourceStudy(source, "S1", 1, "Alpha", "Run");
  // Opening for writing creates the file and leaves it empty: its presence marks the folder, not
  // its content.
  QFile(source + kUnfinishedCopyFile).open(QIODevice::WriteOnly);
  form.AppendEdit->setText(source);
  form.AppendApplyButton->setEnabled(true);
  form.AppendApplyButton->click();
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The backup or copy into '%1' did not finish").arg(source)))
      << answers.Last().text.toStdString();
  EXPECT_TRUE(Executions().isEmpty());
}

TEST_F(Append, SharedModeWithoutEveryRightRefusesAndWritesNothing) {
  const QString source = CompleteFolder("source");
  InFolder<tables::TDBBaseTableCables>(source, Engine().Cables2, Engine().Cables,
                                       [](auto& t) { Cable(t, "C9", "New"); });
  neighbours.shared = true;
  // Each of the six libraries gets the right, then CABLES loses it. One missing right has to
  // refuse the whole append, not just the cables.
  for (const char* name : {"STUDYHED", "CABLES", "DUCTBANK", "HEATLIB", "LOADWIN", "SHAPEWIN"})
    neighbours.rights[QLatin1String(name)] = 1;
  neighbours.rights[QStringLiteral("CABLES")] = 0;
  form.AppendEdit->setText(source);
  form.AppendApplyButton->setEnabled(true);
  form.AppendApplyButton->click();
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_TRUE(answers.Last().text.startsWith(platform::ui::StringTable::Format(1261, QStringLiteral("items"))));
  EXPECT_TRUE(Column(*Engine().Cables, "IDCAB").isEmpty());

  // The same source goes through once the right is back, which shows that the refusal hung on the
  // right alone and that the first try left C9 unwritten.
  neighbours.rights[QStringLiteral("CABLES")] = 1;
  answers.Clear();
  AppendFrom(source);
  EXPECT_EQ(Column(*Engine().Cables, "IDCAB"), QStringList{"C9"});
}

TEST_F(Append, StudiesCheckedTakeTheOtherKindsAlongAndOnlyCheckedKindsAreCounted) {
  const QString source = CompleteFolder("source");
  InFolder<tables::TDBBaseTableCables>(source, Engine().Cables2, Engine().Cables,
                                       [](auto& t) { Cable(t, "C9", "New"); });
  // Load 7 uses shape 4 and nothing uses shape 5, so the two shapes show apart what a load takes
  // along and what the shapes box itself would bring.
  SourceShape(source, QStringLiteral("4"), QStringLiteral("Used"), 10.0);
  SourceShape(source, QStringLiteral("5"), QStringLiteral("Unused"), 20.0);
  SourceLoad(source, QStringLiteral("7"), QStringLiteral("Seven"), QStringLiteral("4"));
  // While studies are checked the other boxes are ticked and locked, because an execution needs
  // the items it names. Unticking studies frees them, and only then can cables and shapes be left
  // out. Shape 4 is still appended and counted, as load 7 needs it.
  AppendFrom(source, [](TMergeForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Append"));
    EXPECT_TRUE(dialog.StudiesCheck->isChecked());
    for (QCheckBox* box : {dialog.CablesCheck, dialog.DuctbanksCheck, dialog.HeatSourcesCheck, dialog.LoadsCheck,
                           dialog.ShapesCheck}) {
      EXPECT_TRUE(box->isChecked());
      EXPECT_FALSE(box->isEnabled());
    }
    dialog.StudiesCheck->click();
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
  // Copied after both cables are stored, so the source starts with equal C1 and C2 rows and each
  // edit below makes one difference.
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
  // The fake dialog gives this id and title at each call, so both clashes get C7.
  windows.newKey = QStringLiteral("C7");
  windows.newTitle = QStringLiteral("Gamma two");
  AppendFrom(source);
  // Each ask holds the prompt, the title offered and the comments. For C1 the titles differ
  // already, so just a new id is wanted and no title is offered. For C2 the title is the same in
  // both databases, so the user must change it too and Gamma is offered.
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
  // The last row takes its comments from the dialog, not the "changed" that the source row held.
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
  // Message 0 is the notice that the id is taken, message 1 tells that the cable was left out. As
  // the only cable that differs was skipped, the run ends with 1258, as if there had been nothing
  // to append.
  windows.newCableAccepted = false;
  AppendFrom(source);
  EXPECT_EQ(answers.Messages()[1].text, "Cable Beta not append!");
  EXPECT_EQ(answers.Last().number, 1258);
  EXPECT_EQ(Column(*Engine().Cables, "IDCAB"), QStringList{"C1"});
}

TEST_F(Append, ALoadKeyTakenWithAnotherCurveIsRenumberedAndASharedShapeAppendedOnce) {
  const QString source = CompleteFolder("source");
  // Stored after the source folder was made, so the source has none of these rows and its loads 1
  // and 6 are added by the calls below.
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
  // Shape 1 belongs to "Base day", so "Shared" becomes 3, after the target's 1 and 2. The second
  // load that uses it must find the new key again instead of adding a fourth shape, so both new
  // portions point to 3.
  EXPECT_EQ(Column(*Engine().ShapeWin, "KEYSHAPE"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(DayPortions(*Engine().DayWin), (QStringList{"1>1", "5>2", "7>3", "6>3"}));
}

// A source load of the target's shapes but other factors is another curve:
// its executions keep their own currents through a load of their own.
TEST_F(Append, ALoadOfTheSameShapesButOtherFactorsIsAppendedAndItsExecutionsFollowIt) {
  const QString source = CompleteFolder("source");
  TargetLoad(QStringLiteral("1"), QStringLiteral("Base"), QStringLiteral("1"), 100.0);
  // Equal in title and amps to the target's shape 1, so it is not appended and the new portion
  // points to the target's row, as 2>1. The factor 2.0 against 1.0 is all that tells the two loads
  // apart.
  SourceShape(source, QStringLiteral("1"), QStringLiteral("Base day"), 100.0);
  InFolder<tables::TDBBaseTableDayWin>(source, Engine().DayWin2, Engine().DayWin,
                                       [](auto& t) { Day(t, QStringLiteral("1"), QStringLiteral("1"), 2.0); });
  InFolder<tables::TDBBaseTableLoadWin>(source, Engine().LoadWin2, Engine().LoadWin,
                                        [](auto& t) { Load(t, QStringLiteral("1"), QStringLiteral("Base")); });
  SourceStudy(source, "S1", 1, "Scaled", "Run");
  SourceTransient(source, QStringLiteral("S1"), 1, QStringLiteral("1"));
  AppendFrom(source);
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), (QStringList{"1", "2"}));
  EXPECT_EQ(DayPortions(*Engine().DayWin), (QStringList{"1>1", "2>1"}));
  QList<double> factors;
  // DayPortions above has left the table in order 0, so the factors come in the order of the
  // portions: 1.0 for load 1, then 2.0 for load 2.
  for (Engine().DayWin->First(); !Engine().DayWin->Eof(); Engine().DayWin->MoveBy(1)) factors << Engine().DayWin->GetSf();
  EXPECT_EQ(factors, (QList<double>{1.0, 2.0}));
  // The source execution named load 1. Left at 1 it would run on the target's load with factor
  // 1.0, so it has to follow the new key.
  EXPECT_EQ(Column(*Engine().Transien, "IDLOAD1"), QStringList{"2"});
}

TEST_F(Append, AHeatSourceKeyTakenSkipsTheNumbersTheSourceUses) {
  const QString source = CompleteFolder("source");
  // H1 to H7 are taken in the target and the source brings H3 and H8. H3 clashes, and the next
  // number, 8, is one the source itself uses, so Steam becomes H9 and Water can keep H8.
  for (int n = 1; n <= 7; ++n)
    HeatSource(*Engine().HeatSource, QStringLiteral("H%1").arg(n), QStringLiteral("Pipe %1").arg(n));
  InFolder<tables::TDBBaseTableHeatSource>(source, Engine().HeatSource2, Engine().HeatSource, [](auto& t) {
    HeatSource(t, QStringLiteral("H3"), QStringLiteral("Steam"));
    HeatSource(t, QStringLiteral("H8"), QStringLiteral("Water"));
  });
  AppendFrom(source);
  EXPECT_EQ(answers.Last().text, Summary(0, 2, 0, 0));
  const QStringList keys = Column(*Engine().HeatSource, "HEATSRC_ID");
  // Skips the target's own seven keys, leaving the appended ones in the order they were added.
  EXPECT_EQ(keys.mid(7), (QStringList{"H9", "H8"}));
}

TEST_F(Append, ASourceWithLoadsButNoDayPortionsKeepsItsLoads) {
  const QString source = CompleteFolder("source");
  SourceLoad(source, QStringLiteral("3"), QStringLiteral("Three"), QStringLiteral("9"));
  // Takes the portions away after the load was written. The append has to make the table anew in
  // the source, and the load lands with no portion and no shape.
  QFile::remove(source + "DAYWIN.DBF");
  AppendFrom(source);
  EXPECT_TRUE(QFileInfo::exists(source + "DAYWIN.DBF"));
  EXPECT_EQ(answers.Last().text, Summary(0, 0, 1, 0));
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), QStringList{"3"});
}

// An older source keeps its loads only in the old load table: they are
// converted in the source first, then appended like any other.
TEST_F(Append, ASourceWithOnlyAnOldLoadTableHasItsOldLoadsAppended) {
  const QString source = CompleteFolder("source");
  for (const char* file : {"LOADWIN.DBF", "DAYWIN.DBF", "SHAPEWIN.DBF"}) QFile::remove(source + file);
  // The index files go with their tables, since they describe records that are no longer there.
  for (const QString& index : QDir(source).entryList({"LOAD*.NTX", "DAY*.NTX", "SHAPE*.NTX"}, QDir::Files))
    QFile::remove(source + index);
  tables::TDBBaseTableOldLoads& old = *Engine().OldLoads;
  const QString dataFolder = old.GetDatabaseName();
  // Copying the program's own old table gives the source one of the right structure. QFile::copy
  // does not overwrite, so this also asserts that the source had no such file.
  ASSERT_TRUE(QFile::copy(core::AddTrailingBackslash(dataFolder) + old.GetTableName(), source + old.GetTableName()));
  // The one old-load object is turned to the source to write the row: closed before its folder is
  // changed, then opened there.
  old.Close();
  old.SetDatabaseName(source);
  old.Open();
  old.Append();
  old.SetIdLoad("L7");
  old.SetTitle("Winter feeder");
  old.SetNsh(1);
  old.SetIordsh("11");
  old.SetTime(1, 24);
  old.SetAmp(1, 0.5);
  ASSERT_TRUE(old.Post());
  old.Close();
  // Turned back before the append runs, so that the check at the end tells whether the append
  // itself left the object on the data folder.
  old.SetDatabaseName(dataFolder);
  // The target's shape "1" has another curve: the converted shape "1" moves on.
  Shape(*Engine().ShapeWin, QStringLiteral("1"), QStringLiteral("Base day"), 100.0);
  AppendFrom(source);
  EXPECT_EQ(answers.Last().text, Summary(0, 0, 1, 1));
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), QStringList{"L7"});
  EXPECT_EQ(Column(*Engine().LoadWin, "TITLE"), QStringList{"Winter feeder"});
  EXPECT_EQ(Column(*Engine().ShapeWin, "KEYSHAPE"), (QStringList{"1", "2"}));
  // The one old load is converted into two day portions. Both name the same shape, so both must
  // follow it from 1 to 2.
  EXPECT_EQ(DayPortions(*Engine().DayWin), (QStringList{"L7>2", "L7>2"}));
  // The program's old load table is left on the data folder.
  EXPECT_EQ(old.GetDatabaseName(), dataFolder);
  for (const char* file : {"LOADWIN.DBF", "DAYWIN.DBF", "SHAPEWIN.DBF"})
    EXPECT_TRUE(QFileInfo::exists(source + file)) << file;
}

TEST_F(Append, StudiesLandUnderFreeIdsTitleMatchesOrTheNextNumbers) {
  const QString source = CompleteFolder("source");
  // The target's executions leave a gap at 3 and 4. The appended ones do not fill it: they are
  // numbered on from the highest, 5, so New A becomes 6 and New B 7.
  for (int n : {1, 2, 5}) neighbours.StoreStudy(QStringLiteral("S1"), n, QStringLiteral("Alpha"));
  neighbours.StoreStudy(QStringLiteral("S3"), 1, QStringLiteral("Other"));
  neighbours.StoreStudy(QStringLiteral("S9"), 1, QStringLiteral("Gamma"));
  neighbours.StoreStudy(QStringLiteral("S4"), 1, QStringLiteral("Delta"));
  SourceStudy(source, "S1", 1, "Alpha", "Alpha run 1");  // the target has it
  SourceStudy(source, "S1", 3, "Alpha", "New A");
  SourceStudy(source, "S1", 4, "Alpha", "New B");
  // S2 is free in the target, so this study keeps its id and its execution numbers 2 and 5, with
  // no renumbering from 1.
  SourceStudy(source, "S2", 2, "Beta", "Beta two");
  SourceStudy(source, "S2", 5, "Beta", "Beta five");
  // S3 is another study in the target, but its title Gamma is found there under S9. The execution
  // joins that study as S9/2, and nothing is asked.
  SourceStudy(source, "S3", 1, "Gamma", "Gamma more");
  // S4 is Delta in the target and no study there is called Epsilon, so neither id nor title helps
  // and the user is asked. No dialogAnswer is set, which the fake takes as Cancel.
  SourceStudy(source, "S4", 1, "Epsilon", "E1");
  SourceStudy(source, "S4", 2, "Epsilon", "E2");
  AppendFrom(source);
  EXPECT_EQ(Executions(), (QStringList{"S1/1/Alpha run 1", "S1/2/Alpha run 2", "S1/5/Alpha run 5", "S1/6/New A",
                                       "S1/7/New B", "S2/2/Beta two", "S2/5/Beta five", "S3/1/Other run 1",
                                       "S4/1/Delta run 1", "S9/1/Gamma run 1", "S9/2/Gamma more"}));
  // Only S4 asks, once; its Cancel refuses both executions.
  ASSERT_EQ(commands.askedModes.size(), 1u);
  EXPECT_EQ(commands.askedModes[0], NewStudyExecMode::StudyIdOnly);
  EXPECT_EQ(commands.proposed[0].StudyTitle, "Epsilon");
  QStringList texts;
  for (const auto& message : answers.Messages()) texts << message.text;
  // One notice of the clash and one of the study left out, though two executions were refused: the
  // answer holds for the whole study.
  EXPECT_EQ(texts.filter("Study ").size(), 2);
  EXPECT_TRUE(texts.contains("Study ID S4 with a different STUDY TITLE already exists in the current cables database!"));
  EXPECT_TRUE(texts.contains("Study Epsilon not append!"));
  // The five are New A, New B, Beta two, Beta five and Gamma more; S1/1 is in the target already.
  EXPECT_EQ(answers.Last().text, Summary6(5, 0, 0, 0, 0, 0));
  EXPECT_EQ(commands.tablesReopened, 1);
}

TEST_F(Append, AStudyGivenANewIdKeepsItsExecutionNumbers) {
  const QString source = CompleteFolder("source");
  neighbours.StoreStudy(QStringLiteral("S4"), 1, QStringLiteral("Delta"));
  SourceStudy(source, "S4", 2, "Epsilon", "E2");
  SourceStudy(source, "S4", 7, "Epsilon", "E7");
  // The answer carries just a new id. Asked once, it serves both executions, and as S8 is new in
  // the target they keep the numbers 2 and 7.
  TNewStudyExecAnswers typed;
  typed.StudyId = QStringLiteral("S8");
  commands.dialogAnswer = typed;
  AppendFrom(source);
  EXPECT_EQ(commands.askedModes.size(), 1u);
  EXPECT_EQ(Executions(), (QStringList{"S4/1/Delta run 1", "S8/2/E2", "S8/7/E7"}));
}

// The execution's rows name the cables, loads, duct banks and heat sources
// as they were appended or found in the target.
TEST_F(Append, AnAppendedExecutionFollowsTheLibraryItemsAsTheyStandInTheTarget) {
  const QString source = CompleteFolder("source");
  // The target's items are stored after the source folder was made. Each item the source execution
  // names then meets one of them: cable C1, load 1 and duct bank 1 differ behind the same key,
  // while heat source H1 equals the target's H4.
  Cable(*Engine().Cables, "C1", "Alpha");
  TargetLoad(QStringLiteral("1"), QStringLiteral("Base"), QStringLiteral("1"), 100.0);
  Shape(*Engine().ShapeWin, QStringLiteral("2"), QStringLiteral("Steam day"), 5.0);
  Day(*Engine().DayWin, QStringLiteral("H4"), QStringLiteral("2"));
  HeatSource(*Engine().HeatSource, QStringLiteral("H4"), QStringLiteral("Steam"));
  Ductbank(*Engine().Ductbank, "1", "BANK A", 1.0);

  InFolder<tables::TDBBaseTableCables>(source, Engine().Cables2, Engine().Cables,
                                       [](auto& t) { Cable(t, "C1", "Beta"); });
  SourceShape(source, QStringLiteral("5"), QStringLiteral("Other day"), 300.0);
  SourceLoad(source, QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("5"));
  // The same curve as the target's "H4" under another key.
  SourceShape(source, QStringLiteral("6"), QStringLiteral("Steam day"), 5.0);
  InFolder<tables::TDBBaseTableDayWin>(source, Engine().DayWin2, Engine().DayWin,
                                       [](auto& t) { Day(t, QStringLiteral("H1"), QStringLiteral("6")); });
  InFolder<tables::TDBBaseTableHeatSource>(source, Engine().HeatSource2, Engine().HeatSource,
                                           [](auto& t) { HeatSource(t, QStringLiteral("H1"), QStringLiteral("Steam")); });
  InFolder<tables::TDBBaseTableDuctbank>(source, Engine().Ductbank2, Engine().Ductbank,
                                         [](auto& t) { Ductbank(t, "1", "BANK A", 2.0); });
  // The header row names the duct bank by both id and name, so both must be changed when the bank
  // gets a new one.
  SourceStudy(source, "S1", 1, "Links", "Run", [](tables::TDBBaseTableStudy& t) {
    t.SetDuctbankId(QStringLiteral("1"));
    t.SetDuctName(QStringLiteral("BANK A"));
    t.SetHeatSrcId(QStringLiteral("H1"));
  });
  InFolder<tables::TDBBaseTableCables>(source, Engine().StudCab2, Engine().StudCab, [](auto& t) {
    t.Append();
    t.SetIdStudy(QStringLiteral("S1"));
    t.SetExecuNo(1);
    t.SetIdCab(QStringLiteral("C1"));
    t.SetCabTitle(QStringLiteral("Beta"));
    ASSERT_TRUE(t.Post());
  });
  // The calculation row holds cable ids in numbered slots; slot 1 is read back as IDCAB1. The 0.5
  // beside it is no link and has to come through unchanged.
  InFolder<tables::TDBBaseTableCalctype>(source, Engine().Calctype2, Engine().Calctype, [](auto& t) {
    t.Append();
    t.SetIdStudy(QStringLiteral("S1"));
    t.SetExecuNo(1);
    t.SetCircuit(1, 1);
    t.SetIdCab(1, QStringLiteral("C1"));
    t.SetXl(1, 0.5);
    ASSERT_TRUE(t.Post());
  });
  SourceTransient(source, QStringLiteral("S1"), 1, QStringLiteral("1"));
  InFolder<tables::TDBBaseTableAlsss>(source, Engine().Alsss2, Engine().Alsss, [](auto& t) {
    t.Append();
    t.SetIdStudy(QStringLiteral("S1"));
    t.SetExecuNo(1);
    t.SetIdCab(QStringLiteral("C1"));
    ASSERT_TRUE(t.Post());
  });
  windows.newKey = QStringLiteral("C7");
  // The first name is the one already in use, so it is refused and the question comes again; BANK
  // B is then accepted. Hence two equal entries in `asked`.
  typed = QStringList{"BANK A", "BANK B"};
  AppendFrom(source);

  EXPECT_EQ(asked, QStringList(2, "Enter a new unique ductbank name please  |Ductbank name:"));
  // One each of execution, cable, duct bank, load and shape. The heat source counts 0, because the
  // target has the same one, and with it its shape "Steam day" stays out; the one shape is "Other
  // day".
  EXPECT_EQ(answers.Last().text, Summary6(1, 1, 1, 0, 1, 1));
  EXPECT_EQ(Column(*Engine().Ductbank, "DUCTBANKID"), (QStringList{"1", "2"}));
  EXPECT_EQ(Column(*Engine().Ductbank, "DUCTBANK"), (QStringList{"BANK A", "BANK B"}));
  tables::TDBBaseTableStudy& study = *Engine().Study;
  // Moves the study table to the appended row, which the three checks below read.
  ASSERT_TRUE(neighbours.location.LocateStudyExecution(QStringLiteral("S1"), 1));
  EXPECT_EQ(study.GetDuctbankId().trimmed(), "2");
  EXPECT_EQ(study.GetDuctName().trimmed(), "BANK B");
  EXPECT_EQ(study.GetHeatSrcId().trimmed(), "H4");
  EXPECT_EQ(Column(*Engine().StudCab, "IDCAB"), QStringList{"C7"});
  EXPECT_EQ(Column(*Engine().Calctype, "IDCAB1"), QStringList{"C7"});
  // Column has left the table at its end, so it is moved back to its one row before the value is
  // read.
  Engine().Calctype->First();
  EXPECT_EQ(Engine().Calctype->GetXl(1), 0.5);
  EXPECT_EQ(Column(*Engine().Alsss, "IDCAB"), QStringList{"C7"});
  EXPECT_EQ(Column(*Engine().Transien, "IDLOAD1"), QStringList{"2"});
  EXPECT_EQ(Column(*Engine().LoadWin, "KEYLOAD"), (QStringList{"1", "2"}));
}

// A source execution deleted in its own folder (its rows marked, kept for
// the undelete) stays out; every live one lands with its rows as they are.
TEST_F(Append, DeletedSourceExecutionsStayOutAndLiveOnesLandWithTheirRowsAsTheyAre) {
  const QString source = CompleteFolder("source");
  struct SourceExecution {
    const char* id;
    int number;
    const char* title;
    bool deleted;
  };
  // ST1 has a live and a deleted execution, ST2 a deleted one alone. So one study must come over
  // in part and the other not at all.
  const SourceExecution executions[] = {
      {"ST1", 1, "Exec one", false}, {"ST1", 2, "Exec two", true}, {"ST2", 1, "Exec three", true}};
  for (const SourceExecution& e : executions) {
    const QString id = QLatin1String(e.id);
    // Delete works on the current row, so this must be called while the table stands on the
    // execution's row.
    const auto markIfDeleted = [&](tables::TDBBaseTable& t) {
      if (e.deleted) t.Delete();
    };
    SourceStudy(source, id, e.number, QStringLiteral("Study ") + id, QLatin1String(e.title));
    // SourceStudy has closed the table after its Post, so it is opened again and searched for the
    // row to mark. The two tables below mark the row right after posting it.
    InFolder<tables::TDBBaseTableStudy>(source, Engine().Study2, Engine().Study, [&](auto& t) {
      for (t.First(); !t.Eof(); t.MoveBy(1))
        if (t.GetIdStudy().trimmed() == id && t.GetExecuNo() == e.number) markIfDeleted(t);
    });
    InFolder<tables::TDBBaseTableCables>(source, Engine().StudCab2, Engine().StudCab, [&](auto& t) {
      t.Append();
      t.SetIdStudy(id);
      t.SetExecuNo(e.number);
      t.SetIdCab(QStringLiteral("C1"));
      ASSERT_TRUE(t.Post());
      markIfDeleted(t);
    });
    InFolder<tables::TDBBaseTableCalctype>(source, Engine().Calctype2, Engine().Calctype, [&](auto& t) {
      t.Append();
      t.SetIdStudy(id);
      t.SetExecuNo(e.number);
      // Each slot gets a written zero, and circuit 1 goes to the first slot alone, so that a
      // number stored as 0 can be told from a field left blank.
      for (int n = 1; n <= tables::kCalctypeCableSlots; ++n) {
        t.SetCircuit(n, n == 1 ? 1 : 0);
        t.SetXl(n, 0.0);
        t.SetAmpTemp(n, 0.0);
      }
      t.SetIdCab(1, QStringLiteral("C1"));
      ASSERT_TRUE(t.Post());
      markIfDeleted(t);
    });
  }
  AppendFrom(source);

  EXPECT_EQ(Executions(), QStringList{"ST1/1/Exec one"});
  // No cable is counted: C1 is named by the rows but is in neither library.
  EXPECT_EQ(answers.Last().text, Summary6(1, 0, 0, 0, 0, 0));
  EXPECT_EQ(Column(*Engine().StudCab, "IDSTUDY"), QStringList{"ST1"});
  ASSERT_EQ(Column(*Engine().Calctype, "IDSTUDY"), QStringList{"ST1"});
  // Numbers the source held as 0.0 stay 0.0, not blank.
  for (const char* column : {"XL1", "XL2", "AMPTEMP1", "AMPTEMP45", "CIRCUIT2"})
    EXPECT_EQ(Column(*Engine().Calctype, column).value(0).toDouble(), 0.0) << column;
  // Needed beside the loop above, since a blank field also reads as 0.0. Only a text that is not
  // empty shows that the zero was stored.
  for (const char* column : {"XL1", "XL2", "AMPTEMP45", "CIRCUIT45"})
    EXPECT_FALSE(Column(*Engine().Calctype, column).value(0).isEmpty()) << column;
}

}  // namespace
}  // namespace velcor::navigator::testing
