/*
 * Drives the margins dialog of PageSetup through its controls and checks what the object holds
 * afterwards. The fixture makes host_ the module of owner_, which is where dlgMargins(&owner_)
 * gets its template. Run queues a callback and opens the dialog; the callback types, clicks and
 * ends it with button 1 (OK) or 2 (Cancel). Results are then read through the getters of setup_,
 * which keeps its values from one run to the next within a test.
 */
#include "libs/vessomir/page_setup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/tests/report_host.h"
#include "libs/vessomir/window_module.h"

namespace vessomir::testing {
namespace {

class PageSetupTest : public ::testing::Test {
 protected:
  PageSetupTest() {
    AddReportHostResources(host_);
    SetWindowModule(&owner_, &host_);
    owner_.show();
  }

  // Runs the dialog with `act` done inside it; the dialog's result.
  int Run(std::function<void(QDialog*)> act) {
    // Queued first, because dlgMargins returns only after the dialog has ended.
    WhenModalShown(std::move(act));
    return setup_.dlgMargins(&owner_);
  }
  // The ids used below: 101 to 104 are margins, 105 and 106 choose millimetres or inches, 107 and
  // 108 the colour option, 1005 and 1010 are the check boxes for scale to fit and default origin,
  // 1007 and 1009 hold units, 1012 and 1013 the origin.
  static QString Text(QDialog* dialog, unsigned id) { return Control<QLineEdit>(dialog, id)->text(); }
  static void Type(QDialog* dialog, unsigned id, const char* text) { Control<QLineEdit>(dialog, id)->setText(text); }
  static void Click(QDialog* dialog, unsigned id) { Control<QAbstractButton>(dialog, id)->click(); }
  static bool Enabled(QDialog* dialog, unsigned id) { return Control<QWidget>(dialog, id)->isEnabled(); }

  // Declared before owner_, so the widget bound to this module is destroyed first.
  ResourceModule host_;
  QWidget owner_;
  PageSetup setup_;
};

TEST_F(PageSetupTest, ANewOneHasTheDefaultsAndACopyHasItsOwnSettings) {
  // Starting at -1 shows that the getter really writes the zeros.
  int a = -1, b = -1, c = -1, d = -1;
  setup_.getMargins(a, b, c, d);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 0}));
  double x = -1, y = -1;
  setup_.getOrigin(x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(setup_.getMetricUnits(), 1);
  EXPECT_EQ(setup_.getScaleToFit(), 1);
  EXPECT_EQ(setup_.getPrintUnits(), 1.0);
  EXPECT_EQ(setup_.getDrawingUnits(), 1.0);
  EXPECT_EQ(setup_.getUseDefaultOrigin(), 1);
  EXPECT_EQ(setup_.getColorOption(), 1);

  setup_.setMargins(10, 20, 30, 40);
  setup_.getMargins(a, b, c, d);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{10, 20, 30, 40}));
  setup_.setMetricUnits(0);
  setup_.setColorOption(0);
  EXPECT_EQ(setup_.getMetricUnits(), 0);  // the colour option alone changes

  PageSetup copy(setup_);
  // Changes to the copy must not reach setup_, whose first margin is still 10 below.
  copy.setMargins(1, 2, 3, 4);
  copy.setPrintUnits(3.0);
  setup_.getMargins(a, b, c, d);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(copy.getMetricUnits(), 0);
  EXPECT_EQ(setup_.getPrintUnits(), 25.4);  // inch mode: × 25.4
  PageSetup assigned;
  assigned = copy;
  // Assignment carries over both the inch mode and the 3.0, which reads as 76.2. The tolerance
  // allows for rounding in the product.
  EXPECT_NEAR(assigned.getPrintUnits(), 3.0 * 25.4, 1e-12);
}

