// The core, type and layer buttons of the cable design window, clicked on a
// cable loaded from the library or on a new cable.
#include "velcor/libraries/tests/button_pictures.h"
#include "velcor/libraries/tests/cable_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

using CableButtons = CableFormTest;

int ItemOf(const TCableForm& form, int item) { return core::ItemAsInteger(form.Painter.CableRecord.value(item)); }

// A single-core extruded cable with its outer layers given.
void AddArmouredCable(CableFormTest& test) {
  test.AddCable({"AR", "Armoured", 4, 1, 0, 1});
}

TEST_P(CableButtons, JacketAndArmourLayersExcludeEachOther) {
  AddArmouredCable(*this);
  OpenForEdit("(AR) Armoured");
  form->BeddingSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::ArmBed), 99);
  EXPECT_EQ(ItemOf(*form, design::ArmRein), 99) << "bedding brings the armour";
  form->ServingSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::ArmServ), 99);

  form->JacketSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::JackMat), 99);
  for (int item : {int(design::ArmBed), int(design::ArmRein), int(design::ArmServ)}) EXPECT_EQ(ItemOf(*form, item), 0);
  for (QToolButton* b : {form->BeddingSpeedButton, form->ArmourSpeedButton, form->ServingSpeedButton}) {
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(b->text(), "No");
  }

  for (QToolButton* b : {form->BeddingSpeedButton, form->ArmourSpeedButton, form->ServingSpeedButton}) {
    if (!form->JacketSpeedButton->isChecked()) form->JacketSpeedButton->click();
    b->click();
    EXPECT_EQ(ItemOf(*form, design::JackMat), 0) << b->objectName().toStdString();
    EXPECT_FALSE(form->JacketSpeedButton->isChecked());
    form->ArmourSpeedButton->isChecked() ? form->ArmourSpeedButton->click() : void();
  }
  EXPECT_TRUE(form->SaveCableSpeedButton->isEnabled());
}

// The Save button was an empty square: its picture was not among those drawn.
TEST_P(CableButtons, EveryButtonGivenAPictureShowsIt) {
  AddArmouredCable(*this);
  OpenForEdit("(AR) Armoured");
  EXPECT_EQ(ButtonsWithAnEmptyPicture(*form).join(' ').toStdString(), "");
  EXPECT_FALSE(form->SaveCableSpeedButton->icon().isNull());
}

TEST_P(CableButtons, SheathAndReinforcement) {
  AddArmouredCable(*this);
  OpenForEdit("(AR) Armoured");
  // No sheath: the reinforcement is locked and stores no tape.
  EXPECT_TRUE(form->SheathReinforcementSpeedButton->text().isEmpty());
  form->SheathReinforcementSpeedButton->click();
  EXPECT_FALSE(form->SheathReinforcementSpeedButton->isChecked());
  EXPECT_EQ(ItemOf(*form, design::TapInPip), 0);

  form->SheathSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::SheaMat), 99);
  form->SheathReinforcementSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::SheaMat), 3);
  EXPECT_EQ(ItemOf(*form, design::TapInPip), 99);

  // Off with the reinforcement on: lead with tape becomes lead.
  form->SheathSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::SheaMat), 0);
  EXPECT_EQ(ItemOf(*form, design::TapInPip), 0);
  EXPECT_TRUE(form->SheathReinforcementSpeedButton->text().isEmpty());
  form->SheathSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::SheaMat), 2);
}

TEST_P(CableButtons, LocksOfSectorAndPipeTypeCables) {
  AddCable({"SE", "Sector", 4, 3, 0, 6});
  AddCable({"PT", "Pipe", 1, 3, 1, 1});
  OpenForEdit("(SE) Sector");
  EXPECT_TRUE(form->ConductorShieldSpeedButton->text().isEmpty());
  EXPECT_FALSE(form->ConductorShieldSpeedButton->isChecked());
  form->CablesCB->setCurrentIndex(form->CablesCB->findText("(PT) Pipe"));
  ASSERT_EQ(form->CabIndexCB->currentText(), "PT");
  for (QToolButton* b : {form->BeddingSpeedButton, form->ArmourSpeedButton, form->ServingSpeedButton,
                         form->JacketSpeedButton}) {
    EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
    b->click();
    EXPECT_FALSE(b->isChecked());
  }
  EXPECT_TRUE(form->OneCoreSpeedButton->isChecked()) << "a pipe-type cable is built as one core";
  EXPECT_EQ(form->CableTypeCB->currentText(), "PIPE TYPE (TRIANGULAR)");
}

TEST_P(CableButtons, SheathAroundEachCoreOfAThreeCoreCable) {
  AddCable({"TC", "Three core", 4, 3, 0, 1});
  OpenForEdit("(TC) Three core");
  messages.Answer(platform::ui::IdYes);
  form->SheathSpeedButton->click();
  EXPECT_EQ(messages.Last().number, 1228);
  EXPECT_EQ(ItemOf(*form, design::InsuShi), 2);
  EXPECT_EQ(ItemOf(*form, design::SlcShTh), 1);
  EXPECT_EQ(ItemOf(*form, design::SlcConc), 2);
  // The insulation button cannot be released and changes nothing.
  const QVariantList before = form->Painter.CableRecord;
  form->InsulationSpeedButton->click();
  EXPECT_TRUE(form->InsulationSpeedButton->isChecked());
  EXPECT_EQ(form->Painter.CableRecord, before);
}

