// Modify Selected over the seeded server database: what each mode writes in
// the study, calculation, installation and study-cable rows, the dialog that
// asks for it, and a section the server refuses left as it was.
#include <gtest/gtest.h>

#include <QtCore/QMap>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/message_service.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/units.h"
#include "velcor/network/section_modifications.h"
#include "velcor/network/section_records.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/modify_selected_form.h"

namespace velcor::network {
namespace {

using Row = QMap<QString, QString>;

// Readable failures: "COLUMN=value" pairs.
std::string Show(const Row& row) {
  // QMap walks its keys in ascending order, so two rows with the same columns and values give the
  // same text. The tests rely on this when they compare whole rows through Show.
  QStringList pairs;
  for (auto it = row.begin(); it != row.end(); ++it) pairs << it.key() + u'=' + it.value();
  return pairs.join(u' ').toStdString();
}
// Rows come out in the order of their map keys, but the keys themselves are not printed. A row is
// recognised by its own IDCAB or CABINDEX column in the text.
std::string Show(const QMap<QString, Row>& rows) {
  std::string text;
  for (const Row& row : rows) text += Show(row) + "\n";
  return text;
}

// Sec A (N01 1) and Sec B (N01 2), each with a primary cable of 13800 V and
// a secondary one of exactly 1000 V; import defaults of case 0.
const QStringList kSectionRows = {
    "DELETE FROM STUDYHED", "DELETE FROM CALCTYPE", "DELETE FROM CABLES_INST", "DELETE FROM STUDCAB",
    "DELETE FROM CABLES", "DELETE FROM STUDYHED_DEFAULT", "DELETE FROM SPECDATA_DEFAULT",
    "DROP TRIGGER IF EXISTS REFUSE_SEC_B ON STUDCAB",
    "INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT, RHOS, ALB, AXB, RHOB, DUCTBANK, USE_PRIMLOAD, PRIMLOAD,"
    " SECLOAD, OPTICALC) VALUES (0, 1, 20, 0.9, 0.9, 0, 0.9, 3, 0, 1, 0.74, 10)",
    "INSERT INTO SPECDATA_DEFAULT (CASEID, INSTTYPE, PRIM_BONDING, SEC_BONDING, PRIM_SPAC, SEC_SPAC, PRIM_ALOS,"
    " SEC_LOSFACT, SEC_ALOS) VALUES (0, 1, 1, 1, 2, 2, 0.3, -1, 0.605)",
    "INSERT INTO CABLES (IDCAB, VOLTAGE, NUMBCON) VALUES ('PRI', 13800, 1), ('SEC', 1000, 1)",
    "INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, AMBIENT, RHOS, ALB, DUCTBANK, USERID, ALTERED_ON) VALUES"
    " ('N01', 1, 'Sec A', 25, 1.2, 1.1, 7, 'before', 'then'), ('N01', 2, 'Sec B', 21, 0.9, 1.3, 9, 'before', 'then')",
    "INSERT INTO CALCTYPE (IDSTUDY, EXECUNO, STATUSFLAG, PRIMLOAD, SECLOAD) VALUES ('N01', 1, 'C', 0.8, 0.6),"
    " ('N01', 2, 'C', 0.7, 0.5)",
    "INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB, LOADFAC) VALUES ('N01', 1, 1, 'PRI', 0.5),"
    " ('N01', 1, 2, 'SEC', 0.5), ('N01', 1, 3, 'PRI', 0.5), ('N01', 2, 1, 'PRI', 0.4), ('N01', 2, 2, 'SEC', 0.4)",
    "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, LOSFACT, ALOS, BONDING, TRANSPO) VALUES"
    " ('N01', 1, 'PRI', 1, 0.3, 3, 1), ('N01', 1, 'SEC', 1, 0.3, 3, 1), ('N01', 2, 'PRI', 1, 0.3, 3, 1),"
    " ('N01', 2, 'SEC', 1, 0.3, 3, 1)",
};

// Holds two tagged sections, the import defaults of case 0 and a list of reset titles. Tests
// either call Apply, which goes straight to TSectionModifier, or build the dialog from Services()
// and pass the two lists to ApplyToTaggedSections. Both ways end in the same four tables, which
// Snapshot reads back.
class ModifySelected : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    // Without an engine there is nothing to load the defaults from, and the lines below would
    // dereference a null pointer.
    if (!engine) return;
    // The rows must be in place before LoadStudyDefaults reads the two default tables, otherwise
    // the defaults would come from whatever was stored before.
    RunAsOwner(kSectionRows);
    core::SetMetricUnits(true);
    core::LoadStudyDefaults(*engine->StudyHedDefault, *engine->SpecDataDefault, 0, 1, defaults);
    // Both sections are listed and tagged, so ApplyToTaggedSections works on both, in the order 1,
    // 2. The titles come back in the reset list and in the message about a refused section.
    for (int n : {1, 2}) {
      sections.Add(new TParvoSectionInfo(QStringLiteral("N01"), n, 100 + n, n == 1 ? "Sec A" : "Sec B"));
      tags.Add(std::make_unique<TParvoSectionTag>(QStringLiteral("N01"), n))->SetTagged(true);
    }
  }
  // The unit setting belongs to no fixture object and would outlive the test. One test switches to
  // feet, so metric is put back here for whatever runs next.
  void TearDown() override {
    core::SetMetricUnits(true);
    NetworkServer::TearDown();
  }

