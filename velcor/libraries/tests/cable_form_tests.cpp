// The cable design window over a real cable library: listing, loading,
// saving, rights and locks.
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include "velcor/libraries/new_cable_form.h"
#include "velcor/libraries/tests/cable_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

using CableList = CableFormTest;

TEST_P(CableList, ListsEveryKindWithItsGlyphAndFiltersByView) {
  AddStandardCables();
  OpenForEdit("(SC) Single core");
  ASSERT_EQ(form->CablesCB->count(), 5);
  QMap<QString, int> kinds;
  for (int i = 0; i < form->CablesCB->count(); ++i) kinds[form->CablesCB->itemText(i)] = form->CablesCB->itemData(i).toInt();
  const QMap<QString, int> expected{{"(SC) Single core", 9}, {"(PT) Pipe triangular", 14}, {"(PC) Pipe cradled", 13},
                                    {"(SE) Sector", 10},      {"(TC) Three core", 8}};
  EXPECT_EQ(kinds, expected);

  const auto listed = [this] {
    QStringList ids;
    for (int i = 0; i < form->CabIndexCB->count(); ++i) ids << form->CabIndexCB->itemText(i);
    ids.sort();
    return ids;
  };
  form->ViewAllPipeType->trigger();
  EXPECT_EQ(listed(), (QStringList{"PC", "PT"}));
  form->ViewAllThreePhases->trigger();
  EXPECT_EQ(listed(), (QStringList{"SE", "TC"}));
  form->ViewAllOnePhases->trigger();
  EXPECT_EQ(listed(), (QStringList{"SC"}));
}

