/*
 * Checks the functions that answer questions about a cable or measure it, along with the material
 * constants, the corrugated-layer formulas, the duct-bank copies and the choice of a free
 * duct-bank id. The cable functions are called in three ways: with a bare record, with a list of
 * designs and an index, or with index -1 and an id that is looked up in the library table.
 * In-memory designs come from one builder, while the library tests store such designs through the
 * record copy and reach them through wired fakes. The duct-bank tests use a fake table and fake
 * lookups, so they open no table.
 */
#include <gtest/gtest.h>

#include <set>

#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/cable_materials.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/tables/tests/cable_tables_fixture.h"

namespace velcor::core {
namespace {

// The three diameters are fixed and all different (40, 24 and 50), so a diameter test shows by its
// result which item was read. Items not set here stay unassigned.
QVariantList TestDesign(int install, int numbCon, int condCon, int insushi, int armRein, int pipConfi = 0) {
  QVariantList record = NewCableRecord();
  record[design::Install] = install;
  record[design::NumbCon] = numbCon;
  record[5] = condCon;
  record[design::InsuShi] = insushi;
  record[design::ArmRein] = armRein;
  record[design::PipConfi] = pipConfi;
  record[design::OverDiam] = 40.0;
  record[design::ConSpac] = 24.0;
  record[design::InsuDia] = 50.0;
  return record;
}

using Question = bool (*)(int, const QVariantList&, const QString&);

TEST(CableKinds, QuestionsReadASingleRecordOrTheDesignAtTheIndex) {
  struct Case {
    const char* name;
    Question question;
    QVariantList yes, no;
  };
  // The yes and no designs of a case differ in exactly one argument, so a wrong answer points at
  // the item that was misread. For armour, for example, code 3 counts as magnetic and 4 does not,
  // and among the custom codes -3 does and -1 does not.
  const Case cases[] = {
      {"three-core", IsThreeCoreCable, TestDesign(4, 3, 1, 0, 0), TestDesign(4, 1, 1, 0, 0)},
      {"screen type 2", IsThreeCoreScreenType2Cable, TestDesign(4, 3, 1, 2, 0), TestDesign(4, 3, 6, 2, 0)},
      {"screen type 2, pipe type", IsThreeCoreScreenType2Cable, TestDesign(5, 3, 1, 2, 0), TestDesign(1, 3, 1, 2, 0)},
      {"pipe type", IsPipeTypeCable, TestDesign(1, 3, 1, 0, 0), TestDesign(2, 3, 1, 0, 0)},
      {"triangular", IsTriangularPipeConfiguration, TestDesign(1, 3, 1, 0, 0, 1), TestDesign(1, 3, 1, 0, 0, 2)},
      {"sector shaped", IsSectorShapedConductor, TestDesign(4, 3, 6, 0, 0), TestDesign(4, 3, 7, 0, 0)},
      {"steel tape armour", HasMagneticArmour, TestDesign(4, 3, 1, 0, 3), TestDesign(4, 3, 1, 0, 4)},
      {"custom magnetic wires", HasMagneticArmour, TestDesign(4, 3, 1, 0, -3), TestDesign(4, 3, 1, 0, -1)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.question(0, c.yes, QString())) << c.name;
    EXPECT_FALSE(c.question(0, c.no, QString())) << c.name;
    // The no design comes first, so index 1 must give true and index 0 false. A question that
    // ignored the index would fail one of the two.
    const QVariantList designs{QVariant(c.no), QVariant(c.yes)};
    EXPECT_TRUE(c.question(1, designs, QString())) << c.name;
    EXPECT_FALSE(c.question(0, designs, QString())) << c.name;
  }
  // The list holds one design, so index 2 lies past its end and must raise the error instead of
  // answering false.
  EXPECT_THROW(IsPipeTypeCable(2, QVariantList{QVariant(TestDesign(1, 3, 1, 0, 0))}, QString()), VariantError);
}

TEST(CableDiameters, BundleOfThreeTouchingCablesWhateverTheLetterCase) {
  const QVariantList designs{QVariant(TestDesign(4, 1, 1, 0, 0))};
  EXPECT_DOUBLE_EQ(GetCableDiameter(0, designs, QString(), QStringLiteral("s")), 40.0);
  EXPECT_DOUBLE_EQ(GetCableDiameter(0, designs, QString(), QStringLiteral("3C")), 24.0);
  // Three touching circles of diameter d fit in a circle of d * (1 + 2 / sqrt(3)), about 2.1547 d,
  // so 40 gives about 86.19. The letters t and P give the bundle, while s leaves the single
  // cable's 40.
  EXPECT_DOUBLE_EQ(GetCableBundleDiameter(0, designs, QString(), QStringLiteral("t")), 40.0 * 2.1547);
  EXPECT_DOUBLE_EQ(GetCableBundleDiameter(0, designs, QString(), QStringLiteral("T")), 40.0 * 2.1547);
  EXPECT_DOUBLE_EQ(GetCableBundleDiameter(0, designs, QString(), QStringLiteral("P")), 40.0 * 2.1547);
  EXPECT_DOUBLE_EQ(GetCableBundleDiameter(0, designs, QString(), QStringLiteral("s")), 40.0);
}

// The layers are tried from the outside in. Skid wires come first, then the binder tape if the
// wires have no diameter, then the insulation screen, and last the insulation, whose 50 comes from
// the builder. The four candidates differ, so each row shows which layer was taken.
TEST(CableDiameters, PipeTypeCoreIsMeasuredOverItsOutermostLayer) {
  struct Case {
    int skidCon, tapinpip, insushi;
    double skineudi, tapbind, inshidi, expected;
  };
  const Case cases[] = {
      {2, 1, 2, 55.0, 53.0, 52.0, 55.0},  // skid wires
      {2, 1, 2, 0.0, 53.0, 52.0, 53.0},   // skid wires without a diameter: the binder tape
      {0, 0, 2, 55.0, 53.0, 52.0, 52.0},  // insulation screen
      {0, 0, 0, 55.0, 53.0, 52.0, 50.0},  // insulation
  };
  for (const Case& c : cases) {
    QVariantList core = TestDesign(1, 3, 3, c.insushi, 0);
    core[design::SkidCon] = c.skidCon;
    core[design::TapInPip] = c.tapinpip;
    core[design::SkiNeuDi] = c.skineudi;
    core[design::TapBind] = c.tapbind;
    core[design::InsHiDi] = c.inshidi;
    const QVariantList designs{QVariant(core)};
    EXPECT_DOUBLE_EQ(GetPipeTypeCoreDiameter(0, designs), c.expected);
    EXPECT_DOUBLE_EQ(GetCableDiameter(0, designs, QString(), QStringLiteral("p")), c.expected);
  }
}

// The library row through the main window's locate (index -1).
class LibraryCableQuestions : public velcor::tables::testing::XBaseCableTables {
 protected:
  // Both services answer from the fixture's own library table. The id is logged before the search,
  // so a test can see the exact key asked for even when no row matches.
  void SetUp() override {
    XBaseCableTables::SetUp();
    neighbours.Library = [this] { return &cables; };
    neighbours.Cable = [this](const QString& id) {
      located << id;
      return cables.Locate(id);
    };
  }

