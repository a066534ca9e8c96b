// Section reports over the seeded server database: the transient report
// texts against golden files, and the report preparation's client solve.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QVariantList>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/text_files.h"
#include "velcor/core/units.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_preparation.h"
#include "velcor/network/section_report_text.h"
#include "velcor/network/section_status.h"
#include "velcor/network/tests/result_tables_fixture.h"
#include "velcor/oracle/network_page_status.h"

namespace velcor::network {
namespace {

constexpr int kResultTime = 1700000000;

class SectionReports : public ResultTables {
 protected:
  void SetUp() override {
    ResultTables::SetUp();
    if (!engine) return;
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    root = QString::fromStdString(folder.Path().string()) + QStringLiteral("/");
    for (const char* sub : {"amp", "temp", "tr", "solve"}) QDir(root).mkpath(QString::fromLatin1(sub));
    folders = {root + QStringLiteral("amp/"), root + QStringLiteral("temp/"), root + QStringLiteral("tr/")};
    core::SetMetricUnits(true);
    for (int kind : {1, 2, 3, 5, 15}) record.SetReportState(kind, kResultTime);
  }

  TSectionReportRequest Request(int kind, const QString& file) {
    return {section, record, kind, kBaseCaseTag, file, 7, 1};
  }

  // The file as written, split at CR LF.
  static QStringList WrittenLines(const QString& name) {
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
  }
  // A golden file with its creation time and file name filled in.
  static QStringList Golden(const QString& name, const QString& file) {
    QFile golden(QStringLiteral(VELCOR_NETWORK_GOLDEN "/") + name);
    EXPECT_TRUE(golden.open(QIODevice::ReadOnly)) << name.toStdString();
    const QDateTime created = core::ServerTimeToDateTime(kResultTime);
    QString text = QString::fromLatin1(golden.readAll());
    text.replace(QStringLiteral("<created>"),
                 core::DateToStr(created.date()) + u' ' + created.time().toString(QStringLiteral("hh:mm:ss")));
    text.replace(QStringLiteral("<file>"), file);
    QStringList lines = text.split(u'\n');
    lines.removeLast();
    return lines;
  }

