// Storing an execution: the rows each backend gets, the save sequence's log,
// numbering, files and its one transaction, Save As and the peak-rating series.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/sql/access_command.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/editions.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/engine_study_tables.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/shared_folder_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using execution::testing::EngineStudyTables;
using execution::testing::Specific;
using testing::TestNeighbours;

// A library design as a study copy holds it: no master cable.
QVariantList StudyDesign(const QString& id) {
  QVariantList design = execution::testing::Design(id);
  // Tests that need a design tied to a library master set this field themselves, as
  // LibraryIsUpdatedOnlyWithTheRightToWriteIt does with "M1".
  design[design::MstrIdCab] = QString();
  return design;
}

// The rows are joined flat, not nested, so field f of the cable at zero-based place n is at n *
// kCableFieldCount + f. A closing row of empty values with circuit 0 follows the last cable: two
// cables give three rows of kCableFieldCount values.
QVariantList SavedCables(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  QVariantList end(kCableFieldCount);
  end[0] = 0;
  return table + end;
}

// Defaults to a cable of circuit 1 and design X1 at x = 0, with an ampacity temperature of 90 and
// a reference fraction of -1. The tests read these two values back after a reopen and after a
// peak-rating run, so changing them here breaks those checks.
QVariantList SavedRow(int circuit, const char* id = "X1", double x = 0.0, const char* positions = "All") {
  QVariantList row = CableRow(circuit, "ABC", id, x, 1.0, 90.0, -1.0, 1.0, "3");
  row[cable::Positions] = positions;
  row[cable::FeederId] = "";
  return row;
}

// The tables of one engine and a window's neighbours over them.
class ExecutionStore : public EngineStudyTables {
 protected:
  // The form must save through the same engine and location the tests look rows up with, otherwise
  // a check would read other tables than the ones written.
  explicit ExecutionStore(int kind) : EngineStudyTables(kind) {
    neighbours.UseEngine(*engine, location);
    neighbours.dataFolder = FolderText();
  }

  // A new execution 1 of study "S1", directly buried, with the given cables of designs X1 and X2.
  std::unique_ptr<TExecutionForm> NewExecution(const QList<QVariantList>& rows) {
    // The form is opened first and filled afterwards, so the values set here are the ones the save
    // sees. CableDesigns and SpecificData run in parallel: X1 is entry 0 and X2 entry 1 in both,
    // and tests index SpecificData[1] on that basis. Both designs are present even when the given
    // rows use one of them. The window title is what ends up as EXECUTITLE.
    auto form = testing::OpenNewExecution();
    form->setWindowTitle("Base case");
    form->DirectlyBuriedSpeedButton->setChecked(true);
    form->GeneralData[general::CableTable] = SavedCables(rows);
    form->CableDesigns = {StudyDesign("X1"), StudyDesign("X2")};
    form->SpecificData = {Specific("X1"), Specific("X2")};
    return form;
  }

  // Returns the live study table after moving its cursor, not a copy of the row. A later StudyRow
  // or locate call changes what an earlier reference shows, so read the columns first. EXPECT is
  // used because ASSERT cannot return from a non-void function; if the row is missing, the test
  // goes on with whatever row is current.
  const tables::TDBBaseTable& StudyRow(int number) {
    EXPECT_TRUE(location.LocateStudyExecution("S1", number)) << number;
    return *engine->Study;
  }
  bool IsAccess() const { return Kind() == tables::AccessKind; }

  TestNeighbours neighbours;
  core::testing::FakeRecordNeighbours records;
  // Gathers the messages the form raises and hands out answers queued beforehand, so a test must
  // call Answer before the step that asks.
  platform::ui::MessageAnswerer messages;
};

// Each test on this fixture runs once per backend. Where the two stores differ, the test branches
// on IsAccess() instead of being written twice.
class SavedExecution : public ::testing::TestWithParam<int>, public ExecutionStore {
 protected:
  SavedExecution() : ExecutionStore(GetParam()) {}
};

// For cases tied to the SQL backend, such as provoking a failure with a trigger.
class SavedAccessExecution : public ::testing::Test, public ExecutionStore {
 protected:
  SavedAccessExecution() : ExecutionStore(tables::AccessKind) {}
};

// Fixed to xBase because the series is checked through the numbered per-cable columns of Calctype,
// such as AMPTEMP4 for the fourth cable.
class PeakRating : public ::testing::Test, public ExecutionStore {
 protected:
  PeakRating() : ExecutionStore(tables::XBaseKind) {}
};

