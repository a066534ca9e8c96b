// Apply and Cancel of permute mode, closing an execution window and the
// drawing's pop-up menu with its label commands, on a real window.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "velcor/core/editions.h"
#include "velcor/core/variant_items.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using testing::DrawnCable;
using testing::MouseEditingWindow;

class ApplyAndCancel : public MouseEditingWindow {
 protected:
  // Two cables of one circuit in a backfill layer and a non-standard duct bank layer.
  void TwoLayers() {
    form->MultipleDuctbanksSpeedButton->setChecked(true);
    QVariantList layers;
    for (const int type : {layer::Backfill, layer::NonStandardDuctbank}) {
      QVariantList row = EmptyLayer();
      Write(row, layer::Number, static_cast<int>(layers.size()) + 1);
      Write(row, layer::Name, QStringLiteral("L%1").arg(layers.size() + 1));
      Write(row, layer::Type, type);
      Write(row, layer::XLeft, layers.size() * 2.0);
      Write(row, layer::YTop, 1.0);
      Write(row, layer::Width, 1.0);
      Write(row, layer::Height, 1.0);
      layers.append(QVariant(row));
    }
    form->GeneralData[general::LayerTable] = layers;
    form->SetLayerCount(2);
    QList<QVariantList> rows;
    for (const int layerIndex : {0, 1}) {
      QVariantList row = DrawnCable(layerIndex == 0 ? "T1" : "T2", {0, 0, 0, 0}, layerIndex * 2.0 + 0.15, 1.15);
      row[cable::LayerIndex] = layerIndex;
      rows.append(row);
    }
    SetCables(rows);
  }
};

TEST_F(ApplyAndCancel, EnteringAndLeavingSwapTheButtonsAndTheInstallationDataWidth) {
  neighbours.companions.shown.append(CompanionWindow::InstallationData);
  form->EditCablesPosition->trigger();
  ASSERT_TRUE(form->IsPermuteMode());
  EXPECT_FALSE(form->ResetButton->isVisibleTo(form));
  EXPECT_TRUE(form->ApplyButton->isVisibleTo(form));
  EXPECT_TRUE(form->CloseButton->isVisibleTo(form));
  EXPECT_EQ(form->CloseButton->text(), "&Cancel");
  EXPECT_FALSE(form->PermuteCablesButton->isVisibleTo(form));
  EXPECT_EQ(neighbours.companions.installationDataWidth, 245);
  form->CloseButton->click();
  EXPECT_FALSE(form->IsPermuteMode());
  EXPECT_TRUE(form->ResetButton->isVisibleTo(form));
  EXPECT_FALSE(form->ApplyButton->isVisibleTo(form));
  EXPECT_EQ(neighbours.companions.installationDataWidth, 358);
}

TEST_F(ApplyAndCancel, ApplyWithoutAMoveKeepsTheResultsAndTheUnmodifiedState) {
  SetCables({DrawnCable("T1", {0, 0, 0, 0})});
  form->SB_Kest->setEnabled(true);
  form->PermuteCablesButton->click();
  form->ApplyButton->click();
  EXPECT_FALSE(form->IsPermuteMode());
  EXPECT_FALSE(form->IsModified());
  EXPECT_TRUE(form->SB_Kest->isEnabled());

  form->PermuteCablesButton->click();
  QVariantList cables = Cables();
  cables[cable::XL] = 0.5;
  form->GeneralData[general::CableTable] = cables;
  form->ApplyButton->click();
  EXPECT_TRUE(form->IsModified());
  EXPECT_FALSE(form->SB_Kest->isEnabled());
}

TEST_F(ApplyAndCancel, CancelPutsBackCablesAndLayersExactly) {
  TwoLayers();
  const QVariantList before = form->GeneralData;
  form->PermuteCablesButton->click();
  form->MoveCableIntoLayer(kCableFieldCount, 0);
  ASSERT_NE(Cables(), execution::CableTableOf(before));
  form->CloseButton->click();
  EXPECT_FALSE(form->IsPermuteMode());
  EXPECT_EQ(Cables(), execution::CableTableOf(before));
  EXPECT_EQ(execution::LayerTableOf(form->GeneralData), execution::LayerTableOf(before));
  EXPECT_FALSE(form->IsModified());
}

