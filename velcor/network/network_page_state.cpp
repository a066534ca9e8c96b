/*
 * Holds the working state of the network page: tree node records, loaded sections, their status
 * records per contingency, the view options and the network defaults. A load selects section rows,
 * skips networks under import, attaches the rest to a tree node and, for a network, creates the
 * status records. A status refresh then stores server rows in those records and copies texts, file
 * names and states from them to the sections, so it has nothing to show for a section without a
 * record. Server rows are often read completely before further lookups, because those lookups move
 * shared table objects. Sections are shared by pointer between the main list and the nodes, which
 * is why both are reset together.
 */
#include "velcor/network/network_page_state.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <memory>
#include <string>

#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/file_copy.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/study_defaults_tables.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_page_rules.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/network_table.h"
#include "velcor/network/section_tables.h"

namespace velcor::network {

const QString kLoadMaintenanceWarning = QStringLiteral(
    "WARNING! MAINTENANCE IN PROGRESS ON THE SERVER. Cannot load any network in memory until maintenance ended. "
    "Please wait and try again in few minutes...");

namespace {

// Each network has its own subkey below this one, named after the network, with one value per
// contingency.
const std::string kContingenciesKey = "Software\\Quom\\Lumera\\Contingencies";

// The columns every section load selects, in this order.
const QString kSectionColumns =
    QStringLiteral("s.idstudy,s.execuno,s.executitle,s.userid,s.altered_on,s.primaryonly,s.extheat");
// Positions in kSectionColumns. Rows are read by index, so a column added or moved there must be
// changed here as well.
enum SectionColumn { kIdStudy, kExecuNo, kExecuTitle, kUserId, kAlteredOn, kPrimaryOnly, kExtHeat };

void Start(const TNetworkPageProgress& progress, const QString& text, int maximum) {
  // Both progress callbacks are optional; an empty one is skipped, so loads also run without a
  // display.
  if (progress.Start) progress.Start(text, maximum);
}
void Step(const TNetworkPageProgress& progress) {
  if (progress.Step) progress.Step();
}

// The status table a kind's rows are read from.
TDBBaseTableAnalysisStatus* StatusTableOfKind(tables::TDBBaseEngine& engine, int kind) {
  // Kind 1 has its own table, kinds 2 to 4 share one, and everything else, 5 and above, is read
  // from the transient table. The pointer can be null, which LoadSectionStatus tests before use.
  if (kind == 1) return engine.SSReportStatusDRun;
  if (kind >= 2 && kind <= 4) return engine.SSReportStatusTemp;
  return engine.TrReportStatus;
}

// LOADTYPEID of a kind's rows: 2 for the steady-state runs, else the mode.
int LoadTypeOfKind(int kind, int modeOfAnalysis) { return kind <= 2 ? 2 : modeOfAnalysis; }

// These kinds use the base case whatever contingency is chosen. Kind 2 and the kinds above 4
// follow the choice, which ContingencyChoices must agree with.
bool IsBaseCaseKind(int kind) { return kind == 1 || kind == 3 || kind == 4; }

}  // namespace

TNetworkPageState::TNetworkPageState() {
  // Gives every item an invalid value, so the array has its full length before any defaults are
  // loaded.
  for (int item = 0; item < kNetworkDefaultsCount; ++item) networkDefaults_.append(QVariant());
}

// --- The tree.

TParvoNetworkNodeInfo* TNetworkPageState::NodeInfo(const QString& name, int kind) {
  // The name alone identifies a node. The kind counts only for a new record; an existing one keeps
  // the kind it was created with.
  if (TParvoNetworkNodeInfo* node = NetworkNodes.FindByName(name)) return node;
  return NetworkNodes.Add(std::make_unique<TParvoNetworkNodeInfo>(name, kind));
}

// Lists the feeders with the names of their borough and network, leaving out those of locked
// networks. The first pass copies the rows and the second applies the lock test. With
// `rememberLocked`, networks found locked are added to LockedNetworkList.
std::vector<TNetworkTreeRow> TNetworkPageState::ReadTreeRows(tables::TDBBaseEngine& engine, bool rememberLocked) {
  std::vector<TNetworkTreeRow> rows;
  TDBBaseTableFeederLocation& feeders = *engine.FeederLocation;
  if (!SelectBound(feeders,
                   QStringLiteral("Select f.feederid,f.networkid,f.nbsections,b.name,n.name from FEEDER_LOCATION f, "
                                  "NETWORK_NAME n, BOROUGH_NAME b WHERE f.borough = b.borough and f.networkid = "
                                  "n.networkid ORDER BY b.name, n.name"),
                   {}))
    return rows;
  // Fields are taken by their position in the select: 3 and 4 are the two names, and 2, the
  // section count, is not used.
  for (; !feeders.Eof(); feeders.MoveBy(1)) {
    TNetworkTreeRow row{feeders.GetFieldAsStringByIndex(0).trimmed(), feeders.GetFieldAsStringByIndex(1).trimmed(),
                        feeders.GetFieldAsStringByIndex(3), feeders.GetFieldAsStringByIndex(4)};
    rows.push_back(row);
  }
  // The lock test moves another table object, so it runs after the walk.
  std::vector<TNetworkTreeRow> open;
  QHash<QString, bool> locked;  // one lock query per network, not per feeder
  for (const TNetworkTreeRow& row : rows) {
    if (!locked.contains(row.NetworkId))
      locked.insert(row.NetworkId, engine.ParvoNetworkCase->IsImportLocked(row.NetworkId));
    // A network already in LockedNetworkList stays hidden even if its import has ended since;
    // LoadNodeSections empties that list.
    if (LockedNetworkList.contains(row.NetworkId) || locked.value(row.NetworkId)) {
      if (rememberLocked && !LockedNetworkList.contains(row.NetworkId)) LockedNetworkList << row.NetworkId;
      continue;
    }
    open.push_back(row);
  }
  return open;
}

QStringList TNetworkPageState::StudiesOfUser(tables::TDBBaseEngine& engine, const QString& userId) {
  QStringList ids;
  tables::TDBBaseTableStudy& study = *engine.Study;
  if (!study.SelectStudiesOfUser(userId)) return ids;
  for (; !study.Eof(); study.MoveBy(1)) ids << study.GetIdStudy().trimmed();
  return ids;
}

// Turns "name=value" lines into exactly `count` flags. Without any line everything is checked, so
// a network never configured starts with all contingencies on. Otherwise missing flags count as
// unchecked: the lines "A=1" and "B=0" with a count of 3 give 1, 0, 0.
QStringList TNetworkPageState::ContingencyFlags(const QStringList& registryLines, int count) {
  QStringList flags;
  if (registryLines.isEmpty()) {
    for (int i = 0; i < count; ++i) flags << QStringLiteral("1");
    return flags;
  }
  // A line without "=" is taken whole, since indexOf gives -1 and the text then starts at position
  // 0.
  for (const QString& line : registryLines) flags << line.mid(line.indexOf(u'=') + 1).trimmed();
  while (flags.size() < count) flags << QStringLiteral("0");
  while (flags.size() > count) flags.removeLast();
  return flags;
}

// Collects the contingencies of a network and the flags saved for them on this machine. A network
// without contingencies gives a record holding only its id.
TParvoNetworkRec TNetworkPageState::ReadNetworkRecord(tables::TDBBaseEngine& engine, const QString& networkId,
                                                      const QString& networkName) const {
  TParvoNetworkRec record;
  record.NetworkId = networkId;
  TDBBaseTableParvoContingency& contingencies = *engine.ParvoContingency;
  if (!contingencies.SelectNetworkContingencies(networkId.trimmed())) return record;
  for (; !contingencies.Eof(); contingencies.MoveBy(1)) {
    const QString tag = contingencies.GetContingencyTag();
    // The base case is handled apart: CreateSectionStatusRecords adds its status record and
    // ContingencyChoices always offers it first. Keeping it here would list it twice and shift the
    // flags.
    if (tag.contains(QLatin1String("BASE-CASE"))) continue;
    record.ContingencyIds << QString::number(contingencies.GetContingencyId());
    record.ContingencyTags << tag;
  }
  // The checked flags, in the order the values are stored.
  const platform::os::Registry registry;
  const std::string section = kContingenciesKey + "\\" + networkName.toStdString();
  QStringList lines;
  // Flags and contingencies are paired by position, not by name, so the order in which the values
  // come back matters.
  for (const std::string& name : registry.ValueNames(section))
    lines << QString::fromStdString(name) + u'=' +
                 QString::fromStdString(registry.ReadString(section, name).value_or(std::string()));
  record.Checked = ContingencyFlags(lines, static_cast<int>(record.ContingencyIds.size()));
  return record;
}

// Null means the network's record has not been read. Callers then take the id from the server
// lists and work without contingencies.
const TParvoNetworkRec* TNetworkPageState::NetworkRecord(const QString& networkName) const {
  const auto found = NetworkRecords.find(networkName);
  return found == NetworkRecords.end() ? nullptr : &found->second;
}

// --- Loading networks.

bool TNetworkPageState::RefuseLoadDuringMaintenance(tables::TDBBaseEngine& engine) {
  // An engine without the configuration table never refuses a load.
  if (!engine.LumeraConfig || !engine.LumeraConfig->IsMaintenanceInProgress()) return false;
  platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                kLoadMaintenanceWarning);
  return true;
}