// Follows one save from end to end: the form's state is written, the log and the tree are told,
// the rows are read raw, and a second form loads them again. The raw reads pin the stored format,
// which a round trip through the form alone would not show.
TEST_P(SavedExecution, SaveWritesTheRowsTheLoaderReadsBackAndLogsIt) {
  auto form = NewExecution({SavedRow(1, "X1", 0.0), SavedRow(2, "X2", 0.5, "1,2")});
  form->GeneralData[general::DuctYPos] = 1;
  form->GeneralData[general::BankDepth] = 1.2;
  form->GeneralData[general::BankHeight] = 0.4;
  form->GeneralData[general::NonStandardDuctbank] = "Y";
  // The entry is changed in a copy and put back whole, as SpecificData holds each list inside a
  // QVariant.
  QVariantList specific = Specific("X2");
  specific[specific::LossFactor] = 0.25;
  specific[specific::InstSpec] = 2;
  specific[specific::DuctConstruction] = 2;
  form->SpecificData[1] = specific;
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  EXPECT_EQ(form->CalculationLogTexts(),
            (QStringList{"Execution 'Study one'", "Execution 'Base case'",
                         "    --> Execution data has been successfully saved !!!", ""}));
  // The save clears both flags, yet the tree below is told "new 1": it hears what the execution
  // was before the save, not after.
  EXPECT_FALSE(form->Modified);
  EXPECT_FALSE(form->IsNew);
  EXPECT_EQ(neighbours.tree.calls, QStringList{"saved Base case new 1 copy 0 creation 0 tree 1"});

  const tables::TDBBaseTable& study = StudyRow(1);
  EXPECT_DOUBLE_EQ(study.GetColumnValue("ALB").toDouble(), 1.0);
  // Text columns are trimmed before comparing, since a fixed-width character field can come back
  // padded with blanks.
  EXPECT_EQ(study.GetColumnValue("DUCTNAME").toString().trimmed(), "NO_STD_QUOM");
  EXPECT_EQ(study.GetColumnValue("INSTTYPE").toInt(), 3);
  EXPECT_EQ(study.GetColumnValue("EXECUTITLE").toString().trimmed(), "Base case");
  EXPECT_EQ(study.GetColumnValue("STUDYTITLE").toString().trimmed(), "Study one");

  ASSERT_TRUE(location.LocateStudyCable("S1", 1, "X1"));
  EXPECT_EQ(engine->StudCab->GetColumnValue("LOSFACT").toInt(), 1);
  ASSERT_TRUE(location.LocateStudyCable("S1", 1, "X2"));
  // X2's loss factor of 0.25 is stored as the integer -1, not cut down to 0, while X1 gets 1.
  EXPECT_EQ(engine->StudCab->GetColumnValue("LOSFACT").toInt(), -1);
  // Directly buried: no duct construction, whatever the design's entry holds.
  EXPECT_EQ(engine->StudCab->GetColumnValue("DUCTBANK").toInt(), 0);
  // No transient option was chosen here, so the save must not leave a transient row behind.
  EXPECT_FALSE(location.LocateTransient("S1", 1));

  // A fresh form holds nothing from the one that saved, so what it shows can only have come from
  // the tables.
  TExecutionForm reopened(nullptr, testing::StoredExecution(1));
  reopened.OpenExecution();
  ASSERT_EQ(reopened.CableCount(), 2);
  const QVariantList cables = execution::CableTableOf(reopened.GeneralData);
  EXPECT_EQ(cables[cable::IdCab].toString().trimmed(), "X1");
  // The second cable starts kCableFieldCount values into the flat table.
  EXPECT_EQ(cables[kCableFieldCount + cable::IdCab].toString().trimmed(), "X2");
  EXPECT_DOUBLE_EQ(cables[kCableFieldCount + cable::XL].toDouble(), 0.5);
  EXPECT_DOUBLE_EQ(cables[cable::AmpTemp].toDouble(), 90.0);
  EXPECT_DOUBLE_EQ(reopened.GeneralData[general::BankDepth].toDouble(), 1.2);
  EXPECT_EQ(reopened.FindCableDesign("X2"), 1);
  if (!IsAccess()) {
    // The constrained cable keeps its positions after the layout letter; "All" is the letter alone.
    ASSERT_TRUE(location.LocateCalcType("S1", 1));
    EXPECT_EQ(engine->Calctype->GetColumnValue("LAYOUT1").toString().trimmed(), "3");
    EXPECT_EQ(engine->Calctype->GetColumnValue("LAYOUT2").toString().trimmed(), "3|1,2");
    EXPECT_EQ(cables[kCableFieldCount + cable::Positions].toString(), "1,2");
  }
}

