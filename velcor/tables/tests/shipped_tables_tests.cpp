// The cable tables of the program folder: still what the writer makes, and
// a library that the program opens and whose designs hang together.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "testing/program_run.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/shipped/shipped_cable_defaults.h"
#include "velcor/tables/shipped/shipped_cable_designs.h"
#include "velcor/tables/shipped/shipped_cable_details.h"
#include "velcor/tables/shipped/shipped_library_tables.h"
#include "velcor/tables/shipped/shipped_starter_library.h"
#include "velcor/tables/shipped/shipped_update_script.h"
#include "velcor/tables/data_folder_tables.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/tests/cable_tables_fixture.h"

namespace velcor::tables {
namespace {

using velcor::testing::ReadFileBytes;

// A DBF header's bytes 1 to 3 hold the date of the last update.
std::string WithoutUpdateDate(std::string bytes) {
  // A header shorter than five bytes comes back as it is. Three bytes replace three, so the length
  // and every later offset stay the same and the two sides of a comparison remain aligned.
  if (bytes.size() > 4) bytes.replace(1, 3, "...");
  return bytes;
}

// Runs the five writers into one temporary folder and compares each listed file with its
// counterpart in data, byte for byte apart from the update date. A change in what a writer makes
// fails here until the shipped files are written again.
TEST(ShippedCableTables, TheFilesInDataAreWhatTheWriterMakes) {
  velcor::testing::TempFolder folder("shipped-cables");
  WriteShippedLibraryTables(testing::FolderText(folder));
  WriteShippedDataFolderTables(testing::FolderText(folder));
  WriteShippedUpdateScript(testing::FolderText(folder));
  WriteShippedCableTables(testing::FolderText(folder));
  WriteShippedCableDetails(testing::FolderText(folder));
  // Only files named in this list are compared. One that a writer starts to make has to reach it,
  // through one of the three collections or by name, or a difference in it goes unnoticed.
  QStringList names = ShippedLibraryTableFiles();
  for (const DataFolderTable& table : DataFolderTables()) names << QLatin1String(table.file);
  names << QStringLiteral("TRANSIEN.DBT") << QStringLiteral("update.dat") << QStringLiteral("CABLES.DBF") << QStringLiteral("STUDCAB.TMPCAP") << QStringLiteral("STUDCAB.DBF")
        << QStringLiteral("DETAILS.DBF")
        << ShippedRuleFiles();
  for (const QString& file : names) {
    const std::string name = file.toStdString();
    const std::filesystem::path shipped = std::filesystem::path(DATA_FOLDER) / name;
    // An absent file ends the test before it is read, while a differing one only records a
    // failure, so one run can name several differing files.
    ASSERT_TRUE(std::filesystem::exists(shipped)) << name;
    // Comparing inside EXPECT_TRUE makes a mismatch print the file's name and not the bytes of two
    // binary files.
    EXPECT_TRUE(WithoutUpdateDate(ReadFileBytes(shipped)) == WithoutUpdateDate(ReadFileBytes(folder / name)))
        << name << " differs from what make_shipped_tables writes: run it on data/";
  }
}

// Every library table of the program folder opens; the settings row is metric.
TEST(ShippedLibraryTables, OpenFromTheProgramFolder) {
  for (const QString& name : ShippedLibraryTableFiles()) {
    ApolloTable file;
    // parent_path drops the separator in front of the file name, so a slash is put back at the end
    // of the folder.
    file.DatabaseName = QString::fromStdString(velcor::testing::ProgramPath(name.toStdString()).parent_path().string()) + u'/';
    file.TableName = name;
    TDBXBaseTableSettings table;  // any class opens any DBF
    table.SetXBaseApolloTableConnect(&file);
    table.SetExclusive(false);
    table.Open();
    EXPECT_TRUE(table.Active()) << name.toStdString();
    // The name decides how many rows are right: one for the settings, at least one for the
    // conductor sizes and the starter library, none for the rest. A table that starts to ship with
    // rows has to be moved out of the last branch. Names are compared with case, which is why
    // daywin.dbf stands in lower case.
    if (name == QLatin1String("SETTINGS.DBF")) {
      EXPECT_EQ(table.RecCount(), 1);
      table.First();
      EXPECT_TRUE(table.UnitsAreMetric());
    } else if (name.endsWith(QLatin1String("DEF.DBF"))) {
      EXPECT_GT(table.RecCount(), 0) << name.toStdString();  // the standard conductor sizes
    } else if (QStringList{"DUCTLIB.DBF", "HEATLIB.DBF", "LOADWIN.DBF", "daywin.dbf", "SHAPEWIN.DBF"}.contains(name)) {
      EXPECT_GT(table.RecCount(), 0) << name.toStdString();  // the starter library
    } else {
      EXPECT_EQ(table.RecCount(), 0) << name.toStdString();
    }
    table.Close();
  }
}

// The starter library as the program folder ships it, read through the
// table classes: duct banks whose ducts fit their box, shapes of 24 hours
// with their load factors, loads and heat sources whose day portions name
// shipped shapes.
template <class Table>
struct ProgramTable {
  // Keeps one shipped table open for the lifetime of the object. The tests walk it with First, Eof
  // and MoveBy, and its getters answer for the row the cursor stands on.
  explicit ProgramTable(const char* name) {
    file.DatabaseName = QString::fromStdString(velcor::testing::ProgramPath(name).parent_path().string()) + u'/';
    file.TableName = QString::fromLatin1(name);
    table.SetXBaseApolloTableConnect(&file);
    table.SetExclusive(false);
    table.Open();
  }
  ~ProgramTable() { table.Close(); }
  // The table is connected to this object by pointer, so it is declared first and thereby
  // destroyed after the table.
  ApolloTable file;
  Table table;
};

// Offsets run from the edge of the box to the centres of the outer ducts, and n columns have n - 1
// gaps between them. Three columns 0.2 apart with offsets of 0.15 give a width of 0.15 + 0.15 +
// 0.2 * 2 = 0.7; the height follows in the same way from the rows.
TEST(ShippedStarterLibrary, DuctbanksHoldTheirDuctsInsideTheirBox) {
  ProgramTable<TDBXBaseTableDuctbank> banks("DUCTLIB.DBF");
  QStringList ids;
  for (banks.table.First(); !banks.table.Eof(); banks.table.MoveBy(1)) {
    const TDBXBaseTableDuctbank& b = banks.table;
    ids << b.GetDuctbankId().trimmed();
    SCOPED_TRACE(b.GetDuctbank().toStdString());
    EXPECT_NEAR(b.GetWidth(), b.GetOffsetX() + b.GetOffsetX2() + b.GetDistX() * (b.GetTotCol() - 1), 1e-9);
    EXPECT_NEAR(b.GetHeight(), b.GetOffsetY() + b.GetOffsetY2() + b.GetDistY() * (b.GetTotRow() - 1), 1e-9);
    // This holds for a bank with a single column or row as well: its spacing counts zero times in
    // the sums above but still has to be larger than a duct.
    EXPECT_GT(b.GetDistX(), b.GetDupiotdi());  // ducts apart
    EXPECT_GT(b.GetDistY(), b.GetDupiotdi());
    EXPECT_GT(b.GetOffsetX(), b.GetDupiotdi() / 2);  // concrete round the outer ducts
    EXPECT_GT(b.GetOffsetY(), b.GetDupiotdi() / 2);
    EXPECT_LT(b.GetDupiindi(), b.GetDupiotdi());
    // Alb is measured to the middle of the bank, so half the height comes off to reach its top.
    // With Alb 1.2 and a height of 0.6 the cover is 0.9.
    EXPECT_GT(b.GetAlb() - b.GetHeight() / 2, 0.5);  // cover over the bank
    EXPECT_LE(b.GetDuctbank().trimmed().size(), 20);  // titles are compared padded to 20
  }
  // The lists are compared in order, so the rows have to stand in the sequence of
  // ShippedDuctbankIds, without extras or repeats.
  EXPECT_EQ(ids, ShippedDuctbankIds());
}

// Follows the links between four tables: the shapes are read first and their load factors kept by
// key, the day portions are then checked against those keys and gathered by owner, and at the end
// each load and heat source has to own at least one portion.
TEST(ShippedStarterLibrary, LoadsAndHeatSourcesAreDayPortionsOfShippedShapes) {
  ProgramTable<TDBXBaseTableShapeWin> shapes("SHAPEWIN.DBF");
  std::map<QString, double> loadFactors;
  for (shapes.table.First(); !shapes.table.Eof(); shapes.table.MoveBy(1)) {
    const TDBXBaseTableShapeWin& s = shapes.table;
    double hours = 0.0, area = 0.0;
    for (int n = 0; n < 24; ++n) {
      hours += s.GetT(n);
      // Sums load times duration, so that the load factor is the mean over the day. Twelve hours
      // at 1.0 and twelve at 0.5 give an area of 18, and 18 / 24 = 0.75.
      area += s.GetT(n) * s.GetI(n);
      // A slot without duration is unused and may hold any load; one that counts must have a load
      // above zero.
      if (s.GetT(n) > 0) { EXPECT_GT(s.GetI(n), 0.0); }
    }
    SCOPED_TRACE(s.GetTitle().toStdString());
    EXPECT_DOUBLE_EQ(hours, 24.0);
    EXPECT_NEAR(s.GetLoadFact(), area / 24.0, 1e-9);
    EXPECT_EQ(s.GetShapeType(), 1);
    loadFactors[s.GetKeyShape().trimmed()] = s.GetLoadFact();
  }
  // A repeated key overwrites its earlier entry in the map, so the size falls short of the number
  // of keys when two shapes share one.
  ASSERT_EQ(loadFactors.size(), static_cast<size_t>(ShippedShapeKeys().size()));
  EXPECT_DOUBLE_EQ(loadFactors.at("1"), 1.0);           // flat
  EXPECT_NEAR(loadFactors.at("2"), 0.75, 0.03);          // the daily cycle
  ProgramTable<TDBXBaseTableDayWin> portions("daywin.dbf");
  std::map<QString, QStringList> curves;  // owner -> its shapes in portion order
  for (portions.table.First(); !portions.table.Eof(); portions.table.MoveBy(1)) {
    const TDBXBaseTableDayWin& p = portions.table;
    const QString owner = p.GetKeyLoad().trimmed();
    // The count of portions gathered so far is the number expected next: "0" for an owner's first
    // row, then "1". The rows of one owner must therefore be stored in ascending order, though
    // other owners may stand between them.
    EXPECT_EQ(p.GetOrderNo().trimmed(), QString::number(curves[owner].size())) << owner.toStdString();
    EXPECT_TRUE(loadFactors.count(p.GetKeyShape().trimmed())) << owner.toStdString();
    EXPECT_GT(p.GetSf(), 0.0);
    curves[owner] << p.GetKeyShape().trimmed();
  }
  ProgramTable<TDBXBaseTableLoadWin> loads("LOADWIN.DBF");
  QStringList loadKeys;
  for (loads.table.First(); !loads.table.Eof(); loads.table.MoveBy(1)) loadKeys << loads.table.GetKeyLoad().trimmed();
  EXPECT_EQ(loadKeys, ShippedLoadKeys());
  // Indexing the map adds an empty list for an owner without portions, so such a load fails this
  // check with its key and raises no exception.
  for (const QString& key : loadKeys) EXPECT_FALSE(curves[key].isEmpty()) << key.toStdString();
  EXPECT_EQ(curves.at("5").size(), 7);  // the weekly load: one portion a day
  ProgramTable<TDBXBaseTableHeatSource> heat("HEATLIB.DBF");
  std::set<int> kinds;
  for (heat.table.First(); !heat.table.Eof(); heat.table.MoveBy(1)) {
    kinds.insert(heat.table.GetHeorte());
    EXPECT_FALSE(curves[heat.table.GetHeatSrcId().trimmed()].isEmpty());
  }
  // Set equality asks for both things: each of the three kinds occurs in the library, and no other
  // does.
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));  // temperature, W/m, per unit
}

