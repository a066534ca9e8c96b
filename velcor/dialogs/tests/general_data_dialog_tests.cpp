// The general installation data dialog on an open execution window: what
// it shows, when OK may be pressed, what OK and Cancel write into the
// window's record, and the window's commands that open it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/message_answerer.h"
#include "platform/ui/window_rules.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/general_data_neighbours.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;

// The custom data dialog answers what the test sets; the others are never
// expected and say so.
class FakeNeighbours : public GeneralDataNeighbours {
 public:
  // Answers at once with the two fields below, as if the user had pressed OK. A test that expects
  // a stored code of -5 gets it from the -3 handed over here, so the dialog converts the answer
  // before storing it.
  bool EditUserDuctConstruction(int& c, double& r) override {
    c = code;
    r = rhd;
    return true;
  }
  // The sizes are in metres and equal the diameters that StandardDuctbank puts in the record.
  bool EditDuctDimensions(double& inside, double& outside) override {
    inside = 0.1;
    outside = 0.11;
    return true;
  }
  void EnsureCablesInAirForm(execwindow::TExecutionForm&) override {}
  QPixmap InAirArrangementPicture(execwindow::TExecutionForm&, int) override { return {}; }
  // ADD_FAILURE marks the running test as failed but lets it go on, so a stray call is reported
  // along with the test's other results.
  void SetRiserPoleMode(execwindow::TExecutionForm&, bool) override { ADD_FAILURE() << "riser poles"; }
  bool ChooseInAirArrangement(execwindow::TExecutionForm&, QPixmap&) override { return false; }
  bool ComputeSolarRadiation(QString&) override { return false; }
  int code = -3;
  double rhd = 1.7;
};

// Gives a test its own window, dialog and message answerer. A test writes the record through g(),
// calls Open, works the controls, then calls Ok or presses Cancel and reads the record again.
// Members are destroyed in reverse order, so the dialog, which was handed a raw pointer to the
// window, goes before the window does.
class GeneralDataDialog : public ::testing::Test {
 protected:
  // The fake is wired before the window opens, so whatever asks the service from then on gets the
  // fake.
  void SetUp() override {
    GeneralDataNeighboursService().Wire(&fake);
    form = execwindow::testing::OpenNewExecution();
  }
  // Units and the wired neighbours outlive a single test. Without the reset, the imperial test
  // would leave feet to the tests after it, and the service would keep a pointer to a fake that
  // dies with the fixture.
  void TearDown() override {
    core::SetMetricUnits(true);
    GeneralDataNeighboursService().Wire(nullptr);
  }
  // A live reference into the window's record, not a copy: what a test writes before Open is what
  // the dialog finds, and what it reads after Ok is what the dialog stored.
  QVariantList& g() { return form->GeneralData; }
  // The types used here are 1 duct bank, 2 backfill, 3 directly buried, 5 buried pipes and 6
  // cables in air. The window must be set before the preparation, which works on its record.
  // show() returns at once, so the test can go on to drive the controls.
  void Open(int type, bool layerEdit = false) {
    dialog.SetExecutionForm(form.get());
    dialog.PrepareForType(type, layerEdit);
    dialog.show();
  }
  // click() does nothing on a disabled button, so tests check result() to learn whether OK was
  // taken. The preparation is undone even when OK was refused; a test that wants to correct the
  // input and try again must call OkButtonClick itself.
  void Ok() {
    dialog.OkButton->click();
    dialog.UndoPreparation();
  }
  // A standard duct bank from the library: 1 m by 1 m at a depth of 1 m.
  void StandardDuctbank(int code) {
    // The window's button and the record's flag both say which installation is chosen, so they are
    // set together.
    form->DuctbankSpeedButton->setChecked(true);
    g()[general::InDuctbank] = kFlagYes;
    g()[general::DuctbankId] = QStringLiteral("DB1");
    g()[general::DuctbankCode] = code;
    g()[general::Rhd] = 2.0;
    Box(1.0, 1.0, 0.0, 1.0);
    g()[general::DuctOutsideDiameter] = 0.11;
    g()[general::DuctInsideDiameter] = 0.1;
  }
  // Height comes before width, while x comes before depth. All are metres, and x and depth give
  // the centre of the box: x 2 with width 2 spans 1 to 3.
  void Box(double height, double width, double x, double depth) {
    g()[general::BankHeight] = height;
    g()[general::BankWidth] = width;
    g()[general::BankX] = x;
    g()[general::BankDepth] = depth;
  }
  // Returns a copy of the first entry, so it must be called again after a change. With no entry
  // the list is empty and indexing it would be out of range.
  QVariantList Specific0() const { return form->SpecificData.value(0).toList(); }