TEST_P(SavedExecution, TheStoredFrequencyIsTheOneTheEngineSolvesAt) {
  // No settings: the engine's own 60 Hz.
  ASSERT_TRUE(NewExecution({SavedRow(1, "X1", 0.0)})->SaveExecutionWithOptions());
  EXPECT_DOUBLE_EQ(StudyRow(1).GetColumnValue("FREQ").toDouble(), 60.0);
  // Settings of 50 Hz: the execution says 50, as the status bar and the deck do.
  StoreSettingsFrequency(50);
  // Built after the 50 Hz setting is stored. It is execution 1 again, so the row that just read 60
  // must now read 50.
  auto form = NewExecution({SavedRow(1, "X1", 0.0)});
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  EXPECT_DOUBLE_EQ(StudyRow(1).GetColumnValue("FREQ").toDouble(), 50.0);
}

// Covers two ways of not saving: the click in view mode, and an answer of no to the save question.
// One log check and one table check at the end cover both.
TEST_P(SavedExecution, ViewModeAndCancelWriteAndLogNothing) {
  auto form = NewExecution({SavedRow(1)});
  form->ViewMode = true;
  form->SaveExecutionClick();
  form->ViewMode = false;
  neighbours.saveAnswer = false;
  // A value other than 0 shows that cancelling leaves the option alone, whereas a save carried out
  // with option 1 sets it back to 0.
  SaveOption = 2;
  EXPECT_FALSE(form->SaveExecutionWithOptions());
  EXPECT_EQ(SaveOption, 2);
  // Put back by hand, because the cancelled save has just been shown not to do so.
  SaveOption = 0;
  EXPECT_TRUE(form->CalculationLog.isEmpty());
  EXPECT_FALSE(location.LocateStudyExecution("S1", 1));
}

TEST_P(SavedExecution, RemovedDesignLosesItsRowsAndSavedModesKeepTheirRange) {
  auto form = NewExecution({SavedRow(1, "X1"), SavedRow(2, "X2")});
  QVariantList spaced = form->SpecificData[1].toList();
  // The flag and the spacing list together give X2 a row in the spacing table, so that its removal
  // can be seen later.
  spaced[specific::SecSpac] = -1;
  spaced[specific::Spacings] = QVariantList{10.0, 0.3};
  form->SpecificData[1] = spaced;
  // The range is written in temperature mode, so the mode has to be set before the first save for
  // 80 to 95 to reach the row.
  form->GeneralData[general::ModeCalc] = kTemperatureMode;
  form->SetPeakRatingRange({80.0, 95.0, 5.0, false, QString(), 0});
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  ASSERT_TRUE(location.LocateSpacing("S1", 1, "X2"));
  EXPECT_DOUBLE_EQ(StudyRow(1).GetColumnValue("ENDVAL").toDouble(), 95.0);

  // Another mode leaves the stored range as it was.
  form->GeneralData[general::ModeCalc] = 1;
  form->SetPeakRatingRange({70.0, 75.0, 1.0, false, QString(), 0});
  // X2 leaves the cable table but stays in CableDesigns and SpecificData. Its stored rows must go
  // all the same: the cables in use decide what is kept, not the list of designs.
  form->GeneralData[general::CableTable] = SavedCables({SavedRow(1, "X1")});
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  EXPECT_DOUBLE_EQ(StudyRow(1).GetColumnValue("STARTVAL").toDouble(), 80.0);
  EXPECT_TRUE(location.LocateStudyCable("S1", 1, "X1"));
  EXPECT_FALSE(location.LocateStudyCable("S1", 1, "X2"));
  EXPECT_FALSE(location.LocateSpacing("S1", 1, "X2"));
  // Packed: the folder is not shared.
  if (!IsAccess()) {
    // Deleting an xBase record merely marks it, and the record count can still include it. A count
    // of 1 therefore shows the table was packed as well.
    EXPECT_EQ(engine->StudCab->RecCount(), 1);
  }
}

