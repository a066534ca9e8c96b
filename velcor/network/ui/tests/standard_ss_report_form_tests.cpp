// The report viewer offscreen: which report a request opens on, the
// contingency box, missing files, parts from the cached text, printing.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "velcor/network/section_records.h"
#include "velcor/network/ui/standard_ss_report_form.h"

namespace velcor::network {
namespace {

const QStringList kReport = {
    "SKIPPED FIRST LINE",
    "VELCOR 1.0",
    "  STUDY  N02 ",
    "  SECTION 1 ",
    "   CABLE  AMPACITY",
    "   NO  YCS  AMPS",
    "   h1",
    "   h2",
    "   h3",
    "   1   0.5   812",
    "",
};

void Write(const QString& path, const QStringList& lines) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  file.write((lines.join('\n') + '\n').toUtf8());
}

struct ViewerFixture : ::testing::Test {
  QTemporaryDir dir;
  std::vector<std::unique_ptr<TParvoSectionInfo>> sections;
  TStandardSSReportForm viewer;

  TParvoSectionInfo* Section(const QString& title, const QString& file) {
    sections.push_back(std::make_unique<TParvoSectionInfo>("N02", static_cast<int>(sections.size()) + 1, 1, title));
    TParvoSectionInfo* section = sections.back().get();
    for (int kind : {1, 2, 3, 5, 15}) {
      section->SetReportFile(kind, dir.filePath(file + QString::number(kind)));
      section->SetReportState(kind, 2);
    }
    return section;
  }
  void Open(int kind, const std::vector<TParvoSectionInfo*>& chosen) {
    viewer.BoroughNameOf = [](const TParvoSectionInfo&) { return QStringLiteral("NORTH"); };
    viewer.SetAnalysisKind(kind);
    viewer.SetLoadType(1);
    for (TParvoSectionInfo* section : chosen) viewer.AddSection(section, nullptr, "NET A");
    viewer.show();
  }
  QString Memo() const { return viewer.Memo->toPlainText(); }
};

TEST_F(ViewerFixture, OneSectionOpensOnItsReportAndSeveralOnTheRoot) {
  TParvoSectionInfo* one = Section("Feeder 1", "one");
  Write(one->GetReportFile(2), kReport);
  Open(2, {one});
  EXPECT_TRUE(viewer.IsReportFound());
  EXPECT_TRUE(Memo().startsWith(QString(37, ' ') + "STEADY-STATE ANALYSIS (TEMPERATURE RUN)"));
  EXPECT_FALSE(Memo().contains("SKIPPED FIRST LINE"));
  EXPECT_TRUE(viewer.ShowReportContingencyCB->isEnabled());
  viewer.close();
  EXPECT_EQ(viewer.SectionCount(), 0) << "closing resets the viewer";

  Open(2, {Section("Feeder 2", "two"), Section("Feeder 3", "three")});
  EXPECT_EQ(Memo(), QString());
  EXPECT_FALSE(viewer.ParticularSectionOfReportRG->isEnabled());
  EXPECT_EQ(viewer.ReportSectionTreeView->currentItem(), viewer.ReportSectionTreeView->topLevelItem(0));
}

TEST_F(ViewerFixture, KindsWithoutContingencyKeepOnlyTheBaseCase) {
  for (int kind : {1, 3}) {
    Open(kind, {Section("Feeder 1", "one")});
    EXPECT_FALSE(viewer.ShowReportContingencyCB->isEnabled()) << kind;
    ASSERT_EQ(viewer.ShowReportContingencyCB->count(), 1) << kind;
    EXPECT_EQ(viewer.ShowReportContingencyCB->itemText(0), "[BASE-CASE]");
    viewer.close();
  }
}

// The sections' status is read again for the kind and contingency chosen:
// (kind, steady-state kind, contingency, transient kind).
TEST_F(ViewerFixture, AChangeOfKindOrContingencyReadsTheStatusAgain) {
  QStringList reads;
  viewer.LoadSectionStatus = [&](int a, int b, const QString& c, int d) {
    reads << QStringLiteral("%1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d);
  };
  viewer.NetworkRecordOf = [](const QString&) {
    static const TParvoNetworkRec record{"N02", {"3"}, {"#N02-F1"}, {"1"}};
    return &record;
  };
  Open(2, {Section("Feeder 1", "one")});
  viewer.ShowReportContingencyCB->setCurrentIndex(1);
  viewer.ShowReportForAnalysisCB->setCurrentIndex(4);
  viewer.ShowReportForAnalysisCB->setCurrentIndex(0);
  EXPECT_EQ(reads, QStringList({"2 2 #N02-F1 5", "15 1 #N02-F1 15", "1 1 [BASE-CASE] 5"}));
}

TEST_F(ViewerFixture, MissingTransientReportSaysSectionNotSolved) {
  Open(5, {Section("Feeder 1", "none")});
  EXPECT_FALSE(viewer.IsReportFound());
  EXPECT_EQ(Memo(), QString(28, ' ') + "TRANSIENT ANALYSIS (OPTION 1)\n" + QString(28, ' ') + QString(29, '=') +
                        "\n\n\nSection not solved...");
}

TEST_F(ViewerFixture, PartsComeFromTheCacheWithoutReadingTheFileAgain) {
  TParvoSectionInfo* one = Section("Feeder 1", "one");
  Write(one->GetReportFile(2), kReport);
  Open(2, {one});
  ASSERT_EQ(viewer.SelectedPart(), 1);
  EXPECT_TRUE(Memo().contains("   1   0.5   812"));
  Write(one->GetReportFile(2), {"x", "CHANGED"});
  viewer.SelectPart(0);
  viewer.ShowReport();
  EXPECT_TRUE(Memo().contains("   h3")) << "\"All\" shows every cached line";
  EXPECT_FALSE(Memo().contains("CHANGED"));
}

TEST(ReportViewerPrinting, CompleteReportsBreakOnOneLinesOthersAtSixtySix) {
  const auto complete = TStandardSSReportForm::PrintPages({"a", "1", "b", "", "1x"}, true);
  ASSERT_EQ(complete.size(), 2u);
  EXPECT_EQ(complete[1], (QStringList{"b", " ", "1x"})) << "a long \"1\" line before 60 lines stays";
  QStringList long_(70, QStringLiteral("line"));
  const auto other = TStandardSSReportForm::PrintPages(long_, false);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[0].size(), 65);
}

}  // namespace
}  // namespace velcor::network
