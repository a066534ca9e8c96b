// The cable design window's picture: its layout, the legend states of the
// Space key, and what pointing at and clicking legend parts opens.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "velcor/drawing/tests/cable_fixtures.h"
#include "velcor/libraries/tests/cable_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

struct LegendTexts : drawing::CableDetailSource {
  QString DetailText(const QString& code, bool) const override {
    return code + (code.endsWith(QLatin1String("-1")) ? QStringLiteral(", custom") : QStringLiteral(", material"));
  }
};

class CablePicture : public CableFormTest {
 protected:
  void SetUp() override {
    CableFormTest::SetUp();
    companions.legendTexts = &texts;
  }

  // A library cable loaded, then the painter given a design with its dimensions.
  void Open(const CableRow& row, const char* text, const QVariantList& design = {}) {
    AddCable(row);
    OpenForEdit(QString::fromLatin1(text));
    form->resize(900, 700);
    QApplication::processEvents();
    if (!design.isEmpty()) form->Painter.SetCableRecord(design);
    form->FormPaint();
  }

  // The centre of a rectangle of the legend line of a key.
  QPoint Centre(const QString& key, IntegerItem rect) const {
    const int line = form->Painter.FindLegendLine(key);
    EXPECT_GE(line, 0) << key.toStdString();
    const QVariantList l = form->Painter.LegendLines.value(line).toList();
    const int left = core::ItemAsInteger(l.value(rect));
    const int top = core::ItemAsInteger(l.value(rect + legend_line::RectTop));
    const int right = core::ItemAsInteger(l.value(rect + legend_line::RectRight));
    const int bottom = core::ItemAsInteger(l.value(rect + legend_line::RectBottom));
    EXPECT_GT(bottom, top) << key.toStdString() << " has no such text";
    return {(left + right) / 2, (top + bottom) / 2};
  }

  void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent event(type, QPointF(at), form->PictureArea->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->PictureArea, &event);
  }
  void MoveTo(const QPoint& at) { Mouse(QEvent::MouseMove, at); }
  void Click(const QPoint& at) {
    MoveTo(at);
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }

  void Space() {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(form->PictureArea, &event);
  }

  LegendTexts texts;
};

TEST_P(CablePicture, ScaleAndCentreFollowTheRibbonAndTheEditor) {
  Open({"SC", "Single core", 4, 1, 0, 1}, "(SC) Single core");
  const double w = form->PictureArea->width();
  const double h = form->GetPictureBottom() - form->GetPictureTop();
  struct Case {
    bool ribbon, editor;
    double scale, centreX;
  };
  const Case cases[] = {{false, true, 0.0525 * w, 0.21 * w},
                        {false, false, 0.07 * w, 0.28 * w},
                        {true, true, 0.09 * h, 0.27 * w},
                        {true, false, 0.09 * h, 0.27 * w}};
  for (const Case& c : cases) {
    form->RibbonPanel->setVisible(c.ribbon);
    form->LayerEditorOpen = c.editor;
    form->LayoutPicture();
    EXPECT_DOUBLE_EQ(form->Painter.GetScale(), c.scale) << c.ribbon << c.editor;
    EXPECT_EQ(form->PictureCentre.x(), std::lround(c.centreX)) << c.ribbon << c.editor;
    EXPECT_EQ(form->PictureCentre.y(), std::lround(0.54 * h));
  }
  form->LayerEditorOpen = false;
}

TEST_P(CablePicture, SpaceStepsThroughTheLegendStatesOnlyWithDetailsOutsideResults) {
  Open({"SC", "Single core", 4, 1, 0, 1}, "(SC) Single core");
  using S = TCableForm::LegendState;
  EXPECT_EQ(form->CurrentLegendState(), S::Material);
  for (S next : {S::Dimensions, S::ExtraDetails, S::Material}) {
    Space();
    EXPECT_EQ(form->CurrentLegendState(), next);
  }

  form->ViewDetails->setChecked(false);
  EXPECT_FALSE(form->ToggleLegendState());
  EXPECT_EQ(form->CurrentLegendState(), S::Material);
  form->ViewDetails->setChecked(true);
  form->Painter.SetResultsMode();
  EXPECT_FALSE(form->ToggleLegendState());
  form->Painter.SetDesignMode();
}

