// The cable layer editor on a painted cable: which layers and items it
// locks, what a choice changes in the record, how the dimension pages
// couple, check and write their values, and that Cancel undoes everything.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "platform/ui/canvas.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/units.h"
#include "velcor/drawing/tests/cable_fixtures.h"
#include "velcor/core/cable_materials.h"
#include "velcor/libraries/custom_form.h"
#include "velcor/libraries/long_corrugated_shield_page.h"
#include "velcor/libraries/material_form.h"

namespace velcor::libraries {
namespace {

using drawing::testing::Set;
using Button = MaterialFormHost::LayerButton;

// One recorded ClickLayerButton call; down is false when the editor releases the button.
struct Click {
  Button button;
  int tag;
  bool down;
};

// The cable design window as the editor sees it: it repaints the painter
// and records what the editor asked of it.
struct FakeHost : MaterialFormHost {
  // Needs painter, which is null until the fixture sets it.
  void Repaint() override {
    painter->ShowDetails(false);
    painter->Paint();
  }
  void ClickLayerButton(Button button, int tag, bool down) override { clicks.push_back({button, tag, down}); }
  void RefreshFromRecord() override { ++refreshes; }
  bool IsNewCableMode() const override { return newCable; }
  bool ShowsDefaultDimensionsButton() const override { return false; }
  bool IsSpeedBarShown() const override { return false; }
  void ToggleSpeedBar() override {}
  bool IsCableChanged() const override { return changed; }
  void ClearCableChanged() override { changed = false; }
  double CoreDiameter() override { return 0.05; }
  void ShowStatus(const QString& text) override { status = text; }
  int SystemFrequency() const override { return frequency; }
  // Records which layer's constants were asked for and returns at once as cancelled, so that no
  // modal dialog blocks the test.
  int RunCustomForm(TCustomForm& form) override {
    customPositions.push_back(form.LayerPosition);
    return QDialog::Rejected;
  }

  drawing::TGraphicCable* painter = nullptr;
  std::vector<Click> clicks;
  std::vector<int> customPositions;
  int refreshes = 0;
  bool newCable = false;
  bool changed = false;
  int frequency = 60;
  QString status;
};

class MaterialEditor : public ::testing::Test {
 protected:
  // The painter gets its texts, scale and areas here because Open paints the cable before the
  // editor sees it.
  MaterialEditor() {
    host.painter = &painter;
    painter.SetDetailSource(&texts);
    painter.SetScale(30);
    painter.SetCentre(200, 200);
    painter.SetDrawArea(0, 0, 900, 600);
    painter.SetLegendTop(40);
  }
  ~MaterialEditor() override {
    form.hide();
    // The unit system is global, and the imperial tests would otherwise change those after them.
    core::SetMetricUnits(true);
  }

  // The cable is painted before the editor takes it, so that its layers are there to list. key
  // names the starting layer, with the core number in front for the core layers, as in "1\INSU".
  void Open(const QVariantList& record, const char* key) {
    painter.SetCableRecord(record);
    host.Repaint();
    form.SetLayer(QLatin1String(key));
    form.SetGraphicCable(&painter);
    // Showing a visible window raises no show event. Hiding it first makes each Open within a test
    // start the editor afresh.
    form.hide();
    form.show();
  }

  // One letter per row: U can be chosen, C is the current choice, L is locked.
  static QString States(const QListWidget* list) {
    QString states;
    for (int i = 0; i < list->count(); ++i) states += list->item(i)->data(TMaterialForm::kStateRole).toString();
    return states;
  }
  QString LayerStates() const {
    QString states;
    for (int i = 0; i < form.LayersCB->count(); ++i)
      states += form.LayersCB->itemData(i, TMaterialForm::kStateRole).toString();
    return states;
  }
  QStringList LayerTexts() const {
    QStringList texts;
    for (int i = 0; i < form.LayersCB->count(); ++i) texts << form.LayersCB->itemText(i);
    return texts;
  }
  // Reads the painter's record, where the editor writes its choices.
  int Item(IntegerItem item) const { return Read(painter.CableRecord, item); }