TEST_P(SavedExecution, TransientOptionTwoClearsTheOtherOptionsColumnsOnAccessOnly) {
  auto form = NewExecution({SavedRow(1), SavedRow(2, "X1", 0.5)});
  // Option 3 is saved first to fill its columns, then option 2 goes over the same row. On xBase
  // the 90 and 4.5 of option 3 stay in the row, on Access they become 0, and TRANSELCT reads 2 on
  // both.
  form->GeneralData[general::TransientOption] = 3;
  QVariantList three = form->GeneralData[general::TransientOptionData(3)].toList();
  three[transient::option3::Temp] = 90;
  three[transient::option3::Srch1] = 4.5;
  form->GeneralData[general::TransientOptionData(3)] = three;
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  form->GeneralData[general::TransientOption] = 2;
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  ASSERT_TRUE(location.LocateTransient("S1", 1));
  const tables::TDBBaseTable& row = *engine->Transien;
  EXPECT_EQ(row.GetColumnValue("TRANSELCT").toInt(), 2);
  EXPECT_EQ(row.GetColumnValue("TEMP").toInt(), IsAccess() ? 0 : 90);
  EXPECT_DOUBLE_EQ(row.GetColumnValue("SRCH1").toDouble(), IsAccess() ? 0.0 : 4.5);
  EXPECT_EQ(row.GetColumnValue("TOG2").toInt(), 1);
  EXPECT_EQ(row.GetColumnValue("IDLOAD3").toString().trimmed(), "");
}

TEST_P(SavedExecution, PendingQaResultBecomesTheSavedOne) {
  QFile marker(FolderText() + "/compare.ok");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  // The name is made of study, execution number and program version; a pending result ends in .tmp
  // and a saved one in .out.
  const QString base = FolderText() + "/sS1_e1_" + QString::number(core::GetVersionNumber());
  QFile pending(base + ".tmp");
  ASSERT_TRUE(pending.open(QIODevice::WriteOnly));
  // The content is checked under the new name, so a save that merely created an empty .out would
  // fail.
  pending.write("run");
  pending.close();
  auto form = NewExecution({SavedRow(1)});
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  EXPECT_FALSE(QFile::exists(base + ".tmp"));
  QFile saved(base + ".out");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "run");
}

// The execution is stored as number 1 first, so that Save As has a former one to leave in place.
TEST_P(SavedExecution, SaveAsStoresANewExecutionAndLeavesTheFormerOne) {
  auto form = NewExecution({SavedRow(1)});
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  QFile marker(FolderText() + "/compare.ok");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString version = QString::number(core::GetVersionNumber());
  QFile pending(FolderText() + "/sS1_e1_" + version + ".tmp");
  ASSERT_TRUE(pending.open(QIODevice::WriteOnly));
  pending.close();
  neighbours.newExecutionTitle = "Variant";
  neighbours.newStudyTitle = "Study renamed";
  form->ResultSpeedButton->setEnabled(false);  // no results shown
  form->SaveAsExecutionClick();
  // The first entry came from the plain save above and is skipped. The tree is told "copy 1"
  // although IsCopy is false once Save As has finished.
  EXPECT_EQ(neighbours.tree.calls.mid(1),
            (QStringList{"save as Study renamed", "saved Variant new 0 copy 1 creation 0 tree 1"}));
  EXPECT_EQ(form->ExecutionNumber, 2);
  EXPECT_FALSE(form->IsCopy);
  EXPECT_EQ(form->toolTip(), "Study renamed");
  // The pending file was made under number 1, but its result now belongs to the new execution: it
  // turns up as e2 and the e1 file is gone.
  EXPECT_TRUE(QFile::exists(FolderText() + "/sS1_e2_" + version + ".out"));
  EXPECT_FALSE(QFile::exists(FolderText() + "/sS1_e1_" + version + ".tmp"));
  EXPECT_EQ(StudyRow(2).GetColumnValue("EXECUTITLE").toString().trimmed(), "Variant");
  // The study's stored rows all take the new title.
  EXPECT_EQ(StudyRow(1).GetColumnValue("EXECUTITLE").toString().trimmed(), "Base case");
  // Save As renames the study in the rows of its other executions too, while their own titles
  // stay: row 1 keeps "Base case".
  EXPECT_EQ(StudyRow(1).GetColumnValue("STUDYTITLE").toString().trimmed(), "Study renamed");
}