// A new cable without template, as the navigator opens it.
void OpenNewCable(CableFormTest& test) {
  QVariantList record = core::NewCableRecord();
  record[design::IdCab] = QStringLiteral("NEW");
  record[design::CabTitle] = QStringLiteral("New cable");
  record[design::Comments] = QString();
  test.form->SetCableRecord(record);
  test.form->SetStartCable("(NEW) New cable");
  test.form->SetNewCableMode();
  test.form->show();
}

TEST_P(CableButtons, ResetGivesTheBlankDesign) {
  OpenNewCable(*this);
  const QVariantList& r = form->CableRecord;
  EXPECT_EQ(Read(r, design::IdCab), "NEW");
  EXPECT_EQ(Read(r, design::CabTitle), "New cable");
  for (int item : {int(design::Install), int(design::CondMat), int(design::CondCon), int(design::InsTyp),
                   int(design::NumbCon)})
    EXPECT_EQ(r[item], QVariant(99)) << item;
  EXPECT_EQ(r[design::Corrug], QVariant(1));
  for (int item : {int(design::LayLeng), int(design::SkNeWiLe), int(design::ArmWirLe)})
    EXPECT_EQ(r[item], QVariant(100.0)) << item;
  EXPECT_EQ(r[design::SlcShTh], QVariant(2));
  EXPECT_EQ(r[design::SlcConc], QVariant(2));
  EXPECT_EQ(r[design::SsTemp], QVariant(90));
  EXPECT_EQ(r[design::TrTemp], QVariant(110));
  EXPECT_EQ(r[design::NSegments], QVariant(6));
  EXPECT_EQ(r[design::BRatio], QVariant(10000.0));
  for (int item = design::ShCctConductorData; item <= design::ShCctArmourData; ++item)
    EXPECT_EQ(r[item], QVariant(QStringLiteral("0.0,0.0,90.0,0.1,0")));
  EXPECT_EQ(r[design::Voltage], QVariant(0.0));

  EXPECT_FALSE(form->OneCoreSpeedButton->isChecked());
  EXPECT_FALSE(form->ThreeCoreSpeedButton->isChecked());
  EXPECT_FALSE(form->CableTypeCB->isEnabled());
  EXPECT_FALSE(form->SheathSpeedButton->isEnabled());
  EXPECT_EQ(form->CablesRecnoCB->itemText(form->CablesCB->currentIndex()), "-1");

  // One core and a type: the voltage and area dialogs open, then the layers.
  form->OneCoreSpeedButton->click();
  EXPECT_TRUE(form->CableTypeCB->isEnabled());
  form->CableTypeCB->setCurrentIndex(4);
  form->CableTypeCBChange();
  EXPECT_EQ(ItemOf(*form, design::Install), 4);
  EXPECT_EQ(ItemOf(*form, design::NumbCon), 1);
  EXPECT_TRUE(form->SheathSpeedButton->isEnabled());
  EXPECT_TRUE(form->ViewDetails->isChecked());
}

TEST_P(CableButtons, CoreButtonsOnAPipeTypeNewCable) {
  OpenNewCable(*this);
  form->OneCoreSpeedButton->click();
  form->CableTypeCB->setCurrentIndex(0);
  form->CableTypeCBChange();
  ASSERT_EQ(ItemOf(*form, design::Install), 1);
  EXPECT_EQ(ItemOf(*form, design::NumbCon), 3);
  form->OneCoreSpeedButton->click();
  EXPECT_EQ(ItemOf(*form, design::NumbCon), 3) << "a pipe-type cable keeps its three cores";

  // The button is disabled on a pipe type; the handler still answers its callers.
  EXPECT_FALSE(form->ThreeCoreSpeedButton->isEnabled());
  form->ThreeCoreSpeedButtonClick();
  EXPECT_EQ(ItemOf(*form, design::Install), 99);
  EXPECT_EQ(ItemOf(*form, design::InsuShi), 1);
  EXPECT_EQ(form->CableTypeCB->currentIndex(), -1);
}

TEST_P(CableButtons, LayerCaptionsAreWholeAndSideBySideInEachLayout) {
  OpenNewCable(*this);
  form->show();
  form->OneCoreSpeedButton->click();
  for (const int type : {4, 6, 0}) {  // extruded, European construction, pipe type
    form->CableTypeCB->setCurrentIndex(type);
    form->CableTypeCBChange();
    QWidget* row = form->findChild<QWidget*>(QStringLiteral("LayerRow"));
    ASSERT_TRUE(row);
    std::vector<QRect> panels;
    for (QLabel* label : row->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(row)) continue;
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
          << type << ": " << label->text().toStdString();
      const QWidget* panel = label->parentWidget();
      panels.push_back(panel->geometry());
      EXPECT_LE(panel->geometry().right(), row->width()) << type << ": " << label->text().toStdString();
    }
    for (size_t i = 0; i < panels.size(); ++i)
      for (size_t j = i + 1; j < panels.size(); ++j)
        EXPECT_FALSE(panels[i].intersects(panels[j])) << type << ": panels " << i << " and " << j;
  }
}

TEST_P(CableButtons, AnUnsavedNewCableAsksBeforeClosing) {
  OpenNewCable(*this);
  messages.Answer(platform::ui::IdNo);
  form->reject();
  EXPECT_EQ(messages.Last().number, 1312);
  EXPECT_TRUE(form->isVisible());
  messages.Answer(platform::ui::IdCancel);
  EXPECT_FALSE(form->close()) << "the close box asks too";
  EXPECT_EQ(messages.Count(), 2u);
  messages.Answer(platform::ui::IdYes);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(messages.Count(), 3u) << "asked once";
  EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Backends, CableButtons, ::testing::Values(tables::XBaseKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
