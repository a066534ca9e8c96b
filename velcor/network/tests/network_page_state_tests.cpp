// The navigator's network page state over the private server cluster: the
// tree rows, the contingency flags, the loads and the section statuses.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cstdlib>

#include "platform/os/registry.h"
#include "testing/temp_folder.h"
#include "velcor/core/units.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/contingency_table.h"
#include "velcor/oracle/network_page_status.h"

namespace velcor::network {
namespace {

// Beside the shared seed: N03 (import-locked) gets a feeder and two
// sections on a feeder of N01; the study rows and titles of every section;
// status rows of the design and temperature runs.
const QStringList kPageRows = {
    "INSERT INTO FEEDER_LOCATION VALUES ('N03X', 'B2', 'N03', 1)",
    "INSERT INTO SECTION_LOCATION VALUES ('N03', 1, 'N01B'), ('N03', 2, 'N01A')",
    "INSERT INTO STUDHED_TITLE VALUES ('N01', 'North', 'Manhattan'), ('N02', 'South', 'Manhattan'),"
    " ('N03', 'East', 'Bronx')",
    "INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, USERID, ALTERED_ON, PRIMARYONLY, EXTHEAT) VALUES"
    " ('N01', 1, 'Sec A', 'OTHER', '2026-01-02', 1, 'N'), ('N01', 2, 'Sec B', 'Tester', '2026-01-03', 0, 'N'),"
    " ('N02', 1, 'Sec C', 'TESTER', NULL, 1, 'Y'), ('N02', 2, 'Sec D', NULL, NULL, 0, 'N'),"
    " ('N03', 1, 'Sec E', NULL, NULL, 0, 'N'), ('N03', 2, 'Sec F', NULL, NULL, 0, 'N')",
    "INSERT INTO LUMERA_CONFIG (ID, MAINTENANCE_INPROGRESS) VALUES (1, 0)",
    // Design run: N01/1 solved, N01/2 ready; N02/1 solved on its own study.
    "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) VALUES"
    " (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0'), (0, 2, '[BASE-CASE]', 'N01', 2, 1700000000,"
    " 'Ready', '0'), (0, 2, '[BASE-CASE]', 'N02', 1, 1700000000, 'SOLVED', '0')",
    "INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) VALUES"
    " (0, 2, '#N01-F2', 'N01', 1, 1700000000, 'SOLVED', '0'), (0, 2, '#N02-F1', 'N02', 1, 1700000000, 'SOLVED',"
    " '0')",
};

class NetworkPageState : public NetworkServer {
 protected:
  // Hides the base function of the same name, so the base has to be called here for the database
  // to exist. The page rows are added once, after the shared seed.
  static void SetUpTestSuite() {
    NetworkServer::SetUpTestSuite();
    if (databases) RunAsOwner(kPageRows);
  }

  void SetUp() override {
    NetworkServer::SetUp();
    // A skip in the base SetUp returns to this point, with no engine to load the lists from.
    if (!engine) return;
    // Points the registry at a file in the test's temporary folder, so that stored contingency
    // flags do not pass from one test to another.
    setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1);
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    const QString root = QString::fromStdString(folder.Path().string()) + QStringLiteral("/");
    for (const char* sub : {"amp", "temp", "tr"}) QDir(root).mkpath(QString::fromLatin1(sub));
    // The paths end in a slash because file names are appended to them directly.
    folders = {root + QStringLiteral("amp/"), root + QStringLiteral("temp/"), root + QStringLiteral("tr/")};
    core::SetMetricUnits(true);
  }
  // The unit system is global and one test switches it to imperial, so metric is restored here
  // even when that test stops early.
  void TearDown() override {
    unsetenv("VELCOR_REGISTRY_FILE");
    core::SetMetricUnits(true);
    NetworkServer::TearDown();
  }