  struct LibraryCable {
    const char* id;
    int install, armRein;
  };
  // The library with these cables and its key order.
  void StoreLibrary(std::initializer_list<LibraryCable> library) {
    for (const LibraryCable& c : library) {
      QVariantList record = TestDesign(c.install, 3, 1, 2, c.armRein);
      // Ids are stored padded with blanks to the key width, "C1" as ten characters, because
      // lookups pad the id they are given in the same way.
      record[design::IdCab] = LeftJustify(QString::fromLatin1(c.id), KeyWidth);
      cables.Append();
      CopyVariantToCable(cables, record);
      cables.Post();
    }
    cables.CreateIndex(velcor::tables::testing::FolderText(folder) + "CABLE.NTX", QStringLiteral("IDCAB"), QString(), false, 1);
  }

  testing::FakeRecordNeighbours neighbours;
  QStringList located;
};

// Both cables have three cores and screen type 2, so the answers for C1 and C2 differ only through
// install 4 against 1. An unknown id such as C9 gives false for a question and 0 for a diameter,
// with no exception.
TEST_F(LibraryCableQuestions, TheLibraryRowIsLocatedByItsPaddedId) {
  StoreLibrary({{"C1", 4, 3}, {"C2", 1, 3}});
  EXPECT_TRUE(IsThreeCoreScreenType2Cable(-1, {}, QStringLiteral("C1")));
  EXPECT_FALSE(IsThreeCoreScreenType2Cable(-1, {}, QStringLiteral("C2")));
  EXPECT_TRUE(IsPipeTypeCable(-1, {}, QStringLiteral("C2")));
  EXPECT_FALSE(IsThreeCoreCable(-1, {}, QStringLiteral("C9")));
  EXPECT_EQ(located.last(), "C9        ");
  EXPECT_TRUE(HasMagneticArmour(-1, {}, QStringLiteral("C1")));
  EXPECT_EQ(located.last(), "C1        ");

  EXPECT_DOUBLE_EQ(GetCableDiameter(-1, {}, QStringLiteral("C1"), QStringLiteral("s")), 40.0);
  EXPECT_DOUBLE_EQ(GetCableDiameter(-1, {}, QStringLiteral("C2"), QStringLiteral("c")), 50.0);
  // No id is passed, so the result depends on C2 still being current from the query above. Its
  // screen type is 2 but it was stored without a screen diameter, and the insulation's 50 is
  // expected.
  EXPECT_DOUBLE_EQ(GetPipeTypeCoreDiameter(-1, {}), 50.0);  // the current row, as it stands
  EXPECT_DOUBLE_EQ(GetCableBundleDiameter(-1, {}, QStringLiteral("C9"), QStringLiteral("t")), 0.0);
}

// A seek matches by prefix: an unpadded "C1" would answer with the row of "C10".
TEST_F(LibraryCableQuestions, TheArmourQuestionFindsNoCableForAPrefixOfAnother) {
  StoreLibrary({{"C10", 4, 1}});
  EXPECT_TRUE(HasMagneticArmour(-1, {}, QStringLiteral("C10")));
  EXPECT_FALSE(HasMagneticArmour(-1, {}, QStringLiteral("C1")));
}

TEST(CableMaterials, ConstantsAndCorrugatedLayerFormulas) {
  struct Case {
    int code;
    double resistivity, coefficient;
  };
  // Codes 3 and -1 stand for materials without constants here: they give resistivity 0 and
  // coefficient 1 and raise no error.
  const Case cases[] = {{1, 2.84e-8, 0.004}, {2, 2.14e-7, 0.004}, {4, 1.72e-8, 0.00393}, {3, 0.0, 1.0}, {-1, 0.0, 1.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(MaterialResistivity(c.code), c.resistivity) << c.code;
    EXPECT_DOUBLE_EQ(MaterialTemperatureCoefficient(c.code), c.coefficient) << c.code;
  }
  // A 0.2 mm copper tape, 2 mm corrugations, 6 mm overlap over 50 mm.
  const float t = 0.0002f, b = 0.006f, h = 0.002f, d = 0.05f;
  // The length factor 1.1 raises the resistance, and the section is t * (pi * (d + h) + b). With
  // these numbers it is about 3.39e-5, which gives about 5.59e-4. The tolerance leaves room for
  // the float arguments.
  EXPECT_NEAR(CorrugatedShieldDcResistance(4, 1.1f, h, b, t, d),
              1.72e-8 * 1.1 / (0.0002 * (3.1416 * 0.052 + 0.006)), 1e-9);
  // A corrugation height or a tape thickness of 0 gives resistance 0. For the thickness this also
  // avoids a division by zero.
  EXPECT_EQ(CorrugatedShieldDcResistance(4, 1.1f, 0.0f, b, t, d), 0.0);
  EXPECT_EQ(CorrugatedShieldDcResistance(4, 1.1f, h, b, 0.0f, d), 0.0);
  // The 10 is 94 - 84 and the 3.6 is twice 1.8, so the expected thickness is 22.4 / 4 = 5.6.
  EXPECT_DOUBLE_EQ(CorrugatedSheathJacketThickness(4.0, 94.0, 84.0, 1.8), (16.0 + 10.0 - 3.6) / 4);
}

// Only the accessors the duct-bank copies use.
struct FakeDuctbankTable {
  QString id, name, userId, alteredOn;
  // A getter and its setter share one slot, so a value that the copy sends to the wrong column
  // comes back in the wrong item.
  double values[12] = {};
  int rows = 0, columns = 0;
  QString GetDuctbankId() const { return id; }
  QString GetDuctbank() const { return name; }
  double GetHeight() const { return values[0]; }
  double GetWidth() const { return values[1]; }
  double GetAxb() const { return values[2]; }
  double GetAlb() const { return values[3]; }
  double GetOffsetX() const { return values[4]; }
  double GetOffsetY() const { return values[5]; }
  double GetOffsetX2() const { return values[6]; }
  double GetOffsetY2() const { return values[7]; }
  double GetDistX() const { return values[8]; }
  double GetDistY() const { return values[9]; }
  int GetTotRow() const { return rows; }
  int GetTotCol() const { return columns; }
  double GetDupiindi() const { return values[10]; }
  double GetDupiotdi() const { return values[11]; }
  void SetDuctbankId(const QString& v) { id = v; }
  void SetDuctbank(const QString& v) { name = v; }
  void SetHeight(double v) { values[0] = v; }
  void SetWidth(double v) { values[1] = v; }
  void SetAxb(double v) { values[2] = v; }
  void SetAlb(double v) { values[3] = v; }
  void SetOffsetX(double v) { values[4] = v; }
  void SetOffsetY(double v) { values[5] = v; }
  void SetOffsetX2(double v) { values[6] = v; }
  void SetOffsetY2(double v) { values[7] = v; }
  void SetDistX(double v) { values[8] = v; }
  void SetDistY(double v) { values[9] = v; }
  void SetTotRow(int v) { rows = v; }
  void SetTotCol(int v) { columns = v; }
  void SetDupiindi(double v) { values[10] = v; }
  void SetDupiotdi(double v) { values[11] = v; }
  // The two stamps have setters but no getters, since the load does not read them back. The test
  // looks at the fields directly.
  void SetUserId(const QString& v) { userId = v; }
  void SetAlteredOn(const QString& v) { alteredOn = v; }
};

TEST(DuctbankRecord, ItemsGoToTheirColumnsAndBackWithTheWriterStamped) {
  testing::FakeRecordNeighbours neighbours;
  neighbours.UserId = QStringLiteral("BOB");
  QVariantList record(18);
  record[0] = QStringLiteral("7         ");
  record[1] = QStringLiteral("3 x 3 bank");
  // Gives 0.2 to 1.1, a different value for each item, so two swapped columns cannot go unnoticed.
  for (int item = 2; item <= 11; ++item) record[item] = item / 10.0;
  record[12] = 3;
  record[13] = 4;
  record[14] = 0.1524;
  record[15] = 0.1683;
  record[16] = QStringLiteral("kept");
  FakeDuctbankTable table;
  CopyVariantToDuctbank(table, record);
  EXPECT_EQ(table.userId, "BOB");
  EXPECT_FALSE(table.alteredOn.isEmpty());

  QVariantList loaded(18);
  // Item 16 has no column and the load leaves it alone. It is set beforehand so that the
  // comparison of all 18 items can hold.
  loaded[16] = QStringLiteral("kept");
  CopyDuctbankToVariant(table, loaded);
  EXPECT_EQ(loaded, record);
  // Items up to index 15 are filled, so a record of 15 is one too short and must raise the error.
  QVariantList tooShort(15);
  EXPECT_THROW(CopyDuctbankToVariant(table, tooShort), VariantError);
}

TEST(DuctbankIds, TheIdOfADeletedDuctBankIsNeverReused) {
  const std::set<QString> live{LeftJustify(QStringLiteral("1"), KeyWidth), LeftJustify(QStringLiteral("2"), KeyWidth)};
  const std::set<QString> deleted{LeftJustify(QStringLiteral("3"), KeyWidth)};
  bool hideDeleted = true;
  {
    testing::FakeRecordNeighbours neighbours;
    neighbours.HideDeleted = [&hideDeleted](bool hide) { hideDeleted = hide; };
    neighbours.Ductbank = [&](const QString& id) {
      // A deleted id is found only while deleted rows are shown. With hiding left on, the search
      // would take 3 for free, so the result 4 proves that it was switched off, and the check
      // after it that it was switched on again.
      return live.count(id) != 0 || (!hideDeleted && deleted.count(id) != 0);
    };
    EXPECT_EQ(NextFreeDuctbankId(), "4         ");
    EXPECT_TRUE(hideDeleted);
  }
  // A routine used before its neighbours are wired says which service is missing.
  try {
    // The fake went out of scope with the block above and took its wiring along, so this call must
    // throw. The message has to name the missing service.
    NextFreeDuctbankId();
    ADD_FAILURE() << "no ServiceNotWired";
  } catch (const ServiceNotWired& missing) {
    EXPECT_NE(std::string(missing.what()).find("RecordNeighbours"), std::string::npos) << missing.what();
  }
}

}  // namespace
}  // namespace velcor::core