  // Every row of a table for one section, keyed "IDCAB" or "" then column.
  static QMap<QString, Row> Rows(const QString& table, int execuNo) {
    platform::sql::RowSet rows = OwnerRows(
        QStringLiteral("SELECT * FROM %1 WHERE IDSTUDY = 'N01' AND EXECUNO = %2").arg(table).arg(execuNo));
    QMap<QString, Row> result;
    for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
      Row row;
      // A database null becomes the text NULL, which keeps it apart from an empty string and from
      // 0. Several tests depend on that difference, such as the ambient that a restore sets to
      // null.
      for (int field = 0; field < rows.FieldCount(); ++field)
        row[rows.FieldName(field).toUpper()] = rows.Value(field).isNull() ? QStringLiteral("NULL") : rows.AsString(field);
      // The key joins whichever of the two columns the table has. STUDCAB gives "PRI" and "SEC",
      // CABLES_INST gives "PRI1", "SEC2" and "PRI3", and the study and calculation rows both fall
      // under the empty key, so first() fetches them.
      const QString key = row.value(QStringLiteral("IDCAB")) + row.value(QStringLiteral("CABINDEX"));
      result[key] = row;
    }
    return result;
  }
  struct Section {
    QMap<QString, Row> study, calctype, installation, cables;
  };
  // Takes the four tables of one section as they stand in the database at that moment. A test
  // takes one before and one after the change and compares the parts that should have stayed
  // equal.
  static Section Snapshot(int execuNo) {
    return {Rows("STUDYHED", execuNo), Rows("CALCTYPE", execuNo), Rows("CABLES_INST", execuNo),
            Rows("STUDCAB", execuNo)};
  }
  // The columns whose value changed.
  static QStringList Changed(const Row& before, const Row& after) {
    // Walks the columns of the earlier row, so the names come out in alphabetical order and the
    // expected lists must be written that way. A column absent from the later row reads as an
    // empty string and counts as changed unless it was empty before.
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it)
      if (after.value(it.key()) != it.value()) changed << it.key();
    return changed;
  }

  // Bypasses the dialog: the caller fills the modifications itself, and one modifier is built for
  // one section. The user id given here is what the tests expect to find in USERID afterwards.
  bool Apply(const TSectionModifications& changes, int execuNo) {
    TSectionModifier modifier(*engine, changes, defaults, QStringLiteral("tester"), core::FootToMeterFactor());
    return modifier.ApplyToSection(QStringLiteral("N01"), execuNo, execuNo == 1 ? "Sec A" : "Sec B");
  }

  // The callbacks hold a pointer to the fixture, so a dialog made from them must be gone before
  // the fixture is. The tests keep their dialogs as locals for that reason.
  TModifySelectedServices Services() {
    TModifySelectedServices services;
    services.LoadDefaults = [this](int caseId, QVariantList& loaded) {
      core::LoadStudyDefaults(*engine->StudyHedDefault, *engine->SpecDataDefault, caseId, 1, loaded);
    };
    services.Engine = [this] { return engine.get(); };
    services.CurrentUserId = [] { return QStringLiteral("tester"); };
    // Records the title instead of resetting a status, so the reset list shows which sections the
    // dialog reported as changed, and in what order.
    services.ResetSectionStatus = [this](TParvoSectionInfo& section) { reset << section.GetTitle(); };
    return services;
  }

  QVariantList defaults;
  TParvoSectionInfoList sections{true};
  TParvoSectionTagList tags;
  QStringList reset;
};

