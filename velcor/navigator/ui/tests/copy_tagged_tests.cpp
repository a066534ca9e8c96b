// "Copy tagged to" into another xBase folder: the refusals before the
// dialog, the target's preparation and lock, the clash rules of the library
// items, the executions with what they use, and the run's temporary files.
#include <memory>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "platform/os/held_files.h"
#include "velcor/core/folders.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/navigator/ui/copy_tagged_form.h"
#include "velcor/navigator/ui/copy_tagged_neighbours.h"
#include "velcor/navigator/ui/tests/utilities_fixture.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator::testing {
namespace {

using dialogs::testing::WhenModalShows;
using platform::ui::IdAll;
using platform::ui::IdCancel;

// Registry value that remembers the chosen target folder. StoredPath reads it back: it must stay
// empty after a refusal, and it must hold the folder once the dialog has been reached, even if
// that dialog is cancelled.
constexpr const char* kCopyTaggedKey = "Software\\Quom\\Velcor\\Copy tagged path";

// Answers the command's questions about the logged-on user in place of a real logon. A test
// changes the plain fields before it presses Apply, because the service keeps a pointer to this
// object and sees the change at once.
class FakeCopyLogon : public CopyTaggedNeighbours {
 public:
  bool IsStandaloneAdministrator() override { return standalone; }
  QString AdministratorId() override { return QStringLiteral("ADMINISTRATOR"); }
  QString AllUsersInfo() override { return users; }
  bool standalone = false;
  // Names are joined by "|". The first one matches the lock file ADMINISTRATOR.LOK that the tests
  // place in a target folder.
  QString users = QStringLiteral("ADMINISTRATOR|ANN");
};

// A file held open by a second running program.
struct HeldElsewhere {
  // The path is captured as a std::string by value, so the lambda run by the child does not refer
  // to the caller's QString.
  explicit HeldElsewhere(const QString& path)
      : holder([p = path.toStdString()] {
          // Static, so the hold outlives the lambda: a local object would be destroyed as soon as
          // the answer is returned, while the test needs the file held for as long as the child
          // lives.
          static platform::os::HeldFile held;
          held = platform::os::HeldFile::Hold(p, platform::os::HoldMode::OpenOrCreate);
          return std::string(held ? "held" : "failed");
        }) {
    // Checks the child's answer before the test goes on, so a hold that could not be taken shows
    // up here and not as a puzzling result of the copy later.
    EXPECT_EQ(holder.Answer(), "held");
  }
  core::testing::ForkedProcess holder;
};

// Base for the xBase tests. The engine has two objects per table: the plain one works on the
// current data folder, the one ending in 2 on the target. A typical test prepares the target with
// a cancelled Apply, fills it through InTarget, stores tagged source rows, marks a page's tree,
// queues the answers, presses Apply and reads the result with Rows.
class CopyTagged : public UtilitiesFixture {
 protected:
  CopyTagged() {
    CopyTaggedNeighboursService().Wire(&logon);
    // The trailing slash is part of the value: everywhere below, file names are appended to the
    // target without a separator.
    target = Target("target") + u'/';
    QDir().mkpath(target);
  }
  // The service holds a raw pointer to the member logon, which is destroyed right after this body,
  // so it has to be unwired here.
  ~CopyTagged() override { CopyTaggedNeighboursService().Wire(nullptr); }

  tables::TDBBaseEngine& Engine() { return *neighbours.engine; }

  // The tree of a page shows a tag (the rows to copy are those whose TAG is set).
  void MarkTagged(QTreeWidget* tree) {
    // The tree owns the new item through its constructor, so the mark stays for the rest of the
    // test. It makes the command treat the page's kind as tagged; it does not set the TAG of any
    // row.
    TNavigatorForm::SetStateIndex(new QTreeWidgetItem(tree, QStringList{QStringLiteral("tagged")}), kTaggedImage);
  }
  QTreeWidget* Tree(NavigatorPage page) { return form.Libraries[page].tree; }

  // Presses Apply on `folder`; `onDialog` answers the "Copy Tag" dialog (Ok by default).
  // With no tree tagged (a test that only prepares the target) the shape tree
  // shows a tag for this press, so that the command goes on to the dialog.
  void Apply(const QString& folder, const std::function<void(TCopyTagfrm&)>& onDialog = {}) {
    // Unlike MarkTagged, this mark is temporary. Destroying a QTreeWidgetItem takes it out of its
    // tree, so when Apply returns the shape page is untagged again and a later press in the same
    // test is not taken for a shape copy.
    std::unique_ptr<QTreeWidgetItem> passMark;
    if (!TCopyTagfrm::AnythingTagged(form)) {
      passMark = std::make_unique<QTreeWidgetItem>(Tree(kShapePage), QStringList{QStringLiteral("tagged")});
      TNavigatorForm::SetStateIndex(passMark.get(), kTaggedImage);
    }
    // Must be registered before the click, because the click runs the modal dialog and returns
    // only after it has been closed.
    WhenModalShows<TCopyTagfrm>([onDialog](TCopyTagfrm& dialog) {
      if (onDialog)
        onDialog(dialog);
      else
        dialog.BitBtn3->click();
    });
    form.EditCopyTag->setText(folder);
    // A disabled QPushButton ignores click(), so the button is enabled explicitly, whatever the
    // form made of the new text.
    form.CopyTagApplyButton->setEnabled(true);
    form.CopyTagApplyButton->click();
    // A run that went through ends with its report, kept apart from the
    // questions the run asked.
    ended.clear();
    // The prefix fits both endings, "done successfully!" and "canceled!". Taking the report out of
    // the list means that answers.Count() covers only what was asked or reported during the run; a
    // run that ends in an error leaves the string empty and its message in the list.
    if (answers.Count() > 0 && answers.Last().text.startsWith(QStringLiteral("Copy tag command has been")))
      ended = answers.TakeLast().text;
  }
  // Presses Apply where the command must stop before the dialog, something tagged.
  void ApplyRefused(const QString& folder) {
    // This mark stays in the tree, so repeated calls add it only once. No answer to the dialog is
    // prepared, since the command is expected to stop before showing it.
    if (!TCopyTagfrm::AnythingTagged(form)) MarkTagged(Tree(kCablePage));
    form.EditCopyTag->setText(folder);
    form.CopyTagApplyButton->setEnabled(true);
    form.CopyTagApplyButton->click();
  }

