// The main window's commands, panels and list of execution windows on the
// offscreen platform, over plain widgets that stand for execution windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QLabel>
#include <QPrinter>
#include <QStatusTipEvent>

#include "platform/ui/message_answerer.h"
#include "platform/ui/printing.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/core/units.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/settings_table.h"

namespace velcor::core {
namespace {

// Each window's state and every command the main window gave, in order.
struct FakeWindowCommands : ExecutionWindowCommands {
  // The defaults describe an unmodified, solvable window of study ST1, so a test sets only the
  // fields it is about.
  struct State {
    bool modified = false;
    bool solvable = true;
    bool stopsRun = false;
    bool cancelsSave = false;
    bool left = true;
    int number = 1;
    QString key = QStringLiteral("ST1");
  };
  QMap<QWidget*, State> states;
  QStringList calls;

  // Marks a command given while another window was current. Saving A with B current records "save
  // A (not current)", so an expected list of plain entries also proves that the main window
  // switched first.
  void Call(const char* what, QWidget* window) {
    QString line = QString::fromLatin1(what) + u' ' + window->objectName();
    // The execution window's operations read the current window.
    if (CurrentExecutionWindow != window) line += QStringLiteral(" (not current)");
    calls << line;
  }
  // The lookup inserts a default State for a window it does not know yet.
  bool IsModified(QWidget* w) override { return states[w].modified; }
  bool IsSolvable(QWidget* w) override { return states[w].solvable; }
  bool IsInOptimizerMode(QWidget*) override { return false; }
  QString StudyKey(QWidget* w) override { return states[w].key; }
  QString ExecutionTitle(QWidget* w) override { return w->objectName(); }
  int ExecutionNumber(QWidget* w) override { return states[w].number; }
  void SetExecutionNumber(QWidget* w, int n) override { states[w].number = n; }
  void ClearPreviousStudyTitle(QWidget* w) override { Call("forget title", w); }
  void SaveWithOptions(QWidget* w) override { Call("save with options", w); }
  // Clears the flag after recording, so the window no longer counts as modified when it is next
  // asked.
  void Save(QWidget* w) override {
    Call("save", w);
    states[w].modified = false;
  }
  // Recorded without the check for the current window. False means that the user cancelled, and
  // the window has to stay open.
  bool AskToSave(QWidget* w) override {
    calls << QStringLiteral("ask ") + w->objectName();
    return !states[w].cancelsSave;
  }
  // False tells the main window that the run was stopped, which ends a solve over several windows.
  bool Solve(QWidget* w) override {
    Call("solve", w);
    return !states[w].stopsRun;
  }
  void ClearResults(QWidget* w) override { Call("clear", w); }
  void RedisplayInUnits(QWidget* w) override { Call("units", w); }
  void HideSideWindows(QWidget* w) override { calls << QStringLiteral("hide sides ") + w->objectName(); }
  void PreparePrintPage(QWidget* w) override { calls << QStringLiteral("print page ") + w->objectName(); }
  void EndPrintPage(QWidget* w) override { calls << QStringLiteral("end print ") + w->objectName(); }
  // Falls back to the whole window when it has no child named "area"; the print test adds such a
  // child.
  QWidget* PrintArea(QWidget* w) override {
    QWidget* area = w->findChild<QWidget*>(QStringLiteral("area"));
    return area ? area : w;
  }
  void SetBottomPanelVisible(QWidget*, bool visible) override {
    calls << (visible ? QStringLiteral("bottom shown") : QStringLiteral("bottom hidden"));
  }
  void CopyToClipboard(QWidget* w) override { calls << QStringLiteral("copy ") + w->objectName(); }
  void SetViewExecutionNumber(QWidget*, bool) override {}
  bool IsInstallationDataOnLeft(QWidget* w) override { return states[w].left; }
  void SetInstallationDataOnLeft(QWidget* w, bool left) override { states[w].left = left; }
  void ResetErrorReport() override { calls << QStringLiteral("reset report"); }
  void ShowErrorReport() override { calls << QStringLiteral("show report"); }
  void ClearErrorReport() override { calls << QStringLiteral("clear report"); }
  void AddErrorReport(QWidget* w) override { Call("add report", w); }
};

// Notes the values it was offered before answering. A cancelled dialog leaves both references
// untouched; an accepted one gives frequency 60 and method 1.
struct FakeFrequencyDialog : FrequencyDialogService {
  bool AskFrequency(int& frequency, int& method) override {
    askedWith = {frequency, method};
    if (!answer) return false;
    frequency = 60;
    method = 1;
    return true;
  }
  bool answer = true;
  std::pair<int, int> askedWith;
};

// A navigator that only tells whether its historical period changed.
struct PeriodNavigator : NoNavigator {
  bool HistoricalPeriodChanged() override { return periodChanged; }
  bool periodChanged = false;
};

// The main window on an xBase data folder with the fakes wired.
struct CommandsRun {
  CommandsRun()
      : run([this](TVelcorDataServices&, TVelcorFormServices& form) {
          form.WindowCommands.Wire(&commands);
          form.FrequencyDialog.Wire(&frequencyDialog);
          form.Navigator.Wire(&navigator);
        }),
        form(*VelcorForm) {
    SetMetricUnits(true);
  }
  // The unit system is global, so a test that ends in imperial units must not hand them to the
  // next one.
  ~CommandsRun() { SetMetricUnits(true); }

