#pragma once
// The duct-bank roads, shared by the road test and the road on screen: a study
// in the shipped 3 x 3 bank saved, the optimiser's first placement applied and
// solved, and a multiple duct-bank installation of one library 2 x 2 bank made
// through the program's dialogs, saved and solved through the finite-element
// model. `shot` is told the name of each step a person would look at; every
// click and key goes through the road's hand (velcor/tests/road_hand.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QButtonGroup>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/string_table.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_values.h"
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
#include "velcor/drawing/drawing_basics.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/ductbank_optimizer_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/road_boxes.h"
#include "velcor/tests/road_hand.h"
#include "velcor/tests/road_steps.h"
#include "velcor/tests/window_solve.h"

namespace velcor::road {

using StepShot = std::function<void(const QString&)>;

// Answers each dialog of the program as it shows, through its own buttons, with
// the answer given for its kind (after `shot` of its name); a box is answered
// OK (its text is kept), and a dialog of another kind fails the test and is closed.
class DialogAnswers {
 public:
  // A box is shot as `boxName` (when not empty).
  explicit DialogAnswers(StepShot shot = {}, QString boxName = {}) : shot_(std::move(shot)), boxName_(std::move(boxName)) {}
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
  const StepShot& Shot() const { return shot_; }
  void Start() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // A dialog being answered is not answered again (a screenshot waits for the
      // paint while this timer goes on); a dialog its answer opens is.
      if (!modal || !modal->isVisible() || answering_.contains(modal)) return;
      answering_.append(modal);
      Answer(*modal);
      answering_.removeOne(modal);
    });
    timer_.start(50);
  }
  QStringList boxes;

 private:
  void Answer(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      boxes.append(box->text());
      if (shot_ && !boxName_.isEmpty()) shot_(boxName_);
      if (QAbstractButton* ok = dialogs::testing::MessageButton(*box, platform::ui::IdOk))
        Click(*ok);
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
  QString boxName_;
  QList<QWidget*> answering_;
  std::vector<std::function<bool(QWidget&)>> answers_;
  QTimer timer_;
};

// A study in the shipped 3 x 3 duct bank with two circuits of the shipped
// armoured three-core cable: the duct rows of the specific data are the duct
// bank's, so the bonding completes the design; saved.
inline void NewStudyInTheShippedBankSaved(execwindow::TExecutionForm*& banked, const StepShot& shot) {
  using dialogs::testing::WhenModalShows;
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  WhenModalShows<dialogs::TNewStudyExecForm>([&shot](dialogs::TNewStudyExecForm& dialog) {
    EXPECT_TRUE(TypeInto(*dialog.IDStudyEdit, QStringLiteral("BANK1")));
    EXPECT_TRUE(TypeInto(*dialog.StudyTitleEdit, QStringLiteral("Duct bank study")));
    EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, QStringLiteral("Two circuits in a 3x3 bank")));
    shot(QStringLiteral("new-study-BANK1"));
    WhenModalShows<dialogs::TSolutionOptionForm>([](dialogs::TSolutionOptionForm& options) { Click(*options.OkButton); });
    Click(*dialog.OkButton);
  }, kDialogPatienceMs);
  Click(*navigator->NewStudyButton);
  banked = ActiveExecutionWindow();
  ASSERT_NE(banked, nullptr);
  execwindow::TExecutionForm* window = banked;
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));

  // A standard bank from the library, PVC ducts in concrete, two three-core circuits.
  WhenBoxShows(platform::ui::StringTable::Text(1033), platform::ui::IdNo, {}, kDialogPatienceMs,
               [&shot] { shot(QStringLiteral("ductbank-kind")); });
  PlaceTwoCircuitsInTheShippedBank(*banked, shot);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  shot(QStringLiteral("ductbank-installation"));

  // The specific data: a one-conductor bonding is refused, the steel tape armour
  // bonding completes the design.
  bool completed = false;
  WhenModalShows<dialogs::TSpecDataForm>([&completed, &shot](dialogs::TSpecDataForm& specific) {
    EXPECT_FALSE(specific.DuctConstructionBitBtn->isVisible()) << "the bank's ducts are the general data's";
    bool locked = false;
    WhenBoxShows(platform::ui::StringTable::Text(1046), platform::ui::IdOk, [&locked] { locked = true; },
                 kDialogPatienceMs, [&shot] { shot(QStringLiteral("ductbank-bonding-locked")); });
    Pick(*specific.SheathBondingCB, "1-CON, sheaths bonded ends, flat configuration");
    EXPECT_TRUE(QTest::qWaitFor([&locked] { return locked; }, kDialogPatienceMs)) << "the bonding was not refused";
    EXPECT_EQ(specific.SheathBondingCB->currentIndex(), -1);
    EXPECT_FALSE(specific.OkButton->isEnabled());
    Pick(*specific.SheathBondingCB, "3-CON, steel tape armour");
    shot(QStringLiteral("ductbank-specific-data"));
    completed = specific.OkButton->isEnabled();
    Click(completed ? *specific.OkButton : *specific.CancelButton);
  }, kDialogPatienceMs);
  Click(*banked->SpecificSpeedButton);
  ASSERT_TRUE(completed) << "OK stayed disabled";

  SaveAsIs();
  ClickSave();
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Modified; }, 5000)) << "the save stores it";
}

