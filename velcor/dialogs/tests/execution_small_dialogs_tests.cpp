// The small dialogs of an execution window on the offscreen platform: duct
// fill, save choice and the result label editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QMouseEvent>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/percentage_duct_fill_dialog.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/single_label_editor_form.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::Retype;
using testing::Type;
using testing::WhenModalShows;

// ---- Duct fill ----

class StoredDuctFill : public DuctFillSetting {
 public:
  int StoredPercentage() override { return percentage; }
  void StorePercentage(int p) override {
    percentage = p;
    ++writes;
  }
  bool IsServerBackend() override { return server; }
  bool IsAdministrator() override { return administrator; }
  int percentage = 90;
  int writes = 0;
  bool server = false;
  bool administrator = false;
};

TEST(DuctFillDialog, StepsFromZeroToAHundredOnlyAndIsNeverTypedInto) {
  TPercentageDuctFillForm dialog;
  dialog.SetPercentage(99);
  dialog.show();
  EXPECT_TRUE(dialog.PctDuctFillEdit->isReadOnly());
  dialog.UpDown1->stepUp();
  dialog.UpDown1->stepUp();
  EXPECT_EQ(dialog.GetPercentage(), 100);
  dialog.SetPercentage(1);
  dialog.UpDown1->stepDown();
  dialog.UpDown1->stepDown();
  EXPECT_EQ(dialog.GetPercentage(), 0);
  EXPECT_EQ(dialog.PctDuctFillEdit->text(), "0");
  Type(dialog.PctDuctFillEdit, "55");
  EXPECT_EQ(dialog.GetPercentage(), 0);
}

TEST(DuctFillDialog, AnswersTrueOnlyWhenOkChangedThePercentage) {
  struct Case {
    int steps;
    bool ok;
    bool changed;
    int stored;
  } cases[] = {{0, true, false, 90}, {2, true, true, 92}, {2, false, false, 90}};
  for (const Case& c : cases) {
    StoredDuctFill setting;
    WhenModalShows<TPercentageDuctFillForm>([&c](TPercentageDuctFillForm& shown) {
      EXPECT_EQ(shown.GetPercentage(), 90);
      for (int i = 0; i < c.steps; ++i) shown.UpDown1->stepUp();
      (c.ok ? shown.OkButton : shown.CancelButton)->click();
    });
    EXPECT_EQ(ChangeDuctFillPercentage(nullptr, setting), c.changed) << c.steps << c.ok;
    EXPECT_EQ(setting.percentage, c.stored);
  }
}

TEST(DuctFillDialog, OnTheServerOnlyTheAdministratorChangesIt) {
  platform::ui::MessageAnswerer messages;
  for (const bool administrator : {false, true}) {
    StoredDuctFill setting;
    setting.server = true;
    setting.administrator = administrator;
    WhenModalShows<TPercentageDuctFillForm>([](TPercentageDuctFillForm& shown) {
      shown.UpDown1->stepDown();
      shown.OkButton->click();
    });
    EXPECT_EQ(ChangeDuctFillPercentage(nullptr, setting), administrator);
    EXPECT_EQ(setting.writes, administrator ? 1 : 0);
  }
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Only the Administrator has the right to change the percentage duct fill value!");
}

// ---- Save choice ----

TEST(SaveChoiceDialog, AlwaysOpensOnSaveAsIs) {
  ProgramExecutionDialogs dialogs;
  for (const int chosen : {2, 1, 0}) {
    WhenModalShows<TSaveExecForm>([chosen](TSaveExecForm& shown) {
      EXPECT_EQ(shown.ItemIndex(), TSaveExecForm::SaveAsIs);
      EXPECT_EQ(shown.windowTitle(), "Save execution changes... ");
      shown.SetItemIndex(chosen);
      shown.OkButton->click();
    });
    int choice = -1;
    ASSERT_TRUE(dialogs.AskSaveChoice(false, choice));
    EXPECT_EQ(choice, chosen);
  }
  WhenModalShows<TSaveExecForm>([](TSaveExecForm& shown) { shown.CancelButton->click(); });
  int choice = -1;
  EXPECT_FALSE(dialogs.AskSaveChoice(false, choice));
}