  // The state is stored before the window is shown and registered, so a query made during those
  // steps already sees it. The tool tip carries the study name, and the window opened last becomes
  // the current one.
  QWidget* Open(const QString& name, const QString& study, FakeWindowCommands::State state = {}) {
    auto* window = new QWidget;
    window->setObjectName(name);
    window->setWindowTitle(name);
    window->setToolTip(study);
    commands.states[window] = state;
    // The MDI area wraps the widget in a QMdiSubWindow that becomes its parent and owner; Sub
    // relies on that.
    form.MDIClient->addSubWindow(window)->show();
    form.RegisterExecutionWindow(window);
    form.SetCurrentExecutionWindow(window);
    return window;
  }
  static QMdiSubWindow* Sub(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

  // Returns the engine's own table, not a copy, and goes back to the first record on each call.
  // References held from earlier calls therefore see the same record and later changes.
  tables::TDBBaseTableSettings& Settings() {
    tables::TDBBaseTableSettings* settings = VelcorData->CurrentEngine->Settings;
    settings->First();
    return *settings;
  }

  // The order of these members matters. The folders and fakes must exist before run receives the
  // lambda that wires their addresses, and form is bound to VelcorForm only after run is built.
  // Destruction goes the other way, so run ends before the fakes it points to.
  StartFolders folders;
  FakeWindowCommands commands;
  FakeFrequencyDialog frequencyDialog;
  PeriodNavigator navigator;
  MainWindowRun run;
  TVelcorForm& form;
};

// Sends only the release, directly to the panel, and the handler has finished when this returns.
// sendEvent does not take ownership, so the event can live on the stack.
void Click(QWidget* panel) {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(panel, &release);
}

TEST(MainWindowPanels, TheUnitPanelFlipsTheUnitsKeepsTheOtherSettingsAndRefreshesEveryWindow) {
  CommandsRun r;
  ASSERT_FALSE(VelcorData->StartFailed);
  tables::TDBBaseTableSettings& settings = r.Settings();
  // The fields that must survive get known values first, so a flip that rewrote the record without
  // them would show below.
  settings.Edit();
  settings.SetUnits(QStringLiteral("M"));
  settings.SetF(50);
  settings.SetCableResis(2);
  settings.SetDuctFill(40);
  settings.Post();
  r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  QWidget* b = r.Open(QStringLiteral("B"), QStringLiteral("Feeder"));

  const struct {
    const char* panel;
    const char* stored;
    bool metric;
  } flips[] = {{"Imperial", "I", false}, {"Metric", "M", true}};
  // The second flip starts from the result of the first, so the pair covers both directions and
  // ends in metric units again.
  for (const auto& flip : flips) {
    r.commands.calls.clear();
    Click(r.form.UnitPanel);
    EXPECT_EQ(r.form.UnitPanel->text(), flip.panel);
    EXPECT_EQ(IsMetricUnits(), flip.metric);
    tables::TDBBaseTableSettings& stored = r.Settings();
    EXPECT_EQ(stored.GetUnits(), flip.stored);
    EXPECT_EQ(stored.GetF(), 50);
    EXPECT_EQ(stored.GetCableResis(), 2);
    EXPECT_EQ(stored.GetDuctFill(), 40);
    // No entry is marked as not current, so each window was made current before its own two
    // commands.
    EXPECT_EQ(r.commands.calls, (QStringList{"units A", "clear A", "units B", "clear B"}));
    // B was opened last and has to be current again after the round over both windows.
    EXPECT_EQ(CurrentExecutionWindow, b);
  }
}

TEST(MainWindowPanels, AFrequencyChangeWithNoWindowOpenUpdatesOnlyThePanelAndTheSettings) {
  CommandsRun r;
  tables::TDBBaseTableSettings& settings = r.Settings();
  settings.Edit();
  settings.SetUnits(QStringLiteral("M"));
  settings.SetF(50);
  settings.SetCableResis(2);
  settings.SetDuctFill(40);
  settings.Post();
  // The record was written straight to the table, so the panel is told to show it.
  r.form.ShowFrequency();
  EXPECT_EQ(r.form.FreqPanel->text(), "Fq= 50");

  // Cancelled: the dialog is offered the stored 50 and 2, and the stored frequency stays at 50.
  r.frequencyDialog.answer = false;
  Click(r.form.FreqPanel);
  EXPECT_EQ(r.frequencyDialog.askedWith, std::make_pair(50, 2));
  EXPECT_EQ(r.Settings().GetF(), 50);

  // Accepted: the frequency goes to the panel and the F field, and the method goes to CableResis,
  // which changes from 2 to 1.
  r.frequencyDialog.answer = true;
  Click(r.form.FreqPanel);
  EXPECT_EQ(r.form.FreqPanel->text(), "Fq= 60");
  EXPECT_EQ(r.form.GetFrequency(), 60);
  tables::TDBBaseTableSettings& stored = r.Settings();
  EXPECT_EQ(stored.GetF(), 60);
  EXPECT_EQ(stored.GetCableResis(), 1);
  EXPECT_EQ(stored.GetUnits(), "M");
  EXPECT_EQ(stored.GetDuctFill(), 40);
  // The fill is stored as a percentage and read here as a fraction: 40 gives 0.4.
  EXPECT_DOUBLE_EQ(r.form.GetDuctFillFraction(), 0.4);
  EXPECT_TRUE(r.commands.calls.isEmpty());
}

TEST(MainWindowPanels, ANewDuctFillKeepsTheOtherSettings) {
  CommandsRun r;
  tables::TDBBaseTableSettings& settings = r.Settings();
  settings.Edit();
  settings.SetUnits(QStringLiteral("M"));
  settings.SetF(60);
  settings.SetCableResis(2);
  settings.SetDuctFill(40);
  settings.Post();
  EXPECT_EQ(r.form.GetDuctFillPercentage(), 40);
  // Only this field may change; the other three are read back to prove that they were kept.
  r.form.SaveDuctFillPercentage(75);
  tables::TDBBaseTableSettings& stored = r.Settings();
  EXPECT_EQ(stored.GetDuctFill(), 75);
  EXPECT_EQ(stored.GetF(), 60);
  EXPECT_EQ(stored.GetCableResis(), 2);
  EXPECT_EQ(stored.GetUnits(), "M");
  EXPECT_DOUBLE_EQ(r.form.GetDuctFillFraction(), 0.75);
}

TEST(MainWindowCommands, SaveAllSavesTheModifiedWindowsAndOnlyThenReopensTheStudyTables) {
  CommandsRun r;
  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  r.Open(QStringLiteral("B"), QStringLiteral("Feeder"));
  // Reopening the study tables points the calculation table at the data folder again.
  VelcorData->ApolloCalcType.DatabaseName = QStringLiteral("elsewhere");
  r.commands.calls.clear();
  // Nothing is modified yet. The folder name still reading "elsewhere" shows that the study tables
  // were not reopened.
  r.form.SaveAllSpeedButtonClick();
  EXPECT_TRUE(r.commands.calls.isEmpty());
  EXPECT_EQ(VelcorData->ApolloCalcType.DatabaseName, "elsewhere");

  r.commands.states[a].modified = true;
  r.form.SaveAllSpeedButtonClick();
  // B was current, so the plain entry shows that A was made current for its save. B is unmodified
  // and is left out.
  EXPECT_EQ(r.commands.calls, QStringList{"save A"});
  EXPECT_EQ(VelcorData->ApolloCalcType.DatabaseName, VelcorData->DataFolder);
}

TEST(MainWindowCommands, SolveAllSolvesTheSolvableWindowsInListOrderAndStopsAtAStoppedRun) {
  // B cannot be solved and so appears in neither list. When A stops the run, C is not reached, but
  // the report is still shown.
  const struct {
    bool firstStops;
    QStringList calls;
  } cases[] = {
      {false, {"reset report", "solve A", "solve C", "show report"}},
      {true, {"reset report", "solve A", "show report"}},
  };
  for (const auto& c : cases) {
    CommandsRun r;
    FakeWindowCommands::State stops;
    stops.stopsRun = c.firstStops;
    FakeWindowCommands::State disabled;
    disabled.solvable = false;
    r.Open(QStringLiteral("A"), QStringLiteral("Feeder"), stops);
    r.Open(QStringLiteral("B"), QStringLiteral("Feeder"), disabled);
    r.Open(QStringLiteral("C"), QStringLiteral("Feeder"));
    // Sub-windows are listed in creation order, so index 1 is B. Making the skipped window current
    // proves that the command restores it, since neither A nor C can leave it current by accident.
    QWidget* b = r.form.MDIClient->subWindowList().at(1)->widget();
    r.form.SetCurrentExecutionWindow(b);
    r.commands.calls.clear();
    r.form.ResultAllSpeedButtonClick();
    EXPECT_EQ(r.commands.calls, c.calls);
    EXPECT_EQ(CurrentExecutionWindow, b);
    EXPECT_EQ(r.form.MsgPanel->text(), platform::ui::StringTable::Text(1259));
    EXPECT_TRUE(r.form.Timer->isActive());
    // Counts windows that can be solved, not runs that finished: A and C make 2 even when A
    // stopped.
    EXPECT_EQ(r.form.CountSolvableExecutions(), 2);
  }
}

TEST(MainWindowCommands, RefreshingTheErrorReportsClearsItThenEveryWindowAddsItsLogAsTheCurrentOne) {
  CommandsRun r;
  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  r.Open(QStringLiteral("B"), QStringLiteral("Feeder"));
  // The round ends with B, so finding A current afterwards shows that it was put back.
  r.form.SetCurrentExecutionWindow(a);
  r.commands.calls.clear();
  r.form.RefreshErrorReports();
  EXPECT_EQ(r.commands.calls, (QStringList{"clear report", "add report A", "add report B"}));
  EXPECT_EQ(CurrentExecutionWindow, a);
}

TEST(MainWindowCommands, ManualArrangementKeepsOnlyTheAutomaticModeOfTheSameKind) {
  // Tiling by hand keeps AutoTile but turns AutoCascade into NoArrangement; cascading by hand does
  // the reverse.
  const struct {
    const char* start;
    const char* command;
    const char* checked;
  } cases[] = {
      {"AutoCascade", "tile", "NoArrangement"},
      {"AutoTile", "tile", "AutoTile"},
      {"AutoCascade", "cascade", "AutoCascade"},
      {"AutoTile", "cascade", "NoArrangement"},
  };
  for (const auto& c : cases) {
    CommandsRun r;
    r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
    r.Open(QStringLiteral("B"), QStringLiteral("Feeder"));
    QMap<QString, QAction*> modes{
        {"NoArrangement", r.form.NoArrangement}, {"AutoTile", r.form.AutoTile}, {"AutoCascade", r.form.AutoCascade}};
    modes[c.start]->trigger();
    // Drops whatever was recorded while opening the windows and setting the mode, so the final
    // list belongs to the manual command alone.
    r.commands.calls.clear();
    (QString(c.command) == "tile" ? r.form.TileVertically : r.form.Cascade1)->trigger();
    // Checks all three modes, which proves that exactly one is checked and not merely that the
    // expected one is.
    for (auto mode = modes.cbegin(); mode != modes.cend(); ++mode)
      EXPECT_EQ(mode.value()->isChecked(), mode.key() == c.checked) << c.start << ' ' << c.command;
    EXPECT_EQ(r.commands.calls, (QStringList{"hide sides A", "hide sides B"}));
  }
}

TEST(MainWindowCommands, WindowCommandsAreEnabledOnlyWithAnExecutionWindowOpen) {
  CommandsRun r;
  r.form.Window1Click();
  EXPECT_FALSE(r.form.TileVertically->isEnabled());
  r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  // The enabled state is brought up to date by this handler, so it is called again after the
  // window opens.
  r.form.Window1Click();
  for (QAction* command : {r.form.TileVertically, r.form.Cascade1, r.form.ArrangeAll1})
    EXPECT_TRUE(command->isEnabled());
}

TEST(MainWindowCommands, TheTimerEnablesPrintAndCopyWithAWindowAndSaveOnceItIsModified) {
  CommandsRun r;
  QList<QToolButton*> buttons{r.form.SaveExecutionSpeedButton, r.form.SaveAllSpeedButton,
                              r.form.ResultAllSpeedButton, r.form.PrintSpeedButton, r.form.SB_CopyToClip};
  // Enabled by hand first, so finding them disabled afterwards must be the work of TimerTimer.
  for (QToolButton* button : buttons) button->setEnabled(true);
  r.form.TimerTimer();
  for (QToolButton* button : buttons) EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  r.form.TimerTimer();
  EXPECT_TRUE(r.form.PrintSpeedButton->isEnabled());
  EXPECT_TRUE(r.form.SB_CopyToClip->isEnabled());
  EXPECT_TRUE(r.form.ResultAllSpeedButton->isEnabled());
  EXPECT_FALSE(r.form.SaveExecutionSpeedButton->isEnabled());
  EXPECT_FALSE(r.form.SaveAllSpeedButton->isEnabled());
  EXPECT_EQ(r.form.StudyLabel->text(), "Feeder");

  // Two changes at once pull in opposite directions: the modified flag enables both save buttons,
  // while the unsolvable state disables solving.
  r.commands.states[a].modified = true;
  r.commands.states[a].solvable = false;
  r.form.TimerTimer();
  EXPECT_TRUE(r.form.SaveExecutionSpeedButton->isEnabled());
  EXPECT_TRUE(r.form.SaveAllSpeedButton->isEnabled());
  EXPECT_FALSE(r.form.ResultAllSpeedButton->isEnabled());

  r.form.SB_CopyToClipClick();
  r.form.SaveExecutionSpeedButtonClick();
  // The calls were not cleared in this test, so the exact list also shows that opening the window
  // and the timer ticks gave no recorded command.
  EXPECT_EQ(r.commands.calls, (QStringList{"copy A", "save with options A"}));
}

TEST(MainWindowCommands, PrintPutsTheActiveWindowOnAPageBetweenItsPrintPageAndItsNormalPage) {
  CommandsRun r;
  velcor::testing::TempFolder output("velcor-print");
  const QString pdf = QString::fromStdString((output / "installation.pdf").string());
  // Takes the place of the print dialog: it sends the output to a PDF file and accepts. The lambda
  // holds a reference to pdf, so it has to be removed before that string goes out of scope.
  platform::ui::SetPrintDialogAnswerer([&pdf](platform::ui::PrintDialogKind, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  r.form.show();
  QWidget* window = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  window->resize(200, 100);
  // The child that PrintArea finds by name. Being a label, it gives the page real text to look
  // for.
  auto* area = new QLabel(QStringLiteral("Trefoil drawing"), window);
  area->setObjectName(QStringLiteral("area"));
  r.commands.calls.clear();
  r.form.PrintSpeedButtonClick();
  platform::ui::SetPrintDialogAnswerer({});
  // Each preparation has its counterpart after printing, so the window returns to its normal page.
  EXPECT_EQ(r.commands.calls,
            (QStringList{"print page A", "bottom hidden", "end print A", "bottom shown"}));
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  const QByteArray document = printed.readAll();
  EXPECT_TRUE(document.startsWith("%PDF"));
  // The print area painted on the printer: its text is text, not a picture of the window.
  EXPECT_TRUE(document.contains("/Font"));
  EXPECT_FALSE(document.contains("/Subtype /Image"));
}

TEST(MainWindowCommands, TheAccessDeniedMessageNamesTheItemsAndTheRightsHeld) {
  StartFolders folders;
  // Answers the message box in place of a user and keeps its text, kind included, for the checks
  // below.
  platform::ui::MessageAnswerer answerer;
  for (const int id : {1261, 1262}) {
    ShowAccessDeniedMessage(QStringLiteral("CABLES"), QStringLiteral("cables"), id);
    using platform::ui::StringTable;
    EXPECT_EQ(answerer.Last().text, StringTable::Format(id, QStringLiteral("cables")) +
                                        "Here is the access right you have for cables:\n\n"
                                        "\tCreate: No\n\tEdit: No\n\tDelete: No\n\n" + StringTable::Text(1265));
    EXPECT_EQ(answerer.Last().kind, platform::ui::MessageKind::Warning);
  }
}

TEST(MainWindowCommands, LongHintsReachTheStatusPanelOnlyWhileAMenuIsOpen) {
  CommandsRun r;
  QStatusTipEvent tip(QStringLiteral("Save|Save the execution"));
  // Stands for opening a menu; the mouse move over Panel1 further down ends that state.
  r.form.File1Click();
  QCoreApplication::sendEvent(&r.form, &tip);
  // Only the part after the bar is shown.
  EXPECT_EQ(r.form.MsgPanel->text(), "Save the execution");
  QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(r.form.Panel1, &move);
  // Arrives with no menu open, so the earlier hint must remain.
  QStatusTipEvent later(QStringLiteral("Other hint"));
  QCoreApplication::sendEvent(&r.form, &later);
  EXPECT_EQ(r.form.MsgPanel->text(), "Save the execution");
}

TEST(ExecutionWindowList, TheActiveWindowIsNothingOnceNoChildWindowIsOpen) {
  CommandsRun r;
  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  EXPECT_EQ(r.form.GetActiveExecutionWindow(), a);
  // Deletes the widget along with its sub-window, so from here on a is only an address.
  delete CommandsRun::Sub(a);
  r.form.UnregisterExecutionWindow(a);
  // Still remembered as current, but gone.
  CurrentExecutionWindow = a;
  EXPECT_EQ(r.form.GetActiveExecutionWindow(), nullptr);
  // Clears the global, so the address of a deleted window does not reach a later test.
  CurrentExecutionWindow = nullptr;
}

TEST(ExecutionWindowList, ACancelledSaveQuestionKeepsExactlyThatWindowAndTheProgramOpen) {
  CommandsRun r;
  FakeWindowCommands::State cancels;
  cancels.modified = true;
  cancels.cancelsSave = true;
  FakeWindowCommands::State saves;
  saves.modified = true;
  r.Open(QStringLiteral("A"), QStringLiteral("Feeder"), saves);
  QWidget* b = r.Open(QStringLiteral("B"), QStringLiteral("Feeder"), cancels);
  r.Open(QStringLiteral("C"), QStringLiteral("Other"));
  r.commands.calls.clear();
  EXPECT_FALSE(r.form.close());
  // C is unmodified and closes without a question. B's refusal does not stop the round: A is still
  // asked and closed, and only B remains.
  EXPECT_EQ(r.commands.calls, (QStringList{"ask B", "ask A"}));
  ASSERT_EQ(r.form.MDIClient->subWindowList().size(), 1);
  EXPECT_EQ(r.form.MDIClient->subWindowList().first()->widget(), b);
  ASSERT_EQ(OpenExecutionWindows.size(), 1);
  EXPECT_EQ(OpenExecutionWindows.first().Window, b);

  // With the refusal withdrawn, the same close goes through and empties the list.
  r.commands.states[b].cancelsSave = false;
  EXPECT_TRUE(r.form.close());
  EXPECT_TRUE(OpenExecutionWindows.isEmpty());
}

TEST(ExecutionWindowList, ChoosingAStudyBringsItsWindowsForwardAndMaximisesAnOnlyOne) {
  CommandsRun r;
  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  QWidget* b = r.Open(QStringLiteral("B"), QStringLiteral("Loop"));
  QWidget* c = r.Open(QStringLiteral("C"), QStringLiteral("Loop"));
  r.form.StudyComboBox->clear();
  r.form.StudyComboBox->addItems({QStringLiteral("Feeder"), QStringLiteral("Loop")});

  // Filling an empty combo box selects index 0, so choosing 1 is a real change and signals it;
  // going back to 0 below is another.
  r.form.StudyComboBox->setCurrentIndex(1);
  EXPECT_EQ(r.form.StudyLabel->text(), "Loop");
  EXPECT_TRUE(CommandsRun::Sub(a)->isMinimized());
  // Loop has two windows, so neither is maximised; Feeder has only A, which is.
  for (QWidget* w : {b, c}) {
    EXPECT_FALSE(CommandsRun::Sub(w)->isMinimized());
    EXPECT_FALSE(CommandsRun::Sub(w)->isMaximized());
  }
  r.form.StudyComboBox->setCurrentIndex(0);
  EXPECT_TRUE(CommandsRun::Sub(a)->isMaximized());
  EXPECT_TRUE(CommandsRun::Sub(b)->isMinimized());
  EXPECT_TRUE(CommandsRun::Sub(c)->isMinimized());
}

TEST(ExecutionWindowList, ExecutionNumbersArePrefixedOnceAndRemovedAgain) {
  CommandsRun r;
  FakeWindowCommands::State third;
  third.number = 3;
  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"), third);
  // The title holds " - " itself, so removing the number must cut only the "Exec. 3 - " prefix.
  a->setWindowTitle(QStringLiteral("Peak load - winter"));
  r.form.ShowExecutionNumbers(true);
  // The repeated call must not add a second prefix.
  r.form.ShowExecutionNumbers(true);
  EXPECT_EQ(a->windowTitle(), "Exec. 3 - Peak load - winter");
  r.form.ShowExecutionNumbers(false);
  EXPECT_EQ(a->windowTitle(), "Peak load - winter");
}

TEST(ExecutionWindowList, SeveralExecutionsNotSolvableCountsDisabledSolvers) {
  // Several means at least two: one unsolvable window among three does not count, two do.
  const struct {
    QList<bool> solvable;
    bool several;
  } cases[] = {
      {{false}, false},
      {{true, false, true}, false},
      {{false, true, false}, true},
  };
  for (const auto& c : cases) {
    CommandsRun r;
    for (int i = 0; i < c.solvable.size(); ++i) {
      FakeWindowCommands::State state;
      state.solvable = c.solvable[i];
      r.Open(QString::number(i), QStringLiteral("Feeder"), state);
    }
    EXPECT_EQ(r.form.SeveralExecutionsNotSolvable(), c.several);
  }
}

TEST(ExecutionWindowList, AWindowActivatedAfterAHistoricalPeriodChangeClearsEveryWindowInThatModeOnly) {
  CommandsRun r;
  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  QWidget* b = r.Open(QStringLiteral("B"), QStringLiteral("Feeder"));
  // Activates a window and keeps only its clear commands. The callers alternate between A and B,
  // because activating the window that is already active signals nothing.
  const auto clearedOnActivation = [&r](QWidget* window) {
    r.commands.calls.clear();
    r.form.MDIClient->setActiveSubWindow(CommandsRun::Sub(window));
    return r.commands.calls.filter(QStringLiteral("clear"));
  };
  r.navigator.periodChanged = true;
  // The period has changed, but the mode is still off, so nothing is cleared.
  EXPECT_TRUE(clearedOnActivation(a).isEmpty());
  // With the mode on as well, activating one window clears both.
  r.form.ConnectToVelcorPexalSystemRB->setChecked(true);
  EXPECT_EQ(clearedOnActivation(b), (QStringList{"clear A", "clear B"}));
  r.navigator.periodChanged = false;
  EXPECT_TRUE(clearedOnActivation(a).isEmpty());
  EXPECT_FALSE(r.form.RefreshHistoricalResults());
}

TEST(ExecutionWindowList, AClosingWindowTakesItsStudyOffTheListOnlyWhenNoOtherWindowShowsIt) {
  CommandsRun r;
  r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  r.Open(QStringLiteral("B"), QStringLiteral("Loop"));
  QWidget* c = r.Open(QStringLiteral("C"), QStringLiteral("Loop"));
  r.form.StudyComboBox->clear();
  r.form.StudyComboBox->addItems({QStringLiteral("Feeder"), QStringLiteral("Loop")});
  r.form.MDIClient->setActiveSubWindow(CommandsRun::Sub(c));

  // C is active and B shows Loop too, so the study stays on the list and no selection is left
  // pending.
  r.form.ExecutionWindowClosed(true, QStringLiteral("Loop"));
  EXPECT_FALSE(PendingStudySelection);
  EXPECT_EQ(r.form.StudyComboBox->count(), 2);

  QWidget* a = r.form.MDIClient->subWindowList().first()->widget();
  r.form.MDIClient->setActiveSubWindow(CommandsRun::Sub(a));
  // A is the only window on Feeder, so the entry goes and a selection is pending. A's tool tip
  // becomes Loop, and its execution number becomes -1.
  r.form.ExecutionWindowClosed(true, QStringLiteral("Feeder"));
  EXPECT_TRUE(PendingStudySelection);
  EXPECT_EQ(r.form.StudyComboBox->findText(QStringLiteral("Feeder")), -1);
  EXPECT_EQ(a->toolTip(), "Loop");
  EXPECT_EQ(r.commands.states[a].number, -1);
  // A global flag, reset by hand so that neither the next call nor a later test starts with it
  // set.
  PendingStudySelection = false;

  // With false as the first argument, the list ends with the single entry "None" and the label is
  // empty.
  r.form.ExecutionWindowClosed(false, QStringLiteral("Loop"));
  EXPECT_EQ(r.form.StudyComboBox->count(), 1);
  EXPECT_EQ(r.form.StudyComboBox->currentText(), "None");
  EXPECT_TRUE(r.form.StudyLabel->text().isEmpty());
}

TEST(ExecutionWindowList, RenamingAStudyRenamesItsWindowsTheListAndTheLabel) {
  CommandsRun r;
  FakeWindowCommands::State other;
  // Gives B a key of its own; A keeps the default ST1, the key that the rename asks for.
  other.key = QStringLiteral("ST2");
  QWidget* a = r.Open(QStringLiteral("A"), QStringLiteral("Feeder"));
  QWidget* b = r.Open(QStringLiteral("B"), QStringLiteral("Loop"), other);
  r.form.StudyComboBox->clear();
  r.form.StudyComboBox->addItems({QStringLiteral("Feeder"), QStringLiteral("Loop")});
  r.form.RenameOpenStudy(QStringLiteral("ST1"), QStringLiteral("Feeder north"));
  EXPECT_EQ(a->toolTip(), "Feeder north");
  EXPECT_EQ(b->toolTip(), "Loop");
  EXPECT_EQ(r.form.StudyComboBox->itemText(0), "Feeder north");
  EXPECT_EQ(r.form.StudyLabel->text(), "Feeder north");
  // With a key, both key and title must match, so ST2 with title A finds nothing. An empty key
  // leaves the title to decide alone.
  EXPECT_EQ(r.form.FindExecutionWindow(QStringLiteral("ST2"), QStringLiteral("B")), b);
  EXPECT_EQ(r.form.FindExecutionWindow(QString(), QStringLiteral("A")), a);
  EXPECT_EQ(r.form.FindExecutionWindow(QStringLiteral("ST2"), QStringLiteral("A")), nullptr);
}

}  // namespace
}  // namespace velcor::core
