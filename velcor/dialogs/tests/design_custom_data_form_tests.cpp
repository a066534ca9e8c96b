// The custom specific data dialog: its sources, the construction types and
// their locks, and the checks of each page.

#include <QLineEdit>

#include "velcor/core/units.h"
#include "velcor/dialogs/tests/design_installation_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::Choose;
using testing::Triangle;
using testing::WhenModal;

// Drives the single custom data dialog owned by `dialogs`. A test first picks the source of the
// values, then shows a page and confirms entries; the getters return what was accepted.
class SpecificCustomData : public testing::SpecificDataDialogTest {
 protected:
  // Hands out the dialog held by `dialogs`, so a source chosen through one call is still in force
  // at the next.
  TSpecificCustomDataForm& Custom() { return dialogs.SpecificCustomDataForm(); }
  // Shows `page` with the source chosen before; the caller closes it.
  TSpecificCustomDataForm& Show(void (TSpecificCustomDataForm::*page)()) {
    TSpecificCustomDataForm& custom = Custom();
    (custom.*page)();
    custom.show();
    return custom;
  }
  // Types `text` into `edit` and presses OK; true when the dialog accepted.
  static bool Confirm(TSpecificCustomDataForm& custom, QLineEdit* edit, const QString& text) {
    edit->setText(text);
    // The result of an earlier OK would otherwise remain, and a refused entry would look accepted.
    // The click handler is called directly, so the checks run even when the button is disabled.
    custom.setResult(0);
    custom.OkButtonClick();
    return custom.result() == QDialog::Accepted;
  }
};

TEST_F(SpecificCustomData, ConstructionTypeOfTheShownDesignAndItsLocks) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->CabInAirSpeedButton->setChecked(true);
  // Five zero entries make a full settings list, in which only the arrangement matters here.
  QVariantList air(5, 0);
  air[inair::Configuration] = 2;
  form->GeneralData[general::InAirSettings] = air;
  SetCables(Triangle("A"));
  QVariantList entry = Entry("A");
  entry[specific::DuctConstruction] = -1;
  entry[specific::NegativeDuctConstruction] = -21;
  entry[specific::Rhd] = 1.0;
  entry[specific::Touching] = kNotTouching;  // derived before: the duct choice stays
  AddDesign("A", entry, Complete());
  TSpecDataForm& dialog = Open();
  // Filled inside the modal answer and compared after the dialog has closed.
  int code = 0;
  // Registered before the click further down, since that click opens the modal dialog and waits
  // for it.
  WhenModal([&](QDialog&) {
    TSpecificCustomDataForm& custom = Custom();
    EXPECT_EQ(custom.ConstructionTypeComboBox->count(), 14);
    EXPECT_EQ(custom.ConstructionTypeComboBox->currentText(), "Metallic conduit (magnetic)");
    // A locked type is refused with message 1046 and the list goes back to entry 1, the type shown
    // at the start. As nothing has changed then, OK stays disabled.
    Choose(custom.ConstructionTypeComboBox, 3);  // "Fibre duct in concrete or buried": locked in air
    EXPECT_EQ(messages.Last().number, 1046);
    EXPECT_EQ(custom.ConstructionTypeComboBox->currentIndex(), 1);
    EXPECT_FALSE(custom.OkButton->isEnabled());
    Choose(custom.ConstructionTypeComboBox, 2);
    EXPECT_TRUE(custom.OkButton->isEnabled());
    custom.OkButton->click();
    code = custom.GetDuctConstructionCode();
  });
  dialog.DuctConstructionBitBtn->click();
  EXPECT_EQ(code, -2);
  // The accepted code -2 has reached the shown entry, replacing the -21 set above. Once the dialog
  // is closed its source is back at Default, so the next use does not inherit this one.
  EXPECT_EQ(Read(ShownEntry(), specific::NegativeDuctConstruction), -2);
  EXPECT_EQ(Custom().CurrentSource(), TSpecificCustomDataForm::Source::Default);
}