  // The order matters: the painter needs the canvas, and the form takes the host and the custom
  // form, so the form is built after them and destroyed before them.
  platform::ui::Canvas canvas{900, 600};
  drawing::TGraphicCable painter{&canvas};
  drawing::testing::DetailTexts texts;
  FakeHost host;
  TCustomForm custom;
  TMaterialForm form{host, custom};
  platform::ui::MessageAnswerer answers;
};

const QString kLocked = QStringLiteral("Item is locked??? Select another one, please...");

// ---- Locks ----

TEST_F(MaterialEditor, ConductorConstructionsFollowKindAndArea) {
  struct Case {
    double area;
    const char* states;  // "Stranded" .. "Segmental-peripheral strands"
  };
  // A three-core LPOF conductor: "Compact/Compressed" against the segmental kinds.
  for (const Case& c : {Case{100e-6, "LCLLLLLLLL"}, Case{600e-6, "LLUUULLLLL"}}) {
    QVariantList record = drawing::testing::ThreeCoreCable();
    Set(record, design::Install, 2);
    // The record counts constructions from 1, so 2 is row 1 of the list.
    Set(record, design::CondCon, 2);
    Set(record, design::ConArea, c.area);
    Open(record, "COND");
    QString states = States(form.ConstructionLB);
    // Only rows 1 to 4 are compared; the other letters of the pattern are not checked.
    EXPECT_EQ(states.mid(1, 4), QString::fromLatin1(c.states).mid(1, 4)) << c.area;
  }
}

TEST_F(MaterialEditor, InsulationListLocksByCableKind) {
  struct Case {
    int install, condCon, numbCon;
    const char* states;  // "Custom" .. "Paper-polypropylene-paper"
  };
  const Case cases[] = {
      {1, 1, 3, "ULLUUUUULLLLLLL"},  // pipe type: 3 to 7
      {4, 6, 3, "UULLLLLLLLLLLLL"},  // sector-shaped: "Solid" only
      {2, 1, 1, "ULULLLLLLLLLLLL"},  // LPOF
      {4, 1, 1, "ULLLLLLLUUUUUUL"},  // extruded: 8 to 13
  };
  for (const Case& c : cases) {
    QVariantList record = drawing::testing::SingleCoreCable();
    Set(record, design::Install, c.install);
    Set(record, design::CondCon, c.condCon);
    Set(record, design::NumbCon, c.numbCon);
    // Type 3 is set in each case, so row 3 is the chosen one throughout.
    Set(record, design::InsTyp, 3);
    Open(record, "1\\INSU");
    QString expected = QString::fromLatin1(c.states);
    // The chosen row shows C only where it is also allowed, as in the pipe-type case. In the
    // others it stays L, since a lock outranks the choice.
    if (expected[3] == u'U') expected[3] = u'C';
    EXPECT_EQ(States(form.MaterialLB), expected) << c.install << " " << c.condCon;
  }
}

TEST_F(MaterialEditor, CustomInsulationLeavesOnlyBothDielectricValues) {
  QVariantList record = drawing::testing::SingleCoreCable();
  // -1 marks the custom insulation, whose constants the user gives.
  Set(record, design::InsTyp, -1);
  Set(record, design::Dielec, 0);
  Open(record, "1\\INSU");
  // "Program selects" stays chosen but locked.
  EXPECT_EQ(States(form.DielectricLB), QStringLiteral("ULLL"));
  // Row 1 is locked: the click brings the message, and the stored choice stays 0.
  form.DielectricLBClick(1);
  EXPECT_EQ(answers.Last().text, kLocked);
  EXPECT_EQ(Item(design::Dielec), 0);
}

TEST_F(MaterialEditor, PipeTypeLayersAndTheirLocks) {
  Open(drawing::testing::PipeTypeCable(), "COND");
  EXPECT_EQ(LayerTexts(), (QStringList{"Conductor", "Conductor shield", "Insulation", "Insulation screen",
                                       "Tape over insulation screen", "Skid wires", "Armour bedding",
                                       "Armour/Reinf. tape", "Armour serving", "Jacket"}));
  // The last four layers, from the armour bedding to the jacket, are locked for a pipe-type cable.
  EXPECT_EQ(LayerStates().right(4), QStringLiteral("LLLL"));
  const QVariantList before = painter.CableRecord;
  // Setting the index in code stands for the user's pick, and the handler is then called by hand.
  // Entry 7 is the locked tape layer.
  form.LayersCB->setCurrentIndex(7);
  form.LayersCBChange(true);
  EXPECT_EQ(answers.Last().text, kLocked);
  // A locked layer offers no materials, so the list is hidden as well.
  EXPECT_TRUE(form.MaterialLB->isHidden());
  EXPECT_EQ(painter.CableRecord, before);
}

TEST_F(MaterialEditor, LockedMaterialChangesNothing) {
  Open(drawing::testing::PipeTypeCable(), "1\\INSU");
  const QVariantList before = painter.CableRecord;
  form.MaterialLBClick(1);  // "Solid" is no pipe-type insulation
  EXPECT_EQ(answers.Last().text, kLocked);
  EXPECT_EQ(painter.CableRecord, before);
  // The refusal must also reach the window: a layer button pressed for a refused choice would no
  // longer match the record.
  EXPECT_TRUE(host.clicks.empty());
}

// ---- Choices ----

TEST_F(MaterialEditor, EuropeanCableListsTheNeutralBeforeTheSheath) {
  QVariantList record = drawing::testing::SingleCoreCable();
  Set(record, design::Install, 6);
  Open(record, "SHEAMAT");
  EXPECT_EQ(form.LayersCB->itemText(4), QStringLiteral("Concentric neutral"));
  EXPECT_EQ(form.LayersCB->itemText(5), QStringLiteral("Sheath"));
  EXPECT_EQ(form.LayersCB->currentIndex(), 5);
  // Position names the layer and not its place in the list: the sheath keeps 4 although it is now
  // entry 5.
  EXPECT_EQ(form.Position, 4);
  // The sheath rows stand one above the value in the record, since row 0 is the custom material
  // and row 1, no sheath, stores 0.
  EXPECT_EQ(form.MaterialLB->currentRow(), 3);  // lead
}

TEST_F(MaterialEditor, SectorShapeDropsTheShieldAndMakesLayersCommon) {
  QVariantList record = drawing::testing::ThreeCoreCable();
  // Set to 1 so that the change to 2, a layer common to the cores, can be seen.
  Set(record, design::SlcShTh, 1);
  Open(record, "COND");
  // Row 5 is stored as construction 6, the sector shape. The one click also clears the conductor
  // shield, makes the sheath and the neutral common and sets the equivalent diameter.
  form.ConstructionLBClick(5);
  EXPECT_EQ(Item(design::CondCon), 6);
  EXPECT_EQ(Item(design::ConductorShield), 0);
  EXPECT_EQ(Item(design::SlcShTh), 2);
  EXPECT_EQ(Item(design::SlcConc), 2);
  EXPECT_DOUBLE_EQ(Read(painter.CableRecord, design::ConEqDi), 0.030);
  // The shield, entry 1 of the layers, is locked as well, so it cannot be chosen again under a
  // sector shape.
  EXPECT_EQ(LayerStates().at(1), TMaterialForm::kLocked);
}

TEST_F(MaterialEditor, NewCableInsulationSetsTemperaturesByFrequency) {
  struct Case {
    int frequency, steady, transient;
  };
  // The steady temperature is 90 at both frequencies; the transient one is 110 at 60 Hz but 90 at
  // 50 Hz.
  for (const Case& c : {Case{60, 90, 110}, Case{50, 90, 90}}) {
    // The temperatures are filled in for a new cable, so the mode is set before the click.
    host.newCable = true;
    host.frequency = c.frequency;
    Open(drawing::testing::SingleCoreCable(), "1\\INSU");
    form.MaterialLBClick(12);  // XLPE (unfilled)
    EXPECT_EQ(Item(design::InsTyp), 12);
    EXPECT_EQ(Item(design::SsTemp), c.steady) << c.frequency;
    EXPECT_EQ(Item(design::TrTemp), c.transient) << c.frequency;
    EXPECT_EQ(form.MaxTransientEmergencyTempEdit->text(), QString::number(c.transient));
    EXPECT_EQ(form.SteadyStateRangesLabel->text(), QStringLiteral("(Def.= 90 deg.)"));
  }
}

TEST_F(MaterialEditor, CustomOpensTheConstantsOfThatLayer) {
  struct Case {
    const char* key;
    int index, position;
  };
  // Row 0 is the custom material in these four lists; the last number is the layer position handed
  // to the custom form.
  const Case cases[] = {{"COND", 0, 0}, {"1\\INSU", 0, 2}, {"SHEAMAT", 0, 4}, {"JACKMAT", 0, 11}};
  for (const Case& c : cases) {
    host.customPositions.clear();
    Open(drawing::testing::SingleCoreCable(), c.key);
    form.MaterialLBClick(c.index);
    EXPECT_EQ(host.customPositions, std::vector<int>{c.position}) << c.key;
  }
  // Any of the four custom armour kinds; never the insulation screen.
  host.customPositions.clear();
  Open(drawing::testing::ThreeCoreCable(), "ARMREIN_W");
  form.MaterialLBClick(1);
  // In the armour list row 1 is a custom kind too, stored as -3, and it opens the constants for
  // position 9.
  EXPECT_EQ(Item(design::ArmRein), -3);
  QVariantList screened = drawing::testing::SingleCoreCable();
  Open(screened, "INSUSHI");
  form.MaterialLBClick(0);
  // The single 9 comes from the armour click above; the click on the insulation screen has added
  // nothing.
  EXPECT_EQ(host.customPositions, std::vector<int>{9});
}

TEST_F(MaterialEditor, NoSheathReleasesTheSheathButton) {
  Open(drawing::testing::SingleCoreCable(), "SHEAMAT");
  form.MaterialLBClick(1);
  // Exactly one call, with down false: the editor releases the window's button and does not press
  // another.
  ASSERT_EQ(host.clicks.size(), 1u);
  EXPECT_EQ(host.clicks[0].button, Button::Sheath);
  EXPECT_FALSE(host.clicks[0].down);
  EXPECT_EQ(Item(design::SheaMat), 0);
}

// ---- Dimensions ----

TEST_F(MaterialEditor, ThicknessAndDiameterFollowEachOther) {
  struct Case {
    bool metric;
    const char* typed;
    bool diameter;
    const char* other;
  };
  // With a previous diameter of 10, a diameter of 20 gives (20 - 10) / 2 = 5.0, a thickness of 6
  // gives 10 + 2 x 6 = 22.0, and a diameter of 10 gives 0.0, which is still accepted.
  const Case cases[] = {{true, "20", true, "5.0"}, {true, "6", false, "22.0"}, {true, "10", true, "0.0"}};
  for (const Case& c : cases) {
    Open(drawing::testing::SingleCoreCable(), "JACKMAT");
    // Set after Open, and in the displayed unit, here millimetres.
    form.PreviousDiameter = 10;
    QLineEdit* typed = c.diameter ? form.DiameterEdit : form.ThicknessEdit;
    typed->clear();
    // Typed key by key as a user would. "20" passes through "2", which is below 10, so OK has to
    // come back once the value is complete.
    QTest::keyClicks(typed, QLatin1String(c.typed));
    EXPECT_EQ((c.diameter ? form.ThicknessEdit : form.DiameterEdit)->text(), QLatin1String(c.other)) << c.typed;
    EXPECT_TRUE(form.OkButton->isEnabled());
  }
  form.DiameterEdit->clear();
  // 9 is less than the previous diameter, which would mean a negative thickness. Both ways out, OK
  // and the layer list, are closed until it is mended.
  QTest::keyClicks(form.DiameterEdit, QStringLiteral("9"));
  EXPECT_FALSE(form.OkButton->isEnabled());
  EXPECT_FALSE(form.LayersCB->isEnabled());
  EXPECT_EQ(host.status, QStringLiteral("Invalid data entry! Please enter a value greater than the previous diameter."));
}

TEST_F(MaterialEditor, ImperialUnitsShowInches) {
  // Set before Open, so that the editor fills its page in inches from the start.
  core::SetMetricUnits(false);
  Open(drawing::testing::SingleCoreCable(), "JACKMAT");
  auto setEntry = [this](const char* key, RealItem item, double value) {
    const int layer = painter.FindLayer(QLatin1String(key));
    // toList returns a copy, so the changed entry has to be put back into the list.
    QVariantList entry = painter.LayerList[layer].toList();
    Write(entry, item, value);
    painter.LayerList[layer] = entry;
  };
  setEntry("COND", cable_layer::OuterDiameter, 0.020);
  setEntry("JACKMAT", cable_layer::Thickness, 0.005);
  // Called again because Open filled the page before the entries were changed. 0.020 m / 0.0254 is
  // 0.7874 inch, and 0.005 m / 0.0254 is 0.19685.
  form.ShowDimensions(QStringLiteral("COND"));
  EXPECT_EQ(form.DiameterEdit->text(), QStringLiteral("0.7874"));
  form.ShowDimensions(QStringLiteral("JACKMAT"));
  EXPECT_EQ(form.ThicknessEdit->text(), QStringLiteral("0.19685"));
  EXPECT_EQ(form.DimensionsLabel->text(), QStringLiteral("Dimensions: (inch)"));
}

TEST_F(MaterialEditor, BeltThicknessAddsTheCoreInsulation) {
  Open(drawing::testing::ThreeCoreCable(), "BELTINSU");
  // The core insulation gets a known 3 mm, so the sum can be checked: with 1 mm typed for the
  // belt, the record must hold 0.003 + 0.001 = 0.004 m.
  const int core = painter.FindLayer(QStringLiteral("3\\INSU"));
  ASSERT_GE(core, 0);
  QVariantList entry = painter.LayerList[core].toList();
  Write(entry, cable_layer::Thickness, 0.003);
  painter.LayerList[core] = entry;
  form.ThicknessEdit->setText(QStringLiteral("1"));
  // Leaving the edit is the step that stores the value; the test calls it directly instead of
  // moving the focus.
  form.LeaveEdit(form.ThicknessEdit);
  // Compared as float, since the conversion from millimetres leaves a small error in the double.
  EXPECT_FLOAT_EQ(static_cast<float>(Read(painter.CableRecord, design::CInsShTh)), 0.004f);
}

TEST_F(MaterialEditor, WireCountWarnsAboveTheMaximumAndPasses) {
  Open(drawing::testing::ThreeCoreCable(), "ARMREIN_W");
  ASSERT_EQ(form.CountLabel->text(), QStringLiteral("No. of wires:"));
  // The maximum depends on the space around the previous diameter, so it is fixed here along with
  // the wire size and the lay length.
  form.PreviousDiameter = 30;
  form.ThicknessEdit->setText(QStringLiteral("2"));
  form.LayLengthEdit->setText(QStringLiteral("500"));
  struct Case {
    const char* count;
    std::size_t warnings;
  };
  // 24 wires stay under the maximum of 47 and pass silently. 50 exceed it and bring one warning,
  // but the check still passes: the limit is advice, not a refusal.
  for (const Case& c : {Case{"24", 0}, Case{"50", 1}}) {
    answers.Clear();
    form.CountEdit->setText(QLatin1String(c.count));
    EXPECT_TRUE(form.CheckDimensions()) << c.count;
    EXPECT_EQ(answers.Count(), c.warnings) << c.count;
  }
  EXPECT_EQ(answers.Last().text,
            QStringLiteral("WARNING! Number of wires has exceeded the maximum allowed. Maximum is 47."));
}

TEST_F(MaterialEditor, PageChecksRefuseMissingValues) {
  QVariantList record = drawing::testing::ThreeCoreCable();
  Set(record, design::ArmRein, 3);  // steel tape
  Open(record, "ARMREIN_T");
  ASSERT_EQ(form.DimNotebook->currentIndex(), TMaterialForm::TapeArmourPage);
  form.CrossAreaTapeArmourEdit->setText(QStringLiteral("10"));
  // No tape is selected. The area is valid, so the missing tape alone must cause the refusal.
  form.ArmourTapeCB->setCurrentIndex(-1);
  EXPECT_FALSE(form.CheckDimensions());
  EXPECT_EQ(answers.Last().text, QStringLiteral("Invalid data! Please enter a positive value."));

  Open(drawing::testing::ThreeCoreCable(), "ARMREIN_W");
  form.ThicknessEdit->setText(QStringLiteral("2"));
  form.CountEdit->setText(QStringLiteral("10"));
  // A lone minus sign is not a number, so the lay length counts as missing although the other two
  // values are good.
  form.LayLengthEdit->setText(QStringLiteral("-"));
  EXPECT_FALSE(form.CheckDimensions());
}

TEST_F(MaterialEditor, KeyFilterOfCountsAndLengths) {
  Open(drawing::testing::ThreeCoreCable(), "ARMREIN_W");
  struct Case {
    QLineEdit* edit;
    const char* typed;
    const char* shown;
  };
  // A count keeps digits only, so "1.2,3" becomes 123. A length takes a comma as a point and drops
  // the minus sign, and a second point is ignored: "2.5.1" becomes 2.51.
  const Case cases[] = {{form.CountEdit, "1.2,3", "123"}, {form.CountEdit, "-4", "4"},
                        {form.ThicknessEdit, "-1,5", "1.5"}, {form.LayLengthEdit, "2.5.1", "2.51"}};
  for (const Case& c : cases) {
    c.edit->clear();
    // Real key events are needed, since setText would bypass the key filter.
    QTest::keyClicks(c.edit, QLatin1String(c.typed));
    EXPECT_EQ(c.edit->text(), QLatin1String(c.shown)) << c.typed;
  }
}

// ---- Buttons ----

TEST_F(MaterialEditor, CancelRestoresRecordAndLayersOkKeepsThem) {
  for (bool ok : {false, true}) {
    Open(drawing::testing::SingleCoreCable(), "JACKMAT");
    const QVariantList record = painter.CableRecord;
    const QVariantList layers = painter.LayerList;
    form.ThicknessEdit->setText(QStringLiteral("7"));
    form.LeaveEdit(form.ThicknessEdit);
    // A second change on another layer, so that Cancel has to undo the whole session and not just
    // the page on show.
    form.LayersCB->setCurrentIndex(0);
    form.LayersCBChange(true);
    form.MaterialLBClick(2);
    // Guards the comparison below: had nothing changed, Cancel would seem to work by itself.
    ASSERT_NE(painter.CableRecord, record);
    if (ok) form.OkButtonClick();
    else form.CancelButtonClick();
    // The record and the painter's layer list must go back together, or the picture would no
    // longer match the cable.
    EXPECT_EQ(painter.CableRecord == record, !ok);
    EXPECT_EQ(painter.LayerList == layers, !ok);
  }
}

TEST_F(MaterialEditor, ResetAsksThenBringsBackTheCableAndTheConductor) {
  for (int answer : {platform::ui::IdNo, platform::ui::IdYes}) {
    Open(drawing::testing::SingleCoreCable(), "JACKMAT");
    const QVariantList record = painter.CableRecord;
    form.MaterialLBClick(4);
    // Set first, because ResetButtonClick asks its question before it returns.
    answers.Answer(answer);
    form.ResetButtonClick();
    EXPECT_EQ(answers.Last().buttons, platform::ui::MessageButtons::YesNo);
    EXPECT_EQ(painter.CableRecord == record, answer == platform::ui::IdYes);
    // After Yes the editor stands on the conductor, position 0; after No it stays on the jacket,
    // position 11, with the change kept.
    EXPECT_EQ(form.Position, answer == platform::ui::IdYes ? 0 : 11);
    EXPECT_TRUE(form.isVisible());
  }
}

TEST_F(MaterialEditor, NextWalksTheLayersTheCableHas) {
  host.newCable = true;
  QVariantList record = drawing::testing::SingleCoreCable();
  Set(record, design::SsTemp, 90);
  Set(record, design::TrTemp, 110);
  Open(record, "COND");
  EXPECT_FALSE(form.PreviousButton->isEnabled());
  QStringList walked;
  // The bound of 10 ends the loop even if Next were never disabled; five steps are expected.
  for (int i = 0; i < 10 && form.NextButton->isEnabled(); ++i) {
    form.NextButtonClick();
    walked << form.LayersCB->currentText();
  }
  // Layers the cable lacks, such as the neutral and the armour, are passed over.
  EXPECT_EQ(walked, (QStringList{"Conductor shield", "Insulation", "Insulation screen", "Sheath", "Jacket"}));
}

// ---- Longitudinally corrugated shield ----

// A copper tape shield over an insulation screen of 40 mm, its items not yet given.
class ShieldPage : public MaterialEditor {
 protected:
  // The page works on the form and the host, and the form must know it before the first Open shows
  // the layer.
  ShieldPage() { form.SetShieldPage(&page); }

