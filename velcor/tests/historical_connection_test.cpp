// Connecting an execution to the historical-load system in the running
// program: a saved transient option-6 execution marked connected writes its
// run folder, and the study popup disconnects it and connects it again,
// opening it so that its window writes the run folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/historical_connect_command.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

// "Y" when the study table lists the execution among the connected ones.
QString Compatible() {
  QStringList connected;
  core::VelcorData->CurrentEngine->Study->FillPexalCompatibleList(connected);
  return connected.filter(QRegularExpression(QStringLiteral("^ROAD1 *\\|1\\|"))).isEmpty() ? QStringLiteral("N")
                                                                                         : QStringLiteral("Y");
}

// The connected-mode deck in the run folder (names in any case).
bool HasRunFolderDeck(const QString& runFolder) {
  const QStringList names = QDir(runFolder).entryList(QDir::Files);
  return names.contains(QStringLiteral("HistLoadId.txt")) &&
         names.contains(QStringLiteral("d4pc.txt"), Qt::CaseInsensitive) &&
         names.contains(QStringLiteral("d1pcIEC228.txt"), Qt::CaseInsensitive);
}

QTreeWidgetItem* RoadExecutionNode(navigator::TNavigatorForm& navigator) {
  for (int s = 0; s < navigator.StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = navigator.StudyTreeView->topLevelItem(s);
    for (int e = 0; e < study->childCount(); ++e)
      if (navigator::TNavigatorForm::StudyExecRec(study->child(e)).IdStudy.trimmed() == QLatin1String("ROAD1"))
        return study->child(e);
  }
  return nullptr;
}

TEST(HistoricalConnection, SavingAndTheStudyPopupWriteAConnectedExecutionsRunFolder) {
  road::RoadFolders folders;
  const QString runFolder = execution::HistoricalRunFolder(core::ProgramFolder(), QStringLiteral("ROAD1"), 1);
  bool savedWroteFolder = false;
  QString afterDisconnect, afterConnect;
  QString disconnectCaption;
  int imageAfterConnect = -1;
  bool connectingAfter = true;
  bool reconnectWroteFolder = false;
  QStringList boxTexts;
  const int status = velcor::testing::RunRoad([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    execwindow::TExecutionForm* window = nullptr;
    road::PlaceANewTrefoil(navigator, window);
    ASSERT_NE(window, nullptr);
    road::SaveTheTrefoil(*window);

    // Transient option 6 on the shipped daily cycle, marked connected: the
    // save writes the run folder.
    road::PutEveryCableOnTheLoad(*window, QStringLiteral("3"));
    road::SaveConnectedForTheHistoricalLoadSystem(*window);
    if (::testing::Test::HasFatalFailure()) return;
    savedWroteFolder = HasRunFolderDeck(runFolder);

    EXPECT_FALSE(execwindow::HistoricalConnectCommand::IsConnecting());
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);

    // Any box from here on is answered and kept: a refused connection fails the test.
    velcor::dialogs::testing::MessageBoxesAnswered boxes;
    // The study tree in historical-load mode shows it connected.
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    core::VelcorForm->ShowNavigator();
    navigator.PageControl1->setCurrentIndex(navigator::kStudyPage);
    navigator.GeneralRefreshTreeView();
    QTreeWidgetItem* node = RoadExecutionNode(navigator);
    ASSERT_NE(node, nullptr);
    navigator.StudyTreeView->setCurrentItem(node);
    navigator.PopupMenuStudyPopup();
    disconnectCaption = navigator.StudyConnectExecutionPexalSystemMenuItem->text();
    ASSERT_TRUE(navigator.StudyConnectExecutionPexalSystemMenuItem->isVisible());

    navigator.StudyConnectExecutionPexalSystemMenuItem->trigger();
    afterDisconnect = Compatible();

    QDir(runFolder).removeRecursively();
    navigator.StudyConnectExecutionPexalSystemMenuItem->trigger();
    afterConnect = Compatible();
    imageAfterConnect = navigator::TNavigatorForm::ImageIndex(RoadExecutionNode(navigator));
    connectingAfter = execwindow::HistoricalConnectCommand::IsConnecting();
    reconnectWroteFolder = HasRunFolderDeck(runFolder);
    boxTexts = boxes.Texts();
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(boxTexts.isEmpty()) << boxTexts.join(" | ").toStdString();
  EXPECT_TRUE(savedWroteFolder) << "saving a connected option-6 execution writes its run folder";
  EXPECT_EQ(disconnectCaption, "Disconnect execution from Pexal system");
  EXPECT_EQ(afterDisconnect, "N") << afterDisconnect.toStdString();
  EXPECT_EQ(afterConnect, "Y") << afterConnect.toStdString();
  EXPECT_EQ(imageAfterConnect, navigator::kPexalClosedImage);
  EXPECT_FALSE(connectingAfter) << "the connect command is given back";
  EXPECT_TRUE(reconnectWroteFolder) << "the connection opens the execution and its window writes the run folder";
}

}  // namespace
}  // namespace velcor