TEST_P(CableList, AFilterThatIsNoPlainConditionListsNothingAndSaysSo) {
  AddStandardCables();
  navigator.filterCondition = QStringLiteral("IDCAB = 'SC' OR '1'='1'");
  OpenForEdit(QString());
  EXPECT_EQ(form->CablesCB->count(), 0);
  ASSERT_GE(messages.Count(), 1u);
  EXPECT_TRUE(messages.Messages().front().text.contains("cannot be used"));
  EXPECT_EQ(LibraryRows().size(), 5);

  // A plain condition with a quote inside its text is data.
  form.reset();
  form = std::make_unique<TCableForm>();
  navigator.filterCondition = QStringLiteral("NUMBCON = 3 .AND. INSTALL = 1");
  OpenForEdit(QString());
  EXPECT_EQ(form->CablesCB->count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, CableList, ::testing::Values(tables::XBaseKind, tables::AccessKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing

namespace velcor::libraries::testing {
namespace {

using CableSave = CableFormTest;

TEST_P(CableSave, ANewTitleRewritesOnlyThatRowWithTheWriter) {
  AddStandardCables();
  LogOnShared();
  OpenForEdit("(SE) Sector");
  ASSERT_EQ(form->CabIndexCB->currentText(), "SE");
  EXPECT_EQ(form->windowTitle(), "Cable design data (cable locked by U1)");
  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Sector, renamed"));
  form->FormPaint();
  ASSERT_TRUE(form->SaveCableSpeedButton->isEnabled());
  form->SaveCableSpeedButton->click();
  EXPECT_FALSE(form->SaveCableSpeedButton->isEnabled());
  EXPECT_EQ(LibraryRows(), (IsXBase() ? QStringList{"SC|Single core", "PT|Pipe triangular", "PC|Pipe cradled",
                                                    "SE|Sector, renamed", "TC|Three core"}
                                      : QStringList{"PC|Pipe cradled", "PT|Pipe triangular", "SC|Single core",
                                                    "SE|Sector, renamed", "TC|Three core"}));
  ASSERT_TRUE(LocateCable(core::LeftJustify("SE", 10)));
  EXPECT_EQ(cables->GetLockedBy().trimmed(), "U1");
  EXPECT_FALSE(cables->GetLockTStamp().trimmed().isEmpty());
}

TEST_P(CableSave, ARowDeletedByAnotherUserIsNotWrittenAnywhere) {
  AddStandardCables();
  OpenForEdit("(TC) Three core");
  DeleteCable("TC");
  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Changed"));
  form->FormPaint();
  ASSERT_TRUE(form->SaveCableSpeedButton->isEnabled());
  EXPECT_FALSE(LocateCable(core::LeftJustify("TC", 10)));
  form->SaveCableSpeedButton->click();
  EXPECT_TRUE(messages.Last().text.contains("not found in the database"));
  EXPECT_EQ(Read(form->Painter.CableRecord, design::CabTitle), "Changed");
  for (const QString& row : LibraryRows()) EXPECT_FALSE(row.contains("Changed")) << row.toStdString();
}

TEST_P(CableSave, ViewRightsAndMissingRightsUnderALogonMakeTheWindowViewOnly) {
  AddStandardCables();
  struct Case {
    bool loggedOn;
    QMap<QString, int> rights;
    const char* caption;
  };
  const Case cases[] = {
      {true, {{"CABLES", 0}}, "Cable design data (view mode)"},
      {true, {{"STUDYHED", 1}}, "Cable design data (view mode)"},
      {false, {}, "Cable design data"},
  };
  for (const Case& c : cases) {
    logon.loggedOn = c.loggedOn;
    logon.rights = c.rights;
    form->SetAccessMode(false, QString());
    EXPECT_EQ(form->windowTitle(), c.caption);
    EXPECT_EQ(form->IsViewOnly(), QString(c.caption).contains("view"));
  }
}

TEST_P(CableSave, ResynchronizingAfterAnotherUserDeletedTheCableLoadsTheFirstOne) {
  AddStandardCables();
  OpenForEdit("(TC) Three core");
  DeleteCable("TC");
  changedByOthers = true;
  core::SharedDatabaseMode = true;
  form->ResynchronizeClick();
  EXPECT_EQ(messages.Last().text,
            "Cable \"(TC) Three core\" not found in the database.\n\nIt has been deleted by another user!");
  EXPECT_EQ(form->CablesCB->count(), 4);
  EXPECT_EQ(form->CablesCB->currentIndex(), 0);
  EXPECT_EQ(Read(form->CableRecord, design::IdCab).trimmed(), form->CabIndexCB->itemText(0));
}

TEST_P(CableSave, SaveAsStoresACopyWithItsOwnIdAndLoadsIt) {
  AddStandardCables();
  OpenForEdit("(SC) Single core");
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TNewCableForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->IDCableEdit->setText("SC2");
    dialog->CableTitleEdit->setText("Single core copy");
    dialog->CableTitleEdit->textEdited("Single core copy");
    dialog->OkButton->click();
  });
  form->SaveAs1Click();
  EXPECT_EQ(LibraryRows().filter(QRegularExpression("^SC")).size(), 2);
  EXPECT_EQ(LibraryRows().filter("SC2|Single core copy").size(), 1);
  EXPECT_EQ(form->CablesCB->currentText(), "(SC2) Single core copy");
  EXPECT_EQ(Read(form->CableRecord, design::IdCab).trimmed(), "SC2");
  EXPECT_TRUE(form->IsEditCableMode());
}

INSTANTIATE_TEST_SUITE_P(Backends, CableSave, ::testing::Values(tables::XBaseKind, tables::AccessKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing

#include "velcor/core/data/tests/forked_process.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

using SharedCables = CableFormTest;

TEST_P(SharedCables, ALockHeldByAnotherProgramMakesTheWindowViewOnlyUntilItEnds) {
  AddStandardCables();
  LogOnShared();
  ASSERT_TRUE(LocateCable(core::LeftJustify("SC", 10)));
  const int recordNumber = cables->RecNo();
  const QString key = core::LeftJustify("SC", 10);
  core::testing::ForkedProcess other([&] {
    static core::RecordLockHandle kept;  // held until the program is killed
    QString holder;
    return core::LockRecord(kept, "CABLES", key, holder, recordNumber) ? std::string("locked") : "refused";
  });
  ASSERT_EQ(other.Answer(), "locked");

  OpenForEdit("(SC) Single core");
  EXPECT_EQ(form->windowTitle(), "Cable design data (view mode) (cable locked by U1)");
  EXPECT_EQ(form->CablesCB->itemData(form->CablesCB->findText("(SC) Single core"), kLockHolderRole).toString(), "U1");
  EXPECT_FALSE(form->CablesCB->itemData(form->CablesCB->findText("(TC) Three core"), kLockHolderRole).isValid());
  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Mine"));
  form->FormPaint();
  EXPECT_FALSE(form->SaveCableSpeedButton->isEnabled());
  form->FileMenuOpening();
  EXPECT_FALSE(form->Save1->isEnabled());
  EXPECT_FALSE(form->SaveAs1->isEnabled());

  // The other program ends: the next load takes the lock, closing frees it.
  other.Kill();
  form->ResynchronizeClick();
  EXPECT_EQ(form->windowTitle(), "Cable design data (cable locked by U1)");
  EXPECT_TRUE(form->CableLock.HoldsLock());
  form->reject();
  QString holder;
  EXPECT_FALSE(core::FindRecordLockOwner("CABLES", key, recordNumber, holder));
  EXPECT_EQ(form->windowTitle(), "Cable design data");
}

TEST_P(SharedCables, InExecutionModeSaveWritesTheExecutionAndNeverTheLibrary) {
  AddStandardCables();
  execwindow::testing::TestNeighbours executionNeighbours;
  auto execution = execwindow::testing::OpenNewExecution();
  ASSERT_TRUE(LocateCable(core::LeftJustify("TC", 10)));
  QVariantList design = core::NewCableRecord();
  core::CopyCableToVariant(*cables, design);
  execution->CableDesigns = {QVariant(design)};
  QVariantList entry(kSpecificDataSize);
  entry[specific::IdCab] = QStringLiteral("TC");
  execution->SpecificData = {QVariant(entry)};
  const QStringList library = LibraryRows();

  form->SetExecutionMode(execution.get(), -1);
  form->CablesCB->addItem("(TC) Three core");
  form->CabIndexCB->addItem("0");
  form->CablesRecnoCB->addItem("0");
  form->SetEditCableMode();
  form->show();
  ASSERT_EQ(Read(form->CableRecord, design::IdCab).trimmed(), "TC");
  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Changed here"));
  form->FormPaint();
  form->SaveCableSpeedButton->click();
  EXPECT_EQ(Read(execution->CableDesigns[0].toList(), design::CabTitle), "Changed here");
  EXPECT_TRUE(execution->IsModified());
  EXPECT_FALSE(form->WasChangedForExecution());
  EXPECT_EQ(LibraryRows(), library);
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedCables, ::testing::Values(tables::XBaseKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing

#include <QTimer>

#include "velcor/libraries/program_cable_form.h"

namespace velcor::libraries::testing {
namespace {

using ExecutionCommand = CableFormTest;

TEST_P(ExecutionCommand, TheExecutionWindowsCommandShowsItsCableTypes) {
  AddStandardCables();
  execwindow::testing::TestNeighbours executionNeighbours;
  auto execution = execwindow::testing::OpenNewExecution();
  for (const char* id : {"SC", "TC"}) {
    ASSERT_TRUE(LocateCable(core::LeftJustify(id, 10)));
    QVariantList design = core::NewCableRecord();
    core::CopyCableToVariant(*cables, design);
    execution->CableDesigns.append(QVariant(design));
    QVariantList entry(kSpecificDataSize);
    entry[specific::IdCab] = QString::fromLatin1(id);
    execution->SpecificData.append(QVariant(entry));
  }
  ProgramCableDesignWindow designWindow;
  execwindow::CableDesignWindowService().Wire(&designWindow);
  CableForm = form.get();
  QStringList shown;
  QString caption;
  QTimer::singleShot(0, [&] {
    for (int i = 0; i < form->CablesCB->count(); ++i) shown << form->CablesCB->itemText(i);
    caption = form->windowTitle();
    form->reject();
  });
  // The menu command checks the execution first; an execution without cables
  // goes to the installation data window, so the window is opened past the check.
  execution->EditCableDesignData(QString(), -1);
  execwindow::CableDesignWindowService().Wire(nullptr);
  EXPECT_EQ(shown, (QStringList{"(SC) Single core", "(TC) Three core"}));
  EXPECT_EQ(caption, QString("Cable Design data: %1 cable(s) type").arg(execution->CableDesigns.size()));
  EXPECT_FALSE(execution->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Backends, ExecutionCommand, ::testing::Values(tables::XBaseKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
