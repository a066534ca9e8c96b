// The section list box's lines: filters, formats and the links to the sections.
#include <gtest/gtest.h>

#include "velcor/core/units.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_groups.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

// Pins the text lines and the line-to-section links that the section list produces, first for
// sections built alone, then for three sections shared by an owning main list and a referring node
// list. The report state is kept per unit system, so metric units are set before a section gets
// its state. The fixture's helpers turn a filter number into a fill and the resulting lines into
// titles. The last test hands the filled list to the export and synchronisation collectors, which
// depend on the tags.
TParvoSectionInfo Section(const char* title, int kind, const QString& status, int reportState) {
  TParvoSectionInfo section(QStringLiteral("N01"), 1, 101, QString::fromLatin1(title));
  section.SetCurrentKind(kind);
  section.SetKindState(TReportFolders{}, kind, status, reportState);
  return section;
}

TEST(SectionLines, TheFourStatusFormsAndTheTwoChangeForms) {
  core::SetMetricUnits(true);
  TParvoSectionInfo ready = Section("T", 1, QStringLiteral("Ready"), 0);
  // The padding differs by status, so the flags do not start at one character position: 47
  // characters stand before them for Ready (8+5+17+9+8), 38 for both SOLVED forms and 43 for
  // Missing Amps.
  const auto blanks = [](int n) { return QString(n, u' '); };
  // Status, report-state text ("  -      "), then flags and title.
  EXPECT_EQ(TParvoSectionInfoList::FormatStatusLine(ready),
            blanks(8) + "Ready" + blanks(17) + "  -      " + blanks(8) + " (N)   (N)    T");
  TParvoSectionInfo prepare = Section("T", 1, QStringLiteral("SOLVED"), 1);
  // The flag O turns the first bracket to (Y); the modified mark puts the asterisk before the
  // title.
  prepare.SetStatusFlag(QStringLiteral("O"));
  prepare.SetModified(true);
  EXPECT_EQ(TParvoSectionInfoList::FormatStatusLine(prepare),
            blanks(8) + "SOLVED" + blanks(7) + " Prepare report " + blanks(1) + " (Y)   (N)   *T");
  TParvoSectionInfo done = Section("T", 1, QStringLiteral("SOLVED"), 2);
  // The second bracket is the secondary cable. A section that was not told either way shows (N),
  // as the ones above do.
  done.SetPrimaryOnly(false);
  EXPECT_EQ(TParvoSectionInfoList::FormatStatusLine(done),
            blanks(8) + "SOLVED" + blanks(9) + "Report ready" + blanks(3) + " (N)   (Y)    T");
  TParvoSectionInfo missing = Section("T", 2, kMissingAmps, 0);
  EXPECT_EQ(TParvoSectionInfoList::FormatStatusLine(missing),
            blanks(2) + "Missing Amps" + blanks(12) + "  -      " + blanks(8) + " (N)   (N)    T");

  // The user is stored as given and shown in capitals. This section is not modified, so the
  // asterisk in the first form below is part of that form and no modified mark.
  done.SetLastChange(QStringLiteral("01/02/26"), QStringLiteral("jo"));
  EXPECT_EQ(TParvoSectionInfoList::FormatChangeLine(done, true), "01/02/26   *T");
  EXPECT_EQ(TParvoSectionInfoList::FormatChangeLine(done, false), "01/02/26   T (Changed by: JO)");
}

TEST(SectionLines, ASolvedStatusInOtherCapitalsClearsTheKindsReports) {
  core::SetMetricUnits(true);
  TParvoSectionInfo section(QStringLiteral("N01"), 1, 101, QStringLiteral("T"));
  section.SetCurrentKind(1);
  section.SetReportFile(1, QStringLiteral("/nowhere/SS_AMP_1M.TAB"));
  // State 2 is passed here, yet 0 is read back and the file name is emptied. The solved checks
  // ignore capitals, but only the exact SOLVED further down keeps the passed state.
  section.SetKindState(TReportFolders{}, 1, QStringLiteral("Solved"), 2);
  EXPECT_TRUE(section.IsCurrentSolved());
  section.SetSteadyStateStatus(section.GetCurrentStatus());
  EXPECT_TRUE(section.IsSteadyStateSolved());
  EXPECT_EQ(section.GetCurrentReportState(), 0);
  EXPECT_EQ(section.GetReportFile(1), "");
  section.SetKindState(TReportFolders{}, 1, QStringLiteral("SOLVED"), 2);
  EXPECT_EQ(section.GetCurrentReportState(), 2);
  core::SetMetricUnits(false);
  EXPECT_EQ(section.GetCurrentReportState(), 0);  // the imperial state is apart
  // The unit setting outlives the test, so it is put back to metric.
  core::SetMetricUnits(true);
}

