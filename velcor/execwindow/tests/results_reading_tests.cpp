// Reading a run's files back into the window: the console test, the coloured
// log of every status, the reports and the transient warning pairs.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/no_engine_solve_neighbours.h"
#include "velcor/execwindow/tests/ranked_day_controls.h"
#include "velcor/execwindow/tests/trefoil_result_window.h"
#include "velcor/execwindow/result_views.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using platform::ui::StringTable;
using Colour = TExecutionForm::LogColour;
constexpr int kAlarm = TExecutionForm::LogBold | TExecutionForm::LogItalic;

const std::string kBanner = "CALCULATION IN PROGRESS - PLEASE WAIT...";

std::string ConsoleLines(int count, const std::string& last) {
  std::string text;
  for (int n = 1; n < count; ++n) text += "line " + std::to_string(n) + "\r\n";
  return text + last + "\r\n";
}
const std::string kRanConsole = ConsoleLines(10, kBanner);

// A window with three cables (deck records 1 to 3) and a work folder of its own.
class ResultsReading : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetProgramFolder(QString::fromStdString(work.Path().string() + "/"));
    form = testing::OpenTrefoilResultWindow();
    form->PositionOffsetList = {"0", QString::number(kCableFieldCount), QString::number(2 * kCableFieldCount)};
    form->PositionXList = {"0.0", "0.3", "0.6"};
    form->PositionYList = {"1.0", "1.0", "1.0"};
    work.Write("KestWrt.err", kRanConsole);
    work.Write("SSTATE.tab", "header\r\nAMPACITY   \r\n");
    work.Write("XMLREPORT_KEST.TXT", "<KEST/>\r\n");
    WriteAmpacities("90.0", "90.0", "90.0");
  }
  void TearDown() override { core::SetProgramFolder(previous); }

  void WriteAmpacities(const char* a, const char* b, const char* c) {
    work.Write("Report1.dat", std::string("1, 500.0, ") + a + "\r\n2, 500.0, " + b + "\r\n3, 500.0, " + c + "\r\n");
  }
  bool HasResults(int cable = 0) const {
    return form->GeneralData.at(general::CableTable.index)
        .toList()
        .at(cable * kCableFieldCount + cable::Results.index)
        .toList()
        .size() == 19;
  }
  QStringList Log() const { return form->CalculationLogTexts(); }
  // The entry of the log that holds `text`, or nullptr.
  const TExecutionForm::CalculationLogLine* Line(const QString& text) const {
    for (const auto& line : form->CalculationLog)
      if (line.text == text) return &line;
    return nullptr;
  }

  QString previous = core::ProgramFolder();
  velcor::testing::TempFolder work;
  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  testing::NoEngineSolveNeighbours solve;
  execution::testing::TestProgramState program;
  execution::testing::WiredDeckNeighbours wired{nullptr, program};
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(ResultsReading, AConsoleFileOtherThanTenLinesFailsTheRunAndShowsItsTail) {
  struct Case {
    std::string console;
    QStringList log;
  };
  const Case cases[] = {
      {ConsoleLines(10, kBanner) + "Run-time error\r\n", {QString::fromStdString(kBanner), "Run-time error", "", StringTable::Text(1249)}},
      {ConsoleLines(9, "line 9"), {"", "", StringTable::Text(1249)}},
      {ConsoleLines(10, "This program cannot be run in DOS mode."),
       {"This program cannot be run in DOS mode.", "",
        "Try to solve again please. An alternative path will be used to start the calculation."}},
  };
  for (const Case& c : cases) {
    form->CalculationLog.clear();
    work.Write("KestWrt.err", c.console);
    work.Write("SState.wrn", "0\r\n");
    form->ReadCalculationResults(0);
    EXPECT_EQ(Log(), c.log) << c.console;
    EXPECT_EQ(form->CalculationLog.first().colour, Colour::Red);
    EXPECT_EQ(form->CalculationLog.first().style, kAlarm);
    EXPECT_FALSE(form->SB_Kest->isEnabled());
    EXPECT_FALSE(HasResults());
  }
  EXPECT_TRUE(std::filesystem::exists(work / "USE_CMD.OK"));
}

