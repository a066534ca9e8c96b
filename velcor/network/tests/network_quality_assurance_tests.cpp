// The comparison of the network's results with the local engines' runs:
// the report, the sections' QA flags, the version file and the stops.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/network_quality_assurance.h"
#include "velcor/network/qa_folders.h"
#include "velcor/network/qa_version_files.h"
#include "velcor/network/section_records.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

// A failed ASSERT returns from this helper only, which is why it is void; the calling test carries
// on. Truncate lets a test rewrite the same file on a later pass without old content showing
// through. The folder must already exist, since QFile creates only the file.
void WriteQaTestFile(const QString& path, const QString& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(text.toLatin1());
}

// The inner list is wrapped in a QVariant on purpose: appending a bare QVariantList would splice
// its elements in, so two rows of two values would become four loose values instead of two rows.
QVariantList QaPairs(std::initializer_list<std::pair<double, double>> rows) {
  QVariantList values;
  for (const auto& [first, second] : rows) values.append(QVariant(QVariantList{first, second}));
  return values;
}

// Writes the engine's list report for each run with the temperatures of
// `temperatures`, one run after another; an empty entry writes nothing.
class ScriptedRunner : public TQaLocalRunner {
 public:
  QStringList Temperatures;
  // Doubles as the log of the runs and as the cursor into Temperatures, so a test that repeats a
  // comparison clears it to start the script again.
  QStringList Folders;
  TQaWindowRun WindowRun;
  bool WindowOpens = true;

  void RunEngine(const QString& runFolder, bool, const QString&, const QString&) override {
    // Read before the folder is logged, because the log's size is the index: the first run takes
    // entry 0. QStringList::value gives an empty string past the end, so a run beyond the script
    // leaves no report.
    const QString temperature = Temperatures.value(Folders.size());
    Folders << runFolder;
    if (!temperature.isEmpty())
      WriteQaTestFile(runFolder + "Report1.dat", "1,500.0," + temperature + "\n2,400.0," + temperature + "\n");
  }
  bool SolveInWindow(TParvoSectionInfo&, int, const QString&, TQaWindowRun& run) override {
    run = WindowRun;
    return WindowOpens;
  }
};

class NetworkQaComparison : public ::testing::Test {
 protected:
  NetworkQaComparison() : temp_("network-qa"), root_(QString::fromStdString(temp_.Path().string())) {}

  // Every section gets execution 1 and section id 7. With a deck, d1pc.txt is put in the section's
  // run folder, which an engine-only comparison needs before it runs the section. The returned
  // reference stays valid after sections_.DetachAll(), as owned_ still holds the section.
  TParvoSectionInfo& AddSection(const QString& id, const QString& title, bool withDeck = true) {
    auto* section = new TParvoSectionInfo(id, 1, 7, title);
    section->SetSteadyStateStatus("Solved");
    owned_.Add(section);
    sections_.Add(section);
    if (withDeck) {
      const QString folder = QaFolder() + QaRunFolderName(id, 1, 2, 0) + "/";
      QDir().mkpath(folder);
      WriteQaTestFile(folder + "d1pc.txt", "deck\n");
    }
    return *section;
  }
  // The expected folder is built from the borough and network names of N01 alone, so sections
  // added with a deck have to belong to N01.
  QString QaFolder() const {
    const TParvoSectionInfo probe("N01", 1, 0, "");
    return QaDataFolder(root_, "", "Default", probe.GetBoroughName(lists_), probe.GetNetworkName(lists_), 2, 1);
  }
  // Returns the number the comparison reports, 0 when nothing differs. The report and the data
  // folder come back through report_ and dataFolder_. Engine-only runs fill dataFolder_
  // themselves, while the window tests set it beforehand.
  int Compare(bool engineOnly, int kind = 2) {
    TQaComparison comparison{engine_, lists_, runner_, dataFolder_};
    comparison.QaRoot = root_;
    comparison.Kind = kind;
    comparison.ContingencyEnabled = true;
    comparison.EngineOnly = engineOnly;
    // Reads network_ at the time of the call, so a test can replace it at any point before
    // Compare; every section gets the same values.
    comparison.ReadNetworkValues = [this](const TParvoSectionInfo&, const QString&) { return network_; };
    return CompareNetworkResults(comparison, sections_, "C1", report_);
  }

  // Has to stay declared before root_, whose initializer reads its path; members are initialized
  // in declaration order.
  velcor::testing::TempFolder temp_;
  QString root_;
  QString dataFolder_;
  tables::TDBBaseEngine engine_{0};
  TNetworkLists lists_;
  ScriptedRunner runner_;
  // The same pointers sit in this list and in sections_; only this one is created as the owner, so
  // each section is deleted once.
  TParvoSectionInfoList owned_{true};
  TParvoSectionInfoList sections_{false};
  QVariantList network_ = QaPairs({{90.0, 500.0}, {90.0, 400.0}});
  QStringList report_;
};

