/*
 * Checks the window that lists where a load shape is used, once on XBase and once on Access
 * tables. The test fills the tables, then Listed locates a shape, activates the window and reads
 * its lines back.
 */
#include <QLabel>

#include "velcor/loads/used_in_form.h"
#include "velcor/loads/tests/load_manager_fixture.h"

namespace velcor::loads::testing {
namespace {

class UsedInList : public LoadManagerTest {
 protected:
  // The key is padded to 10 characters before the search. The shape has to be located first,
  // because the window takes no key and its title must match the located shape.
  QStringList Listed(const char* shapeKey) {
    EXPECT_TRUE(location.LocateShape(core::LeftJustify(QString::fromLatin1(shapeKey), 10)));
    TUsedInForm window;
    window.FormActivate();
    QStringList lines;
    for (int n = 0; n < window.ListBoxUse->count(); ++n) lines << window.ListBoxUse->item(n)->text();
    EXPECT_EQ(window.TitleLabel->text(), "Shape:" + engine->ShapeWin->GetTitle().trimmed());
    return lines;
  }
};

TEST_P(UsedInList, ListsTheLoadsAndHeatSourcesOfAShape) {
  AddShape(QStringLiteral("1"), QStringLiteral("Idle"));
  AddShape(QStringLiteral("2"), QStringLiteral("Peak"));
  AddShape(QStringLiteral("3"), QStringLiteral("Warm"));
  AddLoad(QStringLiteral("5"), QStringLiteral("Winter"));
  AddHeatSource(QStringLiteral("H2"), QStringLiteral("Steam pipe"), 0);
  // Two portions of one load in a row give one line.
  AddPortion(QStringLiteral("5"), QStringLiteral("2"), 1.0, 0);
  AddPortion(QStringLiteral("5"), QStringLiteral("2"), 0.5, 1);
  AddPortion(QStringLiteral("H2"), QStringLiteral("3"), 1.0, 0);
  // No load or heat source has the key GONE, so this portion must add no line to shape 3.
  AddPortion(QStringLiteral("GONE"), QStringLiteral("3"), 1.0, 0);
  EXPECT_EQ(Listed("1"), QStringList{"This shape is not used by a load"});
  EXPECT_EQ(Listed("2"), QStringList{"Winter"});
  EXPECT_EQ(Listed("3"), QStringList{"Steam pipe"});
}

INSTANTIATE_TEST_SUITE_P(Backends, UsedInList, ::testing::Values(tables::XBaseKind, tables::AccessKind), BackendName);

}  // namespace
}  // namespace velcor::loads::testing
