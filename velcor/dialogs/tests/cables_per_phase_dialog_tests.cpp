// The cables-per-phase grid typed into on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "velcor/dialogs/cables_per_phase_dialog.h"

namespace velcor::dialogs {
namespace {

// Keys typed into one cell, committed by moving to another.
void TypeInCell(TMultipleCablesPerPhaseForm& dialog, int column, int row, const QString& keys) {
  // Rows count from 1, as in the dialog's Cell(), where row 0 is the heading; QTableWidget counts
  // its rows from 0, hence row - 1 below. Columns are the same in both.
  QTableWidget* grid = dialog.StringGrid1;
  grid->setCurrentCell(row - 1, column);
  for (const QChar key : keys) {
    // Looked up anew for each key: the first key may open a cell editor that takes the focus, and
    // the keys after it must go to that editor instead of the grid.
    QWidget* target = QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget())
                          ? QApplication::focusWidget()
                          : grid;
    QKeyEvent press(QEvent::KeyPress, key == u'\b' ? int(Qt::Key_Backspace) : int(key.unicode()), Qt::NoModifier,
                    QString(key));
    QCoreApplication::sendEvent(target, &press);
  }
  // Leaving the cell closes its editor, so that the typed text is in the cell when the test reads
  // it.
  grid->setCurrentCell(-1, -1);
}

// A shown grid ready for typing. The mode is set before the rows, and the row count includes the
// heading, hence circuits + 1. The window is activated and the grid focused because TypeInCell
// sends its keys to the focus widget.
struct Grid {
  explicit Grid(int circuits, bool threePerUnit = true, int total = 0) {
    dialog.GridTag = 1;
    if (threePerUnit)
      dialog.SetThreePhaseMode();
    else
      dialog.SetTrefoilMode();
    dialog.SetRowCount(circuits + 1);
    dialog.SetCurrentTotal(total);
    dialog.show();
    dialog.activateWindow();
    dialog.StringGrid1->setFocus();
  }
  TMultipleCablesPerPhaseForm dialog;
};

TEST(CablesPerPhaseGrid, AFreshGridAsksForTwoOrMoreCablesPerPhaseOfEveryCircuit) {
  Grid grid(3);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(grid.dialog.Cell(1, r), "0");
    EXPECT_EQ(grid.dialog.Cell(0, r), QString::number(r));
  }
  EXPECT_FALSE(grid.dialog.OkButton->isEnabled());
  TypeInCell(grid.dialog, 1, 1, "\b2");
  TypeInCell(grid.dialog, 1, 2, "\b2");
  // Two of the three circuits are filled in; the third still holds 0, so OK stays disabled.
  EXPECT_FALSE(grid.dialog.OkButton->isEnabled());
  grid.dialog.StringGrid1->item(2, 1)->setText(QString());
  TypeInCell(grid.dialog, 1, 3, "3");
  EXPECT_EQ(grid.dialog.Cell(1, 3), "3");
  // Each count stands for three phases: (2 + 2 + 3) x 3 = 21, added to a starting total of 0.
  EXPECT_EQ(grid.dialog.TotalLabel->text(), "21/45 max.");
  EXPECT_TRUE(grid.dialog.OkButton->isEnabled());
  // A circuit of one cable per phase, or none, is no circuit for this grid.
  for (const char* typed : {"1", "0"}) {
    grid.dialog.StringGrid1->item(1, 1)->setText(QString());
    TypeInCell(grid.dialog, 1, 2, typed);
    EXPECT_FALSE(grid.dialog.OkButton->isEnabled()) << typed;
  }
}

// In trefoil mode the counts are added as they are: 4 + 2 + 3 = 9. In three-phase mode they are
// tripled: 30 + (3 + 4) x 3 = 51, which is above 45 yet leaves OK enabled.
TEST(CablesPerPhaseGrid, TheTrefoilRowCountsGroupsAndATotalAboveTheMaximumIsOnlyShown) {
  Grid trefoil(2, false, 4);
  trefoil.dialog.StringGrid1->item(0, 1)->setText(QString());
  TypeInCell(trefoil.dialog, 1, 1, "2");
  trefoil.dialog.StringGrid1->item(1, 1)->setText(QString());
  TypeInCell(trefoil.dialog, 1, 2, "3");
  EXPECT_EQ(trefoil.dialog.TotalLabel->text(), "9/45 max.");

  Grid large(2, true, 30);
  large.dialog.StringGrid1->item(0, 1)->setText(QString());
  TypeInCell(large.dialog, 1, 1, "3");
  large.dialog.StringGrid1->item(1, 1)->setText(QString());
  TypeInCell(large.dialog, 1, 2, "4");
  EXPECT_EQ(large.dialog.TotalLabel->text(), "51/45 max.");
  EXPECT_TRUE(large.dialog.OkButton->isEnabled());
}

TEST(CablesPerPhaseGrid, OnlyDigitsReachTheCountsAndNothingTheCircuitNumbers) {
  // Among these characters only the 0 is accepted in the count column; the circuit number column
  // refuses even a digit.
  for (const QChar key : QStringLiteral("a-.,\b 0"))
    EXPECT_EQ(IsGridDigitKey(1, key), key == u'0') << QString(key).toStdString();
  EXPECT_FALSE(IsGridDigitKey(0, u'5'));
  Grid grid(1);
  TypeInCell(grid.dialog, 1, 1, "x-.\b");
  EXPECT_EQ(grid.dialog.Cell(1, 1), "0");
  TypeInCell(grid.dialog, 0, 1, "7");
  EXPECT_EQ(grid.dialog.Cell(0, 1), "1");
}

// The starting total of 15 already contains (2 + 3) x 3 from this grid. Changing the 3 to 4 must
// therefore give (2 + 4) x 3 = 18 and not 15 + 18 = 33.
TEST(CablesPerPhaseGrid, AConfirmedGridKeepsItsValuesAndCountsThemAsAlreadyInTheTotal) {
  TMultipleCablesPerPhaseForm dialog;
  dialog.SetThreePhaseMode();
  dialog.SetRowCount(3);
  dialog.SetCell(1, 1, "2");
  dialog.SetCell(1, 2, "3");
  // With the tag at 0 showing the dialog keeps the cells that were set, whereas the tests above
  // use 1 for a fresh grid of zeros.
  dialog.GridTag = 0;
  dialog.SetCurrentTotal(15);
  dialog.show();
  EXPECT_EQ(dialog.Cell(1, 1), "2");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  dialog.StringGrid1SetEditText(1, 2, "4");
  EXPECT_EQ(dialog.TotalLabel->text(), "18/45 max.");
}

}  // namespace
}  // namespace velcor::dialogs