// Section 1 stores 25 and the import default is 20. Restoring writes neither of them but a null,
// and the other three tables keep their rows.
TEST_F(ModifySelected, RestoringTheAmbientWritesItsNullAndTheChangeMarksOnly) {
  const Section before = Snapshot(1);
  TSectionModifications changes;
  changes.RestoreMode = true;
  changes.Checked[kAmbientItem] = true;
  ASSERT_TRUE(Apply(changes, 1));
  const Section after = Snapshot(1);
  const Row study = after.study.first();
  EXPECT_EQ(study.value("AMBIENT"), "NULL");
  EXPECT_EQ(study.value("USERID"), "tester");
  // An exact list rather than a check of single columns: a restore that touched RHOS or DUCTBANK
  // as well would show up here.
  EXPECT_EQ(Changed(before.study.first(), study), QStringList({"ALTERED_ON", "AMBIENT", "USERID"}));
  EXPECT_EQ(Show(after.calctype), Show(before.calctype));
  EXPECT_EQ(Show(after.installation), Show(before.installation));
  EXPECT_EQ(Show(after.cables), Show(before.cables));
}

TEST_F(ModifySelected, TheSecondaryLossFactorGoesToTheSecondaryCablesOnlyFlaggedByTheStandardConstant) {
  struct Case {
    double alos;
    const char* losfact;
  };
  for (const Case& c : {Case{0.3, "1"}, Case{0.31, "-1"}}) {
    // The first round has already changed the SEC row and the change marks, so the rows are seeded
    // again. Otherwise the second round would find "tester" in USERID beforehand and the list of
    // changed columns would differ.
    RunAsOwner(kSectionRows);
    const Section before = Snapshot(1);
    TSectionModifications changes;
    changes.Checked[kSecondaryLossItem] = true;
    changes.SecondaryAlos = c.alos;
    ASSERT_TRUE(Apply(changes, 1));
    const Section after = Snapshot(1);
    // The 1000 V cable is secondary; the primary one keeps its row.
    EXPECT_EQ(after.cables.value("SEC").value("LOSFACT"), c.losfact) << c.alos;
    EXPECT_DOUBLE_EQ(after.cables.value("SEC").value("ALOS").toDouble(), c.alos);
    EXPECT_EQ(Show(after.cables.value("PRI")), Show(before.cables.value("PRI")));
    // The loss factor lives in STUDCAB, yet the study row must move too, in its two change marks
    // and nowhere else.
    EXPECT_EQ(Changed(before.study.first(), after.study.first()), QStringList({"ALTERED_ON", "USERID"}));
    EXPECT_EQ(Show(after.calctype), Show(before.calctype));
  }
}