  static QVariantList ShieldCable(int sheathMaterial = 4) {
    QVariantList record = drawing::testing::SingleCoreCable();
    Set(record, design::InsuDia, 0.036);
    Set(record, design::InsHiDi, 0.040);
    Set(record, design::SheaMat, sheathMaterial);
    Set(record, design::Corrug, 3);
    // A zero counts as not given, so the page fills in its own default.
    for (RealItem item : {design::CorrugHgt, design::TapOverlap, design::TapWidth, design::TapTh, design::AccFactor,
                          design::DcResis, design::DOvlcShld})
      Set(record, item, 0.0);
    return record;
  }
  void OpenShield(int sheathMaterial = 4) {
    Open(ShieldCable(sheathMaterial), "LONGSHEACOR");
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(form.DimNotebook->currentIndex(), TMaterialForm::LongCorrugatedPage);
  }
  static void Type(QLineEdit* edit, const char* text) {
    edit->clear();
    QTest::keyClicks(edit, QLatin1String(text));
  }
  // A text that is not a number reads as 0.
  static double Shown(const QLineEdit* edit) { return edit->text().toDouble(); }
  static double Shown(const QLabel* label) { return label->text().toDouble(); }
  double Record(RealItem item) const { return Read(painter.CableRecord, item); }

  // Declared after the form, so it leaves the form first.
  LongCorrugatedShieldPage page{form, host};
};

TEST_F(ShieldPage, DefaultsFollowThePreviousDiameter) {
  OpenShield();
  EXPECT_DOUBLE_EQ(form.PrevDiamLabel->text().toDouble(), 40.0);
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugHeightEdit), 1.27);
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugTapeOverlapEdit), 12.7);
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugTapeThEdit), 0.2032);
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugAccFactorEdit), 1.2);
  // The width is the overlap plus the circumference at half the corrugation: 12.7 + 3.1416 x (40 +
  // 1.27) = 142.35. The diameter over the shield adds the height on both sides: 40 + 2 x 1.27 =
  // 42.54.
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugTapeWidthEdit), 142.35);
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugDiamOverLCShieldLabel), 42.54);
  // Nothing has been typed yet, so there is nothing to compute.
  EXPECT_FALSE(page.LongCorrugComputeButton->isEnabled());

  // The filled defaults are stored at once, the resistance in ohm per metre.
  const double resistance = 1.72e-8 * 1.2 / (0.0002032 * (0.0127 + 3.1416 * (0.040 + 0.00127)));
  // The resistivity times the lay-up factor over thickness times width gives about 7.135e-4 ohm/m.
  // The width in this formula is not rounded.
  EXPECT_NEAR(Shown(page.LongCorrugDCResistanceLabel), resistance, 1e-7);
  EXPECT_NEAR(Record(design::DcResis), resistance, 1e-7);
  // The record takes the width as shown, rounded to 142.35 mm, and not the exact 142.3538.
  EXPECT_NEAR(Record(design::TapWidth), 0.14235, 1e-7);
  EXPECT_NEAR(Record(design::DOvlcShld), 0.04254, 1e-7);
  EXPECT_EQ(page.LongCorrugDCResistanceUnitLabel->text(), QStringLiteral("ohm/m"));

  // Imperial mode shows it per foot and keeps ohm per metre in the record.
  core::SetMetricUnits(false);
  OpenShield();
  // A foot is 0.3048 m, so the same shield shows about 2.175e-4.
  EXPECT_NEAR(Shown(page.LongCorrugDCResistanceLabel), resistance * 0.3048, 1e-7);
  EXPECT_EQ(page.LongCorrugDCResistanceUnitLabel->text(), QStringLiteral("ohm/ft"));
  page.StoreCorrugatedShield();
  // Storing turns the rounded figure per foot back into one per metre, which enlarges its rounding
  // error about 3.3 times; hence the wider tolerance.
  EXPECT_NEAR(Record(design::DcResis), resistance, 1e-6);
}