  FakeNeighbours fake;
  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<execwindow::TExecutionForm> form;
  TGendataForm dialog;
};

TEST_F(GeneralDataDialog, AirAmbientTemperatureNotGivenIsStoredAs999) {
  g()[general::Isot] = kFlagYes;
  // 999 in the record means that no temperature was given. The edit shows it as 0, and a 0 left
  // untouched goes back as 999.
  g()[general::AmbAir] = 999;
  Open(3);
  EXPECT_EQ(dialog.AirAmbientEdit->text(), "0");
  EXPECT_TRUE(dialog.IsotCheckBox->isChecked());
  EXPECT_TRUE(dialog.AirAmbientEdit->isEnabled());
  Ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ItemAsInteger(g()[general::AmbAir]), 999);

  Open(3);
  dialog.AirAmbientEdit->setText("25");
  Ok();
  EXPECT_EQ(ItemAsInteger(g()[general::AmbAir]), 25);

  // Unticked, a stray text in the edit is not read.
  Open(3);
  // The message comes as soon as the text changes, before OK is pressed.
  dialog.AirAmbientEdit->setText("2.5x");
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1030});
  dialog.IsotCheckBox->click();
  EXPECT_FALSE(dialog.AirAmbientEdit->isEnabled());
  // Forgets the message about the stray text, so the count below covers OK alone.
  messages.Clear();
  Ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_EQ(ItemAsText(g()[general::Isot]), "N");
  // The 25 stored by the second showing is gone: unticked, the item falls back to 999.
  EXPECT_EQ(ItemAsInteger(g()[general::AmbAir]), 999);
}

