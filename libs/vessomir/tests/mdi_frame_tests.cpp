#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "libs/vessomir/mdi.h"
#include "libs/vessomir/mdi_client.h"
#include "libs/vessomir/mdi_window_object.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir::testing {
namespace {

enum HostId : unsigned short {
  kFrameMenu = 100,
  kChildMenu = 101,
  kFrameKeys = 200,
  kNew = 50,
  kUnknown = 51,
  kWindowItem = 90,
  kFirstChild = 1000,
};

QMenu* Menu(std::initializer_list<std::pair<const char*, std::vector<std::pair<const char*, unsigned>>>> entries) {
  auto* menu = new QMenu;
  for (const auto& [title, items] : entries) {
    QMenu* submenu = menu->addMenu(title);
    for (const auto& [text, id] : items) submenu->addAction(text)->setData(id);
  }
  return menu;
}

struct HostApp : MDIApplication {
  int initResult = 1;
  int exits = 0;
  int starts = 0;
  WindowHandle startedFrame = nullptr;
  std::vector<unsigned> commands;
  std::map<unsigned, int> handles{{kNew, 1}};

  void exitInstance() override { ++exits; }
  int initInstance(WindowHandle frame, const ResourceModule*) override {
    startedFrame = frame;
    return initResult;
  }
  void initApplication(const ResourceModule*) override { ++starts; }
  int doCommand(WindowHandle, unsigned wParam, long) override {
    commands.push_back(wParam & 0xFFFFu);
    return handles.count(wParam & 0xFFFFu) ? 1 : 0;
  }
  int doDDE(WindowHandle, unsigned, unsigned, long) override { return 0; }
  void doSysCommand(WindowHandle, unsigned, long) override {}
  void frameMoved(int) override {}
};

struct Received {
  unsigned msg;
  unsigned wParam;
  long lParam;
};

struct ChildLog {
  std::vector<Received> received;
  bool refuse = false;
  bool deleted = false;
  int siblingsAtDeletion = -1;
  bool Got(unsigned msg, unsigned wParam) const {
    for (const Received& r : received) {
      if (r.msg == msg && r.wParam == wParam) return true;
    }
    return false;
  }
};

class StudyChild : public MDIWindowObject {
 public:
  explicit StudyChild(ChildLog& log) : log_(log) {}
  ~StudyChild() override {
    log_.deleted = true;
    if (auto* client = qobject_cast<QMdiArea*>(getClient())) {
      log_.siblingsAtDeletion = static_cast<int>(client->subWindowList().size());
    }
  }
  long winProc(unsigned msg, unsigned wParam, long lParam) override {
    log_.received.push_back({msg, wParam, lParam});
    if (msg == WM_QUERYENDSESSION) return log_.refuse ? 0 : 1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }

 private:
  ChildLog& log_;
};

// Opens the frame's protected parts to the tests.
class TestFrame : public MDI {
 public:
  using MDI::MDI;
  using MDI::createFramePane;
  using MDI::tileVertically;
  void setPane(WindowHandle pane) { hwndPane = pane; }
};

MDI::ConstructInfo Info() {
  MDI::ConstructInfo info{};
  std::strcpy(info.title, "Cable studio");
  info.menuId = kFrameMenu;
  info.firstChildId = kFirstChild;
  info.windowMenuItemId = kWindowItem;
  info.accelId = kFrameKeys;
  return info;
}

class MdiFrameTest : public ToolboxTest {
 protected:
  MdiFrameTest() {
    WindowDict::initStaticVars();
    host_.SetMenu(kFrameMenu, [] { return Menu({{"File", {{"New", kNew}, {"Exit", 1}}}, {"Window", {{"Tile", 7}, {"", kWindowItem}}}}); });
    host_.SetMenu(kChildMenu, [] { return Menu({{"Study", {{"Run", 60}}}, {"Window", {{"", kWindowItem}}}}); });
    host_.SetAccelerators(kFrameKeys, {{QKeySequence(Qt::CTRL | Qt::Key_N), kNew}});
    host_.SetString(2, "The studio could not start.");
    WindowClass study;
    study.name = "StudyWindow";
    study.procedure = &WindowObject::StdWinProc;
    RegisterClass(study);
    frame_ = std::make_unique<TestFrame>(&host_, nullptr, Info(), &app_);
  }
  ~MdiFrameTest() override {
    if (IsWindow(frame_->getFrame())) DestroyWindow(frame_->getFrame());
    frame_.reset();
    delete childMenu_;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  StudyChild* Child(ChildLog& log) {
    auto* child = new StudyChild(log);
    child->create("StudyWindow", "Study", 0, 0, 0, 200, 120, 0);
    EXPECT_NE(static_cast<WindowHandle>(*child), nullptr);
    return child;
  }
  QMdiArea* Client() const { return qobject_cast<QMdiArea*>(frame_->getClient()); }
  QStringList BarEntries() const {
    QStringList entries;
    for (QAction* action : qobject_cast<QMainWindow*>(frame_->getFrame())->menuBar()->actions()) {
      entries << action->text();
    }
    return entries;
  }

  // Outlives the frame, whose children write to it until they go.
  ChildLog& NewLog() { return logs_.emplace_back(); }

  std::deque<ChildLog> logs_;
  HostApp app_;
  std::unique_ptr<TestFrame> frame_;
  QMenu* childMenu_ = nullptr;
};

TEST_F(MdiFrameTest, StartShowsTheFrameWithItsMenuAndClient) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  EXPECT_EQ(MDI::theMDI, frame_.get());
  EXPECT_EQ(MDIApplication::pmdi, frame_.get());
  const WindowHandle frame = frame_->getFrame();
  ASSERT_TRUE(IsWindow(frame));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), "Cable studio");
  EXPECT_EQ(app_.startedFrame, frame);
  EXPECT_EQ(app_.starts, 1);
  ASSERT_NE(Client(), nullptr);
  EXPECT_TRUE(Client()->isVisible());
  EXPECT_EQ(frame_->getCurrentMenu(), frame_->getFrameMenu());
  EXPECT_EQ(BarEntries(), (QStringList{"File", "Window"}));
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(MdiFrameTest, RunEndsWithTheQuitCodeWhenTheFrameCloses) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  PostMessage(frame_->getFrame(), WM_COMMAND, 1, 0);
  EXPECT_EQ(frame_->run(0), 0);
  EXPECT_FALSE(IsWindow(frame_->getFrame()));
  EXPECT_EQ(app_.exits, 1);
}