// A second new execution of the study is stored beside the first, never over it.
TEST_P(SavedExecution, ASecondNewExecutionLeavesTheFirstStored) {
  auto first = NewExecution({SavedRow(1)});
  ASSERT_TRUE(first->SaveExecution(false, false, false, false));
  // Number 3 leaves 2 unused, so the test also shows that a gap in the numbers is accepted and not
  // filled. StoredExecution describes an existing execution, hence IsNew is set by hand.
  TExecutionFormArguments arguments = testing::StoredExecution(3);
  arguments.IsNew = true;
  TExecutionForm third(nullptr, arguments);
  third.OpenExecution();
  third.setWindowTitle("Third");
  third.DirectlyBuriedSpeedButton->setChecked(true);
  third.GeneralData[general::CableTable] = SavedCables({SavedRow(1, "X2")});
  // The explicit QVariant keeps the design as one nested element. Braces around a bare
  // QVariantList could copy its values in as separate entries.
  third.CableDesigns = {QVariant(StudyDesign("X2"))};
  third.SpecificData = {QVariant(Specific("X2"))};
  ASSERT_TRUE(third.SaveExecution(false, false, false, false));
  EXPECT_EQ(StudyRow(1).GetColumnValue("EXECUTITLE").toString().trimmed(), "Base case");
  EXPECT_EQ(StudyRow(3).GetColumnValue("EXECUTITLE").toString().trimmed(), "Third");
  ASSERT_TRUE(location.LocateStudyCable("S1", 1, "X1"));
  ASSERT_TRUE(location.LocateStudyCable("S1", 3, "X2"));
}

// Writes the form's data under another key without the rest of the save sequence: study, cable and
// calculation rows appear, but nothing is logged.
TEST_P(SavedExecution, CopyToStudyWritesUnderTheGivenStudyAndNumber) {
  auto form = NewExecution({SavedRow(1)});
  form->CopyToStudy("S9", 4);
  EXPECT_TRUE(location.LocateStudyExecution("S9", 4));
  EXPECT_TRUE(location.LocateStudyCable("S9", 4, "X1"));
  EXPECT_TRUE(location.LocateCalcType("S9", 4));
  EXPECT_TRUE(form->CalculationLog.isEmpty());
}

TEST_P(SavedExecution, LibraryIsUpdatedOnlyWithTheRightToWriteIt) {
  auto form = NewExecution({SavedRow(1)});
  QVariantList design = StudyDesign("X1");
  design[design::MstrIdCab] = "M1";
  design[design::CabTitle] = "Master copy";
  form->CableDesigns[0] = design;
  // Lacking the right to write the library does not fail the save: the execution is stored,
  // message 1325 is raised and the library gets no row.
  neighbours.cablesAccess = 0;
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  EXPECT_EQ(messages.Last().number, 1325);
  // The key is padded with blanks to ten characters for the lookup.
  EXPECT_FALSE(location.LocateCable("X1        "));
  neighbours.cablesAccess = 1;
  // Brings back the edited state that the successful save cleared.
  form->Modified = true;
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  ASSERT_TRUE(location.LocateCable("X1        "));
  EXPECT_EQ(engine->Cables->GetColumnValue("CABTITLE").toString().trimmed(), "Master copy");
}

TEST_P(SavedExecution, UpdateFromTheLibraryReopensTheWindowWithTheLibrarysDesign) {
  QVariantList library = StudyDesign("X1");
  library[design::CabTitle] = "From the library";
  // The usual order for a new record: append it, fill its columns, then post. Until Post succeeds
  // the form could not find the design.
  engine->Cables->Append();
  core::CopyVariantToCable(*engine->Cables, library);
  ASSERT_TRUE(engine->Cables->Post());
  auto form = NewExecution({SavedRow(1)});
  // Not in temperature mode: the range is not stored, and the re-open must not lose it.
  form->SetPeakRatingRange({70.0, 80.0, 2.0, false, "T", 0});
  form->SB_Kest->setEnabled(true);  // results of the former design
  neighbours.companions.shown.append(CompanionWindow::InstallationData);
  // Option 1 takes the library's design in place of the execution's own. The title "From the
  // library" exists in the library row alone, so finding it in the form proves where the design
  // came from.
  neighbours.saveOption = 1;
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  EXPECT_EQ(SaveOption, 0);
  // value() gives an empty variant for an index out of range, so a design that is not found fails
  // the comparison below instead of stopping the run.
  const QVariantList design = form->CableDesigns.value(form->FindCableDesign("X1")).toList();
  EXPECT_EQ(design.value(design::CabTitle).toString().trimmed(), "From the library");
  EXPECT_FALSE(form->SB_Kest->isEnabled());
  EXPECT_TRUE(neighbours.companions.calls.contains(
      QStringLiteral("RefreshInstallationData %1").arg(static_cast<int>(InstallationDataRefresh::CableList))));
  EXPECT_DOUBLE_EQ(form->PeakRatingRange().value(range::Start).toDouble(), 70.0);
  EXPECT_DOUBLE_EQ(form->PeakRatingRange().value(range::Step).toDouble(), 2.0);
}