  // The rows of the target's table of `primary`, columns joined by "|";
  // a row marked deleted starts with "*".
  QStringList Rows(tables::TDBBaseTable* second, tables::TDBBaseTable* primary, const QStringList& columns,
                   bool deletedToo = false) {
    // The connection object lives on the stack and is only lent to the second table, which is why
    // the table is closed and disconnected again before returning.
    tables::ApolloTable file;
    file.DatabaseName = target;
    // The name comes from the primary object, since both objects of a pair stand for the same
    // table in different folders.
    file.TableName = primary->GetTableName();
    second->SetXBaseApolloTableConnect(&file);
    second->Open();
    // Deleted xBase rows stay in the file with a mark. Tests that check whether such rows were
    // kept or reused ask for them with deletedToo.
    file.SetHideDeleted(!deletedToo);
    QStringList rows;
    for (second->First(); !second->Eof(); second->MoveBy(1)) {
      QStringList values;
      for (const QString& column : columns) values << second->GetColumnValue(column).toString().trimmed();
      // The plus binds before the stream operator, so the star becomes part of the row's text: a
      // deleted row 2 named "Bank 2" reads "*2|Bank 2".
      rows << (second->IsDeleted() ? QStringLiteral("*") : QString()) + values.join(u'|');
    }
    second->Close();
    second->SetXBaseApolloTableConnect(nullptr);
    return rows;
  }
  // Writes rows into the target's table of `primary`.
  template <class Table>
  void InTarget(Table* second, tables::TDBBaseTable* primary, const std::function<void(Table&)>& write) {
    // Creates the table with the primary's structure where the folder has none yet, so a write
    // does not depend on an earlier Apply having prepared the target.
    if (!core::FileExists(target + primary->GetTableName())) primary->CopyStructure(target + primary->GetTableName());
    tables::ApolloTable file;
    file.DatabaseName = target;
    file.TableName = primary->GetTableName();
    second->SetXBaseApolloTableConnect(&file);
    second->Open();
    write(*second);
    second->Close();
    // Disconnects before the local connection object goes out of scope; otherwise the engine's
    // table would keep a pointer to a dead object, and the next Apply uses the same table.
    second->SetXBaseApolloTableConnect(nullptr);
  }

  // The diameter is what makes two cables with the same id and title differ. Left at its default
  // in both folders, it gives identical cables, for which the copy asks nothing.
  static void Cable(tables::TDBBaseTableCables& t, const char* id, const char* title, bool tag = false,
                    double diameter = 0.01) {
    t.Append();
    t.SetIdCab(QLatin1String(id));
    t.SetCabTitle(QLatin1String(title));
    t.SetColumnValue(QStringLiteral("CONDIAM"), diameter);
    t.SetTag(tag);
    // A failed ASSERT leaves only this helper, not the calling test, and it compiles only because
    // the helper returns void. The same holds for the other row helpers and for the lambdas given
    // to InTarget.
    ASSERT_TRUE(t.Post());
  }
  // Stores a shape with a single point at index 0. Title and amps are what the tests vary to make
  // a shape under the same key a different one. The row is not tagged; a test that needs the tag
  // edits the row afterwards.
  static void Shape(tables::TDBBaseTableShapeWin& t, const QString& key, const QString& title, double amps) {
    t.Append();
    t.SetKeyShape(key);
    t.SetTitle(title);
    t.SetT(0, 24.0);
    t.SetI(0, amps);
    ASSERT_TRUE(t.Post());
  }
  // Stores one portion, the row that ties a load key, or a heat-source key such as "H1", to a
  // shape key at a given position. The factor is part of what makes two loads equal.
  static void Day(tables::TDBBaseTableDayWin& t, const QString& load, const QString& shape, int order, bool tag,
                  double factor = 1.0) {
    t.Append();
    t.SetKeyLoad(load);
    t.SetKeyShape(shape);
    t.SetSf(factor);
    t.SetOrderNo(QString::number(order));
    t.SetTag(tag);
    ASSERT_TRUE(t.Post());
  }
  static void Load(tables::TDBBaseTableLoadWin& t, const QString& key, const QString& title, bool tag) {
    t.Append();
    t.SetKeyLoad(key);
    t.SetTitle(title);
    t.SetTag(tag);
    ASSERT_TRUE(t.Post());
  }
  // Expected to be empty after each kind of ending a test checks, a completed run as well as a
  // cancelled one.
  static QStringList TemporaryIndexes(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("TEMP*.NTX"), QStringLiteral("temp*.ntx")}, QDir::Files);
  }
  // A value that was never written reads as an empty string, which is what the refusal test looks
  // for.
  static QString StoredPath() {
    return QString::fromStdString(platform::os::Registry().ReadString(kCopyTaggedKey, "").value_or(""));
  }

  FakeCopyLogon logon;
  QString target;
  QString ended;  // the report that closed the last run
};

TEST_F(CopyTagged, RefusalsWriteNothingAndStoreNoPath) {
  const QString missing = Target("missing") + u'/';
  const QString server = Target("server") + u'/';
  const QString locked = Target("locked") + u'/';
  const QString administrator = Target("administrator") + u'/';
  const QString copying = Target("copying") + u'/';
  // The folder "missing" is left out on purpose: it has to be absent to bring up question 1313.
  for (const QString& folder : {server, locked, administrator, copying}) QDir().mkpath(folder);
  QFile(server + "LOGON.SRV").open(QIODevice::WriteOnly);
  QFile(locked + "dir.lok").open(QIODevice::WriteOnly);
  // These two locks count because another process holds them. The same files lying around unheld
  // are stale and do not stop the command, as the next test shows.
  HeldElsewhere adminLock(administrator + "ADMINISTRATOR.LOK");
  HeldElsewhere copyLock(copying + "copytag.lok");
  struct Case {
    QString folder;
    int number;
  };
  // The data folder is given in upper case to show that it is recognised as the current folder
  // whatever its spelling. LOGON.SRV and dir.lok lead to the same message, 1279.
  const std::vector<Case> cases = {{neighbours.dataFolder.toUpper(), 1084}, {missing, 1313},  {server, 1279},
                                   {locked, 1279},                          {administrator, 1342}, {copying, 1360}};
  for (const Case& c : cases) {
    answers.Clear();
    // For the missing folder this No declines to create it. The answer is queued afresh for each
    // case after the list has been cleared, so no case sees messages of the one before.
    answers.Answer(platform::ui::IdNo);
    ApplyRefused(c.folder);
    ASSERT_EQ(answers.Count(), 1u) << c.folder.toStdString();
    EXPECT_EQ(answers.Last().number, c.number) << c.folder.toStdString();
    if (c.number != 1084) {
      EXPECT_FALSE(core::FileExists(c.folder + "STUDYHED.DBF")) << c.folder.toStdString();
    }
    EXPECT_TRUE(StoredPath().isEmpty());
  }
  // Declining question 1313 must not leave a folder behind.
  EXPECT_FALSE(QDir(missing).exists());
  // The standalone administrator copies into the locked server folder.
  logon.standalone = true;
  answers.Clear();
  // Cancel is enough here: the tables are prepared before the dialog shows, so STUDYHED.DBF in the
  // folder proves that the refusal was passed.
  Apply(locked, [](TCopyTagfrm& dialog) { dialog.BitBtn2->click(); });
  EXPECT_TRUE(core::FileExists(locked + "STUDYHED.DBF"));
}

