// "Ed&it tagged" and "Dele&te tagged" over an xBase folder and an Access
// database: which executions and library items they reach, the questions
// they ask and the messages when nothing is done.

#include "velcor/navigator/ui/tests/tag_mode_fixture.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::navigator {
namespace {

using platform::ui::IdNo;
using platform::ui::IdYes;

// Adds helpers that look at stored executions and cables, since these commands remove rows as well
// as changing marks.
class TaggedCommands : public testing::TagModeFixture {
 protected:
  bool ExecutionStored(const QString& id, int execuNo) {
    tables::TDBBaseTableStudy& study = *neighbours.engine->Study;
    // A successful lookup alone is not taken as proof. The row must not be marked deleted, and its
    // id and number must be the ones asked for; trimming removes padding before the comparison.
    return neighbours.location.LocateStudyExecution(id, execuNo) && !study.IsDeleted() &&
           study.GetIdStudy().trimmed() == id && study.GetExecuNo() == execuNo;
  }
  // The tag is stored with the row, so a test starts with tagged cables without any click.
  // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails.
  void StoreCables(std::initializer_list<std::pair<const char*, bool>> rows) {
    tables::TDBBaseTableCables& cables = *neighbours.engine->Cables;
    for (const auto& [key, tagged] : rows) {
      cables.Append();
      cables.SetIdCab(QString::fromLatin1(key));
      cables.SetCabTitle(QStringLiteral("Cable ") + QString::fromLatin1(key));
      cables.SetNumbCon(1);
      cables.SetTag(tagged);
      ASSERT_TRUE(cables.Post());
    }
  }
  static QStringList TopTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int n = 0; n < tree->topLevelItemCount(); ++n) texts << tree->topLevelItem(n)->text(0);
    return texts;
  }
};

TEST_P(TaggedCommands, NothingTaggedOrEveryTaggedExecutionOpenChangesNothing) {
  auto form = Open();
  SwitchTagMode(*form, true);
  form->EditTagStudyButton->click();
  form->DeleteTagStudyButton->click();
  // With nothing tagged, both commands give the same message, one for each button.
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{1292, 1292}));
  messages.Clear();
  Click(*form, Execution(*form, 0, 0));
  Click(*form, Execution(*form, 1, 2));
  // The commands tell an open execution by its node's image, so setting the image is enough and no
  // window is needed.
  TNavigatorForm::SetImageIndex(Execution(*form, 0, 0), kExecutionOpenImage);
  TNavigatorForm::SetImageIndex(Execution(*form, 1, 2), kExecutionOpenImage);
  form->EditTagStudyButton->click();
  form->DeleteTagStudyButton->click();
  // When every tagged execution is open, edit and delete each have their own message. The list was
  // cleared before, so these are the only two.
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{1294, 1293}));
  EXPECT_TRUE(commands.created.empty());
  EXPECT_TRUE(ExecutionStored("S1", 1));
  EXPECT_TRUE(ExecutionStored("S2", 3));
}

TEST_P(TaggedCommands, EditOpensEveryTaggedClosedExecution) {
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Execution(*form, 0, 1));
  Click(*form, Execution(*form, 1, 0));
  Click(*form, Execution(*form, 1, 2));
  TNavigatorForm::SetImageIndex(Execution(*form, 1, 0), kExecutionOpenImage);
  form->EditTagStudyButton->click();
  // Three executions are tagged and one of them is shown as open, which leaves two to create.
  ASSERT_EQ(commands.created.size(), 2u);
  EXPECT_TRUE(messages.Numbers().empty());
}

TEST_P(TaggedCommands, DeleteAsksPerStudyAndTakesOnlyTheAcceptedStudysExecutions) {
  auto form = Open();
  SwitchTagMode(*form, true);
  for (auto [s, e] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 2}})
    Click(*form, Execution(*form, s, e));
  form->StudyTreeView->setCurrentItem(Study(*form, 0));
  // No for S1, Yes for S2, then no question for each execution.
  messages.Answer(IdNo).Answer(IdYes).Answer(IdNo);
  form->DeleteTagStudyButton->click();
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{1327, 1327, 1291}));
  EXPECT_TRUE(messages.Messages()[0].text.contains("'Alpha'"));
  EXPECT_TRUE(ExecutionStored("S1", 1));
  EXPECT_TRUE(ExecutionStored("S1", 2));
  EXPECT_FALSE(ExecutionStored("S2", 1));
  EXPECT_TRUE(ExecutionStored("S2", 2));
  EXPECT_FALSE(ExecutionStored("S2", 3));
  // S2 had executions 1 and 3 tagged, so only the locked execution 2 is left below its node.
  ASSERT_EQ(Study(*form, 1)->childCount(), 1);
}

TEST_P(TaggedCommands, AStudyWhoseLastTaggedExecutionGoesLosesItsMark) {
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Execution(*form, 0, 2));
  // Only one study has a tagged execution, so one Yes for the study and one No for the question
  // per item are enough.
  messages.Answer(IdYes).Answer(IdNo);
  form->DeleteTagStudyButton->click();
  EXPECT_FALSE(ExecutionStored("S1", 3));
  ASSERT_EQ(Study(*form, 0)->childCount(), 2);
  // Untagged executions remain below the study, so the mark must go because no tagged one is left,
  // not because the study is empty.
  EXPECT_EQ(State(Study(*form, 0)), kNoStateImage);
}

TEST_P(TaggedCommands, NoToTheQuestionPerItemDeletesEveryTaggedCable) {
  StoreCables({{"C1", true}, {"C2", false}, {"C3", true}});
  auto form = Open(kCablePage);
  // Nothing switched the mode on here: opening the page with tagged cables stored has already
  // checked the box.
  ASSERT_TRUE(form->TagCheckMode->isChecked());
  messages.Answer(IdNo);
  form->Libraries[kCablePage].deleteTaggedButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1291});
  EXPECT_EQ(TopTexts(form->Libraries[kCablePage].tree), QStringList{"(C2) Cable C2"});
  // C1 and C3 are counted, and the untagged C2 stays. A second press then finds nothing tagged and
  // gives message 1292.
  EXPECT_EQ(form->DeletedItemsCount, 2);
  messages.Clear();
  form->Libraries[kCablePage].deleteTaggedButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1292});
}

TEST_P(TaggedCommands, WithoutTheRightTheCablePageNamesCables) {
  StoreCables({{"C1", true}});
  neighbours.shared = true;
  // The right is taken away in shared mode and before Open, so the page is set up with it missing.
  neighbours.rights["CABLES"] = 0;
  auto form = Open(kCablePage);
  form->PageControl1Change();
  form->Libraries[kCablePage].deleteTaggedButton->click();
  // The refusal is the only message, so no question is asked before it, and the cable stays in the
  // tree.
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.contains("No access right to delete cables")) << messages.Last().text.toStdString();
  EXPECT_EQ(form->Libraries[kCablePage].tree->topLevelItemCount(), 1);
}

// As a separate suite, these tests also run once on each engine, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, TaggedCommands, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

}  // namespace
}  // namespace velcor::navigator