void TNetworkPageState::ClearSectionsInMemory() {
  Sections.Clear();
  SectionStatuses.Clear();
  SectionTags.Clear();
  // The nodes hold pointers to sections of the main list, so they have to be emptied whenever that
  // list is. Detaching frees nothing.
  NetworkNodes.ResetAll();
}

// Loads the sections below a tree node: level 0 is the root, 1 a borough and any other level a
// network. An ordinary load returns true even when it finds nothing. A synchronisation load
// returns false when there are no rows or when every row belongs to a locked network.
bool TNetworkPageState::LoadNodeSections(TNetworkPageServer& server, int level, const QString& nodeName,
                                         const QString& networkId, const TNetworkPageProgress& progress) {
  // Starts a fresh record of locked networks, which also makes each of them warn once more in this
  // load.
  LockedNetworkList.clear();
  LastLoadedNetworkId.clear();
  // A load discards the filter the user had set.
  NetworkSectionFilter = Synchronization.On ? kModifiedFilter : kShowAllFilter;
  const bool synchronisationLoad = level == 0 && Synchronization.On && Synchronization.MasterDatabaseConnected;
  QString statement;
  BoundValues values;
  QString text;
  // Only the root is loaded this way, and only while connected to the master database. Below the
  // root the ordinary statements run even with synchronisation on.
  int maximum = 0;
  if (synchronisationLoad) {
    statement = QStringLiteral("Select ") + kSectionColumns +
                QStringLiteral(" from STUDYHED s, STUDHED_TITLE t where s.idstudy=t.IdStudy and "
                               "LOWER(s.userid)=:USERID order by t.borough_name,t.studytitle,s.executitle");
    // Both sides are lowered, so the user id matches in any case.
    values = {{QStringLiteral("USERID"), server.CurrentUserId.toLower()}};
    text = QStringLiteral("Loading all modified sections in memory...");
    // The progress maximum comes from the counts in memory, not from this select. It covers the
    // sections of all users, so the number of steps can stay well below it.
    maximum = server.Lists.CountAllSections();
  } else if (level == 0) {
    statement = QStringLiteral("Select ") + kSectionColumns +
                QStringLiteral(" from STUDYHED s, STUDHED_TITLE t where s.idstudy=t.IdStudy "
                               "order by t.borough_name,t.studytitle,s.executitle");
    text = QStringLiteral("Loading all sections in memory...");
    maximum = server.Lists.CountAllSections();
  } else if (level == 1) {
    // The study rows joined to their titles: without the join every row
    // came once per title of the borough.
    statement = QStringLiteral("Select ") + kSectionColumns +
                QStringLiteral(" from STUDYHED s, STUDHED_TITLE t where s.idstudy=t.IdStudy and "
                               "t.borough_name=:BOROUGH order by t.studytitle,s.executitle");
    values = {{QStringLiteral("BOROUGH"), nodeName}};
    text = QStringLiteral("Loading all sections of borough '") + nodeName + QStringLiteral("' in memory...");
    maximum = server.Lists.CountSectionsOfBorough(nodeName);
  } else {
    // A section located on several feeders of the network would come once per feeder, hence the
    // distinct. Feeders are matched by an id that begins with the network's, so sections of other
    // studies can be among the results.
    statement = QStringLiteral("Select distinct ") + kSectionColumns +
                QStringLiteral(" from STUDYHED s, SECTION_LOCATION sl where s.idstudy=sl.idstudy and "
                               "s.execuno=sl.execuno and sl.feederid like :PATTERN ESCAPE '\\' order by s.executitle");
    values = {{QStringLiteral("PATTERN"), PrefixPattern(networkId.trimmed())}};
    text = QStringLiteral("Loading all sections of network '") + nodeName + QStringLiteral("' in memory...");
    maximum = server.Lists.GetNetworkSectionCount(networkId.trimmed());
  }
  Start(progress, text, maximum);
  tables::TDBBaseTable& study = *server.Engine.Study;
  // Each row is read before the lookups move other table objects.
  std::vector<TSectionRow> rows;
  if (SelectBound(study, statement, values))
    for (; !study.Eof(); study.MoveBy(1))
      rows.push_back({study.GetFieldAsStringByIndex(kIdStudy), study.GetFieldAsStringByIndex(kExecuNo).toInt(),
                      study.GetFieldAsStringByIndex(kExecuTitle), study.GetFieldAsStringByIndex(kUserId),
                      study.GetFieldAsStringByIndex(kAlteredOn), study.GetFieldAsStringByIndex(kPrimaryOnly).toInt(),
                      study.GetFieldAsStringByIndex(kExtHeat)});
  QStringList networksAdded;
  for (const TSectionRow& row : rows) {
    // The study id of a section serves as its network id, for the lock test as well as for the
    // name.
    const QString rowNetwork = row.IdStudy.trimmed();
    const bool listed = LockedNetworkList.contains(rowNetwork);
    // The list is asked first, so a network already found locked costs no further query and shows
    // no second message.
    if (listed || server.Engine.ParvoNetworkCase->IsImportLocked(rowNetwork)) {
      if (!listed) {
        platform::ui::ShowMessageText(
            platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
            QStringLiteral("Network '%1' cannot be load in memory for now because is beeing imported! Try it "
                           "later please...")
                .arg(server.Lists.GetNetworkName(rowNetwork)));
        LockedNetworkList << rowNetwork;
      }
    } else {
      AddSectionToNode(server, row, nodeName, level);
      // Ends up as the network of the last row that was not locked, or empty when there was none.
      LastLoadedNetworkId = rowNetwork;
      const QString networkName = server.Lists.GetNetworkName(rowNetwork);
      if (!networksAdded.contains(networkName)) networksAdded << networkName;
    }
    // Skipped rows advance the progress too.
    Step(progress);
  }
  if (!synchronisationLoad) {
    // After an ordinary load of the root or a borough no status records are created here.
    if (level == 2) CreateSectionStatusRecords(server, nodeName, progress);
    return true;
  }
  // Tells an empty select, which is reported, from one whose networks were all locked, for which
  // the warnings have already been shown.
  if (rows.empty()) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Local database (") + Synchronization.MainDatabase +
                                      QStringLiteral(") contains no section to synchronize with master database (") +
                                      Synchronization.MasterDatabase + QLatin1Char(')'));
    return false;
  }
  for (const QString& networkName : networksAdded) CreateSectionStatusRecords(server, networkName, progress);
  return !networksAdded.isEmpty();
}

