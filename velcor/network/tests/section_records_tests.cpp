// The in-memory sections, their tags and the section lists' lookups and counts.
#include <gtest/gtest.h>

#include <memory>

#include "velcor/core/units.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

// Checks the in-memory section records and their lists: how lookups compare keys, which list frees
// a section, how a kind number picks the status, report state, report file and QA flag, and how
// sections are counted by borough. The records are built by hand, without a database, except in
// the counting test, which needs the server's network lists to turn a study into a network and
// borough. The report state depends on the unit setting, so the per-kind test fixes that first.
TEST(SectionRecords, FindComparesStudyIdsExactlyAndTitlesIgnoringCase) {
  TParvoSectionInfoList sections(true);
  sections.Add(new TParvoSectionInfo(QStringLiteral("N01"), 3, 103, QStringLiteral("AB")));
  sections.Add(new TParvoSectionInfo(QStringLiteral("n01"), 3, 104, QStringLiteral("ab")));
  // Both titles match when capitals are ignored, and the first one added wins, so the id is 103
  // and not 104.
  EXPECT_EQ(sections.FindByTitle(QStringLiteral("ab"))->GetSectionId(), 103);
  EXPECT_EQ(sections.Find(QStringLiteral("n01"), 3)->GetSectionId(), 104);
  EXPECT_EQ(sections.Find(QStringLiteral("N01"), 4), nullptr);
  // The whole title must match; sharing the first letters is not enough.
  EXPECT_EQ(sections.FindByTitle(QStringLiteral("abc")), nullptr);
}

TEST(SectionRecords, ANodeListRefersToTheMainListsSections) {
  // Held by pointer so that the test can choose the moment at which the owning list is destroyed.
  auto main = std::make_unique<TParvoSectionInfoList>(true);
  TParvoSectionInfoList node(false);
  auto* section = new TParvoSectionInfo(QStringLiteral("N01"), 1, 101, QStringLiteral("T"));
  main->Add(section);
  node.Add(section);
  node.Clear();  // refers only: the section lives on
  EXPECT_EQ(node.Count(), 0);
  EXPECT_EQ(main->Find(QStringLiteral("N01"), 1)->GetTitle(), "T");
  // Unlike clearing an owning list, detaching gives up the sections without freeing them. From
  // here until it is added again, nothing owns the section.
  main->DetachAll();
  EXPECT_EQ(main->Count(), 0);
  EXPECT_EQ(section->GetSectionId(), 101);  // detached, not freed
  main->Add(section);
  main.reset();  // frees it (a leak or double free shows under the sanitizers)
}

TEST(SectionRecords, FlagsAndTags) {
  TParvoSectionInfo section(QStringLiteral("N01"), 1, 101, QStringLiteral("T"));
  section.SetPrimaryOnly(true);
  section.SetHeatSourceFlag(QStringLiteral("y"));
  EXPECT_FALSE(section.HasSecondaryCable());
  EXPECT_FALSE(section.HasHeatSource());  // "Y" only
  section.SetHeatSourceFlag(QStringLiteral("Y"));
  EXPECT_TRUE(section.HasHeatSource());

  TParvoSectionTagList tags;
  tags.Add(std::make_unique<TParvoSectionTag>(QStringLiteral("N01"), 1));
  // Add hands back a plain pointer to the stored tag, which the list goes on owning.
  TParvoSectionTag* second = tags.Add(std::make_unique<TParvoSectionTag>(QStringLiteral("N01"), 2));
  // Both tags exist but are off, and then there is no first tagged one: the result is null.
  EXPECT_EQ(tags.FirstTagged(), nullptr);
  second->SetTagged(true);
  EXPECT_EQ(tags.CountTagged(), 1);
  EXPECT_EQ(tags.FirstTagged(), second);
  EXPECT_EQ(tags.Find(QStringLiteral("N01"), 2), second);
  EXPECT_EQ(tags.Find(QStringLiteral("n01"), 2), nullptr);
}

