// The navigator window: page sizes and the trash image by backend, the
// access rule of the page buttons, the desktop settings kept in the
// registry, and a load page whose table cannot be read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QMouseEvent>

#include "platform/os/registry.h"
#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_answerer.h"
#include "platform/ui/message_service.h"
#include "testing/temp_folder.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/wired_service.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/load_table.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"

namespace velcor::navigator {
namespace {

using testing::TestNeighbours;

TEST(NavigatorWindow, PageSizesAndTrashImageByBackend) {
  for (int kind : {tables::XBaseKind, tables::AccessKind}) {
    TestNeighbours neighbours(kind);
    TNavigatorForm form;
    form.PageControl1->setCurrentIndex(kStudyPage);
    // Setting the index a tab widget already has emits no signal, so the handler is called
    // directly in case the window opened on this page.
    form.PageControl1Change();
    EXPECT_EQ(form.size(), QSize(601, 585)) << kind;
    // The tab control is 8 pixels narrower than the window on both pages: 601 - 8 = 593 here and
    // 701 - 8 = 693 below.
    EXPECT_EQ(form.PageControl1->width(), 593);
    form.PageControl1->setCurrentIndex(kDuctbankPage);
    EXPECT_EQ(form.size(), QSize(701, 507)) << kind;
    EXPECT_EQ(form.PageControl1->width(), 693);
    // The trash image belongs to the xBase backend alone, so the same window shows no image with
    // Access.
    EXPECT_EQ(form.TrashImage->isVisibleTo(&form), kind == tables::XBaseKind);
    if (kind == tables::XBaseKind) {
      EXPECT_EQ(form.TrashImage->x(), 650);
    }
    // Network pages only with the server backend.
    EXPECT_TRUE(form.PageControl1->isTabVisible(kStudyPage));
    EXPECT_FALSE(form.PageControl1->isTabVisible(kNetworkPage));
    EXPECT_FALSE(form.PageControl1->isTabVisible(kPexalSystemPage));
  }
}

// At each page's window size every control of the page lies whole inside it,
// and no check box or radio button cuts its caption.
TEST(NavigatorWindow, EveryPageShowsAllItsControlsAtItsSize) {
  TestNeighbours neighbours(tables::AccessKind);
  TNavigatorForm form;
  form.show();
  for (int page = 0; page < kPageCount; ++page) {
    if (!form.PageControl1->isTabVisible(page)) continue;
    form.PageControl1->setCurrentIndex(page);
    // Moves and resizes that the page change has posted are handled here, so that the geometry
    // read below is final.
    QApplication::processEvents();
    QWidget* sheet = form.TabSheets[page];
    // Only direct children are taken, because geometry() is relative to the parent. A control
    // inside a group box would be measured against the wrong rectangle.
    for (QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisibleTo(sheet)) continue;
      EXPECT_TRUE(sheet->rect().contains(control->geometry()))
          << form.PageControl1->tabText(page).toStdString() << ": " << control->objectName().toStdString() << " at "
          << control->geometry().bottom() << " in a page " << sheet->height() << " high";
      // This leaves check boxes and radio buttons, whose size hint covers the mark and the whole
      // caption. Push buttons are skipped.
      if (qobject_cast<QAbstractButton*>(control) && !qobject_cast<QPushButton*>(control)) {
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString() << " cut";
      }
    }
  }
}

// A single user may do everything, whatever the rights say. In a shared database only right 1
// allows editing, and 0, a missing table or an unknown level such as 7 all mean viewing. New and
// Delete are then struck out but stay enabled, so that a click can explain why. A locked record is
// different, since it turns Edit into View and disables New and Delete without striking them out.
TEST(NavigatorAccessRule, PageButtonsByModeRightAndLock) {
  struct {
    const char* name;
    bool shared;
    int right;
    bool locked;
    bool viewOnly;  // New and Delete struck out with tag 99
    const char* editCaption;
    bool newEnabled;
    bool deleteEnabled;
  } cases[] = {
      {"single user", false, -1, false, false, "&Edit", true, true},
      {"shared, no right", true, 0, false, true, "&View", true, true},
      {"shared, full right", true, 1, false, false, "&Edit", true, true},
      {"shared, full right, locked", true, 1, true, false, "&View", false, false},
      // A table the rights do not name grants nothing.
      {"shared, table not in the rights", true, -1, false, true, "&View", true, true},
      {"shared, unknown level", true, 7, false, true, "&View", true, true},
  };
  for (const auto& c : cases) {
    TestNeighbours neighbours(tables::XBaseKind);
    neighbours.shared = c.shared;
    // A right of -1 is not written at all, which makes it the case of a table missing from the
    // rights.
    if (c.right >= 0) neighbours.rights["CABLES"] = c.right;
    TNavigatorForm form;
    const TNavigatorForm::LibraryPage& page = form.Libraries[kCablePage];
    // The node belongs to no tree. The rule reads the lock from the node it is given, so the state
    // image is enough to set up the case.
    QTreeWidgetItem node(QStringList{"cable"});
    if (c.locked) TNavigatorForm::SetStateIndex(&node, kLockedImage);
    form.SetPageButtons("CABLES", "&View", &node, page.deleteTaggedButton, page.deleteButton, page.editButton,
                        page.newButton, "&Edit");
    EXPECT_EQ(page.newButton->font().strikeOut(), c.viewOnly) << c.name;
    // The tag is checked beside the font because it is what marks the button as view-only in code,
    // while the strike-out is only what the user sees.
    EXPECT_EQ(Tag(page.newButton) == kViewOnlyTag, c.viewOnly) << c.name;
    EXPECT_EQ(page.deleteButton->font().strikeOut(), c.viewOnly) << c.name;
    EXPECT_EQ(page.editButton->text(), c.editCaption) << c.name;
    // Edit is not struck out in any case, since a record may still be opened for viewing.
    EXPECT_FALSE(page.editButton->font().strikeOut()) << c.name;
    EXPECT_EQ(page.newButton->isEnabled(), c.newEnabled) << c.name;
    EXPECT_EQ(page.deleteButton->isEnabled(), c.deleteEnabled) << c.name;
  }
}

TEST(NavigatorAccessRule, ViewOnlyNewShowsTheAccessMessage) {
  TestNeighbours neighbours(tables::XBaseKind);
  neighbours.shared = true;
  // The right is set before the form is built and the page entered, because the button takes its
  // tag at that point.
  neighbours.rights["STUDYHED"] = 0;
  platform::ui::MessageAnswerer messages;
  TNavigatorForm form;
  form.PageControl1->setCurrentIndex(kStudyPage);
  form.PageControl1Change();
  // A disabled button would swallow the click. The tag leaves it usable, and the click gives a
  // message where it would otherwise create a study.
  ASSERT_EQ(Tag(form.NewStudyButton), kViewOnlyTag);
  form.NewStudyButton->click();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.startsWith("No access right to create new studies in the network databases."));
  EXPECT_TRUE(messages.Last().text.contains("Ask to the administrator"));
}