TEST_F(CopyTagged, StaleLocksGoAndTheTargetIsPreparedEvenAfterCancel) {
  // Both files exist but no process holds them, which is the state a crashed program would leave.
  for (const char* stale : {"ADMINISTRATOR.LOK", "copytag.lok"}) QFile(target + stale).open(QIODevice::WriteOnly);
  bool lockHeld = false;
  Apply(target, [&](TCopyTagfrm& dialog) {
    // Looked up from inside the dialog, since the lock has to be held while the user is still
    // deciding and is gone again once Apply has returned.
    lockHeld = platform::os::IsFileHeld((target + "copytag.lok").toStdString());
    EXPECT_EQ(dialog.LabelTagPath->text(), target);
    dialog.BitBtn2->click();
  });
  EXPECT_TRUE(lockHeld);
  EXPECT_EQ(answers.Count(), 0u);
  // An exact comparison of the listing, so a lock file remaining in it would fail the test just as
  // a missing table would.
  EXPECT_EQ(Files(target), kTableFiles);
  EXPECT_EQ(StoredPath(), target);
  // Preparation creates empty tables only; after Cancel no row may have been copied.
  EXPECT_TRUE(Rows(Engine().Study2, Engine().Study, {"IDSTUDY"}).isEmpty());
}

TEST_F(CopyTagged, OnlyTheTablesOfTaggedKindsAreOpened) {
  Shape(*Engine().ShapeWin, QStringLiteral("1"), QStringLiteral("Day"), 10.0);
  // Post leaves the new shape as the current row, so it can be edited straight away to set the tag
  // that the Shape helper does not take.
  Engine().ShapeWin->Edit();
  Engine().ShapeWin->SetTag(true);
  ASSERT_TRUE(Engine().ShapeWin->Post());
  Cable(*Engine().Cables, "C1", "Alpha", true);
  // Prepares the target first. Holding CABLES.DBF before that would create an empty file under the
  // table's name.
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  // Another user holds the target's cable table: only the shape copy goes through.
  HeldElsewhere cables(target + "CABLES.DBF");
  // Cable C1 has its TAG set in the table, but only the shape tree shows a mark. The trees decide
  // which kinds are opened, so the held cable table must not be touched in this run.
  MarkTagged(Tree(kShapePage));
  Apply(target);
  EXPECT_EQ(answers.Count(), 0u);
  EXPECT_EQ(Rows(Engine().ShapeWin2, Engine().ShapeWin, {"KEYSHAPE", "TITLE"}), QStringList{"1|Day"});
  EXPECT_TRUE(TemporaryIndexes(target).isEmpty());

  // With cables tagged the held table ends the run with an error.
  MarkTagged(Tree(kCablePage));
  Apply(target);
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_EQ(answers.Last().kind, platform::ui::MessageKind::Error);
  // A run that ends with an error has to give up its lock file too, or the folder would look busy
  // to the next copy.
  EXPECT_FALSE(core::FileExists(target + "copytag.lok"));
}

TEST_F(CopyTagged, CableClashesAskForNewIdsAndIdenticalCablesAskNothing) {
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  // One target row per rule: C1 has another title and so clashes, C2 is there to be offered as a
  // taken id, and C4 equals the source cable in all that the helper writes. C3 is missing, so the
  // source cable of that id is simply added.
  InTarget<tables::TDBBaseTableCables>(Engine().Cables2, Engine().Cables, [](auto& t) {
    Cable(t, "C1", "Other", false);
    Cable(t, "C2", "Taken", false);
    Cable(t, "C4", "Same", false);
  });
  Cable(*Engine().Cables, "C1", "Alpha", true);
  Cable(*Engine().Cables, "C3", "Free", true);
  Cable(*Engine().Cables, "C4", "Same", true);
  MarkTagged(Tree(kCablePage));
  // C2 is already in the target, so the question for "Alpha" comes back, and C5 is accepted.
  answers.AnswerText(QStringLiteral("C2")).AnswerText(QStringLiteral("C5"));
  Apply(target);
  ASSERT_EQ(answers.Count(), 2u);
  EXPECT_EQ(answers.Messages()[0].text, QStringLiteral("Alpha  "));
  EXPECT_EQ(answers.Messages()[0].caption, QStringLiteral("Enter new cable ID for"));
  // The repeated question differs from the first by one more trailing space, and the comparison is
  // exact.
  EXPECT_EQ(answers.Messages()[1].text, QStringLiteral("Alpha   "));
  QStringList rows = Rows(Engine().Cables2, Engine().Cables, {"IDCAB", "CABTITLE", "TAG"});
  rows.sort();
  // C1 and C2 keep the target's titles. C4 still has TAG false, which shows that an identical
  // cable is not written again, while the added cables C3 and C5 carry the source's tag.
  EXPECT_EQ(rows, (QStringList{"C1|Other|false", "C2|Taken|false", "C3|Free|true", "C4|Same|false", "C5|Alpha|true"}));
}

TEST_F(CopyTagged, AnOverwriteAnsweredAllPutsNoFurtherQuestion) {
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  // Same ids and titles as in the source but other diameters, so the command asks whether to
  // overwrite and not for a new id.
  InTarget<tables::TDBBaseTableCables>(Engine().Cables2, Engine().Cables, [](auto& t) {
    Cable(t, "C1", "One", false, 0.05);
    Cable(t, "C2", "Two", false, 0.05);
  });
  Cable(*Engine().Cables, "C1", "One", true, 0.02);
  Cable(*Engine().Cables, "C2", "Two", true, 0.03);
  MarkTagged(Tree(kCablePage));
  // Given once, for C1; it must cover C2 as well. A second question would show up as a second 1339
  // in the list.
  answers.Answer(IdAll);
  Apply(target);
  ASSERT_EQ(answers.Numbers(), std::vector<int>{1339});
  EXPECT_EQ(answers.Last().buttons, platform::ui::MessageButtons::YesNoCancelAll);
  const QStringList rows = Rows(Engine().Cables2, Engine().Cables, {"IDCAB", "CONDIAM"});
  // Still two rows: overwriting replaces the values in place and does not append a copy beside the
  // old row.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_DOUBLE_EQ(rows[0].section(u'|', 1).toDouble(), 0.02);
  EXPECT_DOUBLE_EQ(rows[1].section(u'|', 1).toDouble(), 0.03);
}