// Code -5 and RHD 1.2 come from the caller, without any design being opened. The list then has 6
// entries instead of the 14 offered for a design.
TEST_F(SpecificCustomData, GivenDuctDataUseTheReducedList) {
  TSpecificCustomDataForm& custom = Custom();
  custom.UseGivenDuctData(-5, 1.2);
  Show(&TSpecificCustomDataForm::ShowDuctConstructionPage);
  ASSERT_EQ(custom.ConstructionTypeComboBox->count(), 6);
  EXPECT_EQ(custom.ConstructionTypeComboBox->currentText(), "Asbestos duct in concrete");
  EXPECT_EQ(custom.RHDEdit->text(), "1.20");
  EXPECT_FALSE(custom.OkButton->isEnabled());
  // Changes are judged by value and not by text: "1.20" and "1.2" are the same number, so OK stays
  // disabled.
  custom.RHDEdit->setText("1.2");
  EXPECT_FALSE(custom.OkButton->isEnabled());  // the same number
  Choose(custom.ConstructionTypeComboBox, 4);
  EXPECT_EQ(custom.ConstructionTypeComboBox->currentText(), "PVC duct in concrete");
  EXPECT_TRUE(custom.OkButton->isEnabled());
  EXPECT_EQ(custom.GetDuctConstructionCode(), -4);
  // Taken before the lone point is typed: such a half-finished number must disable OK without a
  // message, whereas "1-" cannot become a number and is reported at once.
  const std::size_t said = messages.Count();
  custom.RHDEdit->setText(".");
  EXPECT_EQ(messages.Count(), said) << "on the way to \".5\"";
  EXPECT_FALSE(custom.OkButton->isEnabled());
  custom.RHDEdit->setText("1-");
  EXPECT_EQ(messages.Last().number, 1030);
  EXPECT_FALSE(custom.OkButton->isEnabled());
  EXPECT_FALSE(Confirm(custom, custom.RHDEdit, "0.4"));
  EXPECT_EQ(messages.Last().text, "0.4000 is out of range. Range allowed is 0.5000 to 12.0000");
  // The lower limit itself is accepted; 0.4 just before was below it.
  EXPECT_TRUE(Confirm(custom, custom.RHDEdit, "0.5"));
}

TEST_F(SpecificCustomData, ValueRangesOfThePages) {
  SetCables(Triangle("A"));
  AddDesign("A", Entry("A"), Complete());
  Open();
  struct Case {
    // Pointers to members let one loop go through different pages: `page` is the method that shows
    // a page, and `edit` is the field on it that is checked.
    void (TSpecificCustomDataForm::*page)();
    QLineEdit* TSpecificCustomDataForm::*edit;
    const char* refused;
    const char* accepted;
  } cases[] = {
      {&TSpecificCustomDataForm::ShowPipeFactorPage, &TSpecificCustomDataForm::PIPFACEdit, "2.5", "1.5"},
      {&TSpecificCustomDataForm::ShowRhjPage, &TSpecificCustomDataForm::RHJEdit, "100", "-9.99"},
      {&TSpecificCustomDataForm::ShowAmAnPage, &TSpecificCustomDataForm::ANEdit, "-10", "99.99"},
  };
  for (const Case& c : cases) {
    TSpecificCustomDataForm& custom = Show(c.page);
    // Messages pile up over the cases, so the refusal is recognised by exactly one more than
    // before.
    const std::size_t before = messages.Count();
    EXPECT_FALSE(Confirm(custom, custom.*c.edit, c.refused)) << c.refused;
    EXPECT_EQ(messages.Count(), before + 1);
    EXPECT_EQ(messages.Last().number, 2001);
    EXPECT_TRUE(Confirm(custom, custom.*c.edit, c.accepted)) << c.accepted;
    custom.hide();
  }
}

