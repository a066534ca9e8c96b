// The shipped example network on the private cluster, solved by netsolver
// and looked at through the running program as an engineer does: the
// section reports prepared on the client hold the server's figures, and a
// Modify Selected change made while the section is open in its window is not
// undone by the window's save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/sql/oracle_session.h"
#include "platform/ui/application.h"
#include "platform/ui/message_answerer.h"
#include "platform/ui/string_table.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/write_stamp.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/ui/analysis_status_flag_form.h"
#include "velcor/network/ui/modify_selected_form.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/report_dialogs.h"
#include "velcor/network/ui/solve_sections_form.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/tests/network_solver_program.h"
#include "velcor/tests/window_solve.h"

namespace velcor {
namespace {

using dialogs::testing::MessageBoxesAnswered;
using dialogs::testing::WhenModalShows;
using velcor::testing::ImportTagged;
using velcor::testing::LibraryCableRow;
using velcor::testing::ShowImportPage;
using velcor::testing::ShowNetworkLoaded;

const QString kSection = QStringLiteral("MH1 to MH2");

class NetworkSectionReportsProgram : public velcor::testing::NetworkSolverProgram {
 protected:
  // The example's library cable and folder registered, and netsolver serving the database.
  std::unique_ptr<network::SolverProcess> ServeTheExample() {
    RunAsOwner({LibraryCableRow()});
    RegisterNetworks();
    return std::make_unique<network::SolverProcess>("", std::map<std::string, std::string>{}, ImportRoot());
  }
  // The example imported and loaded on the Network page, its first section the selected line.
  network::TNetworkPage* ImportAndLoad() {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkImportPage* import = ShowImportPage(navigator);
    if (!import) return nullptr;
    EXPECT_EQ(ImportTagged(*import, QStringLiteral("Example"), true, true),
              QStringList{platform::ui::StringTable::Text(1371)});
    // The page shows what was just imported, without another click.
    importedCount = import->ImportNbSectionsImportedLabel->text();
    resultsDate = import->ImportResultsDateLabel->text();
    network::TNetworkPage* page = ShowNetworkLoaded(navigator, QStringLiteral("Example"));
    if (page) SelectSection(*page);
    return page;
  }
  QString importedCount, resultsDate;
  // The selected section's window, opened as a double click opens it, once its cables are read.
  static execwindow::TExecutionForm* OpenSelectedSection(network::TNetworkPage& page) {
    {
      MessageBoxesAnswered opening;
      emit page.NetworkListBox->itemDoubleClicked(page.NetworkListBox->currentItem());
    }
    const QList<execwindow::TExecutionForm*> windows = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    EXPECT_EQ(windows.size(), 1);
    if (windows.size() != 1) return nullptr;
    execwindow::TExecutionForm* window = windows.first();
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->CableCount() > 0; }, 10000));
    return window->CableCount() > 0 ? window : nullptr;
  }

  static void SelectSection(network::TNetworkPage& page) {
    QListWidget& list = *page.NetworkListBox;
    list.clearSelection();
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(kSection)) {
        list.item(line)->setSelected(true);
        list.setCurrentRow(line);
      }
  }
  // The selected section solved on the server: its design and temperature
  // runs (with the network's selected contingencies when asked), or its
  // transient runs on step curves.
  static QStringList SolveSelected(network::TNetworkPage& page, bool transient = false, bool contingencies = false) {
    // Kept by the watches too: one still waiting after the return writes into no freed list.
    auto texts = std::make_shared<QStringList>();
    WhenModalShows<network::TSolveSectionsForm>([texts, transient, contingencies](network::TSolveSectionsForm& dialog) {
      dialog.SolveSectionsRG.SetItemIndex(network::kSelectedInWindow);
      if (contingencies) dialog.NetworkContingencyRG.SetItemIndex(2);
      dialog.SStateCurrentCheckBox->setChecked(!transient);
      dialog.SStateTempCheckBox->setChecked(!transient);
      dialog.NetworkTransientAnalysisCheckBox->setChecked(transient);
      if (transient) dialog.NetworkTransientStepCurvesRG->click();
      WhenModalShows<QMessageBox>(
          [texts](QMessageBox& box) {
            *texts << box.text();
            box.accept();
          },
          90000);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page.SolveAllButton, Qt::LeftButton);
    return *texts;
  }
  // The selected section's option 1 (its one-hour rating, step curves) solved on the server,
  // and the page switched to that view (kind 6) with the section selected: the solve's texts.
  static QStringList SolveTheOneHourRatingAndShowIt(network::TNetworkPage& page) {
    page.State().TransientData.SetOption1Checked(true);
    page.State().TransientData.SetOption6Checked(false);
    const QStringList texts = SolveSelected(page, true);
    page.RunAnalysisDialog = [](network::TAnalysisStatusFlagForm& dialog) {
      dialog.SetTransientMode(0);
      dialog.SetAnalysisKind(6);
      return true;
    };
    page.StringGrid1MouseDown();
    SelectSection(page);
    return texts;
  }
  static network::TParvoSectionInfo* Section(network::TNetworkPage& page) {
    network::TParvoSectionInfoList& sections = page.State().Sections;
    for (int i = 0; i < sections.Count(); ++i)
      if (sections.GetItem(i)->GetTitle().trimmed() == kSection) return sections.GetItem(i);
    return nullptr;
  }
  // One column of every cable row of a steady-state report's ampacity and
  // temperature tables ("CABLE NO, TEMPERATURE, AMPACITY, ...").
  static QList<double> ReportColumn(const QString& fileName, int column) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n');
    QList<double> values;
    for (int i = 0; i < lines.size(); ++i) {
      if (!lines.at(i).contains(QLatin1String("YCS"))) continue;
      for (int row = i + 4; row < lines.size() && lines.at(row).trimmed().size() >= 5; ++row)
        values << lines.at(row).split(u' ', Qt::SkipEmptyParts).value(column).toDouble();
    }
    std::sort(values.begin(), values.end());
    return values;
  }
  QList<double> ServerColumn(const QString& statement) {
    QList<double> values;
    for (const QString& value : Owner(statement).split(u',', Qt::SkipEmptyParts)) values << value.toDouble();
    std::sort(values.begin(), values.end());
    return values;
  }
  static void ExpectNear(const QList<double>& report, const QList<double>& server, double tolerance,
                         const std::string& what) {
    ASSERT_EQ(report.size(), server.size()) << what;
    ASSERT_FALSE(report.isEmpty()) << what;
    for (int i = 0; i < report.size(); ++i) EXPECT_NEAR(report.at(i), server.at(i), tolerance) << what << " " << i;
  }
  // The page switched to the view of an analysis kind, as its grid's dialog does.
  static void ShowKind(network::TNetworkPage& page, int kind) {
    page.RunAnalysisDialog = [kind](network::TAnalysisStatusFlagForm& dialog) {
      dialog.SetAnalysisKind(kind);
      return true;
    };
    page.StringGrid1MouseDown();
    SelectSection(page);
  }
  // The server's rows of the design run (ampacities) and of the temperature
  // run of a contingency (conductor temperatures).
  QList<double> ServerDesignAmpacities() {
    return ServerColumn("SELECT STRING_AGG(AMPACITY::TEXT, ',') FROM SS_RPT_AMPTEMP_FOR_AMP WHERE IDSTUDY = 'E01' "
                        "AND EXECUNO = 1 AND CASEID = 0");
  }
  // "&View Reports..." for the selected sections: the viewer it shows.
  static network::TStandardSSReportForm* ViewSelectedReports(network::TNetworkPage& page) {
    WhenModalShows<network::TPrepareReportForm>([](network::TPrepareReportForm& dialog) {
      dialog.PrepareSectionsRG.SetItemIndex(1);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page.NetworkViewReportButton, Qt::LeftButton);
    return network::StandardSSReportForm;
  }
  // The section's report in a report folder, the one of the contingency's run.
  static QString ReportIn(const QString& folder, const QString& contingency) {
    const QString title = kSection + (contingency.contains(QLatin1String("BASE-CASE"))
                                          ? QStringLiteral(" - ") + contingency
                                          : QStringLiteral(" - Contingency: ") + contingency);
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
      QFile file(info.filePath());
      if (file.open(QIODevice::ReadOnly) && QString::fromLatin1(file.readAll()).contains(title)) return info.filePath();
    }
    return {};
  }
  QString SecondaryLoadFactor() {
    return Owner("SELECT COALESCE(SECLOAD::TEXT, 'NULL') FROM CALCTYPE WHERE IDSTUDY = 'E01' AND EXECUNO = 1");
  }
  QList<double> ServerTemperatures(const QString& contingency) {
    return ServerColumn("SELECT STRING_AGG(CONDTEMP::TEXT, ',') FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE IDSTUDY = 'E01' "
                        "AND EXECUNO = 1 AND CASEID = 0 AND CONTINGID = '" + contingency + "'");
  }
};