  velcor::testing::TempFolder folder;
  QString root;
  TReportFolders folders;
  TParvoSectionInfo section{QStringLiteral("N02"), 1, 103, QStringLiteral("Main St 12")};
  TParvoStatusSectionInfo record{103, 1, QStringLiteral("N02"), QStringLiteral("1"), kBaseCaseTag, 2};
};

const QString kOption6Rows =
    "INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, MAXTIME, "
    "MAXTEMP, MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
    "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 'A', 10.5, 101.06, 90, 12.34, 0), "
    "(7, 1, '[BASE-CASE]', 'N02', 1, 2, 'B', 11, 85, 90, -5.5, 0), "
    "(7, 1, '[BASE-CASE]', 'N02', 1, 3, 'C', 12, 101.04, 90, 12.31, 0), "
    "(7, 0, '[BASE-CASE]', 'N02', 1, 4, 'C', 12, 150, 90, 60, 0)";

TEST_F(SectionReports, OptionSixMarksEqualMaximaAndFillsExposureByCable) {
  Seed({kOption6Rows,
        "INSERT INTO TR_RPT_EXPOSURE_TOT (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "EMERGENCY_TEMP, EXPOSURE_TIME, SECONDARY) VALUES "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 3, 'C', 90, 4.2, 0), (7, 1, '[BASE-CASE]', 'N02', 1, 1, 'A', 90, 2, 0)",
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '2,0,24,0.5', 0)"});
  const QString file = folders.Transient + QStringLiteral("TR_OPT6_7_2_N02_1_LC_M.TAB");
  ASSERT_TRUE(WriteSectionReportText(*engine, Request(15, file)));
  EXPECT_EQ(WrittenLines(file), Golden(QStringLiteral("option6-report.tab"), file));
}

TEST_F(SectionReports, OptionSixWithoutInputParametersGoesStraightToTheTable) {
  Seed({kOption6Rows});
  const QStringList lines = SectionReportTextLines(*engine, Request(16, QStringLiteral("f")));
  const qsizetype title = lines.indexOf(QStringLiteral("    Main St 12 - [BASE-CASE]"));
  ASSERT_GT(title, 0);
  EXPECT_EQ(lines.at(title + 1), "");
  EXPECT_EQ(lines.at(title + 2), "");
  EXPECT_TRUE(lines.at(title + 3).startsWith("      CABLE            MAXIMUM"));
  // No exposure rows at all: every cable shows 0.0.
  EXPECT_TRUE(lines.at(title + 7).endsWith(" 0.0")) << lines.at(title + 7).toStdString();
  EXPECT_TRUE(lines.at(title + 9).endsWith(" 0.0"));
}

TEST_F(SectionReports, OptionOneRunsPerCircuitThenTheSummary) {
  Seed({"INSERT INTO TR_RPT_AMP_GIVEN_TIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, SEGMENTNO, "
        "CIRCUITNO, CABINDEX, PHASEID, MAXETEMP, ATTAINEDTEMP, MAXFACT, AMPACITY, ERRMSG) VALUES "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 1, 1, 'A', 105, 104.96, 1.234, 812.44, ''), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 1, 2, 'B', 105, 0, 0, 0, ' No solution found! '), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 2, 3, 'C', 105, 99, 1, 700, ''), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 2, 2, 1, 'A', 110, 109.5, 0.98, 1205.06, '')",
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 1, '1,12.5', 3)",
        "INSERT INTO ENGINE_PARAM VALUES (3, 2, 0.25, 40)"});
  const QString file = folders.Transient + QStringLiteral("TR_OPT1_7_2_N02_1_LC_M.TAB");
  ASSERT_TRUE(WriteSectionReportText(*engine, Request(5, file)));
  EXPECT_EQ(WrittenLines(file), Golden(QStringLiteral("option1-report.tab"), file));
  RunOn(databases->Main(), {"DELETE FROM ENGINE_PARAM"});
}

TEST_F(SectionReports, OtherKindsWriteNothingAndAnUnwritableFileThrows) {
  EXPECT_FALSE(WriteSectionReportText(*engine, Request(2, folders.Transient + "x.tab")));
  EXPECT_FALSE(QFile::exists(folders.Transient + "x.tab"));
  EXPECT_THROW(WriteSectionReportText(*engine, Request(15, root + "missing/x.tab")), core::FileIoError);
}

// A client solver that writes the steady-state file, or nothing.
class FakeSolver : public TReportClientSolver {
 public:
  FakeSolver(QString folder, bool writes) : folder_(std::move(folder)), writes_(writes) {}
  void Solve(const TReportClientSolve& solve) override {
    solves.push_back(solve);
    if (!writes_) return;
    QFile file(folder_ + QStringLiteral("sstate.tab"));  // any letter case is found
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("report\r\n");
  }
  std::vector<TReportClientSolve> solves;

 private:
  QString folder_;
  bool writes_;
};

class ReportPreparation : public SectionReports {
 protected:
  void SetUp() override {
    SectionReports::SetUp();
    if (!engine) return;
    state.CaseId() = 7;
    state.ModeOfAnalysis = 1;
    recordInState = new TParvoStatusSectionInfo(103, 1, QStringLiteral("N02"), QStringLiteral("1"), kBaseCaseTag, 2);
    recordInState->ResultFileKey = QStringLiteral("2_N02_1");
    state.SectionStatuses.Add(recordInState);
    section.SetReportState(2, 1);
    section.SetReportState(3, 1);
  }
  TNetworkPageServer Server() {
    return {*engine, *NetworkListsService(), oracle::EngineStatusRowLocator(*engine), QStringLiteral("tester"),
            folders};
  }
  TNetworkPageState state;
  TParvoStatusSectionInfo* recordInState = nullptr;
  platform::ui::MessageAnswerer messages;
};

