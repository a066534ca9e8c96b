// Every row of the shipped library tables listed by the navigator of the
// running program and drawn in its page's preview: something drawn, the
// drawing on the picture (a cable's legend aside), no message in its place.
#include <gtest/gtest.h>

#include <QRect>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <string>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/shipped/shipped_cable_designs.h"
#include "velcor/tables/shipped/shipped_starter_library.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using platform::ui::DrawKind;

// The box round everything drawn left of `right`; clipping and fills of the
// background aside.
QRect DrawnBox(const std::vector<platform::ui::DrawnOperation>& operations, int right) {
  QRect box;
  for (const platform::ui::DrawnOperation& op : operations) {
    if (op.kind == DrawKind::SetClipRect || op.kind == DrawKind::ClearClipRect || op.kind == DrawKind::FillRect)
      continue;
    if (op.points.empty() || op.points.front().x() >= right) continue;
    const bool boxShaped = op.kind != DrawKind::Polyline && op.kind != DrawKind::Polygon;
    for (std::size_t i = 0; i < op.points.size() && (!boxShaped || i < 2); ++i) box |= QRect(op.points[i], QSize(1, 1));
  }
  return box;
}

// Where a cable's legend begins: its bullets stand just left of its texts,
// the last of which names the overall diameter (a pipe-type cable has none:
// its whole picture is checked).
int LegendLeft(const platform::ui::DrawingRecorder& drawn) {
  const platform::ui::DrawnOperation* overall = drawn.FindText(QStringLiteral("Overall dia"));
  return overall ? overall->Left() - 15 : std::numeric_limits<int>::max();
}

struct Page {
  int index;
  const char* name;
  platform::ui::CanvasWidget* navigator::TNavigatorForm::*picture;
  QStringList shipped;
  bool legend;  // a legend of texts right of the drawing
};

TEST(NavigatorPreviews, EveryShippedRowIsListedAndDrawnOnItsPicture) {
  velcor::testing::ProgramFolders folders;
  const int status = velcor::testing::RunRoad([] {
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    using N = navigator::TNavigatorForm;
    const Page pages[] = {{navigator::kCablePage, "cables", &N::CableImage, tables::ShippedCableIds(), true},
                          {navigator::kDuctbankPage, "duct banks", &N::DuctbankImage, tables::ShippedDuctbankIds(), false},
                          {navigator::kShapePage, "shapes", &N::ShapeImage, tables::ShippedShapeKeys(), false},
                          {navigator::kLoadPage, "loads", &N::ImageLoad, tables::ShippedLoadKeys(), false},
                          {navigator::kHeatSourcePage, "heat sources", &N::ImageHeatSource,
                           tables::ShippedHeatSourceKeys(), false}};
    for (const Page& page : pages) {
      SCOPED_TRACE(page.name);
      navigator->PageControl1->setCurrentIndex(page.index);
      QTreeWidget* tree = navigator->Libraries[page.index].tree;
      platform::ui::CanvasWidget* picture = navigator->*page.picture;
      ASSERT_EQ(tree->topLevelItemCount(), page.shipped.size());
      for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = tree->topLevelItem(row);
        SCOPED_TRACE(item->text(0).toStdString());
        tree->setCurrentItem(nullptr);  // so that choosing the item is a change, also for the first
        platform::ui::DrawingRecorder drawn(picture->GetCanvas());
        tree->setCurrentItem(item);
        picture->Repaint();
        const QSize size = picture->size();
        const int right = page.legend ? LegendLeft(drawn) : std::numeric_limits<int>::max();
        const QRect box = DrawnBox(drawn.Operations(), right);
        ASSERT_FALSE(box.isEmpty()) << "nothing drawn";
        EXPECT_TRUE(QRect(QPoint(-2, -2), size + QSize(4, 4)).contains(box)) << drawn.Describe().toStdString();
        EXPECT_GE(std::max(box.width(), box.height()), std::min(size.width(), size.height()) / 4)
            << drawn.Describe().toStdString();
        for (const QString& text : drawn.Texts())
          EXPECT_FALSE(text.contains(QLatin1String("not wired"), Qt::CaseInsensitive)) << text.toStdString();
      }
    }
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace velcor
