// The specific installation data dialog on small executions: the designs it
// lists, the codes its choices store, the row states, its OK, pipe-data mode,
// and the window's command and checks that reach it.

#include <QLineEdit>

#include <cmath>

#include "velcor/core/units.h"
#include "velcor/dialogs/tests/design_installation_fixture.h"
#include "velcor/dialogs/tests/typing.h"

namespace velcor::dialogs {
namespace {

using testing::Choose;
using testing::Flat;
using testing::Triangle;
using testing::WhenModal;

// Drives the specific data dialog through its own widgets and reads back what it holds. Most tests
// fill the window's cable table and its parallel lists of designs, entries and states, call
// `Open()`, then choose items or type. Edits go to the dialog's working copy, which `ShownEntry()`
// and `ShownState()` read; the window's own lists change on OK, so those tests look at `form`.
// Where a test changes the installation or states halfway, it hides the dialog and opens it again,
// because the same dialog object is reused. Refusals are checked by message number through
// `messages`.
class SpecificDataForm : public testing::SpecificDataDialogTest {};

TEST_F(SpecificDataForm, ListsTheDesignsWithCablesAndOpensOnTheFirstIncompleteOne) {
  QList<QVariantList> rows = Triangle("A");
  rows += Triangle("B", 2, 2.0);
  rows += Triangle("C", 3, 4.0);
  SetCables(rows);
  AddDesign("A", Entry("A"), Complete());
  QVariantList missing = Complete();
  missing[LossFactorRow] = kStateMissing;
  AddDesign("B", Entry("B"), missing);
  // It still takes index 2 in the design lists, so indexes and positions in the cable list part
  // ways from here: C is third in the list but has design index 3.
  AddDesign("GONE", Entry("GONE"), missing);  // no cable of it in the table
  AddDesign("C", Entry("C"), Complete());
  TSpecDataForm& dialog = Open();
  EXPECT_EQ(dialog.windowTitle(), "Specific Installation data: 3 cable(s) type");
  ASSERT_EQ(dialog.CablesCB->count(), 3);
  EXPECT_TRUE(dialog.CablesCB->itemText(0).startsWith("(A) "));
  // B is the first design with a missing state, so it is shown instead of A, with neighbours on
  // both sides.
  EXPECT_EQ(dialog.CurrentDesignIndex(), 1);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  EXPECT_TRUE(dialog.PreviousCableButton->isEnabled());
  EXPECT_TRUE(dialog.NextCableButton->isEnabled());
  EXPECT_EQ(dialog.FindIncompleteCable(), 1);
  dialog.NextCableButton->click();
  // `CurrentDesignIndex()` counts in the window's design lists, not in the visible list. The step
  // from B goes from 1 to 3, passing over the design without cables.
  EXPECT_EQ(dialog.CurrentDesignIndex(), 3);
  EXPECT_FALSE(dialog.NextCableButton->isEnabled());

  // Complete designs still open with OK disabled; a start cable decides.
  dialog.hide();
  // With B complete too, the incomplete entry no longer picks the design, so index 1 below can
  // only come from `SetStartCable`.
  form->SpacingData[1] = Complete();
  dialog.SetStartCable("B");
  Open();
  EXPECT_EQ(dialog.CurrentDesignIndex(), 1);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
}

TEST_F(SpecificDataForm, ChoicesStoreTheirCodes) {
  // Cables in air, arrangement 1, touching by the installation.
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->CabInAirSpeedButton->setChecked(true);
  QVariantList air(5, 0);
  air[inair::Configuration] = 1;
  air[inair::Touching] = 1;
  form->GeneralData[general::InAirSettings] = air;
  SetCables(Flat("A"));
  AddDesign("A", Entry("A", 9), Complete());
  TSpecDataForm& dialog = Open();
  ASSERT_TRUE(dialog.DuctCB->isVisibleTo(&dialog));
  // List positions are not the stored codes. Positions 0, 1 and 2 store -1, 0 and 1, position 3
  // stores 21, and from 4 on the code is the position less 2: 4 stores 2 and 15 stores 13.
  Choose(dialog.DuctCB, 3);
  EXPECT_EQ(Read(ShownEntry(), specific::DuctConstruction), 21);
  EXPECT_EQ(ShownState(DuctConstructionRow), kStateEntered);
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  Choose(dialog.DuctCB, 4);
  EXPECT_EQ(Read(ShownEntry(), specific::DuctConstruction), 2);
  Choose(dialog.DuctCB, 1);
  EXPECT_EQ(Read(ShownEntry(), specific::DuctConstruction), 0);
  // Nobody chose this yet: the entry came in with 99, and opening the dialog derived the code from
  // the touching flag in the in-air settings.
  ASSERT_EQ(Read(ShownEntry(), specific::Touching), kTouching);
  Choose(dialog.CablesTouchingCB, 0);
  EXPECT_EQ(Read(ShownEntry(), specific::Touching), kNotTouching);
  Choose(dialog.CablesTouchingCB, 1);
  EXPECT_EQ(Read(ShownEntry(), specific::Touching), kTouching);

  dialog.hide();
  form->CabInAirSpeedButton->setChecked(false);
  form->BuriedDuctsSpeedButton->setChecked(true);
  Open();
  // Position 15 is open to flat cables in buried ducts but to none of the in-air arrangements that
  // the rules tests list, hence the change of installation before this choice.
  Choose(dialog.DuctCB, 15);
  EXPECT_EQ(Read(ShownEntry(), specific::DuctConstruction), 13);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SpecificDataForm, LockedChoicesAreRefusedAndThePreviousOneReturns) {
  SetCables(Flat("A"));
  AddDesign("A", Entry("A", 2), Complete());
  TSpecDataForm& dialog = Open();
  ASSERT_EQ(dialog.BondingLocks.value(0), "L");  // triangular bonding of flat cables
  // The stored code is the position plus 1, so the entry's bonding 2 is position 1. Position 0 is
  // for triangular layouts; the refusal must restore both the list and the entry.
  Choose(dialog.SheathBondingCB, 0);
  EXPECT_EQ(messages.Last().number, 1046);
  EXPECT_EQ(dialog.SheathBondingCB->currentIndex(), 1);
  EXPECT_EQ(Read(ShownEntry(), specific::Bonding), 2);
  // A refused choice is not an edit, so it must not offer OK.
  EXPECT_FALSE(dialog.OkButton->isEnabled());

  // "No pipe coating" in a multiple duct-bank installation.
  dialog.hide();
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  Open();
  Choose(dialog.PipeCoatingCB, 1);
  EXPECT_EQ(messages.Last().number, 1046);
  // The entry holds 99, no coating chosen yet, so the previous selection to go back to is an empty
  // one, -1, and not the first item.
  EXPECT_EQ(dialog.PipeCoatingCB->currentIndex(), -1);
  EXPECT_EQ(Read(ShownEntry(), specific::JackMat), 99);
}

// A new flat circuit in a library duct bank of a multiple duct-bank
// installation: the duct rows are the bank's and hidden, so the bonding, the
// transposition and the spacing complete the design.
TEST_F(SpecificDataForm, ADesignInALibraryDuctBankIsCompletedWithoutItsHiddenDuctRows) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  QVariantList bank = EmptyLayer();
  Write(bank, layer::Number, 1);
  Write(bank, layer::Type, layer::StandardDuctbank);
  form->GeneralData[general::LayerTable] = QVariantList{QVariant(bank)};
  form->SetLayerCount(1);
  QList<QVariantList> rows = Flat("A");
  // `LayerIndex` counts from 0 and points at the only layer in the table, although that layer's
  // own number is 1.
  for (QVariantList& row : rows) Write(row, cable::LayerIndex, 0);
  SetCables(rows);
  QVariantList fresh(kSpecificRowCount, kStateMissing);  // a design the study has not stored yet
  // The loss factor is the one row that no choice below fills in, so it starts with its default;
  // left missing, it would keep the design incomplete.
  fresh[LossFactorRow] = kStateDefault;
  // `Specific` is used directly because `Entry` would already fill in the transposition and the
  // spacings that this test has to choose.
  QVariantList entry = execution::testing::Specific("A", 99);
  entry[specific::Bonding] = 99;
  AddDesign("A", entry, fresh);