// Finds or creates the section for a row, hands it to the node and refreshes its flags. A section
// reached through several nodes stays one object, so a change seen through one node shows in all.
void TNetworkPageState::AddSectionToNode(TNetworkPageServer& server, const TSectionRow& row, const QString& nodeName,
                                         int nodeKind) {
  TParvoSectionInfo* section = Sections.Find(row.IdStudy, row.ExecuNo);
  const bool created = !section;
  if (created)
    section = new TParvoSectionInfo(row.IdStudy, row.ExecuNo,
                                    server.Engine.SectionInt->GetExecutionSectionId(row.IdStudy, row.ExecuNo), row.Title);
  NodeInfo(nodeName, nodeKind)->AddSection(section);
  // Only the current user's own changes count as modified. Other rows leave the flag as it was, so
  // a section marked earlier stays marked.
  if (row.UserId.toLower() == server.CurrentUserId.toLower() && !row.AlteredOn.isEmpty()) {
    section->SetModified(true);
    section->SetLastChange(row.AlteredOn, server.CurrentUserId);
  }
  section->SetPrimaryOnly(row.PrimaryOnly != 0);
  section->SetHeatSourceFlag(row.ExtHeat);
  // Adding only new sections keeps one entry per study and execution number in the main list.
  if (created) Sections.Add(section);
  // The tag is looked up separately, because it may already exist for a section that was just
  // created, or be absent for an older one.
  if (!SectionTags.Find(row.IdStudy, row.ExecuNo))
    SectionTags.Add(std::make_unique<TParvoSectionTag>(row.IdStudy, row.ExecuNo));
}

// Accepts a record of any contingency, which is why it can only answer whether the section has
// been set up at all.
bool TNetworkPageState::HasStatusRecord(const QString& idStudy, int execuNo) const {
  for (int i = 0; i < SectionStatuses.Count(); ++i) {
    const TParvoStatusSectionInfo* record = SectionStatuses.GetItem(i);
    if (record->GetIdStudy() == idStudy && record->GetExecuNo() == execuNo) return true;
  }
  return false;
}

// Gives every section of a network a base case record and one record per contingency. Running it
// again adds only what is not there yet. Without a node nothing happens; without a network record
// only the base case is added.
void TNetworkPageState::CreateSectionStatusRecords(TNetworkPageServer& server, const QString& networkName,
                                                   const TNetworkPageProgress& progress) {
  TParvoNetworkNodeInfo* node = NetworkNodes.FindByName(networkName);
  const TParvoNetworkRec* record = NetworkRecord(networkName);
  if (!node) return;
  const QString networkId = record ? record->NetworkId : server.Lists.GetNetworkId(networkName);
  if (record && !record->ContingencyIds.isEmpty())
    Start(progress,
          QStringLiteral("Loading all contingencies in memory for network '") + networkName + QStringLiteral("'..."),
          Sections.Count());
  // Looked up once for the whole network, as every section shares it.
  const int baseCaseId = server.Engine.ParvoContingency->LookupContingencyId(networkId.trimmed(), kBaseCaseTag);
  const TParvoSectionInfoList& sections = node->GetSections();
  for (int i = 0; i < sections.Count(); ++i) {
    const TParvoSectionInfo* section = sections.GetItem(i);
    const int sectionId = server.Engine.SectionInt->GetExecutionSectionId(section->GetIdStudy(), section->GetExecuNo());
    const auto add = [&](const QString& checked, const QString& tag, int contingencyId) {
      auto* status = new TParvoStatusSectionInfo(sectionId, section->GetExecuNo(), section->GetIdStudy(), checked, tag,
                                                 contingencyId);
      // The key combines contingency, study and execution number, so each contingency of a section
      // has its own.
      status->ResultFileKey = MakeResultFileKey(contingencyId, section->GetIdStudy(), section->GetExecuNo());
      SectionStatuses.Add(status);
    };
    // Must come before the contingencies: once one of those is added, HasStatusRecord is true and
    // the base case would be left out.
    if (!HasStatusRecord(section->GetIdStudy(), section->GetExecuNo()))
      add(QStringLiteral("1"), kBaseCaseTag, baseCaseId);
    if (record) {
      for (int c = 0; c < record->ContingencyIds.size(); ++c) {
        // A tag already held by the section (reached through another
        // network) is not repeated: lookups take the first record anyway.
        if (SectionStatuses.Find(record->ContingencyTags[c], section->GetIdStudy(), section->GetExecuNo())) continue;
        add(record->Checked.value(c, QStringLiteral("0")), record->ContingencyTags[c],
            record->ContingencyIds[c].toInt());
      }
    }
    Step(progress);
  }
}