  // Bundles what the page state needs for loading: the engine, the network lists, the status row
  // locator, the current user and the report folders. The user is in lower case, while the seeded
  // rows spell it in other ways.
  TNetworkPageServer Server() {
    return {*engine, *NetworkListsService(),
            oracle::EngineStatusRowLocator(*engine), QStringLiteral("tester"), folders};
  }

  // The tree's network records and node records, as the page builds them.
  void ReadTree(TNetworkPageState& state) {
    // The second argument is the tree level: 0 for the root, 1 for a borough, 2 for a network. The
    // rows come one per feeder, so North turns up twice, and the test for an existing record keeps
    // it from being read again.
    state.NodeInfo(kRootCaption, 0);
    for (const TNetworkTreeRow& row : state.ReadTreeRows(*engine, true)) {
      state.NodeInfo(row.BoroughName, 1);
      state.NodeInfo(row.NetworkName, 2);
      if (!state.NetworkRecord(row.NetworkName))
        state.NetworkRecords[row.NetworkName] = state.ReadNetworkRecord(*engine, row.NetworkId, row.NetworkName);
    }
  }

  // Loads a network node as "Load" does, with the status read.
  bool Load(TNetworkPageState& state, const QString& name, const QString& id) {
    TNetworkPageServer server = Server();
    // A refused load returns before the node's image or any section status is touched.
    if (!state.LoadNodeSections(server, 2, name, id)) return false;
    state.NodeInfo(name, 2)->SetImageIndex(kNodeLoadedImage);
    state.LoadSectionStatus(server, state.AnalysisReportViewOption, state.SteadyStateViewOption, QString(), id, true,
                            state.TransientViewOption);
    return true;
  }

