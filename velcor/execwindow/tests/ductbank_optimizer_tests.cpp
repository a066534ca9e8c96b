// The duct-bank optimiser on a real window: the type dialog, the result
// file's placements and their browsing, Apply with split cable types and
// bonding options.
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <filesystem>
#include <optional>

#include "platform/ui/drawing_recorder.h"
#include "platform/ui/string_table.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/shipped_library.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/variant_items.h"
#include "velcor/execwindow/ductbank_optimizer_form.h"
#include "velcor/execwindow/optimize_cables_positions_form.h"
#include "velcor/execwindow/tests/no_engine_solve_neighbours.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using testing::MouseEditingWindow;

QVariant BankDuct(double x, double y, int state) { return QVariant(QVariantList{x, y, 0.0, state}); }

QVariantList OptimizedCable(int circuit, const QString& id, int duct) {
  QVariantList row = CableRow(circuit, "A", id, 0.0, 1.0, 100.0, -1.0, 1.0, "s", duct);
  row[cable::Selected] = 0;
  return row;
}

// A standard 2 x 3 duct bank (ducts 0.3 m apart, rows 1.0 and 1.3 m deep)
// whose first ducts hold the cables, and a work folder of its own.
class Optimizer : public MouseEditingWindow {
 protected:
  Optimizer() {
    core::SetProgramFolder(QString::fromStdString(work.Path().string() + "/"));
    form->DuctbankSpeedButton->setChecked(true);
    form->GeneralData[general::InDuctbank] = kFlagYes;
    form->GeneralData[general::NonStandardDuctbank] = kFlagNo;
    form->GeneralData[general::DuctbankId] = QStringLiteral("DB1");
    Write(form->GeneralData, general::DuctInsideDiameter, 0.1);
    Write(form->GeneralData, general::TotRow, 2);
    Write(form->GeneralData, general::TotCol, 3);
    Write(form->GeneralData, general::ModeCalc, 2);
    form->DuctPositions.clear();
    for (const double y : {1.0, 1.3})
      for (const double x : {0.0, 0.3, 0.6}) form->DuctPositions.append(BankDuct(x, y, 0));
    form->SetDuctCount(6);
    form->BuildDuctKeys();
  }
  ~Optimizer() override { core::SetProgramFolder(previous); }

  // Cables of the given types, one circuit each, in ducts 0, 1, 2 ...
  // One circuit per cable unless `circuits` gives each row's.
  void PutCables(const QStringList& ids, const QList<int>& circuits = {}) {
    QList<QVariantList> rows;
    QStringList distinct;
    for (int i = 0; i < ids.size(); ++i) {
      rows.append(OptimizedCable(circuits.value(i, i + 1), ids.at(i), i));
      QVariantList entry = form->DuctPositions.at(i).toList();
      Write(entry, duct::State, duct::Holding);
      form->DuctPositions[i] = entry;
      if (!distinct.contains(ids.at(i))) distinct.append(ids.at(i));
    }
    SetCables(rows);
    form->CableDesigns.clear();
    form->SpecificData.clear();
    form->SpacingData.clear();
    for (const QString& id : distinct) {
      form->CableDesigns.append(QVariant(execution::testing::Design(id)));
      form->SpecificData.append(QVariant(execution::testing::Specific(id)));
      form->SpacingData.append(QVariant(QVariantList(kSpacingStateCount, 1)));
    }
  }
  void EnterOptimizerMode() {
    form->DuctbankOptimizerSpeedButton->setProperty("Tag", 1);
    form->PermuteCablesButton->click();
    ASSERT_TRUE(form->IsPermuteMode());
  }
  void Results(const std::string& lines) {
    work.Write("rovalin.dat", lines);
    form->ReadOptimizerResults(form->CableCount());
  }
  QList<int> DuctsOfCables() const {
    QList<int> ducts;
    for (const int o : execution::CableOffsets(Cables())) ducts.append(Cables().value(o + cable::DuctNo).toInt());
    return ducts;
  }
  QList<int> HeldDucts() const {
    QList<int> held;
    for (int d = 0; d < form->DuctPositions.size(); ++d)
      if (Read(form->DuctPositions.at(d).toList(), duct::State) == duct::Holding) held.append(d);
    return held;
  }
  QVariantList Specific(const QString& id) const { return form->SpecificData.value(form->FindSpecificData(id)).toList(); }
  QStringList Ids() const {
    QStringList ids;
    form->GetCableIds(ids);
    return ids;
  }

  QString previous = core::ProgramFolder();
  velcor::testing::TempFolder work;
};

