// The main window's commands: tool bar, File, Window and Help menus, the unit,
// frequency and cable filter panels, long hints in the status bar.
#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

#include "platform/ui/cursors.h"
#include "platform/ui/help_window.h"
#include "platform/ui/message_service.h"
#include "platform/ui/printing.h"
#include "platform/ui/string_table.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/sql_filter.h"
#include "velcor/core/ui/about_box.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/settings_table.h"

namespace velcor::core {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// False as well when there is no data module or no engine yet, so callers then take the branch for
// local tables.
bool IsOracle() {
  return VelcorData && VelcorData->CurrentEngine && VelcorData->CurrentEngine->GetKind() == tables::OracleKind;
}

// Null until both the data module and its current engine exist; a caller that dereferences the
// result has to know that an engine is open.
tables::TDBBaseEngine* CurrentEngine() { return VelcorData ? VelcorData->CurrentEngine : nullptr; }

// The settings values of the current engine: a local table's first row, the
// server's settings queries; nothing when a local table is closed or empty.
std::optional<tables::SettingsValues> CurrentSettings() { return tables::ReadEngineSettings(CurrentEngine()); }

// The letter follows the units now displayed, not the ones stored in the settings, so right after
// ToggleUnits it already gives the new system.
QString UnitsLetter() { return IsMetricUnits() ? QStringLiteral("M") : QStringLiteral("I"); }

// The Tavoro editions are tested first, so the marker file in the program folder matters only for
// the others; without that file the word is Lumera.
QString EditionWord() {
  if (IsTavoroPrototypeEdition() || IsTavoroEdition()) return QStringLiteral("Tavoro");
  if (FileExists(ProgramFolder() + QStringLiteral("VELCORNET.OK"))) return QStringLiteral("Velcor/Net");
  return QStringLiteral("Lumera");
}

// Climbs the parents, starting with the window itself, to the MDI frame that holds it. Null when
// the window is null or lies in no MDI sub-window, so callers must test the result.
QMdiSubWindow* SubWindowOf(QWidget* window) {
  for (QWidget* w = window; w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

// Side by side, each as high as the area; minimised windows stay as they are.
void TileSideBySide(QMdiArea& area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : area.subWindowList())
    if (!w->isMinimized() && w->isVisible()) windows.append(w);
  // Besides sparing useless work, this return keeps the division below from dividing by zero when
  // all windows are minimised or hidden.
  if (windows.isEmpty()) return;
  const QRect room = area.viewport()->rect();
  // Whole-pixel division: three windows in an area 1000 wide get 333 each, at x = 0, 333 and 666,
  // and the last pixel column stays uncovered.
  const int width = room.width() / static_cast<int>(windows.size());
  int x = 0;
  for (QMdiSubWindow* w : windows) {
    // Must precede setGeometry: a maximised window returns to its earlier geometry when restored,
    // which would otherwise replace the tile given to it.
    w->showNormal();
    w->setGeometry(x, 0, width, room.height());
    x += width;
  }
}

}  // namespace

// Builds the menu actions and the cable filter controls, and connects them and the tool bar to
// their handlers. The menus, the tool buttons, the study list, Panel1, the unit and frequency
// panels and CableFilterPanel1 are used here without a test, so they must have been created before
// this runs.
void TVelcorForm::CreateCommandControls() {
  // The action is taken by reference so that the class's own field receives the new object. The
  // status tip set here comes back as a StatusTip event, which event() sends to the message panel.
  const auto item = [this](QMenu* menu, QAction*& action, const char* text, const char* hint) {
    action = menu->addAction(QString::fromLatin1(text));
    action->setStatusTip(QString::fromLatin1(hint));
  };
  item(File1, NewStudy1, "&New study...", "Create a new study");
  item(File1, Open1, "&Open Navigator...", "Open the navigator to choose a study, an execution or a library item");
  Open1->setShortcut(Qt::Key_F3);
  File1->addSeparator();
  item(File1, Exit1, "E&xit", "Close the program");
  item(Window1, TileVertically, "Tile &Vertically", "Arrange the execution windows side by side");
  item(Window1, Cascade1, "&Cascade", "Arrange the execution windows so that they overlap");
  item(Window1, ArrangeAll1, "&Arrange All", "Arrange the icons of minimised windows");
  Window1->addSeparator();
  item(Window1, NoArrangement, "&No Arrangement", "Leave the windows where they are opened");
  item(Window1, AutoTile, "A&uto Tile", "Tile the windows each time an execution is opened");
  item(Window1, AutoCascade, "Aut&o Cascade", "Cascade the windows each time an execution is opened");
  // The three modes are independent checkable actions without an exclusive QActionGroup, so the
  // handlers themselves must keep exactly one of them checked.
  for (QAction* mode : {NoArrangement, AutoTile, AutoCascade}) mode->setCheckable(true);
  // Auto Cascade is the mode at the start. setChecked does not emit triggered, so no handler runs
  // here.
  AutoCascade->setChecked(true);
  item(Help1, HelpContents, "&Contents", "Show the contents of the help");
  HelpContents->setShortcut(Qt::Key_F1);
  item(Help1, HowtoUseHelp, "&How to Use Help", "Show how to use the help");
  item(Help1, HelpAbout, "&About VELCOR...",
       "Displays information about the computer resources, the credits and the version number of VELCOR.");

  connect(NewStudy1, &QAction::triggered, this, &TVelcorForm::NewStudySpeedButtonClick);
  connect(Open1, &QAction::triggered, this, &TVelcorForm::OpenClick);
  connect(Exit1, &QAction::triggered, this, &TVelcorForm::Exit1Click);
  connect(TileVertically, &QAction::triggered, this, &TVelcorForm::TileVerticallyClick);
  connect(Cascade1, &QAction::triggered, this, &TVelcorForm::Cascade1Click);
  connect(ArrangeAll1, &QAction::triggered, this, &TVelcorForm::ArrangeAll1Click);
  connect(NoArrangement, &QAction::triggered, this, &TVelcorForm::NoArrangementClick);
  connect(AutoTile, &QAction::triggered, this, &TVelcorForm::AutoTileClick);
  connect(AutoCascade, &QAction::triggered, this, &TVelcorForm::AutoCascadeClick);
  connect(HelpContents, &QAction::triggered, this, &TVelcorForm::HelpContentsClick);
  connect(HowtoUseHelp, &QAction::triggered, this, &TVelcorForm::HowtoUseHelpClick);
  connect(HelpAbout, &QAction::triggered, this, &TVelcorForm::HelpAboutClick);
  // aboutToShow fires before a menu appears, so its handler can bring enabled states and texts up
  // to date, and turn the hints on, before the user sees the items.
  connect(File1, &QMenu::aboutToShow, this, &TVelcorForm::File1Click);
  connect(Window1, &QMenu::aboutToShow, this, &TVelcorForm::Window1Click);
  connect(Help1, &QMenu::aboutToShow, this, &TVelcorForm::Help1Click);

  connect(NewStudySpeedButton, &QToolButton::clicked, this, &TVelcorForm::NewStudySpeedButtonClick);
  connect(SaveExecutionSpeedButton, &QToolButton::clicked, this, &TVelcorForm::SaveExecutionSpeedButtonClick);
  connect(SaveAllSpeedButton, &QToolButton::clicked, this, &TVelcorForm::SaveAllSpeedButtonClick);
  connect(ResultAllSpeedButton, &QToolButton::clicked, this, &TVelcorForm::ResultAllSpeedButtonClick);
  connect(PrintSpeedButton, &QToolButton::clicked, this, &TVelcorForm::PrintSpeedButtonClick);
  connect(SB_CopyToClip, &QToolButton::clicked, this, &TVelcorForm::SB_CopyToClipClick);
  // currentIndexChanged also fires when code fills the list or selects an entry. Setting the
  // property "Tag" of the list to 1 during such a change keeps StudyComboBoxChange from running; a
  // property never set reads as 0, so the handler runs by default.
  connect(StudyComboBox, &QComboBox::currentIndexChanged, this, [this] {
    if (StudyComboBox->property("Tag").toInt() != 1) StudyComboBoxChange();
  });

  // The cable filter panel, shown by the navigator.
  auto* filterColumn = new QVBoxLayout(CableFilterPanel1);
  CableFilterSelectionCB = new QComboBox(CableFilterPanel1);
  CableFilterSelectionCB->setObjectName(QStringLiteral("CableFilterSelectionCB"));
  CableFilterMemo = new QPlainTextEdit(CableFilterPanel1);
  CableFilterMemo->setObjectName(QStringLiteral("CableFilterMemo"));
  CableFilterMemo->setReadOnly(true);
  CableFilterCloseButton = new QToolButton(CableFilterPanel1);
  CableFilterCloseButton->setObjectName(QStringLiteral("CableFilterCloseButton"));
  CableFilterCloseButton->setText(QStringLiteral("&Close"));
  CableFilterCloseButton->setToolTip(QStringLiteral("Close window and clear current filter in use"));
  filterColumn->addWidget(CableFilterSelectionCB);
  filterColumn->addWidget(CableFilterMemo);
  filterColumn->addWidget(CableFilterCloseButton);
  // textActivated fires for a choice by the user and not for changes made by code, so filling the
  // list does not apply a filter.
  connect(CableFilterSelectionCB, &QComboBox::textActivated, this, &TVelcorForm::CableFilterSelectionCBChange);
  connect(CableFilterCloseButton, &QToolButton::clicked, this, &TVelcorForm::CableFilterCloseButtonClick);

  QStyle* look = style();
  ResultAllSpeedButton->setIcon(look->standardIcon(QStyle::SP_MediaPlay));
  PrintSpeedButton->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
  SB_CopyToClip->setIcon(look->standardIcon(QStyle::SP_FileDialogContentsView));

  // Panel clicks, and the mouse over the frame that ends the hints of a menu.
  UnitPanel->installEventFilter(this);
  // A QLabel has no clicked signal, so clicks on the unit and frequency panels are recognised in
  // eventFilter instead.
  FreqPanel->installEventFilter(this);
  // Only the buttons already inside Panel1 are found; one added later needs its own filter and
  // tracking. Without mouse tracking, Qt sends move events only while a button is held down, and
  // merely passing over the tool bar would not end the hints.
  for (QWidget* w : Panel1->findChildren<QToolButton*>()) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  Panel1->setMouseTracking(true);
  Panel1->installEventFilter(this);
  setMouseTracking(true);
}

// Watches the two panels, Panel1 and its tool buttons. The event is passed to the base class in
// the end, not swallowed, so the buttons still react to their own clicks and moves.
bool TVelcorForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == UnitPanel) UnitPanelClick();
    else if (watched == FreqPanel) FreqPanelClick();
  } else if (event->type() == QEvent::MouseMove) {
    FormMouseMove();
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TVelcorForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // The status bar's own message would cover the panels.
    ShowHintInStatusBar(static_cast<QStatusTipEvent*>(event)->tip());
    // Returning true marks the event as handled; QMainWindow, which would show the tip in its own
    // status bar, does not get it.
    return true;
  }
  // Moves over the frame itself arrive here, since the event filter is installed on its child
  // widgets and not on the window.
  if (event->type() == QEvent::MouseMove) FormMouseMove();
  return QMainWindow::event(event);
}