TEST_F(MdiFrameTest, ARefusedStartShowsHostText2AndTheFrameGoes) {
  app_.initResult = 0;
  EXPECT_EQ(frame_->initMainWindow(5), 0);
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text, "The studio could not start.");
  EXPECT_EQ(answerer_.Last().caption, "Cable studio");
  EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_FALSE(IsWindow(app_.startedFrame));
}

TEST_F(MdiFrameTest, ExitStopsAtTheFirstChildThatRefusesAndEndsTheSessionOfThoseAsked) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  ChildLog& first = NewLog();
  ChildLog& second = NewLog();
  ChildLog& third = NewLog();
  StudyChild* a = Child(first);
  StudyChild* b = Child(second);
  StudyChild* c = Child(third);  // on top: asked first
  const std::vector<WindowHandle> windows{*a, *b, *c};
  second.refuse = true;
  SendMessage(frame_->getFrame(), WM_COMMAND, 1, 0);
  for (WindowHandle window : windows) EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindow(frame_->getFrame()));
  EXPECT_TRUE(third.Got(WM_QUERYENDSESSION, 1));
  EXPECT_TRUE(third.Got(WM_ENDSESSION, 0));
  EXPECT_TRUE(second.Got(WM_QUERYENDSESSION, 1));
  EXPECT_FALSE(second.Got(WM_ENDSESSION, 0));
  EXPECT_FALSE(first.Got(WM_QUERYENDSESSION, 1));
  EXPECT_EQ(app_.exits, 0);

  second.refuse = false;
  SendMessage(frame_->getFrame(), WM_COMMAND, 1, 0);
  EXPECT_FALSE(IsWindow(frame_->getFrame()));
  for (const ChildLog* log : {&first, &second, &third}) {
    EXPECT_TRUE(log->Got(WM_ENDSESSION, 1));
    EXPECT_TRUE(log->deleted);
  }
  EXPECT_EQ(app_.exits, 1);
}

TEST_F(MdiFrameTest, CommandsGoToTheFrameTheApplicationThenTheActiveChild) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  ChildLog& first = NewLog();
  ChildLog& second = NewLog();
  StudyChild* a = Child(first);
  Child(second);
  const WindowHandle frame = frame_->getFrame();
  SendMessage(frame, WM_COMMAND, kFirstChild, 0);  // the window menu's first entry
  EXPECT_EQ(frame_->getActiveMDIChild(), static_cast<WindowHandle>(*a));
  EXPECT_TRUE(app_.commands.empty());
  SendMessage(frame, WM_COMMAND, kNew, 0);
  EXPECT_EQ(app_.commands, (std::vector<unsigned>{kNew}));
  EXPECT_FALSE(first.Got(WM_COMMAND, kNew));
  SendMessage(frame, WM_COMMAND, kUnknown, 0);
  EXPECT_TRUE(first.Got(WM_COMMAND, kUnknown));
  EXPECT_FALSE(second.Got(WM_COMMAND, kUnknown));

  // A menu entry is the same command.
  app_.commands.clear();
  QMenu* file = frame_->getFrameMenu()->actions().first()->menu();
  file->actions().first()->trigger();
  EXPECT_EQ(app_.commands, (std::vector<unsigned>{kNew}));
}

