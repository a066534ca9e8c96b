// A multiple duct-bank execution (a duct bank and a sand backfill) solved from
// its window by the program's own engine, finite-element library and solver.
// The library's rise of each cable becomes the soil resistivity of its rating;
// the hottest cable must come out as the engine rates the same cables in plain
// soil of that resistivity.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/tests/engine_chain_fixture.h"

namespace velcor::execwindow {
namespace {

namespace fs = std::filesystem;
using execution::testing::FakeExecutionTables;
using execution::testing::FakeRow;

constexpr double kAmperes = 500.0;
constexpr double kSoil = 1.2;          // K.m/W
constexpr double kBank = 0.8;          // the duct bank's concrete
constexpr double kDuctDepth = 0.95;    // m, the row of ducts
constexpr double kDuctOutside = 0.17;  // m
constexpr double kDuctInside = 0.15;
constexpr int kPvcDuct = 7;
const double kDuctXs[] = {-0.25, 0.0, 0.25};
constexpr double kSandX = 1.5;

// The study tables' execution: a flat circuit of the shipped 240 mm² aluminium
// design at 500 A and a three-core 150 mm² copper cable at 250 A beside it,
// temperatures computed from the given currents.
void StoreCircuits(FakeExecutionTables& tables, execution::testing::ShippedLibrary& library) {
  tables.study[FakeExecutionTables::Key("FE1", 1)] =
      FakeRow{{"MODECALC", kTemperatureMode}, {"TRANSIENT", "N"}, {"INSTTYPE", 3}, {"DUCT", "N"},
              {"CABINAIR", "N"},              {"AMBIENT", 20.0},  {"RHOS", kSoil}, {"RHDX", 2.5},
              {"ISOT", "N"},                  {"FRACT", 0.0}};
  struct {
    int circuit;
    const char* id;
    const char* phase;
    const char* layout;
    double x, y, amperes;
  } cables[] = {{1, "MV240AL", "A", "s", kDuctXs[0], kDuctDepth, kAmperes},
                {1, "MV240AL", "B", "s", kDuctXs[1], kDuctDepth, kAmperes},
                {1, "MV240AL", "C", "s", kDuctXs[2], kDuctDepth, kAmperes},
                {2, "3C150CU", "ABC", "3", kSandX, 1.0, 250.0}};
  FakeRow calc;
  int n = 1;
  for (const auto& c : cables) {
    const QString number = QString::number(n++);
    calc.Set("CIRCUIT" + number, c.circuit).Set("IDCAB" + number, c.id).Set("LAYOUT" + number, c.layout);
    calc.Set("PHASEID" + number, c.phase).Set("XL" + number, c.x).Set("YL" + number, c.y);
    calc.Set("AMPTEMP" + number, c.amperes).Set("REFFRAC" + number, 1.0).Set("LOADFAC" + number, 1.0);
    const QVariantList design = library.Design(c.id);
    tables.studyCables[c.id] = FakeRow{{"NUMCON", 1}, {"BONDING", 2}, {"LOSFACT", 1}, {"DUCTBANK", 0}};
    tables.studyRecords[c.id] = design;
    const QString padded = core::LeftJustify(c.id, core::KeyWidth);
    tables.library[padded] = FakeRow{};
    tables.libraryRecords[padded] = design;
  }
  tables.calc[FakeExecutionTables::Key("FE1", 1)] = calc;
}

// Thermal sand around the three-core cable, laid directly in it.
QVariantList SandLayer() {
  QVariantList entry = EmptyLayer();
  entry[layer::Number] = 2;
  entry[layer::Name] = QStringLiteral("SAND");
  entry[layer::Type] = layer::Backfill;
  entry[layer::XLeft] = kSandX - 0.4;
  entry[layer::YTop] = 0.6;
  entry[layer::Width] = 0.8;
  entry[layer::Height] = 0.8;
  entry[layer::XCentre] = kSandX;
  entry[layer::YCentre] = 1.0;
  entry[layer::Resistivity] = 0.6;
  return entry;
}

// A standard duct bank of one row of three PVC ducts, in concrete.
QVariantList DuctbankLayer() {
  QVariantList entry = EmptyLayer();
  entry[layer::Number] = 1;
  entry[layer::Name] = QStringLiteral("DB1");
  entry[layer::Type] = layer::StandardDuctbank;
  entry[layer::XLeft] = -0.45;
  entry[layer::YTop] = 0.75;
  entry[layer::Width] = 0.9;
  entry[layer::Height] = 0.4;
  entry[layer::XCentre] = 0.0;
  entry[layer::YCentre] = 0.95;
  entry[layer::Resistivity] = kBank;
  entry[layer::DuctbankCode] = kPvcDuct;
  QVariantList bank(kDuctbankRecordSize);
  bank[ductbank::DuctbankId] = QStringLiteral("DB1");
  bank[ductbank::TotRow] = 1;
  bank[ductbank::TotCol] = 3;
  bank[ductbank::DuctInsideDiameter] = kDuctInside;
  bank[ductbank::DuctOutsideDiameter] = kDuctOutside;
  entry[layer::DuctbankRecord] = bank;
  QVariantList ducts;
  for (const double x : kDuctXs) ducts.append(QVariant(QVariantList{x, kDuctDepth, 0.0, duct::Holding}));
  entry[layer::DuctPositions] = ducts;
  return entry;
}

// Cable number and value of each line of the library's result file.
std::map<int, double> FiniteElementValues(const fs::path& file) {
  std::map<int, double> values;
  std::ifstream in(file);
  int number = 0;
  double value = 0.0;
  while (in >> number >> value) values[number] = value;
  return values;
}

class FiniteElementChain : public testing::EngineChainTest {
 protected:
  void SetUp() override {
    StoreCircuits(tables, library);
    OpenWindow(QStringLiteral("FE1"), {"kestw", "kestw.bat", "libq7rova.so", "pelvora", "FLAGS", "STUDCAB.TMPCAP"});
  }