TEST_F(NetworkQaComparison, EngineOnlyMarksASectionOnlyWhenItsTemperaturesDifferByTwoDegrees) {
  const struct {
    QString localTemperature;
    // The network holds 90.0 for both rows. 91.5 is 1.5 degrees away and passes; 92.0 is exactly
    // 2.0 away and already counts as a difference, so the limit itself is included.
    bool differs;
  } cases[] = {{"91.5", false}, {"92.0", true}};
  for (const auto& c : cases) {
    report_.clear();
    // Drops the previous case's section from the comparison; otherwise the second pass would run
    // two sections and the single-folder check would fail.
    sections_.DetachAll();
    TParvoSectionInfo& section = AddSection("N01", "Sec A");
    // Starts from the opposite of the expected flag, which shows that the comparison both sets and
    // clears it.
    section.SetTemperatureRunQaFailed(!c.differs);
    runner_.Temperatures = {c.localTemperature};
    runner_.Folders.clear();

    EXPECT_EQ(Compare(true), c.differs ? 1 : 0) << c.localTemperature.toStdString();
    EXPECT_EQ(section.GetTemperatureRunQaFailed(), c.differs);
    EXPECT_EQ(section.GetSteadyStateQaFailed(), c.differs);
    // Fatal, because first() on an empty list is undefined.
    ASSERT_EQ(runner_.Folders.size(), 1);
    EXPECT_EQ(runner_.Folders.first(), QaFolder() + "sN01_e1_ssTRun_0/");
    EXPECT_EQ(dataFolder_, QaFolder());
    if (c.differs) {
      ASSERT_GE(report_.size(), 5);
      EXPECT_TRUE(report_.at(2).startsWith("Network name: ")) << report_.at(2).toStdString();
      EXPECT_TRUE(report_.at(2).endsWith("(Network Id: N01  Execution no: 1  Section Id: 7)"));
      EXPECT_EQ(report_.at(3), "Section name: Sec A   (Contingency name: C1  Contingency Id: 0)");
    } else {
      // Within the thresholds only the title and its blank line remain.
      EXPECT_EQ(report_.size(), 2);
    }
  }
  EXPECT_TRUE(report_.first().trimmed().startsWith("Compare report between LUMERA\\VELCOR results for TEMPERATURE"));
}

TEST_F(NetworkQaComparison, VersionFileKeepsOneRecordPerResultFile) {
  AddSection("N01", "Sec A");
  const QString result = QaResultFileName("N01", 1, 2, 0, core::GetVersionNumber());
  // The second pass compares the same section again; a version file that merely appended would end
  // with two records.
  for (int run = 0; run < 2; ++run) {
    runner_.Temperatures = {"90.0"};
    // Without this the second pass would ask for entry 1 of a one-entry script, get no report and
    // stop as unsolved.
    runner_.Folders.clear();
    // The version file keeps records whose result file exists.
    WriteQaTestFile(QaFolder() + result, "*[sstatepr.dat]\n");
    EXPECT_EQ(Compare(true), 0);
  }
  TParvoQASectionVersionFileList versions;
  versions.LoadFromFile(QaFolder(), QAVersionFileName());
  ASSERT_EQ(versions.Count(), 1);
  EXPECT_EQ(versions.GetItem(0)->GetFileName(), result);
  EXPECT_EQ(versions.GetItem(0)->GetSectionTitle(), "Sec A");
  EXPECT_EQ(versions.GetItem(0)->GetContingencyTag(), "C1");
  EXPECT_EQ(versions.GetItem(0)->GetKind(), "2");
}

TEST_F(NetworkQaComparison, ASectionWithoutResultsStopsTheComparisonAndWritesNoVersionFile) {
  AddSection("N01", "Sec A");
  AddSection("N01", "Sec B");
  // The empty entry leaves the first section without Report1.dat. The second would match at 90.0,
  // so its absence from the runner's log comes from the stop and not from a failure of its own.
  runner_.Temperatures = {QString(), "90.0"};
  EXPECT_EQ(Compare(true), 1);
  EXPECT_EQ(runner_.Folders.size(), 1) << "the second section was run";
  EXPECT_EQ(report_.last(), "Cannot solve this section! Verify please");
  EXPECT_FALSE(QFile::exists(QaFolder() + QAVersionFileName()));
}

TEST_F(NetworkQaComparison, ASectionWithoutItsDeckIsSkippedSilently) {
  AddSection("N01", "Sec A", false);
  EXPECT_EQ(Compare(true), 0);
  EXPECT_TRUE(runner_.Folders.isEmpty());
  // Just the title and its blank line: a missing deck is neither counted nor reported.
  EXPECT_EQ(report_.size(), 2);
}