TEST(SaveChoiceDialog, AUserWhoMayNotWriteTheLibraryKeepsTheFirstTwoChoices) {
  platform::ui::MessageAnswerer messages;
  TSaveExecForm dialog;
  dialog.SetLibraryWriteRefused(true);
  dialog.show();
  dialog.SetItemIndex(TSaveExecForm::UpdateToLibrary);
  dialog.OkButton->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text,
            "Sorry! No write permission for updating the CABLE database stored on the server.\n"
            "Ask the administrator to change your right about this database.");
  for (const int allowed : {TSaveExecForm::SaveAsIs, TSaveExecForm::UpdateFromLibrary}) {
    dialog.show();
    dialog.SetItemIndex(allowed);
    dialog.OkButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << allowed;
  }
  EXPECT_EQ(messages.Count(), 1u);
}

TEST(SaveChoiceDialog, LibraryWriteIsRefusedForReadOnlyAndUnderALogonForAnAbsentRight) {
  struct Case {
    bool shared;
    int level;
    bool loggedOn;
    bool refused;
  } cases[] = {
      {true, 0, true, true},   {true, -1, true, true},    {true, 1, true, false},
      {true, -1, false, false}, {false, 0, true, false},  {true, 0, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(execwindow::IsCableLibraryWriteRefused(c.shared, c.level, c.loggedOn), c.refused)
        << c.shared << " " << c.level << " " << c.loggedOn;
  }
}

// ---- Result label editor ----

QVariantList LabelRecord(int labelColour, int textColour, int chosenPort, int drawnPort) {
  QVariantList label(kCableLabelSize);
  Write(label, label::BackgroundColor, labelColour);
  Write(label, label::FontColor, textColour);
  Write(label, label::ConnectedLine, chosenPort);
  Write(label, label::UsedConnection, drawnPort);
  return label;
}

void Press(QWidget* picture) {
  const QPointF at(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(picture, &press);
}

bool IsPressed(const QFrame& panel) { return panel.frameShadow() == QFrame::Sunken; }

TEST(LabelEditor, OpensOnTheDrawnPortWithOkOffUntilSomethingChanges) {
  TSingleLabelEditorForm dialog;
  dialog.SetLabelRecord(LabelRecord(3, 1, 0, 5));
  dialog.show();
  const int rightMiddle = TSingleLabelEditorForm::PanelOfPort(5);
  for (int panel = 1; panel <= TSingleLabelEditorForm::kPortCount; ++panel)
    EXPECT_EQ(IsPressed(*dialog.PortPanel(panel)), panel == rightMiddle) << panel;
  EXPECT_EQ(dialog.GetConnectionPort(), 5);
  EXPECT_EQ(dialog.ResultLabelColorCB->currentText(), "Blue");
  EXPECT_EQ(dialog.ResultTextLabelColorCB->currentText(), "Black");
  EXPECT_FALSE(dialog.OkButton->isEnabled());

  dialog.ResultTextLabelColorCB->setCurrentIndex(3);
  dialog.ColorChange();
  EXPECT_TRUE(dialog.OkButton->isEnabled());

  // The pressed picture released: no port, OK off until another is chosen.
  Press(dialog.PortImage(rightMiddle));
  EXPECT_FALSE(IsPressed(*dialog.PortPanel(rightMiddle)));
  EXPECT_EQ(dialog.GetConnectionPort(), 0);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Press(dialog.PortImage(TSingleLabelEditorForm::PanelOfPort(1)));
  EXPECT_EQ(dialog.GetConnectionPort(), 1);
  EXPECT_TRUE(dialog.OkButton->isEnabled());
}

TEST(LabelEditor, PortsMatchTheirPanelsBothWays) {
  const int ports[] = {6, 7, 8, 5, 3, 2, 1, 4};
  for (int panel = 1; panel <= TSingleLabelEditorForm::kPortCount; ++panel) {
    EXPECT_EQ(TSingleLabelEditorForm::PortOfPanel(panel), ports[panel - 1]);
    EXPECT_EQ(TSingleLabelEditorForm::PanelOfPort(ports[panel - 1]), panel);
  }
}

TEST(LabelEditor, LightGrayLooksLikeSilverButStoresItsOwnCode) {
  TSingleLabelEditorForm dialog;
  dialog.SetLabelRecord(LabelRecord(14, 17, 2, 2));
  dialog.show();
  const QColor silver = dialog.ColorImage->pixmap().toImage().pixelColor(1, 1);
  dialog.ResultLabelColorCB->setCurrentText("Light Gray");
  dialog.ColorChange();
  EXPECT_EQ(dialog.GetLabelColorCode(), 16);
  EXPECT_EQ(dialog.GetTextColorCode(), 17);
  EXPECT_EQ(dialog.ColorImage->pixmap().toImage().pixelColor(1, 1), silver);
  EXPECT_EQ(silver, QColor(192, 192, 192));
}

TEST(LabelEditor, PreviewIsTheLabelColourWithHelloWorldInTheTextColour) {
  TSingleLabelEditorForm dialog;
  dialog.SetLabelRecord(LabelRecord(12, 4, 1, 1));  // yellow label, red text
  dialog.show();
  const QImage preview = dialog.PreviewPicture();
  EXPECT_EQ(preview.size(), QSize(221, 43));
  EXPECT_EQ(preview.pixelColor(5, 5), QColor(255, 255, 0));
  // No text left of x = 60 or above y = 10, some red to the right of it.
  int red = 0;
  for (int x = 0; x < preview.width(); ++x) {
    for (int y = 0; y < preview.height(); ++y) {
      if (preview.pixelColor(x, y).red() < 200 || preview.pixelColor(x, y).green() > 100) continue;
      ++red;
      EXPECT_GE(x, 60);
      EXPECT_GE(y, 10);
    }
  }
  EXPECT_GT(red, 20);
}

class LabelEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    form = execwindow::testing::OpenNewExecution();
    QList<QVariantList> rows;
    for (const auto& [circuit, chosen, drawn] : {std::tuple{1, 0, 5}, std::tuple{2, 3, 3}}) {
      QVariantList row(kCableFieldCount);
      Write(row, cable::Circuit, circuit);
      Write(row, cable::Label, LabelRecord(2, 1, chosen, drawn));
      rows.append(row);
    }
    form->GeneralData[general::CableTable] = execwindow::testing::CableTableOfRows(rows);
  }
  QVariantList Label(int row) {
    return Read(Read(form->GeneralData, general::CableTable), cable::At(row * kCableFieldCount, cable::Label));
  }
  execwindow::testing::TestNeighbours neighbours;
  ProgramExecutionDialogs dialogs;
  std::unique_ptr<execwindow::TExecutionForm> form;
};