// An unusable load table leaves its page empty; the program keeps running.
TEST(NavigatorWindow, BadLoadDataLeavesThePageEmpty) {
  TestNeighbours neighbours(tables::XBaseKind);
  platform::ui::MessageAnswerer messages;
  tables::TDBBaseTableShapeWin& shapes = *neighbours.engine->ShapeWin;
  shapes.Append();
  // A good shape is stored beside the bad load, so the test can tell that the failure stays with
  // the load tree.
  shapes.SetKeyShape("K1");
  shapes.SetTitle("Peak");
  ASSERT_TRUE(shapes.Post());
  tables::TDBBaseTableLoadWin& loads = *neighbours.engine->LoadWin;
  loads.Append();
  loads.SetKeyLoad("  ");
  loads.SetTitle("No key");
  ASSERT_TRUE(loads.Post());
  TNavigatorForm form;
  form.SetShapePainter([](platform::ui::CanvasWidget&, QLabel&) {});
  form.PageControl1->setCurrentIndex(kLoadPage);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Error! Bad load data detected in databases. Call Quom");
  EXPECT_EQ(form.Libraries[kLoadPage].tree->topLevelItemCount(), 0);
  EXPECT_TRUE(form.TreeBuilt[kShapeTree]);  // the shape tree was built beside it
  EXPECT_FALSE(form.TreeBuilt[kLoadTree]);
}