TEST_F(ModifySelected, ThePrimaryLoadFactorFromTheTableWithTheSecondaryUnchangedOnlySetsTheStudyFlag) {
  // The defaults take the primary load factor from the table already: a
  // stored 1 shows the flag is written.
  RunAsOwner({"UPDATE STUDYHED SET USE_PRIMLOAD = 1"});
  // Taken after the flag was set to 1, so the comparison starts from the state the change is
  // applied to.
  const Section before = Snapshot(1);
  TSectionModifications changes;
  changes.Checked[kPrimaryLoadItem] = true;
  changes.PrimaryLoadFromTable = true;
  ASSERT_TRUE(Apply(changes, 1));
  const Section after = Snapshot(1);
  const QString flag = after.study.first().value("USE_PRIMLOAD");
  // A 0 and a null are both accepted; what matters is that the stored 1 is gone.
  EXPECT_TRUE(flag == "0" || flag == "NULL") << flag.toStdString();
  // The secondary item is not ticked, so PRIMLOAD, SECLOAD and the LOADFAC of the single cables
  // all have to stay as they were.
  EXPECT_EQ(Show(after.calctype), Show(before.calctype));
  EXPECT_EQ(Show(after.installation), Show(before.installation));
}

// Every restore moves USERID and ALTERED_ON, which an open window's save
// compares: also those that write no other study-row column.
TEST_F(ModifySelected, EveryRestoreMovesTheStudyRowsChangeMark) {
  for (const ModifyItem item : {kSecondaryLoadItem, kPrimaryLossItem, kSecondaryLossItem, kPrimaryBondingItem,
                                kSecondaryBondingItem, kAmbientItem}) {
    // Sets USERID back to 'before' and ALTERED_ON to 'then'. Without this, the marks left by the
    // previous item would satisfy the first check even if the current item wrote nothing.
    RunAsOwner(kSectionRows);
    const Row before = Snapshot(1).study.first();
    TSectionModifications changes;
    changes.RestoreMode = true;
    changes.Checked[item] = true;
    ASSERT_TRUE(Apply(changes, 1)) << item;
    const Row after = Snapshot(1).study.first();
    EXPECT_EQ(after.value("USERID"), "tester") << item;
    // The new mark is not a fixed value, so the test asks only that it differs from the seeded
    // 'then'.
    EXPECT_NE(after.value("ALTERED_ON"), before.value("ALTERED_ON")) << item;
  }
}

// The secondary load factor typed, then its box cleared: Apply checks and
// writes the ticked entries only, so the untouched SECLOAD stays as stored.
TEST_F(ModifySelected, AChangedLoadFactorWhoseBoxIsClearedIsNeitherCheckedNorWritten) {
  TModifySelectedForm dialog(Services());
  dialog.show();
  // The primary load factor no longer from the table: the load-factor step runs.
  dialog.DefaultsUsePrimaryLoadFactorCB->click();
  ASSERT_TRUE(dialog.ModifyBoxes[kPrimaryLoadItem]->isChecked());
  dialog.DefaultsSecondaryLoadFactorEdit->selectAll();
  // A 7 is outside the accepted range, since even 1.2 is refused. If Apply still checked an entry
  // whose box is clear, the dialog would stay open and the accepted result below would fail.
  QTest::keyClicks(dialog.DefaultsSecondaryLoadFactorEdit, "7");
  ASSERT_TRUE(dialog.ModifyBoxes[kSecondaryLoadItem]->isChecked());
  dialog.ModifyBoxes[kSecondaryLoadItem]->click();
  // Drops messages from the steps so far, so the count at the end covers only the Apply click and
  // the writing.
  answerer.Clear();
  QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted) << (answerer.Count() ? answerer.Last().number : 0) << " "
                                                << (answerer.Count() ? answerer.Last().text.toStdString() : "");
  QLabel label;
  QProgressBar bar;
  dialog.ApplyToTaggedSections(tags, sections, label, bar);
  // The seeded SECLOAD of each section. They differ from each other and from the default 0.74, so
  // a value copied from the defaults or from the other section would be noticed.
  const QMap<int, QString> stored{{1, "0.6"}, {2, "0.5"}};
  for (int execuNo : {1, 2}) {
    const Section after = Snapshot(execuNo);
    // The primary factor is the 1 from the seeded defaults, which replaces the stored 0.8 and 0.7
    // in both sections.
    EXPECT_DOUBLE_EQ(after.calctype.first().value("PRIMLOAD").toDouble(), 1.0) << execuNo;
    EXPECT_DOUBLE_EQ(after.calctype.first().value("SECLOAD").toDouble(), stored.value(execuNo).toDouble()) << execuNo;
  }
  EXPECT_EQ(answerer.Count(), 0u);
}

