#include "headless_section_decks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/oracle_error_codes.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/edition_override.h"
#include "velcor/core/editions.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/record_neighbours.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/simulation.h"
#include "velcor/execwindow/engine_deck_sources.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/dialogs/design_installation_rules.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_design_run_values.h"
#include "velcor/network/load_curve_assignment_table.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_preparation.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/settings_table.h"

namespace netsolver {

// The solver's side of the window's neighbours (named: the engine's holder has them as fields).
namespace solver_side {

using namespace velcor;
using execwindow::TExecutionForm;

// What a run is refused with when the window's data check or the deck
// writer stops it without a code of its own.
constexpr int kDeckRefused = -2;
// The modes of the deck's network-study item.
constexpr int kNoNetworkStudy = 0;
constexpr int kTemperatureStudy = 1;
constexpr int kAmpacityStudy = 2;
// The stored mode of a section is kept for its design run (the view turns it into one).
constexpr int kKeepStoredMode = 0;
// The analysis kinds a section opens with for the two transient options.
constexpr int kOption1Kind = 5;
constexpr int kOption6Kind = 15;
// An event's kinds: its dynamic-rating transient, its extended time (the hours before it).
constexpr int kEventKind = 15;
constexpr int kExtendedTimeKind = 16;
constexpr int kDefaultSimulationMethod = 999;
// The page's mode of analysis with an event's view: 1 the final run, 0 the extended time.
constexpr int kFinalRunMode = 1;
constexpr int kExtendedTimeMode = 0;
// The option-1 parameters end with the engine parameter set: the run's own.
const QString kOwnParameterSet = QStringLiteral(",0");

[[noreturn]] void NoDialogs(const char* what) {
  throw std::logic_error(std::string("The network solver shows no dialogs: ") + what);
}

// Boxes nobody sees: answered as such, their texts kept for the run's error.
class UnseenMessages : public platform::ui::MessageService {
 public:
  int Show(const platform::ui::MessageBoxRequest& request) override {
    texts << request.text;
    return platform::ui::AnswerUnseenMessage(request);
  }
  QStringList texts;
};

// The network page as the run chooses: the design run's view for a design
// run, the steady-state mode of analysis, the command's case.
class RunChoices : public execwindow::NetworkSectionNeighbours {
 public:
  explicit RunChoices(std::function<tables::TDBBaseEngine&()> engine) : engine_(std::move(engine)) {}
  QVariantList NetworkDefaults() override {
    tables::TDBBaseEngine& engine = engine_();
    QVariantList defaults;
    core::LoadStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, caseId, 1, defaults);
    return defaults;
  }
  bool FindNetworkFactors(const QString& networkId, double& loadFactor) override {
    double lossFactor = 0.0;
    return engine_().NetworkFactors->FindNetworkFactors(networkId, loadFactor, lossFactor);
  }
  // Only a section's reworked cable rows are ever written, by the solver's own statements.
  void SectionSaved(const SavedSection&) override {}
  int AnalysisViewOption() override { return viewOption; }
  void SetAnalysisViewOption(int option) override { viewOption = option; }
  int AnalysisMode() override { return analysisMode; }
  int CaseId() override { return caseId; }
  bool EventInputFound() override { return eventInputFound; }
  // The load curve the case assigns to the network, under the case the network page keeps
  // the assignments under (one set for every event in the dynamic-rating editions).
  QString GetNetworkLoadKey(const QString& networkId) override {
    platform::sql::ParameterList bound;
    bound.Add(QStringLiteral("CASEID"), platform::sql::ParameterType::Integer, 0, network::LoadAssignmentCase(caseId));
    bound.Add(QStringLiteral("NETWORKID"), platform::sql::ParameterType::Text, 0, networkId.trimmed());
    const platform::sql::RowSet rows = oracle::OracleDataModule->MainSession.Execute(
        QStringLiteral("SELECT KEYLOAD FROM ASSIGN_LOADCURVES WHERE CASEID = :CASEID AND NETWORKID = :NETWORKID "
                       "ORDER BY KEYLOAD"),
        bound);
    return rows.RecordCount() > 0 ? rows.AsString(0).trimmed() : QString();
  }
  int GetTavoroSimulationMethod() override { return method; }

  int viewOption = 0;
  int caseId = 0;
  // An event run's: its simulation method (999 outside them, the page's default) and whether
  // its input rows are found (see `WriteEvent`).
  int method = kDefaultSimulationMethod;
  bool eventInputFound = false;
  // 0 step curves, 1 the assigned load curves (a transient run's load type).
  int analysisMode = 0;

