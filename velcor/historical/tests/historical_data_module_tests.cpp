// The historical-load data module on a seeded database: the imports of a
// day's result files, the clearing of results, the year and final results,
// the load statuses, the logon, and the extraction of recorded loads into an
// Access study database.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "velcor/core/data/oracle_logon_settings.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_program_services.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/tests/historical_database.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::historical::testing {
namespace {

// Helpers that put input files into the test's temp folder, which SetUp also hands to the module
// as its ProgramFolder. A file or run folder made here is therefore one the module can find
// through that folder.
class HistoricalDataModule : public HistoricalDatabase {
 protected:
  // Returns the full path for the import calls. The check is an EXPECT because a fatal ASSERT
  // cannot be used in a function that returns a value. The QFile closes at return, so the text is
  // on disk before a caller reads it.
  QString WriteFile(const QString& name, const QString& text) {
    const QString path = FolderText() + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    return path;
  }
  // Creates the folder with its parents and does no harm if it is there already. Callers append
  // file names directly to the result, so the path has to end with a separator.
  QString RunFolder(const char* study, int execution) {
    const QString folder = execution::HistoricalRunFolder(FolderText(), QString::fromLatin1(study), execution);
    QDir().mkpath(folder);
    return folder;
  }
  // A file that cannot be opened gives "<missing>" and not an empty text, so a comparison tells an
  // absent file from one that was written empty.
  static QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
  }
  // A 24-hour line: 31 fields, the last hour's temperature last.
  static QString HourlyLine(const char* load, const char* study, int execution, int cable, double lastHour) {
    // Seven leading fields, 23 hours and the last hour make the 31. The date, the phase text "A"
    // and the peak of 70.5 are the same in every line, so tests expect them as constants.
    QStringList fields = {QString::fromLatin1(load), QStringLiteral("01/02/2000"), QString::fromLatin1(study),
                          QString::number(execution), QString::number(cable), QStringLiteral("A"),
                          QStringLiteral("70.5")};
    // Hours 1 to 23 get 40 + hour, so T1 is 41 and T23 is 63. The loop stops before 24 because the
    // last place belongs to lastHour.
    for (int hour = 1; hour < 24; ++hour) fields << QString::number(40 + hour);
    fields << QString::number(lastHour);
    return fields.join(u',');
  }
};

// The engine follows each row with an empty line: every row is read.
TEST_F(HistoricalDataModule, DayResultsReadEveryRowAsTheEngineWritesThemAndSkipLoadsInTheInitiationRun) {
  // L3 is seeded with status "I", so its line is read but not stored. The line of two blanks and
  // the single line end after L2 check that the spacing between rows does not matter.
  const QString file = WriteFile(QStringLiteral("TrnsPexalExposureReport.csv"),
                                 QStringLiteral("L1,01/02/2000,10,3,1,A,61.5,410.0,2,0\n\n"
                                                "L3,01/02/2000,10,3,2,A,55,300,0,0\n\n"
                                                "L2,01/02/2000,10,3,3,B,58,320,1,1\n"
                                                "  \n"
                                                "L1,01/03/2000,10,3,4,A,61,400,0,0\n\n"));
  // Starts at a value no import would give, so the 3 below must have been set by the call: four
  // rows less the one of L3.
  int count = -1;
  ASSERT_TRUE(module->ImportDayResults(file, count));
  EXPECT_EQ(count, 3);
  // Sorted by CABINDEX, which is different in each line: 1, 3 and 4 appear and 2, the cable of L3,
  // does not. The file's dates are month first, so 01/02/2000 is stored as 2000-01-02.
  EXPECT_EQ(Rows(QStringLiteral("SELECT LOAD_ID || ' ' || TO_CHAR(READ_DATE, 'YYYY-MM-DD') || ' ' || PEAK_AMPS || ' ' || "
                                "TIME_EXCEED_NR_TEMP FROM PEXAL_RESULTS_PER_DAY ORDER BY CABINDEX")),
            (QStringList{"L1 2000-01-02 410 2", "L2 2000-01-02 320 1", "L1 2000-01-03 400 0"}));
}