  TSpecDataForm& dialog = Open();
  EXPECT_FALSE(dialog.DuctConstructionBitBtn->isVisibleTo(&dialog));
  Choose(dialog.SheathBondingCB, 1);   // "1-CON, sheaths bonded ends, flat configuration"
  Choose(dialog.SingleCondCB, 0);      // "Cables are not transposed"
  Choose(dialog.SpacingSectionCB, 1);  // "Spacing is even"
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  dialog.OkButton->click();
  // The duct rows were missing at the start and could not be filled in. The design counts as
  // complete only if their states were switched off and written back that way, so the window's own
  // lists are asked here, not the dialog.
  EXPECT_EQ(FindIncompleteDesign(*form, form->SpecificData, form->SpacingData), -1);
}

TEST_F(SpecificDataForm, MinorSectionRowFollowsTheBonding) {
  SetCables(Triangle("A"));
  AddDesign("A", Entry("A", 1), Complete());
  TSpecDataForm& dialog = Open();
  EXPECT_EQ(Glyph(MinorSectionRow), "LOCKSHUT");
  EXPECT_FALSE(dialog.MinorSectionCB->isVisibleTo(&dialog));
  // Position 4 is bonding code 5, which needs a minor section; the design has none, so the row
  // goes from locked to red.
  Choose(dialog.SheathBondingCB, 4);
  EXPECT_EQ(Glyph(MinorSectionRow), "LEDRED_ON");
  EXPECT_TRUE(dialog.MinorSectionCB->isVisibleTo(&dialog));
  EXPECT_EQ(Glyph(BondingRow), "LEDGREEN_ON");
  EXPECT_FALSE(dialog.OkButton->isEnabled());  // minor sections are missing now
  Choose(dialog.SheathBondingCB, 0);
  EXPECT_EQ(Glyph(MinorSectionRow), "LOCKSHUT");
  // A row that stops applying keeps its state with the sign reversed. That is how the next change
  // of bonding can bring back exactly what the row had before.
  EXPECT_EQ(ShownState(MinorSectionRow), -kStateMissing);
  Choose(dialog.SheathBondingCB, 4);
  EXPECT_EQ(ShownState(MinorSectionRow), kStateMissing);
  Choose(dialog.MinorSectionCB, 2);
  // In this list the stored code equals the position, unlike the bonding list, where it is one
  // higher.
  EXPECT_EQ(Read(ShownEntry(), specific::MinSecLe), 2);
  EXPECT_EQ(Glyph(MinorSectionRow), "LEDGREEN_ON");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
}

TEST_F(SpecificDataForm, LossFactorIsTakenAsTypedAndItsRangeSaidWhenTheEditIsLeftOrOnOk) {
  QList<QVariantList> rows = Triangle("A");
  rows += Triangle("B", 2, 2.0);
  SetCables(rows);
  AddDesign("A", Entry("A", 1), Complete());
  AddDesign("B", Entry("B", 1), Complete());
  TSpecDataForm& dialog = Open();
  EXPECT_EQ(dialog.LossFactorEdit->text(), "0.30");
  EXPECT_TRUE(messages.Messages().empty());  // filling the edit is no change
  // The text starts with a bare point, which is not yet a number. Such half-typed text must pass
  // without a message, and the value is stored once it can be read.
  testing::ExpectTypedWithoutMessage(dialog.LossFactorEdit, QStringLiteral(".25"), messages);
  EXPECT_DOUBLE_EQ(Read(ShownEntry(), specific::LossFactor), 0.25);
  EXPECT_EQ(ShownState(LossFactorRow), kStateEntered);
  EXPECT_TRUE(dialog.OkButton->isEnabled());

  // Out of range: not taken while typed; said when the edit is left, the focus back in it.
  dialog.activateWindow();
  // Qt moves the keyboard focus only within an active window. Without this wait the edit would
  // never lose or regain it and the checks below would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  testing::ExpectTypedWithoutMessage(dialog.LossFactorEdit, QStringLiteral("1.5"), messages);
  EXPECT_NE(Read(ShownEntry(), specific::LossFactor), 1.5);
  dialog.CablesCB->setFocus();
  // The message need not be there when `setFocus` returns, so the event loop gets up to a second
  // to deliver it.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.Messages().empty(); }, 1000));
  EXPECT_EQ(messages.Last().number, 2001);
  EXPECT_EQ(messages.Last().text, "1.5000 is out of range. Range allowed is 0.0000 to 1.0000");
  EXPECT_TRUE(dialog.LossFactorEdit->hasFocus());
  // OK says it again and keeps the dialog open.
  dialog.OkButton->click();
  EXPECT_EQ(messages.Count(), 2u);
  EXPECT_TRUE(dialog.isVisible());

  // Next cable, clicked: the range is said and the cable stays, the focus in the edit.
  ASSERT_EQ(dialog.CurrentDesignIndex(), 0);
  // A real press is sent because `click()` would not move the focus. Here leaving the edit and
  // stepping to the next cable can both run the range check, yet the count must rise by just one,
  // from 2 to 3.
  QTest::mouseClick(dialog.NextCableButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return messages.Count() == 3u; }, 1000));
  EXPECT_EQ(messages.Last().number, 2001);
  EXPECT_EQ(dialog.CurrentDesignIndex(), 0);
  EXPECT_EQ(dialog.LossFactorEdit->text(), "1.5");
  EXPECT_TRUE(dialog.LossFactorEdit->hasFocus());

  // The cable list moved by a key (the edit already left once): the same.
  dialog.CablesCB->setFocus();
  // The key moves the list itself before the dialog can object, so a refusal also has to put the
  // list back on position 0 to match the design still shown.
  QTest::keyClick(dialog.CablesCB, Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([this] { return messages.Count() == 4u; }, 1000));
  EXPECT_EQ(messages.Last().number, 2001);
  EXPECT_EQ(dialog.CablesCB->currentIndex(), 0);
  EXPECT_EQ(dialog.CurrentDesignIndex(), 0);
  EXPECT_EQ(dialog.LossFactorEdit->text(), "1.5");
  EXPECT_TRUE(dialog.LossFactorEdit->hasFocus());
  // In range, the list moves to the next cable and shows it.
  dialog.LossFactorEdit->setText("0.4");
  dialog.CablesCB->setFocus();
  QTest::keyClick(dialog.CablesCB, Qt::Key_Down);
  EXPECT_EQ(dialog.CurrentDesignIndex(), 1);
  // This is B's own loss factor; the 0.4 typed for A must not be carried over to it.
  EXPECT_EQ(dialog.LossFactorEdit->text(), "0.30");
  EXPECT_EQ(messages.Count(), 4u);
  QTest::keyClick(dialog.CablesCB, Qt::Key_Up);
  // Going back to A shows that its value was kept in the working copy while another cable was
  // shown.
  EXPECT_DOUBLE_EQ(Read(ShownEntry(), specific::LossFactor), 0.4);

  // Unlike 1.5, which waits until the edit is left, this text is refused as soon as it is there.
  dialog.LossFactorEdit->setText("1-");
  EXPECT_EQ(messages.Last().number, 1030) << "no key can make this a number";
}