// The report's own engine run places the duct bank's cables where the
// server did: its figures are the server's, and nothing says it failed.
TEST_F(NetworkSectionReportsProgram, PreparedReportsOfTheSolvedExampleHoldTheServersFigures) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList solveTexts, prepareTexts;
  QString designFile, temperatureFile;
  std::vector<int> states;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    solveTexts = SolveSelected(*page);
    // Each kind's reports prepared from its view of the page, as the list shows them due.
    for (const int kind : {1, 2}) {
      page->RunAnalysisDialog = [kind](network::TAnalysisStatusFlagForm& dialog) {
        dialog.SetAnalysisKind(kind);
        return true;
      };
      page->StringGrid1MouseDown();
      SelectSection(*page);
      WhenModalShows<network::TPrepareReportForm>([](network::TPrepareReportForm& dialog) {
        dialog.PrepareSectionsRG.SetItemIndex(3);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      });
      MessageBoxesAnswered answered;
      QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);
      prepareTexts << answered.Texts();
      network::TParvoSectionInfo* section = Section(*page);
      ASSERT_TRUE(section);
      states.push_back(section->GetReportStateOfKind(kind));
      (kind == 1 ? designFile : temperatureFile) = section->GetReportFile(kind);
    }
  }));
  EXPECT_EQ(importedCount, "3");
  EXPECT_NE(resultsDate, "-");
  EXPECT_TRUE(prepareTexts.isEmpty()) << prepareTexts.join('\n').toStdString() << "\n" << solveTexts.join('\n').toStdString();
  EXPECT_EQ(states, (std::vector<int>{2, 2}));
  ExpectNear(ReportColumn(designFile, 2), ServerDesignAmpacities(), 1.0, "design-run ampacity");
  ExpectNear(ReportColumn(temperatureFile, 1), ServerTemperatures(QStringLiteral("[BASE-CASE]")), 0.1,
             "temperature-run conductor temperature");
}

