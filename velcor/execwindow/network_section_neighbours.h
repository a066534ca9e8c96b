#pragma once
// What opening and saving a network section need of the network module: the
// network's default row kept by the navigator, the network load factors of
// the server, the section list and status that a save resets, and the
// analysis choices of the network page. The network module wires it; a
// section opened or saved before that throws ServiceNotWired.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class NetworkSectionNeighbours {
 public:
  virtual ~NetworkSectionNeighbours() = default;
  // The navigator's default row of the open network.
  virtual QVariantList NetworkDefaults() = 0;
  // NETWORK_FACTORS of a network id: false when it has no row.
  virtual bool FindNetworkFactors(const QString& networkId, double& loadFactor) = 0;

  // A stored section: the section list's entry marked modified with its
  // last change and heat-source flag, its analysis status reset on the
  // server, the status list reloaded and the network tree refreshed.
  struct SavedSection {
    QString studyId;
    int executionNumber = 0;
    QString alteredOn;
    QString userId;
    QString heatSourceFlag;  // "Y": the section has a heat source
  };
  virtual void SectionSaved(const SavedSection& section) = 0;

  // What opening a section reads of the navigator's network page.
  // The analysis view option: 1 the design run; 15 and 16 the views of a
  // dynamic-rating event. Opening an event section sets it for one read
  // of its cables and puts it back.
  virtual int AnalysisViewOption() = 0;
  virtual void SetAnalysisViewOption(int option) = 0;
  // The mode of analysis: 0 every cable on the built-in steady-state curve,
  // otherwise on its network's load.
  virtual int AnalysisMode() = 0;
  // The dynamic-rating event chosen on the page, and whether its input rows exist.
  virtual int CaseId() = 0;
  virtual bool EventInputFound() = 0;
  // The key of the load a network's cables carry; empty when it has none.
  virtual QString GetNetworkLoadKey(const QString& networkId) = 0;
  // The dynamic-rating simulation method: 999 by default, else 1000 to 1003.
  virtual int GetTavoroSimulationMethod() = 0;
};

core::WiredService<NetworkSectionNeighbours>& NetworkSectionNeighboursService();

// The defaults record a server cable's NULL load factor reads from: the
// network's default row, whose network load factor (item 28) a primary
// cable takes from NETWORK_FACTORS of its own network when the row does not
// use its primary load factor (item 26 is 0) and the network has factors.
QVariantList CableLoadFactorDefaults(NetworkSectionNeighbours& network, bool primary, const QString& networkId);

}  // namespace velcor::execwindow