TEST_F(GeneralDataDialog, AirAmbientIsAWholeNumberEdit) {
  Open(3);
  // The edit takes keys only while the box is ticked.
  dialog.IsotCheckBox->click();
  dialog.AirAmbientEdit->clear();
  // Sent as key presses because setText would bypass the filtering of keys. Of "1,5." the comma
  // and the point are dropped, leaving "15".
  for (const QChar key : QStringLiteral("1,5.")) {
    QKeyEvent press(QEvent::KeyPress, key.unicode(), Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(dialog.AirAmbientEdit, &press);
  }
  EXPECT_EQ(dialog.AirAmbientEdit->text(), "15");
  dialog.reject();
}

TEST_F(GeneralDataDialog, ConcreteDuctCode14IsStoredAs13) {
  StandardDuctbank(14);
  Open(1);
  EXPECT_EQ(dialog.DuctbankCB->currentText(), "Concrete duct");
  EXPECT_FALSE(dialog.HeightEdit->isEnabled());  // the library box is fixed
  Ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // OK writes the code in two places, the record and the first specific data entry, and both must
  // get 13.
  EXPECT_EQ(ItemAsInteger(g()[general::DuctbankCode]), 13);
  EXPECT_EQ(ItemAsInteger(Specific0()[specific::DuctConstruction]), 13);
}

TEST_F(GeneralDataDialog, OkIsEnabledAtOpenForANewExecutionOrAnotherType) {
  struct Case {
    const char* what;
    int type;
    bool isNew;
    // The item whose flag is set to yes for a stored execution; the rows for a new one don't use
    // it.
    TextItem storedType;
    bool enabled;
  };
  // A new execution can be confirmed unchanged. For a stored one OK starts enabled only if the
  // type asked for differs from the stored type: backfill opened as backfill has nothing to save
  // yet.
  const Case cases[] = {
      {"new, duct bank", 1, true, general::InAir, true},
      {"new, backfill", 2, true, general::InAir, true},
      {"new, directly buried", 3, true, general::InAir, true},
      {"new, cables in air", 6, true, general::InAir, true},
      {"stored backfill, duct bank", 1, false, general::InBackfill, true},
      {"stored backfill, backfill", 2, false, general::InBackfill, false},
      {"stored directly buried, buried pipes", 5, false, general::DirectlyBuried, true},
  };
  for (const Case& c : cases) {
    form->IsNew = c.isNew;
    // The cases share one record, so the flag of the case before must be cleared. The loop relies
    // on the installation flags being consecutive items from MultipleDuctbanks to InAir.
    for (int item = general::MultipleDuctbanks; item <= general::InAir; ++item) g()[item] = kFlagNo;
    if (!c.isNew) g()[c.storedType] = kFlagYes;
    Box(1.0, 1.0, 0.0, 1.0);
    Open(c.type);
    EXPECT_EQ(dialog.OkButton->isEnabled(), c.enabled) << c.what;
    dialog.CancelButton->click();
    dialog.UndoPreparation();
  }
}

TEST_F(GeneralDataDialog, ALayerEditWithoutASelectedLayerChangesNothing) {
  g()[general::MultipleDuctbanks] = kFlagYes;
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  form->SetSelectedLayer(-1);
  // A copy by value, so later writes to the record don't reach it and the comparison below means
  // something.
  const QVariantList before = g();
  Open(1, true);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  EXPECT_FALSE(dialog.LayerIdentifierGroupBox->isHidden());
  dialog.CancelButton->click();
  dialog.UndoPreparation();
  EXPECT_EQ(g(), before);
  EXPECT_TRUE(dialog.LayerIdentifierGroupBox->isHidden());
}

TEST_F(GeneralDataDialog, ALayerNamedNoneIsRefused) {
  g()[general::MultipleDuctbanks] = kFlagYes;
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  QVariantList layer = EmptyLayer();
  layer[layer::Number] = 1;
  layer[layer::Name] = QStringLiteral("<none>");
  layer[layer::Type] = layer::Backfill;
  layer[layer::Resistivity] = 1.2;
  // Wrapping the layer in a QVariant makes it one nested entry of the table, rather than letting
  // its fields become the table's own.
  g()[general::LayerTable] = QVariantList{QVariant(layer)};
  form->SetLayerCount(1);
  form->SetSelectedLayer(0);
  Open(2, true);
  EXPECT_EQ(dialog.LayerNameEdit->text(), "<none>");
  EXPECT_FALSE(dialog.HeightEdit->isEnabled());
  // Called directly, not through Ok(), because a refused dialog has to stay prepared and open for
  // the corrected name.
  dialog.OkButtonClick();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1030});
  EXPECT_TRUE(dialog.isVisible());
  dialog.LayerNameEdit->setText("B1");
  dialog.ThermalEdit->setText("1.5");
  dialog.OkButtonClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QVariantList stored = g()[general::LayerTable].toList().value(0).toList();
  EXPECT_EQ(ItemAsText(stored[layer::Name]), "B1");
  EXPECT_DOUBLE_EQ(ItemAsFloat(stored[layer::Resistivity]), 1.5);
  dialog.UndoPreparation();
}

TEST_F(GeneralDataDialog, ABackfillMoreResistiveThanTheSoilIsAcceptedAfterAWarning) {
  g()[general::Rhob] = 2.0;
  Box(1.0, 2.0, 0.0, 1.0);
  Open(2);
  Ok();
  // Message 1431 only warns: the dialog is still accepted and the 2.0 is stored as typed.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1431});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::Rhob]), 2.0);
}

TEST_F(GeneralDataDialog, ImperialLengthsAreStoredInMetres) {
  // Must come before Open, which prepares the captions and values in the units then in force.
  core::SetMetricUnits(false);
  Box(0.5, 2.0, 0.0, 1.0);
  Open(2);
  EXPECT_EQ(dialog.HeightLabel->text(), "Height, feet");
  dialog.HeightEdit->setText("3.28084");
  Ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // 3.28084 feet is 1 m.
  EXPECT_NEAR(ItemAsFloat(g()[general::BankHeight]), 1.0, 1e-6);
  // The width was not typed, but 2 m went to feet for display and back, so the tolerance leaves
  // room for rounding.
  EXPECT_NEAR(ItemAsFloat(g()[general::BankWidth]), 2.0, 1e-3);
  // The program is still set to imperial here, yet the caption is back to metres once the
  // preparation is undone.
  EXPECT_EQ(dialog.HeightLabel->text(), "Height, meter");
}

