// The solver's result, status and input tables on the seeded server
// database: archiving and emptying, the report queries, the rankings and the
// master database's clean-up of a section.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/steady_state_report_tables.h"
#include "velcor/network/tests/result_tables_fixture.h"
#include "velcor/network/transient_option1_table.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Posting an edit with a case number moves that case's rows to a negative case number; posting a
// delete empties the whole table. Four objects go through the same steps.
TEST_F(ResultTables, ArchivingMovesOneCaseToMinusTheServerTimeAndDeleteEmptiesTheTable) {
  // Archiving and the full delete are the objects' own statements, which no
  // window sends and the server lets no program login run: its owner runs them.
  ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::Owner);
  const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
  // A fixed clock makes the new number predictable and keeps both archivings in the same second.
  // 2026-03-04 05:06:07 is 1772600767 seconds after 1970, so the rows must land on case
  // -1772600767.
  SetArchiveClock([now] { return now; });
  // Offset 0: the wall-clock seconds since 1970.
  const QString archived =
      QStringLiteral("CASEID = %1").arg(-QDateTime(now.date(), now.time(), QTimeZone::utc()).toSecsSinceEpoch());
  // The three rows of case 5 differ in load type, contingency, study and execution, so they move
  // together only if the case number alone decides. Case 6 must stay.
  const QString keyed = QStringLiteral(
      "(CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO) VALUES "
      "(5, 2, '[BASE-CASE]', 'N01', 1), (5, 1, '#N02-F1', 'N02', 1), "
      "(5, 0, '[BASE-CASE]', 'N02', 2), (6, 2, '[BASE-CASE]', 'N01', 1)");
  struct Case {
    const char* table;
    tables::TDBBaseTable* object;
    // Edit, Post and Delete go through the base pointer; the case number is set on the concrete
    // object, hence a function for each row.
    std::function<void(int)> setCase;
    QString rows;
  };
  const std::vector<Case> cases = {
      {"SS_RPT_AMP", engine->SSReportGeneralDRun, [this](int c) { engine->SSReportGeneralDRun->SetCaseId(c); }, keyed},
      {"SS_STATUS_TEMP", engine->SSReportStatusTemp, [this](int c) { engine->SSReportStatusTemp->SetCaseId(c); },
       keyed},
      {"TR_RPT_AMP_GIVEN_TIMETEMP", engine->TrReportOpt1, [this](int c) { engine->TrReportOpt1->SetCaseId(c); }, keyed},
      {"SS_INPUTDATA", engine->SSInputParam, [this](int c) { engine->SSInputParam->SetCaseId(c); },
       QStringLiteral("(CASEID, LOADTYPEID) VALUES (5, 2), (5, 1), (5, 0), (6, 2)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const QString table = QString::fromLatin1(c.table);
    Seed({QStringLiteral("INSERT INTO %1 %2").arg(table, c.rows)});

    c.object->Edit();
    c.setCase(5);
    EXPECT_TRUE(c.object->Post());
    EXPECT_EQ(Count(table, archived), 3);
    EXPECT_EQ(Count(table, QStringLiteral("CASEID = 6")), 1);
    // Again within the same second: nothing of case 5 is left to move.
    c.object->Edit();
    c.setCase(5);
    EXPECT_TRUE(c.object->Post());
    // Still three: the second Post succeeds although it finds no rows to move.
    EXPECT_EQ(Count(table, archived), 3);

    // No case is given, and the archived rows and case 6 go as well.
    c.object->Delete();
    EXPECT_TRUE(c.object->Post());
    EXPECT_EQ(Count(table), 0);

    // Append prepares no INSERT: Post runs the last statement again.
    Seed({QStringLiteral("INSERT INTO %1 %2").arg(table, c.rows)});
    // Puts a harmless query in place of the delete that ran last. Without it the Post after Append
    // would repeat that delete and empty the table just seeded.
    c.object->SetSQL(QStringLiteral("Select * from ") + table);
    ASSERT_TRUE(c.object->ExecSQL());
    c.object->Append();
    EXPECT_TRUE(c.object->Post());
    EXPECT_EQ(Count(table), 4);
  }
}

TEST_F(ResultTables, PercentTemperaturesAreAddedOnceEachAndNothingWithoutDesignRows) {
  // The 60 belongs to case 4 and must not show up in the list for case 3.
  Seed(
      {"INSERT INTO SS_RPT_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, PCTTEMP) VALUES "
       "(3, 2, '[BASE-CASE]', 'N01', 1, 100), (3, 2, '[BASE-CASE]', 'N01', 1, 80), "
       "(-1700000000, 2, '[BASE-CASE]', 'N01', 1, 80), (4, 2, '[BASE-CASE]', 'N01', 1, 60)"});
  TDBBaseTableSSReportGeneralDRun& general = *engine->SSReportGeneralDRun;
  QStringList list = {QStringLiteral("kept")};
  // The blanks around the contingency and the study id are trimmed before the comparison, so the
  // padded texts still match.
  ASSERT_TRUE(general.SelectPercentTemps(3, 2, QStringLiteral(" [BASE-CASE] "),
                                         TParvoSectionInfo(QStringLiteral(" N01 "), 1, 101, {}), list));
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list.first(), "kept");
  // Compared as a set because the order of the values isn't part of the promise; the list's size
  // above already rules out duplicates.
  EXPECT_EQ(QSet<QString>(list.begin() + 1, list.end()), (QSet<QString>{"100", "80"}));

  // Execution 2 has no rows: the answer is false and the caller's list keeps its three entries.
  EXPECT_FALSE(
      general.SelectPercentTemps(3, 2, kBaseCaseTag, TParvoSectionInfo(QStringLiteral("N01"), 2, 102, {}), list));
  EXPECT_EQ(list.size(), 3);
}