// Hints pass only between the opening of a menu, which turns the switch on, and the next mouse
// move over the frame or tool bar, which turns it off. An empty hint, which Qt sends when the
// pointer leaves an item, clears the panel.
void TVelcorForm::ShowHintInStatusBar(const QString& hint) {
  if (!ShowHintsInStatusBar) return;
  // The long part of a "short|long" hint.
  const int bar = hint.indexOf(u'|');
  // For "Open|Open a study" the bar is at 4 and mid(5) gives "Open a study"; without a bar indexOf
  // returns -1 and the whole hint is shown.
  MsgPanel->setText(bar >= 0 ? hint.mid(bar + 1) : hint);
}

void TVelcorForm::ShowNavigator() {
  CoordPanel->clear();
  services_.Navigator->ShowNavigator();
  services_.Navigator->UpdateStudyButtons();
}

// The navigator is hidden only when it reports that a study was created; otherwise it is left as
// it was.
void TVelcorForm::NewStudySpeedButtonClick() {
  if (services_.Navigator->NewStudy()) HideNavigator();
}

void TVelcorForm::SaveExecutionSpeedButtonClick() {
  QWidget* window = GetActiveExecutionWindow();
  if (!window) return;
  // A minimised window is brought back to normal size before the save, so the save with options
  // runs on a window the user can see.
  if (QMdiSubWindow* sub = SubWindowOf(window); sub && sub->isMinimized()) sub->showNormal();
  services_.WindowCommands->SaveWithOptions(window);
}