 private:
  std::function<tables::TDBBaseEngine&()> engine_;
};

class WindowNeighbours : public execwindow::ExecutionWindowNeighbours {
 public:
  WindowNeighbours(std::function<tables::TDBBaseEngine&()> engine, tables::TRecordLocation& location, QString userId,
                   QString dataFolder)
      : engine_(std::move(engine)), location_(location), userId_(std::move(userId)), dataFolder_(std::move(dataFolder)) {}
  execution::ExecutionTables& StudyTables() override {
    execution::LoaderWindowChoices choices;
    choices.cableLoadFactorDefaults = [](bool primary, const QString& networkId) {
      return execwindow::CableLoadFactorDefaults(*execwindow::NetworkSectionNeighboursService(), primary, networkId);
    };
    tables_ = std::make_unique<execution::EngineExecutionTables>(engine_(), location_, choices);
    return *tables_;
  }
  int StudyRecordNumber() override { return 0; }
  // Unshared: the solver only reads a section, it takes no lock on it.
  bool SharedDatabaseMode() override { return false; }
  QString DataFolder() override { return dataFolder_; }
  QString CurrentUserId() override { return userId_; }
  int AccessRightOfDatabase(const QString&) override { return -1; }
  bool IsPexalSystemSelected() override { return false; }
  int SolutionSteadyStateChoice() override { return 0; }
  bool SolutionTransientChoice() override { return false; }
  tables::TDBBaseEngine& StudyEngine() override { return engine_(); }
  tables::TRecordLocation& StudyLocation() override { return location_; }
  bool AskSaveOption(int&) override { NoDialogs("a section is never saved"); }
  bool AskNewExecution(NewExecutionAnswers&) override { NoDialogs("a section is never saved"); }
  int NextFreeExecutionNumber(const QString&) override { NoDialogs("a section is never saved"); }
  void RenameOpenStudy(const QString&, const QString&) override { NoDialogs("a section is never saved"); }
  bool ReopenStudyTablesChangedByOthers() override { return false; }
  void ReopenStudyTables() override {}
  void ReopenCableLibrary() override {}

 private:
  std::function<tables::TDBBaseEngine&()> engine_;
  tables::TRecordLocation& location_;
  QString userId_;
  QString dataFolder_;
  std::unique_ptr<execution::EngineExecutionTables> tables_;
};

class RecordNeighbours : public core::RecordNeighbours {
 public:
  RecordNeighbours(std::function<tables::TDBBaseEngine&()> engine, tables::TRecordLocation& location, QString userId)
      : engine_(std::move(engine)), location_(location), userId_(std::move(userId)) {}
  bool LocateCable(const QString& paddedId) override { return location_.LocateCable(paddedId); }
  bool LocateDuctbank(const QString& paddedId) override { return location_.LocateDuctbank(paddedId); }
  void SetHideDeleted(bool) override {}
  tables::TDBBaseTableCables* CableLibrary() override { return engine_().Cables; }
  QString CurrentUserId() override { return userId_; }
  bool SharedDatabaseMode() override { return false; }

