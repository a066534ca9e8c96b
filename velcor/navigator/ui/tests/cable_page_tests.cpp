// The cable page over CABLES of an xBase folder and an Access database:
// kinds and views, tags, named filters, the preview, deletions and the
// cable editor's round trip.

#include <gtest/gtest.h>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_answerer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/tests/library_windows_fake.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"

namespace velcor::navigator {
namespace {

struct CableRow {
  const char* key;
  const char* title;
  int numbCon;
  int install = 0;
  int pipConfi = 0;
  int condCon = 0;
  double voltage = 0;
  bool tagged = false;
  const char* comments = "";
};

class CablePage : public ::testing::TestWithParam<int> {
 protected:
  CablePage() : neighbours(GetParam()) {}

  void Store(const std::vector<CableRow>& rows) {
    tables::TDBBaseTableCables& cables = *neighbours.engine->Cables;
    for (const CableRow& row : rows) {
      cables.Append();
      cables.SetIdCab(QString::fromLatin1(row.key));
      cables.SetCabTitle(QString::fromLatin1(row.title));
      cables.SetNumbCon(row.numbCon);
      cables.SetInstall(row.install);
      cables.SetPipConfi(row.pipConfi);
      cables.SetCondCon(row.condCon);
      cables.SetVoltage(row.voltage);
      cables.SetTag(row.tagged);
      cables.SetComments(QString::fromLatin1(row.comments));
      ASSERT_TRUE(cables.Post());
    }
  }
  // The six kinds: single core, pipe-type triangular and cradled, sector
  // shaped, three core, and a pipe-type design with one conductor.
  void StoreKinds() {
    Store({{"C1", "One core", 1},
           {"C2", "Pipe triangular", 3, 1, 1},
           {"C3", "Pipe cradled", 3, 1, 2},
           {"C4", "Sector", 3, 0, 0, 6, 25000},
           {"C5", "Three core", 3, 0, 0, 1, 5},
           {"C6", "Pipe one core", 1, 1, 1}});
  }
  std::unique_ptr<TNavigatorForm> Open() {
    auto form = std::make_unique<TNavigatorForm>();
    form->PageControl1->setCurrentIndex(kCablePage);
    return form;
  }
  QTreeWidget* Tree(TNavigatorForm& form) { return form.Libraries[kCablePage].tree; }
  QStringList Keys(TNavigatorForm& form) {
    QStringList keys;
    for (int n = 0; n < Tree(form)->topLevelItemCount(); ++n) keys << TNavigatorForm::CableRecKey(Tree(form)->topLevelItem(n)).trimmed();
    return keys;
  }
  bool RowExists(const QString& key) {
    neighbours.engine->Cables->SetOrder(neighbours.location.GetCableKeyOrder());
    return neighbours.location.LocateCable(key.leftJustified(10)) && !neighbours.engine->Cables->IsDeleted();
  }
  void Select(TNavigatorForm& form, const QString& key) { Tree(form)->setCurrentItem(form.FindCableNode(key)); }