TEST(SectionRecords, TransientOptionStatusFollowsTheKind) {
  // Kinds 5 and 6 read the option 1 status and 15 and 16 that of option 6. The steady-state kind 1
  // and kind 0 also give option 6, so a caller must not take a non-empty text as proof of a
  // transient kind.
  TParvoSectionInfo section(QStringLiteral("N01"), 1, 101, QStringLiteral("T"));
  section.SetOption1Status(QStringLiteral("option 1"));
  section.SetOption6Status(QStringLiteral("option 6"));
  for (const auto& [kind, status] : {std::pair{5, "option 1"}, std::pair{6, "option 1"}, std::pair{15, "option 6"},
                                     std::pair{16, "option 6"}, std::pair{1, "option 6"}, std::pair{0, "option 6"}})
    EXPECT_EQ(section.GetTransientOptionStatus(kind), status) << kind;
}

// Each analysis's named setters reach its own kind group and no other.
TEST(SectionRecords, NamedAnalysisFormsReachTheirKindGroup) {
  core::SetMetricUnits(true);
  using S = TParvoSectionInfo;
  // One row per analysis, holding pointers to its five setters, so that a single loop covers them
  // all. Each row has one kind number of its group, for example 4 for the initiation run, which
  // the report preparation calls by 3.
  const struct {
    int kind;
    void (S::*status)(const QString&);
    void (S::*state)(int);
    void (S::*file)(const QString&);
    void (S::*qa)(bool);
    void (S::*clear)(const TReportFolders&);
  } analyses[] = {
      {1, &S::SetDesignRunStatus, &S::SetDesignRunReportState, &S::SetDesignRunReportFile, &S::SetDesignRunQaFailed,
       &S::ClearDesignRunReports},
      {2, &S::SetTemperatureRunStatus, &S::SetTemperatureRunReportState, &S::SetTemperatureRunReportFile,
       &S::SetTemperatureRunQaFailed, &S::ClearTemperatureRunReports},
      {4, &S::SetInitiationRunStatus, &S::SetInitiationRunReportState, &S::SetInitiationRunReportFile,
       &S::SetInitiationRunQaFailed, &S::ClearInitiationRunReports},
      {6, &S::SetOption1Status, &S::SetOption1ReportState, &S::SetOption1ReportFile, &S::SetOption1QaFailed,
       &S::ClearOption1Reports},
      {16, &S::SetOption6Status, &S::SetOption6ReportState, &S::SetOption6ReportFile, &S::SetOption6QaFailed,
       &S::ClearOption6Reports},
  };
  for (const auto& set : analyses) {
    // A fresh section for each row, so that values set in an earlier round cannot hide a setter
    // that reaches the wrong group.
    S section(QStringLiteral("N01"), 1, 101, QStringLiteral("T"));
    (section.*set.status)(QStringLiteral("SOLVED"));
    (section.*set.state)(2);
    (section.*set.file)(QStringLiteral("f"));
    (section.*set.qa)(true);
    // Every setter row is read back through every kind, 25 pairs in all: the 5 equal pairs must
    // show the values, the other 20 the defaults.
    for (const auto& get : analyses) {
      const bool same = get.kind == set.kind;
      EXPECT_EQ(section.GetAnalysisStatus(get.kind), same ? "SOLVED" : "") << set.kind << "/" << get.kind;
      EXPECT_EQ(section.GetReportStateOfKind(get.kind), same ? 2 : 0) << set.kind << "/" << get.kind;
      EXPECT_EQ(section.GetReportFile(get.kind), same ? "f" : "") << set.kind << "/" << get.kind;
      EXPECT_EQ(section.GetQaFailed(get.kind), same) << set.kind << "/" << get.kind;
    }
    // The row's one QA flag must show in exactly one of the two summaries: transient for kinds 6
    // and 16, steady state for 1, 2 and 4.
    EXPECT_EQ(section.GetTransientQaFailed(), set.kind > 4) << set.kind;
    EXPECT_EQ(section.GetSteadyStateQaFailed(), set.kind <= 4) << set.kind;
    (section.*set.clear)(TReportFolders{});
    // Clearing drops both the file name and the state, so a cleared kind cannot offer a report
    // that has no file.
    EXPECT_EQ(section.GetReportFile(set.kind), "") << set.kind;
    EXPECT_EQ(section.GetReportStateOfKind(set.kind), 0) << set.kind;
  }
  // The named getters read the same groups.
  S section(QStringLiteral("N01"), 1, 101, QStringLiteral("T"));
  section.SetTemperatureRunStatus(QStringLiteral("t"));
  section.SetOption1Status(QStringLiteral("o1"));
  section.SetInitiationRunReportState(1);
  section.SetOption6ReportState(2);
  section.SetOption1ReportFile(QStringLiteral("o1.TAB"));
  section.SetInitiationRunQaFailed(true);
  // The four texts are joined, so the two that were not set must be empty: "t" and "o1" give "to1"
  // only if nothing leaked.
  EXPECT_EQ(section.GetTemperatureRunStatus() + section.GetOption1Status() + section.GetDesignRunStatus() +
                section.GetOption6Status(),
            "to1");
  EXPECT_EQ(section.GetInitiationRunReportState(), 1);
  EXPECT_EQ(section.GetOption6ReportState(), 2);
  EXPECT_EQ(section.GetDesignRunReportState() + section.GetTemperatureRunReportState(), 0);
  EXPECT_EQ(section.GetOption1ReportFile(), "o1.TAB");
  EXPECT_EQ(section.GetOption6ReportFile() + section.GetDesignRunReportFile() + section.GetTemperatureRunReportFile() +
                section.GetInitiationRunReportFile(),
            "");
  EXPECT_TRUE(section.GetInitiationRunQaFailed());
  EXPECT_FALSE(section.GetDesignRunQaFailed() || section.GetTemperatureRunQaFailed() ||
               section.GetOption1QaFailed() || section.GetOption6QaFailed());
  QString text = QStringLiteral("kept");
  // The text is an output that is overwritten, so "kept" must be gone afterwards.
  S::ReportStateText(1, text);
  EXPECT_EQ(text, " Prepare report ");
}