 private:
  std::function<tables::TDBBaseEngine&()> engine_;
  tables::TRecordLocation& location_;
  QString userId_;
};

// The solve's neighbours and the deck's program state, over the engine.
class SolveSide : public execwindow::SolveNeighbours,
                  public execution::DeckProgramState,
                  public execution::ActiveExecutionWindowSource {
 public:
  SolveSide(std::function<tables::TDBBaseEngine*()> engine, tables::TRecordLocation& location, QString userId,
            QString dataFolder)
      : engine_(std::move(engine)),
        location_(location),
        library_(engine_, location),
        userId_(std::move(userId)),
        dataFolder_(std::move(dataFolder)) {}

  execwindow::LoadLibrary& Library() override { return library_; }
  execution::TCalculationForm& CalculationForm() override { NoDialogs("the engine runs without its window"); }
  bool IsServerDatabase() override { return true; }
  int RankingReportMode() override { return 0; }
  void ExtractHistoricalLoadPeriod(TExecutionForm&, int) override { NoDialogs("no historical-load period"); }

  // The network's name stands where the main window's study label would.
  QString StudyLabelText() const override { return window ? window->toolTip() : QString(); }
  int SettingsFrequency() const override {
    const auto settings = tables::ReadEngineSettings(engine_());
    return settings ? settings->frequency : 0;
  }
  int SettingsCableResistanceMethod() const override {
    const auto settings = tables::ReadEngineSettings(engine_());
    return settings ? settings->resistanceMethod : 0;
  }
  double SettingsShortCircuitDuration() const override {
    const auto settings = tables::ReadEngineSettings(engine_());
    return settings ? settings->shortCircuitDuration : 0.0;
  }
  QString CurrentUserId() const override { return userId_; }
  QString DataFolder() const override { return dataFolder_; }
  // Items 18 and 19 of the deck: the page's mode of analysis and its event.
  int NavigatorAnalysisMode() const override { return analysisMode; }
  int NavigatorDynamicRatingEvent() const override { return eventId; }
  QString ExecutionFeederNetworks(const QString& idStudy, int execuNo) const override {
    return execwindow::EngineFeederNetworks(engine_(), idStudy, execuNo);
  }
  bool FindParameterSet(int index, double& tolerance, int& iterations, int& temperatureSteps) const override {
    return execwindow::EngineParameterSet(engine_(), index, tolerance, iterations, temperatureSteps);
  }
  std::optional<int> HeatSourceHeorte(const QString& key) const override {
    return execwindow::EngineHeatSourceHeorte(engine_(), location_, key);
  }

  execution::DeckExecutionWindow* ActiveExecutionWindow() override { return window; }
  TExecutionForm* window = nullptr;
  int analysisMode = 0;
  int eventId = 0;

 private:
  std::function<tables::TDBBaseEngine*()> engine_;
  tables::TRecordLocation& location_;
  execwindow::EngineLoadLibrary library_;
  QString userId_;
  QString dataFolder_;
};

// Whatever becomes of an event's run, the next run opens as before.
struct ResetEventChoices {
  RunChoices& choices;
  SolveSide& solve;
  ~ResetEventChoices() {
    choices.method = kDefaultSimulationMethod;
    choices.eventInputFound = false;
    solve.analysisMode = 0;
    solve.eventId = 0;
  }
};

// The data checks of the specific data dialog without the dialog; every
// other dialog is refused.
class Dialogs : public execwindow::ExecutionWindowDialogs {
 public:
  bool ShowGeneralData(TExecutionForm&, const execwindow::GeneralDataRequest&) override { NoDialogs("general data"); }
  bool WasDifferentDuctSizesCleared() override { return false; }
  bool ShowHeatSource(TExecutionForm&) override { NoDialogs("heat source"); }
  void ShowSolutionOptions() override { NoDialogs("solution options"); }
  int SolutionSteadyStateChoice() override { return 0; }
  bool SolutionTransientChoice() override { return false; }
  void ClearSolutionTransientChoice() override {}
  bool AskExecutionTitles(QWidget*, execwindow::ExecutionTitleUse, execwindow::ExecutionTitleFields&) override {
    NoDialogs("execution titles");
  }
  bool ShowSetUpInstallation(TExecutionForm&, SetUpMode, int, int, bool&) override { NoDialogs("installation set-up"); }
  void GetInAirRowsAndColumns(TExecutionForm&, int&, int&) override { NoDialogs("cables in air"); }
  void SelectInAirArrangement(TExecutionForm&, int) override { NoDialogs("cables in air"); }
  void ShowSpecificData(TExecutionForm&) override { NoDialogs("specific data"); }
  void ShowIncompleteSpecificData(TExecutionForm&) override { NoDialogs("specific data"); }
  int FindIncompleteSpecificData(TExecutionForm& form) override {
    return dialogs::FindIncompleteDesign(form, form.SpecificData, form.SpacingData);
  }
  void LoadCableSpecificData(TExecutionForm& form, QVariantList& specificData, int index,
                             const QString& layoutLetter) override {
    dialogs::LoadCableSpecificData(form, specificData, index, layoutLetter);
  }
  bool EditCableDuctDimensions(TExecutionForm&, const QVariantList&, double&, double&) override {
    NoDialogs("duct dimensions");
  }
  bool ChangeDuctFillPercentage(TExecutionForm&) override { NoDialogs("duct fill"); }
  bool AskSaveChoice(bool, int&) override { NoDialogs("a section is never saved"); }
  bool ShowSensitivityData(TExecutionForm&) override { NoDialogs("sensitivity data"); }
  bool ShowSimulationParameters(TExecutionForm&, bool) override { NoDialogs("simulation parameters"); }
};

// No companion window is ever shown beside a section the solver opens.
class Companions : public execwindow::ExecutionWindowCompanions {
 public:
  bool IsDuctbankDesignerVisible() override { return false; }
  bool IsDuctbankSelectorVisible() override { return false; }
  bool IsBackfillSelectorVisible() override { return false; }
  execwindow::PlacementBox DuctbankDesignerBox() override { return {}; }
  execwindow::PlacementBox DuctbankSelectorBox() override { return {}; }
  bool IsCompanionShown(TExecutionForm&, execwindow::CompanionWindow) override { return false; }
  void ShowCompanion(TExecutionForm&, execwindow::CompanionWindow) override {}
  void HideCompanion(TExecutionForm&, execwindow::CompanionWindow) override {}
  void SetToolbarShown(bool) override {}
  void RefreshToolbar() override {}
  void ShowDuctbankSelector(TExecutionForm&, const QString&) override { NoDialogs("duct-bank selector"); }
  void ChooseLibraryDuctbank(TExecutionForm&, bool) override { NoDialogs("duct-bank selector"); }
  bool SetUpNewInstallation(TExecutionForm&, bool) override { NoDialogs("installation set-up"); }
  void RefreshInstallationData(TExecutionForm&, execwindow::InstallationDataRefresh) override {}
  void RefreshLayerList(TExecutionForm&) override {}
  bool ShowMultipleDuctbankSetup(TExecutionForm&) override { NoDialogs("multiple duct banks"); }
  void EditSelectedLayer(TExecutionForm&) override { NoDialogs("layers"); }
  bool CanDeleteLayers(TExecutionForm&) override { return false; }
  void SetCableLineSelected(TExecutionForm&, int, bool) override {}
  void SetLayerLineSelected(TExecutionForm&, int, bool) override {}
  std::optional<QList<bool>> CableLineSelection(TExecutionForm&) override { return std::nullopt; }
  void SetInstallationDataPermuting(TExecutionForm&, bool) override {}
  void RunInstallationDataCommand(TExecutionForm&, execwindow::InstallationDataCommand) override {
    NoDialogs("installation data");
  }
};

// What the run is refused with: the boxes' texts, else why in a few words.
QString Refusal(const QStringList& texts, const QString& fallback) {
  const QString text = texts.join(QLatin1Char(' ')).simplified();
  return text.isEmpty() ? fallback : text;
}

// A cable whose id the library's key cannot hold is no library cable: the
// data check would only say that its design is missing.
QString CableIdsBeyondTheLibraryKey(const QVariantList& cables) {
  QStringList texts;
  int number = 0;
  for (const int o : execution::CableOffsets(cables)) {
    ++number;
    const QString id = cables.value(o + cable::IdCab).toString().trimmed();
    if (id.size() > core::KeyWidth)
      texts << QStringLiteral("The cable id \"%1\" of cable %2 is longer than the %3 characters of a cable library id.")
                   .arg(id)
                   .arg(number)
                   .arg(core::KeyWidth);
  }
  return texts.join(QLatin1Char(' '));
}

// What the section lacks for a deck, each named with where it is completed:
// the window would stop there at a dialog (specific data) or at a box that
// says only "Error" (a design the library lacks), and the solver has neither.
QString MissingSectionData(TExecutionForm& form, tables::TDBBaseEngine& engine, tables::TRecordLocation& location) {
  QStringList texts;
  for (const QString& row : form.UnloadedSectionRows) texts << QStringLiteral("The section's %1.").arg(row);
  const QString longIds = CableIdsBeyondTheLibraryKey(execution::CableTableOf(form.GeneralData));
  if (!longIds.isEmpty()) texts << longIds;
  QStringList ids;
  form.GetCableIds(ids);
  execution::EngineExecutionTables tables(engine, location);
  for (const QString& id : ids) {
    const QString name = id.trimmed();
    if (name.size() > core::KeyWidth) continue;  // named above
    if (!tables.LocateCable(core::LeftJustify(name, core::KeyWidth)))
      texts << QStringLiteral("Cable %1 is not in the server's cable library: add it in the Cable Library.").arg(name);
    else if (!tables.LocateStudyCable(form.StudyId, form.ExecutionNumber, id))
      texts << QStringLiteral("Cable %1 has no specific installation data in this section: complete them in the "
                              "section's installation data (Edit > Specific Installation data...).")
                   .arg(name);
  }
  return texts.join(QLatin1Char(' '));
}

}  // namespace solver_side