// Prepare Reports with both runs ticked, from the temperature view and then
// from the design view: each report holds its own run's figures, whatever
// run the page shows (the hidden window used to open the shown run), and
// the temperature run is that of the contingency chosen for the network,
// which the design view (the base case alone) does not show.
TEST_F(NetworkSectionReportsProgram, PrepareReportsWritesEachTickedRunsOwnFiguresFromEitherView) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  // Each pass's figures, read before the next pass prepares its own.
  struct Prepared {
    int view;
    QList<double> design, temperature;
    QStringList texts;
  };
  std::vector<Prepared> prepared;
  const QString contingency = QStringLiteral("#E01-F2");
  QString chosen;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    SolveSelected(*page, false, true);
    for (const int view : {2, 1}) {
      ShowKind(*page, view);
      QComboBox& box = *page->NetworkContingencyCB;
      for (int step = 0; view == 2 && step < box.count() && box.currentText().trimmed() != contingency; ++step)
        QTest::mouseClick(page->NetworkContingencyNextButton, Qt::LeftButton);
      if (view == 2) chosen = box.currentText().trimmed();
      network::TParvoSectionInfo* section = Section(*page);
      ASSERT_TRUE(section);
      // The other view's pass left its reports: these are prepared again.
      const network::TReportFolders folders = page->Server().Folders;
      for (const QString& folder : {folders.DesignRun, folders.TemperatureRun})
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) QFile::remove(file.filePath());
      page->RefreshSectionStatus(false);
      WhenModalShows<network::TPrepareReportForm>([](network::TPrepareReportForm& dialog) {
        dialog.PrepareSectionsRG.SetItemIndex(3);
        dialog.SSAnalysisDesignRunCB->setChecked(true);
        dialog.SSAnalysisTempRunCB->setChecked(true);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      });
      MessageBoxesAnswered answered;
      QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);
      prepared.push_back({view, ReportColumn(ReportIn(folders.DesignRun, QStringLiteral("[BASE-CASE]")), 2),
                          ReportColumn(ReportIn(folders.TemperatureRun, contingency), 1), answered.Texts()});
      // The list shows the view's own kind again.
      EXPECT_EQ(section->GetCurrentKind(), view);
    }
  }));
  ASSERT_EQ(chosen, contingency);
  ASSERT_EQ(prepared.size(), 2u);
  for (const Prepared& p : prepared) {
    const std::string view = " from view " + std::to_string(p.view);
    EXPECT_TRUE(p.texts.isEmpty()) << p.texts.join('\n').toStdString();
    ExpectNear(p.design, ServerDesignAmpacities(), 1.0, "design-run ampacity" + view);
    ExpectNear(p.temperature, ServerTemperatures(contingency), 0.1,
               "temperature-run conductor temperature" + view);
  }
}