TEST_F(ReportPreparation, ClientSolveCopiesTheSteadyStateFileAndReadiesTheReport) {
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), true);
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/")};
  ASSERT_TRUE(PrepareSectionReport(preparation, section, 2, false, kBaseCaseTag));
  ASSERT_EQ(solver.solves.size(), 1u);
  EXPECT_EQ(solver.solves[0].BatchText, "2,preparing report");
  EXPECT_EQ(solver.solves[0].RunType, 3);
  EXPECT_EQ(solver.solves[0].Initiation, 0);
  EXPECT_EQ(solver.solves[0].Values, QStringList{"CONTINGENCY"});
  EXPECT_EQ(solver.solves[0].ContingencyId, 2);
  EXPECT_EQ(solver.solves[0].Caption, "Main St 12 - [BASE-CASE]");
  EXPECT_TRUE(QFile::exists(folders.TemperatureRun + "SS_TEMP_7_2_N02_1M.TAB"));
  EXPECT_EQ(section.GetTemperatureRunReportState(), 2);

  // The initiation run, in ranking mode: the state is left as it was.
  ASSERT_TRUE(PrepareSectionReport(preparation, section, 3, true, kBaseCaseTag));
  EXPECT_EQ(solver.solves[1].BatchText, "3,preparing report");
  EXPECT_EQ(solver.solves[1].RunType, 3);
  EXPECT_EQ(solver.solves[1].Initiation, 99);
  EXPECT_EQ(section.GetInitiationRunReportState(), 1);
}

TEST_F(ReportPreparation, ASolveThatLeavesNoFileKeepsTheReportToPrepare) {
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), false);
  // A stale file of an earlier solve must not become the report.
  QFile stale(root + QStringLiteral("solve/SSTATE.TAB"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/")};
  EXPECT_TRUE(PrepareSectionReport(preparation, section, 2, false, kBaseCaseTag));
  EXPECT_FALSE(QFile::exists(folders.TemperatureRun + "SS_TEMP_7_2_N02_1M.TAB"));
  EXPECT_EQ(section.GetTemperatureRunReportState(), 1);
}

TEST_F(ReportPreparation, DesignRunWithoutPercentTemperaturesIsRefused) {
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), true);
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/")};
  section.SetReportState(1, 1);
  EXPECT_FALSE(PrepareSectionReport(preparation, section, 1, false, kBaseCaseTag));
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Cannot prepare the report! Missing input data.");
  EXPECT_TRUE(solver.solves.empty());
  EXPECT_EQ(section.GetDesignRunReportState(), 1);

  // No status record for the contingency: no file, the state untouched.
  EXPECT_TRUE(PrepareSectionReport(preparation, section, 2, false, QStringLiteral("#N02-F1")));
  EXPECT_TRUE(solver.solves.empty());
}

TEST(ReportKindLists, EveryElementIsLookedAt) {
  const QVariantList only16{16};
  EXPECT_FALSE(ListHasDesignRun(only16) || ListHasTemperatureRun(only16) || ListHasInitiationRun(only16) ||
               ListHasOption6(only16));
  EXPECT_FALSE(ListHasDesignRun({}));
  const QVariantList all{16, 3, 15, 2, 1};
  EXPECT_TRUE(ListHasDesignRun(all) && ListHasTemperatureRun(all) && ListHasInitiationRun(all) &&
              ListHasOption6(all));
}

TEST(SectionWindowCaptions, BaseCaseAndContingency) {
  EXPECT_EQ(SectionWindowCaption(QStringLiteral(" Main "), QStringLiteral("[BASE-CASE]")), "Main - [BASE-CASE]");
  EXPECT_EQ(SectionWindowCaption(QStringLiteral("Main"), QStringLiteral("#N02-F1")), "Main - Contingency: #N02-F1");
}

}  // namespace
}  // namespace velcor::network