using namespace solver_side;

namespace {

WrittenDeck RefusedDeck(const QString& why) {
  WrittenDeck deck;
  deck.errorCode = kDeckRefused;
  deck.errorText = why;
  return deck;
}

// What a section's window read ends with it, so no idle session holds a
// transaction between jobs (what it wrote was committed by its writer).
// Meanwhile a row read again is taken as it was read first: the window and
// its two decks read the same settings, cables and section rows many times.
struct EndReading {
  ~EndReading() {
    try {
      oracle::OracleDataModule->MainSession.Rollback();
    } catch (const std::exception&) {
    }
  }
  platform::sql::HeldReads held{oracle::OracleDataModule->MainSession};
};

// The window turns a read that failed into a box or missing data: a read
// that waited out another login's lock fails the run as the job's own
// statements do (ORA-00054), so the run is let go and taken up again later,
// never stored as the section's error.
platform::sql::SqlError ReadWaitedForALock() {
  return platform::sql::SqlError(
      QStringLiteral("ORA-00054: the section reader waited out a lock another login holds on a table it reads"),
      platform::sql::kOracleResourceBusy);
}

template <typename Work>
auto FailedOnALockWait(Work&& work) -> decltype(work()) {
  const platform::sql::OracleSession& reader = oracle::OracleDataModule->MainSession;
  const int before = reader.LockWaitFailures();
  const auto waited = [&] { return reader.LockWaitFailures() != before; };
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      if (waited()) throw ReadWaitedForALock();
    } else {
      auto result = work();
      if (waited()) throw ReadWaitedForALock();
      return result;
    }
  } catch (const platform::sql::SqlError&) {
    throw;
  } catch (...) {
    if (waited()) throw ReadWaitedForALock();
    throw;
  }
}