// Opened as the program opens it in a new data folder: the two indexes
// built, the title order opened first and the id order active.
class ShippedCableLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Works on a copy, because the indexes are created in the folder of the table and the program
    // folder should not receive them.
    std::filesystem::copy_file(velcor::testing::ProgramPath("CABLES.DBF"), folder / "CABLES.DBF");
    file.DatabaseName = testing::FolderText(folder);
    file.TableName = QStringLiteral("CABLES.DBF");
    cables.SetXBaseApolloTableConnect(&file);
    cables.SetExclusive(false);
    cables.Open();
    // The index names are appended directly to the folder text, so that text has to end in a
    // separator. The IDCAB index is created last, which leaves it as the order that Locate
    // searches.
    cables.CreateIndex(file.DatabaseName + "CABLETIT.NTX", QStringLiteral("CABTITLE"), QString(), false, 0);
    cables.CreateIndex(file.DatabaseName + "CABLE.NTX", QStringLiteral("IDCAB"), QString(), false, 1);
    // The core functions called below receive only a cable's id and reach the table through these
    // two callbacks. Cable moves the cursor of the same table the tests use, so the current row
    // may differ after such a call.
    neighbours.Library = [this] { return &cables; };
    neighbours.Cable = [this](const QString& id) { return cables.Locate(id); };
  }

  core::testing::FakeRecordNeighbours neighbours;

  // Copies the cable into a record of its own, which later moves of the cursor do not change. The
  // id is padded to the key width to match the stored keys. An ASSERT cannot be used in a function
  // that returns a value, so a miss records a failure and the copy still takes place.
  QVariantList Load(const QString& id) {
    EXPECT_TRUE(cables.Locate(core::LeftJustify(id, core::KeyWidth))) << id.toStdString();
    QVariantList record = core::NewCableRecord();
    core::CopyCableToVariant(cables, record);
    return record;
  }

  // Declared before the table and its connection, so the folder is destroyed after both.
  velcor::testing::TempFolder folder{"shipped-library"};
  ApolloTable file;
  TDBXBaseTableCables cables;
};

