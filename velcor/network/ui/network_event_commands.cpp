/*
 * Lets the user pick a TAVORO event, makes it the page's current case and edits the settings it is
 * solved with. The page state holds the case id, method and view options; PrototypeData holds the
 * event's settings, filled from the registry and, for a solved event in the TAVORO edition, from
 * its stored row. Choosing an event changes the state first and restores it if loading into the
 * postmortem database is refused; only then are the sections in memory replaced. The event id
 * label is kept in step through ShowEventId, and RequireLoadedEvent relies on its text. The
 * windows are run through replaceable functions set in the constructor.
 */
#include "velcor/network/ui/network_event_commands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/server_time.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_page_rules.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/network/ui/tavoro_event_information_form.h"
#include "velcor/network/ui/tavoro_events_form.h"
#include "velcor/network/ui/tavoro_prototype_solve_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/oracle/analysis_status_services.h"
#include "velcor/oracle/ui/oracle_server_session.h"
#include "velcor/oracle/ui/postmortem_logon.h"
#include "velcor/tables/network_configuration_tables.h"

namespace velcor::network {
namespace {


// The constructor stores the object on the page under this name and EventCommandsOf reads it back,
// so both must use the same one. A page without the property yields a null pointer.
const char* const kCommandsProperty = "eventCommands";

// What loading an event changes, kept for a refused load.
struct KeptEventState {
  // KeepEventState fills these by position and all are int, so a changed order here would still
  // compile but restore values into the wrong fields.
  int caseId, method, parentEventId, listIndex, viewOption, modeOfAnalysis;
};

KeptEventState KeepEventState(TNetworkPageState& state) {
  return {state.GetCaseId(), state.TavoroSimulationMethod, state.ParentEventId,
          state.EventListIndex, state.AnalysisReportViewOption, state.ModeOfAnalysis};
}

// The case id goes back first because the settings are then read again for that case, replacing
// those of the refused event.
void RestoreEventState(TNetworkPageState& state, const KeptEventState& kept) {
  state.CaseId() = kept.caseId;
  state.TavoroSimulationMethod = kept.method;
  state.ParentEventId = kept.parentEventId;
  state.EventListIndex = kept.listIndex;
  state.AnalysisReportViewOption = kept.viewOption;
  state.ModeOfAnalysis = kept.modeOfAnalysis;
  if (state.PrototypeData) state.PrototypeData->LoadFromRegistry(state.GetCaseId());
}

// The loaded event's row copied into its settings, its hour included.
void TakeEventRow(TDBBaseTableParvoTavoroEvent& event, TTavoroPrototypeData& settings) {
  TakeStoredEventValues(event, settings);
  // Only the hour is kept: an event at 14:35 gives index 14 and the text for hour 14. Index and
  // text are set from the same value so that they agree.
  const int hour = core::ServerTimeToDateTime(event.GetTimeOfEvent()).time().hour();
  settings.SetEventTimeIndex(hour);
  settings.SetEventTime(EventTimeText(hour));
}

}  // namespace

// The one stored component type fills both the extended and the TAVORO setting. The stored time
// range and resolution go to the extended settings only; the TAVORO range keeps what it had.
void TakeStoredEventValues(TDBBaseTableParvoTavoroEvent& event, TTavoroPrototypeData& settings) {
  settings.SetAmbient(event.GetAmbient());
  settings.SetNativeSoil(event.GetSoilResis());
  settings.SetPnfFactor(event.GetPnfFactor());
  settings.SetExtendedComponentType(event.GetComponentType());
  settings.SetTavoroComponentType(event.GetComponentType());
  settings.SetExtendedRangeTimeFrom(event.GetMinTime());
  settings.SetExtendedRangeTimeTo(event.GetMaxTime());
  settings.SetExtendedResolutionHours(event.GetTimeResolution());
}

TNetworkEventCommands* EventCommandsOf(TNetworkPage& page) {
  return page.property(kCommandsProperty).value<TNetworkEventCommands*>();
}

TNetworkEventCommands::TNetworkEventCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator)
    : QObject(&page), page_(page), navigator_(navigator) {
  page.setProperty(kCommandsProperty, QVariant::fromValue(this));
  RunEventsWindow = [](TTavoroEventsForm& window) { return window.exec(); };
  RunEventInformation = [](TTavoroEventInformationForm& box) { return box.exec(); };
  RunSolveDialog = [](TTavoroPrototypeSolveForm& dialog) { return dialog.exec(); };
  AskPostmortemLogon = [this](oracle::TPostmortemLogon& logon) {
    return oracle::ConnectToPostmortemDatabase(oracle::MainDataModuleSession(), logon, &navigator_);
  };
  // The meter global is looked up when the wait starts, not when this object is built. The
  // command, caption and mode are set before Watch, whose result becomes the answer.
  WaitForLoadEvent = [](qint64 commandId, const QString& networkName) {
    TSolveSectionMeterForm* meter = SolveSectionMeterForm;
    if (!meter) throw std::logic_error("the solve meter is not created");
    meter->SetCommandId(commandId);
    meter->SetSectionCaption(networkName);
    meter->RestoreApplicationAtEnd();
    meter->SelectLoadEventCommand();
    meter->SetMinimizeOnStart(false);
    return meter->Watch();
  };

  NetworkTreeViewEventsMenuItem = new QAction(QStringLiteral("TAVORO Events..."), page.NetworkTreeViewPopupMenu);
  NetworkTreeViewEventsMenuItem->setObjectName(QStringLiteral("NetworkTreeViewEventsMenuItem"));
  // The separator is an action of its own, so its visibility is set along with the item's.
  page.NetworkTreeViewPopupMenu->addSeparator()->setVisible(core::IsDynamicRatingEdition());
  page.NetworkTreeViewPopupMenu->addAction(NetworkTreeViewEventsMenuItem);
  NetworkTreeViewEventsMenuItem->setVisible(core::IsDynamicRatingEdition());
  connect(NetworkTreeViewEventsMenuItem, &QAction::triggered, this, [this] { NetworkTreeViewEventsMenuItemClick(); });

  // The labels take the place of the contingency choice, which these
  // editions hide.
  QWidget* sheet = page.NetworkContingencyLabel->parentWidget();
  NetworkTavoroEventIdLabel = new QLabel(QStringLiteral("Event Id:"), sheet);
  NetworkTavoroEventIdLabel->setGeometry(420, 10, 56, 18);
  NetworkTavoroEventIdLabel2 = new QLabel(QString::number(page.State().GetCaseId()), sheet);
  NetworkTavoroEventIdLabel2->setObjectName(QStringLiteral("NetworkTavoroEventIdLabel2"));
  NetworkTavoroEventIdLabel2->setGeometry(478, 10, 30, 18);
  NetworkTavoroEventIdLabel2->setCursor(Qt::PointingHandCursor);
  NetworkTavoroEventIdLabel2->setToolTip(QStringLiteral("Event information"));
  // QLabel has no clicked signal, so the click on the id is caught by the event filter.
  NetworkTavoroEventIdLabel2->installEventFilter(this);
  NetworkTavoroEventIdLabel->setVisible(core::IsDynamicRatingEdition());
  NetworkTavoroEventIdLabel2->setVisible(core::IsDynamicRatingEdition());
  CreatePageControls(sheet);
}

