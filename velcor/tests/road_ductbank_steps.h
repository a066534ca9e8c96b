#pragma once
// The duct-bank roads, shared by the road test and the road on screen: a study
// in the shipped 3 x 3 bank saved, the optimiser's first placement applied and
// solved, and a multiple duct-bank installation of one library 2 x 2 bank made
// through the program's dialogs, saved and solved through the finite-element
// model. `shot` is told the name of each step a person would look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/multiple_ductbank_setup_form.h"
#include "velcor/dialogs/multiple_installation_data_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/set_up_installation_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/ductbank_optimizer_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/road_steps.h"
#include "velcor/tests/window_solve.h"

namespace velcor::road {

using StepShot = std::function<void(const QString&)>;

// Answers each dialog of the program as it shows, through its own buttons, with
// the answer given for its kind (after `shot` of its name); a box is answered
// OK (its text is kept), and a dialog of another kind fails the test and is closed.
class DialogAnswers {
 public:
  explicit DialogAnswers(StepShot shot = {}) : shot_(std::move(shot)) {}
  template <class Dialog>
  void On(const QString& name, std::function<void(Dialog&)> answer) {
    answers_.push_back([this, name, answer](QWidget& widget) {
      auto* dialog = qobject_cast<Dialog*>(&widget);
      if (!dialog) return false;
      if (shot_ && !name.isEmpty()) shot_(name);
      answer(*dialog);
      return true;
    });
  }
  void Start() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (busy_ || !modal || !modal->isVisible()) return;
      busy_ = true;  // a screenshot waits for the paint, while this timer goes on
      Answer(*modal);
      busy_ = false;
    });
    timer_.start(50);
  }
  QStringList boxes;

 private:
  void Answer(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      boxes.append(box->text());
      if (QAbstractButton* ok = dialogs::testing::MessageButton(*box, platform::ui::IdOk))
        QTest::mouseClick(ok, Qt::LeftButton);
      else
        box->reject();
      return;
    }
    for (const auto& answer : answers_)
      if (answer(modal)) return;
    ADD_FAILURE() << "unexpected dialog " << modal.metaObject()->className();
    modal.close();
  }
  StepShot shot_;
  bool busy_ = false;
  std::vector<std::function<bool(QWidget&)>> answers_;
  QTimer timer_;
};

// A study in the shipped 3 x 3 duct bank with two circuits of the shipped
// armoured three-core cable: the duct rows of the specific data are the duct
// bank's, so the bonding completes the design; saved.
inline void NewStudyInTheShippedBankSaved(execwindow::TExecutionForm*& banked, const StepShot& shot) {
  using dialogs::testing::SeenMessageBox;
  using dialogs::testing::WhenMessageBoxShows;
  using dialogs::testing::WhenModalShows;
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
    QTest::keyClicks(dialog.IDStudyEdit, "BANK1");
    QTest::keyClicks(dialog.StudyTitleEdit, "Duct bank study");
    QTest::keyClicks(dialog.ExecTitleEdit, "Two circuits in a 3x3 bank");
    WhenModalShows<dialogs::TSolutionOptionForm>(
        [](dialogs::TSolutionOptionForm& options) { QTest::mouseClick(options.OkButton, Qt::LeftButton); });
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
  banked = ActiveExecutionWindow();
  ASSERT_NE(banked, nullptr);
  execwindow::TExecutionForm* window = banked;
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));

  // A standard bank from the library, PVC ducts in concrete, two three-core circuits.
  WhenMessageBoxShows(platform::ui::StringTable::Text(1033), platform::ui::IdNo);
  PlaceTwoCircuitsInTheShippedBank(*banked, shot);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  // The specific data: a one-conductor bonding is refused, the steel tape armour
  // bonding completes the design.
  bool completed = false;
  WhenModalShows<dialogs::TSpecDataForm>([&completed](dialogs::TSpecDataForm& specific) {
    EXPECT_FALSE(specific.DuctConstructionBitBtn->isVisible()) << "the bank's ducts are the general data's";
    SeenMessageBox locked;
    WhenMessageBoxShows(platform::ui::StringTable::Text(1046), platform::ui::IdOk, &locked);
    Pick(*specific.SheathBondingCB, "1-CON, sheaths bonded ends, flat configuration");
    EXPECT_EQ(locked.text, platform::ui::StringTable::Text(1046));
    EXPECT_EQ(specific.SheathBondingCB->currentIndex(), -1);
    EXPECT_FALSE(specific.OkButton->isEnabled());
    Pick(*specific.SheathBondingCB, "3-CON, steel tape armour");
    completed = specific.OkButton->isEnabled();
    if (completed) QTest::mouseClick(specific.OkButton, Qt::LeftButton);
    else QTest::mouseClick(specific.CancelButton, Qt::LeftButton);
  });
  QTest::mouseClick(banked->SpecificSpeedButton, Qt::LeftButton);
  ASSERT_TRUE(completed) << "OK stayed disabled";

  SaveAsIs();
  ClickSave();
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Modified; }, 5000)) << "the save stores it";
}