TEST_F(ShippedCableLibrary, EveryDesignOpensWithLayersGrowingOutwards) {
  // Equal counts, together with the lookup of each id below, show that the library holds no cable
  // beyond the list.
  EXPECT_EQ(cables.RecCount(), ShippedCableIds().size());
  for (const QString& id : ShippedCableIds()) {
    const QVariantList r = Load(id);
    SCOPED_TRACE(id.toStdString());
    EXPECT_EQ(r[design::IdCab].toString().trimmed(), id);
    const double conductor = r[design::ConDiam].toDouble(), shield = r[design::ConShDi].toDouble();
    const double insulation = r[design::InsuDia].toDouble(), screen = r[design::InsHiDi].toDouble();
    EXPECT_GT(conductor, 0.0);
    EXPECT_EQ(r[design::ConductorShield].toInt(), 1);
    EXPECT_LT(shield, insulation);
    EXPECT_LE(insulation, screen);
    // Three conductors, an installation code other than 1 and an insulation shield code above 1
    // select the designs whose layers are stored in fields 58 and 59. The others keep the
    // insulation thickness in field 56.
    const bool screenedCores = r[design::NumbCon].toInt() == 3 && r[design::Install].toInt() != 1 &&
                               r[design::InsuShi].toInt() > 1;
    if (screenedCores) {
      // INSSHTH (58) holds insulation and screen, MESHITH (59) the metal screen; INSTHIC (56) stays 0.
      EXPECT_NEAR((screen - shield) / 2 + r[59].toDouble(), r[58].toDouble(), 0.00005);
      EXPECT_EQ(r[56].toDouble(), 0.0);
      // The spacing equals the outside diameter of one core, so neighbouring cores touch. A shield
      // of 0.020 with a layer of 0.006 on each side gives 0.032.
      EXPECT_NEAR(r[design::ConSpac].toDouble(), shield + 2 * r[58].toDouble(), 0.00005);
    } else {
      EXPECT_NEAR((insulation - shield) / 2, r[56].toDouble(), 0.00005);  // INSTHIC, m
    }
    const double cable = core::GetCableDiameter(-1, {}, id, QStringLiteral("s"));
    EXPECT_GT(cable, screen);
    if (r[design::NumbCon].toInt() == 3 && r[design::Install].toInt() != 1) {
      // A circle drawn round three touching circles of equal size is about 2.155 times as wide as
      // one of them. Cores spaced 0.032 apart thus need a cable wider than 0.06896.
      EXPECT_GT(cable, 2.155 * r[design::ConSpac].toDouble());
    }
  }
}