TEST_F(Optimizer, TheDialogSetsTypeAndCircuitAndAsksForACircuitWhenOneIsNeeded) {
  PutCables({"T1", "T1", "T2"});
  Write(form->GeneralData, general::OptiCalc, 12);
  Write(form->GeneralData, general::OptiCircNo, 3);
  form->Modified = false;
  {
    TDuctbankOptimizerForm dialog(*form, QStringLiteral("&Go"), form);
    dialog.show();
    EXPECT_EQ(dialog.ConfigurationButtons->checkedId(), 2);
    EXPECT_TRUE(dialog.SelectCircuitNumberCB->isVisible());
    EXPECT_EQ(dialog.SelectCircuitNumberCB->currentText(), QStringLiteral("3"));
    // The bounds of a run, what its files hold and the engine time past which a
    // bank is refused, are said before a run.
    const auto* bound = dialog.findChild<QLabel*>(QStringLiteral("RunBoundLabel"));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->text().startsWith(QStringLiteral("A large bank is rated in batches, its files holding at most "
                                                        "256\u00A0MB at a time")));
    EXPECT_TRUE(bound->text().contains(QStringLiteral("more placements than the engine rates in about 4\u00A0minutes is refused")))
        << bound->text().toStdString();
    dialog.OKButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(form->Modified);  // nothing changed
  }
  {
    Write(form->GeneralData, general::OptiCalc, 10);
    TDuctbankOptimizerForm dialog(*form, QStringLiteral("&Go"), form);
    dialog.show();
    EXPECT_FALSE(dialog.SelectCircuitNumberCB->isVisible());
    dialog.ConfigurationButtons->button(3)->click();
    EXPECT_TRUE(dialog.SelectCircuitNumberCB->isVisible());
    dialog.SelectCircuitNumberCB->setCurrentIndex(-1);
    dialog.OKButton->click();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Select a circuit number please!"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.SelectCircuitNumberCB->setCurrentIndex(1);
    dialog.OKButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Read(form->GeneralData, general::OptiCalc), 13);
    EXPECT_EQ(Read(form->GeneralData, general::OptiCircNo), 2);
    EXPECT_TRUE(form->Modified);
  }
}

TEST_F(Optimizer, AmpacityTextsOfResultLines) {
  for (const auto& [line, text] : std::vector<std::pair<QString, QString>>{
           {"1234.56 1,1 1,2", "1234.5"}, {"987.1 2,3", "987.1"}, {"850 1,1", "850 1"}})
    EXPECT_EQ(TExecutionForm::OptimizerAmpacityText(line), text) << line.toStdString();
}

TEST_F(Optimizer, TheFirstPlacementIsShownAndTheHintSaysSo) {
  PutCables({"T1", "T2"});
  EnterOptimizerMode();
  form->DuctbankOptimizerButton->setToolTip(
      QStringLiteral("Find configuration for LOWEST OVERALL ampacity for SPECIFIC circuit #3"));
  Results("1234.56 2,3 1,2\n\n");
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), 1);
  EXPECT_FALSE(std::filesystem::exists(work / "SState.wrn"));
  EXPECT_EQ(form->DuctbankAmpacityCB->itemText(0), QStringLiteral("1234.5 A")) << "the ampacity with its unit";
  EXPECT_FALSE(form->DuctbankAmpacityCB->isHidden());
  EXPECT_FALSE(form->DuctbankPreviousButton->isEnabled());
  EXPECT_FALSE(form->DuctbankNextButton->isEnabled());
  EXPECT_EQ(DuctsOfCables(), (QList<int>{5, 1}));
  EXPECT_EQ(HeldDucts(), (QList<int>{1, 5}));
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(0, cable::XL)), 0.6);
  const QString done = QStringLiteral(
      "Configuration for LOWEST OVERALL ampacity for SPECIFIC circuit #3 done. Click APPLY to save changes.");
  EXPECT_EQ(form->DuctbankOptimizerButton->toolTip(), done);
  form->DuctbankAmpacityCBChange();
  EXPECT_EQ(form->DuctbankOptimizerButton->toolTip(), done);

  // The hint is written on white and the captions straight over the drawing,
  // whatever brush the drawing left behind (blue on black could not be read).
  platform::ui::PaintSurface& canvas = form->DrawingArea->GetCanvas();
  canvas.Brush().color = Qt::black;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  form->DuctbankOptimizerButton->setProperty("Tag", 1);  // as a run sets it
  platform::ui::DrawingRecorder recorder(canvas);
  form->DrawStatusText(false);
  const platform::ui::DrawnOperation* hint = recorder.FindText(done);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->brush.style, platform::ui::BrushStyle::Solid);
  EXPECT_EQ(hint->brush.color, QColor(Qt::white));
  for (const auto& text : recorder.OfKind(platform::ui::DrawKind::TextOut))
    EXPECT_TRUE(text.brush.style == platform::ui::BrushStyle::Clear || text.brush.color == QColor(Qt::white))
        << text.text.toStdString();
  EXPECT_GE(recorder.OfKind(platform::ui::DrawKind::TextOut).size(), 2u) << "the ambient caption and the hint";
  EXPECT_EQ(canvas.Brush().color, QColor(Qt::black)) << "the drawing's brush comes back";
}

TEST_F(Optimizer, ALineThatDoesNotFitTheCablesOrTheBankMovesNothing) {
  PutCables({"T1", "T2"});
  EnterOptimizerMode();
  Results("900.0 1,3\n");  // one position for two cables
  EXPECT_TRUE(form->DuctbankAmpacityCB->isHidden());
  EXPECT_FALSE(form->DuctbankNextButton->isEnabled());
  EXPECT_EQ(DuctsOfCables(), (QList<int>{0, 1}));

  Results("900.0 9,9 1,3\n800.0 2,1 2,2\n");
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("9,9")));
  EXPECT_EQ(DuctsOfCables(), (QList<int>{0, 1}));
  EXPECT_TRUE(form->DuctbankNextButton->isEnabled());
  form->DuctbankNextButton->click();
  EXPECT_EQ(DuctsOfCables(), (QList<int>{3, 4}));
  EXPECT_FALSE(form->DuctbankNextButton->isEnabled());
  EXPECT_TRUE(form->DuctbankPreviousButton->isEnabled());
}