TEST_F(HistoricalDataModule, AResultFileIsImportedWholeOrNotAtAll) {
  // A malformed line names itself and leaves nothing of its file.
  const QString file = WriteFile(QStringLiteral("TrnsPexalExposureReport.csv"),
                                 QStringLiteral("L1,01/02/2000,10,3,1,A,61.5,410.0,2,0\n"
                                                "L2,01/02/2000,10,three,3,B,58,320,1,1\n"));
  // The second line has "three" where the execution number belongs, while the first line is well
  // formed. The count must come back as 0 and not as the one good line.
  int count = -1;
  // A try block and not EXPECT_THROW, because the message is checked too: it has to say which line
  // of the file was wrong.
  try {
    module->ImportDayResults(file, count);
    FAIL() << "a malformed line was imported";
  } catch (const HistoricalImportError& error) {
    EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
  }
  EXPECT_EQ(count, 0);
  // The second line breaks off after four of its 31 fields; the first is complete and would be
  // stored if lines were kept one by one.
  const QString hourly = WriteFile(QStringLiteral("TrnsReport2.csv"),
                                   HourlyLine("L1", "10", 3, 1, 61.4) + u'\n' + QStringLiteral("L2,01/02/2000,10,3\n"));
  // With the run folder in place, a missing folder cannot be the reason for the exception expected
  // below.
  RunFolder("10", 3);
  QStringList initiation;
  QStringList lines;
  EXPECT_THROW(module->Import24hrResults(hourly, initiation, lines), HistoricalImportError);
  // Both files began with a valid line of L1, so a count of 0 in each table shows that the good
  // line went with the bad one.
  for (const char* table : {"PEXAL_RESULTS_PER_DAY", "PEXAL_24HR_RESULTS"})
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), QStringList{"0"}) << table;
}

TEST_F(HistoricalDataModule, HourlyResultsListInitiationLoadsOnceAndWriteEachExecutionsInitialData) {
  // Three lines of study 10, execution 3, then one of study 11, execution 1. L3, the load in the
  // initiation run, comes twice with another load between, so dropping only neighbouring
  // duplicates would not be enough.
  const QString file = WriteFile(QStringLiteral("TrnsReport2.csv"),
                                 QStringList{HourlyLine("L3", "10", 3, 1, 50), HourlyLine("L2", "10", 3, 2, 61.4),
                                             HourlyLine("L3", "10", 3, 3, 52), HourlyLine("L1", "11", 1, 1, 45)}
                                         .join(QStringLiteral("\n\n")) +
                                     QStringLiteral("\n\n"));
  // Both run folders are made before the import, which writes an initdata_run.txt into each.
  const QString first = RunFolder("10", 3);
  const QString second = RunFolder("11", 1);
  QStringList initiation;
  QStringList lines;
  ASSERT_TRUE(module->Import24hrResults(file, initiation, lines));
  // Two lines of L3 give one entry. L1 is "S" and L2 is "D", so neither is reported as a load of
  // the initiation run.
  EXPECT_EQ(initiation, QStringList{"L3"});
  ASSERT_EQ(lines.size(), 4);
  // The short line keeps the first six fields of the hourly line and then the temperature of hour
  // 24 between "p" and "s". For L2 that is 61.4, the last of its 31 fields; the peak of 70.5 is
  // left out.
  EXPECT_EQ(lines.at(1), QStringLiteral("L2,01/02/2000,10,3,2,A,p,61.4,s"));
  // The lines are split by execution in file order, with a line end after the last. L3's lines are
  // in the file although its results are not stored, since an initiation run needs start
  // temperatures as well.
  EXPECT_EQ(ReadText(first + QStringLiteral("initdata_run.txt")), lines.mid(0, 3).join(u'\n') + u'\n');
  EXPECT_EQ(ReadText(second + QStringLiteral("initdata_run.txt")), lines.at(3) + u'\n');
  // L3 has no row here. T1 is 41 from the helper's 40 + hour, and T24 is the last-hour value given
  // for each line.
  EXPECT_EQ(Rows(QStringLiteral("SELECT LOAD_ID || ' ' || PEAK_TEMP || ' ' || T1 || ' ' || T24 FROM PEXAL_24HR_RESULTS "
                                "ORDER BY LOAD_ID")),
            (QStringList{"L1 70.5 41 45", "L2 70.5 41 61.4"}));
}