TEST_F(ShippedCableLibrary, TheDesignsAreTheKindsTheirTitlesName) {
  // Each kind is asked of one design that has it, and the checks for false show that the functions
  // do tell designs apart. HasMagneticArmour gets its id padded to the key width, the other calls
  // get it bare.
  EXPECT_TRUE(core::IsPipeTypeCable(-1, {}, QStringLiteral("HPFF138")));
  EXPECT_FALSE(core::IsTriangularPipeConfiguration(-1, {}, QStringLiteral("HPFF138")));
  EXPECT_NEAR(core::GetCableDiameter(-1, {}, QStringLiteral("HPFF138"), QStringLiteral("p")), 0.0575, 1e-12);
  EXPECT_TRUE(core::IsThreeCoreCable(-1, {}, QStringLiteral("3C150CU")));
  EXPECT_TRUE(core::HasMagneticArmour(-1, {}, core::LeftJustify(QStringLiteral("3C150CU"), core::KeyWidth)));
  EXPECT_FALSE(core::IsThreeCoreCable(-1, {}, QStringLiteral("MV240AL")));
  const QVariantList hv = Load(QStringLiteral("HV1000CU"));
  EXPECT_EQ(hv[11].toInt(), 1);  // aluminium sheath
  EXPECT_EQ(hv[12].toInt(), 2);  // corrugated
  // Only the sum of the two fields is fixed here, so a shift from one to the other would pass.
  EXPECT_NEAR(hv[63].toDouble() + hv[64].toDouble(), 0.0885, 1e-12);  // mean sheath diameter
}

