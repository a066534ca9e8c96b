/*
 * Opens network sections in execution windows, from the edit button, a double click or a section
 * handed in by other code. The edit command settles which sections are meant, and each one is
 * described by a TSectionToOpen that gathers its ids, contingency, kind and whether its stored run
 * may be used. EditSection then checks that the section can be opened, and OpenSectionWindow turns
 * the description into window arguments, creates the window and registers it before it is shown.
 * The arguments start from the page's or event's settings, which a solved section's stored input
 * replaces when it is found.
 */
#include "velcor/network/ui/network_section_commands.h"

#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/editions.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/number_format.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_design_run_values.h"
#include "velcor/network/dynamic_rating_report_event.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_preparation.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/section_dialogs.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kKeepStoredMode = 0;
constexpr int kTemperatureModeCode = 3;
constexpr int kInitiationRunCode = 99;
// The order matters: the number from the dialog's GetEditScope is compared directly with these
// values, 0 to 3.
enum EditScope { kEditCurrent, kEditSelectedInWindow, kEditAllSelected, kEditAllInWindow };

const QString kNoSectionInWindow = QStringLiteral("Operation ignore. No section in the window!!!");
const QString kNoSectionSelected = QStringLiteral("Operation ignore. No section selected!!!");

void Inform(const QString& text) { platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, text); }

// The event's own settings as a section's option-6 input: the extended-time
// run's for kind 16 and the continuous method, the final run's otherwise.
QString OpeningEventInput(const TTavoroPrototypeData& s, int kind, int method) {
  constexpr int kTwoDecimals = 2;
  // Both the component type and the range come from the same run, so this one flag has to steer
  // the two choices below.
  const bool extended = kind == 16 || method == 1003;
  const auto number = [](double value) { return core::FormatNumber(value, kTwoDecimals) + u','; };
  QString input = QString::number(extended ? s.GetExtendedComponentType() : s.GetTavoroComponentType()) + u',';
  input += extended ? number(s.GetExtendedRangeTimeFrom()) + number(s.GetExtendedRangeTimeTo()) +
                          number(s.GetExtendedResolutionHours())
                    : number(s.GetTavoroRangeTimeFrom()) + number(s.GetTavoroRangeTimeTo()) +
                          number(s.GetTavoroResolutionHours());
  // The finished text has seven fields: component type, range from, range to, resolution, event
  // time index, factor and event time. The number helper adds its own trailing comma, so the event
  // time closes the list without one.
  return input + QString::number(s.GetEventTimeIndex()) + u',' + number(s.GetPnfFactor()) + s.GetEventTime();
}

// A stored run's event hour as the window's event time text ("07h00").
QString StoredEventTime(const QString& storedInput) {
  // Counted from zero, this is the fifth field, where OpeningEventInput writes the event time
  // index. Input with fewer fields gives an empty value, which converts to hour 0.
  constexpr int kEventHourItem = 4;
  QVariantList items;
  core::SplitQuotedToVariantArray(storedInput, u',', 0, items);
  return EventTimeText(items.value(kEventHourItem).toString().trimmed().toInt());
}

// Kinds above 4 have a transient status of their own, while the lower kinds share the steady-state
// status.
bool IsSolvedForKind(const TParvoSectionInfo& section, int kind) {
  const QString status = kind > 4 ? section.GetTransientOptionStatus(kind) : section.GetSteadyStateStatus();
  return status.contains(QLatin1String("solved"), Qt::CaseInsensitive);
}

}  // namespace