TEST_F(CopyTagged, AClashingDuctbankGetsTheNewNameAndTheLowestFreeId) {
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  InTarget<tables::TDBBaseTableDuctbank>(Engine().Ductbank2, Engine().Ductbank, [](auto& t) {
    for (const char* id : {"1", "2"}) {
      t.Append();
      t.SetDuctbankId(QLatin1String(id));
      t.SetDuctbank(QStringLiteral("Bank ") + QLatin1String(id));
      ASSERT_TRUE(t.Post());
    }
    // Deletes the row posted last, id 2. Its name and id stay in the file under the deletion mark.
    t.Delete();
  });
  tables::TDBBaseTableDuctbank& banks = *Engine().Ductbank;
  banks.Append();
  banks.SetDuctbankId(QStringLiteral("1"));
  banks.SetDuctbank(QStringLiteral("Mine"));
  banks.SetTag(true);
  ASSERT_TRUE(banks.Post());
  MarkTagged(Tree(kDuctbankPage));
  // "Bank 1" is in use in the target, so the name is asked for again; the second answer is free.
  answers.AnswerText(QStringLiteral("Bank 1")).AnswerText(QStringLiteral("New bank"));
  Apply(target);
  ASSERT_EQ(answers.Count(), 2u);
  EXPECT_EQ(answers.Messages()[1].text, QStringLiteral("Mine  "));
  // Id 1 is taken by a live row and id 2 by a deleted one, so the copy gets 3. A deleted row still
  // blocks its id.
  EXPECT_EQ(Rows(Engine().Ductbank2, Engine().Ductbank, {"DUCTBANKID", "DUCTBANK"}, true),
            (QStringList{"1|Bank 1", "*2|Bank 2", "3|New bank"}));
}

TEST_F(CopyTagged, ClashingLoadsTakeTheNextWholeNumbersWithoutAQuestion) {
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  // The keys leave a gap at 6 and include one that is not a number, so the expected result shows
  // how the next key is found.
  InTarget<tables::TDBBaseTableLoadWin>(Engine().LoadWin2, Engine().LoadWin, [](auto& t) {
    Load(t, QStringLiteral("5"), QStringLiteral("Theirs"), false);
    Load(t, QStringLiteral("7"), QStringLiteral("Theirs too"), false);
    Load(t, QStringLiteral("X9"), QStringLiteral("Named"), false);
  });
  Load(*Engine().LoadWin, QStringLiteral("5"), QStringLiteral("Mine"), true);
  Load(*Engine().LoadWin, QStringLiteral("7"), QStringLiteral("Mine too"), true);
  MarkTagged(Tree(kLoadPage));
  Apply(target);
  EXPECT_EQ(answers.Count(), 0u);
  QStringList rows = Rows(Engine().LoadWin2, Engine().LoadWin, {"KEYLOAD", "TITLE"});
  rows.sort();
  // The highest whole number is 7 and X9 does not count, so "Mine" moves from 5 to 8 and "Mine
  // too" from 7 to 9. The gap at 6 is not filled.
  EXPECT_EQ(rows, (QStringList{"5|Theirs", "7|Theirs too", "8|Mine", "9|Mine too", "X9|Named"}));
}

// Heat-source keys are "H" and a number, load keys plain numbers: a clashing
// heat source must not land under a load's key, nor share its day portions.
TEST_F(CopyTagged, AClashingHeatSourceTakesTheNextHeatSourceKeyWithItsOwnPortions) {
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  InTarget<tables::TDBBaseTableShapeWin>(Engine().ShapeWin2, Engine().ShapeWin,
                                         [](auto& t) { Shape(t, QStringLiteral("1"), QStringLiteral("Base day"), 1.0); });
  // The target already has a portion for load 1 and one for its own H1. Neither may be taken over
  // by the source's H1 or changed by the copy.
  InTarget<tables::TDBBaseTableDayWin>(Engine().DayWin2, Engine().DayWin, [](auto& t) {
    Day(t, QStringLiteral("1"), QStringLiteral("1"), 0, false);
    Day(t, QStringLiteral("H1"), QStringLiteral("1"), 0, false);
  });
  InTarget<tables::TDBBaseTableLoadWin>(Engine().LoadWin2, Engine().LoadWin,
                                        [](auto& t) { Load(t, QStringLiteral("1"), QStringLiteral("Default"), false); });
  InTarget<tables::TDBBaseTableHeatSource>(Engine().HeatSource2, Engine().HeatSource, [](auto& t) {
    t.Append();
    t.SetHeatSrcId(QStringLiteral("H1"));
    t.SetTitle(QStringLiteral("Theirs"));
    ASSERT_TRUE(t.Post());
  });
  Shape(*Engine().ShapeWin, QStringLiteral("7"), QStringLiteral("Steam day"), 5.0);
  Day(*Engine().DayWin, QStringLiteral("H1"), QStringLiteral("7"), 0, true);
  tables::TDBBaseTableHeatSource& sources = *Engine().HeatSource;
  sources.Append();
  sources.SetHeatSrcId(QStringLiteral("H1"));
  sources.SetTitle(QStringLiteral("Pipe"));
  sources.SetTag(true);
  ASSERT_TRUE(sources.Post());
  // Only the heat-source page is marked; the portion and shape 7 have to come along because the
  // heat source uses them.
  MarkTagged(Tree(kHeatSourcePage));
  Apply(target);
  EXPECT_EQ(answers.Count(), 0u);
  QStringList heatSources = Rows(Engine().HeatSource2, Engine().HeatSource, {"HEATSRC_ID", "TITLE"});
  heatSources.sort();
  EXPECT_EQ(heatSources, (QStringList{"H1|Theirs", "H2|Pipe"}));
  // Read with deleted rows included, so the three rows are all there is: the two old portions are
  // neither deleted nor rewritten, and the new one hangs on H2 with shape 7, a key that was free.
  QStringList portions = Rows(Engine().DayWin2, Engine().DayWin, {"KEYLOAD", "KEYSHAPE"}, true);
  portions.sort();
  EXPECT_EQ(portions, (QStringList{"1|1", "H1|1", "H2|7"}));
  EXPECT_EQ(Rows(Engine().LoadWin2, Engine().LoadWin, {"KEYLOAD", "TITLE"}), QStringList{"1|Default"});
}