TEST_P(SavedExecution, ADesignSavedToTheLibraryReopensAnXBaseLibrary) {
  auto form = NewExecution({SavedRow(1)});
  // Option 2 goes the other way: the execution's design is written to the library, even though its
  // master id is blank.
  neighbours.saveOption = 2;
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  ASSERT_TRUE(location.LocateCable("X1        "));
  EXPECT_EQ(neighbours.cableLibraryReopened, IsAccess() ? 0 : 1);
}

TEST_P(SavedExecution, StudyTablesAreReopenedForOtherUsersChangesAndAfterMarkingOurs) {
  // At each reopen: whether our row was written yet, and whether the study table was marked changed.
  QStringList seen;
  // Runs in the middle of the save, which is the one moment when the order of writing, marking and
  // reopening can be observed. The lookup inside moves the study table's cursor, so the save must
  // not count on its position across a reopen.
  neighbours.onReopen = [&] {
    // Null for a table that is not xBase, hence the test before Tag is read.
    const tables::ApolloTable* xbase = engine->Study->GetXBaseTable();
    seen.append(QStringLiteral("row %1 marked %2")
                    .arg(location.LocateStudyExecution("S1", 1))
                    .arg(xbase && xbase->Tag == tables::ApolloTable::kModifiedTag));
  };
  auto form = NewExecution({SavedRow(1, "X1"), SavedRow(2, "X2", 0.5)});
  neighbours.studyChangedByOthers = true;
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  // Only an xBase table carries the mark.
  EXPECT_EQ(seen, (QStringList{"row 0 marked 0", IsAccess() ? "row 1 marked 0" : "row 1 marked 1"}));
  // Written whole through the reopened tables.
  EXPECT_EQ(StudyRow(1).GetColumnValue("EXECUTITLE").toString().trimmed(), "Base case");
  EXPECT_TRUE(location.LocateStudyCable("S1", 1, "X2"));
  TExecutionForm reopened(nullptr, testing::StoredExecution(1));
  reopened.OpenExecution();
  EXPECT_EQ(reopened.CableCount(), 2);

  // Within Save All, with nobody else's change: Save All reopens once after its last window.
  seen.clear();
  form->Modified = true;
  // The second argument is the one that places the save within Save All.
  ASSERT_TRUE(form->SaveExecution(false, true, false, false));
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(neighbours.studyTablesReopened, 2);
}

TEST_P(SavedExecution, FirstSaveOfACopyInASharedFolderTakesTheCountersNumberAndLocksIt) {
  // Declared before the form so that it is destroyed after it: the form still holds its lock in
  // this folder when the test ends.
  testing::SharedFolder shared(GetParam());
  neighbours.shared = true;
  neighbours.dataFolder = shared.folders.DataFolderText();
  // Another user's save already took number 4 of the study.
  QFile counter(shared.folders.DataFolderText() + "STUDY_LASTEXECNO.S1");
  ASSERT_TRUE(counter.open(QIODevice::WriteOnly));
  counter.write("4");
  counter.close();
  auto form = NewExecution({SavedRow(1)});
  // Turns the new execution into a copy that has not been stored yet and has been offered number
  // 2.
  form->IsNew = false;
  form->IsCopy = true;
  form->NewExecutionNumber = 2;
  form->setWindowTitle("Exec. 2 - Base case");
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  // The counter holds 4, the last number taken, so this save takes 4 + 1 = 5 and drops the 2 it
  // was offered.
  EXPECT_EQ(form->ExecutionNumber, 5);
  EXPECT_TRUE(location.LocateStudyExecution("S1", 5));
  EXPECT_FALSE(location.LocateStudyExecution("S1", 2));
  // The window showed 2: its caption and the user learn the number taken.
  EXPECT_EQ(form->windowTitle(), "Exec. 5 - Base case (locked by ME)");
  EXPECT_EQ(form->Tag, 5);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Execution number 2 was taken by another user meanwhile: this execution has been "
                                  "saved as execution number 5.");
  // The lock is held for the number actually taken, and IsCopy is cleared, so a later save is no
  // longer a first one.
  EXPECT_TRUE(form->LockFile.HoldsLock());
  EXPECT_FALSE(form->IsCopy);
}