TEST_F(ResultTables, TransientStatusReadsErrorAsSolvedAndCountsTakeTheContingencyAsGiven) {
  Seed(
      {"INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, STATUSFLAG) VALUES "
       "(3, 1, '#N02-F1', 'N02', 1, 1, 'ERROR'), (3, 1, '#N02-F1', 'N02', 2, 1, 'error'), "
       "(3, 1, '#N02-F1', 'N01', 1, 1, 'ERRORS'), (3, 1, '#N02-F1', 'N01', 2, 6, 'Ready')",
       "INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, STATUSFLAG) VALUES "
       "(3, 2, '#N02-F1', 'N02', 1, 'ERROR'), (3, 2, '#N02-F1', 'N02', 2, 'SOLVED'), "
       "(3, 2, '#N02-F1', 'N01', 1, 'SOLVED'), (3, 1, '#N02-F1', 'N01', 1, 'SOLVED')"});
  TDBBaseTableTrReportStatus& transient = *engine->TrReportStatus;
  transient.SetSQL(QStringLiteral("Select * from TR_STATUS ORDER BY TR_OPTION, IDSTUDY DESC, EXECUNO"));
  ASSERT_TRUE(transient.ExecSQLFindsRows());
  // Only the exact text ERROR turns into SOLVED; the lower-case and the longer text come back
  // unchanged. The ORDER BY above fixes the sequence, with the option 6 row last.
  EXPECT_EQ(Rows(transient, [&] { return transient.GetStatusFlag(); }),
            (QStringList{"SOLVED", "error", "ERRORS", "Ready"}));

  TDBBaseTableSSReportStatusTemp& steady = *engine->SSReportStatusTemp;
  steady.SetSQL(QStringLiteral("Select * from SS_STATUS_TEMP WHERE STATUSFLAG = 'ERROR'"));
  ASSERT_TRUE(steady.ExecSQLFindsRows());
  // The steady state table returns the same flag as stored, so the two status objects can't stand
  // in for each other.
  EXPECT_EQ(steady.GetStatusFlag(), "ERROR");

  // Every status counts, ERROR and SOLVED alike; the fourth row is left out for its load type 1.
  // The blank added in the next call is not trimmed and matches nothing.
  EXPECT_EQ(steady.CountStatusRows(3, 2, QStringLiteral("#N02-F1")), 3);
  EXPECT_EQ(steady.CountStatusRows(3, 2, QStringLiteral("#N02-F1 ")), 0);
  EXPECT_EQ(steady.CountStatusRows(3, 2, QStringLiteral("#N01-F2")), 0);
  // Option 1 has three of the transient rows and option 6 has one, so the count is per option.
  EXPECT_EQ(transient.CountStatusRows(3, 1, 1, QStringLiteral("#N02-F1")), 3);
  EXPECT_EQ(transient.CountStatusRows(3, 1, 6, QStringLiteral("#N02-F1")), 1);
}

