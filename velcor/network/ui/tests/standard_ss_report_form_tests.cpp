// The report viewer offscreen: which report a request opens on, the
// contingency box, missing files, parts from the cached text, printing.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "velcor/network/section_records.h"
#include "velcor/network/ui/standard_ss_report_form.h"

namespace velcor::network {
namespace {

// Runs the report viewer over small report files and checks the text, boxes and captions it shows.
// The fixture makes sections whose report paths lie in a temporary folder, and Open hands them to
// the viewer once the kind and load type are set. What the viewer needs from outside, such as
// network records, event details and the compare window, reaches it through function members that
// the tests fill in before opening. Closing empties the viewer, which lets one test open it
// several times.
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
  // ASSERT leaves only this function, so a file that cannot be opened fails the test but does not
  // stop the caller.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  file.write((lines.join('\n') + '\n').toUtf8());
}

// Sections are held by pointer so that the raw pointers given out stay valid when the vector
// grows. The viewer is declared last and so destroyed first, while the sections and the folder
// still exist.
struct ViewerFixture : ::testing::Test {
  QTemporaryDir dir;
  std::vector<std::unique_ptr<TParvoSectionInfo>> sections;
  TStandardSSReportForm viewer;

  TParvoSectionInfo* Section(const QString& title, const QString& file) {
    sections.push_back(std::make_unique<TParvoSectionInfo>("N02", static_cast<int>(sections.size()) + 1, 1, title));
    TParvoSectionInfo* section = sections.back().get();
    // Each kind gets its own path, such as one2 for file "one" and kind 2, and state 2, but
    // nothing is written yet. A test calls Write for the reports it wants to exist; the others are
    // missing.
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
    // Static because the viewer gets a pointer to the record, which has to outlive this call. Its
    // one tag becomes entry 1 of the contingency box, after the base case.
    static const TParvoNetworkRec record{"N02", {"3"}, {"#N02-F1"}, {"1"}};
    return &record;
  };
  Open(2, {Section("Feeder 1", "one")});
  viewer.ShowReportContingencyCB->setCurrentIndex(1);
  viewer.ShowReportForAnalysisCB->setCurrentIndex(4);
  viewer.ShowReportForAnalysisCB->setCurrentIndex(0);
  // Opening reads nothing through the hook. The first change keeps kind 2 and takes the new
  // contingency. Going to kind 15 keeps that contingency and sets the steady-state kind to 1.
  // Going to kind 1 falls back to the base case, the one entry that kind allows, and the transient
  // kind is 5 again.
  EXPECT_EQ(reads, QStringList({"2 2 #N02-F1 5", "15 1 #N02-F1 15", "1 1 [BASE-CASE] 5"}));
}

TEST_F(ViewerFixture, MissingTransientReportSaysSectionNotSolved) {
  Open(5, {Section("Feeder 1", "none")});
  EXPECT_FALSE(viewer.IsReportFound());
  // The file was never written, so this text appears although the section's state is 2. The
  // underline is as long as the title, 29 characters.
  EXPECT_EQ(Memo(), QString(28, ' ') + "TRANSIENT ANALYSIS (OPTION 1)\n" + QString(28, ' ') + QString(29, '=') +
                        "\n\n\nSection not solved...");
}

TEST_F(ViewerFixture, PartsComeFromTheCacheWithoutReadingTheFileAgain) {
  TParvoSectionInfo* one = Section("Feeder 1", "one");
  Write(one->GetReportFile(2), kReport);
  Open(2, {one});
  ASSERT_EQ(viewer.SelectedPart(), 1);
  EXPECT_TRUE(Memo().contains("   1   0.5   812"));
  // The file changes behind the open viewer; if showing another part read it again, CHANGED would
  // appear and h3 would be gone.
  Write(one->GetReportFile(2), {"x", "CHANGED"});
  viewer.SelectPart(0);
  viewer.ShowReport();
  EXPECT_TRUE(Memo().contains("   h3")) << "\"All\" shows every cached line";
  EXPECT_FALSE(Memo().contains("CHANGED"));
}

TEST(ReportViewerPrinting, CompleteReportsBreakOnOneLinesOthersAtSixtySix) {
  const auto complete = TStandardSSReportForm::PrintPages({"a", "1", "b", "", "1x"}, true);
  ASSERT_EQ(complete.size(), 2u);
  // The lone "1" starts a new page but is not carried onto it, and the empty line comes out as one
  // space.
  EXPECT_EQ(complete[1], (QStringList{"b", " ", "1x"})) << "a long \"1\" line before 60 lines stays";
  QStringList long_(70, QStringLiteral("line"));
  const auto other = TStandardSSReportForm::PrintPages(long_, false);
  ASSERT_EQ(other.size(), 2u);
  // The first page takes 65 of the 70 lines, so the break falls at the sixty-sixth.
  EXPECT_EQ(other[0].size(), 65);
}

// --- The dynamic-rating editions.

void DynamicRatingEdition(TStandardSSReportForm& viewer, int postMortem) {
  // The flag is captured by value because the viewer calls this after the function has returned.
  // The factor 1.25 shows up again in the report header.
  viewer.DynamicRatingEventOf = [postMortem] {
    TEventDescriptionSource source;
    source.Event.ExtendedRangeTimeFrom = 48.0;
    source.PnfFactor = 1.25;
    source.PostMortem = postMortem;
    return std::optional<TEventDescriptionSource>(source);
  };
}

TEST_F(ViewerFixture, TheDynamicRatingCaptionNamesTheAnalysisApproachAndEvent) {
  struct CaptionCase {
    int kind;
    int method;
    QString caption;
  };
  // The method decides both approach and event: 999 and 1000 are rigorous, 1001 and 1002 stored
  // thermal, 1004 continuous, and the even numbers here are cascade events. Kind 16 also changes
  // its analysis name with the method.
  const CaptionCase cases[] = {
      {16, 1000, "Extended-Time Analysis (Rigorous approach - Cascade event)"},
      {16, 1001, "Thermal History Off-Line Analysis (Stored thermal approach - First event)"},
      {1, 1004, "Reverse Ampacity Analysis (Continuous approach - Cascade event)"},
      {15, 999, "Tavoro Transient Analysis (Rigorous approach - First event)"},
      {15, 1002, "Tavoro Transient Analysis (Stored thermal approach - Cascade event)"},
  };
  DynamicRatingEdition(viewer, 1);
  for (const CaptionCase& c : cases) {
    viewer.SetSimulationMethod(c.method);
    Open(c.kind, {Section("Feeder 1", "none")});
    EXPECT_EQ(viewer.windowTitle(), "Standard report viewer for " + c.caption);
    viewer.close();
  }
}

// The reverse ampacity run: its own title, the event block in the header,
// no analysis choice; comparing needs its ampacity part.
TEST_F(ViewerFixture, AReverseAmpacityReportCarriesTheEventAndComparesOnlyItsAmpacityPart) {
  TParvoSectionInfo* one = Section("Feeder 1", "one");
  Write(one->GetReportFile(1), kReport);
  QStringList messages;
  viewer.Inform = [&](const QString& text) { messages << text; };
  int chooser = 0;
  viewer.NavigatorEventOf = [] { return TStandardSSReportForm::TNavigatorEvent{7, 1003, 0}; };
  viewer.SetNavigatorEvent = [](const TStandardSSReportForm::TNavigatorEvent&) {};
  // An empty choice stands for the events window closed without a pick; the counter tells whether
  // the window was asked for at all.
  viewer.ChooseCompareEvent = [&](int, int) {
    ++chooser;
    return std::optional<TStandardSSReportForm::TCompareChoice>();
  };
  DynamicRatingEdition(viewer, 0);
  viewer.SetSimulationMethod(1003);
  Open(1, {one});
  const QStringList lines = Memo().split('\n');
  EXPECT_EQ(lines.first(), QString(37, ' ') + "STEADY-STATE ANALYSIS (REVERSE AMPACITY RUN)");
  const qsizetype block = lines.indexOf("  Event Id: Simulated");
  // Stops the test when the line is not found, since -1 would make the indexes below invalid.
  ASSERT_GE(block, 0) << Memo().toStdString();
  EXPECT_EQ(lines.at(block - 1), QString());
  EXPECT_EQ(lines.mid(block + 3, 6),
            (QStringList{"  First incoming event: YES (Continuous approach)", "  Cascade event       : NO", "  ",
                         "  Accumulate thermal history: 0 day(s)", "  PNF factor: 1.25", ""}));
  EXPECT_FALSE(viewer.ShowReportForAnalysisCB->isVisible());
  EXPECT_FALSE(viewer.ShowReportContingencyCB->isVisible());
  ASSERT_TRUE(viewer.TavoroCompareResultsBtn->isVisible());
  EXPECT_FALSE(viewer.TavoroCompareResultsBtn->isEnabled()) << "post-mortem flag clear";

  // The handler is called directly, so it runs although the button is disabled. Part 0, the whole
  // report, is refused before the chooser opens; part 1, the ampacity part, lets it open.
  viewer.SelectPart(0);
  viewer.TavoroCompareResultsBtnClick();
  EXPECT_EQ(messages, QStringList{"Cannot compare! Select AMPACITY & AMP in particular report to compare both "
                                  "methods please."});
  EXPECT_EQ(chooser, 0);
  viewer.SelectPart(1);
  const QString shown = Memo();
  viewer.TavoroCompareResultsBtnClick();
  EXPECT_EQ(chooser, 1);
  EXPECT_EQ(Memo(), shown) << "the events window closed";
  viewer.close();

  // A missing reverse-ampacity report is indented for its longer title.
  viewer.SetSimulationMethod(999);
  Open(1, {Section("Feeder 2", "none")});
  EXPECT_TRUE(Memo().startsWith(QString(23, ' ') + "STEADY-STATE ANALYSIS (REVERSE AMPACITY RUN)\n"));
  viewer.close();
}

}  // namespace
}  // namespace velcor::network