TEST_F(Optimizer, AResultFileWithoutPlacementsOrAnOptimizerErrorShowsNoList) {
  PutCables({"T1", "T2"});
  EnterOptimizerMode();
  Results("\n   \n");
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(form->DuctbankAmpacityCB->isHidden());

  work.Write("Rovalin.err", "Not enough free ducts.\n");
  Results("900.0 1,1 1,2\n");
  ASSERT_EQ(messages.Count(), 2u);
  EXPECT_EQ(messages.Last().text, QStringLiteral("Not enough free ducts."));
  EXPECT_TRUE(form->DuctbankAmpacityCB->isHidden());
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), 0);
}

TEST_F(Optimizer, ApplyKeepsTheBrowsedPlacementAndItsBondingOptions) {
  PutCables({"T1", "T2"});
  EnterOptimizerMode();
  Results("900.0 1,1 1,2, 1, 2\n800.0 2,1 2,2, 2, 1\n700.0 1,3 2,3, 3, 3\n");
  form->DuctbankNextButton->click();
  form->DuctbankNextButton->click();
  EXPECT_EQ(form->DuctbankAmpacityCB->currentIndex(), 2);
  form->ApplyButton->click();
  EXPECT_FALSE(form->IsPermuteMode());
  EXPECT_EQ(DuctsOfCables(), (QList<int>{2, 5}));
  EXPECT_EQ(Read(Specific("T1"), specific::Bonding), 3);
  EXPECT_EQ(Read(Specific("T2"), specific::Bonding), 3);
  EXPECT_EQ(form->SpacingData.value(0).toList().value(0).toInt(), 0);
  EXPECT_TRUE(form->IsModified());
}

TEST_F(Optimizer, FewerBondingNumbersThanTypesLeaveTheOthersAlone) {
  PutCables({"T1", "T2"});
  EnterOptimizerMode();
  Results("900.0 1,1 1,2, 2\n");
  form->ApplyButton->click();
  EXPECT_EQ(Read(Specific("T1"), specific::Bonding), 2);
  EXPECT_EQ(Read(Specific("T2"), specific::Bonding), 1);
}

TEST_F(Optimizer, CircuitsSharingATypeGetTheirOwnIdsAndApplyGivesThemDesigns) {
  PutCables({"T1", "T1", "T1", "T1", "T2"});
  EXPECT_EQ(form->SplitCircuitDesigns("T2"), 0);  // one circuit only
  EXPECT_EQ(form->SplitCircuitDesigns("T1"), 3);
  EXPECT_EQ(Ids(), (QStringList{"T1", "T1_1", "T1_2", "T1_3", "T2"}));
  EXPECT_EQ(form->CableTypeRenames, (QStringList{"(T1),T1_1,T1_2,T1_3,"}));

  QVariantList t1 = Specific("T1");
  Write(t1, specific::LossFactor, 0.42);
  form->SpecificData[form->FindSpecificData("T1")] = t1;
  form->CreateSplitCableTypes();
  EXPECT_TRUE(form->Unequallyloaded->isChecked());
  EXPECT_EQ(Read(form->GeneralData, general::ModeCalc), 2);
  const int design = form->FindCableDesign("T1_2");
  ASSERT_GE(design, 0);
  EXPECT_EQ(Read(form->CableDesigns.at(design).toList(), design::MstrIdCab), QStringLiteral("T1"));
  EXPECT_DOUBLE_EQ(Read(Specific("T1_2"), specific::LossFactor), 0.42);
  EXPECT_EQ(Read(Specific("T1_2"), specific::IdCab), QStringLiteral("T1_2"));
  EXPECT_TRUE(form->CableTypeRenames.isEmpty());
}

// Circuits 1, 2, 3, 1, 2, 3 of one type: each circuit keeps one id for all
// its rows (two new ids, not one per change of circuit down the table).
TEST_F(Optimizer, InterleavedCircuitsGetOneIdEach) {
  PutCables({"T1", "T1", "T1", "T1", "T1", "T1"}, {1, 2, 3, 1, 2, 3});
  EXPECT_EQ(form->SplitCircuitDesigns("T1"), 2);
  QStringList rows;
  const QVariantList table = execution::CableTableOf(form->GeneralData);
  for (const int o : execution::CableOffsets(table)) rows << Read(table, cable::At(o, cable::IdCab));
  EXPECT_EQ(rows, (QStringList{"T1", "T1_1", "T1_2", "T1", "T1_1", "T1_2"}));
  EXPECT_EQ(form->CableTypeRenames, (QStringList{"(T1),T1_1,T1_2,"}));
}

TEST_F(Optimizer, SplitIdsStayWithinTenCharactersAndSkipIdsInUse) {
  PutCables({"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"});
  form->SpecificData.append(QVariant(execution::testing::Specific("ABCDEFGH_1")));
  EXPECT_EQ(form->SplitCircuitDesigns("ABCDEFGHIJ"), 2);
  EXPECT_EQ(Ids(), (QStringList{"ABCDEFGHIJ", "ABCDEFGH_2", "ABCDEFGH_3"}));

  PutCables({"T1", "T1"});
  QVariantList bonded = Specific("T1");
  Write(bonded, specific::Bonding, 3);
  form->SpecificData.first() = bonded;
  EXPECT_EQ(form->SplitCircuitDesigns("T1"), 0);
}

// The engine-run window of the program, over no load library.
class OptimizerRun : public testing::NoEngineSolveNeighbours {
 public:
  execution::TCalculationForm& CalculationForm() override { return calculation; }
  execution::TCalculationForm calculation;
};

