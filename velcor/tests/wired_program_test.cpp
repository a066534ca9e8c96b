// The running program's questions and errors reach the person: the wired
// program, with no answerer installed, shows them as real message boxes that
// are answered through their buttons.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/drawing_recorder.h"

#include "platform/ui/message_boxes.h"
#include "platform/ui/string_table.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/loads/load_manager.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_network_windows.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/section_dialogs.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/oracle/case_results_cleaning.h"
#include "velcor/tables/sql_state.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using dialogs::testing::WhenModalShows;

// New on the navigator's load page asks whether the selected load is the
// template (a question) and opens the load manager for a new load; saving it
// before a shape is put into it is refused (an error). Both are
// boxes on the screen, not lines on standard error answered by nobody; so are
// the conversion's results at first start.
TEST(WiredProgram, QuestionsAndErrorsAreBoxesThePersonAnswers) {
  velcor::testing::ProgramFolders folders;
  ASSERT_EQ(platform::ui::CurrentMessageService(), nullptr);
  bool startedWithBoxes = false;
  bool managerShown = false;
  SeenMessageBox question, error;
  navigator::TNavigatorForm* navigator = nullptr;
  const int status = velcor::testing::RunRoad([&] {
    startedWithBoxes =
        dynamic_cast<platform::ui::WidgetMessageService*>(platform::ui::CurrentMessageService()) != nullptr;
    navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    navigator->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigator));
    navigator->PageControl1->setCurrentIndex(navigator::kLoadPage);
    WhenMessageBoxShows({}, platform::ui::IdNo, &question);  // no template
    WhenModalShows<loads::TLoadManager>(
        [&](loads::TLoadManager& manager) {
          managerShown = true;
          EXPECT_EQ(manager.windowTitle().toStdString(), "Load Manager");
          EXPECT_EQ(manager.Edit_TitleOfLoad->text().toStdString(), "NEWLOAD");
          WhenMessageBoxShows({}, platform::ui::IdOk, &error);
          QTest::mouseClick(manager.SaveButton, Qt::LeftButton);
          QTest::mouseClick(manager.UndoButton, Qt::LeftButton);
        },
        5000);
    QTest::mouseClick(navigator->Libraries[navigator::kLoadPage].newButton, Qt::LeftButton);
  });
  EXPECT_EQ(status, 0);

  EXPECT_TRUE(startedWithBoxes) << "start-up installs the message boxes before any window opens";
  EXPECT_EQ(question.text, platform::ui::StringTable::Text(1225));
  EXPECT_EQ(question.icon, QMessageBox::Question);
  EXPECT_EQ(question.owner, navigator) << "a box belongs to the active window";
  EXPECT_TRUE(managerShown) << "No answers the question and the load manager opens";
  EXPECT_EQ(error.text, platform::ui::StringTable::Text(1359));
  EXPECT_NE(error.icon, QMessageBox::NoIcon);
  EXPECT_EQ(platform::ui::CurrentMessageService(), nullptr) << "the program's boxes go with it";
}

// Every edition makes the server engine on its data modules, but only the
// network edition logs on: here the sessions stay disconnected, the local
// tables are served, and the modules go with the program.
TEST(WiredProgram, TheServerEngineExistsWithoutALogonOutsideTheNetworkEdition) {
  velcor::testing::ProgramFolders folders;
  bool checked = false;
  const int status = velcor::testing::RunRoad(
      [&] {
        const tables::TDBBaseEngine& server = *core::VelcorData->OracleEngine;
        EXPECT_EQ(server.GetKind(), tables::OracleKind);
        ASSERT_NE(oracle::OracleDataModule, nullptr);
        EXPECT_EQ(server.TableObject(server.Study)->OracleQuery,
                  &oracle::OracleDataModule->Components(QStringLiteral("StudyHed")).Query);
        EXPECT_EQ(server.Study2, nullptr);
        EXPECT_FALSE(oracle::OracleDataModule->MainSession.Connected());
        EXPECT_FALSE(oracle::SynchronizeOracleDataModule->MainSessionToSynchronizeWith.Connected());
        EXPECT_NE(core::VelcorData->CurrentEngine, core::VelcorData->OracleEngine.get());
        checked = true;
      },
      velcor::testing::RoadBackend::XBase);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(oracle::OracleDataModule, nullptr) << "the data modules end with the program";
}

