#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <vector>

#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_object.h"

namespace vessomir {
namespace {

struct Received {
  unsigned msg;
  unsigned wParam;
  long lParam;
};

// A window object that records its messages and leaves them to the default
// handling, but for a close it may refuse.
class ProbeWindow : public WindowObject {
 public:
  ProbeWindow(std::vector<Received>& log, bool& deleted) : log_(log), deleted_(deleted) {}
  ~ProbeWindow() override { deleted_ = true; }

  long winProc(unsigned msg, unsigned wParam, long lParam) override {
    log_.push_back({msg, wParam, lParam});
    if (msg == WM_CREATE) createParam = reinterpret_cast<CreateStruct*>(lParam)->createParams;
    if (msg == WM_CLOSE && refuseClose) return 0;
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }

  bool refuseClose = false;
  void* createParam = nullptr;

 private:
  std::vector<Received>& log_;
  bool& deleted_;
};

TEST(WindowDictTest, TheLibraryEntryMakesTheTable) {
  ASSERT_NE(WindowDict::winDict, nullptr);
  EXPECT_TRUE(WindowDict::winDict->empty());
}

class WindowObjectTest : public ::testing::Test {
 protected:
  WindowObjectTest() {
    WindowDict::initStaticVars();
    WindowClass probe;
    probe.name = "ProbeWindow";
    probe.procedure = &WindowObject::StdWinProc;
    RegisterClass(probe);
  }
  ~WindowObjectTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ProbeWindow* Open(WindowHandle parent = nullptr, unsigned style = WS_VISIBLE) {
    auto* window = new ProbeWindow(log_, deleted_);
    window->create("ProbeWindow", "Probe", style, 10, 20, 200, 100, parent, nullptr, &cookie_);
    return window;
  }
  std::size_t Entries() const { return WindowDict::winDict->keys().size(); }
  std::vector<unsigned> Messages() const {
    std::vector<unsigned> messages;
    for (const Received& r : log_) messages.push_back(r.msg);
    return messages;
  }
  const Received* Last(unsigned msg) const {
    for (auto r = log_.rbegin(); r != log_.rend(); ++r) {
      if (r->msg == msg) return &*r;
    }
    return nullptr;
  }

  std::vector<Received> log_;
  bool deleted_ = false;
  int cookie_ = 0;
};

TEST_F(WindowObjectTest, CreateBindsTheWindowAndDestroyUnbindsAndDeletesTheObject) {
  ProbeWindow* window = Open();
  const WindowHandle handle = *window;
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Entries(), 1u);
  EXPECT_EQ(*WindowDict::winDict->find(handle), window);
  EXPECT_EQ(Messages().at(0), WM_NCCREATE);
  EXPECT_EQ(Messages().at(1), WM_CREATE);
  EXPECT_EQ(window->createParam, &cookie_);
  EXPECT_EQ(handle->windowTitle(), "Probe");
  EXPECT_EQ(handle->pos(), QPoint(10, 20));

  window->destroy();
  EXPECT_TRUE(deleted_);
  EXPECT_EQ(Entries(), 0u);
  EXPECT_FALSE(IsWindow(handle));
  const std::vector<unsigned> messages = Messages();
  EXPECT_EQ(messages.back(), WM_NCDESTROY);
  EXPECT_EQ(messages.at(messages.size() - 2), WM_DESTROY);
}

TEST_F(WindowObjectTest, UnknownClassLeavesTheObjectUnbound) {
  auto* window = new ProbeWindow(log_, deleted_);
  window->create("NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr);
  EXPECT_EQ(static_cast<WindowHandle>(*window), nullptr);
  EXPECT_EQ(Entries(), 0u);
  delete window;
}

TEST_F(WindowObjectTest, DictionaryFindsHandlesOfOneBucketAndStartsEmptyAgain) {
  auto* first = reinterpret_cast<WindowHandle>(std::uintptr_t{0x1000});
  auto* second = reinterpret_cast<WindowHandle>(std::uintptr_t{0x1000 + 64});
  ASSERT_EQ(WindowDict::hashHWND(first) % 64, WindowDict::hashHWND(second) % 64);
  int a = 0;
  int b = 0;
  WindowDict::winDict->insert(first, &a);
  WindowDict::winDict->insert(second, &b);
  EXPECT_EQ(*WindowDict::winDict->find(first), &a);
  EXPECT_EQ(*WindowDict::winDict->find(second), &b);
  WindowDict::initStaticVars();
  WindowDict::initStaticVars();
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(WindowObjectTest, QtEventsArriveAsMessages) {
  ProbeWindow* window = Open();
  QWidget* widget = *window;
  struct Case {
    const char* what;
    std::function<void()> act;
    unsigned msg;
    unsigned wParam;
    long lParam;
  };
  const Case cases[] = {
      {"left press with shift",
       [&] { QTest::mousePress(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 7)); }, WM_LBUTTONDOWN,
       MK_LBUTTON | MK_SHIFT, MakeLong(5, 7)},
      {"left release", [&] { QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4)); },
       WM_LBUTTONUP, 0, MakeLong(3, 4)},
      {"right press", [&] { QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, QPoint(3, 4)); },
       WM_RBUTTONDOWN, MK_RBUTTON, MakeLong(3, 4)},
      {"right release", [&] { QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, QPoint(3, 4)); },
       WM_RBUTTONUP, 0, MakeLong(3, 4)},
      {"middle double click",
       [&] { QTest::mouseDClick(widget, Qt::MiddleButton, Qt::ControlModifier, QPoint(1, 2)); }, WM_MBUTTONDBLCLK,
       MK_MBUTTON | MK_CONTROL, MakeLong(1, 2)},
      {"key down", [&] { QTest::keyPress(widget, Qt::Key_A); }, WM_KEYDOWN, 0x41, 1},
      {"its character", [&] { QTest::keyPress(widget, Qt::Key_A); }, WM_CHAR, 'a', 1},
      {"escape up", [&] { QTest::keyRelease(widget, Qt::Key_Escape); }, WM_KEYUP, 0x1B, 1},
      {"resize", [&] { widget->resize(150, 60); }, WM_SIZE, SIZE_RESTORED, MakeLong(150, 60)},
  };
  for (const Case& c : cases) {
    log_.clear();
    c.act();
    QCoreApplication::processEvents();
    const Received* got = Last(c.msg);
    ASSERT_NE(got, nullptr) << c.what;
    EXPECT_EQ(got->wParam, c.wParam) << c.what;
    EXPECT_EQ(got->lParam, c.lParam) << c.what;
  }
  window->destroy();
}