// Saves the modified windows, each made the current one for its turn by ForEachExecutionWindow.
// The hourglass is taken away on both ways out, and an exception goes on to the caller.
void TVelcorForm::SaveAllSpeedButtonClick() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  bool saved = false;
  try {
    ForEachExecutionWindow([&](QWidget* window) {
      if (!commands.IsModified(window)) return;
      commands.Save(window);
      saved = true;
    });
    // The study table is marked and the study tables reopened once, after the loop, and not at all
    // when no window had changes. Reopening inside the loop would pull the tables away between two
    // saves.
    if (saved) {
      if (VelcorData && VelcorData->CurrentEngine && VelcorData->CurrentEngine->Study)
        VelcorData->CurrentEngine->Study->MarkModified();
      ReopenStudyTables();
    }
  } catch (...) {
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
    throw;
  }
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
}

// Solves the solvable windows in turn until one Solve returns false, then shows the error report
// for all windows. The timer stands still during the run and is started again on the normal way
// out and on an exception.
void TVelcorForm::ResultAllSpeedButtonClick() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  Timer->stop();
  commands.ResetErrorReport();
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  bool solved = false;
  bool stopped = false;
  try {
    ForEachExecutionWindow([&](QWidget* window) {
      // The loop helper cannot be ended early, so after a failure this test lets the remaining
      // windows pass untouched. With three solvable windows and a failure in the second, the third
      // is not solved. An unsolvable window is skipped without ending the run.
      if (stopped || !commands.IsSolvable(window)) return;
      // Set before Solve, so the error report also appears when the first attempt fails.
      solved = true;
      if (!commands.Solve(window)) stopped = true;
    });
  } catch (...) {
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
    Timer->start();
    throw;
  }
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
  if (OpenExecutionWindows.size() > 1) MsgPanel->setText(platform::ui::StringTable::Text(1259));
  if (solved) ShowErrorReport(true);
  Timer->start();
}