TEST_F(MdiFrameTest, AChildLeavesTheListBeforeItGoesAndTheLastBringsTheFrameMenuBack) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  ChildLog& first = NewLog();
  ChildLog& second = NewLog();
  StudyChild* a = Child(first);
  StudyChild* b = Child(second);
  childMenu_ = host_.LoadMenu(kChildMenu);
  frame_->setMDIMenu(childMenu_, kWindowItem);
  EXPECT_EQ(BarEntries(), (QStringList{"Study", "Window"}));
  b->destroy();
  EXPECT_TRUE(second.deleted);
  EXPECT_EQ(second.siblingsAtDeletion, 1);
  EXPECT_EQ(frame_->getCurrentMenu(), childMenu_);  // a child is still active
  a->destroy();
  EXPECT_EQ(first.siblingsAtDeletion, 0);
  EXPECT_EQ(frame_->getCurrentMenu(), frame_->getFrameMenu());
  EXPECT_EQ(BarEntries(), (QStringList{"File", "Window"}));
}

TEST_F(MdiFrameTest, ClosingTheActiveChildAsksItFirst) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  ChildLog& log = NewLog();
  StudyChild* child = Child(log);
  const WindowHandle window = *child;
  log.refuse = true;
  SendMessage(frame_->getFrame(), WM_COMMAND, 6, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(log.Got(WM_QUERYENDSESSION, 6));
  log.refuse = false;
  SendMessage(frame_->getFrame(), WM_COMMAND, 6, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(log.deleted);
}

TEST_F(MdiFrameTest, ModelessDialogsTurnOffAndOnInNestedPairs) {
  QWidget enabled;
  QWidget disabledBefore;
  disabledBefore.setEnabled(false);
  EXPECT_EQ(frame_->registerModeless(nullptr), 0);
  EXPECT_EQ(frame_->registerModeless(&enabled), 1);
  EXPECT_EQ(frame_->registerModeless(&enabled), 0);
  EXPECT_EQ(frame_->registerModeless(&disabledBefore), 1);
  frame_->setModelessDispatch(0);
  frame_->setModelessDispatch(0);
  frame_->setModelessDispatch(1);
  EXPECT_FALSE(enabled.isEnabled());
  EXPECT_EQ(frame_->getModelessDispatch(), 0);
  frame_->setModelessDispatch(1);
  EXPECT_TRUE(enabled.isEnabled());
  EXPECT_FALSE(disabledBefore.isEnabled());
  EXPECT_EQ(frame_->getModelessDispatch(), 1);
  frame_->setModelessDispatch(1);  // on while on: nothing
  EXPECT_EQ(frame_->getModelessDispatch(), 1);
  EXPECT_EQ(frame_->unregisterModeless(&enabled), 1);
  EXPECT_EQ(frame_->unregisterModeless(&enabled), 0);
}

TEST_F(MdiFrameTest, FrozenAcceleratorsGiveNoCommand) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  QWidget* frame = frame_->getFrame();
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(app_.commands, (std::vector<unsigned>{kNew}));
  frame_->freezeAccelerator();
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(app_.commands.size(), 1u);
  frame_->thawAccelerator();
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(app_.commands.size(), 2u);
}

TEST_F(MdiFrameTest, AVisiblePaneMovesTheClientDown) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  auto* frame = qobject_cast<QMainWindow*>(frame_->getFrame());
  auto* pane = new QWidget(frame->centralWidget());
  pane->setGeometry(0, 0, 100, 30);
  frame_->setPane(pane);
  pane->hide();
  SendMessage(frame, WM_SIZE, 0, 0);
  const int height = frame->centralWidget()->height();
  EXPECT_EQ(Client()->geometry(), QRect(0, 0, frame->centralWidget()->width(), height));
  pane->show();
  SendMessage(frame, WM_SIZE, 0, 0);
  EXPECT_EQ(Client()->geometry(), QRect(0, 30, frame->centralWidget()->width(), height - 30));
}

TEST_F(MdiFrameTest, ThePaneIsHiddenAndRegisteredAsAModelessDialog) {
  EXPECT_EQ(frame_->createFramePane(nullptr), 0);
  QWidget pane;
  pane.show();
  frame_->setPane(&pane);
  EXPECT_EQ(frame_->createFramePane(nullptr), 1);
  EXPECT_FALSE(pane.isVisible());
  EXPECT_EQ(frame_->createFramePane(nullptr), 1);  // registered already
  EXPECT_EQ(frame_->unregisterModeless(&pane), 1);
}

TEST_F(MdiFrameTest, TilingFiveWindowsInTwoRowsPutsTheRemainderLast) {
  ASSERT_EQ(frame_->initMainWindow(5), 1);
  for (int i = 0; i < 5; ++i) Child(NewLog());
  const int caption = Client()->style()->pixelMetric(QStyle::PM_TitleBarHeight);
  Client()->setGeometry(0, 0, 600, 11 * caption);
  frame_->tileVertically(Client());
  const int rowHeight = Client()->viewport()->height() / 2;
  std::map<int, int> windowsAtTop;
  for (QMdiSubWindow* child : Client()->subWindowList()) {
    EXPECT_EQ(child->height(), rowHeight);
    ++windowsAtTop[child->y()];
  }
  EXPECT_EQ(windowsAtTop, (std::map<int, int>{{0, 2}, {rowHeight, 3}}));
}

}  // namespace
}  // namespace vessomir::testing
