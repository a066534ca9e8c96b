// An execution window closing inside the real main window: the study list
// forgets a study whose last window goes, and the study controls a
// permuting window locked come back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/execwindow/execution_window_commands.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using testing::TestNeighbours;

TExecutionForm* OpenIn(core::TVelcorForm& main, const QString& study, int number) {
  TExecutionFormArguments arguments = testing::StoredExecution();
  arguments.StudyTitle = study;
  arguments.ExecutionNumber = number;
  auto* form = new TExecutionForm(nullptr, arguments);
  main.MDIClient->addSubWindow(form);
  main.RegisterExecutionWindow(form);
  main.StudyComboBox->addItem(study);
  return form;
}

TEST(ExecutionWindowClosing, TheStudyListLosesAStudyOnlyWithItsLastWindow) {
  core::StartFolders folders;
  ProgramExecutionWindowCommands commands;
  core::MainWindowRun run([&commands](core::TVelcorDataServices&, core::TVelcorFormServices& form) {
    form.WindowCommands.Wire(&commands);
  });
  TestNeighbours neighbours;
  core::TVelcorForm& main = *run.form;
  TExecutionForm* first = OpenIn(main, QStringLiteral("Feeder"), 1);
  OpenIn(main, QStringLiteral("Feeder"), 2);
  TExecutionForm* other = OpenIn(main, QStringLiteral("Substation"), 1);
  main.StudyComboBox->removeItem(1);  // one entry per study

  other->close();
  EXPECT_EQ(main.StudyComboBox->findText(QStringLiteral("Substation")), -1);
  EXPECT_EQ(core::OpenExecutionWindows.size(), 2);

  first->close();  // its study keeps another window
  EXPECT_NE(main.StudyComboBox->findText(QStringLiteral("Feeder")), -1);
  EXPECT_TRUE(first->toolTip().isEmpty());
  for (QMdiSubWindow* frame : main.MDIClient->subWindowList()) delete frame;
}

TEST(ExecutionWindowClosing, AWindowClosedWhilePermutingGivesTheStudyControlsBack) {
  core::StartFolders folders;
  ProgramExecutionWindowCommands commands;
  core::MainWindowRun run([&commands](core::TVelcorDataServices&, core::TVelcorFormServices& form) {
    form.WindowCommands.Wire(&commands);
  });
  TestNeighbours neighbours;
  core::TVelcorForm& main = *run.form;
  TExecutionForm* form = OpenIn(main, QStringLiteral("Feeder"), 1);
  form->EnterPermuteMode();
  ASSERT_FALSE(main.NewStudySpeedButton->isEnabled());
  ASSERT_FALSE(main.StudyComboBox->isEnabled());
  form->close();
  for (QMdiSubWindow* frame : main.MDIClient->subWindowList()) delete frame;
  EXPECT_TRUE(main.NewStudySpeedButton->isEnabled());
  EXPECT_TRUE(main.OpenExecutionSpeedButton->isEnabled());
  EXPECT_TRUE(main.StudyComboBox->isEnabled());
}

}  // namespace
}  // namespace velcor::execwindow