// The release of any mouse button over the id counts as a click, and returning true keeps the
// event from the label itself.
bool TNetworkEventCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NetworkTavoroEventIdLabel2 && event->type() == QEvent::MouseButtonRelease) {
    NetworkTavoroEventIdLabel2Click();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// Loads the chosen event in steps that depend on their order: state, view options, defaults,
// settings, postmortem load, then the sections. Leaving the window without OK changes nothing.
void TNetworkEventCommands::NetworkTreeViewEventsMenuItemClick() {
  TNetworkPageState& state = page_.State();
  TNetworkPageServer server = page_.Server();
  tables::TDBBaseEngine& engine = server.Engine;
  const TNetworkLists* lists = &server.Lists;
  const auto networkName = [lists](const QString& id) { return lists->GetNetworkName(id); };
  // 1.
  TTavoroEventsForm events(*engine.ParvoTavoroEvent, networkName, &navigator_);
  events.SetCompareType(-1);
  events.SetInitialIndex(state.EventListIndex);
  if (RunEventsWindow(events) != TTavoroEventsForm::kOkResult) return;
  // 2-4.
  const QString name = networkName(events.GetSelectedNetworkId());
  // Taken before the assignments below overwrite the state, as a refused postmortem load needs the
  // former values.
  const KeptEventState kept = KeepEventState(state);
  const bool solved = events.IsSelectedEventSolved();
  state.CaseId() = events.GetSelectedEventId();
  state.TavoroSimulationMethod = events.GetSelectedMethod();
  state.ParentEventId = events.GetSelectedParentEventId();
  state.EventListIndex = events.GetSelectedIndex();
  // 5.
  int& kind = state.AnalysisReportViewOption;
  // kind is a reference into the state. Only views 1, 15 and 16 survive, and method 1003 forces
  // 15, which must happen before the mode is derived: view 16 with method 1003 becomes 15 and so
  // gets mode 1, not 0. View 1 leaves the mode as it was.
  if (kind != 1 && kind != 15 && kind != 16) kind = 15;
  if (state.TavoroSimulationMethod == 1003) kind = 15;
  if (kind == 16) state.ModeOfAnalysis = 0;
  if (kind == 15) state.ModeOfAnalysis = 1;
  // 6. A never-saved event starts from the stored defaults, not from the
  // conditions of the event loaded before.
  core::LoadStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, state.GetCaseId(), 1,
                          state.NetworkDefaults());
  TTavoroPrototypeData& settings = *state.PrototypeData;
  // The registry is read under the new case id, so this has to follow the assignment of CaseId
  // above.
  settings.LoadFromRegistry(state.GetCaseId());
  // 7.
  if (core::IsTavoroEdition()) {
    // The stored row is laid over the registry values, so for a solved event the row wins.
    // FindEvent must come first, since TakeEventRow reads the row from the same table object.
    if (solved && engine.ParvoTavoroEvent->FindEvent(state.GetCaseId())) TakeEventRow(*engine.ParvoTavoroEvent, settings);
    // An event that is not solved counts as 1 and therefore never enters the postmortem load
    // below.
    settings.SetPostMortem(solved ? events.GetSelectedPostMortem() : 1);
    // 8-12.
    if (settings.GetPostMortem() == 0 && !engine.LumeraConfig->IsPostmortemDatabase()) {
      if (!LoadEventIntoPostmortemDatabase(state.GetCaseId(), lists->GetBoroughNameOfNetwork(events.GetSelectedNetworkId()),
                                           name)) {
        // The return comes before the sections, the list and the id label are touched, so the page
        // still shows the former event and the state has to match it again.
        RestoreEventState(state, kept);
        return;
      }
      // An event loaded this way is shown in view 15 with mode 1, whatever view was chosen above.
      state.AnalysisReportViewOption = 15;
      state.TransientViewOption = 15;
      state.ModeOfAnalysis = 1;
    }
  }
  // 13.
  state.ClearSectionsInMemory();
  page_.NetworkListBox->clear();
  ShowEventId();
  state.TransientViewOption = state.AnalysisReportViewOption;
  if (QTreeWidgetItem* node = page_.FindNetworkNode(name)) {
    page_.NetworkTreeView->setCurrentItem(node);
    page_.NetworkLoadMenuItemClick(false);
  }
  page_.UpdateNetworkPage();
  page_.UpdateStatusGrid();
}