// New asks whether the selected shape is the template (Cancel opens
// nothing); Edit opens the selected shape, view-only when the button says so.
TEST(NavigatorShapePage, NewAndEditOpenTheShapeManager) {
  TestNeighbours neighbours(tables::XBaseKind);
  platform::ui::MessageAnswerer messages;
  tables::TDBBaseTableShapeWin& shapes = *neighbours.engine->ShapeWin;
  shapes.Append();
  shapes.SetKeyShape("K1");
  shapes.SetTitle("Peak");
  shapes.SetShapeType(1);
  ASSERT_TRUE(shapes.Post());
  TNavigatorForm form;
  form.SetShapePainter([](platform::ui::CanvasWidget&, QLabel&) {});
  form.PageControl1->setCurrentIndex(kShapePage);
  const TNavigatorForm::LibraryPage& page = form.Libraries[kShapePage];
  // With no editor set, opening one throws. The handler is called directly, because Qt does not
  // support exceptions passing through a signal, as they would after a click on the button.
  EXPECT_THROW(form.EditShapeButtonClick(), core::ServiceNotWired);
  std::vector<ShapeEditRequest> requests;
  form.SetShapeEditor([&requests](const ShapeEditRequest& request) { requests.push_back(request); });
  // Three clicks give two requests. Cancel adds none, No comes first without the template, and Yes
  // comes last with the selected shape as the template.
  for (int answer : {platform::ui::IdCancel, platform::ui::IdNo, platform::ui::IdYes}) {
    messages.Answer(answer);
    page.newButton->click();
  }
  EXPECT_EQ(messages.Last().text, "Do you want to use the current shape selected as a template?");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests.front().newShape);
  EXPECT_FALSE(requests.front().useTemplate);
  EXPECT_TRUE(requests.back().useTemplate);
  EXPECT_EQ(requests.back().title, "Peak");
  // On the Edit button a tag of 1 means view only, which the request then carries to the editor.
  SetTag(page.editButton, 1);
  page.editButton->click();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_FALSE(requests.back().newShape);
  EXPECT_TRUE(requests.back().viewOnly);
  EXPECT_EQ(requests.back().title, "Peak");
}

// Moving over a page, its tree or its buttons resynchronises the page when
// another user changed its table; some pages also restore the status text.
TEST(NavigatorWindow, MouseMovesLookForOtherUsersChanges) {
  TestNeighbours neighbours(tables::XBaseKind);
  TNavigatorForm form;
  form.SetShapePainter([](platform::ui::CanvasWidget&, QLabel&) {});
  form.show();
  const QString normal = platform::ui::StringTable::Text(1227);
  struct {
    NavigatorPage page;
    // A function and not a pointer, so the control is looked up after its page has been entered.
    std::function<QWidget*()> control;
    bool statusText;
  } cases[] = {
      {kStudyPage, [&form] { return form.NewStudyButton; }, true},
      {kStudyPage, [&form] { return form.TabSheets[kStudyPage]; }, true},
      {kCablePage, [&form] { return form.Libraries[kCablePage].editButton; }, false},
      {kCablePage, [&form] { return form.FilterEditorCableButton; }, false},
      {kDuctbankPage, [&form] { return form.Libraries[kDuctbankPage].deleteButton; }, false},
      {kHeatSourcePage, [&form] { return form.Libraries[kHeatSourcePage].tree->viewport(); }, true},
      {kLoadPage, [&form] { return form.TabSheets[kLoadPage]; }, true},
      {kShapePage, [&form] { return form.Libraries[kShapePage].tree; }, false},
  };
  for (const auto& c : cases) {
    form.PageControl1->setCurrentIndex(c.page);
    QWidget* control = c.control();
    SCOPED_TRACE(control->objectName().toStdString());
    // A text that no page would write, so it shows whether the move restored the usual one.
    form.StatusBar->showMessage("elsewhere");
    neighbours.changedByOthers = true;
    // A bare spot of a page (its controls report their own moves), or a control's centre.
    QPointF at(control->width() / 2, control->height() / 2);
    // Only for a whole page does this look down its right edge, 3 pixels in and 4 at a time, for a
    // spot with no control. For any other control the loop ends at once and the centre is kept.
    for (int y = 0; y < control->height() && control == form.TabSheets[c.page]; y += 4)
      if (!control->childAt(control->width() - 3, y)) {
        at = QPointF(control->width() - 3, y);
        break;
      }
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event is delivered directly and at once. It needs neither the real pointer nor mouse
    // tracking, and its effect can be checked on the next line.
    QApplication::sendEvent(control, &move);
    // The move made the page ask about other users' changes, which clears the flag. This holds for
    // every case, while the status text is restored only on some pages.
    EXPECT_FALSE(neighbours.changedByOthers);
    EXPECT_EQ(form.StatusBar->currentMessage(), c.statusText ? normal : QString("elsewhere"));
  }
}

