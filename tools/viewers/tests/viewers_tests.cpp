/*
 * Checks the text and difference viewers on files written to a temporary folder, including the
 * nullptr each returns for a missing file.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QPlainTextEdit>

#include "testing/temp_folder.h"
#include "tools/viewers/difference_viewer.h"
#include "tools/viewers/text_viewer.h"

namespace velcor::viewers {
namespace {

using velcor::testing::TempFolder;

QString Path(const TempFolder& folder, const std::string& name) { return QString::fromStdString((folder / name).string()); }

TEST(Viewers, TextViewerShowsTheFileAndRefusesAMissingOne) {
  TempFolder folder;
  // Byte 0xE9 is not valid UTF-8 here; it must be read as a single-byte é.
  folder.Write("diff.rep", "first\r\nsecond \xe9\r\n");
  std::unique_ptr<QWidget> viewer(NewTextViewer(Path(folder, "diff.rep")));
  ASSERT_NE(viewer, nullptr);
  // The cast relies on the viewer being the text pane itself. The final line break must not add an
  // empty line.
  EXPECT_EQ(static_cast<QPlainTextEdit*>(viewer.get())->toPlainText(), QString("first\nsecond \u00e9"));
  EXPECT_EQ(viewer->windowTitle(), "diff.rep");
  EXPECT_EQ(NewTextViewer(Path(folder, "missing.rep")), nullptr);
}

TEST(Viewers, DifferenceViewerMarksTheDifferingLinesInBothPanes) {
  TempFolder folder;
  folder.Write("sstate.tab", "same\r\nold\r\nsame\r\n");
  folder.Write("sstate.cmp", "same\nnew\nsame\nextra\n");
  std::unique_ptr<DifferenceViewer> viewer(NewDifferenceViewer(Path(folder, "sstate.tab"), Path(folder, "sstate.cmp")));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->DifferingLines, QList<int>({1, 3}));
  EXPECT_EQ(viewer->Left->extraSelections().size(), 1);  // the left file has no fourth line
  EXPECT_EQ(viewer->Right->extraSelections().size(), 2);
  EXPECT_EQ(viewer->Right->toPlainText(), "same\nnew\nsame\nextra");
  EXPECT_EQ(NewDifferenceViewer(Path(folder, "sstate.tab"), Path(folder, "missing")), nullptr);
}

}  // namespace
}  // namespace velcor::viewers
