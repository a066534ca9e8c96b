// The transient option-6 result tables on the seeded server database: the
// section rows, the temperature and exposure rankings, archiving and
// emptying.
#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>
#include <functional>
#include <vector>

#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/tests/result_tables_fixture.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

class OptionSixResults : public ResultTables {
 protected:
  TDBBaseTableTrReportOpt6Max& max() { return *engine->TrReportOpt6Max; }
  TDBBaseTableEmergencyTotalTimeReportForOpt6& total() { return *engine->EmergencyTotalTimeReportForOpt6; }
};

TEST_F(OptionSixResults, SectionRowsComeOnePerCableInCableOrder) {
  // The section N01/1 under case 7, load type 1, contingency C1, written out
  // of cable order, beside rows of another case, load type and contingency.
  Seed({"INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, MAXTIME, "
        "MAXTEMP, MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
        "(7, 1, 'C1', 'N01', 1, 3, 'C', 12, 95.5, 90, 6.1, 1), (7, 1, 'C1', 'N01', 1, 1, 'A', 10, 80.25, 90, 0, 0), "
        "(7, 1, 'C1', 'N01', 1, 2, 'B', 11, 85, 90, 0, 0), (8, 1, 'C1', 'N01', 1, 4, 'A', 1, 1, 1, 1, 0), "
        "(7, 0, 'C1', 'N01', 1, 5, 'A', 1, 1, 1, 1, 0), (7, 1, 'C2', 'N01', 1, 6, 'A', 1, 1, 1, 1, 0)",
        "INSERT INTO TR_RPT_EXPOSURE_TOT (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "EMERGENCY_TEMP, EXPOSURE_TIME, SECONDARY) VALUES "
        "(7, 1, 'C1', 'N01', 1, 4, 'A', -3.2, 0.5, 0), (7, 1, 'C1', 'N01', 1, 2, 'B', 89.94, 2, 0), "
        "(7, 1, 'C1', 'N01', 1, 1, 'A', 89.96, 1.25, 0), (7, 1, 'C1', 'N01', 1, 3, 'C', 104.96, 3, 1), "
        "(7, 1, 'C1', 'N01', 2, 1, 'A', 90, 9, 0)"});

  // Ids as the lists hold them, padded.
  ASSERT_TRUE(max().SelectExecutionRows(7, 1, QStringLiteral(" N01 "), 1, QStringLiteral(" C1 ")));
  EXPECT_EQ(Rows(max(),
                 [&] {
                   return QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(max().GetCabIndex())
                       .arg(max().GetPhaseId())
                       .arg(max().GetMaxTemp())
                       .arg(max().GetMaxTime())
                       .arg(max().GetMaxETemp())
                       .arg(max().GetPctOverMaxETemp());
                 }),
            (QStringList{"1 A 80.25 10 90 0", "2 B 85 11 90 0", "3 C 95.5 12 90 6.1"}));
  EXPECT_FALSE(max().SelectExecutionRows(7, 1, QStringLiteral("N01"), 2, QStringLiteral("C1")));

  // The emergency temperature as the reports show it: one decimal, then cut.
  ASSERT_TRUE(total().SelectExecutionRows(7, 1, QStringLiteral(" N01"), 1, QStringLiteral("C1 ")));
  EXPECT_EQ(Rows(total(),
                 [&] {
                   return QStringLiteral("%1 %2 %3")
                       .arg(total().GetCabIndex())
                       .arg(total().GetEmergencyTempText())
                       .arg(total().GetExposureTime());
                 }),
            (QStringList{"1 90 1.25", "2 89 2", "3 105 3", "4 -3 0.5"}));
  EXPECT_FALSE(total().SelectExecutionRows(9, 1, QStringLiteral("N01"), 1, QStringLiteral("C1")));
  // Ids are values, never statement text.
  EXPECT_FALSE(max().SelectExecutionRows(7, 1, QStringLiteral("N01"), 1, QStringLiteral("X' OR CONTINGID<>'X")));
}