// Adds option 1 rows whose messages and case numbers differ, so each query has rows to take and
// rows to leave.
class OptionOneResults : public ResultTables {
 protected:
  void SetUp() override {
    ResultTables::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be tested here
    // before Seed uses the databases.
    if (IsSkipped()) return;
    Seed(
        {"INSERT INTO TR_RPT_AMP_GIVEN_TIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, SEGMENTNO, "
         "CIRCUITNO, CABINDEX, ERRMSG) VALUES "
         "(3, 1, '[BASE-CASE]', 'N01', 1, 1, 1, 1, ''), (3, 1, '[BASE-CASE]', 'N01', 1, 2, 2, 2, 'Diverged!'), "
         "(3, 1, '[BASE-CASE]', 'N01', 1, 2, 2, 1, 'Diverged!'), (3, 1, '[BASE-CASE]', 'N01', 1, 3, 3, 1, 'note'), "
         "(3, 1, '[BASE-CASE]', 'N01', 2, 1, 1, 1, 'Diverged! not at the end'), "
         "(4, 0, '#N02-F1', 'N02', 1, 1, 1, 1, 'Failed!'), (3, 1, '[BASE-CASE]', 'N03', 1, 1, 1, 1, 'Late!'), "
         "(-1700000000, 1, '[BASE-CASE]', 'N01', 1, 1, 1, 1, '')"});
  }

  TDBBaseTableTrReportOpt1& opt1() { return *engine->TrReportOpt1; }
  // Walks the current result as "study/case" texts, which makes rows of other cases visible.
  QStringList Networks() {
    return Rows(opt1(), [&] { return opt1().GetIdStudy() + u'/' + QString::number(opt1().GetCaseId()); });
  }
};

TEST_F(OptionOneResults, SegmentsAndRowsOfOneSection) {
  // Four rows of case 3 hold segments 1, 2, 2 and 3, so the count is of distinct segments.
  EXPECT_EQ(opt1().SelectSegments(3, 1, QStringLiteral(" N01 "), 1, QStringLiteral(" [BASE-CASE] ")), 3);
  // No rows gives -1 rather than 0, so callers must not use the result as a count without testing
  // it.
  EXPECT_EQ(opt1().SelectSegments(3, 1, QStringLiteral("N01"), 9, kBaseCaseTag), -1);
  ASSERT_TRUE(opt1().SelectSegmentRows(3, 1, QStringLiteral("N01"), 1, kBaseCaseTag, 2));
  // Cable 2 was inserted before cable 1, so this order comes from the query.
  EXPECT_EQ(Rows(opt1(), [&] { return QString::number(opt1().GetCabIndex()); }), (QStringList{"1", "2"}));
  // Every case's rows come back, archived ones too; the caller keeps its own.
  ASSERT_TRUE(opt1().SelectExecutionRows(3, 1, QStringLiteral("N01"), 1, kBaseCaseTag));
  const QStringList rows = Networks();
  // Four rows of case 3 and the archived one.
  EXPECT_EQ(rows.size(), 5);
  EXPECT_TRUE(rows.contains("N01/-1700000000"));
}

TEST_F(OptionOneResults, ErrorQueriesTakeOnlyMessagesEndingInAnExclamationMark) {
  ASSERT_TRUE(opt1().SelectErrorMessages(3, 1, QStringLiteral("N01"), 1, kBaseCaseTag));
  // Segment 2 has the message on two cables, yet it comes once. The note and the empty message
  // don't end in an exclamation mark.
  EXPECT_EQ(Rows(opt1(), [&] { return opt1().GetErrMsg(); }), QStringList{"Diverged!"});
  // Execution 2 has the mark inside its message but not at the end, so it has no errors.
  EXPECT_FALSE(opt1().SelectErrorMessages(3, 1, QStringLiteral("N01"), 2, kBaseCaseTag));

  // The N02 row belongs to case 4 and load type 0 and still comes back, so callers have to compare
  // the case themselves. Unlike the messages of one section, equal rows aren't merged: N01 comes
  // twice.
  ASSERT_TRUE(opt1().SelectAllErrors(3, 1));
  QStringList all = Networks();
  // Sorted before comparing, so the test doesn't depend on the row order.
  all.sort();
  EXPECT_EQ(all, (QStringList{"N01/3", "N01/3", "N02/4", "N03/3"}));

  // The list must be quoted ids joined by bare commas.
  ASSERT_TRUE(opt1().SelectStudyErrors(3, 1, QStringLiteral("'N01','N02'")));
  all = Networks();
  all.sort();
  EXPECT_EQ(all, (QStringList{"N01/3", "N01/3", "N02/4"}));
  ASSERT_TRUE(opt1().SelectStudyErrors(3, 1, QStringLiteral("'N03'")));
  EXPECT_EQ(Networks(), QStringList{"N03/3"});
  // The list is ids, never statement text.
  for (const char* list : {"'N01') OR ('1'='1", "", "N01", "'N01', 'N02'", "'N01',"}) {
    SCOPED_TRACE(list);
    // Extra statement text, an empty list, a missing quote, a blank after the comma and a trailing
    // comma each make the call return false.
    EXPECT_FALSE(opt1().SelectStudyErrors(3, 1, QString::fromLatin1(list)));
  }
}

