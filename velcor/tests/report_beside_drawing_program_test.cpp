// A solved execution with its report open beside the drawing: the window takes
// half its height and redraws at a smaller scale, and every result label still
// lies beside its cables, never across them; closing the report gives the
// labels back their first places.
#include <gtest/gtest.h>

#include <QDir>
#include <QRect>
#include <QTest>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/loads/transient_form.h"
#include "velcor/tests/road_ductbank_steps.h"
#include "velcor/tests/road_steps.h"
#include "velcor/tests/window_solve.h"

namespace velcor {
namespace {

// What the last paint drew: each shown label's box and each cable's box.
struct DrawnBoxes {
  QList<QRect> labels;
  QList<QRect> cables;
  int scaleRange = 0;  // the view window's x range in mm, to see the scale changed
};

DrawnBoxes BoxesOf(execwindow::TExecutionForm& window) {
  DrawnBoxes drawn;
  window.DrawingArea->CanvasImage();  // the pending paint done
  for (int n = 0; n < window.Painter->LabelRects.size(); ++n) {
    const drawing::PixelRect r = window.Painter->GetLabelRect(n);
    if (r.right > r.left) drawn.labels << QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
  }
  const QVariantList cables = execution::CableTableOf(window.GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    const QVariantList box = cables.value(offset + cable::SymbolRect).toList();  // left, right, top, bottom
    drawn.cables << QRect(QPoint(core::ItemAsInteger(box.value(0)), core::ItemAsInteger(box.value(2))),
                          QPoint(core::ItemAsInteger(box.value(1)), core::ItemAsInteger(box.value(3))));
  }
  drawn.scaleRange = qRound(core::ItemAsFloat(window.GeneralData[general::AxisX].toList().value(2)) * 1000);
  return drawn;
}

void ExpectLabelsBesideTheirCables(const DrawnBoxes& drawn, const char* when) {
  SCOPED_TRACE(when);
  ASSERT_FALSE(drawn.labels.isEmpty());
  ASSERT_FALSE(drawn.cables.isEmpty());
  for (const QRect& label : drawn.labels)
    for (const QRect& cable : drawn.cables)
      EXPECT_FALSE(label.intersects(cable)) << "label (" << label.left() << "," << label.top() << ")-(" << label.right()
                                            << "," << label.bottom() << ") across the cable (" << cable.left() << ","
                                            << cable.top() << ")-(" << cable.right() << "," << cable.bottom() << ")";
}

void SaveShot(execwindow::TExecutionForm& window, const QString& name) {
  const QByteArray folder = qgetenv("VELCOR_SHOT_FOLDER");
  if (!folder.isEmpty()) window.DrawingArea->WindowImage().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

TEST(ReportBesideDrawing, TheResultLabelStaysBesideItsCablesWithTheReportOpenAndAfterItCloses) {
  road::RoadFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    execwindow::TExecutionForm* window = nullptr;
    road::ASavedTrefoil(window);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    velcor::testing::SolveAndCloseTheLog(*window);
    ASSERT_TRUE(window->ShowResults);
    const DrawnBoxes full = BoxesOf(*window);
    ExpectLabelsBesideTheirCables(full, "full size");
    SaveShot(*window, "full.png");

    road::Click(*window->SB_Kest);
    auto* report = road::TopLevel<loads::TTransientForm>();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([report] { return report->isVisible(); }, 5000)) << "no report shown";
    QApplication::processEvents();
    const DrawnBoxes beside = BoxesOf(*window);
    EXPECT_GT(beside.scaleRange, full.scaleRange) << "the window with its report drew at the same scale";
    ExpectLabelsBesideTheirCables(beside, "report open");
    SaveShot(*window, "report.png");

    report->close();
    ASSERT_TRUE(QTest::qWaitFor([report] { return !report->isVisible(); }, 5000));
    QApplication::processEvents();
    const DrawnBoxes closed = BoxesOf(*window);
    ExpectLabelsBesideTheirCables(closed, "report closed");
    EXPECT_EQ(closed.labels, full.labels) << "closing the report did not give the labels their places back";
    road::CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor
