#pragma once
// What the navigator's network page keeps in memory, without a widget: the
// tree's node records and network records, the loaded sections with their
// tags and contingency status records, the filters, the analysis kind on
// view and the network's default row. The loads and the status reads work
// on the server tables handed in; the page's controls show the result.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "velcor/core/data/study_defaults.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/network_nodes.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/transient_options.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
}  // namespace velcor::tables

namespace velcor::network {

class TNetworkLists;

// A network node's record: the network id and, for every contingency but
// the base case in id order, its id (text), tag and checked flag ("1"/"0").
struct TParvoNetworkRec {
  QString NetworkId;
  QStringList ContingencyIds;
  QStringList ContingencyTags;
  QStringList Checked;
};

// One feeder row of a network that is not import-locked, in tree order.
struct TNetworkTreeRow {
  QString FeederId;
  QString NetworkId;
  QString BoroughName;
  QString NetworkName;
};

// Selects the status rows of a kind (the server's status tables): kind,
// case id, load type, network id, contingency tag, execution (-1: all).
using StatusRowLocator = std::function<bool(int kind, int caseId, int loadTypeId, const QString& networkId,
                                            const QString& contingId, int execuNo)>;

// Where the page reads and what it needs to name its files.
struct TNetworkPageServer {
  tables::TDBBaseEngine& Engine;
  const TNetworkLists& Lists;
  StatusRowLocator LocateStatusRows;
  QString CurrentUserId;
  TReportFolders Folders;
};

// Synchronisation with a master database (the Utilities page's
// "Synchronization" box): the tree holds the networks of the user's
// studies, the list the user's modified sections.
struct TSynchronizationMode {
  bool On = false;
  // Set when the box is checked, cleared by the next tree build: that
  // build selects no remembered node.
  int Tag = 0;
  bool MasterDatabaseConnected = false;
  // The logon databases of the main and the master sessions, once connected.
  QString MainDatabase;
  QString MasterDatabase;
};

// The progress panel of the page; every member may be left empty.
struct TNetworkPageProgress {
  std::function<void(const QString& text, int maximum)> Start;
  std::function<void()> Step;
};

// The section filters of the list (NetworkSectionFilter).
enum SectionFilter {
  kShowAllFilter = 1,
  kSelectedFilter,
  kModifiedFilter,
  kOptimisedFilter,
  kSecondaryCableFilter,
  kLastChangesFilter,
  kQaFailedFilter,
  kNotOptimisedFilter,
  kHeatSourceFilter,
  kNoAmpsFilter,
};
inline constexpr int kSectionFilterCount = kNoAmpsFilter;
// Arrays by filter number, slot 0 unused.
inline constexpr int kSectionFilterSlots = kNoAmpsFilter + 1;

// "WARNING! MAINTENANCE IN PROGRESS ..." of a load refused.
extern const QString kLoadMaintenanceWarning;
inline const QString kRootCaption = QStringLiteral("Parvo");
inline constexpr int kNetworkDefaultsCount = 43;

class TNetworkPageState {
 public:
  TNetworkPageState();
  TNetworkPageState(const TNetworkPageState&) = delete;
  TNetworkPageState& operator=(const TNetworkPageState&) = delete;

  // --- The tree.
  // The node record of a caption's name, made with `kind` on first sight.
  TParvoNetworkNodeInfo* NodeInfo(const QString& name, int kind);
  // The rows of the tree query; a locked network's rows are skipped and its
  // id remembered in LockedNetworkList (when `rememberLocked`).
  std::vector<TNetworkTreeRow> ReadTreeRows(tables::TDBBaseEngine& engine, bool rememberLocked);
  // The studies (networks) holding rows changed by the user, trimmed.
  static QStringList StudiesOfUser(tables::TDBBaseEngine& engine, const QString& userId);
  // The network's record with its contingencies and their checked flags
  // from the registry section named after the network.
  TParvoNetworkRec ReadNetworkRecord(tables::TDBBaseEngine& engine, const QString& networkId,
                                     const QString& networkName) const;
  // The flags of `count` contingencies from a registry section's lines
  // ("name=value"): "1" each without a line, else padded with "0" or cut.
  static QStringList ContingencyFlags(const QStringList& registryLines, int count);
  // The network record of a network node, nullptr when none was read.
  const TParvoNetworkRec* NetworkRecord(const QString& networkName) const;
  void ForgetNetworkRecords() { NetworkRecords.clear(); }
  std::map<QString, TParvoNetworkRec> NetworkRecords;  // by network name

  // --- Loading networks.
  // True, after the warning, while the server is under maintenance.
  static bool RefuseLoadDuringMaintenance(tables::TDBBaseEngine& engine);
  // Frees every section, status record and tag; every node not loaded.
  void ClearSectionsInMemory();
  // Reads the sections of a node (level 0 root, 1 borough, 2 network; the
  // network's id for level 2) and makes their objects; for a network node,
  // its contingency status records. In synchronisation mode with a master
  // connected the root loads the user's sections only (a synchronisation
  // load). False when nothing may go on.
  bool LoadNodeSections(TNetworkPageServer& server, int level, const QString& nodeName, const QString& networkId,
                        const TNetworkPageProgress& progress = {});
  // One study row: its section made or found again and attached to the
  // node (made with `nodeKind` when new), with a tag.
  struct TSectionRow {
    QString IdStudy;
    int ExecuNo = 0;
    QString Title;
    QString UserId;
    QString AlteredOn;  // empty for NULL
    int PrimaryOnly = 0;
    QString ExtHeat;
  };
  void AddSectionToNode(TNetworkPageServer& server, const TSectionRow& row, const QString& nodeName, int nodeKind);
  void CreateSectionStatusRecords(TNetworkPageServer& server, const QString& networkName,
                                  const TNetworkPageProgress& progress = {});
  // The network of the last section a load attached.
  QString LastLoadedNetworkId;
  // The network node records that show the loaded image.
  std::vector<TParvoNetworkNodeInfo*> LoadedNetworkNodes() const;

  // --- Status.
  // a: current kind, b: steady-state kind, c: contingency or empty, n:
  // network id or empty, d: transient kind. The server is read only with
  // `readServer`; the derived values are always recomputed.
  void LoadSectionStatus(TNetworkPageServer& server, int a, int b, const QString& c, const QString& n,
                         bool readServer, int d, const TNetworkPageProgress& progress = {});
  void RefreshSectionStatus(TNetworkPageServer& server, bool readServer, const TNetworkPageProgress& progress = {});
  // The contingency a network's status is read for: its chosen one.
  QString ChosenContingency(const TNetworkLists& lists, const QString& networkId) const;

  // The grid's first heading for a kind and mode; the five headings.
  static QString StatusGridHeading(int kind, int modeOfAnalysis);
  QStringList StatusGridHeadings() const;
  // Synchronisation mode or the "last changes" filter: the list shows the
  // change form under the synchronisation grid.
  bool ShowsChangeForm() const;
  // The status-bar text of a section filter (1 to 10).
  static QString FilterStatusText(int filter);

  // The kind the analysis dialog chose: the mode and kind taken, the view
  // option of its family kept; the "No Amps" filter left for any kind but
  // 2 (true: the filter went back to "Show All").
  bool ApplyAnalysisKind(int modeOfAnalysis, int kind);

  // The contingency box for the selected node's level (0 to 3): its items
  // and whether it is enabled; `record` is the network's (nullptr at the
  // root and the boroughs).
  struct ContingencyChoice {
    QStringList Items;
    bool Enabled = false;
    bool Select = false;  // an item selected (the first unless remembered)
  };
  ContingencyChoice ContingencyChoices(int level, const TParvoNetworkRec* record) const;

  // "&Save Section Report as": the file name chosen with ".tab" added
  // unless it holds it, and the report file of the section for the kind.
  static QString ReportSaveName(const QString& chosen);
  static QString ReportSourceOfKind(const TParvoSectionInfo& section, int kind);
  // Copies the section's report to the chosen file; false when the source
  // is missing or the copy fails.
  static bool SaveSectionReport(const TParvoSectionInfo& section, int kind, const QString& chosen);

  // A section saved from its window: modified, its change remembered.
  void MarkSectionSaved(const QString& idStudy, int execuNo, const QString& alteredOn, const QString& userId,
                        const QString& heatSourceFlag);

  // --- The state.
  TParvoNetworkNodeInfoList NetworkNodes;
  TParvoSectionInfoList Sections{true};
  TParvoSectionTagList SectionTags;
  TParvoStatusSectionInfoList SectionStatuses{true};
  QStringList LockedNetworkList;
  TSynchronizationMode Synchronization;
  // The lines of the last log shown and the networks of the last network
  // solve: the page's error-log button shows them again.
  QStringList MessageList;
  QStringList SolvedNetworkList;
  int NetworkSectionFilter = 1;
  int AnalysisStatusFilter = 1;
  int ReportStatusFilter = 1;
  int AnalysisReportViewOption = 1;
  int SteadyStateViewOption = 1;
  int TransientViewOption = 5;
  int ModeOfAnalysis = 1;
  int TavoroSimulationMethod = 0;
  int ParentEventId = 0;
  int EventListIndex = -1;
  // The last section group chosen for a solve, a report preparation or a
  // report request (0 selected in the window, 1 selected, 2 in the window,
  // 3 loaded), and the ranking dialog's last maximum ("1000" at first).
  int SectionGroupOption = 0;
  int RankingLimitIndex = 1;
  // The transient settings of the solves, loaded and saved by the navigator.
  TTransientDataForLumera TransientData;

  // --- The loaded dynamic-rating event.
  int GetTavoroSimulationMethod() const { return TavoroSimulationMethod; }
  int GetParentEventId() const { return ParentEventId; }
  // The event's settings: made by the navigator in the dynamic-rating
  // editions only.
  std::unique_ptr<TTavoroPrototypeData> PrototypeData;
  // Whether the last section opened found its event's stored input.
  bool EventInputFound = false;
  // The loaded event's ambient and soil, which replace the stored defaults'.
  std::optional<core::TEventConditions> EventConditions() const;
  // LoadStudyDefaults for the case and installation type 1 into the
  // network's default row.
  void LoadNetworkDefaults(tables::TDBBaseEngine& engine);

  // The network's default row (items 0 to 42) and the case every status
  // and report row is read for.
  QVariantList& NetworkDefaults() { return networkDefaults_; }
  int& CaseId() { return caseId_; }
  int GetCaseId() const { return caseId_; }

 private:
  bool HasStatusRecord(const QString& idStudy, int execuNo) const;
  void StoreStatusRows(tables::TDBBaseTable& rows, int kind);

  QVariantList networkDefaults_;
  int caseId_ = 0;
};

}  // namespace velcor::network