// The optimiser run from the bank's window, unequally loaded with circuit 2 made
// the reference in the installation data window (circuit 1 then at its own
// limit, as the window marks it): every placement is listed at what it carries
// with no cable above its limit, so the first placement, applied and solved,
// rates what the list said.
// The study unequally loaded with circuit 2 its reference, through the
// installation data window: the optimiser asks for a reference circuit.
inline void MakeTheSecondCircuitTheReference(execwindow::TExecutionForm& banked, const StepShot& shot) {
  ChooseMenuItem(*banked.Unequallyloaded);
  ASSERT_TRUE(banked.Unequallyloaded->isChecked());
  ChooseMenuItem(*banked.EditInstallationdata);
  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([data] { return data->isVisible(); }, kDialogPatienceMs));
  ASSERT_EQ(data->ListBox->count(), 2) << ListLines(*data->ListBox);
  ClickListRow(*data->ListBox, 1);
  ASSERT_TRUE(data->ReferenceButton->isEnabled());
  Click(*data->ReferenceButton);
  shot(QStringLiteral("optimizer-reference-circuit"));
  Click(*data->CloseButton);
  QList<double> marks;
  const QVariantList table = execution::CableTableOf(banked.GeneralData);
  for (const int offset : execution::CableOffsets(table)) marks.append(table.value(offset + cable::RefFrac.index).toDouble());
  ASSERT_EQ(marks, (QList<double>{-1.0, 1.0})) << "circuit 2 the reference, circuit 1 at its own limit";
}

inline void OptimizersFirstPlacementAppliedAndSolved(execwindow::TExecutionForm& window, const StepShot& shot) {
  using dialogs::testing::WhenModalShows;
  execwindow::TExecutionForm* banked = &window;
  ASSERT_NO_FATAL_FAILURE(MakeTheSecondCircuitTheReference(*banked, shot));

  Click(*banked->DuctbankOptimizerSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([banked] { return banked->DuctbankOptimizerButton->isVisible(); }, 3000));
  WhenModalShows<execwindow::TDuctbankOptimizerForm>([&shot](execwindow::TDuctbankOptimizerForm& dialog) {
    Click(*dialog.ConfigurationButtons->button(1));  // highest overall ampacity
    shot(QStringLiteral("optimizer-dialog"));
    Click(*dialog.OKButton);
  }, kDialogPatienceMs);
  Click(*banked->DuctbankOptimizerButton);
  ASSERT_TRUE(QTest::qWaitFor([banked] { return banked->ApplyButton->isEnabled(); }, 60000));
  ASSERT_GT(banked->DuctbankAmpacityCB->count(), 1);
  EXPECT_TRUE(banked->DuctbankAmpacityCB->itemText(0).endsWith(QLatin1String(" A")));
  const double listed = banked->DuctbankAmpacityCB->itemText(0).section(QLatin1Char(' '), 0, 0).toDouble();
  shot(QStringLiteral("optimizer-first-placement"));
  Click(*banked->ApplyButton);
  shot(QStringLiteral("optimizer-placement-applied"));

  const std::string log = velcor::testing::SolveAndCloseTheLog(
      *banked, [](QWidget& button) { Click(button); }, [&shot] { shot(QStringLiteral("optimizer-solve-log")); });
  EXPECT_EQ(log.find("did not converge"), std::string::npos) << log;
  double total = 0;
  for (const int offset : execution::CableOffsets(execution::CableTableOf(banked->GeneralData))) {
    const QVariantList results =
        execution::CableTableOf(banked->GeneralData).value(offset + cable::Results.index).toList();
    EXPECT_LE(results.value(results::ConductorTemperature.index).toDouble(), 90.05);
    total += results.value(results::Ampacity.index).toDouble();
  }
  // The listed figure is the sum over both circuits.
  EXPECT_NEAR(total, listed, 0.005 * listed);
  shot(QStringLiteral("optimizer-placement-solved"));
  // The applied placement is not kept.
  // The question comes after this step has returned: the answer keeps its own copy of `shot`.
  WhenBoxShows(QString(), platform::ui::IdNo, {}, kDialogPatienceMs,
               [shot] { shot(QStringLiteral("optimizer-placement-not-kept")); });
}