TEST_F(GeneralDataDialog, NumbersAreTypedKeyByKeyWithoutAMessageBreakingIn) {
  StandardDuctbank(7);
  // As a stored execution opened with its own type, OK starts disabled, so finding it enabled at
  // the end shows that the typed numbers counted as changes.
  form->IsNew = false;
  Open(1);
  const struct {
    QLineEdit* edit;
    const char* keys;
  } cases[] = {{dialog.XCentreEdit, "-1.0"}, {dialog.XCentreEdit, "-.25"}, {dialog.HeightEdit, ".5"},
               {dialog.AmbientEdit, "-5.5"}, {dialog.NativeSoilEdit, "1.2"}};
  // Half-typed texts such as "-", "-." and "." are not numbers yet, and must not raise a message
  // while the next key is still to come.
  for (const auto& c : cases) testing::ExpectTypedWithoutMessage(c.edit, QString::fromLatin1(c.keys), messages);
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  // A text that no key can make a number is said at once.
  dialog.AmbientEdit->setText(QStringLiteral("1-"));
  EXPECT_EQ(messages.Last().number, 1030);
}

TEST_F(GeneralDataDialog, AHigherDuctbankKeepsItsDuctsCentredAndIsRedrawn) {
  StandardDuctbank(7);
  g()[general::OffsetY] = 0.2;
  g()[general::OffsetY2] = 0.2;
  g()[general::OffsetX] = 0.1;
  g()[general::OffsetX2] = 0.3;
  form->IsNew = false;
  // Clears any request left from setting up, so the one checked at the end comes from OK.
  form->ClearRescaleRequest();
  Open(1);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  dialog.HeightEdit->setText("1.4");
  dialog.WidthEdit->setText("1.2");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  Ok();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // The height grows by 0.4, from 1.0 to 1.4. The two offsets are equal, so each takes half: 0.2 +
  // 0.2 = 0.4.
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::OffsetY]), 0.4);
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::OffsetY2]), 0.4);
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::OffsetX]), 0.1);  // unequal: the far side takes it all
  // The width grows by 0.2, from 1.0 to 1.2, and goes entirely to the second offset: 0.3 + 0.2 =
  // 0.5.
  EXPECT_NEAR(ItemAsFloat(g()[general::OffsetX2]), 0.5, 1e-9);
  EXPECT_TRUE(form->DuctReassignmentRequested);
  EXPECT_TRUE(form->RescaleRequested);
  EXPECT_TRUE(form->IsModified());
}

// A control that shows its caption whole, inside its parent, over no other
// shown control there.
void ExpectWholeAndClear(const QWidget& control) {
  const std::string name = control.objectName().toStdString();
  EXPECT_TRUE(control.isVisible()) << name;
  // Narrower than its size hint, a control would cut off its caption.
  EXPECT_GE(control.width(), control.sizeHint().width()) << name;
  const QWidget& parent = *control.parentWidget();
  EXPECT_TRUE(parent.rect().contains(control.geometry())) << name << " past its parent's edge";
  // Direct children only, since their geometries share the parent's coordinates and can be
  // compared with the control's.
  for (const QWidget* other : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == &control || !other->isVisible()) continue;
    EXPECT_FALSE(other->geometry().intersects(control.geometry())) << name << " over " << other->objectName().toStdString();
  }
}