TEST_F(ResultTables, DesignRunFindsSectionsWithoutAmpacityAndReadsBaseCaseRowsOnly) {
  Seed(
      {"INSERT INTO SS_RPT_AMPTEMP_FOR_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
       "PCTTEMP, CONDTEMP, AMPACITY) VALUES "
       "(3, 2, '[BASE-CASE]', 'N01', 1, 2, 'A', 100, 90, 1.001), (3, 2, '[BASE-CASE]', 'N01', 1, 1, 'A', 100, 90, "
       "500), "
       "(3, 2, '#N01-F2', 'N01', 1, 3, 'A', 100, 90, 300), "
       "(3, 2, '[BASE-CASE]', 'N01', 2, 1, 'A', 100, 90, 0.0), (3, 2, '[BASE-CASE]', 'N01', 2, 2, 'A', 100, 90, 0.0), "
       "(4, 2, '[BASE-CASE]', 'N02', 1, 1, 'A', 100, 90, 0.5)"});
  TDBBaseTableSSReportAmpTempForDRun& design = *engine->SSReportAmpTempForDRun;
  // 1.001 A is an ampacity; a section with two rows at 0 comes once.
  ASSERT_TRUE(design.SelectNoAmpsExecutions(3, 2));
  // Both rows of execution 2 are at 0 and give one entry. The N02 row is from case 4 and doesn't
  // appear.
  EXPECT_EQ(Rows(design, [&] { return design.GetIdStudy() + u'/' + QString::number(design.GetExecuNo()); }),
            QStringList{"N01/2"});

  ASSERT_TRUE(design.SelectExecutionRows(3, 2, QStringLiteral(" N01 "), 1));
  // Cable 1 comes first although it was inserted second. The row at 300 A belongs to contingency
  // #N01-F2 and is left out.
  EXPECT_EQ(Rows(design, [&] { return QString::number(design.GetAmpacity()); }), (QStringList{"500", "1.001"}));
  // N02 has rows only in case 4, so case 3 finds none.
  EXPECT_FALSE(design.SelectExecutionRows(3, 2, QStringLiteral("N02"), 1));
}

// Seeds cable temperatures whose margins, MAXDTEMP minus CONDTEMP, can be worked out by hand. A
// smaller margin ranks first, and a negative one means the cable is over its limit.
class Rankings : public ResultTables {
 protected:
  void SetUp() override {
    ResultTables::SetUp();
    if (IsSkipped()) return;
    // Section N01/1 of case 7: under C1 a primary cable 10 degrees below its
    // limit and an overheated secondary one; C2 and C3 tie on 3 degrees.
    Seed(
        {"INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, "
         "PHASEID, CONDTEMP, MAXDTEMP, PCTOVER_MAXDTEMP, SECONDARY) VALUES "
         "(7, 2, 'C1', 'N01', 1, 1, 'A', 80, 90, 0, 0), (7, 2, 'C1', 'N01', 1, 2, 'A', 95, 90, 5.5, 1), "
         "(7, 2, 'C2', 'N01', 1, 1, 'A', 87, 90, 1, 0), (7, 2, 'C3', 'N01', 1, 1, 'A', 87, 90, 4, 0), "
         "(7, 2, 'C1', 'N02', 1, 1, 'A', 60, 90, 0, 0), (4, 2, 'C1', 'N01', 1, 1, 'A', 110, 90, 22, 0), "
         "(7, 1, 'C1', 'N01', 1, 1, 'A', 200, 90, 120, 0)"});
  }