// View Reports from the design view, switched to the temperature run of a
// contingency: the report prepared for it is that run's, equal to the
// server's rows.
TEST_F(NetworkSectionReportsProgram, TheViewersTemperatureReportOfAContingencyHoldsTheServersTemperatureRun) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  const QString contingency = QStringLiteral("#E01-F1");
  QString memo, file;
  QStringList viewTexts;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    SolveSelected(*page, false, true);
    ShowKind(*page, 1);
    MessageBoxesAnswered answered;
    network::TStandardSSReportForm* viewer = ViewSelectedReports(*page);
    ASSERT_TRUE(viewer);
    viewer->ShowReportForAnalysisCB->setCurrentIndex(1);
    const int index = viewer->ShowReportContingencyCB->findText(contingency, Qt::MatchContains);
    ASSERT_GE(index, 0);
    viewer->ShowReportContingencyCB->setCurrentIndex(index);
    EXPECT_TRUE(QTest::qWaitFor([viewer] { return viewer->Memo->toPlainText().contains("TEMPERATURE RUN"); }, 10000));
    memo = viewer->Memo->toPlainText();
    network::TParvoSectionInfo* section = Section(*page);
    ASSERT_TRUE(section);
    file = section->GetReportFile(2);
    if (viewer->isVisible()) QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
    viewTexts = answered.Texts();
  }));
  EXPECT_TRUE(viewTexts.isEmpty()) << viewTexts.join('\n').toStdString();
  EXPECT_TRUE(memo.contains("TEMPERATURE RUN")) << memo.toStdString();
  ExpectNear(ReportColumn(file, 1), ServerTemperatures(contingency), 0.1,
             "the viewer's temperature report " + file.toStdString() + "\n" + memo.toStdString());
}

// View Reports on a computer where no report was ever prepared (no report
// folders): the viewer makes each run's folder, and its design and
// temperature reports hold the server's figures.
TEST_F(NetworkSectionReportsProgram, ViewReportsWithoutReportFoldersShowsTheServersFigures) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QString designMemo, temperatureMemo, designFile, temperatureFile;
  QStringList viewTexts;
  bool noFolders = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    SolveSelected(*page);
    ShowKind(*page, 1);
    const network::TReportFolders folders = page->Server().Folders;
    noFolders = true;
    for (const QString& folder : {folders.DesignRun, folders.TemperatureRun, folders.Transient})
      noFolders = QDir(folder).removeRecursively() && !QFileInfo::exists(folder) && noFolders;
    MessageBoxesAnswered answered;
    network::TStandardSSReportForm* viewer = ViewSelectedReports(*page);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(QTest::qWaitFor([viewer] { return !viewer->Memo->toPlainText().isEmpty(); }, 10000));
    designMemo = viewer->Memo->toPlainText();
    viewer->ShowReportForAnalysisCB->setCurrentIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([viewer] { return viewer->Memo->toPlainText().contains("TEMPERATURE RUN"); }, 10000));
    temperatureMemo = viewer->Memo->toPlainText();
    network::TParvoSectionInfo* section = Section(*page);
    ASSERT_TRUE(section);
    designFile = section->GetReportFile(1);
    temperatureFile = section->GetReportFile(2);
    if (viewer->isVisible()) QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
    viewTexts = answered.Texts();
  }));
  EXPECT_TRUE(noFolders);
  EXPECT_TRUE(viewTexts.isEmpty()) << viewTexts.join('\n').toStdString();
  ExpectNear(ReportColumn(designFile, 2), ServerDesignAmpacities(), 1.0,
             "the viewer's design report " + designFile.toStdString() + "\n" + designMemo.toStdString());
  ExpectNear(ReportColumn(temperatureFile, 1), ServerTemperatures(QStringLiteral("[BASE-CASE]")), 0.1,
             "the viewer's temperature report " + temperatureFile.toStdString() + "\n" + temperatureMemo.toStdString());
}