// Shown as the program shows its windows: the duct dimensions button of a
// library duct bank beside the diameters, and the layer box's labels of a
// layer edit, each with its caption whole and over none of the other controls.
TEST_F(GeneralDataDialog, CaptionsShowWholeBesideTheirControls) {
  // Has to exist before the dialog is first shown, and lives to the end of the test so that both
  // showings come under it.
  platform::ui::ProgramWindowRules rules;
  StandardDuctbank(7);
  Open(1);
  // Positions and sizes are checked only once the window is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ExpectWholeAndClear(*dialog.DuctDimensionsButton);
  // In Qt right() is the last pixel inside the rectangle, so a greater x means no overlap.
  EXPECT_GT(dialog.DuctDimensionsButton->x(), dialog.OuterDiamEdit->geometry().right());
  EXPECT_LE(dialog.CancelButton->geometry().right(), dialog.width());
  Ok();

  g()[general::MultipleDuctbanks] = kFlagYes;
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  form->SetSelectedLayer(-1);
  Open(1, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  for (const char* name : {"LayerNameLabel", "LayerCaptionLabel"}) {
    const auto* label = dialog.LayerIdentifierGroupBox->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr) << name;
    ExpectWholeAndClear(*label);
  }
  ExpectWholeAndClear(*dialog.LayerCaptionEdit);
  dialog.CancelButton->click();
  dialog.UndoPreparation();
}

TEST_F(GeneralDataDialog, AUserSuppliedDuctConstructionStoresItsNegativeCode) {
  StandardDuctbank(7);
  Open(1);
  // Index 0 is the user-supplied construction. Selecting it asks the neighbour and writes the code
  // and Rhd to the record straight away, which is why they are checked before OK.
  dialog.DuctbankCB->setCurrentIndex(0);
  EXPECT_EQ(ItemAsInteger(g()[general::DuctbankCode]), -5);
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::Rhd]), 1.7);
  EXPECT_EQ(ItemAsInteger(Specific0()[specific::NegativeDuctConstruction]), -5);
  Ok();
  EXPECT_EQ(ItemAsInteger(Specific0()[specific::DuctConstruction]), -5);
  EXPECT_EQ(ItemAsInteger(g()[general::DuctbankCode]), -5);
}

TEST_F(GeneralDataDialog, CancelPutsBackOnlyANegativeCodeFoundAtOpen) {
  struct Case {
    int codeAtOpen;
    int codeAfterCancel;
    double rhdAfterCancel;
  };
  // Opened with -1, Cancel restores -1 and the Rhd of 2.0. Opened with 7, the user's answer
  // written on selection stays: -5 and 1.7.
  for (const Case& c : {Case{-1, -1, 2.0}, Case{7, -5, 1.7}}) {
    StandardDuctbank(c.codeAtOpen);
    Open(1);
    dialog.DuctbankCB->setCurrentIndex(0);
    if (c.codeAtOpen < 0) {
      // Index 0 was selected already: choosing another one and back asks again.
      dialog.DuctbankCB->setCurrentIndex(1);
      dialog.DuctbankCB->setCurrentIndex(0);
    }
    dialog.CancelButton->click();
    dialog.UndoPreparation();
    EXPECT_EQ(ItemAsInteger(g()[general::DuctbankCode]), c.codeAfterCancel) << c.codeAtOpen;
    EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::Rhd]), c.rhdAfterCancel) << c.codeAtOpen;
  }
}

TEST_F(GeneralDataDialog, ADuctbankWithDifferentDuctSizesGivesEachCableItsDucts) {
  StandardDuctbank(7);
  QVariantList row = execution::testing::CableRow(1, "A", "X1", 0.0, 1.0, 100.0);
  QVariantList end(kCableFieldCount);
  end[cable::Circuit] = 0;
  // The table is one flat list: the fields of the cable's row, followed by a closing row whose
  // circuit is 0.
  g()[general::CableTable] = row + end;
  Open(1);
  ASSERT_TRUE(dialog.DifferentDuctSizesCB->isEnabled());
  dialog.DifferentDuctSizesCB->click();
  EXPECT_FALSE(dialog.DuctbankCB->isVisibleTo(&dialog));
  Ok();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ItemAsText(g()[general::NonStandardDuctbank]), "Y");
  EXPECT_EQ(ItemAsText(g()[general::DuctbankId]), "");
  const int index = form->FindSpecificData("X1");
  ASSERT_GE(index, 0);
  const QVariantList entry = form->SpecificData[index].toList();
  // The cable's own entry takes over what the bank had: code 7 and the diameters 0.1 and 0.11.
  EXPECT_EQ(ItemAsInteger(entry[specific::DuctConstruction]), 7);
  EXPECT_EQ(ItemAsInteger(entry[specific::NegativeDuctConstruction]), 7);
  EXPECT_DOUBLE_EQ(ItemAsFloat(entry[specific::DuctInsideDiameter]), 0.1);
  EXPECT_DOUBLE_EQ(ItemAsFloat(entry[specific::DuctOutsideDiameter]), 0.11);
  EXPECT_FALSE(dialog.IsDifferentDuctSizesCleared());
}