// Runs the whole suite for both backends and puts XBase or Access at the end of each test name.
INSTANTIATE_TEST_SUITE_P(Backends, SavedExecution, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? "XBase" : "Access";
                         });

TEST_F(SavedAccessExecution, FailureInTheStudyCableWriteLeavesTheStoredExecution) {
  auto form = NewExecution({SavedRow(1, "X1")});
  form->GeneralData[general::Ambient] = 20.0;
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));

  platform::sql::AccessCommand trigger(data.ADOVelcorConnection);
  // Makes the database refuse the next insert into STUDCAB, which makes the save fail part of the
  // way through.
  trigger.SetText("create trigger refuse before insert on STUDCAB begin select raise(abort, 'refused'); end");
  trigger.Execute();
  form->Modified = true;
  form->GeneralData[general::Ambient] = 30.0;
  // Adding X2 makes sure that an insert into STUDCAB is attempted, even if X1's row were just
  // updated.
  form->GeneralData[general::CableTable] = SavedCables({SavedRow(1, "X1"), SavedRow(2, "X2", 0.5)});
  EXPECT_ANY_THROW(form->SaveExecution(false, false, false, false));
  // The edits are still unsaved, so the flag has to stay set for the user to be able to try again.
  EXPECT_TRUE(form->Modified);
  ASSERT_TRUE(location.LocateStudyExecution("S1", 1));
  // The ambient of 30 must not survive the failed save: the study row belongs to the same
  // transaction as the cable rows and goes back to 20.
  EXPECT_DOUBLE_EQ(engine->Study->GetColumnValue("AMBIENT").toDouble(), 20.0);
  ASSERT_TRUE(engine->CablesInstallation->SelectExecution("S1", 1));
  // SelectExecution stands on the first row, so reaching the end after one step means there is
  // exactly one.
  engine->CablesInstallation->MoveBy(1);
  EXPECT_TRUE(engine->CablesInstallation->Eof());  // still the one cable row
  EXPECT_FALSE(location.LocateStudyCable("S1", 1, "X2"));
}

// The index is the cable's place in the form's table, not a count of rows written. Of the circuits
// 1, 0 and 2 the middle one is skipped, so the stored indexes are 1 and 3.
TEST_F(SavedAccessExecution, SkippedCircuitZeroLeavesAGapInTheCableIndexes) {
  auto form = NewExecution({SavedRow(1), SavedRow(0), SavedRow(2, "X1", 0.5)});
  form->WriteCablesInstallationRows();
  auto& rows = *engine->CablesInstallation;
  ASSERT_TRUE(rows.SelectExecution("S1", 1));
  QList<int> indexes;
  for (; !rows.Eof(); rows.MoveBy(1)) indexes.append(rows.GetColumnValue("CABINDEX").toInt());
  EXPECT_EQ(indexes, (QList<int>{1, 3}));
}

TEST(PeakRatingRange, TemperaturesOfARange) {
  // The end temperature is included: 90 to 100 by 5 gives three values. A step of 0 between two
  // different ends gives just those two.
  struct {
    float start, end, step;
    QList<float> temperatures;
  } cases[] = {
      {90.0f, 100.0f, 5.0f, {90.0f, 95.0f, 100.0f}},
      {90.0f, 100.0f, 0.0f, {90.0f, 100.0f}},
      // Ranges that would never end make the start only.
      {90.0f, 90.0f, 0.0f, {90.0f}},
      {90.0f, 100.0f, -5.0f, {90.0f}},
      {90.0f, 100.0f, 1e-30f, {90.0f}},  // a step too small to move the temperature
  };
  for (const auto& c : cases) {
    // Floats are compared exactly here, which works because 90, 95 and 100 and the steps between
    // them have exact float values. Near 90, neighbouring floats are about 0.0000076 apart, so
    // adding 1e-30 gives 90 again.
    EXPECT_EQ(TExecutionForm::PeakRatingTemperatures(c.start, c.end, c.step), c.temperatures)
        << c.start << " " << c.end << " " << c.step;
  }
}