TEST_F(SpecificDataForm, UserSuppliedRhdOpensItsEditorAtOnce) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->BuriedDuctsSpeedButton->setChecked(true);
  SetCables(Triangle("A"));
  QVariantList entry = Entry("A");
  entry[specific::Rhd] = 2.5;
  entry[specific::NegativeDuctConstruction] = -5;
  AddDesign("A", entry, Complete());
  TSpecDataForm& dialog = Open();
  bool opened = false;
  // The answer is queued before the choice because the editor is modal: `Choose` does not return
  // until it closes, and the timer fires inside its event loop.
  WhenModal([&](QDialog& editor) {
    opened = true;
    EXPECT_EQ(editor.windowTitle(), "User supplies RHD");
    auto* rhd = editor.findChild<QLineEdit*>("RHDEdit");
    EXPECT_EQ(rhd->text(), "2.50");
    editor.reject();
  });
  Choose(dialog.DuctCB, 0);
  EXPECT_TRUE(opened);
  // Cancelling the editor does not undo the choice: position 0 still stores -1, and the earlier
  // 2.5 and -5 stay as they were.
  EXPECT_EQ(Read(ShownEntry(), specific::DuctConstruction), -1);
  EXPECT_DOUBLE_EQ(Read(ShownEntry(), specific::Rhd), 2.5);
  EXPECT_EQ(Read(ShownEntry(), specific::NegativeDuctConstruction), -5);
  EXPECT_EQ(ShownState(DuctConstructionRow), kStateEntered);
}