  void SetCableField(int cable, int field, const QVariant& value) {
    QVariantList cables = execution::CableTableOf(form->GeneralData);
    cables[execution::CableOffsets(cables).at(cable) + field] = value;
    form->GeneralData[general::CableTable] = cables;
  }

  // The circuit in the ducts of the duct bank, the three-core cable in the sand.
  void MakeMultipleDuctbanks() {
    form->MultipleDuctbanksSpeedButton->setChecked(true);
    form->DirectlyBuriedSpeedButton->setChecked(false);
    form->GeneralData[general::MultipleDuctbanks] = kFlagYes;
    form->GeneralData[general::DirectlyBuried] = kFlagNo;
    form->GeneralData[general::LayerTable] = QVariantList{DuctbankLayer(), SandLayer()};
    form->SetLayerCount(2);
    SetCableField(3, cable::LayerIndex, 1);
    for (int cable = 0; cable < 3; ++cable) {
      SetCableField(cable, cable::LayerIndex, 0);
      SetCableField(cable, cable::DuctNo, cable);
    }
  }

  // The circuit's cables each in its own duct of the same kind, in plain soil;
  // the three-core cable directly in it.
  void MakeBuriedDucts(double soil) {
    form->MultipleDuctbanksSpeedButton->setChecked(false);
    form->BuriedDuctsSpeedButton->setChecked(true);
    form->GeneralData[general::MultipleDuctbanks] = kFlagNo;
    form->GeneralData[general::InBuriedDucts] = kFlagYes;
    form->GeneralData[general::LayerTable] = QVariantList{};
    form->SetLayerCount(0);
    form->GeneralData[general::Rhos] = soil;
    for (int cable = 0; cable < 4; ++cable) SetCableField(cable, cable::LayerIndex, -1);
    const int index = form->FindSpecificData(QStringLiteral("MV240AL"));
    QVariantList specific = form->SpecificData.value(index).toList();
    specific[specific::DuctConstruction] = kPvcDuct;
    specific[specific::DuctInsideDiameter] = kDuctInside;
    specific[specific::DuctOutsideDiameter] = kDuctOutside;
    form->SpecificData[index] = specific;
  }