TEST_P(CablePicture, PointingInTheDimensionsState) {
  Open({"SE", "Sector", 4, 3, 0, 6}, "(SE) Sector", drawing::testing::SectorCable());
  Space();
  ASSERT_EQ(form->CurrentLegendState(), TCableForm::LegendState::Dimensions);

  // The assembly line highlights its own dimensions and opens nothing.
  messagePanel.clear();
  MoveTo(Centre("SS\\RD", legend_line::ThicknessRect));
  EXPECT_TRUE(messagePanel.isEmpty()) << "no modify hint on the assembly line";
  Click(Centre("SS\\RD", legend_line::ThicknessRect));
  EXPECT_TRUE(companions.openedLayer.isEmpty());

  MoveTo(Centre("COND", legend_line::DiameterRect));
  EXPECT_EQ(messagePanel, "Click the left mouse button to modify data. Press the SPACE BAR to toggle from dimensions "
                          "to extra details.");
  Click(Centre("COND", legend_line::DiameterRect));
  EXPECT_EQ(companions.openedLayer, "COND");
  EXPECT_EQ(companions.openedDimension, "DIAM");
  EXPECT_FALSE(form->IsLayerEditorOpen());
  EXPECT_EQ(form->CurrentLegendState(), TCableForm::LegendState::Dimensions) << "kept over the editor";
}

TEST_P(CablePicture, ClicksInTheMaterialAndExtraDetailsStates) {
  QVariantList design = drawing::testing::SingleCoreCable();
  Write(design, design::CondMat, -1);
  Write(design, design::CondCNam, QStringLiteral("Alloy"));
  Open({"SC", "Single core", 4, 1, 0, 1}, "(SC) Single core", design);
  Click(Centre("1\\INSU", legend_line::LayerNameRect));
  EXPECT_EQ(companions.openedLayer, "1\\INSU");
  EXPECT_TRUE(companions.openedDimension.isEmpty());
  Click(Centre("COND", legend_line::MaterialNameRect));
  EXPECT_EQ(companions.customLayer, "COND");

  Write(form->Painter.CableRecord, design::ConLos, -1);
  Space();
  Space();
  form->FormPaint();
  ASSERT_EQ(form->CurrentLegendState(), TCableForm::LegendState::ExtraDetails);
  int akp = -1;
  for (int i = 0; i < form->Painter.PropertyTextRects.size(); ++i)
    if (Read(form->Painter.PropertyTextRects[i].toList(), property_rect::PropertyKey) == "AKP") akp = i;
  ASSERT_GE(akp, 0);
  const QVariantList r = form->Painter.PropertyTextRects[akp].toList();
  const QPoint at((core::ItemAsInteger(r[property_rect::Rect]) + core::ItemAsInteger(r[property_rect::Rect + 2])) / 2,
                  (core::ItemAsInteger(r[property_rect::Rect + 1]) + core::ItemAsInteger(r[property_rect::Rect + 3])) / 2);
  Click(at);
  EXPECT_EQ(companions.customPage, 1);
  EXPECT_EQ(companions.customFocus, "AKP");
}

TEST_P(CablePicture, ANewCableWithoutACoreCountIgnoresTheMouse) {
  form->SetNewCableMode();
  form->SetCableRecord(core::NewCableRecord());
  form->show();
  form->resize(900, 700);
  QApplication::processEvents();
  messagePanel = QStringLiteral("untouched");
  const QPoint at(form->PictureArea->width() / 2, form->PictureArea->height() / 2);
  Click(at);
  EXPECT_EQ(messagePanel, "untouched");
  EXPECT_TRUE(companions.openedLayer.isEmpty());
  EXPECT_TRUE(companions.customLayer.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, CablePicture, ::testing::Values(tables::XBaseKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