// The network page captions a section's window with its title (and, outside
// the dynamic-rating edition, its contingency), and the deck takes the
// execution title from the caption: the solver's decks carry it as the
// window's do.
void CaptionAsTheNetworkPage(TExecutionForm& form, network::TDBBaseTableParvoContingency& contingencies,
                             int contingencyId) {
  QString tag;
  contingencies.LookupContingencyTag(contingencyId, tag);
  form.setWindowTitle(network::SectionWindowCaption(form.StoredSectionTitle, tag, core::IsDynamicRatingEdition()));
}

// After a server restart the reader's session is logged on again, as the job's
// was; a server still gone ends the run as the job's loss, not the section's.
void ThrowWhenTheServerIsLost() {
  if (oracle::OracleDataModule->MainSession.CheckConnection(true) == platform::sql::ConnectionCheck::Lost)
    throw platform::sql::SqlError(QStringLiteral("The section reader lost the server."), platform::sql::kOracleNotLoggedOn);
}

// The network names a deck is titled with, read again for each section: a
// network imported since the solver started has its name too.
void ReadNetworkNames(const tables::TDBBaseEngine& engine) { oracle::OracleDataModule->LoadNetworkLists(engine); }

// The size a section's window is drawn at.
constexpr int kDrawingWidth = 800;
constexpr int kDrawingHeight = 600;

// The places of a duct bank's ducts, and so of its cables, are laid out by
// the window's drawing: the window is drawn once, on the offscreen platform,
// as the export of sections draws each one it opens. Shown, its layout gives
// the drawing area its size; its widgets are not painted: the expose that
// would paint them is taken only once the window is hidden again (painting
// every control of the window cost more than the section's engine runs).
void DrawOnce(TExecutionForm& form) {
  form.setGeometry(0, 0, kDrawingWidth, kDrawingHeight);
  form.showNormal();
  form.FormPaint();
  form.hide();
  QCoreApplication::processEvents();
}

}  // namespace

struct HeadlessSectionDecks::Services {
  Services(const std::function<void(platform::sql::OracleSession&)>& logOn, const QString& userId,
           const QString& dataFolder)
      : modules((oracle::CreateOracleDataModules(), true)),
        choices(EngineRef()),
        window(EngineRef(), location, userId, dataFolder),
        records(EngineRef(), location, userId),
        solve([this] { return static_cast<tables::TDBBaseEngine*>(engine.get()); }, location, userId, dataFolder) {
    // The solver's login deletes with its own rights, not through the program logins' function.
    oracle::OracleDataModule->MainSession.SetDeleteFunction({});
    logOn(oracle::OracleDataModule->MainSession);
    engine = std::make_unique<oracle::TOracleEngine>(*oracle::OracleDataModule, *oracle::SynchronizeOracleDataModule,
                                                     *oracle::TavoroOracleDataModule);
    previousMessages = platform::ui::InstallMessageService(&messages);
    core::SetCurrentEngineKind(core::EngineKind::Oracle);
    execwindow::NetworkSectionNeighboursService().Wire(&choices);
    execwindow::ExecutionWindowNeighboursService().Wire(&window);
    execwindow::SolveNeighboursService().Wire(&solve);
    execwindow::ExecutionWindowDialogsService().Wire(&dialogs);
    execwindow::ExecutionWindowCompanionsService().Wire(&companions);
    execution::DeckProgramStateService().Wire(&solve);
    execution::ActiveExecutionWindowService().Wire(&solve);
    core::RecordNeighboursService().Wire(&records);
  }
  ~Services() {
    core::RecordNeighboursService().Wire(nullptr);
    execution::ActiveExecutionWindowService().Wire(nullptr);
    execution::DeckProgramStateService().Wire(nullptr);
    execwindow::ExecutionWindowCompanionsService().Wire(nullptr);
    execwindow::ExecutionWindowDialogsService().Wire(nullptr);
    execwindow::SolveNeighboursService().Wire(nullptr);
    execwindow::ExecutionWindowNeighboursService().Wire(nullptr);
    execwindow::NetworkSectionNeighboursService().Wire(nullptr);
    platform::ui::InstallMessageService(previousMessages);
    engine.reset();
    oracle::FreeOracleDataModules();
  }

