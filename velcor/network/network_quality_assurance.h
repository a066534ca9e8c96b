#pragma once
// Quality assurance of the network solver: the loaded sections are solved
// again with the local engines and the two sets of results compared value
// by value. What needs no window lives here: the sections to check, the
// network's values of a section, the report's lines and the comparison
// loop; the local runs are handed in by the caller.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <functional>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TNetworkLists;
class TNetworkPageState;
class TParvoSectionInfo;
class TParvoSectionInfoList;

// Groups: 0 the list's selected sections, 1 every tagged section, 2 every
// listed section, 3 every section in memory. `failingOnly` keeps, in groups
// 1 and 3, the sections whose QA flag of the kind's family is set; unless
// `engineOnly`, only sections solved for that family are kept.
void CollectSectionsForQA(const TNetworkPageState& state, int group, bool failingOnly, bool engineOnly, int kind,
                          TParvoSectionInfoList& target);

// The network's values of a section for a kind, one entry per row:
// design and temperature runs [CONDTEMP, AMPACITY], option 1 [MAXFACT,
// AMPACITY, ATTAINEDTEMP] (zeros for an error row), option 6 [MAXTEMP,
// MAXTIME].
QVariantList ReadNetworkQaValues(tables::TDBBaseEngine& engine, int caseId, int kind, int modeOfAnalysis,
                                 const TParvoSectionInfo& section, const QString& contingencyTag);

// The transient option-1 engine parameter set as its index names it.
QString QaEngineParameterText(int index);
// The index on the first line of an "engparam.txt"; -1 when unreadable.
int ReadEngineParameterIndex(const QString& file);

// The report's title line.
QString QaReportTitle(int kind, bool contingencyEnabled);
// The message that ends a comparison.
QString QaDifferenceMessage(int total, int kind);

// What a window-mode local run left: its values, its result file base
// (without version and ".out") and its engine parameter file.
struct TQaWindowRun {
  QVariantList Values;
  QString ResultBase;
  QString EngineParameterFile;
  // Why the engine's run gave no results, in its words; empty when it did.
  QString Failure;
};

// The local runs of a comparison.
class TQaLocalRunner {
 public:
  virtual ~TQaLocalRunner() = default;
  // The engine alone in `runFolder` (its input deck in place).
  virtual void RunEngine(const QString& runFolder, bool transient, const QString& networkName,
                         const QString& sectionTitle) = 0;
  // The section opened and solved in an execution window; false when it
  // could not be opened.
  virtual bool SolveInWindow(TParvoSectionInfo& section, int kind, const QString& contingencyTag,
                             TQaWindowRun& run) = 0;
};

struct TQaComparison {
  TQaComparison(tables::TDBBaseEngine& engine, const TNetworkLists& lists, TQaLocalRunner& runner, QString& dataFolder)
      : Engine(engine), Lists(lists), Runner(runner), DataFolder(dataFolder) {}
  tables::TDBBaseEngine& Engine;
  const TNetworkLists& Lists;
  TQaLocalRunner& Runner;
  // The data folder, moved to each section's QA folder.
  QString& DataFolder;
  QString QaRoot;
  int CaseId = 0;
  int Kind = 1;
  int ModeOfAnalysis = 1;
  bool ContingencyEnabled = false;
  bool EngineOnly = false;
  // The network's values of a section and contingency; ReadNetworkQaValues
  // over `Engine` when left empty.
  std::function<QVariantList(const TParvoSectionInfo&, const QString&)> ReadNetworkValues;
};

// Compares every section of `sections` solved for the kind's family; the
// contingency is `contingencyTag`, "[BASE-CASE]" when the contingency box
// is disabled. Sets or clears each compared section's QA flag and returns
// how many differ; report lines are appended. A local run without results
// stops the comparison at once, counted, without the version file.
int CompareNetworkResults(TQaComparison& comparison, TParvoSectionInfoList& sections, const QString& contingencyTag,
                          QStringList& report);

}  // namespace velcor::network