class SectionFills : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    // A return inside the base SetUp does not leave this one, and the next lines dereference the
    // engine.
    if (!engine) return;
    core::SetMetricUnits(true);
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    auto* alpha = new TParvoSectionInfo(QStringLiteral("N01"), 1, 101, QStringLiteral("Alpha"));
    alpha->SetStatusFlag(QStringLiteral("O"));
    alpha->SetPrimaryOnly(false);
    alpha->SetModified(true);
    alpha->SetLastChange(QStringLiteral("01/02/26"), QStringLiteral("jo"));
    // Filter 7 must find Alpha through this steady-state kind when asked for kind 4, and Gamma
    // through its kind 5 when asked for kind 5.
    alpha->SetQaFailed(3, true);
    alpha->SetCurrentKind(1);
    alpha->SetKindState(TReportFolders{}, 1, QStringLiteral("SOLVED"), 2);
    tags.Add(std::make_unique<TParvoSectionTag>(QStringLiteral("N01"), 1))->SetTagged(true);
    auto* beta = new TParvoSectionInfo(QStringLiteral("N02"), 1, 103, QStringLiteral("Beta"));
    beta->SetPrimaryOnly(true);
    beta->SetCurrentKind(1);
    beta->SetKindState(TReportFolders{}, 1, QStringLiteral("Ready"), 0);
    auto* gamma = new TParvoSectionInfo(QStringLiteral("N02"), 2, 104, QStringLiteral("Gamma"));
    gamma->SetPrimaryOnly(true);
    gamma->SetHeatSourceFlag(QStringLiteral("Y"));
    gamma->SetQaFailed(5, true);
    gamma->SetCurrentKind(1);
    gamma->SetKindState(TReportFolders{}, 1, QStringLiteral("SOLVED"), 1);
    // Gamma's tag exists but is off, which is a different case from Beta, who has no tag at all.
    tags.Add(std::make_unique<TParvoSectionTag>(QStringLiteral("N02"), 2));
    // The order of adding is the order of the lines and of GetItem: 0 is Alpha, 1 Beta, 2 Gamma.
    for (auto* section : {alpha, beta, gamma}) {
      all.Add(section);
      node.Add(section);
    }
  }

  // The titles at the ends of the lines of a network fill.
  QStringList NetworkFill(TSectionFill fill, int contingencyId = 2, const QString& tag = kBaseCaseTag) {
    lines.clear();
    all.FillNetwork(fill, node, {*engine->ParvoPrimaryLoadFlow, *engine->ParvoSecondaryLoadFlow, contingencyId, tag});
    QStringList titles;
    // The title is taken as the last word of the line without its asterisk, so this works for
    // one-word titles at the line's end. A change line would yield "JO)", which is why filter 6 is
    // compared by whole lines.
    for (const QString& line : lines) titles << line.split(u' ', Qt::SkipEmptyParts).last().remove(u'*');
    return titles;
  }
  TSectionFill Fill(int filter, int kind = 1) {
    // The two values of 1 are the status and report filters, which let all three sections through;
    // false means not synchronising.
    return {tags, lines, oracle::OracleDataModule->NetworkLists, kind, filter, 1, 1, false};
  }

  TParvoSectionTagList tags;
  QStringList lines;
  TParvoSectionInfoList all{true};
  // Declared after the owning list, so it is destroyed first and its pointers never outlive the
  // sections.
  TParvoSectionInfoList node{false};
};