TEST_F(Optimizer, RunWritesTheDeckStartsTheOptimizerAndShowsItsFirstPlacement) {
  PutCables({"T1", "T2"});
  Write(form->GeneralData, general::OptiCalc, 10);
  // A stand-in optimiser: the placement it "found", written where it runs.
  work.Write("rovalin.exe", "#!/bin/sh\nprintf '1234.56 2,1 1,3\\n' > rovalin.dat\n");
  std::filesystem::permissions(work / "rovalin.exe", std::filesystem::perms::owner_all);
  work.Write("rovalin.dat", "stale\n");
  work.Write("SState.wrn", "21000\n");  // an earlier solve's code is not this run's
  execution::testing::TestProgramState program;
  execution::testing::WiredDeckNeighbours deck(form, program);
  OptimizerRun run;
  EnterOptimizerMode();
  dialogs::testing::WhenModalShows<TDuctbankOptimizerForm>([](TDuctbankOptimizerForm& dialog) {
    EXPECT_EQ(dialog.OKButton->text(), QStringLiteral("&Go"));
    dialog.ConfigurationButtons->button(2)->click();
    dialog.SelectCircuitNumberCB->setCurrentIndex(1);
    dialog.OKButton->click();
  });
  form->DuctbankOptimizerButton->click();
  EXPECT_EQ(form->DuctKeys, (QStringList{"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"}));
  EXPECT_EQ(Read(form->GeneralData, general::OptiCalc), 12);
  EXPECT_FALSE(form->ApplyButton->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(work / "D2PCOPT.TXT"));
  QElapsedTimer clock;
  clock.start();
  while (!form->ApplyButton->isEnabled() && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(form->ApplyButton->isEnabled());
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), 1);
  EXPECT_FALSE(std::filesystem::exists(work / "SState.wrn"));
  EXPECT_EQ(form->DuctbankAmpacityCB->itemText(0), QStringLiteral("1234.5 A")) << "the ampacity with its unit";
  EXPECT_EQ(DuctsOfCables(), (QList<int>{3, 2}));
  EXPECT_EQ(form->DuctbankOptimizerButton->toolTip(),
            QStringLiteral("Configuration for LOWEST OVERALL ampacity for SPECIFIC circuit #2 done. Click APPLY to "
                           "save changes."));
}

// Placements rated on one bank, then the bank changed (the edit mode left):
// entering the optimiser again offered them and Apply put the cables by their
// duct numbers into the other bank; the allowed ducts kept numbers of the old
// grid. Both are cleared, and the window says so.
TEST_F(Optimizer, PlacementsAndAllowedDuctsOfAnotherBankAreClearedAndSaid) {
  PutCables({"T1", "T2"});
  QVariantList table = Cables();
  table[cable::Positions.index] = QStringLiteral("3,5,");  // the second row's first and last ducts
  form->GeneralData[general::CableTable] = table;
  EnterOptimizerMode();
  Results("900.0 1,1 2,3\n800.0 2,1 2,2\n");
  ASSERT_EQ(form->DuctbankAmpacityCB->count(), 2);
  form->CloseButton->click();
  ASSERT_FALSE(form->IsPermuteMode());
  const QVariantList specific = form->SpecificData;

  // Three rows of three ducts in place of two rows of three.
  Write(form->GeneralData, general::TotRow, 3);
  form->DuctPositions.clear();
  for (const double y : {1.0, 1.3, 1.6})
    for (const double x : {0.0, 0.3, 0.6}) form->DuctPositions.append(BankDuct(x, y, 0));
  form->SetDuctCount(9);
  const QList<int> placed = DuctsOfCables();
  form->DuctbankOptimizerSpeedButton->click();
  ASSERT_TRUE(form->IsPermuteMode());
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text,
            QStringLiteral("The duct bank has changed since the optimizer rated its placements: they are cleared. Run "
                           "the optimizer again for this bank.\n\nThe duct bank's rows and columns have changed since "
                           "the cables' allowed ducts were chosen: they are cleared, and every cable may take any duct "
                           "again."));
  EXPECT_TRUE(form->DuctbankAmpacityCB->isHidden());
  EXPECT_FALSE(form->DuctbankNextButton->isEnabled());
  EXPECT_EQ(Field(0, cable::Positions).toString(), QStringLiteral("All"));
  EXPECT_TRUE(form->Modified);
  form->ApplyButton->click();
  EXPECT_EQ(DuctsOfCables(), placed);
  EXPECT_EQ(form->SpecificData, specific);

  // A bank only moved keeps the lists, its placements go; once said, nothing more.
  form->BuildDuctKeys();  // as a run builds them
  EnterOptimizerMode();
  Results("700.0 3,3 1,2\n");
  form->CloseButton->click();
  for (QVariant& entry : form->DuctPositions) {
    QVariantList values = entry.toList();
    Write(values, duct::Y, Read(values, duct::Y) + 0.5);
    entry = values;
  }
  table = Cables();
  table[cable::Positions.index] = QStringLiteral("7,8,");
  form->GeneralData[general::CableTable] = table;
  form->DuctbankOptimizerSpeedButton->click();
  ASSERT_EQ(messages.Count(), 2u) << messages.Last().text.toStdString();
  EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("The duct bank has changed since the optimizer rated")));
  EXPECT_FALSE(messages.Last().text.contains(QStringLiteral("allowed ducts")));
  EXPECT_EQ(Field(0, cable::Positions).toString(), QStringLiteral("7,8,"));
  form->CloseButton->click();
  form->DuctbankOptimizerSpeedButton->click();
  EXPECT_EQ(messages.Count(), 2u);
}

