// Default cable dimensions: the rule chains of DEFTAB, the steps over a
// record, and the cable window's button on the shipped rule files.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "velcor/libraries/default_dimensions.h"
#include "velcor/libraries/tests/cable_form_fixture.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/shipped/shipped_cable_designs.h"
#include "velcor/tables/shipped/shipped_cable_ranges.h"
#include "velcor/tables/shipped/shipped_library_tables.h"
#include "velcor/tables/xbase_table_cables.h"

namespace velcor::libraries {
namespace {

using testing::CableFormTest;

struct RuleRow {
  const char* code;
  const char* next;
  double binf, bsup, ifval, elseval;
};

// DEFTAB and CNXLDEF as DBF files of a scratch folder.
class DefaultTables {
 public:
  DefaultTables() {
    for (const auto& [file, catalogue] : {std::pair{"DEFTAB.DBF", &tables::DefaultCableDimCatalogue()},
                                          std::pair{"CNXLDEF.DBF", &tables::ExtrudedDefCatalogue()}})
      platform::xbase::Table::Create((folder.Path() / file).string(), tables::DbfFields(*catalogue));
    Connect(rulesFile, rules, "DEFTAB.DBF");
    Connect(sizesFile, sizes, "CNXLDEF.DBF");
  }
  void AddRules(std::initializer_list<RuleRow> rows) {
    for (const RuleRow& r : rows) {
      rules.Append();
      rules.SetCodtab(QString::fromLatin1(r.code));
      rules.SetNext(QString::fromLatin1(r.next));
      rules.SetBinf(r.binf);
      rules.SetBsup(r.bsup);
      rules.SetIfval(r.ifval);
      rules.SetElseval(r.elseval);
      rules.Post();
    }
  }
  void AddSize(double area, double diameter) {
    sizes.Append();
    sizes.SetValue(area);
    for (int n = 1; n <= 3; ++n) sizes.SetCdiam(n, diameter);
    sizes.Post();
  }

  velcor::testing::TempFolder folder;
  tables::ApolloTable rulesFile, sizesFile;
  tables::TDBXBaseTableDefaultCableDim rules;
  tables::TDBXBaseTableExtrudedDef sizes;

