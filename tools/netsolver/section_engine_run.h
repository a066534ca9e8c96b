#pragma once
// One section's engine run in a folder of its own below the solver's work
// root, so that sections and solvers sharing a machine never mix deck or
// result files. The folder goes with its owner, once the section's rows are
// written (or the run failed), unless the solver keeps its work folders (its
// debug mode, --keep-work): the last run of each section then stays there.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace netsolver {

class SectionWorkFolder {
 public:
  // `root` ends with a separator; the folder is named after the section's
  // network and number, emptied when an earlier run left it.
  SectionWorkFolder(const QString& root, const QString& studyId, int executionNumber, bool keep = false);
  ~SectionWorkFolder();
  SectionWorkFolder(const SectionWorkFolder&) = delete;
  SectionWorkFolder& operator=(const SectionWorkFolder&) = delete;

  // With a trailing separator; empty when it could not be made.
  const QString& Path() const { return path_; }

 private:
  QString path_;
  bool keep_ = false;
};

// True when `folder`'s device has no room left for a few blocks more: a run
// that failed there failed for want of space.
bool NoSpaceLeftIn(const QString& folder);
// A failed run's text on such a device.
QString NoSpaceLeftText(const QString& folder);

struct EngineOutcome {
  // The status code of "SState.wrn"; kNoStatus when the engine could not be
  // started, broke off (its console shows more than its progress) or left none.
  int statusCode = 0;
  // What a failed run sent to its console.
  QStringList consoleLines;
};
inline constexpr int kNoStatus = -1;

// Runs kestw of `programFolder` in `folder`, on the deck written there, its
// console in "KestWrt.err" as "kestw.bat" leaves it (the engine is started
// itself: see RunEngine).
EngineOutcome RunSteadyStateEngine(const QString& programFolder, const QString& folder);

// A run that broke off, or whose code leaves no report, has no rows.
bool LeftASteadyStateReport(const EngineOutcome& engine);

struct TransientOutcome {
  EngineOutcome steadyState;  // the first engine's
  // The code of "Trans.wrn"; kNoStatus as above.
  int statusCode = 0;
  // The codes of the warnings "Trans.wrn" lists before it (a cable's
  // warnings, with which the run went on), each once.
  QList<int> warnings;
  // The program's text of the code with the figures "Trans.wrn" gives after
  // it (the unit of 20008 below a network study); else empty.
  QString statusText;
  QStringList consoleLines;
};
// Runs kestw, then lornw of `programFolder` in `folder` on what it left
// there, their consoles where "lornw.bat" leaves them. The transient engine's
// code counts only when kestw ended well; a lornw run that broke off with its
// run-time error has the code it wrote (20008), not kNoStatus.
TransientOutcome RunTransientEngine(const QString& programFolder, const QString& folder);

}  // namespace netsolver