// The library pages' popup menus: empty trees offer less; "&Resynchronize"
// only serves a shared database.
TEST(NavigatorWindow, LibraryPopupMenusFollowTheirTrees) {
  TestNeighbours neighbours(tables::XBaseKind);
  TNavigatorForm form;
  form.SetShapePainter([](platform::ui::CanvasWidget&, QLabel&) {});
  form.SetCurvePainter([](QTreeWidget&, int, platform::ui::CanvasWidget&, QLabel&) { return QList<QRect>(); });
  // The menus set up their items just before they show. Emitting the signal runs that step without
  // opening a menu, which would wait for the user.
  const auto popup = [](QMenu* menu) { emit menu->aboutToShow(); };
  // The trees are still empty and the database has one user, so resynchronising must be off in
  // each of the menus.
  for (QMenu* menu : {form.PopupMenuCable, form.PopupMenuDuctbank, form.PopupMenuLoad, form.PopupMenuShape}) {
    popup(menu);
    for (QAction* item : menu->actions()) {
      if (item->text() == "&Resynchronize") {
        EXPECT_FALSE(item->isEnabled()) << menu->objectName().toStdString();
      }
    }
  }
  EXPECT_FALSE(form.ViewAllPipeType->isEnabled());
  EXPECT_FALSE(form.SortByCableTitleMenuItem->isEnabled());
  EXPECT_FALSE(form.CollapseAllCurves->isEnabled());
  EXPECT_FALSE(form.ViewShapeforLoadMenuItem->isEnabled());
  // An empty filtered shape view can go back to the others.
  form.ViewShapeforLoadMenuItem->setChecked(true);
  form.ViewAllShapeMenuItem->setChecked(false);
  popup(form.PopupMenuShape);
  EXPECT_TRUE(form.ViewAllShapeMenuItem->isEnabled());
  EXPECT_FALSE(form.TagShape->isEnabled());

  neighbours.shared = true;
  // The tagging items need tag mode as well as a tree with nodes, so it is switched on before the
  // second half.
  form.TagCheckMode->setChecked(true);
  // The Load page is entered before its tree gets the nodes it is given here.
  form.PageControl1->setCurrentIndex(kLoadPage);
  for (NavigatorPage page : {kCablePage, kDuctbankPage, kLoadPage, kShapePage})
    form.Libraries[page].tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"item"}));
  QTreeWidget* loads = form.Libraries[kLoadPage].tree;
  // Giving the parent to the constructor already puts the shape into the tree.
  auto* shape = new QTreeWidgetItem(loads->topLevelItem(0), QStringList{"shape"});
  loads->setCurrentItem(shape);
  popup(form.PopupMenuLoad);
  EXPECT_TRUE(form.RefreshLoadTreeView->isEnabled());
  // A shape has no branch to collapse, so the item is off here and comes on when its curve is
  // selected a few lines below.
  EXPECT_FALSE(form.CollapseCurveBranch->isEnabled());
  EXPECT_TRUE(form.ExpandAllCurves->isEnabled());
  EXPECT_TRUE(form.TagLoad->isEnabled());
  loads->setCurrentItem(loads->topLevelItem(0));
  popup(form.PopupMenuLoad);
  EXPECT_TRUE(form.CollapseCurveBranch->isEnabled());
  for (QMenu* menu : {form.PopupMenuCable, form.PopupMenuDuctbank, form.PopupMenuShape}) popup(menu);
  for (QAction* item : {form.RefreshCableTreeView, form.RefreshDuctbankTreeView, form.RefreshShapeTreeView,
                        form.ViewAllPipeType, form.SortByCableTitleMenuItem, form.TagCable, form.TagDuctbank,
                        form.ViewShapeforLoadMenuItem, form.TagShape})
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