TEST_F(GeneralDataDialog, CablesInTheBoxMoveWithItOnOk) {
  form->BackfillSpeedButton->setChecked(true);
  g()[general::InBackfill] = kFlagYes;
  Box(1.0, 2.0, 2.0, 1.0);
  // 1 m is 100 px: the box lies between pixels 600 and 800 across.
  g()[general::AxisX] = QVariantList{0, -5.0, 10.0, 1.0, 1};
  form->DrawWidth = 1000;
  form->DrawTop = 0;
  QVariantList row = execution::testing::CableRow(1, "A", "X1", -0.2, 1.0, 100.0);
  // The symbol's pixels, 670 to 690 across, lie inside the box's 600 to 800, which puts the cable
  // in the box.
  row[cable::SymbolRect] = QVariantList{670, 690, 90, 110};
  QVariantList end(kCableFieldCount);
  end[cable::Circuit] = 0;
  g()[general::CableTable] = row + end;
  Open(2);
  dialog.XCentreEdit->setText("3");
  dialog.YCentreEdit->setText("1.5");
  // The answer must be ready before OK, because question 1150 comes up while the click is being
  // handled.
  messages.Answer(platform::ui::IdYes);
  Ok();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1150});
  const QVariantList cables = g()[general::CableTable].toList();
  // The box moves from x 2 to 3 and from depth 1 to 1.5, and the cable by the same amounts: -0.2 +
  // 1 = 0.8 and 1.0 + 0.5 = 1.5.
  EXPECT_DOUBLE_EQ(ItemAsFloat(cables[cable::XL]), 0.8);
  EXPECT_DOUBLE_EQ(ItemAsFloat(cables[cable::YL]), 1.5);
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::BankX]), 3.0);
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::BankDepth]), 1.5);
}

TEST_F(GeneralDataDialog, CablesInAirTakeTheSolarData) {
  g()[general::SunIntensity] = 900.0;
  g()[general::SunAbsorption] = 0.4;
  Open(6);
  EXPECT_EQ(dialog.windowTitle(), "Cables in air ");
  EXPECT_FALSE(dialog.NativeSoilEdit->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.SolarRadiationEdit->text(), "900.000");
  EXPECT_EQ(dialog.AbsorptionEdit->text(), "0.40");
  // A new execution: shaded cables get 1, unshaded 1000, blanks kept.
  dialog.ShadedCheckBox->click();
  EXPECT_EQ(dialog.SolarRadiationEdit->text(), "    1.000");
  EXPECT_FALSE(dialog.SolarRadiationEdit->isEnabled());
  dialog.ShadedCheckBox->click();
  EXPECT_EQ(dialog.SolarRadiationEdit->text(), " 1000.000");
  dialog.AbsorptionCB->setCurrentIndex(2);
  EXPECT_EQ(dialog.AbsorptionEdit->text(), "0.6");
  dialog.SolarRadiationEdit->setText("400");
  Ok();
  // Message 1455 does not stop OK; the 400 is stored.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1455});
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ItemAsText(g()[general::Shaded]), "N");
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::SunIntensity]), 400.0);
  EXPECT_DOUBLE_EQ(ItemAsFloat(g()[general::SunAbsorption]), 0.6);
}

TEST_F(GeneralDataDialog, AHiddenEditOfAnEarlierShowingCountsAsUnchanged) {
  Box(1.0, 2.0, 0.0, 1.0);
  // This backfill showing fills edits that the cables in air showing later hides. Their leftover
  // texts must not count as changes there.
  Open(2);
  dialog.CancelButton->click();
  dialog.UndoPreparation();
  // For a new execution OK would be enabled from the start and the checks below would prove
  // nothing.
  form->IsNew = false;
  g()[general::InAir] = kFlagYes;
  g()[general::SunAbsorption] = 0.4;
  Open(6);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  // The same value as stored, so OK stays disabled; 0.5 is a real change.
  dialog.AbsorptionEdit->setText("0.4");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  dialog.AbsorptionEdit->setText("0.5");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  dialog.CancelButton->click();
}