TEST_F(SectionFills, SectionFilters) {
  const struct {
    int filter, kind;
    QStringList titles;
  } cases[] = {
      {1, 1, {"Alpha", "Beta", "Gamma"}}, {2, 1, {"Alpha"}},  // Beta has no tag
      {3, 1, {"Alpha"}},                  {4, 1, {"Alpha"}},          {8, 1, {"Beta", "Gamma"}},
      {5, 1, {"Alpha"}},                  {7, 5, {"Gamma"}},          {7, 4, {"Alpha"}},
      {9, 1, {"Gamma"}},                  {42, 1, {"Alpha", "Beta", "Gamma"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NetworkFill(Fill(c.filter, c.kind)), c.titles) << c.filter << "/" << c.kind;
  // Filter 6 shows the change lines of changed sections.
  NetworkFill(Fill(6));
  EXPECT_EQ(lines, QStringList{"01/02/26   Alpha (Changed by: JO)"});
}

TEST_F(SectionFills, NoAmpsReadsOnlyPrimaryLoadFlowsForTheBaseCase) {
  EXPECT_EQ(NetworkFill(Fill(10), 2, kBaseCaseTag), QStringList{});
  EXPECT_EQ(NetworkFill(Fill(10), 2, QStringLiteral("#N02-F1")), QStringList{"Gamma"});  // its secondary 0.2 A
  EXPECT_EQ(NetworkFill(Fill(10), 3, QStringLiteral("#N02-F1")), QStringList{"Beta"});   // its primary 0.5 A
  lines.clear();
  // FillAll is given no load flow tables, so there are no amps to filter by.
  all.FillAll(Fill(10));  // not applied here
  EXPECT_EQ(lines.size(), 3);
}

TEST_F(SectionFills, StatusAndReportFiltersButNotWhenSynchronising) {
  TSectionFill fill = Fill(1);
  // The same fill is changed step by step, so the filters add up: status 2 keeps Ready, 3 keeps
  // SOLVED, and report filter 2 then keeps only Gamma, whose report state is 1.
  fill.StatusFilter = 2;
  EXPECT_EQ(NetworkFill(fill), QStringList{"Beta"});
  fill.StatusFilter = 3;
  EXPECT_EQ(NetworkFill(fill), (QStringList{"Alpha", "Gamma"}));
  fill.ReportFilter = 2;
  EXPECT_EQ(NetworkFill(fill), QStringList{"Gamma"});
  // Status filter 3 and report filter 2 are still set, yet Beta comes back too.
  fill.Synchronise = true;
  NetworkFill(fill);
  EXPECT_EQ(lines, (QStringList{"01/02/26   *Alpha", "   *Beta", "   *Gamma"}));
  ASSERT_EQ(all.LinkCount(), 3);
  // A link has the index of its line. A section without a tag gives a null tag, so callers must
  // check before reading it.
  EXPECT_EQ(all.GetListLink(2)->GetExecuNo(), 2);
  EXPECT_EQ(all.GetListLink(1)->GetSectionTag(), nullptr);
  EXPECT_FALSE(all.GetListLink(2)->GetSectionTag()->GetTagged());
}

TEST_F(SectionFills, WholeSystemAndBoroughLinesNameTheirPlace) {
  all.FillAll(Fill(1));
  EXPECT_TRUE(lines.at(0).endsWith("Alpha (Manhattan)")) << lines.at(0).toStdString();
  lines.clear();
  all.FillAll(Fill(6));
  EXPECT_EQ(lines, QStringList{"01/02/26   Alpha (Changed by: JO) (North, Manhattan)"});
  lines.clear();
  TSectionFill fill = Fill(1);
  fill.Synchronise = true;
  all.FillBorough(fill, QStringLiteral("Manhattan"));
  EXPECT_EQ(lines.at(1), "   *Beta (South)");
  // An entry is study and execution number. The study matches here whatever its capitals, and the
  // number picks Gamma over Beta, execution 1 of the same study.
  QStringList feeder{"n02,2"};
  lines.clear();
  all.FillFeeder(Fill(1), node, feeder, {*engine->ParvoPrimaryLoadFlow, *engine->ParvoSecondaryLoadFlow, 2, kBaseCaseTag});
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.at(0).endsWith("Gamma"));
}

// Export and synchronisation groups: Alpha tagged and modified, Beta
// without a tag, Gamma tagged off.
TEST_F(SectionFills, SectionGroupsFollowTheListTagsAndModifiedFlags) {
  // The export collector gets no tag list of its own; the tags reach it through the links that
  // this fill makes.
  all.FillAll(Fill(1));
  const auto titles = [&](bool sync, int group) {
    // The target only refers, so emptying it does not free Beta.
    TParvoSectionInfoList target{false};
    target.Add(all.GetItem(1));  // emptied first
    if (sync)
      CollectSectionsToSynchronize(all, tags, group, target);
    else
      CollectSectionsToExport(all, group, target);
    QStringList out;
    for (int i = 0; i < target.Count(); ++i) out << target.GetItem(i)->GetTitle();
    return out;
  };
  // Gamma is now modified while its tag is off, which separates the modified-in-memory group from
  // the tagged-and-modified one.
  all.GetItem(2)->SetModified(true);
  const struct {
    bool sync;
    int group;
    QStringList titles;
  } cases[] = {
      {false, kGroupSelectedInWindow, {"Alpha"}},
      {false, kGroupAllInWindow, {"Alpha", "Beta", "Gamma"}},
      {false, kGroupTaggedModified, {}},
      {true, kGroupSelectedInWindow, {"Alpha"}},
      {true, kGroupTaggedModified, {"Alpha"}},
      {true, kGroupModifiedInMemory, {"Alpha", "Gamma"}},
  };
  for (const auto& c : cases) EXPECT_EQ(titles(c.sync, c.group), c.titles) << c.sync << "/" << c.group;
  // The selection is taken as it stands, modified or not.
  all.GetItem(0)->SetModified(false);
  EXPECT_EQ(titles(true, kGroupSelectedInWindow), QStringList{"Alpha"});
  EXPECT_EQ(titles(true, kGroupTaggedModified), QStringList{});
}

}  // namespace
}  // namespace velcor::network