// Pointers to records the node list owns; they must not be kept past its Clear. Boroughs, feeders
// and networks not shown as loaded are left out.
std::vector<TParvoNetworkNodeInfo*> TNetworkPageState::LoadedNetworkNodes() const {
  std::vector<TParvoNetworkNodeInfo*> nodes;
  for (int i = 0; i < NetworkNodes.Count(); ++i) {
    TParvoNetworkNodeInfo* node = NetworkNodes.GetItem(i);
    if (node->GetKind() == 2 && node->GetImageIndex() == kNodeLoadedImage) nodes.push_back(node);
  }
  return nodes;
}

// --- Status.

QString TNetworkPageState::ChosenContingency(const TNetworkLists& lists, const QString& networkId) const {
  // The lists already give the base case when nothing is chosen; an empty name means that the
  // network has no case at all, which is treated alike.
  const QString chosen = lists.GetSelectedContingencyName(networkId);
  return chosen.isEmpty() ? kBaseCaseTag : chosen;
}

// Copies the rows the table is positioned on into the status records and leaves the table at its
// end. Rows for sections or contingencies not in memory are passed over.
void TNetworkPageState::StoreStatusRows(tables::TDBBaseTable& rows, int kind) {
  auto& status = static_cast<TDBBaseTableAnalysisStatus&>(rows);
  TParvoSectionInfo* section = nullptr;
  int previous = -1;
  bool first = true;
  for (; !rows.Eof(); rows.MoveBy(1)) {
    const int execuNo = status.GetColumnValue(QStringLiteral("EXECUNO")).toInt();
    // The section is looked up again only when the execution number changes. The separate flag
    // makes sure that the first row is looked up even if its number is -1.
    if (first || execuNo != previous)
      section = Sections.Find(status.GetColumnValue(QStringLiteral("IDSTUDY")).toString().trimmed(), execuNo);
    first = false;
    previous = execuNo;
    if (!section) continue;
    TParvoStatusSectionInfo* record = SectionStatuses.Find(status.GetColumnValue(QStringLiteral("CONTINGID")).toString(),
                                                           section->GetIdStudy(), section->GetExecuNo());
    if (!record) continue;
    record->SetReportState(kind, status.GetTimeStamp());
    record->SetStatus(kind, status.GetStatusFlag());
    record->SetErrorCode(kind, status.GetErrCode());
  }
}