  testing::TestNeighbours neighbours;
  testing::FakeLibraryWindows windows;
  platform::ui::MessageAnswerer messages;
};

TEST_P(CablePage, KindsGiveTheImagesAndTheViews) {
  StoreKinds();
  auto form = Open();
  const int expected[] = {kSingleCoreImage, kPipeTriangularImage, kPipeCradledImage, kSectorShapedImage,
                          kThreeCoreImage, kSingleCoreImage};
  ASSERT_EQ(Tree(*form)->topLevelItemCount(), 6);
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    QTreeWidgetItem* node = Tree(*form)->topLevelItem(n);
    EXPECT_EQ(TNavigatorForm::ImageIndex(node), expected[n]);
  }
  EXPECT_EQ(Tree(*form)->topLevelItem(1)->text(0), "(C2) Pipe triangular");
  struct View {
    void (TNavigatorForm::*click)();
    QStringList keys;
  };
  const View views[] = {{&TNavigatorForm::ViewAllPipeTypeClick, {"C2", "C3"}},
                        {&TNavigatorForm::ViewAllOnePhasesClick, {"C1", "C6"}},
                        {&TNavigatorForm::ViewAllThreePhasesClick, {"C4", "C5"}},
                        {&TNavigatorForm::ViewAllCablesClick, {"C1", "C2", "C3", "C4", "C5", "C6"}}};
  for (const View& view : views) {
    ((*form).*view.click)();
    EXPECT_EQ(Keys(*form), view.keys);
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(CablePage, KindViewWithoutMatchWarnsAndReturnsToAll) {
  Store({{"C1", "One core", 1}, {"C2", "Another", 2}});
  auto form = Open();
  form->ViewAllThreePhasesClick();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1156});
  EXPECT_EQ(messages.Last().text, "Filter failed! No cable match this group.\n\nReload all cables.");
  EXPECT_TRUE(form->ViewAllCables->isChecked());
  EXPECT_FALSE(form->ViewAllThreePhases->isChecked());
  EXPECT_EQ(Keys(*form), (QStringList{"C1", "C2"}));
}

TEST_P(CablePage, SortByTitleAndBackByKey) {
  Store({{"C1", "Zulu", 1}, {"C2", "Alpha", 1}});
  auto form = Open();
  EXPECT_EQ(Keys(*form), (QStringList{"C1", "C2"}));
  form->SortByCableTitleMenuItemClick();
  EXPECT_EQ(Keys(*form), (QStringList{"C2", "C1"}));
  EXPECT_FALSE(form->SortByCableIdMenuItem->isChecked());
  form->SortByCableIdMenuItemClick();
  EXPECT_EQ(Keys(*form), (QStringList{"C1", "C2"}));
}

TEST_P(CablePage, TaggedOnlyKeepsTheTaggedNodesWithoutTouchingTheTable) {
  Store({{"C1", "One", 1, 0, 0, 0, 0, true}, {"C2", "Two", 1}, {"C3", "Three", 1, 0, 0, 0, 0, true}});
  auto form = Open();
  EXPECT_TRUE(form->TagCheckMode->isChecked());
  EXPECT_EQ(TNavigatorForm::StateIndex(Tree(*form)->topLevelItem(0)), kTaggedImage);
  form->ViewCableTaggedOnlyClick();
  EXPECT_EQ(Keys(*form), (QStringList{"C1", "C3"}));
  EXPECT_EQ(form->TaggedCableKeys, (QStringList{"C3", "C1"}));
  EXPECT_TRUE(form->ViewCableTaggedOnly->isChecked());
  EXPECT_FALSE(form->ViewAllCables->isChecked());
  EXPECT_TRUE(RowExists("C2"));
  ASSERT_TRUE(neighbours.location.LocateCable(QStringLiteral("C1").leftJustified(10)));
  EXPECT_TRUE(neighbours.engine->Cables->GetTag());
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(CablePage, TaggedOnlyWithNothingTaggedChangesNothing) {
  Store({{"C1", "One", 1}, {"C2", "Two", 1}});
  auto form = Open();
  form->ViewCableTaggedOnly->trigger();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1292});
  EXPECT_EQ(Keys(*form).size(), 2);
  EXPECT_TRUE(form->ViewAllCables->isChecked());
  EXPECT_FALSE(form->ViewCableTaggedOnly->isChecked());
}

TEST_P(CablePage, LockedCableLosesItsTagAndShowsItsOwner) {
  Store({{"C1", "One", 1, 0, 0, 0, 0, true}, {"C2", "Two", 1}});
  neighbours.locks["CABLES|C1        "] = "OTHER";
  auto form = Open();
  QTreeWidgetItem* locked = Tree(*form)->topLevelItem(0);
  EXPECT_EQ(TNavigatorForm::StateIndex(locked), kLockedImage);
  EXPECT_TRUE(form->CableLockedByLabel->isVisibleTo(form.get()));
  EXPECT_EQ(form->CableLockLabel->text(), "OTHER");
  EXPECT_EQ(form->Libraries[kCablePage].editButton->text(), "&Edit");
  ASSERT_TRUE(neighbours.location.LocateCable(QStringLiteral("C1").leftJustified(10)));
  EXPECT_FALSE(neighbours.engine->Cables->GetTag());
  Select(*form, "C2");
  EXPECT_FALSE(form->CableLockedByLabel->isVisibleTo(form.get()));
}