class OptionSixRankings : public OptionSixResults {
 protected:
  void SetUp() override {
    OptionSixResults::SetUp();
    if (IsSkipped()) return;
    // Section N01/1 of case 7: under C1 a primary cable 10 degrees below its
    // emergency temperature and an overheated secondary one; C2 and C3 tie
    // on 3 degrees. A foreign case overheats most; load type 0 is not asked.
    Seed({"INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, MAXTEMP, "
          "MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
          "(7, 1, 'C1', 'N01', 1, 1, 80, 90, 0, 0), (7, 1, 'C1', 'N01', 1, 2, 95, 90, 5.5, 1), "
          "(7, 1, 'C2', 'N01', 1, 1, 87, 90, 1, 0), (7, 1, 'C3', 'N01', 1, 1, 87, 90, 4, 0), "
          "(7, 1, 'C1', 'N02', 1, 1, 60, 90, 0, 0), (4, 1, 'C1', 'N01', 1, 1, 110, 90, 22, 0), "
          "(7, 0, 'C1', 'N01', 1, 1, 200, 90, 120, 0)",
          // Under C1 each cable has two emergency temperatures; the secondary
          // cable is exposed longest at both.
          "INSERT INTO TR_RPT_EXPOSURE_TOT (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, "
          "EMERGENCY_TEMP, EXPOSURE_TIME, SECONDARY) VALUES "
          "(7, 1, 'C1', 'N01', 1, 1, 90, 2, 0), (7, 1, 'C1', 'N01', 1, 1, 105, 0.5, 0), "
          "(7, 1, 'C1', 'N01', 1, 2, 90, 6, 1), (7, 1, 'C1', 'N01', 1, 2, 105, 1.5, 1), "
          "(7, 1, 'C2', 'N01', 1, 1, 90, 3, 0), (7, 1, 'C1', 'N02', 1, 1, 90, 4, 0), "
          "(7, 0, 'C1', 'N01', 1, 1, 90, 50, 0)"});
  }

  // The groups as the reports read them: "case key ranking [pmax]".
  QStringList MaxGroups(const std::function<QString()>& key) {
    return Rows(max(), [&] {
      return QStringLiteral("%1 %2 %3 %4").arg(max().GetCaseId()).arg(key()).arg(max().GetRanking()).arg(max().GetPMax());
    });
  }
  QStringList ExposureGroups(const std::function<QString()>& key) {
    return Rows(total(), [&] {
      return QStringLiteral("%1 %2 %3 %4")
          .arg(total().GetCaseId())
          .arg(key())
          .arg(total().GetEmergencyTempText())
          .arg(total().GetRanking());
    });
  }
  QString Section(TDBBaseTableResultKey& table) {
    return table.GetIdStudy() + u'/' + QString::number(table.GetExecuNo());
  }
};

TEST_F(OptionSixRankings, TemperatureGroupsComeBySmallestMarginThenLargestOverheating) {
  ASSERT_TRUE(max().RankContingencies(7, 1, QStringLiteral(" N01 "), 1, 1));
  EXPECT_EQ(MaxGroups([&] { return max().GetContingId(); }),
            (QStringList{"4 C1 -20 22", "7 C1 -5 5.5", "7 C3 3 4", "7 C2 3 1"}));
  // Primary only: C1 ranks by its primary cable.
  ASSERT_TRUE(max().RankContingencies(7, 1, QStringLiteral("N01"), 1, 3));
  EXPECT_EQ(MaxGroups([&] { return max().GetContingId(); }),
            (QStringList{"4 C1 -20 22", "7 C3 3 4", "7 C2 3 1", "7 C1 10 0"}));

  ASSERT_TRUE(max().RankSections(7, 1, QStringLiteral(" C1 "), 2));
  EXPECT_EQ(MaxGroups([&] { return Section(max()); }), (QStringList{"4 N01/1 -20 22", "7 N01/1 -5 5.5", "7 N02/1 30 0"}));
  ASSERT_TRUE(max().RankSections(7, 1, QStringLiteral("C1"), 4));
  EXPECT_EQ(MaxGroups([&] { return Section(max()); }), (QStringList{"4 N01/1 -20 22", "7 N01/1 10 0", "7 N02/1 30 0"}));

  ASSERT_TRUE(max().RankAll(7, 1, 1));
  EXPECT_EQ(MaxGroups([&] { return max().GetContingId() + u'/' + Section(max()); }),
            (QStringList{"4 C1/N01/1 -20 22", "7 C1/N01/1 -5 5.5", "7 C3/N01/1 3 4", "7 C2/N01/1 3 1",
                         "7 C1/N02/1 30 0"}));
  EXPECT_FALSE(max().RankAll(7, 2, 1));
}