TEST_F(HistoricalDataModule, ClearingFromADayKeepsTheInitialRunValuesThatStartIt) {
  // One execution with results on three days, and below it initial values for the second and
  // third, so that the cut at the second day separates the two tables.
  owner->Run(QStringLiteral(
      "INSERT INTO PEXAL_RESULTS_PER_DAY (LOAD_ID, READ_DATE, IDSTUDY, EXECUNO) VALUES ('L1', '2000-01-01', '10', 3), "
      "('L1', '2000-01-02', '10', 3), ('L1', '2000-01-03', '10', 3)"));
  owner->Run(QStringLiteral("INSERT INTO PEXAL_INITIALRUN_DATA (LOAD_ID, READ_DATE, IDSTUDY, EXECUNO) VALUES "
                            "('L1', '2000-01-02', '10', 3), ('L1', '2000-01-03', '10', 3)"));
  // A day with an empty study and execution 0 clears from that day on without regard to the
  // execution. The day itself is included for the results, so only the 1st is left of three.
  module->ClearSimulationResults(QStringLiteral("01/02/2000"), {}, 0);
  EXPECT_EQ(Rows(QStringLiteral("SELECT TO_CHAR(READ_DATE, 'DD') FROM PEXAL_RESULTS_PER_DAY")), QStringList{"01"});
  // The initial values of the 2nd stay because a new calculation of that day starts from them;
  // those of the 3rd would come from a cleared day and go.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TO_CHAR(READ_DATE, 'DD') FROM PEXAL_INITIALRUN_DATA")), QStringList{"02"});
  // An execution's rows from a day on, another execution's kept.
  owner->Run(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY (LOAD_ID, READ_DATE, IDSTUDY, EXECUNO) VALUES "
                            "('L1', '2000-01-05', '10', 3), ('L1', '2000-01-05', '10', 4)"));
  // With a study and execution given, the rows of execution 3 from 01/01 on go, and the row of
  // execution 4 on the 5th stays. The initial values of the 2nd now lie after the start day, so
  // they go too.
  module->ClearSimulationResults(QStringLiteral("01/01/2000"), QStringLiteral("10"), 3);
  EXPECT_EQ(Rows(QStringLiteral("SELECT EXECUNO FROM PEXAL_RESULTS_PER_DAY")), QStringList{"4"});
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PEXAL_INITIALRUN_DATA")), QStringList{"0"});
}

TEST_F(HistoricalDataModule, ClearingAnExecutionPutsItsLoadsBackInTheInitiationRun) {
  // An id with outer blanks is found and updated alike.
  WriteFile(QStringLiteral("unused"), {});
  // HistLoadId.txt in the run folder lists the loads of the execution, one to a line. Here L1 has
  // blanks around it and an empty line follows, so both trimming and skipping are exercised.
  QFile ids(RunFolder("10", 3) + QStringLiteral("HistLoadId.txt"));
  ASSERT_TRUE(ids.open(QIODevice::WriteOnly));
  ids.write(" L1 \n\nL2\n");
  ids.close();
  owner->Run(QStringLiteral("INSERT INTO PEXAL_24HR_RESULTS (LOAD_ID, IDSTUDY, EXECUNO) VALUES ('L1', '10', 3), "
                            "('L1', '10', 4)"));
  // No day means the whole execution is cleared, and its loads change status with it.
  module->ClearSimulationResults({}, QStringLiteral("10"), 3);
  // L1 goes from "S" to "I", while L2 is on the list too but keeps its "D": a disconnected load is
  // not put back by clearing one execution. L3 was "I" from the start.
  EXPECT_EQ(Rows(QStringLiteral("SELECT LOAD_ID || STATUS FROM HISTLOAD_INFO ORDER BY LOAD_ID")),
            (QStringList{"L1I", "L2D", "L3I"}));
  // Both rows belong to L1 and study 10, so the execution number alone decides which one is
  // deleted.
  EXPECT_EQ(Rows(QStringLiteral("SELECT EXECUNO FROM PEXAL_24HR_RESULTS")), QStringList{"4"});
}

