// The search window over the study and cable trees of an xBase folder and an
// Access database: the range a search covers, what each search matches, the
// strings it remembers and its messages.

#include "platform/os/registry.h"
#include "velcor/navigator/ui/study_search_form.h"
#include "velcor/navigator/ui/tests/tag_mode_fixture.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::navigator {
namespace {

// Each test opens the navigator over seeded studies, sets up the search window through its own
// controls, and reads the outcome from the tree's state images and the last message. The parameter
// is the table engine, so the same expectations have to hold for both kinds.
class StudySearch : public testing::TagModeFixture {
 protected:
  // Clicks the button instead of setting the index, so whatever the group does on a user's click
  // happens too.
  static void Choose(SearchRadioGroup* group, int index) { group->Item(index)->click(); }
  // Every execution node tagged, by its study and execution number ("S1/2").
  static QStringList TaggedExecutions(TNavigatorForm& form) {
    QStringList tagged;
    // Walks the tree from top to bottom, so the expected lists must be in tree order. A tag on the
    // study node itself is not reported here.
    for (int s = 0; s < form.StudyTreeView->topLevelItemCount(); ++s)
      for (int e = 0; e < Study(form, s)->childCount(); ++e)
        if (State(Execution(form, s, e)) == kTaggedImage) {
          const TStudyExecRec record = TNavigatorForm::StudyExecRec(Execution(form, s, e));
          tagged << record.IdStudy + u'/' + QString::number(record.ExecuNo);
        }
    return tagged;
  }
};

TEST_P(StudySearch, FromTheCursorBackwardSearchesTheEntriesUpToIt) {
  auto form = Open();
  ASSERT_FALSE(form->TagCheckMode->isChecked());
  // The first study takes entry 1 and its three executions take 2 to 4, which makes the second
  // study entry 5. Searching backward from there can reach S1/1 to S1/3 but none of the executions
  // of S2.
  form->StudyTreeView->setCurrentItem(Study(*form, 1));  // entry 5
  form->SearchUtilityStudyTreeViewClick();
  TStudySearchUtilityForm& search = form->StudySearchUtility();
  ASSERT_TRUE(search.isVisible());
  EXPECT_EQ(search.windowTitle(), "Search Utility for Studies");
  Choose(search.ApplyStudySearchToRadioGroup, kExecutionTitleSearch);
  Choose(search.OriginRadioGroup, 0);
  Choose(search.DirectionRadioGroup, 1);
  search.StringToSearchCB->setEditText("RUN");
  search.FindButton->click();
  // Tag mode was off before the search, so finding it on shows that the search switched it on.
  EXPECT_TRUE(form->TagCheckMode->isChecked());
  EXPECT_EQ(TaggedExecutions(*form), (QStringList{"S1/1", "S1/2", "S1/3"}));
  EXPECT_EQ(messages.Last().text, "Search string 'RUN':    3 item(s) found.");
  EXPECT_FALSE(search.isVisible());
  // The cursor has not moved to a match, so the next search starts from the same study.
  EXPECT_EQ(form->StudyTreeView->currentItem(), Study(*form, 1));
  // Case counts when asked; earlier tags go first.
  search.CaseSensitiveCheckBox->setChecked(true);
  search.StringToSearchCB->setEditText("RUN");
  search.FindButtonClick();
  // The same text gave three matches while case was ignored. A search without a match still clears
  // the earlier tags.
  EXPECT_EQ(messages.Last().text, "Search string 'RUN' not found.");
  EXPECT_TRUE(TaggedExecutions(*form).isEmpty());
}

TEST_P(StudySearch, AStudyTitleSearchTagsTheMatchingStudies) {
  auto form = Open();
  form->SearchUtilityStudyTreeViewClick();
  TStudySearchUtilityForm& search = form->StudySearchUtility();
  Choose(search.ApplyStudySearchToRadioGroup, kStudyTitleSearch);
  Choose(search.OriginRadioGroup, 1);
  search.StringToSearchCB->setEditText("bet");
  search.FindButton->click();
  EXPECT_EQ(State(Study(*form, 1)), kTaggedImage);
  // The message counts matching studies, not tagged executions: one study is found while two of
  // its executions get the tag. The execution between them stays untagged.
  EXPECT_EQ(TaggedExecutions(*form), (QStringList{"S2/1", "S2/3"}));
  EXPECT_EQ(messages.Last().text, "Search string 'bet':    1 item(s) found.");
}

TEST_P(StudySearch, TheStudyTreeMatchesWholeCableIdsOnly) {
  auto form = Open();
  form->ViewCableCB->setChecked(true);
  // C10 begins with C1, so a search by partial text would also tag S2/1. Only the two executions
  // holding exactly C1 may be tagged.
  for (auto [s, e, id] : {std::tuple{0, 0, "C1"}, std::tuple{1, 0, "C10"}, std::tuple{1, 2, "C1"}}) {
    auto* cable = new QTreeWidgetItem(Execution(*form, s, e), QStringList{"Cable"});
    // All three nodes read "Cable", so the id can be found only in the role data. The execution
    // node given as parent owns the new node.
    cable->setData(0, kCableIdRole, QString::fromLatin1(id));
  }
  // The origin is set in the window although the search is then called on the form directly.
  form->StudySearchUtility().OriginRadioGroup->SetItemIndex(1);
  form->FindCableInStudyTree("C1");
  EXPECT_EQ(TaggedExecutions(*form), (QStringList{"S1/1", "S2/3"}));
  EXPECT_EQ(messages.Last().text, "2 execution(s) found with cable ID 'C1'.");
  // Without the cable nodes shown the window refuses.
  form->ViewCableCB->setChecked(false);
  form->SearchUtilityStudyTreeViewClick();
  Choose(form->StudySearchUtility().ApplyStudySearchToRadioGroup, kCableIdSearch);
  EXPECT_FALSE(form->StudySearchUtility().CaseSensitiveCheckBox->isEnabled());
  form->StudySearchUtility().FindButton->click();
  EXPECT_EQ(messages.Last().number, 1351);
}

TEST_P(StudySearch, TheCableTreeIdSearchFindsEveryIdHoldingTheTextAndRemembersItOnce) {
  tables::TDBBaseTableCables& cables = *neighbours.engine->Cables;
  for (const char* key : {"C1", "C10", "X2"}) {
    cables.Append();
    cables.SetIdCab(QString::fromLatin1(key));
    // Every title holds "c1", that of X2 included. A search that looked at titles would find three
    // cables instead of two.
    cables.SetCabTitle(QStringLiteral("Design c1 ") + QString::fromLatin1(key));
    cables.SetNumbCon(1);
    // The rows have to be posted before the form opens on the cable page and fills its tree.
    ASSERT_TRUE(cables.Post());
  }
  auto form = Open(kCablePage);
  form->SearchUtilityCableClick();
  TStudySearchUtilityForm& search = form->StudySearchUtility();
  EXPECT_EQ(search.windowTitle(), "Search Utility for Cables");
  // Ticked first on purpose: choosing the id search has to clear it again, which is why "c1" can
  // match C1 and C10 below.
  search.CaseSensitiveCheckBox->setChecked(true);
  Choose(search.ApplyCableSearchToRadioGroup, kCableIdOfCableTreeSearch);
  EXPECT_FALSE(search.CaseSensitiveCheckBox->isChecked());
  Choose(search.OriginRadioGroup, 1);
  search.StringToSearchCB->setEditText("c1");
  search.FindButton->click();
  QTreeWidget* tree = form->Libraries[kCablePage].tree;
  QStringList tagged;
  for (int n = 0; n < tree->topLevelItemCount(); ++n)
    if (State(tree->topLevelItem(n)) == kTaggedImage) tagged << tree->topLevelItem(n)->text(0);
  EXPECT_EQ(tagged, (QStringList{"(C1) Design c1 C1", "(C10) Design c1 C10"}));
  EXPECT_EQ(messages.Last().text, "Search string 'c1':    2 item(s) found.");
  form->SearchUtilityCableClick();
  search.StringToSearchCB->setEditText("C1");
  search.FindButton->click();
  form->SearchUtilityCableClick();
  search.StringToSearchCB->setEditText("X");
  search.FindButton->click();
  const platform::os::Registry registry;
  const char* key = "Software\\Quom\\Velcor\\Cable find string list";
  // Three searches leave two values, because "c1" and "C1" count as the same string. X comes later
  // and takes the next number.
  EXPECT_EQ(registry.ValueNames(key), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(registry.ReadString(key, "2"), "X");
  form->SearchUtilityCableClick();
  EXPECT_EQ(search.StringToSearchCB->count(), 2);
}

// Runs every test once for each engine. The generated names must be unique and free of blanks or
// punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Engines, StudySearch, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

}  // namespace
}  // namespace velcor::navigator