TEST_P(CablePage, NamedFilterSelectsItsRowsAndSurvivesResynchronize) {
  StoreKinds();
  auto form = Open();
  form->SetCableFilter("Three-core above 10 V", "NUMBCON=3.AND.VOLTAGE>10", "M");
  EXPECT_EQ(Keys(*form), (QStringList{"C4"}));
  EXPECT_TRUE(form->ViewCableThroughFilter->isChecked());
  EXPECT_FALSE(form->ViewCableThroughFilter->isEnabled());
  EXPECT_FALSE(form->ViewAllCables->isChecked());
  if (GetParam() == tables::AccessKind) {
    EXPECT_TRUE(form->CableFilterCondition.text.startsWith("WHERE "));
  }
  form->GeneralRefreshTreeView();
  EXPECT_EQ(Keys(*form), (QStringList{"C4"}));
  EXPECT_TRUE(form->ViewCableThroughFilter->isChecked());
  // The main window's filter panel shows with the Cable page only.
  neighbours.BindCableFilters();
  form->PageControl1->setCurrentIndex(kDuctbankPage);
  EXPECT_FALSE(windows.panelShown);
  form->PageControl1->setCurrentIndex(kCablePage);
  EXPECT_TRUE(windows.panelShown);
  EXPECT_EQ(Keys(*form), (QStringList{"C4"}));
  form->ViewAllCables->trigger();
  EXPECT_EQ(Keys(*form).size(), 6);
  EXPECT_TRUE(form->CableFilterCondition.text.isEmpty());
  EXPECT_TRUE(form->CableFilterText.isEmpty());
  EXPECT_FALSE(windows.panelShown);
  // A filter without match: an empty tree and no message.
  form->SetCableFilter("None", "VOLTAGE>100000", "M");
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(form->CableCommentStatusBar->currentMessage(), "");
}

TEST_P(CablePage, UnreadableFilterShowsWhyAndListsNothing) {
  StoreKinds();
  auto form = Open();
  form->SetCableFilter("Bad", "NUMBCON=3; DROP TABLE CABLES", "M");
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.startsWith("The cable filter cannot be used"));
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  EXPECT_EQ(form->CableFilterText, "Bad");
  EXPECT_TRUE(RowExists("C1"));
}

TEST_P(CablePage, FilterEditorAppliesItsFilterAndFillsThePanel) {
  StoreKinds();
  auto form = Open();
  neighbours.BindCableFilters();
  tables::TDBBaseTableCableFilter& filters = *neighbours.engine->CableFilter;
  for (const char* name : {"THREE", "SINGLE"}) {
    filters.Append();
    filters.SetFilterName(name);
    filters.SetFilterView(name == QLatin1String("SINGLE") ? "Single core" : "Three core");
    filters.SetFilterCond("NUMBCON=1");
    ASSERT_TRUE(filters.Post());
  }
  windows.filterChoice = {"Single core", "NUMBCON=1", {"NUMBER OF CONDUCTORS = 1"}};
  form->FilterEditorCableButton->click();
  EXPECT_EQ(Keys(*form), (QStringList{"C1", "C6"}));
  EXPECT_EQ(form->CableFilterText, "Single core");
  EXPECT_EQ(windows.memo, QStringList{"NUMBER OF CONDUCTORS = 1"});
  EXPECT_TRUE(windows.panelShown);
  EXPECT_EQ(windows.panelNames, (QStringList{"THREE", "SINGLE"}));
  EXPECT_EQ(windows.panelSelected, 1);
}

