// A buried trefoil solved from its window for the emergency rating (transient
// option 1) by the program's own engines, then its spreadsheet report: the
// generator the window starts writes each cable's rows under its number, with
// the conductor temperatures the window shows from the engine's results.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "testing/temp_folder.h"
#include "testing/workbook_rows.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execution/tests/shipped_library.h"
#include "velcor/execwindow/tests/engine_chain_fixture.h"

namespace velcor::execwindow::transient_chain {
namespace {

namespace fs = std::filesystem;
using execution::testing::FakeExecutionTables;
using execution::testing::FakeRow;
using velcor::testing::WorkbookNumber;
using velcor::testing::WorkbookRowsOfTag;

constexpr double kAmperes = 400.0;

// Three cables of the shipped 240 mm2 aluminium design in a trefoil 1 m deep,
// each carrying the same current (the top one runs cooler), on a constant
// daily load.
void StoreTrefoil(FakeExecutionTables& tables, execution::testing::ShippedLibrary& library) {
  tables.study[FakeExecutionTables::Key("TR1", 1)] =
      FakeRow{{"MODECALC", kTemperatureMode}, {"TRANSIENT", "N"}, {"INSTTYPE", 3}, {"DUCT", "N"},
              {"CABINAIR", "N"},              {"AMBIENT", 20.0},  {"RHOS", 1.0},  {"RHDX", 2.5},
              {"ISOT", "N"},                  {"FRACT", 0.0},    {"MIGFLAG", "N"}};
  struct {
    const char* phase;
    double x, y;
  } cables[] = {{"A", -0.05, 1.0}, {"B", 0.05, 1.0}, {"C", 0.0, 0.9134}};
  FakeRow calc;
  int n = 1;
  for (const auto& c : cables) {
    const QString number = QString::number(n++);
    calc.Set("CIRCUIT" + number, 1).Set("IDCAB" + number, "MV240AL").Set("LAYOUT" + number, "s");
    calc.Set("PHASEID" + number, c.phase).Set("XL" + number, c.x).Set("YL" + number, c.y);
    calc.Set("AMPTEMP" + number, kAmperes).Set("REFFRAC" + number, 1.0).Set("LOADFAC" + number, 1.0);
  }
  execwindow::testing::StoreShippedDesign(tables, library, "MV240AL", 1);
  tables.calc[FakeExecutionTables::Key("TR1", 1)] = calc;
}

class TransientWorkbookChain : public execwindow::testing::EngineChainTest {
 protected:
  void SetUp() override {
    previousDocuments = qgetenv("XDG_DOCUMENTS_DIR");
    qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(documents.Path().string()));
    StoreTrefoil(tables, library);
    OpenWindow(QStringLiteral("TR1"), {"kestw", "kestw.bat", "lornw", "lornw.bat", "sorvik", "FLAGS", "STUDCAB.TMPCAP"});
  }
  void TearDown() override {
    qputenv("XDG_DOCUMENTS_DIR", previousDocuments);
    EngineChainTest::TearDown();
  }

  // Every cable on the constant load "L1"; the emergency rating to 95 degC in 6 h.
  void AskForTheEmergencyRating() {
    solve.library.AddFlatLoad("L1", "Constant");
    QVariantList cables = form->GeneralData.value(general::CableTable).toList();
    for (const int offset : execution::CableOffsets(cables))
      cables[offset + cable::LoadAssignment] = QVariantList{"L1", 1, 1.0};
    form->GeneralData[general::CableTable] = cables;
    QVariantList option = TransientOptionDefaults(1);
    option[transient::Component] = 1;
    option[transient::option1::Temp] = 95;
    option[transient::option1::TimeReq] = 6.0;
    form->GeneralData[general::TransientOptionData(1)] = option;
    form->GeneralData[general::TransientOption] = 1;
    form->TransientAnalysisClick();
  }

  QByteArray previousDocuments;
  velcor::testing::TempFolder documents;
};

TEST_F(TransientWorkbookChain, EachCablesRowsHoldItsNumberAndTheConductorTemperatureTheWindowShows) {
  AskForTheEmergencyRating();
  ASSERT_TRUE(form->TransientAnalysis->isChecked());
  ASSERT_TRUE(form->IsTransientSupported());
  form->SolveExecution(true);
  QStringList log;
  for (const auto& line : form->CalculationLog) log.append(line.text);
  ASSERT_TRUE(form->SB_Lorn->isEnabled()) << log.join('\n').toStdString();
  ASSERT_TRUE(form->ExcelReportButton->isEnabled());
  // The window's conductor temperatures, from the engine's result files.
  QList<double> shown;
  const QVariantList cables = execution::CableTableOf(form->GeneralData);
  for (const int offset : execution::CableOffsets(cables))
    shown.append(Read(cables.value(offset + cable::Results).toList(), results::ConductorTemperature));
  ASSERT_EQ(shown.size(), 3);
  ASSERT_LT(shown.at(2), shown.at(0) - 0.2) << "the top cable runs cooler";

  form->ExcelReportButtonClick();
  const fs::path workbook = documents / "Velcor Reports/StudyReport.xlsx";
  // The generator runs on its own: the workbook is whole once its package's
  // end record (22 bytes, no comment) closes it.
  std::string bytes;
  const auto whole = [&bytes] { return bytes.size() >= 22 && bytes.compare(bytes.size() - 22, 4, "PK\x05\x06") == 0; };
  for (const auto start = std::chrono::steady_clock::now();
       !whole() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20);) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (fs::exists(workbook)) bytes = velcor::testing::ReadFileBytes(workbook);
  }
  ASSERT_TRUE(whole()) << bytes.size();
  const auto sheets = velcor::testing::WorkbookSheetRows(bytes);
  ASSERT_TRUE(sheets.count("Cable parameters (transient)")) << sheets.size();

  const auto rows = WorkbookRowsOfTag(sheets.at("Cable parameters (transient)"), "THETA_COND_INIT");
  ASSERT_EQ(rows.size(), 3u);
  for (int cable = 1; cable <= 3; ++cable) {
    const auto& row = rows[static_cast<std::size_t>(cable - 1)];
    EXPECT_EQ(row[1], "Cable " + std::to_string(cable));
    EXPECT_EQ(row[2], "Conductor temperature, initial");
    EXPECT_EQ(row[4], "degC");
    EXPECT_NEAR(WorkbookNumber(row[3]), shown.at(cable - 1), 0.06) << "cable " << cable;
  }
  const auto attained = WorkbookRowsOfTag(sheets.at("Time steps (transient)"), "ATTAINED_TEMP");
  ASSERT_EQ(attained.size(), 3u);
  for (const auto& row : attained) EXPECT_NEAR(WorkbookNumber(row[3]), 95.0, 0.5) << row[1];
}

}  // namespace
}  // namespace velcor::execwindow::transient_chain