  velcor::testing::TempFolder folder;
  TReportFolders folders;
};

TEST_F(NetworkPageState, TreeRowsListEachOpenNetworkUnderItsBoroughAndRememberTheLockedOne) {
  TNetworkPageState state;
  // N03 has a feeder row of its own from the page rows, so it is missing from the tree because of
  // its import lock and not for want of feeders.
  const std::vector<TNetworkTreeRow> rows = state.ReadTreeRows(*engine, true);
  QStringList seen;
  for (const TNetworkTreeRow& row : rows) seen << row.BoroughName + u'/' + row.NetworkName + u'/' + row.FeederId;
  EXPECT_EQ(seen, QStringList({"Manhattan/North/N01A", "Manhattan/North/N01B", "Manhattan/South/N02C"}));
  EXPECT_EQ(state.LockedNetworkList, QStringList({"N03"}));
  // The assign-mode build does not remember it.
  TNetworkPageState assign;
  assign.ReadTreeRows(*engine, false);
  EXPECT_TRUE(assign.LockedNetworkList.isEmpty());
}

TEST_F(NetworkPageState, ContingencyFlagsComeFromTheRegistryInStoredOrder) {
  const struct {
    QStringList lines;
    int count;
    QStringList flags;
  } cases[] = {
      {{}, 2, {"1", "1"}},
      {{"a=0"}, 2, {"0", "0"}},
      {{"x=1"}, 2, {"1", "0"}},
      {{"a=1", "b= 0 ", "c=1"}, 2, {"1", "0"}},
      {{"n=a=b"}, 1, {"a=b"}},  // the text after the first "="
  };
  // The flags go by position and the names are ignored. With no lines at all each contingency
  // counts as checked, but once there is a line, those without one are "0": "x=1" for two
  // contingencies gives 1, 0. Values are trimmed and surplus lines dropped.
  for (const auto& c : cases) EXPECT_EQ(TNetworkPageState::ContingencyFlags(c.lines, c.count), c.flags) << c.lines.join(u';').toStdString();

  // Through the registry, in the order the values were stored.
  platform::os::Registry registry;
  const std::string section = "Software\\Quom\\Lumera\\Contingencies\\South";
  // "z" is stored before "a". South has one contingency besides the base case, so only the first
  // stored value is used: "0" shows stored order, where sorting by name would give "1".
  registry.WriteString(section, "z", "0");
  registry.WriteString(section, "a", "1");
  TNetworkPageState state;
  const TParvoNetworkRec south = state.ReadNetworkRecord(*engine, QStringLiteral("N02"), QStringLiteral("South"));
  EXPECT_EQ(south.ContingencyTags, QStringList({"#N02-F1"}));
  EXPECT_EQ(south.ContingencyIds, QStringList({"3"}));
  EXPECT_EQ(south.Checked, QStringList({"0"}));
  const TParvoNetworkRec east = state.ReadNetworkRecord(*engine, QStringLiteral("N03"), QStringLiteral("East"));
  EXPECT_TRUE(east.ContingencyIds.isEmpty() && east.Checked.isEmpty());
}

TEST_F(NetworkPageState, LoadingANetworkSharesSectionsAndWarnsOnceForALockedNetwork) {
  TNetworkPageState state;
  ReadTree(state);
  // Sections are found through the network's feeders. N02's section 1 lies on both N01A and N01B
  // and still counts once, so North gets its own two sections plus that one.
  EXPECT_TRUE(Load(state, QStringLiteral("North"), QStringLiteral("N01")));
  // N01's two sections and South's section on N01's feeders; N03's two
  // sections skipped with one message.
  const TParvoNetworkNodeInfo* north = state.NetworkNodes.FindByName(QStringLiteral("North"));
  ASSERT_TRUE(north);
  EXPECT_EQ(north->GetSectionCount(), 3);
  EXPECT_EQ(state.Sections.Count(), 3);
  EXPECT_EQ(state.SectionTags.Count(), 3);
  // Both skipped sections belong to East, so one message covers them, and the list of locked
  // networks does not get N03 a second time.
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_TRUE(answerer.Last().text.contains(QLatin1String("Network 'East' cannot be load in memory")));
  EXPECT_EQ(state.LockedNetworkList, QStringList({"N03"}));
  // The row's flags: modified only for the current user's changes.
  const TParvoSectionInfo* a = state.Sections.Find(QStringLiteral("N01"), 1);
  const TParvoSectionInfo* b = state.Sections.Find(QStringLiteral("N01"), 2);
  const TParvoSectionInfo* c = state.Sections.Find(QStringLiteral("N02"), 1);
  ASSERT_TRUE(a && b && c);
  // Section 1 was changed by OTHER. Section 2 was changed by "Tester", which matches "tester"
  // regardless of case. Section 1 of N02 has a matching user but no date, so it does not count as
  // modified.
  EXPECT_FALSE(a->IsModified());
  EXPECT_TRUE(b->IsModified());
  EXPECT_EQ(b->GetLastChangeUser(), "tester");
  EXPECT_FALSE(c->IsModified());  // no change date
  // The study row of this section has EXTHEAT 'Y' and PRIMARYONLY 1, which give a heat source and
  // no secondary cable.
  EXPECT_TRUE(c->HasHeatSource());
  EXPECT_FALSE(c->HasSecondaryCable());
  EXPECT_EQ(c->GetSectionId(), 103);

  // South loaded next: its section is the same object, with one base-case
  // record, and gains South's contingency.
  EXPECT_TRUE(Load(state, QStringLiteral("South"), QStringLiteral("N02")));
  // The count stays at 3 because section 2 of N02 has no SECTION_LOCATION row, so a load by feeder
  // does not find it. The borough load in the next test does.
  EXPECT_EQ(state.Sections.Count(), 3);
  EXPECT_EQ(state.NetworkNodes.FindByName(QStringLiteral("South"))->GetSections().GetItem(0), c);
  int baseCases = 0;
  QStringList tagsOfC;
  // Status records are kept per contingency and section. Loading North made the base case and
  // #N01-F2 for this section, and loading South may add only #N02-F1, without a second base case.
  for (int i = 0; i < state.SectionStatuses.Count(); ++i) {
    const TParvoStatusSectionInfo* record = state.SectionStatuses.GetItem(i);
    if (record->GetIdStudy() != "N02" || record->GetExecuNo() != 1) continue;
    tagsOfC << record->GetContingencyTag();
    if (record->GetContingencyTag() == kBaseCaseTag) ++baseCases;
  }
  EXPECT_EQ(baseCases, 1);
  EXPECT_EQ(tagsOfC, QStringList({"[BASE-CASE]", "#N01-F2", "#N02-F1"}));

  // Clearing empties the nodes but does not remove them, so the pointer to North is still valid
  // and its image returns to not loaded.
  state.ClearSectionsInMemory();
  EXPECT_EQ(state.Sections.Count(), 0);
  EXPECT_EQ(state.SectionStatuses.Count(), 0);
  EXPECT_EQ(state.SectionTags.Count(), 0);
  EXPECT_EQ(north->GetSectionCount(), 0);
  EXPECT_EQ(north->GetImageIndex(), kNodeNotLoadedImage);
}

TEST_F(NetworkPageState, ABoroughLoadGivesEachOfItsSectionsOnce) {
  TNetworkPageState state;
  ReadTree(state);
  TNetworkPageServer server = Server();
  // A borough is loaded by name alone, with an empty id. It brings N01's two sections and both of
  // N02, including the one that has no feeder row, and gives no warning about the locked network.
  EXPECT_TRUE(state.LoadNodeSections(server, 1, QStringLiteral("Manhattan"), QString()));
  // Each study row joined to its own title only: no row of the Bronx's
  // locked network, none twice.
  EXPECT_EQ(state.NetworkNodes.FindByName(QStringLiteral("Manhattan"))->GetSectionCount(), 4);
  EXPECT_EQ(state.Sections.Count(), 4);
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST_F(NetworkPageState, MaintenanceRefusesTheLoad) {
  EXPECT_FALSE(TNetworkPageState::RefuseLoadDuringMaintenance(*engine));
  RunAsOwner({"UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 1"});
  EXPECT_TRUE(TNetworkPageState::RefuseLoadDuringMaintenance(*engine));
  // The flag is put back before the assertion that can end the test, as the database is shared
  // with the tests that follow.
  RunAsOwner({"UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 0"});
  // One message in all: the first call, outside maintenance, must stay silent.
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().text, kLoadMaintenanceWarning);
}

TEST_F(NetworkPageState, DesignRunStatusGivesReportStatesAndDeletesStaleReports) {
  TNetworkPageState state;
  ReadTree(state);
  // A's report newer than its status, C's older: C's goes.
  const auto reportOf = [&](const QString& study, int execuNo) {
    const TParvoStatusSectionInfo* record = state.SectionStatuses.Find(kBaseCaseTag, study, execuNo);
    QString name;
    if (record) record->DesignRunFileName(folders, 0, name);
    return name;
  };
  TNetworkPageServer server = Server();
  // Calls the load directly and not through the helper, so that the report files can be put in
  // place before the status is read.
  ASSERT_TRUE(state.LoadNodeSections(server, 2, QStringLiteral("North"), QStringLiteral("N01")));
  const QString reportA = reportOf(QStringLiteral("N01"), 1);
  const QString reportC = reportOf(QStringLiteral("N02"), 1);
  // The name is made of the case 0, the study N01, the section number 1 and M for metric units.
  EXPECT_TRUE(reportA.endsWith(QLatin1String("amp/SS_AMP_0_N01_1M.TAB"))) << reportA.toStdString();
  for (const QString& name : {reportA, reportC}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  {
    QFile old(reportC);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // The time 1600000000 lies before the status time 1700000000, so this report is stale, while
    // the other file keeps its present time. The block closes the file before the status read
    // deletes it.
    old.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000), QFileDevice::FileModificationTime);
  }
  state.NodeInfo(QStringLiteral("North"), 2)->SetImageIndex(kNodeLoadedImage);
  state.LoadSectionStatus(server, 1, 1, QString(), QStringLiteral("N01"), true, 5);