// The secondary load factor typed, its box cleared by hand, then a change
// elsewhere (an entry of the other page or of its own, a bonding button):
// the box stays clear, through the defaults shown and back too, and Apply
// writes the changed item alone while SECLOAD keeps the server's value.
TEST_F(ModifySelected, AClearedBoxStaysClearedThroughChangesElsewhere) {
  // One change to make elsewhere in the dialog, with the item whose box it should tick. The text
  // names the round when a check fails.
  struct Case {
    const char* what;
    int item;
    std::function<void(TModifySelectedForm&)> change;
  };
  // The table of cases is built before a dialog exists, so an entry is named by a pointer to
  // member and looked up only when the change runs on the dialog of that round.
  const auto type = [](QLineEdit* TModifySelectedForm::*edit, const char* text) {
    return [edit, text](TModifySelectedForm& dialog) {
      (dialog.*edit)->selectAll();
      QTest::keyClicks(dialog.*edit, text);
    };
  };
  const Case cases[] = {
      {"the ambient, on the other page", kAmbientItem, type(&TModifySelectedForm::DefaultsGeneralDataAmbientEdit, "30")},
      {"the secondary ALOS, on its own page", kSecondaryLossItem,
       type(&TModifySelectedForm::DefaultsSecondaryLossFactorEdit, "0.4")},
      {"the primary cables' bonding", kPrimaryBondingItem,
       [](TModifySelectedForm& dialog) {
         (dialog.DefaultsSpecDataPrimaryTwoPointBondedRB->isChecked() ? dialog.DefaultsSpecDataPrimarySinglePointBondedRB
                                                                      : dialog.DefaultsSpecDataPrimaryTwoPointBondedRB)
             ->click();
       }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    RunAsOwner(kSectionRows);
    TModifySelectedForm dialog(Services());
    dialog.show();
    // The box is clicked with the mouse further down, so the page that carries it has to be the
    // one in front.
    dialog.PageControl->setCurrentWidget(dialog.SpecificInstallationDataTabSheet);
    dialog.DefaultsSecondaryLoadFactorEdit->selectAll();
    QTest::keyClicks(dialog.DefaultsSecondaryLoadFactorEdit, "0.45");
    QCheckBox* box = dialog.ModifyBoxes[kSecondaryLoadItem];
    ASSERT_TRUE(box->isChecked()) << "typing into the entry ticks its box";
    // Aims near the left edge, where the indicator sits. The centre of a wide check box can lie
    // past its text, where a click does not toggle it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_FALSE(box->isChecked());
    each.change(dialog);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(dialog.ModifyBoxes[each.item]->isChecked());
    // The first click shows the defaults and the second returns to the changes. Refilling the
    // entries on the way must not tick the box again.
    QTest::mouseClick(dialog.ShowActualDefaultsButton, Qt::LeftButton);
    QTest::mouseClick(dialog.ShowActualDefaultsButton, Qt::LeftButton);
    EXPECT_EQ(dialog.DefaultsSecondaryLoadFactorEdit->text(), "0.45") << "back to the changes";
    EXPECT_FALSE(box->isChecked());
    // Starts with all items false and sets the one expected. Comparing the whole array also
    // catches a box that was ticked as a side effect.
    std::array<bool, kModifyItemCount> only{};
    only[each.item] = true;
    EXPECT_EQ(dialog.Modifications().Checked, only);
    ASSERT_TRUE(dialog.ApplyButton->isEnabled());
    QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    QLabel label;
    QProgressBar bar;
    dialog.ApplyToTaggedSections(tags, sections, label, bar);
    // The entry still holds 0.45 when Apply runs, but its box is clear, so both sections keep the
    // seeded 0.6 and 0.5.
    EXPECT_DOUBLE_EQ(Snapshot(1).calctype.first().value("SECLOAD").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(Snapshot(2).calctype.first().value("SECLOAD").toDouble(), 0.5);
    if (each.item == kAmbientItem) {
      EXPECT_DOUBLE_EQ(Snapshot(1).study.first().value("AMBIENT").toDouble(), 30.0);
    }
  }
}

// Follows a length from the entry to the table: typed in feet, stored in metres for both sections,
// whatever depth each of them had before.
TEST_F(ModifySelected, ADepthEnteredInFeetIsStoredInMetresThroughTheDialog) {
  // Set before the dialog is created, so that it is built and filled with feet as the current
  // unit.
  core::SetMetricUnits(false);
  TModifySelectedForm dialog(Services());
  // The first list is empty and the second has both sections. With the within-window choice
  // unavailable, the combo box shows the second one, hence the count of two.
  dialog.SetSectionLists({}, {"Section: Sec A (North, Manhattan)", "Section: Sec B (North, Manhattan)"});
  dialog.show();
  // No selected line: the within-window choice is off.
  EXPECT_FALSE(dialog.ModifySelectedInWindowCB->isEnabled());
  EXPECT_EQ(dialog.SectionsListCB->count(), 2);
  // Nothing is ticked yet. Typing the depth ticks its box, and that is what turns the button on.
  EXPECT_FALSE(dialog.ApplyButton->isEnabled());
  dialog.DefaultsDuctbankDataYDepthEdit->selectAll();
  QTest::keyClicks(dialog.DefaultsDuctbankDataYDepthEdit, "1.5");
  EXPECT_TRUE(dialog.ModifyBoxes[kDepthItem]->isChecked());
  ASSERT_TRUE(dialog.ApplyButton->isEnabled());
  QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted) << answerer.Count();
  QLabel label;
  QProgressBar bar;
  dialog.ApplyToTaggedSections(tags, sections, label, bar);
  for (int execuNo : {1, 2}) {
    const Row study = Snapshot(execuNo).study.first();
    // 1.5 feet times 0.3048 is 0.4572 metres. The stored depths were 1.1 and 1.3, so neither
    // section can pass with its old value.
    EXPECT_NEAR(study.value("ALB").toDouble(), 0.4572, 1e-9);
    // The seed leaves this column out, so the 1 was written together with the depth.
    EXPECT_EQ(study.value("DUCTYPOS"), "1");
  }
  EXPECT_EQ(reset, QStringList({"Sec A", "Sec B"}));
  EXPECT_TRUE(sections.GetItem(0)->IsModified());
}

// Apply refuses 1.2 as a secondary load factor: message 1346 appears, the dialog stays visible,
// and the page with the offending entry is brought forward.
TEST_F(ModifySelected, ALoadFactorOutOfRangeKeepsTheDialogOpenOnItsEntry) {
  TModifySelectedForm dialog(Services());
  // One selected line is enough to make the within-window choice available; the test above covers
  // the case with none.
  dialog.SetSelectedLineCount(1);
  dialog.SetSectionLists({"Section: Sec A (North, Manhattan)"}, {"Section: Sec A (North, Manhattan)"});
  dialog.show();
  EXPECT_TRUE(dialog.ModifySelectedInWindowCB->isEnabled());
  dialog.DefaultsSecondaryLoadFactorEdit->selectAll();
  QTest::keyClicks(dialog.DefaultsSecondaryLoadFactorEdit, "1.2");
  QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_GE(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().number, 1346);
  EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.SpecificInstallationDataTabSheet);
}