  std::function<tables::TDBBaseEngine&()> EngineRef() {
    return [this]() -> tables::TDBBaseEngine& {
      if (!engine) throw std::logic_error("The solver's engine is not open");
      return *engine;
    };
  }

  bool modules;
  std::unique_ptr<oracle::TOracleEngine> engine;
  tables::TRecordLocation location{[this] { return static_cast<tables::TDBBaseEngine*>(engine.get()); }};
  RunChoices choices;
  WindowNeighbours window;
  RecordNeighbours records;
  SolveSide solve;
  Dialogs dialogs;
  Companions companions;
  UnseenMessages messages;
  platform::ui::MessageService* previousMessages = nullptr;
};

HeadlessSectionDecks::HeadlessSectionDecks(const std::function<void(platform::sql::OracleSession&)>& logOn,
                                           QString userId, QString dataFolder)
    : services_(std::make_unique<Services>(logOn, userId, dataFolder)) {}

HeadlessSectionDecks::~HeadlessSectionDecks() = default;

const platform::sql::OracleSession& HeadlessSectionDecks::ReaderSession() const {
  return oracle::OracleDataModule->MainSession;
}

struct HeadlessSectionDecks::DeckChoices {
  bool design = false;
  int percentTemperature = 0;  // a design run's
  int networkStudyMode = 0;
  bool reportDeck = false;  // a steady-state run's: the window's deck too
  // A reverse ampacity's: each cable's temperature in cable order, in place of the percentage.
  QStringList designTemperatures;
};

WrittenDeck HeadlessSectionDecks::Write(const SectionRun& run, const QString& folder) {
  return FailedOnALockWait([&] { return WriteSection(run, folder); });
}

WrittenDeck HeadlessSectionDecks::WriteEvent(const EventSectionRun& run, const QString& folder) {
  return FailedOnALockWait([&] { return WriteEventSection(run, folder); });
}

void HeadlessSectionDecks::WithSection(
    const QString& studyId, int executionNumber, int caseId,
    const std::function<void(velcor::execwindow::TExecutionForm& form, const QStringList& boxes)>& work) {
  FailedOnALockWait([&] { OpenSection(studyId, executionNumber, caseId, work); });
}

WrittenDeck HeadlessSectionDecks::WriteSection(const SectionRun& run, const QString& folder) {
  Services& s = *services_;
  ThrowWhenTheServerIsLost();
  // Only read: its transaction ends with the run, so no idle session holds one between jobs.
  const EndReading endReading;
  ReadNetworkNames(*s.engine);
  s.messages.texts.clear();
  const bool design = run.run == RunKind::Design;
  const int option = TransientOptionOf(run.run);
  // A reverse ampacity opens as the dynamic-rating editions open the design view with the event
  // loaded (the page's mode of analysis still the event view's).
  const bool reverseAmpacity = design && run.eventMethod != 0;
  std::optional<core::DynamicRatingEditionScope> dynamicRating;
  if (reverseAmpacity) dynamicRating.emplace();
  const ResetEventChoices reset{s.choices, s.solve};
  if (reverseAmpacity) {
    s.choices.method = run.eventMethod;
    s.solve.analysisMode = kFinalRunMode;
    s.solve.eventId = run.key.caseId;
  }
  s.choices.viewOption = design ? 1 : 0;
  s.choices.caseId = run.key.caseId;
  s.choices.analysisMode = option != 0 ? run.key.loadTypeId : 0;

  network::TDBBaseTableParvoContingency& contingencies = *s.engine->ParvoContingency;
  execwindow::TExecutionFormArguments arguments;
  arguments.StudyTitle = run.key.studyId;
  arguments.StudyId = run.key.studyId;
  arguments.ExecutionNumber = run.key.executionNumber;
  arguments.NewExecutionNumber = run.key.executionNumber;
  arguments.SectionId = run.sectionId;
  // The base case is the network's own base-case contingency row.
  arguments.ContingencyId = run.contingencyId != 0 && !design
                                ? run.contingencyId
                                : contingencies.LookupContingencyId(run.key.studyId, network::kBaseCaseTag);
  arguments.NetworkAnalysisKind = option == 1 ? kOption1Kind : option == 6 ? kOption6Kind : 0;
  if (option == 1) arguments.AnalysisParameters = run.key.transientParameters + kOwnParameterSet;
  if (option == 6) arguments.AnalysisParameters = run.key.transientParameters;
  if (design) {
    arguments.ModeOverride = kKeepStoredMode;
  } else {
    arguments.ContingencyList = {QStringLiteral("CONTINGENCY")};
    arguments.ModeOverride = kTemperatureMode;
  }
  QStringList eventTemperatures;
  if (reverseAmpacity) {
    // The design run starts from the event's temperatures, one per cable, as the page hands them on.
    constexpr int kOpeningDecimals = 2;
    const network::TParvoSectionInfo section(run.key.studyId, run.key.executionNumber, run.sectionId, run.key.studyId);
    eventTemperatures = network::DynamicRatingDesignRunValues(*s.engine, section, run.key.caseId, run.eventMethod,
                                                              run.parentEventId, kOpeningDecimals);
    if (eventTemperatures.isEmpty())
      return {kDeckRefused,
              QStringLiteral("The reverse ampacity of method %1 has no event temperatures to solve for (%2).")
                  .arg(run.eventMethod)
                  .arg(run.eventMethod == kDefaultSimulationMethod
                           ? QStringLiteral("the extended-time maxima of TR_RPT_MAXTIMETEMP")
                       : run.eventMethod == kStoredThermalFirstEvent
                           ? QStringLiteral("TAVORO_THERMAL_HISTORY at the event hour")
                           : QStringLiteral("TAVORO_TR_24HOURS of parent event %1 at the event hour").arg(run.parentEventId)),
              {},
              {},
              {},
              {}};
    arguments.ContingencyList = eventTemperatures;
  }
  auto form = std::make_unique<TExecutionForm>(nullptr, arguments);
  form->OpenExecution();
  if (const QString missing = MissingSectionData(*form, *s.engine, s.location); !missing.isEmpty())
    return RefusedDeck(missing);
  CaptionAsTheNetworkPage(*form, *s.engine->ParvoContingency, arguments.ContingencyId);
  DrawOnce(*form);
  return WriteOpened(*form, {design, run.key.percentTemperature, design ? kAmpacityStudy : kTemperatureStudy,
                             option == 0, eventTemperatures}, folder);
}