// The optimiser run from the bank's window, unequally loaded with both circuits
// at the reference's current (fraction 1.0 each, as a stored execution can hold
// them): a placement where the following circuit lies in a hotter duct would run
// it above 90 deg C, so the first placement listed is one whose rating keeps
// every cable within its limit; applied and solved it rates what the list said.
inline void OptimizersFirstPlacementAppliedAndSolved(execwindow::TExecutionForm& window, const StepShot& shot) {
  using dialogs::testing::WhenMessageBoxShows;
  using dialogs::testing::WhenModalShows;
  execwindow::TExecutionForm* banked = &window;
  banked->Unequallyloaded->trigger();
  QVariantList table = execution::CableTableOf(banked->GeneralData);
  for (const int offset : execution::CableOffsets(table)) table[offset + cable::RefFrac.index] = 1.0;
  banked->GeneralData[general::CableTable] = table;

  QTest::mouseClick(banked->DuctbankOptimizerSpeedButton, Qt::LeftButton);
  ASSERT_TRUE(banked->DuctbankOptimizerButton->isVisible());
  WhenModalShows<execwindow::TDuctbankOptimizerForm>([shot](execwindow::TDuctbankOptimizerForm& dialog) {
    QTest::mouseClick(dialog.ConfigurationButtons->button(1), Qt::LeftButton);  // highest overall ampacity
    shot(QStringLiteral("optimizer-dialog"));
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  });
  QTest::mouseClick(banked->DuctbankOptimizerButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([banked] { return banked->ApplyButton->isEnabled(); }, 60000));
  ASSERT_GT(banked->DuctbankAmpacityCB->count(), 1);
  EXPECT_TRUE(banked->DuctbankAmpacityCB->itemText(0).endsWith(QLatin1String(" A")));
  const double listed = banked->DuctbankAmpacityCB->itemText(0).section(QLatin1Char(' '), 0, 0).toDouble();
  shot(QStringLiteral("optimizer-first-placement"));
  QTest::mouseClick(banked->ApplyButton, Qt::LeftButton);

  const std::string log = velcor::testing::SolveAndCloseTheLog(*banked);
  EXPECT_EQ(log.find("did not converge"), std::string::npos) << log;
  double total = 0;
  for (const int offset : execution::CableOffsets(execution::CableTableOf(banked->GeneralData))) {
    const QVariantList results =
        execution::CableTableOf(banked->GeneralData).value(offset + cable::Results.index).toList();
    EXPECT_LE(results.value(results::ConductorTemperature.index).toDouble(), 90.05);
    total += results.value(results::Ampacity.index).toDouble();
  }
  // The listed figure is the sum over both circuits.
  EXPECT_NEAR(total, listed, 0.01 * listed);
  shot(QStringLiteral("optimizer-placement-solved"));
  WhenMessageBoxShows(QString(), platform::ui::IdNo);  // the applied placement is not kept
}