void TVelcorForm::PrintSpeedButtonClick() {
  QWidget* window = GetActiveExecutionWindow();
  // Without an execution window the print dialog does not appear; cancelling the dialog leaves the
  // window unchanged.
  if (!window || !platform::ui::RunPrintDialog(this)) return;
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  // The page preparation and the hidden bottom panel must both be undone after printing, in the
  // calls below. repaint draws at once, whereas update would only queue the drawing, so the window
  // has its print appearance before its area is printed.
  commands.PreparePrintPage(window);
  commands.SetBottomPanelVisible(window, false);
  window->repaint();
  platform::ui::PrintWidgetScaledToPage(commands.PrintArea(window));
  commands.EndPrintPage(window);
  commands.SetBottomPanelVisible(window, true);
  window->repaint();
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
}

void TVelcorForm::SB_CopyToClipClick() {
  if (QWidget* window = GetActiveExecutionWindow()) services_.WindowCommands->CopyToClipboard(window);
}

void TVelcorForm::File1Click() {
  EnableHintDisplay();
  // Decided afresh at each opening of the menu, so a change of engine takes effect the next time:
  // creating a study from the menu is off with the server.
  NewStudy1->setEnabled(!IsOracle());
}

void TVelcorForm::Window1Click() {
  EnableHintDisplay();
  // Counts all sub-windows, minimised ones too, since Arrange All works on those.
  const bool windowsOpen = !MDIClient->subWindowList().isEmpty();
  for (QAction* command : {TileVertically, Cascade1, ArrangeAll1}) command->setEnabled(windowsOpen);
}