TEST_F(HistoricalDataModule, ClearingEverythingResetsEveryLoad) {
  // The seed has one load each of "S", "D" and "I": not all are in the initiation run, and L1 is
  // in service.
  EXPECT_FALSE(module->AllLoadsInInitiationRun());
  EXPECT_TRUE(module->AnyLoadInService());
  owner->Run(QStringLiteral("INSERT INTO SIMULATION VALUES ('2000-01-02')"));
  owner->Run(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY (LOAD_ID) VALUES ('L1')"));
  owner->Run(QStringLiteral("INSERT INTO PEXAL_INITIALRUN_DATA (LOAD_ID) VALUES ('L1')"));
  // With day, study and execution all empty, the call clears every execution and resets the loads.
  module->ClearSimulationResults({}, {}, 0);
  // A single distinct status means that L2 lost its "D" as well, unlike in the clearing of one
  // execution, where it stays disconnected.
  EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT STATUS FROM HISTLOAD_INFO")), QStringList{"I"});
  for (const char* table : {"SIMULATION", "PEXAL_RESULTS_PER_DAY", "PEXAL_INITIALRUN_DATA"})
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), QStringList{"0"}) << table;
  EXPECT_TRUE(module->AllLoadsInInitiationRun());
  EXPECT_FALSE(module->AnyLoadInService());
  // With no loads at all, "all in the initiation run" is true and "any in service" is false. Code
  // that decides on a first run must expect both answers for an empty table.
  owner->Run(QStringLiteral("DELETE FROM HISTLOAD_INFO"));
  EXPECT_TRUE(module->AllLoadsInInitiationRun());
  EXPECT_FALSE(module->AnyLoadInService());
}

TEST_F(HistoricalDataModule, InitialRunDataTakesTheDayGivenNotTheLines) {
  // The line carries 01/02/2000 but the call says 01/03/2000, the day that will start from these
  // temperatures. Current and scaling factor come in lists of their own, matched to the lines by
  // position.
  ASSERT_TRUE(module->StoreInitialRunData(QStringLiteral("01/03/2000"), {QStringLiteral("L2,01/02/2000,10,3,1,A,p,61.4,s")},
                                          {QStringLiteral("312.5")}, {QStringLiteral("0.8")}));
  // Finding the row under 01/03 proves which date was stored. The study id is given with a leading
  // blank, which must not keep the row from being found.
  ASSERT_TRUE(engine->PexalInitialRunDataPerLoadsPerCablesPerDay->SelectExecutionDay(QStringLiteral("01/03/2000"),
                                                                                      QStringLiteral(" 10"), 3));
  EXPECT_DOUBLE_EQ(engine->PexalInitialRunDataPerLoadsPerCablesPerDay->GetAmps(), 312.5);
  EXPECT_DOUBLE_EQ(engine->PexalInitialRunDataPerLoadsPerCablesPerDay->GetScalingFactor(), 0.8);
  // A current that is no number is no value of 0.
  EXPECT_THROW(module->StoreInitialRunData(QStringLiteral("01/04/2000"), {QStringLiteral("L2,01/02/2000,10,3,1,A")},
                                           {QStringLiteral("n/a")}, {QStringLiteral("1")}),
               HistoricalImportError);
}