// Fills the arguments in two passes: defaults chosen by kind, then the stored input of a solved
// transient section over them. Both engine and inputFound may be null; without an engine there are
// no design run values and no stored input, and the defaults stand.
execwindow::TExecutionFormArguments SectionWindowArguments(const TSectionToOpen& open, const TNetworkPageState& state,
                                                           tables::TDBBaseEngine* engine, bool* inputFound) {
  constexpr int kOpeningDecimals = 2;
  const bool dynamicRating = core::IsDynamicRatingEdition();
  const int method = state.GetTavoroSimulationMethod();
  TDBBaseTableTrInputParam* inputParameters = engine ? engine->TrInputParam : nullptr;
  execwindow::TExecutionFormArguments arguments;
  arguments.TreeNode = open.Node;
  arguments.StudyTitle = open.NetworkName;
  arguments.StudyId = open.NetworkId;
  arguments.ExecutionNumber = open.ExecuNo;
  arguments.SectionId = open.Section->GetSectionId();
  arguments.ContingencyId = open.ContingencyId;
  if (open.Kind == 1) {
    arguments.ModeOverride = kKeepStoredMode;
    // The design run starts from the event's temperatures, one per cable.
    if (dynamicRating && engine)
      arguments.ContingencyList = DynamicRatingDesignRunValues(*engine, *open.Section, state.GetCaseId(), method,
                                                               state.GetParentEventId(), kOpeningDecimals);
  } else {
    arguments.ContingencyList = {QStringLiteral("CONTINGENCY")};
    arguments.ModeOverride = kTemperatureModeCode;
  }

  // Option 0 means that the kind has no input set, and the lookup below is then skipped.
  int option = 0;
  QString input;
  switch (open.Kind) {
    case 1:
    case 2: arguments.NetworkAnalysisKind = 0; break;
    case 3:
    case 4: arguments.NetworkAnalysisKind = kInitiationRunCode; break;
    case 5:
    case 6:
      state.TransientData.GetOption1InputParam(input);
      // The added 0 takes the place of the engine parameter index, which is appended to a stored
      // option 1 input further down.
      input += QStringLiteral(",0");
      option = 1;
      break;
    case 15:
    case 16:
      // Without prototype data, even the dynamic rating edition falls back to the page's own
      // option 6 settings.
      if (dynamicRating && state.PrototypeData) {
        input = OpeningEventInput(*state.PrototypeData, open.Kind, method);
      } else {
        state.TransientData.GetOption6InputParam(input);
        // These three fields stand for event time index, factor and event time, in the same order
        // as at the end of OpeningEventInput.
        input += QStringLiteral(",0,1.0,00h00");
      }
      option = 6;
      break;
    default: break;
  }
  // Kinds from 5 up pass their own number; the switch has set this field for kinds 1 to 4 only.
  if (open.Kind >= 5) arguments.NetworkAnalysisKind = open.Kind;
  // Cleared before the lookup, so the caller does not see the result of an earlier section when
  // this one has no stored input.
  if (inputFound) *inputFound = false;
  if (open.Solved && open.Kind >= 5 && option != 0 && inputParameters &&
      inputParameters->SelectInputParam(state.GetCaseId(), state.ModeOfAnalysis, open.ContingencyTag, open.NetworkId,
                                       open.ExecuNo, option)) {
    if (inputFound) *inputFound = true;
    input = inputParameters->GetInputParam();
    // Option 1 keeps its parameter set third, where the window reads it.
    if (dynamicRating && option == 6) input += u',' + StoredEventTime(input);
    if (option == 1) input += u',' + QString::number(inputParameters->GetEngineParamIndex());
  }
  arguments.AnalysisParameters = input;
  return arguments;
}

// Describes a section for callers that choose the kind and contingency themselves. Solved is set
// without looking at the status, so the caller has to know that the section is solved. The result
// keeps a pointer to the section, which must stay alive while it is used. An empty networkName is
// replaced by the name the lists give for the section's study.
TSectionToOpen SolvedSectionToOpen(const TNetworkPage& page, TParvoSectionInfo& section, int kind,
                                   const QString& contingencyTag, const QString& networkName) {
  TNetworkPageServer server = page.Server();
  TSectionToOpen open;
  open.Section = &section;
  open.Node = page.NetworkTreeView->currentItem();
  open.Solved = true;
  open.Kind = kind;
  open.ContingencyTag = contingencyTag;
  open.NetworkId = section.GetIdStudy();
  open.ExecuNo = section.GetExecuNo();
  open.ContingencyId = server.Engine.ParvoContingency->LookupContingencyId(open.NetworkId, contingencyTag);
  open.NetworkName = networkName.isEmpty() ? server.Lists.GetNetworkName(open.NetworkId).trimmed() : networkName;
  return open;
}

TNetworkSectionCommands::TNetworkSectionCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator)
    : QObject(&page), page_(page), navigator_(navigator) {
  // Kept as a callable so that the dialog can be answered without being shown; a replacement has
  // to be set after construction, which assigns this default.
  RunEditDialog = [](TEditSectionForm& dialog) { return dialog.exec() == QDialog::Accepted; };
  // The lambda drops the checked flag that clicked sends and passes true itself, which is what
  // brings up the scope dialog.
  connect(page_.NetworkEditButton, &QPushButton::clicked, this, [this] { NetworkEditButtonClick(true); });
  connect(page_.NetworkListBox, &QListWidget::itemDoubleClicked, this, &TNetworkSectionCommands::NetworkListBoxDblClick);
}