// The sizes must nest: cable 150 mm, inside 150, outside 160, overall 165. Each refusal below
// breaks this order at one place and has its own message number.
TEST_F(SpecificCustomData, PipeDimensionsAgainstTheCable) {
  QVariantList design = execution::testing::Design("A");
  design[design::OverDiam] = 0.15;
  SetCables(Triangle("A"));
  QVariantList entry = Entry("A");
  entry[specific::DuctInsideDiameter] = 0.15;
  entry[specific::DuctOutsideDiameter] = 0.16;
  entry[specific::OverallDiameter] = 0.165;
  AddDesign("A", entry, Complete(), design);
  Open();
  TSpecificCustomDataForm& custom = Show(&TSpecificCustomDataForm::ShowDimensionPage);
  EXPECT_EQ(custom.CableDiameterLabel->text(), "150.0 mm");
  EXPECT_EQ(custom.InsideDiamEdit->text(), "150.00");
  EXPECT_EQ(custom.OverallDiamEdit->text(), "165.0");
  EXPECT_TRUE(custom.OverallDiamEdit->isVisibleTo(&custom));
  // An inside diameter equal to the cable's is accepted; only a smaller one is refused, as 149 is
  // further down.
  EXPECT_TRUE(Confirm(custom, custom.InsideDiamEdit, "150"));
  EXPECT_DOUBLE_EQ(custom.GetOverallDiameter(), 0.165);
  // 155 lies below the outside diameter of 160.
  EXPECT_FALSE(Confirm(custom, custom.OverallDiamEdit, "155"));
  EXPECT_EQ(messages.Last().number, 1013);
  // Restores a valid overall diameter, so that the next refusal can only come from the inside
  // diameter.
  custom.OverallDiamEdit->setText("165");
  EXPECT_FALSE(Confirm(custom, custom.InsideDiamEdit, "149"));
  EXPECT_EQ(messages.Last().number, 1014);
  // The inside field still holds the refused 149. An outside diameter of 140 is smaller than that,
  // and this gives 1012 and not the 1014 of the cable check.
  EXPECT_FALSE(Confirm(custom, custom.OutsideDiamEdit, "140"));
  EXPECT_EQ(messages.Last().number, 1012);
  custom.hide();

  // A cable that is not in the table leaves the ranges to decide.
  entry[specific::IdCab] = "NONE";
  // With no cable found the diameter counts as 0, so the comparison with the cable drops out and
  // 40 is refused by the range alone.
  custom.UseCableData(entry, false);
  Show(&TSpecificCustomDataForm::ShowDimensionPage);
  EXPECT_EQ(custom.CableDiameterLabel->text(), "0.0 mm");
  EXPECT_FALSE(Confirm(custom, custom.InsideDiamEdit, "40"));
  EXPECT_EQ(messages.Last().text, "40.0000 is out of range. Range allowed is 50.0000 to 500.0000");
  // Raised first so that the sizes still nest when the inside diameter becomes 600.
  custom.OutsideDiamEdit->setText("650");
  custom.OverallDiamEdit->setText("660");
  const std::size_t before = messages.Count();
  EXPECT_TRUE(Confirm(custom, custom.InsideDiamEdit, "600"));
  // The message at index `before` is the first one this OK gave. Number 2004 is a notice only: 600
  // lies above the 500 of the range, yet the entry is accepted.
  EXPECT_EQ(messages.Messages()[before].number, 2004);
  custom.hide();

  // Ducts have no overall diameter; imperial limits are in inches.
  core::SetMetricUnits(false);
  custom.UseCableData(entry, true);
  Show(&TSpecificCustomDataForm::ShowDimensionPage);
  EXPECT_FALSE(custom.OverallDiamEdit->isVisibleTo(&custom));
  // 0.15 m divided by 0.0254 is 5.90551 inches. The lower limit of 50 mm becomes 1.9685 inches, so
  // 1.9 is refused and 2 is accepted and stored as 0.0508 m.
  EXPECT_EQ(custom.InsideDiamEdit->text(), "5.90551");
  EXPECT_FALSE(Confirm(custom, custom.InsideDiamEdit, "1.9"));
  EXPECT_TRUE(messages.Last().text.contains("1.9685")) << messages.Last().text.toStdString();
  EXPECT_TRUE(Confirm(custom, custom.InsideDiamEdit, "2"));
  EXPECT_NEAR(custom.GetDuctInsideDiameter(), 0.0508, 1e-12);
  // The units are global, so they are set back before the test ends.
  core::SetMetricUnits(true);
  custom.hide();
}

TEST_F(SpecificCustomData, LibraryCableDuctsCheckTheDistanceBetweenConductors) {
  SetCables(Triangle("A"));
  AddDesign("A", Entry("A"), Complete());
  Open();
  form->GeneralData[general::DuctInsideDiameter] = 0.2;
  form->GeneralData[general::DuctOutsideDiameter] = 0.22;
  form->GeneralData[general::DistX] = 0.0;
  QVariantList record = execution::testing::Design("L");
  record[design::OverDiam] = 0.08;
  TSpecificCustomDataForm& custom = Custom();
  // The cable diameter comes from the library record passed here, not from a design in the table,
  // and this source offers the conductor distance in place of the overall diameter.
  custom.UseLibraryCableDuct("L", record);
  Show(&TSpecificCustomDataForm::ShowDimensionPage);
  EXPECT_EQ(custom.CableDiameterLabel->text(), "80.0 mm");
  EXPECT_TRUE(custom.DistanceBetweenCondEdit->isVisibleTo(&custom));
  EXPECT_FALSE(custom.OverallDiamEdit->isVisibleTo(&custom));
  EXPECT_EQ(custom.DistanceBetweenCondEdit->text(), "220.00");  // no distance given: the outside diameter
  // A distance of 100 mm is less than the ducts' outside diameter of 220 mm.
  EXPECT_FALSE(Confirm(custom, custom.DistanceBetweenCondEdit, "100"));
  EXPECT_EQ(messages.Last().number, 1445);
  // 70 mm is smaller than the 80 mm cable. The number is 1016 here, while a cable of a design
  // gives 1014 for the same mistake.
  EXPECT_FALSE(Confirm(custom, custom.InsideDiamEdit, "70"));
  EXPECT_EQ(messages.Last().number, 1016);
  // Puts back a valid inside diameter, so that the result below depends on the distance alone.
  custom.InsideDiamEdit->setText("200");
  EXPECT_TRUE(Confirm(custom, custom.DistanceBetweenCondEdit, "0"));  // no distance: not checked
  EXPECT_DOUBLE_EQ(custom.GetConductorDistance(), 0.0);
}

// Two blanks in a row end the title, so the text after them is dropped; single blanks between
// words do not cut it.
TEST_F(SpecificCustomData, CaptionStopsAtTheFirstDoubleBlank) {
  TSpecificCustomDataForm& custom = Custom();
  custom.SetCaption("Duct dimensions  (cable X)");
  EXPECT_EQ(custom.windowTitle(), "Duct dimensions");
  custom.SetCaption("User supplies RHD");
  EXPECT_EQ(custom.windowTitle(), "User supplies RHD");
}

}  // namespace
}  // namespace velcor::dialogs