  const TParvoSectionInfo* a = state.Sections.Find(QStringLiteral("N01"), 1);
  const TParvoSectionInfo* b = state.Sections.Find(QStringLiteral("N01"), 2);
  const TParvoSectionInfo* c = state.Sections.Find(QStringLiteral("N02"), 1);
  EXPECT_EQ(a->GetCurrentStatus(), "SOLVED");
  // State 2 is a solved section with a current report. State 1 is solved without one, here because
  // the stale file was removed, and offers to prepare it. State 0 is a section that is not solved
  // yet.
  EXPECT_EQ(a->GetCurrentReportState(), 2);
  EXPECT_EQ(c->GetCurrentStatus(), "SOLVED");  // read for its own study
  EXPECT_EQ(c->GetCurrentReportState(), 1);
  EXPECT_FALSE(QFile::exists(reportC));
  EXPECT_EQ(b->GetCurrentStatus(), "Ready");
  EXPECT_EQ(b->GetCurrentReportState(), 0);
  QString text;
  c->GetCurrentReportStateText(text);
  EXPECT_EQ(text, " Prepare report ");

  // Imperial mode names the "I.TAB" files and leaves A's metric state.
  core::SetMetricUnits(false);
  state.RefreshSectionStatus(server, false);
  EXPECT_TRUE(a->GetDesignRunReportFile().endsWith(QLatin1String("I.TAB")));
  EXPECT_EQ(a->GetCurrentReportState(), 1);  // no imperial file yet
  core::SetMetricUnits(true);
  // Back in metric units the state is 2 again without another refresh, so the states of the two
  // unit systems are held apart.
  EXPECT_EQ(a->GetCurrentReportState(), 2);
  EXPECT_TRUE(QFile::exists(reportA));
}