// Two curves of the same shapes are one load only when their factors agree:
// an execution pointed at either must compute the same currents.
TEST_F(CopyTagged, ALoadOfTheSameShapesIsTheSameLoadOnlyWithTheSameFactors) {
  // The source factor is 1.0 in both passes; only the target's factor changes. With 1.0 the loads
  // are the same and nothing is asked, with 2.0 question 1340 comes up.
  for (const double targetFactor : {1.0, 2.0}) {
    SCOPED_TRACE(targetFactor);
    // Empties the target between passes, or the rows of the first would clash with those written
    // for the second.
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
    InTarget<tables::TDBBaseTableShapeWin>(Engine().ShapeWin2, Engine().ShapeWin,
                                           [](auto& t) { Shape(t, QStringLiteral("1"), QStringLiteral("Day"), 10.0); });
    InTarget<tables::TDBBaseTableDayWin>(Engine().DayWin2, Engine().DayWin, [&](auto& t) {
      Day(t, QStringLiteral("5"), QStringLiteral("1"), 0, false, targetFactor);
    });
    InTarget<tables::TDBBaseTableLoadWin>(Engine().LoadWin2, Engine().LoadWin,
                                          [](auto& t) { Load(t, QStringLiteral("5"), QStringLiteral("Curve"), false); });
    // The source rows and the tree mark survive from the first pass, so storing them again would
    // create duplicates.
    if (targetFactor == 1.0) {
      Shape(*Engine().ShapeWin, QStringLiteral("1"), QStringLiteral("Day"), 10.0);
      Day(*Engine().DayWin, QStringLiteral("5"), QStringLiteral("1"), 0, true);
      Load(*Engine().LoadWin, QStringLiteral("5"), QStringLiteral("Curve"), true);
      MarkTagged(Tree(kLoadPage));
    }
    answers.Clear();
    if (targetFactor != 1.0) answers.Answer(platform::ui::IdNo);
    Apply(target);
    EXPECT_EQ(answers.Numbers(), targetFactor == 1.0 ? std::vector<int>{} : std::vector<int>{1340});
  }
}

TEST_F(CopyTagged, AnOverwrittenLoadGetsAtMostSevenTaggedPortionsAndOtherRowsStay) {
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  InTarget<tables::TDBBaseTableShapeWin>(Engine().ShapeWin2, Engine().ShapeWin,
                                         [](auto& t) { Shape(t, QStringLiteral("1"), QStringLiteral("Old"), 1.0); });
  // Four portions: a live one of load 2, a live one of load 1, a deleted one of load 3 and a
  // deleted one of load 1. Each Delete hits the row posted just before it.
  InTarget<tables::TDBBaseTableDayWin>(Engine().DayWin2, Engine().DayWin, [](auto& t) {
    Day(t, QStringLiteral("2"), QStringLiteral("1"), 0, false);
    Day(t, QStringLiteral("1"), QStringLiteral("1"), 0, false);
    Day(t, QStringLiteral("3"), QStringLiteral("1"), 0, false);
    t.Delete();
    Day(t, QStringLiteral("1"), QStringLiteral("1"), 1, false);
    t.Delete();
  });
  InTarget<tables::TDBBaseTableLoadWin>(Engine().LoadWin2, Engine().LoadWin, [](auto& t) {
    Load(t, QStringLiteral("1"), QStringLiteral("Base"), false);
    Load(t, QStringLiteral("2"), QStringLiteral("Other"), false);
  });
  // Nine portions with one untagged leave eight candidates: shapes 1, 3, 4, 5, 6, 7, 8 and 9. The
  // limit of seven then drops shape 9.
  for (int n = 1; n <= 9; ++n) {
    Shape(*Engine().ShapeWin, QString::number(n), QStringLiteral("Shape %1").arg(n), 10.0 * n);
    // The second portion is not tagged: it is not copied.
    Day(*Engine().DayWin, QStringLiteral("1"), QString::number(n), n, n != 2);
  }
  Load(*Engine().LoadWin, QStringLiteral("1"), QStringLiteral("Base"), true);
  MarkTagged(Tree(kLoadPage));
  answers.Answer(platform::ui::IdYes);
  Apply(target);
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1340});
  // Deleted rows are read as well, so the list also proves that both old portions of load 1, the
  // live and the deleted, are no longer in the file.
  const QStringList rows = Rows(Engine().DayWin2, Engine().DayWin, {"KEYLOAD", "ORDER", "KEYSHAPE"}, true);
  // Another load's rows stay as they were, deleted or not.
  EXPECT_EQ(rows.mid(0, 2), (QStringList{"2|0|1", "*3|0|1"}));
  // Shape "1" is another shape in the target: the copy takes the next key.
  EXPECT_EQ(rows.mid(2), (QStringList{"1|0|2", "1|1|3", "1|2|4", "1|3|5", "1|4|6", "1|5|7", "1|6|8"}));
}