// The program's dialog, reached from the execution window's menu.
TEST(GeneralDataCommand, TheInstallationMenuOpensTheDialogAndOkTakesTheType) {
  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  auto form = execwindow::testing::OpenNewExecution();
  ProgramExecutionDialogs dialogs;
  QString caption;
  // The trigger below returns only when the dialog has closed, so the presses are queued first and
  // run from the dialog's own event loop.
  QTimer::singleShot(0, [&dialogs, &caption] {
    TGendataForm& dialog = dialogs.GendataForm();
    caption = dialog.windowTitle();
    dialog.OkButton->click();
    // If OK were refused, the dialog would stay open and the test would hang; closing it lets the
    // checks fail instead.
    if (dialog.isVisible()) dialog.reject();
  });
  form->DirectlyBuried->trigger();
  EXPECT_EQ(caption, "Cables directly buried ");
  EXPECT_EQ(ItemAsText(form->GeneralData[general::DirectlyBuried]), "Y");
  EXPECT_TRUE(form->DirectlyBuriedSpeedButton->isChecked());
  EXPECT_TRUE(form->DirectlyBuried->isChecked());

  QTimer::singleShot(0, [&dialogs] { dialogs.GendataForm().CancelButton->click(); });
  form->CabInAirSpeedButton->click();
  // Cancel leaves the earlier type standing: the clicked button comes up again and the directly
  // buried one stays down.
  EXPECT_EQ(ItemAsText(form->GeneralData[general::InAir]), "N");
  EXPECT_FALSE(form->CabInAirSpeedButton->isChecked());
  EXPECT_TRUE(form->DirectlyBuriedSpeedButton->isChecked());
}

// The program's custom data dialog behind the duct construction and the duct
// dimensions of the general data dialog.
TEST(GeneralDataCommand, TheCustomDataDialogGivesTheUserDuctConstructionAndTheDuctDimensions) {
  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  auto form = execwindow::testing::OpenNewExecution();
  ProgramExecutionDialogs dialogs;
  GeneralDataNeighbours& custom = *GeneralDataNeighboursService();

  QString caption;
  // Registered before the call, which blocks until the dialog closes. The same holds for the two
  // below.
  testing::WhenModalShows<TSpecificCustomDataForm>([&caption](TSpecificCustomDataForm& dialog) {
    caption = dialog.windowTitle();
    dialog.ConstructionTypeComboBox->setCurrentIndex(1);
    dialog.RHDEdit->setText(QStringLiteral("1.2"));
    dialog.OkButton->click();
  });
  int code = 0;
  double rhd = 0;
  ASSERT_TRUE(custom.EditUserDuctConstruction(code, rhd));
  EXPECT_EQ(caption, "User supplies RHD");
  EXPECT_EQ(code, -21);
  EXPECT_DOUBLE_EQ(rhd, 1.2);

  testing::WhenModalShows<TSpecificCustomDataForm>([&caption](TSpecificCustomDataForm& dialog) {
    caption = dialog.windowTitle();
    dialog.InsideDiamEdit->setText(QStringLiteral("100"));
    dialog.OutsideDiamEdit->setText(QStringLiteral("110"));
    dialog.OkButton->click();
  });
  double inside = 0;
  double outside = 0;
  ASSERT_TRUE(custom.EditDuctDimensions(inside, outside));
  EXPECT_EQ(caption, "Duct dimensions");
  // Typed as 100 and 110 millimetres, handed back in metres.
  EXPECT_NEAR(inside, 0.1, 1e-9);
  EXPECT_NEAR(outside, 0.11, 1e-9);

  // Closing without OK makes the call return false, which tells the caller to take nothing over.
  testing::WhenModalShows<TSpecificCustomDataForm>([](TSpecificCustomDataForm& dialog) { dialog.reject(); });
  EXPECT_FALSE(custom.EditDuctDimensions(inside, outside));
}

}  // namespace
}  // namespace velcor::dialogs
