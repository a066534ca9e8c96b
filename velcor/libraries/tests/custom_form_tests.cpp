// The custom constants dialog: its pages filled from a cable record, the
// checks of OK, and the values it writes back.
#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/ui/string_table.h"
#include "velcor/core/units.h"
#include "velcor/libraries/custom_form.h"
#include "velcor/libraries/layer_keys.h"
#include "velcor/libraries/tests/cable_form_fixture.h"
#include "velcor/tables/program_folder_tables.h"

namespace velcor::libraries::testing {
namespace {

class CustomConstants : public CableFormTest {
 protected:
  void SetUp() override {
    CableFormTest::SetUp();
    record = core::NewCableRecord();
    Write(record, design::Install, 4);
    custom.AreaTableFor = [this](int) { return areas.get(); };
  }
  void TearDown() override {
    core::SetMetricUnits(true);
    CableFormTest::TearDown();
  }

  void Open(TCustomForm::Page page, const QString& focus = {}) {
    custom.SetPage(page);
    custom.SetCableRecord(record);
    custom.SetFocusField(focus);
    custom.hide();
    custom.show();
  }
  void OpenLayer(int position) {
    custom.SetLayerPosition(position);
    custom.SetCableRecord(record);
    custom.hide();
    custom.show();
  }
  // OK pressed: true when the dialog accepted.
  bool Ok() {
    custom.setResult(0);
    custom.OkButtonClick();
    return custom.result() == QDialog::Accepted;
  }
  double Item(RealItem item) const { return Read(custom.CableRecord, item); }

  // CNXLDEF with the rows given.
  void MakeAreaTable(std::initializer_list<std::pair<const char*, double>> rows) {
    platform::xbase::Table::Create((tableFolder.Path() / "CNXLDEF.DBF").string(),
                                   tables::DbfFields(tables::ExtrudedDefCatalogue()));
    areaFile.DatabaseName = Folder();
    areaFile.TableName = QStringLiteral("CNXLDEF.DBF");
    areas = std::make_unique<tables::TDBXBaseTableExtrudedDef>();
    areas->SetXBaseApolloTableConnect(&areaFile);
    areas->Open();
    for (const auto& [desc, value] : rows) {
      areas->Append();
      areas->SetDesc(QLatin1String(desc));
      areas->SetValue(value);
      areas->Post();
    }
    areas->Commit();
    areas->Close();
  }