// In the Tavoro edition a double click opens solved sections only, the status being compared in
// any letter case; a row without a link or section is ignored. Other editions go straight to the
// edit command, without the scope dialog.
void TNetworkSectionCommands::NetworkListBoxDblClick() {
  if (core::IsTavoroEdition()) {
    const int line = page_.NetworkListBox->currentRow();
    TNetworkPageState& state = page_.State();
    if (line < 0 || line >= state.Sections.LinkCount()) return;
    const TParvoSectionDataLinkToTable* link = state.Sections.GetListLink(line);
    const TParvoSectionInfo* section = state.Sections.Find(link->GetIdStudy(), link->GetExecuNo());
    if (!section || section->GetCurrentStatus().compare(QLatin1String("Solved"), Qt::CaseInsensitive) != 0) return;
  }
  NetworkEditButtonClick(false);
}

// A feeder node stands for the network above it. Any other node off the network level, or no node
// at all, gives an empty string, which SectionToOpen takes as a sign to keep the name from the
// lists.
QString TNetworkSectionCommands::SelectedNodeNetworkName() const {
  QTreeWidgetItem* node = page_.NetworkTreeView->currentItem();
  if (node && NodeLevel(node) == kFeederNodeLevel) node = node->parent();
  if (!node || NodeLevel(node) != kNetworkNodeLevel) return {};
  return core::ExtractTextBeforeParenthesis(node->text(0)).trimmed();
}

// Describes a section with the page's current kind and contingency. The solved argument is just a
// permission: the stored run is used when the caller allows it and the status for that kind says
// solved. With nodeNetworkName the selected tree node's name, if there is one, replaces the name
// found by study id.
TSectionToOpen TNetworkSectionCommands::SectionToOpen(TParvoSectionInfo& section, bool solved,
                                                      bool nodeNetworkName) const {
  TNetworkPageServer server = page_.Server();
  TNetworkPageState& state = page_.State();
  TSectionToOpen open;
  open.Section = &section;
  open.Node = page_.NetworkTreeView->currentItem();
  open.Kind = state.AnalysisReportViewOption;
  open.Solved = solved && IsSolvedForKind(section, open.Kind);
  open.ContingencyTag =
      page_.NetworkContingencyCB->isEnabled() ? page_.NetworkContingencyCB->currentText().trimmed() : kBaseCaseTag;
  open.NetworkId = section.GetIdStudy();
  open.ExecuNo = section.GetExecuNo();
  open.ContingencyId = server.Engine.ParvoContingency->LookupContingencyId(open.NetworkId, open.ContingencyTag);
  open.NetworkName = server.Lists.GetNetworkName(open.NetworkId).trimmed();
  if (nodeNetworkName) {
    const QString nodeName = SelectedNodeNetworkName();
    if (!nodeName.isEmpty()) open.NetworkName = nodeName;
  }
  return open;
}

void TNetworkSectionCommands::HideNavigatorOnEdit() { navigator_.AfterExecutionOpened(); }