// The optimiser on a study whose backfill resistivity (100 K.m/W, set in the
// record as an imported study may hold it; the windows take no such value) the
// engine refuses: the message shows the optimiser's log, which names the
// refused value and the engine's code once.
inline void OptimizerSaysWhyTheEngineRefusedTheStudy(execwindow::TExecutionForm& window, const StepShot& shot) {
  using dialogs::testing::WhenModalShows;
  execwindow::TExecutionForm* banked = &window;
  ASSERT_NO_FATAL_FAILURE(MakeTheSecondCircuitTheReference(*banked, shot));
  Write(banked->GeneralData, general::Rhob, 100.0);

  Click(*banked->DuctbankOptimizerSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([banked] { return banked->DuctbankOptimizerButton->isVisible(); }, 3000));
  WhenModalShows<execwindow::TDuctbankOptimizerForm>(
      [](execwindow::TDuctbankOptimizerForm& dialog) { Click(*dialog.OKButton); }, kDialogPatienceMs);
  bool shown = false;
  WhenModalShows<QMessageBox>(
      [&](QMessageBox& box) {
        shown = true;
        EXPECT_TRUE(box.text().startsWith(QLatin1String("FATAL ERROR: The computational engine"))) << box.text().toStdString();
        EXPECT_TRUE(box.text().contains(QLatin1String("ERROR! D4PC.TXT BACKFILL THERMAL RESISTIVITY 100 IS NOT BETWEEN")))
            << box.text().toStdString();
        EXPECT_EQ(box.text().count(QLatin1String("Steady-state engine code 21002")), 1) << box.text().toStdString();
        shot(QStringLiteral("optimizer-engine-stop"));
        Click(*dialogs::testing::MessageButton(box, platform::ui::IdOk));
      },
      60000);
  Click(*banked->DuctbankOptimizerButton);
  ASSERT_TRUE(QTest::qWaitFor([&shown, banked] { return shown && banked->ApplyButton->isEnabled(); }, 60000));
  EXPECT_TRUE(banked->DuctbankAmpacityCB->isHidden());
  // The changed study is not kept: the question comes after this step has returned.
  WhenBoxShows(QString(), platform::ui::IdNo, {}, kDialogPatienceMs);
}

// The dialogs of a new finite-element study in `banks` standard library duct
// banks, answered the same way on every road: the study named, the solution
// options and general data taken with PVC ducts in concrete, the layers set
// up, every circuit's cable `cableId` from the library with the sheath bonding
// `bonding` (after `lockedBonding`, when given, was picked and refused as
// locked), the save choice kept, and the run's log kept in `log`. Each
// step's shots are named `step` + "-" + the dialog.
struct MultipleDuctbankStudy {
  QString step, studyId, studyTitle, executionTitle;
  int banks = 1;
  QString cableId, bonding, lockedBonding;
};
inline void AnswerANewMultipleDuctbankStudy(DialogAnswers& answers, const MultipleDuctbankStudy& study, std::string& log) {
  const QString step = study.step, studyId = study.studyId, studyTitle = study.studyTitle,
                executionTitle = study.executionTitle, cableId = study.cableId, bonding = study.bonding,
                lockedBonding = study.lockedBonding;
  const int banks = study.banks;
  const auto name = [&step](const char* dialog) { return step + QLatin1Char('-') + QLatin1String(dialog); };
  answers.On<dialogs::TNewStudyExecForm>(name("new-study"), [=](dialogs::TNewStudyExecForm& dialog) {
    EXPECT_TRUE(TypeInto(*dialog.IDStudyEdit, studyId));
    EXPECT_TRUE(TypeInto(*dialog.StudyTitleEdit, studyTitle));
    EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, executionTitle));
    Click(*dialog.OkButton);
  });
  answers.On<dialogs::TSolutionOptionForm>(name("solution-options"),
                                           [](dialogs::TSolutionOptionForm& options) { Click(*options.OkButton); });
  answers.On<dialogs::TGendataForm>(name("general-data"), [](dialogs::TGendataForm& data) {
    if (data.DuctbankCB->isVisible()) PickContaining(*data.DuctbankCB, QStringLiteral("PVC duct in concrete"));
    Click(*data.OkButton);
  });
  answers.On<dialogs::TMultipleDuctbankSetupFrm>(name("layer-setup"), [banks](dialogs::TMultipleDuctbankSetupFrm& setup) {
    EXPECT_TRUE(TypeInto(*setup.NbStandardDuctbankEdit, QString::number(banks)));
    Click(*setup.OkButton);
  });
  answers.On<dialogs::TCableLibraryForm>(name("cable-library"), [cableId](dialogs::TCableLibraryForm& placement) {
    ClickListItem(*placement.CableListBox, QLatin1Char('(') + cableId + QLatin1Char(')'));
    Click(*placement.OkButton);
  });
  answers.On<dialogs::TSpecDataForm>(name("specific-data"), [bonding, lockedBonding, shot = answers.Shot(), step](dialogs::TSpecDataForm& specific) {
    if (!lockedBonding.isEmpty()) {
      // The refusal's box comes up during the pick, while this answer is at work.
      bool refused = false;
      WhenBoxShows(platform::ui::StringTable::Text(1046), platform::ui::IdOk, [&refused] { refused = true; },
                   kDialogPatienceMs, [&shot, &step] { if (shot) shot(step + QStringLiteral("-bonding-locked")); });
      Pick(*specific.SheathBondingCB, lockedBonding);
      EXPECT_TRUE(QTest::qWaitFor([&refused] { return refused; }, kDialogPatienceMs)) << lockedBonding.toStdString();
      EXPECT_EQ(specific.SheathBondingCB->currentIndex(), -1);
    }
    Pick(*specific.SheathBondingCB, bonding);
    Click(*specific.OkButton);
  });
  answers.On<dialogs::TSaveExecForm>(name("save-choice"), [](dialogs::TSaveExecForm& choice) { Click(*choice.OkButton); });
  answers.On<execution::TCalculationForm>({}, [](execution::TCalculationForm&) {});  // the run's own window
  answers.On<execution::TErrorReportForm>(name("solve-log"), [&log](execution::TErrorReportForm& report) {
    log = report.Memo->toPlainText().toStdString();
    Click(*report.MemoCloseButton);
  });
}