TEST_F(ShieldPage, ComputeCouplesWidthAndOverlap) {
  struct Case {
    const char* height;  // nullptr: left as it is
    const char* overlap;
    const char* width;
    double expectedOverlap;
    double expectedWidth;
  };
  // A typed width wins and the overlap follows from it. Without one, the width is computed from
  // the overlap, typed or default. The height enters the circumference in both directions.
  const Case cases[] = {
      {nullptr, nullptr, "150", 20.35, 150.0},  // 150 - 41.27 x 3.1416
      {"2", nullptr, "150", 18.05, 150.0},      // 150 - 42 x 3.1416
      {"2", nullptr, nullptr, 12.7, 144.65},    // 42 x 3.1416 + 12.7
      {nullptr, "20", nullptr, 20.0, 149.65},   // 41.27 x 3.1416 + 20
      {nullptr, nullptr, nullptr, 12.7, 142.35},
  };
  for (const Case& c : cases) {
    // Each case opens a new record with zero items, so it starts from the defaults and not from
    // the previous result.
    OpenShield();
    if (c.height) Type(page.LongCorrugHeightEdit, c.height);
    if (c.overlap) Type(page.LongCorrugTapeOverlapEdit, c.overlap);
    if (c.width) Type(page.LongCorrugTapeWidthEdit, c.width);
    EXPECT_EQ(page.LongCorrugComputeButton->isEnabled(), c.height || c.overlap || c.width);
    // A disabled button ignores click, so the last case, with nothing typed, simply keeps its
    // defaults.
    page.LongCorrugComputeButton->click();
    EXPECT_DOUBLE_EQ(Shown(page.LongCorrugTapeOverlapEdit), c.expectedOverlap) << c.width;
    EXPECT_DOUBLE_EQ(Shown(page.LongCorrugTapeWidthEdit), c.expectedWidth) << c.width;
    EXPECT_NEAR(Record(design::TapWidth), c.expectedWidth / 1000, 1e-7);
    EXPECT_NEAR(Record(design::TapOverlap), c.expectedOverlap / 1000, 1e-7);
    EXPECT_FALSE(page.LongCorrugComputeButton->isEnabled());
    // Typing had closed the layer list; Compute opens it again once the values agree.
    EXPECT_TRUE(form.LayersCB->isEnabled());
    EXPECT_TRUE(form.CheckDimensions());
  }
}