TEST_F(ApplyAndCancel, ACableIdInAStandardDuctAndABackfillStopsApply) {
  TwoLayers();
  form->PermuteCablesButton->click();
  QVariantList cables = Cables();
  cables[cable::DuctNo] = 0;  // as if in a duct
  cables[kCableFieldCount + cable::IdCab] = QStringLiteral("T1");
  cables[kCableFieldCount + cable::LayerIndex] = 0;
  cables[kCableFieldCount + cable::XL] = 0.3;
  form->GeneralData[general::CableTable] = cables;
  form->ApplyButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1409});
  EXPECT_TRUE(messages.Last().text.contains("id='T1'"));
  EXPECT_TRUE(form->IsPermuteMode());
  EXPECT_FALSE(form->IsModified());
}

class Closing : public MouseEditingWindow {
 protected:
  QMdiSubWindow* Frame() const { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }
  bool StillOpen() const { return area.subWindowList().size() == 1; }
};

// A change in view mode is told, once, not to be saved; closing then asks nothing.
TEST_F(Closing, AnUnmodifiedOrReadOnlyWindowClosesWithoutAQuestion) {
  form->ViewMode = true;
  form->SetModified();
  form->SetModified();
  QApplication::processEvents();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Information);
  EXPECT_TRUE(messages.Last().text.endsWith("is open in view mode: the changes made in this window are shown and "
                                            "solved here, but they are not saved."))
      << messages.Last().text.toStdString();
  messages.Clear();
  Frame()->close();
  QApplication::processEvents();
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_FALSE(StillOpen());
}

TEST_F(Closing, CancelKeepsTheWindowAndNoClosesItGivingBackTheStudyTitle) {
  form->setToolTip(QStringLiteral("New title"));
  form->PreviousStudyTitle = QStringLiteral("Study one");
  form->SetModified();
  messages.Answer(platform::ui::IdCancel);
  Frame()->close();
  QApplication::processEvents();
  EXPECT_EQ(messages.Last().number, 1157);
  EXPECT_TRUE(StillOpen());
  EXPECT_TRUE(neighbours.renamedStudies.isEmpty());

  messages.Answer(platform::ui::IdNo);
  Frame()->close();
  QApplication::processEvents();
  EXPECT_FALSE(StillOpen());
  EXPECT_EQ(neighbours.renamedStudies, QStringList{"S1: Study one"});
}