// Objects of the Access engine on a fresh study database.
class HistoricalStudy : public HistoricalDataModule {
 protected:
  // GTEST_SKIP in the base SetUp returns from that function only. Without the IsSkipped check this
  // one would go on and use a module that was never made.
  void SetUp() override {
    HistoricalDataModule::SetUp();
    if (IsSkipped()) return;
    // Library tables and their historical counterparts are both created, because an extraction
    // reads the first and writes the second. The cable tables serve the limits of the final
    // results.
    OpenStudyDatabases(data, FolderText(),
                       {&tables::LoadWinCatalogue(), &tables::HistoricalLoadWinCatalogue(), &tables::ShapeWinCatalogue(),
                        &tables::HistoricalShapeWinCatalogue(), &tables::DayWinCatalogue(),
                        &tables::HistoricalDayWinCatalogue(), &tables::CablesInstallationCatalogue(),
                        &tables::StudCabCatalogue()});
    // The table objects work through the ADO tables of the data object, so they are connected
    // before any test selects with them.
    study.LoadWin->SetADOTableConnect(&data.ADOLoadWinTable);
    study.ShapeWin->SetADOTableConnect(&data.ADOShapeWinTable);
    study.DayWin->SetADOTableConnect(&data.ADODayWinTable);
    AttachStudyCableTables(data, study);
    // Replaces the base fixture's function, which returns null, so that the module now reaches
    // this test's study engine.
    module->StudyEngine = [this] { return &study; };
  }
  // Runs a statement that returns no rows directly on the study connection, without touching the
  // engine's table objects.
  void Access(const QString& statement) {
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }
  // Each row of the study database as its fields' texts joined by blanks.
  QStringList AccessRows(const QString& select) {
    // Borrows the LoadWin table object to run any select, which replaces that object's own query.
    // Check the state of LoadWin itself before calling this, and do not rely on its position
    // afterwards.
    tables::TDBBaseTable& table = *study.LoadWin;
    table.SetSQL(select);
    QStringList values;
    if (table.ExecSQLFindsRows())
      for (; !table.Eof(); table.MoveBy(1)) {
        // Field texts are trimmed so that padded columns compare equal. An empty field still takes
        // its place and leaves two blanks in a row.
        QStringList fields;
        for (int n = 0; n < table.FieldCount(); ++n) fields << table.GetFieldAsStringByIndex(n).trimmed();
        values << fields.join(u' ');
      }
    return values;
  }
  // Loads L1 and L2 with a day portion on shape 12 in the study library.
  void StudyLibrary() {
    // Both loads point to the one shape, so extracted shapes of different loads share the key 12
    // and the title "Winter". Tests tell them apart by their order or their readings.
    Access(QStringLiteral("INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L1', 'Library one')"));
    Access(QStringLiteral("INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L2', 'Library two')"));
    Access(QStringLiteral("INSERT INTO SHAPEWIN (KEYSHAPE, TITLE) VALUES ('12', 'Winter')"));
    Access(QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES ('L1', '12', 1, '0')"));
    Access(QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES ('L2', '12', 1, '0')"));
  }

  // Declared before the engine, which is built on it: members are made in this order and destroyed
  // in reverse, so the data outlives the engine.
  tables::TDAOData data;
  tables::TDAOEngine study{data};
};

TEST_F(HistoricalStudy, ADayBecomesAShapeOfEachRecordedLoadRelativeToItsPeak) {
  StudyLibrary();
  // The last extraction goes.
  Access(QStringLiteral("INSERT INTO HISTORICAL_LOADWIN (KEYLOAD, TITLE) VALUES ('L9', 'Last')"));
  // Only one day is taken, as the false says. L1 has recorded 24 readings on it and L2 is "D" in
  // HISTLOAD_INFO, so the two loads show both ways of building a shape.
  ASSERT_EQ(module->ExtractHistoricalLoads(QStringLiteral("01/15/1996"), false, nullptr, nullptr), 0);
  tables::TDBBaseTableShapeWin& shapes = *study.ShapeWin;
  // After an extraction the shape table object stands on the historical table, so SelectAll below
  // reads the new shapes and not the library's.
  EXPECT_EQ(shapes.GetTableName(), QStringLiteral("HISTORICAL_SHAPEWIN"));
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT TITLE FROM HISTORICAL_SHAPEWIN")), (QStringList{"Winter", "Winter"}));
  // L1: readings 100 .. 123 A.
  ASSERT_TRUE(shapes.SelectAll());
  // The extracted shape keeps the library's key, while its values are the recorded readings
  // divided by their peak. Hour 0 gives 100 / 123, about 0.813, and hour 23 holds the peak and
  // gives 1.
  EXPECT_EQ(shapes.GetKeyShape().trimmed(), QStringLiteral("12"));
  EXPECT_EQ(shapes.GetShapeType(), 2);
  EXPECT_NEAR(shapes.GetI(0), 100.0 / 123.0, 1e-6);
  EXPECT_NEAR(shapes.GetI(23), 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(shapes.GetT(5), 1.0);
  EXPECT_DOUBLE_EQ(shapes.GetPeakAmps(), 123.0);
  // The mean over the peak: 24 times 100 plus 0 + 1 + ... + 23 = 276 makes 2676 A, and divided by
  // 123 and by 24 this is about 0.9065.
  EXPECT_NEAR(shapes.GetLoadFact(), (100.0 * 24 + 276) / 123.0 / 24, 1e-5);
  // L2 is disconnected: a flat 1 A of a 1000 A peak.
  shapes.MoveBy(1);
  ASSERT_FALSE(shapes.Eof());
  // The recorded 50 to 73 A of L2 are not used, since its status decides. 1 / 1000 = 0.001 holds
  // for the first and last hour, and being flat it is the load factor too.
  for (int hour : {0, 23}) EXPECT_NEAR(shapes.GetI(hour), 0.001, 1e-7);
  EXPECT_DOUBLE_EQ(shapes.GetPeakAmps(), 1000.0);
  EXPECT_NEAR(shapes.GetLoadFact(), 0.001, 1e-7);
  // The title comes from HISTLOAD_INFO where there is one; L2's is empty there, so the library
  // title is taken. BASEAMPS is the peak the shape was divided by. L9 is gone.
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT KEYLOAD, TITLE, BASEAMPS, STARTDATE FROM "
                                      "HISTORICAL_LOADWIN ORDER BY KEYLOAD")),
            (QStringList{"L1 Feeder one 123 01/15/1996", "L2 Library two 1000 01/15/1996"}));
  // One day makes one portion per load, with order 0 and the historical flag set.
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT KEYLOAD, KEYSHAPE, ORDER_NO, HISTORICAL_DATA_FLAG FROM HISTORICAL_DAYWIN ORDER BY KEYLOAD")),
            (QStringList{"L1 12 0 1", "L2 12 0 1"}));
}