 private:
  template <class Table>
  void Connect(tables::ApolloTable& file, Table& table, const char* name) {
    file.DatabaseName = QString::fromStdString(folder.Path().string()) + u'/';
    file.TableName = QString::fromLatin1(name);
    table.SetXBaseApolloTableConnect(&file);
    table.SetExclusive(true);
    table.Open();
  }
};

// A blank record of the given kind and cores; every layer absent.
QVariantList Record(int install, int cores) {
  QVariantList record(kCableRecordSize, QVariant(0));
  Write(record, design::Install, install);
  Write(record, design::NumbCon, cores);
  Write(record, design::CondCon, 1);
  Write(record, design::Corrug, 1);
  return record;
}

TEST(DefaultDimensionRules, ChainsFollowTheirRanges) {
  DefaultTables t;
  t.AddRules({
      {"ANY", "", 0, 0, 7, 0},
      {"BAND", "", 10, 20, 2, 9},
      {"FAILS", "", 0, 1, 1, 4},
      {"FAILS", "", 1, 2, 2, 5},
      {"LOOP", "BACK", 0, 100, 3, 0},
      {"BACK", "LOOP", 0, 100, 8, 0},
      {"INSU", "AREA", 0, 50, 0, 0},
      {"AREA", "", 0, 300, 4.5, 0},
      {"AREA", "", 300, 1000, 5.5, 6},
  });
  QVariantList record = Record(4, 1);
  QStringList shown;
  DefaultCableDimensions defaults(record, t.rules, [&](const QString& text) { shown << text; });
  const struct {
    const char* code;
    double x, y, metres;
  } cases[] = {
      {"ANY", 12345, 0, 0.007},
      {"BAND", 10, 0, 0.009},     // a key equal to BINF is below the row
      {"BAND", 20.01, 0, 0.002},  // BSUP + 0.01 still falls in it
      {"BAND", 20.02, 0, 0.009},
      {"FAILS", 3, 0, 0.005},     // the ELSEVAL of the last row
      {"LOOP", 50, 50, 0.008},    // a chain back to a code it left ends there
      {"INSU", 15, 400, 0.0055},  // the second key after the link
  };
  for (const auto& c : cases)
    EXPECT_NEAR(defaults.GetDefaultDimension(QString::fromLatin1(c.code), c.x, c.y), c.metres, 1e-12) << c.code << ' ' << c.x;
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(defaults.GetDefaultDimension(QStringLiteral("X"), 1, 1), 0.0);
  EXPECT_EQ(shown, QStringList{"Code \"X\" not found in database DEFTAB.DBF."});
}

TEST(DefaultDimensionSteps, ConductorTakesTheNearestSize) {
  DefaultTables t;
  t.AddSize(95, 11.4);
  t.AddSize(120, 12.8);
  t.AddSize(150, 14.2);
  const struct {
    double area, diameter;
  } cases[] = {{107.5, 11.4}, {107.51, 12.8}, {95, 11.4}, {10, 11.4}, {400, 14.2}};
  for (const auto& c : cases) {
    QVariantList record = Record(4, 1);
    Write(record, design::ConArea, c.area * 1e-6);
    DefaultCableDimensions defaults(record, t.rules, nullptr);
    defaults.DefaultConductorDimensions(t.sizes);
    EXPECT_NEAR(Read(record, design::ConDiam), c.diameter / 1000.0, 1e-12) << c.area;
  }
  // A stranded oil-filled conductor has no diameter column: CONDIAM stays.
  QVariantList record = Record(2, 1);
  Write(record, design::ConArea, 120e-6);
  Write(record, design::ConDiam, 0.02);
  DefaultCableDimensions(record, t.rules, nullptr).DefaultConductorDimensions(t.sizes);
  EXPECT_DOUBLE_EQ(Read(record, design::ConDiam), 0.02);
}

TEST(DefaultDimensionSteps, SheathThicknessOfASingleCoreCable) {
  DefaultTables t;
  const struct {
    int material;
    double millimetres;
  } cases[] = {{1, 2.946}, {2, 3.620}};
  for (const auto& c : cases) {
    QVariantList record = Record(4, 1);
    Write(record, design::ConDiam, 0.030);
    Write(record, design::ConShDi, 0.032);
    Write(record, design::InsuDia, 0.060);
    Write(record, design::SheaMat, c.material);
    DefaultCableDimensions defaults(record, t.rules, nullptr);
    EXPECT_NEAR(defaults.DefaultSheathThickness(0.0) * 1000.0, c.millimetres, 0.0005) << c.material;
  }
}

TEST(DefaultDimensionSteps, OuterLayersFollowTheKindAndTheArmour) {
  DefaultTables t;
  t.AddRules({{"ARMTHW", "", 0, 0, 4, 0}, {"ARMTHT", "", 0, 0, 0.5, 0}, {"JACKET", "", 0, 0, 3, 0},
              {"BEDTHW", "", 0, 0, 1, 0}, {"SERVTH", "", 0, 0, 2, 0}});

  // 3.1416 x 0.05 / 0.004 = 39.27 wires: 39.
  QVariantList armoured = Record(4, 1);
  Write(armoured, design::ArmRein, 1);
  Write(armoured, design::JackMat, 4);
  double d = 0.05;
  DefaultCableDimensions(armoured, t.rules, nullptr).DefaultArmourAndJacket(d, true);
  EXPECT_EQ(Read(armoured, design::ArmWirNu), 39);
  EXPECT_NEAR(Read(armoured, design::WiArmDia), 0.058, 1e-12);
  EXPECT_EQ(Read(armoured, design::JackThi), 0.0);  // armour: no jacket
  EXPECT_NEAR(Read(armoured, design::OverDiam), 0.058, 1e-12);

  QVariantList jacketed = Record(4, 1);
  Write(jacketed, design::JackMat, 4);
  d = 0.05;
  DefaultCableDimensions(jacketed, t.rules, nullptr).DefaultArmourAndJacket(d, false);
  EXPECT_NEAR(Read(jacketed, design::JackThi), 0.003, 1e-12);
  EXPECT_NEAR(Read(jacketed, design::OverDiam), 0.056, 1e-12);
}

TEST(DefaultDimensionSteps, PipeTypeCablesStopAtTheirCores) {
  DefaultTables t;
  t.AddRules({{"INSU", "", 0, 0, 10, 0}, {"INSUSHI", "", 0, 0, 0.5, 0}, {"SKID", "", 0, 0, 2.5, 0},
              {"JACKET", "", 0, 0, 3, 0}, {"ARMTHW", "", 0, 0, 4, 0}, {"BEDTHW", "", 0, 0, 1, 0}});
  t.AddSize(500, 26.5);
  QVariantList record = Record(1, 3);
  Write(record, design::ConArea, 500e-6);
  Write(record, design::Voltage, 138000.0);
  Write(record, design::SheaMat, 2);
  Write(record, design::ArmRein, 1);
  Write(record, design::ArmBed, 1);
  Write(record, design::JackMat, 4);
  Write(record, design::InsuShi, 2);
  Write(record, design::SkidCon, 1);
  DefaultCableDimensions(record, t.rules, nullptr).Apply(t.sizes, true);
  EXPECT_NEAR(Read(record, design::InsuDia), 0.0465, 1e-12);
  EXPECT_NEAR(Read(record, design::InsHiDi), 0.0475, 1e-12);
  EXPECT_NEAR(Read(record, design::SkNeWiDi), 0.0025, 1e-12);
  EXPECT_NEAR(Read(record, design::SkiNeuDi), 0.0525, 1e-12);
  for (RealItem item : {design::SheThic, design::SheathDi, design::ArmBedTh, design::ArmWirDi, design::WiArmDia,
                        design::JackThi, design::JackDia, design::OverDiam})
    EXPECT_EQ(Read(record, item), 0.0) << int(item);
}

// The shipped extruded ranges are what the default dimensions make of their
// conductor area, voltage and layers: rebuilt from the shipped XLPE.DEF and
// CNXLDEF.DBF, each keeps its conductor, screens and insulation.
TEST(DefaultDimensionSteps, TheShippedExtrudedRangesAgreeWithTheirRuleFile) {
  velcor::testing::TempFolder folder("shipped-defaults");
  const QString program = QString::fromStdString(folder.Path().string()) + u'/';
  tables::WriteShippedLibraryTables(program);
  tables::WriteShippedCableTables(program);
  tables::ApolloTable rulesFile, sizesFile, cablesFile;
  tables::TDBXBaseTableDefaultCableDim rules;
  tables::TDBXBaseTableExtrudedDef sizes;
  tables::TDBXBaseTableCables cables;
  for (const auto& [file, name] : {std::pair{&rulesFile, "DEFTAB.DBF"}, std::pair{&sizesFile, "CNXLDEF.DBF"},
                                   std::pair{&cablesFile, "CABLES.DBF"}}) {
    file->DatabaseName = program;
    file->TableName = QString::fromLatin1(name);
  }
  rules.SetXBaseApolloTableConnect(&rulesFile);
  sizes.SetXBaseApolloTableConnect(&sizesFile);
  cables.SetXBaseApolloTableConnect(&cablesFile);
  rules.SetExclusive(true);
  rules.Open();
  ASSERT_TRUE(rules.ImportTextFile(program + DefaultRuleFileName(4),
                                   static_cast<int>(platform::xbase::TextFormat::Delimited), QString()));
  sizes.Open();
  cables.Open();
  const QStringList ranges = tables::ShippedCableRangeIds();
  int checked = 0;
  for (cables.First(); !cables.Eof(); cables.MoveBy(1)) {
    const QString id = cables.GetIdCab().trimmed();
    if (!ranges.contains(id) || cables.GetInstall() != 4) continue;
    SCOPED_TRACE(id.toStdString());
    QVariantList shipped = core::NewCableRecord();
    core::CopyCableToVariant(cables, shipped);
    QVariantList rebuilt = shipped;
    for (RealItem item : {design::ConShDi, design::InsuDia, design::InsHiDi, design::InsShTh, design::MeShiTh,
                          design::ConSpac})
      Write(rebuilt, item, 0.0);
    std::vector<QString> messages;
    DefaultCableDimensions defaults(rebuilt, rules, [&messages](const QString& text) { messages.push_back(text); });
    defaults.Apply(sizes, true);
    EXPECT_TRUE(messages.empty());
    EXPECT_NEAR(Read(rebuilt, design::ConDiam), Read(shipped, design::ConDiam), 1e-9);
    EXPECT_NEAR(Read(rebuilt, design::ConShDi), Read(shipped, design::ConShDi), 1e-9);
    if (Read(shipped, design::NumbCon) == 1) {
      EXPECT_NEAR(Read(rebuilt, design::InsuDia), Read(shipped, design::InsuDia), 1e-9);
      EXPECT_NEAR(Read(rebuilt, design::InsHiDi), Read(shipped, design::InsHiDi), 1e-9);
    } else {
      // Screened cores: the rules lump the semiconducting screen into MESHITH, the
      // shipped cores name their copper tape there and keep the insulation diameter.
      const double insulation = Read(rebuilt, design::InsShTh) - Read(rebuilt, design::MeShiTh);
      EXPECT_NEAR(Read(shipped, design::ConShDi) + 2.0 * insulation, Read(shipped, design::InsuDia), 1e-9);
    }
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

// The window on the shipped rule files and conductor tables.
class DefaultDimensionsButton : public CableFormTest, public DefaultDimensionTables {
 public:
  void SetUp() override {
    CableFormTest::SetUp();
    program = QString::fromStdString(programFolder.Path().string()) + u'/';
    tables::WriteShippedLibraryTables(program);
    for (const auto& [file, name] : {std::pair{&rulesFile, "DEFTAB.DBF"}, std::pair{&sizesFile, "CNXLDEF.DBF"}}) {
      file->DatabaseName = program;
      file->TableName = QString::fromLatin1(name);
    }
    rules.SetXBaseApolloTableConnect(&rulesFile);
    sizes.SetXBaseApolloTableConnect(&sizesFile);
    DefaultDimensionTablesService().Wire(this);
  }
  void TearDown() override {
    DefaultDimensionTablesService().Wire(nullptr);
    CableFormTest::TearDown();
  }
  tables::TDBBaseTableDefaultCableDim& Rules() override { return rules; }
  tables::TDBBaseTableSizeDef& Sizes(int) override { return sizes; }
  QString RuleFolder() override { return program; }

  velcor::testing::TempFolder programFolder;
  QString program;
  tables::ApolloTable rulesFile, sizesFile;
  tables::TDBXBaseTableDefaultCableDim rules;
  tables::TDBXBaseTableExtrudedDef sizes;
};

TEST_P(DefaultDimensionsButton, FillsANewExtrudedCableOnce) {
  QVariantList record = core::NewCableRecord();
  record[design::IdCab] = QStringLiteral("NEW");
  record[design::CabTitle] = QStringLiteral("New cable");
  record[design::Comments] = QString();
  form->SetCableRecord(record);
  form->SetStartCable("(NEW) New cable");
  form->SetNewCableMode();
  form->show();
  form->OneCoreSpeedButton->click();
  form->CableTypeCB->setCurrentIndex(4);
  form->CableTypeCBChange();
  QVariantList& r = form->Painter.CableRecord;
  ASSERT_EQ(Read(r, design::Install), 4);
  // 8.7/15 kV 240 mm² copper, compact, XLPE with a semiconducting screen,
  // PVC jacket, no sheath or armour.
  for (auto [item, value] : std::initializer_list<std::pair<int, int>>{
           {design::CondMat, 1}, {design::CondCon, 2}, {design::InsTyp, 12}, {design::ConductorShield, 1},
           {design::InsuShi, 2}, {design::SheaMat, 0}, {design::ArmRein, 0}, {design::JackMat, 5},
           {design::SkidCon, 0}, {design::TapInPip, 0}})
    r[item] = value;
  form->Painter.SetCableRecord(QVariantList(r));
  form->FormPaint();
  ASSERT_TRUE(form->DefaultDimensionsButton->isVisible());
  ASSERT_TRUE(form->DefaultDimensionsButton->isEnabled());
  form->DefaultDimensionsButton->click();

  const QVariantList& d = form->Painter.CableRecord;
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_NEAR(Read(d, design::ConDiam), 0.0181, 1e-9);
  EXPECT_NEAR(Read(d, design::ConShDi), 0.0181 + 2 * 0.0006, 1e-9);
  EXPECT_NEAR(Read(d, design::InsuDia), 0.0193 + 2 * 0.0045, 1e-9);
  EXPECT_NEAR(Read(d, design::InsHiDi), 0.0283 + 2 * 0.0008, 1e-9);
  EXPECT_NEAR(Read(d, design::JackThi), 0.0022, 1e-9);
  EXPECT_NEAR(Read(d, design::OverDiam), 0.0299 + 2 * 0.0022, 1e-9);
  EXPECT_TRUE(form->DefaultsApplied);
  EXPECT_FALSE(form->DefaultDimensionsButton->isEnabled());

  // A change of the record makes the button available again.
  form->Painter.CableRecord[design::JackMat] = 4;
  form->FormPaint();
  EXPECT_FALSE(form->DefaultsApplied);
  EXPECT_TRUE(form->DefaultDimensionsButton->isEnabled());

  // The option shows and hides the button; kinds 5 and 6 have none.
  form->UseDefaultsForDimensions->trigger();
  EXPECT_FALSE(form->DefaultDimensionsButton->isVisible());
  form->UseDefaultsForDimensions->trigger();
  EXPECT_TRUE(form->DefaultDimensionsButton->isVisible());
  form->OptionsClick();
  EXPECT_TRUE(form->UseDefaultsForDimensions->isEnabled());
  form->Painter.CableRecord[design::Install] = 5;
  form->OptionsClick();
  EXPECT_FALSE(form->UseDefaultsForDimensions->isEnabled());
  EXPECT_FALSE(form->UseDefaultsForDimensions->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Backends, DefaultDimensionsButton, ::testing::Values(tables::XBaseKind),
                         testing::BackendName);

}  // namespace
}  // namespace velcor::libraries