TEST_F(Closing, DestroyDeletesTheQualityAssuranceTemporaryFile) {
  QTemporaryDir folder;
  neighbours.dataFolder = folder.path() + QLatin1Char('/');
  const QString name = QStringLiteral("sS1_e1_%1").arg(core::GetVersionNumber());
  for (const QString& file : {QStringLiteral("compare.ok"), name + ".tmp", name + ".out"}) {
    QFile f(folder.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  form->HasQaResult = true;  // the result was there when it opened
  form->SetModified();
  form->FormDestroy();
  EXPECT_FALSE(QFile::exists(folder.filePath(name + ".tmp")));
  EXPECT_TRUE(QFile::exists(folder.filePath(name + ".out")));
  form->Modified = false;
}

class DrawingPopup : public MouseEditingWindow {
 protected:
  // Three cables whose labels sit at x 1, 2, 3; the first two selected.
  void Labels() {
    QList<QVariantList> rows;
    for (int i = 0; i < 3; ++i) {
      QVariantList row = DrawnCable(QStringLiteral("T%1").arg(i + 1), {0, 0, 0, 0});
      QVariantList label = row[cable::Label].toList();
      Write(label, label::X, 1.0 + i);
      Write(label, label::Y, 0.5 + i);
      Write(label, label::AlignHor, 10 + i);
      Write(label, label::AlignVer, 20 + i);
      Write(label, label::ConnectedLine, 4);
      Write(label, label::Chosen, i < 2 ? 1 : 0);
      row[cable::Label] = label;
      rows.append(row);
    }
    SetCables(rows);
  }
  QVariantList LabelOf(int row) const { return Field(row, cable::Label).toList(); }
};

TEST_F(DrawingPopup, CableItemsNeedACableOutsidePermuteModeAndLabelsNeedResults) {
  form->PopupMenuPopup();
  EXPECT_FALSE(form->PopupInstallationdata->isEnabled());
  EXPECT_FALSE(form->PopupZoomOut->isEnabled());
  EXPECT_FALSE(form->PopupLabels->menuAction()->isEnabled());

  Labels();
  form->PopupMenuPopup();
  EXPECT_FALSE(form->PopupInstallationdata->isEnabled());  // no cable selected or pointed at
  form->CableUnderPointer = 2;
  form->PopupMenuPopup();
  EXPECT_TRUE(form->PopupInstallationdata->isEnabled());
  EXPECT_TRUE(form->PopupSpecificInstallationdata->isEnabled());
  EXPECT_TRUE(form->PopupZoomOut->isEnabled());
  EXPECT_FALSE(form->PopupAssignLoadToCable->isEnabled());
  EXPECT_FALSE(form->PopupLabels->menuAction()->isEnabled());
  form->SB_Kest->setEnabled(true);
  form->LabelUnderPointer = 1;
  form->PopupMenuPopup();
  EXPECT_TRUE(form->PopupLabels->menuAction()->isEnabled());
  EXPECT_TRUE(form->PopupAlignments[0]->isEnabled());
  form->LabelUnderPointer = 3;  // not selected
  form->PopupMenuPopup();
  EXPECT_FALSE(form->PopupAlignments[0]->isEnabled());

  form->PermuteCablesButton->click();
  form->PopupMenuPopup();
  EXPECT_FALSE(form->PopupInstallationdata->isEnabled());
  EXPECT_FALSE(form->PopupLabels->menuAction()->isEnabled());
}

TEST_F(DrawingPopup, AlignmentMovesOnlySelectedLabelsAndLeftAgreesWithRight) {
  Labels();
  form->SB_Kest->setEnabled(true);
  form->LabelUnderPointer = 1;
  form->PopupAlignments[0]->trigger();
  const QVariantList left = Cables();
  EXPECT_DOUBLE_EQ(Read(LabelOf(1), label::X), 1.0);
  EXPECT_EQ(Read(LabelOf(1), label::AlignHor), 10);
  EXPECT_DOUBLE_EQ(Read(LabelOf(1), label::Y), 1.5);  // only the horizontal place
  EXPECT_DOUBLE_EQ(Read(LabelOf(2), label::X), 3.0);
  Labels();
  form->PopupAlignments[1]->trigger();
  EXPECT_EQ(Cables(), left);

  form->PopupAlignments[3]->trigger();
  EXPECT_DOUBLE_EQ(Read(LabelOf(1), label::Y), 0.5);
  EXPECT_EQ(Read(LabelOf(1), label::AlignVer), 20);
  EXPECT_DOUBLE_EQ(Read(LabelOf(2), label::Y), 2.5);
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(form->SB_Kest->isEnabled());
}

TEST_F(DrawingPopup, ResetToDefaultPositionsAsksThenClearsEveryLabelKeepingResults) {
  Labels();
  form->SB_Kest->setEnabled(true);
  const QVariantList before = Cables();
  messages.Answer(platform::ui::IdNo);
  form->LabelResetToDefaultPosMenuItem->trigger();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1450});
  EXPECT_EQ(Cables(), before);

  messages.Answer(platform::ui::IdYes);
  form->LabelResetToDefaultPosMenuItem->trigger();
  for (int row = 0; row < 3; ++row) {
    const QVariantList label = LabelOf(row);
    EXPECT_DOUBLE_EQ(Read(label, label::X), -1.0);
    EXPECT_DOUBLE_EQ(Read(label, label::Y), -1.0);
    EXPECT_DOUBLE_EQ(Read(label, label::DrawnX), 99.0);
    EXPECT_DOUBLE_EQ(Read(label, label::DrawnY), 99.0);
    for (const IntegerItem item : {label::AlignHor, label::AlignVer, label::ConnectedLine, label::UsedConnection})
      EXPECT_EQ(Read(label, item), 0);
  }
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(form->SB_Kest->isEnabled());
}

}  // namespace
}  // namespace velcor::execwindow
