#pragma once
// Two library duct banks placed through the layer window of the running
// program: each placed bank is asked its duct construction at once; the first
// is left without one, so the save refuses and its repair must edit the bank
// the message names, not the line the user clicked last. Shared by the
// program test and the road on screen; `shot` is told each step's name.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "platform/ui/string_table.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/tests/road_ductbank_steps.h"

namespace velcor::road {

inline void TwoBanksSavedThroughTheRepair(const StepShot& shot) {
  QStringList layerEdits;  // the layer each showing of the duct-bank dialog edited
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  DialogAnswers answers(shot, QStringLiteral("layers-message"));
  answers.On<dialogs::TNewStudyExecForm>(QStringLiteral("layers-new-study"), [](dialogs::TNewStudyExecForm& dialog) {
    EXPECT_TRUE(TypeInto(*dialog.IDStudyEdit, QStringLiteral("TWOBANKS")));
    EXPECT_TRUE(TypeInto(*dialog.StudyTitleEdit, QStringLiteral("Two banks")));
    EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, QStringLiteral("A 2x2 and a 2x3 bank")));
    Click(*dialog.OkButton);
  });
  answers.On<dialogs::TSolutionOptionForm>(QStringLiteral("layers-solution-options"), [](dialogs::TSolutionOptionForm& options) { Click(*options.OkButton); });
  // The first bank's question is cancelled; every other one is answered with PVC ducts in concrete.
  answers.On<dialogs::TGendataForm>(QStringLiteral("layers-general-data"), [&layerEdits](dialogs::TGendataForm& data) {
    if (!data.LayerNameEdit->isVisible()) {
      Click(*data.OkButton);
      return;
    }
    layerEdits.append(data.LayerNameEdit->text());
    if (layerEdits.size() == 1) {
      Click(*data.CancelButton);
      return;
    }
    PickContaining(*data.DuctbankCB, QStringLiteral("PVC duct in concrete"));
    Click(*data.OkButton);
  });
  answers.On<dialogs::TMultipleDuctbankSetupFrm>(QStringLiteral("layers-setup"), [](dialogs::TMultipleDuctbankSetupFrm& setup) {
    EXPECT_TRUE(TypeInto(*setup.NbStandardDuctbankEdit, QStringLiteral("2")));
    Click(*setup.OkButton);
  });
  answers.On<dialogs::TSetUpInstallationForm>(QStringLiteral("layers-installation-setup"), [](dialogs::TSetUpInstallationForm& setUp) {
    EXPECT_TRUE(TypeInto(*setUp.SingleThreeEdit, QStringLiteral("1")));
    Click(*setUp.OkButton);
  });
  int banksPlaced = 0;
  answers.On<dialogs::TDuctbankLibSelectorForm>(QStringLiteral("layers-ductbank-selector"), [&banksPlaced](dialogs::TDuctbankLibSelectorForm& selector) {
    const bool first = banksPlaced++ == 0;
    PickContaining(*selector.DuctNameCB, first ? QStringLiteral("2x2") : QStringLiteral("2x3"));
    if (!first) { EXPECT_TRUE(TypeInto(*selector.XCentreEdit, QStringLiteral("2.5"))); }  // beside the first
    Click(*selector.OkButton);
  });
  answers.On<dialogs::TCableLibraryForm>(QStringLiteral("layers-cable-library"), [](dialogs::TCableLibraryForm& placement) {
    ClickListItem(*placement.CableListBox, QStringLiteral("(3C20CU240)"));
    Click(*placement.OkButton);
  });
  answers.On<dialogs::TSpecDataForm>(QStringLiteral("layers-specific-data"), [](dialogs::TSpecDataForm& specific) {
    Pick(*specific.SheathBondingCB, QStringLiteral("3-CON, steel tape armour"));
    Click(*specific.OkButton);
  });
  answers.On<dialogs::TSaveExecForm>(QStringLiteral("layers-save-choice"), [](dialogs::TSaveExecForm& choice) { Click(*choice.OkButton); });
  answers.Start();

  Click(*navigator->NewStudyButton);
  execwindow::TExecutionForm* window = ActiveExecutionWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
  Click(*window->MultipleDuctbanksSpeedButton);
  dialogs::TMultipleInstallationDataForm* layers = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&layers, window] {
    layers = window->findChild<dialogs::TMultipleInstallationDataForm*>();
    return layers && layers->isVisible() && layers->LayerList->count() == 2;
  }, 10000));
  QListWidget& lines = *layers->LayerList;
  for (const int line : {0, 1}) {
    // The bank's cable list came up over the layer window: its Edit menu command brings it back.
    if (line == 1) ChooseMenuItem(*window->EditMultipleDuctbankBackfillInstallationdata);
    ClickAt(*lines.viewport(), lines.visualItemRect(lines.item(line)).center());
    ASSERT_TRUE(layers->DuctbankButton->isEnabled()) << line;
    Click(*layers->DuctbankButton);
    ASSERT_TRUE(QTest::qWaitFor([&lines, line] {
      return !lines.item(line)->text().startsWith(QLatin1String("<none>"));
    }, 10000)) << line;
  }
  ASSERT_EQ(layerEdits, (QStringList{QStringLiteral("DB 2X2"), QStringLiteral("DB 2X3")}))
      << "each placed bank is asked its duct construction";
  shot(QStringLiteral("layers-both-banks-placed"));

  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->ListBox->count(), 1);
  ClickListRow(*data->ListBox, 0);
  Click(*data->EditButton);
  // The last line clicked is the 2x3 bank's; the save names the 2x2 bank.
  for (int click = 0; click < 3 && window->Modified; ++click) {
    ClickSave();
    (void)QTest::qWaitFor([window] { return !window->Modified; }, 2000);
  }
  ASSERT_FALSE(window->Modified) << answers.boxes.join(QLatin1Char('|')).toStdString() << " / edited "
                                 << layerEdits.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(answers.boxes.contains(platform::ui::StringTable::Format(1421, QStringLiteral("DB 2X2"))))
      << answers.boxes.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(layerEdits.value(2), QStringLiteral("DB 2X2")) << "the repair edits the bank the message names";
  shot(QStringLiteral("layers-saved"));
  const QVariantList table = execution::LayerTableOf(window->GeneralData);
  for (const int index : {0, 1})
    EXPECT_NE(Read(table.value(index).toList(), layer::DuctbankCode), 0) << index;
}

}  // namespace velcor::road