// Saved with up to `saves` clicks (each may first ask for what is missing),
// then solved: the run's log says it succeeded.
inline void SavedAndSolved(execwindow::TExecutionForm& window, const DialogAnswers& answers, const std::string& log,
                           int saves) {
  execwindow::TExecutionForm* saved = &window;
  for (int click = 0; click < saves && saved->Modified; ++click) {
    ClickSave();
    (void)QTest::qWaitFor([saved] { return !saved->Modified; }, 2000);
  }
  ASSERT_FALSE(saved->Modified) << answers.boxes.join(QLatin1Char('|')).toStdString();
  Click(*saved->ResultSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([saved] { return saved->ShowResults; }, 60000)) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Steady-State Analysis calculation successful"), std::string::npos) << log;
}

// The new study asked for from the navigator, its window switched to multiple
// duct banks: the layer window shows the `banks` layers set up.
inline void NewStudyInItsLayerWindow(execwindow::TExecutionForm*& window, dialogs::TMultipleInstallationDataForm*& layers,
                                     int banks) {
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  Click(*navigator->NewStudyButton);
  window = ActiveExecutionWindow();
  ASSERT_NE(window, nullptr);
  execwindow::TExecutionForm* opened = window;
  ASSERT_TRUE(QTest::qWaitFor([opened] { return !opened->NotYetOpened; }, 5000));
  Click(*opened->MultipleDuctbanksSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([&layers, opened, banks] {
    layers = opened->findChild<dialogs::TMultipleInstallationDataForm*>();
    return layers && layers->isVisible() && layers->LayerList->count() == banks;
  }, 10000));
}

// A multiple duct-bank installation of one library 2 x 2 bank, made through the
// program's own dialogs (the layer set-up, the layer window's duct-bank command,
// the library selector, the duct construction, a three-core circuit, its
// specific data), saved and solved by the engine with the finite-element
// library and solver: the cable is rated at its limit. `solved` is its window.
inline void AMultipleDuctbankInstallationSolved(execwindow::TExecutionForm*& solved, const StepShot& shot) {
  DialogAnswers answers(shot, QStringLiteral("fe-message"));
  std::string log;
  AnswerANewMultipleDuctbankStudy(answers,
                                  {QStringLiteral("fe"), QStringLiteral("FE1"), QStringLiteral("Finite-element study"),
                                   QStringLiteral("One 2x2 bank"), 1, QStringLiteral("3C20CU240"),
                                   QStringLiteral("3-CON, steel tape armour"), QString()},
                                  log);
  answers.On<dialogs::TSetUpInstallationForm>(QStringLiteral("fe-installation-setup"),
                                              [](dialogs::TSetUpInstallationForm& setUp) {
                                                EXPECT_TRUE(TypeInto(*setUp.SingleThreeEdit, QStringLiteral("1")));
                                                Click(*setUp.OkButton);
                                              });
  answers.On<dialogs::TDuctbankLibSelectorForm>(
      QStringLiteral("fe-ductbank-selector"), [](dialogs::TDuctbankLibSelectorForm& selector) {
        PickContaining(*selector.DuctNameCB, QStringLiteral("2x2"));
        Click(*selector.OkButton);
      });
  answers.Start();

  dialogs::TMultipleInstallationDataForm* layers = nullptr;
  NewStudyInItsLayerWindow(solved, layers, 1);  // one standard duct bank as the only layer
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  execwindow::TExecutionForm* window = solved;
  QListWidget& lines = *layers->LayerList;
  ClickAt(*lines.viewport(), lines.visualItemRect(lines.item(0)).center());  // the line's click selects it
  ASSERT_TRUE(layers->DuctbankButton->isEnabled());
  Click(*layers->DuctbankButton);
  ASSERT_TRUE(QTest::qWaitFor([&lines] { return !lines.item(0)->text().startsWith(QLatin1String("<none>")); }, 10000));
  shot(QStringLiteral("fe-layer-window"));

  // The three-core circuit in the bank, through the installation data window.
  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->ListBox->count(), 1);
  ClickListRow(*data->ListBox, 0);
  Click(*data->EditButton);
  shot(QStringLiteral("fe-installation-data"));
  // Save: the duct construction of the bank and the specific data are asked for first.
  SavedAndSolved(*window, answers, log, 3);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const QVariantList table = execution::CableTableOf(window->GeneralData);
  for (const int offset : execution::CableOffsets(table)) {
    const QVariantList results = table.value(offset + cable::Results.index).toList();
    EXPECT_GT(results.value(results::Ampacity.index).toDouble(), 100.0);
    EXPECT_NEAR(results.value(results::ConductorTemperature.index).toDouble(), 90.0, 0.05);
  }
  shot(QStringLiteral("fe-case-solved"));

  // The layer window, which the installation data window stands over at the
  // same place, brought forward by its own command: its headings and units.
  ChooseMenuItem(*window->EditMultipleDuctbankBackfillInstallationdata);
  const QPoint listMiddle = layers->LayerList->mapToGlobal(layers->LayerList->rect().center());
  EXPECT_TRUE(QTest::qWaitFor([layers, listMiddle] {
    const QWidget* under = QApplication::widgetAt(listMiddle);
    return under && under->window() == layers;
  }, kDialogPatienceMs)) << "the layer window stays behind";
  shot(QStringLiteral("fe-layer-window-in-front"));
}