// Works in two passes. The first, only with `readServer`, fetches status rows of kind `a` into the
// status records; the second fills the sections from those records and needs no fresh rows. An
// empty `n` takes every loaded network, otherwise only that one. An empty `c` uses the contingency
// chosen for each network. The displayed text is for kind `d` when `a` is above 4, else for kind
// `b`.
void TNetworkPageState::LoadSectionStatus(TNetworkPageServer& server, int a, int b, const QString& c, const QString& n,
                                          bool readServer, int d, const TNetworkPageProgress& progress) {
  const std::vector<TParvoNetworkNodeInfo*> loaded = LoadedNetworkNodes();
  const auto networkIdOf = [&](const TParvoNetworkNodeInfo* node) {
    const TParvoNetworkRec* record = NetworkRecord(node->GetName());
    return record ? record->NetworkId : server.Lists.GetNetworkId(node->GetName());
  };
  const QString networkName = n.isEmpty() ? QString() : server.Lists.GetNetworkName(n);
  TDBBaseTableAnalysisStatus* table = StatusTableOfKind(server.Engine, a);
  const int loadType = LoadTypeOfKind(a, ModeOfAnalysis);
  // Without a locate callback or a status table the first pass is skipped and the records keep
  // their last values.
  if (readServer && server.LocateStatusRows && table) {
    Start(progress,
          n.isEmpty() ? QStringLiteral("Loading status of all sections loaded in memory...")
                      : QStringLiteral("Loading status of all sections of network '") + networkName +
                            QStringLiteral("'..."),
          NetworkNodes.Count());
    for (const TParvoNetworkNodeInfo* node : loaded) {
      const QString networkId = networkIdOf(node);
      if (!n.isEmpty() && networkId != n) continue;
      // Base case kinds override even a contingency passed by the caller.
      const QString contingency =
          IsBaseCaseKind(a) ? kBaseCaseTag : (c.isEmpty() ? ChosenContingency(server.Lists, networkId) : c);
      // One call covers the network's own study, with -1 where the call for a single section gives
      // its execution number.
      if (server.LocateStatusRows(a, GetCaseId(), loadType, networkId, contingency, -1)) StoreStatusRows(*table, a);
      // Sections of other studies located on this network's feeders.
      const TParvoSectionInfoList& sections = node->GetSections();
      for (int i = 0; i < sections.Count(); ++i) {
        const TParvoSectionInfo* section = sections.GetItem(i);
        // Sections of the network's own study were covered by the call above.
        if (section->GetIdStudy() == networkId) continue;
        if (server.LocateStatusRows(a, GetCaseId(), loadType, section->GetIdStudy(), contingency, section->GetExecuNo()))
          StoreStatusRows(*table, a);
      }
      Step(progress);
    }
  }
  // Zero stands in when the engine has no defaults table.
  const qint64 defaultsTime =
      server.Engine.StudyHedDefault ? server.Engine.StudyHedDefault->GetDefaultsTimeStamp() : 0;
  const bool loadCurves = ModeOfAnalysis == 1;
  for (const TParvoNetworkNodeInfo* node : loaded) {
    const QString networkId = networkIdOf(node);
    // Compares names here, where the first pass compares ids.
    if (!n.isEmpty() && node->GetName() != networkName) continue;
    const TParvoSectionInfoList& sections = node->GetSections();
    for (int i = 0; i < sections.Count(); ++i) {
      TParvoSectionInfo* section = sections.GetItem(i);
      section->SetCurrentKind(a);
      if (server.Engine.Calctype)
        section->SetStatusFlag(server.Engine.Calctype->QueryStatusFlag(section->GetIdStudy(), section->GetExecuNo()));
      const QString tag =
          IsBaseCaseKind(a) ? kBaseCaseTag : (c.isEmpty() ? ChosenContingency(server.Lists, networkId) : c);
      const TParvoStatusSectionInfo* record =
          SectionStatuses.Find(tag, section->GetIdStudy(), section->GetExecuNo());
      // Without a record the section keeps the file names and texts it had, though its kind and
      // status flag have been renewed.
      if (!record) {
        Step(progress);
        continue;
      }
      QString name;
      // One variable takes all five names in turn, so each has to be stored before the next call
      // overwrites it.
      record->DesignRunFileName(server.Folders, GetCaseId(), name);
      section->SetDesignRunReportFile(name);
      record->TemperatureRunFileName(server.Folders, GetCaseId(), name);
      section->SetTemperatureRunReportFile(name);
      record->InitiationRunFileName(server.Folders, GetCaseId(), loadCurves, name);
      section->SetInitiationRunReportFile(name);
      record->Option1FileName(server.Folders, GetCaseId(), loadCurves, name);
      section->SetOption1ReportFile(name);
      record->Option6FileName(server.Folders, GetCaseId(), loadCurves, name);
      section->SetOption6ReportFile(name);
      // With `a` = 6 and `d` = 15, for example, the rows are read for kind 6 but the text and
      // state are those of kind 15.
      const int kind = a > 4 ? d : b;
      QString text;
      record->GetStatusText(server.Lists, kind, text);
      // The state is fetched before the branches because both pass it to SetKindState.
      const int state =
          record->SectionResultFileName(server.Folders, kind, loadCurves, GetCaseId(), static_cast<int>(defaultsTime));
      if (a > 4) {
        section->SetTransientStatus(text);
        section->SetKindState(server.Folders, kind, text, state);
        // Kinds 5 and 6 fill the option 1 fields; every other transient kind goes to the option 6
        // fields.
        if (kind == 5 || kind == 6) {
          section->SetQaFailed(5, section->GetOption1QaFailed());
          section->SetOption1Status(text);
        } else {
          section->SetQaFailed(15, section->GetOption6QaFailed());
          section->SetOption6Status(text);
        }
      } else {
        section->SetSteadyStateStatus(text);
        section->SetKindState(server.Folders, kind, text, state);
        // Kinds 3 and 4 share one family: they are the same run in the two modes of analysis.
        const int family = kind == 1 ? 1 : kind == 2 ? 2 : 3;
        section->SetQaFailed(family, section->GetQaFailed(family));
        section->SetAnalysisStatus(family, text);
      }
      Step(progress);
    }
  }
}