TEST_F(ShieldPage, DefaultsButtonRecomputesTheWidthFromTheDefaultOverlap) {
  OpenShield();
  Type(page.LongCorrugHeightEdit, "3");
  Type(page.LongCorrugTapeOverlapEdit, "30");
  Type(page.LongCorrugAccFactorEdit, "1.5");
  page.LongCorrugDefaultButton->click();
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugHeightEdit), 1.27);
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugTapeOverlapEdit), 12.7);
  // Worked out from the default height and overlap. With the typed 3 and 30 it would have been 43
  // x 3.1416 + 30 = 165.09.
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugTapeWidthEdit), 142.35);
  EXPECT_DOUBLE_EQ(Shown(page.LongCorrugAccFactorEdit), 1.2);
  // The button leaves nothing pending, so the check passes without a Compute.
  EXPECT_TRUE(form.CheckDimensions());
}

TEST_F(ShieldPage, PageCheckRefusesFactorsOutsideTheOpenRange) {
  const struct {
    const char* factor;
    // Both ends are excluded: 1.0 and 2.0 are refused, 1.01 and 1.99 pass.
    bool passes;
  } cases[] = {{"1.0", false}, {"2.0", false}, {"1.01", true}, {"1.99", true}};
  for (const auto& c : cases) {
    OpenShield();
    Type(page.LongCorrugAccFactorEdit, c.factor);
    // Computed first, since an edit still waiting for Compute would bring its own refusal and hide
    // the one tested here.
    page.LongCorrugComputeButton->click();
    answers.Clear();
    EXPECT_EQ(form.CheckDimensions(), c.passes) << c.factor;
    EXPECT_EQ(answers.Count(), c.passes ? 0u : 1u) << c.factor;
    if (!c.passes) {
      // The focus goes to the edit at fault.
      EXPECT_EQ(form.focusWidget(), page.LongCorrugAccFactorEdit);
    }
  }
}