// Q7ROVA.DAT as the run left it in the program folder: its entries by key.
inline QMap<QString, QStringList> FiniteElementEntries() {
  QFile file(core::ProgramFolder() + QStringLiteral("Q7ROVA.DAT"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no Q7ROVA.DAT";
  QMap<QString, QStringList> entries;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).trimmed();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals > 0) entries[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed().split(QLatin1Char(','));
  }
  return entries;
}

// Two library banks, a 2 x 2 at x = -1 m and a 2 x 3 at x = 1 m, each with a
// circuit of three single-core cables (single-point bonded, one cable a duct),
// made through the program's dialogs: each bank placed from the layer window
// asks for its circuit and cable at once. The design's formation is that of
// its last circuit, three ducts in a row of the 2 x 3 bank: flat, so the
// triangular bondings are locked (the first circuit's L in the 2 x 2 bank does
// not count) and the flat single-point bonding is taken. Saved and solved
// through the finite-element model; `solved` is its window.
inline void TwoDuctbanksSolvedThroughTheFiniteElementModel(execwindow::TExecutionForm*& solved, const StepShot& shot) {
  DialogAnswers answers(shot, QStringLiteral("fe2-message"));
  std::string log;
  AnswerANewMultipleDuctbankStudy(answers,
                                  {QStringLiteral("fe2"), QStringLiteral("FE2"), QStringLiteral("Two duct banks"),
                                   QStringLiteral("A 2x2 and a 2x3 bank"), 2, QStringLiteral("MV240AL"),
                                   QStringLiteral("1-CON, sheaths single point bonded, flat configuration"),
                                   QStringLiteral("1-CON, sheaths single point bonded, triang. configuration")},
                                  log);
  int banksPlaced = 0;
  answers.On<dialogs::TDuctbankLibSelectorForm>(
      QStringLiteral("fe2-ductbank-selector"), [&banksPlaced, shot](dialogs::TDuctbankLibSelectorForm& selector) {
        const bool first = banksPlaced++ == 0;
        // The first bank is the one the selector shows first, kept as shown.
        if (!first) PickContaining(*selector.DuctNameCB, QStringLiteral("2x3"));
        shot(QStringLiteral("fe2-ductbank-%1-chosen").arg(banksPlaced));
        EXPECT_TRUE(TypeInto(*selector.XCentreEdit, first ? QStringLiteral("-1.0") : QStringLiteral("1.0")));
        shot(QStringLiteral("fe2-ductbank-%1-moved").arg(banksPlaced));
        Click(*selector.OkButton);
      });
  answers.On<dialogs::TSetUpInstallationForm>(QStringLiteral("fe2-installation-setup"),
                                              [](dialogs::TSetUpInstallationForm& setUp) {
                                                EXPECT_TRUE(TypeInto(*setUp.ThreePhaseEdit, QStringLiteral("1")));
                                                Click(*setUp.OkButton);
                                              });
  answers.Start();

  dialogs::TMultipleInstallationDataForm* layers = nullptr;
  NewStudyInItsLayerWindow(solved, layers, 2);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  execwindow::TExecutionForm* window = solved;
  QListWidget& lines = *layers->LayerList;
  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  for (int bank = 0; bank < 2; ++bank) {
    // The first bank's cable list came up over the layer window: its Edit menu command brings it back.
    if (bank == 1) ChooseMenuItem(*window->EditMultipleDuctbankBackfillInstallationdata);
    ClickAt(*lines.viewport(), lines.visualItemRect(lines.item(bank)).center());  // the line's click selects it alone
    ASSERT_TRUE(layers->DuctbankButton->isEnabled());
    Click(*layers->DuctbankButton);
    ASSERT_TRUE(QTest::qWaitFor([&lines, bank] { return !lines.item(bank)->text().startsWith(QLatin1String("<none>")); },
                                10000));
    shot(QStringLiteral("fe2-bank-%1-placed").arg(bank + 1));
    // The first circuit came with the installation's set-up; the second is added in its bank.
    if (bank == 1) {
      Click(*data->AddButton);
      ASSERT_TRUE(QTest::qWaitFor([data] { return data->ListBox->count() == 6; }, 10000)) << ListLines(*data->ListBox);
    }
    // The new circuit's lines are selected and the drawing shows the ducts they go to.
    ASSERT_TRUE(QTest::qWaitFor([window] {
      const QVariantList table = execution::CableTableOf(window->GeneralData);
      for (const int offset : execution::CableOffsets(table))
        if (table.value(offset + cable::IdCab.index).toString() == drawing::kNoneEntry &&
            table.value(offset + cable::DuctNo.index).toInt() < 0)
          return false;
      return true;
    }, 10000)) << "bank " << bank + 1 << " reserved no ducts";
    if (bank == 1) {
      // Picking the new circuit's last line alone leaves each of its lines in a duct of its own.
      QListWidget& cables = *data->ListBox;
      ClickAt(*cables.viewport(), cables.visualItemRect(cables.item(5)).center());
      ASSERT_TRUE(QTest::qWaitFor([window] {
        const QVariantList table = execution::CableTableOf(window->GeneralData);
        const QList<int> offsets = execution::CableOffsets(table);
        return offsets.size() == 6 && table.value(offsets.at(3) + cable::Selected.index).toInt() == 0 &&
               table.value(offsets.at(5) + cable::Selected.index).toInt() == 1;
      }, 10000)) << "the last line alone is not picked: " << ListLines(cables);
    }
    Click(*data->EditButton);  // their cable from the library
    ASSERT_TRUE(QTest::qWaitFor([window, bank] {
      const QVariantList table = execution::CableTableOf(window->GeneralData);
      const QList<int> offsets = execution::CableOffsets(table);
      return offsets.size() == 3 * (bank + 1) &&
             table.value(offsets.last() + cable::IdCab.index).toString() != drawing::kNoneEntry &&
             !QApplication::activeModalWidget();
    }, 10000)) << "bank " << bank + 1 << " got no circuit: " << ListLines(*data->ListBox)
               << answers.boxes.join(QLatin1Char('|')).toStdString();
  }
  {
    // Each cable of the second bank's circuit has a duct of its own there.
    const QVariantList table = execution::CableTableOf(window->GeneralData);
    QSet<int> ducts;
    for (const int offset : execution::CableOffsets(table).mid(3)) {
      EXPECT_EQ(table.value(offset + cable::LayerIndex.index).toInt(), 1);
      ducts.insert(table.value(offset + cable::DuctNo.index).toInt());
    }
    EXPECT_EQ(ducts.size(), 3);
    EXPECT_FALSE(ducts.contains(-1));
  }
  shot(QStringLiteral("fe2-layer-window"));

  // Save: the specific data are asked for first.
  SavedAndSolved(*window, answers, log, 3);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  shot(QStringLiteral("fe2-case-solved"));
}