// What the optimiser itself writes after a good run: its result file in upper
// case and its message log with the success line, which is no error.
TEST_F(Optimizer, AGoodRunsFilesAreReadWhateverTheirLetterCase) {
  PutCables({"T1", "T2"});
  EnterOptimizerMode();
  work.Write("Rovalin.err", "Program completed successfully.\n");
  work.Write("ROVALIN.DAT", "900.0 1,1 1,2\n800.0 2,1 2,2\n");
  form->ReadOptimizerResults(form->CableCount());
  EXPECT_EQ(messages.Count(), 0u) << messages.Last().text.toStdString();
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), 2);

  // A good run that left configurations out lists the rest and says so.
  const QString note = QStringLiteral("3 630 of 3 640 configurations rated and listed; 10 did not converge.");
  work.Write("Rovalin.err", note.toStdString() + "\r\nProgram completed successfully.\r\n");
  form->ReadOptimizerResults(form->CableCount());
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, note);
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), 2);
  work.Write("Rovalin.err", "Program completed successfully.\n");
  messages.Clear();

  // The same log after a run that ended with a failure code is an error.
  form->SetOptimizerExitCode(7);
  form->ReadOptimizerResults(form->CableCount());
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, QStringLiteral("Program completed successfully."));
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), 0);
}

// The ducts, 0 from the top left, of a result line's positions ("row,column").
QList<int> DuctsOfLine(const QString& line, int columns, int cables) {
  QList<int> ducts;
  const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int i = 1; i <= cables && i < parts.size(); ++i) {
    const QStringList rowColumn = parts.at(i).split(QLatin1Char(','), Qt::SkipEmptyParts);
    ducts.append((rowColumn.value(0).toInt() - 1) * columns + rowColumn.value(1).toInt() - 1);
  }
  return ducts;
}

class OwnOptimizer : public Optimizer {
 protected:
  // The program's own optimiser and engine run through the optimiser dialog on
  // the window's cables, loaded unequally as the engineer chooses, until the
  // window has its buttons back.
  void StartOwnOptimizer(const std::filesystem::path& dataFolder) {
    LaunchOwnOptimizer(dataFolder);
    QElapsedTimer clock;
    clock.start();
    while (!form->ApplyButton->isEnabled() && clock.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(form->ApplyButton->isEnabled());
  }

  // The run started as StartOwnOptimizer starts it, not waited for; beside the
  // optimiser the built engine, or the script `engine` in its place.
  void LaunchOwnOptimizer(const std::filesystem::path& dataFolder, const std::string& engine = {}) {
    form->Unequallyloaded->setChecked(true);
    Write(form->GeneralData, general::OptiCalc, 11);
    std::filesystem::copy_file(velcor::testing::ProgramPath("rovalin"), work / "rovalin");
    if (engine.empty()) {
      std::filesystem::copy_file(velcor::testing::ProgramPath("kestw"), work / "kestw");
    } else {
      work.Write("kestw", engine);
      std::filesystem::permissions(work / "kestw", std::filesystem::perms::owner_all);
    }
    program_.frequency = 50;
    program_.dataFolder = QString::fromStdString(dataFolder.string()) + "/";
    deck_.emplace(form, program_);
    run_.emplace();
    EnterOptimizerMode();
    dialogs::testing::WhenModalShows<TDuctbankOptimizerForm>(
        [](TDuctbankOptimizerForm& dialog) { dialog.OKButton->click(); });
    form->DuctbankOptimizerButton->click();
  }

  // As StartOwnOptimizer, for a good run: `lines` are the placements of its result file, best first.
  void RunOwnOptimizer(const std::filesystem::path& dataFolder, QStringList& lines) {
    ASSERT_NO_FATAL_FAILURE(StartOwnOptimizer(dataFolder));
    ASSERT_EQ(messages.Count(), 0u) << messages.Last().text.toStdString();
    for (const QString& line : QString::fromStdString(velcor::testing::ReadFileBytes(work / "ROVALIN.DAT")).split('\n'))
      if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    ASSERT_GT(lines.size(), 1);
  }

  // One circuit of three single-core cables of the shipped library, each at the
  // centre of its duct of the top row, with the given reference mark.
  void PutOneShippedCircuit(execution::testing::ShippedLibrary& library, double referenceMark) {
    PutCables({"MV240AL", "MV240AL", "MV240AL"});
    QList<QVariantList> rows;
    for (int i = 0; i < 3; ++i) {
      QVariantList row =
          CableRow(1, QString(QChar(u'A' + i)), "MV240AL", 0.3 * i, 1.0, 90.0, referenceMark, 1.0, "s", i);
      row[cable::Selected] = 0;
      rows.append(row);
    }
    SetCables(rows);
    form->CableDesigns = {QVariant(library.Design("MV240AL"))};
  }

  // Wired for the rest of the test: Apply still writes through them.
  execution::testing::TestProgramState program_;
  std::optional<execution::testing::WiredDeckNeighbours> deck_;
  std::optional<OptimizerRun> run_;
};

TEST_F(OwnOptimizer, TheProgramsOwnOptimizerAndEngineListThePlacementsAndApplyTakesTheBest) {
  velcor::testing::TempFolder libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  PutOneShippedCircuit(library, 1.0);  // its own reference
  QStringList lines;
  ASSERT_NO_FATAL_FAILURE(RunOwnOptimizer(libraryFolder.Path(), lines));
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), lines.size());
  EXPECT_EQ(form->DuctbankAmpacityCB->currentIndex(), 0);
  const QList<int> best = DuctsOfLine(lines.first(), 3, 3);
  EXPECT_EQ(DuctsOfCables(), best);
  form->ApplyButton->click();
  EXPECT_FALSE(form->IsPermuteMode());
  EXPECT_EQ(DuctsOfCables(), best);
}

