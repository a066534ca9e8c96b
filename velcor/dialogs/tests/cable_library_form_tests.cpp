// The cable library placement dialog over an execution window's cable
// table, with a library of a few cables.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QKeyEvent>

#include "velcor/core/units.h"
#include "velcor/dialogs/cable_list_pictures.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/tests/cable_library_fixture.h"
#include "velcor/dialogs/tests/typing.h"

namespace velcor::dialogs {
namespace {

using testing::AddToStudyLibrary;
using testing::LibraryCable;
using testing::PlacementDialog;



// The selected cables have different ids, hence the empty common id. The three rows are the
// no-change entry, NEW and OLD. OK on the no-change entry must leave the execution unmodified as
// well as keep the ids.
TEST_F(PlacementDialog, WithoutACommonIdNoCableChangeComesFirstAndKeepsEveryId) {
  SetRows({{.id = "A1", .selected = 1}, {.circuit = 2, .id = "B2", .selected = 1}});
  Open(TCableLibraryForm::ManyCablesPage, "", 2);
  // Stops the test before item 1 of a shorter list would be dereferenced.
  ASSERT_GE(dialog.CableListBox->count(), 3);
  EXPECT_EQ(dialog.CableListBox->item(0)->text(), "<No cable change>");
  EXPECT_EQ(dialog.CableListBox->item(1)->text(), "(NEW) Title of NEW");
  EXPECT_EQ(dialog.CableListBox->count(), 3) << "the three-core cable is not offered for single cables";
  dialog.OkButtonClick();
  EXPECT_EQ(Ids(), (QStringList{"A1", "B2"}));
  EXPECT_FALSE(window->IsModified());
}

// Both cases use a duct of 0.1 m inside. The first cable has 0.04 m at full fill. The second has
// 0.09 m, exactly 0.9 of the duct, and is expected to be refused.
TEST_F(PlacementDialog, InAStandardDuctBankTheFirstCableRestsOnItsDuctFloorAndOneTooBigIsRefused) {
  const struct {
    const char* id;
    double fill;
    double overall;  // the bundle of one cable per duct
    bool fits;
  } cases[] = {{"DUCTSIZE", 1.0, 0.04, true}, {"TOOBIG", 0.9, 0.09, false}};
  for (const auto& c : cases) {
    // A set-up's empty line in the bank's duct 0, centred 1.0 m deep.
    SetRows({{.id = "<none>", .selected = 1}});
    QVariantList table = execution::CableTableOf(window->GeneralData);
    table[cable::DuctNo] = 0;
    window->GeneralData[general::CableTable] = table;
    window->DuctPositions = {QVariant(QVariantList{0.0, 1.0, 0.0, 1})};
    // The id must be in the study tables as well as in the listed library, or the execution has no
    // design to take when the cable is placed.
    AddToStudyLibrary(tables, LibraryCable(c.id, 1, 4, c.overall));
    Write(window->GeneralData, general::DuctbankId, QString("DB1"));
    Write(window->GeneralData, general::InDuctbank, QString("Y"));
    Write(window->GeneralData, general::NonStandardDuctbank, QString("N"));
    Write(window->GeneralData, general::DuctInsideDiameter, 0.1);
    window->DuctbankSpeedButton->setChecked(true);
    // Fill and cables are set before Open, because the title and the list's pictures are already
    // checked before OK is pressed.
    library.fill = c.fill;
    library.cables = {LibraryCable("NEW"), LibraryCable(c.id, 1, 4, c.overall)};
    messages.Clear();
    Open(TCableLibraryForm::OneCablePage, "<none>", 1);
    EXPECT_TRUE(dialog.windowTitle().endsWith(QString(" (Duct fill at %1%)").arg(c.fill * 100)))
        << dialog.windowTitle().toStdString();
    Choose(c.id);
    // The item carries the name of its picture as user data, and the NO_ prefix marks a cable too
    // big for the duct.
    EXPECT_EQ(dialog.CableListBox->currentItem()->data(Qt::UserRole).toString(),
              c.fits ? "CABONEPHASE" : "NO_CABONEPHASE") << c.fill;
    dialog.OkButtonClick();
    if (c.fits) {
      EXPECT_EQ(At(0, cable::IdCab).toString(), "DUCTSIZE");
      // The design just taken from the library sizes the first placement: the
      // cable rests on the duct's floor, not with its centre there.
      EXPECT_DOUBLE_EQ(At(0, cable::YL).toDouble(), 1.0 + 0.1 / 2 - 0.04 / 2);
    } else {
      EXPECT_TRUE(messages.Last().text.contains("bigger than 90% of the duct fill")) << messages.Last().text.toStdString();
      // The refused OK leaves the dialog open, so Cancel closes the case and must bring back the
      // empty line's id.
      dialog.CancelButtonClick();
      EXPECT_EQ(At(0, cable::IdCab).toString(), "<none>");
    }
  }
}

// The new cable and the change flag are set after the dialog is open, so only the key press can
// bring the extra row into the list.
TEST_F(PlacementDialog, AKeyInTheListPicksUpAnotherUsersNewCable) {
  SetRows({{.selected = 1}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  const int before = dialog.CableListBox->count();
  library.cables.append(LibraryCable("ADDED"));
  library.changedByOthers = true;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // sendEvent delivers the key straight to the list before it returns, so neither focus nor a
  // running event loop is needed.
  QCoreApplication::sendEvent(dialog.CableListBox, &key);
  EXPECT_EQ(dialog.CableListBox->count(), before + 1);
  EXPECT_EQ(library.panel, "Click the right mouse button to activate the popup menu...");
  dialog.CancelButtonClick();
}

// Only the first row is selected, yet rows 0 to 2 must change because they share a circuit. Row 3
// had the same OLD type but belongs to circuit 2 and must keep it.
TEST_F(PlacementDialog, ATypeChosenForOneCableChangesItsWholeCircuit) {
  SetRows({{.phase = "A", .id = "OLD", .selected = 1}, {.phase = "B", .id = "OLD"}, {.phase = "C", .id = "OLD"},
           {.circuit = 2, .id = "OLD"}});
  // The first library cable is NEW, the one chosen below. Its design must be in the study tables
  // for FindCableDesign to find it after OK.
  AddToStudyLibrary(tables, library.cables.first());
  Open(TCableLibraryForm::OneCablePage, "OLD", 1);
  EXPECT_EQ(dialog.CableListBox->currentItem()->text(), "(OLD) Title of OLD") << "the common id is chosen at show";
  Choose("NEW");
  // Checked before OK, since the choice is previewed in the window's own table; the same check
  // after OK shows that accepting keeps it.
  EXPECT_EQ(Ids(), (QStringList{"NEW", "NEW", "NEW", "OLD"})) << "written at once for the drawing";
  dialog.OkButtonClick();
  EXPECT_EQ(Ids(), (QStringList{"NEW", "NEW", "NEW", "OLD"}));
  EXPECT_TRUE(window->IsModified());
  EXPECT_GE(window->FindCableDesign("NEW"), 0) << "the library design joins the execution";
}

// One cable of a two-cable circuit is selected, and the options must reach both. Giving a
// temperature of 75 also turns the circuit's RefFrac from 9.0 to -1.0, while the unselected
// circuit 2 stays at 9.0.
TEST_F(PlacementDialog, CircuitOptionsReachTheWholeCircuitAndAFixedAmpacityMarkGoesBack) {
  SetRows({{.phase = "A", .selected = 1, .reference = 9.0}, {.phase = "B", .reference = 9.0},
           {.circuit = 2, .reference = 9.0}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  dialog.MoreButtonClick();
  dialog.CTCheckBox->setChecked(true);
  dialog.CTEdit->setText("75");
  dialog.LFCheckBox->setChecked(true);
  dialog.LFEdit->setText("0.8");
  dialog.FeederCB->setChecked(true);
  dialog.FeederEdit->setText("FEED9");
  dialog.OkButtonClick();
  for (int row = 0; row < 2; ++row) {
    EXPECT_DOUBLE_EQ(At(row, cable::AmpTemp).toDouble(), 75.0);
    EXPECT_DOUBLE_EQ(At(row, cable::RefFrac).toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(At(row, cable::LoadFactor).toDouble(), 0.8);
    EXPECT_EQ(At(row, cable::FeederId).toString(), "FEED9");
  }
  EXPECT_DOUBLE_EQ(At(2, cable::RefFrac).toDouble(), 9.0) << "another circuit keeps its mark";
}

// Zero is outside the range and 1.0 is inside it. ValidateEntries is called directly, so the same
// open dialog can be tried with each text in turn.
TEST_F(PlacementDialog, LoadFactorsOutsideZeroToOneAreRefused) {
  SetRows({{.selected = 1}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  dialog.LFCheckBox->setChecked(true);
  for (const auto& [text, accepted] : std::vector<std::pair<QString, bool>>{{"0", false}, {"1.5", false}, {"1.0", true}}) {
    // Cleared for each text, so that a message left by the case before cannot satisfy the check.
    messages.Clear();
    dialog.LFEdit->setText(text);
    EXPECT_EQ(dialog.ValidateEntries(), accepted) << text.toStdString();
    if (!accepted) {
      EXPECT_TRUE(messages.Last().text.contains("load factor")) << text.toStdString();
    }
  }
}

TEST_F(PlacementDialog, ACableOutsideItsBackfillRefusesOk) {
  SetRows({{.selected = 1}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  // Turned off after the dialog is shown, so the refusal comes from the check made at OK.
  library.inside = false;
  dialog.OkButtonClick();
  EXPECT_TRUE(messages.Last().text.contains("outside of ductbank/backfill"));
  EXPECT_FALSE(dialog.CableListBox->count() == 0) << "the dialog stays open";
}

// Two kinds of preview are made, a new type and a new X, and one Cancel must undo both along with
// the view's axis.
TEST_F(PlacementDialog, CancelPutsBackTheTableAndTheViewExactly) {
  SetRows({{.phase = "A", .id = "OLD", .x = 1.0, .y = 1.0, .selected = 1}, {.phase = "B", .id = "OLD"}});
  // Taken before Open, because the dialog writes its previews into this same table.
  const QVariantList table = Table();
  const QVariant axisX = window->GeneralData.at(general::AxisX);
  Open(TCableLibraryForm::OneCablePage, "OLD", 1);
  Choose("NEW");
  Type(dialog.XEdit, "2.5");
  // Proves that the table had really changed; without it, the comparison after Cancel could pass
  // on a table nobody touched.
  ASSERT_DOUBLE_EQ(At(0, cable::XL).toDouble(), 2.5);
  dialog.CancelButtonClick();
  EXPECT_EQ(Table(), table);
  EXPECT_EQ(window->GeneralData.at(general::AxisX), axisX);
  EXPECT_FALSE(window->IsModified());
}

// The two positions have the same distance from zero, so a change test that compared magnitudes
// would miss the move.
TEST_F(PlacementDialog, AMoveFromPlusOneToMinusOneMetreMarksTheExecutionModified) {
  SetRows({{.x = 1.0, .y = 1.0, .selected = 1}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  Type(dialog.XEdit, "-1");
  dialog.OkButtonClick();
  EXPECT_DOUBLE_EQ(At(0, cable::XL).toDouble(), -1.0);
  EXPECT_TRUE(window->IsModified());
}

// Uses real focus and key input, unlike the tests that call Type, because the range message
// depends on leaving the edit. A range check on each key would interrupt the user halfway through
// a number.
TEST_F(PlacementDialog, APositionIsTypedKeyByKeyAndItsRangeSaidWhenTheEditIsLeft) {
  SetRows({{.x = 1.0, .y = 1.0, .selected = 1}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  dialog.show();
  dialog.activateWindow();
  // Focus changes only take effect in an active window, so the test stops here if the window
  // cannot become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  testing::ExpectTypedWithoutMessage(dialog.XEdit, QStringLiteral("-1.0"), messages);
  EXPECT_DOUBLE_EQ(At(0, cable::XL).toDouble(), -1.0) << "previewed as typed";
  // A depth of -1 m is refused, once the user leaves the edit, not at the "-1" on the way.
  testing::ExpectTypedWithoutMessage(dialog.YEdit, QStringLiteral("-1.0"), messages);
  // The preview keeps the last depth that was in range, 1.0 m, while the edit itself already holds
  // the refused text.
  EXPECT_DOUBLE_EQ(At(0, cable::YL).toDouble(), 1.0) << "an out-of-range depth is not previewed";
  dialog.XEdit->setFocus();
  // The message may come only once the event loop runs after the focus change, so the test waits
  // for it, for a second at most.
  ASSERT_TRUE(QTest::qWaitFor([this] { return messages.Count() > 0; }, 1000));
  EXPECT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().number, 2003);
  // Focus returns to the refused edit, so the user can correct it at once.
  EXPECT_TRUE(dialog.YEdit->hasFocus());
  dialog.CancelButtonClick();
}

// With a beacon in the table the typed values are offsets from it: the beacon at (1.0, 1.0) plus
// (0.5, 0.2) gives (1.5, 1.2). Without one, the relative choice is disabled and the values are
// absolute.
TEST_F(PlacementDialog, RelativeCoordinatesStartFromTheBeaconAndAreNotRangeChecked) {
  SetRows({{.x = 1.0, .y = 1.0}, {.circuit = 2, .x = 0.0, .y = 0.0, .selected = 1}});
  QVariantList table = Table();
  // A field index without a row offset addresses row 0, so the first cable becomes the beacon and
  // the selected cable is the other one.
  table[cable::Beacon] = 1;
  window->GeneralData[general::CableTable] = table;
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  EXPECT_TRUE(dialog.RelativeCoordRB->isChecked());
  Type(dialog.XEdit, "0.5");
  Type(dialog.YEdit, "0.2");
  dialog.OkButtonClick();
  EXPECT_NEAR(At(1, cable::XL).toDouble(), 1.5, 1e-6);
  EXPECT_NEAR(At(1, cable::YL).toDouble(), 1.2, 1e-6);

  // New rows without a beacon, for the absolute half of the test.
  SetRows({{.selected = 1}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1);
  EXPECT_FALSE(dialog.RelativeCoordRB->isEnabled());
  dialog.XEdit->setText("100");
  messages.Clear();
  EXPECT_FALSE(dialog.ValidateEntries()) << "an absolute X of 100 m is out of range";
  EXPECT_EQ(messages.Count(), 1u);
  dialog.CancelButtonClick();
}

// Six cables in two rows of three, 0.3 m apart across and 0.2 m down from a top left corner at (0,
// 1). In each circuit phases A and B change places, so the columns read B, A, C from the left.
TEST_F(PlacementDialog, SixCablesOnTheGridStartWithTheirExchangedFirstCircuit) {
  SetRows({{.phase = "A", .selected = 1}, {.phase = "B", .selected = 1}, {.phase = "C", .selected = 1},
           {.circuit = 2, .phase = "A", .selected = 1}, {.circuit = 2, .phase = "B", .selected = 1},
           {.circuit = 2, .phase = "C", .selected = 1}});
  // All cables begin at the same point, so the positions checked at the end must come from the
  // grid.
  QVariantList table = Table();
  for (int row = 0; row < 6; ++row) {
    table[row * kCableFieldCount + cable::XL] = 0.0;
    table[row * kCableFieldCount + cable::YL] = 0.0;
  }
  window->GeneralData[general::CableTable] = table;
  Open(TCableLibraryForm::ManyCablesPage, "CAB1", 6);
  dialog.TopLeftXEdit->setText("0");
  dialog.TopLeftYEdit->setText("1");
  dialog.HorDistanceEdit->setText("0.3");
  dialog.VerDistanceEdit->setText("0.2");
  // Index 1 is two rows, and six cables in two rows give the three columns checked below. The
  // change handler is called directly after the index is set.
  dialog.RowCB->setCurrentIndex(1);
  dialog.RowCBChange();
  EXPECT_EQ(dialog.ColumnCB->currentText(), "3");
  dialog.OkButtonClick();
  // In row order: A of circuit 1 gets the middle column, 0.3, B the left one, 0, and C the right
  // one, 0.6. Circuit 2 repeats this one grid row deeper, at 1 + 0.2 = 1.2.
  const double expected[6][2] = {{0.3, 1}, {0, 1}, {0.6, 1}, {0.3, 1.2}, {0, 1.2}, {0.6, 1.2}};
  for (int row = 0; row < 6; ++row) {
    EXPECT_NEAR(At(row, cable::XL).toDouble(), expected[row][0], 1e-9) << row;
    EXPECT_NEAR(At(row, cable::YL).toDouble(), expected[row][1], 1e-9) << row;
  }
}

TEST_F(PlacementDialog, TrefoilDuctsAreLaidAroundTheCentreWithTheirDuctDiameter) {
  SetRows({{.phase = "A", .selected = 1, .layout = "d"}, {.phase = "B", .selected = 1, .layout = "d"},
           {.phase = "C", .selected = 1, .layout = "d"}});
  // The cable type's ducts: 0.16 m inside, 0.2 m outside, 0.20005 m apart (touching).
  QVariantList ducts;
  // Empty values fill the record to its full size first, so that the fields below can be set by
  // index.
  for (int i = 0; i < kSpecificDataSize; ++i) ducts.append(QVariant());
  ducts[specific::IdCab] = "CAB1";
  ducts[specific::DuctInsideDiameter] = 0.16;
  ducts[specific::DuctOutsideDiameter] = 0.2;
  window->SpecificData = {QVariant(ducts)};
  Write(window->GeneralData, general::DistX, 0.20005);
  // Primed step by step instead of through Open, which would hide the trefoil duct controls before
  // the dialog is shown and take the position from a selected row.
  dialog.SetExecutionWindow(window.get());
  dialog.SetSingleCoreMode();
  dialog.SetLayout("d");
  dialog.SetCommonCableId("CAB1");
  dialog.SetCableCount(3);
  dialog.SetPage(TCableLibraryForm::OneCablePage);
  dialog.ShowTrefoilDuctControls(true);
  dialog.SetPosition(0, 1);
  // The fixture's library has no CAB1, so it is added before FormShow for the common id to be
  // found in the list.
  library.cables.append(LibraryCable("CAB1"));
  dialog.FormShow();
  // The depth is the one already set; typing it again makes the edit react and lay out the three
  // ducts.
  Type(dialog.YEdit, "1");
  dialog.OkButtonClick();
  if (!window->Painter) GTEST_SKIP() << "no painter on this backend";
  // A and B lie side by side below the centre and C above it, since depth grows downwards. Half of
  // 0.20005 is 0.100025, which the tolerance of 5e-5 accepts as 0.1.
  const double expected[3][2] = {{-0.1, 1.0577}, {0.1, 1.0577}, {0, 0.8834}};
  for (int row = 0; row < 3; ++row) {
    EXPECT_NEAR(At(row, cable::XL).toDouble(), expected[row][0], 5e-5) << row;
    EXPECT_NEAR(At(row, cable::YL).toDouble(), expected[row][1], 5e-5) << row;
    EXPECT_EQ(At(row, cable::PhaseId).toString(), QString("ABC").at(row)) << "phases stay";
  }
  // After OK the general spacing is back at zero, while the duct diameter stays with the cable
  // type's own data.
  EXPECT_DOUBLE_EQ(Read(window->GeneralData, general::DistX), 0.0);
  EXPECT_DOUBLE_EQ(Read(window->SpecificData.first().toList(), specific::DuctOutsideDiameter), 0.2);
}

// Codes 46 and 47 start the lists at 3 by 2 and 3 by 3. Code 1 puts the cables in one row: there
// are seven, but the list ends at the six selected, so it shows 6. Outside air the same code 46 is
// ignored and the lists start at 1 by 1.
TEST_F(PlacementDialog, InAirTheGridListsStartAtTheArrangementsRowsAndColumns) {
  ProgramExecutionDialogs dialogs;  // the set-up dialog answers the grid, as in the program
  const struct {
    bool inAir;
    int code, rows, columns;
  } cases[] = {{true, 46, 3, 2}, {true, 47, 3, 3}, {true, 1, 1, 6 /* seven cables, clamped */}, {false, 46, 1, 1}};
  for (const auto& c : cases) {
    // One row left unselected keeps the list (and its spacing preview) out of the way.
    std::vector<testing::CableRow> rows(6, testing::CableRow{.selected = 1});
    // The seventh cable, in a circuit of its own and not selected.
    rows.push_back({.circuit = 2});
    SetRows(rows);
    window->CabInAirSpeedButton->setChecked(c.inAir);
    window->DirectlyBuriedSpeedButton->setChecked(!c.inAir);
    // The settings are a list inside GeneralData, so they are read out, changed in the copy and
    // written back whole.
    QVariantList inAir = Read(window->GeneralData, general::InAirSettings);
    Write(inAir, inair::Configuration, c.code);
    Write(window->GeneralData, general::InAirSettings, inAir);
    Open(TCableLibraryForm::ManyCablesPage, "", 6);
    EXPECT_EQ(dialog.RowCB->currentText(), QString::number(c.rows)) << c.code;
    EXPECT_EQ(dialog.ColumnCB->currentText(), QString::number(c.columns)) << c.code;
    EXPECT_EQ(dialog.RowCB->count(), 6);
    dialog.CancelButtonClick();
  }
}

// Spacing follows the chosen cable's diameter. For the 0.05 m cables, 2 x 0.05 gives 0.100 across
// and 2.5 x 0.05 gives 0.125 down. The pipe-type bundle is 0.02 x 2.1547 x 1.6 = 0.06895, and
// twice that shows as 0.138.
TEST_F(PlacementDialog, InAirTheChosenCableSetsTheSpacingOfTheArrangement) {
  QVariantList pipe = LibraryCable("PIPE", 3, 1);
  // The pipe record is completed before it goes into the library list, which holds its own copy.
  pipe[design::PipConfi] = 1;
  pipe[design::InsuDia] = 0.02;
  library.cables = {LibraryCable("NEW"), LibraryCable("THREE", 3), pipe};
  const double pipeBundle = 0.02 * 2.1547 * 1.6;
  const struct {
    int code;
    QString layout, id;
    bool pipeType;
    QString horizontal, vertical;
  } cases[] = {
      {1, "s", "NEW", false, "0.100", "0.0"},                                    // 2d side by side
      {48, "3", "THREE", false, "0.0", "0.125"},                                 // 2.5d for three-core cables
      {1, "p", "PIPE", true, QString::number(2 * pipeBundle, 'f', 3), "0.0"},  // d x 1.6 for triangular pipe type
  };
  for (const auto& c : cases) {
    // Every cable selected: the list is open and the whole arrangement takes the type.
    SetRows(std::vector<testing::CableRow>(3, testing::CableRow{.selected = 1, .layout = c.layout}));
    window->CabInAirSpeedButton->setChecked(true);
    window->DirectlyBuriedSpeedButton->setChecked(false);
    QVariantList inAir = Read(window->GeneralData, general::InAirSettings);
    Write(inAir, inair::Configuration, c.code);
    Write(inAir, inair::PipeType, c.pipeType ? 1 : 0);
    Write(window->GeneralData, general::InAirSettings, inAir);
    Open(TCableLibraryForm::ManyCablesPage, "", 3, c.layout);
    ASSERT_TRUE(dialog.CableListBox->isEnabled()) << c.id.toStdString();
    // Choose would clear the selection for an id that is not offered, and the spacing checks would
    // then fail for a misleading reason.
    ASSERT_GE(dialog.LibraryIds.indexOf(c.id), 0) << c.id.toStdString();
    Choose(c.id);
    EXPECT_EQ(dialog.HorDistanceEdit->text(), c.horizontal) << c.id.toStdString();
    EXPECT_EQ(dialog.VerDistanceEdit->text(), c.vertical) << c.id.toStdString();
    dialog.OkButtonClick();
    // With all three cables selected, OK gives the type to the whole arrangement.
    EXPECT_EQ(Ids(), QStringList(3, c.id));
  }
}

// Pixels that are not the picture's white background.
int DrawnPixels(const QImage& image) {
  // A transparent pixel also differs from opaque white and counts as drawn. An image without size
  // gives 0, so a zero count alone does not prove that a blank picture was painted.
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += image.pixelColor(x, y) != QColor(Qt::white);
  return drawn;
}

TEST_F(PlacementDialog, TheChosenLibraryCableIsDrawnUnderTheList) {
  SetRows({{.id = "A1", .selected = 1}, {.circuit = 2, .id = "B2", .selected = 1}});
  // Sized before the dialog opens, so the drawing has a known area and the pixel threshold below
  // keeps its meaning.
  dialog.CableImage->resize(300, 155);
  Open(TCableLibraryForm::ManyCablesPage, "", 2);
  ASSERT_EQ(dialog.CableListBox->currentRow(), 0) << "<No cable change> is chosen at show";
  EXPECT_EQ(DrawnPixels(dialog.CableImage->GetCanvas().Image()), 0);
  Choose("NEW");
  EXPECT_EQ(dialog.CableTitlePanel->text(), "Title of NEW");
  const QImage single = dialog.CableImage->GetCanvas().Image();
  EXPECT_GT(DrawnPixels(single), 500) << "the cross-section and its legend";
  // The single blank is the id held for the no-change entry, so this goes back to the first row
  // and must clear the earlier drawing.
  Choose(" ");
  EXPECT_EQ(DrawnPixels(dialog.CableImage->GetCanvas().Image()), 0) << "no library cable, no picture";
  dialog.CancelButtonClick();
}

TEST_F(PlacementDialog, TrefoilDuctsShowTheirHelpPicture) {
  SetRows({{.phase = "A", .selected = 1, .layout = "d"}});
  Open(TCableLibraryForm::OneCablePage, "CAB1", 1, "d");
  // Comes after Open, which hides these controls itself.
  dialog.ShowTrefoilDuctControls(true);
  EXPECT_FALSE(dialog.DuctsInTrefoilImage->pixmap().isNull());
  EXPECT_GT(DrawnPixels(dialog.DuctsInTrefoilImage->pixmap().toImage()), 500);
  // isHidden tells whether the picture itself was hidden, whatever the state of its parents, so
  // the check does not depend on the dialog being visible on screen.
  EXPECT_FALSE(dialog.DuctsInTrefoilImage->isHidden());
  dialog.ShowTrefoilDuctControls(false);
  EXPECT_TRUE(dialog.DuctsInTrefoilImage->isHidden());
  dialog.CancelButtonClick();
}

// Each fitting picture is compared with those seen before it, so two kinds that share a picture
// fail here. The two null checks at the end cover a prefix without a kind and an unknown kind.
TEST(CableListPictures, EveryKindHasItsOwnPictureAndATooBigMark) {
  const QStringList kinds{"CABONEPHASE", "CABTHREEPHASE", "CABSECTORSHAPED", "CABPIPECRADLED", "CABPIPETRIANGULAR"};
  QList<QImage> seen;
  for (const QString& kind : kinds) {
    const QImage fits = CableListPicture(kind).toImage();
    const QImage tooBig = CableListPicture("NO_" + kind).toImage();
    // Both pictures must exist before they are compared, as a missing one would also differ from a
    // real one.
    ASSERT_FALSE(fits.isNull()) << kind.toStdString();
    ASSERT_FALSE(tooBig.isNull()) << kind.toStdString();
    EXPECT_NE(fits, tooBig) << kind.toStdString();
    EXPECT_FALSE(seen.contains(fits)) << kind.toStdString() << " looks like another kind";
    seen.append(fits);
  }
  EXPECT_TRUE(CableListPicture("NO_").isNull());
  EXPECT_TRUE(CableListPicture("CABUNKNOWN").isNull());
}

// Layouts s and d differ only in the first symbol and share the two pipe symbols, while t offers a
// single one. The order of the entries is checked too.
TEST_F(PlacementDialog, TheListAndTheLayoutShowTheCableKindsPictures) {
  const struct {
    QString layout;
    QStringList symbols;
  } cases[] = {{"s", {"SINGLEPHASE_SYMBOL", "PIPECRADLED_SYMBOL", "PIPETRIANGULAR_SYMBOL"}},
               {"d", {"DUCTSINTREFOIL_SYMBOL", "PIPECRADLED_SYMBOL", "PIPETRIANGULAR_SYMBOL"}},
               {"t", {"TREFOIL_SYMBOL"}}};
  for (const auto& c : cases) {
    SetRows({{.selected = 1, .layout = c.layout}});
    Open(TCableLibraryForm::OneCablePage, "CAB1", 1, c.layout);
    QStringList shown;
    for (int i = 0; i < dialog.LayoutCB2->count(); ++i) {
      shown.append(dialog.LayoutCB2->itemData(i).toString());
      EXPECT_FALSE(dialog.LayoutCB2->itemIcon(i).isNull()) << i;
      // An entry shows only its icon, so its user data is what identifies the layout.
      EXPECT_TRUE(dialog.LayoutCB2->itemText(i).isEmpty());
    }
    EXPECT_EQ(shown, c.symbols) << c.layout.toStdString();
    ASSERT_GT(dialog.CableListBox->count(), 0);
    for (int i = 0; i < dialog.CableListBox->count(); ++i) {
      const QListWidgetItem* item = dialog.CableListBox->item(i);
      // Both pictures go through QIcon at 16 pixels, so they are scaled alike and can be compared
      // pixel by pixel.
      EXPECT_EQ(item->icon().pixmap(16).toImage(),
                QIcon(CableListPicture(item->data(Qt::UserRole).toString())).pixmap(16).toImage())
          << item->text().toStdString();
      EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
    }
    dialog.CancelButtonClick();
  }
}

TEST_F(PlacementDialog, InImperialUnitsCablesInAirStartOneFootDeepInAFourMetreView) {
  // The unit setting is shared by the whole process, so it must be put back at the end. The checks
  // between are EXPECTs, which let the test run on to that line; a failed ASSERT would leave
  // imperial units to the tests after it.
  core::SetMetricUnits(false);
  SetRows({{.selected = 1}});
  dialog.SetExecutionWindow(window.get());
  dialog.SetPage(TCableLibraryForm::OneCablePage);
  dialog.ResetInAirViewWindow();
  dialog.PresetInAirPosition();
  const QVariantList axis = window->GeneralData.at(general::AxisX).toList();
  // The view starts at -2 and spans 4, which puts X = 0 in its middle.
  EXPECT_DOUBLE_EQ(Read(axis, axis::Origin), -2.0);
  EXPECT_DOUBLE_EQ(Read(axis, axis::Range), 4.0);
  EXPECT_EQ(dialog.YEdit->text(), "1.000");
  EXPECT_EQ(dialog.XEdit->text(), "0.000");
  // While the preset holds, a position given from outside is ignored, so the depth must not become
  // 5.
  dialog.SetPosition(5, 5);
  EXPECT_EQ(dialog.YEdit->text(), "1.000") << "the preset holds until OK or Cancel";
  core::SetMetricUnits(true);
}

}  // namespace
}  // namespace velcor::dialogs