// An execution of study "S1" using duct bank "D1", heat source "H1", cable
// "C1" and load "L1" (one tagged portion on shape "1"), none of them tagged.
class CopyTaggedExecutions : public CopyTagged {
 protected:
  // Writes the study row and its dependent rows, which are tied to it by IDSTUDY and EXECUNO. Only
  // the study row is tagged; the rest must be found through these keys and through the ids it
  // names.
  void StoreExecution(const QString& id, int execuNo, const QString& studyTitle, const QString& executionTitle) {
    tables::TDBBaseTableStudy& study = *Engine().Study;
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(execuNo);
    study.SetStudyTitle(studyTitle);
    study.SetExecuTitle(executionTitle);
    study.SetDuctbankId(QStringLiteral("D1"));
    study.SetHeatSrcId(QStringLiteral("H1"));
    study.SetTag(true);
    ASSERT_TRUE(study.Post());
    tables::TDBBaseTableCables& studyCables = *Engine().StudCab;
    studyCables.Append();
    studyCables.SetIdStudy(id);
    studyCables.SetExecuNo(execuNo);
    studyCables.SetIdCab(QStringLiteral("C1"));
    ASSERT_TRUE(studyCables.Post());
    tables::TDBBaseTableAlsss& spacing = *Engine().Alsss;
    spacing.Append();
    spacing.SetColumnValue(QStringLiteral("IDSTUDY"), id);
    spacing.SetColumnValue(QStringLiteral("EXECUNO"), execuNo);
    spacing.SetColumnValue(QStringLiteral("IDCAB"), QStringLiteral("C1"));
    ASSERT_TRUE(spacing.Post());
    tables::TDBBaseTableTransien& transient = *Engine().Transien;
    transient.Append();
    transient.SetColumnValue(QStringLiteral("IDSTUDY"), id);
    transient.SetColumnValue(QStringLiteral("EXECUNO"), execuNo);
    // Slot 1 is the column read back as IDLOAD1.
    transient.SetIdLoad(1, QStringLiteral("L1"));
    ASSERT_TRUE(transient.Post());
  }
  // Kept apart from StoreExecution because several executions share these items, and storing them
  // per execution would duplicate their ids.
  void StoreLibrary() {
    tables::TDBBaseTableDuctbank& banks = *Engine().Ductbank;
    banks.Append();
    banks.SetDuctbankId(QStringLiteral("D1"));
    banks.SetDuctbank(QStringLiteral("Bank"));
    ASSERT_TRUE(banks.Post());
    tables::TDBBaseTableHeatSource& sources = *Engine().HeatSource;
    sources.Append();
    sources.SetHeatSrcId(QStringLiteral("H1"));
    sources.SetTitle(QStringLiteral("Pipe"));
    ASSERT_TRUE(sources.Post());
    Cable(*Engine().Cables, "C1", "Alpha");
    Shape(*Engine().ShapeWin, QStringLiteral("1"), QStringLiteral("Day"), 10.0);
    // Stored without a tag, yet the test of a new study expects it in the target as L1|1. A
    // portion reached through an execution needs no tag of its own, unlike the portions of a load
    // that is tagged on its page.
    Day(*Engine().DayWin, QStringLiteral("L1"), QStringLiteral("1"), 0, false);
    Load(*Engine().LoadWin, QStringLiteral("L1"), QStringLiteral("Curve"), false);
  }
  QStringList Executions() {
    QStringList rows = Rows(Engine().Study2, Engine().Study, {"IDSTUDY", "EXECUNO", "STUDYTITLE", "EXECUTITLE"});
    rows.sort();
    return rows;
  }
  // Collects the given column of the rows whose TAG is set, so an empty result means that nothing
  // in the table is tagged.
  QStringList Untagged(tables::TDBBaseTable& table, const QString& column) {
    QStringList tagged;
    for (table.First(); !table.Eof(); table.MoveBy(1))
      if (table.GetColumnValue(QStringLiteral("TAG")).toBool()) tagged << table.GetColumnValue(column).toString().trimmed();
    return tagged;
  }
};

TEST_F(CopyTaggedExecutions, ANewStudyTakesItsLibraryItemsAlongAndLeavesThemUntagged) {
  StoreLibrary();
  StoreExecution(QStringLiteral("S1"), 3, QStringLiteral("Study"), QStringLiteral("Run"));
  MarkTagged(form.StudyTreeView);
  // No cancelled Apply comes first here: the run prepares the empty target folder itself and
  // copies into it in one go.
  Apply(target);
  EXPECT_EQ(answers.Count(), 0u);
  EXPECT_EQ(ended, "Copy tag command has been done successfully!");
  EXPECT_EQ(Executions(), QStringList{"S1|3|Study|Run"});
  // The study row keeps its tag in the target, and its references keep their ids because the
  // target had no items to clash with.
  EXPECT_EQ(Rows(Engine().Study2, Engine().Study, {"DUCTBANKID", "HEATSRC_ID", "TAG"}), QStringList{"D1|H1|true"});
  EXPECT_EQ(Rows(Engine().StudCab2, Engine().StudCab, {"IDSTUDY", "EXECUNO", "IDCAB"}), QStringList{"S1|3|C1"});
  EXPECT_EQ(Rows(Engine().Alsss2, Engine().Alsss, {"IDSTUDY", "EXECUNO", "IDCAB"}), QStringList{"S1|3|C1"});
  EXPECT_EQ(Rows(Engine().Transien2, Engine().Transien, {"IDSTUDY", "EXECUNO", "IDLOAD1"}), QStringList{"S1|3|L1"});
  EXPECT_EQ(Rows(Engine().Ductbank2, Engine().Ductbank, {"DUCTBANKID"}), QStringList{"D1"});
  EXPECT_EQ(Rows(Engine().HeatSource2, Engine().HeatSource, {"HEATSRC_ID"}), QStringList{"H1"});
  EXPECT_EQ(Rows(Engine().Cables2, Engine().Cables, {"IDCAB"}), QStringList{"C1"});
  EXPECT_EQ(Rows(Engine().LoadWin2, Engine().LoadWin, {"KEYLOAD"}), QStringList{"L1"});
  EXPECT_EQ(Rows(Engine().DayWin2, Engine().DayWin, {"KEYLOAD", "KEYSHAPE"}), QStringList{"L1|1"});
  EXPECT_EQ(Rows(Engine().ShapeWin2, Engine().ShapeWin, {"KEYSHAPE"}), QStringList{"1"});
  // The items tagged only for the copy are untagged again.
  EXPECT_TRUE(Untagged(*Engine().Ductbank, "DUCTBANKID").isEmpty());
  // These checks read the current folder's tables, not the target's. Tags left over here would
  // make the next copy take items the user never chose.
  EXPECT_TRUE(Untagged(*Engine().HeatSource, "HEATSRC_ID").isEmpty());
  EXPECT_TRUE(Untagged(*Engine().Cables, "IDCAB").isEmpty());
  EXPECT_TRUE(Untagged(*Engine().LoadWin, "KEYLOAD").isEmpty());
  EXPECT_TRUE(TemporaryIndexes(target).isEmpty());
}