// The first cable's result label, as last painted, and the box its cables
// were drawn in do not meet.
inline void TheResultLabelStandsBesideItsCables(execwindow::TExecutionForm& window) {
  ASSERT_TRUE(QTest::qWaitFor([&window] {
    window.DrawingArea->repaint();
    return window.Painter && !window.Painter->LabelRects.isEmpty();
  }, 5000)) << "no result label drawn";
  const drawing::PixelRect label = window.Painter->GetLabelRect(0);
  const QVariantList box =
      execution::CableFieldAt(execution::CableTableOf(window.GeneralData), 0, cable::SymbolRect).toList();
  ASSERT_GT(box.size(), symbol_rect::Bottom);
  const int left = Read(box, symbol_rect::Left), right = Read(box, symbol_rect::Right);
  const int top = Read(box, symbol_rect::Top), bottom = Read(box, symbol_rect::Bottom);
  EXPECT_TRUE(label.right <= left || right <= label.left || label.bottom <= top || bottom <= label.top)
      << "label " << label.left << "," << label.top << "," << label.right << "," << label.bottom << " over cables "
      << left << "," << top << "," << right << "," << bottom;
}

// The road's saved, directly buried trefoil (road_steps.h), solved and saved
// with its result label, then a new execution made from it through the
// navigator, changed into a standard duct bank by its duct-bank button: the
// buried installation had no duct bank whose size the library could match, so
// the library's first bank with room for the trefoil is proposed; the trefoil
// goes into a duct of it, the real engine rates it there and its label is
// drawn beside it, not where it stood beside the buried trefoil. `copied` is
// the new execution's window, the only one open.
inline void ACopiedBuriedTrefoilChangedIntoADuctBankAndSolved(execwindow::TExecutionForm*& copied, const StepShot& shot) {
  auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  execwindow::TExecutionForm* buried = nullptr;
  ASavedTrefoil(buried);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Solved, its result label placed beside the buried trefoil and saved with it.
  const std::string buriedLog = velcor::testing::SolveAndCloseTheLog(*buried, [](QWidget& button) { Click(button); });
  EXPECT_NE(buriedLog.find("Steady-State Analysis calculation successful"), std::string::npos) << buriedLog;
  TheResultLabelStandsBesideItsCables(*buried);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const QVariantList buriedLabel =
      execution::CableFieldAt(execution::CableTableOf(buried->GeneralData), 0, cable::Label).toList();
  ASSERT_NE(Read(buriedLabel, label::X), -1.0) << "the label was never placed";
  buried->Modified = true;  // a change of the user's, so that the save keeps the placed label
  SaveAsIs();
  ClickSave();
  ASSERT_TRUE(QTest::qWaitFor([buried] { return !buried->Modified; }, 5000));

  // Closed, then a new execution made from it.
  // The navigator shows it closed once its window is gone.
  const QPointer<execwindow::TExecutionForm> closing(buried);
  ChooseMenuItem(*buried->FileCloseExec);
  ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000));
  Click(*core::VelcorForm->OpenExecutionSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->isVisible(); }, 3000));
  QTreeWidgetItem* study = navigator->StudyTreeView->topLevelItem(0);
  ASSERT_NE(study, nullptr);
  ExpandItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(study));
  ASSERT_GT(study->childCount(), 0);
  ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(study->child(0)));
  WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
    EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, QStringLiteral("Trefoil in a duct bank")));
    Click(*dialog.OkButton);
  }, kDialogPatienceMs);
  Click(*navigator->NewStudyButton);
  copied = ActiveExecutionWindow();
  ASSERT_NE(copied, nullptr);
  execwindow::TExecutionForm* window = copied;
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
  ASSERT_TRUE(window->DirectlyBuriedSpeedButton->isChecked());
  ASSERT_EQ(execution::CableOffsets(execution::CableTableOf(window->GeneralData)).size(), 1u);
  shot(QStringLiteral("copied-buried-execution"));

  // Its duct-bank button, a standard duct bank: the library's proposal taken.
  QString proposed;
  auto answering = std::make_unique<DialogAnswers>(shot, QStringLiteral("copied-ductbank-box"));
  DialogAnswers& answers = *answering;
  answers.On<dialogs::TDuctbankLibSelectorForm>(QStringLiteral("copied-ductbank-proposed"),
                                                [&proposed](dialogs::TDuctbankLibSelectorForm& selector) {
                                                  proposed = selector.DuctNameCB->currentText();
                                                  Click(*selector.OkButton);
                                                });
  answers.On<dialogs::TGendataForm>(QStringLiteral("copied-ductbank-general-data"), [](dialogs::TGendataForm& dialog) {
    PickContaining(*dialog.DuctbankCB, QStringLiteral("PVC duct in concrete"));
    Click(*dialog.OkButton);
  });
  // The type changed: the specific data are offered for revision; nothing to change.
  answers.On<dialogs::TSpecDataForm>(QStringLiteral("copied-ductbank-specific-data"), [](dialogs::TSpecDataForm& specific) {
    Click(specific.OkButton->isEnabled() ? *specific.OkButton : *specific.CancelButton);
  });
  WhenBoxShows(platform::ui::StringTable::Text(1033), platform::ui::IdNo, [&answers] { answers.Start(); }, kDialogPatienceMs,
               [&shot] { shot(QStringLiteral("copied-ductbank-kind")); });
  Click(*window->DuctbankSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [window] { return window->DuctbankSpeedButton->isChecked() && !QApplication::activeModalWidget(); }, kDialogPatienceMs));
  EXPECT_TRUE(answers.boxes.filter(QStringLiteral("You should add a new ductbank")).isEmpty())
      << answers.boxes.join(QLatin1Char('\n')).toStdString();
  answering.reset();  // the solve's windows are answered below
  EXPECT_TRUE(proposed.contains(QStringLiteral("2x2"))) << proposed.toStdString();
  EXPECT_FALSE(Read(window->GeneralData, general::DuctbankId).trimmed().isEmpty());
  EXPECT_TRUE(core::VariantFlagIs(window->GeneralData.value(general::InDuctbank), QLatin1Char('Y')));
  EXPECT_FALSE(core::VariantFlagIs(window->GeneralData.value(general::DirectlyBuried), QLatin1Char('Y')));
  EXPECT_GT(Read(window->GeneralData, general::BankWidth), 0.0);
  EXPECT_GT(Read(window->GeneralData, general::BankHeight), 0.0);

  // The trefoil lies in a duct of the bank; its label, placed beside it as it
  // lay buried, waits to be placed again beside it there.
  const QVariantList cables = execution::CableTableOf(window->GeneralData);
  EXPECT_EQ(Read(execution::CableFieldAt(cables, 0, cable::Label).toList(), label::X), -1.0);
  const int duct = Read(cables, cable::At(0, cable::DuctNo));
  ASSERT_GE(duct, 0);
  ASSERT_LT(duct, window->DuctPositions.size());
  const double centre = Read(window->DuctPositions.at(duct).toList(), duct::Y);
  const double inside = Read(window->GeneralData, general::DuctInsideDiameter);
  const double depth = Read(cables, cable::At(0, cable::YL));
  EXPECT_LE(std::abs(depth - centre), inside / 2);
  // The installation data window lists it there.
  auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([data, depth] {
    return data->ListBox->count() == 1 && data->ListBox->item(0)->text().contains(QString::asprintf("%.3f", depth));
  }, 3000)) << data->ListBox->item(0)->text().toStdString() << " at " << depth;
  shot(QStringLiteral("copied-in-ductbank"));

  const std::string log = velcor::testing::SolveAndCloseTheLog(*window, [](QWidget& button) { Click(button); });
  EXPECT_NE(log.find("Steady-State Analysis calculation successful"), std::string::npos) << log;
  EXPECT_GT(execution::CableTableOf(window->GeneralData).value(cable::Results.index).toList().value(0).toDouble(), 0.0);
  TheResultLabelStandsBesideItsCables(*window);
  shot(QStringLiteral("copied-ductbank-solved"));
  // Left unsaved: the closing question answered No.
  WhenBoxShows(QStringLiteral("Saving changes"), platform::ui::IdNo);
  ChooseMenuItem(*window->FileCloseExec);
  ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
}