TEST_P(CablePage, PreviewPaintsTheCableAndItsComment) {
  Store({{"C1", "One", 1, 0, 0, 0, 0, false, "IEC 60502-2; conductor (class 2),\r\nCu #2"}, {"C2", "Two", 1}});
  auto form = Open();
  // The comment as typed, its punctuation kept, on one line.
  EXPECT_EQ(form->CableCommentStatusBar->currentMessage(), "IEC 60502-2; conductor (class 2), Cu #2");
  const QImage painted = form->CableImage->GetCanvas().Image().copy();
  bool drawn = false;
  for (int y = 0; y < painted.height() && !drawn; y += 2)
    for (int x = 0; x < painted.width() && !drawn; x += 2) drawn = painted.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_TRUE(drawn);
  Select(*form, "C2");
  EXPECT_EQ(form->CableCommentStatusBar->currentMessage(), "No comment for this cable");
}

// What each refusal leaves: the message and the row still there.
TEST_P(CablePage, DeleteRefusals) {
  Store({{"C1", "Used", 1}, {"C2", "Locked", 1}, {"C3", "Free", 1}});
  tables::TDBBaseTableCables& studyCables = *neighbours.engine->StudCab;
  studyCables.Append();
  studyCables.SetIdStudy("S1");
  studyCables.SetExecuNo(1);
  studyCables.SetIdCab("C1");
  ASSERT_TRUE(studyCables.Post());
  neighbours.locks["CABLES|C2        "] = "OTHER";
  auto form = Open();
  struct Case {
    const char* key;
    std::vector<int> answers;
    std::vector<int> numbers;
  };
  const Case cases[] = {{"C1", {}, {1155}}, {"C2", {}, {1267}}, {"C3", {platform::ui::IdNo}, {1167}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    messages.Clear();
    for (int answer : c.answers) messages.Answer(answer);
    Select(*form, c.key);
    form->Libraries[kCablePage].deleteButton->click();
    EXPECT_EQ(messages.Numbers(), c.numbers);
    EXPECT_TRUE(RowExists(c.key));
    EXPECT_NE(form->FindCableNode(c.key), nullptr);
  }
  EXPECT_EQ(form->DeletedItemsCount, 0);
}

TEST_P(CablePage, DeletingTheLastCableOfAKindViewReturnsToAll) {
  Store({{"C1", "One", 1}, {"C2", "Pipe", 3, 1, 1}});
  auto form = Open();
  form->ViewAllPipeTypeClick();
  ASSERT_EQ(Keys(*form), QStringList{"C2"});
  messages.Answer(platform::ui::IdYes);
  form->Libraries[kCablePage].deleteButton->click();
  EXPECT_FALSE(RowExists("C2"));
  EXPECT_TRUE(form->ViewAllCables->isChecked());
  EXPECT_EQ(Keys(*form), QStringList{"C1"});
  EXPECT_EQ(form->DeletedItemsCount, 1);
  // The last cable under "View All": Edit, Delete and Delete tagged off, no preview.
  form->DeleteCable(false);
  EXPECT_FALSE(RowExists("C1"));
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  const TNavigatorForm::LibraryPage& page = form->Libraries[kCablePage];
  for (QPushButton* off : {page.editButton, page.deleteButton, page.deleteTaggedButton}) EXPECT_FALSE(off->isEnabled());
  EXPECT_EQ(form->CableCommentStatusBar->currentMessage(), "");
  if (GetParam() == tables::XBaseKind) {
    EXPECT_EQ(neighbours.reopenCount, 2);
  }
}

TEST_P(CablePage, NewCableFromTemplateOpensTheEditorAndFollowsWhereItEnds) {
  Store({{"C1", "Template", 1, 0, 0, 0, 0, false, "template notes"}, {"C2", "Pipe", 3, 1, 1}});
  auto form = Open();
  windows.newKey = "N1";
  windows.newTitle = "New design";
  // The editor saved the new cable, a pipe-type design, and ended on it
  // under its own pipe-type view sorted by title.
  windows.onCableEditor = [this] { Store({{"N1", "New design", 3, 1, 2}}); };
  windows.cableOutcome.endedKey = "N1";
  windows.cableOutcome.view = kPipeTypeView;
  windows.cableOutcome.sortByTitle = true;
  messages.Answer(platform::ui::IdYes);
  form->Libraries[kCablePage].newButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1217});
  EXPECT_TRUE(windows.askedTemplate);
  EXPECT_EQ(windows.askedTemplateTitle, "Template");
  ASSERT_EQ(windows.cableRequests.size(), 1u);
  const CableEditorRequest& request = windows.cableRequests.front();
  EXPECT_TRUE(request.newCable);
  EXPECT_TRUE(request.templateMode);
  EXPECT_EQ(request.hintText, "Template");
  EXPECT_EQ(request.startItem, "(N1) New design");
  EXPECT_EQ(request.record.value(0).toString(), "N1");
  EXPECT_EQ(request.record.value(113).toString(), "");
  EXPECT_TRUE(form->ViewAllPipeType->isChecked());
  EXPECT_TRUE(form->SortByCableTitleMenuItem->isChecked());
  EXPECT_EQ(Keys(*form), (QStringList{"N1", "C2"}));
  ASSERT_NE(Tree(*form)->currentItem(), nullptr);
  EXPECT_EQ(TNavigatorForm::CableRecKey(Tree(*form)->currentItem()).trimmed(), "N1");
  EXPECT_TRUE(form->isVisible());
  // Cancel to the question opens nothing.
  messages.Answer(platform::ui::IdCancel);
  form->NewCable();
  EXPECT_EQ(windows.cableRequests.size(), 1u);
}