// Passes empty texts for contingency and network, so every loaded network is refreshed with its
// own choice, for the kinds last set by ApplyAnalysisKind.
void TNetworkPageState::RefreshSectionStatus(TNetworkPageServer& server, bool readServer,
                                             const TNetworkPageProgress& progress) {
  LoadSectionStatus(server, AnalysisReportViewOption, SteadyStateViewOption, QString(), QString(), readServer,
                    TransientViewOption, progress);
}

// Any other kind gives an empty heading.
QString TNetworkPageState::StatusGridHeading(int kind, int modeOfAnalysis) {
  if (kind == 1) return QStringLiteral("Steady-State(design)");
  if (kind == 2) return QStringLiteral("Steady-State(temp.)");
  if (kind == 3 || kind == 4)
    return QStringLiteral("Steady-State(temp.") + (modeOfAnalysis == 0 ? QStringLiteral(" S)") : QStringLiteral(" L)"));
  if (kind >= 5 && kind <= 16) {
    // Kinds 5 to 16 are pairs, one per option, with odd kinds marked L and even ones S. Kind 8
    // gives (8 - 5) / 2 + 1 = 2 in whole numbers, so "Transient(opt. 2S)"; kind 15 gives option 6
    // and L.
    const int option = (kind - 5) / 2 + 1;
    return QStringLiteral("Transient(opt. ") + QString::number(option) + (kind % 2 ? u'L' : u'S') + u')';
  }
  return QString();
}

QStringList TNetworkPageState::StatusGridHeadings() const {
  // Only the first heading depends on the edition; the other four are fixed.
  const QString first = core::IsDynamicRatingEdition()
                            ? DynamicRatingGridHeading(AnalysisReportViewOption, ModeOfAnalysis, TavoroSimulationMethod)
                            : StatusGridHeading(AnalysisReportViewOption, ModeOfAnalysis);
  return {first, QStringLiteral("   Report status"),
          QStringLiteral("Opt."), QStringLiteral("SEC"), QStringLiteral("Section name")};
}

bool TNetworkPageState::ShowsChangeForm() const {
  return Synchronization.On || NetworkSectionFilter == kLastChangesFilter;
}