// A transient run whose engine stopped: its console ends with the red progress
// line and the engine's stop, which read as a run still going; the code of
// "Trans.wrn" says that it failed.
TEST_F(ResultsReading, AFailedTransientRunShowsItsCode) {
  form->RunTransientOption = 1;
  work.Write("KestWrt.err", kRanConsole);
  work.Write("SState.wrn", "0\r\n");
  work.Write("LornWrt.err", ConsoleLines(10, "CALCULATION IN PROGRESS - PLEASE WAIT...") +
                                "Run-time error: end of file during read, unit 4, file BASEF.DAT\r\n");
  work.Write("Trans.wrn", "20008\r\n    4\r\n");
  form->ReadCalculationResults(0);
  EXPECT_EQ(Log(), (QStringList{"CALCULATION IN PROGRESS - PLEASE WAIT...",
                                "Run-time error: end of file during read, unit 4, file BASEF.DAT", "",
                                "    -->" + StringTable::Format(20008, 4), ""}));
  EXPECT_FALSE(HasResults());
}

// A fatal code that names what failed on the line after it: the line was
// taken for the status (a code of 0, no text); the code's text and the line show.
TEST_F(ResultsReading, AFatalTransientCodeShowsItsTextAndWhatItNames) {
  form->RunTransientOption = 6;
  work.Write("KestWrt.err", kRanConsole);
  work.Write("LornWrt.err", kRanConsole);
  work.Write("SState.wrn", "0\r\n");
  const std::string named = " THE TRANSIENT XML REPORT WOULD HOLD 12587 MB, MORE THAN 2000 MB: TOO MANY LOAD STEPS, "
                            "TIME STEPS OR CABLES TO LIST";
  work.Write("Trans.wrn", "25003,  1\r\n20112\r\n" + named + "\r\n");
  form->ReadCalculationResults(0);
  const QStringList log = Log();
  const int at = static_cast<int>(log.indexOf("    -->" + StringTable::Text(20112)));
  ASSERT_GE(at, 0) << log.join('|').toStdString();
  EXPECT_EQ(log.value(at + 1), "       " + QString::fromStdString(named).trimmed());
  EXPECT_FALSE(form->SB_Lorn->isEnabled());
}

TEST_F(ResultsReading, ARunFolderOfItsOwnIsReadInPlaceOfTheDeckFolder) {
  velcor::testing::TempFolder own;
  for (const char* file : {"KestWrt.err", "SSTATE.tab", "XMLREPORT_KEST.TXT", "Report1.dat"})
    own.Write(file, work.Read(file));
  own.Write("SState.wrn", "0\r\n");
  // The deck folder holds a failed run, which must not be read.
  work.Write("KestWrt.err", ConsoleLines(9, "line 9"));
  form->OwnRunFolder = QString::fromStdString(own.Path().string()) + QLatin1Char('/');
  form->ReadCalculationResults(0);
  EXPECT_TRUE(HasResults()) << Log().join('|').toStdString();
  EXPECT_FALSE(Log().contains(StringTable::Text(1249)));
}

// A quality-assurance run of a transient kind gives the extract of its own
// run folder; without one, the one empty slot of a run without results.
TEST_F(ResultsReading, TheQaResultsOfATransientRunAreTheExtractOfItsRunFolder) {
  velcor::testing::TempFolder own;
  own.Write("transpr.dat", "1,1,1.05,850,90.5\r\n2,2,*,0.0,0.0\r\n");
  work.Write("transpr.dat", "1,1,2.0,10,10\r\n");
  form->OwnRunFolder = QString::fromStdString(own.Path().string()) + QLatin1Char('/');
  struct Case {
    int kind;
    QVariantList results;
  };
  const Case cases[] = {
      {5, {QVariantList{1.05, 850.0, 90.5}, QVariantList{9999.0, 0.0, 0.0}}},
      {15, {QVariantList{1.05, 850.0}, QVariantList{0.0, 0.0}}},
  };
  for (const Case& c : cases) {
    form->NetworkAnalysisKind = c.kind;
    QVariantList results;
    form->Record().CollectQaResults(results);
    ASSERT_EQ(results.size(), c.results.size()) << c.kind;
    for (int row = 0; row < results.size(); ++row)
      EXPECT_EQ(results.at(row).toList(), c.results.at(row).toList()) << c.kind << " row " << row;
  }
  std::filesystem::remove(own / "transpr.dat");
  QVariantList none;
  form->Record().CollectQaResults(none);
  EXPECT_EQ(none, QVariantList{QVariant()});
}