// The 1-hour rating (transient option 1) solved on the server: View
// Reports prepares its report and shows the figures of
// TR_RPT_AMP_GIVEN_TIMETEMP.
TEST_F(NetworkSectionReportsProgram, TheOneHourRatingIsShownWithTheServersFigures) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList solveTexts, viewTexts;
  QString memo, line;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    solveTexts = SolveTheOneHourRatingAndShowIt(*page);
    line = page->NetworkListBox->currentItem() ? page->NetworkListBox->currentItem()->text() : QString();
    WhenModalShows<network::TPrepareReportForm>([](network::TPrepareReportForm& dialog) {
      dialog.PrepareSectionsRG.SetItemIndex(3);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    {
      MessageBoxesAnswered answered;
      QTest::mouseClick(page->NetworkViewReportButton, Qt::LeftButton);
      viewTexts = answered.Texts();
    }
    network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(QTest::qWaitFor([viewer] { return !viewer->Memo->toPlainText().isEmpty(); }, 10000));
    memo = viewer->Memo->toPlainText();
    if (viewer->isVisible()) QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(line.contains("SOLVED")) << line.toStdString() << "\n" << solveTexts.join('\n').toStdString() << "\n"
                                       << solver.Output();
  EXPECT_TRUE(viewTexts.isEmpty()) << viewTexts.join('\n').toStdString();
  // The run of circuit 1 (the summary lists each run's own circuit).
  const QString row = Owner("SELECT ATTAINEDTEMP || ';' || MAXFACT || ';' || AMPACITY FROM TR_RPT_AMP_GIVEN_TIMETEMP "
                            "WHERE IDSTUDY = 'E01' AND EXECUNO = 1 AND CASEID = 0 AND SEGMENTNO = 1 AND CIRCUITNO = 1 "
                            "ORDER BY CABINDEX LIMIT 1");
  const QStringList figures = row.split(u';');
  ASSERT_EQ(figures.size(), 3) << row.toStdString();
  const QRegularExpression shown(QStringLiteral("->1 .*\\s%1\\s+%2\\s+%3\\s*$")
                                     .arg(QRegularExpression::escape(core::FormatNumber(figures.at(0).toDouble(), 1)),
                                          QRegularExpression::escape(core::FormatNumber(figures.at(1).toDouble(), 2)),
                                          QRegularExpression::escape(core::FormatNumber(figures.at(2).toDouble(), 1))),
                                 QRegularExpression::MultilineOption);
  EXPECT_TRUE(memo.contains(shown)) << row.toStdString() << "\n" << memo.toStdString();
}

// The one-hour rating of MH1 to MH2 (two circuits) solved in the section's
// own window with its transient data set to "Simultaneously": one set of
// D10P.TXT rates both, and the deck gives lornw one segment for it (it gave
// two, the count of chosen circuits the dialog stores, and lornw ended "end
// of file during read, unit 3, file D10P.TXT" after writing its ratings).
// The run ends without an error at the ratings the solver stored for the
// circuits rated one at a time, within the search's tolerance.
TEST_F(NetworkSectionReportsProgram, TheWindowsOptionOneSolvedSimultaneouslyEndsAtTheSolversRatings) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList solveTexts, openingTexts, dataTexts;
  std::string log, results, warnings;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    solveTexts = SolveTheOneHourRatingAndShowIt(*page);
    ASSERT_TRUE(page->NetworkListBox->currentItem());
    {
      MessageBoxesAnswered opening;
      emit page->NetworkListBox->itemDoubleClicked(page->NetworkListBox->currentItem());
      openingTexts = opening.Texts();
    }
    const QList<execwindow::TExecutionForm*> windows = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    ASSERT_EQ(windows.size(), 1) << openingTexts.join('\n').toStdString();
    execwindow::TExecutionForm& window = *windows.first();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.CableCount() == 2; }, 10000));
    bool simultaneously = false;
    WhenModalShows<loads::TTransientDataForm>([&simultaneously](loads::TTransientDataForm& dialog) {
      // On its box: the widget is wider than its text.
      QCheckBox& box = *dialog.ScaleSolveSimultaneouslyCB;
      QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
      simultaneously = dialog.ScaleSolveSimultaneouslyCB->isChecked();
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    {
      MessageBoxesAnswered boxes;
      QTest::mouseClick(window.TransientSpeedButton, Qt::LeftButton);
      dataTexts = boxes.Texts();
    }
    ASSERT_TRUE(simultaneously) << dataTexts.join('\n').toStdString();
    log = velcor::testing::SolveAndCloseTheLog(window);
    const auto file = [&window](const char* name) {
      QFile read(window.WorkFolder() + QLatin1String(name));
      return read.open(QIODevice::ReadOnly) ? read.readAll().toStdString() : std::string();
    };
    results = file("TRANS.DAT");
    warnings = file("TRANS.WRN");
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(window);
  }));
  EXPECT_TRUE(dataTexts.isEmpty()) << dataTexts.join('\n').toStdString();
  EXPECT_EQ(log.find("Run-time error"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_EQ(QString::fromStdString(warnings).trimmed().toStdString(), "0") << log;
  // TRANS.DAT: "1, 2", then per cable "cable, scale, current".
  const auto rows = velcor::testing::CrLfLines(results);
  ASSERT_EQ(rows.size(), 3u) << results << log;
  for (int cable = 1; cable <= 2; ++cable) {
    SCOPED_TRACE(cable);
    const double rating = Owner(QStringLiteral("SELECT AMPACITY FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE IDSTUDY = 'E01' "
                                               "AND EXECUNO = 1 AND CASEID = 0 AND CABINDEX = %1 AND SEGMENTNO = %1")
                                    .arg(cable))
                              .toDouble();
    const std::vector<std::string> fields = velcor::testing::CommaFields(rows[cable]);
    ASSERT_EQ(fields.size(), 3u) << rows[cable];
    EXPECT_GT(rating, 300.0);
    EXPECT_NEAR(std::stod(fields[2]), rating, 0.005 * rating) << results;
  }
}

// alice, another program login, leaves a transaction open on the section's
// study row (from psql, or a hung client): the open window's save answers
// within the program's bound with a box naming her and the table, stores
// nothing, and goes through once she has finished.
TEST_F(NetworkSectionReportsProgram, ASaveUnderAnotherLoginsOpenTransactionAnswersWithinSecondsNamingIt) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  ASSERT_TRUE(serving->Serving()) << serving->Output();
  QStringList heldTexts, laterTexts;
  bool heldSaved = false, laterSaved = false;
  std::chrono::steady_clock::duration waited{};
  QString holder, ambientBefore, ambientHeld;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    execwindow::TExecutionForm* const sectionWindow = OpenSelectedSection(*page);
    ASSERT_TRUE(sectionWindow);
    execwindow::TExecutionForm& window = *sectionWindow;
    ambientBefore = Owner("SELECT AMBIENT FROM STUDYHED WHERE IDSTUDY = 'E01' AND EXECUNO = 1");
    window.GeneralData[general::Ambient] = 26.0;
    window.SetModified();
    platform::sql::OracleSession alice;
    velcor::testing::ServerDatabases::LogOn(alice, databases->Main(), velcor::testing::ServerLogin::User2);
    holder = alice.LogonUserName().toUpper();
    alice.Execute(QStringLiteral("UPDATE STUDYHED SET AMBIENT = AMBIENT WHERE IDSTUDY = 'E01' AND EXECUNO = 1"), {});
    {
      MessageBoxesAnswered answered;
      const auto start = std::chrono::steady_clock::now();
      // As the Save button's click runs it: what it throws is the general error handler's box.
      platform::ui::RunReportingErrors([&] { heldSaved = window.SaveExecutionWithOptions(); });
      waited = std::chrono::steady_clock::now() - start;
      heldTexts = answered.Texts();
    }
    ambientHeld = Owner("SELECT AMBIENT FROM STUDYHED WHERE IDSTUDY = 'E01' AND EXECUNO = 1");
    alice.Rollback();
    MessageBoxesAnswered answered;
    laterSaved = window.SaveExecutionWithOptions();
    laterTexts = answered.Texts();
  }));
  EXPECT_FALSE(heldSaved);
  EXPECT_LT(waited, std::chrono::seconds(15));
  const QString named = QStringLiteral("waiting on a lock of %1 on STUDYHED since ").arg(holder);
  EXPECT_TRUE(std::any_of(heldTexts.begin(), heldTexts.end(), [&](const QString& text) { return text.contains(named); }))
      << heldTexts.join('\n').toStdString();
  EXPECT_EQ(ambientHeld, ambientBefore);
  EXPECT_TRUE(laterSaved) << laterTexts.join('\n').toStdString();
  EXPECT_EQ(Owner("SELECT AMBIENT FROM STUDYHED WHERE IDSTUDY = 'E01' AND EXECUNO = 1").toDouble(), 26.0);
}