  QVariantList record;
  TCustomForm custom;
  tables::ApolloTable areaFile;
  std::unique_ptr<tables::TDBXBaseTableExtrudedDef> areas;
};

TEST_P(CustomConstants, CustomMaterialNameAndRanges) {
  OpenLayer(0);
  EXPECT_EQ(custom.windowTitle(), "Custom");
  EXPECT_EQ(custom.CustomNameEdit->text(), "Custom") << "an empty name shows the page title";
  EXPECT_EQ(custom.RHLabel->text(), "RHC:");
  EXPECT_FALSE(custom.ALFAEdit->isHidden());

  custom.CustomNameEdit->setText("  ");
  EXPECT_FALSE(Ok());
  EXPECT_EQ(messages.Last().number, 1355);

  custom.CustomNameEdit->setText("Alloy");
  custom.ALFAEdit->setText("0.004");
  custom.RHEdit->setText("21.5");
  EXPECT_FALSE(Ok());
  EXPECT_EQ(messages.Last().number, 2001);
  custom.RHEdit->setText("21");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(Read(custom.CableRecord, design::CondCNam), "Alloy");
  EXPECT_DOUBLE_EQ(Item(design::Rhc), 21.0);
  EXPECT_DOUBLE_EQ(Item(design::Alfac), 0.004);

  // The sheath goes down to -9.999; a thermal layer has no ALFA and is short.
  OpenLayer(4);
  custom.RHEdit->setText("-5");
  custom.ALFAEdit->setText("0");
  ASSERT_TRUE(Ok());
  EXPECT_DOUBLE_EQ(Item(design::Rhs), -5.0);
  OpenLayer(11);
  EXPECT_EQ(custom.RHLabel->text(), "RHJ:");
  EXPECT_TRUE(custom.ALFAEdit->isHidden());
  EXPECT_EQ(custom.height(), 135);

  custom.RHEdit->setText("abc");
  EXPECT_FALSE(Ok());
  EXPECT_EQ(messages.Last().number, 1030);
}

TEST_P(CustomConstants, DielectricStoresOnlyTheEditsShown) {
  Write(record, design::CosPhi, 0.5);
  custom.CosphiEdit->hide();
  custom.CosphiLabel->hide();
  Open(TCustomForm::DielectricLossFactorsPage);
  EXPECT_EQ(custom.height(), 103);
  custom.CosphiEdit->setText("7");  // out of range, but not shown: neither checked nor stored
  custom.EpsilnEdit->setText("2.5");
  ASSERT_TRUE(Ok());
  EXPECT_DOUBLE_EQ(Item(design::CosPhi), 0.5);
  EXPECT_DOUBLE_EQ(Item(design::Epsiln), 2.5);
}

TEST_P(CustomConstants, VoltageAreaAndTemperaturePages) {
  Open(TCustomForm::VoltagePage);
  custom.VoltageEdit->setText("0");
  EXPECT_FALSE(Ok());
  EXPECT_EQ(messages.Last().number, 2003);
  custom.VoltageEdit->setText("138");
  ASSERT_TRUE(Ok());
  EXPECT_DOUBLE_EQ(Item(design::Voltage), 138000.0);

  MakeAreaTable({{"240", 240}});
  Open(TCustomForm::ConductorAreaPage);
  custom.CondAreaEdit->setText("12000");
  EXPECT_FALSE(Ok());
  EXPECT_EQ(messages.Last().number, 2002);
  const std::size_t before = messages.Count();
  custom.CondAreaEdit->setText("4000");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(messages.Count(), before + 1);
  EXPECT_EQ(messages.Last().number, 2004) << "the warning band passes with a warning";
  EXPECT_DOUBLE_EQ(Item(design::ConArea), 0.004);

  Open(TCustomForm::EmergencyTempPage);
  custom.EmergencySSEdit->setText("250");
  custom.EmergencyTransientEdit->setText("105");
  EXPECT_FALSE(Ok());
  EXPECT_EQ(messages.Last().number, 2000);
  EXPECT_EQ(custom.focusWidget(), custom.EmergencySSEdit);
}

TEST_P(CustomConstants, StandardAreaListFollowsTheCableKind) {
  MakeAreaTable({{"240", 240}, {"300", 300}, {"500", 500}});
  Open(TCustomForm::ConductorAreaPage);
  ASSERT_EQ(custom.CondAreaCB->count(), 3);
  EXPECT_EQ(custom.CondAreaCB->itemText(0), "240=   240.000");
  custom.CondAreaCB->setCurrentIndex(1);
  custom.CondAreaCBChange();
  EXPECT_EQ(custom.CondAreaEdit->text(), "300.000");
  ASSERT_TRUE(Ok());
  EXPECT_DOUBLE_EQ(Item(design::ConArea), 300e-6);

  // The entry is remembered while it matches the area shown.
  Write(record, design::ConArea, 300e-6);
  Open(TCustomForm::ConductorAreaPage);
  EXPECT_EQ(custom.CondAreaCB->currentIndex(), 1);
  Write(record, design::ConArea, 500e-6);
  Open(TCustomForm::ConductorAreaPage);
  EXPECT_EQ(custom.CondAreaCB->currentIndex(), -1);
  EXPECT_EQ(custom.RememberedArea, -1);

  Write(record, design::Install, 5);
  Open(TCustomForm::ConductorAreaPage);
  EXPECT_FALSE(custom.CondAreaCB->isEnabled());
  EXPECT_EQ(custom.CondAreaCB->count(), 0);

  core::SetMetricUnits(false);
  Write(record, design::Install, 4);
  Open(TCustomForm::ConductorAreaPage);
  EXPECT_EQ(custom.CondAreaCB->itemText(0), "240=   0.3720");
  EXPECT_EQ(custom.CondAreaUnitLabel->text(), "inch2");
}

TEST_P(CustomConstants, KeysAndFocusFields) {
  Open(TCustomForm::SkinLossFactorsPage, "AKP");
  EXPECT_EQ(custom.windowTitle(), "Skin, proximity loss factors");
  EXPECT_EQ(custom.focusWidget(), custom.AKPEdit);
  EXPECT_EQ(messagePanel, "Proximity effect coefficient.");
  custom.AKSEdit->clear();
  for (QChar c : QStringLiteral("1,5x-")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(custom.AKSEdit, &press);
  }
  EXPECT_EQ(custom.AKSEdit->text(), "1.5");
}

TEST(LayerKeys, PositionsOfTheKeys) {
  const struct {
    const char* key;
    int position;
  } cases[] = {{"COND", 0}, {"CONDSHLD", 1}, {"3\\INSU", 2}, {"EMERGENCIES_TEMP", 2}, {"BELTINSU", 3},
               {"SLCSHTH", 4}, {"TAPINPIP", 5}, {"SKIDCON", 6}, {"OVERSHEATH", 7}, {"ARMREIN_T", 9},
               {"JACKMAT", 11}, {"OVERALL", 0}};
  for (const auto& c : cases) EXPECT_EQ(LayerPositionOfKey(QLatin1String(c.key)), c.position) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Backends, CustomConstants, ::testing::Values(tables::XBaseKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