TEST_F(ResultsReading, AWarningShowsTheReportAndTheResultsWithTheWarningInRedItalic) {
  work.Write("sstate.wrn", "26013\r\n");  // found whatever its letter case
  form->ReadCalculationResults(0);
  const QStringList log = Log();
  const int solved = static_cast<int>(log.indexOf(StringTable::Text(1178)));
  ASSERT_GE(solved, 0) << log.join('|').toStdString();
  EXPECT_EQ(form->CalculationLog.at(solved).colour, Colour::Black);
  const auto& warning = form->CalculationLog.at(solved + 1);
  EXPECT_EQ(warning.text, "    -->WARNING! G-FACTOR T1/DC LIMITED TO 2.4");
  EXPECT_EQ(warning.colour, Colour::Red);
  EXPECT_EQ(warning.style, TExecutionForm::LogItalic);
  EXPECT_TRUE(form->MemoSState.at(0).startsWith("     Report created on "));
  EXPECT_EQ(form->MemoSState.mid(1), QStringList({"", "AMPACITY"}));
  EXPECT_TRUE(HasResults());
  EXPECT_TRUE(form->SB_Kest->isEnabled());
  EXPECT_TRUE(form->ShowResults);
  EXPECT_TRUE(form->ExcelReportButton->isEnabled());
  EXPECT_EQ(form->XMLSteadyStateReportListBox, QStringList({"<KEST/>"}));
}

TEST_F(ResultsReading, ARankedDayNamesItsDayInTheSteadyStateReport) {
  work.Write("SState.wrn", "0\r\n");
  work.Write("SSTATE.tab", "header\r\nL1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\n");
  testing::RankedDayControls controls;
  HistoricalLoadControlsService().Wire(&controls);
  neighbours.pexalSystem = true;
  form->RankingValues = controls.hint.split('|');
  form->ReadCalculationResults(0);
  HistoricalLoadControlsService().Wire(nullptr);
  ASSERT_GE(form->MemoSState.size(), 9);
  EXPECT_EQ(form->MemoSState.mid(4, 5),
            QStringList({"L3", "L4", "     Results correspond from day 01/05/2000 based on your Historical Load Data.", "",
                         "L5"}));
}

TEST_F(ResultsReading, ErrorsAndFailedStagesReadNoResults) {
  work.Write("SState.wrn", "26008\r\n12\r\n7\r\n");
  form->ReadCalculationResults(0);
  const auto* error = Line("ERROR! PROBLEM IDENTIFYING ELEMENT 12  7");
  ASSERT_NE(error, nullptr) << Log().join('|').toStdString();
  EXPECT_EQ(error->style, kAlarm);
  EXPECT_FALSE(HasResults());
  EXPECT_FALSE(form->SB_Kest->isEnabled());

  form->CalculationLog.clear();
  form->MemoSState = {"old report"};
  work.Write("SState.wrn", "5\r\n");
  form->ReadCalculationResults(0);
  EXPECT_EQ(Log(), QStringList({"", " " + StringTable::Format(1423, "5"), "",
                                " " + StringTable::Format(1424, form->WorkFolder() + "q7rova.err"), ""}));
  EXPECT_TRUE(form->MemoSState.isEmpty());
  EXPECT_FALSE(HasResults());
}

TEST_F(ResultsReading, ANonConvergedRunShowsItsLastIterationOnlyWhenThereIsOne) {
  work.Write("SState.wrn", "26031\r\n");
  work.Write("Report1.dat", "");
  form->ReadCalculationResults(0);
  EXPECT_NE(Line("        analysis."), nullptr) << Log().join('|').toStdString();
  EXPECT_EQ(Line("        analysis.")->style, TExecutionForm::LogBold);
  EXPECT_FALSE(HasResults());

  form->CalculationLog.clear();
  WriteAmpacities("90.0", "90.0", "90.0");
  form->ReadCalculationResults(0);
  EXPECT_NE(Line("        analysis. Last iteration results are displayed."), nullptr) << Log().join('|').toStdString();
  EXPECT_EQ(Line("        analysis."), nullptr);
  EXPECT_TRUE(HasResults());
}

TEST_F(ResultsReading, ACableTwoDegreesOverItsLimitMeansTheRunDidNotConverge) {
  struct Case {
    const char* temperature;
    double reference;
    bool warned;
  };
  for (const Case& c : {Case{"92.0", 1.0, true}, Case{"91.9", 1.0, false}, Case{"99.0", 9.0, false}}) {
    form->CalculationLog.clear();
    QVariantList table = form->GeneralData.at(general::CableTable.index).toList();
    table[kCableFieldCount + cable::RefFrac.index] = c.reference;
    form->GeneralData[general::CableTable] = table;
    work.Write("SState.wrn", "0\r\n");
    WriteAmpacities("90.0", c.temperature, "90.0");
    form->ReadCalculationResults(0);
    EXPECT_EQ(Line("        analysis. Last iteration results are displayed.") != nullptr, c.warned) << c.temperature;
  }
}