WrittenDeck HeadlessSectionDecks::WriteEventSection(const EventSectionRun& run, const QString& folder) {
  Services& s = *services_;
  ThrowWhenTheServerIsLost();
  const EndReading endReading;
  ReadNetworkNames(*s.engine);
  const core::DynamicRatingEditionScope dynamicRating;
  s.messages.texts.clear();
  // The page with the event loaded: the final run in the event view (15, its mode of analysis
  // 1), where the window scales the base-case currents at the event hour, takes the pre-event
  // ones and, with a reverse ampacity stored, opens at its ampacities; the pre-event run in
  // the extended-time view (16, mode 0).
  const bool final = run.phase == EventRunPhase::PostEvent;
  s.choices.viewOption = final ? kEventKind : kExtendedTimeKind;
  s.choices.caseId = run.eventId;
  s.choices.analysisMode = final ? kFinalRunMode : kExtendedTimeMode;
  s.choices.method = run.method;
  // The final run opens as the page opens a solved section: its load scale is post-event
  // over base-case current, so the deck keeps the base-case currents (the window of an unsolved
  // section puts the pre-event ones under that scale, a cable then carrying post x pre / base).
  s.choices.eventInputFound = final;
  s.solve.analysisMode = s.choices.analysisMode;
  s.solve.eventId = run.eventId;
  // Whatever becomes of the run, the next one opens as before.
  const ResetEventChoices reset{s.choices, s.solve};

  execwindow::TExecutionFormArguments arguments;
  arguments.StudyTitle = run.section.studyId;
  arguments.StudyId = run.section.studyId;
  arguments.ExecutionNumber = run.section.executionNumber;
  arguments.NewExecutionNumber = run.section.executionNumber;
  arguments.SectionId = run.section.sectionId;
  arguments.ContingencyId = s.engine->ParvoContingency->LookupContingencyId(run.section.studyId, network::kBaseCaseTag);
  arguments.NetworkAnalysisKind = run.phase == EventRunPhase::PreEvent ? kExtendedTimeKind : kEventKind;
  arguments.AnalysisParameters = run.parameters;
  arguments.ContingencyList = {QStringLiteral("CONTINGENCY")};
  arguments.ModeOverride = kTemperatureMode;
  auto form = std::make_unique<TExecutionForm>(nullptr, arguments);
  form->OpenExecution();
  if (const QString missing = MissingSectionData(*form, *s.engine, s.location); !missing.isEmpty())
    return RefusedDeck(missing);
  CaptionAsTheNetworkPage(*form, *s.engine->ParvoContingency, arguments.ContingencyId);
  DrawOnce(*form);
  return WriteOpened(*form, {false, 0, kNoNetworkStudy, false, {}}, folder);
}