TEST_F(HistoricalStudy, AWeekWritesSevenShapesAndPortionsOnlyForCompleteWeeks) {
  StudyLibrary();
  // The seed has the 15th to the 17th, so these four days complete L1's week up to the 21st. L2
  // gets none of them.
  for (const char* day : {"1996-01-18", "1996-01-19", "1996-01-20", "1996-01-21"})
    Record(QStringLiteral("L1"), QString::fromLatin1(day), 24, 100);
  ASSERT_EQ(module->ExtractHistoricalLoads(QStringLiteral("01/15/1996"), true, nullptr, nullptr), 0);
  // In a week the library key gets the day's digit, 0 to 6, behind it: 12 becomes 120 for the 15th
  // and 126 for the 21st. The second "120" is L2's first day, written before its gap was met.
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT KEYSHAPE FROM HISTORICAL_SHAPEWIN ORDER BY KEYSHAPE")),
            (QStringList{"120", "120", "121", "122", "123", "124", "125", "126"}));
  // The weekly title adds the date to the library title, which tells apart seven shapes that would
  // otherwise all be called "Winter".
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT TITLE FROM HISTORICAL_SHAPEWIN WHERE KEYSHAPE = '126'")),
            QStringList{"Winter_01/21/1996"});
  // L2's 23 readings on the 16th end its week: one shape, no portions, no load.
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT KEYLOAD, KEYSHAPE, ORDER_NO FROM HISTORICAL_DAYWIN "
                                      "ORDER BY ORDER_NO")),
            (QStringList{"L1 120 0", "L1 121 1", "L1 122 2", "L1 123 3", "L1 124 4", "L1 125 5", "L1 126 6"}));
  // A load row is written only once its week is complete, so L2 has none although one of its
  // shapes exists.
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT KEYLOAD FROM HISTORICAL_LOADWIN")), QStringList{"L1"});
}

TEST_F(HistoricalStudy, WithoutStudyPortionsTheLastExtractionStays) {
  // The load is in the library but no DAYWIN row is, so there is nothing to attach a recorded day
  // to.
  Access(QStringLiteral("INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L1', 'Library one')"));
  Access(QStringLiteral("INSERT INTO HISTORICAL_LOADWIN (KEYLOAD, TITLE) VALUES ('L9', 'Last')"));
  ASSERT_EQ(module->ExtractHistoricalLoads(QStringLiteral("01/15/1996"), false, nullptr, nullptr), 0);
  // The load table object was not moved to the historical table. This is asked before AccessRows,
  // which puts its own query on the same object.
  EXPECT_EQ(study.LoadWin->GetTableName(), QStringLiteral("LOADWIN"));
  EXPECT_EQ(AccessRows(QStringLiteral("SELECT KEYLOAD FROM HISTORICAL_LOADWIN")), QStringList{"L9"});
}