TEST_F(SpecificDataForm, DuctDimensionsAreDescribedInTheDisplayUnits) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->BuriedDuctsSpeedButton->setChecked(true);
  SetCables(Triangle("A"));
  QVariantList entry = Entry("A");
  entry[specific::DuctConstruction] = 7;
  // Diameters are stored in metres and converted for the label alone: 0.1 shows as 100.00 mm, or
  // as 0.1 / 0.0254 = 3.93701 inch.
  entry[specific::DuctInsideDiameter] = 0.1;
  entry[specific::DuctOutsideDiameter] = 0.114;
  AddDesign("A", entry, Complete());
  TSpecDataForm& dialog = Open();
  EXPECT_EQ(dialog.PipeDimBitBtn->text(), "Duct &Dimensions");
  EXPECT_TRUE(dialog.DuctPipeLabel->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.DuctPipeLabel->text(), "In=100.00, Out=114.00 mm");
  dialog.hide();
  core::SetMetricUnits(false);
  Open();
  EXPECT_EQ(dialog.DuctPipeLabel->text(), "In=3.93701, Out=4.48819 inch");
  // The unit setting is global to the program, so leaving it on inches would change the texts that
  // later tests expect.
  core::SetMetricUnits(true);
}

TEST_F(SpecificDataForm, OkWritesTheDesignsBackAndCancelDropsThem) {
  SetCables(Triangle("A"));
  AddDesign("A", Entry("A", 1), Complete());
  TSpecDataForm& dialog = Open();
  dialog.LossFactorEdit->setText("0.5");
  dialog.CancelButton->click();
  // The typed 0.5 lived in the working copy alone; the window still has the 0.3 that the entry was
  // made with.
  EXPECT_DOUBLE_EQ(Read(form->SpecificData[0].toList(), specific::LossFactor), 0.3);

  Open();
  dialog.LossFactorEdit->setText("0.5");
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(Read(form->SpecificData[0].toList(), specific::LossFactor), 0.5);
  EXPECT_EQ(form->SpacingData[0].toList()[LossFactorRow].toInt(), kStateEntered);
  EXPECT_TRUE(form->IsModified());
}

