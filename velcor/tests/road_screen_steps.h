#pragma once
// The steps of the road on a real X display (scripts/road-test-screens) that
// a person checks by looking: a screenshot of the whole screen, a window that
// must be on top of every other and wholly on the screen, the help that F1
// shows. Clicks and keys go through the road's hand (velcor/tests/road_hand.h).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/ui/help_window.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_hand.h"

namespace velcor::road {

// The whole screen as the person sees it once the windows have painted, in
// VELCOR_SCREENSHOTS, numbered in the order taken.
inline void Shot(const QString& name) {
  static int step = 0;
  QTest::qWait(300);
  const QString folder = qEnvironmentVariable("VELCOR_SCREENSHOTS", QDir::tempPath());
  const QString file = QStringLiteral("%1/%2-%3.png").arg(folder).arg(++step, 2, 10, QChar('0')).arg(name);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
}

// `window` covered by no other window and wholly on the screen, as the person must see it.
inline void ExpectInFullView(QWidget& window, const QString& name) {
  QWidget& frame = *window.window();
  EXPECT_TRUE(IsInFullView(frame)) << name.toStdString() << ": \"" << frame.windowTitle().toStdString()
                                   << "\" is partly behind another window";
  const QRect screen = frame.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(frame.frameGeometry()))
      << name.toStdString() << ": \"" << frame.windowTitle().toStdString() << "\" lies partly off the screen";
}

// A dialog's screenshot, once it is seen to be in full view.
inline void ShotOf(QWidget& dialog, const QString& name) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.window(), 5000)) << name.toStdString();
  ExpectInFullView(dialog, name);
  Shot(name);
}

// A step's screenshot: the dialog that is up, when one is, seen in full view first.
inline void ShotOfStep(const QString& name) {
  if (QWidget* modal = QApplication::activeModalWidget()) ShotOf(*modal, name);
  else Shot(name);
}

// F1 in `window`: the help window in full view, showing the page `topic`
// ("report_window.htm"), shot, then closed again.
inline void ShotOfHelp(QWidget& window, const QString& name, const QString& topic) {
  PressKey(window, QKeySequence(Qt::Key_F1));
  platform::ui::HelpWindow* help = nullptr;
  if (!QTest::qWaitFor([&help] { return (help = velcor::testing::ShownHelpWindow()) != nullptr; }, 3000)) {
    ADD_FAILURE() << name.toStdString() << ": F1 showed no help";
    return;
  }
  EXPECT_TRUE(help->CurrentTopic().endsWith(topic, Qt::CaseInsensitive))
      << name.toStdString() << ": the help shows " << help->CurrentTopic().toStdString();
  ShotOf(*help, name);
  CloseWindow(*help);
}

}  // namespace velcor::road
