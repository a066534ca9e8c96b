#pragma once
// The section list's quality-assurance commands, shown with the marker
// "lumeraqa.ok": the network's results compared with the local engines'
// (one network or, in batch mode, every network from the selected one),
// and the QA result files of two versions or of two databases compared.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "velcor/network/network_quality_assurance.h"
#include "velcor/network/section_records.h"

class QTreeWidgetItem;

namespace velcor::execution {
class TCompareForm;
}
namespace velcor::execwindow {
class TExecutionForm;
}
namespace velcor::navigator {
class TNavigatorForm;
class TViewDiffForm;
}  // namespace velcor::navigator

namespace velcor::network {

class TErrorLogForm;
class TLumeraQACompareForm;
class TNetworkPage;

// The QA choices kept under "Software\Quom\Lumera\QA".
struct TQaSettings {
  bool OnPCDatabase = true;
  bool OnUnixDatabase = false;
  QString PCDirectory;
  QString UnixDirectory;
  QString LumeraInputDataDirectory;
  void Read();
  void Write() const;
  // The chosen database's folder: the PC one when chosen, else the UNIX one.
  QString Root() const { return OnPCDatabase ? PCDirectory : UnixDirectory; }
};

class TNetworkQaCommands : public QObject, private TQaLocalRunner {
  Q_OBJECT
 public:
  // Connects the four items and enables them after the page's popup step.
  TNetworkQaCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator);
  ~TNetworkQaCommands() override;

  void NetworkCompareForQAMenuItemClick();
  void NetworkLumeraQAVersionToVersionMenuItemClick();
  void NetworkLumeraQAComparePCtoUniXMenuItemClick();
  // The failing sections solved again by the server in debug mode, and the
  // input data files it wrote compared with those of LumeraInputDataDirectory.
  void NetworkShowDiffForQAMenuItemClick();

  // Fills QASections; see CollectSectionsForQA.
  void CollectSectionsForQA(int group, bool failingOnly, bool engineOnly);
  // Compares QASections; returns how many differ, appending report lines.
  int CompareNetworkResults(QStringList& report, const QString& contingencyTag, bool engineOnly);
  // The data folder moved to the QA folder of a network and the current kind.
  void SetQADataFolder(const QString& name, const QString& borough, const QString& network);

  TQaSettings Settings;
  int QAGroupOption = 0;
  TParvoSectionInfoList QASections{false};

  // The dialogs, shown modally; tests answer them.
  std::function<int(TLumeraQACompareForm&)> RunCompareDialog;
  std::function<int(execution::TCompareForm&)> RunVersionDialog;
  std::function<void(TErrorLogForm&)> ShowReport;

 private:
  void EnableItems();
  QString ContingencyOfBox(const QString& given) const;
  // What the stored-file comparison compares each section's QA file with.
  enum class TStoredFiles { ChosenVersion, UnixDatabase, LumeraInputData };
  // The scope dialog, then (for the input data files, after the server's
  // debug solves) the comparison of the sections' QA files.
  void CompareStoredVersions(TStoredFiles stored);
  void CompareStoredFiles(TStoredFiles stored, const QString& contingency);
  // One debug job per section of QASections, each waited for: false after Stop.
  bool SolveSectionsInDebugMode(const QString& contingency);
  int CompareBatch(TLumeraQACompareForm& dialog, QStringList& report);
  execwindow::TExecutionForm* OpenSectionWindow(TParvoSectionInfo& section, const QString& contingencyTag);

  // TQaLocalRunner: the engine alone through the engine-run window, and a
  // section solved in a window of its own that is never shown.
  void RunEngine(const QString& runFolder, bool transient, const QString& networkName,
                 const QString& sectionTitle) override;
  bool SolveInWindow(TParvoSectionInfo& section, int kind, const QString& contingencyTag, TQaWindowRun& run) override;

  TNetworkPage& page_;
  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