TEST_F(ModifySelected, RestoreModeEnablesApplyOnlyWithARestoreBoxAndRestoreAllReachesTheHiddenOptimiserItems) {
  TModifySelectedForm dialog(Services());
  dialog.show();
  // Switching to restore mode ticks nothing by itself, so Apply stays off until a restore box is
  // chosen.
  dialog.RestoreImportDefaultsCB->click();
  EXPECT_FALSE(dialog.ApplyButton->isEnabled());
  EXPECT_TRUE(dialog.RestoreAllCB->isVisible());
  dialog.RestoreAllCB->click();
  EXPECT_TRUE(dialog.ApplyButton->isEnabled());
  const TSectionModifications changes = dialog.Modifications();
  EXPECT_TRUE(changes.RestoreMode);
  // These two items have no visible restore box to click, so the result of Modifications() is the
  // place to see that Restore all includes them.
  EXPECT_TRUE(changes.Checked[kOptimiserItem] && changes.Checked[kUpperDuctsItem]);
  dialog.RestoreAllCB->click();
  EXPECT_FALSE(dialog.ApplyButton->isEnabled());
}

// Three items are changed so that the refused section has work in several tables: the ambient in
// STUDYHED, the load factor in CALCTYPE and the loss factor in STUDCAB. The refusal comes from
// STUDCAB alone, and nothing from the other tables may remain.
TEST_F(ModifySelected, ASectionTheServerRefusesIsRolledBackAndNamedWhileTheOthersAreWritten) {
  // The trigger raises an error for updates of section 2 and lets those of section 1 through by
  // returning NEW, so one run has both a failure and a success.
  RunAsOwner({"CREATE OR REPLACE FUNCTION REFUSE_SEC_B() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF NEW.EXECUNO = 2 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$",
              "CREATE TRIGGER REFUSE_SEC_B BEFORE UPDATE ON STUDCAB FOR EACH ROW EXECUTE FUNCTION REFUSE_SEC_B()"});
  const Section before = Snapshot(2);
  TModifySelectedForm dialog(Services());
  dialog.show();
  dialog.DefaultsGeneralDataAmbientEdit->selectAll();
  QTest::keyClicks(dialog.DefaultsGeneralDataAmbientEdit, "30");
  dialog.DefaultsSecondaryLoadFactorEdit->selectAll();
  QTest::keyClicks(dialog.DefaultsSecondaryLoadFactorEdit, "0.55");
  dialog.DefaultsSecondaryLossFactorEdit->selectAll();
  QTest::keyClicks(dialog.DefaultsSecondaryLossFactorEdit, "0.4");
  answerer.Clear();
  QLabel label;
  QProgressBar bar;
  dialog.ApplyToTaggedSections(tags, sections, label, bar);
  // Removed before the first check, so a failing assertion cannot leave the trigger behind. The
  // seed drops it as well, if it is still there.
  RunAsOwner({"DROP TRIGGER REFUSE_SEC_B ON STUDCAB"});

  const Section refused = Snapshot(2);
  EXPECT_EQ(Show(refused.study), Show(before.study));
  EXPECT_EQ(Show(refused.calctype), Show(before.calctype));
  EXPECT_EQ(Show(refused.installation), Show(before.installation));
  EXPECT_EQ(Show(refused.cables), Show(before.cables));
  EXPECT_FALSE(sections.GetItem(1)->IsModified());
  const Section written = Snapshot(1);
  EXPECT_DOUBLE_EQ(written.study.first().value("AMBIENT").toDouble(), 30.0);
  EXPECT_DOUBLE_EQ(written.calctype.first().value("SECLOAD").toDouble(), 0.55);
  // The load factor of the section changed, and the factor of the single cable, 0.5 before, is
  // cleared to null, for a primary cable too.
  EXPECT_EQ(written.installation.value("PRI1").value("LOADFAC"), "NULL");
  EXPECT_DOUBLE_EQ(written.cables.value("SEC").value("ALOS").toDouble(), 0.4);
  EXPECT_EQ(reset, QStringList({"Sec A"}));
  // One message for the whole run: it names the refused section and leaves out the one that was
  // written.
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_TRUE(answerer.Last().text.contains("Sec B"));
  EXPECT_FALSE(answerer.Last().text.contains("Sec A"));
}