TEST_F(SpecificDataForm, OkPlacesDuctsInTrefoilAroundTheirDuctDiameter) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->BuriedDuctsSpeedButton->setChecked(true);
  QList<QVariantList> rows;
  for (const char* phase : {"A", "B", "C"}) {
    // All three cables start on the trefoil centre, (0, 1), so the positions checked below can
    // only come from the placing done on OK.
    QVariantList row = execution::testing::CableRow(1, phase, "A", 0.0, 1.0, 100.0, -1.0, 1.0, "d");
    row[cable::XTrefoilCentre] = 0.0;
    row[cable::YTrefoilCentre] = 1.0;
    rows.append(row);
  }
  SetCables(rows);
  QVariantList entry = Entry("A");
  entry[specific::DuctConstruction] = 7;
  entry[specific::DuctInsideDiameter] = 0.1;
  entry[specific::DuctOutsideDiameter] = 0.114;
  AddDesign("A", entry, Complete());
  TSpecDataForm& dialog = Open();
  dialog.LossFactorEdit->setText("0.5");  // an edit offers OK
  ASSERT_TRUE(dialog.OkButton->isEnabled());
  dialog.OkButton->click();
  const QVariantList table = form->GeneralData[general::CableTable].toList();
  // The cable table is one flat list with the rows end to end, so a field is found at row times
  // the field count plus its own offset.
  const auto at = [&table](int row, RealItem field) { return table.at(row * kCableFieldCount + field).toDouble(); };
  // Touching ducts of 0.114 have their centres 0.114 apart, so A and B lie 0.057 either side of
  // the centre at about 1.0329 and C at about 0.9342, which average to 1.0. Keep the factor as
  // written: an exact third moves the result by about 1.6e-9, more than the tolerance of 1e-9.
  const double base = 1.0 + 0.057 * std::sqrt(0.3333333);
  EXPECT_NEAR(at(0, cable::XL), -0.057, 1e-9);
  EXPECT_NEAR(at(1, cable::XL), 0.057, 1e-9);
  EXPECT_NEAR(at(0, cable::YL), base, 1e-9);
  EXPECT_NEAR(at(2, cable::XL), 0.0, 1e-9);
  EXPECT_NEAR(at(2, cable::YL), base - 0.114 * std::sqrt(0.75), 1e-9);
}