// A given section or a double click skips the dialog and means the current section. The dialog's
// scope otherwise picks the current line, the selected or all lines of the window, or the tagged
// sections of the whole list.
void TNetworkSectionCommands::NetworkEditButtonClick(bool fromButton, TParvoSectionInfo* given) {
  int scope = kEditCurrent;
  if (fromButton && !given) {
    TEditSectionForm dialog(&navigator_);
    if (!RunEditDialog(dialog)) return;
    scope = dialog.GetEditScope();
  }
  TNetworkPageState& state = page_.State();
  const int lines = page_.NetworkListBox->count();
  // Goes from list line to link to section, by study id and execution number. A line without a
  // link, or a link whose section is gone, gives null, and the callers skip it.
  auto sectionOfLine = [&](int line) -> TParvoSectionInfo* {
    if (line < 0 || line >= state.Sections.LinkCount()) return nullptr;
    const TParvoSectionDataLinkToTable* link = state.Sections.GetListLink(line);
    return state.Sections.Find(link->GetIdStudy(), link->GetExecuNo());
  };

  switch (scope) {
    case kEditCurrent: {
      if (!given && lines == 0) return Inform(kNoSectionInWindow);
      TParvoSectionInfo* section = given;
      if (!section) {
        section = sectionOfLine(page_.NetworkListBox->currentRow());
        if (!section) return;
        HideNavigatorOnEdit();
      }
      // A single section may open with its stored run, while the scopes with several sections pass
      // false and start from the current settings.
      EditSection(SectionToOpen(*section, true, given == nullptr));
      return;
    }
    case kEditAllSelected: {
      // The loop below reads the tags and not the list widget, so the selection on screen has to
      // be stored in them first.
      page_.StoreListSelectionInTags();
      bool first = true;
      for (int i = 0; i < state.SectionTags.Count(); ++i) {
        const TParvoSectionTag* tag = state.SectionTags.GetItem(i);
        if (!tag->GetTagged()) continue;
        TParvoSectionInfo* section = state.Sections.Find(tag->GetIdStudy(), tag->GetExecuNo());
        if (!section) continue;
        // The navigator is told once, before the first window; if first is still true after the
        // loop, no tagged section was found.
        if (first) HideNavigatorOnEdit();
        first = false;
        // Tagged sections may belong to networks other than the selected node's, so their names
        // come from the lists.
        EditSection(SectionToOpen(*section, false, false));
      }
      if (first) Inform(kNoSectionSelected);
      return;
    }
    case kEditSelectedInWindow:
    case kEditAllInWindow: {
      if (lines == 0) return Inform(kNoSectionInWindow);
      if (scope == kEditSelectedInWindow) page_.StoreListSelectionInTags();
      bool first = true;
      for (int line = 0; line < lines; ++line) {
        TParvoSectionInfo* section = sectionOfLine(line);
        if (!section) continue;
        if (scope == kEditSelectedInWindow) {
          const TParvoSectionTag* tag = state.SectionTags.Find(section->GetIdStudy(), section->GetExecuNo());
          if (!tag || !tag->GetTagged()) continue;
        }
        if (first) HideNavigatorOnEdit();
        first = false;
        EditSection(SectionToOpen(*section, false, true));
      }
      // The message is about selection, so opening all lines and finding no section ends silently.
      if (first && scope == kEditSelectedInWindow) Inform(kNoSectionSelected);
      return;
    }
    default: return;
  }
}

// Returns false when the section is refused. The edit command ignores the result, so one refused
// section does not stop the others in its loop.
bool TNetworkSectionCommands::EditSection(const TSectionToOpen& open) {
  if ((open.Kind == 2 || open.Kind > 4) &&
      open.Section->GetSteadyStateStatus() == QLatin1String("Missing Amps")) {
    platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok,
                                  platform::ui::StringTable::Format(1374, open.NetworkName));
    return false;
  }
  // A transient section on load curves needs a curve for every network.
  if (open.Kind >= 5 && page_.State().ModeOfAnalysis == 1 && page_.CheckLoadCurvesAssigned()) return false;
  execwindow::TExecutionForm* window = OpenSectionWindow(open);
  navigator::StudyCommandNeighboursService()->ShowExecutionWindow(*window, true);
  return true;
}

// Creates, titles and registers the window but leaves showing it to EditSection. As a side effect
// it records in the page state's EventInputFound whether a stored input was used.
execwindow::TExecutionForm* TNetworkSectionCommands::OpenSectionWindow(const TSectionToOpen& open) {
  navigator::StudyCommandNeighbours& commands = *navigator::StudyCommandNeighboursService();
  const execwindow::TExecutionFormArguments arguments =
      SectionWindowArguments(open, page_.State(), &page_.Server().Engine, &page_.State().EventInputFound);
  execwindow::TExecutionForm* window = commands.CreateExecutionWindow(arguments, false);

  commands.StudyLabel()->setText(open.NetworkName);
  QComboBox* studies = commands.StudyComboBox();
  // Taken out when it is the sole entry, so that this text does not stay in the box beside real
  // network names.
  if (studies->count() == 1 && studies->itemText(0) == platform::ui::StringTable::Text(1184)) studies->removeItem(0);
  if (studies->findText(open.NetworkName) < 0) studies->addItem(open.NetworkName);
  // Searched for again, because the removal or addition above may have changed the positions.
  studies->setCurrentIndex(studies->findText(open.NetworkName));

  window->setWindowTitle(
      SectionWindowCaption(open.Section->GetTitle(), open.ContingencyTag, core::IsDynamicRatingEdition()));
  commands.RegisterExecutionWindow(*window);
  return window;
}

}  // namespace velcor::network