TEST_F(ResultsReading, TransientWarningPairsNameTheCableOfTheirDeckRecord) {
  form->RunTransientOption = 1;
  work.Write("LornWrt.err", kRanConsole);
  work.Write("SState.wrn", "0\r\n");
  work.Write("TRANS.tab", "TRANSIENT\r\n");
  const QString warning = "    -->WARNING! NO SOLUTION WAS FOUND IN THE SPECIFIED TIME RANGE FOR CABLE '%1'";
  // A record outside the deck's lists gives the warning without a cable.
  for (const auto& [record, cableText] : {std::pair{"3", "CC phase C on circuit 1"}, std::pair{"9", ""}}) {
    form->CalculationLog.clear();
    work.Write("Trans.wrn", std::string("25006,") + record + "\r\n0\r\n");
    form->ReadCalculationResults(0);
    const QStringList log = Log();
    const int at = static_cast<int>(log.indexOf(warning.arg(cableText)));
    ASSERT_GE(at, 0) << log.join('|').toStdString();
    EXPECT_EQ(log.mid(at + 1, 2), QStringList({"", StringTable::Text(1232)}));
    EXPECT_TRUE(form->SB_Lorn->isEnabled());
    EXPECT_TRUE(form->MemoTrans.at(0).startsWith("Report created on "));
  }
}

TEST_F(ResultsReading, AMissingStatusOrReportIsLoggedAsAProblem) {
  work.Write("SState.wrn", "\r\n");
  form->ReadCalculationResults(0);
  EXPECT_EQ(Log(), QStringList({"", StringTable::Text(1251), StringTable::Text(1252), "", StringTable::Text(1253)}));

  form->CalculationLog.clear();
  work.Write("SState.wrn", "0\r\n");
  std::filesystem::remove(work / "SSTATE.tab");
  form->ReadCalculationResults(0);
  EXPECT_EQ(Log(), QStringList({"", StringTable::Text(1328), "", StringTable::Text(1330), StringTable::Text(1331), "",
                                StringTable::Text(1253)}));
}

// A report window that hands back the curve set it is given.
class CurveSetWindow : public TransientResultsWindow {
 public:
  CurveSetWindow() { TransientResultsWindowService().Wire(this); }
  ~CurveSetWindow() override { TransientResultsWindowService().Wire(nullptr); }
  QVariantList LoadTransientResults(TExecutionForm&, int) override { return curves; }
  void PrepareOptionSixView(TExecutionForm&) override { ++prepared; }
  void ShowReportWindow(TExecutionForm&) override {}
  bool IsReportWindowShown(TExecutionForm&) override { return false; }
  void HideReportWindow(TExecutionForm&) override {}
  void FollowData(TExecutionForm&) override {}
  QVariantList curves;
  int prepared = 0;
};

TEST_F(ResultsReading, ARunWithoutCurvesIsRefusedByTheTransientReportCommand) {
  CurveSetWindow window;
  form->RunTransientOption = 6;
  form->GeneralData[general::TransientOption] = 6;
  work.Write("LornWrt.err", kRanConsole);
  work.Write("SState.wrn", "0\r\n");
  work.Write("TRANS.tab", "TRANSIENT\r\n");
  work.Write("Trans.wrn", "0\r\n");
  window.curves = {QVariant(QVariantList{0.0, 0.0, 0.0, 0.0})};
  form->ReadCalculationResults(0);
  EXPECT_EQ(window.prepared, 1);
  ASSERT_TRUE(form->SB_Lorn->isEnabled());
  messages.Clear();
  form->SB_LornClick();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1246});
  EXPECT_FALSE(form->SB_Lorn->isEnabled());
  EXPECT_FALSE(neighbours.companions.shown.contains(CompanionWindow::TransientResults));

  // With a curve the command shows the transient report; Steady-State asks for its own.
  form->ReportModes.SteadyStateReportMode = true;
  form->TransientResults = {QVariant(), QVariant(QVariantList{255, QVariantList{0.0, 20.0}})};
  form->SB_LornClick();
  EXPECT_FALSE(form->ReportModes.SteadyStateReportMode);
  EXPECT_TRUE(form->ReportModes.TransientWindowShown);
  EXPECT_TRUE(neighbours.companions.shown.contains(CompanionWindow::TransientResults));
  form->SB_KestClick();
  EXPECT_TRUE(form->ReportModes.SteadyStateReportMode);
}

}  // namespace
}  // namespace velcor::execwindow
