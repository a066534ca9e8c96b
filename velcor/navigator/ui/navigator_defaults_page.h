#pragma once
// The navigator's Defaults page (network edition): its controls live in a
// module built after the navigator, which attaches them to the page's
// sheet once the window exists; they read and change the network page's
// state through the accessor the navigator gives.

#include <QtCore/QVariantList>
#include <memory>

namespace velcor::oracle {
class TServiceProgress;
}

namespace velcor::navigator {

// What the Defaults page and the load-factor table use of the network
// page's state: its case, its 43-item defaults array and its sections in
// memory with their statuses.
class NetworkDefaultsState {
 public:
  virtual ~NetworkDefaultsState() = default;
  virtual int CaseId() = 0;
  virtual QVariantList& NetworkDefaults() = 0;
  // The results of the case cleaned (the server's job with neither flag),
  // the sections in memory and their statuses "Ready"; false when it failed.
  virtual bool CleanCaseResults(bool transient, bool steadyState, oracle::TServiceProgress* progress) = 0;
  // The next entry of the network page recomputes the sections' status
  // from the records in memory.
  virtual void RecomputeSectionStatusAtNextEntry() = 0;
};

class NavigatorDefaultsPage {
 public:
  virtual ~NavigatorDefaultsPage() = default;
  // Entering the page: the page's initial state, then the values loaded.
  virtual void EnterPage() = 0;
  // Just before the unit system flips: X and depth converted and relabelled.
  virtual void ConvertDuctbankUnits() = 0;
  // The page's progress display of a results clean; nullptr without one.
  virtual oracle::TServiceProgress* ResultsCleaningProgress() { return nullptr; }
};

}  // namespace velcor::navigator