// A multiple duct-bank installation of one library 2 x 2 bank, made through the
// program's own dialogs (the layer set-up, the layer window's duct-bank command,
// the library selector, the duct construction, a three-core circuit, its
// specific data), saved and solved by the engine with the finite-element
// library and solver: the cable is rated at its limit. `solved` is its window.
inline void AMultipleDuctbankInstallationSolved(execwindow::TExecutionForm*& solved, const StepShot& shot) {
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  DialogAnswers answers(shot);
  answers.On<dialogs::TNewStudyExecForm>({}, [](dialogs::TNewStudyExecForm& dialog) {
    QTest::keyClicks(dialog.IDStudyEdit, "FE1");
    QTest::keyClicks(dialog.StudyTitleEdit, "Finite-element study");
    QTest::keyClicks(dialog.ExecTitleEdit, "One 2x2 bank");
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  answers.On<dialogs::TSolutionOptionForm>(
      {}, [](dialogs::TSolutionOptionForm& options) { QTest::mouseClick(options.OkButton, Qt::LeftButton); });
  answers.On<dialogs::TGendataForm>({}, [](dialogs::TGendataForm& data) {
    if (data.DuctbankCB->isVisible()) PickContaining(*data.DuctbankCB, QStringLiteral("PVC duct in concrete"));
    QTest::mouseClick(data.OkButton, Qt::LeftButton);
  });
  answers.On<dialogs::TMultipleDuctbankSetupFrm>({}, [](dialogs::TMultipleDuctbankSetupFrm& setup) {
    QTest::keyClicks(setup.NbStandardDuctbankEdit, "1");
    QTest::mouseClick(setup.OkButton, Qt::LeftButton);
  });
  answers.On<dialogs::TSetUpInstallationForm>({}, [](dialogs::TSetUpInstallationForm& setUp) {
    setUp.SingleThreeEdit->selectAll();
    QTest::keyClicks(setUp.SingleThreeEdit, "1");
    QTest::mouseClick(setUp.OkButton, Qt::LeftButton);
  });
  answers.On<dialogs::TDuctbankLibSelectorForm>(
      QStringLiteral("fe-ductbank-selector"), [](dialogs::TDuctbankLibSelectorForm& selector) {
        PickContaining(*selector.DuctNameCB, QStringLiteral("2x2"));
        QTest::mouseClick(selector.OkButton, Qt::LeftButton);
      });
  answers.On<dialogs::TCableLibraryForm>({}, [](dialogs::TCableLibraryForm& placement) {
    const auto found = placement.CableListBox->findItems(QStringLiteral("(3C20CU240)"), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    placement.CableListBox->setCurrentItem(found.front());
    QTest::mouseClick(placement.OkButton, Qt::LeftButton);
  });
  answers.On<dialogs::TSpecDataForm>({}, [](dialogs::TSpecDataForm& specific) {
    Pick(*specific.SheathBondingCB, QStringLiteral("3-CON, steel tape armour"));
    QTest::mouseClick(specific.OkButton, Qt::LeftButton);
  });
  answers.On<dialogs::TSaveExecForm>(
      {}, [](dialogs::TSaveExecForm& choice) { QTest::mouseClick(choice.OkButton, Qt::LeftButton); });
  answers.On<execution::TCalculationForm>({}, [](execution::TCalculationForm&) {});  // the run's own window
  std::string log;
  answers.On<execution::TErrorReportForm>(QStringLiteral("fe-solve-log"), [&log](execution::TErrorReportForm& report) {
    log = report.Memo->toPlainText().toStdString();
    QTest::mouseClick(report.MemoCloseButton, Qt::LeftButton);
  });
  answers.Start();

  QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
  execwindow::TExecutionForm* window = ActiveExecutionWindow();
  ASSERT_NE(window, nullptr);
  solved = window;
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
  // One standard duct bank as the only layer.
  QTest::mouseClick(window->MultipleDuctbanksSpeedButton, Qt::LeftButton);
  auto* layers = window->findChild<dialogs::TMultipleInstallationDataForm*>();
  ASSERT_TRUE(QTest::qWaitFor([&layers, window] {
    layers = window->findChild<dialogs::TMultipleInstallationDataForm*>();
    return layers && layers->isVisible() && layers->LayerList->count() == 1;
  }, 10000));
  QListWidget& lines = *layers->LayerList;
  QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualItemRect(lines.item(0)).center());
  ASSERT_TRUE(layers->DuctbankButton->isEnabled());
  QTest::mouseClick(layers->DuctbankButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&lines] { return !lines.item(0)->text().startsWith(QLatin1String("<none>")); }, 10000));
  shot(QStringLiteral("fe-layer-window"));

  // The three-core circuit in the bank, through the installation data window.
  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->ListBox->count(), 1);
  data->ListBox->setCurrentRow(0);
  QTest::mouseClick(data->EditButton, Qt::LeftButton);
  // Save: the duct construction of the bank and the specific data are asked for first.
  for (int click = 0; click < 3 && window->Modified; ++click) {
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->SaveExecutionSpeedButton->isEnabled(); }, 5000));
    QTest::mouseClick(core::VelcorForm->SaveExecutionSpeedButton, Qt::LeftButton);
    (void)QTest::qWaitFor([window] { return !window->Modified; }, 2000);
  }
  ASSERT_FALSE(window->Modified) << answers.boxes.join(QLatin1Char('|')).toStdString();

  QTest::mouseClick(window->ResultSpeedButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([window] { return window->ShowResults; }, 60000)) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Steady-State Analysis calculation successful"), std::string::npos) << log;
  const QVariantList table = execution::CableTableOf(window->GeneralData);
  for (const int offset : execution::CableOffsets(table)) {
    const QVariantList results = table.value(offset + cable::Results.index).toList();
    EXPECT_GT(results.value(results::Ampacity.index).toDouble(), 100.0);
    EXPECT_NEAR(results.value(results::ConductorTemperature.index).toDouble(), 90.0, 0.05);
  }
  shot(QStringLiteral("fe-case-solved"));
}

inline void CloseEveryExecution() {
  for (QMdiSubWindow* frame : core::VelcorForm->MDIClient->subWindowList()) frame->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
}

}  // namespace velcor::road