WrittenDeck HeadlessSectionDecks::WriteOpened(TExecutionForm& opened, const DeckChoices& choices, const QString& folder) {
  Services& s = *services_;
  TExecutionForm* const form = &opened;
  const bool design = choices.design;
  WrittenDeck deck;
  int code = 0;
  if (!form->CheckExecutionData(code, false)) {
    deck.errorCode = code != 0 && code != 1 ? code : kDeckRefused;
    deck.errorText = Refusal(s.messages.texts + form->CalculationLogTexts(),
                             QStringLiteral("The section's data are incomplete."));
    return deck;
  }

  // The library's limits of each cable, by the number the deck gives its row (the engines'
  // cable order, as D2PC.TXT writes the rows).
  QVariantList cables = execution::CableTableOf(form->GeneralData);
  execution::EngineExecutionTables library(*s.engine, s.location);
  const QList<int> tableOrder = execution::CableOffsets(cables);
  const QList<int> engineOrder = execution::EngineCableOrder(form->GeneralData, cables);
  for (int number = 1; number <= engineOrder.size(); ++number) {
    const int o = engineOrder.at(number - 1);
    deck.circuits[number] = Read(cables, cable::At(o, cable::Circuit));
    const QString id = cables.value(o + cable::IdCab).toString();
    const execution::ExecutionRow* row = library.LocateCable(core::LeftJustify(id, core::KeyWidth));
    if (!row) continue;
    const CableLibraryLimits limits{row->Real(QStringLiteral("SS_TEMP")), row->Real(QStringLiteral("VOLTAGE"))};
    deck.limits[number] = limits;
    // The design run solves for that percentage of the library's temperature, a reverse
    // ampacity for the event's temperature of the row (one per row, as the window takes them).
    if (design && !choices.designTemperatures.isEmpty())
      cables[o + cable::AmpTemp] = choices.designTemperatures.value(tableOrder.indexOf(o)).toDouble();
    else if (design)
      cables[o + cable::AmpTemp] = limits.designTemperature * choices.percentTemperature / 100.0;
  }
  if (design) form->GeneralData[general::CableTable] = cables;

  s.solve.window = form;
  const auto writeDeck = [&](const QString& deckFolder, int networkStudyMode, WrittenDeck* written) {
    execution::TSimulation simulation;
    simulation.SetParameterSetIndex(form->ParameterSetIndex);
    simulation.SetDeckFolder(deckFolder);
    simulation.SetNetworkStudyMode(networkStudyMode);
    simulation.WriteInputDeck(Read(form->GeneralData, general::Print), form->ContingencyList);
    if (written) {
      written->segmentCircuits = simulation.TransientSegmentCircuits();
      // The row of each D2PC.TXT line, by its number.
      written->engineCables.clear();
      for (const QString& offset : form->PositionOffsets())
        written->engineCables.append(static_cast<int>(engineOrder.indexOf(offset.toInt())) + 1);
    }
    return simulation.GetDeckStatus() != -1;
  };
  bool written = false;
  try {
    written = writeDeck(folder, choices.networkStudyMode, &deck);
    // The window's own deck of a steady-state run, whose report has the losses.
    const QString reportFolder = folder + QLatin1String(kReportDeckFolder);
    if (written && choices.reportDeck && QDir().mkpath(reportFolder)) writeDeck(reportFolder, kNoNetworkStudy, nullptr);
  } catch (...) {
    s.solve.window = nullptr;
    throw;
  }
  s.solve.window = nullptr;
  if (!written) {
    deck.errorCode = kDeckRefused;
    deck.errorText = Refusal(s.messages.texts, QStringLiteral("A cable design of the section is missing."));
  }
  return deck;
}

void HeadlessSectionDecks::OpenSection(
    const QString& studyId, int executionNumber, int caseId,
    const std::function<void(velcor::execwindow::TExecutionForm& form, const QStringList& boxes)>& work) {
  Services& s = *services_;
  const EndReading endReading;
  ReadNetworkNames(*s.engine);
  s.messages.texts.clear();
  s.choices.viewOption = 1;
  s.choices.caseId = caseId;
  s.choices.analysisMode = 0;
  execwindow::TExecutionFormArguments arguments;
  arguments.StudyTitle = studyId;
  arguments.StudyId = studyId;
  arguments.ExecutionNumber = executionNumber;
  arguments.NewExecutionNumber = executionNumber;
  arguments.ContingencyId = s.engine->ParvoContingency->LookupContingencyId(studyId, network::kBaseCaseTag);
  arguments.ModeOverride = kKeepStoredMode;
  auto form = std::make_unique<TExecutionForm>(nullptr, arguments);
  form->OpenExecution();
  CaptionAsTheNetworkPage(*form, *s.engine->ParvoContingency, arguments.ContingencyId);
  DrawOnce(*form);
  s.solve.window = form.get();
  try {
    work(*form, s.messages.texts);
  } catch (...) {
    s.solve.window = nullptr;
    throw;
  }
  s.solve.window = nullptr;
}

}  // namespace netsolver