  TDBBaseTableSSReportAmpTempForTempRun& temp() { return *engine->SSReportAmpTempForTempRun; }
  // The groups of the result as the reports read them: "case key ranking pmax".
  QStringList Groups(const std::function<QString()>& key) {
    // The ranking is the group's smallest margin and the last number its largest PCTOVER_MAXDTEMP;
    // the two may come from different cables.
    return Rows(temp(), [&] {
      return QStringLiteral("%1 %2 %3 %4")
          .arg(temp().GetCaseId())
          .arg(key())
          .arg(temp().GetRanking())
          .arg(temp().GetPMax());
    });
  }
};

TEST_F(Rankings, GroupsComeByTheirSmallestMarginThenTheirLargestOverheating) {
  // For C1 in case 7 the margins are 90-80=10 and 90-95=-5, so it ranks at -5 with 5.5. C2 and C3
  // both have 3, and C3 goes first because 4 is more than 1. Case 4 forms its own group at
  // 90-110=-20. The row of load type 1 stays out.
  ASSERT_TRUE(temp().RankContingencies(7, 2, QStringLiteral(" N01 "), 1, 1));
  EXPECT_EQ(Groups([&] { return temp().GetContingId(); }),
            (QStringList{"4 C1 -20 22", "7 C1 -5 5.5", "7 C3 3 4", "7 C2 3 1"}));
  // Primary only: C1 ranks by its primary cable.
  ASSERT_TRUE(temp().RankContingencies(7, 2, QStringLiteral("N01"), 1, 3));
  // Without the secondary cable C1 keeps only its margin of 10 and falls from second place to
  // last.
  EXPECT_EQ(Groups([&] { return temp().GetContingId(); }),
            (QStringList{"4 C1 -20 22", "7 C3 3 4", "7 C2 3 1", "7 C1 10 0"}));

  // The last argument is 2 for all cables here and 4 for primary ones, where RankContingencies
  // takes 1 and 3. N02 has 90-60=30 and comes last.
  ASSERT_TRUE(temp().RankSections(7, 2, QStringLiteral(" C1 "), 2));
  EXPECT_EQ(Groups([&] { return temp().GetIdStudy() + u'/' + QString::number(temp().GetExecuNo()); }),
            (QStringList{"4 N01/1 -20 22", "7 N01/1 -5 5.5", "7 N02/1 30 0"}));
  ASSERT_TRUE(temp().RankSections(7, 2, QStringLiteral("C1"), 4));
  // Dropping the secondary cable lifts N01 of case 7 from -5 to 10, which still ranks before N02.
  EXPECT_EQ(Groups([&] { return temp().GetIdStudy() + u'/' + QString::number(temp().GetExecuNo()); }),
            (QStringList{"4 N01/1 -20 22", "7 N01/1 10 0", "7 N02/1 30 0"}));

  // Every case's groups, for the caller to skip the foreign ones.
  ASSERT_TRUE(temp().RankAll(7, 2, 1));
  EXPECT_EQ(Groups([&] { return temp().GetContingId() + u'/' + temp().GetIdStudy(); }),
            (QStringList{"4 C1/N01 -20 22", "7 C1/N01 -5 5.5", "7 C3/N01 3 4", "7 C2/N01 3 1", "7 C1/N02 30 0"}));
  // No row has load type 0, so there is nothing to rank and the answer is false.
  EXPECT_FALSE(temp().RankAll(7, 0, 1));
}

TEST_F(Rankings, SectionRowsCarryTheirMargin) {
  // Rows aren't grouped here: each cable carries its own margin, 10 for cable 1 and -5 for cable
  // 2.
  ASSERT_TRUE(temp().SelectExecutionRows(7, 2, QStringLiteral("C1"), QStringLiteral(" N01 "), 1));
  EXPECT_EQ(Rows(temp(), [&] { return QStringLiteral("%1 %2").arg(temp().GetCabIndex()).arg(temp().GetRanking()); }),
            (QStringList{"1 10", "2 -5"}));
  // The study id is trimmed but the contingency is not, unlike in the ranking queries, so a
  // leading blank finds nothing.
  EXPECT_FALSE(temp().SelectExecutionRows(7, 2, QStringLiteral(" C1"), QStringLiteral("N01"), 1));
}