void TVelcorForm::Help1Click() {
  // Other editions keep the caption and hint given when the menu was created.
  if (IsNetworkEdition()) {
    if (IsTavoroPrototypeEdition()) {
      HelpAbout->setText(QStringLiteral("&About TAVORO Prototype..."));
      HelpAbout->setStatusTip(
          QStringLiteral("Displays information about the computer resources and the credits."));
    } else {
      // The prototype is handled above, so here the word is that of the full Tavoro edition, of
      // Velcor/Net or of Lumera; the last gives "&About LUMERA...".
      const QString word = EditionWord();
      HelpAbout->setText(QStringLiteral("&About ") + word.toUpper() + QStringLiteral("..."));
      HelpAbout->setStatusTip(QStringLiteral("Displays information about the computer resources, the credits and "
                                             "the version number of ") +
                              word.toUpper() + u'.');
    }
  }
  EnableHintDisplay();
}

void TVelcorForm::CheckArrangement(QAction* chosen) {
  // Qt toggles a checkable action before its triggered signal, so clicking the mode already in use
  // unchecks it; setting all three here checks it again. setChecked emits no triggered signal, so
  // the handlers do not call one another.
  for (QAction* mode : {NoArrangement, AutoTile, AutoCascade}) mode->setChecked(mode == chosen);
}

// Tiles once, after hiding the side windows, and adjusts the automatic mode: Auto Tile stays if it
// was chosen, while Auto Cascade gives way to No Arrangement, so that the next window opened does
// not cascade the tiles away.
void TVelcorForm::TileVerticallyClick() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  for (QWidget* window : ChildExecutionWindows()) commands.HideSideWindows(window);
  AutoCascade->setChecked(false);
  // Read before the check mark is cleared on the next line; afterwards the former mode would be
  // lost.
  const bool autoTile = AutoTile->isChecked();
  AutoTile->setChecked(false);
  TileSideBySide(*MDIClient);
  (autoTile ? AutoTile : NoArrangement)->setChecked(true);
}

// The mirror of TileVerticallyClick: Auto Cascade survives a cascade by hand, and Auto Tile gives
// way to No Arrangement.
void TVelcorForm::Cascade1Click() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  for (QWidget* window : ChildExecutionWindows()) commands.HideSideWindows(window);
  AutoTile->setChecked(false);
  const bool autoCascade = AutoCascade->isChecked();
  AutoCascade->setChecked(false);
  MDIClient->cascadeSubWindows();
  (autoCascade ? AutoCascade : NoArrangement)->setChecked(true);
}

void TVelcorForm::ArrangeAll1Click() {
  // Minimised windows in a row along the bottom of the area.
  int x = 0;
  for (QMdiSubWindow* sub : MDIClient->subWindowList()) {
    if (!sub->isMinimized()) continue;
    // Icons 160 wide are placed at x = 0, 160, 320 and so on; subtracting the icon's own height
    // puts its lower edge on the bottom of the area.
    sub->move(x, MDIClient->viewport()->height() - sub->height());
    x += sub->width();
  }
}

// Unlike the menu commands, this leaves the chosen mode alone and applies it again; with No
// Arrangement the execution windows keep their places.
void TVelcorForm::HideExecutionSideWindows() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  for (QWidget* window : ChildExecutionWindows()) commands.HideSideWindows(window);
  if (AutoCascade->isChecked()) MDIClient->cascadeSubWindows();
  else if (AutoTile->isChecked()) TileSideBySide(*MDIClient);
}

void TVelcorForm::ShowUnits() {
  UnitPanel->setText(platform::ui::StringTable::Text(IsMetricUnits() ? 1115 : 1116));
}

void TVelcorForm::ShowFrequency() {
  const std::optional<tables::SettingsValues> settings = CurrentSettings();
  // GetFrequency reads the number back from this text, so the "Fq=" mark must stay the same in
  // both. Without settings the panel shows 0.
  FreqPanel->setText(QStringLiteral("Fq= ") + QString::number(settings ? settings->frequency : 0));
}