TEST_F(PeakRating, OneExecutionPerCircuitAndTemperature) {
  // Circuit 1: three single-core cables; circuit 2: one three-core cable.
  const auto single = [](const char* phase, double x) { return CableRow(1, phase, "X1", x, 1.0, 90.0, -1.0, 1.0, "s"); };
  // The order of the rows fixes the column numbers checked below: cables 1 to 3 are circuit 1 and
  // cable 4 is circuit 2.
  auto form = NewExecution({single("A", 0.0), single("B", 0.1), single("C", 0.2), SavedRow(2, "X2", 0.6)});
  // Stores the window's own execution as number 1, so the series starts at 2.
  form->CopyToStudy("S1", 1);
  form->GeneralData[general::ModeCalc] = kTemperatureMode;
  // The fourth value is the create flag. The title pattern is filled in for each execution:
  // circuit 1, design X1 and 90 degrees give "C1 X1 90.0".
  form->SetPeakRatingRange({90.0, 100.0, 5.0, true, "C$ckt$ $cabid$ $temp$", 6});
  messages.Answer(platform::ui::IdYes);
  form->CreatePeakRatingExecutions();

  const QStringList titles{"C1 X1 90.0", "C1 X1 95.0", "C1 X1 100.0", "C2 X2 90.0", "C2 X2 95.0", "C2 X2 100.0"};
  // Circuits form the outer order and temperatures the inner one: 2 to 4 are circuit 1 and 5 to 7
  // circuit 2. For n = 6, (6 - 2) % 3 is 1, so the temperature is 95 and the title is titles[4],
  // "C2 X2 95.0".
  for (int n = 2; n <= 7; ++n) {
    ASSERT_TRUE(location.LocateStudyExecution("S1", n)) << n;
    EXPECT_EQ(engine->Study->GetColumnValue("EXECUTITLE").toString().trimmed(), titles[n - 2]);
    ASSERT_TRUE(location.LocateCalcType("S1", n));
    const tables::TDBBaseTable& calc = *engine->Calctype;
    const bool firstCircuit = n <= 4;
    const double temperature = 90.0 + 5.0 * ((n - 2) % 3);
    // The circuit being rated gets a reference fraction of 1 on its cables and the other circuit
    // gets 9. With three cables in circuit 1, columns 1 and 3 must agree.
    EXPECT_DOUBLE_EQ(calc.GetColumnValue("REFFRAC1").toDouble(), firstCircuit ? 1.0 : 9.0) << n;
    EXPECT_DOUBLE_EQ(calc.GetColumnValue("REFFRAC3").toDouble(), firstCircuit ? 1.0 : 9.0) << n;
    EXPECT_DOUBLE_EQ(calc.GetColumnValue("REFFRAC4").toDouble(), firstCircuit ? 9.0 : 1.0) << n;
    if (firstCircuit) {
      EXPECT_DOUBLE_EQ(calc.GetColumnValue("AMPTEMP1").toDouble(), temperature) << n;
      EXPECT_DOUBLE_EQ(calc.GetColumnValue("AMPTEMP3").toDouble(), temperature) << n;
    } else {
      EXPECT_DOUBLE_EQ(calc.GetColumnValue("AMPTEMP4").toDouble(), temperature) << n;
    }
  }
  EXPECT_FALSE(location.LocateStudyExecution("S1", 8));
  // Tag mode first; each new execution's node is made in creation mode.
  ASSERT_EQ(neighbours.tree.calls.size(), 7);
  EXPECT_EQ(neighbours.tree.calls.front(), "tag mode");
  EXPECT_EQ(neighbours.tree.calls.at(1), "saved C1 X1 90.0 new 0 copy 1 creation 1 tree 1");
  // The message is the last but one entry, as a further line closes the log.
  EXPECT_EQ(form->CalculationLogTexts().at(form->CalculationLog.size() - 2), "6 executions has been created successfuly!");
  // The window is back on its own execution, in temperature mode, with the create flag off.
  EXPECT_EQ(form->ExecutionNumber, 1);
  EXPECT_EQ(form->windowTitle(), "Base case");
  EXPECT_EQ(form->GeneralData[general::ModeCalc].toInt(), kTemperatureMode);
  EXPECT_FALSE(form->PeakRatingRange().value(3).toBool());
  // The fractions of 1 and 9 were set for the series; the window's own cables must have their -1
  // back, or a later save would store the values of the last execution made.
  EXPECT_DOUBLE_EQ(execution::CableTableOf(form->GeneralData)[cable::RefFrac].toDouble(), -1.0);
}

}  // namespace
}  // namespace velcor::execwindow