// adm opens the section in its window; Modify Selected changes the native
// soil alone (the import left the other defaults at 0, which are not
// checked while their boxes are clear); the window's next save says why it
// cannot save instead of writing the former soil back.
TEST_F(NetworkSectionReportsProgram, AModifySelectedChangeSurvivesTheOpenWindowsSave) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList refusals, saveTexts, closeTexts, ownSaveTexts;
  QList<bool> ownSaves;
  QList<int> windowsLeft;
  QList<bool> ticked;
  QString secondaryLoadBefore;
  bool saved = true;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    secondaryLoadBefore = SecondaryLoadFactor();
    page->State().AnalysisReportViewOption = 1;
    execwindow::TExecutionForm* const sectionWindow = OpenSelectedSection(*page);
    ASSERT_TRUE(sectionWindow);
    execwindow::TExecutionForm& window = *sectionWindow;
    // The window's own saves, one after the other, are no foreign change.
    for (const double ambient : {24.0, 25.0}) {
      window.GeneralData[general::Ambient] = ambient;
      window.SetModified();
      MessageBoxesAnswered answered;
      ownSaves << window.SaveExecutionWithOptions();
      ownSaveTexts << answered.Texts();
    }

    SelectSection(*page);
    page->NetworkSectionListPopupMenuPopup();
    page->NetworkSectionListPopupMenu->aboutToShow();
    WhenModalShows<network::TModifySelectedForm>([&](network::TModifySelectedForm& dialog) {
      // A load factor typed, then its box cleared by hand: the edits of the
      // other page below leave it clear, and it is not written.
      dialog.PageControl->setCurrentWidget(dialog.SpecificInstallationDataTabSheet);
      dialog.DefaultsSecondaryLoadFactorEdit->selectAll();
      QTest::keyClicks(dialog.DefaultsSecondaryLoadFactorEdit, "0.5");
      QCheckBox* box = dialog.ModifyBoxes[network::kSecondaryLoadItem];
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
      dialog.PageControl->setCurrentWidget(dialog.GeneralDataTabSheet);
      // A soil out of range is refused with the entry and its page named.
      dialog.DefaultsGeneralDataNativeSoilEdit->selectAll();
      QTest::keyClicks(dialog.DefaultsGeneralDataNativeSoilEdit, "50");
      {
        MessageBoxesAnswered answered;
        QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
        refusals = answered.Texts();
      }
      dialog.DefaultsGeneralDataNativeSoilEdit->selectAll();
      QTest::keyClicks(dialog.DefaultsGeneralDataNativeSoilEdit, "1.2");
      for (int item = 0; item < network::kModifyItemCount; ++item) ticked << dialog.ModifyBoxes[item]->isChecked();
      QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    });
    page->ModifySelectedItem->trigger();

    // The ambient changed in the window, then saved.
    window.GeneralData[general::Ambient] = 26.0;
    window.SetModified();
    MessageBoxesAnswered answered;
    saved = window.SaveExecutionWithOptions();
    saveTexts = answered.Texts();

    // File > Exit's road asks about the section's window: a save that is
    // refused keeps it open, No closes it.
    // (Answered through the message service: the refusal's box opens from
    // inside the question's answer.)
    const auto closeAll = [&closeTexts, &windowsLeft](int answer) {
      platform::ui::MessageAnswerer answering;
      answering.Answer(answer).Answer(platform::ui::IdOk);
      core::VelcorForm->CloseAllExecutionWindows();
      for (const platform::ui::RecordedMessage& message : answering.Messages()) closeTexts << message.text;
      windowsLeft << static_cast<int>(core::VelcorForm->findChildren<execwindow::TExecutionForm*>().size());
    };
    closeAll(platform::ui::IdYes);
    closeAll(platform::ui::IdNo);
  }));
  EXPECT_EQ(ownSaves, (QList<bool>{true, true})) << ownSaveTexts.join('\n').toStdString();
  ASSERT_EQ(refusals.size(), 1);
  EXPECT_TRUE(refusals.first().startsWith("Native soil thermal resistivity (page \"General Data\"): "))
      << refusals.first().toStdString();
  QList<bool> soilOnly(network::kModifyItemCount, false);
  soilOnly[network::kNativeSoilItem] = true;
  EXPECT_EQ(ticked, soilOnly);
  EXPECT_EQ(SecondaryLoadFactor(), secondaryLoadBefore);
  EXPECT_FALSE(saved);
  ASSERT_EQ(saveTexts.size(), 1);
  EXPECT_TRUE(saveTexts.first().contains("was changed on the server")) << saveTexts.first().toStdString();
  EXPECT_EQ(windowsLeft, (QList<int>{1, 0}));
  ASSERT_EQ(closeTexts.size(), 3) << closeTexts.join('\n').toStdString();
  EXPECT_TRUE(closeTexts.at(0).startsWith("Saving changes for execution"));
  EXPECT_TRUE(closeTexts.at(1).contains("was changed on the server"));
  EXPECT_EQ(Owner("SELECT RHOS FROM STUDYHED WHERE IDSTUDY = 'E01' AND EXECUNO = 1").toDouble(), 1.2);
  EXPECT_EQ(Owner("SELECT AMBIENT FROM STUDYHED WHERE IDSTUDY = 'E01' AND EXECUNO = 1").toDouble(), 25.0);
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM STUDYHED WHERE IDSTUDY = 'E01' AND RHOS = 1.2"), "1")
      << "only the selected section";
}