using SectionCounts = NetworkServer;

TEST_F(SectionCounts, BoroughAndOptimisedCountsReadTheOFlag) {
  oracle::OracleDataModule->LoadNetworkLists(*engine);
  const TNetworkLists& lists = oracle::OracleDataModule->NetworkLists;
  TParvoSectionInfoList sections(true);
  // The small o and the empty flag do not count as optimised, which leaves three of the five. N09
  // is in no borough table, yet it still counts in the total of optimised sections.
  const struct {
    const char* study;
    const char* flag;
  } rows[] = {{"N01", "O"}, {"N02", "o"}, {"N02", ""}, {"N03", "O"}, {"N09", "O"}};
  int execution = 0;
  for (const auto& row : rows) {
    auto* section = new TParvoSectionInfo(QString::fromLatin1(row.study), ++execution, 0, QString());
    section->SetStatusFlag(QString::fromLatin1(row.flag));
    sections.Add(section);
  }
  EXPECT_EQ(sections.CountOptimised(), 3);
  int total = 10, optimised = 20;  // added to
  // N01 and the two N02 rows lie in Manhattan, so the total goes from 10 to 13; only N01 has a
  // capital O, so the optimised count goes from 20 to 21.
  sections.CountBoroughSections(lists, QStringLiteral("Manhattan"), total, optimised);
  EXPECT_EQ(total, 13);
  EXPECT_EQ(optimised, 21);
  // An unknown study gives a message in place of the name and not an empty text, so the result
  // must not be used as a key without a check.
  EXPECT_EQ(sections.GetItem(4)->GetBoroughName(lists), "N09 not found in table NETWORK_BOROUGH!!!");
  EXPECT_EQ(sections.GetItem(0)->GetNetworkName(lists), "North");
  // The forms without lists read those the server data module loaded.
  EXPECT_EQ(sections.GetItem(1)->GetNetworkName(), "South");
  EXPECT_EQ(sections.GetItem(3)->GetBoroughName(), "Bronx");
  // The counts are added to what is there, so they are zeroed before a fresh count.
  total = optimised = 0;
  sections.CountBoroughSections(QStringLiteral("Bronx"), total, optimised);
  EXPECT_EQ(total, 1);
  EXPECT_EQ(optimised, 1);
}

}  // namespace
}  // namespace velcor::network