QString TNetworkPageState::FilterStatusText(int filter) {
  static const char* const kTexts[] = {"Show all sections",
                                       "Show only selected sections",
                                       "Show only modified sections",
                                       "Show only optimized sections",
                                       "Show only sections with secondary cable",
                                       "Show last changes",
                                       "Show sections that don't pass the QA",
                                       "Show only not optimized sections",
                                       "Show only sections with heat source",
                                       "Show only sections with no amps"};
  // Filters count from 1, so filter 1 is the first text and 10 the last. The order of the texts
  // must follow the filter numbers.
  return filter >= 1 && filter <= 10 ? QString::fromLatin1(kTexts[filter - 1]) : QString();
}

// Stores the mode and kind, and returns true when the section filter had to be changed, so that
// the caller can show the new one.
bool TNetworkPageState::ApplyAnalysisKind(int modeOfAnalysis, int kind) {
  ModeOfAnalysis = modeOfAnalysis;
  AnalysisReportViewOption = kind;
  bool filterReset = false;
  // The filter for sections with no amps is kept only for kind 2.
  if (NetworkSectionFilter == kNoAmpsFilter && kind != 2) {
    NetworkSectionFilter = kShowAllFilter;
    filterReset = true;
  }
  // Each group remembers its own last kind, so switching to a transient kind and back does not
  // lose the steady-state one.
  if (kind >= 1 && kind <= 4)
    SteadyStateViewOption = kind;
  else
    TransientViewOption = kind;
  return filterReset;
}

// The base case is always the first item. For the other kinds it is the only one, with the choice
// disabled.
TNetworkPageState::ContingencyChoice TNetworkPageState::ContingencyChoices(int level,
                                                                          const TParvoNetworkRec* record) const {
  ContingencyChoice choice;
  choice.Items << kBaseCaseTag;
  const int kind = AnalysisReportViewOption;
  if (kind == 2 || kind > 4) {
    choice.Enabled = true;
    choice.Select = true;
    // Only networks and the levels below them list contingencies, and only those checked. A
    // contingency without a flag gives an empty text here and is not offered.
    if (level >= 2 && record)
      for (int c = 0; c < record->ContingencyTags.size(); ++c)
        if (record->Checked.value(c) == QLatin1String("1")) choice.Items << record->ContingencyTags[c];
  }
  return choice;
}

// "run" becomes "run.tab", while "run.tab" stays as it is.
QString TNetworkPageState::ReportSaveName(const QString& chosen) {
  return chosen.contains(QLatin1String(".tab")) ? chosen : chosen + QStringLiteral(".tab");
}

// Every kind other than 1 and 2 uses the initiation run report.
QString TNetworkPageState::ReportSourceOfKind(const TParvoSectionInfo& section, int kind) {
  if (kind == 1) return section.GetDesignRunReportFile();
  if (kind == 2) return section.GetTemperatureRunReportFile();
  return section.GetInitiationRunReportFile();
}

// The source is the path LoadSectionStatus last stored in the section, so the status has to be
// loaded for the wanted case and contingency first.
bool TNetworkPageState::SaveSectionReport(const TParvoSectionInfo& section, int kind, const QString& chosen) {
  return core::CopyFileWithOptions(ReportSourceOfKind(section, kind), ReportSaveName(chosen), false, true, true, false);
}

// Updates a section in memory after a save, without reloading it. A section that is not loaded is
// ignored.
void TNetworkPageState::MarkSectionSaved(const QString& idStudy, int execuNo, const QString& alteredOn,
                                         const QString& userId, const QString& heatSourceFlag) {
  TParvoSectionInfo* section = Sections.Find(idStudy, execuNo);
  if (!section) return;
  section->SetModified(true);
  section->SetLastChange(alteredOn, userId);
  section->SetHeatSourceFlag(heatSourceFlag);
}

// Ambient and native soil come from the prototype data only when there is such data and a case
// other than 0; otherwise no conditions are passed on.
std::optional<core::TEventConditions> TNetworkPageState::EventConditions() const {
  if (!PrototypeData || caseId_ == 0) return std::nullopt;
  return core::TEventConditions{PrototypeData->GetAmbient(), PrototypeData->GetNativeSoil()};
}

// Fills the array for the current case, with the event conditions if there are any. Both default
// tables must exist on the engine.
void TNetworkPageState::LoadNetworkDefaults(tables::TDBBaseEngine& engine) {
  core::LoadStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, caseId_, 1, networkDefaults_,
                          EventConditions());
}

}  // namespace velcor::network