// A restore of the secondary load factor alone writes no study-row column
// of its own; it still moves the section's change mark, so the open
// window's save is refused instead of writing its load factors back.
TEST_F(NetworkSectionReportsProgram, ARestoreOfTheSecondaryLoadFactorIsNotUndoneByTheOpenWindowsSave) {
  const std::unique_ptr<network::SolverProcess> serving = ServeTheExample();
  network::SolverProcess& solver = *serving;
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList saveTexts;
  bool saved = true;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ImportAndLoad();
    ASSERT_TRUE(page);
    RunAsOwner({"UPDATE CALCTYPE SET SECLOAD = 0.5 WHERE IDSTUDY = 'E01' AND EXECUNO = 1"});
    page->State().AnalysisReportViewOption = 1;
    execwindow::TExecutionForm* const sectionWindow = OpenSelectedSection(*page);
    ASSERT_TRUE(sectionWindow);
    execwindow::TExecutionForm& window = *sectionWindow;
    // The mark holds the second of the change: the restore comes in the next one.
    const QString opened = core::WriteTimeText();
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return core::WriteTimeText() != opened; }, 5000));

    SelectSection(*page);
    page->NetworkSectionListPopupMenuPopup();
    page->NetworkSectionListPopupMenu->aboutToShow();
    WhenModalShows<network::TModifySelectedForm>([](network::TModifySelectedForm& dialog) {
      dialog.RestoreImportDefaultsCB->click();
      dialog.RestoreBoxes[network::kSecondaryLoadItem]->click();
      QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    });
    page->ModifySelectedItem->trigger();

    window.GeneralData[general::Ambient] = 26.0;
    window.SetModified();
    MessageBoxesAnswered answered;
    saved = window.SaveExecutionWithOptions();
    saveTexts = answered.Texts();
    window.Modified = false;
  }));
  EXPECT_EQ(SecondaryLoadFactor(), "NULL");
  EXPECT_FALSE(saved);
  ASSERT_EQ(saveTexts.size(), 1) << saveTexts.join('\n').toStdString();
  EXPECT_TRUE(saveTexts.first().contains("was changed on the server")) << saveTexts.first().toStdString();
  EXPECT_NE(Owner("SELECT AMBIENT FROM STUDYHED WHERE IDSTUDY = 'E01' AND EXECUNO = 1").toDouble(), 26.0);
}

}  // namespace
}  // namespace velcor