TEST_F(NetworkPageState, TemperatureRunReadsTheChosenContingencyAndShowsMissingAmps) {
  TNetworkPageState state;
  ReadTree(state);
  state.ApplyAnalysisKind(1, 2);
  ASSERT_TRUE(Load(state, QStringLiteral("North"), QStringLiteral("N01")));
  ASSERT_TRUE(Load(state, QStringLiteral("South"), QStringLiteral("N02")));
  TNetworkPageServer server = Server();
  // With an empty network id the sections of both loaded networks get their status for the chosen
  // contingency.
  state.LoadSectionStatus(server, 2, 2, QStringLiteral("#N02-F1"), QString(), true, 5);
  // North's results were never imported: "Missing Amps" whatever the row.
  EXPECT_EQ(state.Sections.Find(QStringLiteral("N01"), 1)->GetCurrentStatus(), kMissingAmps);
  EXPECT_EQ(state.Sections.Find(QStringLiteral("N02"), 1)->GetCurrentStatus(), "SOLVED");
}

TEST_F(NetworkPageState, GridHeadingsFollowTheKindAndMode) {
  const struct {
    int kind, mode;
    const char* heading;
  } cases[] = {{1, 1, "Steady-State(design)"}, {2, 0, "Steady-State(temp.)"}, {3, 1, "Steady-State(temp. L)"},
               {4, 0, "Steady-State(temp. S)"}, {6, 0, "Transient(opt. 1S)"}, {5, 1, "Transient(opt. 1L)"},
               {15, 1, "Transient(opt. 6L)"},   {16, 0, "Transient(opt. 6S)"}};
  // From kind 5 on, kinds go in pairs, an odd one for L and an even one for S. The option is (kind
  // - 3) / 2 in whole numbers: 15 gives 6L and 16 gives 6S.
  for (const auto& c : cases) EXPECT_EQ(TNetworkPageState::StatusGridHeading(c.kind, c.mode), c.heading) << c.kind;
  TNetworkPageState state;
  EXPECT_EQ(state.StatusGridHeadings(),
            QStringList({"Steady-State(design)", "   Report status", "Opt.", "SEC", "Section name"}));
}