// Call this after each change of the case id. The label grows to fit its text but never shrinks
// again.
void TNetworkEventCommands::ShowEventId() {
  constexpr int kSectionCountLeft = 510;
  constexpr int kLabelGap = 12;
  QLabel& id = *NetworkTavoroEventIdLabel2;
  id.setText(QString::number(page_.State().GetCaseId()));
  id.resize(std::max(id.width(), id.sizeHint().width()), id.height());
  // "Nb. sections:" keeps its distance from a long id (it read "Event Id: 1001Nb. sections: 3").
  QLabel& count = *page_.NetworkNbSectionsLabel;
  QLabel& number = *page_.NetworkNbSectionsLabel2;
  // Measured before the caption moves; afterwards the distance would be wrong by the shift.
  const int numberOffset = number.x() - count.x();
  // right() is the last pixel inside the label: at left 478 and width 44 it is 521, and with the
  // gap of 12 the caption starts at 533.
  count.move(std::max(kSectionCountLeft, id.geometry().right() + kLabelGap), count.y());
  number.move(count.x() + numberOffset, number.y());
}

// Case id 0 stands for no event, and the user gets a message instead of the box.
void TNetworkEventCommands::NetworkTavoroEventIdLabel2Click() {
  TNetworkPageState& state = page_.State();
  if (state.GetCaseId() == 0) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("No event selected! Select an event please..."));
    return;
  }
  TNetworkPageServer server = page_.Server();
  const TNetworkLists* lists = &server.Lists;
  TTavoroEventInformationForm box(*server.Engine.ParvoTavoroEvent,
                                  [lists](const QString& id) { return lists->GetNetworkName(id); }, &navigator_);
  box.EventIdLabel->setText(NetworkTavoroEventIdLabel2->text());
  RunEventInformation(box);
}

// Returns false even if the user loads an event in the window opened here, so the caller's action
// does not continue and has to be started again.
bool TNetworkEventCommands::RequireLoadedEvent() {
  if (NetworkTavoroEventIdLabel2->text() != QLatin1String("0")) return true;
  platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                QStringLiteral("No event loaded in memory! Please load an event before to continue..."));
  NetworkTreeViewEventsMenuItemClick();
  return false;
}

