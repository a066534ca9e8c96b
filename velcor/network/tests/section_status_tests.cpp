// The status of a section per contingency: kind groups, the solver's texts
// and the missing load flows.
#include <gtest/gtest.h>

#include "velcor/network/contingency_table.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/section_status.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

// Each value is written under one kind and read under its partner: the report state set for 6
// comes back for 5, the error code set for 16 comes back for 15. A value filed under the wrong
// group would show at the reads below.
TEST(SectionStatus, PairedKindsShareOneStatusAndOtherKindsChangeNothing) {
  TParvoStatusSectionInfo record(103, 1, QStringLiteral("N02"), QStringLiteral("1"), kBaseCaseTag, 2);
  EXPECT_TRUE(record.IsChecked());
  record.SetStatus(5, QStringLiteral("SOLVED"));
  record.SetReportState(6, 1700000000);
  record.SetErrorCode(16, QStringLiteral("E7"));
  // Kinds 7 and 0 belong to no group. The state of 5 must still be 1700000000 after these writes,
  // and kind 7 reads 0.
  record.SetStatus(7, QStringLiteral("lost"));
  record.SetReportState(0, 5);
  EXPECT_EQ(record.GetReportState(5), 1700000000);
  EXPECT_EQ(record.GetReportState(7), 0);
  // The getter fills its argument only for kinds it knows. Kind 1 gives "0" with no code set; the
  // "0" after kind 8 is merely what kind 1 left there.
  QString code = QStringLiteral("kept");
  record.GetErrorCode(15, code);
  EXPECT_EQ(code, "E7");
  record.GetErrorCode(1, code);
  EXPECT_EQ(code, "0");
  record.GetErrorCode(8, code);
  EXPECT_EQ(code, "0");  // unchanged
  // Neither "SOLVED" under kind 5 nor the error code under 16 makes option 6 solved.
  EXPECT_FALSE(record.IsOption6Solved());
  record.SetStatus(2, QStringLiteral("Solved with warnings"));
  EXPECT_TRUE(record.IsTemperatureRunSolved());
}

TEST(SectionStatus, TheSolversTexts) {
  const struct {
    const char* text;
    bool solved, ready, capitals;
  } cases[] = {
      {"SOLVED", true, false, true},
      {"Solved", true, false, false},
      {"NOT SOLVED", true, false, true},  // substring tests only
      {"Ready", false, true, false},
      {"ERROR", false, false, false},
  };
  // The text is streamed into each check, so a failure names its case.
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(IsSolvedText(text), c.solved) << c.text;
    EXPECT_EQ(IsReadyText(text), c.ready) << c.text;
    EXPECT_EQ(IsSolvedInCapitals(text), c.capitals) << c.text;
  }
  // The blanks are part of the texts and are compared exactly; a state beyond 2 has an empty text.
  EXPECT_EQ(ReportStateText(0), "  -      ");
  EXPECT_EQ(ReportStateText(1), " Prepare report ");
  EXPECT_EQ(ReportStateText(2), "Report ready");
  EXPECT_EQ(ReportStateText(3), "");
}

TEST(SectionStatus, ListsFindByTagStudyAndExecution) {
  // The flag decides ownership: `all` frees the records, `ofSection` only points to them. Two
  // owning lists over the same pointers would free each record twice.
  TParvoStatusSectionInfoList all(true);
  TParvoStatusSectionInfoList ofSection(false);
  auto* base = new TParvoStatusSectionInfo(103, 1, QStringLiteral("N02"), QStringLiteral("1"), kBaseCaseTag, 2);
  auto* other = new TParvoStatusSectionInfo(103, 1, QStringLiteral("N02"), QStringLiteral("0"), QStringLiteral("#N02-F1"), 3);
  for (auto* record : {base, other}) {
    all.Add(record);
    ofSection.Add(record);
  }
  EXPECT_FALSE(other->IsChecked());
  // Tag, study and execution must all match, and the study is compared with its case: "n02" finds
  // nothing and gives nullptr.
  EXPECT_EQ(all.Find(QStringLiteral("#N02-F1"), QStringLiteral("N02"), 1), other);
  EXPECT_EQ(all.Find(QStringLiteral("#N02-F1"), QStringLiteral("n02"), 1), nullptr);
  EXPECT_EQ(all.FindByContingencyTag(kBaseCaseTag), base);
  ofSection.Clear();  // refers only
  // Positions count from 0, so 1 is `other`, added second. Reading it here relies on Clear having
  // left the record alive.
  EXPECT_EQ(all.GetItem(1)->GetContingencyId(), 3);
}

using SectionStatusTexts = NetworkServer;

TEST_F(SectionStatusTexts, MissingAmpsWithoutResultsImportButNeverForTheDesignRun) {
  // Must come first: both the reference below and the GetStatusText form without lists use what
  // this loads.
  oracle::OracleDataModule->LoadNetworkLists(*engine);
  const TNetworkLists& lists = oracle::OracleDataModule->NetworkLists;
  TParvoStatusSectionInfo withoutResults(101, 1, QStringLiteral("N01"), QStringLiteral("1"), kBaseCaseTag, 0);
  TParvoStatusSectionInfo withResults(103, 1, QStringLiteral("N02"), QStringLiteral("1"), kBaseCaseTag, 2);
  // These kinds need ampacities; no status was set on either record, so "Ready" is the text of an
  // untouched one.
  for (int kind : {2, 3, 4, 5, 6, 15, 16}) {
    QString text;
    withoutResults.GetStatusText(lists, kind, text);
    EXPECT_EQ(text, kMissingAmps) << kind;
    withResults.GetStatusText(lists, kind, text);
    EXPECT_EQ(text, "Ready") << kind;
  }
  // Filled beforehand to tell a written text from an untouched one: kind 1 writes "Ready" even
  // without results, kind 9 writes nothing.
  QString text = QStringLiteral("kept");
  withoutResults.GetStatusText(lists, 1, text);
  EXPECT_EQ(text, "Ready");
  text = QStringLiteral("kept");
  withoutResults.GetStatusText(lists, 9, text);
  EXPECT_EQ(text, "kept");
  // The form without lists reads those the server data module loaded.
  withoutResults.GetStatusText(2, text);
  EXPECT_EQ(text, kMissingAmps);
  withResults.GetStatusText(2, text);
  EXPECT_EQ(text, "Ready");
}

}  // namespace
}  // namespace velcor::network