TEST_F(OptionSixRankings, ExposureGroupsComeOncePerEmergencyTemperatureLongestFirst) {
  // Modes 1 and 5 take every cable, any other mode the primary ones only.
  const QStringList all = {"7 C1 90 6", "7 C2 90 3", "7 C1 105 1.5"};
  const QStringList primary = {"7 C2 90 3", "7 C1 90 2", "7 C1 105 0.5"};
  const std::vector<std::pair<int, QStringList>> modes = {{1, all}, {5, all}, {6, primary}, {2, primary}};
  for (const auto& [mode, groups] : modes) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(total().RankContingencies(7, 1, QStringLiteral(" N01 "), 1, mode));
    EXPECT_EQ(ExposureGroups([&] { return total().GetContingId(); }), groups);
  }

  ASSERT_TRUE(total().RankSections(7, 1, QStringLiteral(" C1 "), 5));
  EXPECT_EQ(ExposureGroups([&] { return Section(total()); }),
            (QStringList{"7 N01/1 90 6", "7 N02/1 90 4", "7 N01/1 105 1.5"}));
  ASSERT_TRUE(total().RankAll(7, 1, 6));
  EXPECT_EQ(ExposureGroups([&] { return total().GetContingId() + u'/' + Section(total()); }),
            (QStringList{"7 C1/N02/1 90 4", "7 C2/N01/1 90 3", "7 C1/N01/1 90 2", "7 C1/N01/1 105 0.5"}));
  EXPECT_FALSE(total().RankAll(7, 2, 5));
  EXPECT_FALSE(total().RankSections(7, 1, QStringLiteral("X' OR CONTINGID<>'X"), 5));
}

TEST_F(OptionSixResults, OnlyTheMaximumTableArchivesAndDeleteEmptiesEachTable) {
  // Archiving and the full delete are the objects' own statements, which no
  // window sends and the server lets no program login run: its owner runs them.
  ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::Owner);
  const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
  SetArchiveClock([now] { return now; });
  // Offset 0: the wall-clock seconds since 1970.
  const QString archived =
      QStringLiteral("CASEID = %1").arg(-QDateTime(now.date(), now.time(), QTimeZone::utc()).toSecsSinceEpoch());
  const QString rows = QStringLiteral(
      "(CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX) VALUES "
      "(5, 1, '[BASE-CASE]', 'N01', 1, 1), (5, 1, '[BASE-CASE]', 'N01', 1, 2), (5, 0, 'C1', 'N02', 1, 1), "
      "(6, 1, '[BASE-CASE]', 'N01', 1, 1)");
  struct Case {
    const char* table;
    tables::TDBBaseTable* object;
    std::function<void(int)> setCase;
    int archivedRows;
  };
  const std::vector<Case> cases = {
      {"TR_RPT_MAXTIMETEMP", engine->TrReportOpt6Max, [this](int c) { engine->TrReportOpt6Max->SetCaseId(c); }, 3},
      {"TR_RPT_EXPOSURE_TOT", engine->EmergencyTotalTimeReportForOpt6,
       [this](int c) { engine->EmergencyTotalTimeReportForOpt6->SetCaseId(c); }, 0},
      {"TR_RPT_EXPOSURE_INT", engine->EmergencyIntervalTimeReportForOpt6,
       [this](int c) { engine->EmergencyIntervalTimeReportForOpt6->SetCaseId(c); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const QString table = QString::fromLatin1(c.table);
    Seed({QStringLiteral("INSERT INTO %1 %2").arg(table, rows)});

    // The exposure tables' Edit prepares nothing: their Post has nothing to run.
    const bool archives = c.archivedRows > 0;
    c.object->Edit();
    c.setCase(5);
    EXPECT_EQ(c.object->Post(), archives);
    EXPECT_EQ(Count(table, archived), c.archivedRows);
    EXPECT_EQ(Count(table, QStringLiteral("CASEID = 5")), 3 - c.archivedRows);
    EXPECT_EQ(Count(table, QStringLiteral("CASEID = 6")), 1);
    // A case without rows: nothing moves, and an archiving Post still succeeds.
    c.object->Edit();
    c.setCase(9);
    EXPECT_EQ(c.object->Post(), archives);
    EXPECT_EQ(Count(table), 4);

    c.object->Delete();
    EXPECT_TRUE(c.object->Post());
    EXPECT_EQ(Count(table), 0);
  }
}

}  // namespace
}  // namespace velcor::network