TEST_F(CopyTaggedExecutions, StudyAndExecutionClashes) {
  StoreLibrary();
  // The target: study S1 "Study" with runs 1 "Run" and 4 "Old"; S2 held by another study.
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  InTarget<tables::TDBBaseTableStudy>(Engine().Study2, Engine().Study, [](auto& t) {
    for (const auto& [id, n, study, run] : {std::tuple{"S1", 1, "Study", "Run"}, std::tuple{"S1", 4, "Study", "Old"},
                                            std::tuple{"S2", 1, "Another", "Theirs"}}) {
      t.Append();
      t.SetIdStudy(QLatin1String(id));
      t.SetExecuNo(n);
      t.SetStudyTitle(QLatin1String(study));
      t.SetExecuTitle(QLatin1String(run));
      ASSERT_TRUE(t.Post());
    }
  });
  // A dependent row of the execution that will be overwritten. It must disappear with the old
  // execution and not remain beside the new cable row.
  InTarget<tables::TDBBaseTableCables>(Engine().StudCab2, Engine().StudCab, [](auto& t) {
    t.Append();
    t.SetIdStudy(QStringLiteral("S1"));
    t.SetExecuNo(1);
    t.SetIdCab(QStringLiteral("OLD"));
    ASSERT_TRUE(t.Post());
  });
  // Four cases against the target: an execution with the same study and title, a new one whose
  // study exists, and two of a study whose id belongs to another study there.
  StoreExecution(QStringLiteral("S1"), 1, QStringLiteral("Study"), QStringLiteral("Run"));
  StoreExecution(QStringLiteral("S1"), 2, QStringLiteral("Study"), QStringLiteral("New run"));
  StoreExecution(QStringLiteral("S2"), 1, QStringLiteral("Mine"), QStringLiteral("First"));
  StoreExecution(QStringLiteral("S2"), 2, QStringLiteral("Mine"), QStringLiteral("Second"));
  MarkTagged(form.StudyTreeView);
  // Yes overwrites S1 run 1. The new id S9 is asked for once and then holds for both executions of
  // "Mine".
  answers.Answer(platform::ui::IdYes);
  answers.AnswerText(QStringLiteral("S9"));
  Apply(target);
  ASSERT_EQ(answers.Count(), 2u);
  EXPECT_EQ(answers.Messages()[0].number, 1338);
  EXPECT_EQ(answers.Messages()[1].text, QStringLiteral("Mine  "));
  // "New run" gets number 5, one above the highest run 4 of S1, although 2 is free. The executions
  // moved to S9 keep their numbers 1 and 2.
  EXPECT_EQ(Executions(), (QStringList{"S1|1|Study|Run", "S1|4|Study|Old", "S1|5|Study|New run",
                                       "S2|1|Another|Theirs", "S9|1|Mine|First", "S9|2|Mine|Second"}));
  QStringList cables = Rows(Engine().StudCab2, Engine().StudCab, {"IDSTUDY", "EXECUNO", "IDCAB"});
  cables.sort();
  EXPECT_EQ(cables, (QStringList{"S1|1|C1", "S1|5|C1", "S9|1|C1", "S9|2|C1"}));
}

// Killed after the target's tables are prepared or after any item it has
// copied, a copy leaves a target that says so: to a further copy into it,
// and at the next start until the folder is gone.
TEST_F(CopyTaggedExecutions, AKilledCopyLeavesATargetThatSaysItIsNotWhole) {
  StoreLibrary();
  StoreExecution(QStringLiteral("S1"), 3, QStringLiteral("Study"), QStringLiteral("Run"));
  Cable(*Engine().Cables, "C7", "Tagged", true);
  MarkTagged(form.StudyTreeView);
  MarkTagged(Tree(kCablePage));
  bool finished = false;
  int step = 1;
  // Each pass lets the copy get one step further before it is killed, until a run reaches its end.
  // The limit of 20 keeps the loop from running on if that never happens.
  for (; !finished && step < 20; ++step) {
    // A folder of its own for each step, so that a killed copy does not influence the next one.
    const QString folder = Target(("killed" + std::to_string(step)).c_str()) + u'/';
    QDir().mkpath(folder);
    finished = RunKilledAfterStep(step, [&] { Apply(folder); });
    // Leaving by break skips the increment, so step is the number of the run that finished. The
    // final check of at least 3 therefore needs two killed runs before it.
    if (finished) break;
    // The marker file has to be in the folder already at the first step, before any item is
    // copied, or a kill at that point would leave a target that looks complete.
    ASSERT_TRUE(QFileInfo::exists(folder + kUnfinishedCopyFile)) << step;
    const QString told = QStringLiteral("The copy of tagged items into '%1' did not finish").arg(folder);
    answers.Clear();
    { TNavigatorForm restarted; }
    // Creating a second form plays the part of the next program start; it must report the
    // unfinished copy exactly once.
    ASSERT_EQ(answers.Count(), 1u) << step;
    EXPECT_TRUE(answers.Last().text.startsWith(told)) << answers.Last().text.toStdString();
    answers.Clear();
    // A further copy into the same folder must stop before the dialog with the same message.
    ApplyRefused(folder);
    ASSERT_EQ(answers.Count(), 1u) << step;
    EXPECT_TRUE(answers.Last().text.startsWith(told));
    // Once the folder is gone there is nothing left to warn about, so the next start has to be
    // silent.
    QDir(folder).removeRecursively();
    answers.Clear();
    { TNavigatorForm restarted; }
    EXPECT_EQ(answers.Count(), 0u) << step;
  }
  EXPECT_TRUE(finished);
  EXPECT_GE(step, 3);  // the prepared tables, the execution, the cable
}

TEST_F(CopyTaggedExecutions, CancelToTheFirstQuestionEndsTheRun) {
  StoreLibrary();
  Apply(target, [](TCopyTagfrm& d) { d.BitBtn2->click(); });
  InTarget<tables::TDBBaseTableStudy>(Engine().Study2, Engine().Study, [](auto& t) {
    t.Append();
    t.SetIdStudy(QStringLiteral("S1"));
    t.SetExecuNo(1);
    t.SetStudyTitle(QStringLiteral("Study"));
    t.SetExecuTitle(QStringLiteral("Run"));
    ASSERT_TRUE(t.Post());
  });
  StoreExecution(QStringLiteral("S1"), 1, QStringLiteral("Study"), QStringLiteral("Run"));
  StoreExecution(QStringLiteral("S1"), 2, QStringLiteral("Study"), QStringLiteral("Later"));
  Cable(*Engine().Cables, "C7", "Tagged", true);
  MarkTagged(form.StudyTreeView);
  MarkTagged(Tree(kCablePage));
  // Answers the question about S1 run 1. Run 2 and cable C7 would not clash with anything, but
  // they come later and must not be copied any more.
  answers.Answer(IdCancel);
  Apply(target);
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1338});
  EXPECT_TRUE(ended.startsWith("Copy tag command has been canceled!"));
  // The execution already in the target stays, and nothing is added beside it.
  EXPECT_EQ(Executions(), QStringList{"S1|1|Study|Run"});
  EXPECT_TRUE(Rows(Engine().Cables2, Engine().Cables, {"IDCAB"}).isEmpty());
  EXPECT_TRUE(TemporaryIndexes(target).isEmpty());
}