// The copy of tagged items is offered on the Utilities page only outside a
// shared database, and then with tag mode.
TEST(NavigatorWindow, UtilitiesPageOffersTheCopyOfTaggedItemsOnlyToOneUser) {
  TestNeighbours neighbours(tables::XBaseKind);
  TNavigatorForm form;
  form.TagCheckMode->setChecked(true);
  // One form serves both cases, the shared one first, so the second pass also shows that the page
  // takes back what it had disabled.
  for (bool shared : {true, false}) {
    neighbours.shared = shared;
    // Going through another page makes entering the Utilities page a real change each time. The
    // index would otherwise stay the same and the page would not be set up again.
    form.PageControl1->setCurrentIndex(kCablePage);
    form.PageControl1->setCurrentIndex(kUtilitiesPage);
    EXPECT_EQ(form.UtilitiesCopyTagGroupBox->title(),
              shared ? "Copy tagged to (Not available when logon to a NETWORK directory)" : "Copy tagged to");
    EXPECT_EQ(form.CopyTagBrowseButton->isEnabled(), !shared);
    EXPECT_EQ(form.EditCopyTag->isVisibleTo(&form), !shared);
    // Apply is off in both cases, since the test has neither tagged an item nor named a place to
    // copy to.
    EXPECT_FALSE(form.CopyTagApplyButton->isEnabled());
  }
}

// Points the registry at a file in a temporary folder, so the tests neither read nor change the
// user's own settings. The variable is removed in the destructor body, before the folder itself is
// destroyed.
class DesktopSettings : public ::testing::Test {
 protected:
  DesktopSettings() { setenv("VELCOR_REGISTRY_FILE", (folder / "registry").c_str(), 1); }
  ~DesktopSettings() override { unsetenv("VELCOR_REGISTRY_FILE"); }
  static std::string Key(const char* name) { return std::string("Software\\Quom\\Lumera\\Desktop\\") + name; }
  velcor::testing::TempFolder folder;
};

TEST_F(DesktopSettings, WrittenAtDestructionAndReadAtTheNextCreation) {
  TestNeighbours neighbours(tables::XBaseKind);
  // Only the engine kind becomes Oracle, and the tables are still those of the xBase neighbours.
  // That is enough for the form to treat the backend as a server and use the desktop settings.
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  platform::os::Registry registry;
  // The blank at the end belongs to the key name. Without it the form would read another key and
  // find no temperatures.
  registry.WriteString(Key("Pct temp for Design run "), "", "90,100,110");
  registry.WriteString(Key("Password name for Oracle destination"), "", "secret");
  // A text that is no number reads as 1, and that 1 is also what gets written back at the end.
  registry.WriteString(Key("Mode of analysis"), "", "three");
  registry.WriteString(Key("Transient view option"), "", "4");
  {
    TNavigatorForm form;
    EXPECT_EQ(form.Desktop.DesignRunTemperatures, (QStringList{"90", "100", "110"}));
    EXPECT_EQ(form.Desktop.ModeOfAnalysis, 1);
    EXPECT_EQ(form.Desktop.TransientViewOption, 4);
    // The stored password is ignored on reading, and the one typed in below is not kept either.
    // After the run the registry holds an empty text in its place.
    EXPECT_TRUE(form.Desktop.OraclePassword.isEmpty());
    EXPECT_FALSE(form.TrashImage->isVisibleTo(&form));
    EXPECT_FALSE(form.PageControl1->isTabVisible(kStudyPage));
    EXPECT_TRUE(form.PageControl1->isTabVisible(kNetworkPage));
    form.Desktop.OracleUserName = "planner";
    form.Desktop.OraclePassword = "typed this run";
    form.Desktop.ShowFeeders = true;
  }
  // Each setting is a subkey of its own, with the value stored under an empty name. That is why
  // subkeys are counted here, and a new setting changes the number.
  EXPECT_EQ(registry.SubkeyNames("Software\\Quom\\Lumera\\Desktop").size(), 20u);
  EXPECT_EQ(registry.ReadString(Key("Pct temp for Design run "), ""), "90,100,110");
  EXPECT_EQ(registry.ReadString(Key("Password name for Oracle destination"), ""), "");
  EXPECT_EQ(registry.ReadString(Key("Mode of analysis"), ""), "1");
  EXPECT_EQ(registry.ReadString(Key("Show feeders"), ""), "1");
  TNavigatorForm again;
  EXPECT_EQ(again.Desktop.OracleUserName, "planner");
  EXPECT_TRUE(again.Desktop.ShowFeeders);
  EXPECT_TRUE(again.Desktop.OraclePassword.isEmpty());
}