TEST_F(NetworkQaComparison, WindowModeCountMismatchAndOptionOneParameterLines) {
  TParvoSectionInfo& section = AddSection("N01", "Sec A", false);
  // AddSection sets the steady-state status only, while this comparison is of kind 5 and raises
  // the option-1 flag.
  section.SetTransientStatus("Solved");
  // The window left one row where the network has two: always a difference.
  runner_.WindowRun.Values = QVariantList{QVariant(QVariantList{1.0, 500.0, 90.0})};
  runner_.WindowRun.ResultBase = root_ + "/sN01_e1_ssTRun_7_";
  // The path does not exist, so both parameter lines fall back to the "index not found" text
  // instead of listing values.
  runner_.WindowRun.EngineParameterFile = root_ + "/missing/engparam.txt";
  network_ = QVariantList{QVariant(QVariantList{1.0, 500.0, 90.0}), QVariant(QVariantList{1.0, 400.0, 90.0})};
  dataFolder_ = root_ + "/";
  EXPECT_EQ(Compare(false, 5), 1);
  EXPECT_TRUE(section.GetOption1QaFailed());
  EXPECT_TRUE(report_.contains("Lumera used values by DFLT1MT.DAT: Engine parameter index not found!"));
  EXPECT_TRUE(report_.contains("Velcor used values by DFLT1MT.DAT: Engine parameter index not found!"));
  // The first number counts the network's rows, the second the window's: 2 against 1.
  EXPECT_TRUE(report_.contains("   Number of results found for LUMERA(2) are different than number of results found "
                               "for VELCOR(1)"));
  TParvoQASectionVersionFileList versions;
  // The name is ResultBase plus the version number and ".out". It must exist before LoadFromFile,
  // which drops records whose result file is missing.
  WriteQaTestFile(root_ + "/sN01_e1_ssTRun_7_" + QString::number(core::GetVersionNumber()) + ".out", "x\n");
  versions.LoadFromFile(root_ + "/", QAVersionFileName());
  EXPECT_EQ(versions.Count(), 1);
}

// A window run the engine refused left zeros: the report names the failure,
// not a difference of values.
TEST_F(NetworkQaComparison, AFailedWindowRunIsNamedInsteadOfComparedAsZeros) {
  TParvoSectionInfo& section = AddSection("N01", "Sec A", false);
  // Two rows, as many as network_ has, so a count mismatch cannot hide the case: without the
  // Failure text these zeros would be compared with 90 degrees.
  runner_.WindowRun.Values = QaPairs({{0.0, 0.0}, {0.0, 0.0}});
  runner_.WindowRun.Failure = QStringLiteral("ERROR! CABLE 1: DEPTH 0 IS NOT BELOW THE EARTH'S SURFACE");
  dataFolder_ = root_ + "/";
  EXPECT_EQ(Compare(false), 1);
  EXPECT_TRUE(section.GetTemperatureRunQaFailed());
  EXPECT_TRUE(report_.contains("VELCOR could not solve this section:"));
  EXPECT_TRUE(report_.contains("    ERROR! CABLE 1: DEPTH 0 IS NOT BELOW THE EARTH'S SURFACE"));
  EXPECT_FALSE(report_.join('\n').contains("0.0,0.0")) << report_.join('\n').toStdString();
}

TEST(NetworkQaSections, GroupsKeepFailingAndSolvedSectionsOfTheKindsFamily) {
  TNetworkPageState state;
  const struct {
    QString id;
    bool solved;
    bool failed;
    bool tagged;
  } rows[] = {{"A", true, true, true}, {"B", true, false, true}, {"C", false, true, false}};
  // A is solved and failing, B solved and passing, C unsolved and failing. Only A and B are
  // tagged.
  for (const auto& row : rows) {
    auto* section = new TParvoSectionInfo(row.id, 1, 1, row.id);
    section->SetSteadyStateStatus(row.solved ? "Solved" : "Ready");
    section->SetTemperatureRunQaFailed(row.failed);
    state.Sections.Add(section);
    state.SectionTags.Add(std::make_unique<TParvoSectionTag>(row.id, 1))->SetTagged(row.tagged);
  }
  const auto ids = [](const TParvoSectionInfoList& list) {
    QStringList found;
    for (int i = 0; i < list.Count(); ++i) found << list.GetItem(i)->GetIdStudy();
    return found.join(',');
  };
  const struct {
    int group;
    bool failingOnly;
    bool engineOnly;
    // C shows what engine-only changes in group 3: as an unsolved section it is left out normally,
    // but taken when engineOnly is true. Adding failingOnly then removes B, leaving "A,C".
    QString expected;
  } cases[] = {{1, false, false, "A,B"}, {1, true, false, "A"},  {3, false, false, "A,B"},
               {3, true, true, "A,C"},   {3, false, true, "A,B,C"}};
  for (const auto& c : cases) {
    // Created without ownership, as the sections collected here still belong with the page state.
    TParvoSectionInfoList target(false);
    CollectSectionsForQA(state, c.group, c.failingOnly, c.engineOnly, 2, target);
    EXPECT_EQ(ids(target), c.expected) << c.group << c.failingOnly << c.engineOnly;
  }
}

}  // namespace
}  // namespace velcor::network
