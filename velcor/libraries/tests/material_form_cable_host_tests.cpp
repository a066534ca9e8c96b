// The layer editor beside a real cable design window: its material choices
// press and release the window's layer buttons, and Cancel brings both the
// record and the buttons back.
#include "velcor/drawing/tests/cable_fixtures.h"
#include "velcor/libraries/custom_form.h"
#include "velcor/libraries/material_form_cable_host.h"
#include "velcor/libraries/tests/cable_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

using EditorBesideWindow = CableFormTest;

TEST_P(EditorBesideWindow, SheathChoicesFollowTheWindowsButtonAndCancelUndoesThem) {
  drawing::testing::DetailTexts texts;
  companions.legendTexts = &texts;
  AddCable({"AR", "Armoured", 4, 1, 0, 1});
  OpenForEdit("(AR) Armoured");
  form->resize(900, 700);
  form->FormPaint();
  ASSERT_FALSE(form->SheathSpeedButton->isChecked());

  CableFormMaterialHost host([] { return 60; });
  host.SetForm(form.get());
  TCustomForm custom;
  TMaterialForm editor(host, custom);
  const QVariantList before = form->Painter.CableRecord;
  editor.SetLayer(QStringLiteral("SHEAMAT"));
  editor.SetGraphicCable(&form->Painter);
  editor.show();

  editor.MaterialLBClick(3);  // lead
  EXPECT_TRUE(form->SheathSpeedButton->isChecked());
  EXPECT_EQ(Read(form->Painter.CableRecord, design::SheaMat), 2);
  EXPECT_GE(form->Painter.FindLegendLine(QStringLiteral("SHEAMAT")), 0) << "the picture shows the new sheath";

  editor.CancelButtonClick();
  for (int i = 0; i < before.size(); ++i)
    EXPECT_EQ(form->Painter.CableRecord.value(i), before.value(i)) << "item " << i;
  EXPECT_FALSE(form->SheathSpeedButton->isChecked());
  companions.legendTexts = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Backends, EditorBesideWindow, ::testing::Values(tables::XBaseKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