  // Solves from the window; the conductor temperature of each cable it shows.
  QList<double> Solve() {
    form->SolveExecution(true);
    QStringList log;
    for (const auto& line : form->CalculationLog) log.append(line.text);
    const fs::path work = form->WorkFolder().toStdString();
    const auto text = [](const fs::path& file) {
      return fs::exists(file) ? velcor::testing::ReadFileBytes(file) : std::string("(none)");
    };
    EXPECT_TRUE(text(work / "SSTATE.WRN").starts_with("    0"))
        << log.join('\n').toStdString() << "\n"
        << text(work / "KestWrt.err");
    QList<double> temperatures;
    const QVariantList cables = execution::CableTableOf(form->GeneralData);
    for (const int offset : execution::CableOffsets(cables))
      temperatures.append(
          Read(cables.value(offset + cable::Results).toList(), results::ConductorTemperature));
    return temperatures;
  }
};

TEST_F(FiniteElementChain, TheHottestCableIsTheEnginesOwnAtTheResistivityTheModelDerives) {
  MakeMultipleDuctbanks();
  const QList<double> chain = Solve();
  ASSERT_EQ(chain.size(), 4);
  const auto values = FiniteElementValues(programFolder / "Q7_OUT.DAT");
  ASSERT_EQ(values.size(), 4u) << velcor::testing::ReadFileBytes(programFolder / "Q7_OUT.DAT");
  const int hottest = static_cast<int>(std::max_element(chain.begin(), chain.end()) - chain.begin());
  EXPECT_EQ(hottest, 1) << "the middle cable";
  EXPECT_FLOAT_EQ(form->GetHottestTemperature(), static_cast<float>(chain.at(hottest)));

  // The engine's equivalent soil of the hottest cable: its external thermal
  // resistance over the duct, as in plain soil.
  const double t4 = values.at(hottest + 1);
  const double soil = t4 * 2.0 * 3.1416 / std::log(4.0 * kDuctDepth / kDuctOutside);
  // Between the concrete around the ducts and the soil beyond; the model's
  // closed sides and bottom and the air of the other ducts add a few per cent.
  EXPECT_GT(soil, kBank);
  EXPECT_LT(soil, 1.1 * kSoil);

  MakeBuriedDucts(soil);
  const QList<double> plain = Solve();
  ASSERT_EQ(plain.size(), 4);
  EXPECT_NEAR(chain.at(hottest), plain.at(hottest), 0.3)
      << "finite elements " << chain.at(hottest) << " °C against " << plain.at(hottest) << " °C at " << soil
      << " K.m/W";
}

// In a common installation each user's runs go to a folder of their own, which
// gets the engines and the library's files from the program folder.
TEST_F(FiniteElementChain, AUserOfACommonInstallationGetsTheSameFiguresInTheirOwnFolder) {
  MakeMultipleDuctbanks();
  const QList<double> shared = Solve();
  // The rest of what a user's folder gets: the other engines, and the report
  // logos an installation's program folder holds beside them.
  for (const char* name : {"lornw", "lornw.bat", "rovalin", "sorvik", "QuomLogo.jpg", "Logo.jpg"})
    fs::copy_file(velcor::testing::ProgramPath(name), programFolder / name);
  programFolder.Write("COMMONEX.SRV", "");
  program.userId = "ME";
  neighbours.user = "ME";
  const std::size_t before = messages.Count();
  const QList<double> own = Solve();
  EXPECT_EQ(form->WorkFolder(), testing::FolderText(programFolder / "ME"));
  EXPECT_TRUE(fs::exists(programFolder / "ME" / "Q7_OUT.DAT"));
  EXPECT_EQ(own, shared);
  for (std::size_t m = before; m < messages.Count(); ++m)
    ADD_FAILURE() << "a box: " << messages.Messages().at(m).text.toStdString();
}

}  // namespace
}  // namespace velcor::execwindow
