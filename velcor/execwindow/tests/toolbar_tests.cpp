// The speed bar, the floating tool bar standing in for the ribbon's data
// buttons, and pulling the ribbon off into the tool bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"
#include "velcor/execwindow/toolbar_form.h"

namespace velcor::execwindow {
namespace {

// Drives the window by its menu commands and by mouse events sent to the ribbon page, then reads
// the tool bar's state. The tool bar is reached through a free function and not owned here, so one
// test's tool bar could still be showing in the next.
class Toolbar : public testing::MouseEditingWindow {
 protected:
  void SetUp() override {
    form->DirectlyBuriedSpeedButton->setChecked(true);
    // A global pointer to this test's window. `TearDown` clears it so that no later code follows
    // it to a window that is gone.
    core::CurrentExecutionWindow = form;
  }
  void TearDown() override {
    if (TToolbarForm* toolbar = ExistingToolbarForm()) toolbar->hide();
    core::CurrentExecutionWindow = nullptr;
  }
  // Having no tool bar yet counts as not shown, so this can be asked before one has been made.
  bool ToolbarShown() const { return ExistingToolbarForm() && ExistingToolbarForm()->isVisible(); }
  // `sendEvent` delivers at once, so the effect can be checked on the next line. The event carries
  // both the local and the screen position, because the drag places a top-level window on the
  // screen. `buttons` is what is held after the event, hence none on release.
  void OnRibbon(QEvent::Type type, int x, Qt::MouseButtons buttons) {
    const QPointF at(x, 10);
    QMouseEvent event(type, at, form->DefaultPage->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(form->DefaultPage, &event);
  }
  void RibbonPress(int x) { OnRibbon(QEvent::MouseButtonPress, x, Qt::LeftButton); }
  void RibbonMove(int x) { OnRibbon(QEvent::MouseMove, x, Qt::LeftButton); }
  void RibbonRelease(int x) { OnRibbon(QEvent::MouseButtonRelease, x, Qt::NoButton); }
  // The middle of the strip between the bevel and the first button after the data buttons. With
  // the bevel at 100 and that button at 140 it gives 120, well inside the area where a press
  // starts a drag.
  int GrabX() const { return (form->LeftBevel->x() + form->MultipleInstallationSpeedButton->x()) / 2; }
};

TEST_F(Toolbar, SwitchingTheSpeedbarOffShowsTheToolbarWhereTheDataButtonsWere) {
  // Taken before the switch, while the bevel is still where the user sees it; hiding the speed bar
  // may change the layout.
  const QPoint bevel = form->LeftBevel->mapToGlobal(QPoint(0, 0));
  form->ViewSpeedbar->trigger();
  EXPECT_FALSE(form->ViewSpeedbar->isChecked());
  EXPECT_FALSE(form->Notebook1->isVisible());
  ASSERT_TRUE(ToolbarShown());
  EXPECT_EQ(ExistingToolbarForm()->pos(), bevel);
  EXPECT_EQ(ExistingToolbarForm()->size(), QSize(234, 37));
  EXPECT_TRUE(form->ViewToolbar->isChecked());
  EXPECT_TRUE(ExistingToolbarForm()->windowFlags() & Qt::Tool);
  // Blank, not empty: the window manager would show the program's name in it.
  EXPECT_EQ(ExistingToolbarForm()->windowTitle().trimmed(), QString());
  EXPECT_FALSE(ExistingToolbarForm()->windowTitle().isEmpty());

  // On again: the tool bar goes with the reason it came.
  form->ViewSpeedbar->trigger();
  EXPECT_TRUE(form->Notebook1->isVisible());
  EXPECT_FALSE(ToolbarShown());
  EXPECT_FALSE(form->ViewToolbar->isChecked());
  EXPECT_TRUE(form->InstallationSpeedButton->isVisible());
}

TEST_F(Toolbar, AToolbarTheUserChoseStaysWhenTheSpeedbarComesBack) {
  form->ViewToolbar->trigger();
  ASSERT_TRUE(ToolbarShown());
  EXPECT_FALSE(form->InstallationSpeedButton->isVisible());
  EXPECT_FALSE(form->LeftBevel->isVisible());
  // Off and on again. Unlike the case above, the tool bar was there before the speed bar went, so
  // its return must not take it away.
  form->ViewSpeedbar->trigger();
  form->ViewSpeedbar->trigger();
  EXPECT_TRUE(ToolbarShown());
  EXPECT_TRUE(form->ViewToolbar->isChecked());
  // A click on the ribbon brings its data buttons back.
  RibbonPress(GrabX());
  RibbonRelease(GrabX());
  EXPECT_FALSE(ToolbarShown());
  EXPECT_TRUE(form->InstallationSpeedButton->isVisible());
}

TEST_F(Toolbar, TheToolbarMirrorsTheWindowsButtonsAndSensitivityFollowsTheTemperatureMode) {
  form->SpecificSpeedButton->setEnabled(false);
  form->TransientSpeedButton->setEnabled(true);
  // The tool bar is opened and closed once for each mode, so the buttons are compared after an
  // opening in that mode. Sensitivity follows the mode alone, while the other two copy the
  // window's own buttons.
  for (const int mode : {1, kTemperatureMode}) {
    Write(form->GeneralData, general::ModeCalc, mode);
    form->ViewToolbar->trigger();
    TToolbarForm& toolbar = *ExistingToolbarForm();
    EXPECT_FALSE(toolbar.SpecificSpeedButton->isEnabled());
    EXPECT_TRUE(toolbar.TransientSpeedButton->isEnabled());
    EXPECT_EQ(toolbar.SensitivitySpeedButton->isEnabled(), mode == kTemperatureMode);
    form->ViewToolbar->trigger();
  }
  form->ViewToolbar->trigger();
  ExistingToolbarForm()->InstallationSpeedButton->click();
  EXPECT_TRUE(neighbours.companions.shown.contains(CompanionWindow::InstallationData));
}

TEST_F(Toolbar, OnlyAPressInTheGrabAreaStartsADrag) {
  // Both points lie just outside the grab strip: five pixels left of the bevel, and the first
  // pixel of the button that ends it.
  for (const int x : {form->LeftBevel->x() - 5, form->MultipleInstallationSpeedButton->x()}) {
    RibbonPress(x);
    EXPECT_FALSE(form->IsRibbonDragging()) << x;
    RibbonRelease(x);
  }
  EXPECT_FALSE(ToolbarShown());
  // In permute mode even a press in the middle of the strip must start nothing.
  form->EnterPermuteMode();
  RibbonPress(GrabX());
  EXPECT_FALSE(form->IsRibbonDragging());
}

TEST_F(Toolbar, ADragMovesTheToolbarWithThePointerAndTheReleaseTurnsItOn) {
  RibbonPress(GrabX());
  ASSERT_TRUE(form->IsRibbonDragging());
  RibbonMove(GrabX() + 30);
  ASSERT_TRUE(ToolbarShown());
  // The tool bar's top left corner sits at the pointer itself, with no offset from where the
  // ribbon was pressed.
  EXPECT_EQ(ExistingToolbarForm()->pos(), form->DefaultPage->mapToGlobal(QPoint(GrabX() + 30, 10)));
  EXPECT_FALSE(form->InstallationSpeedButton->isVisible());
  RibbonRelease(GrabX() + 30);
  EXPECT_FALSE(form->IsRibbonDragging());
  EXPECT_TRUE(form->ViewToolbar->isChecked());
  EXPECT_TRUE(ToolbarShown());
  // With the tool bar on a press starts nothing.
  RibbonPress(GrabX());
  EXPECT_FALSE(form->IsRibbonDragging());
}

// The ribbon's buttons are too narrow for their captions: each shows a picture,
// and the window's width never squeezes one below its size.
TEST_F(Toolbar, EverySpeedButtonShowsAPictureAtItsOwnSize) {
  form->resize(640, 480);
  form->show();
  for (QToolButton* button : form->DefaultPage->findChildren<QToolButton*>()) {
    // These two are exempt from the picture and size rules that the other ribbon buttons keep.
    if (button == form->ZoomSpeedButton || button == form->StatusSpeedButton) continue;
    const std::string name = button->objectName().toStdString();
    EXPECT_FALSE(button->icon().isNull()) << name;
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
    EXPECT_EQ(button->minimumSize(), QSize(39, 37)) << name;
  }
  TToolbarForm& toolbar = ToolbarForm();
  for (QToolButton* button : toolbar.findChildren<QToolButton*>())
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
}

TEST_F(Toolbar, MovingOverADataButtonTakesTheHintsOffTheStatusBar) {
  for (QToolButton* button : {form->InstallationSpeedButton, form->TransientSpeedButton, form->ZoomSpeedButton}) {
    // Set again for each button, since the move just before has cleared it; otherwise only the
    // first button would be tested.
    core::ShowHintsInStatusBar = true;
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    EXPECT_FALSE(core::ShowHintsInStatusBar) << button->objectName().toStdString();
  }
  // The flag is global, so it is left on for the tests that follow.
  core::ShowHintsInStatusBar = true;
}

}  // namespace
}  // namespace velcor::execwindow