// A run of a large bank takes half a minute and more: the window showed only
// greyed buttons. It says that the optimiser runs and for how long, until the
// placements come: the program's own optimiser, its engine waiting for the test
// (the stand-in optimiser had written a result line of its own making).
TEST_F(OwnOptimizer, ARunInProgressSaysSoWithItsTime) {
  velcor::testing::TempFolder libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  PutOneShippedCircuit(library, 1.0);
  // The engine rates every configuration of its batch when the test lets it, at 1234.56 A, each a rating.
  LaunchOwnOptimizer(libraryFolder.Path(),
                     "#!/bin/sh\nwhile [ ! -f GO ]; do sleep 0.05; done\n"
                     "n=$(head -n 1 D2PCOPT.DAT | tr -d '\\r')\n"
                     "i=0; while [ $i -lt $n ]; do printf ' 1234.56,\\r\\n'; i=$((i + 1)); done > AMPRES.TXT\n"
                     "sed 's/.*/    0/' AMPRES.TXT > AMPSTAT.TXT\n");
  const QLabel* progress = form->DuctbankOptimizerProgressLabel;
  EXPECT_FALSE(progress->isHidden());
  EXPECT_EQ(progress->text(), QStringLiteral("Running 0:00"));
  // Counted on: whatever the time the machine takes, it says minutes and seconds.
  QElapsedTimer clock;
  clock.start();
  while (progress->text() == QStringLiteral("Running 0:00") && clock.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Running \\d+:[0-5]\\d$")).match(progress->text()).hasMatch())
      << progress->text().toStdString();
  EXPECT_NE(progress->text(), QStringLiteral("Running 0:00"));
  EXPECT_FALSE(form->ApplyButton->isEnabled()) << messages.Last().text.toStdString();

  work.Write("GO", "");
  while (!form->ApplyButton->isEnabled() && clock.elapsed() < 40000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(form->ApplyButton->isEnabled());
  EXPECT_TRUE(progress->isHidden());
  EXPECT_EQ(messages.Count(), 0u) << messages.Last().text.toStdString();
  // Every configuration the optimiser wrote, in its own words.
  const QStringList lines = QString::fromStdString(velcor::testing::ReadFileBytes(work / "ROVALIN.DAT"))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 1);
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("1234.56, "))) << lines.first().toStdString();
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), lines.size());
  EXPECT_EQ(form->DuctbankAmpacityCB->itemText(0), QStringLiteral("1234.5 A"));
}

// A run whose engine did not converge on one configuration: the program's own
// optimiser lists the others and counts it in its log, which had hidden the
// whole list as a failure; the window shows the list and the count beside it.
TEST_F(OwnOptimizer, ConfigurationsLeftOutAreToldBesideTheList) {
  velcor::testing::TempFolder libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  PutOneShippedCircuit(library, 1.0);
  // Every configuration at 1234.56 A, the first one's iteration at its limit.
  LaunchOwnOptimizer(libraryFolder.Path(),
                     "#!/bin/sh\n"
                     "n=$(head -n 1 D2PCOPT.DAT | tr -d '\\r')\n"
                     "i=0; while [ $i -lt $n ]; do printf ' 1234.56,\\r\\n'; i=$((i + 1)); done > AMPRES.TXT\n"
                     "sed '1s/.*/    2/; 2,$s/.*/    0/' AMPRES.TXT > AMPSTAT.TXT\n");
  QElapsedTimer clock;
  clock.start();
  while (!form->ApplyButton->isEnabled() && clock.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(form->ApplyButton->isEnabled());
  const QStringList lines = QString::fromStdString(velcor::testing::ReadFileBytes(work / "ROVALIN.DAT"))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 0);
  EXPECT_EQ(form->DuctbankAmpacityCB->count(), lines.size());
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Information);
  EXPECT_EQ(messages.Last().text, QStringLiteral("%1 of %2 configurations rated and listed; 1 did not converge.")
                                      .arg(lines.size())
                                      .arg(lines.size() + 1));
}

// Cables with no reference circuit (every mark -1.0): the engine stops on the
// first placement with its code, and the window shows no list but says why, in
// the engine's own words and code, not only the optimiser's. The optimiser's
// log carries them (it gave only the exit status), and the window says them once.
TEST_F(OwnOptimizer, AnEngineThatRatesNothingIsNamedByItsCode) {
  velcor::testing::TempFolder libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  PutOneShippedCircuit(library, -1.0);
  ASSERT_NO_FATAL_FAILURE(StartOwnOptimizer(libraryFolder.Path()));
  const QString stop = platform::ui::StringTable::Text(21001) + QStringLiteral(" (steady-state engine code 21001)");
  EXPECT_EQ(QString::fromStdString(velcor::testing::ReadFileBytes(work / "Rovalin.err")),
            QStringLiteral("FATAL ERROR: The computational engine \"kestw.exe\" returned error code %1\r\n")
                    .arg(21001) +
                stop + QStringLiteral("\r\nError reported by the engine. Program aborted.\r\n"));
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text.count(stop), 1) << messages.Last().text.toStdString();
  EXPECT_TRUE(form->DuctbankAmpacityCB->isHidden());
}

