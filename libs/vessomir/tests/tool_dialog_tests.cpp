/*
 * Checks which tip text a dialog or property page gives for each kind of registered control, and
 * where the tip window is placed. The dialog tests work inside a modal run: the template builds
 * the controls, then OnInitDialog registers them, shows the window, calls the test's function and
 * ends the dialog. That function mostly asks for a tip by handing a notification record straight
 * to the handler with a chosen cursor point, so it need not wait for the mouse. The page test does
 * the same on a tab sheet and also reads the tip's timing.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "libs/vessomir/class_library_resources.h"
#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/tool_dialog.h"
#include "libs/vessomir/tool_property_page.h"

namespace vessomir::testing {
namespace {

enum Ids : unsigned { kEdit = 100, kCombo = 101, kList = 102, kDataList = 103, kEmptyCombo = 104, kLabel = 105 };

// A dialog registering each of its controls by kind, then handing the test its window.
class ToolsDialog : public CToolDialog {
 public:
  explicit ToolsDialog(std::function<void(ToolsDialog&)> test) : CToolDialog("D_TOOLS"), test_(std::move(test)) {}

  // What the tip shows for control `id` with the cursor at `cursor` (screen).
  std::string TipText(unsigned id, QPoint cursor = {}) {
    TOOLTIPTEXT record;
    record.hdr.idFrom = id;
    // The cursor travels as one number with x in the low word and y in the high word: (5, 3)
    // becomes 3 * 65536 + 5 = 196613. The mask keeps a negative x from spilling into the high
    // word.
    record.lParam = static_cast<long>((cursor.x() & 0xFFFF) | ((cursor.y() & 0xFFFF) << 16));
    long result = 0;
    // The return value is kept so that a test can see that an unregistered control is answered
    // with 0.
    last_ = OnToolTipNotify(0, &record, &result);
    return record.szText;
  }
  int last_ = 0;

 protected:
  int OnInitDialog() override {
    createToolTip();
    addEditBoxToolTip(kEdit);
    addComboBoxToolTip(kCombo);
    addListBoxToolTip(kList);
    addStaticToolTip(kList);  // registered twice: the last kind holds
    addListBoxToolTip(kList);
    addListBoxDataToolTip(kDataList);
    initDropDownWidth(kEmptyCombo);
    // Shown before the test's function runs, because the tests map control and item positions to
    // the screen.
    GetSafeHwnd()->show();
    // An ASSERT that fails in this function leaves only the function itself, so EndDialog is still
    // reached and the modal run ends.
    test_(*this);
    EndDialog(IDOK);
    return 1;
  }

 private:
  std::function<void(ToolsDialog&)> test_;
};

class ToolDialogTest : public ToolboxTest {
 protected:
  ToolDialogTest() {
    host_.SetDialogTemplate("D_TOOLS", [](QWidget* owner) {
      auto* dialog = new QDialog(owner);
      auto* layout = new QVBoxLayout(dialog);
      auto add = [&](QWidget* control, unsigned id) {
        SetControlId(control, id);
        // A known width lets the tests choose texts that fit or do not fit: 120 pixels for an
        // edit, 96 for a combo.
        control->setFixedWidth(120);
        layout->addWidget(control);
      };
      add(new QLineEdit(dialog), kEdit);
      add(new QComboBox(dialog), kCombo);
      add(new QListWidget(dialog), kList);
      add(new QListWidget(dialog), kDataList);
      add(new QComboBox(dialog), kEmptyCombo);
      add(new QLabel(dialog), kLabel);
      return dialog;
    });
    AfxSetResourceHandle(&host_);
  }
  // The handle is global and points into this fixture, so it must not stay set after the fixture
  // has gone.
  ~ToolDialogTest() override { AfxSetResourceHandle(nullptr); }

  static const std::string kLong;
};

const std::string ToolDialogTest::kLong = "A description far too long for a box of 120 pixels";

TEST_F(ToolDialogTest, AnEditShowsItsTextOnlyWhenItDoesNotFit) {
  ToolsDialog dialog([](ToolsDialog& d) {
    auto* edit = Control<QLineEdit>(d.GetSafeHwnd(), kEdit);
    edit->setText("short");
    EXPECT_EQ(d.TipText(kEdit), "");
    edit->setText(QString::fromStdString(kLong));
    EXPECT_EQ(d.TipText(kEdit), kLong);
    // The tip is laid over the edit, starting at the edit's top left corner.
    EXPECT_EQ(d.toolTipCtrl()->getWindowPos(), edit->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(d.TipText(kLabel), "");  // not registered
    EXPECT_EQ(d.last_, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ToolDialogTest, AComboShowsItsSelectionWhenWiderThanTheBoxLessItsButton) {
  ToolsDialog dialog([](ToolsDialog& d) {
    auto* combo = Control<QComboBox>(d.GetSafeHwnd(), kCombo);
    const QFontMetrics metrics(combo->font());
    // Pick texts just inside and just past the limit of 120 - 24 pixels.
    QString narrow, wide;
    // Each variable ends with the longest text of its range. With a W of 10 pixels `narrow` is
    // nine letters or 90 pixels, and `wide` is eleven or 110: it would fit the whole box, but not
    // the part left beside the button.
    for (QString text = "W"; metrics.horizontalAdvance(text) < 120; text += "W") {
      (metrics.horizontalAdvance(text) < 96 ? narrow : wide) = text;
    }
    // A W wider than 24 pixels could step right over the range from 96 to 119 and leave no text to
    // test.
    ASSERT_FALSE(wide.isEmpty());
    combo->addItems({narrow, wide});
    combo->setCurrentIndex(0);
    EXPECT_EQ(d.TipText(kCombo), "");
    combo->setCurrentIndex(1);
    EXPECT_EQ(d.TipText(kCombo), wide.toStdString());
    // No selection gives no text, even though the combo still has a wide entry.
    combo->setCurrentIndex(-1);
    EXPECT_EQ(d.TipText(kCombo), "");
    // This combo has no entries to measure, so the width set by initDropDownWidth comes to just
    // the 24 pixels.
    EXPECT_EQ(Control<QComboBox>(d.GetSafeHwnd(), kEmptyCombo)->view()->minimumWidth(), 24);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ToolDialogTest, AListTipFollowsTheItemUnderTheCursor) {
  ToolsDialog dialog([](ToolsDialog& d) {
    EXPECT_TRUE(d.isOfType(kList, ToolTipHost::ListBox));
    EXPECT_FALSE(d.isOfType(kList, ToolTipHost::Static));
    auto* list = Control<QListWidget>(d.GetSafeHwnd(), kList);
    list->addItems({"short", QString::fromStdString(kLong)});
    // Item rectangles are relative to the viewport and not to the list widget, so they are mapped
    // through the viewport to get the screen point the handler expects.
    const auto at = [list](int row) {
      return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    };
    EXPECT_EQ(d.TipText(kList, at(0)), "");
    // kLong has 50 characters, so the cut at 79 leaves it whole.
    EXPECT_EQ(d.TipText(kList, at(1)), kLong.substr(0, 79));
    EXPECT_EQ(d.toolTipCtrl()->getWindowPos(),
              list->viewport()->mapToGlobal(list->visualItemRect(list->item(1)).topLeft()));
    // The two rows do not reach down to the bottom of the viewport, so there is no item under this
    // point.
    const QPoint below = list->viewport()->mapToGlobal(QPoint(5, list->viewport()->height() - 2));
    EXPECT_EQ(d.TipText(kList, below), "");
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ToolDialogTest, ADataListShowsItsItemDataEvenWhenShort) {
  ToolsDialog dialog([](ToolsDialog& d) {
    auto* list = Control<QListWidget>(d.GetSafeHwnd(), kDataList);
    list->addItems({"with data", "without"});
    // The tip comes from the item's user data and not from its visible text. It is given without
    // regard to the width, and an item that has no data gives none.
    list->item(0)->setData(Qt::UserRole, QString("ok"));
    const auto at = [list](int row) {
      return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    };
    EXPECT_EQ(d.TipText(kDataList, at(0)), "ok");
    EXPECT_EQ(d.TipText(kDataList, at(1)), "");
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ToolDialogTest, TheMouseRestingOnARegisteredEditShowsTheTip) {
  ToolsDialog dialog([](ToolsDialog& d) {
    auto* edit = Control<QLineEdit>(d.GetSafeHwnd(), kEdit);
    edit->setText(QString::fromStdString(kLong));
    const QPoint global = edit->mapToGlobal(QPoint(5, 5));
    // The pointer itself is moved to the spot named in the event, so that both agree on where the
    // mouse is.
    QCursor::setPos(global);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);  // relayed by the dialog
    ASSERT_TRUE(d.toolTipCtrl()->timer(1).isActive());
    // Called directly instead of waiting for the timer to run out. The check before it makes sure
    // that the mouse move really started the timer.
    d.toolTipCtrl()->OnTimer(1);
    EXPECT_TRUE(d.toolTipCtrl()->IsVisible());
    std::string shown;
    d.toolTipCtrl()->GetText(shown, edit);
    EXPECT_EQ(shown, kLong);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // A second run gets a fresh control over its new window.
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ToolDialogTest, AnUnknownKindIsReportedAsAFailedAssertion) {
  // The assertion asks for its answer while the dialog runs, so the answer has to be supplied
  // beforehand. Ignore lets the run go on to its normal end.
  answerer_.Answer(platform::ui::IdIgnore);
  ToolsDialog dialog([](ToolsDialog& d) {
    // 7: a value the type holds that names no kind.
    d.addToolTip(kLabel, static_cast<ToolTipHost::WidgetType>(7));
    // The unknown kind gives no tip, and registering it and asking for it raise one report between
    // them, as the count below shows.
    EXPECT_EQ(d.TipText(kLabel), "");
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_TRUE(answerer_.Last().text.contains("tooldialog"));
  EXPECT_TRUE(answerer_.Last().text.contains("273"));
}

TEST_F(ToolDialogTest, AMissingTemplateRunsNothing) {
  // Without a resource handle no template is found, so DoModal returns -1 and OnInitDialog is
  // never reached.
  AfxSetResourceHandle(nullptr);
  ToolsDialog dialog([](ToolsDialog&) { ADD_FAILURE() << "no window expected"; });
  EXPECT_EQ(dialog.DoModal(), -1);
}

// A page registering an edit and a data list.
class ToolsPage : public CToolPropertyPage {
 public:
  ToolsPage() : CToolPropertyPage("D_TOOLS", kCaption) {}
  static constexpr unsigned kCaption = 61150;

  std::string TipText(unsigned id, QPoint cursor = {}) {
    TOOLTIPTEXT record;
    record.hdr.idFrom = id;
    record.lParam = static_cast<long>((cursor.x() & 0xFFFF) | ((cursor.y() & 0xFFFF) << 16));
    long result = 0;
    OnToolTipNotify(0, &record, &result);
    return record.szText;
  }
  std::array<int, 3> Timing() const {
    COXToolTipCtrl* tip = toolTipCtrl();
    // SetAutoHide returns the former value, so the setting is read by changing it and then putting
    // it back.
    const int autoHide = tip->SetAutoHide(0);
    tip->SetAutoHide(autoHide);
    return {autoHide, tip->GetDelayTime(3), tip->GetCheckIntervaleTime()};
  }

 protected:
  int OnInitDialog() override {
    createToolTip();
    addEditBoxToolTip(kEdit);
    addListBoxDataToolTip(kDataList);
    return 1;
  }
};

TEST_F(ToolDialogTest, APageGivesDataTipsTheirOwnTimingAndPlacesThemBesideTheCursor) {
  host_.SetString(ToolsPage::kCaption, "Tools");
  QTabWidget sheet;
  ToolsPage page;
  ASSERT_EQ(page.Create(&sheet), 1);
  EXPECT_EQ(sheet.tabText(0), "Tools");
  sheet.show();
  auto* list = Control<QListWidget>(page.GetSafeHwnd(), kDataList);
  list->addItem("with data");
  list->item(0)->setData(Qt::UserRole, QString("ok"));
  const QRect item = list->visualItemRect(list->item(0));
  const QPoint cursor = list->viewport()->mapToGlobal(item.center());

  EXPECT_EQ(page.TipText(kDataList, cursor), "ok");
  EXPECT_EQ(page.Timing(), (std::array{1, 800, 800}));
  const int textHeight = QFontMetrics(list->font()).boundingRect("ok").height();
  // The tip stands 10 pixels to the right of the cursor, but its y comes from the item: the top of
  // the row plus the height of the text, wherever in the row the cursor is.
  EXPECT_EQ(page.toolTipCtrl()->getWindowPos(),
            QPoint(cursor.x() + 10, list->viewport()->mapToGlobal(item.topLeft()).y() + textHeight));

  page.TipText(kEdit);  // the timing from before the data tip comes back
  // The edit is empty and has no tip to show, yet asking for it is enough to restore the values.
  EXPECT_EQ(page.Timing(), (std::array{0, 400, 50}));
}

}  // namespace
}  // namespace vessomir::testing