// The quality-assurance choice picks the data folder: the PC database's
// folder first, then the UNIX one, each only when chosen and named.
TEST_F(DesktopSettings, QualityAssuranceChoiceMovesTheDataFolder) {
  const std::string qa = "Software\\Quom\\Lumera\\QA\\";
  struct {
    const char* pcChoice;  // nullptr: not in the registry
    const char* pcFolder;
    const char* unixChoice;
    const char* unixFolder;
    const char* expected;
  } cases[] = {
      {nullptr, "/qa/pc", nullptr, "/qa/unix", "/qa/pc"},
      {"0", "/qa/pc", nullptr, "/qa/unix", ""},
      {"0", "/qa/pc", "1", "/qa/unix", "/qa/unix"},
      {"1", "", "1", "/qa/unix", "/qa/unix"},
      {"1", "", "1", "", ""},
  };
  platform::os::Registry registry;
  for (const auto& c : cases) {
    // Starting each case from an empty key lets a null choice really be missing, and not left over
    // from the case before.
    registry.DeleteKey("Software\\Quom\\Lumera\\QA");
    if (c.pcChoice) registry.WriteString(qa + "Make QA on PC oracle database", "", c.pcChoice);
    if (c.unixChoice) registry.WriteString(qa + "Make QA on UNIX oracle database", "", c.unixChoice);
    registry.WriteString(qa + "QA directory where to create data files of PC oracle database", "", c.pcFolder);
    registry.WriteString(qa + "QA directory where to create data files of UNIX oracle database", "", c.unixFolder);
    EXPECT_EQ(QualityAssuranceDataFolder(), c.expected) << c.expected;
  }
  registry.WriteString(Key("Lumera directory for input data files"), "", "/lumera/in");
  TestNeighbours neighbours(tables::XBaseKind);
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  // The last case left both choices at 1 with empty folders. Naming the UNIX folder now makes it
  // the one picked, and it has to be in the registry before the form is created.
  registry.WriteString(qa + "QA directory where to create data files of UNIX oracle database", "", "/qa/unix");
  TNavigatorForm form;
  // Creating the form moves the data folder and adds the closing slash. The input directory is a
  // setting of its own and keeps its value.
  EXPECT_EQ(neighbours.DataFolder(), "/qa/unix/");
  EXPECT_EQ(form.Desktop.LumeraInputDirectory, "/lumera/in");
}

// A local backend neither reads nor writes these settings. The form is created and destroyed once,
// and even its destructor must not leave the desktop key behind.
TEST_F(DesktopSettings, NotTouchedWithALocalBackend) {
  TestNeighbours neighbours(tables::AccessKind);
  { TNavigatorForm form; }
  EXPECT_FALSE(platform::os::Registry().KeyExists("Software\\Quom\\Lumera\\Desktop"));
}

}  // namespace
}  // namespace velcor::navigator
