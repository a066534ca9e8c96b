/*
 * Drives a tag window through its menu, its in-place edit and its editor dialog, and checks the
 * text, property flags, font and size that result. The tests show a tag on the host's parent and
 * mapping, send it WM_COMMAND numbers as its menu would, and read back the properties, the menu's
 * check marks and the edit widget. Menus and modal dialogs hold up their caller, so whatever
 * answers them has to be set up before the call that opens them. While the edit is open it holds
 * the current text, and the tag draws only its title.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/tests/drag_object_host.h"
#include "libs/vessomir/tests/keyword_host.h"
#include "libs/vessomir/win_tag_object.h"
#include "libs/vessomir/window_messages.h"
#include "testing/temp_folder.h"

namespace vessomir {
namespace {

using R = RectXY<double>;
using testing::Control;

// Chooses the entry `id` of the next popup menu once it shows; `shown` tells
// whether one did. The watch (the timer returned) ends once it has chosen or
// looked 40 times without a menu.
QPointer<QTimer> ChooseFromNextPopup(unsigned id, bool& shown) {
  shown = false;
  // The timer has to be running before the menu opens, because the menu keeps the caller waiting
  // in an event loop of its own, where timer ticks still get through. `shown` is captured by
  // reference and must outlive the timer.
  auto* poll = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, ticks, id, &shown] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without a menu the first 39 ticks just return. The 40th, about 200 ms after the start at 5
    // ms a tick, falls through and ends the watch with `shown` still false.
    if (!menu && ++*ticks < 40) return;
    // Stopped before the key is sent, so that no further tick can act on the menu while its
    // command runs. The deferred delete is what turns the returned QPointer null.
    poll->stop();
    poll->deleteLater();
    if (!menu) return;
    shown = true;
    // Only the menu's own entries are compared, not those of its submenus. Return then triggers
    // the entry made active here.
    for (QAction* action : menu->actions())
      if (action->data().toUInt() == id) menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll->start(5);
  return poll;
}

class TagObjectTest : public testing::DragObjectHost {
 protected:
  WinTagObject* Show(R rect = R(10, 10, 40, 40)) {
    auto* tag = new WinTagObject;
    tag->showWin(parent_, map_, rect);
    Settle();
    return tag;
  }
  static void Command(WinTagObject* tag, unsigned id) { SendMessage(*tag, WM_COMMAND, id, 0); }
  // Searches depth first through the submenus. An entry that opens a submenu and a separator are
  // never returned themselves, and null means that no entry has the number.
  static QAction* Item(QMenu* menu, unsigned id) {
    for (QAction* action : menu->actions()) {
      if (action->menu())
        if (QAction* found = Item(action->menu(), id)) return found;
      if (!action->menu() && !action->isSeparator() && action->data().toUInt() == id) return action;
    }
    return nullptr;
  }
};

TEST_F(TagObjectTest, TheTitleLineBreakAndTextAreDrawnWithTheChosenAlignment) {
  WinTagObject* tag = Show();
  tag->setTagTitleText("Circuit 1");
  tag->setTagText("Ampacity 412 A\nConductor 68 C");
  struct Case {
    Tag_Properties properties;
    unsigned format;
  };
  // Centre wins when right and centre are both set, and no alignment flag at all means left.
  for (const Case c : {Case{TAG_CENTER, DT_CENTER}, Case{TAG_RIGHT, DT_RIGHT}, Case{TAG_LEFT, DT_LEFT},
                       Case{0, DT_LEFT}, Case{TAG_RIGHT | TAG_CENTER, DT_CENTER}}) {
    tag->setTagProperties(c.properties);
    EXPECT_EQ(tag->drawFormat(), c.format) << c.properties;
  }
  // The title is joined on with \r\n, while the breaks inside the text stay \n. An empty title
  // adds no break.
  EXPECT_EQ(tag->drawnString(), "Circuit 1\r\nAmpacity 412 A\nConductor 68 C");
  tag->setTagTitleText("");
  EXPECT_EQ(tag->drawnString(), "Ampacity 412 A\nConductor 68 C");

  // The text reaches the window's canvas inside the frame.
  tag->repaint(nullptr);
  Settle();
  const QImage image = static_cast<platform::ui::CanvasWidget*>(static_cast<QWidget*>(*tag))->GetCanvas().Image();
  bool dark = false;
  // The scan starts 5 pixels in from each side, past the 4 pixel frame, so that a dark frame line
  // cannot pass for text.
  for (int y = 5; y < image.height() - 5 && !dark; ++y)
    for (int x = 5; x < image.width() - 5 && !dark; ++x) dark = qGray(image.pixel(x, y)) < 100;
  EXPECT_TRUE(dark);
}

TEST_F(TagObjectTest, MenuCommandsSetBordersAlignmentAndFlags) {
  WinTagObject* tag = Show();
  QMenu* menu = tag->getPopupMenu();
  ASSERT_NE(menu, nullptr);

  // A round border forces the opaque flag and disables its entry. Going back to a rectangle
  // enables the entry but leaves the flag set, so it takes the separate kTagOpaque command further
  // down to clear it.
  Command(tag, kTagRoundRect);
  EXPECT_EQ(tag->getTagProperties(), TAG_LEFT | TAG_ROUNDRECT | TAG_OPAQUE);
  EXPECT_TRUE(Item(menu, kTagOpaque)->isChecked());
  EXPECT_FALSE(Item(menu, kTagOpaque)->isEnabled());
  EXPECT_TRUE(Item(menu, kTagRoundRect)->isChecked());

  Command(tag, kTagRect);
  EXPECT_EQ(tag->getTagProperties(), TAG_LEFT | TAG_RECT | TAG_OPAQUE);
  EXPECT_TRUE(Item(menu, kTagOpaque)->isEnabled());
  EXPECT_FALSE(Item(menu, kTagRoundRect)->isChecked());

  Command(tag, kTagRight);
  Command(tag, kTagFlag80);
  Command(tag, kTagOpaque);
  EXPECT_EQ(tag->getTagProperties(), TAG_RIGHT | TAG_RECT | TAG_FLAG_80);
  EXPECT_TRUE(Item(menu, kTagRight)->isChecked());
  EXPECT_FALSE(Item(menu, kTagLeft)->isChecked());

  // Switching the edit on and off clears flag 100 both times.
  Command(tag, kTagFlag100);
  EXPECT_TRUE(tag->getTagProperties() & TAG_FLAG_100);
  Command(tag, kTagEdit);
  ASSERT_NE(tag->getEditWindow(), nullptr);
  EXPECT_FALSE(tag->getTagProperties() & TAG_FLAG_100);
  EXPECT_TRUE(Item(menu, kTagEdit)->isChecked());
  EXPECT_FALSE(Item(menu, kTagFlag100)->isChecked());
  // The tag gives up its focus while the edit is open and has it back once the edit closes.
  EXPECT_EQ(tag->isFocus(), 0);
  // Set again during editing, so that closing the edit has something to clear.
  Command(tag, kTagFlag100);
  Command(tag, kTagEdit);
  EXPECT_EQ(tag->getEditWindow(), nullptr);
  EXPECT_FALSE(tag->getTagProperties() & TAG_FLAG_100);
  EXPECT_FALSE(Item(menu, kTagEdit)->isChecked());
  EXPECT_EQ(tag->isFocus(), 1);

  const Tag_Properties before = tag->getTagProperties();
  for (unsigned id : {1007u, 1019u, 5000u}) Command(tag, id);
  EXPECT_EQ(tag->getTagProperties(), before);
}

TEST_F(TagObjectTest, ARightClickOnAFocusedTagOpensItsMenu) {
  WinTagObject* tag = Show();
  QWidget* window = *tag;
  bool shown = false;
  // An unfocused tag must open no menu, so this watch is expected to run out. It has to be gone
  // before the next one starts, as both write to `shown` and it could otherwise answer the next
  // popup.
  const QPointer<QTimer> watch = ChooseFromNextPopup(kTagCenter, shown);
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
  ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.isNull(); }, 10000)) << "the watch never ended";
  EXPECT_FALSE(shown);
  EXPECT_EQ(tag->getTagProperties(), TAG_LEFT);

  tag->setFocus(1);
  ChooseFromNextPopup(kTagCenter, shown);
  // The menu runs inside the click, so mouseClick comes back only after the choice was made and
  // the results can be checked at once.
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_TRUE(shown);
  EXPECT_EQ(tag->getTagProperties(), TAG_CENTER);

  // The edit's own context menu.
  tag->setTagText("412 A");
  Command(tag, kTagEdit);
  ChooseFromNextPopup(kTagEditSelectAll, shown);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), tag->getEditWindow()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(tag->getEditWindow(), &event);
  EXPECT_TRUE(shown);
  EXPECT_EQ(tag->getEditWindow()->textCursor().selectedText(), "412 A");
}

TEST_F(TagObjectTest, EditingShowsTheTextBelowTheTitleAlignedAsTheTag) {
  WinTagObject* tag = Show();
  tag->setTagProperties(0);
  tag->setTagText("first\nsecond");
  Command(tag, kTagEdit);
  QPlainTextEdit* edit = tag->getEditWindow();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->toPlainText(), "first\nsecond");
  EXPECT_EQ(edit->document()->defaultTextOption().alignment(), Qt::AlignLeft);
  // The frame takes 4 pixels on each side, and 60 - 2 * 4 = 52. Without a title the edit starts
  // directly below the upper frame.
  EXPECT_EQ(edit->geometry(), QRect(4, 4, 52, 52));  // 60 x 60 less the frame
  // Only the title is drawn while editing.
  EXPECT_EQ(tag->drawnString(), "");
  edit->setPlainText("changed");
  // The tag already answers with the text of the open edit, before the edit is closed.
  EXPECT_EQ(tag->getTagText(), "changed");
  Command(tag, kTagEdit);
  EXPECT_EQ(tag->getTagText(), "changed");

  // Changed while the edit is closed; the edit takes over the tag's alignment when it opens.
  tag->setTagProperties(TAG_CENTER);
  Command(tag, kTagEdit);
  EXPECT_EQ(tag->getEditWindow()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
}

TEST_F(TagObjectTest, ALongTextSetByTheHostSurvivesEditingOnAndOff) {
  WinTagObject* tag = Show();
  const std::string text(300, 'x');
  // 300 characters are more than typing may reach, but the limit holds for keys only: the text is
  // cut neither on opening nor on closing, and the typed y is dropped.
  tag->setTagText(text);
  Command(tag, kTagEdit);
  EXPECT_EQ(tag->getTagText(), text);
  // Typing stops at 256 characters.
  QTest::keyClick(tag->getEditWindow(), Qt::Key_Y);
  EXPECT_EQ(tag->getEditWindow()->toPlainText().size(), 300);
  Command(tag, kTagEdit);
  EXPECT_EQ(tag->getTagText(), text);
}

TEST_F(TagObjectTest, CalcRectFitsTheWidestLineAndCountsTheLines) {
  WinTagObject* tag = Show();
  auto fitted = [&](const char* text) {
    tag->setTagText(text);
    // Starts as a 1 by 1 rectangle, so its final size comes from calcRect alone. The left edge
    // stays at 5 and the width follows the text.
    R r(5, 5, 6, 6);
    tag->calcRect(r);
    return r;
  };
  const R widest = fitted("conductor temperature");
  const R narrow = fitted("ampacity");
  ASSERT_GT(widest.width(), narrow.width());
  EXPECT_DOUBLE_EQ(widest.x1, 5);
  // Each line takes 1.1 times the line height. Dividing the one-line rectangle by 1.1 gives that
  // height, and three lines then come to 3.3 times it.
  const double lineHeight = (widest.y2 - widest.y1) / 1.1;

  // Both texts count as three lines: the blank line and the break at the end of the second one add
  // no height.
  for (const char* text : {"ampacity\nconductor temperature\nsheath", "ampacity\n\nconductor temperature\nsheath\n"}) {
    const R three = fitted(text);
    EXPECT_DOUBLE_EQ(three.width(), widest.width()) << text;
    EXPECT_NEAR(three.y2 - three.y1, 3 * 1.1 * lineHeight, 1e-9) << text;
  }
  const R empty = fitted("");
  EXPECT_TRUE(empty == R(5, 5, 6, 6));
}

TEST_F(TagObjectTest, SetFontIsIgnoredWhileTheMappingIsWhereItWasAtTheLastFit) {
  auto* tag = new WinTagObject;
  QFont first("DejaVu Sans", 10);
  tag->setFont(first);  // before any mapping
  EXPECT_EQ(tag->getFont(), first);
  tag->showWin(parent_, map_, R(10, 10, 40, 40));
  tag->repaint(nullptr);
  Settle();
  // The repaint has fitted the text to the present mapping, so this font is ignored. The same call
  // succeeds further down, once the zoom has changed the mapping.
  tag->setFont(QFont("DejaVu Sans", 14));
  EXPECT_EQ(tag->getFont(), first);
  ASSERT_EQ(map_.zoom(2.0), 1);
  tag->setFont(QFont("DejaVu Sans", 14));
  EXPECT_EQ(tag->getFont().pointSize(), 14);
}

TEST_F(TagObjectTest, TheEditorDialogLocksOpaqueForARoundBorderAndWritesTheTag) {
  WinTagObject* tag = Show();
  tag->setTagText("old text");
  tag->setTagProperties(TAG_RIGHT | TAG_RECT | TAG_FLAG_80);
  // Set up first, because the command that opens the dialog returns only when the dialog has
  // closed. The tag's flags must arrive as the checked right, rectangle and flag 80 controls.
  testing::WhenModalShown([](QDialog* dialog) {
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1002)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1004)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1011)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(dialog, 1008)->icon().isNull());
    EXPECT_EQ(Control<QPlainTextEdit>(dialog, 1007)->toPlainText(), "old text");
    QCheckBox* opaque = Control<QCheckBox>(dialog, 1009);
    EXPECT_FALSE(opaque->isChecked());
    // The round border ticks and locks opaque. Leaving it for no border unlocks the box but keeps
    // the tick, which is why TAG_OPAQUE is in the result although the tag began without it.
    Control<QRadioButton>(dialog, 1005)->click();
    EXPECT_TRUE(opaque->isChecked());
    EXPECT_FALSE(opaque->isEnabled());
    Control<QRadioButton>(dialog, 1003)->click();
    EXPECT_TRUE(opaque->isEnabled());
    EXPECT_TRUE(opaque->isChecked());
    Control<QRadioButton>(dialog, 1001)->click();
    Control<QCheckBox>(dialog, 1010)->click();
    Control<QPlainTextEdit>(dialog, 1007)->setPlainText("new text");
    Control<QPushButton>(dialog, 1)->click();
  });
  Command(tag, kTagEditor);
  EXPECT_EQ(tag->getTagText(), "new text");
  EXPECT_EQ(tag->getTagProperties(), TAG_CENTER | TAG_NOBORDER | TAG_OPAQUE | TAG_FLAG_80 | TAG_FLAG_100);
  EXPECT_TRUE(Item(tag->getPopupMenu(), kTagCenter)->isChecked());
}

TEST_F(TagObjectTest, TheEditMenuFollowsTheSelectionAndInsertsAKeyword) {
  WinTagObject* tag = Show();
  tag->setTagText("412 A");
  Command(tag, kTagEdit);
  QPlainTextEdit* edit = tag->getEditWindow();
  ASSERT_NE(edit, nullptr);
  // Gives 1 for an enabled entry, 0 for a disabled one and -1 for one that is absent. A menu is
  // built afresh for each query to reflect the edit's present selection, and the caller has to
  // delete it.
  auto enabled = [&](unsigned id) {
    QMenu* menu = tag->makeEditMenu();
    QAction* action = Item(menu, id);
    const int state = action ? (action->isEnabled() ? 1 : 0) : -1;
    delete menu;
    return state;
  };
  QMenu* menu = tag->makeEditMenu();
  EXPECT_EQ(Item(menu, EM_UNDO)->text(), "Undo");
  EXPECT_EQ(Item(menu, kTagEditSelectAll)->text(), "Select all");
  delete menu;
  for (unsigned id : {EM_UNDO, WM_CUT, WM_COPY, kTagEditDelete}) EXPECT_EQ(enabled(id), 0) << id;
  EXPECT_EQ(enabled(kTagEditSelectAll), 1);
  EXPECT_EQ(enabled(kTagEditKeyword), -1);

  // editProc returns 1 for a command it takes and 0 for one it does not know, such as 4242 below.
  EXPECT_EQ(tag->editProc(WM_COMMAND, kTagEditSelectAll, 0), 1);
  for (unsigned id : {WM_CUT, WM_COPY, kTagEditDelete}) EXPECT_EQ(enabled(id), 1) << id;
  EXPECT_EQ(tag->editProc(WM_COMMAND, kTagEditDelete, 0), 1);
  EXPECT_EQ(edit->toPlainText(), "");
  EXPECT_EQ(enabled(EM_UNDO), 1);
  EXPECT_EQ(tag->editProc(WM_COMMAND, 4242, 0), 0);
  // Without a catalogue the keyword command does nothing.
  EXPECT_EQ(tag->editProc(WM_COMMAND, kTagEditKeyword, 0), 1);
  EXPECT_EQ(edit->toPlainText(), "");

  velcor::testing::TempFolder folder{"vessomir-tag-keywords"};
  testing::KeywordHost keywords((folder / "host.ini").string());
  testing::Register(keywords, 10, "AMP|REAL|Ampacity|   8-   2-R,Current,A");
  keywords.initUDApp();
  keywords.setMatching({10});
  tag->setUDManager(&keywords);
  // The entry exists only with a manager attached: the same query gave -1 before.
  EXPECT_EQ(enabled(kTagEditKeyword), 1);
  testing::WhenModalShown([](QDialog* list) {
    auto* lines = Control<QListWidget>(list, 7901);
    lines->setCurrentRow(0);
    emit lines->itemDoubleClicked(lines->item(0));
  });
  EXPECT_EQ(tag->editProc(WM_COMMAND, kTagEditKeyword, 0), 1);
  EXPECT_EQ(edit->toPlainText(), "$AMP$");
  // `keywords` ends with this test body while the tag lives on, so the tag must let go of it
  // first.
  tag->setUDManager(nullptr);
}

}  // namespace
}  // namespace vessomir