// Returns the frequency last shown, without reading the table: from "Fq= 60" it takes what follows
// the three characters of the mark, trims it and gives 60. A panel not yet filled, or text that is
// no number, gives 0.
int TVelcorForm::GetFrequency() const {
  const QString text = FreqPanel->text();
  const int mark = text.indexOf(QStringLiteral("Fq="));
  return mark < 0 ? 0 : text.mid(mark + 3).trimmed().toInt();
}

// A stored 40 gives 0.4; without settings the result is 0, so a caller that divides by it must
// check.
double TVelcorForm::GetDuctFillFraction() const { return GetDuctFillPercentage() / 100.0; }

int TVelcorForm::GetDuctFillPercentage() const {
  const std::optional<tables::SettingsValues> settings = CurrentSettings();
  return settings ? settings->ductFill : 0;
}

void TVelcorForm::SaveDuctFillPercentage(int percentage) {
  const std::optional<tables::SettingsValues> settings = CurrentSettings();
  if (!settings) return;
  WriteSettings(UnitsLetter(), settings->frequency, settings->resistanceMethod, percentage);
}

double TVelcorForm::GetShortCircuitTime() const {
  const std::optional<tables::SettingsValues> settings = CurrentSettings();
  return settings ? settings->shortCircuitDuration : 0;
}

void TVelcorForm::SaveShortCircuitTime(double seconds) {
  const std::optional<tables::SettingsValues> settings = CurrentSettings();
  if (!settings) return;
  // The -1 stands in the place of the duct fill and keeps the stored percentage.
  WriteSettings(UnitsLetter(), settings->frequency, settings->resistanceMethod, -1, seconds);
}

// Settings are written as a complete set, so the stored ones are read first to fill in what the
// caller leaves out. When they cannot be read, nothing is written.
void TVelcorForm::WriteSettings(const QString& units, int frequency, int resistanceMethod, int newDuctFill,
                                double newShortCircuitTime) {
  const std::optional<tables::SettingsValues> stored = CurrentSettings();
  if (!stored) return;
  // Any negative value means "keep", while 0 is a real value: with 40 stored, -1 writes 40 and 0
  // writes 0. The same holds for the time below.
  const int ductFill = newDuctFill >= 0 ? newDuctFill : stored->ductFill;
  const double shortCircuitTime = newShortCircuitTime >= 0 ? newShortCircuitTime : stored->shortCircuitDuration;
  tables::WriteEngineSettings(*CurrentEngine(), {units, frequency, resistanceMethod, ductFill, shortCircuitTime},
                              IsOracle());
}

void TVelcorForm::UnitPanelClick() {
  if (IsOracle()) services_.Navigator->RefreshDefaultUnitLabels();
  // Must come before ShowUnits, UnitsLetter and the refresh of the windows, which all use the
  // displayed units: from metric, the toggle makes the letter written below "I".
  ToggleUnits();
  ShowUnits();
  // On the server only an administrator changes the stored units; others
  // change what they see.
  if (!IsOracle() || services_.ServerSession->IsAdministrator()) {
    // Frequency and resistance method are handed back as read, so this changes nothing but the
    // units.
    if (const std::optional<tables::SettingsValues> settings = CurrentSettings())
      WriteSettings(UnitsLetter(), settings->frequency, settings->resistanceMethod);
  }
  RefreshAllExecutionsAfterUnitChange();
  services_.Navigator->RedrawSelectedCable();
}

// Does not touch the frequency panel; ShowFrequency must follow, or GetFrequency goes on returning
// the old number.
void TVelcorForm::SaveFrequencySettings(int frequency, int resistanceMethod) {
  const std::optional<tables::SettingsValues> settings = CurrentSettings();
  if (!settings) return;
  // The stored units stay: the server's are what everybody sees, a local row keeps its own.
  WriteSettings(settings->units, frequency, resistanceMethod);
}