// The bank designer offers up to 45 x 45 ducts: one circuit of three cables in
// 25 x 25 made the optimiser abort on memory after a minute with an empty log,
// and the window said only its exit code. It is refused at once with the count
// and the engine's time.
TEST_F(OwnOptimizer, ABankTooLargeToRateInReasonableTimeIsRefusedWithItsCountAndTime) {
  velcor::testing::TempFolder libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  constexpr int kSide = 25;
  Write(form->GeneralData, general::TotRow, kSide);
  Write(form->GeneralData, general::TotCol, kSide);
  form->DuctPositions.clear();
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column) form->DuctPositions.append(BankDuct(0.3 * column, 1.0 + 0.3 * row, 0));
  form->SetDuctCount(kSide * kSide);
  form->BuildDuctKeys();
  PutOneShippedCircuit(library, 1.0);
  ASSERT_NO_FATAL_FAILURE(StartOwnOptimizer(libraryFolder.Path()));
  ASSERT_EQ(messages.Count(), 1u);
  const QString text = messages.Last().text;
  // Its counts are never broken across lines in the box ("20 / 247 500").
  EXPECT_TRUE(text.startsWith(QStringLiteral("The duct bank gives 40\u00A0495\u00A0000 placements of the cables (at "
                                             "least 20\u00A0247\u00A0500 configurations to rate), which would take "
                                             "the engine about 29 minutes")))
      << text.toStdString();
  EXPECT_TRUE(text.contains("Too many cable configurations to rate. Program aborted.")) << text.toStdString();
  EXPECT_TRUE(form->DuctbankAmpacityCB->isHidden());
}

// The shipped 3 x 3 bank as its library row gives it, one circuit of three
// shipped cables in its top row: the optimiser's best placement, applied,
// keeps out of the centre duct, where every neighbour's heat meets.
TEST_F(OwnOptimizer, OnTheShippedThreeByThreeBankTheBestPlacementAvoidsTheCentreDuct) {
  velcor::testing::TempFolder libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  execution::testing::ProgramTable<tables::TDBXBaseTableDuctbank> banks("DUCTLIB.DBF");
  tables::TDBXBaseTableDuctbank& bank = banks.table;
  for (bank.First(); !bank.Eof() && bank.GetDuctbankId().trimmed() != QLatin1String("3");) bank.MoveBy(1);
  ASSERT_FALSE(bank.Eof());
  QVariantList& g = form->GeneralData;
  g[general::DuctbankId] = QStringLiteral("3");
  Write(g, general::BankWidth, bank.GetWidth());
  Write(g, general::BankHeight, bank.GetHeight());
  Write(g, general::BankX, bank.GetAxb());
  Write(g, general::BankDepth, bank.GetAlb());
  Write(g, general::OffsetX, bank.GetOffsetX());
  Write(g, general::OffsetY, bank.GetOffsetY());
  Write(g, general::OffsetX2, bank.GetOffsetX2());
  Write(g, general::OffsetY2, bank.GetOffsetY2());
  Write(g, general::DistX, bank.GetDistX());
  Write(g, general::DistY, bank.GetDistY());
  Write(g, general::TotRow, bank.GetTotRow());
  Write(g, general::TotCol, bank.GetTotCol());
  Write(g, general::DuctInsideDiameter, bank.GetDupiindi());
  Write(g, general::DuctOutsideDiameter, bank.GetDupiotdi());
  Write(g, general::DuctbankCode, 7);  // PVC ducts in concrete
  Write(g, general::Rhd, 6.0);
  const double left = bank.GetAxb() - bank.GetWidth() / 2 + bank.GetOffsetX();
  const double top = bank.GetAlb() - bank.GetHeight() / 2 + bank.GetOffsetY();
  form->DuctPositions.clear();
  for (int row = 0; row < bank.GetTotRow(); ++row)
    for (int column = 0; column < bank.GetTotCol(); ++column)
      form->DuctPositions.append(BankDuct(left + column * bank.GetDistX(), top + row * bank.GetDistY(), 0));
  form->SetDuctCount(9);
  form->BuildDuctKeys();
  PutCables({"MV20CU240", "MV20CU240", "MV20CU240"});
  QList<QVariantList> rows;
  for (int i = 0; i < 3; ++i) {
    QVariantList row = CableRow(1, QString(QChar(u'A' + i)), "MV20CU240", left + i * bank.GetDistX(), top, 90.0, 1.0,
                                1.0, "s", i);
    row[cable::Selected] = 0;
    rows.append(row);
  }
  SetCables(rows);
  form->CableDesigns = {QVariant(library.Design("MV20CU240"))};
  QStringList lines;
  ASSERT_NO_FATAL_FAILURE(RunOwnOptimizer(libraryFolder.Path(), lines));
  // "499.97, 1,1, 1,3, 1,2, 2": the ampacity, then the ducts (row,column).
  const auto ampacity = [](const QString& line) { return line.section(QLatin1Char(','), 0, 0).toDouble(); };
  bool centreTried = false;
  for (const QString& line : lines) {
    EXPECT_LE(ampacity(line), ampacity(lines.first())) << line.toStdString();
    if (DuctsOfLine(line, 3, 3).contains(4)) centreTried = true;
  }
  EXPECT_TRUE(centreTried) << "the centre duct is among the placements tried";
  const QList<int> best = DuctsOfLine(lines.first(), 3, 3);
  EXPECT_FALSE(best.contains(4)) << lines.first().toStdString();
  // One circuit alone in the bank carries more than nine cables sharing it, less than 2 x 469 A.
  EXPECT_GT(ampacity(lines.first()), 300.0);
  EXPECT_LT(ampacity(lines.first()), 2 * 469.0);
  form->ApplyButton->click();
  EXPECT_EQ(DuctsOfCables(), best);
}

