#pragma once
// A new study with its first execution, made from the navigator's New Study
// through the road's hand (velcor/tests/road_hand.h): its dialog filled in,
// the solution options taken as they come.

#include <gtest/gtest.h>

#include <QTest>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/road_steps.h"

namespace velcor::road {

// The study `id` made and its execution window opened; none when it did not open.
inline execwindow::TExecutionForm* NewStudyFromNavigator(navigator::TNavigatorForm& navigator, const QString& id) {
  core::VelcorForm->ShowNavigator();
  dialogs::testing::WhenModalShows<dialogs::TNewStudyExecForm>(
      [id](dialogs::TNewStudyExecForm& dialog) {
        TypeInto(*dialog.IDStudyEdit, id);
        TypeInto(*dialog.StudyTitleEdit, id + QStringLiteral(" study"));
        TypeInto(*dialog.ExecTitleEdit, id + QStringLiteral(" execution"));
        dialogs::testing::WhenModalShows<dialogs::TSolutionOptionForm>(
            [](dialogs::TSolutionOptionForm& options) { Click(*options.OkButton); }, 5000);
        Click(*dialog.OkButton);
      },
      5000);
  Click(*navigator.NewStudyButton);
  execwindow::TExecutionForm* window = ActiveExecutionWindow();
  if (window) {
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000)) << id.toStdString();
  }
  return window;
}

}  // namespace velcor::road