void TVelcorForm::FreqPanelClick() {
  const std::optional<tables::SettingsValues> settings = CurrentSettings();
  int frequency = settings ? settings->frequency : 0;
  int method = settings ? settings->resistanceMethod : 0;
  // The dialog starts from the stored values, or from 0 without settings. If it returns false,
  // nothing is deleted, stored or cleared.
  if (!services_.FrequencyDialog->AskFrequency(frequency, method)) return;
  // The historical-load results go before the new frequency is stored, so
  // that no result of the old one outlives it, whenever the program ends.
  const bool pexal = IsPexalSystemSelected();
  if (pexal) services_.ExecutionWindows->DeleteHistoricalLoadResults();
  SaveFrequencySettings(frequency, method);
  if (QWidget* window = GetActiveExecutionWindow()) services_.WindowCommands->ClearResults(window);
  // Comes after the save because it reads the settings again for its text.
  ShowFrequency();
  if (pexal)
    platform::ui::ShowMessageText(
        MessageKind::Information, MessageButtons::Ok,
        QStringLiteral("All Velcor Pexal results has been deleted because input data like Frequency/Resistance has "
                       "been modified. Need to redo all calculations from the beginning of the Historical Load "
                       "data..."));
}

void TVelcorForm::CableFilterSelectionCBChange() {
  // Cleared first, so that a filter that is not found leaves the memo empty instead of showing the
  // previous filter's text.
  CableFilterMemo->clear();
  tables::TDBBaseTableCableFilter* filters =
      VelcorData && VelcorData->CurrentEngine ? VelcorData->CurrentEngine->CableFilter : nullptr;
  // Names are looked up in capitals, whatever the list shows. Locate also puts the table on the
  // filter's record, from which the view and the condition below are read, so it has to come
  // before them.
  if (!filters || !filters->Locate(CableFilterSelectionCB->currentText().toUpper())) return;
  const QString view = filters->GetFilterView().trimmed();
  CableFilterMemo->setPlainText(view);
  services_.Navigator->ViewCableThroughFilter(view, filters->GetFilterCond(), UnitsLetter());
}

void TVelcorForm::CableFilterCloseButtonClick() {
  // While a filter is in use, the button asks the navigator for all cables again; the panel is
  // hidden here only when no filter is active.
  if (services_.Navigator->IsCableFilterInUse()) services_.Navigator->ViewAllCables();
  else CableFilterPanel1->hide();
}

void TVelcorForm::UpdateSaveButton() {
  QWidget* window = GetActiveExecutionWindow();
  // The null test comes first, so IsModified is not called without a window and the button is then
  // disabled.
  SaveExecutionSpeedButton->setEnabled(window && services_.WindowCommands->IsModified(window));
}

void TVelcorForm::UpdateSaveAllButton() {
  bool any = false;
  // Entries without a window are passed over, and after the first modified one the || spares the
  // remaining windows the query.
  for (const TOpenExecutionWindow& open : OpenExecutionWindows)
    any = any || (open.Window && services_.WindowCommands->IsModified(open.Window));
  SaveAllSpeedButton->setEnabled(any);
}

void ShowAccessDeniedMessage(const QString& /*tableName*/, const QString& itemsName, int messageId) {
  using platform::ui::StringTable;
  // With the server the notice is fixed and neither the message number nor the items are used.
  // Locally four texts are joined in order: the refusal chosen by messageId, the line about the
  // items, the three rights, each given as "No", and the advice.
  const QString text =
      IsOracle() ? QStringLiteral("WARNING! This command is available only at CORPORATE LEVEL...")
                 : StringTable::Format(messageId, itemsName) + StringTable::Format(1263, itemsName) +
                       StringTable::Format(1264, QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("No")) +
                       StringTable::Text(1265);
  platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, text);
}

void TVelcorForm::HelpContentsClick() {
  platform::ui::ShowHelp(this, HelpFile(), platform::ui::HelpCommand::DisplayTopic);
}

void TVelcorForm::HowtoUseHelpClick() {
  // The book's own page on the help window stands for the system's help on help.
  platform::ui::ShowHelp(this, HelpFile(), platform::ui::HelpCommand::DisplayIndex, QStringLiteral("How to use help"));
}

void TVelcorForm::HelpAboutClick() {
  // The box lives on the stack, so it is destroyed when exec returns after the user closes it.
  TAboutForm about(this);
  about.exec();
}

}  // namespace velcor::core