TEST_F(ResultTables, InputParametersFoundByTrimmedStudyAndExactContingency) {
  // The inserts name no columns, so the values must follow the table's column order; the last two
  // are the parameter text and the engine index.
  Seed(
      {"INSERT INTO TR_INPUT_PARAM VALUES (3, 1, '[BASE-CASE]', 'N01', 1, 1, '2,12.5', 4), "
       "(3, 1, '[BASE-CASE]', 'N01', 1, 6, '2,0,24,1,7', 6)"});
  TDBBaseTableTrInputParam& parameters = *engine->TrInputParam;
  ASSERT_TRUE(parameters.SelectInputParam(3, 1, kBaseCaseTag, QStringLiteral(" N01 "), 1, 1));
  EXPECT_EQ(parameters.GetInputParam(), "2,12.5");
  EXPECT_EQ(parameters.GetEngineParamIndex(), 4);
  // A trailing blank in the contingency is enough to miss the row, while the padded study id above
  // was found.
  EXPECT_FALSE(parameters.SelectInputParam(3, 1, QStringLiteral("[BASE-CASE] "), QStringLiteral("N01"), 1, 1));
  EXPECT_FALSE(parameters.SelectInputParam(3, 1, kBaseCaseTag, QStringLiteral("N01"), 2, 1));

  // Delete prepares nothing: Post runs the last statement again.
  ASSERT_TRUE(parameters.SelectInputParam(3, 1, kBaseCaseTag, QStringLiteral("N01"), 1, 6));
  parameters.Delete();
  EXPECT_TRUE(parameters.Post());
  EXPECT_EQ(Count(QStringLiteral("TR_INPUT_PARAM")), 2);
  // The cleaning's own statement, committed through the object.
  parameters.SetSQL(QStringLiteral("DELETE tr_input_param WHERE CASEID = 3 AND LOADTYPEID = 1 AND TR_OPTION = 6"));
  // Post runs the statement without a preceding Edit or Delete. The count below comes from another
  // session, so it also proves the commit.
  EXPECT_TRUE(parameters.Post());
  EXPECT_EQ(Count(QStringLiteral("TR_INPUT_PARAM")), 1);
}

// Fills the same rows into both databases, removes section N01/1 from the second one, and checks
// that the main database keeps its rows and its open transaction.
TEST_F(ResultTables, MasterCleanUpRemovesOneSectionThereAndCommitsOnlyThatSession) {
  const QStringList tables = {"SS_RPT_AMPTEMP_FOR_AMP", "SS_RPT_AMPTEMP_FOR_TEMP", "SS_RPT_AMP", "SS_STATUS_AMP",
                              "SS_STATUS_TEMP"};
  QStringList seed;
  // Two of the four rows belong to N01/1, under different cases, load types and contingencies. The
  // others differ from it in just the execution or just the study, so a looser condition would
  // remove too many.
  for (const QString& table : tables)
    seed << QStringLiteral(
                "INSERT INTO %1 (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO) VALUES "
                "(3, 2, '[BASE-CASE]', 'N01', 1), (4, 1, '#N01-F2', 'N01', 1), (3, 2, '[BASE-CASE]', 'N01', 2), "
                "(3, 2, '[BASE-CASE]', 'N02', 1)")
                .arg(table);
  Seed(seed);
  RunOn(databases->Synchronise(), seed);
  // The clean-up runs under the program's own login, not the owner's, so it needs only the rights
  // that login has.
  ServerDatabases::LogOn(oracle::SynchronizeOracleDataModule->MainSessionToSynchronizeWith, databases->Synchronise(),
                         ServerLogin::User);
  // A pending change on the main session stays pending.
  ASSERT_TRUE(
      ExecBound(*engine->SSReportStatusTemp, QStringLiteral("DELETE FROM SS_STATUS_TEMP WHERE IDSTUDY = 'N02'"), {}));

  oracle::SynchronizeOracleDataModule->DeleteSectionSteadyStateResults(
      *engine, TParvoSectionInfo(QStringLiteral("N01"), 1, 101, {}));
  for (const QString& table : tables) {
    SCOPED_TRACE(table.toStdString());
    // Both rows of N01/1 must go, whatever their case, load type and contingency; N01/2 and N02/1
    // remain.
    EXPECT_EQ(Count(table, QStringLiteral("IDSTUDY = 'N01' AND EXECUNO = 1"), databases->Synchronise()), 0);
    EXPECT_EQ(Count(table, QStringLiteral("1=1"), databases->Synchronise()), 2);
    // For SS_STATUS_TEMP this would be 3 if the clean-up had also committed the main session's
    // pending delete of N02.
    EXPECT_EQ(Count(table), 4);
  }
  // Gives up the pending delete. Its row lock would make another session's DELETE on
  // SS_STATUS_TEMP wait.
  oracle::OracleDataModule->MainSession.Rollback();
}

}  // namespace
}  // namespace velcor::network