TEST_F(SpecificDataForm, PipeDataModeEditsTheCableRecordsPipe) {
  QVariantList record = execution::testing::Design("P");
  record[design::Install] = 1;
  TSpecDataForm& dialog = dialogs.SpecDataForm();
  // Pipe-data mode works on a design record instead of the window's lists, so `Open()` is not
  // used; `Glyph()` and `TearDown()` still need this pointer.
  specData = &dialog;
  dialog.SetPipeDataMode(record);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Enter pipe data...");
  EXPECT_FALSE(dialog.CablesCB->isEnabled());
  EXPECT_EQ(dialog.PipeMaterialCB->currentText(), "Stainless steel pipe");
  EXPECT_EQ(dialog.GetPipeMaterial(), 1);
  EXPECT_EQ(Glyph(DimensionRow), "LEDRED_ON");
  // The mode has a single record, so an incomplete one is reported as index 0.
  EXPECT_EQ(dialog.FindIncompleteCable(), 0);
  Choose(dialog.PipeCoatingCB, 1);  // no coating, but no dimensions yet either
  // The coating list stores its position less 1: position 1, no coating, gives 0 and position 2
  // gives 1.
  EXPECT_EQ(dialog.GetPipeCoatingMaterial(), 0);
  EXPECT_EQ(Glyph(DimensionRow), "LEDRED_ON");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  dialog.hide();

  record[design::ShCctPipeCoatingMaterial] = 3;
  record[design::ShCctPipeMaterial] = 2;
  record[design::ShCctInsideDuctDiam] = 0.2;
  record[design::ShCctOutsideDuctDiam] = 0.21;
  record[design::ShCctOverallDuctDiam] = 0.22;
  dialog.SetPipeDataMode(record);
  dialog.show();
  EXPECT_EQ(dialog.PipeMaterialCB->currentText(), "Steel pipe");
  EXPECT_EQ(dialog.DuctPipeLabel->text(), "In=200.00, Out=210.00, Ov=220.00 mm");
  // The overall diameter, 0.22, is larger than the outside one, 0.21, which leaves 0.005 all round
  // for a coating. Choosing none contradicts that, so the dialog objects and OK stays off.
  Choose(dialog.PipeCoatingCB, 1);
  EXPECT_EQ(messages.Last().number, 1280);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Choose(dialog.PipeCoatingCB, 2);
  EXPECT_EQ(Glyph(DimensionRow), "LEDGREEN_OFF");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  dialog.OkButton->click();
  // The caller reads the results after the dialog has closed, so they must outlive the mode that
  // ends with it.
  EXPECT_EQ(dialog.GetPipeCoatingMaterial(), 1);
  EXPECT_DOUBLE_EQ(dialog.GetPipeOverallDiameter(), 0.22);
  EXPECT_FALSE(dialog.IsPipeDataMode());  // closing ends the mode
}

TEST_F(SpecificDataForm, TheWindowReachesTheDialogAndItsChecks) {
  QList<QVariantList> rows = Triangle("A");
  rows += Triangle("B", 2, 2.0);
  SetCables(rows);
  // B is added first on purpose: it gets design index 0, while the first cable in the table
  // belongs to A, index 1. The checks below can then tell table order from design order.
  AddDesign("B", Entry("B", 1), Complete());
  AddDesign("A", Entry("A", 1), Complete());
  bool shown = false;
  WhenModal([&](QDialog& dialog) {
    shown = dialog.objectName() == "SpecDataForm";
    dialog.reject();
  });
  form->SpecificSpeedButton->click();
  EXPECT_TRUE(shown);

  // The checks before solving find the missing entry through the dialog.
  EXPECT_TRUE(form->CheckSpecificData());
  QVariantList missing = Complete();
  // Index 1 is design A, whose triangle with bonding 1 does need a spacing, so this missing state
  // counts.
  missing[SpacingRow] = kStateMissing;
  form->SpacingData[1] = missing;
  EXPECT_FALSE(form->CheckSpecificData());
  EXPECT_EQ(messages.Last().number, 1109);
  // Asked to, the check opens the dialog on that design.
  int opened = -1;
  WhenModal([&](QDialog& dialog) {
    opened = static_cast<TSpecDataForm&>(dialog).CurrentDesignIndex();
    dialog.reject();
  });
  int code = 0;
  // The second argument lets the check open the dialog. The answer above rejects it, so the design
  // stays incomplete and the check still fails.
  EXPECT_FALSE(form->CheckExecutionData(code, true));
  EXPECT_EQ(opened, 1);

  // In air the touching code of the first cable's design is derived before the checks.
  form->SpacingData[1] = Complete();
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->CabInAirSpeedButton->setChecked(true);
  QVariantList air(5, 0);
  // Arrangement 45 fixes the code to not touching whatever the layout, so the expected value does
  // not depend on the rows.
  air[inair::Configuration] = 45;
  form->GeneralData[general::InAirSettings] = air;
  EXPECT_TRUE(form->CheckSpecificData());
  EXPECT_EQ(Read(form->SpecificData[1].toList(), specific::Touching), kNotTouching);
  // B is not the design of the first cable, so its code stays at 99, not derived.
  EXPECT_EQ(Read(form->SpecificData[0].toList(), specific::Touching), 99);
}

}  // namespace
}  // namespace velcor::dialogs
