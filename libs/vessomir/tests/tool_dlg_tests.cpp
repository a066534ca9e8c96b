/*
 * Checks tool dialogs together with the manager that creates them and the commands they show.
 * State flows from a command to its control in the tool's window, while clicks and sent or posted
 * commands flow to the recording frame as WM_COMMAND messages. The frame's record is reached
 * through its class, so a test that sends in two rounds clears it in between. Tools without a
 * window take part as well and must be passed over.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <memory>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/gcomm_base.h"
#include "libs/vessomir/tests/command_host.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir::testing {
namespace {

class ToolDlgTest : public ::testing::Test {
 protected:
  ToolDlgTest() { AddToolDialogTemplate(host_); }
  // A window ended with deleteLater is destroyed only when its deferred delete event is delivered.
  // No event loop runs at this point, so the events are delivered by hand.
  ~ToolDlgTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ToolDlg* Dialog(unsigned long id, int templateId = kToolTemplate) {
    return static_cast<ToolDlg*>(manager_->createAndManageToolDlg(id, templateId));
  }
  QAbstractButton* Button(ToolDlg* tool, unsigned id) {
    return qobject_cast<QAbstractButton*>(FindControl(tool->getHWND(), id));
  }
  // Command `id` shown by `tool`, owned by the manager.
  Command* Show(ToolDlg* tool, int id, int enable = 1) {
    SetPointer<Tool> tools;
    tools.add(tool);
    auto* command = new Command(id, 0, 0, enable);
    EXPECT_EQ(manager_->manage(command, tools, -1, 1), 1);
    return command;
  }

  ResourceModule host_;
  RecordingFrame frame_;
  // Declared last so that it is destroyed first, while the frame and the module it was built with
  // still exist.
  std::unique_ptr<GCOMMBase> manager_ = std::make_unique<GCOMMBase>(frame_.handle(), &host_);
};

TEST_F(ToolDlgTest, ACommandsStateIsItsControlsState) {
  ToolDlg* tool = Dialog(1);
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(tool->getHWND(), nullptr);
  EXPECT_FALSE(tool->isVisible()) << "created hidden";
  EXPECT_EQ(tool->getClassType(), &ToolDlg::type);
  Command* grid = Show(tool, kCheckControl);
  // Once managed, the command passes its state on to the control with its number. The other
  // control keeps its state, and the frame must receive nothing.
  grid->setCheckStatus(1);
  EXPECT_TRUE(Button(tool, kCheckControl)->isChecked());
  grid->setEnableStatus(0);
  EXPECT_FALSE(Button(tool, kCheckControl)->isEnabled());
  EXPECT_TRUE(Button(tool, kButtonControl)->isEnabled());
  grid->setCheckStatus(0);
  EXPECT_FALSE(Button(tool, kCheckControl)->isChecked());
  EXPECT_TRUE(RecordingFrame::Commands().empty()) << "a state change is no click";
}

TEST_F(ToolDlgTest, AClickReachesTheFrameAsItsCommand) {
  ToolDlg* tool = Dialog(1);
  tool->setVisibleStatus(1, 1);
  // No command is managed for either control here: a click is passed on by the control's number
  // alone.
  QTest::mouseClick(Button(tool, kButtonControl), Qt::LeftButton);
  QTest::mouseClick(Button(tool, kCheckControl), Qt::LeftButton);
  EXPECT_EQ(RecordingFrame::Commands(),
            (std::vector<FrameMessage>{{WM_COMMAND, kButtonControl, 0}, {WM_COMMAND, kCheckControl, 0}}));
}

TEST_F(ToolDlgTest, NestedFreezesNeedAsManyThaws) {
  ToolDlg* tool = Dialog(1);
  // Template 0 gives a tool without a window, which the freezes and thaws below have to cope with.
  ToolDlg* windowless = Dialog(2, 0);
  ASSERT_NE(windowless, nullptr);
  EXPECT_EQ(windowless->getHWND(), nullptr);
  manager_->freezeAllToolDlg();
  manager_->freezeAllToolDlg();
  EXPECT_EQ(tool->getEnableStatus(), 0);
  EXPECT_EQ(manager_->isAllToolDlgFrozen(), 1);
  // Freezes are counted: after two of them the first thaw only lowers the count to 1, and the
  // second enables the tool. The count stops at 0, so a surplus thaw does not cancel a later
  // freeze.
  manager_->thawAllToolDlg();
  EXPECT_EQ(tool->getEnableStatus(), 0);
  manager_->thawAllToolDlg();
  EXPECT_EQ(tool->getEnableStatus(), 1);
  EXPECT_EQ(manager_->isAllToolDlgFrozen(), 0);
  manager_->thawAllToolDlg();
  EXPECT_EQ(manager_->isAllToolDlgFrozen(), 0) << "a thaw too many changes nothing";
  manager_->freezeAllToolDlg();
  EXPECT_EQ(tool->getEnableStatus(), 0) << "one freeze after the thaws";
}

TEST_F(ToolDlgTest, AToolWithoutWindowDoesNothing) {
  ToolDlg* tool = Dialog(2, 0);
  Command* command = Show(tool, 30);
  EXPECT_EQ(tool->setEnableStatus(1), 0);
  EXPECT_EQ(tool->getEnableStatus(), 0);
  EXPECT_EQ(tool->setVisibleStatus(1, 1), 0);
  EXPECT_EQ(tool->isVisible(), 0);
  EXPECT_EQ(tool->setCommandCheckStatus(30, 1), 0);
  // The command still takes the new state and returns 1, although its only tool had no control to
  // change and answered 0 itself.
  EXPECT_EQ(command->setCheckStatus(1), 1);
  ToolDlg* missing = Dialog(3, 999);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getHWND(), nullptr) << "a missing template gives no window";
}

TEST_F(ToolDlgTest, ShowsWithoutActivatingWhenAskedAndOnlyOnce) {
  ToolDlg* tool = Dialog(1);
  // The second argument 0 asks for a show without activation. The Qt attribute for this must be
  // off again afterwards, and showing a window that is already visible also returns 1.
  EXPECT_EQ(tool->setVisibleStatus(1, 0), 1);
  EXPECT_TRUE(tool->getHWND()->isVisible());
  EXPECT_NE(QApplication::activeWindow(), tool->getHWND());
  EXPECT_FALSE(tool->getHWND()->testAttribute(Qt::WA_ShowWithoutActivating)) << "later shows may activate";
  EXPECT_EQ(tool->setVisibleStatus(1, 0), 1);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(tool->setVisibleStatus(0, 0), 1);
  EXPECT_FALSE(tool->isVisible());
}

TEST_F(ToolDlgTest, SendsAndPostsOnlyEnabledManagedCommands) {
  ToolDlg* tool = Dialog(1);
  Show(tool, 40);
  Show(tool, 41, 0);
  EXPECT_EQ(manager_->sendCommand(41, 5, 1), 0) << "disabled";
  EXPECT_EQ(manager_->sendCommand(40, 5, 0), 0) << "doIt 0";
  EXPECT_EQ(manager_->sendCommand(42, 5, 1), 0) << "unknown";
  EXPECT_TRUE(RecordingFrame::Commands().empty());
  // Sending waits for the frame and hands back its result. The 5 does not appear in the message,
  // whose last value is 0.
  EXPECT_EQ(manager_->sendCommand(40, 5, 1), 7) << "the frame's result";
  EXPECT_EQ(RecordingFrame::Commands(), (std::vector<FrameMessage>{{WM_COMMAND, 40, 0}}));

  RecordingFrame::Commands().clear();
  manager_->postCommand(40, 5, 1);
  manager_->postCommand(41, 5, 1);
  manager_->postCommand(40, 5, 0);
  // Posting returns before the frame sees anything. Of the three posts only the first has both an
  // enabled command and a doIt of 1, so a single message arrives once events are processed.
  EXPECT_TRUE(RecordingFrame::Commands().empty()) << "queued";
  QCoreApplication::processEvents();
  EXPECT_EQ(RecordingFrame::Commands(), (std::vector<FrameMessage>{{WM_COMMAND, 40, 0}}));
}

TEST_F(ToolDlgTest, TheManagerEndsTheWindowsOfTheToolDialogsItOwns) {
  ToolDlg* tool = Dialog(1);
  Show(tool, 50);
  QPointer<QWidget> window = tool->getHWND();
  // Managed with 0 and therefore not owned: it lives on the stack, so the manager must not delete
  // it. It outlives the manager and is then left with no commands.
  ToolDlg kept(9, nullptr);
  EXPECT_EQ(manager_->manage(&kept, 0), 1);
  manager_.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(kept.getNumCommand(), 0u);
}

}  // namespace
}  // namespace vessomir::testing