// Each box the program shows, with the state of the program's server session
// while it is up, then answered by the service it stands in front of.
class BoxesWithSessionState : public platform::ui::MessageService {
 public:
  // Installing returns the service that was active, which is kept both for forwarding and for
  // putting back. state_ is declared first and so is ready before this object can receive a box.
  explicit BoxesWithSessionState(std::function<QString()> state)
      : state_(std::move(state)), previous_(platform::ui::InstallMessageService(this)) {}
  ~BoxesWithSessionState() override { platform::ui::InstallMessageService(previous_); }
  int Show(const platform::ui::MessageBoxRequest& request) override {
    // The first two words are enough to tell the notices apart. The session state is read before
    // the request is passed on, at the moment the box would appear.
    shown << request.text.section(u' ', 0, 1) + QStringLiteral(": ") + state_();
    return previous_->Show(request);
  }
  QStringList shown;

 private:
  std::function<QString()> state_;
  platform::ui::MessageService* previous_;
};

// The notices of a section whose cable the library lacks and of one without
// installation rows come after its transaction ended: while a box waits for
// the person, the session holds no transaction and no row, and the changes
// are written.
TEST_F(ModifySelected, ANoticeIsShownOnlyOnceItsSectionsTransactionHasEnded) {
  // The cable GONE is installed in section 1 but has no row in CABLES, and section 2 loses its
  // installation rows. Each section thus causes one of the two notices.
  RunAsOwner({"INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB, LOADFAC) VALUES ('N01', 1, 4, 'GONE', 0.5)",
              "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, LOSFACT, ALOS, BONDING, TRANSPO) VALUES"
              " ('N01', 1, 'GONE', 1, 0.3, 3, 1)",
              "DELETE FROM CABLES_INST WHERE EXECUNO = 2"});
  const int program = oracle::OracleDataModule->MainSession.ServerProcess();
  BoxesWithSessionState boxes([program] {
    // The query has to come from another session, because a session asking about itself would
    // report itself as active. A transaction that has written holds a lock of type transactionid
    // until it ends, so a count of 0 means no such transaction is open.
    return OwnerRows(QStringLiteral("SELECT state || ', ' || (SELECT COUNT(*) FROM pg_locks l WHERE l.pid = a.pid AND "
                                    "l.locktype = 'transactionid') FROM pg_stat_activity a WHERE pid = %1")
                         .arg(program))
        .AsString(0);
  });
  TModifySelectedForm dialog(Services());
  dialog.show();
  dialog.DefaultsSecondaryLoadFactorEdit->selectAll();
  QTest::keyClicks(dialog.DefaultsSecondaryLoadFactorEdit, "0.55");
  dialog.DefaultsSecondaryLossFactorEdit->selectAll();
  QTest::keyClicks(dialog.DefaultsSecondaryLossFactorEdit, "0.4");
  QLabel label;
  QProgressBar bar;
  dialog.ApplyToTaggedSections(tags, sections, label, bar);

  // An open transaction would read "idle in transaction" instead of "idle". The order also shows
  // that section 1 is finished, notice included, before section 2.
  EXPECT_EQ(boxes.shown, QStringList({"Cable \"GONE\": idle, 0", "There's no: idle, 0"}));
  EXPECT_DOUBLE_EQ(Snapshot(1).cables.value("SEC").value("ALOS").toDouble(), 0.4);
  EXPECT_DOUBLE_EQ(Snapshot(2).calctype.first().value("SECLOAD").toDouble(), 0.55);
  EXPECT_EQ(reset, QStringList({"Sec A", "Sec B"}));
}

}  // namespace
}  // namespace velcor::network