TEST_F(WindowObjectTest, CloseBoxDestroysOnlyThroughTheDefaultHandling) {
  ProbeWindow* window = Open();
  const WindowHandle handle = *window;
  window->refuseClose = true;
  handle->close();
  EXPECT_EQ(Last(WM_CLOSE) != nullptr, true);
  EXPECT_TRUE(IsWindow(handle));
  EXPECT_TRUE(handle->isVisible());
  window->refuseClose = false;
  handle->close();
  EXPECT_TRUE(deleted_);
  EXPECT_FALSE(IsWindow(handle));
}

TEST_F(WindowObjectTest, ChildWindowsGoWithTheirParent) {
  std::vector<Received> childLog;
  bool childDeleted = false;
  ProbeWindow* parent = Open();
  auto* child = new ProbeWindow(childLog, childDeleted);
  child->create("ProbeWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, *parent, nullptr, nullptr);
  const WindowHandle childHandle = *child;
  EXPECT_EQ(childHandle->parentWidget(), static_cast<WindowHandle>(*parent));
  EXPECT_EQ(Entries(), 2u);
  parent->destroy();
  EXPECT_TRUE(childDeleted);
  EXPECT_EQ(childLog.back().msg, WM_NCDESTROY);
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(WindowObjectTest, APostArrivesLaterAndASendAtOnce) {
  ProbeWindow* window = Open();
  log_.clear();
  EXPECT_EQ(PostMessage(*window, WM_COMMAND, 7, 0), 1);
  EXPECT_EQ(Last(WM_COMMAND), nullptr);
  QCoreApplication::processEvents();
  ASSERT_NE(Last(WM_COMMAND), nullptr);
  EXPECT_EQ(Last(WM_COMMAND)->wParam, 7u);
  SendMessage(*window, WM_COMMAND, 8, 0);
  EXPECT_EQ(Last(WM_COMMAND)->wParam, 8u);
  // The object goes with its window: only the handle outlives it.
  const WindowHandle handle = *window;
  window->destroy();
  EXPECT_EQ(SendMessage(handle, WM_COMMAND, 9, 0), 0);
}

WindowHandle Handle(ProbeWindow* window) { return *window; }

TEST_F(WindowObjectTest, StyleAndIconBelongToTheClassOfEveryItsWindow) {
  ProbeWindow* first = Open();
  ProbeWindow* second = Open();
  const unsigned before = WindowClassOf(Handle(first))->style;
  SetWindowStyle(Handle(first), CS_HREDRAW | CS_VREDRAW, 1);
  EXPECT_EQ(WindowClassOf(Handle(second))->style, before | CS_HREDRAW | CS_VREDRAW);
  SetWindowStyle(Handle(second), CS_HREDRAW, 0);
  EXPECT_EQ(WindowClassOf(Handle(first))->style, before | CS_VREDRAW);

  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::blue);
  const QIcon icon(pixmap);
  SetWindowIcon(Handle(first), icon);
  EXPECT_EQ(Handle(second)->windowIcon().cacheKey(), icon.cacheKey());  // a window already open takes it
  ProbeWindow* third = Open();
  EXPECT_EQ(Handle(third)->windowIcon().cacheKey(), icon.cacheKey());

  QWidget plain;
  EXPECT_EQ(WindowClassOf(&plain), nullptr);
  SetWindowStyle(&plain, CS_HREDRAW, 1);  // no class: nothing changes
  EXPECT_EQ(WindowClassOf(Handle(first))->style, before | CS_VREDRAW);
  SetWindowStyle(Handle(first), CS_VREDRAW, 0);
  for (ProbeWindow* window : {first, second, third}) DestroyWindow(Handle(window));
}

}  // namespace
}  // namespace vessomir