TEST_P(CablePage, EditOpensTheSelectedCableViewOnlyWhenTheButtonSaysSo) {
  Store({{"C1", "One", 1}});
  auto form = Open();
  windows.cableOutcome.endedKey = "C1";
  SetTag(form->Libraries[kCablePage].editButton, 1);
  form->EditCableButtonClick();
  ASSERT_EQ(windows.cableRequests.size(), 1u);
  EXPECT_TRUE(windows.cableRequests.back().viewOnly);
  EXPECT_FALSE(windows.cableRequests.back().newCable);
  EXPECT_EQ(windows.cableRequests.back().hintText, "One");
  EXPECT_EQ(windows.cableRequests.back().startItem, "(C1) One");
}

INSTANTIATE_TEST_SUITE_P(Engines, CablePage, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

// A blank xBase title is written once as "untitled cable" and the tables reopened.
TEST(CablePageXBase, BlankTitleIsWrittenOnce) {
  testing::TestNeighbours neighbours(tables::XBaseKind);
  testing::FakeLibraryWindows windows;
  platform::ui::MessageAnswerer messages;
  tables::TDBBaseTableCables& cables = *neighbours.engine->Cables;
  cables.Append();
  cables.SetIdCab("C1");
  cables.SetCabTitle("   ");
  cables.SetNumbCon(1);
  ASSERT_TRUE(cables.Post());
  TNavigatorForm form;
  form.PageControl1->setCurrentIndex(kCablePage);
  ASSERT_EQ(form.Libraries[kCablePage].tree->topLevelItemCount(), 1);
  EXPECT_EQ(form.Libraries[kCablePage].tree->topLevelItem(0)->text(0), "(C1) untitled cable");
  EXPECT_EQ(neighbours.reopenCount, 1);
  ASSERT_TRUE(neighbours.location.LocateCable(QStringLiteral("C1").leftJustified(10)));
  EXPECT_EQ(cables.GetCabTitle().trimmed(), "untitled cable");
  form.GeneralRefreshTreeView();
  EXPECT_EQ(neighbours.reopenCount, 1);
}

}  // namespace
}  // namespace velcor::navigator