TEST_F(NetworkPageState, AnalysisKindKeepsItsFamilyViewAndDropsTheNoAmpsFilter) {
  TNetworkPageState state;
  // Filter 10 survives a switch to kind 2 but not one to kind 16, which sets it to 1. The call
  // returns true in the case where the filter was dropped.
  state.NetworkSectionFilter = 10;
  EXPECT_FALSE(state.ApplyAnalysisKind(1, 2));
  EXPECT_EQ(state.NetworkSectionFilter, 10);
  EXPECT_TRUE(state.ApplyAnalysisKind(0, 16));
  EXPECT_EQ(state.NetworkSectionFilter, 1);
  // Each family remembers its own kind: choosing transient 16 leaves the steady-state choice at 2,
  // ready for when the user goes back.
  EXPECT_EQ(state.TransientViewOption, 16);
  EXPECT_EQ(state.SteadyStateViewOption, 2);
  EXPECT_EQ(state.ModeOfAnalysis, 0);

  // The contingency box: only the base case at the root, the checked
  // contingencies of a network for the temperature run, none enabled for 1.
  TParvoNetworkRec record{QStringLiteral("N02"), {"3", "5"}, {"#A", "#B"}, {"0", "1"}};
  EXPECT_EQ(state.ContingencyChoices(2, &record).Items, QStringList({"[BASE-CASE]", "#B"}));
  EXPECT_EQ(state.ContingencyChoices(0, nullptr).Items, QStringList({"[BASE-CASE]"}));
  TParvoNetworkRec none{QStringLiteral("N03"), {}, {}, {}};
  EXPECT_EQ(state.ContingencyChoices(2, &none).Items, QStringList({"[BASE-CASE]"}));
  // For kind 1 the checked flags no longer matter: the same record now offers the base case alone,
  // in a disabled box.
  state.ApplyAnalysisKind(1, 1);
  EXPECT_FALSE(state.ContingencyChoices(2, &record).Enabled);
  EXPECT_EQ(state.ContingencyChoices(2, &record).Items, QStringList({"[BASE-CASE]"}));
}

TEST_F(NetworkPageState, SavedReportGetsTheTabExtensionOnlyWhenItsNameLacksIt) {
  EXPECT_EQ(TNetworkPageState::ReportSaveName(QStringLiteral("/x/rep")), "/x/rep.tab");
  // The extension is looked for anywhere in the name and not just at its end, so a name with
  // ".tab" in the middle is left as it is.
  EXPECT_EQ(TNetworkPageState::ReportSaveName(QStringLiteral("/x/a.tab.old")), "/x/a.tab.old");
  EXPECT_EQ(TNetworkPageState::ReportSaveName(QStringLiteral("/x/a.TAB")), "/x/a.TAB.tab");  // case-sensitive
  TParvoSectionInfo section(QStringLiteral("N01"), 1, 101, QStringLiteral("Sec A"));
  const QString source = folders.DesignRun + QStringLiteral("SS_AMP_0_N01_1M.TAB");
  // The section is built by hand without a load, so its report path has to be set here for the
  // save to find a source.
  section.SetDesignRunReportFile(source);
  {
    // The inner block closes the file, which writes its text to disk before it is copied.
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("report");
  }
  const QString target = folders.TemperatureRun + QStringLiteral("copy");
  // The target has no extension, so the copy lands in "copy.tab", and that is the file opened
  // next.
  EXPECT_TRUE(TNetworkPageState::SaveSectionReport(section, 1, target));
  QFile copy(target + QStringLiteral(".tab"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), "report");
}

}  // namespace
}  // namespace velcor::network