class Constraints : public Optimizer {
 protected:
  // The window opened in optimiser mode over cables whose field 18 is given.
  TOptimizeCablesPositionsForm& Open(const QStringList& constraints) {
    QStringList ids;
    for (int i = 0; i < constraints.size(); ++i) ids.append(QStringLiteral("T%1").arg(i + 1));
    PutCables(ids);
    QVariantList table = Cables();
    for (int i = 0; i < constraints.size(); ++i) table[i * kCableFieldCount + cable::Positions] = constraints.at(i);
    form->GeneralData[general::CableTable] = table;
    EnterOptimizerMode();
    form->DuctbankOptimizeCablesPositionButton->click();
    auto* dialog = form->findChild<TOptimizeCablesPositionsForm*>();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  QString Constraint(int row) const { return Field(row, cable::Positions).toString(); }
  QList<QRadioButton*> Checked(const TOptimizeCablesPositionsForm& d) const {
    QList<QRadioButton*> checked;
    for (QRadioButton* rb : {d.FixedPositionRB, d.PreferredPositionsRB, d.AllPositionsRB})
      if (rb->isChecked()) checked.append(rb);
    return checked;
  }
};

TEST_F(Constraints, ListLinesShowTheConstraintAndTheReferenceMark) {
  QVariantList table;
  for (const auto& [circuit, positions, reference] : std::vector<std::tuple<int, QString, double>>{
           {1, "All", 1.0}, {2, "3,", -1.0}, {12, "3,5,", 1.0}, {3, "Allowed", -1.0}}) {
    QVariantList row = OptimizedCable(circuit, "T1", 0);
    row[cable::Positions] = positions;
    row[cable::RefFrac] = reference;
    table += row;
  }
  const auto line = [&](int row, bool unequal) {
    return TOptimizeCablesPositionsForm::CableLine(table, row * kCableFieldCount, unequal);
  };
  EXPECT_EQ(line(0, true), QStringLiteral("T1         1r  A   All"));
  EXPECT_EQ(line(0, false), QStringLiteral("T1         1   A   All"));
  EXPECT_EQ(line(1, true), QStringLiteral("T1         2   A   Fixed"));
  EXPECT_EQ(line(2, true), QStringLiteral("T1         12r A   Allowed"));
  EXPECT_EQ(line(3, true), QStringLiteral("T1         3   A   Allowed"));
}

TEST_F(Constraints, FixedPositionDropsTheDuctsAndApplyWaitsForAPickedDuct) {
  TOptimizeCablesPositionsForm& dialog = Open({"1,2,", "All"});
  ASSERT_TRUE(form->OptimizerConfiguring);
  EXPECT_FALSE(form->DuctbankOptimizeCablesPositionButton->isEnabled());
  EXPECT_EQ(Checked(dialog), (QList<QRadioButton*>{dialog.PreferredPositionsRB}));
  dialog.FixedPositionRB->click();
  EXPECT_EQ(Constraint(0), QStringLiteral("Fixed"));
  EXPECT_TRUE(dialog.RowText(0).endsWith(QStringLiteral("Fixed")));
  dialog.ApplyButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1383});
  EXPECT_TRUE(dialog.isVisible());

  QPointer<TOptimizeCablesPositionsForm> open(&dialog);
  form->MoveCableToDuct(0, 4);  // the duct picked on the drawing
  EXPECT_EQ(Constraint(0), QStringLiteral("4,"));
  dialog.ApplyButton->click();
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull() || !open->isVisible());
  EXPECT_FALSE(form->OptimizerConfiguring);
  EXPECT_EQ(Constraint(0), QStringLiteral("4,"));
  EXPECT_TRUE(form->DuctbankOptimizeCablesPositionButton->isEnabled());
  EXPECT_TRUE(form->ApplyButton->isEnabled());
}

TEST_F(Constraints, RemovingTheOnlyAllowedDuctLeavesAllowedAndApplyRefuses) {
  TOptimizeCablesPositionsForm& dialog = Open({"All"});
  dialog.PreferredPositionsRB->click();
  form->MoveCableToDuct(0, 3);
  EXPECT_EQ(Constraint(0), QStringLiteral("3,"));
  form->RemoveDuctFromAllowedLists(3);
  EXPECT_EQ(Constraint(0), QStringLiteral("Allowed"));
  dialog.ApplyButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1384});
  EXPECT_EQ(messages.Last().text.count(QStringLiteral("'T1'")), 1);
}

TEST_F(Constraints, TwoSelectedLinesTakeOneChoiceAndCloseRestoresEveryConstraint) {
  TOptimizeCablesPositionsForm& dialog = Open({"2,", "All", "1,4,"});
  dialog.ListBox->item(2)->setSelected(true);
  EXPECT_TRUE(Checked(dialog).isEmpty());
  dialog.AllPositionsRB->click();
  EXPECT_EQ(Constraint(0), QStringLiteral("All"));
  EXPECT_EQ(Constraint(2), QStringLiteral("All"));
  dialog.ListBox->clearSelection();
  dialog.ListBox->item(1)->setSelected(true);
  dialog.FixedPositionRB->click();
  EXPECT_EQ(Constraint(1), QStringLiteral("Fixed"));
  dialog.CloseButton->click();
  QApplication::processEvents();
  EXPECT_EQ(Constraint(0), QStringLiteral("2,"));
  EXPECT_EQ(Constraint(1), QStringLiteral("All"));
  EXPECT_EQ(Constraint(2), QStringLiteral("1,4,"));
  EXPECT_FALSE(form->OptimizerConfiguring);
}

}  // namespace
}  // namespace velcor::execwindow