// The job meters are made hidden with the second window group and live to
// the end; a meter shown in the running program with no server session
// captions the table layer's error and ends on Stop with the program's own
// box, the table layer's switches back on.
TEST(WiredProgram, TheJobMetersLiveWithTheProgramAndStopEndsThemWithABox) {
  velcor::testing::ProgramFolders folders;
  SeenMessageBox lost;
  int outcome = 0;
  QString caption;
  const int status = velcor::testing::RunRoad(
      [&] {
        for (QWidget* meter : std::initializer_list<QWidget*>{network::ImportNetworkMeterForm, network::SolveSectionMeterForm,
                                                              network::DuctbankOptimizerMeterForm, network::CopyDBMeterForm}) {
          ASSERT_NE(meter, nullptr);
          EXPECT_TRUE(meter->isHidden());
        }
        EXPECT_TRUE(oracle::ServerResultsCleaningService().IsWired());
        // The navigator's network windows: the filter dialog accepted as it opens.
        int analysisFilter = 3, reportFilter = 2;
        WhenModalShows<network::TFilterStatusForm>([](network::TFilterStatusForm& form) {
          QTest::mouseClick(form.OkButton, Qt::LeftButton);
        });
        EXPECT_TRUE(navigator::NavigatorNetworkWindowsService()->EditStatusFilters(analysisFilter, reportFilter));
        EXPECT_EQ(analysisFilter * 10 + reportFilter, 32);
        network::TCopyDBMeterForm& meter = *network::CopyDBMeterForm;
        meter.SetCommandId(1);
        QTimer::singleShot(1500, &meter, [&] {
          caption = meter.windowTitle();
          if (qEnvironmentVariableIsSet("VELCOR_SCREENSHOTS"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("VELCOR_SCREENSHOTS") +
                                                                 "/copy-meter.png");
          WhenMessageBoxShows({}, platform::ui::IdOk, &lost);
          QTest::mouseClick(meter.CancelButton, Qt::LeftButton);
        });
        outcome = meter.ShowModal();
        EXPECT_TRUE(tables::SharedSqlState().ShowSQLErrors);
        EXPECT_TRUE(tables::SharedSqlState().ReconnectOnError);
      },
      velcor::testing::RoadBackend::XBase);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(caption, "not connected to ORACLE... (Attempt to re-establish the connection)");
  EXPECT_EQ(lost.text, "Connection to Oracle failed! Cannot continue...");
  EXPECT_EQ(outcome, 2);
  EXPECT_EQ(network::CopyDBMeterForm, nullptr);
  EXPECT_FALSE(oracle::ServerResultsCleaningService().IsWired());
  EXPECT_FALSE(navigator::NavigatorNetworkWindowsService().IsWired());
}

// Where a text of the canvas lies, measured in the font it was written with.
QRect TextArea(platform::ui::PaintSurface& surface, const platform::ui::DrawnOperation& text) {
  const platform::ui::CanvasFont kept = surface.Font();
  surface.Font() = text.font;
  const QRect area(text.points.at(0), QSize(surface.TextWidth(text.text), surface.TextHeight(text.text)));
  surface.Font() = kept;
  return area;
}

// Every cable of the shipped library in the navigator's preview: each legend
// text whole inside the picture, none over another (the voltage and area line
// at the bottom included).
TEST(WiredProgram, CablePreviewTextsAreWholeAndApart) {
  velcor::testing::ProgramFolders folders;
  int cablesSeen = 0;
  const int status = velcor::testing::RunRoad([&] {
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    navigator->PageControl1->setCurrentIndex(navigator::kCablePage);
    QTreeWidget* tree = navigator->Libraries[navigator::kCablePage].tree;
    platform::ui::CanvasWidget* picture = navigator->CableImage;
    platform::ui::DrawingRecorder recorder(picture->GetCanvas());
    const QRect whole = picture->rect();
    for (int n = 0; n < tree->topLevelItemCount(); ++n, ++cablesSeen) {
      const QString cable = tree->topLevelItem(n)->text(0);
      tree->setCurrentItem(tree->topLevelItem(n));
      recorder.Clear();
      picture->Repaint();  // one paint of this cable (the first was current already)
      std::vector<std::pair<QRect, QString>> texts;
      for (const auto& text : recorder.OfKind(platform::ui::DrawKind::TextOut)) {
        if (text.text.trimmed().isEmpty()) continue;
        const QRect area = TextArea(picture->GetCanvas(), text);
        EXPECT_TRUE(whole.contains(area)) << cable.toStdString() << ": \"" << text.text.toStdString() << "\" cut";
        for (const auto& [other, otherText] : texts)
          EXPECT_FALSE(area.intersects(other)) << cable.toStdString() << ": \"" << text.text.toStdString()
                                               << "\" over \"" << otherText.toStdString() << "\"";
        texts.emplace_back(area, text.text);
      }
      EXPECT_GE(texts.size(), 4u) << cable.toStdString() << ": the layer names and the voltage and area line";
    }
  });
  EXPECT_EQ(status, 0);
  EXPECT_GT(cablesSeen, 50) << "the shipped library";
}

}  // namespace
}  // namespace velcor