TEST_F(ShieldPage, EditsWithoutComputeKeepTheWindowOpen) {
  OpenShield();
  Type(page.LongCorrugTapeOverlapEdit, "15");
  // A valid edit not yet computed closes the layer list but leaves OK enabled; pressing OK then
  // explains what is missing and keeps the window open.
  EXPECT_FALSE(form.LayersCB->isEnabled());
  EXPECT_TRUE(form.OkButton->isEnabled());
  form.OkButtonClick();
  EXPECT_EQ(answers.Last().text,
            QStringLiteral("Click the 'Compute' button to update all values concerning the LC Shield please..."));
  EXPECT_TRUE(form.isVisible());

  // A value not above 0 refuses OK and the layer list until mended.
  Type(page.LongCorrugTapeThEdit, "0");
  EXPECT_FALSE(form.OkButton->isEnabled());
  EXPECT_EQ(host.status, QStringLiteral("Invalid data entry! Please enter a positive value here."));
}

TEST_F(ShieldPage, CustomSheathHasNoResistance) {
  // -1 is the custom sheath. The resistance shown and the one stored are both 0 instead of a
  // figure for copper.
  OpenShield(-1);
  EXPECT_EQ(Shown(page.LongCorrugDCResistanceLabel), 0.0);
  EXPECT_EQ(Record(design::DcResis), 0.0);
}

TEST_F(ShieldPage, LegendPropertiesFocusTheirEdits) {
  const std::pair<const char*, QLineEdit*> cases[] = {
      {"CORRUG_HEIGHT", page.LongCorrugHeightEdit}, {"TAPE_OVERLAP", page.LongCorrugTapeOverlapEdit},
      {"TAPE_WIDTH", page.LongCorrugTapeWidthEdit}, {"TAPE_TH", page.LongCorrugTapeThEdit},
      {"ACC_FACTOR", page.LongCorrugAccFactorEdit}};
  // The steps of Open are spelled out here because the property has to be set before the form is
  // shown.
  for (const auto& [key, edit] : cases) {
    painter.SetCableRecord(ShieldCable());
    host.Repaint();
    form.SetLayer(QStringLiteral("LONGSHEACOR"));
    form.SetProperty(QLatin1String(key));
    form.SetGraphicCable(&painter);
    form.hide();
    form.show();
    // focusWidget names the edit that holds the focus within the form, even when the window is not
    // the active one.
    EXPECT_EQ(form.focusWidget(), edit) << key;
  }
}

}  // namespace
}  // namespace velcor::libraries