TEST_F(HistoricalStudy, YearAndFinalResultsSumHoursAndTakeTheStudyCablesLimits) {
  // Cable 1 has two days in 2000 and one in 2001, cable 2 a single day in 2001. The highest
  // temperature and the highest current of 2000 fall on different days, so each maximum must be
  // taken by itself.
  owner->Run(QStringLiteral(
      "INSERT INTO PEXAL_RESULTS_PER_DAY VALUES ('L1', '2000-01-02', '10', 3, 1, 'A', 60, 400, 2, 1), "
      "('L1', '2000-06-02', '10', 3, 1, 'A', 70, 380, 3, 0), ('L1', '2001-01-02', '10', 3, 1, 'A', 65, 420, 1, 1), "
      "('L1', '2001-01-02', '10', 3, 2, 'B', 50, 300, 0, 0)"));
  // Only cable 1 is linked to a study cable: its installation row names C1, and C1 carries the
  // limits 90 and 105. Cable 2 has no installation row.
  Access(QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB) VALUES ('10', 3, 1, 'C1')"));
  Access(QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, SS_TEMP, TR_TEMP) VALUES ('10', 3, 'C1', 90, 105)"));
  ASSERT_TRUE(module->BuildYearResults(nullptr, nullptr));
  // Each year is dated by its last day. For cable 1 in 2000 the peaks are 70 and 400, and the
  // hours add up to 2 + 3 = 5 and 1 + 0 = 1.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TO_CHAR(YEAR, 'MM/DD/YYYY') || ' ' || CABINDEX || ' ' || PEAK_TEMP || ' ' || "
                                "PEAK_AMPS || ' ' || TIME_EXCEED_NR_TEMP || ' ' || TIME_EXCEED_EM_TEMP FROM "
                                "PEXAL_RESULTS_PER_YEAR ORDER BY YEAR, CABINDEX")),
            (QStringList{"12/31/2000 1 70 400 5 1", "12/31/2001 1 65 420 1 1", "12/31/2001 2 50 300 0 0"}));
  // Comes after the year results; the expected hours are the sum of the years.
  ASSERT_TRUE(module->BuildFinalResults(nullptr, nullptr));
  // Over both years cable 1 has peaks of 70 and 420 and 5 + 1 = 6 hours. Cable 2 is kept without
  // limits; COALESCE shows the nulls as "-", since joining a null would make the whole text null.
  EXPECT_EQ(Rows(QStringLiteral("SELECT CABINDEX || ' ' || COALESCE(NORMAL_TEMP::text, '-') || ' ' || "
                                "COALESCE(EMERGENCY_TEMP::text, '-') || ' ' || PEAK_TEMP || ' ' || PEAK_AMPS || ' ' || "
                                "TIME_EXCEED_NR_TEMP FROM PEXAL_FINAL_RESULTS ORDER BY CABINDEX")),
            (QStringList{"1 90 105 70 420 6", "2 - - 50 300 0"}));
  // Without per-day rows both tables end empty.
  owner->Run(QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_DAY"));
  // False here means that there was nothing to build from. The rows of the earlier build must
  // still go, or old results would outlive the days they were summed from.
  EXPECT_FALSE(module->BuildYearResults(nullptr, nullptr));
  EXPECT_FALSE(module->BuildFinalResults(nullptr, nullptr));
  for (const char* table : {"PEXAL_RESULTS_PER_YEAR", "PEXAL_FINAL_RESULTS"})
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), QStringList{"0"}) << table;
}

