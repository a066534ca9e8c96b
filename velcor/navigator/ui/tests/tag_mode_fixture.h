/*
 * Stores studies, loads and locks for one engine kind, opens a navigator form on them and gives
 * tests short ways to act on the form and to read back the result. The constructor fills the study
 * table before a test calls Open, and StoreLoads is likewise called before Open when the load page
 * is wanted. SwitchTagMode and Click then call the form's own handlers. State reads the mark on a
 * tree node, while StudyRowTagged, LoadRowTagged and DayTags read the TAG column through the same
 * engine, so a test can check screen and storage separately.
 */
#pragma once
// The navigator over two studies of three executions (the second study's
// second execution locked by another user) and a load of three shapes, on
// an xBase folder or an Access database, with a private registry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/navigator/ui/tests/study_command_test_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator::testing {

class TagModeFixture : public ::testing::TestWithParam<int> {
 protected:
  TagModeFixture() : neighbours(GetParam()) {
    // The last argument replaces a value already in the environment. It runs before Open builds a
    // form, so the form starts with the private file in place.
    setenv("VELCOR_REGISTRY_FILE", (registryFolder / "registry").c_str(), 1);
    // The execution windows get the same engine and location, so they and the navigator work on
    // the same rows.
    windowNeighbours.UseEngine(*neighbours.engine, neighbours.location);
    // An xBase delete only marks a record until the table is packed, so marked records are hidden
    // here.
    if (IsXBase()) neighbours.engine->Study->GetXBaseTable()->SetHideDeleted(true);
    for (const auto& [id, title] : {std::pair{"S1", "Alpha"}, std::pair{"S2", "Beta"}})
      for (int n = 1; n <= 3; ++n) neighbours.StoreStudy(QString::fromLatin1(id), n, QString::fromLatin1(title));
    // The lock key is the table, a bar, then study id and execution number run together: "S2" and
    // 2 give "S22".
    neighbours.locks["STUDYHED|S22"] = "OTHER";
  }
  ~TagModeFixture() override { unsetenv("VELCOR_REGISTRY_FILE"); }

  bool IsXBase() const { return GetParam() == tables::XBaseKind; }

  std::unique_ptr<TNavigatorForm> Open(NavigatorPage page = kStudyPage) {
    auto form = std::make_unique<TNavigatorForm>();
    // The pictures are not what is tested here.
    form->SetShapePainter([](platform::ui::CanvasWidget&, QLabel&) {});
    form->SetCurvePainter([](QTreeWidget&, int, platform::ui::CanvasWidget&, QLabel&) { return QList<QRect>(); });
    form->StudyViewInstallationCB->setChecked(false);
    form->PageControl1->setCurrentIndex(page);
    // Qt emits no change signal when the index is already the wanted one, so the handler is called
    // directly.
    form->PageControl1Change();
    return form;
  }
  static void SwitchTagMode(TNavigatorForm& form, bool on) {
    form.TagCheckMode->setChecked(on);
    // setChecked does not emit Qt's clicked signal, so the click handler is called by hand.
    form.TagCheckModeClick();
  }
  // A click on a node of its tree.
  static void Click(TNavigatorForm& form, QTreeWidgetItem* node) {
    // The handler receives only the tree, so the node has to be current before the call.
    node->treeWidget()->setCurrentItem(node);
    form.TreeViewForTagClick(node->treeWidget());
  }
  static QTreeWidgetItem* Study(TNavigatorForm& form, int s) { return form.StudyTreeView->topLevelItem(s); }
  static QTreeWidgetItem* Execution(TNavigatorForm& form, int s, int e) { return Study(form, s)->child(e); }
  static int State(const QTreeWidgetItem* node) { return TNavigatorForm::StateIndex(node); }

  bool StudyRowTagged(const QString& id, int execuNo) {
    // False means either an untagged row or a row that was not found.
    return neighbours.location.LocateStudyExecution(id, execuNo) && neighbours.engine->Study->GetTag();
  }

  // Load "L1" with shapes A, B and C; load "L2" uses shape A too.
  void StoreLoads() {
    for (const char* shape : {"A", "B", "C"}) {
      tables::TDBBaseTableShapeWin& shapes = *neighbours.engine->ShapeWin;
      shapes.Append();
      shapes.SetKeyShape(QString::fromLatin1(shape));
      shapes.SetTitle(QStringLiteral("Shape ") + QString::fromLatin1(shape));
      shapes.SetShapeType(1);
      shapes.SetT(0, 24);
      shapes.SetI(0, 1.0);
      ASSERT_TRUE(shapes.Post());
    }
    for (const auto& [key, title] : {std::pair{"L1", "First"}, std::pair{"L2", "Second"}}) {
      tables::TDBBaseTableLoadWin& loads = *neighbours.engine->LoadWin;
      loads.Append();
      loads.SetKeyLoad(QString::fromLatin1(key));
      loads.SetTitle(QString::fromLatin1(title));
      ASSERT_TRUE(loads.Post());
    }
    int order = 0;
    for (const auto& [load, shape] : {std::pair{"L1", "A"}, std::pair{"L1", "B"}, std::pair{"L1", "C"},
                                      std::pair{"L2", "A"}}) {
      tables::TDBBaseTableDayWin& days = *neighbours.engine->DayWin;
      days.Append();
      days.SetKeyLoad(QString::fromLatin1(load));
      days.SetKeyShape(QString::fromLatin1(shape));
      // The four rows get order numbers 0, 1 and 2 for L1, then 0 for L2.
      days.SetOrderNo(QString::number(order++ % 3));
      days.SetSf(1.0);
      ASSERT_TRUE(days.Post());
    }
  }
  // "L1|A" -> TAG of each DAYWIN row.
  std::map<QString, bool> DayTags() {
    std::map<QString, bool> tags;
    tables::TDBBaseTableDayWin& days = *neighbours.engine->DayWin;
    // The loop below walks on from the row this leaves current.
    if (IsXBase())
      days.First();
    else
      days.SelectAll();
    for (; !days.Eof(); days.MoveBy(1))
      tags[days.GetKeyLoad().trimmed() + u'|' + days.GetKeyShape().trimmed()] = days.GetTag();
    return tags;
  }
  bool LoadRowTagged(const char* key) {
    // The key is padded to ten characters for the lookup, "L1" with eight blanks.
    return neighbours.location.LocateLoad(core::LeftJustify(QString::fromLatin1(key), 10)) &&
           neighbours.engine->LoadWin->GetTag();
  }

  // Members are destroyed in reverse order: the window neighbours go before the engine they were
  // given, and the registry folder goes last.
  velcor::testing::TempFolder registryFolder;
  TestNeighbours neighbours;
  execwindow::testing::TestNeighbours windowNeighbours;
  core::testing::FakeRecordNeighbours records;
  TestStudyCommands commands;
  platform::ui::MessageAnswerer messages;
};

}  // namespace velcor::navigator::testing