inline void CloseEveryExecution() {
  for (QMdiSubWindow* frame : core::VelcorForm->MDIClient->subWindowList()) frame->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
}

// Each cable's place as the drawing left it in the record: "x depth", 3 decimals.
inline QStringList DrawnPlaces(const execwindow::TExecutionForm& window) {
  QStringList places;
  const QVariantList cables = execution::CableTableOf(window.GeneralData);
  for (const int offset : execution::CableOffsets(cables))
    places << QString::number(Read(cables, cable::At(offset, cable::XL)), 'f', 3) + " " +
                  QString::number(Read(cables, cable::At(offset, cable::YL)), 'f', 3);
  return places;
}

// The places the installation data list shows: each line's X and depth, after
// its cable id, circuit and phase.
inline QStringList ListedPlaces(const dialogs::TInstallationDataForm& data) {
  QStringList places;
  for (int row = 0; row < data.ListBox->count(); ++row)
    places << data.ListBox->item(row)->text().simplified().split(QLatin1Char(' ')).mid(3, 2).join(QLatin1Char(' '));
  return places;
}

// The saved 3 x 3 study's bank changed into the library 4 x 4 through the
// installation data window's "Ductbank Installation" and the selector's Apply:
// the places drawn before, the places drawn after and the places the list
// shows once the drawing has them. The window is closed unsaved.
inline void BankChangedThroughTheInstallationWindow(QStringList& before, QStringList& drawn, QStringList& listed,
                                                    const StepShot& shot) {
  execwindow::TExecutionForm* window = nullptr;
  NewStudyInTheShippedBankSaved(window, shot);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ChooseMenuItem(*window->EditInstallationdata);
  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->isVisible());
  before = DrawnPlaces(*window);
  shot(QStringLiteral("bank-3x3-listed"));

  dialogs::testing::WhenModalShows<dialogs::TDuctbankLibSelectorForm>(
      [&shot](dialogs::TDuctbankLibSelectorForm& selector) {
        PickContaining(*selector.DuctNameCB, QStringLiteral("4x4"));
        shot(QStringLiteral("bank-4x4-chosen"));
        Click(*selector.OkButton);
      },
      kDialogPatienceMs);
  Click(*data->DuctbankButton);
  // The paint that puts the cables into the new bank's ducts.
  ASSERT_TRUE(QTest::qWaitFor([&] { return DrawnPlaces(*window) != before; }, 5000)) << "the cables stay";
  drawn = DrawnPlaces(*window);
  listed = ListedPlaces(*data);
  shot(QStringLiteral("bank-4x4-listed"));
  WhenBoxShows(QStringLiteral("Saving changes"), platform::ui::IdNo);
  ChooseMenuItem(*window->FileCloseExec);
}

}  // namespace velcor::road