// An Access data folder whose second objects are bound to the second
// connection, as the program binds them.
class CopyTaggedAccess : public ::testing::Test {
 protected:
  // Points the registry at a file in a temporary folder, so the stored copy path neither reads nor
  // changes the settings of the user running the tests. The folder member is built before the
  // constructor body runs, so its path is ready.
  struct PrivateRegistry {
    PrivateRegistry() { setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1); }
    ~PrivateRegistry() { unsetenv("VELCOR_REGISTRY_FILE"); }
    velcor::testing::TempFolder folder;
  };

  CopyTaggedAccess() {
    tables::TDAOData& ado = neighbours.data;
    // Pairs each second table object with its component of the second connection. The copy writes
    // through these objects, so they must be bound before any test presses Apply.
    for (auto [second, component] : std::initializer_list<std::pair<tables::TDBBaseTable*, platform::sql::AccessTable*>>{
             {engine.Study2, &ado.ADOStudyTable2},
             {engine.StudCab2, &ado.ADOStudCabTable2},
             {engine.Alsss2, &ado.ADOAlsssTable2},
             {engine.Calctype2, &ado.ADOCalctypeTable2},
             {engine.CablesInstallation2, &ado.ADOCablesInstTable2},
             {engine.MultipleLayerInstallation2, &ado.ADOMultiLayerInstallationTable2},
             {engine.Transien2, &ado.ADOTransientTable2},
             {engine.Cables2, &ado.ADOCableTable2},
             {engine.LoadWin2, &ado.ADOLoadWinTable2},
             {engine.DayWin2, &ado.ADODayWinTable2},
             {engine.ShapeWin2, &ado.ADOShapeWinTable2},
             {engine.Ductbank2, &ado.ADODuctbankTable2},
             {engine.HeatSource2, &ado.ADOHeatSourceTable2}}) {
      second->SetADOTableConnect(component);
      // The connection is taken from the component itself, which keeps the table and its data set
      // on the same database.
      second->SetADODataSetConnect(&component->Connection());
    }
    CopyTaggedNeighboursService().Wire(&logon);
  }
  ~CopyTaggedAccess() override { CopyTaggedNeighboursService().Wire(nullptr); }

  // Apply on `folder` with the cable tree tagged; the dialog answered Ok or Cancel.
  void Apply(TNavigatorForm& form, const QString& folder, bool ok) {
    // Each call adds another marked item, owned by the form's tree. That does no harm, since one
    // marked item is enough for the page to count as tagged.
    TNavigatorForm::SetStateIndex(new QTreeWidgetItem(form.Libraries[kCablePage].tree), kTaggedImage);
    WhenModalShows<TCopyTagfrm>([ok](TCopyTagfrm& dialog) { (ok ? dialog.BitBtn3 : dialog.BitBtn2)->click(); });
    form.EditCopyTag->setText(folder);
    form.CopyTagApplyButton->setEnabled(true);
    form.CopyTagApplyButton->click();
  }

  // Must stay the first member: it is built before the neighbours and destroyed after them, so the
  // private registry is in place for their whole life.
  PrivateRegistry registry;
  TestNeighbours neighbours{tables::AccessKind};
  tables::TDBBaseEngine& engine = *neighbours.engine;
  FakeCopyLogon logon;
  platform::ui::MessageAnswerer answers;
  // Separate from the data folder, so that Apply is not turned down for copying a folder into
  // itself.
  velcor::testing::TempFolder targets;
};

// A target without "VelcorData.mdb" gets a copy of the current database,
// which holds only the copied items after Ok.
TEST_F(CopyTaggedAccess, ANewTargetDatabaseHoldsOnlyTheCopiedItems) {
  for (const auto& [id, tag] : {std::pair{"C1", true}, std::pair{"C2", false}}) {
    engine.Cables->Append();
    engine.Cables->SetIdCab(QLatin1String(id));
    engine.Cables->SetCabTitle(QLatin1String(id));
    engine.Cables->SetTag(tag);
    ASSERT_TRUE(engine.Cables->Post());
  }
  // An untagged study that would come along with a plain copy of the database file. The empty
  // study list below shows that it was cleared out of the target.
  neighbours.StoreStudy(QStringLiteral("S1"), 1, QStringLiteral("Untagged"));
  {
    TNavigatorForm form;
    const QString target = QString::fromStdString(targets.Path().string()) + u'/';
    Apply(form, target, true);
    // The closing report stays in the list here, unlike in the xBase fixture, so one message means
    // that the run asked nothing.
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_EQ(answers.Last().text, "Copy tag command has been done successfully!");
    EXPECT_TRUE(core::FileExists(target + "VelcorData.mdb"));
    QStringList cables, studies;
    // After the run the second objects still point at the target database, which is how the test
    // reads it without opening a connection of its own.
    for (engine.Cables2->Reopen(); !engine.Cables2->Eof(); engine.Cables2->MoveBy(1))
      cables << engine.Cables2->GetIdCab().trimmed();
    for (engine.Study2->Reopen(); !engine.Study2->Eof(); engine.Study2->MoveBy(1))
      studies << engine.Study2->GetIdStudy();
    EXPECT_EQ(cables, QStringList{"C1"});
    EXPECT_TRUE(studies.isEmpty());
    engine.Cables2->Close();
    engine.Study2->Close();
  }
  // The current database keeps both cables.
  QStringList current;
  // The clearing must happen in the copied database only: C1 and the untagged C2 are both still in
  // the current one.
  for (engine.Cables->Reopen(); !engine.Cables->Eof(); engine.Cables->MoveBy(1)) current << engine.Cables->GetIdCab();
  EXPECT_EQ(current.size(), 2);
}

// Cancel takes back the copy of the whole current database that Apply made
// (and the folder Apply created for it); a target database that was there
// before stays.
TEST_F(CopyTaggedAccess, CancelLeavesNoCopyOfTheCurrentDatabaseBehind) {
  neighbours.StoreStudy(QStringLiteral("S1"), 1, QStringLiteral("Private"));
  TNavigatorForm form;
  const QString created = QString::fromStdString((targets.Path() / "created").string()) + u'/';
  answers.Answer(platform::ui::IdYes);  // 1313: create it
  Apply(form, created, false);
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1313});
  // Apply created the folder after the Yes, so Cancel has to remove the folder along with the
  // database.
  EXPECT_FALSE(QDir(created).exists());

  const QString existing = QString::fromStdString(targets.Path().string()) + u'/';
  // A foreign file in a folder that existed before. It shows that Cancel removes just the database
  // it brought and leaves the folder and its contents.
  QFile(existing + "note.txt").open(QIODevice::WriteOnly);
  Apply(form, existing, false);
  EXPECT_FALSE(core::FileExists(existing + "VelcorData.mdb"));
  EXPECT_TRUE(core::FileExists(existing + "note.txt"));

  // QFile::copy does not replace an existing file, so this relies on the cancelled run above
  // having removed its database. Cancel must now leave this one in place, since Apply did not
  // create it.
  QFile::copy(neighbours.FolderText() + "/VelcorData.mdb", existing + "VelcorData.mdb");
  Apply(form, existing, false);
  EXPECT_TRUE(core::FileExists(existing + "VelcorData.mdb"));
}

}  // namespace
}  // namespace velcor::navigator::testing