TEST_F(LabelEditing, ApplyToAllHidesThePortsAndColoursEveryLabelKeepingPorts) {
  WhenModalShows<TSingleLabelEditorForm>([](TSingleLabelEditorForm& shown) {
    shown.ApplyToAllLabelsCheckBox->click();
    EXPECT_FALSE(shown.PortGroupBox->isVisible());
    shown.ResultLabelColorCB->setCurrentText("Navy");
    shown.ResultTextLabelColorCB->setCurrentText("White");
    shown.ColorChange();
    shown.OkButton->click();
  });
  form->LabelUnderPointer = 1;
  form->EditLabelUnderPointer();
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Read(Label(row), label::BackgroundColor), 10) << row;
    EXPECT_EQ(Read(Label(row), label::FontColor), 17) << row;
  }
  EXPECT_EQ(Read(Label(0), label::ConnectedLine), 0);
  EXPECT_EQ(Read(Label(1), label::ConnectedLine), 3);
}

TEST_F(LabelEditing, ThePortTheDrawingChoseIsNotStoredAsTheUsers) {
  WhenModalShows<TSingleLabelEditorForm>([](TSingleLabelEditorForm& shown) {
    shown.ResultLabelColorCB->setCurrentText("Red");
    shown.ColorChange();
    shown.OkButton->click();
  });
  form->LabelUnderPointer = 1;
  form->EditLabelUnderPointer();
  EXPECT_EQ(Read(Label(0), label::BackgroundColor), 4);
  EXPECT_EQ(Read(Label(0), label::ConnectedLine), 0);
}

}  // namespace
}  // namespace velcor::dialogs
