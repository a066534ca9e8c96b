// The in-memory sections, their tags and the section lists' lookups and counts.
#include <gtest/gtest.h>

#include <memory>

#include "velcor/network/network_lists.h"
#include "velcor/network/section_records.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

TEST(SectionRecords, FindComparesStudyIdsExactlyAndTitlesIgnoringCase) {
  TParvoSectionInfoList sections(true);
  sections.Add(new TParvoSectionInfo(QStringLiteral("N01"), 3, 103, QStringLiteral("AB")));
  sections.Add(new TParvoSectionInfo(QStringLiteral("n01"), 3, 104, QStringLiteral("ab")));
  EXPECT_EQ(sections.FindByTitle(QStringLiteral("ab"))->GetSectionId(), 103);
  EXPECT_EQ(sections.Find(QStringLiteral("n01"), 3)->GetSectionId(), 104);
  EXPECT_EQ(sections.Find(QStringLiteral("N01"), 4), nullptr);
  EXPECT_EQ(sections.FindByTitle(QStringLiteral("abc")), nullptr);
}

TEST(SectionRecords, ANodeListRefersToTheMainListsSections) {
  auto main = std::make_unique<TParvoSectionInfoList>(true);
  TParvoSectionInfoList node(false);
  auto* section = new TParvoSectionInfo(QStringLiteral("N01"), 1, 101, QStringLiteral("T"));
  main->Add(section);
  node.Add(section);
  node.Clear();  // refers only: the section lives on
  EXPECT_EQ(node.Count(), 0);
  EXPECT_EQ(main->Find(QStringLiteral("N01"), 1)->GetTitle(), "T");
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
  TParvoSectionTag* second = tags.Add(std::make_unique<TParvoSectionTag>(QStringLiteral("N01"), 2));
  EXPECT_EQ(tags.FirstTagged(), nullptr);
  second->SetTagged(true);
  EXPECT_EQ(tags.CountTagged(), 1);
  EXPECT_EQ(tags.FirstTagged(), second);
  EXPECT_EQ(tags.Find(QStringLiteral("N01"), 2), second);
  EXPECT_EQ(tags.Find(QStringLiteral("n01"), 2), nullptr);
}

using SectionCounts = NetworkServer;

TEST_F(SectionCounts, BoroughAndOptimisedCountsReadTheOFlag) {
  oracle::OracleDataModule->LoadNetworkLists(*engine);
  const TNetworkLists& lists = oracle::OracleDataModule->NetworkLists;
  TParvoSectionInfoList sections(true);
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
  sections.CountBoroughSections(lists, QStringLiteral("Manhattan"), total, optimised);
  EXPECT_EQ(total, 13);
  EXPECT_EQ(optimised, 21);
  EXPECT_EQ(sections.GetItem(4)->GetBoroughName(lists), "N09 not found in table NETWORK_BOROUGH!!!");
  EXPECT_EQ(sections.GetItem(0)->GetNetworkName(lists), "North");
}

}  // namespace
}  // namespace velcor::network