// Copies the settings into the dialog and back only when it closes with the solve result. Any
// other way out returns false with settings and state unchanged; true does not mean that something
// was changed.
bool TNetworkEventCommands::EditTavoroSolveSettings() {
  TNetworkPageState& state = page_.State();
  tables::TDBBaseEngine& engine = page_.Server().Engine;
  TTavoroPrototypeData& s = *state.PrototypeData;
  // The dialog gets functions rather than values, so the database and maintenance state can be
  // asked for again while it is open.
  TTavoroPrototypeSolveForm dialog([&engine] { return engine.LumeraConfig->IsPostmortemDatabase(); },
                                   [&engine] { return engine.LumeraConfig->IsMaintenanceInProgress(); }, &navigator_);
  dialog.SetSimulationMethod(state.TavoroSimulationMethod);
  dialog.SetPostMortem(s.GetPostMortem());
  dialog.SetAmbient(s.GetAmbient());
  dialog.SetNativeSoil(s.GetNativeSoil());
  dialog.SetSolveForEvent(s.GetThermalSolveOption());
  dialog.SetPnfFactor(s.GetPnfFactor());
  dialog.SetExtendedComponentType(s.GetExtendedComponentType());
  dialog.SetEventTime(s.GetEventTime());
  dialog.SetExtendedRangeTimeFrom(s.GetExtendedRangeTimeFrom());
  dialog.SetExtendedRangeTimeTo(s.GetExtendedRangeTimeTo());
  dialog.SetExtendedResolutionHours(s.GetExtendedResolutionHours());
  dialog.SetTavoroComponentType(s.GetTavoroComponentType());
  dialog.SetTavoroRangeTimeFrom(s.GetTavoroRangeTimeFrom());
  dialog.SetTavoroRangeTimeTo(s.GetTavoroRangeTimeTo());
  dialog.SetTavoroResolutionHours(s.GetTavoroResolutionHours());
  if (RunSolveDialog(dialog) != TTavoroPrototypeSolveForm::kSolveResult) return false;
  // 1.
  s.SetPostMortem(dialog.GetPostMortem());
  s.SetAmbient(dialog.GetAmbient());
  s.SetNativeSoil(dialog.GetNativeSoil());
  s.SetThermalSolveOption(dialog.GetSolveForEvent());
  s.SetPnfFactor(dialog.GetPnfFactor());
  s.SetExtendedComponentType(dialog.GetExtendedComponentType());
  s.SetEventTime(dialog.GetEventTime());
  s.SetEventTimeIndex(dialog.GetEventTimeIndex());
  s.SetExtendedRangeTimeFrom(dialog.GetExtendedRangeTimeFrom());
  s.SetExtendedRangeTimeTo(dialog.GetExtendedRangeTimeTo());
  s.SetExtendedResolutionHours(dialog.GetExtendedResolutionHours());
  s.SetTavoroComponentType(dialog.GetTavoroComponentType());
  s.SetTavoroRangeTimeFrom(dialog.GetTavoroRangeTimeFrom());
  s.SetTavoroRangeTimeTo(dialog.GetTavoroRangeTimeTo());
  s.SetTavoroResolutionHours(dialog.GetTavoroResolutionHours());
  // 2.
  const bool eventRun = core::IsTavoroEdition() && s.GetPostMortem() == 0;
  if (eventRun) {
    state.AnalysisReportViewOption = 15;
    state.ModeOfAnalysis = 1;
  }
  // 3-4.
  // Another method goes to its own case, as on the grid, once the event holds a method's
  // results (its stored METHOD); an event not solved yet takes the method.
  const bool methodChanged = dialog.GetSimulationMethod() != state.TavoroSimulationMethod;
  if (methodChanged) {
    TDBBaseTableParvoTavoroEvent& event = *engine.ParvoTavoroEvent;
    // GetMethod is read only when the row was found. No row, or a stored method of 0 or less,
    // counts as unsolved; a stored 1003 counts as solved.
    const bool unsolved = !event.FindEvent(state.GetCaseId()) || event.GetMethod() <= 0;
    ChooseSimulationMethod(state, dialog.GetSimulationMethod(), unsolved);
    // Choosing the method can move the state to another case, so the id on the page is shown
    // afresh.
    ShowEventId();
  }
  if (methodChanged || eventRun) {
    // Sections without rows for the method show "Ready", not the last one's.
    if (state.Sections.Count() > 0) {
      // The cursor lasts to the end of this block, covering the whole refresh. The status lists
      // are reset before the refresh, so that old entries do not remain for sections without rows.
      platform::ui::HourglassCursor wait;
      oracle::ResetStatusLists(state.Sections, state.SectionStatuses);
      page_.RefreshSectionStatus(true);
      if (page_.NetworkListBox->count() > 0) page_.NetworkTreeViewChange();
    }
    // Also needed without sections in memory, because the view options or the method have changed.
    page_.UpdateNetworkPage();
    page_.UpdateStatusGrid();
  }
  return true;
}

}  // namespace velcor::network