// The legend's wording, opened as data-folder preparation opens it: every
// material of every shipped design has a text, every template its two rows.
TEST_F(ShippedCableLibrary, TheLegendFindsItsTextsForEveryShippedDesign) {
  // The wording table is copied for the same reason as the cables: its index is created beside it.
  std::filesystem::copy_file(velcor::testing::ProgramPath("DETAILS.DBF"), folder / "DETAILS.DBF");
  ApolloTable detailsFile;
  detailsFile.DatabaseName = testing::FolderText(folder);
  detailsFile.TableName = QStringLiteral("DETAILS.DBF");
  TDBXBaseTableCableDetails details;
  details.SetXBaseApolloTableConnect(&detailsFile);
  details.SetExclusive(true);
  details.Open();
  details.CreateIndex(detailsFile.DatabaseName + "DETAILS.NTX", QStringLiteral("upper(KEYCOD)"), QString(), false, 1);
  auto label = [&](const QString& key, bool pipeType = false) { return CableDetailLabel(details, key, pipeType); };

  // The index is built on upper(KEYCOD), and a key given in lower case still has to find its text.
  EXPECT_EQ(label(QStringLiteral("condmat1")), "Conductor, copper,");
  EXPECT_EQ(label(QStringLiteral("CONDCON9")), "5 segments");  // five segments, as the engine and its report take code 9
  EXPECT_EQ(label(QStringLiteral("CONDCON10")), "% segments, peripheral strands");
  // The same key yields two wordings, and the pipe-type flag chooses between them.
  EXPECT_EQ(label(QStringLiteral("SKIDCON1"), true), "Skid wires, copper");
  EXPECT_EQ(label(QStringLiteral("SKIDCON1"), false), "Concentric neutral, copper");
  EXPECT_TRUE(label(QStringLiteral("JACKMAT-1")).endsWith(", custom"));
  // A code without a text yields a label containing "unknown" and not an empty one, which is why
  // the loop over the designs at the end checks for both.
  EXPECT_TRUE(label(QStringLiteral("INSTYP99")).contains("unknown"));
  // Each of these keys has a twin ending in _IMP. Both must keep the %1 placeholder for the value,
  // and each must carry the unit of its own system.
  for (const char* key : {"DIAM", "DH_DIAM", "TH", "TH_DIAM", "THD_TAP", "THD_WIR", "TH_WIR", "OVERALL", "3\\rR",
                          "SS\\RD", "LOSSES_TEMP", "DIELECLOSS", "PIPELOSS", "TOTALLOSSES"}) {
    const QString metric = label(QString::fromLatin1(key));
    const QString imperial = label(QString::fromLatin1(key) + "_IMP");
    SCOPED_TRACE(key);
    EXPECT_TRUE(metric.contains("%1") && imperial.contains("%1"));
    EXPECT_TRUE(metric.contains(" mm") || metric.contains("W/m"));
    EXPECT_TRUE(imperial.contains(" in") || imperial.contains("W/kft"));
  }
  EXPECT_TRUE(label(QStringLiteral("THD_WIR")).contains(" Wires=%3"));
  EXPECT_TRUE(label(QStringLiteral("THD_TAP")).contains(" Tapes=%3"));
  EXPECT_TRUE(label(QStringLiteral("OVERALL")).startsWith("Overall"));
  EXPECT_FALSE(label(QStringLiteral("EXTDUCT_TEM")).isEmpty());

  // Pairs the first part of a legend key with the record field that holds the code. A conductor
  // material of 1 becomes "CONDMAT1", the key that gave the copper wording above.
  const std::pair<const char*, int> materials[] = {
      {"CONDMAT", design::CondMat}, {"CONDCON", design::CondCon}, {"INSTYP", design::InsTyp},
      {"INSUSHI", design::InsuShi}, {"SHEAMAT", design::SheaMat}, {"SKIDCON", design::SkidCon},
      {"JACKMAT", design::JackMat}, {"ARMREIN", design::ArmRein}, {"ARMBED", design::ArmBed},
      {"ARMSERV", design::ArmServ}, {"TAPINPIP", design::TapInPip}, {"OVERSHEATH", design::OverSheath}};
  for (const QString& id : ShippedCableIds()) {
    const QVariantList r = Load(id);
    for (const auto& [key, item] : materials) {
      const int code = r[item].toInt();
      // A field at 0 is left out, so no legend text is demanded for it.
      if (code == 0) continue;
      // The flag keeps its default here, so codes of pipe-type designs are also looked up under
      // the wording for other cables.
      const QString text = label(QString::fromLatin1(key) + QString::number(code));
      EXPECT_FALSE(text.isEmpty()) << id.toStdString() << " " << key << code;
      EXPECT_FALSE(text.contains("unknown")) << id.toStdString() << " " << key << code;
    }
  }
}

}  // namespace
}  // namespace velcor::tables