// The logon as the program makes it: silent, the password from the client's
// password file; the registry keeps the user and database only.
TEST_F(HistoricalDataModule, ASilentLogonTakesThePasswordFromThePasswordFileAndStoresNone) {
  // SetUp has logged this session on already, so it is logged off first; otherwise the checks
  // below would hold without any new logon.
  module->MainSession.LogOff();
  const QString registryFile = FolderText() + QStringLiteral("registry");
  const QString passwordFile = FolderText() + QStringLiteral("pgpass");
  // Sends the registry to a file in the temp folder, which can be read back as text at the end.
  qputenv("VELCOR_REGISTRY_FILE", registryFile.toUtf8());
  const QString user = qEnvironmentVariable("VELCOR_PG_USER_LOGIN");
  const QString password = qEnvironmentVariable("VELCOR_PG_USER_PASSWORD");
  QFile pgpass(passwordFile);
  ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
  // The fields are host, port, database, user and password, with "*" matching any host and port.
  // The three values go in with one arg call, so a "%" in one of them is not taken for a later
  // placeholder.
  pgpass.write(QStringLiteral("*:*:%1:%2:%3\n").arg(database, user, password).toUtf8());
  pgpass.close();
  // The PostgreSQL client ignores a password file that group or others can read, so the
  // permissions are narrowed to the owner before the logon.
  pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  qputenv("PGPASSFILE", passwordFile.toUtf8());
  // The server the installation settings name.
  WriteFile(QStringLiteral("Velcor.ini"), QStringLiteral("[Server]\nHost=%1\nPort=%2\n")
                                              .arg(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariable("VELCOR_PG_PORT")));
  // The program folder is a setting of the whole process, so the old one is kept and put back for
  // the tests that follow.
  const QString programFolder = core::ProgramFolder();
  core::SetProgramFolder(FolderText());
  // A password is passed along on purpose: the checks at the end look for this very text in the
  // registry file.
  core::WriteHistoricalLoadLogonSettings({user, QStringLiteral("not kept"), database});
  QString currentUser;
  module->SetCurrentUserId = [&](const QString& id) { currentUser = id; };
  // The result is only stored here. An ASSERT at this point could leave the test before the
  // program folder and the environment variables are put back.
  const bool connected = module->Logon(true);
  core::SetProgramFolder(programFolder);
  qunsetenv("PGPASSFILE");
  qunsetenv("VELCOR_REGISTRY_FILE");
  ASSERT_TRUE(connected);
  EXPECT_EQ(currentUser, user);
  // Asks the database something, so the session must be usable and not just reported as connected.
  EXPECT_TRUE(module->AnyLoadInService());
  // Looks for the real password, the one handed to the settings and the word "Password" itself, so
  // not even an empty entry of that name may be there. The user must be there, which shows that
  // this is the file written.
  const QString stored = ReadText(registryFile);
  EXPECT_TRUE(stored.contains(user)) << stored.toStdString();
  EXPECT_FALSE(stored.contains(password));
  EXPECT_FALSE(stored.contains(QStringLiteral("not kept")));
  EXPECT_FALSE(stored.contains(QStringLiteral("Password")));
}

}  // namespace
}  // namespace velcor::historical::testing

namespace velcor::historical::testing {
namespace {

// The program's own wiring: its data modules, its engine factory and the
// main window's frequency change in historical-load mode.
TEST_F(HistoricalDataModule, TheProgramsFrequencyChangeResetsEveryLoadAndResult) {
  // The fixture's module and engine give way to the program's.
  engine.reset();
  // The engine was built on references to this module and to the server modules, so it goes first,
  // then the module, then the server modules.
  module.reset();
  oracle::FreeOracleDataModules();
  // Must follow the freeing above, as it makes the data modules anew, this time as the program
  // does.
  CreateServerDataModules([](const QString&) {});
  HistoricalServerEngines factory;
  const std::unique_ptr<tables::TDBBaseEngine> programEngine = factory.CreatePexalEngine();
  ASSERT_NE(programEngine->PexalHistoricalLoadInfo, nullptr);
  // The function refers to the local engine, so the engine has to live for as long as the module
  // may call it.
  TovoPexalDataModule->HistoricalEngine = [&] { return programEngine.get(); };
  velcor::testing::ServerDatabases::LogOn(TovoPexalDataModule->MainSession, database, velcor::testing::ServerLogin::User);
  owner->Run(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY (LOAD_ID, READ_DATE) VALUES ('L1', '2000-01-02')"));
  owner->Run(QStringLiteral("INSERT INTO PEXAL_24HR_RESULTS (LOAD_ID, READ_DATE) VALUES ('L1', '2000-01-02')"));
  HistoricalLoadExecutionWindows windows;
  // Takes no day or execution, so it must leave no result in either table and no load outside the
  // initiation run, L2 with its "D" included.
  windows.DeleteHistoricalLoadResults();
  windows.CloseHistoricalLoadTables();
  EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT STATUS FROM HISTLOAD_INFO")), QStringList{"I"});
  for (const char* table : {"PEXAL_RESULTS_PER_DAY", "PEXAL_24HR_RESULTS"})
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), QStringList{"0"}) << table;
  // Outside the historical-load mode no load is off line.
  EXPECT_FALSE(IsRecordedLoadOffLine(QStringLiteral("L2")));
  // Logged off and freed here, while the local engine that the module's function refers to still
  // exists, and before TearDown frees the server modules.
  TovoPexalDataModule->MainSession.LogOff();
  FreeTovoPexalDataModule();
  // The fixture frees the server modules.
}

}  // namespace
}  // namespace velcor::historical::testing