TEST_F(PageSetupTest, MarginsAreKeptInTenthsOfAMillimetreAndShownInTheUnitsChosen) {
  EXPECT_EQ(Run([](QDialog* dialog) {
              EXPECT_EQ(Text(dialog, 101), "0.00");
              EXPECT_EQ(Text(dialog, 1007), "1.00");
              EXPECT_TRUE(Control<QAbstractButton>(dialog, 105)->isChecked());
              EXPECT_TRUE(Control<QAbstractButton>(dialog, 108)->isChecked());
              Type(dialog, 101, "12.5");
              Type(dialog, 104, "25.4");
              Click(dialog, 106);
              // 12.5 mm / 25.4 is 0.492 inch, shown with two decimals.
              EXPECT_EQ(Text(dialog, 101), "0.49");
              EXPECT_EQ(Text(dialog, 104), "1.00");
              Click(dialog, 106);  // the units in force: nothing changes
              EXPECT_EQ(Text(dialog, 101), "0.49");
              Type(dialog, 102, "1");
              Click(dialog, 107);
              Click(dialog, 1);
            }),
            1);
  int a, b, c, d;
  // OK reads the boxes as shown, so the rounding of the unit switch is kept: 0.49 × 25.4 = 12.446
  // mm gives 124 tenths, where the typed 12.5 mm would have given 125. One inch is 254 tenths.
  setup_.getMargins(a, b, c, d);
  // Margin 1 re-read from "0.49" inch; margin 2 (the third argument) from 1 inch.
  EXPECT_EQ(a, 124);
  EXPECT_EQ(c, 254);
  EXPECT_EQ(d, 254);
  EXPECT_EQ(setup_.getMetricUnits(), 0);
  EXPECT_EQ(setup_.getColorOption(), 0);
}

TEST_F(PageSetupTest, ABadNumberRefusesOkWithTheFocusOnItsBox) {
  struct Case {
    unsigned box;
    const char* text;
  };
  setup_.setScaleToFit(0);  // the unit boxes take the focus only when enabled
  // A trailing letter, a negative margin, a negative unit and a trailing blank are each refused.
  // Every run leaves a valid 2 in its box, so in the next run only the box under test is wrong.
  for (const Case& c : {Case{102, "12a"}, Case{103, "-1"}, Case{1009, "-0.5"}, Case{1007, "1 "}}) {
    EXPECT_EQ(Run([c](QDialog* dialog) {
                Type(dialog, 101, "5");
                Type(dialog, c.box, c.text);
                Type(dialog, 1012, "-1");  // an origin may be negative
                Click(dialog, 1);
                // The refused OK leaves the dialog open; the corrected 2 lets the second click end
                // it with 1.
                EXPECT_TRUE(dialog->isVisible()) << c.text;
                EXPECT_EQ(dialog->focusWidget(), FindControl(dialog, c.box)) << c.text;
                Type(dialog, c.box, "2");
                Click(dialog, 1);
              }),
              1)
        << c.text;
    double x, y;
    setup_.getOrigin(x, y);
    EXPECT_EQ(x, -1.0);
  }
}

TEST_F(PageSetupTest, TheCheckBoxesDisableTheirBoxesAtOnceAndStayAfterCancel) {
  setup_.setScaleToFit(0);
  setup_.setUseDefaultOrigin(0);
  EXPECT_EQ(Run([](QDialog* dialog) {
              EXPECT_TRUE(Enabled(dialog, 1007));
              EXPECT_TRUE(Enabled(dialog, 1012));
              Type(dialog, 1007, "2.5");
              Click(dialog, 1005);
              EXPECT_FALSE(Enabled(dialog, 1007));
              EXPECT_FALSE(Enabled(dialog, 1009));
              // Scale to fit governs the unit boxes only; the origin boxes wait for their own
              // check box.
              EXPECT_TRUE(Enabled(dialog, 1013));
              Click(dialog, 1010);
              EXPECT_FALSE(Enabled(dialog, 1012));
              EXPECT_FALSE(Enabled(dialog, 1013));
              Click(dialog, 2);
            }),
            0);
  // Cancel returns 0 but does not roll these back: both check boxes and the 2.5 typed before the
  // first click are in the object.
  EXPECT_EQ(setup_.getScaleToFit(), 1);
  EXPECT_EQ(setup_.getUseDefaultOrigin(), 1);
  EXPECT_EQ(setup_.getPrintUnits(), 2.5);
}

TEST_F(PageSetupTest, AnOwnerWithoutTheTemplateGetsMinusOne) {
  QWidget stranger;
  // No module was set for this widget, so there is no template to run. The -1 keeps this apart
  // from 0 for Cancel and 1 for OK.
  EXPECT_EQ(setup_.dlgMargins(&stranger), -1);
}

}  // namespace
}  // namespace vessomir::testing
